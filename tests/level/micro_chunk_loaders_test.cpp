#include "level/micro_chunk_loaders.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/exceptions.h"
#include "level/change_page_ref.h"
#include "level/config_lists.h"
#include "level/level_defaults.h"
#include "micro_test_support.h"

using namespace micro_test;

namespace {
using Loader = int64_t (*)(TByteFile&, int64_t, LevelInfo&);

class ChunkLoaderTest : public LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        InitLevel(*lvl, *elems);
        // The loaders fill the reader's working table.
        for (int e : {0, 32, 360, 361, 624}) ClearElement(*lvl, WorkElements, e);
    }
    // Runs a loader on body with the chunk size of body, followed in the
    // file by the bytes of after.
    int64_t Run(Loader loader, const Bytes& body, const Bytes& after = Bytes()) {
        Bytes all = body;
        all.add(after);
        return loader(OpenBytes(file, all), body.size(), *lvl);
    }
    OwnLevel lvl;
    OwnElements elems;
    TByteFile file;
};

// A page marker micro chunk.
Bytes Marker(int page) { return Bytes().u8(0x01).u8(static_cast<uint32_t>(page)); }
}  // namespace

TEST_F(ChunkLoaderTest, InfoStopsAtTheChunkSize) {
    Bytes body;
    body.u8(0x41).u16(100).u8(0x42).u16(50).u8(0x43).u16(999).u8(0x02).u8(1).u8(0x81).u32(7);
    EXPECT_EQ(Run(LoadLevel_INFO, body, Bytes().u8(0x44).u16(5)), body.size());
    EXPECT_EQ(+lvl->fieldx, 100);
    EXPECT_EQ(+lvl->fieldy, 50);
    EXPECT_EQ(+lvl->time, 999);
    EXPECT_EQ(+lvl->use_step_counter, 1);
    EXPECT_EQ(+lvl->can_move_into_acid_bits, 7);
    EXPECT_EQ(+lvl->gems_needed, 0);  // the byte after the chunk is not read
    EXPECT_EQ(file.Position(), body.size());
    EXPECT_EQ(Str(lvl->name), "nameless level");  // the rest of the level is kept

    // An empty chunk reads nothing.
    EXPECT_EQ(Run(LoadLevel_INFO, Bytes(), Bytes().u8(0x41).u16(7)), 0);
    EXPECT_EQ(+lvl->fieldx, 100);

    // A micro chunk that runs over the size makes the sum larger, which the
    // reader reports as a wrong size.
    Bytes over;
    over.u8(0x41).u16(64);
    EXPECT_EQ(LoadLevel_INFO(OpenBytes(file, over), 2, *lvl), 3);
}

// The working copy the level settings are read into leaves the playfield
// out: no micro chunk of INFO, ELEM or CONF reaches it, and it stays as it
// was while the settings around it change.
TEST_F(ChunkLoaderTest, LevelSettingsNeverReachThePlayfield) {
    constexpr uint32_t first = offsetof(LevelInfo, field), end = first + sizeof(LevelInfo::field);
    struct List { const char* name; const LevelFileConfigInfo* entries; int high; };
    const List lists[] = {{"INFO", ConfigList_INFO, ConfigList_INFO_High},
                          {"ELEM", ConfigList_ELEM, ConfigList_ELEM_High},
                          {"CONF", ConfigList_CONF, ConfigList_CONF_High}};
    for (const List& list : lists) {
        for (int i = 0; i <= list.high && list.entries[i].value_type != TYPE_END; ++i) {
            for (const ConfField& f : {list.entries[i].target, list.entries[i].count_target}) {
                if (f.record != ConfRecord::Level) continue;
                EXPECT_TRUE(f.offset + f.size <= first || f.offset >= end) << list.name << " entry " << i;
            }
        }
    }
    lvl->field[3][4] = 77;
    lvl->field[127][127] = 12;
    Bytes body;
    body.u8(0x41).u16(100).u8(0x43).u16(999);
    EXPECT_EQ(Run(LoadLevel_INFO, body), body.size());
    EXPECT_EQ(+lvl->fieldx, 100);
    EXPECT_EQ(+lvl->time, 999);
    EXPECT_EQ(lvl->field[3][4], 77);
    EXPECT_EQ(lvl->field[127][127], 12);
}

