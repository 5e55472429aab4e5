// The host's run side: the executer's imports, loading, running, stopping,
// errors and the program's memory.
#include "script/host/script_host.h"

#include "core/exceptions.h"
#include "script/host/script_objects.h"
#include "script/vm/base_type_code.h"
#include "script/vm/class_importer.h"
#include "script/vm/debug_executer.h"
#include "script/vm/host_calls.h"
#include "script/vm/native_events.h"
#include "script/vm/value_storage.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>

TPSDebugExec* TPSScript::createExec() { return new TPSDebugExec; }
void TPSScript::destroyExec(TPSDebugExec* exec) { delete exec; }
void TPSScript::destroyImporter(TPSRuntimeClassImporter* importer) { delete importer; }

TPSExec& TPSScript::Exec() { return *exec_; }
const TPSExec& TPSScript::Exec() const { return *exec_; }

void TPSScript::wireExec() {
    exec_->Id = this;
    exec_->OnGetNVariant = [this](TPSExec&, const std::string& name) { return ReadNotificationVariant(name); };
    exec_->OnSetNVariant = [this](TPSExec&, const std::string& name, const Variant& v) {
        WriteNotificationVariant(name, v);
    };
}

std::string TPSScript::About() { return TPSExec::About(); }

void TPSScript::FireOnExecImport(TPSRuntimeClassImporter* importer) {
    if (OnExecImport) OnExecImport(*this, *exec_, importer);
}

void TPSScript::prepareExecImports(bool resetError) {
    // Clearing the program drops its debug information and frees the
    // objects its scripts left (script_objects.h).
    exec_->ClearProgram();
    if (resetError) exec_->RecordException(NoErrorProc, 0, ErNoError, std::string(), nullptr);
    exec_->ClearPrefixImports();
    exec_->ResetRegisteredProcs();
    // The old program's class bindings went with it: a new importer for
    // this compile, filled by the hooks and registered as the executer's
    // "class" special import.
    classImporter_.reset(new TPSRuntimeClassImporter);
    TPSRuntimeClassImporter* importer = classImporter_.get();
    forEachPlugin([this, importer](TPSPlugin& p) { p.HookExecImport1(*this, importer); });
    FireOnExecImport(importer);
    forEachPlugin([this, importer](TPSPlugin& p) { p.HookExecImport2(*this, importer); });
    RegisterClassImportHandler(*exec_, importer);
    forEachPlugin([this](TPSPlugin& p) { p.HookExecOnUses(*this); });
}

bool TPSScript::execImportKeys(std::vector<uint32_t>& keys) const {
    keys.clear();
    if (OnExecImport) return false;
    for (uint32_t i = 0; i < plugins_->Count(); ++i) {
        const TPSPluginItem* item = plugins_->Items(i);
        if (!item || !item->Plugin()) continue;  // the hooks skip it too
        std::optional<uint32_t> key = item->Plugin()->ExecImportKey();
        if (!key) return false;
        keys.push_back(*key);
    }
    return true;
}

void TPSScript::noteImportsArmed() {
    // Loading may itself register (a special import that adds others), so
    // the version is taken before the program is loaded and a load that
    // registered anything makes the next reload arm the executer afresh.
    compiled_.importsArmed = execImportKeys(compiled_.importKeys);
    compiled_.importsVersion = exec_->ImportsVersion();
}

bool TPSScript::importsStillArmed() const {
    if (!compiled_.importsArmed || exec_->ImportsVersion() != compiled_.importsVersion) return false;
    std::vector<uint32_t> keys;
    return execImportKeys(keys) && keys == compiled_.importKeys;
}

void TPSScript::clearProgram() {
    exec_->ClearProgram();
    exec_->RecordException(NoErrorProc, 0, ErNoError, std::string(), nullptr);
}

bool TPSScript::loadImage(const std::string& image, const std::string* debug) {
    if (!exec_->LoadByteCode(image)) return false;
    // A damaged debug text only costs the error positions. Memory running
    // out fails the compile as a whole, as it would have a moment earlier:
    // the program goes again (and its debug information with it).
    if (debug) {
        try {
            exec_->LoadDebugInfo(*debug);
        } catch (const std::bad_alloc&) {
            exec_->ClearProgram();
            throw;
        }
    }
    return true;
}

