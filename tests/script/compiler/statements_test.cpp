/*
 * Compiles short statements and compares the generated code, written out as text, with an expected
 * listing. A row pairs a source with either its listing or the message of its failure, so one
 * runner serves both kinds of table. Cases that need further declarations or a whole program block
 * drive a CodegenFixture directly. The expected texts depend on the order in which globals and
 * types are declared, since they name both by number.
 */
#include "script/compiler/statements.h"

#include "codegen_cases.h"

#include <iterator>

namespace {

// G is a global, L a temporary counted from the bottom of the stack, and T a type number: T19 is
// Boolean, T11 LongInt. A jump shows its distance from its own end and then the target: in the
// while case, break is a goto of 5 bytes at 005B, and 0060 + 10 gives 006A, the pop that drops the
// loop's Boolean. An if pops its condition before flaggoto, so both branches start with the same
// stack. In a for loop, continue goes to the step at 0069, not to the first test.
constexpr CodeCase kStatementCases[] = {
    {"", "ret"},
    {"if a > b then a := b else b := a;",
     "pushtype T19; compare > L0, G0, G1; setflag L0, invert; pop; flaggoto +16 -> 0033; assign G0, G1; "
     "goto +11 -> 003E; assign G1, G0; ret"},
    {"if x then a := 1;", "pushtype T19; assign L0, G7; setflag L0, invert; pop; flaggoto +15 -> 002C; assign G0, 1:T11; ret"},
    {"while a < 10 do begin a := a + 1; if a = 5 then break; continue; end;",
     "pushtype T19; compare < L0, G0, 10:T11; condnotgoto +70 -> 006A, L0; calc add G0, 1:T11; pushtype T19; "
     "compare = L1, G0, 5:T11; setflag L1, invert; pop; flaggoto +5 -> 0060; goto +10 -> 006A; goto -96 -> 0005; "
     "goto -101 -> 0005; pop; ret"},
    {"repeat a := a + 1 until a > 3;",
     "pushtype T19; calc add G0, 1:T11; compare > L0, G0, 3:T11; condnotgoto -47 -> 0005, L0; pop; ret"},
    // The back edge tests before it steps, so the last value of the
    // control's type ends the loop.
    {"for a := 1 to 10 do b := b + a;",
     "assign G0, 1:T11; pushtype T19; compare <= L0, G0, 10:T11; condnotgoto +49 -> 0064, L0; calc add G1, G0; "
     "compare < L0, G0, 10:T11; inc G0; condgoto -49 -> 0033, L0; pop; ret"},
    {"for a := 10 downto b do ;",
     "assign G0, 10:T11; pushtype T19; compare >= L0, G0, G1; condnotgoto +33 -> 0050, L0; compare > L0, G0, G1; "
     "dec G0; condgoto -33 -> 002F, L0; pop; ret"},
    // A limit of another type is compared in the control's type: a constant
    // converted here, anything else through a temporary at each test.
    {"for bt := 0 to 255 do ;",
     "assign G9, 0:T11; pushtype T19; compare <= L0, G9, 255:T20; condnotgoto +34 -> 0052, L0; "
     "compare < L0, G9, 255:T20; inc G9; condgoto -34 -> 0030, L0; pop; ret"},
    {"for bt := 1 to a do ;",
     "assign G9, 1:T11; pushtype T19; pushtype T20; assign L1, G0; compare <= L0, G9, L1; pop; "
     "condnotgoto +50 -> 0072, L0; pushtype T20; assign L1, G0; compare < L0, G9, L1; pop; inc G9; "
     "condgoto -50 -> 0040, L0; pop; ret"},
    {"for a := 1 to 3 do if a = 2 then continue else break;",
     "assign G0, 1:T11; pushtype T19; compare <= L0, G0, 3:T11; condnotgoto +91 -> 008E, L0; pushtype T19; "
     "compare = L1, G0, 2:T11; setflag L1, invert; pop; flaggoto +10 -> 0064; goto +10 -> 0069; goto +5 -> 0069; "
     "goto +37 -> 008E; compare < L0, G0, 3:T11; inc G0; condgoto -91 -> 0033, L0; pop; ret"},
    {"case a of 1: b := 1; 2, 3: b := 2; else b := 3; end;",
     "pushtype T11; assign L0, G0; pushtype T19; compare = L1, 1:T11, L0; condnotgoto +20 -> 0048, L1; "
     "assign G1, 1:T11; goto +105 -> 00B1; compare = L1, 2:T11, L0; pushtype T19; compare = L2, 3:T11, L0; "
     "calc or L1, L2; pop; condnotgoto +20 -> 00A2, L1; assign G1, 2:T11; goto +15 -> 00B1; assign G1, 3:T11; "
     "pop; pop; ret"},
    {"case a of 1: b := 1; end;",
     "pushtype T11; assign L0, G0; pushtype T19; compare = L1, 1:T11, L0; condnotgoto +20 -> 0048, L1; "
     "assign G1, 1:T11; goto +0 -> 0048; pop; pop; ret"},
    // Leaving a case through break drops its two temporaries.
    {"while True do case a of 1: break; end;",
     "pushtype T19; assign L0, 1:T19; condnotgoto +69 -> 0060, L0; pushtype T11; assign L1, G0; pushtype T19; "
     "compare = L2, 1:T11, L1; condnotgoto +10 -> 0059, L2; pop2goto +12 -> 0060; goto +0 -> 0059; pop; pop; "
     "goto -91 -> 0005; pop; ret"},
    // ... and a with statement's temporary goes before the jump.
    {"while True do with r.s do break;",
     "pushtype T19; assign L0, 1:T19; condnotgoto +43 -> 0046, L0; pushtype T0; setptr L1, G11; setptr L1, L1[1]; pop; "
     "goto +6 -> 0046; pop; goto -65 -> 0005; pop; ret"},
    {"try a := 1; except a := 2; end;",
     "try -, 0022, -, 0033; assign G0, 1:T11; endtry try; assign G0, 2:T11; endtry except; ret"},
    {"try a := 1; finally a := 2; end;",
     "try 0022, -, -, 0033; assign G0, 1:T11; endtry try; assign G0, 2:T11; endtry finally; ret"},
    {"try a := 1; finally a := 2; except a := 3; end;",
     "try 0022, 0033, -, 0044; assign G0, 1:T11; endtry try; assign G0, 2:T11; endtry finally; "
     "assign G0, 3:T11; endtry except; ret"},
    {"try a := 1; except a := 2; finally a := 3; end;",
     "try -, 0022, 0033, 0044; assign G0, 1:T11; endtry try; assign G0, 2:T11; endtry except; "
     "assign G0, 3:T11; endtry finally2; ret"},
    {"a := 10; exit;", "assign G0, 10:T11; ret; ret"},
    {"goto L1; a := 1; L1: a := 2;", "goto +15 -> 0014; assign G0, 1:T11; assign G0, 2:T11; ret"},
    {"L1: a := a + 1; if a < 3 then goto L1;",
     "calc add G0, 1:T11; pushtype T19; compare < L0, G0, 3:T11; setflag L0, invert; pop; flaggoto +5 -> 003C; "
     "goto -60 -> 0000; ret"},
    // Calls: by value through a temporary, by reference through a pointer,
    // the result through a temporary unless the destination lies in the
    // routine's own frame.
    {"a := Length(s);", "pushtype T11; pushtype T9; assign L1, G3; pushvar L0; call proc 1; pop; pop; assign G0, L0; "
                        "pop; ret"},
    {"Length(s);", "pushtype T11; pushtype T9; assign L1, G3; pushvar L0; call proc 1; pop; pop; pop; ret"},
    {"d := Length(s);", "pushtype T11; pushtype T9; assign L1, G3; pushvar L0; call proc 1; pop; pop; "
                        "assign G5, L0; pop; ret"},
    {"Delete(s, 1, 2);", "pushtype T11; assign L0, 2:T11; pushtype T11; assign L1, 1:T11; pushtype T0; setptr L2, G3; "
                         "call proc 1; pop; pop; pop; ret"},
};

// The first row is an empty source whose listing is a lone ret, so the commands in the other rows,
// apart from that final ret, come from their statement.
TEST(Statements, EmitTheCodeOfEveryForm) { RunCodeCases(kStatementCases, std::size(kStatementCases)); }

// A with statement works on the record itself wherever the record is a
// variable's: directly, through a pointer set once, or (inside a dynamic
// array) through its path with the index read once. Only a value that is
// no variable's is copied.
TEST(Statements, WithWorksOnTheRecordItself) {
    // Index 1 to 3 of sa2 is turned into an offset from 0, so a = 3 selects element 2. For recs
    // the index is saved in L0 before the body runs, so a later change to a does not move the
    // statement to another record, while the pointer is built again at each access. MakeRec
    // returns a value with no variable behind it, so its record lives in L0 until the body ends.
    constexpr CodeCase cases[] = {
        {"with r do f := 5;", "assign G11[0], 5:T11; ret"},
        {"with r.s do f := f + 1;", "pushtype T0; setptr L0, G11; setptr L0, L0[1]; calc add L0[0], 1:T11; pop; ret"},
        {"with sa2[a] do f := 2;", "pushtype T0; setptr L0, G17; pushtype T10; assign L1, G0; calc sub L1, 1:T11; "
                                   "setptr L0, L0[L1]; pop; assign L0[0], 2:T11; pop; ret"},
        {"with recs[a] do b := f;", "pushtype T10; assign L0, G0; pushtype T0; setptr L1, G16; pushtype T10; "
                                    "assign L2, L0; setptr L1, L1[L2]; pop; setptr L1, L1[0]; assign G1, L1; pop; pop; ret"},
        {"with recs[a] do f := f + 1;", "pushtype T10; assign L0, G0; pushtype T0; setptr L1, G16; pushtype T10; "
                                        "assign L2, L0; setptr L1, L1[L2]; pop; setptr L1, L1[0]; calc add L1, 1:T11; "
                                        "pop; pop; ret"},
        {"with MakeRec do a := f;", "pushtype T22; pushvar L0; call proc 1; pop; assign G0, L0[0]; pop; ret"},
        // Nested: the inner name is found through the outer entry first.
        {"with r, s do f := 1;", "pushtype T0; setptr L0, G11; setptr L0, L0[1]; assign L0[0], 1:T11; pop; ret"},
        // Names that are no fields fall through to the ordinary lookup.
        {"with r do a := f + b;", "assign G0, G11[0]; calc add G0, G1; ret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // A new fixture for each case restarts the numbering of globals, types and procedures, on
        // which the listings rely.
        CodegenFixture f;
        DeclareCaseGlobals(f, c.source);
        // The order from here on is fixed: a type must exist before a global uses it, and recs
        // must precede sa2 for them to become G16 and G17.
        f.declareType("TRecs", "array of TRec");
        f.global("recs", "TRecs");  // G16
        f.declareType("TSRecs", "array[1..3] of TRec");
        f.global("sa2", "TSRecs");  // G17
        // A header is enough, because the code is listed and not run.
        f.compiler.DeclareFunction("function MakeRec: TRec;");
        EXPECT_EQ(f.code(c.source), c.expected);
    }
}

// Columns count from the start of the block, whose "begin " puts a statement's first character in
// column 7: in "a 1;" the number is third, hence 1:9. The place is that of the token being read
// when the error is noticed, so "with a do ;" reports the do at 14 and not the variable at 12. L1
// is a declared label and L2 is not, which separates "not set" from "Unknown identifier". A label
// that is not set is found only at the period, once the whole block has been read.
constexpr CodeCase kStatementErrors[] = {
    {"a 1;", "FAILED: [Error] (1:9): Assignment expected"},
    {"if a > 1 a := 1;", "FAILED: [Error] (1:16): 'THEN' expected"},
    {"while x a := 1;", "FAILED: [Error] (1:15): 'DO' expected"},
    {"for a := 1 downt 3 do;", "FAILED: [Error] (1:18): 'TO' expected"},
    {"for a = 1 to 3 do;", "FAILED: [Error] (1:13): Assignment expected"},
    {"for d := 1 to 3 do;", "FAILED: [Error] (1:13): Type mismatch"},
    {"for 1 := 1 to 3 do;", "FAILED: [Error] (1:11): Identifier expected"},
    {"case a 1: ; end;", "FAILED: [Error] (1:14): 'OF' expected"},
    {"case a of 1 b := 1; end;", "FAILED: [Error] (1:19): colon (':') expected"},
    {"break;", "FAILED: [Error] (1:7): Not in a loop"},
    {"with a do ;", "FAILED: [Error] (1:14): Class type expected"},
    {"goto L2;", "FAILED: [Error] (1:12): Unknown identifier 'L2'"},
    {"goto L1;", "FAILED: [Error] (1:19): Label 'L1' not set"},
    {"L1 a := 1;", "FAILED: [Error] (1:10): colon (':') expected"},
    {"while a < 3 do goto L1; L1: ;", "FAILED: [Error] (1:29): Invalid jump"},
    {"goto L1; while a < 3 do L1: ;", "FAILED: [Error] (1:37): Invalid jump"},
    {"while a < 3 do L1: a := 1; goto L1;", "FAILED: [Error] (1:46): Invalid jump"},
    {"while a < 3 do try break; except end;", "FAILED: [Error] (1:26): Invalid jump"},
    {"try a := 1; a := 2;", "FAILED: [Error] (1:27): Identifier expected"},
    {"until", "FAILED: [Error] (1:7): Identifier expected"},
    {"except", "FAILED: [Error] (1:7): 'END' expected"},
    {"x := Length;", "FAILED: [Error] (1:18): Invalid number of parameters"},
};

// A row that compiled by mistake would yield a listing in place of the FAILED text and so not
// match.
TEST(Statements, ReportEachErrorAtItsToken) { RunCodeCases(kStatementErrors, std::size(kStatementErrors)); }

TEST(Statements, MainBlockNeedsItsPeriodAndItsEnd) {
    CodegenFixture f;
    // The text is handed to the parser directly because this test supplies its own begin and end,
    // and it is the tokens after them that matter.
    f.compiler.Parser.SetSourceText("begin end;");
    EXPECT_FALSE(f.compiler.ProcessBlock(*f.block));
    EXPECT_EQ(f.lastMessage(), "[Error] (1:10): period ('.') expected");
    // A second fixture keeps the parser position and messages of the first block out of this one.
    CodegenFixture g;
    g.compiler.Parser.SetSourceText("begin if True then\n");
    EXPECT_FALSE(g.compiler.ProcessBlock(*g.block));
    // The text ends with a line feed, so its end stands at the start of row 2.
    EXPECT_EQ(g.lastMessage(), "[Error] (2:1): Unexpected end of file");
}

TEST(Statements, NestingIsBoundedWithAMessage) {
    CodegenFixture f;
    std::string deep;
    // The begins and ends balance, so the depth is the only thing that can make this compile fail.
    for (uint32_t i = 0; i < MaxStatementNesting + 10; ++i) deep += "begin ";
    for (uint32_t i = 0; i < MaxStatementNesting + 10; ++i) deep += "end ";
    EXPECT_FALSE(f.compile(deep));
    // One message means that leaving all the open levels after the failure adds no errors of its
    // own.
    EXPECT_EQ(f.compiler.GetMessageCount(), 1u);
    EXPECT_NE(f.lastMessage().find("Statements nested too deeply"), std::string::npos);
}

TEST(Statements, TemporariesAreReleasedBeforeTheStatementEnds) {
    CodegenFixture f;
    DeclareCaseGlobals(f, "");
    // The script mixes forms that need temporaries: a case selector, a with inside it, a string
    // element, a call as loop limit and a division.
    ASSERT_TRUE(f.compile("case a of 1: with r do f := 1; end; s[1] := 'x'; for a := b + 1 to Length(s) do d := a / b;"))
        << f.lastMessage();
    // A temporary left behind would raise the L numbers of the statements after it and stay on the
    // stack at run time.
    EXPECT_EQ(f.main->LocalVarCount(), 0u);
}

}  // namespace
