// The string lists of the classes script library: TStrings, the abstract
// list of strings with an object reference each, and TStringList, the
// list that holds them, keeps them sorted on request and tells scripts of
// changes through its OnChanging and OnChange events.
//
// Text conventions, as Pascal programmers know them:
//   Text      every string followed by a line feed; assigning splits at
//             CR LF, LF or CR, and a final line end adds no empty string;
//   CommaText strings joined by ","; a string holding a character up to
//             " ", a '"' or a "," is written in double quotes with inner
//             quotes doubled, and a list of one empty string is '""';
//             reading splits at "," and at blanks outside quotes, and a
//             trailing "," adds an empty string;
//   Names / Values  strings of the form Name=Value; names compare without
//             regard to ASCII case; assigning an empty value deletes the entry.
// Text and CommaText stop at a NUL character, as the character-pointer
// routines they come from did.
//
// String comparisons (IndexOf, Find, sorting) ignore ASCII case. Objects
// are kept as the handles scripts gave; the list never frees them.
#pragma once

#include "core/memory_budget.h"
#include "core/string_store.h"
#include "script/host/native_objects.h"
#include "script/vm/native_events.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TStream;

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class TStrings : public TPersistent {
public:
    TStrings() : TStrings(StaticClass()) {}
    static const TObjectClass& StaticClass();

    // Abstract in TStrings: the base raises "Abstract Error" (Count, Get,
    // Clear, Delete, Insert); GetObject gives nil and PutObject does
    // nothing. Indexes outside the list raise EClassError "List index out
    // of bounds (i)".
    virtual int32_t Count() const;
    virtual std::string Get(int32_t index) const;
    // The same text as a script string: the list's own, shared, where the
    // list keeps script strings.
    virtual HString GetShared(int32_t index) const { return HString(Get(index)); }
    virtual ObjHandle GetObject(int32_t index) const;
    virtual void Put(int32_t index, const std::string& s);
    virtual void PutObject(int32_t index, ObjHandle object);
    virtual void Clear();
    virtual void Delete(int32_t index);
    virtual void Insert(int32_t index, const std::string& s);

    virtual int32_t Add(const std::string& s);
    virtual int32_t AddObject(const std::string& s, ObjHandle object);
    void Append(const std::string& s) { Add(s); }
    virtual void AddStrings(TStrings& strings);
    void InsertObject(int32_t index, const std::string& s, ObjHandle object);
    virtual int32_t IndexOf(const std::string& s) const;
    int32_t IndexOfName(std::string_view name) const;
    int32_t IndexOfObject(ObjHandle object) const;
    virtual void Exchange(int32_t index1, int32_t index2);
    virtual void Move(int32_t curIndex, int32_t newIndex);
    // Same count and the same strings, case counting.
    bool Equals(const TStrings& strings) const;
    // A TStrings source: its strings and objects replace these.
    void Assign(TPersistent* source) override;

    // The texts of the whole list are charged to the script memory budget.
    virtual ScriptBytes GetTextStr() const;
    virtual void SetTextStr(std::string_view text);
    ScriptBytes GetCommaText() const;
    void SetCommaText(std::string_view text);
    // The name part of string index ("" without "=").
    std::string Names(int32_t index) const;
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);

    void BeginUpdate();
    // Unpaired calls are ignored.
    void EndUpdate();
    int32_t UpdateCount() const { return updateCount_; }

    // Files hold Text; reading takes regular files of at most
    // MaxMemoryStreamSize bytes, writing replaces the file atomically.
    // Failures raise EInOutError naming the file.
    virtual void LoadFromFile(const std::string& fileName);
    virtual void SaveToFile(const std::string& fileName);
    // Streams hold Text: read from the stream's position to its end,
    // written at its position.
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream);

protected:
    explicit TStrings(const TObjectClass& cls) : TPersistent(cls) {}
    // Called when BeginUpdate starts and EndUpdate ends an update.
    virtual void SetUpdateState(bool updating);
    // EndUpdate for a failed operation: no events.
    void EndUpdateQuietly() {
        if (updateCount_ > 0) --updateCount_;
    }
    // Runs body between BeginUpdate and EndUpdate.
    template <class F>
    void Updating(F&& body) {
        BeginUpdate();
        try {
            body();
        } catch (...) {
            EndUpdateQuietly();
            throw;
        }
        EndUpdate();
    }
    [[noreturn]] static void IndexError(int32_t index);

private:
    int32_t updateCount_ = 0;
};

class TStringList : public TStrings {
public:
    TStringList() : TStrings(StaticClass()) {}
    ~TStringList() override;
    static const TObjectClass& StaticClass();

    int32_t Count() const override { return int32_t(list_.size()); }
    std::string Get(int32_t index) const override;
    HString GetShared(int32_t index) const override;
    ObjHandle GetObject(int32_t index) const override;
    // Both raise "Operation not allowed on sorted list" for a sorted list
    // (Put only; the object of a sorted entry may change).
    void Put(int32_t index, const std::string& s) override;
    void PutObject(int32_t index, ObjHandle object) override;
    void Clear() override;
    void Delete(int32_t index) override;
    void Insert(int32_t index, const std::string& s) override;
    // Sorted: at its place, with Duplicates deciding about an equal string
    // (dupIgnore: the existing index, dupError: "String list does not
    // allow duplicates").
    int32_t AddObject(const std::string& s, ObjHandle object) override;
    int32_t Add(const std::string& s) override { return AddObject(s, 0); }
    int32_t IndexOf(const std::string& s) const override;
    void Exchange(int32_t index1, int32_t index2) override;

    // Binary search of a sorted list: true with the first equal string's
    // index, else false with the index where s belongs.
    virtual bool Find(const std::string& s, int32_t& index) const;
    // Sorts an unsorted list (stable, ASCII case ignored).
    virtual void Sort();
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates = dupIgnore;

    // procedure (Sender: TObject) of a script; nil for none.
    TPSNativeEvent<void(EventObject)> OnChange;
    TPSNativeEvent<void(EventObject)> OnChanging;

protected:
    void SetUpdateState(bool updating) override;
    // The events, when no update is running. The list is in use while a
    // script handles them, so the handler cannot free it.
    void Changing();
    void Changed();

private:
    // The strings live in the script string pool: they and the list are
    // charged to the script memory budget.
    struct Entry {
        HString S;
        ObjHandle Object = 0;
    };
    void InsertItem(int32_t index, const std::string& s, ObjHandle object);
    void CheckIndex(int32_t index) const {
        if (index < 0 || index >= Count()) IndexError(index);
    }

    ScriptVector<Entry> list_;
    bool sorted_ = false;
};