void TPSScript::LoadCompiledImage(const std::string& data) {
    prepareExecImports(false);
    if (!exec_->LoadByteCode(data)) throw Exception(GetRuntimeErrorText());
}

void TPSScript::registerNative(const std::string& upperName, TPSProcPtr proc, TPSCallingConvention cc,
                               uintptr_t self, bool method) {
    if (compiling_) compiled_.natives.push_back({upperName, proc, cc, self, method});
    if (method)
        exec_->RegisterNativeMethod(self, upperName, std::move(proc), cc);
    else
        exec_->RegisterNativeFunction(upperName, std::move(proc), cc);
}

// ---- run --------------------------------------------------------------------------

bool TPSScript::IsRunning() const { return exec_->Status() == isRunning; }

namespace {

// Marks a pump as due every interval from a thread of its own, from its
// construction until its destruction, which ends the thread before it
// returns.
class PumpTicker {
public:
    PumpTicker(std::atomic<bool>& due, std::chrono::milliseconds interval)
        : thread_([this, &due, interval](std::stop_token stop) {
              std::unique_lock lock(mutex_);
              for (;;) {
                  wake_.wait_for(lock, stop, interval, [] { return false; });
                  if (stop.stop_requested()) return;
                  due.store(true, std::memory_order_relaxed);
              }
          }) {}

private:
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::jthread thread_;  // last: joined before the others go
};

}  // namespace

bool TPSScript::ExecuteScript() {
    if (IsRunning()) RaiseHostError(TPSHostText::rps_scripenginealreadyrunning);
    FireOnExecute();
    // The loop calls the line hook before every instruction only when one
    // is installed or the executer follows the source lines: a run with
    // neither pays nothing for it, and one with an OnLine handler pays one
    // plain call and a countdown.
    exec_->DebugEnabled = UseDebugInfo;
    if (OnLine) {
        lineCountdown_ = std::max<uint32_t>(1, OnLineInterval);
        exec_->OnRunLine = &TPSScript::runLineHook;
    } else {
        exec_->OnRunLine = nullptr;
    }
    // The pump costs the instructions nothing: a timer marks it as due and
    // the loop calls it at the next instruction boundary it looks at.
    // A pump on request has no timer and keeps a request that came
    // before the run or after it.
    const bool onRequest = OnPump && PumpInterval == 0;
    if (!onRequest) exec_->PumpDue.store(false, std::memory_order_relaxed);
    exec_->OnPump = OnPump ? &TPSScript::runPump : nullptr;
    std::optional<PumpTicker> ticker;
    if (OnPump && !onRequest) {
        try {
            ticker.emplace(exec_->PumpDue, std::chrono::milliseconds(std::max<uint32_t>(1, PumpInterval)));
        } catch (const std::system_error&) {
            // No thread to be had: the run goes on, unpumped.
        }
    }
    bool result = exec_->RunScript() && exec_->ExceptionCode() == ErNoError;
    ticker.reset();
    exec_->OnPump = nullptr;
    if (!onRequest) exec_->PumpDue.store(false, std::memory_order_relaxed);
    FreeScriptObjects(*exec_);
    FireOnAfterExecute();
    return result;
}

Variant TPSScript::CallScriptFunction(const std::string& name, const std::vector<Variant>& params) {
    FireOnExecute();
    exec_->DebugEnabled = UseDebugInfo;
    return CallProcByName(*exec_, name, params);
}

TPSMethodPointer TPSScript::GetScriptProcMethod(const std::string& name) {
    return MakeProcMethodPointer(*exec_, name);
}

void TPSScript::runLineHook(TPSExec& exec) {
    auto* self = static_cast<TPSScript*>(exec.Id);
    if (--self->lineCountdown_ != 0) return;
    self->FireOnLine();
    // The handler may have asked for another interval.
    self->lineCountdown_ = std::max<uint32_t>(1, self->OnLineInterval);
}

void TPSScript::RequestPump() noexcept { exec_->PumpDue.store(true, std::memory_order_relaxed); }

void TPSScript::runPump(TPSExec& exec) {
    auto* self = static_cast<TPSScript*>(exec.Id);
    if (self->OnPump) self->OnPump(*self);
}

void TPSScript::StopScript() {
    TPSStatus status = exec_->Status();
    if (status != isRunning && status != isPaused) RaiseHostError(TPSHostText::rps_notrunning);
    exec_->StopExecution();
}

