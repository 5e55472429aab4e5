#include "script/vm/host_calls.h"

#include "core/exceptions.h"
#include "core/ps_utils.h"
#include "script/vm/array_references.h"
#include "script/vm/native_events.h"
#include "script/vm/run_errors.h"
#include "script/vm/script_variants.h"
#include "script/vm/value_storage.h"

#include <pthread.h>

#include <cstdint>
#include <memory>

namespace {

// The native stack a call from native code into a script must find left
// below its caller: enough for the script's run and for reporting an
// error (a build with sanitizers makes every frame many times larger).
constexpr uintptr_t MinNativeStackLeft = uintptr_t(256) << 10;

// The bytes of this thread's stack below the caller's frame (the stack's
// bounds are looked up once per thread; unknown bounds count as plenty).
uintptr_t NativeStackLeft() {
    thread_local uintptr_t low = 0;
    if (low == 0) {
        low = 1;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* addr = nullptr;
            size_t size = 0;
            if (pthread_attr_getstack(&attr, &addr, &size) == 0 && addr) low = reinterpret_cast<uintptr_t>(addr);
            pthread_attr_destroy(&attr);
        }
    }
    const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    return low == 1 || here < low ? UINTPTR_MAX : here - low;
}

// The run state InvokeProc saves and restores. The fields are the
// executer's protected state; these members reach them through the
// derived class, which is what protected access allows.
struct RunState : TPSExec {
    static constexpr auto Status = &RunState::FStatus;
    static constexpr auto Position = &RunState::FCurrentPosition;
    static constexpr auto StackBase = &RunState::FCurrStackBase;
    static constexpr auto SetProc = &RunState::SetCurrentProc;
};

// Heap values made for one call, destroyed when it ends (also by an exception).
struct HeapValues {
    std::vector<PPSVariant> items;
    ~HeapValues() {
        for (size_t i = items.size(); i-- > 0;) DestroyHeapVariant(items[i]);
    }
    PPSVariant Add(TPSTypeRec* type) {
        items.reserve(items.size() + 1);
        PPSVariant v = CreateHeapVariant(type);
        items.push_back(v);
        return v;
    }
};

// What the native-call path needs to tell whether a handler recorded an
// error of its own.
struct ErrorSnapshot {
    TPSError code;
    uint32_t procNo, position;
    std::string param;
    std::exception_ptr object;
    explicit ErrorSnapshot(const TPSErrorRecord& e)
        : code(e.Code), procNo(e.ProcNo), position(e.Position), param(e.Param), object(e.ExceptionObject) {}
    bool Same(const TPSErrorRecord& e) const {
        return e.Code == code && e.ProcNo == procNo && e.Position == position && e.Param == param &&
               e.ExceptionObject == object;
    }
};

// The parameter words of a declaration text: the result word, then one
// word per parameter (marker character and type number) in declaration
// order.
struct Declaration {
    std::string result;
    std::vector<std::string> params;
};

Declaration SplitDeclaration(std::string text) {
    Declaration d;
    d.result = CutFirstWord(text);
    while (!text.empty()) d.params.insert(d.params.begin(), CutLastWord(text));
    return d;
}

TPSTypeRec* TypeOfWord(TPSExec& exec, std::string_view number) {
    int32_t n = 0;
    if (!TryTextToInteger(number, n) || n < 0) return nullptr;
    return exec.GetTypeRecord(uint32_t(n));
}

[[noreturn]] void Fail(TPSRuntimeMessage message) { throw Exception(RuntimeMessageText(message)); }

}  // namespace

