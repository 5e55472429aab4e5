#include "app/save_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app_test_support.h"
#include "core/atomic_file.h"
#include "core/exceptions.h"
#include "core/message_sink.h"
#include "core/regular_file.h"
#include "core/save_fence.h"
#include "level/level_defaults.h"
#include "level/level_writer.h"
#include "level/version_numbers.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<uint8_t>;

Bytes TextBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Each test has a directory of its own, the log captured, a default level
// and the save date fixed.
class SavePipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog = SetMessageLog(&log);
        LevelChanged = Processing = ConsoleMode = false;
        OutputMessLevel = 2;
        SetLevelSaveClock([] { return DateInfo{2024, 3, 9}; });
        InitLevel(level, element_info);
    }
    void TearDown() override {
        ClearAtomicWriteFault();
        SetLevelSaveClock({});
        SetMessageLog(previousLog);
        SetConsoleStream(nullptr);
        ConsoleMode = false;
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Logged(const std::string& line) const {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    }
    // What a save of the level writes now.
    std::string LevelBytes() const {
        const Bytes bytes = BuildLevelSave(level).bytes;
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir dir;
    FakeView view;
    int failures = 0;
    LineLog log;
    MessageLog* previousLog = nullptr;
};

// ---- Output held back ----

// Output held for saves still in flight goes out in the order it was
// written, each save's outcome in its place, once the outcome is known.
TEST_F(SavePipelineTest, HeldOutputKeepsItsOrderAroundSlots) {
    std::FILE* out = std::tmpfile();
    SetConsoleStream(out);
    ConsoleMode = true;
    std::vector<std::string> actions;
    HeldOutput held;

    WriteMess("before", 0);
    const HeldOutput::Slot first = held.Reserve();
    EXPECT_TRUE(held.Held());
    WriteMess("level 2", 1);
    held.RunOrHold([&] { actions.push_back("clear after " + std::to_string(log.lines.size())); });
    AppendToLog("log only");
    const HeldOutput::Slot second = held.Reserve();
    WriteMess("level 3", 1);
    WriteMess("too quiet", 3);  // above the threshold when written: never held
    EXPECT_EQ(log.lines, std::vector<std::string>{"before"});

    // The second outcome is known first: nothing can go out yet.
    {
        HeldOutput::Into into(held, second);
        WriteMess("saved 2", 1);
    }
    held.Release();
    EXPECT_EQ(log.lines, std::vector<std::string>{"before"});
    {
        HeldOutput::Into into(held, first);
        WriteMess("saved 1", 1);
        held.RunOrHold([&] { actions.push_back("in slot"); });
    }
    held.Release();
    EXPECT_FALSE(held.Held());
    const std::vector<std::string> expected{"before", "saved 1", "level 2", "log only", "saved 2", "level 3"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(actions, (std::vector<std::string>{"in slot", "clear after 3"}));

    // Nothing is held any more: output goes straight out again.
    WriteMess("after", 0);
    held.RunOrHold([&] { actions.push_back("now"); });
    EXPECT_EQ(log.lines.back(), "after");
    EXPECT_EQ(actions.back(), "now");

    std::fflush(out);
    std::rewind(out);
    char buffer[256] = {};
    std::string console(buffer, std::fread(buffer, 1, sizeof buffer - 1, out));
    std::fclose(out);
    EXPECT_EQ(console, "before\nsaved 1\nlevel 2\nsaved 2\nlevel 3\nafter\n");
}

// ---- Saves that share their flushes ----

// Queued saves replace their files as single saves do (the old file becomes
// the backup, permission bits kept, no temporary file left), and report in
// the order they were queued, also across several groups.
TEST_F(SavePipelineTest, QueuedSavesReplaceTheirFilesWithBackups) {
    constexpr int Count = int(SaveQueue::GroupSize) + 5;
    auto name = [&](int i) { return dir / ("l" + std::to_string(i) + ".level"); };
    for (int i = 0; i < Count; i += 2) WriteFile(name(i), "old " + std::to_string(i));
    ::chmod(name(0).c_str(), 0640);
    {
        SaveQueue queue;
        std::atomic<int> groups = 0;
        queue.SetGroupDone([&] { ++groups; });
        std::vector<SaveQueue::Outcome> outcomes;
        for (int i = 0; i < Count; ++i) {
            ASSERT_TRUE(queue.Add(name(i), TextBytes("new " + std::to_string(i)), name(i) + ".bak"));
            if (i == 2) outcomes = queue.TakeFinished(true);  // a group of three
        }
        for (SaveQueue::Outcome& o : queue.TakeFinished(true)) outcomes.push_back(std::move(o));
        EXPECT_GE(groups, 2);
        EXPECT_EQ(queue.Unfinished(), 0u);
        ASSERT_EQ(outcomes.size(), size_t(Count));
        for (int i = 0; i < Count; ++i) {
            EXPECT_EQ(outcomes[size_t(i)].fileName, name(i));
            EXPECT_EQ(outcomes[size_t(i)].error, "");
            EXPECT_EQ(outcomes[size_t(i)].backupError, 0);
        }
        EXPECT_TRUE(queue.TakeFinished(false).empty());  // each outcome once
    }
    for (int i = 0; i < Count; ++i) {
        EXPECT_EQ(ReadFile(name(i)), "new " + std::to_string(i)) << i;
        EXPECT_EQ(Exists(name(i) + ".bak"), i % 2 == 0) << i;
        if (i % 2 == 0) {
            EXPECT_EQ(ReadFile(name(i) + ".bak"), "old " + std::to_string(i)) << i;
        }
    }
    struct stat st;
    ASSERT_EQ(::stat(name(0).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries().size(), size_t(Count + (Count + 1) / 2));  // the levels and the backups made
    EXPECT_TRUE(log.lines.empty());  // the caller reports
}

// A queue that goes away first finishes what it was given.
TEST_F(SavePipelineTest, AQueueFinishesItsSavesBeforeItGoes) {
    WriteFile(dir / "target.level", "old");
    {
        SaveQueue queue;
        ASSERT_TRUE(queue.Add(dir / "target.level", TextBytes("new"), ""));
    }
    EXPECT_EQ(ReadFile(dir / "target.level"), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{"target.level"});
}

// A queued save that fails at any step leaves the old file, its backup the
// old file (once the backup was made) or the backup before, and no
// temporary file behind; one that cannot make its temporary file writes
// the file in place, as a single save does.
TEST_F(SavePipelineTest, AQueuedSaveThatFailsLeavesTheOldFile) {
    const std::pair<AtomicWriteStep, const char*> steps[] = {{AtomicWriteStep::Write, "write half-way"},
                                                             {AtomicWriteStep::SetMode, "permission bits"},
                                                             {AtomicWriteStep::Flush, "flush"},
                                                             {AtomicWriteStep::Rename, "rename"},
                                                             {AtomicWriteStep::CreateTemp, "temporary file"}};
    const std::string target = dir / "target.level";
    for (const auto& [step, what] : steps) {
        SCOPED_TRACE(what);
        fs::remove(target);
        fs::remove(target + ".bak");
        WriteFile(target, "the old level");
        WriteFile(target + ".bak", "the only backup");
        SaveQueue queue;
        SetAtomicWriteFault(step);
        ASSERT_TRUE(queue.Add(target, TextBytes("new"), target + ".bak"));
        std::vector<SaveQueue::Outcome> outcomes = queue.TakeFinished(true);
        ClearAtomicWriteFault();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].backupError, 0);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"target.level", "target.level.bak"}));
        if (step == AtomicWriteStep::CreateTemp) {
            EXPECT_EQ(outcomes[0].error, "");
            EXPECT_EQ(outcomes[0].inPlaceReason, EIO);
            EXPECT_EQ(ReadFile(target), "new");
            EXPECT_EQ(ReadFile(target + ".bak"), "the old level");
            continue;
        }
        EXPECT_EQ(outcomes[0].error, "Cannot write file \"" + target + "\": Input/output error");
        EXPECT_EQ(ReadFile(target), "the old level");
        // Only the last rename comes after the backup.
        EXPECT_EQ(ReadFile(target + ".bak"), step == AtomicWriteStep::Rename ? "the old level" : "the only backup");
    }
}

