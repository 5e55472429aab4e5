#include "level/level_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "core/message_sink.h"
#include "level/change_page_ref.h"
#include "level/level_defaults.h"
#include "level/read_problems.h"
#include "level/version_numbers.h"
#include "tests/level/level_file_builder.h"

namespace {
// Each test starts from a cleared level (64 x 32, 8-bit cells, as a fresh
// level would have them) and element table, with the log captured.
class LevelReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog = SetMessageLog(&log);
        previousLevel = OutputMessLevel;
        OutputMessLevel = 2;
        ClearLevelRecord(level);
        for (ElementInfo& e : element_info) ClearElementRecord(e);
        level.fieldx = 64;
        level.fieldy = 32;
        level.file_version = CurrentFileVersion;
        level.game_version = CurrentGameVersion;
        LoadedChunkNames.clear();
    }
    void TearDown() override {
        SetMessageLog(previousLog);
        OutputMessLevel = previousLevel;
        ClearLevelRecord(level);
        for (ElementInfo& e : element_info) ClearElementRecord(e);
        for (ElementInfo& e : WorkElements) ClearElementRecord(e);
        for (const std::string& p : paths) std::remove(p.c_str());
    }

    std::string Path(const std::string& stem) {
        std::string p = testing::TempDir() + "/qm_reader_" + std::to_string(::getpid()) + "_" + stem;
        paths.push_back(p);
        return p;
    }
    std::string Write(const std::vector<uint8_t>& bytes, const std::string& stem = "level.level") {
        std::string p = Path(stem);
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    bool Load(const std::vector<uint8_t>& bytes) { return LoadLevelFromMemory(level, element_info, bytes, "x.level"); }

    LineLog log;
    MessageLog* previousLog = nullptr;
    int previousLevel = 2;
    std::vector<std::string> paths;
};

// A small valid file: VERS, DATE, NAME, AUTH and a 4 x 3 BODY. With the
// micro chunks not read here, the field size is the test level's, so the
// fixture sets it to 4 x 3 for these files.
LevelFileBuilder SmallLevel() {
    LevelFileBuilder b;
    b.Container()
        .Chunk("VERS", VersBody(3, 0, 0, 0, 3, 2, 3, 0))
        .Chunk("DATE", DateBody(2024, 5, 17))
        .Chunk("NAME", NameBody("Rock Garden"))
        .Chunk("AUTH", NameBody("Someone"))
        .Chunk("BODY", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    return b;
}
}  // namespace

TEST_F(LevelReaderTest, ReadsTheFixedChunksOfTheCurrentFormat) {
    level.fieldx = 4;
    level.fieldy = 3;
    std::string path = Write(SmallLevel().bytes);
    EXPECT_TRUE(LoadLevelFile(level, element_info, path));
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    EXPECT_EQ(LoadedChunkNames, "VERS,DATE,NAME,AUTH,BODY");
    EXPECT_EQ(int32_t{level.file_version}, 3000000);
    EXPECT_EQ(int32_t{level.game_version}, 3020300);
    EXPECT_EQ(int32_t{level.creation_date.year}, 2024);
    EXPECT_EQ(int32_t{level.creation_date.month}, 5);
    EXPECT_EQ(int32_t{level.creation_date.day}, 17);
    EXPECT_EQ(StrView(level.name), "Rock Garden");
    EXPECT_EQ(StrView(level.author), "Someone");
    // Row by row in the file, column-first in the record; 5 and 8 are mapped.
    EXPECT_EQ(level.field[0][0], 1);
    EXPECT_EQ(level.field[3][0], 4);
    EXPECT_EQ(level.field[0][1], 32);  // file value 5
    EXPECT_EQ(level.field[3][1], 80);  // file value 8
    EXPECT_EQ(level.field[3][2], 12);
    EXPECT_EQ(level.no_valid_file, 0);
}

TEST_F(LevelReaderTest, NameTextsStopAtTheFirstZeroOrTakeAll32) {
    std::string full(32, 'N');
    LevelFileBuilder b;
    std::vector<uint8_t> withZero = NameBody("ab");
    withZero[5] = 'z';  // after the terminator: ignored
    b.Container().Chunk("NAME", NameBody(full)).Chunk("AUTH", withZero);
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_EQ(StrView(level.name), full);
    EXPECT_EQ(StrView(level.author), "ab");
}

