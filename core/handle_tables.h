// Process-wide handle tables for the script values that refer to storage
// outside the value itself: dynamic arrays, PChar texts, native class
// instances and interfaces.
//
// Script-visible memory holds every one of these as a 4-byte handle, as it
// held a 4-byte address in the original 32-bit layout, so record sizes,
// field offsets and SizeOf are those scripts expect. A handle names a slot
// of its table; the bits above the slot index carry the slot's generation,
// so a handle kept after its slot was freed (a stale handle) is told apart
// from the slot's next occupant and is refused instead of reaching it.
// Handle 0 is nil (the empty array, the nil PChar, the nil object or
// interface) in every table and never names a slot.
//
// Internal layout, which scripts cannot see: slots live in pages of a
// fixed power-of-two size, so growing a table never moves an entry and a
// handle finds its slot with a shift and a mask; freed slots are reused only
// after a good number of others have been freed (FIFO), which makes a
// stale handle meeting its own slot again with the same generation take
// at least ReuseDelay * 2^generation-bits frees of other handles.
//
// The tables are single-threaded, like the rest of the program, and live
// until the process ends (values held by globals may be released at exit).
#pragma once

#include "core/exceptions.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

// A table of entries named by 32-bit generational handles.
// IndexBits low bits hold the slot index (slot 0 is never used, so no
// handle is 0); the next GenerationBits hold the slot's generation.
template <class Entry, unsigned IndexBits, unsigned GenerationBits = 32 - IndexBits>
class GenerationalTable {
public:
    static_assert(IndexBits >= 8 && GenerationBits >= 4 && IndexBits + GenerationBits <= 32);
    static constexpr uint32_t IndexMask = (1u << IndexBits) - 1;
    static constexpr uint32_t GenerationMask = uint32_t((1ull << GenerationBits) - 1);
    // Freed slots wait until this many others are free before reuse.
    static constexpr size_t ReuseDelay = 1024;

    // Takes a slot for the entry; throws EOutOfMemory when every index is in use.
    uint32_t Allocate(const Entry& entry) {
        uint32_t index;
        if (free_.size() > ReuseDelay || (count_ > IndexMask && !free_.empty())) {
            index = free_.front();
            free_.pop_front();
        } else {
            if (count_ > IndexMask) throw EOutOfMemory();
            if ((count_ >> PageBits) >= pages_.size()) {
                if (pages_.size() == pages_.capacity()) pages_.reserve(2 * pages_.size() + 1);
                auto page = std::make_unique<Slot[]>(PageSize);
                pages_.push_back(std::move(page));  // (within the capacity: cannot fail)
            }
            index = count_++;
        }
        Slot& s = slot(index);
        s.entry = entry;
        s.live = true;
        ++live_;
        return index | (s.generation << IndexBits);
    }

    // The live entry a handle names; nullptr for 0, a stale or a forged handle.
    Entry* Find(uint32_t handle) {
        uint32_t index = handle & IndexMask;
        if (index == 0 || index >= count_) return nullptr;
        Slot& s = slot(index);
        if (!s.live || s.generation != (handle >> IndexBits)) return nullptr;
        return &s.entry;
    }

    // Frees the slot; the handle and every copy of it become stale.
    void Free(uint32_t handle) {
        if (!Find(handle)) return;
        uint32_t index = handle & IndexMask;
        Slot& s = slot(index);
        s.live = false;
        s.entry = Entry{};
        s.generation = (s.generation + 1) & GenerationMask;
        --live_;
        // Freeing never throws (it runs in destructors and while errors
        // unwind): without memory to list the index for reuse, the slot
        // just stays unused.
        try {
            free_.push_back(index);
        } catch (const std::bad_alloc&) {
        }
    }

    size_t LiveCount() const { return live_; }

private:
    struct Slot {
        Entry entry{};
        uint32_t generation = 0;
        bool live = false;
    };
    static constexpr unsigned PageBits = 8;
    static constexpr uint32_t PageSize = 1u << PageBits;
    Slot& slot(uint32_t index) { return pages_[index >> PageBits][index & (PageSize - 1)]; }
    std::vector<std::unique_ptr<Slot[]>> pages_;
    uint32_t count_ = 1;  // slots in use or freed; slot 0 is reserved
    std::deque<uint32_t> free_;
    size_t live_ = 0;
};

