// Process-wide pool of reference-counted, copy-on-write 8-bit strings.
//
// Script strings and the string fields of the packed level records are
// 32-bit handles into this one pool, so a record field can be handed to a
// script and assigned in place. Handle 0 is the empty string and owns no
// slot; every other live handle names a slot with a reference count of at
// least 1.
//
// A pointer from StrData stays valid until that handle's text is changed
// or released. In checked builds (debug and sanitizer builds) a handle used
// after its last release is reported and stops the program. The layout,
// the growth of appended strings and the checks are those of
// core/string_pool.h, which both string pools share.
//
// The pool is single-threaded, like the rest of the program.
#pragma once

#include "core/string_slot.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using StrHandle = uint32_t;

// Creates a string with one reference; empty text gives handle 0.
StrHandle StrCreate(const char* bytes, size_t length);
inline StrHandle StrCreate(std::string_view text) { return StrCreate(text.data(), text.size()); }


uint32_t StrRefCount(StrHandle h);  // 0 for the empty string
// The bytes, NUL-terminated; "" for handle 0.
const char* StrData(StrHandle h);

// The pool's pages, kept up to date by the pool, for the inline readers
// below; and the readers of checked builds, which report a handle that is
// not live.
namespace string_store_detail {
extern StringSlot<char>* const* Pages;
inline StringSlot<char>& SlotOf(StrHandle h) { return Pages[h >> StringPageBits][h & (StringPageSize - 1)]; }
}  // namespace string_store_detail

// A reference more or less: counted without a call (strings are copied
// and released everywhere); the last release frees the slot in the pool.
void StrAddRefChecked(StrHandle h);
void StrReleaseChecked(StrHandle h);
inline void StrAddRef(StrHandle h) {
    if constexpr (StringPoolChecked) return StrAddRefChecked(h);
    if (h != 0) ++string_store_detail::SlotOf(h).refs;
}
inline void StrRelease(StrHandle h) {
    if constexpr (StringPoolChecked) return StrReleaseChecked(h);
    if (h == 0) return;
    StringSlot<char>& s = string_store_detail::SlotOf(h);
    if (s.refs > 1) --s.refs;
    else StrReleaseChecked(h);
}
uint32_t StrLengthChecked(StrHandle h);
std::string_view StrViewChecked(StrHandle h);

// A string's length and text, read without a call (the engine reads them
// in its inner loops).
inline uint32_t StrLength(StrHandle h) {
    if constexpr (StringPoolChecked) return StrLengthChecked(h);
    return h == 0 ? 0 : string_store_detail::SlotOf(h).length;
}
inline std::string_view StrView(StrHandle h) {
    if constexpr (StringPoolChecked) return StrViewChecked(h);
    if (h == 0) return {};
    const StringSlot<char>& s = string_store_detail::SlotOf(h);
    return {s.buf, s.length};
}
// Whether two strings hold the same text (a handle is equal to itself;
// texts of different lengths differ without a look at their bytes).
inline bool StrEqual(StrHandle a, StrHandle b) { return a == b || StrView(a) == StrView(b); }
std::string StrToStd(StrHandle h);

// Makes *h the only reference to its text (copying when shared) and returns
// its writable bytes. For the empty string returns nullptr and leaves *h 0.
// (A text held once already is its own without a call.)
char* StrMakeUniqueChecked(StrHandle* h);
inline char* StrMakeUnique(StrHandle* h) {
    if constexpr (!StringPoolChecked) {
        if (*h != 0) {
            StringSlot<char>& s = string_store_detail::SlotOf(*h);
            if (s.refs == 1) return s.buf;
        }
    }
    return StrMakeUniqueChecked(h);
}
// Sets the length of *h, keeping the leading bytes and zero-filling new
// ones; the result is unique. Length 0 releases the string.
char* StrSetLength(StrHandle* h, uint32_t length);
// A new string (one reference) holding a followed by b.
StrHandle StrConcat(StrHandle a, StrHandle b);
// Appends tail's text (tail may be *h itself) or the bytes to *h: in place
// when *h is its text's only reference, growing the buffer geometrically,
// so that building a string by appending takes linear time; otherwise a
// new string replaces *h.
void StrAppend(StrHandle* h, StrHandle tail);
void StrAppendBytes(StrHandle* h, const char* bytes, size_t length);

// Assigns src to *dst with the reference counts adjusted (src gains one,
// the old *dst loses one); safe when both are the same handle.
inline void StrAssign(StrHandle* dst, StrHandle src) {
    StrAddRef(src);
    StrRelease(*dst);
    *dst = src;
}

// Live (non-empty) strings in the pool; for tests and leak checks.
size_t StrLiveCount();

// Longest string the pool holds; longer requests (and requests beyond the
// script memory budget, core/memory_budget.h) throw EOutOfMemory.
constexpr uint32_t MaxStringLength = 0x7FFFFFF0u;

// A C++ value over a handle that manages its reference count. Copying
// shares the text; writing through MutableData makes it unique first.
class HString {
public:
    HString() = default;
    explicit HString(std::string_view text) : h_(StrCreate(text)) {}
    explicit HString(const char* text) : h_(StrCreate(std::string_view(text))) {}
    HString(const HString& o) : h_(o.h_) { StrAddRef(h_); }
    HString(HString&& o) noexcept : h_(o.h_) { o.h_ = 0; }
    ~HString() { StrRelease(h_); }
    HString& operator=(const HString& o) { StrAssign(&h_, o.h_); return *this; }
    HString& operator=(HString&& o) noexcept {
        if (this != &o) { StrRelease(h_); h_ = o.h_; o.h_ = 0; }
        return *this;
    }

    // Takes over a reference the caller already owns.
    static HString Adopt(StrHandle h) { HString s; s.h_ = h; return s; }
    // Adds a reference to a handle owned elsewhere.
    static HString Share(StrHandle h) { StrAddRef(h); return Adopt(h); }

    StrHandle handle() const { return h_; }
    StrHandle Release() { StrHandle h = h_; h_ = 0; return h; }  // gives up ownership

    uint32_t size() const { return StrLength(h_); }
    bool empty() const { return h_ == 0; }
    const char* c_str() const { return StrData(h_); }
    std::string_view view() const { return StrView(h_); }
    std::string str() const { return StrToStd(h_); }
    char* MutableData() { return StrMakeUnique(&h_); }

    friend HString operator+(const HString& a, const HString& b) { return Adopt(StrConcat(a.h_, b.h_)); }
    friend bool operator==(const HString& a, const HString& b) { return a.view() == b.view(); }
    friend bool operator==(const HString& a, std::string_view b) { return a.view() == b; }

private:
    StrHandle h_ = 0;
};
