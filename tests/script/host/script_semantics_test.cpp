// What the language's statements mean, seen from whole scripts run against
// the program's level: the results a user reads back, not the code.
#include "api_host.h"

#include <string>

namespace {

// A for loop over `type` from `from` to (or down to) `limit`: how many
// passes it makes and the control variable's value after it ends. A loop
// that never ends is cut off after 70000 passes.
struct ForCase {
    const char* type;
    const char* from;
    const char* direction;
    const char* limit;
    const char* expected;  // "<passes> <value after the loop>"
};
constexpr ForCase kForCases[] = {
    {"Byte", "250", "to", "255", "6 0"},
    {"Byte", "0", "to", "255", "256 0"},
    {"Byte", "5", "downto", "0", "6 255"},
    {"Word", "65530", "to", "65535", "6 0"},
    {"Word", "3", "downto", "0", "4 65535"},
    {"ShortInt", "120", "to", "127", "8 -128"},
    {"ShortInt", "-125", "downto", "-128", "4 127"},
    {"SmallInt", "32760", "to", "32767", "8 -32768"},
    {"SmallInt", "-32765", "downto", "-32768", "4 32767"},
    {"Integer", "2147483645", "to", "2147483647", "3 -2147483648"},
    {"LongInt", "-2147483646", "downto", "-2147483648", "3 2147483647"},
    {"Cardinal", "4294967293", "to", "4294967295", "3 0"},
    {"Cardinal", "2", "downto", "0", "3 4294967295"},
    // Away from the limits the value after the loop is one step past it.
    {"Integer", "1", "to", "10", "10 11"},
    {"Integer", "10", "downto", "1", "10 0"},
    {"Integer", "-1", "to", "1", "3 2"},
    // Empty ranges run no pass and leave the start value.
    {"Integer", "5", "to", "4", "0 5"},
    {"Integer", "4", "downto", "5", "0 4"},
    {"Byte", "255", "to", "0", "0 255"},
    {"Byte", "0", "downto", "255", "0 0"},
    {"Cardinal", "4294967295", "to", "0", "0 4294967295"},
    {"ShortInt", "-128", "downto", "127", "0 -128"},
};

TEST_F(ApiHost, ForLoopsEndAfterTheirLastValue) {
    for (const ForCase& c : kForCases) {
        const std::string loop = std::string(c.from) + " " + c.direction + " " + c.limit;
        SCOPED_TRACE(std::string(c.type) + ": " + loop);
        EXPECT_EQ(Output(std::string("var v: ") + c.type + "; n: Integer;\n"
                         "begin\n"
                         "  n := 0;\n"
                         "  for v := " + loop + " do begin n := n + 1; if n = 70000 then Break; end;\n"
                         "  Mess(IntToStr(n) + ' ' + Int64ToStr(v));\n"
                         "end."),
                  c.expected);
    }
}

TEST_F(ApiHost, ForLoopLimitsAreReadBeforeEveryPassInTheControlsType) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        // A limit of a wider type, at the end of the control's range (a
        // loop that would not end is cut off after 1000 passes).
        {"var b: Byte; n, last: Integer; begin last := 255; n := 0;"
         " for b := 253 to last do begin n := n + 1; if n = 1000 then Break; end; Mess(IntToStr(n)); end.",
         "3"},
        {"var w: Word; n: Integer; last: Int64; begin last := 0; n := 0;"
         " for w := 2 downto last do begin n := n + 1; if n = 1000 then Break; end; Mess(IntToStr(n)); end.",
         "3"},
        // The limit changes while the loop runs.
        {"var i, n, last: Integer; begin last := 10; n := 0;"
         " for i := 1 to last do begin n := n + 1; last := last - 1; end; Mess(IntToStr(n)); end.",
         "5"},
        // The limit is a call, evaluated at every test.
        {"var i, n, calls: Integer;\n"
         "function Limit: Integer; begin calls := calls + 1; Result := 3; end;\n"
         "begin n := 0; calls := 0; for i := 1 to Limit do n := n + i; Mess(IntToStr(n) + ' ' + IntToStr(calls)); end.",
         "6 4"},
        // Break and Continue at the limit.
        {"var b: Byte; n: Integer; begin n := 0;"
         " for b := 254 to 255 do begin if b = 254 then Continue; n := n + b; end; Mess(IntToStr(n)); end.",
         "255"},
        {"var b: Byte; begin for b := 250 to 255 do if b = 255 then Break; Mess(IntToStr(b)); end.", "255"},
        {"var i, j, n: Integer; begin n := 0;"
         " for i := 1 to 3 do for j := i downto 1 do n := n + 1; Mess(IntToStr(n)); end.",
         "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Output(c.script), c.expected);
    }
}

}  // namespace
