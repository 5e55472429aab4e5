/*
 * Loads the standard declarations and then the script API into a fresh compiler, and writes out
 * the modes of each routine the API added as a string of 0 and 1 bytes.
 */
#include "heading_modes.h"

#include "script/compiler/compiler.h"
#include "script/host/script_api.h"

std::vector<std::string> ApiHeadingModeTexts() {
    TPSPascalCompiler compiler;
    compiler.CreateDeclarationLists();
    compiler.DeclareStandardTypes();
    compiler.DeclareStandardRoutines();
    // The standard routines are already in the table, so this count is the index of the API's
    // first one.
    const uint32_t first = compiler.RegisteredProcCount();
    RegisterScriptApi(compiler, nullptr);
    std::vector<std::string> modes;
    for (uint32_t i = first; i < compiler.RegisteredProcCount(); ++i) {
        const TPSParametersDecl& decl = *compiler.RegisteredProcAt(i)->ParamHeader;
        // A function with one pmIn parameter followed by one of another mode gives the bytes 1, 0,
        // 1.
        std::string m(1, decl.ResultType ? '\1' : '\0');
        for (uint32_t p = 0; p < decl.ParamCount(); ++p) m += decl.ParamAt(p)->ParamMode == pmIn ? '\0' : '\1';
        modes.push_back(m);
    }
    return modes;
}
