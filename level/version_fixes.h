// Version fixes: after a level file was read, settings whose meaning
// changed between game versions are brought to the current meaning and
// element numbers of old games are renumbered. The level's game_version
// and file_version say which fixes apply; they are not changed.
//
// The fixes work on the level and the element table they are given and on
// nothing else. The reader passes the table the file was read into (its
// working table, which it copies into the caller's table afterwards), so
// every fix reaches the loaded elements and a script loading into records
// of its own leaves the program's `level` and `element_info` alone.
#pragma once

#include <cstdint>
#include <string>

#include "level/level_records.h"

// Level settings; elements gets property 27 and changed trigger settings
// on the change pages of its custom elements for games before 3.1.0.0.
// fileName is not used.
void ApplyLevelVersionFixes(LevelInfo& level, ElemInfoArr& elements, const std::string& fileName);

// Element settings of the custom elements, old element numbers in the
// level's contents, the engine's derived property bits
// (InitEngineProperties) and the old custom element defaults. Run after
// ApplyLevelVersionFixes. fileName is not used.
void ApplyElementVersionFixes(LevelInfo& level, ElemInfoArr& elements, const std::string& fileName);

// The current number of an element that games up to 2.2.0.0 (four bracket
// and caret letters) or before 3.0.0.0 (four elements that swapped
// numbers) stored under another one; any other number unchanged.
int32_t MapOldElement(int32_t e, int32_t gameVersion);

// For games before 3.1.0.0: the custom elements get access_direction 15,
// explosion_delay 17 and ignition_delay 8, the values those games used.
void ApplyOldCustomElementFixes(ElemInfoArr& elements, int32_t gameVersion);
