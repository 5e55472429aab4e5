/*
 * Builds a small program in memory, loads it into an executer and calls its procedures from the
 * host side: by name with Variants, by number through InvokeProc, and through typed native events.
 * The tests share one fixture, whose replaceable hook lets a test run host code in the middle of a
 * script run. Besides results, they check what a call leaves behind: the status, the error code,
 * the run stack and whether the executer can still run.
 */
#include "script/vm/host_calls.h"

#include "core/exceptions.h"
#include "script/vm/instruction_set.h"
#include "script/vm/native_events.h"
#include "tests/script/vm/image_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Words fill the instruction from index 0, so the caller must not pass more than Words has room
// for.
Instruction Ins(TPSOpcode op, std::vector<uint32_t> words = {}, std::vector<InstrOperand> operands = {}) {
    Instruction in;
    in.Op = op;
    for (size_t i = 0; i < words.size(); ++i) in.Words[i] = words[i];
    in.Operands = std::move(operands);
    return in;
}

// An instruction that the encoder refuses fails an expectation carrying the opcode's name, but the
// remaining ones are still written.
std::string Body(std::initializer_list<Instruction> code) {
    std::string out;
    ByteWriter w(out);
    for (const Instruction& in : code) EXPECT_TRUE(EncodeInstruction(w, in)) << OpcodeInfoOf(in.Op).Name;
    return out;
}

// Types: 0 Integer, 1 pointer, 2 String.
constexpr uint32_t tInt = 0;
// Slot 0 is the result only in a function, where the parameters start at slot 1. In a procedure
// such as V or SETH, slot 0 is already the first parameter.
const InstrOperand Result = VarOperand(ParamSlotNumber(0));

// The test program:
//   0 !MAIN        calls NOTIFY (5), then G := 1
//   1 F(A, B: Integer): Integer       Result := A * 10 + B
//   2 V(var X: Integer)               X := 7
//   3 BAD: Integer                    Result := 1 div 0
//   4 NATIVEFN                        a native routine
//   5 NOTIFY                          a native routine that fires an event
//   6 SETH(N: Integer)                H := N
// Globals: G (0), H (1).
struct Program {
    TPSExec exec;
    // The native routine NOTIFY looks this up at the time of the call, so a test can replace it
    // after loading. The registered lambda holds this object's address, so a Program must stay
    // where it was built.
    std::function<bool(TPSExec&)> notify = [](TPSExec&) { return true; };
    Program() {
        exec.RegisterNativeFunction("NATIVEFN", [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) { return true; });
        exec.RegisterNativeFunction("NOTIFY", [this](TPSExec& e, TPSExternalProcRec&, TPSStack&, TPSStack&) {
            return notify(e);
        });
        ImageBuilder b;
        b.AddType(BaseTypeS32);
        b.AddType(BaseTypePointer);
        b.AddType(BaseTypeAString);
        const InstrOperand g = VarOperand(0), h = VarOperand(1);
        // Procedures are numbered in the order they are added, so this call names 5 before NOTIFY
        // exists. Adding one further up would shift that number and those the tests pass to
        // InvokeProc.
        b.SetMainProc(b.AddScriptProc("!MAIN", "-1", Body({Ins(OpCall, {5}),
                                                          Ins(OpAssign, {}, {g, ConstOperand(tInt, ConstDataU32(1))}),
                                                          Ins(OpReturn)})));
        // The declaration gives the result's type number, or -1 for none, then one entry per
        // parameter: @ for a value, ! for a var parameter. With A = 2 and B = 5, Result goes 2,
        // 20, 25.
        b.AddScriptProc("F", "0 @0 @0",
                        Body({Ins(OpAssign, {}, {Result, VarOperand(ParamSlotNumber(1))}),
                              Ins(OpCalculate, {CalcMul}, {Result, ConstOperand(tInt, ConstDataU32(10))}),
                              Ins(OpCalculate, {CalcAdd}, {Result, VarOperand(ParamSlotNumber(2))}),
                              Ins(OpReturn)}));
        b.AddScriptProc("V", "-1 !0",
                        Body({Ins(OpAssign, {}, {VarOperand(ParamSlotNumber(0)), ConstOperand(tInt, ConstDataU32(7))}),
                              Ins(OpReturn)}));
        b.AddScriptProc("BAD", "0",
                        Body({Ins(OpAssign, {}, {Result, ConstOperand(tInt, ConstDataU32(1))}),
                              Ins(OpCalculate, {CalcDiv}, {Result, ConstOperand(tInt, ConstDataU32(0))}),
                              Ins(OpReturn)}));
        // The s suffix keeps the zero as a string of one byte; a plain literal converted to
        // std::string would end at it and be empty.
        b.AddNativeProc("NATIVEFN", "\0"s);
        b.AddNativeProc("NOTIFY", "\0"s);
        b.AddScriptProc("SETH", "-1 @0",
                        Body({Ins(OpAssign, {}, {h, VarOperand(ParamSlotNumber(0))}), Ins(OpReturn)}));
        // The order gives G number 0 and H number 1, which the operands g and h above already
        // assume.
        b.AddVar(tInt, "G");
        b.AddVar(tInt, "H");
        EXPECT_TRUE(exec.LoadByteCode(b.Build()));
    }
    int32_t Global(uint32_t n) { return LoadValue<int32_t>(ItemData(exec.GetGlobalVarItem(n))); }
};