TEST_F(ChunkLoaderTest, ElemReadsAnElementBeforeEachMicroChunk) {
    Bytes body;
    body.u16(80).u8(0x02).u8(0);        // sp_block_last_field
    body.u16(8).u8(0x07).u8(2);         // file number 8 is player 80: step size
    body.u16(83).u8(0x42).u16(119);     // artwork of player 83, mapped
    body.u16(11).u8(0xC1).u16(18);      // one yamyam content
    for (int k = 0; k < 9; ++k) body.u16(static_cast<uint32_t>(k));
    body.u16(900).u8(0x41).u16(1234);   // 900 stands for 656: score[14]
    EXPECT_EQ(Run(LoadLevel_ELEM, body), body.size());
    EXPECT_EQ(+lvl->sp_block_last_field, 0);
    EXPECT_EQ(+lvl->initial_player_stepsize[0], 2);
    EXPECT_EQ(+lvl->artwork_element[3], 616);
    EXPECT_EQ(+lvl->num_yamyam_contents, 1);
    EXPECT_EQ(+lvl->yamyam_content[0].e[1][0], 1);
    EXPECT_EQ(+lvl->yamyam_content[0].e[0][1], 3);
    EXPECT_EQ(+lvl->score[14], 1234);
    EXPECT_EQ(CountStartingWith("WARNING: invalid level element 900"), 1u);
    EXPECT_EQ(CountStartingWith("WARNING: cannot load"), 0u);
}

TEST_F(ChunkLoaderTest, ConfIsPlayerOneInTheOlderForm) {
    Bytes body;
    body.u16(80).u8(0x0D).u8(0).u16(80).u8(0x01).u8(3).u16(80).u8(0x41).u16(300);
    body.u16(81).u8(0x01).u8(5);  // only player 80 has settings here
    EXPECT_EQ(Run(LoadLevel_CONF, body), body.size());
    EXPECT_EQ(+lvl->continuous_snapping, 0);
    EXPECT_EQ(+lvl->initial_player_stepsize[0], 3);
    EXPECT_EQ(+lvl->start_element[0], 300);
    EXPECT_TRUE(Logged("WARNING: cannot load micro chunk '1' value for element 81"));
}

TEST_F(ChunkLoaderTest, NoteStoresIntoItsEnvelope) {
    struct Case { uint32_t fileNumber; int envelope; };
    // Numbers outside 620..623 store into envelope 620.
    const Case cases[] = {{620, 0}, {621, 1}, {623, 3}, {296, 0}, {0, 0}, {619, 0}, {624, 0}, {656, 0}, {900, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileNumber);
        InitLevel(*lvl, *elems);
        Bytes body;
        body.u16(c.fileNumber).u8(0x01).u8(12).u8(0xC1).u16(2).text("hi");
        EXPECT_EQ(Run(LoadLevel_NOTE, body), body.size());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(+lvl->envelope[i].xsize, i == c.envelope ? 12 : 30);
            EXPECT_EQ(Str(lvl->envelope[i].text), i == c.envelope ? "hi" : "");
        }
    }
}

// What a NOTE chunk leaves out is the default (the writer leaves out what
// equals the defaults), whatever the envelope read before it held.
TEST_F(ChunkLoaderTest, NoteStartsFromTheEnvelopeDefaults) {
    struct Note {
        uint32_t number;
        int xsize, ysize;  // written when not -1
        const char* text;  // written when not null
        int expectedX, expectedY;
        const char* expectedText;
    };
    const Note notes[] = {
        {620, 12, 5, "first", 12, 5, "first"},
        {621, -1, -1, "second", 30, 20, "second"},
        {622, 40, -1, nullptr, 40, 20, ""},
        {623, -1, 9, nullptr, 30, 9, ""},
        {620, -1, -1, nullptr, 30, 20, ""},
    };
    InitLevel(*lvl, *elems);
    for (const Note& n : notes) {
        SCOPED_TRACE(n.number);
        Bytes body;
        body.u16(n.number);
        if (n.xsize >= 0) body.u8(0x01).u8(uint8_t(n.xsize));
        if (n.ysize >= 0) body.u8(0x02).u8(uint8_t(n.ysize));
        if (n.text) body.u8(0xC1).u16(uint16_t(std::strlen(n.text))).text(n.text);
        EXPECT_EQ(Run(LoadLevel_NOTE, body), body.size());
        const EnvelopeInfo& read = lvl->envelope[n.number - 620];
        EXPECT_EQ(+read.xsize, n.expectedX);
        EXPECT_EQ(+read.ysize, n.expectedY);
        EXPECT_EQ(Str(read.text), n.expectedText);
    }
}

