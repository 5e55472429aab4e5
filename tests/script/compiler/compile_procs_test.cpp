/*
 * Checks how the compile model stores constants, compares routine headings, numbers procedures and
 * passes a procedure down through nested blocks. The tests work on the model held by ModelFixture
 * and call its declaration and lookup methods directly, without a source text. Procedures share
 * one number sequence: script procedures take a number when they are added, registered routines
 * when a lookup first needs them. The order of the calls therefore decides the numbers expected
 * below.
 */
#include "script/compiler/compile_procs.h"

#include "model_fixture.h"

namespace {

class CompileProcs : public ::testing::Test, public ModelFixture {};

TEST_F(CompileProcs, ConstantSettersStoreByTheValueType) {
    auto* w = model.DeclareConstantOfType("W", Word);
    w->SetIntegerValue(-1);
    // The value is cut to the 16 bits of the type, so -1 reads back as 65535.
    EXPECT_EQ(w->ConstValue->U16, 65535);
    auto* c = model.DeclareConstantOfType("C", Currency);
    c->SetIntegerValue(3);
    // Currency is held as an integer count of ten-thousandths, so 3 becomes 3 * 10000 = 30000 and
    // 1.23456 becomes 12345.6, rounded to 12346.
    EXPECT_EQ(c->ConstValue->S64, 30000);
    c->SetExtendedValue(1.23456L);
    EXPECT_EQ(c->ConstValue->S64, 12346);
    c->SetExtendedValue(0.00025L);  // half to even
    EXPECT_EQ(c->ConstValue->S64, 2);
    auto* i64 = model.DeclareConstantOfType("I", Int64);
    i64->SetIntegerValue(-1);
    EXPECT_EQ(i64->ConstValue->S64, -1);
    // The unsigned setter widens without a sign: the same 32 bits taken as a signed value would
    // give -1.
    i64->SetUnsignedValue(0xFFFFFFFFu);
    EXPECT_EQ(i64->ConstValue->S64, 4294967295LL);
    auto* ch = model.DeclareConstantOfType("CH", Char);
    // A Char takes the first character of the text, and an empty text is accepted as character 0
    // instead of raising an error.
    ch->SetStringValue("");
    EXPECT_EQ(ch->ConstValue->U8, 0);
    ch->SetStringValue("xy");
    EXPECT_EQ(ch->ConstValue->U8, 'x');
    auto* ws = model.DeclareConstantOfType("WS", WideString);
    ws->SetStringValue("ab");
    EXPECT_EQ(ws->ConstValue->WideText, u"ab");
    auto* e = model.DeclareConstantOfType("E", Extended);
    e->SetIntegerValue(7);
    EXPECT_EQ(e->ConstValue->Extended, 7.0L);

    auto* n = model.DeclareConstantOfType("N", LongInt);
    try {
        n->SetStringValue("x");
        FAIL();
    } catch (const EPSCompilerException& ex) {
        EXPECT_STREQ(ex.what(), "Constant Value Type Mismatch");
    }
    EXPECT_THROW(model.DeclareConstantOfType("X", LongInt)->SetExtendedValue(1.5L), EPSCompilerException);
    // A constant made outside the model has no value object yet, which is reported with its own
    // message and not as a type mismatch.
    TPSConstant empty;
    try {
        empty.SetIntegerValue(1);
        FAIL();
    } catch (const EPSCompilerException& ex) {
        EXPECT_STREQ(ex.what(), "Constant Value is not assigned");
    }
    // The lookup ignores case, and the constants declared after W do not disturb it.
    EXPECT_EQ(model.LookupConstant("w"), w);
}

TEST_F(CompileProcs, SameParamHeaderComparesModesAndTypesNotNames) {
    TPSParametersDecl a, b, c;
    auto add = [](TPSParametersDecl& d, const char* name, TPSParameterMode mode, TPSType* type) {
        auto* p = d.AddParam();
        p->SetParamDisplayName(name);
        p->ParamMode = mode;
        p->ParamType = type;
    };
    add(a, "a", pmIn, LongInt);
    add(b, "b", pmIn, LongInt);
    add(c, "a", pmInOut, LongInt);
    EXPECT_TRUE(a.SameParamHeader(&b));
    EXPECT_FALSE(a.SameParamHeader(&c));
    EXPECT_FALSE(a.SameParamHeader(nullptr));
    // Until here neither heading had a result type. A function and a procedure differ even when
    // their parameters agree.
    b.ResultType = LongInt;
    EXPECT_FALSE(a.SameParamHeader(&b));
    TPSParametersDecl copy;
    copy.AssignParamHeader(c);
    EXPECT_TRUE(copy.SameParamHeader(&c));
    EXPECT_EQ(copy.ParamAt(0)->KeyName, "A");
    EXPECT_EQ(copy.ParamAt(1), nullptr);
}

TEST_F(CompileProcs, FindProcMakesARegisteredRoutineAProcedureOnFirstUse) {
    TPSInternalProcedure* mainProc = nullptr;
    model.AddInternalProcedure(mainProc);
    mainProc->SetProcName("!MAIN");
    auto reg = std::make_unique<TPSRegProc>();
    reg->SetRegProcName("WRITELN");
    TPSRegProc* writeln = model.AddRegProc(std::move(reg));
    EXPECT_EQ(model.ProcedureCount(), 1u);
    // Procedure 0 is !MAIN, so the new external procedure becomes number 1 and the count rises
    // from 1 to 2.
    EXPECT_EQ(model.FindProc("WRITELN"), 1);
    EXPECT_EQ(model.FindProc("WRITELN"), 1);  // once only
    EXPECT_EQ(model.ProcedureCount(), 2u);
    EXPECT_EQ(static_cast<TPSExternalProcedure*>(model.ProcedureAt(1))->RegProc, writeln);
    EXPECT_EQ(model.FindProc("!MAIN"), 0);
    EXPECT_EQ(model.FindProc("NOTHING"), -1);
    // A script procedure of the same name declared later wins.
    TPSInternalProcedure* own = nullptr;
    model.AddInternalProcedure(own);
    own->SetProcName("WRITELN");
    EXPECT_EQ(model.FindProc("WRITELN"), 2);
}

TEST_F(CompileProcs, BlocksInheritTheirProcedure) {
    TPSInternalProcedure* proc = nullptr;
    const int32_t number = model.AddInternalProcedure(proc);
    TPSBlockInfo outer(nullptr);
    outer.BlockProc = proc;
    outer.BlockProcIndex = uint32_t(number);
    // The procedure is taken over in the constructor, so the outer block has to be filled in
    // before the inner one is built.
    TPSBlockInfo inner(&outer);
    EXPECT_EQ(inner.BlockProc, proc);
    EXPECT_EQ(inner.OwnerBlock, &outer);
    EXPECT_EQ(inner.BlockProcIndex, uint32_t(number));
}

}  // namespace
