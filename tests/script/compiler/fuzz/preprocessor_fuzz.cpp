// Fuzz target: the preprocessor with include files. The input is split at
// zero bytes: the first part is the main text, the others are the files an
// include directive can name (a name picks a part by its first character;
// an empty name is a missing file). Every problem must be an
// EPSPreProcessor, and a text that goes through must keep the
// preprocessor's promise: one output character for every character of
// every file read, each of them mapped back to a file and a row.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/compiler/preprocessor.h"

namespace {
[[noreturn]] void Broken(const char* what, size_t at) {
    std::fprintf(stderr, "preprocessor: %s (output position %zu)\n", what, at);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }
    TPSPreProcessor pp;
    // Includes nested 20 deep can multiply a small input many times over.
    pp.MaxOutputSize = 1u << 20;
    pp.HostDefines = {"beta3"};
    // A name no directive can write (it cannot hold a zero byte), so that
    // every include goes through the handler below.
    const std::string rootName(1, '\0');
    pp.RootFileName = rootName;
    pp.RootText = parts[0];
    size_t charactersRead = parts[0].size();
    pp.NeedFileHandler = [&](TPSPreProcessor&, const std::string&, std::string& name, std::string& text) {
        if (name.empty() || parts.size() < 2) return false;
        text = parts[1 + static_cast<unsigned char>(name[0]) % (parts.size() - 1)];
        charactersRead += text.size();
        return true;
    };
    std::string output;
    try {
        pp.PreprocessScript(rootName, output);
    } catch (const EPSPreProcessor&) {
        return 0;
    }
    if (output.size() != charactersRead) Broken("output and input lengths differ", output.size());
    // Every position maps back; a few hundred of them are checked.
    const size_t step = output.size() / 256 + 1;
    for (size_t at = 0; at < output.size(); at += step) {
        TPSLineInfoResults r;
        if (!pp.LookupLineInfo(static_cast<uint32_t>(at), r)) Broken("a position does not map", at);
        if (r.Row < 1 || r.Col < 1) Broken("a position maps to row or column 0", at);
    }
    return 0;
}
