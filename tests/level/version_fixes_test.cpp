/*
 * Checks which level settings, custom element fields and old element numbers change when a level
 * carries an older version, and which stay. The fixture owns a level and an element table; a test
 * plants loaded values, sets the versions with Load, runs LevelFixes or ElementFixes and reads the
 * fields back. Several tests also compare byte snapshots of the global records taken before and
 * after, because the fixes are to touch the table they are given. Where a test runs the fixes
 * again at a newer version, it first replants the values or takes untouched elements or a fresh
 * table, so that earlier results are not mistaken for new ones.
 */
#include "level/version_fixes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "level/element_properties.h"
#include "level/version_numbers.h"

namespace {

constexpr int32_t V(int a, int b, int c, int d) { return MakeVersion(a, b, c, d); }

// A level and an element table of its own (never on the stack: the table
// is 5.6 MB), as a script's LoadLevel would have them.
class VersionFixes : public ::testing::Test {
protected:
    // std::make_unique does not accept an array type of known bound, so the table sits in a struct
    // that it can build.
    struct Table {
        ElemInfoArr e;
    };
    // make_unique value-initialises both objects, so what a test does not set starts at zero.
    // Expectations such as explosion_delay 0 for element 616 rest on that.
    void SetUp() override {
        lvl = std::make_unique<LevelInfo>();
        t = std::make_unique<Table>();
    }
    // Only the two versions are set; planted fields and earlier results stay. The file version
    // defaults to the current one, so a test of old file versions has to pass the second argument.
    void Load(int32_t gameVersion, int32_t fileVersion = CurrentFileVersion) {
        lvl->game_version = gameVersion;
        lvl->file_version = fileVersion;
    }
    void LevelFixes() { ApplyLevelVersionFixes(*lvl, t->e, "x.level"); }
    void ElementFixes() { ApplyElementVersionFixes(*lvl, t->e, "x.level"); }
    ElementInfo& El(int e) { return t->e[e]; }

    std::unique_ptr<LevelInfo> lvl;
    std::unique_ptr<Table> t;
};

// The change page token of page `page` of element e of the program's table:
// what a record copied from element_info carries.
uint32_t GlobalPageToken(int e, int page) { return 1u << 24 | static_cast<uint32_t>(e) << 8 | static_cast<uint32_t>(page); }

// The three records are copied back to back, so comparing two snapshots with == finds a single
// changed byte in any of them. Pointers inside the records are compared as addresses, not by what
// they point to.
std::vector<char> SnapshotGlobals() {
    std::vector<char> bytes(sizeof element_info + sizeof level + sizeof WorkElements);
    char* p = bytes.data();
    std::memcpy(p, &element_info, sizeof element_info);
    std::memcpy(p + sizeof element_info, &level, sizeof level);
    std::memcpy(p + sizeof element_info + sizeof level, &WorkElements, sizeof WorkElements);
    return bytes;
}

}  // namespace

// ---- Level fixes ----

TEST_F(VersionFixes, LevelSettingsByGameVersion) {
    struct Case {
        int32_t gv;
        int score10, extraTimeScore;
        bool timeOrbBug, blockSnap, continuousSnap, slipperyGems, springBug;
        int acidBits, collideBits;
    };
    // Loaded values: score[10] 25, extra_time_score 777, time orb bug off,
    // snap blocking and continuous snapping on, acid bits 0x55, collide 3.
    const Case kCases[] = {
        {V(3, 0, 0, 0), 2, 2, true, false, false, false, false, 74880, 0},
        {V(3, 1, 0, 0), 2, 2, true, false, false, false, false, 0x55, 3},
        {V(3, 2, 0, 4), 2, 2, true, false, false, false, false, 0x55, 3},
        {V(3, 2, 0, 5), 25, 777, false, true, false, false, false, 0x55, 3},
        {V(3, 2, 0, 7), 25, 777, false, true, true, false, false, 0x55, 3},
        {V(2, 2, 0, 0), 2, 2, true, false, false, false, false, 74880, 0},
        {V(2, 1, 9, 99), 2, 2, true, false, false, false, true, 74880, 0},
        {V(2, 0, 1, 0), 2, 2, true, false, false, true, true, 74880, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.gv);
        // One level serves all cases, so the flags the previous case switched on are wiped here.
        // This has to come before Load, or the versions would be wiped too.
        std::memset(lvl.get(), 0, sizeof *lvl);
        Load(c.gv);
        // The planted values differ from what an old version makes of them, for example 0x55
        // against 74880, so a kept field and a changed one can be told apart.
        lvl->score[10] = 25;
        lvl->extra_time_score = 777;
        lvl->block_snap_field = 1;
        lvl->continuous_snapping = 1;
        lvl->can_move_into_acid_bits = 0x55;
        lvl->dont_collide_with_bits = 3;

        LevelFixes();

        EXPECT_EQ(int32_t{lvl->score[10]}, c.score10);
        EXPECT_EQ(int32_t{lvl->extra_time_score}, c.extraTimeScore);
        EXPECT_EQ(lvl->use_time_orb_bug != 0, c.timeOrbBug);
        EXPECT_EQ(lvl->block_snap_field != 0, c.blockSnap);
        EXPECT_EQ(lvl->continuous_snapping != 0, c.continuousSnap);
        EXPECT_EQ(lvl->em_slippery_gems != 0, c.slipperyGems);
        EXPECT_EQ(lvl->use_spring_bug != 0, c.springBug);
        EXPECT_EQ(int32_t{lvl->can_move_into_acid_bits}, c.acidBits);
        EXPECT_EQ(int32_t{lvl->dont_collide_with_bits}, c.collideBits);
    }
}