// ---------------------------------------------------------------------------
// Dynamic arrays.
//
// Original layout: the value was the address of the first element of a heap
// block that began with a signed reference count and the length. Here the
// value is a handle; the table entry holds the count, the length, the
// element size and the element storage (zero-filled when created, which is
// the empty state of every element kind). Element addresses from
// DynArrData stay valid until the array is resized or freed, as in the
// original. A count below 0 marks an array that is never counted or freed.
using DynArrHandle = uint32_t;

// Largest element storage of one array; a bigger request throws EOutOfMemory.
constexpr uint64_t MaxDynArrayBytes = 256ull << 20;

// Finalises `length` elements before their storage goes (ctx: the caller's,
// typically the element's type record).
using DynArrElementFinalizer = void (*)(uint8_t* elements, uint32_t length, const void* ctx);

// A new array of `length` zero-filled elements with one reference; length 0
// gives the nil handle.
DynArrHandle DynArrCreate(uint32_t length, uint32_t elementSize);
// False for nil and stale handles. Arrays with a negative count are left as they are.
bool DynArrAddRef(DynArrHandle h);
// Drops one reference; the last one runs the finalizer over the elements
// (when given) and frees the array. Nil and stale handles are ignored.
void DynArrRelease(DynArrHandle h, DynArrElementFinalizer finalize = nullptr, const void* ctx = nullptr);
// Resizes an array held by exactly one reference, keeping the leading
// elements and zero-filling new ones; elements beyond the new length must
// have been finalised by the caller. False (nothing changed) for a shared,
// nil or stale handle or a new length of 0 (release the array instead).
bool DynArrResizeUnique(DynArrHandle h, uint32_t newLength);
// Marks an array as never counted nor freed (constant arrays).
bool DynArrMakePermanent(DynArrHandle h);

// The table of arrays, for the readers below, which find an array without
// a call (the engine reads arrays in its inner loops).
namespace handle_tables_detail {
struct DynArrEntry {
    int32_t refs = 0;
    uint32_t length = 0;
    uint32_t elementSize = 0;
    uint8_t* data = nullptr;
    // Elements the storage has room for (length or more): an array grown
    // a little at a time grows its storage by half again, so that growing
    // by one neither moves the elements every time nor copies them all.
    uint32_t capacity = 0;
};
// 2^24 arrays at a time; 8 generation bits.
using DynArrTable = GenerationalTable<DynArrEntry, 24>;
// Never destroyed: values held by globals may be released during exit.
inline DynArrTable& DynArrs() {
    static DynArrTable* const table = new DynArrTable;
    return *table;
}
}  // namespace handle_tables_detail

// 0 for nil and stale handles.
inline uint32_t DynArrLength(DynArrHandle h) {
    const handle_tables_detail::DynArrEntry* e = handle_tables_detail::DynArrs().Find(h);
    return e ? e->length : 0;
}
inline uint32_t DynArrElementSize(DynArrHandle h) {
    const handle_tables_detail::DynArrEntry* e = handle_tables_detail::DynArrs().Find(h);
    return e ? e->elementSize : 0;
}
// nullptr for nil, stale and empty arrays.
inline uint8_t* DynArrData(DynArrHandle h) {
    const handle_tables_detail::DynArrEntry* e = handle_tables_detail::DynArrs().Find(h);
    return e ? e->data : nullptr;
}
// Both of the above in one lookup: the elements, and their count in `length`.
inline uint8_t* DynArrView(DynArrHandle h, uint32_t& length) {
    const handle_tables_detail::DynArrEntry* e = handle_tables_detail::DynArrs().Find(h);
    length = e ? e->length : 0;
    return e ? e->data : nullptr;
}
// Counts the changes that move or drop an array's elements (a resize, a
// free): a (handle, count) pair names the same elements, and at least the
// length seen, for as long as the count stays, so a caller may keep them
// aside until then (an array grown within its storage by DynArrGrowUnique
// keeps its elements where they are and is not counted).
extern uint64_t DynArrChangeCount;
// Grows an array held by exactly one reference to newLength elements
// within the storage it has, the new ones zero bytes (empty values), without
// a call; false (nothing changed) for anything else: a shared, nil or stale
// handle, a length that is not larger, or storage without the room.
inline bool DynArrGrowUnique(DynArrHandle h, uint32_t newLength) {
    handle_tables_detail::DynArrEntry* e = handle_tables_detail::DynArrs().Find(h);
    if (!e || e->refs != 1 || newLength <= e->length || newLength > e->capacity) return false;
    uint8_t* const added = e->data + size_t(e->length) * e->elementSize;
    const size_t bytes = size_t(newLength - e->length) * e->elementSize;
    if (bytes <= 16) {
        for (size_t k = 0; k < bytes; ++k) added[k] = 0;
    } else {
        std::memset(added, 0, bytes);
    }
    e->length = newLength;
    return true;
}
// 0 for nil and stale handles.
inline int32_t DynArrRefCount(DynArrHandle h) {
    const handle_tables_detail::DynArrEntry* e = handle_tables_detail::DynArrs().Find(h);
    return e ? e->refs : 0;
}
inline bool DynArrIsLive(DynArrHandle h) { return handle_tables_detail::DynArrs().Find(h) != nullptr; }
size_t DynArrLiveCount();

