/*
 * Exercises the executer's bookkeeping outside the execution loop: binding native routines,
 * offering nameless imports to handlers, keeping resources, reporting errors and moving between
 * run states. Images come from a builder and go through LoadByteCode, after which the tests read
 * the procedure records, globals and stacks that the load set up. A routine has to be registered
 * before the load that binds it. Where a test needs a running program, a subclass sets the current
 * procedure, position and status by hand. Handlers that are plain functions report through
 * file-level counters and lists, which a test clears before it relies on them.
 */
#include "script/vm/executer.h"

#include "core/ps_utils.h"
#include "core/string_store.h"
#include "script/vm/instruction_set.h"
#include "tests/script/vm/image_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// A handler that remembers which registration answered.
TPSProcPtr Tagged(int tag, int* called) {
    // The closure keeps the bare pointer, so the int must outlive the last call through the
    // executer it is registered with.
    return [tag, called](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) {
        *called = tag;
        return true;
    };
}

// Calls a bound import directly, with no run loop around it. The cast is unchecked, so procNo must
// name an external procedure; a null record or an unbound handler gives false instead of a call.
bool CallBound(TPSExec& exec, uint32_t procNo) {
    auto* p = static_cast<TPSExternalProcRec*>(exec.GetProcRecord(procNo));
    return p && p->ProcPtr && p->ProcPtr(exec, *p, exec.GlobalVars(), exec.RunStack());
}

// The import is the sole procedure of the image, which is why the tests look it up as number 0.
std::string ImageImporting(std::string name) {
    ImageBuilder b;
    b.AddNativeProcByName(std::move(name));
    return b.Build();
}

// Exposes the run state the execution loop drives.
class RunStateExec : public TPSExec {
public:
    // Makes the executer look as if it were in the middle of a run, although no instruction
    // executes. The cast is unchecked, so procNo must name a script procedure; position is a byte
    // offset into its body. The status stays isRunning until a test pauses, stops or fails the
    // run.
    void Enter(uint32_t procNo, uint32_t position) {
        SetCurrentProc(static_cast<TPSInternalProcRec*>(GetProcRecord(procNo)));
        FCurrentPosition = position;
        FStatus = isRunning;
    }
};

}  // namespace

TEST(Executer, FreshExecuterState) {
    TPSExec exec;
    EXPECT_EQ(exec.Status(), isNotLoaded);
    EXPECT_EQ(exec.MainProcNo(), 0u);
    EXPECT_EQ(exec.ExceptionCode(), ErNoError);
    EXPECT_EQ(exec.TypeCount(), 0u);
    EXPECT_EQ(exec.ReturnAddressType()->BaseType, BaseTypeReturnAddress);
    EXPECT_EQ(exec.ReturnAddressType()->RealSize, 12u);
    EXPECT_EQ(exec.VariantType()->BaseType, BaseTypeVariant);
    EXPECT_EQ(exec.VariantType()->RealSize, 16u);
    EXPECT_EQ(exec.VariantArrayType()->BaseType, BaseTypeDynamicArray);
    // Pointer equality: the elements use the executer's own variant type record, not an equal
    // copy.
    EXPECT_EQ(exec.VariantArrayType()->ArrayType, exec.VariantType());
    EXPECT_EQ(exec.VariantArrayType()->RealSize, 4u);
    EXPECT_FALSE(std::string(TPSExec::About()).empty());
}

TEST(Executer, NamedRoutinesAreUpperCasedHashedAndNewestWins) {
    TPSExec exec;
    int called = 0;
    TPSNamedProc* first = exec.RegisterNamedProc("myProc", Tagged(1, &called), 7, 9, cdStdCall);
    EXPECT_EQ(first->Name, "MYPROC");
    EXPECT_EQ(first->Hash, ComputeNameHash("MYPROC"));
    EXPECT_EQ(exec.LookupNamedProc("MYPROC"), first);
    EXPECT_EQ(exec.LookupNamedProc("myProc"), nullptr);  // lookups take names as the image stores them
    EXPECT_EQ(exec.LookupNamedProc("OTHER"), nullptr);

    // Registers the same name with other words and leaves the convention out, so that the record
    // bound below can be told from the first one on every point: tag 2 not 1, words 3 and 4 not 7
    // and 9, cdRegister not cdStdCall.
    TPSNamedProc* second = exec.RegisterNamedProc("MYPROC", Tagged(2, &called), 3, 4);
    EXPECT_EQ(exec.LookupNamedProc("MYPROC"), second);

    // The image's import binds the newest one, with its words and convention.
    ASSERT_TRUE(exec.LoadByteCode(ImageImporting("MYPROC")));
    // The first of the two words ends up in Self and the second in ProcAddr, so 3, 4 at
    // registration reads back as Self 3 and ProcAddr 4.
    auto* p = static_cast<TPSExternalProcRec*>(exec.GetProcRecord(0));
    EXPECT_EQ(p->ProcAddr, 4u);
    EXPECT_EQ(p->Self, 3u);
    EXPECT_EQ(p->CallingConvention, cdRegister);
    EXPECT_TRUE(CallBound(exec, 0));
    EXPECT_EQ(called, 2);
}

