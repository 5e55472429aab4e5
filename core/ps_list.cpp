/*
 * Keeps untyped pointers in one heap block and builds on it a string list that holds each string
 * as its own heap object. Additions and deletions both end in noteChange, which from time to time
 * resizes the block to fit. Addresses into ItemBlock therefore last only until the next such call,
 * and a deletion shifts later indexes down by one.
 */
#include "core/ps_list.h"

#include "core/exceptions.h"
#include "core/ps_utils.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr uint32_t InitialSlots = 16;
constexpr uint32_t GrowthSlots = 32;
constexpr uint32_t MinCompactedSlots = 64;
constexpr uint32_t ChangesBeforeCompaction = 512;
}  // namespace

TPSList::TPSList() { reallocate(InitialSlots); }

TPSList::~TPSList() { std::free(ItemBlock); }

void TPSList::reallocate(uint32_t capacity) {
    // Zero slots still ask for one, since realloc with size 0 may free the block or return null.
    // The result stays in a local until checked, so a failed call leaves the old block in place.
    void* block = std::realloc(ItemBlock, sizeof(void*) * (capacity ? capacity : 1));
    if (!block) throw EOutOfMemory();
    ItemBlock = static_cast<void**>(block);
    SlotCapacity = capacity;
}

void TPSList::noteChange() {
    // The 513th change since the last compaction triggers the next; a whole AddItems call counts
    // as one.
    if (++ChangeCount > ChangesBeforeCompaction) CompactStorage();
}

uint32_t TPSList::AddItem(void* item) {
    if (ItemCount >= SlotCapacity) reallocate(SlotCapacity + GrowthSlots);
    ItemBlock[ItemCount] = item;
    uint32_t index = ItemCount++;
    noteChange();
    return index;
}

void TPSList::AddItems(void* const* items, uint32_t n) {
    // With 10 items in 16 slots, adding 40 rounds the 40 up to 64 and gives 80 slots.
    if (uint64_t(ItemCount) + n > SlotCapacity)
        reallocate(SlotCapacity + static_cast<uint32_t>(RoundUpToMultiple(int32_t(n), GrowthSlots)));
    for (uint32_t i = 0; i < n; ++i) ItemBlock[ItemCount++] = items[i];
    noteChange();
}

void TPSList::StoreItemAt(uint32_t index, void* item) {
    if (index < ItemCount) ItemBlock[index] = item;
}

int32_t TPSList::IndexOfItem(void* item) const {
    for (uint32_t i = ItemCount; i-- > 0;)
        if (ItemBlock[i] == item) return int32_t(i);
    return -1;
}

void TPSList::DeleteItem(uint32_t index) {
    if (index >= ItemCount) return;
    // The ranges overlap, so memcpy would not do; for the last item the size is zero.
    std::memmove(ItemBlock + index, ItemBlock + index + 1, sizeof(void*) * (ItemCount - index - 1));
    --ItemCount;
    noteChange();
}

void TPSList::DeleteLastItem() {
    if (ItemCount == 0) return;
    --ItemCount;
    noteChange();
}

void TPSList::RemoveItem(void* item) {
    for (uint32_t i = 0; i < ItemCount; ++i)
        if (ItemBlock[i] == item) {
            DeleteItem(i);
            return;
        }
}

void TPSList::ClearItems() {
    ItemCount = 0;
    CompactStorage();
}

void TPSList::CompactStorage() {
    ChangeCount = 0;
    uint32_t capacity = static_cast<uint32_t>(RoundUpToMultiple(int32_t(ItemCount), GrowthSlots));
    // 100 items give 128 slots; 10 items round to 32 and are raised to 64.
    if (capacity < MinCompactedSlots) capacity = MinCompactedSlots;
    reallocate(capacity);
}

TPSStringList::TPSStringList() = default;

TPSStringList::~TPSStringList() { ClearStrings(); }

void TPSStringList::AddString(const std::string& s) {
    auto* cell = new std::string(s);
    try {
        ItemList.AddItem(cell);
    } catch (...) {
        delete cell;
        throw;
    }
}

std::string TPSStringList::StringAt(uint32_t index) const {
    auto* cell = ItemList.ItemAs<std::string>(index);
    return cell ? *cell : std::string();
}

void TPSStringList::StoreStringAt(uint32_t index, const std::string& s) {
    if (auto* cell = ItemList.ItemAs<std::string>(index)) *cell = s;
}

void TPSStringList::DeleteString(uint32_t index) {
    auto* cell = ItemList.ItemAs<std::string>(index);
    // An index past the end gives a null cell, so nothing is freed or shifted.
    if (!cell) return;
    delete cell;
    ItemList.DeleteItem(index);
}

void TPSStringList::ClearStrings() {
    while (StringCount() > 0) DeleteString(0);
}
