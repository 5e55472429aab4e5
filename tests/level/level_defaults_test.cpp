/*
 * Checks what resetting a level, an element or a change page leaves behind, mostly by putting odd
 * values into records first and comparing them with literal defaults afterwards. InitLevel is the
 * broad reset over a level and an element table, ClearElement resets one entry, and the later
 * tests cover the description, page count and event bit helpers. Level and element tests mostly
 * work on the fixture's own records. Where a test uses the program-wide level, element_info or
 * WorkElements, it resets fields it touched, because those outlive the test.
 */
#include "level/level_defaults.h"

#include <gtest/gtest.h>

#include <ctime>

#include "level/change_page_ref.h"
#include "level/config_lists.h"
#include "micro_test_support.h"

using namespace micro_test;

namespace {
// Google Test constructs a new fixture for each test, so what one test writes to lvl or elems does
// not reach the next.
class LevelDefaultsTest : public LoggedTest {
protected:
    OwnLevel lvl;
    OwnElements elems;
};

// The local calendar date. tm_year counts from 1900 and tm_mon from 0, so 124 and 4 become 2024
// and 5.
DateInfo Today() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}
}  // namespace

TEST_F(LevelDefaultsTest, InitLevelGivesABlankLevel) {
    // These fields get values other than their defaults, so the checks below fail if InitLevel
    // skips one. file_info.nr is the exception: it must survive.
    lvl->no_valid_file = 1;
    lvl->changed = 1;
    lvl->file_info.nr = 42;
    lvl->field[127][127] = 99;
    lvl->use_step_counter = 1;
    // The date is taken on both sides of the call, because midnight may pass during it. The
    // creation date has to match one of the two as a whole.
    DateInfo before = Today();
    InitLevel(*lvl, *elems);
    DateInfo after = Today();

    // The unary plus passes a plain value instead of a reference to the field, and a byte-sized
    // field then prints as a number if the check fails.
    EXPECT_EQ(+lvl->fieldx, 64);
    EXPECT_EQ(+lvl->fieldy, 32);
    EXPECT_EQ(+lvl->time, 100);
    EXPECT_EQ(+lvl->game_engine_type, 1);
    EXPECT_EQ(+lvl->file_version, 3000000);
    EXPECT_EQ(+lvl->game_version, 3020300);
    EXPECT_EQ(Str(lvl->name), "nameless level");
    EXPECT_EQ(Str(lvl->author), "anonymous");
    EXPECT_EQ(+lvl->field[0][0], 80);
    EXPECT_EQ(+lvl->field[63][31], 7);
    // The first index is the column. [63][31] is the last cell of the 64 x 32 field, while
    // [31][63] lies outside it and would catch swapped indexes. [64][0] is the first column past
    // the width.
    EXPECT_EQ(+lvl->field[31][63], 1);
    EXPECT_EQ(+lvl->field[127][127], 1);
    EXPECT_EQ(+lvl->field[64][0], 1);
    EXPECT_EQ(+lvl->encoding_16bit_field, 1);
    EXPECT_EQ(+lvl->encoding_16bit_yamyam, 1);
    EXPECT_EQ(+lvl->encoding_16bit_amoeba, 1);
    EXPECT_EQ(+lvl->no_valid_file, 0);
    EXPECT_EQ(+lvl->changed, 0);
    EXPECT_EQ(+lvl->file_info.nr, 42);
    DateInfo d = lvl->creation_date;
    EXPECT_TRUE((d.year == before.year && d.month == before.month && d.day == before.day) ||
                (d.year == after.year && d.month == after.month && d.day == after.day));
    // The list defaults, counts included.
    EXPECT_EQ(+lvl->use_step_counter, 0);
    EXPECT_EQ(+lvl->num_yamyam_contents, 4);
    EXPECT_EQ(+lvl->num_ball_contents, 4);
    EXPECT_EQ(+lvl->num_android_clone_elements, 1);
    // The last slot is checked although the count is 4, so the contents beyond the count need
    // defaults too.
    EXPECT_EQ(+lvl->yamyam_content[7].e[2][2], 4);
    EXPECT_EQ(+lvl->start_element[2], 82);
    EXPECT_EQ(+lvl->sp_block_last_field, 1);
    EXPECT_EQ(+lvl->score[10], 1);
    EXPECT_EQ(+lvl->score[15], 10);
    EXPECT_EQ(+lvl->can_move_into_acid_bits, 2147483647);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(+lvl->envelope[i].xsize, 30);
        EXPECT_EQ(+lvl->envelope[i].ysize, 20);
    }
}