TEST(Executer, SafecallAndUnknownConventionsRegisterNothing) {
    TPSExec exec;
    int called = 0;
    // A null result means that no entry was made, which the failing import of SAFE below confirms
    // from the loader's side.
    EXPECT_EQ(exec.RegisterNativeFunction("SAFE", Tagged(1, &called), cdSafeCall), nullptr);
    EXPECT_EQ(exec.RegisterNativeFunction("ODD", Tagged(1, &called), TPSCallingConvention(9)), nullptr);
    EXPECT_FALSE(exec.LoadByteCode(ImageImporting("SAFE")));
    EXPECT_EQ(exec.ExceptionCode(), erCannotImport);

    // The method is registered in mixed case and imported as OBJ_METHOD, so the upper-casing
    // applies on this path too. Its object word, 42, becomes the Self of the bound record.
    TPSNamedProc* m = exec.RegisterNativeMethod(42, "Obj_Method", Tagged(1, &called), cdCdecl);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Object, 42u);
    EXPECT_EQ(m->CallingConvention, cdCdecl);
    ASSERT_TRUE(exec.LoadByteCode(ImageImporting("OBJ_METHOD")));
    EXPECT_EQ(static_cast<TPSExternalProcRec*>(exec.GetProcRecord(0))->Self, 42u);
}

namespace {
// Log of the offers made to the two handlers below, in call order. It outlives a single load, so
// it must be cleared before each load whose offers are compared.
std::vector<std::string> gOffers;
// The tag must point to a zero-terminated string; it names the registration that was asked, since
// one function serves several of them. Returning false passes the routine on to the next matching
// handler.
bool Refuse(TPSExec*, TPSExternalProcRec* proc, void* tag) {
    gOffers.push_back(std::string(static_cast<const char*>(tag)) + ":" + proc->Decl);
    return false;
}
bool Accept(TPSExec*, TPSExternalProcRec* proc, void* tag) {
    gOffers.push_back(std::string(static_cast<const char*>(tag)) + ":" + proc->Decl);
    // Changes the record before accepting, so the test can see that the handler worked on the
    // record the program keeps.
    proc->Name = "BOUND";
    return true;
}
}  // namespace

// Routines without a name go to the special imports of their declaration's
// prefix (and to those with an empty prefix), newest first.
TEST(Executer, SpecialImportsByDeclarationPrefix) {
    TPSExec exec;
    // Writable arrays, because a tag is a non-const void pointer. FindPrefixImportTag gives the
    // same pointer back, so the arrays also serve as identities.
    char any[] = "any", cls[] = "class", intf[] = "intf";
    exec.RegisterPrefixImport(Refuse, "", any);
    exec.RegisterPrefixImport(Refuse, "intf", intf);
    exec.RegisterPrefixImport(Refuse, "class", cls);

    gOffers.clear();
    ImageBuilder b;
    // The empty name sends the routine to the prefix handlers. The text before the colon, "class",
    // selects the class entry and the one with the empty prefix; "intf" does not match and is not
    // asked. The class entry was registered last and therefore comes first.
    b.AddNativeProc("", "class:TOBJECT|FREE");
    EXPECT_FALSE(exec.LoadByteCode(b.Build()));
    EXPECT_EQ(gOffers, (std::vector<std::string>{"class:class:TOBJECT|FREE", "any:class:TOBJECT|FREE"}));
    EXPECT_EQ(exec.ExceptionCode(), erCannotImport);
    EXPECT_EQ(exec.LastError().Text(), "Cannot Import class:TOBJECT|FREE");

    gOffers.clear();
    ImageBuilder plain;
    // Without a colon there is no prefix to match, so of the three entries just the one registered
    // with an empty prefix is asked.
    plain.AddNativeProc("", "NOPREFIX");
    EXPECT_FALSE(exec.LoadByteCode(plain.Build()));
    EXPECT_EQ(gOffers, (std::vector<std::string>{"any:NOPREFIX"}));

    // The first handler that accepts ends the search.
    exec.RegisterPrefixImport(Accept, "class", cls);
    gOffers.clear();
    // The same image that failed above now loads, because the newest class entry is Accept. One
    // offer in the log shows that the older Refuse entries were not asked after it.
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    EXPECT_EQ(gOffers.size(), 1u);
    EXPECT_EQ(static_cast<TPSExternalProcRec*>(exec.GetProcRecord(0))->Name, "BOUND");
    EXPECT_EQ(exec.FindPrefixImportTag(Accept), cls);
    EXPECT_EQ(exec.FindPrefixImportTag(Refuse), cls);  // the newest Refuse entry
    exec.ClearPrefixImports();
    EXPECT_EQ(exec.FindPrefixImportTag(Accept), nullptr);
}

