// Stand-in for the debug-information writer of the declaration parser,
// which will define TPSPascalCompiler::WriteLineInfo in its own file and
// delete this one. Until then statements record no positions.
#include "script/compiler/compiler.h"

void TPSPascalCompiler::WriteLineInfo(TPSBlockInfo&) {}
