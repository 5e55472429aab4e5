// The parameter-mode texts the compiler derives from the API's registered
// headings (result flag, then 1 per var parameter), in table order. Built
// in a unit of its own: the compiler's and the virtual machine's headers
// do not mix in one unit.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ApiHeadingModeTexts();
