/*
 * Compares a script's end state after two runs, one per tier, by turning all that a run leaves
 * into a text and level bytes that can be tested for equality. Compare compiles once and calls run
 * for each tier; run reloads the program, empties the scratch directory, seeds the random numbers,
 * swaps in its own message log and working directory, and puts both back before it reads the
 * results. The runs share the engine, the scratch directory and the global level and element_info,
 * so what one run leaves must be captured before the next starts. start_ stays the baseline that
 * changed elements are measured against.
 */
#include "tests/script/host/fuzz/tier_diff.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "core/message_sink.h"
#include "core/string_store.h"
#include "level/level_reader.h"
#include "level/level_writer.h"
#include "script/host/script_api_routines.h"
#include "tests/level/fuzz/null_log.h"
#include "tests/script/host/end_state.h"

namespace fs = std::filesystem;

namespace {

// What a run writes with WriteMess: every line's text up to a limit, and
// the count and a hash of all of them (a script may write millions).
class RunMessages : public MessageLog {
public:
    static constexpr size_t MaxKept = 64 * 1024;
    // FNV-1a over every byte, with the newline hashed as well, so "ab" then "c" gives another hash
    // than "a" then "bc".
    void AppendLine(const std::string& line) override {
        ++count_;
        for (unsigned char c : line) hash_ = (hash_ ^ c) * 0x100000001B3ull;
        hash_ = (hash_ ^ '\n') * 0x100000001B3ull;
        // The newline comes on top of the limit: at 65535 bytes kept, one more character and the
        // newline make 65537, and later lines are then only counted and hashed.
        if (text_.size() < MaxKept) text_ += line.substr(0, MaxKept - text_.size()) + "\n";
    }
    // Count and hash stand first, so runs whose messages part only beyond the kept text still
    // compare as different.
    std::string Text() const {
        return std::to_string(count_) + " lines, hash " + std::to_string(hash_) + ":\n" + text_;
    }

private:
    std::string text_;
    uint64_t count_ = 0, hash_ = 0xCBF29CE484222325ull;
};

// Lines of hex digits, each named by what the bytes are and its offset.
std::string Hex(const std::string& what, const uint8_t* bytes, size_t size, size_t perLine) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t line = 0; line < size; line += perLine) {
        s += what + "@" + std::to_string(line) + ":";
        // The last line may be short: 70 bytes at 64 a line give a line @0 with 64 bytes and a
        // line @64 with 6.
        for (size_t i = line; i < size && i < line + perLine; ++i) {
            s += digits[bytes[i] >> 4];
            s += digits[bytes[i] & 15];
        }
        s += '\n';
    }
    return s;
}

// The working directory set for a scope, the earlier one taken back after.
class WorkingDirectory {
public:
    // The earlier directory is held as an open descriptor, not a path, so the way back does not
    // depend on its name.
    explicit WorkingDirectory(const std::string& path) : saved_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (saved_ < 0 || ::chdir(path.c_str()) != 0) throw std::runtime_error("cannot enter " + path);
    }
    ~WorkingDirectory() {
        if (::fchdir(saved_) != 0) std::abort();  // every later relative path would be wrong
        ::close(saved_);
    }
    // A copy would change back and close the same descriptor a second time.
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    int saved_;
};

// The first line where two texts differ, shown from both.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The search starts one before the difference, so a newline that is itself the differing byte
    // is not taken for the line's start. For "ab\ncd" and "ab\nce", at is 4, the newline is found
    // at 2, start is 3, and "cd" and "ce" are shown.
    const size_t from = a.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t start = from == std::string::npos || at == 0 ? 0 : from + 1;
    auto lineAt = [start](const std::string& s) {
        // start is at most the common length, so substr is in range for both texts, even when one
        // ends where the other goes on.
        return s.substr(start, std::min<size_t>(s.find('\n', start), s.size()) - start).substr(0, 400);
    };
    return "byte interpreter: " + lineAt(a) + "\nfast tier:        " + lineAt(b);
}

}  // namespace

std::vector<uint8_t> ExampleLevelBytes() {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/examples/levels/002.level", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TierDiff::TierDiff(const std::vector<uint8_t>& startLevel) : levelBytes_(startLevel) {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    const char* under = tmp && *tmp ? tmp : ::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(under) + "/quillmark-tier-diff-XXXXXX";
    // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer, and scratch_
    // takes the pattern only afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
    scratch_ = pattern;
    NullLog quiet;
    // Messages from loading the level are dropped; the earlier log must be back before quiet goes
    // out of scope.
    MessageLog* before = SetMessageLog(&quiet);
    if (levelBytes_.empty() || !LoadLevelFromMemory(start_.level, start_.elements, levelBytes_, "002.level"))
        levelBytes_.clear();
    SetMessageLog(before);
    OwnChangePages(start_.elements, NUM_ELEMENT_ENTRIES);
    engine_.StartFrom(start_);
    engine_.LevelDirectory = scratch_;
}

TierDiff::~TierDiff() {
    // With the error code, a failed removal is ignored rather than thrown out of the destructor.
    std::error_code ec;
    fs::remove_all(scratch_, ec);
}

// Only the contents go, since scratch_ is also the engine's LevelDirectory and must keep existing.
// With no level bytes, both level files are written empty.
void TierDiff::resetScratch() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch_, ec)) fs::remove_all(entry.path(), ec);
    // The level set LoadLevel reads from.
    for (const char* name : {"/000.level", "/001.level"})
        std::ofstream(scratch_ + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(levelBytes_.data()), std::streamsize(levelBytes_.size()));
}

