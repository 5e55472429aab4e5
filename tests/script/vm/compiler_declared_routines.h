// The standard routines the compiler declares, as the virtual machine sees
// their imports: the upper-case name and the parameter-mode text (result
// flag, then 1 per var parameter). Kept in its own unit because the
// compiler's headers and the virtual machine's cannot share one.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::string>> CompilerDeclaredRoutines();