bool InvokeProc(TPSExec& exec, const std::vector<PPSVariant>& params, uint32_t procNo) {
    if (exec.Status() == isNotLoaded) return false;
    if (procNo >= exec.ProcCount()) {
        RaiseRuntimeError(&exec, erOutOfProcRange);
        return false;
    }
    for (PPSVariant p : params)
        if (!p) return false;
    TPSTypeRec* pointerType = exec.FindTypeByBaseType(BaseTypePointer);
    if (!pointerType) {
        RaiseRuntimeError(&exec, erInvalidType);
        return false;
    }
    // Each call from native code into a script nests the program's own
    // stack once (an event handler that fires the event again, without
    // end, nests it each time): past the bound, or with too little of the
    // stack left, the call fails as deep script recursion does.
    static uint32_t nestedCalls = 0;
    if (nestedCalls >= MaxNestedInvokes || NativeStackLeft() < MinNativeStackLeft) {
        RaiseRuntimeError(&exec, erOutOfStackRange);
        return false;
    }
    struct Nesting {
        Nesting() { ++nestedCalls; }
        ~Nesting() { --nestedCalls; }
    } nesting;
    TPSStack& stack = exec.RunStack();
    const uint32_t countBeforeParams = stack.Count();
    for (PPSVariant p : params) {
        PPSVariant item = stack.PushValue(pointerType);
        if (!item) {
            while (stack.Count() > countBeforeParams) stack.PopValue();
            RaiseRuntimeError(&exec, erOutOfStackRange);
            return false;
        }
        // Not owned: the entry keeps its value.
        if (p->FType->BaseType == BaseTypePointer)
            CopyPointerReference(ItemData(item), ItemData(p));
        else
            WritePointerValue(ItemData(item), PointerFields{ItemData(p), p->FType, false});
    }

    const uint32_t savedCount = stack.Count();
    TPSInternalProcRec* savedProc = exec.CurrentProc();
    const TPSStatus savedStatus = exec.Status();
    const uint32_t savedPosition = exec.CurrentPosition();
    const uint32_t savedStackBase = exec.CurrentStackBase();
    TPSExec& state = exec;
    bool result = false;
    bool stopped = false;

    TPSProcRec* proc = exec.GetProcRecord(procNo);
    if (!proc->IsExternal()) {
        PPSVariant ra = stack.PushValue(exec.ReturnAddressType());
        if (!ra) {
            RaiseRuntimeError(&exec, erOutOfStackRange);
        } else {
            // A return address without a calling procedure: the procedure's
            // return ends the loop and comes back here.
            StoreValue(ItemData(ra), TBTReturnAddress{NoProcedure, savedPosition, savedStackBase});
            state.*RunState::StackBase = stack.Count() - 1;
            (state.*RunState::SetProc)(static_cast<TPSInternalProcRec*>(proc));
            state.*RunState::Position = 0;
            state.*RunState::Status = isPaused;
            result = exec.RunScript();
            stopped = exec.Status() == isLoaded;
        }
    } else {
        auto& ext = static_cast<TPSExternalProcRec&>(*proc);
        ErrorSnapshot before(exec.LastError());
        try {
            result = ext.ProcPtr && ext.ProcPtr(exec, ext, exec.GlobalVars(), stack);
            if (!result && before.Same(exec.LastError())) RaiseRuntimeError(&exec, erCouldNotCallProc);
        } catch (const std::exception& e) {
            RecordCaughtNativeException(&exec, e, std::current_exception());
            result = false;
        } catch (...) {
            RecordNativeException(&exec, std::current_exception());
            result = false;
        }
    }

    // Discard the frame of a procedure that stopped at an error or a pause.
    if (stack.Count() > savedCount) {
        PPSVariant at = stack.ValueAt(savedCount);
        if (at->FType == exec.ReturnAddressType()) {
            while (stack.Count() > savedCount) stack.PopValue();
        }
    }
    // Only the parameter items this call pushed go: an error stopped at a
    // barrier has already trimmed the stack below them, and whatever lies
    // below belongs to the frames of a script that may be running.
    while (stack.Count() > countBeforeParams) stack.PopValue();

    // A stop inside the procedure stops the run it was called from too: the
    // stop emptied the run stack that run needs.
    state.*RunState::Status = stopped && savedStatus == isRunning ? isLoaded : savedStatus;
    (state.*RunState::SetProc)(savedProc);
    state.*RunState::Position = savedPosition;
    state.*RunState::StackBase = savedStackBase;
    return result;
}

bool InvokeProc(TPSExec& exec, const TPSList* params, uint32_t procNo) {
    std::vector<PPSVariant> list;
    if (params)
        for (uint32_t i = 0; i < params->Count(); ++i) list.push_back(params->ItemAs<TPSVariant>(i));
    return InvokeProc(exec, list, procNo);
}

