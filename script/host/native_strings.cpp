/*
 * Builds searching, moving, text conversion and file access in TStrings on a few virtual members,
 * so a derived list inherits them and overrides those it can do better, as TStringList does over
 * its vector of entries. Files and streams pass through GetTextStr and SetTextStr. Bulk operations
 * run inside Updating, whose count nests: OnChanging runs before the count leaves zero and
 * OnChange after it returns there, so a whole load shows scripts one pair of events. Those
 * handlers are scripts that may alter the list, so an index held across OnChanging has to be
 * checked or clamped again before it is used.
 */
#include "script/host/native_strings.h"

#include "core/regular_file.h"
#include "script/host/native_streams.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char LineBreak = '\n';
constexpr char Delimiter = ',';
constexpr char QuoteChar = '"';
constexpr char NameValueSeparator = '=';

// The text up to its first NUL: Text and CommaText end there.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// The cast matters where char is signed: byte 0xC3 of a UTF-8 letter would be -61 and count as a
// blank. NUL is excluded, so callers that loop over blanks stop at it.
bool IsBlank(char c) { return c != '\0' && uint8_t(c) <= ' '; }

// A quoted string at text[pos] (a QuoteChar): doubled quotes stand for
// one; without a closing quote it runs to the end. pos ends after it.
std::string ExtractQuoted(std::string_view text, size_t& pos) {
    std::string out;
    ++pos;
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == QuoteChar) {
            // A quote followed by another adds one quote and goes on; a quote alone ends the
            // string. For "a""b",c the result is a"b and pos stops at the comma, index 6.
            if (pos < text.size() && text[pos] == QuoteChar) {
                ++pos;
            } else {
                break;
            }
        }
        out += c;
    }
    return out;
}

std::string Quoted(std::string_view s) {
    std::string out(1, QuoteChar);
    for (char c : s) {
        out += c;
        if (c == QuoteChar) out += QuoteChar;
    }
    out += QuoteChar;
    return out;
}

}  // namespace

// ---- TStrings --------------------------------------------------------------------------

const TObjectClass& TStrings::StaticClass() {
    // The local static is built on first use, after the parent's StaticClass() has built its own,
    // so the order in which source files are initialized does not matter.
    static TObjectClass cls("TStrings", &TPersistent::StaticClass(), &MakeObject<TStrings>);
    return cls;
}

void TStrings::IndexError(int32_t index) {
    throw EClassError("List index out of bounds (" + std::to_string(index) + ")");
}

int32_t TStrings::Count() const { AbstractError(); }
std::string TStrings::Get(int32_t) const { AbstractError(); }
// Answering 0 instead of raising lets a derived list that keeps no objects still use Put,
// AddObject and Assign, which pass objects along.
ObjHandle TStrings::GetObject(int32_t) const { return 0; }
void TStrings::PutObject(int32_t, ObjHandle) {}
void TStrings::Clear() { AbstractError(); }
void TStrings::Delete(int32_t) { AbstractError(); }
void TStrings::Insert(int32_t, const std::string&) { AbstractError(); }

void TStrings::Put(int32_t index, const std::string& s) {
    // The object is read first because Delete drops it together with the string.
    ObjHandle object = GetObject(index);
    Delete(index);
    InsertObject(index, s, object);
}

int32_t TStrings::Add(const std::string& s) {
    int32_t index = Count();
    Insert(index, s);
    return index;
}