TEST_F(LevelReaderTest, SixteenBitCells) {
    level.fieldx = 2;
    level.fieldy = 1;
    level.encoding_16bit_field = 1;
    LevelFileBuilder b;
    b.Container().Chunk("BODY", {0x01, 0x2C, 0x00, 0x08});  // 300, 8
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_EQ(level.field[0][0], 300);
    EXPECT_EQ(level.field[1][0], 80);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelReaderTest, OlderFilesWithATextHeader) {
    // Version 1.2 and later: chunks follow the header.
    level.fieldx = 2;
    level.fieldy = 1;
    LevelFileBuilder b;
    b.TextHeader("1.2").Chunk("NAME", NameBody("old")).Chunk("BODY", {7, 9});
    ASSERT_EQ(b.bytes.size(), 38u + 8 + 32 + 8 + 2);
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_EQ(int32_t{level.file_version}, 1020000);
    EXPECT_EQ(int32_t{level.game_version}, 1020000);
    EXPECT_EQ(StrView(level.name), "old");
    EXPECT_EQ(level.field[1][0], 9);
    EXPECT_EQ(LoadedChunkNames, "NAME,BODY");

    // Before 2.0 the expected BODY size does not double for 16-bit cells,
    // but the cells are still read 16 bits wide: the loader reads past the
    // declared size and the reader goes on from where it stopped.
    level.encoding_16bit_field = 1;
    LevelFileBuilder wide;
    wide.TextHeader("1.3").Chunk("BODY", {0x01, 0x2C}).Raw({0x00, 0x08}).Chunk("AUTH", NameBody("w"));
    EXPECT_TRUE(Load(wide.bytes));
    EXPECT_EQ(level.field[0][0], 300);
    EXPECT_EQ(level.field[1][0], 80);
    EXPECT_EQ(StrView(level.author), "w");
    level.encoding_16bit_field = 0;

    // Versions 1.0 and 1.1: an 80-byte header and the playfield, no chunks;
    // read, but reported as false. The header starts with the field size.
    std::vector<uint8_t> header(80, 0);
    header[0] = 2;
    header[1] = 1;
    LevelFileBuilder old;
    old.TextHeader("1.0").Raw(header).Raw({3, 4});
    EXPECT_FALSE(Load(old.bytes));
    EXPECT_EQ(int32_t{level.file_version}, 1000000);
    EXPECT_EQ(LoadedChunkNames, "no chunks (old style level)");
    EXPECT_EQ(level.field[0][0], 3);
    EXPECT_EQ(level.field[1][0], 4);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelReaderTest, RejectedContainers) {
    struct Case { const char* what; std::vector<uint8_t> bytes; const char* message; };
    LevelFileBuilder wrongInner, noMarker, empty, short3;
    wrongInner.Text("QRX1").U32(0).Text("CAVX").Chunk("NAME", NameBody("x"));
    noMarker.Text(std::string(38, 'x')).Chunk("NAME", NameBody("x"));
    short3.Text("QRX");
    const Case cases[] = {
        {"QRX1 without CAVE", wrongInner.bytes, "ERROR: unknown format of level filea 'x.level'"},
        {"text header without marker", noMarker.bytes, "ERROR: unsupported version of level file 'x.level'"},
        {"empty file", empty.bytes, "ERROR: unsupported version of level file 'x.level'"},
        {"three bytes", short3.bytes, "ERROR: unsupported version of level file 'x.level'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        level.no_valid_file = 0;
        LoadedChunkNames = "previous";
        EXPECT_FALSE(Load(c.bytes));
        EXPECT_EQ(level.no_valid_file, 1);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.message});
        EXPECT_EQ(LoadedChunkNames, "");
        EXPECT_EQ(level.name, 0u);
    }
}

TEST_F(LevelReaderTest, MalformedVersionDigitIsALoadException) {
    LevelFileBuilder b;
    b.TextHeader("1.x");
    EXPECT_FALSE(Load(b.bytes));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "ERROR: Load exception: 'x' is not a valid integer value; x.level, filepos 38, chunkname QUAR");
    EXPECT_EQ(level.no_valid_file, 0);
}

