// Routines the level reader calls after the chunks of a file were read
// (a file of a known format, with or without a load exception): settings
// whose meaning changed between game versions are brought to the current
// meaning. fileName is passed along and not used. Until the version fixes
// are linked in, level_hooks_pending.cpp defines them as doing nothing.
#pragma once

#include <string>

#include "level/level_records.h"

void ApplyLevelVersionFixes(LevelInfo& level, const std::string& fileName);
void ApplyElementVersionFixes(LevelInfo& level, const std::string& fileName);
