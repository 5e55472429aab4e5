#include "script/vm/array_references.h"

#include <algorithm>
#include <vector>

namespace {

struct HeldArray {
    const uint8_t* pointer;  // the pointer value's address
    ArrayAnchor anchor;
};

// Never destroyed: values held by globals may be released during exit.
// References come and go with calls, so the one wanted is almost always
// the last.
std::vector<HeldArray>& heldArrays() {
    static auto* list = new std::vector<HeldArray>;
    return *list;
}

HeldArray* find(const uint8_t* pointer) {
    std::vector<HeldArray>& list = heldArrays();
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].pointer == pointer) return &list[i];
    return nullptr;
}

void forget(HeldArray* entry) {
    std::vector<HeldArray>& list = heldArrays();
    list.erase(list.begin() + (entry - list.data()));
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
    const ArrayAnchor a = e->anchor;
    // Out of the list before the array goes: releasing its elements may
    // release references of their own.
    forget(e);
    releaseArray(a);
}

void retarget(uint8_t* pointer, const PointerFields& target, ArrayAnchor anchor) {
    std::vector<HeldArray>& list = heldArrays();
    HeldArray* held = PointerHoldsAnchor(pointer) ? find(pointer) : nullptr;
    const ArrayAnchor old = held ? held->anchor : ArrayAnchor{};
    if (anchor.Block != 0 && anchor.Block != old.Block) {
        // Room first (this may throw), so nothing below can fail.
        if (!held && list.size() == list.capacity()) list.reserve(std::max<size_t>(16, 2 * list.capacity()));
        if (!DynArrAddRef(anchor.Block)) anchor = ArrayAnchor{};
    }
    WritePointerValue(pointer, PointerFields{target.Target, target.TargetType, false});
    setAnchorBit(pointer, anchor.Block != 0);
    if (anchor.Block != 0) {
        if (held)
            held->anchor = anchor;
        else
            list.push_back(HeldArray{pointer, anchor});
    } else if (held) {
        forget(held);
    }
    if (old.Block != 0 && old.Block != anchor.Block) releaseArray(old);
}

}  // namespace array_references_detail

size_t HeldArrayReferenceCount() { return heldArrays().size(); }