// A backup that cannot be made is reported with the outcome; the save goes
// on. A target that is not a regular file is refused at once.
TEST_F(SavePipelineTest, AQueuedSaveReportsALostBackupAndRefusesADirectory) {
    const std::string target = dir / "target.level";
    WriteFile(target, "old");
    SaveQueue queue;
    ASSERT_TRUE(queue.Add(target, TextBytes("new"), dir / "no/such/dir/target.bak"));
    std::vector<SaveQueue::Outcome> outcomes = queue.TakeFinished(true);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].backupError, ENOENT);
    EXPECT_EQ(outcomes[0].error, "");
    EXPECT_EQ(ReadFile(target), "new");

    fs::create_directories(dir / "sub.level");
    EXPECT_THROW(queue.Add(dir / "sub.level", TextBytes("new"), ""), EInOutError);
}

// ---- The shell's saves ----

// A grouped save gives the level its stamps at once and writes what a
// single save writes; "File saved to" comes once the file is on the disk.
TEST_F(SavePipelineTest, AGroupedSaveWritesWhatASaveWrites) {
    SaveLevelFile(level, dir / "direct.level");
    const std::string direct = ReadFile(dir / "direct.level");
    level.file_version = 1020000;
    LevelChanged = true;
    log.lines.clear();
    SavePipeline saves(view, failures, {});
    {
        GroupedSaves grouped(saves);
        ASSERT_TRUE(saves.SaveLevel(dir / "queued.level", true, true));
        EXPECT_FALSE(LevelChanged);
        EXPECT_EQ(int32_t{level.file_version}, CurrentFileVersion);
    }
    EXPECT_EQ(ReadFile(dir / "queued.level"), direct);
    EXPECT_EQ(log.lines, std::vector<std::string>{"File saved to " + (dir / "queued.level")});
    EXPECT_EQ(failures, 0);
}

