// The snapshots of the program's fixed declarations
// (script/compiler/fixed_declarations.h), made by the build
// (make_ready_declarations.cpp) and compiled into quillmark, which installs
// them at start with InstallReadyDeclarations.
#pragma once

#include <span>

#include "script/compiler/fixed_declarations.h"

std::span<const TPSReadyDeclarations> ReadyDeclarations();
