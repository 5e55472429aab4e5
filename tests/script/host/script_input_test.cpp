/*
 * Checks the script input dialogs, MulDiv and the dialog layout against a fake shell. Each dialog
 * test sets the answer the fake will give, makes the call, then reads both the variable passed by
 * reference and the text the fake logged in calls. The return value tells only whether the dialog
 * was confirmed, so the variable has to be checked separately. The arithmetic and layout tests
 * need no shell and compare plain results.
 */
#include "script/host/script_input.h"

#include "fake_services.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/exceptions.h"

namespace {

constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();

TEST(ScriptInput, InputIntHandsOverTheQuestionAndKeepsTheAnswerInBounds) {
    struct Case {
        int32_t start, min, max, answer;
        int32_t expected;
    };
    const Case cases[] = {
        {5, 1, 10, 7, 7},
        {5, 1, 10, 99, 10},  // a shell that lets an answer past the bounds
        {5, 1, 10, -99, 1},
        {5, 10, 1, 99, 99},  // reversed bounds apply to nothing
        {0, IntMin, IntMax, IntMin, IntMin},
    };
    for (const Case& c : cases) {
        // A new fake for each case keeps calls.at(0) the entry of this case and not of an earlier
        // one.
        FakeServices services;
        services.answerInt = c.answer;
        int32_t value = c.start;
        EXPECT_TRUE(InputInt(&services, "Cap", "Prompt", value, c.min, c.max));
        EXPECT_EQ(value, c.expected) << c.answer;
        // The logged number is the start value, not the answer, and the bounds arrive as given:
        // the reversed case logs 5|10|1, although its answer 99 is then left unclamped.
        EXPECT_EQ(services.calls.at(0), "InputInt:Cap|Prompt|" + std::to_string(c.start) + "|" +
                                            std::to_string(c.min) + "|" + std::to_string(c.max));
    }
}

TEST(ScriptInput, CancellingLeavesEveryVariableUnchanged) {
    FakeServices services;
    services.confirm = false;  // the fake scribbles on the value and cancels
    int32_t i = 42;
    bool b = true;
    std::string s = "before";
    EXPECT_FALSE(InputInt(&services, "c", "p", i, 0, 100));
    EXPECT_FALSE(InputBool(&services, "c", "p", b));
    EXPECT_FALSE(ScriptInputQuery(&services, "c", "p", true, s));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "before");
    // Three entries show that each dialog did reach the shell, so the false results come from
    // cancelling and not from a call that was skipped.
    EXPECT_EQ(services.calls.size(), 3u);
}

