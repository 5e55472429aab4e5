// The two calls of the host into the compiler driver and the execution
// loop, kept in one place while those parts of the engine are being
// written.
#pragma once

#include <string_view>

class TPSPascalCompiler;
class TPSExec;

// Compiles one script text (the compiler's CompileSource).
bool HostCompileSource(TPSPascalCompiler& compiler, std::string_view text);
// Runs the loaded main procedure (the executer's RunScript).
bool HostRunScript(TPSExec& exec);
