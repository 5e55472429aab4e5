// The virtual machine object: one loaded program (type records, procedure
// records, global variables), the stacks and state of a run, the recorded
// run-time error, and the registries through which a program's external
// routines are bound while it is loaded: named routines (the built-ins and
// the host's native routines) and special imports chosen by a declaration
// prefix ("class", "intf").
//
// Lifecycle: isNotLoaded after creation and after ClearProgram; isLoaded
// after a successful LoadByteCode and after a run ends or is stopped;
// isRunning during a run; isPaused after PauseExecution or when an error
// found no script handler. Named routines, special imports and attribute
// types live across programs; the host rebuilds them for every compile.
//
// Native routines are C++ callables (TPSProcPtr) that take their
// parameters from the top of the run stack. The calling convention a
// routine was registered with is kept as metadata only: nothing here calls
// foreign code through a machine-level call layer.
#pragma once

#include "core/ps_utils.h"
#include "script/vm/attributes.h"
#include "script/vm/image_format.h"
#include "script/vm/member_reader.h"
#include "script/vm/run_errors.h"
#include "script/vm/type_records.h"
#include "script/vm/value_stack.h"
#include "script/vm/value_storage.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPSExec;
class TPSExternalProcRec;
class TranslatedProc;
class Variant;

enum TPSStatus : uint8_t { isNotLoaded = 0, isLoaded = 1, isRunning = 2, isPaused = 3 };

// The stack base outside any byte-code frame (the main procedure's frame).
constexpr uint32_t NoStackBase = 0xFFFFFFFFu;

// ---- Procedure records -----------------------------------------------------------

class TPSProcRec {
public:
    TPSProcRec(TPSExec* owner, bool external);
    virtual ~TPSProcRec();
    TPSProcRec(const TPSProcRec&) = delete;
    TPSProcRec& operator=(const TPSProcRec&) = delete;

    TPSRuntimeAttributes& Attributes() const { return *attributes_; }
    bool IsExternal() const { return external_; }
    // The record's procedure number in its program (set by the loader).
    uint32_t ProcNo = 0;

private:
    std::unique_ptr<TPSRuntimeAttributes> attributes_;
    bool external_;
};

// A byte-code routine: an owned copy of its body and its export data.
class TPSInternalProcRec : public TPSProcRec {
public:
    explicit TPSInternalProcRec(TPSExec* owner);
    ~TPSInternalProcRec() override;
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(Code.data()); }
    uint32_t Length() const { return static_cast<uint32_t>(Code.size()); }

    std::string Code;
    uint32_t ExportNameHash = 0;
    std::string ExportDecl;  // ProcDeclarationText, "-1 @6 !10"
    std::string ExportName;  // upper case

    // The execution loop's translation of the body (fast_code.h), made on
    // the first entry and kept with the body it was made from.
    std::unique_ptr<TranslatedProc> Translation;
    bool TranslationFailed = false;
};

// What the execution loop calls for a native routine: parameters on top of
// the run stack (result slot on top, first parameter below it), true on
// success. A false result without a recorded error becomes
// erCouldNotCallProc; an exception is caught and recorded by the caller.
using TPSProcPtr = std::function<bool(TPSExec& exec, TPSExternalProcRec& proc, TPSStack& globals, TPSStack& stack)>;

// A native routine of one to three Integers or Booleans to an Integer or a
// Boolean that does nothing but compute its result and cannot fail (Min,
// InRange, IfThen): the fast tier calls it directly, without the native
// frame. Given beside the routine's handler, which the byte interpreter
// calls. Booleans travel as 0 and 1 (a Boolean argument as its byte), the
// parameters the routine does not have as 0. Kinds: the result's, then
// each parameter's: 'i' an Integer, 'b' a Boolean ("biii" for InRange).
struct TPSPureIntFunction {
    int32_t (*Function)(int32_t, int32_t, int32_t) = nullptr;
    const char* Kinds = "";
    explicit operator bool() const { return Function != nullptr; }
};

// A native routine of the loaded program, bound at load time.
class TPSExternalProcRec : public TPSProcRec {
public:
    explicit TPSExternalProcRec(TPSExec* owner) : TPSProcRec(owner, true) {}

