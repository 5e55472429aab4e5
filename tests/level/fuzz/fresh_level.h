// The level the fuzz targets read into: the global level and element table
// as InitLevel leaves them, made once and copied back before every read.
// Copying the records back costs a fraction of clearing every element
// again, and every input starts from the same level, whatever an earlier
// input left in the fields InitLevel keeps, so a kept reproducer fails
// alone as it failed in the run.
#pragma once

#include "level/level_defaults.h"
#include "level/level_records.h"

inline void ResetToFreshLevel() {
    struct Fresh {
        LevelInfo level{};
        ElemInfoArr elements{};
        Fresh() { InitLevel(level, elements); }
    };
    // Never freed: its strings would go after the string pool at exit.
    static const Fresh* fresh = new Fresh;
    AssignLevel(level, fresh->level);
    AssignElements(element_info, fresh->elements);
}
