// The fixed-layout chunks of older levels (HEAD, CONT, CNT2, CNT3, CUS1..CUS4,
// GRP1) and the level files of versions 1.0 and 1.1, read through the level
// reader from files built byte by byte.
#include <gtest/gtest.h>

#include "core/message_sink.h"
#include "level/chunk_loaders.h"
#include "level/level_reader.h"
#include "level/version_numbers.h"
#include "tests/level/level_file_builder.h"

void SetNumChangePages(ElementInfo& element, int n);
void ResetChangePage(ElementChangeInfo& page);

namespace {
// A cleared level and element table as InitLevel leaves the parts these
// chunks touch: 16-bit playfield encoding, and every custom element with
// one default change page that its change token names.
class LegacyChunkTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog = SetMessageLog(&log);
        previousLevel = OutputMessLevel;
        OutputMessLevel = 2;
        ClearLevelRecord(level);
        for (ElementInfo& e : element_info) ClearElementRecord(e);
        level.fieldx = 64;
        level.fieldy = 32;
        level.encoding_16bit_field = 1;
        level.file_version = CurrentFileVersion;
        level.game_version = CurrentGameVersion;
        for (int e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
            SetNumChangePages(element_info[e], 1);
            ResetChangePage(element_info[e].change_page[0]);
        }
        LoadedChunkNames.clear();
    }
    void TearDown() override {
        SetMessageLog(previousLog);
        OutputMessLevel = previousLevel;
        ClearLevelRecord(level);
        for (ElementInfo& e : element_info) ClearElementRecord(e);
        for (ElementInfo& e : WorkElements) ClearElementRecord(e);
    }
    bool Load(const std::vector<uint8_t>& bytes) { return LoadLevelFromMemory(level, element_info, bytes, "x.level"); }
    // A current-format file with one chunk, followed by a NAME chunk that
    // shows whether the reader found its way to the next chunk.
    bool LoadChunk(const char* name, const std::vector<uint8_t>& body) {
        LevelFileBuilder b;
        b.Container().Chunk(name, body).Chunk("NAME", NameBody("after"));
        bool result = Load(b.bytes);
        EXPECT_EQ(StrView(level.name), "after") << name;
        return result;
    }
    std::string WrongSize(size_t size, const char* name) {
        return "ERROR: wrong size (" + std::to_string(size) + ") of chunk \"" + name + "\" in level file \"x.level\"";
    }

    LineLog log;
    MessageLog* previousLog = nullptr;
    int previousLevel = 2;
};

using Bytes = std::vector<uint8_t>;

// The 80-byte header. Byte offsets: 0 fieldx, 1 fieldy, 2 time, 4 gems,
// 6 scores, 22 yam yam contents, 58 amoeba speed, 59 magic wall, 60 wheel,
// 61 amoeba content, 62..68 "= 1" flags, 69 acid bits, 73 collide bits,
// 74..78 "= 1" flags, 79 engine.
Bytes HeadBody() {
    LevelFileBuilder b;
    b.U8(5).U8(3).U16(0x0123).U16(0x0456);
    for (int i = 0; i < 16; ++i) b.U8(static_cast<uint8_t>(i + 1));
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) b.U8(static_cast<uint8_t>(c * 9 + y * 3 + x + 20));
    b.U8(11).U8(12).U8(13).U8(5);
    b.U8(1).U8(1).U8(0).U8(1).U8(1).U8(1).U8(0);
    b.U32(0x01020304).U8(0x7F);
    b.U8(1).U8(1).U8(1).U8(1).U8(1).U8(2);
    return b.bytes;
}

// Nine 16-bit cells, row by row.
void Content16(LevelFileBuilder& b, int base) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) b.U16(static_cast<uint16_t>(base + y * 3 + x));
}

Bytes Cus3Entry(int e) {
    LevelFileBuilder b;
    b.U16(static_cast<uint16_t>(e)).Raw(NameBody("Old Rock")).U32(0xA1B2C3D4).Raw(Bytes(7, 0xEE));
    b.U8(3).U16(8).U8(25).U8(2);              // use gfx (any non-zero), gfx 8 -> 80, score, count
    b.U16(0x0102).U16(0x0203).U16(0x0304).U16(0x0405).U16(0x0506);  // push, move delays, pattern
    b.U8(4).U8(2);                            // direction, step size
    Content16(b, 100);
    b.U32(0x80000005);                        // events 0, 2 and 31
    b.U16(119).U16(7).U16(9).U16(11).U16(207);  // target 119 -> 616, delays, trigger 207 -> 617
    b.U8(1).U8(0).U8(9).U8(0).U8(77).U8(3);   // explode, use content, only if complete, random, %, replace
    Content16(b, 200);
    b.U8(6).Raw(Bytes(15, 0xEE));             // slippery type, unused
    return b.bytes;
}

// A CUS4 page; trigger is the trigger page byte.
void Cus4Page(LevelFileBuilder& b, int base, uint8_t trigger) {
    b.U32(0x00000003).U16(static_cast<uint16_t>(base)).U16(1).U16(2).U16(3).U16(8);
    b.U8(1).U8(1).U8(0).U8(1).U8(40).U8(2);
    Content16(b, base);
    b.U8(1).U8(4).U8(8).U8(trigger).U8(1).U8(5).U8(6).U16(0x1234).U8(0x81);
}

