#include "tests/script/host/fuzz/fuzz_host.h"

#include <exception>

#include "level/level_defaults.h"
#include "level/level_records.h"
#include "script/compiler/compiler.h"

FuzzHost::FuzzHost() {
    classes_.Name = "PSImport_Classes1";
    // File streams and the string lists' file methods would let a fuzzed
    // script create and overwrite files.
    classes_.EnableStreams = false;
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
    host.OnLine = [this](TPSScript& sender) {
        // The clock is read only now and then: it costs more than a step.
        if (++instructions_ > MaxInstructions ||
            ((instructions_ & 1023) == 0 && std::chrono::steady_clock::now() > deadline_))
            sender.StopScript();
    };
}

FuzzHost::~FuzzHost() { context_.ReleaseElementTables(); }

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

void FuzzHost::Run(bool bindLevelData) {
    InitLevel(level, element_info);
    if (bindLevelData) {
        try {
            this->bindLevelData();
        } catch (const std::exception&) {
            return;
        }
    }
    instructions_ = 0;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(MaxMilliseconds);
    host.ExecuteScript();
}