// C++ integer division gives -25 / 10 = -2, where rounding down would give -3. The extra time
// score starts at zero here and takes over the divided score.
TEST_F(VersionFixes, ScoreDivisionTruncatesTowardZero) {
    Load(V(3, 0, 0, 0));
    lvl->score[10] = -25;
    LevelFixes();
    EXPECT_EQ(int32_t{lvl->score[10]}, -2);
    EXPECT_EQ(int32_t{lvl->extra_time_score}, -2);
}

TEST_F(VersionFixes, StepSizeOnlyForFileVersion1_0) {
    for (int32_t fv : {V(1, 0, 0, 0), V(1, 1, 0, 0)}) {
        SCOPED_TRACE(fv);
        Load(fv, fv);
        for (int i = 0; i < MAX_PLAYERS; ++i) lvl->initial_player_stepsize[i] = 4;
        LevelFixes();
        for (int i = 0; i < MAX_PLAYERS; ++i)
            EXPECT_EQ(int32_t{lvl->initial_player_stepsize[i]}, fv == V(1, 0, 0, 0) ? 8 : 4);
    }
}

TEST_F(VersionFixes, OldAcidSettingsReachTheCustomElementsOfTheGivenTable) {
    Load(V(3, 0, 9, 99));
    El(400).num_change_pages = 2;
    El(400).change_page[2].trigger_player = 3;  // beyond the page count
    El(401).num_change_pages = 100;            // more than exist: bounded
    // A marker in the field behind the page array: a loop that trusted the count of 100 would run
    // on over it.
    El(401).change = 0x01234567;
    El(100).num_change_pages = 1;              // not a custom element
    const auto before = SnapshotGlobals();

    LevelFixes();

    // Custom elements run from 360 to 615, so both ends and one in the middle are checked, then
    // the neighbours just outside.
    for (int e : {360, 400, 615}) EXPECT_TRUE(HasProperty(El(e), 27)) << e;
    for (int e : {359, 616}) EXPECT_FALSE(HasProperty(El(e), 27)) << e;
    for (int page : {0, 1}) {
        EXPECT_EQ(int32_t{El(400).change_page[page].trigger_player}, 15);
        EXPECT_EQ(uint32_t{El(400).change_page[page].trigger_page}, 0xFFFFFFFFu);
    }
    EXPECT_EQ(int32_t{El(400).change_page[2].trigger_player}, 3);
    EXPECT_EQ(int32_t{El(401).change_page[32].trigger_player}, 15);
    EXPECT_EQ(uint32_t{El(401).change}, 0x01234567u);  // the field after the pages
    EXPECT_EQ(int32_t{El(100).change_page[0].trigger_player}, 0);
    EXPECT_TRUE(SnapshotGlobals() == before) << "the global records were changed";

    // From 3.1.0.0 on nothing of this happens.
    t = std::make_unique<Table>();
    // The new zeroed table is needed because property 27 and trigger player 15 from the first half
    // would still be set in the old one.
    Load(V(3, 1, 0, 0));
    El(400).num_change_pages = 1;
    LevelFixes();
    EXPECT_FALSE(HasProperty(El(400), 27));
    EXPECT_EQ(int32_t{El(400).change_page[0].trigger_player}, 0);
}

