#include "script/vm/debug_info.h"

#include "script/vm/byte_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

std::string U32(uint32_t v) {
    std::string s(4, '\0');
    PutUInt32LE(s.data(), v);
    return s;
}

// What the compiler writes for: function P(A, B) with local X, a global G,
// two statements in P and one in the main block; P is procedure 1.
std::string SampleText() {
    std::string t;
    const std::vector<std::string> params = {"A", "B"}, locals = {"X"};
    AppendDebugProcRecord(t, 1, true, params, locals);
    AppendDebugPosition(t, 1, {"unit.qmk", 0, 3, 4, 120});
    AppendDebugPosition(t, 1, {"unit.qmk", 12, 4, 4, 140});
    AppendDebugPosition(t, 0, {"", 0, 9, 1, 200});
    const std::vector<std::string> procs = {"", "P"}, globals = {"G"};
    AppendDebugNames(t, procs, globals);
    return t;
}

}  // namespace

TEST(DebugInfoText, WriterProducesTheRecordLayout) {
    const std::string expected =
        "\2"s + U32(1) + "Result\1A\1B\1\0"s +
        "\3"s + U32(1) + "X\1\0"s +
        "\4unit.qmk\1"s + U32(1) + U32(0) + U32(120) + U32(3) + U32(4) +
        "\4unit.qmk\1"s + U32(1) + U32(12) + U32(140) + U32(4) + U32(4) +
        "\4\1"s + U32(0) + U32(0) + U32(200) + U32(9) + U32(1) +
        "\0\1P\1\0"s + "\1G\1\0"s;
    EXPECT_EQ(SampleText(), expected);
}

TEST(DebugInfoText, RoundTripsEveryRecord) {
    TDebugInfo info;
    ASSERT_EQ(ParseDebugInfo(SampleText(), 2, info), DebugParseResult::Complete);
    EXPECT_EQ(info.ProcNames, (std::vector<std::string>{"", "P"}));
    EXPECT_EQ(info.GlobalNames, (std::vector<std::string>{"G"}));
    ASSERT_EQ(info.Functions.size(), 2u);
    const TFunctionInfo* p = info.FunctionOf(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->SlotNames, (std::vector<std::string>{"Result", "A", "B"}));
    EXPECT_EQ(p->LocalNames, (std::vector<std::string>{"X"}));
    EXPECT_EQ(p->Positions, (std::vector<TPositionData>{{"unit.qmk", 0, 3, 4, 120}, {"unit.qmk", 12, 4, 4, 140}}));
    const TFunctionInfo* main = info.FunctionOf(0);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->SlotNames.empty());
    EXPECT_EQ(main->Positions, (std::vector<TPositionData>{{"", 0, 9, 1, 200}}));  // empty file name kept
    EXPECT_EQ(info.FunctionOf(2), nullptr);
}

TEST(DebugInfoText, UnknownKindDiscardsEverything) {
    TDebugInfo info;
    EXPECT_EQ(ParseDebugInfo(SampleText() + "\x09", 2, info), DebugParseResult::Discarded);
    EXPECT_TRUE(info.Empty());
    EXPECT_EQ(info.FunctionOf(1), nullptr);
}

// Cutting the text anywhere keeps a prefix of what the whole text gives and
// never reads past the cut.
TEST(DebugInfoText, TruncationKeepsTheRecordsBeforeTheCut) {
    const std::string text = SampleText();
    TDebugInfo full;
    ASSERT_EQ(ParseDebugInfo(text, 2, full), DebugParseResult::Complete);
    const TFunctionInfo& p = *full.FunctionOf(1);
    for (size_t n = 0; n < text.size(); ++n) {
        TDebugInfo info;
        DebugParseResult r = ParseDebugInfo(std::string_view(text).substr(0, n), 2, info);
        EXPECT_NE(r, DebugParseResult::Discarded) << n;
        if (const TFunctionInfo* q = info.FunctionOf(1)) {
            ASSERT_LE(q->Positions.size(), p.Positions.size()) << n;
            EXPECT_TRUE(std::equal(q->Positions.begin(), q->Positions.end(), p.Positions.begin())) << n;
            ASSERT_LE(q->SlotNames.size(), p.SlotNames.size()) << n;
            EXPECT_TRUE(std::equal(q->SlotNames.begin(), q->SlotNames.end(), p.SlotNames.begin())) << n;
        }
        EXPECT_LE(info.ProcNames.size(), 2u);
    }
    // Cut inside the third position record: the first two are kept.
    const size_t third = text.find("\4\1"s);
    TDebugInfo info;
    EXPECT_EQ(ParseDebugInfo(std::string_view(text).substr(0, third + 10), 2, info), DebugParseResult::Stopped);
    EXPECT_EQ(info.FunctionOf(1)->Positions.size(), 2u);
    // The cut record's procedure is looked up before its numbers are found missing.
    ASSERT_NE(info.FunctionOf(0), nullptr);
    EXPECT_TRUE(info.FunctionOf(0)->Positions.empty());
}

