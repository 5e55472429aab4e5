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
    f.global("fp", "TProc");
}

constexpr CodeCase kCallCases[] = {
    {"ByVar(a, s);", "pushtype T0; setptr L0, G3; pushtype T0; setptr L1, G0; call proc 1; pop; pop; ret"},
    {"ByVar(r.s.f, s);", "pushtype T0; setptr L0, G3; pushtype T0; pushtype T0; setptr L2, G11; setptr L2, L2[1]; "
                         "setptr L2, L2[0]; setptr L1, L2; pop; call proc 1; pop; pop; ret"},
    {"ByConst('x');", "pushtype T9; assign L0, 'x':T17; call proc 1; pop; ret"},
    {"a := Sum([1, a]);", "pushtype T27; pushtype T27; pushtype T11; assign L2, 2:T11; pushvar L1; call proc 2; pop; "
                          "pop; assign L1[0], 1:T11; assign L1[1], G0; assign L0, L1; pop; pushvar G0; call proc 1; "
                          "pop; pop; ret"},
    {"a := fp(b);", "pushtype T11; assign L0, G1; pushvar G0; callvar G16; pop; pop; ret"},
    {"ByVar(bt, s);", "FAILED: [Error] (1:19): Type mismatch"},
    {"ByVar(1, s);", "FAILED: [Error] (1:13): Variable Expected"},
    {"a := ByConst('x');", "FAILED: [Error] (1:24): Type mismatch"},
};

TEST(CodeEmission, CallsPassEachParameterKind) {
    for (const auto& c : kCallCases) {
        SCOPED_TRACE(c.source);
        CodegenFixture f;
        DeclareCaseGlobals(f, c.source);
        DeclareRoutines(f);
        EXPECT_EQ(f.code(c.source), c.expected);
    }
}

TEST(CodeEmission, FunctionBodyUsesResultAndParameterSlots) {
    CodegenFixture f;
    TPSInternalProcedure* proc = nullptr;
    const int32_t number = f.model().AddInternalProcedure(proc);
    proc->SetProcName("F");
    proc->ParamHeader->ResultType = f.type("Integer");
    TPSParameterDecl* param = proc->ParamHeader->AddParam();
    param->SetParamDisplayName("n");
    param->ParamType = f.type("Integer");
    TPSBlockInfo block(f.block.get());
    block.BlockKind = tProcBegin;
    block.BlockProc = proc;
    block.BlockProcIndex = uint32_t(number);
    f.compiler.Parser.SetSourceText("begin Result := n * 2; if n > 0 then Result := F(n - 1); end;");
    ASSERT_TRUE(f.compiler.ProcessBlock(block)) << f.lastMessage();
    EXPECT_TRUE(proc->ResultUsed);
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
    EXPECT_EQ(f.compiler.ProcDeclarationText(*proc->ParamHeader), "11 @11");
}

TEST(CodeEmission, TemporariesComeAndGoLastInFirstOut) {
    CodegenFixture f;
    auto first = f.compiler.NewTemporary(*f.block, f.type("Integer"));
    auto second = f.compiler.NewPointerTemporary(*f.block, f.type("string"));
    ASSERT_EQ(f.main->LocalVarCount(), 2u);
    EXPECT_EQ(VariableNumber(first.get()), LocalVarNumber(0));
    EXPECT_EQ(f.main->LocalVarAt(1)->VarType, f.type("string"));
    second.reset();
    first.reset();
    EXPECT_EQ(f.main->LocalVarCount(), 0u);
    EXPECT_EQ(Disassemble(f.main->Code, ImageTypeInfos(f.model())), "0000  pushtype T11\n0005  pushtype T0\n000A  pop\n000B  pop\n");
}

TEST(CodeEmission, MentionsDestinationLooksIntoOperandsArgumentsAndIndexes) {
    CodegenFixture f;
    DeclareCaseGlobals(f, "");
    struct Case {
        const char* text;
        bool mentions;
    };
    constexpr Case cases[] = {{"b + a", true}, {"b + c", false}, {"arr[a]", true}, {"Length(s) + a", true},
                              {"-(b * a)", true}, {"Copy(s, a, 1)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        f.compiler.Parser.SetSourceText("a");
        auto dest = f.compiler.ReadAccessPath(*f.block, TPSPascalCompiler::apVariable);
        f.compiler.Parser.SetSourceText(c.text);
        auto value = f.compiler.ReadExpression(*f.block);
        ASSERT_NE(value, nullptr) << f.lastMessage();
        EXPECT_EQ(MentionsDestination(dest.get(), value.get()), c.mentions);
    }
}

}  // namespace