// ---- Element fixes ----

TEST_F(VersionFixes, OldChangeEventsMoveUp) {
    const int e = 400;
    El(e).num_change_pages = 3;
    // For element 400 and page 1 the token is 0x01019001: 400 is 0x190, shifted up by eight bits,
    // with the page in the low byte.
    El(e).change = GlobalPageToken(e, 1);  // copied from the program's table
    for (int ev : {5, 13, 16}) El(e).change_page[1].has_event[ev] = 1;
    El(e).change_page[0].has_event[7] = 1;  // not the selected page
    // These are the element's own flags, in which the move is read back. Event 40 is not set on
    // the selected page and has to stay where it is.
    for (int ev : {5, 13, 16, 40}) El(e).has_change_event[ev] = 1;
    El(401).change = 0;  // selects no page
    El(401).change_page[0].has_event[5] = 1;
    El(401).has_change_event[5] = 1;

    for (int32_t gv : {V(3, 0, 0, 1), V(3, 0, 0, 0)}) {
        Load(gv);
        ElementFixes();
    }
    // At 3.0.0.1 nothing moved; at 3.0.0.0 events 16, 13 and 5 of the page
    // moved to 18, 14 and 6.
    bool want[NUM_CHANGE_EVENTS] = {};
    // The whole array is compared, so 5, 13 and 16 must also have been cleared. 7 and 8 must stay
    // off, since event 7 is only on page 0, which is not selected.
    for (int ev : {6, 14, 18, 40}) want[ev] = true;
    for (int ev = 0; ev < NUM_CHANGE_EVENTS; ++ev) EXPECT_EQ(El(e).has_change_event[ev] != 0, want[ev]) << ev;
    // Page 0 carries event 5, yet it does not move to 6: a token of 0 is not taken as page 0.
    EXPECT_EQ(El(401).has_change_event[5], 1);
    EXPECT_EQ(El(401).has_change_event[6], 0);
}

TEST_F(VersionFixes, OldChangingElementsGetCanChangeOnTheSelectedPage) {
    for (int e : {400, 401}) {
        El(e).num_change_pages = 3;
        El(e).change = GlobalPageToken(e, 2);
    }
    // Elements 400 and 401 differ only in property 7, so can_change on page 2 has to come from it.
    SetProperty(El(400), 7, true);
    Load(V(3, 0, 2, 0));
    const auto before = SnapshotGlobals();
    ElementFixes();
    EXPECT_EQ(El(400).change_page[2].can_change, 1);
    EXPECT_EQ(El(400).change_page[0].can_change, 0);
    EXPECT_EQ(El(401).change_page[2].can_change, 0);
    EXPECT_TRUE(SnapshotGlobals() == before) << "the page was looked up in the program's table";

    El(402).num_change_pages = 1;
    El(402).change = GlobalPageToken(402, 0);
    SetProperty(El(402), 7, true);
    Load(V(3, 0, 2, 1));
    ElementFixes();
    EXPECT_EQ(El(402).change_page[0].can_change, 0);
}

TEST_F(VersionFixes, AccessDirectionAndTriggers) {
    El(400).access_direction = 0;
    El(401).access_direction = 4;
    El(400).num_change_pages = 2;
    // Page 0 has its side set and its player zero, page 1 the other way round. A zero becomes 15
    // for each field by itself: page 0 ends with player 15 and side 2, page 1 with player 3 and
    // side 15.
    El(400).change_page[0].trigger_side = 2;
    El(400).change_page[1].trigger_player = 3;
    El(400).change_page[2].trigger_player = 0;  // beyond the count
    El(100).access_direction = 0;               // not custom
    El(100).num_change_pages = 1;
    Load(V(3, 1, 0, 5));

    ElementFixes();

    EXPECT_EQ(int32_t{El(400).access_direction}, 15);
    EXPECT_EQ(int32_t{El(401).access_direction}, 4);
    EXPECT_EQ(int32_t{El(100).access_direction}, 0);
    EXPECT_EQ(int32_t{El(400).change_page[0].trigger_player}, 15);
    EXPECT_EQ(int32_t{El(400).change_page[0].trigger_side}, 2);
    EXPECT_EQ(int32_t{El(400).change_page[1].trigger_player}, 3);
    EXPECT_EQ(int32_t{El(400).change_page[1].trigger_side}, 15);
    EXPECT_EQ(int32_t{El(400).change_page[2].trigger_player}, 0);
    EXPECT_EQ(int32_t{El(100).change_page[0].trigger_player}, 0);

    // From 3.1.1.0 on access_direction stays; the triggers are fixed always.
    El(400).access_direction = 0;
    // Back to zero, because the 15 from the first run would satisfy the check below without any
    // fix.
    El(400).change_page[0].trigger_player = 0;
    Load(CurrentGameVersion);
    ElementFixes();
    EXPECT_EQ(int32_t{El(400).access_direction}, 0);
    EXPECT_EQ(int32_t{El(400).change_page[0].trigger_player}, 15);
}

