#include "level/micro_chunks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/exceptions.h"
#include "micro_test_support.h"

using namespace micro_test;

namespace {
class MicroChunkTest : public LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        ApplyConfigDefaults(ConfigList_INFO, ConfigList_INFO_High);
        ApplyConfigDefaults(ConfigList_GRPX, ConfigList_GRPX_High);
    }
    int64_t Load(const Bytes& b, const LevelFileConfigInfo* list, int high, int32_t owner = OWNER_ENTITY) {
        return LoadLevel_MicroChunk(OpenBytes(file, b), list, high, owner, 77);
    }
    TByteFile file;
};
}  // namespace

TEST_F(MicroChunkTest, FixedSizeValues) {
    WorkLevel.fieldx = 0;
    EXPECT_EQ(Load(Bytes().u8(0x41).u16(64), ConfigList_INFO, ConfigList_INFO_High), 3);
    EXPECT_EQ(+WorkLevel.fieldx, 64);

    EXPECT_EQ(Load(Bytes().u8(0x81).u32(0x12345678), ConfigList_INFO, ConfigList_INFO_High), 5);
    EXPECT_EQ(+WorkLevel.can_move_into_acid_bits, 0x12345678);

    // An 8-bit value replaces only the low byte of a wider field, and the
    // writer writes that byte back.
    WorkLevel.dont_collide_with_bits = 2147483647;
    EXPECT_EQ(Load(Bytes().u8(0x07).u8(3), ConfigList_INFO, ConfigList_INFO_High), 2);
    EXPECT_EQ(+WorkLevel.dont_collide_with_bits, 2147483395);
    EXPECT_EQ(WrittenEntry(ConfigList_INFO[10], false), (std::vector<uint8_t>{0x07, 3}));

    // Any non-zero byte is true for a boolean.
    EXPECT_EQ(Load(Bytes().u8(0x05).u8(0x80), ConfigList_INFO, ConfigList_INFO_High), 2);
    EXPECT_EQ(+WorkLevel.em_slippery_gems, 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MicroChunkTest, ElementValuesAreMapped) {
    ApplyConfigDefaults(ConfigList_ELEM, ConfigList_ELEM_High);
    EXPECT_EQ(Load(Bytes().u8(0x41).u16(5), ConfigList_ELEM, ConfigList_ELEM_High, 81), 3);
    EXPECT_EQ(+WorkLevel.start_element[1], 616);
    EXPECT_EQ(Load(Bytes().u8(0x42).u16(900), ConfigList_ELEM, ConfigList_ELEM_High, 81), 3);
    EXPECT_EQ(+WorkLevel.artwork_element[1], 656);
    // The owner picks the entry: the same id for player 83.
    EXPECT_EQ(Load(Bytes().u8(0x41).u16(8), ConfigList_ELEM, ConfigList_ELEM_High, 83), 3);
    EXPECT_EQ(+WorkLevel.start_element[3], 80);
    EXPECT_EQ(+WorkLevel.start_element[2], 82);
}

TEST_F(MicroChunkTest, MapMicroChunkElement) {
    const std::pair<int32_t, int32_t> cases[] = {{5, 616}, {119, 616}, {8, 80}, {207, 617}, {208, 618}, {209, 619},
                                                 {210, 0}, {296, 620}, {731, 731}, {732, 656}, {65535, 656},
                                                 {0, 0}, {32, 32}, {360, 360}};
    for (auto [in, out] : cases) EXPECT_EQ(MapMicroChunkElement(in), out) << in;
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MicroChunkTest, ElementLists) {
    // Two entities: 5 is mapped to 616; elements 2..15 keep their values.
    for (int i = 0; i < 16; ++i) WorkGroup.element[i] = 1000 + i;
    EXPECT_EQ(Load(Bytes().u8(0xC2).u16(4).u16(5).u16(300), ConfigList_GRPX, ConfigList_GRPX_High), 7);
    EXPECT_EQ(+WorkGroup.num_elements, 2);
    EXPECT_EQ(+WorkGroup.element[0], 616);
    EXPECT_EQ(+WorkGroup.element[1], 300);
    EXPECT_EQ(+WorkGroup.element[2], 1002);
    EXPECT_EQ(+WorkGroup.element[15], 1015);

    // 20 entities: cut to 16 with a warning, all 40 value bytes consumed.
    Bytes twenty;
    twenty.u8(0xC2).u16(40);
    for (int i = 0; i < 20; ++i) twenty.u16(static_cast<uint32_t>(100 + i));
    twenty.u8(0x02).u8(7);  // the next micro chunk
    EXPECT_EQ(Load(twenty, ConfigList_GRPX, ConfigList_GRPX_High), 43);
    EXPECT_EQ(+WorkGroup.num_elements, 16);
    EXPECT_EQ(+WorkGroup.element[15], 115);
    EXPECT_TRUE(Logged("WARNING: truncating number of entities for element -1 from 20 to 16"));
    EXPECT_EQ(Read8(file), 0x02);

    // An empty list: one entity kept, with a warning; in hexadecimal text
    // the count becomes 0 without a message.
    log.lines.clear();
    EXPECT_EQ(Load(Bytes().u8(0xC2).u16(0), ConfigList_GRPX, ConfigList_GRPX_High), 3);
    EXPECT_EQ(+WorkGroup.num_elements, 1);
    EXPECT_TRUE(Logged("WARNING: found empty list of entities for element -1"));
    log.lines.clear();
    EXPECT_EQ(SetLevel_MicroChunk("C20000", ConfigList_GRPX, ConfigList_GRPX_High, OWNER_ENTITY, 624), "");
    EXPECT_EQ(+WorkGroup.num_elements, 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MicroChunkTest, ContentListsAndTheConstantCount) {
    ApplyConfigDefaults(ConfigList_CUSX, ConfigList_CUSX_High);
    Bytes content;
    content.u8(0xC2).u16(18);
    for (int k = 0; k < 9; ++k) content.u16(static_cast<uint32_t>(k == 4 ? 5 : 10 + k));
    EXPECT_EQ(Load(content, ConfigList_CUSX, ConfigList_CUSX_High), 21);
    // Cells are stored row by row: byte entity 1 is x 1, y 0.
    EXPECT_EQ(+WorkElement.content.e[1][0], 11);
    EXPECT_EQ(+WorkElement.content.e[0][1], 13);
    EXPECT_EQ(+WorkElement.content.e[1][1], 616);
    EXPECT_EQ(+WorkElement.content.e[2][2], 18);

    // An empty content list from hexadecimal text leaves the count of one
    // whole content at 1, so the content is still written later.
    EXPECT_EQ(SetLevel_MicroChunk("C20000", ConfigList_CUSX, ConfigList_CUSX_High, OWNER_ENTITY, 360), "");
    EXPECT_EQ(ReadConfCount(ConfigList_CUSX[26].count_target), 1);
    std::vector<uint8_t> saved = content.v;
    saved[3 + 2 * 4] = 616 >> 8;  // the mapped cell
    saved[3 + 2 * 4 + 1] = 616 & 0xFF;
    EXPECT_EQ(WrittenEntry(ConfigList_CUSX[26], false), saved);
}

TEST_F(MicroChunkTest, Strings) {
    ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
    EXPECT_EQ(+WorkEnvelope.xsize, 30);
    EXPECT_EQ(+WorkEnvelope.ysize, 20);
    EXPECT_EQ(Str(WorkEnvelope.text), "");
    EXPECT_EQ(WorkStringLength, -1);

    EXPECT_EQ(Load(Bytes().u8(0xC1).u16(5).text("hello"), ConfigList_NOTE, ConfigList_NOTE_High), 8);
    EXPECT_EQ(Str(WorkEnvelope.text), "hello");
    EXPECT_EQ(WorkStringLength, 5);
    // An empty text is no empty list: no warning.
    EXPECT_EQ(Load(Bytes().u8(0xC1).u16(0), ConfigList_NOTE, ConfigList_NOTE_High), 3);
    EXPECT_EQ(Str(WorkEnvelope.text), "");
    EXPECT_EQ(WorkStringLength, 0);
    EXPECT_TRUE(log.lines.empty());

    // A description longer than 32 characters is cut (with the warning).
    ApplyConfigDefaults(ConfigList_CUSX, ConfigList_CUSX_High);
    EXPECT_EQ(Load(Bytes().u8(0xC1).u16(40).text(std::string(40, 'd')), ConfigList_CUSX, ConfigList_CUSX_High), 43);
    EXPECT_EQ(Str(WorkElement.description), std::string(32, 'd'));
    EXPECT_EQ(log.lines.size(), 1u);
    ApplyConfigDefaults(ConfigList_CUSX, ConfigList_CUSX_High);
    ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
}

TEST_F(MicroChunkTest, UnknownIdsAndIdZero) {
    // An unknown id is consumed with its value and reported.
    EXPECT_EQ(Load(Bytes().u8(0x9F).u32(1), ConfigList_INFO, ConfigList_INFO_High), 5);
    EXPECT_TRUE(Logged("WARNING: cannot load micro chunk '159' value for element 77"));
    EXPECT_EQ(Load(Bytes().u8(0xFF).u16(3).u8(1).u8(2).u8(3), ConfigList_INFO, ConfigList_INFO_High), 6);
    EXPECT_TRUE(Logged("WARNING: cannot load micro chunk '255' value for element 77"));
    // A known id of another owner is unknown for this one.
    log.lines.clear();
    EXPECT_EQ(Load(Bytes().u8(0x01).u8(1), ConfigList_ELEM, ConfigList_ELEM_High, 81), 2);
    EXPECT_EQ(log.lines.size(), 1u);

    // Id 0 ends the chunk: the result is the read position.
    TByteFile f;
    f.OpenReadMemory({9, 9, 9, 0, 1});
    SkipBytes(f, 3);
    EXPECT_EQ(LoadLevel_MicroChunk(f, ConfigList_INFO, ConfigList_INFO_High, OWNER_ENTITY, -1), 4);
    EXPECT_TRUE(Logged("ERROR: MicroChunk conf_type = 0 at 4"));
}

TEST_F(MicroChunkTest, ShortFilesRaise) {
    // A byte count beyond the end of the file is a broken file.
    EXPECT_THROW(Load(Bytes().u8(0xC1).u16(10).text("abc"), ConfigList_NOTE, ConfigList_NOTE_High), EInOutError);
    try {
        Load(Bytes().u8(0xC2).u16(4).u16(1), ConfigList_GRPX, ConfigList_GRPX_High);
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Read past end of file");
    }
    EXPECT_THROW(Load(Bytes().u8(0x81).u16(1), ConfigList_INFO, ConfigList_INFO_High), EInOutError);
    EXPECT_THROW(Load(Bytes().u8(0xC1), ConfigList_NOTE, ConfigList_NOTE_High), EInOutError);
}

TEST_F(MicroChunkTest, HexadecimalText) {
    // Five bytes: the first micro chunk takes six digits, the rest remains.
    WorkLevel.game_engine_type = 9;
    std::string rest = SetLevel_MicroChunk("4100400100", ConfigList_INFO, ConfigList_INFO_High, OWNER_ENTITY, -1);
    EXPECT_EQ(rest, "0100");
    EXPECT_EQ(+WorkLevel.fieldx, 64);
    EXPECT_EQ(SetLevel_MicroChunk(rest, ConfigList_INFO, ConfigList_INFO_High, OWNER_ENTITY, -1), "");
    EXPECT_EQ(+WorkLevel.game_engine_type, 0);

    // Lower-case digits; a 32-bit value.
    EXPECT_EQ(SetLevel_MicroChunk("81deadbeef", ConfigList_INFO, ConfigList_INFO_High, OWNER_ENTITY, -1), "");
    EXPECT_EQ(static_cast<uint32_t>(WorkLevel.can_move_into_acid_bits), 0xDEADBEEFu);

    // An unknown fixed-size id is reported and skipped; an unknown
    // bytes-class id drops the rest of the text without a message.
    EXPECT_EQ(SetLevel_MicroChunk("1F054242", ConfigList_INFO, ConfigList_INFO_High, OWNER_ENTITY, 5), "4242");
    EXPECT_TRUE(Logged("WARNING: cannot load micro chunk '31' value for element 5"));
    log.lines.clear();
    EXPECT_EQ(SetLevel_MicroChunk("C30001AA410040", ConfigList_INFO, ConfigList_INFO_High, OWNER_ENTITY, 5), "");
    EXPECT_TRUE(log.lines.empty());

    // Id 0 ends the text.
    EXPECT_EQ(SetLevel_MicroChunk("00414243", ConfigList_INFO, ConfigList_INFO_High, OWNER_ENTITY, 5), "");
    EXPECT_TRUE(Logged("ERROR: SetLevel_MicroChunk conf_type = 0 at 414243"));
}

TEST_F(MicroChunkTest, HexadecimalTextErrors) {
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"", "'$' is not a valid integer value"},
        {"4G0040", "'$4G' is not a valid integer value"},
        {"41zz40", "'$zz40' is not a valid integer value"},
        {"41", "'$' is not a valid integer value"},            // the value is missing
        {"C1000568656C", "'$' is not a valid integer value"},  // two of five bytes missing
        {"41-1", "'$-1' is not a valid integer value"},
        {"41 001", "'$ 001' is not a valid integer value"},
    };
    ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
    for (const Case& c : cases) {
        try {
            SetLevel_MicroChunk(c.text, c.text[0] == 'C' ? ConfigList_NOTE : ConfigList_INFO,
                                c.text[0] == 'C' ? ConfigList_NOTE_High : ConfigList_INFO_High, OWNER_ENTITY, -1);
            ADD_FAILURE() << c.text;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
    // A value cut short by the end of the text takes the digits there are.
    EXPECT_EQ(SetLevel_MicroChunk("41004", ConfigList_INFO, ConfigList_INFO_High, OWNER_ENTITY, -1), "");
    EXPECT_EQ(+WorkLevel.fieldx, 4);
}

TEST_F(MicroChunkTest, TakeHexValue) {
    std::string_view t = "0A1b2C3d4E";
    EXPECT_EQ(TakeHexValue(t, 1), 0x0Au);
    EXPECT_EQ(TakeHexValue(t, 2), 0x1B2Cu);
    EXPECT_EQ(t, "3d4E");
    EXPECT_EQ(TakeHexValue(t, 4), 0x3D4Eu);
    EXPECT_EQ(t, "");
    t = "FFFFFFFF";
    EXPECT_EQ(TakeHexValue(t, 4), 0xFFFFFFFFu);
}

TEST_F(MicroChunkTest, SaveModes) {
    // At the default: a save-if-changed entry writes nothing, an always
    // saved one writes its id and value.
    ApplyConfigDefaults(ConfigList_INFO, ConfigList_INFO_High);
    EXPECT_TRUE(WrittenEntry(ConfigList_INFO[7], false).empty());
    EXPECT_EQ(WrittenEntry(ConfigList_INFO[1], false), (std::vector<uint8_t>{0x41, 0, 64}));
    // A never-saved entry stays unwritten whatever its value.
    ApplyConfigDefaults(ConfigList_ELEM, ConfigList_ELEM_High);
    WorkLevel.score[14] = 99;
    EXPECT_TRUE(WrittenEntry(ConfigList_ELEM[87], true).empty());
    // With the element in front (ELEM).
    WorkLevel.amoeba_speed = 0x1234;
    EXPECT_EQ(WrittenEntry(ConfigList_ELEM[49], true), (std::vector<uint8_t>{0, 52, 0x42, 0x12, 0x34}));
    // The end entry writes nothing.
    EXPECT_TRUE(WrittenEntry(ConfigList_INFO[ConfigList_INFO_High], false).empty());
}

// An entry of a narrower class is written when the bytes it carries differ
// from the default's, which is exactly when reading it back gives anything
// but the default: dont_collide_with_bits (8-bit id 0x07, default
// 2147483647) and fieldx (16-bit id 0x41, default 64).
TEST_F(MicroChunkTest, NarrowEntriesAreWrittenWhenTheirBytesDifferFromTheDefault) {
    struct Case { int entry; int32_t value; std::vector<uint8_t> written; };
    const Case cases[] = {
        {10, 2147483647, {}},
        {10, 255, {}},           // the default's low byte: reads back as the default
        {10, -1, {}},
        {10, 3, {0x07, 3}},
        {10, 0x7FFFFF03, {0x07, 3}},
        {1, 64, {0x41, 0, 64}},  // always saved
        {1, 0x10040, {0x41, 0, 64}},
    };
    for (const Case& c : cases) {
        ApplyConfigDefaults(ConfigList_INFO, ConfigList_INFO_High);
        std::memcpy(ConfFieldAddress(ConfigList_INFO[c.entry].target), &c.value, sizeof c.value);
        EXPECT_EQ(WrittenEntry(ConfigList_INFO[c.entry], false), c.written)
            << "entry " << c.entry << " value " << c.value;
    }
}

TEST_F(MicroChunkTest, SaveBoundsCountsFromScripts) {
    // A script can store any count: the writer keeps to the list's room.
    ApplyConfigDefaults(ConfigList_ELEM, ConfigList_ELEM_High);
    WorkLevel.num_android_clone_elements = 1000;
    WorkLevel.android_clone_element[15] = 44;
    std::vector<uint8_t> out = WrittenEntry(ConfigList_ELEM[78], false);
    ASSERT_EQ(out.size(), 3u + 32);
    EXPECT_EQ(+out[1], 0);
    EXPECT_EQ(+out[2], 32);
    EXPECT_EQ(out.back(), 44);
    WorkLevel.num_yamyam_contents = -5;
    EXPECT_TRUE(WrittenEntry(ConfigList_ELEM[51], false).empty());

    // A text longer than the 16-bit count can say is cut to 65535 bytes, so
    // count and bytes agree.
    ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
    WorkEnvelope.text = ReplaceString(WorkEnvelope.text, std::string(70000, 'x'));
    out = WrittenEntry(ConfigList_NOTE[2], false);
    ASSERT_EQ(out.size(), 3u + 65535);
    EXPECT_EQ(+out[1], 0xFF);
    EXPECT_EQ(+out[2], 0xFF);
    ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
}

TEST_F(MicroChunkTest, DescriptionDefaultFollowsTheSharedText) {
    SetDefaultDescriptionText("custom element 9");
    ApplyConfigDefaults(ConfigList_CUSX, ConfigList_CUSX_High);
    EXPECT_EQ(Str(WorkElement.description), "custom element 9");
    EXPECT_TRUE(WrittenEntry(ConfigList_CUSX[0], false).empty());
    WorkElement.description = ReplaceString(WorkElement.description, "mine");
    EXPECT_EQ(WrittenEntry(ConfigList_CUSX[0], false).size(), 7u);
    SetDefaultDescriptionText("");
    ApplyConfigDefaults(ConfigList_CUSX, ConfigList_CUSX_High);
    EXPECT_EQ(Str(WorkElement.description), "");
}

TEST_F(MicroChunkTest, HelperSizes) {
    EXPECT_EQ(ConfValueSize(0x00), 1);
    EXPECT_EQ(ConfValueSize(0x40), 2);
    EXPECT_EQ(ConfValueSize(0x80), 4);
    EXPECT_EQ(ConfValueSize(0xC0), 0);
    EXPECT_EQ(ListEntitySize(TYPE_ELEMENT), 2);
    EXPECT_EQ(ListEntitySize(TYPE_ELEMENT_LIST), 2);
    EXPECT_EQ(ListEntitySize(TYPE_CONTENT), 18);
    EXPECT_EQ(ListEntitySize(TYPE_CONTENT_LIST), 18);
    EXPECT_EQ(ListEntitySize(TYPE_STRING), 1);
    const std::vector<uint8_t> bytes = {0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(ListElementAt(bytes, 1), 0x0203);
    EXPECT_EQ(ListContentCellAt(bytes, 1, 2, 0), 0x0100);  // entity 9 + 0 * 3 + 2
}
