// The level the fuzz targets read into: the global level and element table
// as InitLevel leaves them, made once and copied back before every read.
// Copying the records back costs a fraction of clearing every element
// again, and every input starts from the same level, whatever an earlier
// input left in the fields InitLevel keeps, so a kept reproducer fails
// alone as it failed in the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "level/change_page_ref.h"
#include "level/level_defaults.h"
#include "level/level_records.h"

struct FreshLevel {
    LevelInfo level{};
    ElemInfoArr elements{};
    // Registered, so that its elements' current page tokens name pages as
    // element_info's do; copied records take them over (OwnChangePages).
    FreshLevel() {
        RegisterElementTable(elements, NUM_ELEMENT_ENTRIES);
        InitLevel(level, elements);
    }

    static const FreshLevel& Get() {
        // Never freed (nor unregistered): its strings would go after the
        // string pool at exit.
        static const FreshLevel* fresh = new FreshLevel;
        return *fresh;
    }
};

// Whether a record of element_info is as the same element of a copy would
// be once copied back: byte for byte, but for the table its current page's
// token names (element_info's own).
inline bool SameAsCopied(const ElementInfo& current, const ElementInfo& copy) {
    constexpr size_t at = offsetof(ElementInfo, change);
    const auto* a = reinterpret_cast<const uint8_t*>(&current);
    const auto* b = reinterpret_cast<const uint8_t*>(&copy);
    if (std::memcmp(a, b, at) != 0 || std::memcmp(a + at + 4, b + at + 4, sizeof(ElementInfo) - at - 4) != 0)
        return false;
    uint32_t token, copied;
    std::memcpy(&token, a + at, 4);
    std::memcpy(&copied, b + at, 4);
    return copied == 0 ? token == 0 : token == ((copied & 0x00FFFFFFu) | ChangeTableElementInfo << 24);
}

// Copies back into element_info the records that differ from start's:
// cheaper than copying the whole table when a run changed a few.
inline void ResetChangedElements(const ElemInfoArr& start) {
    for (int e = 0; e < NUM_ELEMENT_ENTRIES; ++e) {
        if (SameAsCopied(element_info[e], start[e])) continue;
        AssignElement(element_info[e], start[e]);
        OwnChangePages(&element_info[e], 1);
    }
}

inline void ResetToFreshLevel() {
    AssignLevel(level, FreshLevel::Get().level);
    AssignElements(element_info, FreshLevel::Get().elements);
    OwnChangePages(element_info, NUM_ELEMENT_ENTRIES);
}

// Only element e of element_info, for a target that works on one element.
inline void ResetToFreshElement(int32_t e) {
    AssignElement(element_info[e], FreshLevel::Get().elements[e]);
    OwnChangePages(&element_info[e], 1);
}