    // The two binding words the named routine or special import supplies:
    // for routines registered by name the registrant's code and object
    // words; for class members the importer's item and slot.
    uintptr_t ProcAddr = 0;
    uintptr_t Self = 0;
    std::string Name;  // import name from the image (upper case; may be empty)
    TPSProcPtr ProcPtr;
    TPSPureIntFunction PureInt;  // the named routine's, when it has one
    TPSMemberReader Reader;      // a class property's read, when it has one
    std::string Decl;  // ParamModeText, or a "class:" / "intf:" declaration
    TPSCallingConvention CallingConvention = cdRegister;
};

// ---- Registries -------------------------------------------------------------------

struct TPSNamedProc;
// Called for a named routine when it is dropped (ResetRegisteredProcs,
// destruction), before the record is freed.
using TPSFreeProc = void (*)(TPSExec* exec, TPSNamedProc* proc);

// A routine registered by name. The last registration of a name wins.
struct TPSNamedProc {
    std::string Name;  // upper case, at most 255 characters
    uint32_t Hash = 0; // ComputeNameHash of the whole upper-cased name
    TPSProcPtr ProcPtr;
    TPSPureIntFunction PureInt;
    TPSFreeProc FreeProc = nullptr;
    uintptr_t Code = 0;    // handed to ProcAddr of every routine bound to it
    uintptr_t Object = 0;  // handed to Self
    TPSCallingConvention CallingConvention = cdRegister;
};
// Longest name a named routine keeps (a short string in the original).
constexpr size_t MaxNamedProcName = 255;

// A binding chosen by the prefix of an external routine's declaration
// (the text before its first ':'), for routines with an empty name.
using TPSOnSpecialProcImport = bool (*)(TPSExec* exec, TPSExternalProcRec* proc, void* tag);
struct TSpecialProc {
    TPSOnSpecialProcImport P = nullptr;
    uint32_t NameHash = 0;
    std::string Name;  // the prefix as registered; empty matches every declaration
    void* Tag = nullptr;
};

// Objects and memory that scripts made, freed with the program.
using TPSResourceFreeProc = void (*)(TPSExec* exec, void* data);
struct TPSResource {
    TPSResourceFreeProc Proc = nullptr;
    void* P = nullptr;
};

// A global variable the image names.
struct TPSExportedVar {
    std::string FName;  // upper case
    uint32_t FNameHash = 0;
    uint32_t FVarNo = 0;  // the global's own number
};

// One active try statement. Positions are body positions, or
// NoHandlerPosition when the section does not exist or has been entered;
// ExceptPos is HandlerExceptRunning while the except block runs. A record
// without a procedure is a barrier that stops an error at a native
// boundary.
struct TPSExceptionHandler {
    TPSInternalProcRec* Proc = nullptr;
    uint32_t StackBase = NoStackBase;
    uint32_t StackCount = 0;
    uint32_t FinallyPos = 0xFFFFFFFFu;
    uint32_t ExceptPos = 0xFFFFFFFFu;
    uint32_t SecondFinallyPos = 0xFFFFFFFFu;
    uint32_t EndPos = 0xFFFFFFFFu;
    // Where a return that ran into this record's finally block resumes
    // once the block ends; NoHandlerPosition when no return is pending.
    uint32_t ReturnPos = 0xFFFFFFFFu;
};
constexpr uint32_t HandlerExceptRunning = 0xFFFFFFFEu;

// ---- Host callbacks -----------------------------------------------------------------

// A plain routine: the line event runs before every instruction, so it is
// one call, with no wrapper in between. The host finds itself through the
// executer's Id.
using TPSOnLineEvent = void (*)(TPSExec& exec);
using TPSOnException = std::function<void(TPSExec& exec, TPSError code, const std::string& param,
                                          const std::exception_ptr& exceptionObject, uint32_t procNo,
                                          uint32_t position)>;
using TPSOnGetNVariant = std::function<Variant(TPSExec& exec, const std::string& name)>;
using TPSOnSetNVariant = std::function<void(TPSExec& exec, const std::string& name, const Variant& value)>;
// Calls a native method held by a procedural value (procedure number 0,
// a method code), taking the procedural type's parameters from the run
// stack; true on success. Installed by the native binding layer.
class TPSTypeRec_ProcPtr;
using TPSNativeMethodCall = std::function<bool(TPSExec& exec, const TPSTypeRec_ProcPtr& type, ObjHandle self,
                                               uint32_t code)>;

// ---- The executer ---------------------------------------------------------------------

class TPSExec : public TPSValueHost {
public:
    // A new executer: empty registries with the built-in routines
    // registered, its three own type records, status isNotLoaded.
    TPSExec();
    ~TPSExec() override;
    TPSExec(const TPSExec&) = delete;
    TPSExec& operator=(const TPSExec&) = delete;

