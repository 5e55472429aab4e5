#include "script/vm/native_events.h"

#include "core/exceptions.h"
#include "script/vm/run_errors.h"
#include "tests/script/vm/image_builder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace std::string_literals;

namespace {

// A program with a main procedure and two exported procedures A (1) and B (2).
std::string ThreeProcs() {
    ImageBuilder b;
    b.AddType(BaseTypeS32);
    b.SetMainProc(b.AddScriptProc("!MAIN", "-1", "\x09"s));
    b.AddScriptProc("A", "-1 @0", "\x09"s);
    b.AddScriptProc("B", "-1", "\x09"s);
    return b.Build();
}

}  // namespace

TEST(NativeEvents, OneResourceRecordPerProcedure) {
    TPSExec exec;
    ASSERT_TRUE(exec.LoadByteCode(ThreeProcs()));
    TPSMethodPointer a = MethodPointerForProc(exec, 1);
    TPSMethodPointer b = MethodPointerForProc(exec, 2);
    EXPECT_EQ(a.Code, NativeToScriptStub);
    EXPECT_NE(a.Data, b.Data);
    EXPECT_EQ(MethodPointerForProc(exec, 1), a);  // the same record again
    EXPECT_EQ(ProcOfMethodPointer(a), 1u);
    EXPECT_EQ(ProcOfMethodPointer(b), 2u);
    EXPECT_EQ(ExecOfMethodPointer(a), &exec);

    // 0 and -1 are no procedure; native method pointers name none.
    EXPECT_TRUE(MethodPointerForProc(exec, 0).IsNil());
    EXPECT_TRUE(MethodPointerForProc(exec, 0xFFFFFFFFu).IsNil());
    EXPECT_EQ(ProcOfMethodPointer(TPSMethodPointer{77, 5}), 0u);
    EXPECT_EQ(ProcOfMethodPointer(TPSMethodPointer{NativeToScriptStub, 0}), 0u);
    EXPECT_EQ(ExecOfMethodPointer(TPSMethodPointer{77, 5}), nullptr);

    // By name, in any case; an unknown name gives nil.
    EXPECT_EQ(MakeProcMethodPointer(exec, "b"), b);
    EXPECT_TRUE(MakeProcMethodPointer(exec, "nothing").IsNil());

    // The records are the program's resources and go with it (the
    // sanitizer build checks they are freed exactly once).
    int32_t index = 1000;
    int found = 0;
    while (exec.FindResourceDataFrom(FreeProcResourceRecord, index)) ++found;
    EXPECT_EQ(found, 2);
    exec.ClearProgram();
    EXPECT_EQ(exec.FindResourceData(FreeProcResourceRecord), nullptr);
}

TEST(NativeEvents, RaiseRecordedErrorRaisesTheHeldExceptionOrTheErrorText) {
    TPSExec exec;
    EXPECT_NO_THROW(RaiseRecordedError(exec));  // nothing recorded

    exec.RecordException(3, 17, erOutOfProcRange, "", nullptr);
    try {
        RaiseRecordedError(exec);
        FAIL() << "no exception";
    } catch (const EPSException& e) {
        EXPECT_STREQ(e.what(), "Out of Proc Range");
        EXPECT_EQ(e.ProcNo, 3u);
        EXPECT_EQ(e.Pos, 17u);
        EXPECT_EQ(e.Exec, &exec);
    }

    // A native exception held with the error is raised itself, once.
    exec.RecordException(1, 2, erException, "boom",
                         std::make_exception_ptr(EConvertError("boom")));
    EXPECT_THROW(RaiseRecordedError(exec), EConvertError);
    EXPECT_EQ(exec.LastError().ExceptionObject, nullptr);
    EXPECT_THROW(RaiseRecordedError(exec), EPSException);
}
