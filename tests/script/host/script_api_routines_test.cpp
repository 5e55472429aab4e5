/*
 * Checks the C++ routines behind the script API by calling them directly, with no script or
 * compiler in between. The base fixture swaps in a collecting message log and resets the global
 * level and element table, so a test can look at return values, changed records and logged lines
 * together. The level loading fixture builds on it: it writes a real level file into a temporary
 * directory, resets the records again and then reads the file back through a script context. Many
 * tests walk a table of inputs that includes the 32-bit extremes. Several of them share
 * process-wide state (records, remembered descriptions, message level, current directory), which
 * they put back themselves.
 */
#include "script/host/script_api_routines.h"

#include "core/exceptions.h"
#include "core/message_sink.h"
#include "fake_services.h"
#include "level/change_page_ref.h"
#include "level/level_defaults.h"
#include "level/level_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();

// Every test starts from a blank program level and collects the messages.
class ScriptApiRoutines : public ::testing::Test {
protected:
    // The log is swapped before InitLevel runs, so anything logged during the reset also lands in
    // the test's own log.
    void SetUp() override {
        previousLog = SetMessageLog(&log);
        InitLevel(level, element_info);
    }
    // The log is a member of the fixture, so it has to be uninstalled before the fixture dies;
    // otherwise the global log pointer would dangle into the next test.
    void TearDown() override { SetMessageLog(previousLog); }
    // Matches any part of a line, so a test can pin the telling words of a message without fixing
    // its whole text.
    bool Logged(const std::string& part) const {
        for (const std::string& line : log.lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    LineLog log;
    MessageLog* previousLog = nullptr;
};

// ------------------------------------------------------------- messages

TEST_F(ScriptApiRoutines, MessAndMessiWriteLevelZeroMessages) {
    // The threshold is a global that SetUp does not reset, hence the save here and the restore
    // before the expectation.
    const int saved = OutputMessLevel;
    OutputMessLevel = 0;  // level 0 passes every threshold
    Mess("hello");
    const int32_t values[] = {1, 2, 3};
    Messi("Values", values);
    // An empty list still writes the title and separator, giving "Values: " with its trailing
    // blank; the empty title below likewise leaves ": " in front of the numbers.
    Messi("Values", {});
    const int32_t extremes[] = {IntMin, IntMax};
    Messi("", extremes);
    OutputMessLevel = saved;
    EXPECT_EQ(log.lines, (std::vector<std::string>{"hello", "Values: 1, 2, 3", "Values: ",
                                                   ": -2147483648, 2147483647"}));
}

TEST_F(ScriptApiRoutines, AlertGoesToTheShellOrToTheLog) {
    FakeServices services;
    ScriptApiContext withShell(&services);
    Alert(withShell, "careful");
    EXPECT_EQ(services.calls, std::vector<std::string>{"Alert:careful"});
    EXPECT_TRUE(log.lines.empty());

    // Without services there is no shell to show the alert, so the same call falls back to the
    // message log.
    ScriptApiContext noShell;
    Alert(noShell, "careful");
    EXPECT_EQ(log.lines, std::vector<std::string>{"careful"});
}

// ------------------------------------------------------- element numbers

TEST(ElementNumbers, CeAndGeAddWithoutARangeCheck) {
    // CE adds 359 and GE adds 623, so 1 gives 360 and 624. Nothing is clamped: -400 gives -41 and
    // 223.
    struct Case {
        int32_t i, ce, ge;
    };
    const Case cases[] = {
        {1, 360, 624}, {256, 615, 879}, {32, 391, 655}, {0, 359, 623}, {-400, -41, 223},
        // Wrap at 32 bits instead of overflowing.
        {IntMax, IntMin + 358, IntMin + 622},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CE(c.i), c.ce) << c.i;
        EXPECT_EQ(GE(c.i), c.ge) << c.i;
    }
}

// FindCE and FindGE search the descriptions the working table held after
// the last level read or written (the level code remembers them), not the
// table a script may have changed since.
TEST_F(ScriptApiRoutines, FindCeAndFindGeSearchTheWorkingTable) {
    // Two elements share the name so that the search order shows: the lower number, 365, must win
    // over 370.
    for (int e : {365, 370}) WorkElements[e].description = ReplaceString(WorkElements[e].description, "Rock");
    WorkElements[630].description = ReplaceString(WorkElements[630].description, "Gems");
    // Outside the ranges.
    WorkElements[359].description = ReplaceString(WorkElements[359].description, "Edge");
    // 359 and 656 lie just outside the searched ranges: CE(1) is 360 and GE(32) is 655. A search
    // that ran one entry too far would find these names.
    WorkElements[656].description = ReplaceString(WorkElements[656].description, "Edge2");
    // Takes the snapshot that the searches use. It has to come after the names above and before
    // the change to element 400, which must stay invisible.
    RememberElementDescriptions(WorkElements);
    // A name given since is not found.
    element_info[400].description = ReplaceString(element_info[400].description, "OnlyInTheWindow");

    EXPECT_EQ(FindCE("Rock"), 365);  // the lowest of two
    EXPECT_EQ(FindCE("rock"), 0);    // case-sensitive
    EXPECT_EQ(FindCE("Roc"), 0);     // whole text
    // Each search keeps to its own range: a group name is not found by FindCE, nor a custom
    // element's name by FindGE. The result 0 stands for not found.
    EXPECT_EQ(FindCE("Gems"), 0);
    EXPECT_EQ(FindGE("Gems"), 630);
    EXPECT_EQ(FindGE("Rock"), 0);
    EXPECT_EQ(FindCE("OnlyInTheWindow"), 0);
    EXPECT_EQ(FindCE("Edge"), 0);
    EXPECT_EQ(FindGE("Edge2"), 0);
    EXPECT_EQ(FindCE(std::string(100000, 'x')), 0);
    // SetUp hands only level and element_info to InitLevel, so the names placed in the working
    // table are emptied by hand and remembered again, or later tests could still find them.
    for (int e : {359, 365, 370, 630, 656}) WorkElements[e].description = ReplaceString(WorkElements[e].description, "");
    RememberElementDescriptions(WorkElements);
}

// --------------------------------------------------------------- numbers

TEST(Numbers, RangeHelpers) {
    // One row serves both helpers: ensured is the clamped value and inside the plain range answer.
    // With 0 in 1..10 they give 1 and false. Both bounds count as inside, as the row 1, 1, 1
    // shows.
    struct Case {
        int32_t v, lo, hi, ensured;
        bool inside;
    };
    const Case cases[] = {
        {5, 1, 10, 5, true},     {0, 1, 10, 1, false},          {11, 1, 10, 10, false},
        {1, 1, 1, 1, true},      {IntMin, 0, IntMax, 0, false}, {IntMax, IntMin, 0, 0, false},
        {5, 10, 1, 10, false},  // bounds reversed: the lower bound wins, nothing is inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScriptEnsureRange(c.v, c.lo, c.hi), c.ensured) << c.v;
        EXPECT_EQ(ScriptInRange(c.v, c.lo, c.hi), c.inside) << c.v;
    }
    EXPECT_EQ(ScriptMin(IntMin, IntMax), IntMin);
    EXPECT_EQ(ScriptMax(IntMin, IntMax), IntMax);
    EXPECT_EQ(ScriptMin(-3, -3), -3);
    EXPECT_EQ(ScriptIfThen(true, 1, 2), 1);
    EXPECT_EQ(ScriptIfThen(false, 1, 2), 2);
}

TEST(Numbers, RandomStaysInItsRange) {
    // A fixed seed makes the 200 rounds draw the same numbers on each run, so a failure can be
    // repeated.
    SeedScriptRandom(12345);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(ScriptRandom(5, 5), 5);
        // The upper bound is exclusive, so 1..2 leaves 1 as the sole result; equal bounds, as in
        // the line before, return that bound.
        EXPECT_EQ(ScriptRandom(1, 2), 1);
        const int32_t r = ScriptRandom(0, 10);
        EXPECT_TRUE(r >= 0 && r < 10) << r;
        // max < min: min + r with max - min + 1 <= r <= 0.
        const int32_t down = ScriptRandom(10, 0);
        // For 10 down to 0, max - min is -10, so r runs from -9 to 0 and the result from 1 to 10.
        // The start is included and the end is not.
        EXPECT_TRUE(down >= 1 && down <= 10) << down;
        // Bounds whose distance does not fit 32 bits.
        const int32_t wide = ScriptRandom(IntMin, IntMax);
        // Any int32_t is at least IntMin, so the excluded upper end is the one thing left to
        // check; in the reversed call it is the excluded lower end.
        EXPECT_LT(wide, IntMax);
        const int32_t wideDown = ScriptRandom(IntMax, IntMin);
        EXPECT_GT(wideDown, IntMin);
    }
}