Bytes Cus4Body(int e, int pages, int declaredPages = -1) {
    LevelFileBuilder b;
    b.U16(static_cast<uint16_t>(e)).Raw(NameBody("Changer")).U32(0x11223344).Raw(Bytes(4, 0));
    b.U8(static_cast<uint8_t>(declaredPages < 0 ? pages : declaredPages));
    b.U16(500).U16(20).U8(1).U8(1).U16(8).U8(9).U8(10);        // ce values, last ce, gfx, score, count
    b.U8(21).U8(22).U8(23).U8(24);                             // drop/push fixed, drop/push random
    b.U16(0x0506).U16(0x0607).U16(0x1234).U8(3).U8(4).U8(5);   // move delays, pattern low, dir, step, slippery
    Content16(b, 300);
    b.U16(5).U16(9).U8(2).U16(0x0002).U8(15).U8(16).U8(17).U8(18).U8(0);
    for (int p = 0; p < pages; ++p) Cus4Page(b, 400 + p, static_cast<uint8_t>(p == 0 ? 3 : 255));
    return b.bytes;
}

// properties[0] of a custom element as the engine leaves it after a load
// of the current game: P4 implies P3 and P3 implies P2, P12 implies P11
// and P11 implies P10, and P7 is whether one of its pages can change.
uint32_t DerivedCustomBits(uint32_t loaded, bool canChange) {
    auto bit = [](int p) { return uint32_t{1} << p; };
    if (loaded & bit(4)) loaded |= bit(3);
    if (loaded & bit(3)) loaded |= bit(2);
    if (loaded & bit(12)) loaded |= bit(11);
    if (loaded & bit(11)) loaded |= bit(10);
    return canChange ? loaded | bit(7) : loaded & ~bit(7);
}

Bytes Grp1Body(int e, int members) {
    LevelFileBuilder b;
    b.U16(static_cast<uint16_t>(e)).Raw(NameBody("Walls")).U8(static_cast<uint8_t>(members));
    b.U8(1).U16(8).U8(2).Raw({0, 0, 0});
    for (int i = 0; i < 16; ++i) b.U16(static_cast<uint16_t>(i == 1 ? 5 : 360 + i));
    return b.bytes;
}
}  // namespace

TEST_F(LegacyChunkTest, HeadHoldsEveryHeaderFieldButTheNameInEightyBytes) {
    const Bytes head = HeadBody();
    ASSERT_EQ(head.size(), 80u);
    level.name = StrCreate("kept");
    LevelFileBuilder b;
    b.TextHeader("1.2").Chunk("HEAD", head).Chunk("BODY", Bytes(15, 2)).Chunk("NAME", NameBody("From NAME"));
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_EQ(LoadedChunkNames, "HEAD,BODY,NAME");
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];

    EXPECT_EQ(int32_t{level.fieldx}, 5);
    EXPECT_EQ(int32_t{level.fieldy}, 3);
    EXPECT_EQ(int32_t{level.time}, 0x0123);
    EXPECT_EQ(int32_t{level.gems_needed}, 0x0456);
    // score[10] is read as 11; games before 3.2.0.5 kept it ten times
    // larger, so the version fixes of this 1.2 file divide it by ten.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(int32_t{level.score[i]}, i == 10 ? 11 / 10 : i + 1);
    EXPECT_EQ(int32_t{level.num_yamyam_contents}, 4);
    EXPECT_EQ(int32_t{level.yamyam_content[0].e[0][0]}, 20);
    EXPECT_EQ(int32_t{level.yamyam_content[0].e[2][1]}, 25);  // column 2, row 1: the sixth byte
    EXPECT_EQ(int32_t{level.yamyam_content[3].e[2][2]}, 55);
    EXPECT_EQ(int32_t{level.amoeba_speed}, 11);
    EXPECT_EQ(int32_t{level.time_magic_wall}, 12);
    EXPECT_EQ(int32_t{level.time_wheel}, 13);
    EXPECT_EQ(int32_t{level.amoeba_content}, 32);  // 5 mapped
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(int32_t{level.initial_player_stepsize[p]}, 8);
        EXPECT_EQ(int{level.initial_player_gravity[p]}, 1);
    }
    EXPECT_EQ(int{level.encoding_16bit_field}, 0);
    EXPECT_EQ(int{level.em_slippery_gems}, 1);
    EXPECT_EQ(int{level.use_custom_template}, 1);
    EXPECT_EQ(int{level.block_last_field}, 1);
    EXPECT_EQ(int{level.sp_block_last_field}, 0);
    // Read as 0x01020304 and 0x7F; games before 3.1.0.0 had a fixed set of
    // acid elements (12, 112, 111, 326: bits 7, 13, 10, 16) and no collide
    // bits, which the version fixes put in place of the loaded fields.
    EXPECT_EQ(int32_t{level.can_move_into_acid_bits}, (1 << 7) | (1 << 10) | (1 << 13) | (1 << 16));
    EXPECT_EQ(int32_t{level.dont_collide_with_bits}, 0);
    EXPECT_EQ(int{level.use_spring_bug}, 1);
    EXPECT_EQ(int32_t{level.use_step_counter}, 1);
    EXPECT_EQ(int{level.instant_relocation}, 1);
    EXPECT_EQ(int{level.can_pass_to_walkable}, 1);
    EXPECT_EQ(int{level.grow_into_diggable}, 1);
    EXPECT_EQ(int32_t{level.game_engine_type}, 2);
    EXPECT_EQ(level.field[4][2], 2);
    EXPECT_EQ(StrView(level.name), "From NAME");

    // The same header after a VERS chunk of the current game: no fix
    // applies, and the three fields keep what was read.
    LevelFileBuilder current;
    current.Container().Chunk("VERS", VersBody(3, 0, 0, 0, 3, 2, 3, 0)).Chunk("HEAD", head);
    EXPECT_TRUE(Load(current.bytes));
    EXPECT_EQ(int32_t{level.score[10]}, 11);
    EXPECT_EQ(int32_t{level.can_move_into_acid_bits}, 0x01020304);
    EXPECT_EQ(int32_t{level.dont_collide_with_bits}, 0x7F);
}

