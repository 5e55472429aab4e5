/*
 * Keeps dynamic arrays, PChar texts, objects and interfaces behind integer handles, each kind in a
 * table of its own. Arrays, PChars and interfaces are counted: the last release frees the table
 * slot first and only then runs the finalizer or callback, which may come back into these
 * functions. Objects have no count and stay until ObjUnregister. PChars and objects also have a
 * map from the thing to its handle, which has to change together with the table. Array storage is
 * charged to the script memory budget by capacity, not by length.
 */
#include "core/handle_tables.h"

#include "core/memory_budget.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// Never destroyed: values held by globals may be released during exit.
template <class T>
T& singleton() {
    // If the constructor throws, p stays unset and the next call tries again.
    static T* p = new T;
    return *p;
}

// ---- dynamic arrays --------------------------------------------------------

using handle_tables_detail::DynArrEntry;
using handle_tables_detail::DynArrTable;

// Element storage is script memory (core/memory_budget.h): charged while
// it lives.
size_t elementsCost(uint64_t bytes) { return bytes == 0 ? 0 : ScriptMemoryCost(size_t(bytes)); }

uint8_t* allocElements(uint32_t length, uint32_t elementSize) {
    // Widened before multiplying: 65536 elements of 65536 bytes would wrap to 0 in 32 bits and
    // pass the limit check.
    uint64_t bytes = uint64_t(length) * elementSize;
    if (bytes > MaxDynArrayBytes) throw EOutOfMemory();
    if (bytes == 0) return nullptr;
    // Charged before allocating, so a refusal by the budget happens while there is nothing to
    // free.
    ScriptMemoryCharge charge(elementsCost(bytes));
    void* p = std::calloc(1, size_t(bytes));
    if (!p) throw EOutOfMemory();
    charge.Keep();
    return static_cast<uint8_t*>(p);
}

// length must be the count the storage was charged for, which is the capacity once an array has
// been resized; otherwise the credit would not match the charge.
void freeElements(uint8_t* data, uint32_t length, uint32_t elementSize) {
    if (!data) return;
    CreditScriptMemory(elementsCost(uint64_t(length) * elementSize));
    std::free(data);
}

// Moves an array's storage to room for `capacity` elements (not fewer
// than its length); EOutOfMemory, nothing changed, when the memory cannot
// be had.
void setCapacity(DynArrEntry& e, uint32_t capacity) {
    const uint64_t bytes = uint64_t(capacity) * e.elementSize, oldBytes = uint64_t(e.capacity) * e.elementSize;
    // Also true for any capacity when elements have no size, so realloc is never reached with two
    // zero sizes.
    if (bytes == oldBytes) {
        e.capacity = capacity;
        return;
    }
    // The old charge still stands here, so for a moment the budget has to hold both sizes. If
    // realloc fails, the old block is still valid and e has not been touched.
    ScriptMemoryCharge charge(elementsCost(bytes));
    void* p = std::realloc(e.data, size_t(bytes));
    if (!p) throw EOutOfMemory();
    charge.Keep();
    CreditScriptMemory(elementsCost(oldBytes));
    e.data = static_cast<uint8_t*>(p);
    e.capacity = capacity;
}

// ---- PChar -------------------------------------------------------------------

struct PCharEntry {
    int32_t refs = 0;  // below 0: permanent
    StrHandle str = 0;
    // Read only when str is 0; the text is not owned and never freed here.
    const char* native = nullptr;
};

struct PCharState {
    GenerationalTable<PCharEntry, 24> table;
    std::unordered_map<StrHandle, PCharHandle> byString;
    PCharHandle empty;
    // The count of -1 makes the empty text permanent: PCharAddRef and PCharRelease leave it alone.
    PCharState() { empty = table.Allocate(PCharEntry{-1, 0, ""}); }
};

// ---- objects -------------------------------------------------------------------

struct ObjEntry {
    void* object = nullptr;
    const void* tag = nullptr;
};

struct ObjState {
    // 2^20 objects at a time; 12 generation bits.
    GenerationalTable<ObjEntry, 20> table;
    // Keyed by address, so an object must be unregistered before its memory is reused; a new
    // object at that address would otherwise get the old handle and class tag.
    std::unordered_map<const void*, ObjHandle> byObject;
};

// ---- interfaces ----------------------------------------------------------------

struct IntfEntry {
    int32_t refs = 0;
    void* object = nullptr;
    IntfReleaseProc onLastRelease = nullptr;
};
using IntfTable = GenerationalTable<IntfEntry, 20>;


}  // namespace

// ---- dynamic arrays --------------------------------------------------------

uint64_t DynArrChangeCount = 0;

