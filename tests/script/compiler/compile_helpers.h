// Whole compiles for tests: a compiler with the host's options, and the
// messages of the last compile in their full text form
// "[Error] (row:col): text".
#pragma once

#include "script/compiler/compiler.h"

#include <string>
#include <vector>

inline std::vector<std::string> AllMessages(const TPSPascalCompiler& compiler) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < compiler.GetMessageCount(); ++i)
        out.push_back(compiler.GetMessageItem(i)->FormatFullMessage());
    return out;
}

// All messages joined by newlines, for assertion output.
inline std::string MessageText(const TPSPascalCompiler& compiler) {
    std::string text;
    for (const auto& m : AllMessages(compiler)) text += m + "\n";
    return text;
}

// The first error of the last compile, "" when there is none.
inline std::string FirstError(const TPSPascalCompiler& compiler) {
    for (uint32_t i = 0; i < compiler.GetMessageCount(); ++i) {
        const TPSPascalCompilerMessage* m = compiler.GetMessageItem(i);
        if (dynamic_cast<const TPSPascalCompilerError*>(m)) return m->FormatFullMessage();
    }
    return "";
}
