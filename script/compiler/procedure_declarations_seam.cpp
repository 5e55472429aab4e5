// Stand-in for the procedure declaration parser, which will define
// TPSPascalCompiler::ProcessFunction in its own file and delete this one.
// Until then a routine declaration is refused with an internal error, so a
// script that declares one fails with a message instead of compiling wrongly.
#include "script/compiler/compiler.h"

bool TPSPascalCompiler::ProcessFunction(bool, std::unique_ptr<TPSAttributes>) {
    MakeError(ecInternalError, "procedure declarations are not supported yet");
    return false;
}
