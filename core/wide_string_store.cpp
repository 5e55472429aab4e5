/*
 * Forwards the wide-string calls to one StringPool of 16-bit characters, made on first use, and
 * adds the Latin-1 conversions. A conversion into a pool sizes a new string first and then fills
 * its unique buffer, so the caller receives the only reference. Conversions between standard
 * strings leave both pools alone.
 */
#include "core/wide_string_store.h"

#include "core/string_pool.h"

namespace {

using Pool = StringPool<char16_t, MaxWideStringLength>;

Pool& pool() {
    // Never destroyed: strings held by globals may be released during exit.
    static Pool* p = new Pool("wide string store");
    return *p;
}

// Goes through unsigned char because plain char may be signed: the byte 0xE9 could otherwise widen
// to 0xFFE9 instead of 0x00E9.
char16_t Widen(char c) { return static_cast<unsigned char>(c); }
char Narrow(char16_t c) { return c <= 0xFF ? static_cast<char>(c) : '?'; }

}  // namespace

WStrHandle WStrCreate(const char16_t* chars, size_t length) { return pool().Create(chars, length); }
void WStrAddRef(WStrHandle h) { pool().AddRef(h); }
void WStrRelease(WStrHandle h) { pool().Release(h); }
uint32_t WStrLength(WStrHandle h) { return pool().Length(h); }
uint32_t WStrRefCount(WStrHandle h) { return pool().RefCount(h); }
const char16_t* WStrData(WStrHandle h) { return pool().Data(h); }
std::u16string_view WStrView(WStrHandle h) { return pool().ViewOf(h); }
std::u16string WStrToStd(WStrHandle h) { return std::u16string(WStrView(h)); }
char16_t* WStrMakeUnique(WStrHandle* h) { return pool().MakeUnique(h); }
char16_t* WStrSetLength(WStrHandle* h, uint32_t length) { return pool().SetLength(h, length); }
WStrHandle WStrConcat(WStrHandle a, WStrHandle b) { return pool().Concat(a, b); }
void WStrAppend(WStrHandle* h, WStrHandle tail) { pool().Append(h, tail); }
void WStrAppendChars(WStrHandle* h, const char16_t* chars, size_t length) { pool().Append(h, chars, length); }
void WStrAssign(WStrHandle* dst, WStrHandle src) { pool().Assign(dst, src); }
size_t WStrLiveCount() { return pool().LiveCount(); }

WStrHandle WStrFromLatin1(std::string_view text) {
    // Must come before the cast below: a size of 2^32 + 5 would be cut to 5 while the loop still
    // wrote the whole text.
    if (text.size() > MaxWideStringLength) throw EOutOfMemory();
    WStrHandle h = 0;
    char16_t* d = WStrSetLength(&h, static_cast<uint32_t>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) d[i] = Widen(text[i]);
    return h;
}

WStrHandle WStrFromStr(StrHandle h) { return WStrFromLatin1(StrView(h)); }

StrHandle StrFromWStr(WStrHandle h) {
    std::u16string_view w = WStrView(h);
    StrHandle s = 0;
    // Making s cannot move w, which lies in the other pool. No length check is needed, since the
    // wide limit 0x3FFFFFF0 is below the 8-bit one.
    char* d = StrSetLength(&s, static_cast<uint32_t>(w.size()));
    for (size_t i = 0; i < w.size(); ++i) d[i] = Narrow(w[i]);
    return s;
}

std::string WideToLatin1(std::u16string_view text) {
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = Narrow(text[i]);
    return out;
}

std::u16string Latin1ToWide(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = Widen(text[i]);
    return out;
}