int32_t IntOf(const Variant& v) { EXPECT_EQ(v.VarType(), varInteger);
    return v.ToInt32(); }

}  // namespace

TEST(HostCalls, CallProcWithVariantsMatchesParametersFromTheLast) {
    Program p;
    // The lower-case name still finds F. The arguments weigh differently, so swapping them would
    // give 52 instead of 25.
    Variant r = CallProcByName(p.exec, "f", {Variant::FromInteger(2), Variant::FromInteger(5)});
    EXPECT_EQ(IntOf(r), 25);
    EXPECT_EQ(p.exec.Status(), isLoaded);
    EXPECT_EQ(p.exec.RunStack().Count(), 0u);

    struct Case { std::vector<Variant> args; const char* message; };
    const std::vector<Case> cases = {
        {{Variant::FromInteger(2)}, "Not enough parameters"},
        {{Variant::FromInteger(1), Variant::FromInteger(2), Variant::FromInteger(3)}, "Too many parameters"},
    };
    for (const Case& c : cases) {
        try {
            CallProcByName(p.exec, "F", c.args);
            // Without this, a call that returns normally would pass unnoticed, as the checks sit
            // in the handler.
            FAIL() << c.message;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    try {
        CallProcByName(p.exec, "NOSUCH", {});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Unknown procedure");
    }
    // The name is found, but calling by name takes script procedures only; InvokeProc does run
    // this same routine by number.
    try {
        CallProcByName(p.exec, "NATIVEFN", {});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid type cast");
    }
}

TEST(HostCalls, VarParametersGetCopiesAndProceduresGiveNull) {
    Program p;
    Variant x = Variant::FromInteger(3);
    Variant r = CallProcByName(p.exec, "V", {x});
    EXPECT_TRUE(r.IsNull());
    // V set its own X to 7, yet the caller's Variant keeps 3.
    EXPECT_EQ(IntOf(x), 3);
}

TEST(HostCalls, AScriptErrorIsRaisedAndTheExecuterIsAsBefore) {
    Program p;
    EXPECT_ANY_THROW(CallProcByName(p.exec, "BAD", {}));
    // The error code outlives the exception, although the status is back to loaded.
    EXPECT_EQ(p.exec.ExceptionCode(), ErDivideByZero);
    EXPECT_EQ(p.exec.Status(), isLoaded);
    EXPECT_EQ(p.exec.RunStack().Count(), 0u);
    EXPECT_EQ(p.exec.CurrentProc(), nullptr);
    // The executer still runs.
    EXPECT_EQ(IntOf(CallProcByName(p.exec, "F", {Variant::FromInteger(1), Variant::FromInteger(1)})), 11);
}

TEST(HostCalls, InvokeProcChecksAndNativeProcedures) {
    TPSExec empty;
    // With no program loaded the call just returns false and records no error.
    EXPECT_FALSE(InvokeProc(empty, std::vector<PPSVariant>{}, 0));
    EXPECT_EQ(empty.ExceptionCode(), ErNoError);

    Program p;
    EXPECT_FALSE(InvokeProc(p.exec, std::vector<PPSVariant>{}, 99));
    EXPECT_EQ(p.exec.ExceptionCode(), erOutOfProcRange);
    EXPECT_FALSE(InvokeProc(p.exec, std::vector<PPSVariant>{nullptr}, 1));

    // A native procedure: its result, a refusal, an exception.
    EXPECT_TRUE(InvokeProc(p.exec, static_cast<const TPSList*>(nullptr), 4));
    p.notify = [](TPSExec&) { return false; };
    EXPECT_FALSE(InvokeProc(p.exec, std::vector<PPSVariant>{}, 5));
    EXPECT_EQ(p.exec.ExceptionCode(), erCouldNotCallProc);
    // The exception doesn't leave InvokeProc: it becomes a false return, with its message kept in
    // the executer.
    p.notify = [](TPSExec&) -> bool { throw Exception("native trouble"); };
    EXPECT_FALSE(InvokeProc(p.exec, std::vector<PPSVariant>{}, 5));
    EXPECT_EQ(p.exec.ExceptionCode(), erException);
    EXPECT_EQ(p.exec.ExceptionString(), "native trouble");
}

TEST(HostCalls, LookupsByName) {
    Program p;
    EXPECT_EQ(p.exec.FindProcIndex("seth"), 6);
    EXPECT_EQ(p.exec.GetGlobalVarByName("h"), p.exec.GetGlobalVarItem(1));
    EXPECT_EQ(p.exec.GetGlobalVarByName("nothing"), nullptr);
    EXPECT_EQ(p.exec.FindTypeIndex("INTEGER"), -1);  // not exported
}

TEST(NativeEventCalls, TypedTrampolineRunsTheScriptProcedure) {
    Program p;
    TPSNativeEvent<int32_t(int32_t, int32_t)> f(MakeProcMethodPointer(p.exec, "F"));
    EXPECT_EQ(f(4, 2), 42);
    // The reference in the signature matches the var parameter, so here the 7 is written back to
    // x, unlike in a call with Variants.
    TPSNativeEvent<void(int32_t&)> v(MakeProcMethodPointer(p.exec, "V"));
    int32_t x = 0;
    v(x);
    EXPECT_EQ(x, 7);
    TPSNativeEvent<void()> none;
    EXPECT_FALSE(none.Assigned());
    none();  // a nil event does nothing

    // Signature mismatches are refused before anything runs.
    TPSNativeEvent<int32_t(int32_t)> wrong(MakeProcMethodPointer(p.exec, "F"));
    EXPECT_THROW(wrong(1), Exception);

    // A script error reaches the native caller; the barrier is gone.
    TPSNativeEvent<int32_t()> bad(MakeProcMethodPointer(p.exec, "BAD"));
    EXPECT_THROW(bad(), Exception);
    EXPECT_TRUE(p.exec.ExceptionHandlers().empty());
    EXPECT_EQ(p.exec.Status(), isLoaded);
}

TEST(NativeEventCalls, EventsFiredWhileTheScriptRunsReenterIt) {
    Program p;
    TPSNativeEvent<void(int32_t)> setH(MakeProcMethodPointer(p.exec, "SETH"));
    // Control goes from !MAIN to NOTIFY, to this lambda, to SETH and back. The inner call must
    // restore the running status, and G = 1 shows that !MAIN went on after it. The lambda captures
    // setH by reference, so setH has to live until RunScript returns.
    p.notify = [&](TPSExec& e) {
        EXPECT_EQ(e.Status(), isRunning);
        setH(5);
        EXPECT_EQ(e.Status(), isRunning);
        return true;
    };
    EXPECT_TRUE(p.exec.RunScript());
    EXPECT_EQ(p.Global(0), 1);
    EXPECT_EQ(p.Global(1), 5);

    // An event that fails inside the run: the native routine sees the
    // exception, handles it, and the script goes on.
    TPSNativeEvent<int32_t()> bad(MakeProcMethodPointer(p.exec, "BAD"));
    // RunScript would also succeed if bad() returned normally, so the flag is what proves that the
    // exception arrived.
    bool caught = false;
    p.notify = [&](TPSExec&) {
        try {
            bad();
        } catch (const Exception&) {
            caught = true;
        }
        return true;
    };
    EXPECT_TRUE(p.exec.RunScript());
    EXPECT_TRUE(caught);
}
