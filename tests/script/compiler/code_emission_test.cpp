/*
 * Checks the instructions emitted for calls, function bodies and temporaries, and the test of
 * whether an expression may read its own destination. Call cases go through the fixture's code
 * helper, which compiles a statement list and joins the listing into one line. The function body
 * and the temporaries are driven directly and compared with a listing that keeps its positions.
 * Each case starts from a new fixture, because the expected texts contain variable, type and
 * routine numbers that depend on what was declared before.
 */
#include "script/compiler/code_emission.h"

#include "codegen_cases.h"

#include <iterator>

namespace {

// Registered routines with each parameter mode; their numbers follow the
// main routine in the order a test first calls them.
void DeclareRoutines(CodegenFixture& f) {
    f.compiler.DeclareFunction("procedure ByVar(var v: Integer; out o: string);");
    f.compiler.DeclareFunction("procedure ByConst(const c: string);");
    f.compiler.DeclareFunction("function Sum(list: array of Integer): Integer;");
    f.declareType("TProc", "function(v: Integer): Integer;");
    // With the case globals declared first and none of the call cases naming v, fp becomes G16,
    // the number that the callvar case expects.
    f.global("fp", "TProc");
}

// Arguments are pushed from last to first, and a result slot after them. ByVar(a, s) points L0 at
// s (G3) and L1 at a (G0), and one pop for each follows the call. The var and out arguments are
// pointers (T0 with setptr), while the const string here is a typed value. For r.s.f a further
// temporary, L2, walks from G11 to field 1 and then field 0 before L1 takes the address. In the
// Sum case, proc 2 first gives the array its length of 2.
constexpr CodeCase kCallCases[] = {
    {"ByVar(a, s);", "pushtype T0; setptr L0, G3; pushtype T0; setptr L1, G0; call proc 1; pop; pop; ret"},
    {"ByVar(r.s.f, s);", "pushtype T0; setptr L0, G3; pushtype T0; pushtype T0; setptr L2, G11; setptr L2, L2[1]; "
                         "setptr L2, L2[0]; setptr L1, L2; pop; call proc 1; pop; pop; ret"},
    {"ByConst('x');", "pushtype T9; assign L0, 'x':T17; call proc 1; pop; ret"},
    // A result for a global goes through a temporary: the routine could
    // read the global while it writes its result.
    {"a := Sum([1, a]);", "pushtype T11; pushtype T27; pushtype T27; pushtype T11; assign L3, 2:T11; pushvar L2; "
                          "call proc 2; pop; pop; assign L2[0], 1:T11; assign L2[1], G0; assign L1, L2; pop; pushvar L0; "
                          "call proc 1; pop; pop; assign G0, L0; pop; ret"},
    {"a := fp(b);", "pushtype T11; pushtype T11; assign L1, G1; pushvar L0; callvar G16; pop; pop; assign G0, L0; pop; ret"},
    {"ByVar(bt, s);", "FAILED: [Error] (1:19): Type mismatch"},
    {"ByVar(1, s);", "FAILED: [Error] (1:13): Variable Expected"},
    {"a := ByConst('x');", "FAILED: [Error] (1:24): Type mismatch"},
};

// Columns in the expected errors include the "begin " that the fixture puts in front, so a
// statement starts at column 7. ByVar(1, s) is refused at column 13, on the 1 itself, but
// ByVar(bt, s) at column 19, the semicolon after the whole call.
TEST(CodeEmission, CallsPassEachParameterKind) {
    for (const auto& c : kCallCases) {
        SCOPED_TRACE(c.source);
        CodegenFixture f;
        // These globals must come before the routines' own one, or the G numbers in the table
        // would shift.
        DeclareCaseGlobals(f, c.source);
        DeclareRoutines(f);
        EXPECT_EQ(f.code(c.source), c.expected);
    }
}

TEST(CodeEmission, FunctionBodyUsesResultAndParameterSlots) {
    CodegenFixture f;
    TPSInternalProcedure* proc = nullptr;
    // The fixture's main routine already has number 0, so F becomes 1, and its call to itself
    // reads "call proc 1".
    const int32_t number = f.model().AddInternalProcedure(proc);
    proc->SetProcName("F");
    proc->ParamHeader->ResultType = f.type("Integer");
    TPSParameterDecl* param = proc->ParamHeader->AddParam();
    param->SetParamDisplayName("n");
    param->ParamType = f.type("Integer");
    // The function's block is nested in the main block, and it is compiled by ProcessBlock
    // directly because the fixture's compile helper handles only the main block.
    TPSBlockInfo block(f.block.get());
    block.BlockKind = tProcBegin;
    block.BlockProc = proc;
    block.BlockProcIndex = uint32_t(number);
    f.compiler.Parser.SetSourceText("begin Result := n * 2; if n > 0 then Result := F(n - 1); end;");
    ASSERT_TRUE(f.compiler.ProcessBlock(block)) << f.lastMessage();
    EXPECT_TRUE(proc->ResultUsed);
    // P0 is the result and P1 is n. The comparison is inverted so that flaggoto skips the branch
    // when n > 0 is false; the offset counts from the next instruction, 0042 + 45 = 006F. The
    // flag's temporary is popped before the jump, so L0 is free again for the argument. The inner
    // call receives P0 itself as its result slot, without the temporary that a global destination
    // needs.
    EXPECT_EQ(Disassemble(proc->Code, ImageTypeInfos(f.model())),
              "0000  assign P0, P1\n"
              "000B  calc mul P0, 2:T11\n"
              "001B  pushtype T19\n"
              "0020  compare > L0, P1, 0:T11\n"
              "0035  setflag L0, invert\n"
              "003C  pop\n"
              "003D  flaggoto +45 -> 006F\n"
              "0042  pushtype T11\n"
              "0047  assign L0, P1\n"
              "0052  calc sub L0, 1:T11\n"
              "0062  pushvar P0\n"
              "0068  call proc 1\n"
              "006D  pop\n"
              "006E  pop\n"
              "006F  ret\n");
    // Both numbers are the type number of Integer, T11 in the listing above: one for the result,
    // one for n.
    EXPECT_EQ(f.compiler.ProcDeclarationText(*proc->ParamHeader), "11 @11");
}

TEST(CodeEmission, TemporariesComeAndGoLastInFirstOut) {
    CodegenFixture f;
    auto first = f.compiler.NewTemporary(*f.block, f.type("Integer"));
    auto second = f.compiler.NewPointerTemporary(*f.block, f.type("string"));
    ASSERT_EQ(f.main->LocalVarCount(), 2u);
    EXPECT_EQ(VariableNumber(first.get()), LocalVarNumber(0));
    // The compiler records the type pointed to, string, although the emitted pushtype uses the
    // pointer type T0.
    EXPECT_EQ(f.main->LocalVarAt(1)->VarType, f.type("string"));
    // Temporaries live on the run-time stack, so the newest has to be released first. Each reset
    // emits one pop, as the listing below shows.
    second.reset();
    first.reset();
    EXPECT_EQ(f.main->LocalVarCount(), 0u);
    EXPECT_EQ(Disassemble(f.main->Code, ImageTypeInfos(f.model())), "0000  pushtype T11\n0005  pushtype T0\n000A  pop\n000B  pop\n");
}

// Whether computing the expression could read what writing the
// destination first changes.
TEST(CodeEmission, MentionsDestinationSeesEveryWayToReadTheDestination) {
    struct Case {
        const char* dest;
        const char* text;
        bool mentions;
    };
    // An index known only at run time may hit any element, so sa[a] can be sa[6], while the
    // constants 6 and 7 can never meet. A record and its own field overlap, which is why r.s is
    // mentioned by r.s.f. Reading an index counts as well: arr[a] reads a.
    constexpr Case cases[] = {
        {"a", "b + a", true},
        {"a", "b + c", false},
        {"a", "arr[a]", true},
        {"a", "-(b * a)", true},
        {"a", "Copy(s, a, 1)", true},
        // Any routine can see a global.
        {"a", "Length(s) + 1", true},
        // A local is out of reach of the routines it calls, unless given to them.
        {"loc", "Length(s) + 1", false},
        {"loc", "b + loc", true},
        {"loc", "Copy(s, loc, 1)", true},
        // Steps of one variable: apart only where they take other constants.
        {"r.f", "r.s.f", false},
        {"r.s.f", "r.s.f + 1", true},
        {"r.s", "r.s.f", true},
        {"sa[6]", "sa[a]", true},
        {"sa[6]", "sa[7]", false},
        // Elements of dynamic arrays: two arrays may be one.
        {"arr[a]", "dyn[b]", true},
        {"arr[a]", "b", false},
        {"a", "dyn[b]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dest) + " := " + c.text);
        CodegenFixture f;
        DeclareCaseGlobals(f, "");
        f.local("loc", "Integer");
        // The parser holds one text at a time, so the destination is read into its own tree before
        // the source is replaced by the expression.
        f.compiler.Parser.SetSourceText(c.dest);
        auto dest = f.compiler.ReadAccessPath(*f.block, TPSPascalCompiler::apVariable);
        ASSERT_NE(dest, nullptr) << f.lastMessage();
        f.compiler.Parser.SetSourceText(c.text);
        auto value = f.compiler.ReadExpression(*f.block);
        ASSERT_NE(value, nullptr) << f.lastMessage();
        EXPECT_EQ(f.compiler.MentionsDestination(*f.block, dest.get(), value.get()), c.mentions);
    }
}

}  // namespace