TEST_F(LevelDefaultsTest, InitLevelClearsTheFileElements) {
    (*elems)[100].num_change_pages = 5;
    (*elems)[732].num_change_pages = 6;
    (*elems)[870].description = ReplaceString((*elems)[870].description, "kept");
    (*elems)[400].modified_settings = 1;
    (*elems)[400].current_change_page = 9;
    (*elems)[700].num_change_pages = 7;
    InitLevel(*lvl, *elems);

    const ElementInfo& r = (*elems)[400];
    // Names count from 1 within their kind: 400 - 360 + 1 = 41 for this custom element, and 655 -
    // 624 + 1 = 32 for the group element below.
    EXPECT_EQ(Str(r.editor_description), "custom element 41");
    EXPECT_EQ(Str(r.description), "custom element 41");
    EXPECT_EQ(+r.num_change_pages, 1);
    EXPECT_EQ(+r.current_change_page, 0);
    EXPECT_EQ(+r.change_page[0].trigger_player, 15);
    EXPECT_EQ(+r.change_page[0].delay_frames, 50);
    EXPECT_EQ(+r.change_page[0].trigger_page, 0xFFFFFFFFu);
    for (int ev = 0; ev < NUM_CHANGE_EVENTS; ++ev) EXPECT_EQ(+r.change_page[0].has_event[ev], 0);
    EXPECT_EQ(+r.modified_settings, 0);
    EXPECT_EQ(+r.properties[0], 134217728u);
    EXPECT_EQ(+r.push_delay_fixed, 8);
    EXPECT_EQ(Str((*elems)[655].editor_description), "group element 32");
    // Entry 700 lies past the last group element, 655, but is still within the range that
    // InitLevel resets.
    EXPECT_EQ(+(*elems)[700].num_change_pages, 1);
    // Entries 0..359 and 732..870 keep what they had.
    EXPECT_EQ(+(*elems)[100].num_change_pages, 5);
    EXPECT_EQ(+(*elems)[732].num_change_pages, 6);
    EXPECT_EQ(Str((*elems)[870].description), "kept");
}

TEST_F(LevelDefaultsTest, OwnRecordsLeaveTheGlobalsAlone) {
    level.envelope[1].xsize = 5;
    level.fieldx = 17;
    element_info[400].num_change_pages = 3;
    // Both levels hold the same odd width, so the checks can tell which of them was reset.
    lvl->envelope[1].xsize = 5;
    InitLevel(*lvl, *elems);
    EXPECT_EQ(+level.envelope[1].xsize, 5);
    EXPECT_EQ(+level.fieldx, 17);
    EXPECT_EQ(+element_info[400].num_change_pages, 3);
    EXPECT_EQ(+lvl->envelope[1].xsize, 30);

    lvl->envelope[2].xsize = 9;
    // Clearing an envelope element also resets its envelope in the given level. The index is the
    // element number less 620, so 622 resets envelope[2] and 621 envelope[1].
    ClearElement(*lvl, *elems, 622);
    EXPECT_EQ(+lvl->envelope[2].xsize, 30);
    EXPECT_EQ(+level.envelope[1].xsize, 5);

    // The table-only form, as scripts call it, resets the program's level.
    level.envelope[1].text = ReplaceString(level.envelope[1].text, "note");
    ClearElement(*elems, 621);
    EXPECT_EQ(+level.envelope[1].xsize, 30);
    EXPECT_EQ(+level.envelope[1].ysize, 20);
    EXPECT_EQ(Str(level.envelope[1].text), "");
    // The program's own records outlive this test, so the values set above are taken out again.
    // The envelope was already reset by ClearElement.
    level.fieldx = 0;
    element_info[400].num_change_pages = 0;
}