TEST_F(VersionFixes, OldExplosionAndSmashProperties) {
    SetProperty(El(400), 23, true);
    SetProperty(El(401), 14, true);
    SetProperty(El(402), 29, true);  // without 13..15: cleared
    Load(V(3, 1, 0, 0));
    ElementFixes();
    EXPECT_EQ(int32_t{El(400).explosion_type}, 1);
    EXPECT_EQ(int32_t{El(401).explosion_type}, 0);
    EXPECT_TRUE(HasProperty(El(401), 29));
    EXPECT_TRUE(HasProperty(El(401), 74));  // the engine rules ran after
    EXPECT_FALSE(HasProperty(El(402), 29));

    SetProperty(El(402), 29, true);
    // The first run left 1 here; it is cleared so that a 1 after the second run could only be
    // newly written.
    El(400).explosion_type = 0;
    Load(V(3, 1, 0, 1));
    ElementFixes();
    EXPECT_EQ(int32_t{El(400).explosion_type}, 0);
    EXPECT_TRUE(HasProperty(El(402), 29));
}

TEST_F(VersionFixes, OldMovePatternsGetTheFixedSpeed) {
    struct Case { int32_t gv, pattern; bool fixed; };
    const Case kCases[] = {
        {V(3, 1, 0, 0), 0x800, true},   {V(3, 1, 0, 0), 0x1000, true}, {V(3, 1, 0, 99), 0x1801, true},
        {V(3, 1, 0, 0), 0x400, false},  {V(3, 1, 1, 0), 0x800, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        El(400).move_pattern = c.pattern;
        // Set again for each case, as a fixed one leaves 9 and 0 behind.
        El(400).move_delay_fixed = 3;
        El(400).move_delay_random = 4;
        Load(c.gv);
        ElementFixes();
        EXPECT_EQ(int32_t{El(400).move_delay_fixed}, c.fixed ? 9 : 3);
        EXPECT_EQ(int32_t{El(400).move_delay_random}, c.fixed ? 0 : 4);
    }
}

TEST_F(VersionFixes, OldElementNumbersInTheLevelContents) {
    Load(V(2, 2, 0, 0));
    // These go through the same renumbering as MapOldElement: 225 becomes 221, 179 becomes 185 and
    // 224 becomes 220, while 5 is outside the renumbered ranges.
    lvl->amoeba_content = 225;
    lvl->yamyam_content[0].e[0][0] = 179;
    lvl->yamyam_content[7].e[2][1] = 224;
    lvl->yamyam_content[7].e[1][2] = 5;
    ElementFixes();
    EXPECT_EQ(int32_t{lvl->amoeba_content}, 221);
    EXPECT_EQ(int32_t{lvl->yamyam_content[0].e[0][0]}, 185);
    EXPECT_EQ(int32_t{lvl->yamyam_content[7].e[2][1]}, 220);
    EXPECT_EQ(int32_t{lvl->yamyam_content[7].e[1][2]}, 5);

    lvl->amoeba_content = 225;
    Load(V(3, 0, 0, 0));
    ElementFixes();
    EXPECT_EQ(int32_t{lvl->amoeba_content}, 225);
}

TEST_F(VersionFixes, OldCustomElementDefaultsAndEngineBits) {
    El(400).access_direction = 4;
    Load(V(3, 0, 9, 99));
    ElementFixes();
    for (int e : {360, 400, 615}) {
        SCOPED_TRACE(e);
        EXPECT_EQ(int32_t{El(e).access_direction}, 15);
        EXPECT_EQ(int32_t{El(e).explosion_delay}, 17);
        EXPECT_EQ(int32_t{El(e).ignition_delay}, 8);
    }
    EXPECT_EQ(int32_t{El(616).explosion_delay}, 0);
    EXPECT_TRUE(HasProperty(El(150), 56));  // InitEngineProperties ran on the table

    t = std::make_unique<Table>();
    Load(V(3, 1, 0, 0));
    ElementFixes();
    EXPECT_EQ(int32_t{El(400).explosion_delay}, 0);
}

TEST_F(VersionFixes, OldLevelLeavesTheProgramsRecordsAlone) {
    InitStaticProperties(t->e);
    for (int e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
        El(e).num_change_pages = 1;
        El(e).change = GlobalPageToken(e, 0);
        // has_change_event[10] is left unset; event 10 on the selected page is enough for 11 to be
        // set.
        El(e).change_page[0].has_event[10] = 1;
        SetProperty(El(e), 7, true);
    }
    Load(V(2, 0, 0, 0), V(1, 0, 0, 0));
    const auto before = SnapshotGlobals();
    LevelFixes();
    ElementFixes();
    EXPECT_TRUE(SnapshotGlobals() == before) << "the global records were changed";
    // These two checks show that the fixes did work on the test's own table, so the equal
    // snapshots do not come from nothing having happened.
    EXPECT_EQ(El(500).has_change_event[11], 1);
    EXPECT_EQ(El(500).change_page[0].can_change, 1);
}

TEST_F(VersionFixes, FixesOnTheReadersWorkingTableLeaveTheProgramTableAlone) {
    std::vector<char> saved(sizeof WorkElements);
    std::memcpy(saved.data(), &WorkElements, sizeof WorkElements);
    // SnapshotGlobals would not do here, since it includes WorkElements, which this test changes
    // on purpose.
    std::vector<char> program(sizeof element_info);
    std::memcpy(program.data(), &element_info, sizeof element_info);
    WorkElements[400].move_pattern = 0x800;
    WorkElements[400].move_delay_fixed = 3;
    Load(V(3, 0, 0, 0));

    ApplyLevelVersionFixes(*lvl, WorkElements, "x.level");
    ApplyElementVersionFixes(*lvl, WorkElements, "x.level");

    EXPECT_EQ(lvl->use_time_orb_bug, 1);
    EXPECT_TRUE(HasProperty(WorkElements[400], 27));
    EXPECT_EQ(int32_t{WorkElements[400].move_delay_fixed}, 9);
    EXPECT_EQ(int32_t{WorkElements[400].explosion_delay}, 17);
    EXPECT_TRUE(std::memcmp(program.data(), &element_info, sizeof element_info) == 0);
    // WorkElements is shared by the whole test program, so its bytes are put back. The EXPECT
    // checks above do not end the test when they fail, so this line is still reached; a failing
    // ASSERT would skip it.
    std::memcpy(&WorkElements, saved.data(), sizeof WorkElements);
}

// ---- MapOldElement ----

TEST(MapOldElement, RenumbersByGameVersion) {
    struct Case { int32_t e, gv, expected; };
    const Case kCases[] = {
        {179, V(2, 2, 0, 0), 185}, {180, V(2, 2, 0, 0), 186}, {181, V(2, 2, 0, 0), 187},
        {182, V(2, 2, 0, 0), 184}, {179, V(2, 2, 0, 1), 179}, {183, V(1, 0, 0, 0), 183},
        {225, V(2, 9, 9, 99), 221}, {223, V(2, 9, 9, 99), 219}, {226, V(2, 9, 9, 99), 222},
        {224, V(2, 9, 9, 99), 220}, {225, V(3, 0, 0, 0), 225}, {224, V(1, 0, 0, 0), 220},
        {221, V(2, 0, 0, 0), 221}, {0, V(1, 0, 0, 0), 0},       {-1, V(1, 0, 0, 0), -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.e);
        // The same element occurs with several versions, so a failure needs both numbers to name
        // its case.
        SCOPED_TRACE(c.gv);
        EXPECT_EQ(MapOldElement(c.e, c.gv), c.expected);
    }
}
