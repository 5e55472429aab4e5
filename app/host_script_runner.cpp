#include "app/host_script_runner.h"

#include <new>

#include "core/exceptions.h"
#include "core/message_sink.h"
#include "core/ps_utils.h"
#include "level/level_records.h"
#include "script/compiler/compiler.h"
#include "script/compiler/compiler_messages.h"
#include "script/compiler/preprocessor.h"
#include "script/host/script_api.h"

// The define every script of the main window sees.
static constexpr const char* MainWindowDefine = "beta3";
static constexpr TPSCompOptions AllCompilerOptions =
    icAllowNoBegin | icAllowUnit | icAllowNoEnd | icBooleanShortCircuit;

HostScriptRunner::HostScriptRunner(ScriptRunnerKind kind) : kind_(kind) {
    if (kind_ != ScriptRunnerKind::MainWindow) return;
    classes_.Name = "PSImport_Classes1";
    host_.Plugins().Add(&classes_);
    apiBinding_.Name = "ScriptApiBinding";
    host_.Plugins().Add(&apiBinding_);
    host_.CompilerOptions = AllCompilerOptions;
    host_.UsePreProcessor = true;
    host_.Defines = {MainWindowDefine};
    host_.OnNeedFile = [this](TPSScript&, const std::string& origin, std::string& fileName, std::string& output) {
        if (answeredUsed_ < answered_.size() && answered_[answeredUsed_].origin == origin &&
            answered_[answeredUsed_].name == fileName) {
            const IncludeRequest& answer = answered_[answeredUsed_++];
            fileName = answer.answerName;
            output = answer.output;
            includes_.push_back(answer);
            return answer.result;
        }
        answered_.clear();
        answeredUsed_ = 0;
        IncludeRequest request{origin, fileName, {}, {}, false};
        request.result = needFile(origin, fileName, output);
        request.answerName = fileName;
        request.output = output;
        includes_.push_back(std::move(request));
        return includes_.back().result;
    };
    // The program's script API, declared when the compiler meets SYSTEM
    // (its routines' handlers come with apiBinding_).
    host_.OnCompImport = [this](TPSScript&, TPSPascalCompiler& compiler) { RegisterScriptApi(compiler, &services_); };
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

bool HostScriptRunner::needFile(const std::string& origin, std::string& fileName, std::string& output) {
    // Without the shell an include is a missing file, which compiles as
    // empty text.
    if (!events_) {
        output.clear();
        return true;
    }
    return events_->NeedFile(origin, fileName, output);
}

namespace {
// The API constants whose values come from the level file field and the
// shell's state (script_api.cpp); every other declaration the compile
// registers is the same for every compile.
constexpr std::string_view LevelConstantNames[] = {"LEVELNUMBER", "FILENAME", "PROCESSING"};

// Whether the text holds one of those names in any case, as a word or
// inside one: a text without them cannot use their values.
bool NamesLevelConstant(std::string_view text) {
    const std::string upper = AsciiUpperCase(text);
    for (std::string_view name : LevelConstantNames)
        if (upper.find(name) != std::string::npos) return true;
    return false;
}
}  // namespace

HostScriptRunner::CompileInputs HostScriptRunner::currentInputs(bool levelConstantsNamed) {
    CompileInputs inputs{text_, host_.MainIncludes, host_.CompilerOptions, host_.Defines, host_.UsePreProcessor,
                         levelConstantsNamed, {}, false};
    if (levelConstantsNamed) {
        inputs.levelFileName = services_.LevelFileName();
        inputs.processing = Processing;
    }
    return inputs;
}

bool HostScriptRunner::reuseLastCompile() {
    if (!lastCompileKept_ || currentInputs(lastInputs_.levelConstantsNamed) != lastInputs_) return false;
    // The include files are asked for again, in the same order, as the
    // compile would ask (the shell reports each); the first answer that
    // differs ends the check, and the compile that follows takes the
    // answers given so far instead of asking twice.
    answered_.clear();
    answeredUsed_ = 0;
    for (const IncludeRequest& last : lastIncludes_) {
        IncludeRequest now{last.origin, last.name, last.name, {}, false};
        now.result = needFile(now.origin, now.answerName, now.output);
        answered_.push_back(std::move(now));
        if (!(answered_.back() == last)) return false;
    }
    if (!host_.ReloadCompiledScript()) return false;  // the compile takes the answers
    answered_.clear();
    return true;
}

bool HostScriptRunner::Compile() {
    loadFailed_ = false;
    compileRaised_ = false;
    raisedPlace_ = {};
    apiContext_.ReleaseElementTables();  // the program that held them goes now
    try {
        if (reuseLastCompile()) return true;
    } catch (const std::bad_alloc&) {
        // Compiled instead, which reports the shortage if it lasts.
    }
    lastCompileKept_ = false;
    includes_.clear();
    bool ok;
    try {
        ok = host_.CompileScript();
    } catch (const EPSPreProcessor& e) {
        answered_.clear();
        compileRaised_ = true;
        raisedPlace_ = {e.FileName, e.Row, e.Col};
        throw;
    } catch (...) {
        answered_.clear();
        compileRaised_ = true;
        throw;
    }
    answered_.clear();
    // CompileScript resets the executer's error first: one recorded now
    // comes from loading the byte code.
    loadFailed_ = !ok && host_.GetRuntimeErrorCode() != ErNoError;
    if (ok) {
        try {
            bool named = NamesLevelConstant(text_);
            for (const IncludeRequest& request : includes_) named = named || NamesLevelConstant(request.output);
            lastInputs_ = currentInputs(named);
            lastIncludes_ = std::move(includes_);
            lastCompileKept_ = true;
        } catch (const std::bad_alloc&) {
            // The program stands; the next compile only cannot reuse it.
        }
    }
    includes_.clear();
    return ok;
}

std::vector<std::string> HostScriptRunner::CompilerMessages() const {
    std::vector<std::string> messages;
    // A compile that raised never reached the compiler, whose messages
    // are still the last compile's.
    if (compileRaised_) return messages;
    for (uint32_t i = 0; i < host_.GetCompilerMessageCount(); ++i) messages.push_back(host_.GetCompilerMessageText(i));
    if (loadFailed_) messages.push_back(host_.GetRuntimeErrorText());
    return messages;
}

ScriptPlace HostScriptRunner::CompileErrorPlace() const {
    if (compileRaised_) return raisedPlace_;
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
        host_.PumpInterval = interval == ScriptHostEvents::PumpOnRequest ? 0 : interval;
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

void HostScriptRunner::RequestPump() noexcept { host_.RequestPump(); }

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

bool HostScriptRunner::ShellServices::InputChoice(const std::string& caption, const std::string& prompt,
                                                  std::string& value, const std::vector<std::string>& items) {
    return runner_.events_ && runner_.events_->InputChoice(caption, prompt, value, items);
}
