// Test stand-ins for what the value routines reach outside themselves: the
// executer (errors, kept PChar texts, interface queries, class tests) and
// the wide-string pool (a small counted map with real texts).
#pragma once

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "script/vm/run_errors.h"
#include "script/vm/value_storage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace value_test {

// Records every error it is given; "the current place" is procedure 3, position 10.
class FakeHost : public TPSValueHost {
public:
    static constexpr uint32_t CurrentProc = 3;
    static constexpr uint32_t CurrentPos = 10;

    ~FakeHost() override {
        for (PCharHandle h : kept) PCharRelease(h);
    }
    void RecordException(uint32_t procNo, uint32_t position, TPSError code, const std::string& param,
                         std::exception_ptr ex) override {
        error.Store(procNo, position, code, param, std::move(ex));
        ++reports;
    }
    void ReportRuntimeError(TPSError code, const std::string& param, std::exception_ptr ex) override {
        RecordException(CurrentProc, CurrentPos, code, param, std::move(ex));
    }
    void KeepPCharText(PCharHandle text) override { kept.push_back(text); }
    IntfHandle QueryObjectInterface(ObjHandle object, const std::array<uint8_t, 16>& guid) override {
        return query ? query(object, guid) : 0;
    }
    bool IsObjectOfClass(ObjHandle object, const std::string& className) override {
        return isClass ? isClass(object, className) : false;
    }
    void Reset() {
        error.Clear();
        reports = 0;
    }

    TPSErrorRecord error;
    int reports = 0;
    std::vector<PCharHandle> kept;
    std::function<IntfHandle(ObjHandle, const std::array<uint8_t, 16>&)> query;
    std::function<bool(ObjHandle, const std::string&)> isClass;
};

// Wide strings as counted 16-bit texts.
struct FakeWideStrings {
    struct Entry {
        int refs = 0;
        std::u16string text;
    };
    static inline std::map<WStrHandle, Entry> pool;
    static inline WStrHandle next = 1;

    static WStrHandle Make(std::u16string text) {
        if (text.empty()) return 0;
        pool[next] = Entry{1, std::move(text)};
        return next++;
    }
    static std::u16string Text(WStrHandle h) { return h ? pool.at(h).text : std::u16string(); }
    static void AddRef(WStrHandle h) {
        if (h) ++pool.at(h).refs;
    }
    static void Release(WStrHandle h) {
        if (!h) return;
        auto it = pool.find(h);
        ASSERT_NE(it, pool.end()) << "wide string released too often";
        if (--it->second.refs == 0) pool.erase(it);
    }
    static WStrHandle FromAnsi(StrHandle s) {
        std::u16string w;
        for (char c : StrView(s)) w += char16_t(static_cast<unsigned char>(c));
        return Make(w);
    }
    static StrHandle ToAnsi(WStrHandle h) {
        std::string s;
        for (char16_t c : Text(h)) s += static_cast<char>(c & 0xFF);
        return StrCreate(s);
    }
    static WStrHandle FromChar(uint16_t c) { return Make(std::u16string(1, char16_t(c))); }

    static void Install() {
        pool.clear();
        WideStringSeam seam;
        seam.AddRef = AddRef;
        seam.Release = Release;
        seam.FromAnsi = FromAnsi;
        seam.ToAnsi = ToAnsi;
        seam.FromChar = FromChar;
        InstallWideStringSeam(seam);
    }
};

// Counts of live strings, arrays, interfaces and PChar texts, to see that
// a test released everything it made.
struct LiveCounts {
    size_t strings = StrLiveCount();
    size_t arrays = DynArrLiveCount();
    size_t interfaces = IntfLiveCount();
    size_t pchars = PCharLiveCount();
    void ExpectUnchanged() const {
        EXPECT_EQ(StrLiveCount(), strings);
        EXPECT_EQ(DynArrLiveCount(), arrays);
        EXPECT_EQ(IntfLiveCount(), interfaces);
        EXPECT_EQ(PCharLiveCount(), pchars);
    }
};

}  // namespace value_test