    // ---- program -----------------------------------------------------------
    // Loads and checks a byte-code image. True: isLoaded. False: the first
    // fault is recorded as a run-time error (except when an attribute type
    // handler refused an attribute) and no program is left.
    virtual bool LoadByteCode(std::string_view image);
    // Forgets the loaded program: handlers, resources (each freed once),
    // exported variables, procedures, globals, run stack, types. The
    // registries and the recorded error stay.
    virtual void ClearProgram();
    // isLoaded only: empties the run and temporary stacks and gives every
    // global its initial value again.
    virtual void ResetRunState();
    // isRunning -> isPaused; nothing in any other status.
    virtual void PauseExecution();
    // isRunning -> isLoaded (the loop ends before its next instruction);
    // isPaused -> isLoaded with the run and temporary stacks emptied.
    virtual void StopExecution();
    // Runs the loaded program's main procedure, or resumes a paused run,
    // until it ends, pauses or stops; true when no error is recorded at the
    // end. Defined with the execution loop (execution_loop.cpp).
    bool RunScript();

    TPSStatus Status() const { return FStatus; }
    uint32_t MainProcNo() const { return FMainProc; }

    // ---- named routines and special imports ------------------------------------
    // Adds a routine under the upper-cased name; the two words and the
    // convention are handed to every external routine bound to it.
    TPSNamedProc* RegisterNamedProc(std::string_view name, TPSProcPtr handler, uintptr_t object = 0,
                                    uintptr_t code = 0, TPSCallingConvention convention = cdRegister);
    // Native routines of the host. A convention the engine cannot call
    // (cdSafeCall, or a value above it) registers nothing and gives nullptr,
    // so an image importing the name fails to load with erCannotImport.
    TPSNamedProc* RegisterNativeFunction(std::string_view name, TPSProcPtr handler,
                                         TPSCallingConvention convention = cdRegister);
    TPSNamedProc* RegisterNativeMethod(uintptr_t object, std::string_view name, TPSProcPtr handler,
                                       TPSCallingConvention convention = cdRegister);
    // The newest routine registered under exactly this name (names from an
    // image are upper case already; the name is not upper-cased here).
    TPSNamedProc* LookupNamedProc(std::string_view name) const;
    // Drops every named routine (free hooks called) and attribute type and
    // registers the built-ins again.
    void ResetRegisteredProcs();
    // Binds an external routine while loading: by its name when it has
    // one, else through the special imports of its declaration's prefix
    // (newest first, the first that accepts wins).
    virtual bool ResolveImport(std::string_view name, TPSExternalProcRec& proc);

    void RegisterPrefixImport(TPSOnSpecialProcImport handler, std::string prefix, void* tag);
    void ClearPrefixImports();
    // The tag of the newest special import with that handler; nullptr when none.
    void* FindPrefixImportTag(TPSOnSpecialProcImport handler) const;

    // Attribute types the loader checks attributes with (by name as given).
    void AddAttributeType(TPSAttributeTypeHandler handler, std::string name);

    // Changes with every registration or removal of a named routine, a
    // special import or an attribute type: a host that armed the executer
    // with its imports and finds the same number later knows they are all
    // still there, unchanged, and may load another program against them.
    uint64_t ImportsVersion() const { return FImportsVersion; }

    // ---- lookups in the loaded program -------------------------------------------
    uint32_t ProcCount() const { return uint32_t(FProcs.size()); }
    uint32_t TypeCount() const { return uint32_t(FTypes.size()); }
    uint32_t GlobalVarCount() const { return FGlobalVars->Count(); }
    TPSProcRec* GetProcRecord(uint32_t procNo) const {
        return procNo < FProcs.size() ? FProcs[procNo].get() : nullptr;
    }
    TPSTypeRec* GetTypeRecord(uint32_t typeNo) const;
    // -1 when none. Names are upper-cased and hashed before comparing.
    int32_t FindProcIndex(std::string_view name) const;
    int32_t FindTypeIndex(std::string_view name) const;
    TPSTypeRec* FindTypeByBaseTypeFrom(uint8_t baseType, uint32_t start, uint32_t& found) const;
    TPSTypeRec* FindTypeByBaseType(uint8_t baseType) const;
    // The global number of the newest exported variable of that name; -1 when none.
    int32_t FindGlobalVarIndex(std::string_view name) const;
    PPSVariant GetGlobalVarItem(uint32_t varNo) const { return FGlobalVars->ValueAt(varNo); }
    PPSVariant GetGlobalVarByName(std::string_view name) const;
    const std::vector<TPSExportedVar>& ExportedVars() const { return FExportedVars; }

