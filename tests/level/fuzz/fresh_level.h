// The level the fuzz targets read into: the global level and element table
// as InitLevel leaves them, made once and copied back before every read.
// Copying the records back costs a fraction of clearing every element
// again, and every input starts from the same level, whatever an earlier
// input left in the fields InitLevel keeps, so a kept reproducer fails
// alone as it failed in the run.
#pragma once

#include <cstdint>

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