TEST_F(LevelReaderTest, MissingFile) {
    LoadedChunkNames = "VERS,BODY";
    std::string path = Path("missing.level");
    EXPECT_FALSE(LoadLevelFile(level, element_info, path));
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: cannot read level '" + path + "'"});
    EXPECT_EQ(LoadedChunkNames, "VERS,BODY");
    EXPECT_EQ(level.no_valid_file, 1);
}

TEST_F(LevelReaderTest, DirectoriesAndFifosCannotBeOpened) {
    std::string dir = testing::TempDir();
    EXPECT_THROW(LoadLevelFile(level, element_info, dir), EInOutError);
    std::string fifo = Path("fifo.level");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(LoadLevelFile(level, element_info, fifo), EInOutError);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelReaderTest, ChunkErrorsAreReportedAndSkipped) {
    level.fieldx = 2;
    level.fieldy = 2;
    LevelFileBuilder b;
    b.Container()
        .Chunk("NAME", NameBody("first"))              // 12..52
        .Chunk("ZZZZ", std::vector<uint8_t>(300, 0xAB))  // unknown: header ends at 60
        .Chunk("AUTH", NameBody("a", 33))               // wrong size for the table: header ends at 368
        .Chunk("BODY", {1, 2, 3})                       // not 2 x 2: loader reports its expectation
        .Chunk("name", NameBody("lower case is another chunk"))
        .Chunk("DATE", DateBody(1999, 1, 2));
    EXPECT_TRUE(Load(b.bytes));
    const std::vector<std::string> expected = {
        "ERROR: unknown chunk \"ZZZZ\" in level file \"x.level\" at filepos 60",
        "ERROR: wrong size (33) of chunk \"AUTH\" in level file \"x.level\" at filepos 368",
        "ERROR: wrong size (3) of chunk \"BODY\" in level file \"x.level\"",
        "ERROR: unknown chunk \"name\" in level file \"x.level\" at filepos 420",
    };
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(LoadedChunkNames, "NAME,ZZZZ,AUTH,BODY,name,DATE");
    EXPECT_EQ(StrView(level.name), "first");
    EXPECT_EQ(level.author, 0u);
    EXPECT_EQ(int32_t{level.creation_date.year}, 1999);
    EXPECT_EQ(level.field[0][0], 0);
}

TEST_F(LevelReaderTest, HugeChunkSizesAreUnsigned) {
    LevelFileBuilder b;
    b.Container().Chunk("NAME", NameBody("kept")).Chunk("ZZZZ", 0x80000000u, {1, 2, 3});
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: unknown chunk \"ZZZZ\" in level file \"x.level\" at filepos 60"});
    EXPECT_EQ(StrView(level.name), "kept");

    log.lines.clear();
    LevelFileBuilder c;
    c.Container().Chunk("VERS", 0xFFFFFFFFu, {3, 0, 0, 0});
    EXPECT_TRUE(Load(c.bytes));
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "ERROR: wrong size (4294967295) of chunk \"VERS\" in level file \"x.level\" at filepos 20"});
}