    // ---- resources ----------------------------------------------------------------
    void AddResource(TPSResourceFreeProc proc, void* data);
    // Walks the resources of one kind from newest to oldest: index is
    // clamped to the last record, then searched downward; found: index :=
    // its position - 1 and the data is returned; none: index := -1, nullptr.
    void* FindResourceDataFrom(TPSResourceFreeProc proc, int32_t& index) const;
    void* FindResourceData(TPSResourceFreeProc proc) const;
    // Removes the newest record holding the data without freeing it.
    void DeleteResource(void* data);
    bool IsValidResource(TPSResourceFreeProc proc, void* data) const;

    // ---- errors -----------------------------------------------------------------------
    // Stores the error (the previous exception object is let go); when the
    // code is not ErNoError, the innermost script exception handler takes
    // the error, or the status becomes isPaused (unless isNotLoaded).
    void RecordException(uint32_t procNo, uint32_t position, TPSError code, const std::string& param,
                         std::exception_ptr exceptionObject) override;
    // At the current procedure and position, after telling OnException.
    void ReportRuntimeError(TPSError code, const std::string& param, std::exception_ptr exceptionObject) override;
    void ReportRuntimeErrorText(TPSError code, const std::string& param) { ReportRuntimeError(code, param, nullptr); }
    const TPSErrorRecord& LastError() const { return FError; }
    TPSError ExceptionCode() const { return FError.Code; }
    const std::string& ExceptionString() const { return FError.Param; }
    uint32_t ExceptionProcNo() const { return FError.ProcNo; }
    uint32_t ExceptionPos() const { return FError.Position; }
    // Gives up the stored exception object (for raising the error again).
    std::exception_ptr TakeExceptionObject();

    // TPSValueHost: PChar texts made by copies live until the program goes.
    void KeepPCharText(PCharHandle text) override;
    // The `is` test and class-to-interface copies, answered by the native
    // class registry (defined with the class importer).
    bool IsObjectOfClass(ObjHandle object, const std::string& className) override;
    IntfHandle QueryObjectInterface(ObjHandle object, const std::array<uint8_t, 16>& guid) override;

    // ---- run state ----------------------------------------------------------------------
    // Reads count bytes of the current body at the position and advances it;
    // false, reading nothing, when they run past the body's end.
    bool ReadCodeBytes(void* dest, uint32_t count);
    // Called before every instruction when a hook is selected and the
    // executer has a hook of its own (HasOwnLineHook); calls OnRunLine.
    // Without one, the loop calls OnRunLine directly.
    virtual void LineHook();
    // Whether a subclass's LineHook must run even without OnRunLine (a
    // debugging executer that a debugger follows answers true). Asked once
    // when a run starts: a run without either pays no call per instruction.
    virtual bool HasOwnLineHook() const { return false; }
    // Called when a run that went without the executer's own LineHook
    // stops (ends, pauses or fails); a debugging executer brings its
    // current source location up to date here.
    virtual void RunStoppedUnhooked() {}

    TPSStack& GlobalVars() { return *FGlobalVars; }
    TPSStack& RunStack() { return FStack; }
    TPSStack& TempStack() { return FTempStack; }
    TPSInternalProcRec* CurrentProc() const { return FCurrProc; }
    uint32_t CurrentPosition() const { return FCurrentPosition; }
    uint32_t CurrentStackBase() const { return FCurrStackBase; }
    std::vector<std::unique_ptr<TPSExceptionHandler>>& ExceptionHandlers() { return FExceptionStack; }

    TPSTypeRec* ReturnAddressType() const { return FReturnAddressType.get(); }
    TPSTypeRec* VariantType() const { return FVariantType.get(); }
    TPSTypeRec_Array* VariantArrayType() const { return FVariantArrayType.get(); }

    // Listing of a loaded byte-code procedure, one instruction a line
    // (for tests and debugging); empty for a native or missing procedure.
    std::string DisassembleProc(uint32_t procNo) const;

    // Fixed credit text of the engine.
    static const char* About();