TEST_F(LegacyChunkTest, HeadFlagsMarkedEqualOneAreTrueOnlyForOne) {
    struct FlagCase { size_t offset; int (*get)(const LevelInfo&); int ifOne; int otherwise; };
    const FlagCase cases[] = {
        {62, [](const LevelInfo& l) { return int{l.initial_player_stepsize[3]}; }, 8, 4},
        {63, [](const LevelInfo& l) { return int{l.initial_player_gravity[3]}; }, 1, 0},
        {64, [](const LevelInfo& l) { return int{l.encoding_16bit_field}; }, 1, 0},
        {65, [](const LevelInfo& l) { return int{l.em_slippery_gems}; }, 1, 0},
        {66, [](const LevelInfo& l) { return int{l.use_custom_template}; }, 1, 0},
        {67, [](const LevelInfo& l) { return int{l.block_last_field}; }, 1, 0},
        {68, [](const LevelInfo& l) { return int{l.sp_block_last_field}; }, 1, 0},
        {74, [](const LevelInfo& l) { return int{l.use_spring_bug}; }, 1, 0},
        {75, [](const LevelInfo& l) { return int{l.use_step_counter}; }, 1, 0},
        {76, [](const LevelInfo& l) { return int{l.instant_relocation}; }, 1, 0},
        {77, [](const LevelInfo& l) { return int{l.can_pass_to_walkable}; }, 1, 0},
        {78, [](const LevelInfo& l) { return int{l.grow_into_diggable}; }, 1, 0},
    };
    for (const FlagCase& c : cases) {
        for (uint8_t byte : {uint8_t{1}, uint8_t{2}, uint8_t{255}, uint8_t{0}}) {
            SCOPED_TRACE(testing::Message() << "offset " << c.offset << " byte " << int{byte});
            Bytes head = HeadBody();
            head[c.offset] = byte;
            LevelFileBuilder b;
            b.Container().Chunk("HEAD", head);
            EXPECT_TRUE(Load(b.bytes));
            EXPECT_EQ(c.get(level), byte == 1 ? c.ifOne : c.otherwise);
        }
    }
}

TEST_F(LegacyChunkTest, VersionOneZeroAndOneOneFiles) {
    // The header is followed by the playfield cells, row by row; the file
    // is read but reported as False, and the name stays what it was.
    level.name = StrCreate("nameless level");
    Bytes head = HeadBody();
    head[0] = 3;
    head[1] = 2;
    LevelFileBuilder b;
    b.TextHeader("1.1").Raw(head).Raw({1, 2, 3, 4, 8, 6});
    EXPECT_FALSE(Load(b.bytes));
    EXPECT_EQ(LoadedChunkNames, "no chunks (old style level)");
    EXPECT_EQ(int32_t{level.file_version}, 1010000);
    EXPECT_EQ(int32_t{level.game_version}, 1010000);
    EXPECT_EQ(int32_t{level.time}, 0x0123);
    EXPECT_EQ(level.field[2][0], 3);
    EXPECT_EQ(level.field[1][1], 80);  // 8 mapped
    EXPECT_EQ(StrView(level.name), "nameless level");
    EXPECT_TRUE(log.lines.empty());

    // The 16-bit flag of the header makes the cells two bytes wide.
    head[64] = 1;
    LevelFileBuilder wide;
    wide.TextHeader("1.0").Raw(head).Raw({0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0x03, 0x20});
    EXPECT_FALSE(Load(wide.bytes));
    EXPECT_EQ(int32_t{level.file_version}, 1000000);
    EXPECT_EQ(level.field[1][1], 32);   // 5 mapped
    EXPECT_EQ(level.field[2][1], 656);  // 800
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("WARNING: invalid level element 800, at pos ", 0), 0u);
}

TEST_F(LegacyChunkTest, OldStyleFilesWithHostileOrMissingData) {
    // A header width of 200: every cell is read, the playfield keeps 128.
    Bytes head = HeadBody();
    head[0] = 200;
    head[1] = 1;
    LevelFileBuilder b;
    Bytes cells(200, 3);
    cells[127] = 9;
    b.TextHeader("1.0").Raw(head).Raw(cells);
    EXPECT_FALSE(Load(b.bytes));
    EXPECT_EQ(int32_t{level.fieldx}, 128);
    EXPECT_EQ(level.field[127][0], 9);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("WARNING: playfield width 200", 0), 0u);

    // A header or playfield cut short is a load exception.
    for (size_t keep : {size_t{10}, size_t{79}, size_t{80 + 5}}) {
        log.lines.clear();
        Bytes cut = HeadBody();
        cut[0] = 3;
        cut[1] = 2;
        cut.resize(std::min<size_t>(keep, 80));
        if (keep > 80) cut.insert(cut.end(), keep - 80, 1);
        LevelFileBuilder t;
        t.TextHeader("1.0").Raw(cut);
        EXPECT_FALSE(Load(t.bytes));
        ASSERT_EQ(log.lines.size(), 1u) << keep;
        EXPECT_EQ(log.lines[0].rfind("ERROR: Load exception: Read past end of file; x.level, filepos " +
                                         std::to_string(38 + keep),
                                     0),
                  0u)
            << log.lines[0];
    }
}