TEST_F(LevelReaderTest, ElementMapping) {
    struct MapCase { int32_t fileValue; int32_t expected; bool warns; };
    const MapCase cases[] = {
        {0, 0, false},     {5, 32, false},    {8, 80, false},    {119, 616, false}, {207, 617, false},
        {208, 618, false}, {209, 619, false}, {210, 0, false},   {296, 620, false}, {731, 731, false},
        {360, 360, false}, {732, 656, true},  {800, 656, true},  {65535, 656, true},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.fileValue);
        log.lines.clear();
        EXPECT_EQ(MapLevelElement(c.fileValue), c.expected);
        if (c.warns)
            EXPECT_EQ(log.lines, std::vector<std::string>{"WARNING: invalid level element " +
                                                          std::to_string(c.fileValue) + ", at pos -1"});
        else
            EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(LevelReaderTest, InvalidCellsWarnWithTheirPosition) {
    level.fieldx = 3;
    level.fieldy = 1;
    level.encoding_16bit_field = 1;
    LevelFileBuilder b;
    b.Container().Chunk("BODY", {0x03, 0x20, 0x00, 0x05, 0x02, 0xDC});  // 800, 5, 732
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_EQ(level.field[0][0], 656);
    EXPECT_EQ(level.field[1][0], 32);
    EXPECT_EQ(level.field[2][0], 656);
    const std::vector<std::string> expected = {"WARNING: invalid level element 800, at pos 22",
                                               "WARNING: invalid level element 732, at pos 26"};
    EXPECT_EQ(log.lines, expected);
}

// Playfields of every shape the record holds, with both cell widths: each
// cell lands at its column and row, mapped, and cells the file may not
// hold (also those whose low bits name a valid number) warn in the file's
// order with their positions, wherever they stand.
TEST_F(LevelReaderTest, PlayfieldsOfAnyShapeStoreEveryCellInPlace) {
    struct Shape { int32_t width, height; bool wide; std::vector<int> invalidAt; };
    const Shape shapes[] = {
        {1, 1, false, {}},   {7, 9, false, {}},        {13, 21, true, {}},      {128, 128, true, {}},
        {128, 128, false, {}}, {128, 3, true, {}},     {9, 17, true, {3, 75, 150}}, {16, 16, false, {}},
        {128, 128, true, {128 * 128 - 1}}, {5, 11, true, {54}}, {8, 8, true, {}}, {24, 16, true, {7, 200}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + (shape.wide ? " wide" : ""));
        TearDown();
        SetUp();
        log.lines.clear();
        level.fieldx = shape.width;
        level.fieldy = shape.height;
        level.encoding_16bit_field = shape.wide;
        // Cells run through every number a file may hold; the special ones
        // (5, 8, 119, 207..210, 296) come round again and again.
        const int cells = shape.width * shape.height;
        std::vector<int32_t> file(static_cast<size_t>(cells));
        for (int i = 0; i < cells; ++i) file[size_t(i)] = shape.wide ? (i * 37) % NUM_FILE_ELEMENTS : (i * 7) % 256;
        for (int at : shape.invalidAt) file[size_t(at)] = at % 2 ? 0x0405 : 732;  // 0x405: low bits give 5
        std::vector<uint8_t> body;
        for (int32_t cell : file) {
            if (shape.wide) body.push_back(uint8_t(cell >> 8));
            body.push_back(uint8_t(cell));
        }
        LevelFileBuilder b;
        b.Container().Chunk("BODY", body).Chunk("NAME", NameBody("after"));
        const int64_t bodyStart = 12 + 8;  // QRX1, its size, CAVE, then the BODY header
        EXPECT_TRUE(Load(b.bytes));
        std::vector<std::string> warnings;
        for (int i = 0; i < cells; ++i) {
            const int x = i % shape.width, y = i / shape.width;
            const bool invalid = file[size_t(i)] >= NUM_FILE_ELEMENTS;
            const int32_t expected = invalid ? EL_UNKNOWN : MapLevelElement(file[size_t(i)]);
            ASSERT_EQ(level.field[x][y], expected) << "column " << x << ", row " << y;
            if (invalid)
                warnings.push_back("WARNING: invalid level element " + std::to_string(file[size_t(i)]) + ", at pos " +
                                   std::to_string(bodyStart + (i + 1) * (shape.wide ? 2 : 1)));
        }
        EXPECT_EQ(log.lines, warnings);
        EXPECT_EQ(StrView(level.name), "after");  // every cell was consumed
    }
}

// A file that ends inside a whole playfield: the cells up to the cut are
// stored, the rest of the field keeps what it held, and the load ends with
// the exception's message at the end of the file.
TEST_F(LevelReaderTest, AFileCutInsideAFullPlayfield) {
    level.fieldx = MAX_LEV_FIELDX;
    level.fieldy = MAX_LEV_FIELDY;
    level.encoding_16bit_field = 1;
    level.field[5][100] = 1234;
    std::vector<uint8_t> body;
    for (int i = 0; i < MAX_LEV_FIELDX * MAX_LEV_FIELDY; ++i) {
        body.push_back(uint8_t((i % 300) >> 8));
        body.push_back(uint8_t(i % 300));
    }
    LevelFileBuilder b;
    b.Container().Chunk("BODY", body);
    const size_t cut = b.bytes.size() - body.size() / 2 + 1;  // half a cell past row 63
    std::vector<uint8_t> bytes(b.bytes.begin(), b.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(Load(bytes));
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: Load exception: Read past end of file; x.level, filepos " +
                                                  std::to_string(cut) + ", chunkname BODY"});
    EXPECT_EQ(level.field[127][63], MapLevelElement((63 * 128 + 127) % 300));
    EXPECT_EQ(level.field[0][64], 0);  // the cell cut in half is not stored
    EXPECT_EQ(level.field[5][100], 1234);
}