    // ---- host hooks ---------------------------------------------------------------------
    TPSOnGetNVariant OnGetNVariant;
    TPSOnSetNVariant OnSetNVariant;
    TPSOnException OnException;
    TPSOnLineEvent OnRunLine = nullptr;
    // The event pump: once PumpDue is set, the loop clears it and calls
    // OnPump (when set) at the next instruction boundary where it looks at
    // the status (before every instruction of the byte interpreter, at
    // every jump and after every native call of the fast tier); a pump
    // that falls due while OnPump runs is dropped. Any thread may set
    // PumpDue at any time (the host's timer does, every few milliseconds):
    // a run with a pump runs the same ops as one without. OnPump may stop
    // or pause the run, which then ends before the instruction at the
    // current position.
    TPSOnLineEvent OnPump = nullptr;
    std::atomic<bool> PumpDue{false};
    void* Id = nullptr;  // the host object, for its callbacks
    // When set, the end of a run resets the globals (ResetRunState).
    bool ResetAfterRun = false;
    // When cleared, this executer's runs leave the fast tier out and run
    // on the byte interpreter alone, as every executer does under
    // QM_BYTE_INTERPRETER=1 (ByteInterpreterOnly, execution_loop.h). Read
    // when a run starts: one process can run the same program both ways
    // and compare.
    bool FastTier = true;
    // Instructions the byte interpreter has carried out for this executer
    // (the fast tier's ops not counted): how much of a run the fast tier
    // left to it.
    uint64_t ByteInterpreterSteps = 0;
    // OpSetFlag / OpFlagGoto.
    bool JumpFlag = false;
    // How the execution loop calls a native method pointer; when unset such
    // a call fails with erCouldNotCallProc.
    TPSNativeMethodCall NativeMethodCaller;
    // Counts the errors recorded (ErNoError not counted), so a caller can
    // tell whether a call it made recorded one.
    uint64_t ErrorSerial() const { return FErrorSerial; }

protected:
    friend class ExecutionLoop;
    // Runs the unwinding step of a recorded error over the handler records.
    void ContinueRecordedError();
    // Makes a procedure the current one (nullptr: none).
    void SetCurrentProc(TPSInternalProcRec* proc) {
        FCurrProc = proc;
        FData = proc ? proc->Data() : nullptr;
        FDataLength = proc ? proc->Length() : 0;
    }

    TPSStatus FStatus = isNotLoaded;
    uint32_t FMainProc = 0;
    TPSInternalProcRec* FCurrProc = nullptr;
    const uint8_t* FData = nullptr;
    uint32_t FDataLength = 0;
    uint32_t FCurrentPosition = 0;
    uint32_t FCurrStackBase = NoStackBase;

    std::vector<std::unique_ptr<TPSTypeRec>> FTypes;
    // Where the program's type records came from (image_format.h's
    // TPSTypeSource); while it is valid, ClearProgram keeps the records in
    // FKeptTypes instead of freeing them, for the next load to take over.
    TPSTypeSource FTypeSource;
    std::vector<std::unique_ptr<TPSTypeRec>> FKeptTypes;
    std::vector<std::unique_ptr<TPSProcRec>> FProcs;
    // Made by the loader with room for exactly the program's globals.
    std::unique_ptr<TPSStack> FGlobalVars;
    TPSStack FTempStack;
    TPSStack FStack;
    std::vector<TPSExportedVar> FExportedVars;
    std::vector<std::unique_ptr<TPSExceptionHandler>> FExceptionStack;
    std::vector<TPSResource> FResources;
    std::vector<PCharHandle> FKeptPChars;

    std::vector<std::unique_ptr<TPSNamedProc>> FRegProcs;
    std::vector<TSpecialProc> FSpecialProcList;
    std::vector<TPSRuntimeAttributeType> FAttributeTypes;
    uint64_t FImportsVersion = 0;

    TPSErrorRecord FError;
    uint64_t FErrorSerial = 0;

    std::unique_ptr<TPSTypeRec> FReturnAddressType;
    std::unique_ptr<TPSTypeRec> FVariantType;
    std::unique_ptr<TPSTypeRec_Array> FVariantArrayType;

private:
    void freeNamedProcs();
    // Frees type records newest first.
    static void freeTypes(std::vector<std::unique_ptr<TPSTypeRec>>& types);
    void releaseKeptPChars();
};

// Registers the engine's built-in routines on an executer (done by the
// constructor and by ResetRegisteredProcs).
void RegisterBuiltins(TPSExec& exec);