TEST_F(LegacyChunkTest, ContStoresEightContents) {
    // 8-bit cells are stored as they are (no mapping): only in files before
    // 2.0 or without the 16-bit flag.
    level.encoding_16bit_field = 0;
    LevelFileBuilder narrow;
    narrow.U8(0xAA).U8(3).U16(0xBBBB);
    for (int i = 0; i < 72; ++i) narrow.U8(i == 71 ? 8 : static_cast<uint8_t>(i));
    ASSERT_EQ(narrow.bytes.size(), 76u);
    EXPECT_TRUE(LoadChunk("CONT", narrow.bytes));
    EXPECT_EQ(int32_t{level.num_yamyam_contents}, 3);
    EXPECT_EQ(int32_t{level.yamyam_content[0].e[1][0]}, 1);
    EXPECT_EQ(int32_t{level.yamyam_content[0].e[0][1]}, 3);
    EXPECT_EQ(int32_t{level.yamyam_content[7].e[2][2]}, 8);
    EXPECT_TRUE(log.lines.empty());

    // 16-bit cells, mapped, in a 2.0 file with the flag; counts outside
    // 1..8 become 4.
    level.encoding_16bit_field = 1;
    for (uint8_t count : {uint8_t{0}, uint8_t{9}, uint8_t{8}}) {
        LevelFileBuilder wide;
        wide.U8(0).U8(count).U16(0);
        for (int c = 0; c < 8; ++c) Content16(wide, c == 7 ? 8 : 300 + c * 9);
        ASSERT_EQ(wide.bytes.size(), 148u);
        EXPECT_TRUE(LoadChunk("CONT", wide.bytes));
        EXPECT_EQ(int32_t{level.num_yamyam_contents}, count == 8 ? 8 : 4);
        EXPECT_EQ(int32_t{level.yamyam_content[6].e[2][0]}, 300 + 54 + 2);
        EXPECT_EQ(int32_t{level.yamyam_content[7].e[0][0]}, 80);
    }

    // A 1.x file keeps 8-bit contents even with the flag set.
    LevelFileBuilder old;
    old.TextHeader("1.4").Chunk("CONT", narrow.bytes);
    EXPECT_TRUE(Load(old.bytes));
    EXPECT_EQ(int32_t{level.yamyam_content[7].e[2][2]}, 8);

    // Another size: skipped, reported, and the next chunk is found.
    log.lines.clear();
    level.num_yamyam_contents = 2;
    EXPECT_TRUE(LoadChunk("CONT", narrow.bytes));
    EXPECT_EQ(log.lines, std::vector<std::string>{WrongSize(76, "CONT")});
    EXPECT_EQ(int32_t{level.num_yamyam_contents}, 2);
}

TEST_F(LegacyChunkTest, Cnt2ContentsOfOneElement) {
    auto body = [](int e, int count) {
        LevelFileBuilder b;
        b.U16(static_cast<uint16_t>(e)).U8(static_cast<uint8_t>(count)).U16(0xFFFF).Raw(Bytes(11, 0xEE));
        for (int c = 0; c < 8; ++c) Content16(b, 300 + c * 9);
        return b.bytes;
    };
    ASSERT_EQ(body(11, 1).size(), 160u);

    // Yam yam with count 0: four contents are copied, the rest stay.
    level.yamyam_content[4].e[0][0] = 999;
    EXPECT_TRUE(LoadChunk("CNT2", body(11, 0)));
    EXPECT_EQ(int32_t{level.num_yamyam_contents}, 4);
    EXPECT_EQ(int32_t{level.yamyam_content[3].e[1][2]}, 300 + 27 + 7);
    EXPECT_EQ(int32_t{level.yamyam_content[4].e[0][0]}, 999);

    EXPECT_TRUE(LoadChunk("CNT2", body(11, 5)));
    EXPECT_EQ(int32_t{level.num_yamyam_contents}, 5);
    EXPECT_EQ(int32_t{level.yamyam_content[4].e[0][0]}, 336);

    EXPECT_TRUE(LoadChunk("CNT2", body(52, 1)));
    EXPECT_EQ(int32_t{level.amoeba_content}, 300);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_TRUE(LoadChunk("CNT2", body(5, 1)));
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: cannot load content for element '32'"});
}

TEST_F(LegacyChunkTest, Cnt3EnvelopeTexts) {
    auto body = [](int e, size_t length, const std::string& text) {
        LevelFileBuilder b;
        b.U16(static_cast<uint16_t>(e)).U16(static_cast<uint16_t>(length)).U8(10).U8(5).Raw(Bytes(10, 0xEE)).Text(text);
        return b.bytes;
    };
    EXPECT_TRUE(LoadChunk("CNT3", body(622, 11, "Hello there")));
    EXPECT_EQ(StrView(level.envelope[2].text), "Hello there");
    EXPECT_EQ(int32_t{level.envelope[2].xsize}, 10);
    EXPECT_EQ(int32_t{level.envelope[2].ysize}, 5);
    EXPECT_EQ(int{element_info[622].modified_settings}, 1);

    // 296 maps to 620; any number that is no envelope counts as 620.
    for (int e : {296, 5, 700}) {
        level.envelope[0].text = ReplaceString(level.envelope[0].text, "");
        EXPECT_TRUE(LoadChunk("CNT3", body(e, 2, "hi")));
        EXPECT_EQ(StrView(level.envelope[0].text), "hi") << e;
    }
    EXPECT_EQ(int{element_info[620].modified_settings}, 1);
    EXPECT_EQ(int{element_info[32].modified_settings}, 0);

    // A length that does not fit the size: the rest is skipped and n + 16
    // is reported; the text stays.
    log.lines.clear();
    EXPECT_TRUE(LoadChunk("CNT3", body(623, 40, "short")));
    EXPECT_EQ(log.lines, std::vector<std::string>{WrongSize(21, "CNT3")});
    EXPECT_EQ(uint32_t{level.envelope[3].text}, 0u);
    EXPECT_EQ(int{element_info[623].modified_settings}, 1);
}