TEST(ScriptInput, InputBoolAndInputQueryReturnTheConfirmedAnswer) {
    FakeServices services;
    services.answerBool = true;
    services.answerText = "typed";
    bool b = false;
    std::string s = "prefilled";
    EXPECT_TRUE(InputBool(&services, "Caption", "Check me", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(ScriptInputQuery(&services, "Caption", "Name", true, s));
    EXPECT_EQ(s, "typed");
    // The log holds the values from before the answers: false for the box and "prefilled" for the
    // text. The true passed to ScriptInputQuery shows up as "masked".
    EXPECT_EQ(services.calls, (std::vector<std::string>{"InputBool:Caption|Check me|false",
                                                        "InputQuery:Caption|Name|masked|prefilled"}));
}

TEST(ScriptInput, WithoutAShellEveryDialogIsCancelled) {
    int32_t i = 1;
    bool b = false;
    std::string s = "x";
    EXPECT_FALSE(InputInt(nullptr, "c", "p", i, 0, 5));
    EXPECT_FALSE(InputBool(nullptr, "c", "p", b));
    EXPECT_FALSE(ScriptInputQuery(nullptr, "c", "p", false, s));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(b);
    EXPECT_EQ(s, "x");
}

// The flag tells whether the confirmed text is one of the items, byte for
// byte; the text itself may be anything typed.
TEST(ScriptInput, InputChoiceReturnsTheTextAndWhetherItIsAnItem) {
    // The last item ends in the single byte E9, so the test also covers text outside ASCII;
    // "South" among the cases shows that letter case counts.
    const std::vector<std::string> items = {"north", "south", "caf\xe9"};
    struct Case {
        const char* answer;
        bool isItem;
    };
    const Case cases[] = {
        {"south", true}, {"caf\xe9", true}, {"west", false}, {"South", false}, {"", false},
    };
    for (const Case& c : cases) {
        FakeServices services;
        services.answerText = c.answer;
        std::string value = "north";
        // Starts as the opposite of the expected flag, so a call that never writes it fails the
        // test.
        bool isItem = !c.isItem;
        EXPECT_TRUE(InputChoice(&services, "Cap", "Where?", value, items, isItem));
        EXPECT_EQ(value, c.answer);
        EXPECT_EQ(isItem, c.isItem) << c.answer;
        // The first "north" is the value handed in; the items follow it, joined by bars.
        EXPECT_EQ(services.calls, (std::vector<std::string>{"InputChoice:Cap|Where?|north|north|south|caf\xe9"}));
    }

    // No items: nothing typed is one.
    FakeServices services;
    services.answerText = "north";
    std::string value;
    bool isItem = true;
    EXPECT_TRUE(InputChoice(&services, "Cap", "Where?", value, {}, isItem));
    EXPECT_EQ(value, "north");
    EXPECT_FALSE(isItem);
}

TEST(ScriptInput, InputChoiceCancelledKeepsTheValueAndClearsTheFlag) {
    FakeServices cancelling;
    cancelling.confirm = false;
    // The casts give both list elements one type, which the loop needs to deduce its list. The
    // first pass is a cancelled dialog, the second has no shell, and both must end alike.
    for (ScriptApiServices* services : {static_cast<ScriptApiServices*>(&cancelling), static_cast<ScriptApiServices*>(nullptr)}) {
        std::string value = "north";
        bool isItem = true;
        EXPECT_FALSE(InputChoice(services, "Cap", "Where?", value, {"north"}, isItem));
        EXPECT_EQ(value, "north");
        EXPECT_FALSE(isItem);
    }
}

TEST(ScriptInput, MulDivKeepsTheProductWhole) {
    struct Case {
        int32_t a, b, c, expected;
    };
    // The fourth row multiplies to 4294967294 before halving back to IntMax. In the fifth, 2^62
    // divided by -2^31 gives -2^31, which is IntMin again.
    const Case cases[] = {
        {7, 9, 4, 15},           // 63 div 4
        {-7, 9, 4, -15},         // div truncates toward zero
        {7, -9, -4, 15},
        {IntMax, 2, 2, IntMax},  // the product passes 32 bits
        {IntMin, IntMin, IntMin, IntMin},
        {0, IntMax, 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    EXPECT_THROW(MulDiv(1, 2, 0), EDivByZero);
    // Here the quotient itself, 4294967294, does not fit in 32 bits; in the next line it is
    // 2147483648, one above IntMax.
    EXPECT_THROW(MulDiv(IntMax, 2, 1), EIntError);
    EXPECT_THROW(MulDiv(IntMin, -1, 1), EIntError);
    EXPECT_EQ(FixedCharSize().cx, 8);
    EXPECT_EQ(FixedCharSize().cy, 8);
}

// Dialog units: cx is the sample's width div 52, cy its height; places are
// multiples of cx / 4 and cy / 8, each rounded down.
TEST(ScriptInput, InputDialogsAreLaidOutInDialogUnits) {
    EXPECT_EQ(std::string(DialogUnitSample).size(), 67u);
    EXPECT_EQ(DialogUnits(415, 17).cx, 7);  // 415 div 52
    EXPECT_EQ(DialogUnits(415, 17).cy, 17);

    struct Case {
        CharSize units;
        DialogRect label;
        int32_t clientWidth, clientHeight;
        DialogRect field, ok, cancel;
    };
    // Rectangles are left, top, width, height. With cx 7 the label starts at 7 * 7 / 4 = 12 and OK
    // at 37 * 7 / 4 = 64; with cy 17 the field's top is 19 * 17 / 8 = 40. The label's width
    // follows the prompt: 10 * 7 + 1 = 71.
    const Case cases[] = {
        // cx 7, cy 17: a prompt of 10 characters
        {{7, 17}, {12, 17, 71, 17}, 301, 123, {12, 40, 280, 29}, {64, 82, 87, 34}, {161, 82, 87, 34}},
        // cx 8, cy 8: the fixed character size
        {FixedCharSize(), {14, 8, 81, 8}, 344, 58, {14, 19, 320, 14}, {74, 39, 100, 16}, {184, 39, 100, 16}},
    };
    for (const Case& c : cases) {
        // The second argument is the prompt's length in characters; 0 below stands for no prompt.
        const InputDialogLayout layout = LayoutInputDialog(c.units, 10);
        EXPECT_TRUE(layout.hasLabel);
        EXPECT_EQ(layout.label, c.label);
        EXPECT_EQ(layout.clientWidth, c.clientWidth);
        EXPECT_EQ(layout.clientHeight, c.clientHeight);
        EXPECT_EQ(layout.field, c.field);
        EXPECT_EQ(layout.ok, c.ok);
        EXPECT_EQ(layout.cancel, c.cancel);

        // Without a prompt there is no label, and nothing else moves.
        const InputDialogLayout bare = LayoutInputDialog(c.units, 0);
        EXPECT_FALSE(bare.hasLabel);
        EXPECT_EQ(bare.clientWidth, c.clientWidth);
        EXPECT_EQ(bare.clientHeight, c.clientHeight);
        EXPECT_EQ(bare.field, c.field);
        EXPECT_EQ(bare.ok, c.ok);
    }
}

}  // namespace
