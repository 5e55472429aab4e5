/*
 * Binds the script API to an executer and calls its routines by name with typed arguments, as a
 * compiled script would. The tests then look at the result, the variables passed by reference, the
 * error state and what reached the message log or the fake services. Level and element records are
 * passed as byte arrays of the native structures' exact size, which lets a test view the same
 * memory as the native type.
 */
#include "script/host/script_api.h"

#include "core/message_sink.h"
#include "fake_services.h"
#include "heading_modes.h"
#include "level/level_defaults.h"
#include "tests/script/vm/native_call_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Param = NativeCallFixture::Param;

// An executer with the API bound, a fake shell and the record types a
// compiled script would have: LevelInfo and ElemInfoArr of their exact
// sizes, ElementCountArray of 8-byte records.
struct BoundApi : NativeCallFixture {
    // The message log is global state: the fixture puts its own in place and hands the previous
    // one back in its destructor, so each test sees only its own lines.
    BoundApi() {
        previousLog = SetMessageLog(&log);
        BindScriptApi(exec, context);
        LevelType = types.Record({types.StaticArray(U8, sizeof(LevelInfo))});
        ElementsType = types.StaticArray(U8, sizeof(ElemInfoArr));
        CountType = types.DynArray(types.Record({S32, S32}));
        IntArray = types.DynArray(S32);
        IntArray->SetExportName("!OPENARRAYOFLONGINT");
    }
    ~BoundApi() { SetMessageLog(previousLog); }

    // Builds an integer array argument. The values are captured by copy because the filling
    // function can run after this call has returned. An empty list leaves the array at length zero
    // and skips the copy, as there may be no data block to point at.
    Param IntArrayOf(std::vector<int32_t> values) {
        return Typed(IntArray, [this, values](uint8_t* d) {
            ResizeDynArray(d, IntArray, int64_t(values.size()));
            if (!values.empty()) std::memcpy(DynArrData(LoadValue<DynArrHandle>(d)), values.data(), values.size() * 4);
        });
    }

    LineLog log;
    MessageLog* previousLog = nullptr;
    FakeServices services;
    // Holds a pointer to services, which is declared above it and therefore outlives it.
    ScriptApiContext context{&services};
    TPSTypeRec *LevelType, *ElementsType, *CountType;
    TPSTypeRec_Array* IntArray;
};

TEST(ScriptApiBinding, EveryHeadingHasAHandlerThatAcceptsItsDeclaration) {
    BoundApi f;
    const std::vector<std::string> modes = ApiHeadingModeTexts();
    // The two lists are paired by index from here on, so a difference in length has to stop the
    // test first.
    ASSERT_EQ(modes.size(), ScriptApiFunctions().size());
    for (size_t i = 0; i < modes.size(); ++i) {
        const char* name = ScriptApiFunctions()[i].bindName;
        SCOPED_TRACE(name);
        TPSExternalProcRec rec(&f.exec);
        rec.Name = name;
        // Stands for the declaration a compiled script would carry: a result flag, then one mode
        // byte for each parameter.
        rec.Decl = modes[i];
        ASSERT_TRUE(f.exec.ResolveImport(name, rec));
        // With nothing on the stack the call is refused, but not for its declaration.
        f.exec.RunStack().ClearItems();
        f.ClearError();
        EXPECT_FALSE(rec.ProcPtr(f.exec, rec, f.exec.GlobalVars(), f.exec.RunStack()));
        // The call failed for another reason, which shows that the handler accepted the
        // declaration derived from the heading.
        EXPECT_EQ(f.ErrorParam().find("declared differently"), std::string::npos);
        // A declaration with one more parameter is refused as such.
        rec.Decl = modes[i] + '\0';
        // The earlier error is not cleared, but it was just shown to lack the phrase, so finding
        // it now proves that this second call was refused for its declaration.
        EXPECT_FALSE(rec.ProcPtr(f.exec, rec, f.exec.GlobalVars(), f.exec.RunStack()));
        EXPECT_NE(f.ErrorParam().find("declared differently"), std::string::npos);
    }
}

