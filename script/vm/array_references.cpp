/*
 * Keeps the list that ties pointer values to the dynamic arrays they refer into. An entry starts
 * uncounted in retarget, may gain a count in keep before the storage moves, and gives that count
 * back when it is released or aimed at another array. The anchor bit in the pointer value, its
 * entry here and anyHeld change together, because the inline callers test only the bit or the flag
 * before coming here.
 */
#include "script/vm/array_references.h"

#include <algorithm>
#include <vector>

namespace array_references_detail {
bool anyHeld = false;
}  // namespace array_references_detail

namespace {

using array_references_detail::HeldArray;
using array_references_detail::heldArrays;

HeldArray* find(const uint8_t* pointer) {
    std::vector<HeldArray>& list = heldArrays();
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].pointer == pointer) return &list[i];
    return nullptr;
}

// The entry must lie in the list. Erasing shifts the later entries down, so pointers that find
// returned earlier are stale afterwards.
void forget(HeldArray* entry) {
    std::vector<HeldArray>& list = heldArrays();
    if (entry == &list.back())
        list.pop_back();
    else
        list.erase(list.begin() + (entry - list.data()));
    array_references_detail::anyHeld = !list.empty();
}

void releaseArray(const ArrayAnchor& a) {
    const TPSTypeRec* et = a.ElementType;
    if (et && IsManagedType(et->BaseType))
        DynArrRelease(a.Block, FinalizeDynArrayElements, et);
    else
        DynArrRelease(a.Block);
}

void setAnchorBit(uint8_t* pointer, bool on) {
    uint8_t* word = pointer + sizeof(void*);
    const uint32_t w = LoadValue<uint32_t>(word);
    StoreValue<uint32_t>(word, on ? w | PointerAnchorBit : w & ~PointerAnchorBit);
}

}  // namespace

namespace array_references_detail {

ArrayAnchor anchorOf(const uint8_t* pointer) {
    const HeldArray* e = find(pointer);
    return e ? e->anchor : ArrayAnchor{};
}

void release(uint8_t* pointer) {
    setAnchorBit(pointer, false);
    HeldArray* e = find(pointer);
    if (!e) return;
    // Copied because forget destroys or overwrites what e points to.
    const HeldArray gone = *e;
    // Out of the list before the array goes: releasing its elements may
    // release references of their own.
    forget(e);
    if (gone.counted) releaseArray(gone.anchor);
}

void keep(DynArrHandle block) {
    // Entries already counted are skipped, so a second resize adds no second count for the same
    // reference.
    for (HeldArray& e : heldArrays())
        if (e.anchor.Block == block && !e.counted) e.counted = DynArrAddRef(block);
}

void retarget(uint8_t* pointer, const PointerFields& target, ArrayAnchor anchor) {
    std::vector<HeldArray>& list = heldArrays();
    HeldArray* held = PointerHoldsAnchor(pointer) ? find(pointer) : nullptr;
    if (held && held->anchor.Block == anchor.Block) {
        // Elsewhere in the same array (a field or element of the element).
        WritePointerValue(pointer, PointerFields{target.Target, target.TargetType, false});
        setAnchorBit(pointer, true);
        return;
    }
    // Room first (this may throw), so nothing below can fail.
    if (!held && anchor.Block != 0 && list.size() == list.capacity())
        list.reserve(std::max<size_t>(16, 2 * list.capacity()));
    // The old array is released last, when the pointer, list and flag already describe the new
    // target, since releasing its elements may come back into this list.
    const HeldArray old = held ? *held : HeldArray{};
    WritePointerValue(pointer, PointerFields{target.Target, target.TargetType, false});
    setAnchorBit(pointer, anchor.Block != 0);
    if (anchor.Block != 0) {
        if (held)
            *held = HeldArray{pointer, anchor, false};
        else
            list.push_back(HeldArray{pointer, anchor, false});
        anyHeld = true;
    } else if (held) {
        forget(held);
    }
    if (old.counted) releaseArray(old.anchor);
}

}  // namespace array_references_detail

size_t HeldArrayReferenceCount() { return heldArrays().size(); }
