// The program's script runner: ScriptRunner on the script host TPSScript.
//
// The main window's engine compiles with all four compiler options, the
// preprocessor with the define "beta3", the classes plug-in (the standard
// and classes libraries) and the program's script API, registered when the
// compiler meets the implicit unit SYSTEM; include files, the running lock
// and the event pump go to the shell's ScriptHostEvents. The plain engine
// (the options window's test compile of include files) has none of these.
#pragma once

#include <string>
#include <vector>

#include "app/script_runner.h"
#include "script/host/plugins.h"
#include "script/host/script_api.h"
#include "script/host/script_api_routines.h"
#include "script/host/script_api_services.h"
#include "script/host/script_host.h"

class HostScriptRunner : public ScriptRunner {
public:
    explicit HostScriptRunner(ScriptRunnerKind kind);
    ~HostScriptRunner() override;

    void SetEvents(ScriptHostEvents* events) override { events_ = events; }
    void SetScriptText(const std::string& text) override;
    std::string ScriptText() const override { return text_; }
    void SetMainIncludes(const std::vector<std::string>& names) override { host_.MainIncludes = names; }
    bool Compile() override;
    std::vector<std::string> CompilerMessages() const override;
    // Raises Exception when a variable is missing ("Unable to find
    // variable") or when the script's record type does not have the
    // program's record size, which would let the script reach past it.
    void BindLevelData(LevelInfo& level, ElemInfoArr& elements) override;
    bool Execute() override;
    void Stop() override;
    void RequestStop() noexcept override;
    void RequestPump() noexcept override;
    bool IsRunning() const override { return host_.IsRunning(); }
    std::string RuntimeErrorText() const override { return host_.GetRuntimeErrorText(); }
    ScriptPlace CompileErrorPlace() const override;
    ScriptPlace RuntimeErrorPlace() const override;

    TPSScript& Host() { return host_; }

private:
    void bind(const std::string& varName, const std::string& typeName, void* data, uint32_t size);
    // One request of the preprocessor for an include file and the shell's
    // answer.
    struct IncludeRequest {
        std::string origin;
        std::string name;        // as the directive wrote it
        std::string answerName;  // the name after the shell's answer
        std::string output;
        bool result = false;
        bool operator==(const IncludeRequest&) const = default;
    };
    bool needFile(const std::string& origin, std::string& fileName, std::string& output);
    // Everything a compile of the main window's engine depends on besides
    // the include files: the same inputs give the same byte code.
    struct CompileInputs {
        std::string text;
        std::vector<std::string> mainIncludes;
        TPSCompOptions options = 0;
        std::vector<std::string> defines;
        bool preprocessor = false;
        // The values of the API's constants that depend on the level file
        // field and the shell's Processing flag; only compared when the
        // script's text or includes name one of them.
        bool levelConstantsNamed = false;
        std::string levelFileName;
        bool processing = false;
        bool operator==(const CompileInputs&) const = default;
    };
    CompileInputs currentInputs(bool levelConstantsNamed);
    bool reuseLastCompile();

    // The script API's view of the shell: the events, forwarded one to one.
    class ShellServices : public ScriptApiServices {
    public:
        explicit ShellServices(HostScriptRunner& runner) : runner_(runner) {}
        std::string LevelFileName() override;
        void Alert(const std::string& text) override;
        bool InputQuery(const std::string& caption, const std::string& prompt, bool maskInput,
                        std::string& value) override;
        bool InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                      int32_t max) override;
        bool InputBool(const std::string& caption, const std::string& prompt, bool& value) override;
        bool InputChoice(const std::string& caption, const std::string& prompt, std::string& value,
                         const std::vector<std::string>& items) override;

    private:
        HostScriptRunner& runner_;
    };

    ScriptRunnerKind kind_;
    ShellServices services_{*this};
    ScriptApiContext apiContext_{&services_};
    // The main window's plug-ins (unused by the plain engine): the script
    // libraries, and the handlers of the script API.
    TPSImport_Classes classes_;
    ScriptApiBinding apiBinding_{apiContext_};
    TPSScript host_;
    ScriptHostEvents* events_ = nullptr;
    std::string text_;
    bool loadFailed_ = false;
    // The last compile raised (the preprocessor's errors do): where, for
    // the directive errors that have a place.
    bool compileRaised_ = false;
    ScriptPlace raisedPlace_;
    // The last successful compile: its inputs and the include requests it
    // made, in order. A compile of the same inputs whose includes give the
    // same answers now gives the same program, which the host then loads
    // again instead of compiling (a batch compiles its script once).
    bool lastCompileKept_ = false;
    CompileInputs lastInputs_;
    std::vector<IncludeRequest> lastIncludes_;
    // While compiling: the requests made so far; before a compile, fresh
    // answers asked for while checking the last compile's includes, which
    // the compile's first requests take instead of asking again.
    std::vector<IncludeRequest> includes_;
    std::vector<IncludeRequest> answered_;
    size_t answeredUsed_ = 0;
};