// What a running script does outside the program waits for the saves in
// flight: it finds the saved file, and the message came before.
TEST_F(SavePipelineTest, AScriptFindsTheSavesInFlightOnTheDisk) {
    const std::string target = dir / "001.level";
    WriteFile(target, "old");
    SavePipeline saves(view, failures, {});
    GroupedSaves grouped(saves);
    ASSERT_TRUE(saves.SaveLevel(target, true, true));
    std::string text, error;
    {
        SavePipeline::ScriptRuns scriptRuns(saves);
        ASSERT_TRUE(ReadRegularFile(target, 1 << 20, text, error)) << error;
    }
    EXPECT_EQ(text, LevelBytes());
    EXPECT_EQ(log.lines, std::vector<std::string>{"File saved to " + target});
    EXPECT_EQ(ReadFile(target + ".bak"), "old");
}

// Temporary files an interrupted save of the level (or of its backup) left
// in an earlier run go with the next save, which says so first; those of
// other levels stay.
TEST_F(SavePipelineTest, ASaveRemovesTheLeftoversOfAnInterruptedSave) {
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "single");
        const std::string sub = dir / (grouped ? "grouped" : "single");
        fs::create_directories(sub);
        const std::string target = sub + "/001.level";
        WriteFile(target, "old");
        const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        for (const char* name : {".001.level.Ab12Cd", ".001.level.bak.x0X0x0", ".002.level.Ab12Cd"}) {
            WriteFile(sub + "/" + name, "left behind");
            ASSERT_EQ(::utimensat(AT_FDCWD, (sub + "/" + name).c_str(), hourAgo, 0), 0);
        }
        log.lines.clear();
        {
            SavePipeline saves(view, failures, {});
            std::optional<GroupedSaves> group;
            if (grouped) group.emplace(saves);
            ASSERT_TRUE(saves.SaveLevel(target, true, true));
        }
        const std::vector<std::string> expected{
            "Removed \"" + sub + "/.001.level.Ab12Cd\", left behind by an interrupted save",
            "Removed \"" + sub + "/.001.level.bak.x0X0x0\", left behind by an interrupted save",
            "File saved to " + target};
        EXPECT_EQ(log.lines, expected);
        EXPECT_TRUE(Exists(sub + "/.002.level.Ab12Cd"));
        EXPECT_EQ(ReadFile(target + ".bak"), "old");
    }
}

// Stopped at any step, by a failure or a kill, a save from the window, a
// single save of a batch and the grouped saves of a directory batch leave
// each level's name holding the old or the new file and its backup the
// old file or the backup before.
TEST_F(SavePipelineTest, StoppedAtAnyStepEveryLevelIsOldOrNew) {
    enum class Way { Window, Unattended, Grouped };
    const AtomicWriteStep steps[] = {AtomicWriteStep::Write,  AtomicWriteStep::Flush,
                                     AtomicWriteStep::LinkBackup, AtomicWriteStep::ReplaceBackup,
                                     AtomicWriteStep::Rename, AtomicWriteStep::FlushDirectory};
    const std::string levels[] = {dir / "000.level", dir / "001.level"};
    const std::string newLevel = LevelBytes();
    for (Way way : {Way::Window, Way::Unattended, Way::Grouped}) {
        for (FaultAction action : {FaultAction::Fail, FaultAction::Kill}) {
            for (AtomicWriteStep step : steps) {
                SCOPED_TRACE(testing::Message() << "way " << int(way) << ", action " << int(action) << ", step "
                                                << int(step));
                for (const std::string& name : levels) {
                    fs::remove(name);
                    fs::remove(name + ".bak");
                    WriteFile(name, "old " + name);
                    WriteFile(name + ".bak", "older " + name);
                }
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    view.answers.assign(4, ModalResult::Yes);
                    SetAtomicWriteFault(step, action);
                    SavePipeline saves(view, failures, {});
                    if (way == Way::Grouped) saves.StartGroupedSaves();
                    for (const std::string& name : levels) saves.SaveLevel(name, true, way != Way::Window);
                    saves.FinishGroupedSaves();
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                EXPECT_EQ(action == FaultAction::Kill, WIFSIGNALED(status)) << status;
                for (const std::string& name : levels) {
                    const std::string now = ReadFile(name), kept = ReadFile(name + ".bak");
                    EXPECT_TRUE(now == "old " + name || now == newLevel) << name;
                    EXPECT_TRUE(kept == "old " + name || kept == "older " + name) << name << ": " << kept;
                }
            }
        }
    }
}
}  // namespace
