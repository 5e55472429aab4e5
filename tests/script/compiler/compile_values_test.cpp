/*
 * Checks who owns what in the value trees the compiler builds, and what freeing them does to the
 * procedure being compiled. Destroying a temporary is not mere memory management: it adds a pop
 * instruction to the procedure's code and removes the local variable behind it. The order of
 * destruction therefore changes the generated code and the list of locals, and the tests control
 * it with reset calls and inner scopes.
 */
#include "script/compiler/compile_values.h"

#include "model_fixture.h"

namespace {

class CompileValues : public ::testing::Test, public ModelFixture {};

// Makes a temporary the way a stack slot is reserved: an unnamed local is added first, and its
// index is then the last one in the list. The procedure has to outlive the temporary, because the
// temporary's destructor writes to it.
std::unique_ptr<TPSValueAllocatedStackVar> newTemporary(TPSInternalProcedure& proc, TPSType* type) {
    auto temp = std::make_unique<TPSValueAllocatedStackVar>();
    proc.AddLocalVar()->VarType = type;
    temp->LocalVarIndex = proc.LocalVarCount() - 1;
    temp->OwnerProc = &proc;
    return temp;
}

TEST_F(CompileValues, FreeingTemporariesPopsThemInReverseOrder) {
    TPSInternalProcedure* proc = nullptr;
    model.AddInternalProcedure(proc);
    proc->AddLocalVar()->SetProcVarName("X");
    auto first = newTemporary(*proc, LongInt);
    auto second = newTemporary(*proc, String);
    EXPECT_EQ(proc->LocalVarCount(), 3u);
    EXPECT_TRUE(proc->LocalVarAt(1)->KeyName.empty());
    // The newest temporary has to go first, since releasing one pops the top of the stack. The
    // three locals shrink to the named X, and the code holds one pop for each of the two
    // temporaries.
    second.reset();
    first.reset();
    EXPECT_EQ(proc->Code, std::string(2, char(OpPopByte)));
    ASSERT_EQ(proc->LocalVarCount(), 1u);
    EXPECT_EQ(proc->LocalVarAt(0)->KeyName, "X");
}

TEST_F(CompileValues, ACallFreesItsArgumentsTheirTemporariesAndItsObject) {
    TPSInternalProcedure* proc = nullptr;
    model.AddInternalProcedure(proc);
    {
        // The inner scope destroys the call before the checks below. Freeing it has to reach the
        // procedure value, the object, both arguments and the index inside the second one.
        auto call = std::make_unique<TPSValueProcVal>();
        call->ProcValue = std::make_unique<TPSValueGlobalVar>();
        call->SelfValue = std::make_unique<TPSValueNil>();
        TPSParameter* arg = call->Arguments->AddArgument();
        auto data = std::make_unique<TPSValueData>();
        data->ConstValue = Str("argument");
        arg->ArgumentValue = std::move(data);
        // The temporary hangs on the argument beside its value, and is released with it.
        arg->TempValue = newTemporary(*proc, String);
        auto var = std::make_unique<TPSValueLocalVar>();
        auto index = std::make_unique<TPSSubValue>();
        index->IndexValue = std::make_unique<TPSValueNil>();
        var->AddSubItem(std::move(index));
        call->Arguments->AddArgument()->ArgumentValue = std::move(var);
        EXPECT_EQ(call->Arguments->ArgumentCount(), 2u);
        EXPECT_EQ(call->Arguments->ArgumentAt(2), nullptr);
    }
    // The temporary was released; the types and procedure are untouched.
    EXPECT_EQ(proc->LocalVarCount(), 0u);
    EXPECT_EQ(proc->Code, std::string(1, char(OpPopByte)));
    EXPECT_EQ(String->KeyName, "STRING");
}

TEST_F(CompileValues, AReplaceFreesOnlyWhatItOwns) {
    auto original = std::make_unique<TPSValueNil>();
    {
        auto replace = std::make_unique<TPSValueReplace>();
        EXPECT_TRUE(replace->OwnsNewValue);
        EXPECT_FALSE(replace->OwnsOldValue);
        EXPECT_EQ(replace->ReplaceCount, 1);
        // The replaced value still belongs to original, so the node must not delete it, whereas
        // the replacement made by new is deleted by the node. Swapping the two flags would give a
        // double delete and a leak.
        replace->ReplacedValue = original.get();
        replace->ReplacementValue = new TPSValueNil();
    }
    original->SourceRow = 3;  // still alive (the sanitizers would object otherwise)
    EXPECT_EQ(original->SourceRow, 3u);
}

TEST_F(CompileValues, TreesRecordTheirPositionAndOwnTheirOperands) {
    TPSPascalParser parser;
    parser.SetSourceText("a :=\n  1 + 2");
    // The parser already stands on the name after SetSourceText, so two steps pass it and the
    // assignment sign and reach the 1 at row 2, column 3.
    parser.NextToken();
    parser.NextToken();
    auto op = std::make_unique<TBinConstOperation>();
    op->SetConstOperationPosition(parser);
    EXPECT_EQ(op->SourceRow, 2u);
    EXPECT_EQ(op->SourceCol, 3u);
    auto left = std::make_unique<TConstData>();
    left->ConstValue = Int(LongInt, 1);
    op->LeftOperand = std::move(left);
    auto right = std::make_unique<TConstData>();
    right->ConstValue = Int(LongInt, 2);
    op->RightOperand = std::move(right);

    auto array = std::make_unique<TPSValueArray>();
    array->AddElement(std::make_unique<TPSValueNil>());
    array->AddElement(std::make_unique<TPSValueNil>());
    // Removal hands the element over to the caller and closes the gap, so the one left moves to
    // index 0 and index 1 is past the end.
    auto taken = array->RemoveElement(0);
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(array->ElementCountOf(), 1u);
    EXPECT_EQ(array->ElementAt(1), nullptr);
}

}  // namespace