std::string TierDiff::scratchFiles() const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(scratch_, ec)) files.push_back(entry.path());
    // Directory iteration has no set order, so without sorting, equal sets of files could give
    // different texts.
    std::sort(files.begin(), files.end());
    std::string s;
    for (const fs::path& f : files) {
        s += fs::relative(f, scratch_, ec).string();
        if (fs::is_regular_file(f, ec)) {
            std::ifstream in(f, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The size covers the whole file, the hex only its first 4096 bytes, at most 128 lines
            // of 32.
            s += " " + std::to_string(bytes.size()) + " bytes\n" +
                 Hex(f.filename().string(), reinterpret_cast<const uint8_t*>(bytes.data()),
                     std::min<size_t>(bytes.size(), 4096), 32);
        } else {
            s += fs::is_directory(f, ec) ? " (directory)\n" : " (other)\n";
        }
    }
    return s;
}

std::string TierDiff::changedElements() const {
    // The description strings by their text (handles differ from run to
    // run), the rest of the record byte for byte.
    constexpr size_t texts[] = {offsetof(ElementInfo, editor_description), offsetof(ElementInfo, custom_description),
                                offsetof(ElementInfo, description)};
    std::string s;
    for (int e = 0; e < NUM_ELEMENT_ENTRIES; ++e) {
        if (SameAsCopied(element_info[e], start_.elements[e])) continue;
        // Works on a copy, so blanking the handles leaves the live element_info alone.
        uint8_t bytes[sizeof(ElementInfo)];
        std::memcpy(bytes, &element_info[e], sizeof bytes);
        s += "element " + std::to_string(e);
        for (size_t at : texts) {
            StrHandle h;
            std::memcpy(&h, bytes + at, sizeof h);
            s += " '" + std::string(StrView(h)) + "'";
            // Zeroed once its text is taken, or the handle's value would show up again in the hex
            // below.
            std::memset(bytes + at, 0, sizeof h);
        }
        s += "\n" + Hex("element " + std::to_string(e), bytes, sizeof bytes, 64);
    }
    return s;
}

std::string TierDiff::RunState::Text() const {
    return text + "level " + std::to_string(level.size()) + " bytes\n" + Hex("level", level.data(), level.size(), 64);
}

// False leaves state untouched, so a caller can pass the same one to another try.
bool TierDiff::run(bool fastTier, std::chrono::milliseconds budget, RunState& state) {
    if (!engine_.Reload()) {
        state.text = "the program did not load again";
        // A failed reload counts as an end state: if it happens in one tier only, the tiers
        // compare as different.
        return true;
    }
    engine_.host.Exec().FastTier = fastTier;
    if (fastTier && BeforeFastRun) BeforeFastRun(engine_.host);
    engine_.SetBudget(budget);
    resetScratch();
    SeedScriptRandom(20261215);
    RunMessages messages;
    // The log and the message level are global, and messages is local to this call, so both are
    // put back before the first return below.
    MessageLog* before = SetMessageLog(&messages);
    const int threshold = OutputMessLevel;
    OutputMessLevel = 2;
    bool finished;
    {
        WorkingDirectory inScratch(scratch_);
        finished = engine_.Run(true);
    }
    OutputMessLevel = threshold;
    SetMessageLog(before);
    if (!finished) return false;
    if (fastTier && AfterFastRun) AfterFastRun(engine_.host);
    fast_tier_harness::EndState end;
    fast_tier_harness::Capture(engine_.host, engine_.Succeeded(), end);
    state.level = BuildLevelFileBytes(level);
    // The order of the sections decides what a report shows first: the end state, then messages,
    // elements and files, with the level after them in Text.
    state.text = end.Text() + "\nmessages " + messages.Text() + "elements\n" + changedElements() + "files\n" +
                 scratchFiles();
    return true;
}

TierDiff::Result TierDiff::Compare(std::string_view programText) {
    Result r;
    if (!engine_.Compile(programText)) return r;
    RunState bytes, fast;
    // The time measured covers the whole of run, including the reload, the scratch files and the
    // capture.
    const auto started = std::chrono::steady_clock::now();
    if (!run(false, Budget, bytes)) {
        r.outcome = Outcome::OutOfTime;
        return r;
    }
    const auto took = std::chrono::steady_clock::now() - started;
    if (!run(true, Budget, fast)) {
        // A program the byte interpreter finished well within the budget
        // gets more chances, four and twenty times as long (the budget is
        // wall-clock time, which a loaded machine eats into), before the
        // fast tier is taken to loop where the byte interpreter ended.
        if (took > Budget / 4) {
            // With the default Budget of 100 ms, a first run of 40 ms ends here, while one of 10
            // ms leads to tries of 400 ms and then 2000 ms.
            r.outcome = Outcome::OutOfTime;
            return r;
        }
        // The longer try is made only if the shorter one fails; when either ends, fast holds its
        // state and the normal comparison follows.
        if (!run(true, 4 * Budget, fast) && !run(true, 20 * Budget, fast)) {
            r.outcome = Outcome::Different;
            r.bytes = bytes.Text();
            r.fast = "out of time";
            r.firstDifference = "the fast tier did not end";
            return r;
        }
    }
    // Compares text and raw level bytes; the level is turned into hex only once a difference is
    // known.
    r.outcome = bytes == fast ? Outcome::Same : Outcome::Different;
    if (r.outcome == Outcome::Different) {
        r.bytes = bytes.Text();
        r.fast = fast.Text();
        r.firstDifference = FirstDifference(r.bytes, r.fast);
    }
    return r;
}
