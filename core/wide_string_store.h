// Process-wide pool of reference-counted, copy-on-write wide strings
// (16-bit characters), the twin of the 8-bit pool in core/string_store.h.
//
// Script wide strings (WideString values, wide-string variants) are 32-bit
// handles into this pool. Handle 0 is the empty wide string and owns no
// slot; every other live handle names a slot with a reference count of at
// least 1.
//
// A pointer from WStrData stays valid until that handle's text is changed
// or released. In checked builds a handle used after its last release is
// reported and stops the program. The layout, the growth of appended
// strings and the checks are those of core/string_pool.h.
//
// Texts are 8-bit everywhere else in the program, as Latin-1: widening maps
// each byte to the character of the same code, narrowing maps the
// characters 0..255 back and every other character to '?'.
//
// The pool is single-threaded, like the rest of the program.
#pragma once

#include "core/string_store.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using WStrHandle = uint32_t;

// Creates a wide string with one reference; empty text gives handle 0.
WStrHandle WStrCreate(const char16_t* chars, size_t length);
inline WStrHandle WStrCreate(std::u16string_view text) { return WStrCreate(text.data(), text.size()); }

void WStrAddRef(WStrHandle h);
void WStrRelease(WStrHandle h);  // the last release frees the slot

uint32_t WStrLength(WStrHandle h);    // in characters
uint32_t WStrRefCount(WStrHandle h);  // 0 for the empty string
// The characters, zero-terminated; u"" for handle 0.
const char16_t* WStrData(WStrHandle h);
std::u16string_view WStrView(WStrHandle h);
std::u16string WStrToStd(WStrHandle h);

// Makes *h the only reference to its text (copying when shared) and returns
// its writable characters. For the empty string returns nullptr and leaves
// *h 0.
char16_t* WStrMakeUnique(WStrHandle* h);
// Sets the length of *h, keeping the leading characters and zero-filling
// new ones; the result is unique. Length 0 releases the string.
char16_t* WStrSetLength(WStrHandle* h, uint32_t length);
// A new wide string (one reference) holding a followed by b.
WStrHandle WStrConcat(WStrHandle a, WStrHandle b);
// Appends tail's text (tail may be *h itself) or the characters to *h, in
// place when *h is its text's only reference (see StrAppend).
void WStrAppend(WStrHandle* h, WStrHandle tail);
void WStrAppendChars(WStrHandle* h, const char16_t* chars, size_t length);

// Assigns src to *dst with the reference counts adjusted (src gains one,
// the old *dst loses one); safe when both are the same handle.
void WStrAssign(WStrHandle* dst, WStrHandle src);

// Latin-1 conversions between the two pools; each result has one
// reference (or is 0 for an empty text).
WStrHandle WStrFromLatin1(std::string_view text);
WStrHandle WStrFromStr(StrHandle h);
StrHandle StrFromWStr(WStrHandle h);
std::string WideToLatin1(std::u16string_view text);
std::u16string Latin1ToWide(std::string_view text);

// Live (non-empty) wide strings in the pool; for tests and leak checks.
size_t WStrLiveCount();

// Longest wide string the pool holds (characters; the buffer then stays
// below 2 GiB); longer requests (and requests beyond the script memory
// budget) throw EOutOfMemory.
constexpr uint32_t MaxWideStringLength = 0x3FFFFFF0u;

// A C++ value over a wide handle that manages its reference count.
// Copying shares the text; writing through MutableData makes it unique.
class HWideString {
public:
    HWideString() = default;
    explicit HWideString(std::u16string_view text) : h_(WStrCreate(text)) {}
    HWideString(const HWideString& o) : h_(o.h_) { WStrAddRef(h_); }
    HWideString(HWideString&& o) noexcept : h_(o.h_) { o.h_ = 0; }
    ~HWideString() { WStrRelease(h_); }
    HWideString& operator=(const HWideString& o) { WStrAssign(&h_, o.h_); return *this; }
    HWideString& operator=(HWideString&& o) noexcept {
        if (this != &o) { WStrRelease(h_); h_ = o.h_; o.h_ = 0; }
        return *this;
    }

    // Takes over a reference the caller already owns.
    static HWideString Adopt(WStrHandle h) { HWideString s; s.h_ = h; return s; }
    // Adds a reference to a handle owned elsewhere.
    static HWideString Share(WStrHandle h) { WStrAddRef(h); return Adopt(h); }
    static HWideString FromLatin1(std::string_view text) { return Adopt(WStrFromLatin1(text)); }

    WStrHandle handle() const { return h_; }
    WStrHandle Release() { WStrHandle h = h_; h_ = 0; return h; }  // gives up ownership

    uint32_t size() const { return WStrLength(h_); }
    bool empty() const { return h_ == 0; }
    const char16_t* c_str() const { return WStrData(h_); }
    std::u16string_view view() const { return WStrView(h_); }
    std::u16string str() const { return WStrToStd(h_); }
    std::string ToLatin1() const { return WideToLatin1(view()); }
    char16_t* MutableData() { return WStrMakeUnique(&h_); }

    friend HWideString operator+(const HWideString& a, const HWideString& b) {
        return Adopt(WStrConcat(a.h_, b.h_));
    }
    friend bool operator==(const HWideString& a, const HWideString& b) { return a.view() == b.view(); }
    friend bool operator==(const HWideString& a, std::u16string_view b) { return a.view() == b; }

private:
    WStrHandle h_ = 0;
};
