// Problems met while one level file is read.
//
// A damaged or hostile file can make the reader meet the same problem over
// and over: every 8 zero bytes are an unknown chunk, a field of invalid
// cells warns once per cell. While a file is read, each kind of problem is
// logged the first MaxReportedProblemsPerKind times; the rest are only
// counted, and when the file is done one line per kind sums them up
// ("ERROR: ... and 8,388,598 more unknown chunks in level file ...").
// Outside a read (the script API's SetElement and its hex text) every
// message goes to the log as it comes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int MaxReportedProblemsPerKind = 10;

// Each kind with the words the summary line uses for it.
#define QM_LEVEL_PROBLEMS(X)                                  \
    X(UnknownChunk, "unknown chunks")                         \
    X(WrongChunkSize, "chunks of a wrong size")               \
    X(InvalidElement, "invalid element numbers")              \
    X(MicroChunk, "micro chunk problems")                     \
    X(ChangePage, "change page problems")                     \
    X(ElementData, "element data problems")

enum class LevelProblem : uint8_t {
#define QM_LEVEL_PROBLEM_ENUM(id, words) id,
    QM_LEVEL_PROBLEMS(QM_LEVEL_PROBLEM_ENUM)
#undef QM_LEVEL_PROBLEM_ENUM
};
constexpr size_t LevelProblemKindCount = 0
#define QM_LEVEL_PROBLEM_COUNT(id, words) +1
    QM_LEVEL_PROBLEMS(QM_LEVEL_PROBLEM_COUNT)
#undef QM_LEVEL_PROBLEM_COUNT
    ;

// Logs text (an "ERROR: " or "WARNING: " message, level 0), or only counts
// it when a file is being read and its kind was logged often enough.
void ReportLevelProblem(LevelProblem kind, std::string_view text);

// The problems of one file: from construction to Finish (or destruction)
// ReportLevelProblem counts into this scope. Scopes nest; the inner one
// counts until it ends.
class LevelProblemScope {
public:
    explicit LevelProblemScope(std::string fileName);
    ~LevelProblemScope();
    LevelProblemScope(const LevelProblemScope&) = delete;
    LevelProblemScope& operator=(const LevelProblemScope&) = delete;

    // Writes the summary line of every kind that had messages held back
    // and ends the scope; later reports are logged directly.
    void Finish();

private:
    friend void ReportLevelProblem(LevelProblem kind, std::string_view text);
    struct Count {
        uint64_t seen = 0;
        bool heldBackError = false;  // an "ERROR: " among those held back
    };
    void report(LevelProblem kind, std::string_view text);

    std::string fileName_;
    std::array<Count, LevelProblemKindCount> counts_{};
    LevelProblemScope* outer_;
    bool active_ = true;
};

// n with "," between groups of three digits: 8388598 -> "8,388,598".
std::string GroupedNumber(uint64_t n);