TEST_F(ChunkLoaderTest, CustomElementWithPages) {
    Bytes body;
    body.u16(361);
    body.u8(0xC1).u16(4).text("rock");
    body.u8(0x81).u32(0x10);             // properties[0]
    body.u8(0x4E).u16(20);               // explosion_delay
    body.u8(0x09).u8(2);                 // two pages
    body.add(Marker(0)).u8(0x02).u8(1).u8(0x81).u32(1u << 3 | 1u << 31);
    body.add(Marker(1)).u8(0x82).u32(1).u8(0x44).u16(99).u8(0xC1).u16(18);
    for (int k = 0; k < 9; ++k) body.u16(static_cast<uint32_t>(k == 8 ? 5 : 0));
    EXPECT_EQ(Run(LoadLevel_CUSX, body), body.size());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    ElementInfo& r = WorkElements[361];
    EXPECT_EQ(Str(r.description), "rock");
    EXPECT_EQ(+r.modified_settings, 1);
    EXPECT_EQ(+r.properties[0], 0x10u);
    EXPECT_EQ(+r.explosion_delay, 20);
    EXPECT_EQ(+r.num_change_pages, 2);
    EXPECT_EQ(+r.change_page[0].can_change, 1);
    EXPECT_EQ(+r.change_page[0].has_event[3], 1);
    EXPECT_EQ(+r.change_page[0].has_event[31], 1);
    EXPECT_EQ(+r.change_page[0].has_event[32], 0);
    EXPECT_EQ(+r.change_page[0].delay_frames, 50);
    EXPECT_EQ(+r.change_page[1].has_event[32], 1);
    EXPECT_EQ(+r.change_page[1].has_event[3], 0);
    EXPECT_EQ(+r.change_page[1].delay_frames, 99);
    EXPECT_EQ(+r.change_page[1].target_content.e[2][2], 616);
    EXPECT_EQ(+r.change_page[1].trigger_player, 15);
    // The element's current page is a page of the working table itself.
    EXPECT_EQ(ResolveChangePage(r.change), &WorkElements[361].change_page[0]);
}

TEST_F(ChunkLoaderTest, CustomElementDefaultsAndMissingCount) {
    // Without a description micro chunk the element gets its number as
    // description.
    Bytes body;
    body.u16(360).u8(0x09).u8(1).add(Marker(0));
    EXPECT_EQ(Run(LoadLevel_CUSX, body), body.size());
    EXPECT_EQ(Str(WorkElements[360].description), "custom element 1");

    // Without the page count: an error and one default page.
    WorkElements[360].change_page[0].delay_frames = 3;
    Bytes missing;
    missing.u16(360).u8(0x4E).u16(20);
    EXPECT_EQ(Run(LoadLevel_CUSX, missing), missing.size());
    EXPECT_TRUE(Logged("ERROR: LoadLevel_CUSX(): missing 'num_change_pages' for ''"));
    EXPECT_EQ(+WorkElements[360].num_change_pages, 1);
    EXPECT_EQ(+WorkElements[360].change_page[0].delay_frames, 50);
    EXPECT_EQ(+WorkElements[360].explosion_delay, 20);

    // A count of 0 keeps one page.
    Bytes zero;
    zero.u16(360).u8(0x09).u8(0).add(Marker(0));
    EXPECT_EQ(Run(LoadLevel_CUSX, zero), zero.size());
    EXPECT_EQ(+WorkElements[360].num_change_pages, 1);
}

