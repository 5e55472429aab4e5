#include "app/host_script_runner.h"

#include "core/exceptions.h"
#include "core/message_sink.h"
#include "level/level_records.h"
#include "script/compiler/compiler.h"
#include "script/compiler/compiler_messages.h"
#include "script/host/script_api.h"

// The define every script of the main window sees.
static constexpr const char* MainWindowDefine = "beta3";
static constexpr TPSCompOptions AllCompilerOptions =
    icAllowNoBegin | icAllowUnit | icAllowNoEnd | icBooleanShortCircuit;

HostScriptRunner::HostScriptRunner(ScriptRunnerKind kind) : kind_(kind) {
    if (kind_ != ScriptRunnerKind::MainWindow) return;
    classes_.Name = "PSImport_Classes1";
    host_.Plugins().Add(&classes_);
    host_.CompilerOptions = AllCompilerOptions;
    host_.UsePreProcessor = true;
    host_.Defines = {MainWindowDefine};
    host_.OnNeedFile = [this](TPSScript&, const std::string& origin, std::string& fileName, std::string& output) {
        // Without the shell an include is a missing file, which compiles
        // as empty text.
        if (!events_) {
            output.clear();
            return true;
        }
        return events_->NeedFile(origin, fileName, output);
    };
    // The program's script API, declared when the compiler meets SYSTEM;
    // each routine is declared and bound in one registration.
    host_.OnCompImport = [this](TPSScript& host, TPSPascalCompiler& compiler) {
        RegisterScriptApi(compiler, &services_, [this, &host](const ScriptApiFunction& f) {
            host.AddNativeFunction(f.makeHandler(apiContext_), f.heading);
        });
    };
    host_.OnExecute = [this](TPSScript&) {
        if (events_) events_->ScriptExecuting();
    };
    host_.OnAfterExecute = [this](TPSScript&) {
        // Element tables the script adopted live in its run stack and
        // globals, which the next run starts afresh.
        apiContext_.ReleaseElementTables();
        if (events_) events_->ScriptAfterExecute();
    };
}

HostScriptRunner::~HostScriptRunner() { apiContext_.ReleaseElementTables(); }

void HostScriptRunner::SetScriptText(const std::string& text) {
    text_ = text;
    host_.SetScriptText(text);
}

bool HostScriptRunner::Compile() {
    loadFailed_ = false;
    apiContext_.ReleaseElementTables();  // the program that held them goes now
    bool ok = host_.CompileScript();
    // CompileScript resets the executer's error first: one recorded now
    // comes from loading the byte code.
    loadFailed_ = !ok && host_.GetRuntimeErrorCode() != ErNoError;
    return ok;
}

std::vector<std::string> HostScriptRunner::CompilerMessages() const {
    std::vector<std::string> messages;
    for (uint32_t i = 0; i < host_.GetCompilerMessageCount(); ++i) messages.push_back(host_.GetCompilerMessageText(i));
    if (loadFailed_) messages.push_back(host_.GetRuntimeErrorText());
    return messages;
}

ScriptPlace HostScriptRunner::CompileErrorPlace() const {
    for (uint32_t i = 0; i < host_.GetCompilerMessageCount(); ++i)
        if (const auto* error = dynamic_cast<const TPSPascalCompilerError*>(host_.GetCompilerMessage(i)))
            return {error->Module, error->Row, error->Col};
    return {};
}

void HostScriptRunner::bind(const std::string& varName, const std::string& typeName, void* data, uint32_t size) {
    TPSTypeRec* type = host_.LookupRuntimeType(typeName);
    if (type && TPSScript::RuntimeTypeSize(type) != size)
        throw Exception("The script's type " + typeName + " has " + std::to_string(TPSScript::RuntimeTypeSize(type)) +
                        " bytes, the program's record " + std::to_string(size) + ": " + varName + " cannot be bound");
    host_.BindVariableToMemory(varName, data, type);
}

void HostScriptRunner::BindLevelData(LevelInfo& level, ElemInfoArr& elements) {
    bind("level", "LevelInfo", &level, sizeof level);
    bind("element_info", "ElemInfoArr", &elements, sizeof elements);
}

bool HostScriptRunner::Execute() {
    // The window's events are pumped every so many milliseconds, which the
    // instructions in between do not pay for; a run whose shell wants no
    // pump (a batch) has none. Neither needs the line event.
    const uint32_t interval = events_ ? events_->ScriptPumpInterval() : 0;
    host_.OnLine = nullptr;
    if (interval == 0) {
        host_.OnPump = nullptr;
    } else {
        host_.PumpInterval = interval;
        host_.OnPump = [this](TPSScript&) {
            if (events_) events_->ScriptPump();
        };
    }
    return host_.ExecuteScript();
}

void HostScriptRunner::Stop() {
    // Stopping an engine that is not running is a misuse the shell never
    // makes on purpose (it asks IsRunning first); it changes nothing.
    try {
        host_.StopScript();
    } catch (const Exception&) {
    }
}

void HostScriptRunner::RequestStop() noexcept {
    // A running executer stops by taking the loaded state, which its loop
    // checks before every instruction: a store, nothing more, so this may
    // run inside a signal handler that interrupted the run. Any other
    // state is left alone (a paused run's stop would free its stacks).
    if (host_.IsRunning()) host_.StopScript();
}

ScriptPlace HostScriptRunner::RuntimeErrorPlace() const {
    if (host_.GetRuntimeErrorCode() == ErNoError) return {};
    // The host maps the error to the statement whose instruction failed;
    // row 0 when it cannot.
    return {host_.GetRuntimeErrorFileName(), host_.GetRuntimeErrorRow(), host_.GetRuntimeErrorColumn()};
}

// ---- the script API's view of the shell ----

std::string HostScriptRunner::ShellServices::LevelFileName() {
    return runner_.events_ ? runner_.events_->LevelFileName() : std::string();
}

void HostScriptRunner::ShellServices::Alert(const std::string& text) {
    if (runner_.events_)
        runner_.events_->Alert(text);
    else
        WriteMess(text, 0);
}

bool HostScriptRunner::ShellServices::InputQuery(const std::string& caption, const std::string& prompt,
                                                 bool maskInput, std::string& value) {
    return runner_.events_ && runner_.events_->InputQuery(caption, prompt, maskInput, value);
}

bool HostScriptRunner::ShellServices::InputInt(const std::string& caption, const std::string& prompt, int32_t& value,
                                               int32_t min, int32_t max) {
    return runner_.events_ && runner_.events_->InputInt(caption, prompt, value, min, max);
}

bool HostScriptRunner::ShellServices::InputBool(const std::string& caption, const std::string& prompt, bool& value) {
    return runner_.events_ && runner_.events_->InputBool(caption, prompt, value);
}
