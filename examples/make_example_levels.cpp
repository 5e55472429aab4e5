// Writes the example level set (000.level, 001.level, 002.level) into the
// directory given on the command line, through the program's own level
// writer. The save date is fixed so that the files come out the same on
// every run:
//   make_example_levels examples/levels
#include <cstdio>
#include <string>

#include "core/exceptions.h"
#include "core/message_sink.h"
#include "level/element_properties.h"
#include "level/level_defaults.h"
#include "level/level_records.h"
#include "level/level_writer.h"
#include "level/version_numbers.h"

namespace {
constexpr int32_t EL_EMPTY = 0;
constexpr int32_t EL_EXIT = 7;

void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t e) {
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t y = y0; y <= y1; ++y) level.field[x][y] = static_cast<uint16_t>(e);
}

void StartLevel(const char* name, int32_t fieldx, int32_t fieldy) {
    InitLevel(level, element_info);
    level.name = ReplaceString(level.name, name);
    level.author = ReplaceString(level.author, "Quillmark examples");
    level.fieldx = fieldx;
    level.fieldy = fieldy;
    Fill(0, 0, MAX_LEV_FIELDX - 1, MAX_LEV_FIELDY - 1, EL_DEFAULT_FILL);
}

// A small field: a dug-out path from the player to the exit.
void Level000() {
    StartLevel("Sandbox", 20, 10);
    level.time = 120;
    Fill(1, 1, 18, 1, EL_EMPTY);
    Fill(18, 1, 18, 8, EL_EMPTY);
    level.field[1][1] = EL_PLAYER_FIRST;
    level.field[18][8] = EL_EXIT;
}

// An envelope with a message and a custom element with two change pages.
void Level001() {
    StartLevel("Messages and stones", 32, 16);
    level.gems_needed = 5;
    level.envelope[0].text =
        ReplaceString(level.envelope[0].text, "This level was written by the Quillmark example generator.");
    level.envelope[0].xsize = 24;
    level.envelope[0].ysize = 6;

    ElementInfo& stone = element_info[EL_CUSTOM_FIRST];
    stone.description = ReplaceString(stone.description, "Glowing stone");
    SetNumChangePages(stone, 2);
    ResetChangePage(stone.change_page[1]);
    stone.change_page[0].can_change = 1;
    stone.change_page[0].target_element = EL_CUSTOM_FIRST + 1;
    stone.change_page[0].delay_fixed = 5;
    stone.change_page[1].can_change = 1;
    stone.change_page[1].target_element = EL_EMPTY;

    Fill(1, 1, 30, 14, EL_EMPTY);
    level.field[1][1] = EL_PLAYER_FIRST;
    level.field[4][1] = EL_ENVELOPE_FIRST;
    for (int32_t x = 6; x < 26; x += 4) level.field[x][8] = static_cast<uint16_t>(EL_CUSTOM_FIRST);
    level.field[30][14] = EL_EXIT;
}

// The largest field, a group element and changed player settings.
void Level002() {
    StartLevel("Wide open", MAX_LEV_FIELDX, MAX_LEV_FIELDY);
    level.time = 999;
    level.block_last_field = 1;
    level.initial_player_stepsize[0] = 2;

    ElementInfo& group = element_info[EL_GROUP_FIRST];
    group.group.num_elements = 2;
    group.group.element[0] = EL_CUSTOM_FIRST;
    group.group.element[1] = EL_CUSTOM_FIRST + 1;

    for (int32_t y = 8; y < MAX_LEV_FIELDY; y += 16) Fill(0, y, MAX_LEV_FIELDX - 1, y, EL_EMPTY);
    for (int32_t x = 8; x < MAX_LEV_FIELDX; x += 16) Fill(x, 0, x, MAX_LEV_FIELDY - 1, EL_EMPTY);
    for (int32_t x = 24; x < MAX_LEV_FIELDX; x += 32) level.field[x][40] = static_cast<uint16_t>(EL_GROUP_FIRST);
    level.field[8][8] = EL_PLAYER_FIRST;
    level.field[120][120] = EL_EXIT;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    SetLevelSaveClock([] { return DateInfo{2024, 1, 1}; });
    ConsoleMode = true;  // "File saved to ..." on standard output
    OutputMessLevel = 1;

    struct Example { const char* file; void (*make)(); };
    const Example examples[] = {{"000.level", Level000}, {"001.level", Level001}, {"002.level", Level002}};
    try {
        for (const Example& ex : examples) {
            ex.make();
            // The property bits that follow from the settings, as the
            // program has them after loading the level.
            InitEngineProperties(element_info, CurrentGameVersion);
            SaveLevelFile(level, dir + "/" + ex.file);
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
