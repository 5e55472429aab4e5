// How the shell saves the level it works on: everything from "the script
// ran" to "File saved to".
//
// A save (SavePipeline::SaveLevel) builds the level's file in memory
// (BuildLevelSave, level/level_writer.h) and replaces the old file through
// core/atomic_file.h: the new file is written beside the old one and
// flushed, the old file becomes the ".bak" by a hard link (a flushed copy
// where links are refused), and the new file is renamed over the name, so
// that the name holds the old or the new file at every instant. Before
// that, the save removes the temporary files an interrupted save of the
// same level (or of its backup) left behind in an earlier run. It reports,
// in this order: the removed temporary files, a backup that could not be
// made (the window asks whether to save without it; unattended saves say
// so and go on), a file written in place, then "File saved to" or "Could
// not save the level".
//
// A directory batch with "-run" saves in groups (GroupedSaves): flushing
// each file on its own would make it wait for the disk once per level.
//   - SaveQueue takes the bytes of each save and leaves the rest to a
//     thread of its own, which works through them in groups of up to
//     GroupSize saves, or what came in MaxGroupDelay: it writes each new
//     file beside its target, puts all of them on the disk with one flush
//     of the file system, then in order makes each backup and renames each
//     new file into place, and makes the renames durable with one flush
//     per directory.
//   - HeldOutput keeps a place in the output for each queued save's
//     outcome. Everything written after it (WriteMess, AppendToLog, the
//     clearing of the log pane) waits behind it, so that the log and
//     standard output never report a save that a crash could still undo,
//     and keep the order in which the messages were written.
//   - The fence: what a running script does outside the program (opening
//     a file, loading a level, asking a question) first waits for the
//     saves still in flight, so that it finds every file, and the user
//     every message, as it would had each save been flushed on its own.
//     The lower layers pass it through core/save_fence.h; only a running
//     script is held up (the shell's own reading of the next level is
//     not).
//   - While saves are queued, a batch's script is pumped each time a group
//     is done, to let out the output held for it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/message_sink.h"

class MainView;

// An exception's text for the person; running out of memory says so.
std::string ReasonOf(const std::exception& e);

// ---- Output held back ----
class HeldOutput : public OutputHold {
public:
    using Slot = uint64_t;
    // Attaches itself to the message sink; detaches again when it goes.
    HeldOutput();
    ~HeldOutput() override;
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

    // A place in the output for what is not known yet. From the first slot
    // reserved until everything held has gone out, WriteMess, AppendToLog
    // and RunOrHold queue what they would write or do.
    Slot Reserve();
    // While it lives, WriteMess, AppendToLog and RunOrHold write into the
    // slot; when it ends, the slot is filled.
    class Into {
    public:
        Into(HeldOutput& output, Slot slot);
        ~Into();
        Into(const Into&) = delete;
        Into& operator=(const Into&) = delete;

    private:
        HeldOutput& output_;
        Slot previous_;
    };
    // Runs action now, or queues it while output is held.
    void RunOrHold(const std::function<void()>& action);
    // Carries out, in order, everything up to the first slot not yet filled.
    void Release();
    bool Held() const { return !queue_.empty(); }

    bool HoldLine(std::string_view text, bool console) override;

private:
    // One piece of output held back: a line for the log (and standard
    // output), an action, or a slot with what has been written into it.
    struct Item {
        enum class Kind { Line, Action, Slot } kind;
        std::string text;
        bool console = false;
        std::function<void()> action;
        Slot slot = 0;
        bool filled = false;
        std::vector<Item> contents;
    };
    static void CarryOut(const Item& item);
    // Queues item (in the slot being filled, if any); false when output is
    // not held, or memory ran out: it is to be carried out now.
    bool Hold(Item&& item);
    void WriteInto(Slot slot);

    // In the order written. Never empty while output is held: its front is
    // a slot not yet filled until Release lets everything out.
    std::deque<Item> queue_;
    Slot next_ = 1;
    Slot writing_ = 0;            // the slot being filled, or 0
    Item* writingInto_ = nullptr;  // that slot in the queue
    OutputHold* previous_ = nullptr;
};

// ---- Saves that share their flushes ----
class SaveQueue {
public:
    // The outcome of one queued save.
    struct Outcome {
        std::string fileName;
        int backupError = 0;    // errno of a backup that could not be made:
                                // the old file was not kept, the save went on
        std::string error;      // why the save failed ("Cannot write file ..."),
                                // empty when it got through
        int inPlaceReason = 0;  // errno of the temporary file that could not
                                // be made: the file was written in place
    };
    // A group is flushed once it has GroupSize saves, or once its first
    // save has waited MaxGroupDelay; saves queued at most at one time: more
    // wait for the disk.
    static constexpr size_t GroupSize = 64;
    static constexpr std::chrono::milliseconds MaxGroupDelay{50};
    static constexpr size_t MaxQueuedSaves = 2 * GroupSize;

