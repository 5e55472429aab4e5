#include "core/wide_string_store.h"

#include "core/exceptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace {

struct Slot {
    uint32_t refs = 0;      // 0: the slot is free
    uint32_t length = 0;    // characters
    uint32_t capacity = 0;  // characters in buf, not counting the terminator
    char16_t* buf = nullptr;
};

constexpr uint32_t PageBits = 12;
constexpr uint32_t PageSize = 1u << PageBits;
// Handles are 32-bit and 0 means empty, so the pool ends one short of 2^32.
constexpr uint64_t MaxSlots = 0xFFFFFFFFull;
// Small buffers stay with a freed slot for reuse; larger ones go back.
constexpr uint32_t KeptCapacity = 128;

#if defined(QM_CHECKED_BUILD) || !defined(NDEBUG)
constexpr bool Checked = true;
// Released handles wait this long before reuse, so that a stale handle
// meets a dead slot and is reported.
constexpr size_t QuarantineLength = 4096;
#else
constexpr bool Checked = false;
constexpr size_t QuarantineLength = 0;
#endif

struct Pool {
    std::vector<std::unique_ptr<Slot[]>> pages;
    uint64_t used = 1;  // slot 0 stands for the empty string and is never handed out
    std::vector<WStrHandle> freeList;
    std::deque<WStrHandle> quarantine;
    size_t live = 0;

    ~Pool() {
        for (auto& page : pages)
            for (uint32_t i = 0; i < PageSize; ++i) std::free(page[i].buf);
    }

    Slot& at(WStrHandle h) { return pages[h >> PageBits][h & (PageSize - 1)]; }
};

Pool& pool() {
    // Never destroyed: strings held by globals may be released during exit.
    static Pool* p = new Pool;
    return *p;
}

[[noreturn]] void fatalHandle(WStrHandle h, const char* what) {
    std::fprintf(stderr, "wide string store: %s of handle %u, which is not live\n", what, h);
    std::abort();
}

inline Slot& liveSlot(WStrHandle h, const char* what) {
    Pool& p = pool();
    if constexpr (Checked) {
        if (h >= p.used || p.at(h).refs == 0) fatalHandle(h, what);
    }
    return p.at(h);
}

char16_t* allocBuffer(uint32_t capacity) {
    auto* b = static_cast<char16_t*>(std::malloc((size_t(capacity) + 1) * sizeof(char16_t)));
    if (!b) throw EOutOfMemory();
    return b;
}

WStrHandle allocSlot(uint32_t length) {
    if (length > MaxWideStringLength) throw EOutOfMemory();
    Pool& p = pool();
    // Allocate the buffer first, so that a failure leaves the pool as it was.
    WStrHandle h;
    if (!p.freeList.empty()) {
        h = p.freeList.back();
    } else if (Checked && p.quarantine.size() > QuarantineLength) {
        h = p.quarantine.front();
    } else {
        if (p.used >= MaxSlots) throw EOutOfMemory();
        if ((p.used >> PageBits) >= p.pages.size())
            p.pages.push_back(std::make_unique<Slot[]>(PageSize));
        h = static_cast<WStrHandle>(p.used);
    }
    Slot& s = p.at(h);
    if (s.capacity < length || s.buf == nullptr) {
        char16_t* b = allocBuffer(length);
        std::free(s.buf);
        s.buf = b;
        s.capacity = length;
    }
    if (!p.freeList.empty()) p.freeList.pop_back();
    else if (Checked && p.quarantine.size() > QuarantineLength) p.quarantine.pop_front();
    else ++p.used;
    s.refs = 1;
    s.length = length;
    s.buf[length] = u'\0';
    ++p.live;
    return h;
}

