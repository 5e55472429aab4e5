// The one door between the shell and the script engine.
//
// The shell never touches the compiler or the virtual machine itself: it
// hands the script text to a ScriptRunner, asks it to compile, binds the
// program's level data, runs, stops, and reads the messages and the error
// text. While it compiles and runs, the runner calls back into the shell
// through ScriptHostEvents (include files, the running lock, the event
// pump, and what the script API needs from the window).
//
// The script host implements ScriptRunner with the real engine; until it
// is there the program uses UnavailableScriptRunner, which refuses every
// compile with a clear message, so a batch run fails instead of pretending.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/level_records.h"

// What the shell offers the script engine. All calls come on the program's
// one thread, from inside ScriptRunner::Compile or ScriptRunner::Execute.
class ScriptHostEvents {
public:
    virtual ~ScriptHostEvents() = default;

    // The preprocessor asks for an include file. fileName is the name
    // written in the directive (left unchanged, so messages name the
    // include as written); output receives its text. The result is true
    // also for a missing file, which compiles as empty text.
    virtual bool NeedFile(const std::string& originFileName, std::string& fileName, std::string& output) = 0;
    // Execute is about to run the main procedure / has finished it.
    virtual void ScriptExecuting() = 0;
    virtual void ScriptAfterExecute() = 0;
    // Before a run: how often the window's events are to be handled while
    // the script runs, in milliseconds; 0 when the shell wants that never
    // (console mode), and the run then has no event pump at all;
    // PumpOnRequest for a pump only when ScriptRunner::RequestPump asks.
    virtual uint32_t ScriptPumpInterval() = 0;
    static constexpr uint32_t PumpOnRequest = UINT32_MAX;
    // During a run, about every ScriptPumpInterval milliseconds (or once
    // after each request), between two instructions: the shell lets the
    // window handle its events (a handler run from here may call
    // ScriptRunner::Stop, which ends the run before its next instruction).
    virtual void ScriptPump() = 0;

    // ---- Services of the script API ----
    // The text of the level file field (LoadLevel looks for the level set
    // in its directory).
    virtual std::string LevelFileName() = 0;
    // A message box, or a level-0 message in console mode.
    virtual void Alert(const std::string& text) = 0;
    // The input dialogs: true with the new value when confirmed; false
    // (value unchanged) when cancelled. In console mode the prompt goes to
    // standard output and the answer is read from standard input.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, bool maskInput,
                            std::string& value) = 0;
    virtual bool InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                          int32_t max) = 0;
    virtual bool InputBool(const std::string& caption, const std::string& prompt, bool& value) = 0;
    // A combo box listing items (for host programs; no script calls it).
    virtual bool InputChoice(const std::string& /*caption*/, const std::string& /*prompt*/, std::string& /*value*/,
                             const std::vector<std::string>& /*items*/) {
        return false;
    }
};

// A place in the script: the file (empty for the main script, else the
// include file as its directive names it), row and column, counted as
// compiler messages count them. Row 0: not known.
struct ScriptPlace {
    std::string fileName;
    uint32_t row = 0;
    uint32_t col = 0;
};

class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;

    // Where the runner reports while it compiles and runs (nullptr: no
    // events; includes are then missing files).
    virtual void SetEvents(ScriptHostEvents* events) = 0;

    // The script text the next Compile works on. It stays until replaced.
    virtual void SetScriptText(const std::string& text) = 0;
    virtual std::string ScriptText() const = 0;
    // Include files compiled in front of the script text, as if its first
    // line began with their include directives: every message still gives
    // the text's own rows and columns. They stay until replaced.
    virtual void SetMainIncludes(const std::vector<std::string>& names) = 0;

    // Compiles the text and loads its byte code, dropping any earlier
    // byte code first. False for a script that does not compile or whose
    // byte code does not load; CompilerMessages then tells why. Raises
    // Exception (with the message text) for what the preprocessor rejects:
    // a bad directive, includes nested too deep, an unclosed condition.
    virtual bool Compile() = 0;
    // The messages of the last compile (errors, warnings and hints), each
    // in its full form "[Kind] module(row:col): text", plus the load error
    // text when the byte code did not load.
    virtual std::vector<std::string> CompilerMessages() const = 0;

    // After a successful Compile: the script variables `level` and
    // `element_info` now are these records, read and written in place.
    // Raises Exception when the compiled script has no such variables.
    virtual void BindLevelData(LevelInfo& level, ElemInfoArr& elements) = 0;
    // Runs the main procedure: ScriptExecuting, the run (ScriptPump every
    // so many milliseconds, as the events ask), ScriptAfterExecute. True
    // when the run ended without a run-time error, a run ended by Stop
    // included.
    virtual bool Execute() = 0;
    // Ends the current run before its next instruction.
    virtual void Stop() = 0;
    // The same as Stop when a run is in progress, nothing otherwise; safe
    // to call from a signal handler (it allocates nothing and raises
    // nothing).
    virtual void RequestStop() noexcept = 0;
    // Asks a run whose pump is on request for a call of ScriptPump, from
    // any thread; a request between runs is kept for the next run.
    virtual void RequestPump() noexcept {}
    virtual bool IsRunning() const = 0;
    // The text of the last run-time error (or byte-code load error).
    virtual std::string RuntimeErrorText() const = 0;
    // Where the last compile's error happened (the directive of a
    // preprocessor error too); row 0 when it has none (or none with a
    // place).
    virtual ScriptPlace CompileErrorPlace() const { return {}; }
    // Where the last run-time error happened (the statement's start).
    virtual ScriptPlace RuntimeErrorPlace() const { return {}; }
};

// The two engine set-ups the program uses: the main window's (the
// preprocessor with the define "beta3", the standard and classes
// libraries and the program's script API) and a plain one that only
// test-compiles include files (no libraries, no API, no preprocessor).
enum class ScriptRunnerKind { MainWindow, PlainCompile };
using ScriptRunnerFactory = std::function<std::unique_ptr<ScriptRunner>(ScriptRunnerKind)>;

// The stand-in while the program has no script engine.
class UnavailableScriptRunner : public ScriptRunner {
public:
    static constexpr const char* Message = "Scripting is not available yet: this build of Quillmark has no script engine";

    void SetEvents(ScriptHostEvents*) override {}
    void SetScriptText(const std::string& text) override { text_ = text; }
    std::string ScriptText() const override { return text_; }
    void SetMainIncludes(const std::vector<std::string>&) override {}
    bool Compile() override { return false; }
    std::vector<std::string> CompilerMessages() const override { return {std::string("[Error] : ") + Message}; }
    void BindLevelData(LevelInfo&, ElemInfoArr&) override {}
    bool Execute() override { return false; }
    void Stop() override {}
    void RequestStop() noexcept override {}
    bool IsRunning() const override { return false; }
    std::string RuntimeErrorText() const override { return Message; }

private:
    std::string text_;
};
