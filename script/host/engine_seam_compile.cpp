// Stand-in while the compiler driver is not part of the engine: the
// compile opens the declarations as the driver does and offers the unit
// SYSTEM to the host (so the registration window and the host's events
// work), then ends with an error message. Replaced by the compiler's
// CompileSource once it is there.
#include "script/host/engine_seam.h"

#include "script/compiler/compiler.h"

bool HostCompileSource(TPSPascalCompiler& compiler, std::string_view text) {
    compiler.ClearCompilerOutput();
    compiler.MessageList.Clear();
    compiler.Parser.SetSourceText(std::string(text));
    compiler.CreateDeclarationLists();
    compiler.DeclareStandardTypes();
    compiler.DeclareStandardRoutines();
    if (compiler.RunOnUses("SYSTEM"))
        compiler.MakeError(ecCustomError, "This build of the script engine cannot compile scripts yet");
    compiler.FreeDeclarationLists();
    return false;
}