TEST(ScriptApiBinding, ValuesTravelThroughTheHandlers) {
    BoundApi f;
    ASSERT_TRUE(f.Call("CE", f.S32, {f.Int(1)}));
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 360);
    // 2 to the power -2 is 0.25, which binary floating point holds exactly, so a plain equality
    // test is enough.
    ASSERT_TRUE(f.Call("INTPOWER", f.Extended, {f.Float(2), f.Int(-2)}));
    EXPECT_EQ(LoadExtended(ItemData(f.Result())), 0.25L);
    ASSERT_TRUE(f.Call("MAXINTVALUE", f.S32, {f.IntArrayOf({3, 9, -1})}));
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 9);
    ASSERT_TRUE(f.Call("MESSI", nullptr, {f.Str("Values"), f.IntArrayOf({1, 2, 3})}));
    EXPECT_EQ(f.log.lines.back(), "Values: 1, 2, 3");
    ASSERT_TRUE(f.Call("ALERT", nullptr, {f.Str("hi")}));
    EXPECT_EQ(f.services.calls.back(), "Alert:hi");
}

// A native exception arrives as a run error with its message kept, and zero to the power zero as a
// math error. For the element number -1 the test asks only that some error is set.
TEST(ScriptApiBinding, NativeFailuresBecomeRunErrors) {
    BoundApi f;
    EXPECT_FALSE(f.Call("MININTVALUE", f.S32, {f.IntArrayOf({})}));
    EXPECT_EQ(f.Error(), erException);
    EXPECT_EQ(f.ErrorParam(), "MinIntValue: the array is empty");
    EXPECT_FALSE(f.Call("INTPOWER", f.Extended, {f.Float(0), f.Int(0)}));
    EXPECT_EQ(f.Error(), ErMathError);
    EXPECT_FALSE(f.Call("SETELEMENT", nullptr, {f.Int(-1), f.Str("")}));
    EXPECT_NE(f.Error(), ErNoError);
}

TEST(ScriptApiBinding, InputRoutinesWriteBackOnlyWhenConfirmed) {
    BoundApi f;
    PPSVariant value = f.IntVar(5);
    // The answer lies outside the range 0 to 10 passed below, so the variable ends up with the
    // upper bound, 10, and not with 50.
    f.services.answerInt = 50;
    ASSERT_TRUE(f.Call("INPUTINT", f.U8, {f.Str("Cap"), f.Str("Prompt"), f.Ref(value), f.Int(0), f.Int(10)}));
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 1);
    EXPECT_EQ(NativeCallFixture::IntOf(value), 10);
    // The service was offered the variable's value from before the call, 5, together with both
    // bounds.
    EXPECT_EQ(f.services.calls.back(), "InputInt:Cap|Prompt|5|0|10");
    f.services.confirm = false;
    // Declining the prompt is not a run error: the call succeeds and returns 0.
    ASSERT_TRUE(f.Call("INPUTINT", f.U8, {f.Str("Cap"), f.Str("Prompt"), f.Ref(value), f.Int(0), f.Int(10)}));
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 0);
    EXPECT_EQ(NativeCallFixture::IntOf(value), 10);

    PPSVariant text = f.StrVar("old");
    f.services.confirm = true;
    f.services.answerText = "new";
    // The integer 1 asks for masked input, as the logged call shows, and the text variable comes
    // last.
    ASSERT_TRUE(f.Call("INPUTQUERY", f.U8, {f.Str("C"), f.Str("P"), f.Int(1), f.Ref(text)}));
    EXPECT_EQ(NativeCallFixture::StrOf(text), "new");
    EXPECT_EQ(f.services.calls.back(), "InputQuery:C|P|masked|old");
}

