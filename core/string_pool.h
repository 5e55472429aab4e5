// The pool design behind both string handle kinds: reference-counted,
// copy-on-write strings of Char named by 32-bit handles. core/string_store.h
// (8-bit strings) and core/wide_string_store.h (16-bit strings) are its two
// instances; only their .cpp files include this header.
//
// Handle 0 is the empty string and owns no slot; every other live handle
// names a slot with a reference count of at least 1.
//
// Layout: slots live in fixed-size pages that never move; each slot holds
// its reference count, its length, its capacity and a heap buffer of
// capacity + 1 characters (always terminated by a zero character, so the
// text can be handed out as a C string). Growing the pool adds pages and
// never moves a slot, so a pointer from Data stays valid until that
// handle's text is changed or released.
//
// Appending to a string nobody else holds (count 1) grows its buffer in
// place, by at least half its capacity, so a string built by appending
// costs amortised linear time; a shared string is copied first.
//
// Released slots go on a free list and their handles are reused. In checked
// builds (debug and sanitizer builds) a released handle waits in a
// quarantine queue before it can be reused, and every access checks that
// the slot is live, so a handle used after its last release is reported and
// the program stops instead of reading another string.
//
// Every buffer and every page is charged to the script memory account
// (core/memory_budget.h): a request beyond the budget throws EOutOfMemory
// and leaves the pool and the strings as they were.
//
// The pool is single-threaded, like the rest of the program.
#pragma once

#include "core/exceptions.h"
#include "core/memory_budget.h"
#include "core/string_slot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

template <class Char, uint32_t MaxLength>
class StringPool {
public:
    using Handle = uint32_t;
    using View = std::basic_string_view<Char>;

    // name: how fatal messages call the pool ("string store").
    explicit StringPool(const char* name) : name_(name) {}
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;
    ~StringPool() {
        for (auto& page : pages_)
            for (uint32_t i = 0; i < PageSize; ++i) std::free(page[i].buf);
    }

    Handle Create(const Char* chars, size_t length) {
        if (length == 0) return 0;
        if (length > MaxLength) throw EOutOfMemory();
        Handle h = allocSlot(static_cast<uint32_t>(length));
        std::memcpy(at(h).buf, chars, length * sizeof(Char));
        return h;
    }

    void AddRef(Handle h) {
        if (h != 0) ++liveSlot(h, "reference").refs;
    }

    void Release(Handle h) {
        if (h == 0) return;
        Slot& s = liveSlot(h, "release");
        if (--s.refs == 0) freeSlot(h, s);
    }

    uint32_t Length(Handle h) { return h == 0 ? 0 : liveSlot(h, "read").length; }
    uint32_t RefCount(Handle h) { return h == 0 ? 0 : liveSlot(h, "read").refs; }
    const Char* Data(Handle h) { return h == 0 ? &emptyText_ : liveSlot(h, "read").buf; }
    View ViewOf(Handle h) {
        if (h == 0) return {};
        Slot& s = liveSlot(h, "read");
        return {s.buf, s.length};
    }

    // Makes *h the only reference to its text (copying when shared) and
    // returns its writable characters; nullptr for the empty string.
    Char* MakeUnique(Handle* h) {
        if (*h == 0) return nullptr;
        Slot& s = liveSlot(*h, "write");
        if (s.refs == 1) return s.buf;
        Handle copy = Create(s.buf, s.length);  // may add a page; s stays valid
        --s.refs;
        *h = copy;
        return at(copy).buf;
    }

    // Sets the length of *h, keeping the leading characters and zero-filling
    // new ones; the result is unique. Length 0 releases the string.
    Char* SetLength(Handle* h, uint32_t length) {
        if (length == 0) {
            Release(*h);
            *h = 0;
            return nullptr;
        }
        if (length > MaxLength) throw EOutOfMemory();
        const uint32_t old = Length(*h);
        if (*h != 0 && at(*h).refs == 1) {
            Slot& s = at(*h);
            if (length > s.capacity) grow(s, length);
            if (length > old) std::fill(s.buf + old, s.buf + length, Char(0));
            s.length = length;
            s.buf[length] = Char(0);
            return s.buf;
        }
        Handle n = allocSlot(length);
        Slot& ns = at(n);
        const uint32_t keep = std::min(old, length);
        std::memcpy(ns.buf, Data(*h), keep * sizeof(Char));
        std::fill(ns.buf + keep, ns.buf + length, Char(0));
        Release(*h);
        *h = n;
        return ns.buf;
    }

