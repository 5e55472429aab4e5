#include "level/level_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/message_sink.h"
#include "level/config_lists.h"
#include "level/element_properties.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"
#include "level/micro_chunks.h"
#include "level/version_numbers.h"
#include "tests/level/level_file_builder.h"

namespace {
using Bytes = std::vector<uint8_t>;

struct Chunk {
    std::string name;
    Bytes body;
    bool operator==(const Chunk&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Chunk& c) {
    os << c.name << "(" << c.body.size() << "):";
    for (size_t i = 0; i < c.body.size() && i < 24; ++i) os << " " << int(c.body[i]);
    return os;
}

uint32_t Be32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Splits a saved file into its chunks after checking the container.
std::vector<Chunk> SplitChunks(const Bytes& file) {
    std::vector<Chunk> chunks;
    if (file.size() < 12 || std::string(file.begin(), file.begin() + 4) != "QRX1" || Be32(file, 4) != 0 ||
        std::string(file.begin() + 8, file.begin() + 12) != "CAVE") {
        ADD_FAILURE() << "no QRX1/CAVE container";
        return chunks;
    }
    size_t pos = 12;
    while (pos + 8 <= file.size()) {
        Chunk c{std::string(file.begin() + long(pos), file.begin() + long(pos) + 4), {}};
        size_t size = Be32(file, pos + 4);
        pos += 8;
        if (pos + size > file.size()) {
            ADD_FAILURE() << "chunk " << c.name << " runs past the end";
            break;
        }
        c.body.assign(file.begin() + long(pos), file.begin() + long(pos + size));
        chunks.push_back(std::move(c));
        pos += size;
    }
    EXPECT_EQ(pos, file.size());
    return chunks;
}

std::vector<std::string> Names(const std::vector<Chunk>& chunks) {
    std::vector<std::string> names;
    for (const Chunk& c : chunks) names.push_back(c.name);
    return names;
}

// The chunks after the six that every file has (VERS, DATE, NAME, AUTH,
// INFO, BODY).
std::vector<Chunk> OptionalChunks(const Bytes& file) {
    std::vector<Chunk> all = SplitChunks(file);
    if (all.size() < 6) return {};
    return std::vector<Chunk>(all.begin() + 6, all.end());
}

const Chunk* FindChunk(const std::vector<Chunk>& chunks, const std::string& name) {
    for (const Chunk& c : chunks)
        if (c.name == name) return &c;
    return nullptr;
}

bool Contains(const Bytes& hay, const Bytes& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes TextBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Each test starts from a level and element table after InitLevel, with
// the log captured, the save date fixed at 2024-03-09 and a directory of
// its own.
class LevelWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog = SetMessageLog(&log);
        ConsoleMode = Processing = false;
        OutputMessLevel = 2;
        SetLevelSaveClock([] { return DateInfo{2024, 3, 9}; });
        InitLevel(level, element_info);
        std::string pattern = testing::TempDir() + "/qm_writer_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(::mkdtemp(buf.data()), nullptr);
        dir = buf.data();
    }
    void TearDown() override {
        ClearAtomicWriteFault();
        SetLevelSaveClock({});
        SetMessageLog(previousLog);
        ::chmod(dir.c_str(), 0700);
        for (const std::string& name : DirEntries()) std::remove((dir + "/" + name).c_str());
        ::rmdir(dir.c_str());
        ClearLevelRecord(level);
        for (ElementInfo& e : element_info) ClearElementRecord(e);
        for (ElementInfo& e : WorkElements) ClearElementRecord(e);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    std::vector<std::string> DirEntries() const {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
            ::closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    Bytes Save(const std::string& name = "save.level") {
        SaveLevelFile(level, Path(name));
        return ReadFile(Path(name));
    }
    // Resets the records and reads the file back into them.
    void Reload(const std::string& name = "save.level") {
        InitLevel(level, element_info);
        ASSERT_TRUE(LoadLevelFile(level, element_info, Path(name))) << Joined();
    }
    bool Logged(const std::string& line) const {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    }
    size_t CountStartingWith(const std::string& prefix) const {
        return size_t(std::count_if(log.lines.begin(), log.lines.end(),
                                    [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    std::string Joined() const {
        std::string all;
        for (const std::string& l : log.lines) all += l + "\n";
        return all;
    }

    LineLog log;
    MessageLog* previousLog = nullptr;
    std::string dir;
};

// ---- Exact bytes ----

TEST_F(LevelWriterTest, DefaultLevelSavesToTheFormatsBytes) {
    LevelFileBuilder b;
    b.Container()
        .Chunk("VERS", VersBody(3, 0, 0, 0, 3, 2, 3, 0))
        .Chunk("DATE", DateBody(2024, 3, 9))
        .Chunk("NAME", NameBody("nameless level"))
        .Chunk("AUTH", NameBody("anonymous"));
    // The five level settings that are always written: game_engine_type
    // (8-bit id), fieldx, fieldy, time, gems_needed (16-bit ids).
    b.Chunk("INFO", {0x01, 1, 0x41, 0, 64, 0x42, 0, 32, 0x43, 0, 100, 0x44, 0, 0});
    // Row by row, two bytes per cell: the player top left, the exit bottom
    // right, element 1 everywhere else.
    Bytes body;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            int cell = x == 0 && y == 0 ? 80 : x == 63 && y == 31 ? 7 : 1;
            body.push_back(uint8_t(cell >> 8));
            body.push_back(uint8_t(cell));
        }
    b.Chunk("BODY", body);

    Bytes saved = Save();
    EXPECT_EQ(Names(SplitChunks(saved)), (std::vector<std::string>{"VERS", "DATE", "NAME", "AUTH", "INFO", "BODY"}));
    EXPECT_EQ(saved, b.bytes);
    EXPECT_EQ(CountStartingWith("WARNING"), 0u) << Joined();
}

TEST_F(LevelWriterTest, NameFieldsAreCutOrZeroFilledTo32Bytes) {
    struct Case { std::string text; Bytes expected; };
    const Case cases[] = {
        {"", Bytes(32, 0)},
        {"Rock", NameBody("Rock")},
        {std::string(32, 'x'), TextBytes(std::string(32, 'x'))},
        {std::string(32, 'y') + "overflow", TextBytes(std::string(32, 'y'))},  // no zero byte
    };
    for (const Case& c : cases) {
        level.name = ReplaceString(level.name, c.text);
        level.author = ReplaceString(level.author, c.text);
        TByteFile f;
        f.CreateMemory();
        EXPECT_EQ(SaveLevel_NAME(f, level), 32);
        EXPECT_EQ(SaveLevel_AUTH(f, level), 32);
        Bytes both = c.expected;
        both.insert(both.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(f.Bytes(), both) << c.text;
    }
}

TEST_F(LevelWriterTest, BodyIsRowByRowWithTwoByteCellsWhateverTheEncodingFlag) {
    level.fieldx = 3;
    level.fieldy = 2;
    level.encoding_16bit_field = 0;
    const uint16_t cells[2][3] = {{1, 300, 731}, {80, 0, 656}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) level.field[x][y] = cells[y][x];
    TByteFile f;
    f.CreateMemory();
    EXPECT_EQ(SaveLevel_BODY(f, level), 12);
    EXPECT_EQ(f.Bytes(), (Bytes{0, 1, 1, 44, 2, 219, 0, 80, 0, 0, 2, 144}));
}

// Which chunks beyond the fixed six appear, and with which bodies, when
// single settings leave their defaults.
TEST_F(LevelWriterTest, OptionalChunksCarryOnlyWhatDiffersFromTheDefaults) {
    struct Case {
        const char* what;
        void (*change)();
        std::vector<Chunk> expected;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {}},
        {"a player setting", [] { level.block_last_field = 1; }, {{"ELEM", {0, 80, 0x01, 1}}}},
        {"envelope 622's text",
         [] { level.envelope[2].text = ReplaceString(level.envelope[2].text, "hello"); },
         {{"NOTE", {0x02, 0x6E, 0xC1, 0, 5, 'h', 'e', 'l', 'l', 'o'}}}},
        {"envelope 620's width", [] { level.envelope[0].xsize = 12; }, {{"NOTE", {0x02, 0x6C, 0x01, 12}}}},
        {"a second change page at its defaults",
         [] {
             SetNumChangePages(element_info[400], 2);
             ResetChangePage(element_info[400].change_page[1]);
         },
         // element, num_change_pages, then one page marker per page
         {{"CUSX", {0x01, 0x90, 0x09, 2, 0x01, 0, 0x01, 1}}}},
        {"a custom element's own description",
         [] { element_info[361].description = ReplaceString(element_info[361].description, "Lava"); },
         {{"CUSX", {0x01, 0x69, 0xC1, 0, 4, 'L', 'a', 'v', 'a', 0x09, 1, 0x01, 0}}}},
        {"two group members",
         [] {
             element_info[624].group.num_elements = 2;
             element_info[624].group.element[0] = 300;
             element_info[624].group.element[1] = 400;
         },
         {{"GRPX", {0x02, 0x70, 0xC2, 0, 4, 0x01, 0x2C, 0x01, 0x90}}}},
        {"changed custom and group elements with the custom template",
         [] {
             SetNumChangePages(element_info[400], 2);
             element_info[624].group.num_elements = 2;
             level.use_custom_template = 1;
         },
         {}},
    };
    for (const Case& c : cases) {
        InitLevel(level, element_info);
        c.change();
        EXPECT_EQ(OptionalChunks(Save()), c.expected) << c.what;
    }
}

TEST_F(LevelWriterTest, OptionalChunksComeInElementOrder) {
    level.block_last_field = 1;
    for (int e : {623, 620}) level.envelope[e - 620].xsize = 1;
    for (int e : {615, 360, 400}) element_info[e].description = ReplaceString(element_info[e].description, "x");
    for (int e : {655, 624}) element_info[e].group.choice_mode = 1;
    std::vector<Chunk> chunks = OptionalChunks(Save());
    std::vector<std::pair<std::string, int>> order;
    for (const Chunk& c : chunks) order.emplace_back(c.name, c.name == "ELEM" ? 0 : c.body[0] * 256 + c.body[1]);
    EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{{"ELEM", 0},
                                                                {"NOTE", 620},
                                                                {"NOTE", 623},
                                                                {"CUSX", 360},
                                                                {"CUSX", 400},
                                                                {"CUSX", 615},
                                                                {"GRPX", 624},
                                                                {"GRPX", 655}}));
}

// ---- What a save does besides the file ----

TEST_F(LevelWriterTest, SaveStampsVersionsAndDateClearsLevelChangedAndReports) {
    level.file_version = 1020000;
    level.game_version = 1020000;
    level.creation_date = DateInfo{1999, 12, 31};
    element_info[400].editor_description = ReplaceString(element_info[400].editor_description, "my rock");
    LevelChanged = true;

    Bytes saved = Save("stamped.level");

    EXPECT_EQ(int32_t{level.file_version}, 3000000);
    EXPECT_EQ(int32_t{level.game_version}, 3020300);
    DateInfo date = level.creation_date;
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 9);
    EXPECT_EQ(SplitChunks(saved)[0], (Chunk{"VERS", VersBody(3, 0, 0, 0, 3, 2, 3, 0)}));
    EXPECT_FALSE(LevelChanged);
    EXPECT_TRUE(Logged("File saved to " + Path("stamped.level"))) << Joined();
    // The element table is the caller's: the editor name the format
    // derives is not written into it.
    EXPECT_EQ(StrView(element_info[400].editor_description), "my rock");
    // No scratch file anywhere near: the directory holds the level alone.
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"stamped.level"});

