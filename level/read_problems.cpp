/*
 * Limits how often one kind of level problem reaches the log while a file is read. currentScope
 * points to the innermost active scope, and each scope remembers the one it displaced, so scopes
 * have to end in the reverse order of their creation. A report goes to that scope, or straight to
 * WriteMess when there is none.
 */
#include "level/read_problems.h"

#include <utility>

#include "core/message_sink.h"

namespace {
LevelProblemScope* currentScope = nullptr;

constexpr const char* ProblemWords[] = {
#define QM_LEVEL_PROBLEM_WORDS(id, words) words,
    QM_LEVEL_PROBLEMS(QM_LEVEL_PROBLEM_WORDS)
#undef QM_LEVEL_PROBLEM_WORDS
};

bool IsError(std::string_view text) { return text.substr(0, 6) == "ERROR:"; }
}  // namespace

std::string GroupedNumber(uint64_t n) {
    std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // In 8388598 the commas land before i = 1 and i = 4, where 6 and 3 digits remain; i > 0
        // keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

void ReportLevelProblem(LevelProblem kind, std::string_view text) {
    if (currentScope)
        currentScope->report(kind, text);
    else
        WriteMess(text, 0);
}

LevelProblemScope::LevelProblemScope(std::string fileName) : fileName_(std::move(fileName)), outer_(currentScope) {
    currentScope = this;
}

LevelProblemScope::~LevelProblemScope() {
    // Ending without Finish restores the outer scope but writes no summary.
    if (active_) currentScope = outer_;
}

void LevelProblemScope::report(LevelProblem kind, std::string_view text) {
    Count& c = counts_[static_cast<size_t>(kind)];
    if (++c.seen <= MaxReportedProblemsPerKind)
        WriteMess(text, 0);
    else if (IsError(text))
        c.heldBackError = true;
}

void LevelProblemScope::Finish() {
    if (!active_) return;
    active_ = false;
    currentScope = outer_;
    for (size_t k = 0; k < LevelProblemKindCount; ++k) {
        const Count& c = counts_[k];
        if (c.seen <= MaxReportedProblemsPerKind) continue;
        WriteMess(std::string(c.heldBackError ? "ERROR: " : "WARNING: ") + "... and " +
                      GroupedNumber(c.seen - MaxReportedProblemsPerKind) + " more " + ProblemWords[k] +
                      " in level file \"" + fileName_ + "\"",
                  0);
    }
}
