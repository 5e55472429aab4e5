// The byte-code image writer: the last step of a successful compile turns
// the compile's model (the used types, the procedures with their byte code,
// the global variables and the attributes) into the image that
// script/vm/image_format.h defines, appended to the compiler's Output, and
// appends the procedure and global variable names to the debug
// information. TPSPascalCompiler::WriteByteCodeImage (compiler.h) drives
// it; this header holds the pieces that can be used on their own.
//
// The image holds exactly the types that got an image number during the
// compile, in number order; compile-side codes are written in their image
// form: a notification variant and a type value as a 32-bit unsigned
// number, an enumeration as the unsigned type of its value width (the same
// width the code generator writes its constants with), a forward class as
// the type its external class names.
#pragma once

#include "script/compiler/compile_model.h"
#include "script/vm/image_format.h"

#include <cstdint>
#include <string>

// The number of the first script procedure named "!MAIN", PSNoMainProc
// when the script has no main block.
uint32_t FindMainProcIndex(const TPSCompileModel& model);

// The base type code the image gives a compile-time type (links resolved
// first); BaseTypeReturnAddress for a code no image may hold.
uint8_t ImageBaseTypeOf(const TPSType* type);

// ProcDeclarationText of a script routine: the result's type number or -1,
// then " @" or " !" and the type number of each parameter.
std::string BuildProcDeclarationText(const TPSParametersDecl& header);
