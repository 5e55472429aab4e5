// References into dynamic arrays.
//
// A var parameter is a pointer value holding the address of the caller's
// variable (so are the compiler's pointer temporaries and a function's
// result slot). When that variable is an element of a dynamic array, or a
// field or element inside one, the address lies in the array's element
// storage, which a resize moves and the array's last release frees. Such a
// pointer keeps the storage where it is for as long as it points there:
// - a resize meanwhile finds the array shared and gives the resized
//   variable a copy, as for any shared array; the reference keeps naming
//   the element of the array as it was when the reference was made;
// - shrinking the array to nothing, or assigning another array to its
//   variable, leaves the storage to the reference, which frees it when it
//   goes.
//
// The pointer value marks that it refers into an array with
// PointerAnchorBit (type_records.h); the array and its element type are
// kept in a list beside the values, keyed by the pointer value's address
// (pointer values that make references live in stack items, which never
// move). The count is taken only when it is needed: right before an
// array's storage could move or go (ResizeDynArray, FinalizeValue), the
// references into it each take one count on it (KeepReferencedArray), so
// the resize finds the array shared and the release leaves it to them.
// Making and dropping a reference therefore touches no array, and a
// pointer value that refers elsewhere costs one bit test.
//
// Every path that makes a reference calls SetPointerReference (or
// CopyPointerReference) with the array its target lies in; every path
// that overwrites or releases a pointer value that may refer into an
// array calls ReleasePointerAnchor first (FinalizeValue does, so popping a
// stack item does).
#pragma once

#include "core/handle_tables.h"
#include "script/vm/type_records.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The dynamic array whose element storage holds a variable, with the
// array's element type (needed to release the elements with the array);
// Block 0 for a variable anywhere else.
struct ArrayAnchor {
    DynArrHandle Block = 0;
    const TPSTypeRec* ElementType = nullptr;
};

inline bool PointerHoldsAnchor(const uint8_t* pointer) {
    return (LoadValue<uint32_t>(pointer + sizeof(void*)) & PointerAnchorBit) != 0;
}

namespace array_references_detail {
extern bool anyHeld;  // whether any pointer value refers into an array
struct HeldArray {
    const uint8_t* pointer;  // the pointer value's address
    ArrayAnchor anchor;
    bool counted;  // the reference holds one count on the array
};
// Never destroyed: values held by globals may be released during exit.
// References come and go with calls and statements, so the one wanted is
// almost always the last.
inline std::vector<HeldArray>& heldArrays() {
    static auto* list = new std::vector<HeldArray>;
    return *list;
}
ArrayAnchor anchorOf(const uint8_t* pointer);
void release(uint8_t* pointer);
void retarget(uint8_t* pointer, const PointerFields& target, ArrayAnchor anchor);
void keep(DynArrHandle block);
}  // namespace array_references_detail

// Whether any pointer value refers into an array.
inline bool AnyArrayReferenced() { return array_references_detail::anyHeld; }

// Called right before the array's storage may move or be freed: every
// reference into it that holds no count on it takes one.
inline void KeepReferencedArray(DynArrHandle block) {
    if (array_references_detail::anyHeld && block != 0) array_references_detail::keep(block);
}

// The array a pointer value holds (none when it holds none).
inline ArrayAnchor AnchorOfPointer(const uint8_t* pointer) {
    return PointerHoldsAnchor(pointer) ? array_references_detail::anchorOf(pointer) : ArrayAnchor{};
}

// Lets go of the array a pointer value holds, if any; the target stays.
// Never throws.
inline void ReleasePointerAnchor(uint8_t* pointer) {
    if (!PointerHoldsAnchor(pointer)) return;
    // The reference made last, holding no count: out of the list here.
    std::vector<array_references_detail::HeldArray>& list = array_references_detail::heldArrays();
    if (!list.empty() && list.back().pointer == pointer && !list.back().counted) {
        StoreValue<uint32_t>(pointer + sizeof(void*), LoadValue<uint32_t>(pointer + sizeof(void*)) & ~PointerAnchorBit);
        list.pop_back();
        array_references_detail::anyHeld = !list.empty();
        return;
    }
    array_references_detail::release(pointer);
}

// Makes the pointer value a reference to target.Target of target.TargetType,
// not owned (target.Owner is ignored; an owned previous target is the
// caller's to dispose of). `anchor` names the array the target lies in;
// a count the pointer held on the array it referred into before is let
// go. Throws std::bad_alloc (nothing changed) when the list cannot grow.
inline void SetPointerReference(uint8_t* pointer, const PointerFields& target, ArrayAnchor anchor) {
    if (anchor.Block == 0 && !PointerHoldsAnchor(pointer))
        WritePointerValue(pointer, PointerFields{target.Target, target.TargetType, false});
    else
        array_references_detail::retarget(pointer, target, anchor);
}

// SetPointerReference for a pointer value that holds nothing (its bytes
// zero) and a target inside the array anchor.Block (not 0), of the type
// whose token is `token`.
inline void SetFreshArrayReference(uint8_t* pointer, void* target, uint32_t token, ArrayAnchor anchor) {
    // Listed first (this may throw), so nothing is written then.
    array_references_detail::heldArrays().push_back({pointer, anchor, false});
    StoreValue<void*>(pointer, target);
    StoreValue<uint32_t>(pointer + sizeof(void*), token | PointerAnchorBit);
    array_references_detail::anyHeld = true;
}

// Makes `pointer` refer to what the pointer value `from` refers to,
// holding the same array.
inline void CopyPointerReference(uint8_t* pointer, const uint8_t* from) {
    SetPointerReference(pointer, ReadPointerValue(from), AnchorOfPointer(from));
}

// How many arrays pointer values hold at the moment (for tests).
size_t HeldArrayReferenceCount();
