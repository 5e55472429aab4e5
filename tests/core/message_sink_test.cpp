/*
 * Checks which messages reach the log and which are also copied to the console stream. Each test
 * starts with an empty in-memory log and known flags, then writes through WriteMess or AppendToLog
 * and compares the lines the log received; several also read back the bytes from a temporary file.
 * The flags, the log and the stream are shared state, so the fixture resets them around every
 * test.
 */
#include "core/message_sink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Resets the shared flags and captures the log for one test.
class MessageSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log being replaced is kept so that TearDown can put it back before this fixture's
        // own log is destroyed.
        previous = SetMessageLog(&log);
        LevelChanged = Processing = ConsoleMode = false;
        OutputMessLevel = 2;
    }
    void TearDown() override {
        SetMessageLog(previous);
        Processing = ConsoleMode = false;
        OutputMessLevel = 2;
        // The tests close their own streams, so the sink must let go of the pointer before
        // anything else writes.
        SetConsoleStream(nullptr);
    }
    LineLog log;
    MessageLog* previous = nullptr;
};
}  // namespace

TEST_F(MessageSinkTest, ThresholdTable) {
    struct Case { int threshold; bool processing; int level; bool shown; };
    // A message is shown when its level is at most the threshold; in the rows that are processing,
    // it must be below it. So level 1 at threshold 1 shows when idle, is dropped while processing,
    // and shows again at threshold 2.
    const Case cases[] = {
        {0, false, 0, true},  {0, false, 1, false}, {0, false, 2, false},
        {1, false, 0, true},  {1, false, 1, true},  {1, false, 2, false},
        {1, true, 1, false},  {1, true, 0, true},   {2, true, 1, true},
        {2, false, 2, true},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        OutputMessLevel = c.threshold;
        Processing = c.processing;
        WriteMess("text", c.level);
        EXPECT_EQ(log.lines.size(), c.shown ? 1u : 0u)
            << "threshold " << c.threshold << " processing " << c.processing << " level " << c.level;
    }
}

TEST_F(MessageSinkTest, ConsoleModeCopiesToStdout) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    SetConsoleStream(f);
    WriteMess("not on stdout", 0);
    ConsoleMode = true;
    WriteMess("first", 0);
    // The length is given in bytes: one high byte plus six ASCII characters. It must come out
    // unchanged, not converted to another encoding.
    WriteMess(std::string_view("\xe4 bytes", 7), 1);
    OutputMessLevel = 0;
    WriteMess("dropped", 1);
    std::rewind(f);
    char buf[100] = {};
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n), "first\n\xe4 bytes\n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"not on stdout", "first", "\xe4 bytes"}));
}

TEST_F(MessageSinkTest, ClosedPipeStopsConsoleOutputButNotTheLog) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);  // nobody reads: writes fail with EPIPE instead of killing us
    std::FILE* w = fdopen(fds[1], "w");
    ASSERT_NE(w, nullptr);
    SetConsoleStream(w);
    ConsoleMode = true;
    WriteMess("one", 0);
    // The failure must be known as soon as the first message returns, not when a buffer is flushed
    // later.
    EXPECT_TRUE(ConsoleOutputFailed());
    WriteMess("two", 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"one", "two"}));
    std::fclose(w);
}

// Running out of memory while logging (typically while the program says
// that memory ran out) must not escape: the line still reaches standard
// output and a log that writes its lines out.
TEST_F(MessageSinkTest, RunningOutOfMemoryWhileLoggingDoesNotEscape) {
    // Refuses to store lines, as a log would when memory is gone, and records what arrives through
    // the fallback call instead.
    struct StarvedLog : MessageLog {
        void AppendLine(const std::string&) override { throw std::bad_alloc(); }
        void AppendUnstoredLine(std::string_view line) override { unstored.emplace_back(line); }
        std::vector<std::string> unstored;
    } starved;
    SetMessageLog(&starved);
    std::FILE* f = std::tmpfile();
    SetConsoleStream(f);
    ConsoleMode = true;
    EXPECT_NO_THROW(WriteMess("Out Of Memory", 0));
    EXPECT_NO_THROW(AppendToLog("also this"));
    std::rewind(f);
    char buf[100] = {};
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n), "Out Of Memory\n");
    EXPECT_EQ(starved.unstored, (std::vector<std::string>{"Out Of Memory", "also this"}));
}

TEST_F(MessageSinkTest, AppendToLogIgnoresTheThresholdAndStandardOutput) {
    std::FILE* f = std::tmpfile();
    SetConsoleStream(f);
    ConsoleMode = true;
    OutputMessLevel = 0;
    AppendToLog("Cap: N? [5] 7");
    // The position also counts bytes still in the buffer, so zero means nothing was written at
    // all.
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Cap: N? [5] 7"}));
}
