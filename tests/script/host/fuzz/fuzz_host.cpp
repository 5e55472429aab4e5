/*
 * Keeps one script engine set up and runs program after program in it. The constructor registers
 * the script API with both the compiler and the executer and installs the callbacks. A program
 * then comes in as text or as byte code, and a run restores the start level, binds the level
 * records when asked and executes until the end or the deadline. The pump callback can only set a
 * flag and ask the engine to stop, so the run reads that flag afterwards. The context's element
 * tables are released before a new program comes in, after an execution and on destruction.
 */
#include "tests/script/host/fuzz/fuzz_host.h"

#include <exception>

#include "script/compiler/compiler.h"

FuzzHost::FuzzHost(bool streams) {
    classes_.Name = "PSImport_Classes1";
    // File streams and the string lists' file methods let a script create
    // and overwrite files: only for a target that confines them.
    classes_.EnableStreams = streams;
    host.Plugins().Add(&classes_);
    host.CompilerOptions = icAllowNoBegin | icAllowUnit | icAllowNoEnd | icBooleanShortCircuit;
    host.UsePreProcessor = true;
    host.Defines = {"beta3"};
    host.OnNeedFile = [](TPSScript&, const std::string&, std::string&, std::string& output) {
        output.clear();
        return true;
    };
    host.OnExecImport = [this](TPSScript&, TPSExec& exec, TPSRuntimeClassImporter*) {
        BindScriptApi(exec, context_);
    };
    host.OnCompImport = [this](TPSScript&, TPSPascalCompiler& compiler) { RegisterScriptApi(compiler, &services_); };
    host.OnAfterExecute = [this](TPSScript&) { context_.ReleaseElementTables(); };
    host.PumpInterval = 1;
    host.OnPump = [this](TPSScript& sender) {
        if (std::chrono::steady_clock::now() < deadline_) return;
        outOfTime_ = true;
        sender.StopScript();
    };
}

FuzzHost::~FuzzHost() { context_.ReleaseElementTables(); }

std::string FuzzHost::Services::LevelFileName() {
    // The owner is read on each call, so a LevelDirectory set after construction still counts.
    return (owner.LevelDirectory.empty() ? std::string("/nonexistent/quillmark-fuzz") : owner.LevelDirectory) +
           "/000.level";
}

bool FuzzHost::Compile(std::string_view text) {
    context_.ReleaseElementTables();
    host.SetScriptText(std::string(text));
    try {
        return host.CompileScript();
    } catch (const std::exception&) {
        return false;  // the preprocessor's errors
    }
}

bool FuzzHost::LoadImage(std::string_view image) {
    context_.ReleaseElementTables();
    try {
        host.LoadCompiledImage(std::string(image));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool FuzzHost::Reload() {
    context_.ReleaseElementTables();
    return host.ReloadCompiledScript();
}

std::string FuzzHost::Image() const {
    std::string image;
    host.GetCompiledImage(image);
    return image;
}

void FuzzHost::bindLevelData() {
    // A program that does not declare them (a unit, an image made by
    // hand) runs without them; a type of another size than the program's
    // record is not bound, as the shell refuses it.
    struct Binding { const char* var; const char* type; void* data; uint32_t size; };
    const Binding bindings[] = {{"level", "LevelInfo", &level, sizeof level},
                                {"element_info", "ElemInfoArr", &element_info, sizeof element_info}};
    for (const Binding& b : bindings) {
        TPSTypeRec* type = host.LookupRuntimeType(b.type);
        if (type && TPSScript::RuntimeTypeSize(type) == b.size && host.LookupVariable(b.var))
            host.BindVariableToMemory(b.var, b.data, type);
    }
}

bool FuzzHost::Run(bool bindLevelData) {
    // Scripts write straight into the global level and element_info, so both are put back first;
    // otherwise one run's changes would carry over into the next.
    AssignLevel(level, start_->level);
    ResetChangedElements(start_->elements);
    succeeded_ = false;
    if (bindLevelData) {
        try {
            this->bindLevelData();
        } catch (const std::exception&) {
            // A throw while binding ends the run before any code executes: succeeded_ stays false,
            // and the result is true because no time ran out.
            return true;
        }
    }
    // The clock starts only here, so restoring the level and binding do not use up the budget.
    outOfTime_ = false;
    deadline_ = std::chrono::steady_clock::now() + budget_;
    succeeded_ = host.ExecuteScript();
    return !outOfTime_;
}
