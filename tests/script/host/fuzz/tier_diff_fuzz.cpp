// Fuzz target: the two tiers compared (tier_diff.h). An input is a script's
// text, or, when it starts with the four bytes "\0GEN", the choices of a
// generated program (program_generator.h) in the bytes after them: the
// fuzzer then explores generated programs, each of which compiles and
// ends. Any difference between the tiers aborts with both end states.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/script/host/fuzz/program_generator.h"
#include "tests/script/host/fuzz/tier_diff.h"

namespace {
// Made on the first input; its scratch directory goes when the process
// ends normally or on a finding.
TierDiff* diff = nullptr;
void RemoveDiff() {
    delete diff;
    diff = nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!diff) {
        diff = new TierDiff(ExampleLevelBytes());
        std::atexit(RemoveDiff);
    }
    std::string text;
    if (size >= 4 && std::memcmp(data, "\0GEN", 4) == 0) {
        ProgramChoices choices;
        choices.bytes = data + 4;
        choices.size = size - 4;
        for (size_t i = 4; i < size; ++i) choices.seed = (choices.seed ^ data[i]) * 0x100000001B3ull;
        text = GenerateProgram(choices);
    } else {
        text.assign(reinterpret_cast<const char*>(data), size);
    }
    const TierDiff::Result r = diff->Compare(text);
    if (r.outcome == TierDiff::Outcome::Different) {
        std::fprintf(stderr, "The tiers differ:\n%s\n\n=== byte interpreter\n%s\n=== fast tier\n%s\n=== program\n%s\n",
                     r.firstDifference.c_str(), r.bytes.c_str(), r.fast.c_str(), text.c_str());
        RemoveDiff();
        std::abort();
    }
    return 0;
}