TEST(ScriptApiBinding, CountElementsFillsTheScriptsArray) {
    BoundApi f;
    PPSVariant levelVar = f.NewVar(f.LevelType);
    // A view of the variable's own bytes, so what is set here is what the script routine receives.
    auto& l = *reinterpret_cast<LevelInfo*>(ItemData(levelVar));
    l.fieldx = 2;
    l.fieldy = 2;
    // The 2 by 2 field holds element 1 three times and element 7 once.
    l.field[0][0] = l.field[0][1] = l.field[1][0] = 1;
    l.field[1][1] = 7;
    PPSVariant result = f.NewVar(f.CountType);
    ASSERT_TRUE(f.Call("COUNTELEMENTS", nullptr, {f.Ref(result), f.CopyOf(levelVar), f.Int(1), f.Int(1)}));
    const uint8_t* data = DynArrData(LoadValue<DynArrHandle>(ItemData(result)));
    // Checked before the copy below, which takes 24 bytes: three records of 8.
    ASSERT_EQ(DynArrayLength(ItemData(result), f.CountType), 3u);
    int32_t got[6];
    std::memcpy(got, data, sizeof got);
    // Read in pairs of element and count: 1 occurs three times, 7 once, and a pair of zeros closes
    // the list.
    EXPECT_EQ(std::vector<int32_t>(got, got + 6), (std::vector<int32_t>{1, 3, 7, 1, 0, 0}));
    // A result variable of another type is refused before anything is written.
    PPSVariant wrong = f.NewVar(f.types.DynArray(f.S32));
    EXPECT_FALSE(f.Call("COUNTELEMENTS", nullptr, {f.Ref(wrong), f.CopyOf(levelVar), f.Int(1), f.Int(1)}));
    // The refused array keeps its length of zero.
    EXPECT_EQ(DynArrayLength(ItemData(wrong), wrong->FType), 0u);
}

TEST(ScriptApiBinding, LoadLevelChecksTheRecordsItIsGiven) {
    BoundApi f;
    // No level file exists at this path, so the call with valid records takes the failure branch.
    f.services.levelFileName = "/nonexistent-quill-dir/000.level";
    PPSVariant levelVar = f.NewVar(f.LevelType);
    PPSVariant elements = f.NewVar(f.ElementsType);
    // At 100 bytes this matches neither record's size. It is tried in place of the level, then of
    // the elements, and then in ClearElement.
    PPSVariant small = f.NewVar(f.types.StaticArray(f.U8, 100));
    // Records of other sizes are refused before anything is written.
    EXPECT_FALSE(f.Call("LOADLEVEL", f.U8, {f.Int(7), f.Ref(small), f.Ref(elements)}));
    EXPECT_EQ(f.ErrorParam(), "LoadLevel: the argument is not of the API's record type");
    EXPECT_FALSE(f.Call("LOADLEVEL", f.U8, {f.Int(7), f.Ref(levelVar), f.Ref(small)}));
    EXPECT_FALSE(f.Call("CLEARELEMENT", nullptr, {f.Ref(small), f.Int(400)}));
    // The right records: a missing level gives False, the records reset.
    ASSERT_TRUE(f.Call("LOADLEVEL", f.U8, {f.Int(7), f.Ref(levelVar), f.Ref(elements)}));
    // A missing file is an ordinary result of 0, not a run error.
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 0);
    auto& l = *reinterpret_cast<LevelInfo*>(ItemData(levelVar));
    // The plus sign turns the field into a plain integer for the comparison. 64 is the value
    // fieldx has after a reset.
    EXPECT_EQ(+l.fieldx, 64);
    // The refused calls left nothing adopted, so the one table counted is the elements variable of
    // the valid call.
    EXPECT_EQ(f.context.AdoptedTableCount(), 1u);
    ASSERT_TRUE(f.Call("CLEARELEMENT", nullptr, {f.Ref(elements), f.Int(400)}));
    // The script's records hold strings the byte-typed test variables do not release.
    f.context.ReleaseElementTables();
    ClearLevelRecord(l);
    for (ElementInfo& e : *reinterpret_cast<ElemInfoArr*>(ItemData(elements))) ClearElementRecord(e);
}

}  // namespace