TEST_F(LevelReaderTest, OversizedFieldsKeepOnlyTheCellsThatFit) {
    level.fieldx = 130;
    level.fieldy = 2;
    std::vector<uint8_t> cells(130 * 2);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(i % 100 + 10);
    LevelFileBuilder b;
    b.Container().Chunk("BODY", cells).Chunk("NAME", NameBody("after"));
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_EQ(level.field[127][0], 127 % 100 + 10);
    EXPECT_EQ(level.field[0][1], 130 % 100 + 10);
    EXPECT_EQ(level.field[127][1], (130 + 127) % 100 + 10);
    EXPECT_EQ(StrView(level.name), "after");  // every cell was consumed
    EXPECT_EQ(int32_t{level.fieldx}, 128);
    EXPECT_EQ(int32_t{level.fieldy}, 2);
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "WARNING: playfield width 130 of level file 'x.level' is larger than 128, reduced to 128"});
}

TEST_F(LevelReaderTest, TruncationAtEveryByte) {
    LevelFileBuilder full = SmallLevel();
    const std::vector<uint8_t>& bytes = full.bytes;
    const std::vector<std::string> names = {"VERS", "DATE", "NAME", "AUTH", "BODY"};
    for (size_t len = 0; len <= bytes.size(); ++len) {
        SCOPED_TRACE(len);
        TearDown();
        SetUp();
        log.lines.clear();
        level.fieldx = 4;
        level.fieldy = 3;
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(len));
        bool result = Load(cut);

        std::string message;
        bool expectTrue = false;
        if (len < 4) {
            message = "ERROR: unsupported version of level file 'x.level'";
        } else if (len < 8) {
            message = "ERROR: Load exception: Read past end of file; x.level, filepos " + std::to_string(len) +
                      ", chunkname QRX1";
        } else if (len < 12) {
            message = "ERROR: unknown format of level filea 'x.level'";
        } else {
            // Which chunk the cut falls in, and how far into it.
            size_t k = 0;
            while (k + 1 < full.chunkStarts.size() && full.chunkStarts[k + 1] <= len) ++k;
            size_t into = len - full.chunkStarts[k];
            bool atBoundary = len == 12 || len == bytes.size() || into == 0;
            if (len == 12) k = 0;
            if (atBoundary) {
                expectTrue = true;
            } else {
                std::string chunk = into < 4 ? "" : names[k];
                message = "ERROR: Load exception: Read past end of file; x.level, filepos " + std::to_string(len) +
                          ", chunkname " + chunk;
            }
        }
        EXPECT_EQ(result, expectTrue);
        if (message.empty())
            EXPECT_TRUE(log.lines.empty());
        else
            EXPECT_EQ(log.lines, std::vector<std::string>{message});
    }
}

TEST_F(LevelReaderTest, TrailingBytes) {
    struct Case { std::vector<uint8_t> tail; std::string chunk; std::string names; };
    const Case cases[] = {
        {{'X'}, "", "NAME"},
        {{'X', 'Y', 'Z'}, "", "NAME"},
        {{'X', 'Y', 'Z', 'W'}, "XYZW", "NAME"},
        {{'X', 'Y', 'Z', 'W', 0, 0}, "XYZW", "NAME"},
    };
    for (const Case& c : cases) {
        log.lines.clear();
        LevelFileBuilder b;
        b.Container().Chunk("NAME", NameBody("n")).Raw(c.tail);
        EXPECT_FALSE(Load(b.bytes));
        EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: Load exception: Read past end of file; x.level, filepos " +
                                                      std::to_string(b.bytes.size()) + ", chunkname " + c.chunk});
        EXPECT_EQ(LoadedChunkNames, c.names);
        EXPECT_EQ(StrView(level.name), "n");
        level.name = ReplaceString(level.name, "");
    }
}