TEST_F(LegacyChunkTest, Cus1PropertiesAndPushDelays) {
    LevelFileBuilder b;
    b.U16(2).U16(360).U32(0xA0B0C0D0).U16(5).U32(0x11111111);
    EXPECT_TRUE(LoadChunk("CUS1", b.bytes));
    // The loaded 0xA0B0C0D0 with the engine's derived bits: P4 of a custom
    // element brings P3 and P2, and P7 says whether a change page can
    // change (none here).
    EXPECT_EQ(uint32_t{element_info[360].properties[0]}, DerivedCustomBits(0xA0B0C0D0u, false));
    EXPECT_EQ(DerivedCustomBits(0xA0B0C0D0u, false), 0xA0B0C05Cu);
    EXPECT_EQ(uint32_t{element_info[32].properties[0]}, 0u);
    for (int e : {360, 32}) {
        EXPECT_EQ(int32_t{element_info[e].push_delay_fixed}, -1);
        EXPECT_EQ(int32_t{element_info[e].push_delay_random}, -1);
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: invalid custom element number 32"});
}

TEST_F(LegacyChunkTest, FixesOfOldGamesReachTheElementsTheChunksRead) {
    // A 1.4 file: games up to 3.0.2.0 kept "can change" only as P7 (bit 7
    // of CUS1's bits), and the fixes turn it into can_change of the
    // element's current page, so the derived P7 stays set. Change events
    // of games up to 3.0.0.0 move up by one or two numbers.
    element_info[361].current_change_page = 1;
    SetNumChangePages(element_info[361], 2);
    LevelFileBuilder cus1, cus3;
    cus1.U16(2).U16(360).U32(1u << 7).U16(361).U32(1u << 7);
    Bytes entry = Cus3Entry(362);
    constexpr size_t EventsLowByte = 83;  // the 32-bit events start at byte 80 of an entry
    entry[EventsLowByte] = 0x20;          // events 5 and 31
    cus3.U16(1).Raw(entry);
    LevelFileBuilder b;
    b.TextHeader("1.4").Chunk("CUS1", cus1.bytes).Chunk("CUS3", cus3.bytes);
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    EXPECT_EQ(int{element_info[360].change_page[0].can_change}, 1);
    EXPECT_EQ(int{element_info[361].change_page[1].can_change}, 1);
    EXPECT_EQ(int{element_info[361].change_page[0].can_change}, 0);
    for (int e : {360, 361}) EXPECT_NE(uint32_t{element_info[e].properties[0]} & (1u << 7), 0u) << e;
    EXPECT_EQ(int{element_info[362].change_page[0].has_event[5]}, 1);  // as read
    EXPECT_EQ(int{element_info[362].has_change_event[6]}, 1);          // renumbered
    EXPECT_EQ(int{element_info[362].has_change_event[5]}, 0);
    // The defaults of custom elements in games before 3.1.0.0.
    EXPECT_EQ(int32_t{element_info[362].access_direction}, 15);
    EXPECT_EQ(int32_t{element_info[362].explosion_delay}, 17);
    EXPECT_EQ(int32_t{element_info[362].ignition_delay}, 8);
}

TEST_F(LegacyChunkTest, Cus2TargetsGoToTheWorkingElementsOwnPage) {
    // Element 362 is on its third page. The change tokens name pages of
    // element_info (the caller's table); the loader writes the working
    // table's page, which the copy back brings home.
    element_info[362].current_change_page = 2;
    SetNumChangePages(element_info[362], 3);
    LevelFileBuilder b;
    b.U16(3).U16(361).U16(8).U16(100).U16(1).U16(362).U16(119);
    EXPECT_TRUE(LoadChunk("CUS2", b.bytes));
    EXPECT_EQ(int32_t{element_info[361].change_page[0].target_element}, 80);
    EXPECT_EQ(int32_t{element_info[362].change_page[2].target_element}, 616);
    EXPECT_EQ(int32_t{element_info[362].change_page[0].target_element}, 0);
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: invalid custom element number 100"});
}

TEST_F(LegacyChunkTest, Cus3ReadsOneEntryPerCustomElement) {
    LevelFileBuilder b;
    b.U16(2).Raw(Cus3Entry(370)).Raw(Cus3Entry(371));
    ASSERT_EQ(b.bytes.size(), 2u + 2 * 134);
    EXPECT_TRUE(LoadChunk("CUS3", b.bytes));
    EXPECT_TRUE(log.lines.empty());
    for (int e : {370, 371}) {
        const ElementInfo& r = element_info[e];
        EXPECT_EQ(StrView(r.description), "Old Rock");
        // Read as 0xA1B2C3D4; P3 follows from P4, and P7 is cleared because
        // the chunk sets no can_change.
        EXPECT_EQ(uint32_t{r.properties[0]}, DerivedCustomBits(0xA1B2C3D4u, false));
        EXPECT_EQ(int{r.use_gfx_element}, 1);
        EXPECT_EQ(int32_t{r.gfx_element}, 80);
        EXPECT_EQ(int32_t{r.collect_score_initial}, 25);
        EXPECT_EQ(int32_t{r.collect_count_initial}, 2);
        EXPECT_EQ(int32_t{r.push_delay_fixed}, 0x0102);
        EXPECT_EQ(int32_t{r.push_delay_random}, 0x0203);
        EXPECT_EQ(int32_t{r.move_delay_fixed}, 0x0304);
        EXPECT_EQ(int32_t{r.move_delay_random}, 0x0405);
        EXPECT_EQ(int32_t{r.move_pattern}, 0x0506);
        EXPECT_EQ(int32_t{r.move_direction_initial}, 4);
        EXPECT_EQ(int32_t{r.move_stepsize}, 2);
        EXPECT_EQ(int32_t{r.content.e[2][1]}, 105);
        EXPECT_EQ(int32_t{r.slippery_type}, 6);
        EXPECT_EQ(int{r.modified_settings}, 1);
        const ElementChangeInfo& p = r.change_page[0];
        for (int ev = 0; ev < NUM_CHANGE_EVENTS; ++ev)
            EXPECT_EQ(int{p.has_event[ev]}, ev == 0 || ev == 2 || ev == 31 ? 1 : 0) << ev;
        EXPECT_EQ(int32_t{p.target_element}, 616);
        EXPECT_EQ(int32_t{p.delay_fixed}, 7);
        EXPECT_EQ(int32_t{p.delay_random}, 9);
        EXPECT_EQ(int32_t{p.delay_frames}, 11);
        EXPECT_EQ(int32_t{p.trigger_element}, 617);
        EXPECT_EQ(int{p.explode}, 1);
        EXPECT_EQ(int{p.use_target_content}, 0);
        EXPECT_EQ(int{p.only_if_complete}, 1);
        EXPECT_EQ(int{p.use_random_replace}, 0);
        EXPECT_EQ(int32_t{p.random_percentage}, 77);
        EXPECT_EQ(int32_t{p.replace_when}, 3);
        EXPECT_EQ(int32_t{p.target_content.e[0][2]}, 206);
        EXPECT_EQ(int32_t{p.trigger_player}, 15);  // not in the chunk: the reset page's default
    }
}

TEST_F(LegacyChunkTest, Cus3EntryForAnInvalidElementIsReportedAndSkipped) {
    // Element 100 is no custom element: nothing is written anywhere (not
    // into a stand-in element either), and the next entry is read in step.
    element_info[841].description = StrCreate("internal");
    LevelFileBuilder b;
    b.U16(2).Raw(Cus3Entry(100)).Raw(Cus3Entry(400));
    EXPECT_TRUE(LoadChunk("CUS3", b.bytes));
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: invalid custom element number 100"});
    for (int e : {100, 841, 360, 615}) {
        EXPECT_EQ(uint32_t{element_info[e].properties[0]}, 0u) << e;
        EXPECT_EQ(int{element_info[e].modified_settings}, 0) << e;
    }
    EXPECT_EQ(StrView(element_info[841].description), "internal");
    EXPECT_EQ(uint32_t{element_info[841].change}, 0u);
    EXPECT_EQ(StrView(element_info[400].description), "Old Rock");
    EXPECT_EQ(int32_t{element_info[400].change_page[0].target_element}, 616);
}

TEST_F(LegacyChunkTest, ChangeSettingsOfAnElementWithoutAPageAreDropped) {
    // A custom element whose change token names no page (never reset):
    // a warning, its other settings are still read, nothing is written
    // through the token.
    element_info[380].change = 0;
    element_info[381].change = 0xFF000000u;  // an unregistered table
    LevelFileBuilder b;
    b.U16(1).Raw(Cus3Entry(380));
    EXPECT_TRUE(LoadChunk("CUS3", b.bytes));
    LevelFileBuilder c;
    c.U16(1).U16(381).U16(8);
    EXPECT_TRUE(LoadChunk("CUS2", c.bytes));
    const std::vector<std::string> expected = {
        "WARNING: element 380 has no current change page, its change settings are dropped",
        "WARNING: element 381 has no current change page, its change settings are dropped",
    };
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(StrView(element_info[380].description), "Old Rock");
    EXPECT_EQ(int32_t{element_info[380].slippery_type}, 6);
    for (int e : {380, 381}) EXPECT_EQ(int32_t{element_info[e].change_page[0].target_element}, 0);
}

TEST_F(LegacyChunkTest, Cus1To3BodiesMustMatchTheirCount) {
    struct SizeCase { const char* name; Bytes body; };
    const SizeCase cases[] = {
        {"CUS1", {0, 2, 1, 104, 0, 0, 0, 1}},  // two entries announced, one there
        {"CUS2", {0, 1, 1, 104}},
        {"CUS3", {0, 1, 1, 104, 0, 0}},
        {"CUS1", {0, 0, 9}},
        {"CUS2", {0}},  // too short for the count
        {"CUS3", {}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        EXPECT_TRUE(LoadChunk(c.name, c.body));
        EXPECT_EQ(log.lines, std::vector<std::string>{WrongSize(c.body.size(), c.name)});
        EXPECT_EQ(uint32_t{element_info[360].properties[0]}, 0u);
        EXPECT_EQ(int32_t{element_info[360].push_delay_fixed}, 0);
    }
}

TEST_F(LegacyChunkTest, Cus4ReadsAnElementWithItsChangePages) {
    const Bytes body = Cus4Body(400, 2);
    ASSERT_EQ(body.size(), 96u + 2 * 48);
    EXPECT_TRUE(LoadChunk("CUS4", body));
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    const ElementInfo& r = element_info[400];
    EXPECT_EQ(StrView(r.description), "Changer");
    // Read as 0x11223344; P11 and P10 follow from P12, and P7 is set
    // because the pages can change.
    EXPECT_EQ(uint32_t{r.properties[0]}, DerivedCustomBits(0x11223344u, true));
    EXPECT_EQ(DerivedCustomBits(0x11223344u, true), 0x11223FC4u);
    EXPECT_EQ(int32_t{r.ce_value_fixed_initial}, 500);
    EXPECT_EQ(int32_t{r.ce_value_random_initial}, 20);
    EXPECT_EQ(int{r.use_last_ce_value}, 1);
    EXPECT_EQ(int{r.use_gfx_element}, 1);
    EXPECT_EQ(int32_t{r.gfx_element}, 80);
    EXPECT_EQ(int32_t{r.collect_score_initial}, 9);
    EXPECT_EQ(int32_t{r.collect_count_initial}, 10);
    EXPECT_EQ(int32_t{r.drop_delay_fixed}, 21);
    EXPECT_EQ(int32_t{r.push_delay_fixed}, 22);
    EXPECT_EQ(int32_t{r.drop_delay_random}, 23);
    EXPECT_EQ(int32_t{r.push_delay_random}, 24);
    EXPECT_EQ(int32_t{r.move_delay_fixed}, 0x0506);
    EXPECT_EQ(int32_t{r.move_delay_random}, 0x0607);
    EXPECT_EQ(int32_t{r.move_pattern}, 0x00021234);  // high 16 bits from the later field
    EXPECT_EQ(int32_t{r.move_direction_initial}, 3);
    EXPECT_EQ(int32_t{r.move_stepsize}, 4);
    EXPECT_EQ(int32_t{r.slippery_type}, 5);
    EXPECT_EQ(int32_t{r.content.e[1][1]}, 304);
    EXPECT_EQ(int32_t{r.move_enter_element}, 32);
    EXPECT_EQ(int32_t{r.move_leave_element}, 9);
    EXPECT_EQ(int32_t{r.move_leave_type}, 2);
    EXPECT_EQ(int32_t{r.access_direction}, 15);
    EXPECT_EQ(int32_t{r.explosion_delay}, 16);
    EXPECT_EQ(int32_t{r.ignition_delay}, 17);
    EXPECT_EQ(int32_t{r.explosion_type}, 18);
    EXPECT_EQ(int{r.num_change_pages}, 2);
    EXPECT_EQ(int{r.modified_settings}, 1);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const ElementChangeInfo& page = r.change_page[p];
        for (int ev = 0; ev < NUM_CHANGE_EVENTS; ++ev)
            EXPECT_EQ(int{page.has_event[ev]}, ev == 0 || ev == 1 || ev == 32 || ev == 39 ? 1 : 0) << ev;
        EXPECT_EQ(int32_t{page.target_element}, 400 + p);
        EXPECT_EQ(int32_t{page.delay_fixed}, 1);
        EXPECT_EQ(int32_t{page.delay_random}, 2);
        EXPECT_EQ(int32_t{page.delay_frames}, 3);
        EXPECT_EQ(int32_t{page.trigger_element}, 80);
        EXPECT_EQ(int{page.explode}, 1);
        EXPECT_EQ(int{page.use_target_content}, 1);
        EXPECT_EQ(int{page.only_if_complete}, 0);
        EXPECT_EQ(int{page.use_random_replace}, 1);
        EXPECT_EQ(int32_t{page.random_percentage}, 40);
        EXPECT_EQ(int32_t{page.replace_when}, 2);
        EXPECT_EQ(int32_t{page.target_content.e[2][2]}, 400 + p + 8);
        EXPECT_EQ(int{page.can_change}, 1);
        EXPECT_EQ(int32_t{page.trigger_side}, 4);
        EXPECT_EQ(int32_t{page.trigger_player}, 8);
        EXPECT_EQ(int{page.has_action}, 1);
        EXPECT_EQ(int32_t{page.action_type}, 5);
        EXPECT_EQ(int32_t{page.action_mode}, 6);
        EXPECT_EQ(int32_t{page.action_arg}, 0x1234);
    }
    EXPECT_EQ(uint32_t{r.change_page[0].trigger_page}, 8u);  // byte 3
    EXPECT_EQ(uint32_t{r.change_page[1].trigger_page}, 0xFFFFFFFFu);  // byte 255
}

TEST_F(LegacyChunkTest, Cus4SizesCountsAndNumbersFromAHostileFile) {
    // Two pages announced in a one-page body: 101 bytes skipped after the
    // count, 192 reported.
    EXPECT_TRUE(LoadChunk("CUS4", Cus4Body(401, 1, 2)));
    EXPECT_EQ(log.lines, std::vector<std::string>{WrongSize(144, "CUS4")});
    EXPECT_EQ(int{element_info[401].modified_settings}, 0);

    // No custom element: reported, the whole body skipped.
    log.lines.clear();
    EXPECT_TRUE(LoadChunk("CUS4", Cus4Body(624, 1)));
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: invalid custom element number 624"});
    EXPECT_EQ(uint32_t{element_info[624].description}, 0u);

    // 40 pages: all read, the first 33 kept.
    log.lines.clear();
    Bytes many = Cus4Body(402, 40);
    EXPECT_TRUE(LoadChunk("CUS4", many));
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "WARNING: custom element 402 has 40 change pages, only the first 33 are kept"});
    EXPECT_EQ(int{element_info[402].num_change_pages}, 33);
    EXPECT_EQ(int32_t{element_info[402].change_page[32].target_element}, 432);

    // A trigger page byte without a bit keeps the default (every page).
    log.lines.clear();
    Bytes odd = Cus4Body(403, 1);
    odd[96 + 41] = 40;
    EXPECT_TRUE(LoadChunk("CUS4", odd));
    EXPECT_EQ(log.lines, std::vector<std::string>{"WARNING: invalid trigger page 40 of element 403 ignored"});
    EXPECT_EQ(uint32_t{element_info[403].change_page[0].trigger_page}, 0xFFFFFFFFu);
    EXPECT_EQ(int32_t{element_info[403].change_page[0].action_type}, 5);
}