TEST(Numbers, MinAndMaxIntValue) {
    const int32_t data[] = {4, -7, IntMax, 0, IntMin, 9};
    EXPECT_EQ(ScriptMinIntValue(data), IntMin);
    EXPECT_EQ(ScriptMaxIntValue(data), IntMax);
    const int32_t one[] = {42};
    EXPECT_EQ(ScriptMinIntValue(one), 42);
    EXPECT_EQ(ScriptMaxIntValue(one), 42);
    // An empty list has no smallest or largest value to return, so both routines raise instead of
    // inventing one.
    EXPECT_THROW(ScriptMinIntValue({}), Exception);
    EXPECT_THROW(ScriptMaxIntValue({}), Exception);
}

TEST(Numbers, IntPower) {
    // Expected values are compared exactly, which works because the chosen results, such as 0.25
    // and 2.25, have exact binary forms. The IntMin and IntMax exponents cover negating the
    // smallest integer, the sign of an odd power of -1, and underflow, which gives 0 without
    // raising.
    struct Case {
        long double base;
        int32_t exponent;
        long double expected;
    };
    const Case cases[] = {
        {2, 10, 1024},      {2, -2, 0.25L},  {-2, 3, -8},        {-2, 0, 1},       {0, 5, 0},
        {1.5L, 2, 2.25L},   {1, IntMin, 1},  {1, IntMax, 1},     {-1, IntMax, -1}, {2, IntMin, 0},
        {0.5L, IntMax, 0},  {2, 1000, std::ldexp(1.0L, 1000)},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptIntPower(c.base, c.exponent), c.expected) << double(c.base) << "^" << c.exponent;
    // Zero to the power zero and overflow raise EMathError, while zero to a negative power is a
    // division by zero and has its own class. 10^100000 is beyond the range of long double.
    EXPECT_THROW(ScriptIntPower(0, 0), EMathError);
    EXPECT_THROW(ScriptIntPower(0, -1), EZeroDivide);
    EXPECT_THROW(ScriptIntPower(10, 100000), EMathError);
    EXPECT_THROW(ScriptIntPower(2, IntMax), EMathError);
    // NaN passes through without raising. It is unequal even to itself, so the check needs isnan.
    EXPECT_TRUE(std::isnan(ScriptIntPower(std::numeric_limits<long double>::quiet_NaN(), 2)));
}