// A problem met again and again is logged ten times, then summed up in one
// line per kind when the file is done; each kind counts on its own.
TEST_F(LevelReaderTest, RepeatedProblemsAreSummedUp) {
    level.fieldx = 15;
    level.fieldy = 1;
    level.encoding_16bit_field = 1;
    std::vector<uint8_t> cells;
    for (int i = 0; i < 15; ++i) cells.insert(cells.end(), {0x03, 0xF0});  // 1008: invalid
    LevelFileBuilder b;
    b.Container().Chunk("BODY", cells);
    for (int i = 0; i < 1000; ++i) b.Raw(std::vector<uint8_t>(8, 0));  // a nameless chunk of size 0
    b.Chunk("NAME", NameBody("after"));
    EXPECT_TRUE(Load(b.bytes));
    ASSERT_EQ(log.lines.size(), 22u);
    EXPECT_EQ(log.lines[0], "WARNING: invalid level element 1008, at pos 22");
    EXPECT_EQ(log.lines[10], "ERROR: unknown chunk \"" + std::string(4, '\0') + "\" in level file \"x.level\" at filepos 58");
    EXPECT_EQ(log.lines[20], "ERROR: ... and 990 more unknown chunks in level file \"x.level\"");
    EXPECT_EQ(log.lines[21], "WARNING: ... and 5 more invalid element numbers in level file \"x.level\"");
    EXPECT_EQ(StrView(level.name), "after");

    // The next file starts counting afresh.
    log.lines.clear();
    LevelFileBuilder c;
    c.Container().Chunk("ZZZZ", {});
    EXPECT_TRUE(Load(c.bytes));
    EXPECT_EQ(log.lines.size(), 1u);
}

// Zero padding is a chunk every 8 bytes: the reader stops after
// MaxLevelFileChunks of them instead of walking the rest.
TEST_F(LevelReaderTest, TooManyChunksStopTheReader) {
    LevelFileBuilder b;
    b.Container().Raw(std::vector<uint8_t>(8 * (MaxLevelFileChunks + 1000), 0));
    EXPECT_FALSE(Load(b.bytes));
    ASSERT_EQ(log.lines.size(), 12u);
    EXPECT_EQ(log.lines[10], "ERROR: more than 10,000 chunks in level file \"x.level\"; reading stopped at filepos " +
                                 std::to_string(12 + 8 * MaxLevelFileChunks));
    EXPECT_EQ(log.lines[11], "ERROR: ... and 9,990 more unknown chunks in level file \"x.level\"");
    EXPECT_EQ(LoadedChunkNames.size(), 5u * MaxLevelFileChunks - 1);

    // Exactly as many chunks as allowed still read to the end.
    log.lines.clear();
    LevelFileBuilder c;
    c.Container();
    for (int i = 0; i < MaxLevelFileChunks; ++i) c.Chunk("DATE", DateBody(2000, 1, 1));
    EXPECT_TRUE(Load(c.bytes));
    EXPECT_TRUE(log.lines.empty());
}

// Bytes past MaxLevelFileSize are never read, from a file on disk too.
TEST_F(LevelReaderTest, OversizedFilesAreReadOnlyUpToTheBound) {
    LevelFileBuilder b;
    b.Container()
        .Chunk("NAME", NameBody("kept"))
        .Chunk("PADD", std::vector<uint8_t>(MaxLevelFileSize, 0))
        .Chunk("AUTH", NameBody("past the bound"));
    std::string path = Write(b.bytes);
    EXPECT_FALSE(LoadLevelFile(level, element_info, path));
    const std::vector<std::string> expected = {
        "ERROR: level file \"" + path + "\" has 16,777,316 bytes; only the first 16,777,216 are read",
        "ERROR: unknown chunk \"PADD\" in level file \"" + path + "\" at filepos 60",
    };
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(StrView(level.name), "kept");
    EXPECT_EQ(level.author, 0u);
    EXPECT_EQ(LoadedChunkNames, "NAME,PADD");
}