TEST_F(LegacyChunkTest, Grp1GroupElements) {
    ASSERT_EQ(Grp1Body(627, 3).size(), 74u);
    EXPECT_TRUE(LoadChunk("GRP1", Grp1Body(627, 3)));
    EXPECT_TRUE(log.lines.empty());
    const ElementInfo& r = element_info[627];
    EXPECT_EQ(StrView(r.description), "Walls");
    EXPECT_EQ(int32_t{r.group.num_elements}, 3);
    EXPECT_EQ(int{r.use_gfx_element}, 1);
    EXPECT_EQ(int32_t{r.gfx_element}, 80);
    EXPECT_EQ(int32_t{r.group.choice_mode}, 2);
    EXPECT_EQ(int32_t{r.group.element[0]}, 360);
    EXPECT_EQ(int32_t{r.group.element[1]}, 32);
    EXPECT_EQ(int32_t{r.group.element[15]}, 375);
    EXPECT_EQ(int{r.modified_settings}, 1);

    // More members than a group holds: the count is cut to 16.
    EXPECT_TRUE(LoadChunk("GRP1", Grp1Body(628, 200)));
    EXPECT_EQ(log.lines, std::vector<std::string>{"WARNING: group element 628 has 200 members, only the first 16 are kept"});
    EXPECT_EQ(int32_t{element_info[628].group.num_elements}, 16);

    // No group element: reported and skipped.
    log.lines.clear();
    EXPECT_TRUE(LoadChunk("GRP1", Grp1Body(360, 1)));
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: invalid group element number 360"});
    EXPECT_EQ(uint32_t{element_info[360].description}, 0u);

    // Another size than the layout's: skipped and reported, the next
    // chunk is still found.
    log.lines.clear();
    Bytes longer = Grp1Body(629, 1);
    longer.resize(90, 0x41);
    EXPECT_TRUE(LoadChunk("GRP1", longer));
    EXPECT_EQ(log.lines, std::vector<std::string>{WrongSize(90, "GRP1")});
    EXPECT_EQ(int{element_info[629].modified_settings}, 0);
}

