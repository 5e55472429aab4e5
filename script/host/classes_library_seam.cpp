// Stand-ins for the standard and classes script libraries until their
// own units are written: they declare and bind nothing, so a script that
// uses TObject or TStringList fails to compile with an unknown identifier.
// The libraries replace this file.
#include "script/host/classes_library.h"

void CompileTimeImportStd(TPSPascalCompiler&) {}
void CompileTimeImportClasses(TPSPascalCompiler&, bool) {}
void RunTimeImportStd(TPSRuntimeClassImporter&) {}
void RunTimeImportClasses(TPSRuntimeClassImporter&, bool) {}