// ------------------------------------------------------------ text helpers

TEST(TextHelpers, PadNumberIntTextAndHexText) {
    EXPECT_EQ(PadNumber(7, 3), "007");
    EXPECT_EQ(PadNumber(0, 3), "000");
    EXPECT_EQ(PadNumber(999, 3), "999");
    EXPECT_EQ(PadNumber(1234, 3), "1234");
    // The zeros go in front of the finished text, sign included: "-7" is two characters long, so
    // width 3 adds one zero before the minus. A width that is too small, zero or negative adds
    // nothing and cuts nothing.
    EXPECT_EQ(PadNumber(-7, 3), "0-7");
    EXPECT_EQ(PadNumber(5, 0), "5");
    EXPECT_EQ(PadNumber(5, -4), "5");
    EXPECT_EQ(IntText(IntMin), "-2147483648");
    EXPECT_EQ(HexText(255, 4), "00FF");
    EXPECT_EQ(HexText(0, 0), "0");
    // The digit count is a minimum, so -1 keeps all eight digits of its 32 bits. In the other
    // direction the padding stops at 16 digits, even when 1000 are asked for.
    EXPECT_EQ(HexText(-1, 2), "FFFFFFFF");
    EXPECT_EQ(HexText(1, 1000), "0000000000000001");
}