    // A new string (one reference) holding a followed by b.
    Handle Concat(Handle a, Handle b) {
        const uint64_t la = Length(a), lb = Length(b);
        if (la + lb == 0) return 0;
        if (la + lb > MaxLength) throw EOutOfMemory();
        const uint32_t total = static_cast<uint32_t>(la + lb);
        Handle n = allocSlot(total);
        Char* d = at(n).buf;
        std::memcpy(d, Data(a), la * sizeof(Char));
        std::memcpy(d + la, Data(b), lb * sizeof(Char));
        return n;
    }

    // Appends the characters to *h: in place when *h is the only reference
    // (growing its buffer geometrically), else into a new string that
    // replaces it. The characters may lie inside *h's own text.
    void Append(Handle* h, const Char* chars, size_t count) {
        if (count == 0) return;
        const uint64_t old = Length(*h);
        if (old + count > MaxLength) throw EOutOfMemory();
        const uint32_t total = static_cast<uint32_t>(old + count);
        if (*h != 0 && at(*h).refs == 1) {
            Slot& s = at(*h);
            if (total > s.capacity) {
                // The characters may be the string's own: find them again
                // in the moved buffer.
                std::less<const Char*> before;
                const bool own = !before(chars, s.buf) && before(chars, s.buf + s.length);
                const size_t offset = own ? size_t(chars - s.buf) : 0;
                grow(s, geometric(s.capacity, total));
                if (own) chars = s.buf + offset;
            }
            std::memcpy(s.buf + old, chars, count * sizeof(Char));
            s.length = total;
            s.buf[total] = Char(0);
            return;
        }
        // A shared or empty string: a new one replaces it (the next append
        // finds it unique and grows it).
        Handle n = allocSlot(total);
        Char* d = at(n).buf;
        std::memcpy(d, Data(*h), old * sizeof(Char));
        std::memcpy(d + old, chars, count * sizeof(Char));
        Release(*h);
        *h = n;
    }

    // Appends the text of tail, which may be *h itself.
    void Append(Handle* h, Handle tail) { Append(h, Data(tail), Length(tail)); }

    void Assign(Handle* dst, Handle src) {
        AddRef(src);
        Release(*dst);
        *dst = src;
    }

    size_t LiveCount() const { return live_; }

    // Keeps *to at the pages' table (page k at index k) as the pool grows,
    // for readers that find a slot without a call.
    void PublishPages(StringSlot<Char>* const** to) {
        published_ = to;
        *to = table_.data();
    }

private:
    using Slot = StringSlot<Char>;

    static constexpr uint32_t PageBits = StringPageBits;
    static constexpr uint32_t PageSize = StringPageSize;
    // Handles are 32-bit and 0 means empty, so the pool ends one short of 2^32.
    static constexpr uint64_t MaxSlots = 0xFFFFFFFFull;
    // Small buffers stay with a freed slot for reuse; larger ones go back.
    static constexpr uint32_t KeptCapacity = 256 / sizeof(Char);
    // Released handles wait this long before reuse in checked builds, so
    // that a stale handle meets a dead slot and is reported.
    static constexpr size_t QuarantineLength = StringPoolChecked ? 4096 : 0;

    Slot& at(Handle h) { return pages_[h >> PageBits][h & (PageSize - 1)]; }

    [[noreturn]] void fatalHandle(Handle h, const char* what) {
        std::fprintf(stderr, "%s: %s of handle %u, which is not live\n", name_, what, h);
        std::abort();
    }

    Slot& liveSlot(Handle h, const char* what) {
        if constexpr (StringPoolChecked) {
            if (h >= used_ || at(h).refs == 0) fatalHandle(h, what);
        }
        return at(h);
    }

