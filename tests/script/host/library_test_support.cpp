/*
 * Sets up a script host with the classes plug-in and a native Log procedure that appends to the
 * fixture's log, then compiles and runs scripts on it and gathers their error texts.
 */
#include "library_test_support.h"

#include "script/vm/native_binding.h"

LibraryHost::LibraryHost() {
    classes.Name = "PSImport_Classes1";
    host.Plugins().Add(&classes);
    host.OnCompImport = [this](TPSScript& s, TPSPascalCompiler&) {
        s.AddNativeFunction(BindNative<void(std::string)>([this](std::string text) { log.push_back(text); }),
                            "procedure Log(S: string);");
    };
}

bool LibraryHost::Compile(const std::string& script) {
    host.SetScriptText(script);
    return host.CompileScript();
}

bool LibraryHost::Run(const std::string& script) {
    if (!Compile(script)) {
        // Only a failed compile fails the test here. A failed run just returns false, so a test
        // can provoke a run-time error and look at it.
        ADD_FAILURE() << "compile failed:\n" << Messages();
        return false;
    }
    return host.ExecuteScript();
}

std::string LibraryHost::Messages() const {
    std::string text;
    for (uint32_t i = 0; i < host.GetCompilerMessageCount(); ++i) text += host.GetCompilerMessageText(i) + "\n";
    if (host.GetRuntimeErrorCode() != ErNoError) text += host.GetRuntimeErrorText() + "\n";
    return text;
}