namespace {
// Number of free hook calls so far; it keeps counting across executers, which lets the test see a
// hook run by a destructor.
int gFreed = 0;
void CountFree(TPSExec*, TPSNamedProc*) { ++gFreed; }
// As long as this handler is registered for an attribute, a type carrying that attribute can't be
// accepted, so a successful load shows that the registration is gone.
bool RefuseAttr(TPSExec*, const std::string&, TPSRuntimeAttribute*) { return false; }
}  // namespace

TEST(Executer, ResetRegisteredProcsCallsFreeHooksAndDropsAttributeTypes) {
    TPSExec exec;
    gFreed = 0;
    int called = 0;
    // The hook is set on the returned record after registration, so the pointer must refer to the
    // entry the executer keeps.
    exec.RegisterNamedProc("A", Tagged(1, &called))->FreeProc = CountFree;
    exec.RegisterNamedProc("B", Tagged(2, &called))->FreeProc = CountFree;
    exec.AddAttributeType(RefuseAttr, "MARK");
    exec.ResetRegisteredProcs();
    EXPECT_EQ(gFreed, 2);
    EXPECT_EQ(exec.LookupNamedProc("A"), nullptr);

    // The refusing attribute type is gone: a marked type loads.
    ImageBuilder b;
    uint32_t t = b.AddType(BaseTypeU8);
    b.AddTypeAttribute(t, {"MARK", {}});
    EXPECT_TRUE(exec.LoadByteCode(b.Build()));

    // C belongs to exec, which is still alive at the check below. The step from 2 to 3 therefore
    // comes from D, whose executer ends with the inner block.
    exec.RegisterNamedProc("C", Tagged(3, &called))->FreeProc = CountFree;
    { TPSExec other; other.RegisterNamedProc("D", Tagged(4, &called))->FreeProc = CountFree; }
    EXPECT_EQ(gFreed, 3);  // destruction frees too
}

namespace {
std::vector<int> gResourceOrder;
// Identifies a resource by the int its data points to, so the data must be an int that is still
// alive when the program is cleared.
void FreeResource(TPSExec*, void* data) { gResourceOrder.push_back(*static_cast<int*>(data)); }
void OtherResource(TPSExec*, void*) {}
}  // namespace

