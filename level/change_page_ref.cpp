#include "level/change_page_ref.h"

#include <functional>

namespace {
struct ElementTable {
    ElementInfo* base = nullptr;
    uint32_t count = 0;
};

constexpr uint32_t NumTableIds = 256;

ElementTable* tables() {
    static ElementTable t[NumTableIds] = {
        {},
        {element_info, NUM_ELEMENT_ENTRIES},
        {WorkElements, NUM_ELEMENT_ENTRIES},
        {&WorkElement, 1},
        {&ReferenceElement, 1},
    };
    return t;
}

bool Inside(const ElementTable& t, const ElementInfo* p, uint32_t& index) {
    if (!t.base) return false;
    std::less<const ElementInfo*> less;
    if (less(p, t.base) || !less(p, t.base + t.count)) return false;
    index = static_cast<uint32_t>(p - t.base);
    return true;
}
}  // namespace

uint32_t RegisterElementTable(ElementInfo* base, uint32_t count) {
    if (!base || count == 0 || count > MaxChangeTableEntries) return 0;
    ElementTable* t = tables();
    for (uint32_t id = ChangeTableFirstDynamic; id < NumTableIds; ++id) {
        if (!t[id].base) {
            t[id] = {base, count};
            return id;
        }
    }
    return 0;
}

void UnregisterElementTable(uint32_t id) {
    if (id >= ChangeTableFirstDynamic && id < NumTableIds) tables()[id] = {};
}

bool IsRegisteredElementTable(const ElementInfo* base, uint32_t count) {
    if (!base || count == 0) return false;
    ElementTable* t = tables();
    for (uint32_t id = 1; id < NumTableIds; ++id) {
        uint32_t first, last;
        if (Inside(t[id], base, first) && Inside(t[id], base + (count - 1), last)) return true;
    }
    return false;
}

uint32_t MakeChangePageToken(const ElementInfo* element, int32_t page) {
    if (!element || page < 0 || page > MAX_CHANGE_PAGES) return 0;
    ElementTable* t = tables();
    for (uint32_t id = 1; id < NumTableIds; ++id) {
        uint32_t index;
        if (Inside(t[id], element, index))
            return id << 24 | index << 8 | static_cast<uint32_t>(page);
    }
    return 0;
}

uint32_t ConsecutiveChangePageTokens(const ElementInfo* first, uint32_t count) {
    if (!first || count == 0) return 0;
    const ElementInfo* last = first + (count - 1);
    std::less<const ElementInfo*> less;
    ElementTable* t = tables();
    // MakeChangePageToken takes the first table that holds a record: the
    // run's tokens are consecutive when that is one table for all of them,
    // so no table before it may hold any record of the run.
    for (uint32_t id = 1; id < NumTableIds; ++id) {
        uint32_t index, lastIndex;
        if (Inside(t[id], first, index)) return Inside(t[id], last, lastIndex) ? id << 24 | index << 8 : 0;
        if (t[id].base && less(t[id].base, last + 1) && less(first, t[id].base + t[id].count)) return 0;
    }
    return 0;
}

ElementChangeInfo* ResolveChangePage(uint32_t token) {
    uint32_t id = token >> 24, index = (token >> 8) & 0xFFFF, page = token & 0xFF;
    if (id == 0 || page > MAX_CHANGE_PAGES) return nullptr;
    const ElementTable& t = tables()[id];
    if (!t.base || index >= t.count) return nullptr;
    return &t.base[index].change_page[page];
}

namespace {
// The table whose tokens MakeChangePageToken gives every one of the
// records (the first table that holds a record names it), with the index
// of the first record in it; 0 when that is not one table for them all.
uint32_t OwningTable(const ElementInfo* records, size_t count, uint32_t& firstIndex) {
    ElementTable* t = tables();
    std::less<const ElementInfo*> less;
    for (uint32_t id = 1; id < NumTableIds; ++id) {
        uint32_t lastIndex;
        if (Inside(t[id], records, firstIndex) && Inside(t[id], records + (count - 1), lastIndex)) return id;
        // A table before the owner that holds any of the records names those.
        if (t[id].base && less(t[id].base, records + count) && less(records, t[id].base + t[id].count)) return 0;
    }
    return 0;
}
}  // namespace

void OwnChangePages(ElementInfo* records, size_t count) {
    if (count == 0) return;
    uint32_t firstIndex = 0;
    const uint32_t owner = OwningTable(records, count, firstIndex);
    for (size_t i = 0; i < count; ++i) {
        ElementInfo& r = records[i];
        uint32_t token = r.change;
        if (!ResolveChangePage(token)) continue;
        const uint32_t page = token & 0xFFu;  // within the pages, as the token resolved
        r.change = owner ? owner << 24 | (firstIndex + static_cast<uint32_t>(i)) << 8 | page
                         : MakeChangePageToken(&r, static_cast<int32_t>(page));
    }
}