    SaveQueue();
    // Waits for every save queued.
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // Queues the replacement of fileName by bytes, as ReplaceFileAtomically
    // makes it (core/atomic_file.h); an existing fileName is first kept as
    // backupName, unless that is empty. A target that cannot be replaced
    // (not a regular file, a file the user may not write) raises
    // EInOutError at once; failures of the writing itself come with the
    // outcome. False when no thread can be started: nothing is queued and
    // the caller saves the usual way.
    bool Add(const std::string& fileName, std::vector<uint8_t> bytes, const std::string& backupName);
    // The outcomes of the saves finished since the last call, in the order
    // they were queued; with wait, once every save queued has finished.
    std::vector<Outcome> TakeFinished(bool wait);
    // Saves queued and not yet finished.
    size_t Unfinished() const;
    // Called on the queue's own thread each time a group has finished;
    // set before the first save is queued.
    void SetGroupDone(std::function<void()> done) { groupDone_ = std::move(done); }

private:
    struct Entry;
    void work();
    std::vector<Outcome> commit(std::vector<std::unique_ptr<Entry>>& group);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<Entry>> waiting_;
    std::chrono::steady_clock::time_point firstWaiting_;
    size_t inFlight_ = 0;
    int flushWanted_ = 0;
    std::vector<Outcome> finished_;
    bool stopping_ = false;
    std::function<void()> groupDone_;
    std::thread worker_;
};

// ---- The shell's saves ----
class SavePipeline {
public:
    // view asks and tells the person in the window; failures counts the
    // saves that failed or lost their backup (the batch's exit status);
    // requestPump asks a running script to pump soon (called on the
    // queue's thread).
    SavePipeline(MainView& view, int& failures, std::function<void()> requestPump);
    ~SavePipeline();
    SavePipeline(const SavePipeline&) = delete;
    SavePipeline& operator=(const SavePipeline&) = delete;

    // Saves `level` and `element_info` to name; with backup, an existing
    // file is first kept as name + ".bak". unattended (batches, the
    // level-set loop): a backup that cannot be made is logged and the save
    // goes on, a failure is logged; grouped saves queue it. Otherwise the
    // person is asked whether to save without the backup and shown a
    // failure. True when the level was written (or queued).
    bool SaveLevel(const std::string& name, bool backup, bool unattended);

    // Unattended saves are queued and flushed in groups from Start until
    // Finish, which waits for them and reports them.
    void StartGroupedSaves();
    void FinishGroupedSaves();
    bool Grouped() const { return queue_ != nullptr; }
    // Reports the queued saves that finished (with wait, once all have) and
    // lets out the output that waited for them.
    void ReportQueuedSaves(bool wait);
    // Before the batch reads the level at path: one reached through a link
    // may be a level whose save is still in flight, and is read once that
    // save is on the disk.
    void BeforeReadingLevel(const std::string& path);

    // While it lives, a script runs: the fence holds it up for the saves
    // in flight.
    class ScriptRuns {
    public:
        explicit ScriptRuns(SavePipeline& saves) : saves_(saves) { ++saves_.scriptsRunning_; }
        ~ScriptRuns() { --saves_.scriptsRunning_; }
        ScriptRuns(const ScriptRuns&) = delete;
        ScriptRuns& operator=(const ScriptRuns&) = delete;

    private:
        SavePipeline& saves_;
    };

    // Runs action now, or once the output held before it has gone out.
    void RunOrHold(const std::function<void()>& action) { held_.RunOrHold(action); }

private:
    void PassFence();
    bool QueueSave(const std::string& name, const std::string& backupName);
    void ReportStaleTemporaries(const std::string& name, const std::string& backupName);
    void ReportLostBackup(const std::string& name, int err);
    void ReportSaveFailure(const std::string& reason, bool unattended);

    MainView& view_;
    int& failures_;
    std::function<void()> requestPump_;
    HeldOutput held_;
    std::unique_ptr<SaveQueue> queue_;
    // The places in the held output of the queued saves' outcomes, in the
    // order the saves were queued.
    std::deque<HeldOutput::Slot> queuedSlots_;
    int scriptsRunning_ = 0;
    bool passingFence_ = false;
};

// Grouped saves for as long as it lives; every way out waits for the saves
// still in flight and reports them, so that the job's status and the last
// messages count them.
class GroupedSaves {
public:
    explicit GroupedSaves(SavePipeline& saves) : saves_(saves) { saves_.StartGroupedSaves(); }
    ~GroupedSaves();
    GroupedSaves(const GroupedSaves&) = delete;
    GroupedSaves& operator=(const GroupedSaves&) = delete;

private:
    SavePipeline& saves_;
};