DynArrHandle DynArrCreate(uint32_t length, uint32_t elementSize) {
    // An empty array is the nil handle, so no entry is made for length 0.
    if (length == 0) return 0;
    uint8_t* data = allocElements(length, elementSize);
    try {
        return handle_tables_detail::DynArrs().Allocate(DynArrEntry{1, length, elementSize, data, length});
    } catch (...) {
        // No entry owns the storage yet, so it is freed and its charge credited here.
        freeElements(data, length, elementSize);
        throw;
    }
}

bool DynArrAddRef(DynArrHandle h) {
    DynArrEntry* e = handle_tables_detail::DynArrs().Find(h);
    if (!e) return false;
    if (e->refs >= 0) ++e->refs;
    return true;
}

// Releasing the nil handle (0) never touches a table: releases run in
// destructors, where making a table on first use could not report memory
// running out.
void DynArrRelease(DynArrHandle h, DynArrElementFinalizer finalize, const void* ctx) {
    if (h == 0) return;
    DynArrTable& t = handle_tables_detail::DynArrs();
    DynArrEntry* e = t.Find(h);
    if (!e || e->refs < 0) return;
    if (--e->refs > 0) return;
    // Take the storage out first: a finalizer may release other arrays.
    DynArrEntry gone = *e;
    t.Free(h);
    ++DynArrChangeCount;
    // The finalizer sees only the elements in use, while the storage is credited by its full
    // capacity.
    if (finalize && gone.length > 0 && gone.data) finalize(gone.data, gone.length, ctx);
    freeElements(gone.data, gone.capacity, gone.elementSize);
}

bool DynArrResizeUnique(DynArrHandle h, uint32_t newLength) {
    // Growth within the storage moves nothing: not counted as a change.
    if (DynArrGrowUnique(h, newLength)) return true;
    DynArrEntry* e = handle_tables_detail::DynArrs().Find(h);
    // Refuses a dead handle, a shared array, a permanent one (count -1) and length 0; the array is
    // then unchanged.
    if (!e || e->refs != 1 || newLength == 0) return false;
    const uint64_t size = e->elementSize;
    if (uint64_t(newLength) * size > MaxDynArrayBytes) throw EOutOfMemory();
    // Zero-sized elements have no storage to move.
    if (size != 0) {
        uint32_t capacity = e->capacity;
        if (newLength > capacity) {
            // Half as much again, where memory allows; else what was asked.
            const uint64_t roomy = std::min<uint64_t>(uint64_t(capacity) + capacity / 2, MaxDynArrayBytes / size);
            // From capacity 100, length 101 tries 150 first; length 180 is beyond 150, so exactly
            // 180 is asked for.
            capacity = newLength;
            if (roomy > newLength) {
                try {
                    setCapacity(*e, uint32_t(roomy));
                    capacity = uint32_t(roomy);
                } catch (const EOutOfMemory&) {
                }
            }
            // Reached with capacity still newLength when no roomier size was tried or it failed.
            // This attempt may throw, and the array then keeps its old length and contents.
            if (capacity == newLength) setCapacity(*e, newLength);
        } else if (newLength < capacity / 4) {
            // Storage much larger than the array is given back (where the
            // system cannot move it, it stays).
            try {
                // At capacity 100, length 24 gives storage back but 25 does not. Failure is
                // harmless, since the larger storage still holds the array.
                setCapacity(*e, newLength);
            } catch (const EOutOfMemory&) {
            }
        }
        // Elements past the old length read as empty.
        if (newLength > e->length) std::memset(e->data + uint64_t(e->length) * size, 0, (newLength - e->length) * size);
    }
    e->length = newLength;
    // Shrinking counts too, even where the storage stays: 100 to 50 moves nothing but is counted.
    ++DynArrChangeCount;
    return true;
}

bool DynArrMakePermanent(DynArrHandle h) {
    DynArrEntry* e = handle_tables_detail::DynArrs().Find(h);
    if (!e) return false;
    // Nothing here turns this back: later references are not counted and releases do nothing.
    e->refs = -1;
    return true;
}



size_t DynArrLiveCount() { return handle_tables_detail::DynArrs().LiveCount(); }

// ---- PChar -------------------------------------------------------------------

PCharHandle PCharEmptyText() { return singleton<PCharState>().empty; }

PCharHandle PCharFromString(StrHandle s) {
    PCharState& st = singleton<PCharState>();
    if (s == 0) return st.empty;
    auto it = st.byString.find(s);
    if (it != st.byString.end()) {
        PCharEntry* e = st.table.Find(it->second);
        if (e) {
            // Needs no check for a permanent entry, since byString only holds counted ones.
            ++e->refs;
            return it->second;
        }
    }
    // The entry holds its own reference, so the text outlives the caller's; PCharRelease gives it
    // back.
    StrAddRef(s);
    PCharHandle h;
    try {
        h = st.table.Allocate(PCharEntry{1, s, nullptr});
        st.byString[s] = h;
    } catch (...) {
        StrRelease(s);
        throw;
    }
    return h;
}