// ---------------------------------------------------------------------------
// PChar values.
//
// Original layout: the address of NUL-terminated characters. Here a handle
// to an entry that either holds a reference to a pooled 8-bit string (the
// text then cannot change while the entry lives, since the pool copies a
// shared string before writing) or the address of text owned by native
// code. PChar values are not counted by the values that hold them: the
// entry's own count belongs to whoever made it (the executer keeps the
// PChar texts it makes until its run ends).
using PCharHandle = uint32_t;

// The permanent entry of the empty text "" (not nil). Never freed.
PCharHandle PCharEmptyText();
// An entry for the string's text, with one reference for the caller. The
// same string gives the same entry (its count goes up). The empty string
// gives PCharEmptyText().
PCharHandle PCharFromString(StrHandle s);
// An entry for native text that native code keeps alive; nullptr gives nil.
PCharHandle PCharFromNative(const char* text);
bool PCharAddRef(PCharHandle h);
void PCharRelease(PCharHandle h);
// The NUL-terminated text; nullptr for nil and stale handles.
const char* PCharData(PCharHandle h);
bool PCharIsLive(PCharHandle h);
size_t PCharLiveCount();  // not counting the permanent empty text

// ---------------------------------------------------------------------------
// Native class instances.
//
// Original layout: the object's address, not counted. Here a handle to a
// registration of the object with an opaque class tag (the class
// importer's description of its class). Registrations are not counted:
// the object's owner unregisters it when the object is freed, and every
// copy of the handle becomes stale, so using a freed object is refused
// instead of reaching freed memory. One object has one handle at a time.
using ObjHandle = uint32_t;

// Registers the object (or returns its live handle). nullptr gives nil.
ObjHandle ObjRegister(void* object, const void* classTag);
// The object; nullptr for nil and stale handles.
void* ObjResolve(ObjHandle h);
const void* ObjClassTag(ObjHandle h);  // nullptr for nil and stale handles
// Both at once; false (and nothing set) for nil and stale handles.
bool ObjLookup(ObjHandle h, void*& object, const void*& tag);
ObjHandle ObjHandleOf(const void* object);  // 0 when not registered
bool ObjIsLive(ObjHandle h);
// The object is gone; nil and stale handles are ignored.
void ObjUnregister(ObjHandle h);
size_t ObjLiveCount();

// ---------------------------------------------------------------------------
// Interfaces.
//
// Original layout: a counted interface pointer. Here a handle to an entry
// with its own reference count, the native interface object and the
// routine that lets the native side drop the object at the last release.
using IntfHandle = uint32_t;
using IntfReleaseProc = void (*)(void* object);

// An entry with one reference; a nil object gives nil.
IntfHandle IntfCreate(void* object, IntfReleaseProc onLastRelease);
bool IntfAddRef(IntfHandle h);
void IntfRelease(IntfHandle h);  // nil and stale handles are ignored
void* IntfObject(IntfHandle h);  // nullptr for nil and stale handles
int32_t IntfRefCount(IntfHandle h);
bool IntfIsLive(IntfHandle h);
size_t IntfLiveCount();

// ---------------------------------------------------------------------------
// Wide strings: a wide string value is a 4-byte handle into the wide-string
// pool (core/wide_string_store.h); 0 is the empty string.