TEST(GroupedNumber, ThreeDigitGroups) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {8388598, "8,388,598"}, {18446744073709551615u, "18,446,744,073,709,551,615"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(GroupedNumber(n), text);
}

TEST_F(LevelReaderTest, MessagesAreLevelZero) {
    OutputMessLevel = 0;
    LevelFileBuilder b;
    b.Container().Chunk("ZZZZ", {});
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_EQ(log.lines.size(), 1u);
}

namespace {
// CUSX for custom element e with `pages` pages and one setting on the last.
std::vector<uint8_t> CusxBody(uint16_t e, uint8_t pages) {
    LevelFileBuilder b;
    b.U16(e).U8(0x09).U8(pages).U8(0x01).U8(static_cast<uint8_t>(pages - 1)).U8(0x44).U16(77);
    return b.bytes;
}
// CUS4 for custom element e with one all-zero change page.
std::vector<uint8_t> Cus4Body(uint16_t e) {
    LevelFileBuilder b;
    b.U16(e).Raw(NameBody("old")).U32(0).U32(0).U8(1).Raw(std::vector<uint8_t>(96 - 43 + 48, 0));
    return b.bytes;
}
// An element table of its own, on the heap, released at the end.
struct OwnTable {
    struct Storage { ElemInfoArr a; };
    std::unique_ptr<Storage> s = std::make_unique<Storage>();
    ElemInfoArr& t = s->a;
    ~OwnTable() {
        for (ElementInfo& r : t) ClearElementRecord(r);
    }
};
}  // namespace

// element_info is read in place: what the file does not set stays as it
// was, no working copy shares its strings, and FindCE and FindGE search
// the descriptions as the load left them, whatever a script changes later.
TEST_F(LevelReaderTest, ElementInfoIsReadInPlaceAndItsDescriptionsRemembered) {
    element_info[400].description = StrCreate("custom element 41");
    element_info[400].modified_settings = 1;
    LevelFileBuilder b;
    b.Container().Chunk("NAME", NameBody("n")).Chunk("CUSX", CusxBody(361, 1));
    EXPECT_TRUE(Load(b.bytes));
    EXPECT_EQ(StrView(element_info[400].description), "custom element 41");
    EXPECT_EQ(StrRefCount(element_info[400].description), 2u);  // and the remembered description
    EXPECT_EQ(element_info[400].modified_settings, 1);
    EXPECT_EQ(StrView(element_info[361].description), "custom element 2");
    EXPECT_EQ(ResolveChangePage(element_info[361].change), &element_info[361].change_page[0]);
    element_info[400].description = ReplaceString(element_info[400].description, "changed later");
    EXPECT_EQ(StrView(RememberedElementDescription(400)), "custom element 41");
    EXPECT_EQ(StrView(RememberedElementDescription(361)), "custom element 2");
    EXPECT_EQ(RememberedElementDescription(359), 0u);
}

TEST_F(LevelReaderTest, TheLoadedTableOwnsTheCurrentChangePages) {
    InitLevel(level, element_info);
    element_info[361].current_change_page = 2;
    LevelFileBuilder b;
    b.Container()
        .Chunk("VERS", VersBody(3, 0, 0, 0, 3, 2, 3, 0))
        .Chunk("CUSX", CusxBody(361, 3))
        .Chunk("CUSX", {1, 106, 0x4E, 0, 20})  // 362 without a page count
        .Chunk("CUS4", Cus4Body(400));
    const std::vector<uint8_t> file = b.bytes;
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(log.lines, std::vector<std::string>{"ERROR: LoadLevel_CUSX(): missing 'num_change_pages' for ''"});
    EXPECT_EQ(int32_t{element_info[361].change_page[2].delay_frames}, 77);
    // Read and untouched elements alike: the current page is the table's own.
    for (int e : {361, 362, 400, 370, 615}) {
        SCOPED_TRACE(e);
        const int current = element_info[e].current_change_page;
        EXPECT_EQ(ResolveChangePage(element_info[e].change), &element_info[e].change_page[current]);
    }
    EXPECT_EQ(int{element_info[361].current_change_page}, 2);

    // A registered table of a script's own gets tokens of its own pages.
    OwnTable own;
    AssignElements(own.t, element_info);
    const uint32_t id = RegisterElementTable(own.t, NUM_ELEMENT_ENTRIES);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(LoadLevelFromMemory(level, own.t, file, "x.level"));
    for (int e : {361, 400, 370})
        EXPECT_EQ(ResolveChangePage(own.t[e].change), &own.t[e].change_page[own.t[e].current_change_page]);
    UnregisterElementTable(id);

    // A table that is not registered cannot be named by a token: its
    // elements end without a current page rather than with one in
    // WorkElements or in element_info, where they came from.
    OwnTable loose;
    AssignElements(loose.t, element_info);
    ASSERT_TRUE(LoadLevelFromMemory(level, loose.t, file, "x.level"));
    for (int e : {361, 400, 370}) EXPECT_EQ(uint32_t{loose.t[e].change}, 0u) << e;
    EXPECT_EQ(int32_t{loose.t[361].change_page[2].delay_frames}, 77);
    ClearLevelRecord(level);
}