TEST_F(LegacyChunkTest, BodiesTooShortForTheirFixedPartStayInsideTheChunk) {
    struct ShortCase { const char* name; Bytes body; };
    const ShortCase cases[] = {
        {"CNT3", {2, 110, 0, 5, 10}},
        {"CUS4", {1}},
        {"CUS4", {1, 144, 0x41, 0x42, 0x43}},  // custom element 400, cut before the page count
        {"GRP1", {}},
        {"GRP1", {2, 115, 0x41}},  // group element 627
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        EXPECT_TRUE(LoadChunk(c.name, c.body));
        EXPECT_EQ(log.lines, std::vector<std::string>{WrongSize(c.body.size(), c.name)});
    }
    EXPECT_EQ(uint32_t{element_info[400].description}, 0u);
    EXPECT_EQ(uint32_t{element_info[627].description}, 0u);
}

TEST_F(LegacyChunkTest, TruncationInsideAnyLegacyChunkIsALoadException) {
    LevelFileBuilder full;
    LevelFileBuilder cnt2;
    cnt2.U16(11).U8(1).Raw(Bytes(13, 0));
    for (int c = 0; c < 8; ++c) Content16(cnt2, 1);
    LevelFileBuilder cus1, cus2, cus3, cnt3, cont;
    cus1.U16(1).U16(360).U32(1);
    cus2.U16(1).U16(360).U16(1);
    cus3.U16(1).Raw(Cus3Entry(361));
    cnt3.U16(620).U16(2).U8(1).U8(1).Raw(Bytes(10, 0)).Text("ab");
    cont.U8(0).U8(1).U16(0).Raw(Bytes(72, 1));
    full.TextHeader("1.4")
        .Chunk("HEAD", HeadBody())
        .Chunk("CONT", cont.bytes)
        .Chunk("CNT2", cnt2.bytes)
        .Chunk("CNT3", cnt3.bytes)
        .Chunk("CUS1", cus1.bytes)
        .Chunk("CUS2", cus2.bytes)
        .Chunk("CUS3", cus3.bytes)
        .Chunk("CUS4", Cus4Body(362, 1))
        .Chunk("GRP1", Grp1Body(624, 2));
    const std::vector<uint8_t>& bytes = full.bytes;
    ASSERT_TRUE(Load(bytes));
    ASSERT_TRUE(log.lines.empty()) << log.lines[0];
    for (size_t len = 38; len < bytes.size(); ++len) {
        SCOPED_TRACE(len);
        log.lines.clear();
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(len));
        bool atBoundary = len == 38;
        for (size_t start : full.chunkStarts) atBoundary = atBoundary || start == len;
        EXPECT_EQ(Load(cut), atBoundary);
        if (atBoundary) {
            EXPECT_TRUE(log.lines.empty());
        } else {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].rfind("ERROR: Load exception: Read past end of file; x.level, filepos " +
                                             std::to_string(len),
                                         0),
                      0u)
                << log.lines[0];
        }
    }
}