// ---- errors -----------------------------------------------------------------------

std::string TPSScript::GetRuntimeErrorText() const {
    return RuntimeErrorToText(exec_->ExceptionCode(), exec_->ExceptionString());
}
TPSError TPSScript::GetRuntimeErrorCode() const { return exec_->ExceptionCode(); }
std::string TPSScript::GetRuntimeErrorParam() const { return exec_->ExceptionString(); }
uint32_t TPSScript::GetRuntimeErrorProcNumber() const { return exec_->ExceptionProcNo(); }
uint32_t TPSScript::GetRuntimeErrorPosition() const { return exec_->ExceptionPos(); }

namespace {

// An error is recorded at the position after what the failing instruction
// had read, which may already be the first byte of the next statement; the
// byte before it belongs to the statement that failed.
uint32_t failedInstructionByte(uint32_t errorPosition) {
    return errorPosition > 0 && errorPosition != 0xFFFFFFFF ? errorPosition - 1 : errorPosition;
}

}  // namespace

bool TPSScript::MapScriptPosition(uint32_t proc, uint32_t position, uint32_t& row, uint32_t& col,
                                  std::string& fileName) const {
    uint32_t sourcePosition = 0;
    return exec_->MapToSourceLocation(proc, position, sourcePosition, row, col, fileName);
}

bool TPSScript::MapRuntimeErrorLocation(uint32_t& sourcePosition, std::string& fileName) const {
    uint32_t row = 0, col = 0;
    return exec_->MapToSourceLocation(exec_->ExceptionProcNo(), failedInstructionByte(exec_->ExceptionPos()),
                                      sourcePosition, row, col, fileName);
}

uint32_t TPSScript::GetRuntimeErrorSourcePosition() const {
    uint32_t position = 0;
    std::string fileName;
    return MapRuntimeErrorLocation(position, fileName) ? position : 0;
}

uint32_t TPSScript::GetRuntimeErrorRow() const {
    uint32_t row = 0, col = 0;
    std::string fileName;
    return MapScriptPosition(exec_->ExceptionProcNo(), failedInstructionByte(exec_->ExceptionPos()), row, col, fileName) ? row : 0;
}

uint32_t TPSScript::GetRuntimeErrorColumn() const {
    uint32_t row = 0, col = 0;
    std::string fileName;
    return MapScriptPosition(exec_->ExceptionProcNo(), failedInstructionByte(exec_->ExceptionPos()), row, col, fileName) ? col : 0;
}

std::string TPSScript::GetRuntimeErrorFileName() const {
    uint32_t row = 0, col = 0;
    std::string fileName;
    if (!MapScriptPosition(exec_->ExceptionProcNo(), failedInstructionByte(exec_->ExceptionPos()), row, col, fileName)) return {};
    return fileName;
}

// ---- the program's memory --------------------------------------------------------

TPSTypeRec* TPSScript::LookupRuntimeType(const std::string& name) const {
    int32_t index = exec_->FindTypeIndex(name);
    return index < 0 ? nullptr : exec_->GetTypeRecord(uint32_t(index));
}

TPSTypeRec* TPSScript::LookupTypeByBaseType(uint8_t baseType) const { return exec_->FindTypeByBaseType(baseType); }

uint32_t TPSScript::RuntimeTypeSize(const TPSTypeRec* typeRec) { return typeRec ? typeRec->RealSize : 0; }

PPSVariant TPSScript::LookupVariable(const std::string& name) const { return exec_->GetGlobalVarByName(name); }

void TPSScript::BindVariableToMemory(const std::string& varName, void* data, TPSTypeRec* typeRec) {
    PPSVariant v = LookupVariable(varName);
    if (!typeRec || !v) RaiseHostError(TPSHostText::rps_unabletofindvariable);
    // Only a pointer variable changes. The target is the host's memory,
    // which the engine never frees.
    SetPointerTarget(NewTPSVariantIFC(v, false), static_cast<uint8_t*>(data), typeRec);
}

bool TPSScript::SetVariableObject(const std::string& varName, ObjHandle object) {
    PPSVariant v = LookupVariable(varName);
    if (!v) return false;
    if (v->FType && v->FType->BaseType == BaseTypeClass) std::memcpy(ItemData(v), &object, sizeof object);
    return true;
}