namespace {
// The element as bytes with its string fields and change token left out,
// and its three texts: what two reads of one file must agree on.
std::string ElementFingerprint(const ElementInfo& r) {
    ElementInfo copy;
    std::memcpy(&copy, &r, sizeof copy);
    copy.editor_description = copy.custom_description = copy.description = 0;
    copy.change = 0;
    std::string bytes(reinterpret_cast<const char*>(&copy), sizeof copy);
    return bytes + "|" + StrToStd(r.editor_description) + "|" + StrToStd(r.custom_description) + "|" +
           StrToStd(r.description);
}
}  // namespace

// Reading element_info in place gives the very table that reading a table
// through WorkElements and copying it back gives.
TEST_F(LevelReaderTest, ReadingInPlaceAndThroughWorkElementsAgree) {
    LevelFileBuilder b;
    b.Container()
        .Chunk("VERS", VersBody(3, 0, 0, 0, 3, 2, 3, 0))
        .Chunk("CUSX", CusxBody(361, 3))
        .Chunk("CUSX", {1, 106, 0x4E, 0, 20})
        .Chunk("CUS4", Cus4Body(400))
        .Chunk("GRPX", {2, 114, 0x4E, 0, 3});
    InitLevel(level, element_info);
    OwnTable loose;  // not registered: read through WorkElements
    AssignElements(loose.t, element_info);
    LevelInfo* other = new LevelInfo();
    AssignLevel(*other, level);
    ASSERT_TRUE(LoadLevelFromMemory(level, element_info, b.bytes, "x.level"));
    const std::vector<std::string> first = log.lines;
    log.lines.clear();
    ASSERT_TRUE(LoadLevelFromMemory(*other, loose.t, b.bytes, "x.level"));
    EXPECT_EQ(log.lines, first);
    for (int e = 0; e < NUM_ELEMENT_ENTRIES; ++e)
        ASSERT_EQ(ElementFingerprint(element_info[e]), ElementFingerprint(loose.t[e])) << "element " << e;
    ClearLevelRecord(*other);
    delete other;
    ClearLevelRecord(level);
}

TEST(LevelChunkTable, NamesSizesAndOrder) {
    const char* names[] = {"VERS", "DATE", "HEAD", "NAME", "AUTH", "INFO", "BODY", "CONT", "CNT2", "CNT3",
                           "CUS1", "CUS2", "CUS3", "CUS4", "GRP1", "CONF", "ELEM", "NOTE", "CUSX", "GRPX"};
    const int32_t sizes[] = {8, 4, 80, 32, 32, -1, -1, -1, 160, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    for (int i = 0; i < NumLevelChunkKinds; ++i) {
        EXPECT_STREQ(LevelChunkTable[i].name, names[i]);
        EXPECT_EQ(LevelChunkTable[i].size, sizes[i]);
        EXPECT_NE(LevelChunkTable[i].load, nullptr);
        EXPECT_EQ(FindLevelChunk(names[i]), &LevelChunkTable[i]);
    }
    EXPECT_EQ(FindLevelChunk("vers"), nullptr);
    EXPECT_EQ(FindLevelChunk(""), nullptr);
}