    // "File saved to" is an information message (level 1).
    log.lines.clear();
    OutputMessLevel = 0;
    Save("quiet.level");
    EXPECT_TRUE(log.lines.empty()) << Joined();
}

TEST_F(LevelWriterTest, TheSystemClockDatesASaveByDefault) {
    SetLevelSaveClock({});
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    DateInfo d = LevelSaveDate();
    EXPECT_EQ(d.year, local.tm_year + 1900);
    EXPECT_EQ(d.month, local.tm_mon + 1);
    EXPECT_GE(d.day, 1);
    EXPECT_LE(d.day, 31);
}

// ---- Counts from the records are not trusted ----

TEST_F(LevelWriterTest, PlayfieldSizeIsClampedTo0To128) {
    struct Case { int32_t fieldx, fieldy, savedx, savedy; size_t warnings; };
    const Case cases[] = {{200, 2, 128, 2, 1}, {-3, 5, 0, 5, 1}, {128, 128, 128, 128, 0}, {7, 1000, 7, 128, 1}};
    for (const Case& c : cases) {
        InitLevel(level, element_info);
        log.lines.clear();
        level.fieldx = c.fieldx;
        level.fieldy = c.fieldy;
        std::vector<Chunk> chunks = SplitChunks(Save());
        const Chunk* info = FindChunk(chunks, "INFO");
        const Chunk* body = FindChunk(chunks, "BODY");
        ASSERT_TRUE(info && body);
        EXPECT_TRUE(Contains(info->body, {0x41, uint8_t(c.savedx >> 8), uint8_t(c.savedx)})) << c.fieldx;
        EXPECT_TRUE(Contains(info->body, {0x42, uint8_t(c.savedy >> 8), uint8_t(c.savedy)})) << c.fieldy;
        EXPECT_EQ(body->body.size(), size_t(c.savedx * c.savedy * 2));
        EXPECT_EQ(CountStartingWith("WARNING: playfield"), c.warnings) << Joined();
        EXPECT_EQ(int32_t{level.fieldx}, c.fieldx);  // the caller's level keeps its values
    }
}

TEST_F(LevelWriterTest, ListCountsAndPageCountsAreClamped) {
    // 20 yam-yam contents: the 8 the level holds are written.
    level.num_yamyam_contents = 20;
    level.yamyam_content[0].e[0][0] = 9;
    // 100 change pages: all 33 are written (each at its defaults, so only
    // its page marker).
    for (ElementChangeInfo& page : element_info[400].change_page) ResetChangePage(page);
    element_info[400].num_change_pages = 100;
    // A negative page count: one page, so the element is not written.
    element_info[401].num_change_pages = -3;
    // 40 group members: the 16 the group holds.
    element_info[625].group.num_elements = 40;
    element_info[625].group.element[0] = 3;

    std::vector<Chunk> chunks = SplitChunks(Save());

    const Chunk* elem = FindChunk(chunks, "ELEM");
    ASSERT_TRUE(elem);
    EXPECT_TRUE(Contains(elem->body, {0, 11, 0xC1, 0, 8 * 18})) << *elem;
    std::vector<Chunk> cusx, grpx;
    for (const Chunk& c : chunks) {
        if (c.name == "CUSX") cusx.push_back(c);
        if (c.name == "GRPX") grpx.push_back(c);
    }
    ASSERT_EQ(cusx.size(), 1u);
    EXPECT_EQ(cusx[0].body.size(), 2u + 2 + 33 * 2);
    EXPECT_EQ(cusx[0].body[3], 33);
    ASSERT_EQ(grpx.size(), 1u);
    EXPECT_TRUE(Contains(grpx[0].body, {0xC2, 0, 16 * 2, 0, 3}));

    EXPECT_TRUE(Logged("WARNING: num_yamyam_contents 20 is outside 0..8, saved as 8")) << Joined();
    EXPECT_TRUE(Logged("WARNING: num_change_pages of element 400 100 is outside 1..33, saved as 33")) << Joined();
    EXPECT_TRUE(Logged("WARNING: num_change_pages of element 401 -3 is outside 1..33, saved as 1")) << Joined();
    EXPECT_TRUE(Logged("WARNING: number of group members of element 625 40 is outside 0..16, saved as 16"))
        << Joined();
    // The caller's records keep their values.
    EXPECT_EQ(int32_t{level.num_yamyam_contents}, 20);
    EXPECT_EQ(int{element_info[400].num_change_pages}, 100);
}

TEST_F(LevelWriterTest, TextsLongerThan65535BytesAreCut) {
    std::string huge(70000, 'q');
    level.envelope[1].text = ReplaceString(level.envelope[1].text, huge);
    element_info[402].description = ReplaceString(element_info[402].description, huge);
    std::vector<Chunk> chunks = SplitChunks(Save());
    const Chunk* note = FindChunk(chunks, "NOTE");
    const Chunk* cusx = FindChunk(chunks, "CUSX");
    ASSERT_TRUE(note && cusx);
    EXPECT_EQ(note->body.size(), 2u + 1 + 2 + 65535);
    EXPECT_EQ(Bytes(note->body.begin(), note->body.begin() + 5), (Bytes{0x02, 0x6D, 0xC1, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(cusx->body.begin(), cusx->body.begin() + 5), (Bytes{0x01, 0x92, 0xC1, 0xFF, 0xFF}));
    EXPECT_TRUE(Logged("WARNING: text of envelope 621 is longer than 65535 bytes, cut to 65535")) << Joined();
    EXPECT_TRUE(Logged("WARNING: description of element 402 is longer than 65535 bytes, cut to 65535")) << Joined();
    EXPECT_EQ(StrLength(level.envelope[1].text), 70000u);
    // The caller's element keeps its text; FindCE and FindGE see the one written.
    EXPECT_EQ(StrLength(element_info[402].description), 70000u);
    EXPECT_EQ(StrLength(RememberedElementDescription(402)), 65535u);
}

// ---- Round trip ----

// Element numbers that a file holds exactly: below 732 and none of the
// numbers the readers map to others.
int32_t FileSafeElement(int32_t v) {
    v %= NUM_FILE_ELEMENTS;
    while (v == 5 || v == 8 || v == 119 || (v >= 207 && v <= 210) || v == 296) v = (v + 1) % NUM_FILE_ELEMENTS;
    return v;
}

bool IsTarget(const LevelFileConfigInfo& e, ConfRecord record, size_t offset) {
    return e.target.record == record && e.target.offset == offset;
}

// Gives every written entry of a list a value unlike its default that the
// file holds exactly (within the width of its id), through the working
// record the list points into. Left out: the field size, the template
// flag, the page count, the page marker and the event words, which the
// generator sets itself.
void ChangeEntries(const LevelFileConfigInfo* list, int high, int salt) {
    for (int i = 0; i < high; ++i) {
        const LevelFileConfigInfo& e = list[i];
        if (e.save_mode == SAVE_NEVER || e.target.record == ConfRecord::ChangeEvents ||
            e.target.record == ConfRecord::ChangePageNumber || IsTarget(e, ConfRecord::Level, offsetof(LevelInfo, fieldx)) ||
            IsTarget(e, ConfRecord::Level, offsetof(LevelInfo, fieldy)) ||
            IsTarget(e, ConfRecord::Level, offsetof(LevelInfo, use_custom_template)) ||
            IsTarget(e, ConfRecord::Element, offsetof(ElementInfo, num_change_pages)))
            continue;
        const uint32_t def = uint32_t(e.default_value);
        const int step = salt + i % 40 + 1;
        uint8_t* p = ConfFieldAddress(e.target);
        auto put32 = [&](uint8_t* at, uint32_t v) {
            for (uint32_t k = 0; k < std::min<uint32_t>(4, e.target.size); ++k) at[k] = uint8_t(v >> (8 * k));
        };
        switch (e.conf_id & CONF_MASK_SIZE_CLASS) {
            case CONF_VALUE_BYTES:
                if (e.value_type == TYPE_STRING) {
                    StrHandle h;
                    std::memcpy(&h, p, sizeof h);
                    h = ReplaceString(h, "text " + std::to_string(step));
                    std::memcpy(p, &h, sizeof h);
                } else if (e.value_type == TYPE_ELEMENT_LIST) {
                    WriteConfCount(e.count_target, e.max_count);
                    for (int k = 0; k < e.max_count; ++k) {
                        int32_t v = FileSafeElement(100 + step + k);
                        std::memcpy(p + 4 * k, &v, 4);
                    }
                } else {
                    WriteConfCount(e.count_target, e.max_count);
                    for (int k = 0; k < e.max_count * 9; ++k) {
                        int32_t v = FileSafeElement(200 + step + k);
                        std::memcpy(p + 4 * k, &v, 4);
                    }
                }
                break;
            default: {
                if (e.value_type == TYPE_BOOLEAN) {
                    p[0] = def ? 0 : 1;
                } else if (e.value_type == TYPE_ELEMENT) {
                    put32(p, uint32_t(FileSafeElement(int32_t(def) + step)));
                } else {
                    int width = ConfValueSize(e.conf_id & CONF_MASK_SIZE_CLASS);
                    uint32_t mask = width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
                    put32(p, (def & ~mask) | ((def + uint32_t(step)) & mask));
                }
            }
        }
    }
}

struct RoundTripCase {
    const char* what;
    int32_t fieldx, fieldy;
    bool customTemplate;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.what; }

// A level with every setting of every list changed, a playfield of the
// given size holding element numbers 0..731, envelopes of 0, 1 and 600
// characters with changed and default sizes, custom elements with 1, 2 and
// 33 changed pages and groups of 1 and 16 members.
void MakeGeneratedLevel(const RoundTripCase& c) {
    AssignLevel(WorkLevel, level);
    ChangeEntries(ConfigList_INFO, ConfigList_INFO_High, 1);
    ChangeEntries(ConfigList_ELEM, ConfigList_ELEM_High, 2);
    AssignLevel(level, WorkLevel);
    level.fieldx = c.fieldx;
    level.fieldy = c.fieldy;
    level.use_custom_template = c.customTemplate;
    int k = 0;
    for (int y = 0; y < c.fieldy; ++y)
        for (int x = 0; x < c.fieldx; ++x) level.field[x][y] = uint16_t(FileSafeElement(k++));

    // Envelopes alternate between changed and default sizes and texts, so
    // that a setting left out as a default cannot come back as the setting
    // of the envelope read before it.
    struct EnvelopeShape { bool changedSize; int textLength; };
    const EnvelopeShape envelopes[] = {{true, 600}, {false, 1}, {true, 0}, {false, 600}};
    for (int i = 0; i < NUM_ENVELOPES; ++i) {
        AssignEnvelope(WorkEnvelope, level.envelope[i]);
        if (envelopes[i].changedSize) ChangeEntries(ConfigList_NOTE, ConfigList_NOTE_High, 3 + i);
        AssignEnvelope(level.envelope[i], WorkEnvelope);
        level.envelope[i].text =
            ReplaceString(level.envelope[i].text, std::string(size_t(envelopes[i].textLength), char('a' + i)));
    }

    const int pageCounts[] = {1, 2, 33};
    for (int i = 0; i < 3; ++i) {
        ElementInfo& r = element_info[EL_CUSTOM_FIRST + i];
        AssignElement(WorkElement, r);
        ChangeEntries(ConfigList_CUSX, ConfigList_CUSX_High, 10 + i);
        AssignElement(r, WorkElement);
        SetNumChangePages(r, pageCounts[i]);
        for (int p = 0; p < pageCounts[i]; ++p) {
            WorkChangePage = r.change_page[p];
            ChangeEntries(ConfigList_CUSX_Change, ConfigList_CUSX_Change_High, 20 + p);
            for (int ev = 0; ev < NUM_CHANGE_EVENTS; ++ev) WorkChangePage.has_event[ev] = (ev + p) % 3 == 0;
            r.change_page[p] = WorkChangePage;
        }
    }

    const int memberCounts[] = {1, 16};
    for (int i = 0; i < 2; ++i) {
        ElementInfo& r = element_info[EL_GROUP_FIRST + i];
        AssignElement(WorkElement, r);
        WorkGroup = r.group;
        ChangeEntries(ConfigList_GRPX, ConfigList_GRPX_High, 30 + i);
        WorkGroup.num_elements = memberCounts[i];
        AssignElement(r, WorkElement);
        r.group = WorkGroup;
    }

    // Some property bits follow from others (and from the change pages);
    // the reader derives them again, so the generated level has them
    // derived already.
    InitEngineProperties(element_info, CurrentGameVersion);
}

class LevelWriterRoundTrip : public LevelWriterTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(LevelWriterRoundTrip, SaveLoadSaveGivesTheSameBytes) {
    const RoundTripCase& c = GetParam();
    MakeGeneratedLevel(c);
    Bytes first = Save("first.level");
    std::vector<std::string> names = Names(SplitChunks(first));
    // Every optional chunk is there (none of the element chunks with the
    // template).
    for (const char* name : {"ELEM", "NOTE", "CUSX", "GRPX"}) {
        bool expected = !(c.customTemplate && (std::string(name) == "CUSX" || std::string(name) == "GRPX"));
        EXPECT_EQ(std::count(names.begin(), names.end(), name) > 0, expected) << name;
    }

    Reload("first.level");
    EXPECT_EQ(CountStartingWith("ERROR"), 0u) << Joined();
    EXPECT_EQ(CountStartingWith("WARNING"), 0u) << Joined();
    Bytes second = Save("second.level");
    EXPECT_EQ(Names(SplitChunks(second)), names);
    EXPECT_EQ(SplitChunks(second), SplitChunks(first));
    EXPECT_TRUE(second == first);
}

INSTANTIATE_TEST_SUITE_P(GeneratedLevels, LevelWriterRoundTrip,
                         ::testing::Values(RoundTripCase{"tiny", 1, 1, false}, RoundTripCase{"default_size", 64, 32, false},
                                           RoundTripCase{"largest", 128, 128, false},
                                           RoundTripCase{"custom_template", 64, 32, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// What a save and load do not keep, case by case: the value a setting has
// before the save and the value it reads back as.
TEST_F(LevelWriterTest, DocumentedLossyCases) {
    struct Case {
        const char* what;
        void (*set)();
        void (*check)();
    };
    const Case cases[] = {
        {"file-only element numbers are remapped by the reader",
         [] {
             const uint16_t saved[] = {5, 8, 119, 207, 208, 209, 210, 296, 800};
             for (int x = 0; x < 9; ++x) level.field[x][0] = saved[x];
         },
         [] {
             const uint16_t read[] = {32, 80, 616, 617, 618, 619, 0, 620, 656};
             for (int x = 0; x < 9; ++x) EXPECT_EQ(level.field[x][0], read[x]) << x;
         }},
        {"custom_description is not stored",
         [] { element_info[400].custom_description = ReplaceString(0, "Lava"); },
         [] {
             EXPECT_EQ(StrView(element_info[400].custom_description), "");
             EXPECT_EQ(StrView(element_info[400].description), "custom element 41");
         }},
        {"an envelope text beyond 600 characters is cut to 600 when read",
         [] { level.envelope[3].text = ReplaceString(0, std::string(601, 'e')); },
         [] { EXPECT_EQ(StrLength(level.envelope[3].text), 600u); }},
        {"a boolean byte other than 0 and 1 reads back as 1",
         [] { level.em_slippery_gems = 2; }, [] { EXPECT_EQ(level.em_slippery_gems, 1); }},
        {"a value wider than its id keeps only the id's width",
         [] {
             level.game_engine_type = 300;  // 8-bit id
             level.time = 70000;            // 16-bit id
         },
         [] {
             EXPECT_EQ(int32_t{level.game_engine_type}, 300 & 0xFF);
             EXPECT_EQ(int32_t{level.time}, 70000 & 0xFFFF);
         }},
        {"an empty android element list is not written and reads back with one element",
         [] { level.num_android_clone_elements = 0; },
         [] { EXPECT_EQ(int32_t{level.num_android_clone_elements}, 1); }},
        {"property bits beyond the first word come from the element tables, not the file",
         [] { element_info[400].properties[1] ^= 1u << 5; },
         [] {
             // A fresh InitLevel's bits, not the saved ones.
             uint32_t saved = element_info[400].properties[1];
             InitLevel(level, element_info);
             EXPECT_EQ(element_info[400].properties[1], saved);
         }},
        {"property bits that follow from others are derived again when read",
         [] { element_info[400].properties[0] = 0x08000010; },
         [] {
             uint32_t loaded = element_info[400].properties[0];
             EXPECT_NE(loaded, 0x08000010u);
             element_info[400].properties[0] = 0x08000010;
             InitEngineProperties(element_info, CurrentGameVersion);
             EXPECT_EQ(element_info[400].properties[0], loaded);
         }},
        {"page events are stored as bits and read back as 1",
         [] {
             SetNumChangePages(element_info[400], 1);
             element_info[400].change_page[0].has_event[3] = 7;
         },
         [] { EXPECT_EQ(element_info[400].change_page[0].has_event[3], 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitLevel(level, element_info);
        c.set();
        Save();
        Reload();
        c.check();
    }
    EXPECT_EQ(CountStartingWith("WARNING: truncating number of entities"), 1u) << Joined();
}

// ---- A failed save leaves the old file alone ----

class LevelWriterFailure : public LevelWriterTest {
protected:
    const Bytes original = TextBytes("the old level file, byte for byte");

    std::string Target() {
        std::string p = Path("target.level");
        if (ReadFile(p).empty()) WriteFile(p, original);
        return p;
    }
    // Saves, expects the save to raise, and checks that nothing changed.
    template <typename ExceptionType>
    void ExpectFailedSaveChangesNothing(const std::string& what, const std::function<void()>& beforeReplace = {}) {
        std::string target = Target();
        LevelChanged = true;
        level.file_version = 1020000;
        log.lines.clear();
        EXPECT_THROW(SaveLevelFile(level, target, beforeReplace), ExceptionType) << what;
        EXPECT_EQ(ReadFile(target), original) << what;
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"target.level"}) << what;
        EXPECT_TRUE(LevelChanged) << what;
        EXPECT_EQ(int32_t{level.file_version}, 1020000) << what;
        EXPECT_EQ(CountStartingWith("File saved to"), 0u) << what;
    }
};

TEST_F(LevelWriterFailure, AFailureAtAnyStepLeavesTheOldFile) {
    const std::pair<AtomicWriteStep, const char*> steps[] = {{AtomicWriteStep::Write, "write half-way"},
                                                             {AtomicWriteStep::Flush, "flush"},
                                                             {AtomicWriteStep::SetMode, "permission bits"},
                                                             {AtomicWriteStep::Rename, "rename"}};
    for (const auto& [step, what] : steps) {
        SetAtomicWriteFault(step);
        ExpectFailedSaveChangesNothing<EInOutError>(what);
        ClearAtomicWriteFault();
    }
    // The same through the real call: it succeeds afterwards.
    SaveLevelFile(level, Target());
    EXPECT_EQ(SplitChunks(ReadFile(Target())).size(), 6u);
}

TEST_F(LevelWriterFailure, ARealFailingWriteLeavesTheOldFile) {
    // A file size limit makes the write fail with EFBIG, as a full disk
    // would with ENOSPC; the signal the limit raises is ignored meanwhile.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    Target();
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1000;  // well below the 4 KB of the playfield
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectFailedSaveChangesNothing<EInOutError>("file size limit");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(LevelWriterFailure, UnwritableTargetsAndMissingDirectories) {
    std::string missing = Path("no/such/dir/x.level");
    EXPECT_THROW(SaveLevelFile(level, missing), EInOutError);

    // Permission bits do not bind root; a directory without room for the
    // temporary file is also covered by the in-place tests below.
    ASSERT_EQ(::chmod(Target().c_str(), 0444), 0);
    if (::access(Target().c_str(), W_OK) == 0) GTEST_SKIP() << "permission bits do not bind this user (root)";
    ExpectFailedSaveChangesNothing<EInOutError>("read-only file");

    // A writable file in a read-only directory is written in place.
    ASSERT_EQ(::chmod(Target().c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
    SaveLevelFile(level, Target());
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(SplitChunks(ReadFile(Target())).size(), 6u);
    EXPECT_EQ(CountStartingWith("WARNING: no temporary file could be created"), 1u) << Joined();
}

// Where no temporary file can be made, an existing file is written in
// place: after the backup step, grown first, then cut to its new length.
TEST_F(LevelWriterFailure, WithoutATemporaryFileAnExistingFileIsWrittenInPlace) {
    struct Case { const char* what; Bytes old; };
    const Case cases[] = {{"shorter old file", TextBytes("old")},
                          {"longer old file", Bytes(20000, 0xAB)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string target = Path("target.level");
        WriteFile(target, c.old);
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        log.lines.clear();
        SetAtomicWriteFault(AtomicWriteStep::CreateTemp);
        int backups = 0;
        SaveLevelFile(level, target, [&] {
            ++backups;
            EXPECT_EQ(ReadFile(target), c.old);  // nothing written yet
        });
        ClearAtomicWriteFault();
        EXPECT_EQ(backups, 1);
        EXPECT_EQ(ReadFile(target), BuildLevelFileBytes(level));
        struct stat st;
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(DirEntries(), std::vector<std::string>{"target.level"});
        EXPECT_EQ(CountStartingWith("WARNING: no temporary file could be created beside \"" + target +
                                    "\" (Input/output error): the file was written in place, not atomically"),
                  1u)
            << Joined();
        EXPECT_EQ(CountStartingWith("File saved to"), 1u);
        std::remove(target.c_str());
    }

    // A new file is not made that way.
    SetAtomicWriteFault(AtomicWriteStep::CreateTemp);
    EXPECT_THROW(SaveLevelFile(level, Path("new.level")), EInOutError);
    EXPECT_NE(::access(Path("new.level").c_str(), F_OK), 0);
    ClearAtomicWriteFault();
}

TEST_F(LevelWriterFailure, ABackupStepThatRaisesLeavesTheOldFile) {
    ExpectFailedSaveChangesNothing<std::runtime_error>(
        "backup", [] { throw std::runtime_error("cannot make the backup"); });
}

TEST_F(LevelWriterFailure, TheTargetMustBeAFileOrNew) {
    ASSERT_EQ(::mkdir(Path("adir").c_str(), 0700), 0);
    EXPECT_THROW(SaveLevelFile(level, Path("adir")), EInOutError);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"adir"});
    ::rmdir(Path("adir").c_str());

    // Nor a file of the kernel's own file systems, which no temporary file
    // can be made beside: it is not written in place either.
    try {
        WriteFileAtomically("/proc/self/mem", TextBytes("x"));
        ADD_FAILURE() << "written";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write file \"/proc/self/mem\": a file of the kernel's proc file system");
    }
}

TEST_F(LevelWriterTest, AtomicSaveKeepsPermissionBitsAndRunsTheBackupStepBeforeTheRename) {
    std::string target = Path("kept.level");
    WriteFile(target, TextBytes("old"));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    int calls = 0;
    SaveLevelFile(level, target, [&] {
        ++calls;
        // The new file is complete beside the old one, which is untouched.
        EXPECT_EQ(ReadFile(target), TextBytes("old"));
        std::vector<std::string> entries = DirEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].rfind(".kept.level.", 0), 0u) << entries[0];
        EXPECT_EQ(SplitChunks(ReadFile(Path(entries[0]))).size(), 6u);
    });
    EXPECT_EQ(calls, 1);
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"kept.level"});

    // A new file gets the usual bits.
    mode_t mask = ::umask(022);
    SaveLevelFile(level, Path("new.level"));
    ::umask(mask);
    ASSERT_EQ(::stat(Path("new.level").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}
}  // namespace

namespace {
// The example level set in examples/levels was written by our own writer
// (examples/make_example_levels.cpp): each file reads without a complaint
// and saves back to exactly its own bytes.
TEST_F(LevelWriterTest, ExampleLevelSetReadsAndSavesBackUnchanged) {
    const std::string root = QM_SOURCE_DIR;
    SetLevelSaveClock([] { return DateInfo{2024, 1, 1}; });
    for (const char* name : {"000.level", "001.level", "002.level"}) {
        SCOPED_TRACE(name);
        std::string path = root + "/examples/levels/" + name;
        Bytes original = ReadFile(path);
        ASSERT_FALSE(original.empty()) << path;
        InitLevel(level, element_info);
        log.lines.clear();
        ASSERT_TRUE(LoadLevelFile(level, element_info, path)) << Joined();
        EXPECT_TRUE(log.lines.empty()) << Joined();
        Bytes saved = Save();
        EXPECT_EQ(SplitChunks(saved), SplitChunks(original));
        EXPECT_TRUE(saved == original);
    }
}
}  // namespace

// ---- Saves that share their flushes ----

// Queued saves replace their files as single saves do (the old file becomes
// the backup, permission bits kept, no temporary file left), and report in
// the order they were queued, also across several groups.
TEST_F(LevelWriterFailure, QueuedSavesReplaceTheirFilesWithBackups) {
    constexpr int Count = int(SaveQueue::GroupSize) + 5;
    auto name = [](int i) { return "l" + std::to_string(i) + ".level"; };
    for (int i = 0; i < Count; i += 2) WriteFile(Path(name(i)), TextBytes("old " + std::to_string(i)));
    ::chmod(Path(name(0)).c_str(), 0640);
    {
        SaveQueue queue;
        std::atomic<int> groups = 0;
        queue.SetGroupDone([&] { ++groups; });
        std::vector<SaveQueue::Outcome> outcomes;
        for (int i = 0; i < Count; ++i) {
            ASSERT_TRUE(queue.Add(Path(name(i)), TextBytes("new " + std::to_string(i)), Path(name(i)) + ".bak"));
            if (i == 2) outcomes = queue.TakeFinished(true);  // a group of three
        }
        for (SaveQueue::Outcome& o : queue.TakeFinished(true)) outcomes.push_back(std::move(o));
        EXPECT_GE(groups, 2);
        EXPECT_EQ(queue.Unfinished(), 0u);
        ASSERT_EQ(outcomes.size(), size_t(Count));
        for (int i = 0; i < Count; ++i) {
            EXPECT_EQ(outcomes[size_t(i)].fileName, Path(name(i)));
            EXPECT_EQ(outcomes[size_t(i)].error, "");
            EXPECT_EQ(outcomes[size_t(i)].backupError, 0);
        }
        EXPECT_TRUE(queue.TakeFinished(false).empty());  // each outcome once
    }
    for (int i = 0; i < Count; ++i) {
        EXPECT_EQ(ReadFile(Path(name(i))), TextBytes("new " + std::to_string(i))) << i;
        EXPECT_EQ(ReadFile(Path(name(i) + ".bak")), i % 2 == 0 ? TextBytes("old " + std::to_string(i)) : Bytes{})
            << i;
    }
    struct stat st;
    ASSERT_EQ(::stat(Path(name(0)).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(DirEntries().size(), size_t(Count + (Count + 1) / 2));  // the levels and the backups made
    EXPECT_TRUE(log.lines.empty());  // the caller reports
}

// A queue that goes away first finishes what it was given.
TEST_F(LevelWriterFailure, AQueueFinishesItsSavesBeforeItGoes) {
    {
        SaveQueue queue;
        ASSERT_TRUE(queue.Add(Target(), TextBytes("new"), ""));
    }
    EXPECT_EQ(ReadFile(Path("target.level")), TextBytes("new"));
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"target.level"});
}

// A queued save that fails at any step leaves the old file and its backup
// as they were and no temporary file behind; one that cannot make its
// temporary file writes the file in place, as a single save does.
TEST_F(LevelWriterFailure, AQueuedSaveThatFailsLeavesTheOldFile) {
    const std::pair<AtomicWriteStep, const char*> steps[] = {{AtomicWriteStep::Write, "write half-way"},
                                                             {AtomicWriteStep::SetMode, "permission bits"},
                                                             {AtomicWriteStep::Flush, "flush"},
                                                             {AtomicWriteStep::Rename, "rename"},
                                                             {AtomicWriteStep::CreateTemp, "temporary file"}};
    for (const auto& [step, what] : steps) {
        SCOPED_TRACE(what);
        const std::string target = Target();
        WriteFile(target + ".bak", TextBytes("the only backup"));
        SaveQueue queue;
        SetAtomicWriteFault(step);
        ASSERT_TRUE(queue.Add(target, TextBytes("new"), target + ".bak"));
        std::vector<SaveQueue::Outcome> outcomes = queue.TakeFinished(true);
        ClearAtomicWriteFault();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].backupError, 0);
        if (step == AtomicWriteStep::CreateTemp) {
            EXPECT_EQ(outcomes[0].error, "");
            EXPECT_EQ(outcomes[0].inPlaceReason, EIO);
            EXPECT_EQ(ReadFile(target), TextBytes("new"));
            EXPECT_EQ(ReadFile(target + ".bak"), original);
            std::remove(target.c_str());
        } else {
            EXPECT_EQ(outcomes[0].error, "Cannot write file \"" + target + "\": Input/output error");
            EXPECT_EQ(ReadFile(target), original);
            if (step == AtomicWriteStep::Rename) {
                // The old file had become the backup (replacing the older
                // one, as a single save does) and is given its name back.
                EXPECT_EQ(DirEntries(), std::vector<std::string>{"target.level"});
            } else {
                EXPECT_EQ(ReadFile(target + ".bak"), TextBytes("the only backup"));
                EXPECT_EQ(DirEntries(), (std::vector<std::string>{"target.level", "target.level.bak"}));
            }
        }
        std::remove((target + ".bak").c_str());
    }
}

// A backup that cannot be made is reported with the outcome; the save goes
// on. A target that is not a regular file is refused at once.
TEST_F(LevelWriterFailure, AQueuedSaveReportsALostBackupAndRefusesADirectory) {
    const std::string target = Target();
    SaveQueue queue;
    ASSERT_TRUE(queue.Add(target, TextBytes("new"), Path("no/such/dir/target.bak")));
    std::vector<SaveQueue::Outcome> outcomes = queue.TakeFinished(true);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].backupError, ENOENT);
    EXPECT_EQ(outcomes[0].error, "");
    EXPECT_EQ(ReadFile(target), TextBytes("new"));

    ASSERT_EQ(::mkdir(Path("sub.level").c_str(), 0700), 0);
    EXPECT_THROW(queue.Add(Path("sub.level"), TextBytes("new"), ""), EInOutError);
    ::rmdir(Path("sub.level").c_str());
}

// The level saved through a queue takes the stamps at once; its file holds
// what SaveLevelFile writes.
TEST_F(LevelWriterTest, AQueuedLevelSaveWritesWhatASaveWrites) {
    const Bytes direct = Save("direct.level");
    level.file_version = 1020000;
    LevelChanged = true;
    log.lines.clear();
    SaveQueue queue;
    ASSERT_TRUE(QueueLevelSave(queue, level, Path("queued.level"), ""));
    EXPECT_FALSE(LevelChanged);
    EXPECT_EQ(int32_t{level.file_version}, CurrentFileVersion);
    EXPECT_EQ(queue.TakeFinished(true).size(), 1u);
    EXPECT_EQ(ReadFile(Path("queued.level")), direct);
    EXPECT_TRUE(log.lines.empty());
    ReportLevelSaved(Path("queued.level"));
    EXPECT_EQ(log.lines, std::vector<std::string>{"File saved to " + Path("queued.level")});
}