TEST_F(ChunkLoaderTest, HostilePageCountsAndMarkers) {
    struct Case { uint32_t count; int kept; bool warns; };
    const Case cases[] = {{33, 33, false}, {34, 33, true}, {127, 33, true}, {200, 33, true}, {254, 33, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        log.lines.clear();
        Bytes body;
        body.u16(360).u8(0x09).u8(c.count);
        for (int p : {0, 32}) body.add(Marker(p)).u8(0x44).u16(static_cast<uint32_t>(100 + p));
        EXPECT_EQ(Run(LoadLevel_CUSX, body), body.size());
        EXPECT_EQ(+WorkElements[360].num_change_pages, c.kept);
        EXPECT_EQ(+WorkElements[360].change_page[32].delay_frames, 132);
        EXPECT_EQ(CountStartingWith("WARNING: "), c.warns ? 1u : 0u);
    }

    // A marker beyond page 32: its settings are read and dropped, and the
    // next valid marker is followed again.
    ClearElement(*lvl, WorkElements, 360);
    ClearElement(*lvl, WorkElements, 361);
    const ElementInfo before = WorkElements[361];
    log.lines.clear();
    Bytes body;
    body.u16(360).u8(0x09).u8(2);
    body.add(Marker(0)).u8(0x44).u16(10);
    body.add(Marker(40)).u8(0x44).u16(11).u8(0x02).u8(1).u8(0x81).u32(0xFFFFFFFF);
    body.add(Marker(255)).u8(0x44).u16(12);
    body.add(Marker(1)).u8(0x44).u16(13);
    EXPECT_EQ(Run(LoadLevel_CUSX, body), body.size());
    const ElementInfo& r = WorkElements[360];
    EXPECT_EQ(+r.change_page[0].delay_frames, 10);
    EXPECT_EQ(+r.change_page[1].delay_frames, 13);
    for (int p = 0; p < 33; ++p) {
        EXPECT_EQ(+r.change_page[p].can_change, 0) << p;
        EXPECT_EQ(+r.change_page[p].has_event[0], 0) << p;
    }
    EXPECT_EQ(std::memcmp(&WorkElements[361], &before, sizeof before), 0);  // nothing spilled over
    EXPECT_EQ(CountStartingWith("WARNING: change page 40 of element 360"), 1u);
    EXPECT_EQ(CountStartingWith("WARNING: change page 255 of element 360"), 1u);
}

TEST_F(ChunkLoaderTest, CustomElementStopsAtTheChunkSize) {
    // The chunk ends right after the page count: the bytes after it belong
    // to the next chunk and are not read as a page.
    Bytes body;
    body.u16(360).u8(0x09).u8(1);
    EXPECT_EQ(Run(LoadLevel_CUSX, body, Bytes().u8(0x44).u16(77)), body.size());
    EXPECT_EQ(+WorkElements[360].change_page[0].delay_frames, 50);
    EXPECT_EQ(file.Position(), body.size());
}

TEST_F(ChunkLoaderTest, GroupElement) {
    Bytes body;
    body.u16(624).u8(0xC1).u16(5).text("gems!").u8(0x02).u8(3).u8(0xC2).u16(6).u16(5).u16(300).u16(301);
    body.u8(0x01).u8(1).u8(0x41).u16(33);
    EXPECT_EQ(Run(LoadLevel_GRPX, body), body.size());
    const ElementInfo& r = WorkElements[624];
    EXPECT_EQ(+r.modified_settings, 1);
    EXPECT_EQ(Str(r.description), "gems!");
    EXPECT_EQ(+r.use_gfx_element, 1);
    EXPECT_EQ(+r.gfx_element, 33);
    EXPECT_EQ(+r.group.choice_mode, 3);
    EXPECT_EQ(+r.group.num_elements, 3);
    EXPECT_EQ(+r.group.element[0], 616);
    EXPECT_EQ(+r.group.element[2], 301);
    EXPECT_EQ(+r.group.element[3], 0);
}

TEST_F(ChunkLoaderTest, ShortChunksRaise) {
    // A text count that runs past the end of the file.
    Bytes body;
    body.u16(620).u8(0xC1).u16(100).text("short");
    EXPECT_THROW(Run(LoadLevel_NOTE, body), EInOutError);
    Bytes cut;
    cut.u16(80);
    EXPECT_THROW(LoadLevel_ELEM(OpenBytes(file, cut), 5, *lvl), EInOutError);
}