Variant CallProcWithVariants(TPSExec& exec, uint32_t procNo, const std::vector<Variant>& params) {
    TPSProcRec* proc = exec.GetProcRecord(procNo);
    if (!proc) Fail(rps_unknownprocedure);
    if (proc->IsExternal()) throw Exception("Invalid type cast");
    const std::string& text = static_cast<TPSInternalProcRec*>(proc)->ExportDecl;
    // A procedure that is not exported has no declaration to match.
    if (text.empty()) Fail(rps_invalidparameter);
    Declaration decl = SplitDeclaration(text);
    if (params.size() < decl.params.size()) Fail(rps_notenoughparameters);
    if (params.size() > decl.params.size()) Fail(rps_toomanyparameters);

    HeapValues values;
    // Push order: the last parameter first.
    for (size_t i = decl.params.size(); i-- > 0;) {
        TPSTypeRec* type = TypeOfWord(exec, std::string_view(decl.params[i]).substr(1));
        if (!type) Fail(rps_invalidparameter);
        PPSVariant v = values.Add(type);
        if (!VariantToItem(nullptr, exec.VariantType(), v, params[i])) Fail(rps_invalidparameter);
    }
    PPSVariant result = nullptr;
    if (decl.result != "-1") {
        TPSTypeRec* type = TypeOfWord(exec, decl.result);
        if (!type) Fail(rps_invalidparameter);
        result = values.Add(type);
    }
    InvokeProc(exec, values.items, procNo);
    RaiseRecordedError(exec);
    Variant out = Variant::Null();
    if (result && !ItemToVariant(result, out)) out = Variant::Null();
    return out;
}

Variant CallProcByName(TPSExec& exec, std::string_view name, const std::vector<Variant>& params) {
    int32_t n = exec.FindProcIndex(name);
    if (n < 0) Fail(rps_unknownprocedure);
    return CallProcWithVariants(exec, uint32_t(n), params);
}

// ---- the event trampoline's call ------------------------------------------------------

void CallScriptEvent(const TPSMethodPointer& method, const std::vector<TPSEventArg*>& args, TPSEventArg* result) {
    TPSExec* exec = ExecOfMethodPointer(method);
    if (!exec) return;
    uint32_t procNo = ProcOfMethodPointer(method);
    TPSProcRec* proc = exec->GetProcRecord(procNo);
    if (!proc || proc->IsExternal()) Fail(rps_unknownprocedure);
    const std::string& text = static_cast<TPSInternalProcRec*>(proc)->ExportDecl;
    if (text.empty()) Fail(rps_invalidparameter);
    Declaration decl = SplitDeclaration(text);
    if (args.size() < decl.params.size()) Fail(rps_notenoughparameters);
    if (args.size() > decl.params.size()) Fail(rps_toomanyparameters);
    if ((decl.result != "-1") != (result != nullptr)) Fail(rps_invalidparameter);

    HeapValues values;
    std::vector<PPSVariant> byParam(decl.params.size());
    for (size_t i = decl.params.size(); i-- > 0;) {
        TPSTypeRec* type = TypeOfWord(*exec, std::string_view(decl.params[i]).substr(1));
        if (!type) Fail(rps_invalidparameter);
        byParam[i] = values.Add(type);
        if (!args[i]->Store(ItemData(byParam[i]), type)) Fail(rps_invalidparameter);
    }
    PPSVariant resultValue = nullptr;
    if (result) {
        TPSTypeRec* type = TypeOfWord(*exec, decl.result);
        if (!type) Fail(rps_invalidparameter);
        resultValue = values.Add(type);
    }

    // The barrier stops a script error at this native boundary.
    auto& handlers = exec->ExceptionHandlers();
    auto barrier = std::make_unique<TPSExceptionHandler>();
    barrier->StackBase = exec->CurrentStackBase();
    barrier->StackCount = exec->RunStack().Count();
    TPSExceptionHandler* barrierPtr = barrier.get();
    const size_t barrierIndex = handlers.size();
    handlers.push_back(std::move(barrier));
    InvokeProc(*exec, values.items, procNo);
    if (barrierIndex < handlers.size() && handlers[barrierIndex].get() == barrierPtr)
        handlers.erase(handlers.begin() + ptrdiff_t(barrierIndex));

    // The native caller receives the error as an exception and decides
    // what becomes of it; a script that is running below goes on unmarked
    // unless the exception comes back into its native call.
    if (exec->ExceptionCode() != ErNoError) {
        TPSErrorRecord error = exec->LastError();
        error.ExceptionObject = exec->TakeExceptionObject();
        exec->RecordException(NoErrorProc, 0, ErNoError, std::string(), nullptr);
        if (error.ExceptionObject) std::rethrow_exception(error.ExceptionObject);
        throw EPSException(error.Text(), exec, error.ProcNo, error.Position);
    }
    for (size_t i = 0; i < decl.params.size(); ++i) {
        char marker = decl.params[i].empty() ? '@' : decl.params[i][0];
        if (marker == '!' || marker == '%') args[i]->Load(ItemData(byParam[i]), byParam[i]->FType);
    }
    if (resultValue) result->Load(ItemData(resultValue), resultValue->FType);
}