// The reader wants one byte after a procedure number and one after a
// position's numbers: a record ending exactly at the end is not kept.
TEST(DebugInfoText, RecordEndingAtTheEndIsNotKept) {
    std::string t;
    AppendDebugPosition(t, 0, {"f", 1, 2, 3, 4});
    TDebugInfo info;
    EXPECT_EQ(ParseDebugInfo(t, 1, info), DebugParseResult::Stopped);
    EXPECT_EQ(info.FunctionOf(0)->Positions.size(), 0u);
    EXPECT_EQ(ParseDebugInfo(t + "\0\0"s, 1, info), DebugParseResult::Complete);
    EXPECT_EQ(info.FunctionOf(0)->Positions.size(), 1u);

    EXPECT_EQ(ParseDebugInfo("\3"s + U32(0), 1, info), DebugParseResult::Stopped);
    EXPECT_EQ(info.FunctionOf(0), nullptr);
}

TEST(DebugInfoText, BadProcedureNumbersStopTheReading) {
    struct Case { const char* what; std::string text; };
    const Case cases[] = {
        {"minus one", "\2"s + U32(0xFFFFFFFF) + "A\1\0"s},
        {"beyond the procedures", "\3"s + U32(2) + "A\1\0"s},
        {"position beyond", "\4f\1"s + U32(7) + std::string(17, '\0')},
    };
    for (const auto& c : cases) {
        TDebugInfo info;
        EXPECT_EQ(ParseDebugInfo("\1G\1\0"s + c.text + "\1H\1\0"s, 2, info), DebugParseResult::Stopped) << c.what;
        EXPECT_EQ(info.GlobalNames, (std::vector<std::string>{"G"})) << c.what;  // kept, the rest not read
        EXPECT_TRUE(info.Functions.empty()) << c.what;
    }
}

TEST(DebugInfoText, NameListEdgeCases) {
    TDebugInfo info;
    // Text after the last name end of a list is not a name.
    ASSERT_EQ(ParseDebugInfo("\0A\1B\0"s, 0, info), DebugParseResult::Complete);
    EXPECT_EQ(info.ProcNames, (std::vector<std::string>{"A"}));
    // A list without its end keeps the names read so far.
    EXPECT_EQ(ParseDebugInfo("\1A\1B\1C"s, 0, info), DebugParseResult::Stopped);
    EXPECT_EQ(info.GlobalNames, (std::vector<std::string>{"A", "B"}));
    // Records for one procedure add to the same lists.
    std::string t;
    const std::vector<std::string> a = {"A"}, b = {"B"};
    AppendDebugSlotNames(t, 0, a);
    AppendDebugSlotNames(t, 0, b);
    t += "\0\0"s;
    ASSERT_EQ(ParseDebugInfo(t, 1, info), DebugParseResult::Complete);
    EXPECT_EQ(info.FunctionOf(0)->SlotNames, (std::vector<std::string>{"A", "B"}));
}

// A position record whose file name is cut short by a byte 0 keeps the file
// name of the record before and reads its numbers from where the name was.
TEST(DebugInfoText, PositionWithoutFileNameKeepsThePreviousOne) {
    std::string t;
    AppendDebugPosition(t, 0, {"main.qms", 0, 1, 1, 0});
    t += "\4"s + U32(0) + U32(8) + U32(30) + U32(2) + U32(5) + "\0\0"s;
    TDebugInfo info;
    ASSERT_EQ(ParseDebugInfo(t, 1, info), DebugParseResult::Complete);
    ASSERT_EQ(info.FunctionOf(0)->Positions.size(), 2u);
    EXPECT_EQ(info.FunctionOf(0)->Positions[1], (TPositionData{"main.qms", 8, 2, 5, 30}));
}

TEST(DebugInfoText, WriterKeepsControlBytesOutOfNames) {
    std::string t;
    AppendDebugPosition(t, 0, {"odd\1na\0me"s, 5, 6, 7, 8});
    t += "\0\0"s;
    TDebugInfo info;
    ASSERT_EQ(ParseDebugInfo(t, 1, info), DebugParseResult::Complete);
    EXPECT_EQ(info.FunctionOf(0)->Positions.at(0), (TPositionData{"odd?na?me", 5, 6, 7, 8}));
}

TEST(DebugInfoText, CorruptedTextsNeverCrash) {
    const std::string text = SampleText();
    std::mt19937 rng(777);
    for (int i = 0; i < 3000; ++i) {
        std::string bad = text;
        for (int f = 0; f < 3; ++f) bad[rng() % bad.size()] = char(rng() % 6);
        TDebugInfo info;
        ParseDebugInfo(bad, 2, info);
        for (const auto& fi : info.Functions) EXPECT_LT(fi.ProcNumber, 2u);
    }
}