PCharHandle PCharFromNative(const char* text) {
    if (!text) return 0;
    // The pointer is stored, not the text, so the caller must keep the text alive. Repeated calls
    // with one pointer give separate handles.
    return singleton<PCharState>().table.Allocate(PCharEntry{1, 0, text});
}

bool PCharAddRef(PCharHandle h) {
    PCharEntry* e = singleton<PCharState>().table.Find(h);
    if (!e) return false;
    if (e->refs >= 0) ++e->refs;
    return true;
}

void PCharRelease(PCharHandle h) {
    if (h == 0) return;
    PCharState& st = singleton<PCharState>();
    PCharEntry* e = st.table.Find(h);
    if (!e || e->refs < 0) return;
    if (--e->refs > 0) return;
    StrHandle s = e->str;
    st.table.Free(h);
    if (s) {
        // Erased before the reference goes, so the map never names a string this table no longer
        // holds.
        st.byString.erase(s);
        StrRelease(s);
    }
}

const char* PCharData(PCharHandle h) {
    PCharEntry* e = singleton<PCharState>().table.Find(h);
    if (!e) return nullptr;
    return e->str ? StrData(e->str) : e->native;
}

bool PCharIsLive(PCharHandle h) { return singleton<PCharState>().table.Find(h) != nullptr; }

// Leaves out the permanent empty text, which exists as soon as the state is made.
size_t PCharLiveCount() { return singleton<PCharState>().table.LiveCount() - 1; }

// ---- objects -------------------------------------------------------------------

ObjHandle ObjRegister(void* object, const void* classTag) {
    if (!object) return 0;
    ObjState& st = singleton<ObjState>();
    auto it = st.byObject.find(object);
    // A second registration returns the first handle, and its classTag is ignored.
    if (it != st.byObject.end()) return it->second;
    ObjHandle h = st.table.Allocate(ObjEntry{object, classTag});
    try {
        st.byObject.emplace(object, h);
    } catch (...) {
        st.table.Free(h);
        throw;
    }
    return h;
}

void* ObjResolve(ObjHandle h) {
    ObjEntry* e = singleton<ObjState>().table.Find(h);
    return e ? e->object : nullptr;
}

const void* ObjClassTag(ObjHandle h) {
    ObjEntry* e = singleton<ObjState>().table.Find(h);
    return e ? e->tag : nullptr;
}

bool ObjLookup(ObjHandle h, void*& object, const void*& tag) {
    ObjEntry* e = singleton<ObjState>().table.Find(h);
    // On false, object and tag keep the values the caller gave them.
    if (!e) return false;
    object = e->object;
    tag = e->tag;
    return true;
}

ObjHandle ObjHandleOf(const void* object) {
    ObjState& st = singleton<ObjState>();
    auto it = st.byObject.find(object);
    return it == st.byObject.end() ? 0 : it->second;
}

bool ObjIsLive(ObjHandle h) { return singleton<ObjState>().table.Find(h) != nullptr; }

void ObjUnregister(ObjHandle h) {
    ObjState& st = singleton<ObjState>();
    ObjEntry* e = st.table.Find(h);
    if (!e) return;
    // Must come before Free, as the key is read from the entry. The object itself is not
    // destroyed.
    st.byObject.erase(e->object);
    st.table.Free(h);
}

size_t ObjLiveCount() { return singleton<ObjState>().table.LiveCount(); }

// ---- interfaces ----------------------------------------------------------------

IntfHandle IntfCreate(void* object, IntfReleaseProc onLastRelease) {
    if (!object) return 0;
    // No map is kept here: two calls for one object give two handles, each with its own count and
    // its own callback.
    return singleton<IntfTable>().Allocate(IntfEntry{1, object, onLastRelease});
}

bool IntfAddRef(IntfHandle h) {
    IntfEntry* e = singleton<IntfTable>().Find(h);
    if (!e) return false;
    ++e->refs;
    return true;
}

void IntfRelease(IntfHandle h) {
    if (h == 0) return;
    IntfTable& t = singleton<IntfTable>();
    IntfEntry* e = t.Find(h);
    if (!e) return;
    if (--e->refs > 0) return;
    // Copied because the slot is freed before the callback runs; by then h is dead and the
    // callback may use the table.
    IntfEntry gone = *e;
    t.Free(h);
    if (gone.onLastRelease) gone.onLastRelease(gone.object);
}

void* IntfObject(IntfHandle h) {
    IntfEntry* e = singleton<IntfTable>().Find(h);
    return e ? e->object : nullptr;
}

int32_t IntfRefCount(IntfHandle h) {
    IntfEntry* e = singleton<IntfTable>().Find(h);
    // 0 means the handle is dead, as a live entry has at least one reference.
    return e ? e->refs : 0;
}

bool IntfIsLive(IntfHandle h) { return singleton<IntfTable>().Find(h) != nullptr; }

size_t IntfLiveCount() { return singleton<IntfTable>().LiveCount(); }

