// The two tiers compared on one program: the program is compiled once and
// run on the byte interpreter and in the fast tier, each time loaded
// afresh, on the same start level, with the script's random numbers seeded
// alike and the stream classes on inside an emptied scratch directory
// that is the working directory while the program runs. Everything a
// person or a later run could see must be the same: the messages, the
// run's result, error code, text and position (procedure, position, row,
// column), the globals' final values and the run stack left behind, the
// level as it would be saved, the elements changed in `element_info`, and
// the files left in the scratch directory.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/level/fuzz/fresh_level.h"
#include "tests/script/host/fuzz/fuzz_host.h"

class TierDiff {
public:
    // Makes the scratch directory (under TMPDIR, else in /dev/shm, where
    // the files' flushes cost nothing, else in /tmp) and the start level:
    // startLevel's bytes, or a fresh level when they do not load.
    explicit TierDiff(const std::vector<uint8_t>& startLevel);
    ~TierDiff();  // removes the scratch directory
    TierDiff(const TierDiff&) = delete;
    TierDiff& operator=(const TierDiff&) = delete;

    enum class Outcome { Same, Different, NotCompiled, OutOfTime };
    struct Result {
        Outcome outcome = Outcome::NotCompiled;
        // For Different: both end states, and the first line that differs.
        std::string bytes, fast, firstDifference;
    };
    Result Compare(std::string_view programText);

    // Each tier's budget: a program the byte interpreter does not finish
    // within it is not compared.
    std::chrono::milliseconds Budget{100};

    // Tests: called on the fast tier's run once the program is loaded, and
    // once it has run (before its end state is taken).
    std::function<void(TPSScript&)> BeforeFastRun, AfterFastRun;

private:
    // What one run leaves: the saved level kept as bytes, which become
    // text only for a report.
    struct RunState {
        std::string text;
        std::vector<uint8_t> level;
        bool operator==(const RunState&) const = default;
        std::string Text() const;
    };
    // One run in the tier; false when the budget ran out.
    bool run(bool fastTier, std::chrono::milliseconds budget, RunState& state);
    void resetScratch();
    std::string scratchFiles() const;
    std::string changedElements() const;

    FuzzHost engine_{true};
    FreshLevel start_;
    std::vector<uint8_t> levelBytes_;
    std::string scratch_;
};

// The start level of the target and the tests: an example level of the
// source tree, or none (a fresh level) when it cannot be read.
std::vector<uint8_t> ExampleLevelBytes();