int32_t TStrings::AddObject(const std::string& s, ObjHandle object) {
    int32_t index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::InsertObject(int32_t index, const std::string& s, ObjHandle object) {
    Insert(index, s);
    PutObject(index, object);
}

void TStrings::AddStrings(TStrings& strings) {
    // The source stays alive while the events of this list run scripts,
    // and may shrink meanwhile: every index is checked again.
    TObjectUse use(strings);
    Updating([&] {
        // The count is taken once, so an unsorted list added to itself doubles instead of growing
        // without end. AddObject is virtual: a sorted TStringList puts each string in its place
        // and applies Duplicates.
        const int32_t count = strings.Count();
        for (int32_t i = 0; i < count && i < strings.Count(); ++i) AddObject(strings.Get(i), strings.GetObject(i));
    });
}

void TStrings::Assign(TPersistent* source) {
    auto* strings = dynamic_cast<TStrings*>(source);
    // A null source also lands here, since dynamic_cast gives null for it.
    if (!strings) return TPersistent::Assign(source);
    // Clear below would empty the source before it is copied.
    if (strings == this) return;
    TObjectUse use(*strings);
    Updating([&] {
        Clear();
        AddStrings(*strings);
    });
}

int32_t TStrings::IndexOf(const std::string& s) const {
    for (int32_t i = 0, n = Count(); i < n; ++i)
        if (SameTextAscii(Get(i), s)) return i;
    return -1;
}

int32_t TStrings::IndexOfName(std::string_view name) const {
    for (int32_t i = 0, n = Count(); i < n; ++i) {
        std::string s = Get(i);
        size_t p = s.find(NameValueSeparator);
        // Strings without "=" are skipped, so "Width" is not found by the name Width while
        // "Width=10" is, also as WIDTH. A string beginning with "=" has the empty name.
        if (p != std::string::npos && SameTextAscii(std::string_view(s).substr(0, p), name)) return i;
    }
    return -1;
}

int32_t TStrings::IndexOfObject(ObjHandle object) const {
    for (int32_t i = 0, n = Count(); i < n; ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

void TStrings::Exchange(int32_t index1, int32_t index2) {
    Updating([&] {
        // The first pair is saved because the Put at index1 overwrites it. The base Put deletes
        // and inserts at one index, so the count is the same afterwards and index2 still refers to
        // the same string.
        ObjHandle object = GetObject(index1);
        std::string s = Get(index1);
        Put(index1, Get(index2));
        PutObject(index1, GetObject(index2));
        Put(index2, s);
        PutObject(index2, object);
    });
}

void TStrings::Move(int32_t curIndex, int32_t newIndex) {
    if (curIndex == newIndex) return;
    // Both indexes are checked before the string is taken out, so a bad
    // one loses nothing.
    for (int32_t index : {curIndex, newIndex})
        if (index < 0 || index >= Count()) IndexError(index);
    Updating([&] {
        std::string s = Get(curIndex);
        ObjHandle object = GetObject(curIndex);
        Delete(curIndex);
        InsertObject(newIndex, s, object);
    });
}

bool TStrings::Equals(const TStrings& strings) const {
    int32_t n = Count();
    if (n != strings.Count()) return false;
    for (int32_t i = 0; i < n; ++i)
        if (Get(i) != strings.Get(i)) return false;
    return true;
}

ScriptBytes TStrings::GetTextStr() const {
    ScriptBytes text;
    for (int32_t i = 0, n = Count(); i < n; ++i) {
        text += Get(i);
        // The last string gets a line feed too, which keeps a list of one empty string (a single
        // line feed) apart from an empty list (no text).
        text += LineBreak;
    }
    return text;
}

void TStrings::SetTextStr(std::string_view text) {
    text = UpToNul(text);
    Updating([&] {
        Clear();
        size_t pos = 0;
        while (pos < text.size()) {
            // The line end found here is consumed below as CR, LF or CR LF. So "a", CR LF, "b", LF
            // gives a and b, while two line feeds in a row give an empty string between them. LF
            // CR counts as two line ends.
            size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) end = text.size();
            Add(std::string(text.substr(pos, end - pos)));
            pos = end;
            if (pos < text.size() && text[pos] == '\r') ++pos;
            if (pos < text.size() && text[pos] == '\n') ++pos;
        }
    });
}

ScriptBytes TStrings::GetCommaText() const {
    int32_t n = Count();
    // Without this case the result would be empty text, which reads back as an empty list.
    if (n == 1 && Get(0).empty()) return ScriptBytes(2, QuoteChar);
    ScriptBytes text;
    for (int32_t i = 0; i < n; ++i) {
        std::string s = Get(i);
        // A NUL also compares as up to " ", so a string holding one takes the quoted branch and is
        // cut there. An empty string needs no quotes in a longer list: a and "" give "a,", which
        // reads back as two strings.
        bool quote = std::any_of(s.begin(), s.end(), [](char c) {
            return uint8_t(c) <= ' ' || c == QuoteChar || c == Delimiter;
        });
        if (i > 0) text += Delimiter;
        if (quote)
            text += Quoted(UpToNul(s));
        else
            text += s;
    }
    return text;
}

void TStrings::SetCommaText(std::string_view text) {
    // The loop below relies on this cut: a NUL is neither blank, separator nor part of an unquoted
    // string, so pos would stay on it and empty strings would be added without end.
    text = UpToNul(text);
    Updating([&] {
        Clear();
        size_t pos = 0;
        auto skipBlanks = [&] {
            while (pos < text.size() && IsBlank(text[pos])) ++pos;
        };
        skipBlanks();
        while (pos < text.size()) {
            if (text[pos] == QuoteChar) {
                Add(ExtractQuoted(text, pos));
            } else {
                size_t start = pos;
                while (pos < text.size() && uint8_t(text[pos]) > ' ' && text[pos] != Delimiter) ++pos;
                // When pos is already at a comma this adds an empty string, so "a,,b" gives three
                // strings. Blanks alone separate too: "a b" gives two.
                Add(std::string(text.substr(start, pos - start)));
            }
            skipBlanks();
            if (pos < text.size() && text[pos] == Delimiter) {
                // After a comma in the last place the loop ends, so the empty string behind it has
                // to be added here.
                if (pos + 1 == text.size()) Add("");
                ++pos;
                skipBlanks();
            }
        }
    });
}

std::string TStrings::Names(int32_t index) const {
    std::string s = Get(index);
    size_t p = s.find(NameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::Values(std::string_view name) const {
    int32_t i = IndexOfName(name);
    if (i < 0) return {};
    std::string s = Get(i);
    // Only the first "=" separates: for "a=b=c" the value of a is "b=c".
    return s.substr(s.find(NameValueSeparator) + 1);
}

void TStrings::SetValue(std::string_view name, std::string_view value) {
    int32_t i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string entry = std::string(name) + NameValueSeparator + std::string(value);
    // A sorted list takes the entry at its place instead of in place.
    auto* list = dynamic_cast<TStringList*>(this);
    // Put raises on a sorted list, so the old entry is deleted and the new one added.
    if (list && list->Sorted()) {
        Updating([&] {
            if (i >= 0) Delete(i);
            Add(entry);
        });
        return;
    }
    if (i < 0) i = Add("");
    Put(i, entry);
}

void TStrings::BeginUpdate() {
    // The state changes while the count is still 0, because Changing stays silent at any other
    // count. If the OnChanging handler raises, the count has not been touched.
    if (updateCount_ == 0) SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    if (updateCount_ == 0) return;
    // The count drops first, so that Changed finds 0 and fires.
    if (--updateCount_ == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::LoadFromFile(const std::string& fileName) {
    ScriptBytes text;
    std::string error;
    // The whole file is read before SetTextStr clears the list, so a failed read leaves the old
    // strings in place.
    if (!ReadScriptFile(fileName, size_t(MaxMemoryStreamSize), text, error))
        throw EInOutError("Cannot open file \"" + fileName + "\". " + error);
    SetTextStr(text);
}

void TStrings::SaveToFile(const std::string& fileName) { SaveScriptFile(fileName, GetTextStr()); }

void TStrings::LoadFromStream(TStream& stream) { SetTextStr(stream.ReadRest(MaxMemoryStreamSize)); }

void TStrings::SaveToStream(TStream& stream) {
    ScriptBytes text = GetTextStr();
    // WriteBuffer takes a 32-bit count; a longer text is refused before the cast could change its
    // size.
    if (text.size() > size_t(INT32_MAX)) throw EClassError("Stream write error");
    stream.WriteBuffer(text.data(), int32_t(text.size()));
}

// ---- TStringList -----------------------------------------------------------------------

const TObjectClass& TStringList::StaticClass() {
    static TObjectClass cls("TStringList", &TStrings::StaticClass(), &MakeObject<TStringList>);
    return cls;
}

TStringList::~TStringList() {
    // A list being freed tells nobody.
    OnChange = {};
    OnChanging = {};
}

std::string TStringList::Get(int32_t index) const {
    CheckIndex(index);
    return list_[size_t(index)].S.str();
}

HString TStringList::GetShared(int32_t index) const {
    CheckIndex(index);
    return list_[size_t(index)].S;
}

ObjHandle TStringList::GetObject(int32_t index) const {
    CheckIndex(index);
    return list_[size_t(index)].Object;
}

// Each change below checks its index before OnChanging and again after
// it: the script's handler may have changed the list meanwhile.

void TStringList::Put(int32_t index, const std::string& s) {
    if (sorted_) throw EClassError("Operation not allowed on sorted list");
    CheckIndex(index);
    // The new string is made before OnChanging, so if making it raises, no event has fired and the
    // list is unchanged.
    HString text(s);
    Changing();
    CheckIndex(index);
    list_[size_t(index)].S = std::move(text);
    Changed();
}

void TStringList::PutObject(int32_t index, ObjHandle object) {
    // A sorted list is accepted here, since its order depends on the strings alone.
    CheckIndex(index);
    Changing();
    CheckIndex(index);
    list_[size_t(index)].Object = object;
    Changed();
}

void TStringList::Clear() {
    if (list_.empty()) return;
    Changing();
    list_.clear();
    Changed();
}

void TStringList::Delete(int32_t index) {
    CheckIndex(index);
    Changing();
    CheckIndex(index);
    list_.erase(list_.begin() + index);
    Changed();
}

void TStringList::Insert(int32_t index, const std::string& s) {
    if (sorted_) throw EClassError("Operation not allowed on sorted list");
    // An index equal to Count() is valid and appends.
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, s, 0);
}

void TStringList::InsertItem(int32_t index, const std::string& s, ObjHandle object) {
    Entry entry{HString(s), object};
    Changing();
    // The handler may have shortened the list: index 5 with 3 entries left becomes 3, an append,
    // instead of reaching past the end.
    index = std::clamp(index, 0, Count());
    list_.insert(list_.begin() + index, std::move(entry));
    Changed();
}

int32_t TStringList::AddObject(const std::string& s, ObjHandle object) {
    int32_t index = Count();
    // Find turns index into the place for s; an unsorted list keeps Count() and appends. With
    // dupIgnore the existing entry also keeps its own object and the one passed is dropped. With
    // dupAccept the new entry goes in front of its equals.
    if (sorted_ && Find(s, index)) {
        if (Duplicates == dupIgnore) return index;
        if (Duplicates == dupError) throw EClassError("String list does not allow duplicates");
    }
    InsertItem(index, s, object);
    return index;
}

int32_t TStringList::IndexOf(const std::string& s) const {
    // An unsorted list needs the linear search, as Find's halving means nothing without order.
    if (!sorted_) return TStrings::IndexOf(s);
    int32_t index = 0;
    return Find(s, index) ? index : -1;
}

void TStringList::Exchange(int32_t index1, int32_t index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(list_[size_t(index1)], list_[size_t(index2)]);
    Changed();
}

bool TStringList::Find(const std::string& s, int32_t& index) const {
    bool found = false;
    int32_t low = 0, high = Count() - 1;
    while (low <= high) {
        int32_t i = low + (high - low) / 2;
        int c = CompareTextAscii(list_[size_t(i)].S.view(), s);
        if (c < 0) {
            low = i + 1;
        } else {
            high = i - 1;
            if (c == 0) {
                found = true;
                // Unless duplicates are accepted, low = i ends the search at this match, as high
                // is now i - 1. With dupAccept it goes on to the left: in b, b, c the search for b
                // hits index 1, then 0, and returns 0.
                if (Duplicates != dupAccept) low = i;
            }
        }
    }
    // Without a match, low is the first entry greater than s, or Count() if there is none; an
    // empty list gives 0.
    index = low;
    return found;
}

void TStringList::Sort() {
    if (sorted_ || list_.size() < 2) return;
    // The sort's own buffer may take a copy of the entries.
    ScriptMemoryCharge buffer(ScriptMemoryCost(list_.size() * sizeof(Entry)));
    Changing();
    // Stable, so strings differing only in case keep their order: B, a, b becomes a, B, b.
    std::stable_sort(list_.begin(), list_.end(),
                     [](const Entry& a, const Entry& b) { return CompareTextAscii(a.S.view(), b.S.view()) < 0; });
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    // Sort returns at once when sorted_ is set, so the flag may change only after it. Turning
    // sorting off leaves the entries as they are.
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing() {
    if (UpdateCount() != 0 || !OnChanging.Assigned()) return;
    TObjectUse use(*this);
    OnChanging(EventObject{ScriptHandle()});
}

void TStringList::Changed() {
    if (UpdateCount() != 0 || !OnChange.Assigned()) return;
    TObjectUse use(*this);
    OnChange(EventObject{ScriptHandle()});
}