TEST_F(LevelDefaultsTest, ClearElementByKind) {
    InitLevel(*lvl, *elems);
    // A group element.
    ElementInfo& g = (*elems)[655];
    g.group.num_elements = 9;
    g.group.choice_mode = 2;
    g.group.element[15] = 5;
    ClearElement(*lvl, *elems, 655);
    EXPECT_EQ(Str(g.editor_description), "group element 32");
    EXPECT_EQ(Str(g.description), "group element 32");
    EXPECT_EQ(+g.group.num_elements, 1);
    EXPECT_EQ(+g.group.choice_mode, 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(+g.group.element[i], 0);

    // An element without a kind: only its change pages.
    ElementInfo& o = (*elems)[100];
    o.description = ReplaceString(o.description, "x");
    o.use_gfx_element = 1;
    o.num_change_pages = 5;
    o.current_change_page = 3;
    o.change_page[0].delay_frames = 3;
    o.change_page[0].has_event[5] = 1;
    ClearElement(*lvl, *elems, 100);
    EXPECT_EQ(+o.num_change_pages, 1);
    EXPECT_EQ(+o.current_change_page, 0);
    EXPECT_EQ(+o.change_page[0].delay_frames, 50);
    EXPECT_EQ(+o.change_page[0].has_event[5], 0);
    // Settings outside the change pages stay as they were for such an element.
    EXPECT_EQ(Str(o.description), "x");
    EXPECT_EQ(+o.use_gfx_element, 1);

    // A custom element loses its access and explosion settings.
    ElementInfo& c = (*elems)[615];
    c.access_type = 4;
    c.deadliness = 2;
    c.can_explode_impact = 1;
    c.custom_description = ReplaceString(c.custom_description, "mine");
    c.modified_settings = 1;
    ClearElement(*lvl, *elems, 615);
    EXPECT_EQ(+c.access_type, 0);
    EXPECT_EQ(+c.deadliness, 0);
    EXPECT_EQ(+c.can_explode_impact, 0);
    EXPECT_EQ(Str(c.custom_description), "");
    EXPECT_EQ(Str(c.description), "custom element 256");
    EXPECT_EQ(+c.modified_settings, 0);

    // An internal element: custom and group defaults, its description from
    // the shared default text, no editor description of its own.
    SetDefaultDescriptionText("last saved");
    ElementInfo& in = (*elems)[840];
    in.group.choice_mode = 1;
    in.access_layer = 3;
    ClearElement(*lvl, *elems, 840);
    // The shared text is emptied before the checks, so the description passes only if it kept the
    // text it was given during the clear.
    SetDefaultDescriptionText("");
    EXPECT_EQ(Str(in.description), "last saved");
    EXPECT_EQ(Str(in.editor_description), "");
    EXPECT_EQ(+in.group.choice_mode, 16);
    EXPECT_EQ(+in.access_layer, 0);
    EXPECT_EQ(+in.collect_score_initial, 10);
}

TEST_F(LevelDefaultsTest, ClearElementIgnoresNumbersOutsideTheTable) {
    InitLevel(*lvl, *elems);
    (*elems)[870].num_change_pages = 4;
    // -1 and 871 are the nearest numbers outside the table, whose last entry is 870. The clear of
    // 870 further down shows that the bound does not shut out that entry.
    for (int32_t e : {-1, 871, 100000, INT32_MIN}) ClearElement(*lvl, *elems, e);
    EXPECT_EQ(+(*elems)[870].num_change_pages, 4);
    ClearElement(*lvl, *elems, 870);
    EXPECT_EQ(+(*elems)[870].num_change_pages, 1);
}

TEST_F(LevelDefaultsTest, Descriptions) {
    ElementInfo& r = (*elems)[364];
    r.custom_description = ReplaceString(r.custom_description, "abcd");
    r.editor_description = ReplaceString(r.editor_description, "custom element 5");
    // A custom description takes precedence. Once it is empty the editor description is used, cut
    // to 32 characters.
    UpdateElementDescription(r);
    EXPECT_EQ(Str(r.description), "abcd");
    r.custom_description = ReplaceString(r.custom_description, "");
    r.editor_description = ReplaceString(r.editor_description, std::string(40, 'e'));
    UpdateElementDescription(r);
    EXPECT_EQ(Str(r.description), std::string(32, 'e'));
    EXPECT_EQ(ElementDescriptionText(r), std::string(32, 'e'));
}

TEST_F(LevelDefaultsTest, SetNumChangePages) {
    // The count is held to 1..33 and the current page to 0..count - 1. With current 40 and n 34,
    // the count becomes 33 and the current page 32; with current 7 and n 5, the page moves to 4.
    struct Case { int32_t current, n; int pages, current_after; };
    const Case cases[] = {{0, 0, 1, 0}, {0, 5, 5, 0}, {7, 5, 5, 4}, {2, 40, 33, 2}, {40, 34, 33, 32},
                          {-4, 3, 3, 0}, {1, -3, 1, 0}, {0, INT32_MAX, 33, 0}};
    ElementInfo& r = WorkElements[500];  // a registered table: tokens resolve
    for (const Case& c : cases) {
        r.current_change_page = c.current;
        SetNumChangePages(r, c.n);
        EXPECT_EQ(+r.num_change_pages, c.pages) << c.n;
        EXPECT_EQ(+r.current_change_page, c.current_after) << c.n;
        // The token has to lead to the page inside this very record, and must follow when the
        // current page is moved.
        EXPECT_EQ(ResolveChangePage(r.change), &WorkElements[500].change_page[c.current_after]) << c.n;
    }
    ClearElement(*lvl, WorkElements, 500);
    // A record in no registered table gets no page token.
    SetNumChangePages((*elems)[500], 2);
    EXPECT_EQ(+(*elems)[500].change, 0u);
}

TEST_F(LevelDefaultsTest, ChangePageBoundsFromOutside) {
    EXPECT_EQ(LimitChangePageCount(33, 360), 33);
    EXPECT_EQ(LimitChangePageCount(0, 360), 1);
    // Raising a count of 0 to 1 is silent, so this check has to come before the call with 34,
    // which logs a warning.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(LimitChangePageCount(34, 360), 33);
    EXPECT_TRUE(Logged("WARNING: 34 change pages for element 360, only 33 are kept"));
    EXPECT_TRUE(CheckChangePageIndex(0, 360));
    EXPECT_TRUE(CheckChangePageIndex(32, 360));
    EXPECT_FALSE(CheckChangePageIndex(33, 361));
    EXPECT_FALSE(CheckChangePageIndex(-1, 361));
    EXPECT_TRUE(Logged("WARNING: change page 33 of element 361 does not exist, its settings are dropped"));
}

TEST_F(LevelDefaultsTest, ChangeEvents) {
    ElementChangeInfo page{};
    page.has_event[0] = 1;
    WorkChangeEvents[0] = 0;
    WorkChangeEvents[1] = 1;
    // Event number = 32 * word + bit, so bit 0 of word 1 sets event 32. Bits are only added to the
    // page: the clear bit 0 of word 0 does not remove event 0.
    ChangeEventBitsToPage(page);
    EXPECT_EQ(+page.has_event[32], 1);
    EXPECT_EQ(+page.has_event[0], 1);  // already set, stays set
    int set = 0;
    for (uint8_t ev : page.has_event) set += ev;
    // The sum shows that no event besides 0 and 32 was set.
    EXPECT_EQ(set, 2);

    ClearChangeEventBits();
    EXPECT_EQ(WorkChangeEvents[0], 0u);
    EXPECT_EQ(WorkChangeEvents[1], 0u);
    page.has_event[43] = 1;
    PageToChangeEventBits(page);
    EXPECT_EQ(WorkChangeEvents[0], 1u);
    // Event 32 gives bit 0 of word 1, and event 43 gives bit 11, since 43 - 32 = 11.
    EXPECT_EQ(WorkChangeEvents[1], 1u | 1u << 11);

    // Resetting a page clears its events and the working event bits.
    page.delay_frames = 1;
    // ResetChangePage also affects working state outside the page it is given: this number must go
    // back to -1 and the event words to zero.
    WorkChangePageNumber = 4;
    ResetChangePage(page);
    EXPECT_EQ(+page.delay_frames, 50);
    EXPECT_EQ(+page.random_percentage, 100);
    EXPECT_EQ(+page.action_arg, 65535);
    EXPECT_EQ(+page.has_event[0] + page.has_event[32] + page.has_event[43], 0);
    EXPECT_EQ(WorkChangePageNumber, -1);
    EXPECT_EQ(WorkChangeEvents[1], 0u);
}