TEST(TextHelpers, Md5TextOfTheReferenceInputs) {
    EXPECT_EQ(MD5Text(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Text("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(MD5Text("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5Text("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // 80 bytes: the length goes into a second block.
    EXPECT_EQ(MD5Text("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(MD5Text(std::string("\0\xff", 2)), MD5Text(std::string("\0\xff", 2)));
}

// -------------------------------------------------------------- SetElement

TEST_F(ScriptApiRoutines, SetElementAppliesSettingsAndChangePages) {
    // collect_score_initial 100, three pages; page 2: can_change, events 0 and 2;
    // page 0: delay_fixed (id 0x43 in the page list) is not used here.
    SetElement(CE(1), "420064" "0903" "0102" "0201" "8100000005");
    // Traced through the text: 0064 is 100, 0903 asks for three pages, and 0102 selects page 2 for
    // the settings after it. 0201 then sets can_change, and the event mask 5 is 4 + 1, so bits 0
    // and 2 are set and bit 1 stays clear.
    const ElementInfo& r = element_info[360];
    EXPECT_EQ(r.modified_settings, 1);
    // The unary plus passes a promoted copy of the value. EXPECT_EQ takes its operands by
    // reference, which a field of a packed record cannot offer.
    EXPECT_EQ(+r.collect_score_initial, 100);
    EXPECT_EQ(r.num_change_pages, 3);
    EXPECT_EQ(r.change_page[2].can_change, 1);
    EXPECT_EQ(r.change_page[2].has_event[0], 1);
    EXPECT_EQ(r.change_page[2].has_event[1], 0);
    EXPECT_EQ(r.change_page[2].has_event[2], 1);
    EXPECT_EQ(r.change_page[0].has_event[0], 0);
    // The change field holds a token, not an address. ResolveChangePage turns it into a page,
    // which must lie in this element's own array.
    EXPECT_EQ(ResolveChangePage(r.change), &element_info[360].change_page[r.current_change_page]);
}

TEST_F(ScriptApiRoutines, SetElementWithEmptyTextMarksAndNormalisesThePageCount) {
    // Both fields start at 0, so the two values of 1 expected below can only come from the call
    // with the empty text.
    element_info[361].num_change_pages = 0;
    element_info[361].modified_settings = 0;
    SetElement(361, "");
    EXPECT_EQ(element_info[361].modified_settings, 1);
    EXPECT_EQ(element_info[361].num_change_pages, 1);
}

TEST_F(ScriptApiRoutines, SetElementMapsNumbersLikeTheReader) {
    // Number 8 lands in element 80, so the argument is mapped before it is used as an index. A
    // number too large to map goes to EL_UNKNOWN with a warning, instead of indexing past the
    // table.
    SetElement(8, "420007");
    EXPECT_EQ(+element_info[80].collect_score_initial, 7);
    EXPECT_EQ(element_info[80].modified_settings, 1);
    SetElement(IntMax, "420009");
    EXPECT_EQ(+element_info[EL_UNKNOWN].collect_score_initial, 9);
    EXPECT_TRUE(Logged("WARNING: invalid level element"));
}

TEST_F(ScriptApiRoutines, SetElementRefusesHostileInput) {
    // A byte copy of entry 0, compared after the negative numbers, shows that they were refused
    // and not redirected to the first element.
    const ElementInfo before = element_info[0];
    for (int32_t bad : {-1, IntMin}) {
        EXPECT_THROW(SetElement(bad, "420064"), Exception) << bad;
    }
    EXPECT_EQ(std::memcmp(&before, &element_info[0], sizeof before), 0);
    // Malformed hex text raises the converter's error.
    EXPECT_THROW(SetElement(362, "42zz"), EConvertError);
    // Here the digits are valid, but the text ends after the setting's id and its two-byte value
    // is missing.
    EXPECT_THROW(SetElement(362, "42"), EConvertError);
    // A page count far beyond the 33 pages stays within them.
    SetElement(363, "09FF");
    // FF asks for 255 pages. The count must end up between 1 and 33, since other code uses it to
    // walk the page array.
    EXPECT_GE(element_info[363].num_change_pages, 1);
    EXPECT_LE(element_info[363].num_change_pages, 33);
    // A page marker beyond the 33 pages: its settings are dropped, with a warning.
    const ElementInfo pagesBefore = element_info[364];
    // 0902 gives the element two pages and 01FF then selects page 255. The two settings that
    // follow therefore have no page to go to.
    SetElement(364, "0902" "01FF" "0201" "8100000001");
    EXPECT_TRUE(Logged("WARNING"));
    // The comparison spans the whole page array, so a dropped setting that landed in some other
    // page would show up as well.
    EXPECT_EQ(std::memcmp(element_info[364].change_page, pagesBefore.change_page, sizeof pagesBefore.change_page), 0);
    // Settings ids the list does not know stop nothing and write nothing beyond the element.
    SetElement(365, "C1000541424344450903");
    // The text carries its own length: 0005 is followed by the five bytes 41 to 45, which are
    // ABCDE. The bytes after them must not run into the description.
    EXPECT_EQ(StrView(element_info[365].description), "ABCDE");
}

// ------------------------------------------------------------ CountElements

LevelInfo* FieldOf(int fieldx, int fieldy, std::initializer_list<uint16_t> columnMajor) {
    // There is one static record, wiped and refilled by each call. A reference from an earlier
    // call therefore shows the newest field, so finish with one field before building the next.
    static LevelInfo l;
    std::memset(&l, 0, sizeof l);
    l.fieldx = fieldx;
    l.fieldy = fieldy;
    // Values fill one column after another: for a 2 x 2 field, {1, 1, 1, 7} puts 7 at x 1, y 1.
    // Cells beyond the end of the list keep the 0 from memset.
    auto it = columnMajor.begin();
    for (int x = 0; x < fieldx && x < MAX_LEV_FIELDX; ++x)
        for (int y = 0; y < fieldy && y < MAX_LEV_FIELDY && it != columnMajor.end(); ++y) l.field[x][y] = *it++;
    return &l;
}

// Turns the entries into plain pairs, which can be compared as a whole and which the test
// framework prints when they differ.
std::vector<std::pair<int32_t, int32_t>> Pairs(const std::vector<ElementCount>& v) {
    std::vector<std::pair<int32_t, int32_t>> p;
    for (const ElementCount& c : v) p.push_back({c.element, c.count});
    return p;
}
using P = std::vector<std::pair<int32_t, int32_t>>;

TEST(CountElementsTest, CountsSortsAndAppendsTheClosingEntry) {
    const LevelInfo& small = *FieldOf(2, 2, {1, 1, 1, 7});
    // The first flag picks the sort key, count when true and element number when false; the second
    // picks descending order. By count descending, element 1 with 3 cells comes before element 7
    // with 1.
    EXPECT_EQ(Pairs(CountElements(small, true, true)), (P{{1, 3}, {7, 1}, {0, 0}}));
    EXPECT_EQ(Pairs(CountElements(small, false, false)), (P{{1, 3}, {7, 1}, {0, 0}}));
    EXPECT_EQ(Pairs(CountElements(small, false, true)), (P{{7, 1}, {1, 3}, {0, 0}}));
    EXPECT_EQ(Pairs(CountElements(small, true, false)), (P{{7, 1}, {1, 3}, {0, 0}}));
    // Equal keys keep their first-seen order.
    const LevelInfo& ties = *FieldOf(1, 4, {9, 3, 5, 3});
    // The field reads 9, 3, 5, 3. Elements 9 and 5 both occur once and stay in that order in
    // either direction, so the sort has to be stable.
    EXPECT_EQ(Pairs(CountElements(ties, true, true)), (P{{3, 2}, {9, 1}, {5, 1}, {0, 0}}));
    EXPECT_EQ(Pairs(CountElements(ties, true, false)), (P{{9, 1}, {5, 1}, {3, 2}, {0, 0}}));
    // Element 0 in the field is counted like any other; the closing entry stays last.
    const LevelInfo& zeros = *FieldOf(1, 3, {0, 0, 4});
    // A counted element 0 differs from the closing entry by its count: {0, 2} here against {0, 0}
    // at the end.
    EXPECT_EQ(Pairs(CountElements(zeros, false, false)), (P{{0, 2}, {4, 1}, {0, 0}}));
}

TEST(CountElementsTest, FieldSizesFromTheRecordAreLimitedToThePlayfield) {
    // Zero and negative sizes count no cells, so the closing entry stands alone.
    EXPECT_EQ(Pairs(CountElements(*FieldOf(0, 5, {}), true, true)), (P{{0, 0}}));
    EXPECT_EQ(Pairs(CountElements(*FieldOf(-3, IntMin, {}), true, true)), (P{{0, 0}}));
    // A huge size counts the 128 x 128 cells and no more.
    LevelInfo* huge = FieldOf(0, 0, {});
    // The sizes are written straight into the blank record, as a damaged file could deliver them.
    // All its cells hold 0, so the sum is one entry of 16384.
    huge->fieldx = IntMax;
    huge->fieldy = 1000;
    EXPECT_EQ(Pairs(CountElements(*huge, true, true)), (P{{0, 128 * 128}, {0, 0}}));
}

// --------------------------------------------------------------- LoadLevel

// A level set directory with one level, 007.level, written by the program.
class LoadLevelTest : public ScriptApiRoutines {
protected:
    void SetUp() override {
        ScriptApiRoutines::SetUp();
        // The process id and the test name keep the directories of tests running at the same time
        // apart.
        dir = std::filesystem::temp_directory_path() /
              ("quill_loadlevel_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        level.name = ReplaceString(level.name, "Level Seven");
        element_info[370].description = ReplaceString(element_info[370].description, "Seven's rock");
        element_info[370].modified_settings = 1;
        // Four pages differ from a fresh element, so the count shows later whether the file was
        // really read.
        SetNumChangePages(element_info[370], 4);
        const std::vector<uint8_t> bytes = BuildLevelFileBytes(level);
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a test opens it.
        std::ofstream(dir / "007.level", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Resets the records once the file is written. Without this, the name, the description and
        // the four pages would still be in memory, and a load that did nothing would pass.
        InitLevel(level, element_info);
        level.name = ReplaceString(level.name, "The window's level");
        // No 000.level is written. Only the directory part of the field matters, and LoadLevel
        // forms the file name from the number it is given.
        services.levelFileName = (dir / "000.level").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ScriptApiRoutines::TearDown();
    }

    std::filesystem::path dir;
    // Declared before the context, which keeps a pointer to it, so it is built first and destroyed
    // last.
    FakeServices services;
    ScriptApiContext context{&services};
};

// A script's own level and element table, with their strings released at the end.
struct OwnRecords {
    // The wrapper lets make_unique create the table as one zeroed object on the heap; 871 entries
    // of 6513 bytes make 5672823 bytes, which is a lot for a stack.
    struct Table {
        ElemInfoArr e;
    };
    std::unique_ptr<LevelInfo> level = std::make_unique<LevelInfo>();
    std::unique_ptr<Table> table = std::make_unique<Table>();
    ElemInfoArr* elements = &table->e;
    // The body runs before the members are destroyed, so the strings are released while the
    // records that hold them still exist.
    ~OwnRecords() {
        ClearLevelRecord(*level);
        for (ElementInfo& e : *elements) ClearElementRecord(e);
    }
};

TEST_F(LoadLevelTest, LoadsANumberedFileOfTheSetIntoTheProgramRecords) {
    EXPECT_TRUE(LoadLevel(context, 7, level, element_info));
    EXPECT_EQ(StrView(level.name), "Level Seven");
    EXPECT_EQ(element_info[370].num_change_pages, 4);
    EXPECT_EQ(StrView(element_info[370].description), "Seven's rock");
    // Loading into the program's records also refreshes the remembered descriptions, so the search
    // finds the new name at once.
    EXPECT_EQ(FindCE("Seven's rock"), 370);
}

TEST_F(LoadLevelTest, LoadingIntoTheScriptsOwnRecordsLeavesTheProgramsAlone) {
    const LevelInfo levelBefore = level;
    std::vector<uint8_t> elementsBefore(sizeof(ElemInfoArr));
    std::memcpy(elementsBefore.data(), &element_info, sizeof(ElemInfoArr));

    OwnRecords own;
    EXPECT_TRUE(LoadLevel(context, 7, *own.level, *own.elements));
    EXPECT_EQ(StrView(own.level->name), "Level Seven");
    EXPECT_EQ((*own.elements)[370].num_change_pages, 4);
    EXPECT_EQ(std::memcmp(&levelBefore, &level, sizeof level), 0);
    EXPECT_EQ(std::memcmp(elementsBefore.data(), &element_info, sizeof(ElemInfoArr)), 0);

    // The own table's change tokens name its own pages while it is adopted...
    ElementInfo& r = (*own.elements)[370];
    EXPECT_EQ(ResolveChangePage(r.change), &r.change_page[r.current_change_page]);
    // LoadLevel registered the table by itself. The count covers tables owned by scripts; the
    // program's own element_info is not part of it.
    EXPECT_EQ(context.AdoptedTableCount(), 1u);
    // ... loading again into the same table reuses its registration ...
    EXPECT_TRUE(LoadLevel(context, 7, *own.level, *own.elements));
    EXPECT_EQ(context.AdoptedTableCount(), 1u);
    // ... and name nothing once the program's variables are gone.
    context.ReleaseElementTables();
    // The token is still stored in the record, but after the release it resolves to null and no
    // longer to memory that may be gone.
    EXPECT_EQ(ResolveChangePage(r.change), nullptr);
}

TEST_F(LoadLevelTest, NumbersOutsideTheSetAreRefusedWithoutTouchingTheRecords) {
    OwnRecords own;
    // A marker value: if a refused call cleared or filled the record, 77 would be lost.
    own.level->fieldx = 77;
    for (int32_t bad : {-1, 1000, 1234, IntMin, IntMax}) {
        EXPECT_FALSE(LoadLevel(context, bad, *own.level, *own.elements)) << bad;
        EXPECT_EQ(+own.level->fieldx, 77);
    }
    EXPECT_TRUE(Logged("ERROR: LoadLevel: level number -1 is not in 000..999"));
    // The number is checked before the table is adopted, so a refused call leaves no registration
    // behind.
    EXPECT_EQ(context.AdoptedTableCount(), 0u);
}

TEST_F(LoadLevelTest, AMissingLevelGivesFalseAndAReaderMessage) {
    OwnRecords own;
    EXPECT_FALSE(LoadLevel(context, 8, *own.level, *own.elements));
    // Unlike a refused number, a missing file does change the record: it is marked as having no
    // valid file.
    EXPECT_EQ(own.level->no_valid_file, 1);
    EXPECT_TRUE(Logged("008.level"));
}

TEST_F(LoadLevelTest, AFieldWithoutDirectoryLoadsFromTheWorkingDirectory) {
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    services.levelFileName = "";
    OwnRecords own;
    const bool loaded = LoadLevel(context, 7, *own.level, *own.elements);
    // The current directory belongs to the whole process, so it is put back right after the load,
    // before any check and before TearDown deletes the directory.
    std::filesystem::current_path(saved);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(StrView(own.level->name), "Level Seven");
}

TEST_F(LoadLevelTest, AdoptingATableThatOverlapsAnEarlierOneReplacesIt) {
    // Two tables in one buffer, the second starting inside the first, as a
    // local variable reusing the memory of one that is gone.
    std::unique_ptr<ElementInfo[]> buffer(new ElementInfo[NUM_ELEMENT_ENTRIES + 10]{});
    // The buffer has ten spare entries, so the second table, shifted by ten, still fits while
    // sharing the rest of its memory with the first.
    auto* first = reinterpret_cast<ElemInfoArr*>(&buffer[0]);
    auto* second = reinterpret_cast<ElemInfoArr*>(&buffer[10]);
    EXPECT_NE(context.AdoptElementTable(*first), 0u);
    EXPECT_NE(context.AdoptElementTable(*second), 0u);
    EXPECT_EQ(context.AdoptedTableCount(), 1u);
    // The program's table has a fixed id of its own, so adopting it adds nothing to the count.
    EXPECT_EQ(context.AdoptElementTable(element_info), uint32_t(ChangeTableElementInfo));
    EXPECT_EQ(context.AdoptedTableCount(), 1u);
}

TEST_F(LoadLevelTest, ClearElementOnTheScriptsTable) {
    OwnRecords own;
    ScriptClearElement(context, *own.elements, 400);
    ElementInfo& r = (*own.elements)[400];
    EXPECT_EQ(r.num_change_pages, 1);
    // 400 is CE(41), as 400 - 359 = 41, which is where the number in the default name comes from.
    EXPECT_EQ(StrView(r.description), "custom element 41");
    EXPECT_EQ(ResolveChangePage(r.change), &r.change_page[0]);
    // Numbers outside the table are ignored.
    for (int32_t bad : {-1, 871, IntMin, IntMax}) ScriptClearElement(context, *own.elements, bad);
}

}  // namespace
