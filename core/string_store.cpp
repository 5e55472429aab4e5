#include "core/string_store.h"

#include "core/exceptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <vector>

namespace {

struct Slot {
    uint32_t refs = 0;      // 0: the slot is free
    uint32_t length = 0;
    uint32_t capacity = 0;  // bytes in buf, not counting the NUL
    char* buf = nullptr;
};

constexpr uint32_t PageBits = 12;
constexpr uint32_t PageSize = 1u << PageBits;
// Handles are 32-bit and 0 means empty, so the pool ends one short of 2^32.
constexpr uint64_t MaxSlots = 0xFFFFFFFFull;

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
    std::vector<StrHandle> freeList;
    std::deque<StrHandle> quarantine;
    size_t live = 0;

    ~Pool() {
        for (auto& page : pages)
            for (uint32_t i = 0; i < PageSize; ++i) std::free(page[i].buf);
    }

    Slot& at(StrHandle h) { return pages[h >> PageBits][h & (PageSize - 1)]; }
};

Pool& pool() {
    // Never destroyed: strings held by globals may be released during exit.
    static Pool* p = new Pool;
    return *p;
}

[[noreturn]] void fatalHandle(StrHandle h, const char* what) {
    std::fprintf(stderr, "string store: %s of handle %u, which is not live\n", what, h);
    std::abort();
}

inline Slot& liveSlot(StrHandle h, const char* what) {
    Pool& p = pool();
    if constexpr (Checked) {
        if (h >= p.used || p.at(h).refs == 0) fatalHandle(h, what);
    }
    return p.at(h);
}

char* allocBuffer(uint32_t capacity) {
    char* b = static_cast<char*>(std::malloc(size_t(capacity) + 1));
    if (!b) throw EOutOfMemory();
    return b;
}

StrHandle allocSlot(uint32_t length) {
    if (length > MaxStringLength) throw EOutOfMemory();
    Pool& p = pool();
    StrHandle h;
    if (!p.freeList.empty()) {
        h = p.freeList.back();
        p.freeList.pop_back();
    } else if (Checked && p.quarantine.size() > QuarantineLength) {
        h = p.quarantine.front();
        p.quarantine.pop_front();
    } else {
        if (p.used >= MaxSlots) throw EOutOfMemory();
        if ((p.used >> PageBits) >= p.pages.size())
            p.pages.push_back(std::make_unique<Slot[]>(PageSize));
        h = static_cast<StrHandle>(p.used++);
    }
    Slot& s = p.at(h);
    if (s.capacity < length || s.buf == nullptr) {
        std::free(s.buf);
        s.buf = nullptr;
        s.capacity = 0;
        s.buf = allocBuffer(length);
        s.capacity = length;
    }
    s.refs = 1;
    s.length = length;
    s.buf[length] = '\0';
    ++p.live;
    return h;
}

void freeSlot(StrHandle h, Slot& s) {
    Pool& p = pool();
    s.refs = 0;
    s.length = 0;
    // Keep small buffers for reuse; give large ones back.
    if (s.capacity > 256) {
        std::free(s.buf);
        s.buf = nullptr;
        s.capacity = 0;
    }
    --p.live;
    // A release never throws (it runs in destructors and while errors
    // unwind): without memory to list the handle for reuse, the slot just
    // stays dead.
    try {
        if constexpr (Checked) p.quarantine.push_back(h);
        else p.freeList.push_back(h);
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

StrHandle StrCreate(const char* bytes, size_t length) {
    if (length == 0) return 0;
    if (length > MaxStringLength) throw EOutOfMemory();
    StrHandle h = allocSlot(static_cast<uint32_t>(length));
    std::memcpy(pool().at(h).buf, bytes, length);
    return h;
}

void StrAddRef(StrHandle h) {
    if (h == 0) return;
    Slot& s = liveSlot(h, "reference");
    ++s.refs;
}

void StrRelease(StrHandle h) {
    if (h == 0) return;
    Slot& s = liveSlot(h, "release");
    if (--s.refs == 0) freeSlot(h, s);
}

uint32_t StrLength(StrHandle h) { return h == 0 ? 0 : liveSlot(h, "read").length; }
uint32_t StrRefCount(StrHandle h) { return h == 0 ? 0 : liveSlot(h, "read").refs; }
const char* StrData(StrHandle h) { return h == 0 ? "" : liveSlot(h, "read").buf; }

std::string_view StrView(StrHandle h) {
    if (h == 0) return {};
    Slot& s = liveSlot(h, "read");
    return {s.buf, s.length};
}

std::string StrToStd(StrHandle h) { return std::string(StrView(h)); }

char* StrMakeUnique(StrHandle* h) {
    if (*h == 0) return nullptr;
    Slot& s = liveSlot(*h, "write");
    if (s.refs == 1) return s.buf;
    StrHandle copy = StrCreate(s.buf, s.length);  // may add a page; s stays valid
    --s.refs;
    *h = copy;
    return pool().at(copy).buf;
}

char* StrSetLength(StrHandle* h, uint32_t length) {
    if (length == 0) {
        StrRelease(*h);
        *h = 0;
        return nullptr;
    }
    if (length > MaxStringLength) throw EOutOfMemory();
    uint32_t old = StrLength(*h);
    if (*h != 0 && StrRefCount(*h) == 1) {
        Slot& s = pool().at(*h);
        if (length > s.capacity) {
            uint64_t grown = std::max<uint64_t>(length, uint64_t(s.capacity) + s.capacity / 2);
            uint32_t cap = static_cast<uint32_t>(std::min<uint64_t>(grown, MaxStringLength));
            char* b = static_cast<char*>(std::realloc(s.buf, size_t(cap) + 1));
            if (!b) throw EOutOfMemory();
            s.buf = b;
            s.capacity = cap;
        }
        if (length > old) std::memset(s.buf + old, 0, length - old);
        s.length = length;
        s.buf[length] = '\0';
        return s.buf;
    }
    StrHandle n = allocSlot(length);
    Slot& ns = pool().at(n);
    uint32_t keep = std::min(old, length);
    std::memcpy(ns.buf, StrData(*h), keep);
    std::memset(ns.buf + keep, 0, length - keep);
    StrRelease(*h);
    *h = n;
    return ns.buf;
}

StrHandle StrConcat(StrHandle a, StrHandle b) {
    uint64_t la = StrLength(a), lb = StrLength(b);
    if (la + lb == 0) return 0;
    if (la + lb > MaxStringLength) throw EOutOfMemory();
    StrHandle n = allocSlot(static_cast<uint32_t>(la + lb));
    char* d = pool().at(n).buf;
    std::memcpy(d, StrData(a), la);
    std::memcpy(d + la, StrData(b), lb);
    return n;
}

void StrAssign(StrHandle* dst, StrHandle src) {
    StrAddRef(src);
    StrRelease(*dst);
    *dst = src;
}

size_t StrLiveCount() { return pool().live; }
