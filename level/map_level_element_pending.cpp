// Placeholder for the level reader's MapLevelElement until the reader is
// linked in (same mapping, but no level file position to report). Remove
// this file when the real definition is added.
#include <string>

#include "core/message_sink.h"
#include "level/level_records.h"

int32_t MapLevelElement(int32_t e) {
    switch (e) {
        case 5: return 32;
        case 8: return 80;
        case 119: return 616;
        case 207: return 617;
        case 208: return 618;
        case 209: return 619;
        case 210: return 0;
        case 296: return 620;
        default: break;
    }
    if (e >= NUM_FILE_ELEMENTS) {
        WriteMess("WARNING: invalid level element " + std::to_string(e) + ", at pos -1", 0);
        return EL_UNKNOWN;
    }
    return e;
}