    static size_t bufferBytes(uint32_t capacity) { return (size_t(capacity) + 1) * sizeof(Char); }

    // The capacity for a string growing to `needed`: at least half as much
    // again as it had, and never beyond the pool's limit.
    static uint32_t geometric(uint32_t capacity, uint32_t needed) {
        const uint64_t grown = std::max<uint64_t>({needed, uint64_t(capacity) + capacity / 2, 16});
        return static_cast<uint32_t>(std::min<uint64_t>(grown, MaxLength));
    }

    // Moves s's buffer to one of `capacity` characters; on failure (out of
    // memory or budget) s is unchanged.
    void grow(Slot& s, uint32_t capacity) {
        ScriptMemoryCharge charge(ScriptMemoryCost(bufferBytes(capacity)));
        auto* b = static_cast<Char*>(std::realloc(s.buf, bufferBytes(capacity)));
        if (!b) throw EOutOfMemory();
        charge.Keep();
        CreditScriptMemory(ScriptMemoryCost(bufferBytes(s.capacity)));
        s.buf = b;
        s.capacity = capacity;
    }

    // A live slot with one reference and `length` characters (not yet
    // written). Nothing changes when it fails.
    Handle allocSlot(uint32_t length) {
        if (length > MaxLength) throw EOutOfMemory();
        Handle h;
        const bool fromFree = !freeList_.empty();
        const bool fromQuarantine = !fromFree && StringPoolChecked && quarantine_.size() > QuarantineLength;
        if (fromFree) {
            h = freeList_.back();
        } else if (fromQuarantine) {
            h = quarantine_.front();
        } else {
            if (used_ >= MaxSlots) throw EOutOfMemory();
            if ((used_ >> PageBits) >= pages_.size()) {
                ScriptMemoryCharge charge(PageSize * sizeof(Slot));
                table_.reserve(pages_.size() + 1);  // (then the push below cannot fail)
                pages_.push_back(std::make_unique<Slot[]>(PageSize));
                table_.push_back(pages_.back().get());
                if (published_) *published_ = table_.data();
                charge.Keep();
            }
            h = static_cast<Handle>(used_);
        }
        Slot& s = at(h);
        if (s.capacity < length || s.buf == nullptr) {
            ScriptMemoryCharge charge(ScriptMemoryCost(bufferBytes(length)));
            auto* b = static_cast<Char*>(std::malloc(bufferBytes(length)));
            if (!b) throw EOutOfMemory();
            charge.Keep();
            if (s.buf) CreditScriptMemory(ScriptMemoryCost(bufferBytes(s.capacity)));
            std::free(s.buf);
            s.buf = b;
            s.capacity = length;
        }
        if (fromFree) freeList_.pop_back();
        else if (fromQuarantine) quarantine_.pop_front();
        else ++used_;
        s.refs = 1;
        s.length = length;
        s.buf[length] = Char(0);
        ++live_;
        return h;
    }

    void freeSlot(Handle h, Slot& s) {
        s.refs = 0;
        s.length = 0;
        if (s.capacity > KeptCapacity) {
            CreditScriptMemory(ScriptMemoryCost(bufferBytes(s.capacity)));
            std::free(s.buf);
            s.buf = nullptr;
            s.capacity = 0;
        }
        --live_;
        // A release never throws (it runs in destructors and while errors
        // unwind): without memory to list the handle for reuse, the slot
        // just stays dead.
        try {
            if constexpr (StringPoolChecked) quarantine_.push_back(h);
            else freeList_.push_back(h);
        } catch (const std::bad_alloc&) {
        }
    }

    const char* name_;
    std::vector<std::unique_ptr<Slot[]>> pages_;
    std::vector<Slot*> table_;  // the pages' addresses
    Slot* const** published_ = nullptr;
    uint64_t used_ = 1;  // slot 0 stands for the empty string and is never handed out
    std::vector<Handle> freeList_;
    std::deque<Handle> quarantine_;
    size_t live_ = 0;
    static constexpr Char emptyText_ = Char(0);
};
