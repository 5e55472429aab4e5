#include "script/host/script_input.h"

#include "fake_services.h"

#include <gtest/gtest.h>

#include <limits>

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
        FakeServices services;
        services.answerInt = c.answer;
        int32_t value = c.start;
        EXPECT_TRUE(InputInt(&services, "Cap", "Prompt", value, c.min, c.max));
        EXPECT_EQ(value, c.expected) << c.answer;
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

}  // namespace