void freeSlot(WStrHandle h, Slot& s) {
    Pool& p = pool();
    s.refs = 0;
    s.length = 0;
    if (s.capacity > KeptCapacity) {
        std::free(s.buf);
        s.buf = nullptr;
        s.capacity = 0;
    }
    --p.live;
    // A release never throws: without memory to list the handle for reuse,
    // the slot just stays dead.
    try {
        if constexpr (Checked) p.quarantine.push_back(h);
        else p.freeList.push_back(h);
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

WStrHandle WStrCreate(const char16_t* chars, size_t length) {
    if (length == 0) return 0;
    if (length > MaxWideStringLength) throw EOutOfMemory();
    WStrHandle h = allocSlot(static_cast<uint32_t>(length));
    std::memcpy(pool().at(h).buf, chars, length * sizeof(char16_t));
    return h;
}

void WStrAddRef(WStrHandle h) {
    if (h == 0) return;
    Slot& s = liveSlot(h, "reference");
    ++s.refs;
}

void WStrRelease(WStrHandle h) {
    if (h == 0) return;
    Slot& s = liveSlot(h, "release");
    if (--s.refs == 0) freeSlot(h, s);
}

uint32_t WStrLength(WStrHandle h) { return h == 0 ? 0 : liveSlot(h, "read").length; }
uint32_t WStrRefCount(WStrHandle h) { return h == 0 ? 0 : liveSlot(h, "read").refs; }
const char16_t* WStrData(WStrHandle h) { return h == 0 ? u"" : liveSlot(h, "read").buf; }

std::u16string_view WStrView(WStrHandle h) {
    if (h == 0) return {};
    Slot& s = liveSlot(h, "read");
    return {s.buf, s.length};
}

std::u16string WStrToStd(WStrHandle h) { return std::u16string(WStrView(h)); }

char16_t* WStrMakeUnique(WStrHandle* h) {
    if (*h == 0) return nullptr;
    Slot& s = liveSlot(*h, "write");
    if (s.refs == 1) return s.buf;
    WStrHandle copy = WStrCreate(s.buf, s.length);  // may add a page; s stays valid
    --s.refs;
    *h = copy;
    return pool().at(copy).buf;
}

char16_t* WStrSetLength(WStrHandle* h, uint32_t length) {
    if (length == 0) {
        WStrRelease(*h);
        *h = 0;
        return nullptr;
    }
    if (length > MaxWideStringLength) throw EOutOfMemory();
    uint32_t old = WStrLength(*h);
    if (*h != 0 && WStrRefCount(*h) == 1) {
        Slot& s = pool().at(*h);
        if (length > s.capacity) {
            uint64_t grown = std::max<uint64_t>(length, uint64_t(s.capacity) + s.capacity / 2);
            uint32_t cap = static_cast<uint32_t>(std::min<uint64_t>(grown, MaxWideStringLength));
            auto* b = static_cast<char16_t*>(std::realloc(s.buf, (size_t(cap) + 1) * sizeof(char16_t)));
            if (!b) throw EOutOfMemory();
            s.buf = b;
            s.capacity = cap;
        }
        if (length > old) std::fill(s.buf + old, s.buf + length, u'\0');
        s.length = length;
        s.buf[length] = u'\0';
        return s.buf;
    }
    WStrHandle n = allocSlot(length);
    Slot& ns = pool().at(n);
    uint32_t keep = std::min(old, length);
    std::memcpy(ns.buf, WStrData(*h), keep * sizeof(char16_t));
    std::fill(ns.buf + keep, ns.buf + length, u'\0');
    WStrRelease(*h);
    *h = n;
    return ns.buf;
}

WStrHandle WStrConcat(WStrHandle a, WStrHandle b) {
    uint64_t la = WStrLength(a), lb = WStrLength(b);
    if (la + lb == 0) return 0;
    if (la + lb > MaxWideStringLength) throw EOutOfMemory();
    WStrHandle n = allocSlot(static_cast<uint32_t>(la + lb));
    char16_t* d = pool().at(n).buf;
    std::memcpy(d, WStrData(a), la * sizeof(char16_t));
    std::memcpy(d + la, WStrData(b), lb * sizeof(char16_t));
    return n;
}

void WStrAssign(WStrHandle* dst, WStrHandle src) {
    WStrAddRef(src);
    WStrRelease(*dst);
    *dst = src;
}

WStrHandle WStrFromLatin1(std::string_view text) {
    if (text.empty()) return 0;
    if (text.size() > MaxWideStringLength) throw EOutOfMemory();
    WStrHandle h = allocSlot(static_cast<uint32_t>(text.size()));
    char16_t* d = pool().at(h).buf;
    for (size_t i = 0; i < text.size(); ++i) d[i] = static_cast<unsigned char>(text[i]);
    return h;
}

WStrHandle WStrFromStr(StrHandle h) { return WStrFromLatin1(StrView(h)); }

StrHandle StrFromWStr(WStrHandle h) {
    std::u16string_view w = WStrView(h);
    if (w.empty()) return 0;
    StrHandle s = 0;
    char* d = StrSetLength(&s, static_cast<uint32_t>(w.size()));
    for (size_t i = 0; i < w.size(); ++i) d[i] = w[i] <= 0xFF ? static_cast<char>(w[i]) : '?';
    return s;
}

std::string WideToLatin1(std::u16string_view text) {
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
    return out;
}

std::u16string Latin1ToWide(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
    return out;
}

size_t WStrLiveCount() { return pool().live; }