TEST(Executer, ResourcesAreFoundNewestFirstAndFreedOnceWithTheProgram) {
    TPSExec exec;
    int a = 1, b = 2, c = 3, x = 9;
    exec.AddResource(FreeResource, &a);
    exec.AddResource(OtherResource, &x);
    exec.AddResource(FreeResource, &b);
    exec.AddResource(FreeResource, &c);

    // A start index beyond the list is accepted and the search begins at the newest entry. The
    // list is a, x, b, c at 0 to 3: c is found at 3 and leaves index 2, b at 2 leaves 1, then x at
    // 1 is of the other kind and is skipped, a at 0 leaves -1. From -1 nothing is found and the
    // index stays.
    int32_t index = 1000;
    EXPECT_EQ(exec.FindResourceDataFrom(FreeResource, index), &c);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(exec.FindResourceDataFrom(FreeResource, index), &b);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(exec.FindResourceDataFrom(FreeResource, index), &a);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(exec.FindResourceDataFrom(FreeResource, index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(exec.FindResourceData(OtherResource), &x);
    // Both halves have to match: the pointer &b is known, but not under OtherResource.
    EXPECT_TRUE(exec.IsValidResource(FreeResource, &b));
    EXPECT_FALSE(exec.IsValidResource(OtherResource, &b));
    exec.DeleteResource(&x);
    EXPECT_EQ(exec.FindResourceData(OtherResource), nullptr);

    // Recorded before the clear so that the checks at the end can tell a kept error from one wiped
    // with the program.
    exec.ReportRuntimeErrorText(erCustomError, "kept");
    gResourceOrder.clear();
    exec.ClearProgram();
    EXPECT_EQ(gResourceOrder, (std::vector<int>{3, 2, 1}));
    // A second clear finds no resources left; a fourth entry in the log would mean one was freed
    // twice.
    exec.ClearProgram();
    EXPECT_EQ(gResourceOrder.size(), 3u);
    EXPECT_EQ(exec.ExceptionCode(), erCustomError);  // the recorded error stays
    EXPECT_EQ(exec.ExceptionString(), "kept");
}

TEST(Executer, ErrorsAreReportedToTheHookAndReplaceTheOldOne) {
    TPSExec exec;
    std::vector<std::string> seen;
    exec.OnException = [&](TPSExec&, TPSError code, const std::string& param, const std::exception_ptr& ex,
                            uint32_t procNo, uint32_t) {
        // Packs the message, the presence of an exception object and the missing procedure into
        // one string, so a single comparison checks what the hook was told and in which order. No
        // program is loaded here, hence "noproc" on both.
        seen.push_back(ErrorText(code, param) + (ex ? " +obj" : "") + (procNo == NoErrorProc ? " noproc" : ""));
    };
    exec.ReportRuntimeError(erException, "boom", std::make_exception_ptr(Exception("boom")));
    EXPECT_TRUE(exec.LastError().ExceptionObject);
    RaiseRuntimeError(&exec, ErTypeMismatch);
    EXPECT_FALSE(exec.LastError().ExceptionObject);  // the older object was let go
    EXPECT_EQ(seen, (std::vector<std::string>{"Exception: boom +obj noproc", "Type Mismatch noproc"}));
    EXPECT_EQ(exec.LastError().Text(), "Type Mismatch");

    exec.ReportRuntimeError(erException, "again", std::make_exception_ptr(Exception("again")));
    // Taking the object empties the slot in the recorded error but leaves its code, so the error
    // can still be asked about afterwards.
    std::exception_ptr taken = exec.TakeExceptionObject();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(exec.LastError().ExceptionObject);
    EXPECT_EQ(exec.ExceptionCode(), erException);
}

// Status changes outside a run: pause only pauses a running program, an
// error with no script handler pauses a loaded one, stop empties the stacks.
TEST(Executer, LifecycleStates) {
    RunStateExec exec;
    // With no program loaded, each of these three calls must leave the status alone.
    exec.PauseExecution();
    exec.StopExecution();
    RaiseRuntimeError(&exec, ErOutOfRange);
    EXPECT_EQ(exec.Status(), isNotLoaded);  // an error does not make an empty executer paused

    ImageBuilder b;
    uint32_t s32 = b.AddType(BaseTypeS32);
    uint32_t main = b.AddScriptProc("!MAIN", "-1", std::string(1, char(OpReturn)));
    b.SetMainProc(main);
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    EXPECT_EQ(exec.Status(), isLoaded);
    EXPECT_EQ(exec.MainProcNo(), main);
    exec.PauseExecution();
    EXPECT_EQ(exec.Status(), isLoaded);

    // Sets isRunning without a loop, which gives PauseExecution a state it may change; from
    // isLoaded it had no effect above.
    exec.Enter(main, 0);
    EXPECT_EQ(exec.Status(), isRunning);
    exec.PauseExecution();
    EXPECT_EQ(exec.Status(), isPaused);
    // Gives the stop something to remove, so that the count of 0 below means the stack was emptied
    // and not that it had been empty all along.
    exec.RunStack().PushValue(exec.GetTypeRecord(s32));
    exec.StopExecution();
    EXPECT_EQ(exec.Status(), isLoaded);
    EXPECT_EQ(exec.RunStack().Count(), 0u);

    exec.Enter(main, 0);
    exec.StopExecution();  // running: the loop ends before its next instruction
    EXPECT_EQ(exec.Status(), isLoaded);

    RaiseRuntimeError(&exec, ErOutOfRange);
    EXPECT_EQ(exec.Status(), isPaused);
    EXPECT_EQ(exec.ExceptionProcNo(), main);  // the current procedure stays set after a stop
    exec.ClearProgram();
    EXPECT_EQ(exec.Status(), isNotLoaded);
    EXPECT_EQ(exec.CurrentProc(), nullptr);
    EXPECT_EQ(exec.CurrentStackBase(), NoStackBase);
}

TEST(Executer, ReadCodeBytesStaysInsideTheBody) {
    RunStateExec exec;
    ImageBuilder b;
    // Five bytes of data that are not run as code: offset 0 is stepped over by entering at 1, and
    // offsets 1 to 4 hold the word.
    b.AddScriptProc("P", "-1", "\x06\x01\x02\x03\x04"s);
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    exec.Enter(0, 1);
    uint32_t word = 0;
    // Bytes 01 02 03 04 read low byte first make 0x04030201. The read moves the position from 1 to
    // 5, the end of the body.
    EXPECT_TRUE(exec.ReadCodeBytes(&word, 4));
    EXPECT_EQ(word, 0x04030201u);
    EXPECT_EQ(exec.CurrentPosition(), 5u);
    uint8_t byte = 0;
    // One byte past the end is refused as a whole, and a refused read must not move the position.
    EXPECT_FALSE(exec.ReadCodeBytes(&byte, 1));
    EXPECT_EQ(exec.CurrentPosition(), 5u);
}

// An error in a script invoked for native code stops at the barrier record:
// the run stack is trimmed to the barrier's count and the run pauses.
TEST(Executer, RecordedErrorStopsAtABarrier) {
    RunStateExec exec;
    ImageBuilder b;
    uint32_t s32 = b.AddType(BaseTypeS32);
    b.AddScriptProc("P", "-1", std::string(1, char(OpReturn)));
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    exec.Enter(0, 0);
    exec.RunStack().PushValue(exec.GetTypeRecord(s32));
    // Just the stack count is set, and the other fields keep their defaults, which the executer
    // takes as a barrier. The count is that of the stack at this moment, so the value pushed
    // before stays and the two pushed after it go: 3 becomes 1. The handler list takes ownership.
    auto barrier = std::make_unique<TPSExceptionHandler>();
    barrier->StackCount = 1;
    exec.ExceptionHandlers().push_back(std::move(barrier));
    exec.RunStack().PushValue(exec.GetTypeRecord(s32));
    exec.RunStack().PushValue(exec.GetTypeRecord(s32));

    RaiseRuntimeError(&exec, ErDivideByZero);
    EXPECT_EQ(exec.Status(), isPaused);
    EXPECT_EQ(exec.RunStack().Count(), 1u);
    // The barrier is used up by the error it stopped.
    EXPECT_TRUE(exec.ExceptionHandlers().empty());
    EXPECT_EQ(exec.ExceptionCode(), ErDivideByZero);
    EXPECT_EQ(exec.ExceptionProcNo(), 0u);
}

TEST(Executer, ResetRunStateReinitialisesGlobalsOnlyWhenLoaded) {
    RunStateExec exec;
    ImageBuilder b;
    uint32_t s32 = b.AddType(BaseTypeS32);
    uint32_t str = b.AddType(BaseTypeAString);
    uint32_t rec = b.AddRecord({s32, str});
    b.AddVar(str, "NAME");
    b.AddVar(rec, "PAIR");
    b.AddScriptProc("P", "-1", std::string(1, char(OpReturn)));
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    // Taken after the load and before any string is made, so that coming back to this number
    // proves that fill's two strings were both released.
    const size_t liveBefore = StrLiveCount();

    auto fill = [&] {
        // The global was added as NAME, so this lookup ignores case, unlike LookupNamedProc. The
        // new handle is handed over to the global, which the reset then has to release.
        StoreValue<StrHandle>(ItemData(exec.GetGlobalVarByName("name")), StrCreate("level 1"));
        uint8_t* pair = ItemData(exec.GetGlobalVarByName("PAIR"));
        StoreValue<int32_t>(pair, 5);
        // The string field follows the 4-byte integer, hence offset 4. It checks that a reset also
        // reaches strings inside a record.
        StoreValue<StrHandle>(pair + 4, StrCreate("x"));
    };
    fill();
    exec.Enter(0, 0);
    exec.ResetRunState();  // running: nothing
    EXPECT_EQ(LoadValue<int32_t>(ItemData(exec.GetGlobalVarItem(1))), 5);
    exec.StopExecution();
    exec.ResetRunState();
    // Handle 0 is the state of a string global after a reset.
    EXPECT_EQ(LoadValue<StrHandle>(ItemData(exec.GetGlobalVarItem(0))), 0u);
    EXPECT_EQ(LoadValue<int32_t>(ItemData(exec.GetGlobalVarItem(1))), 0);
    EXPECT_EQ(StrLiveCount(), liveBefore);
}
