#include "app/save_pipeline.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "app/file_util.h"
#include "app/main_view.h"
#include "core/atomic_file.h"
#include "core/exceptions.h"
#include "core/save_fence.h"
#include "level/level_records.h"
#include "level/level_writer.h"

namespace {
constexpr const char* BackupSuffix = ".bak";
}  // namespace

std::string ReasonOf(const std::exception& e) {
    return dynamic_cast<const std::bad_alloc*>(&e) ? "Out Of Memory" : e.what();
}

// ---- Output held back ----

HeldOutput::HeldOutput() : previous_(SetOutputHold(this)) {}

HeldOutput::~HeldOutput() { SetOutputHold(previous_); }

HeldOutput::Slot HeldOutput::Reserve() {
    Item item{Item::Kind::Slot, {}, false, {}, next_, false, {}};
    queue_.push_back(std::move(item));
    return next_++;
}

void HeldOutput::WriteInto(Slot slot) {
    auto it = std::find_if(queue_.begin(), queue_.end(),
                           [&](const Item& item) { return item.kind == Item::Kind::Slot && item.slot == slot; });
    writing_ = slot;
    writingInto_ = it == queue_.end() ? nullptr : &*it;
}

HeldOutput::Into::Into(HeldOutput& output, Slot slot) : output_(output), previous_(output.writing_) {
    output_.WriteInto(slot);
}

HeldOutput::Into::~Into() {
    if (Item* slot = output_.writingInto_) slot->filled = true;
    output_.WriteInto(previous_);
}

bool HeldOutput::Hold(Item&& item) {
    if (queue_.empty()) return false;
    try {
        if (writingInto_) writingInto_->contents.push_back(std::move(item));
        else queue_.push_back(std::move(item));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool HeldOutput::HoldLine(std::string_view text, bool console) {
    if (queue_.empty()) return false;
    try {
        return Hold(Item{Item::Kind::Line, std::string(text), console, {}, 0, false, {}});
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void HeldOutput::RunOrHold(const std::function<void()>& action) {
    try {
        if (Hold(Item{Item::Kind::Action, {}, false, action, 0, false, {}})) return;
    } catch (const std::bad_alloc&) {
    }
    action();
}

void HeldOutput::CarryOut(const Item& item) {
    switch (item.kind) {
        case Item::Kind::Line: WriteHeldLine(item.text, item.console); break;
        case Item::Kind::Action: item.action(); break;
        case Item::Kind::Slot:
            for (const Item& inner : item.contents) CarryOut(inner);
            break;
    }
}

void HeldOutput::Release() {
    while (!queue_.empty()) {
        const Item& front = queue_.front();
        if (front.kind == Item::Kind::Slot && !front.filled) break;  // still waited for
        CarryOut(front);
        queue_.pop_front();
    }
}

// ---- Saves that share their flushes ----

struct SaveQueue::Entry {
    Entry(const std::string& fileName, const std::string& backupName, std::vector<uint8_t> bytes)
        : replacement(fileName, backupName), bytes(std::move(bytes)) {}
    FileReplacement replacement;
    std::vector<uint8_t> bytes;  // until written
    bool failed = false;
};

SaveQueue::SaveQueue() = default;

SaveQueue::~SaveQueue() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool SaveQueue::Add(const std::string& fileName, std::vector<uint8_t> bytes, const std::string& backupName) {
    auto entry = std::make_unique<Entry>(fileName, backupName, std::move(bytes));

    std::unique_lock lock(mutex_);
    if (!worker_.joinable()) {
        try {
            worker_ = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    // A script that outruns the disk waits here rather than piling up
    // the bytes of every level it saves.
    changed_.wait(lock, [&] { return waiting_.size() + inFlight_ < MaxQueuedSaves; });
    const bool first = waiting_.empty();
    if (first) firstWaiting_ = std::chrono::steady_clock::now();
    waiting_.push_back(std::move(entry));
    // The thread wakes for the first save of a group and for a full one;
    // in between it sleeps until the group is due.
    if (first || waiting_.size() == GroupSize) changed_.notify_all();
    return true;
}

std::vector<SaveQueue::Outcome> SaveQueue::TakeFinished(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) {
        ++flushWanted_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return waiting_.empty() && inFlight_ == 0; });
        --flushWanted_;
    }
    return std::exchange(finished_, {});
}

size_t SaveQueue::Unfinished() const {
    std::unique_lock lock(mutex_);
    return waiting_.size() + inFlight_;
}

void SaveQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        // A group grows until it is big enough, its first save has waited
        // long enough, or somebody waits for it.
        changed_.wait_until(lock, firstWaiting_ + MaxGroupDelay, [&] {
            return stopping_ || flushWanted_ > 0 || waiting_.size() >= GroupSize;
        });
        std::vector<std::unique_ptr<Entry>> group = std::exchange(waiting_, {});
        inFlight_ = group.size();
        changed_.notify_all();
        lock.unlock();
        std::vector<Outcome> outcomes;
        try {
            outcomes = commit(group);
        } catch (const std::bad_alloc&) {
            // Memory ran out between the steps: whatever was not renamed
            // into place is not saved, and says so.
            outcomes.assign(group.size(), Outcome{});
            for (size_t i = 0; i < group.size(); ++i) {
                outcomes[i].fileName = group[i]->replacement.FileName();
                if (!group[i]->replacement.Done()) outcomes[i].error = "Out Of Memory";
            }
        }
        group.clear();  // removes the temporary files of saves that failed
        lock.lock();
        for (Outcome& o : outcomes) finished_.push_back(std::move(o));
        inFlight_ = 0;
        changed_.notify_all();
        if (groupDone_) groupDone_();
    }
}

std::vector<SaveQueue::Outcome> SaveQueue::commit(std::vector<std::unique_ptr<Entry>>& group) {
    std::vector<Outcome> outcomes(group.size());
    // Runs one step of every save still going; a step that fails ends its
    // save with the reason.
    auto eachGoing = [&](auto step) {
        for (size_t i = 0; i < group.size(); ++i) {
            Entry& e = *group[i];
            if (e.failed) continue;
            try {
                step(e, outcomes[i]);
            } catch (const EInOutError& error) {
                outcomes[i].error = error.what();
                e.failed = true;
            }
        }
    };
    for (size_t i = 0; i < group.size(); ++i) outcomes[i].fileName = group[i]->replacement.FileName();

    // Each new file is written beside its target, without its own flush.
    int anyFd = -1;
    eachGoing([&](Entry& e, Outcome&) {
        e.replacement.Write(e.bytes);
        e.bytes = {};
        if (e.replacement.fd() >= 0) anyFd = e.replacement.fd();
    });
    // One flush of the file system puts every new file of the group on the
    // disk. When it reports a failure, each file is flushed on its own to
    // find the ones it concerns.
    const bool flushed = anyFd < 0 || FlushFileSystem(anyFd);
    eachGoing([&](Entry& e, Outcome&) { e.replacement.Finish(flushed); });
    // In order: the backup, then the new file takes its name (a save
    // without a temporary file is written in place at its turn).
    std::vector<std::string> dirs;
    eachGoing([&](Entry& e, Outcome& o) {
        e.replacement.Commit();
        o.backupError = e.replacement.Result().backupError;
        o.inPlaceReason = e.replacement.Result().inPlaceReason;
        e.replacement.AddDirectoriesTo(dirs);
    });
    FlushDirectories(dirs);
    return outcomes;
}

// ---- The shell's saves ----

SavePipeline::SavePipeline(MainView& view, int& failures, std::function<void()> requestPump)
    : view_(view), failures_(failures), requestPump_(std::move(requestPump)) {}

SavePipeline::~SavePipeline() {
    try {
        FinishGroupedSaves();
    } catch (...) {
        // Out of memory while reporting: the saves still finish.
    }
}

bool SavePipeline::SaveLevel(const std::string& name, bool backup, bool unattended) {
    const std::string backupName = backup ? name + BackupSuffix : std::string();
    try {
        ReportStaleTemporaries(name, backupName);
        if (queue_ && unattended && QueueSave(name, backupName)) return true;

        const LevelFileImage image = BuildLevelSave(level);
        const ReplaceResult result = ReplaceFileAtomically(name, image.bytes, backupName, [&](int err) {
            if (unattended) {
                ReportLostBackup(name, err);
                return true;
            }
            return view_.MessageDlg("Could not create backup of old level, overwrite current level anyway?",
                                    DialogType::Warning, DialogButtons::YesNo) == ModalResult::Yes;
        });
        if (!result.replaced) return false;
        TakeSaveStamps(level, image.stamps);
        if (result.inPlaceReason != 0) WriteMess(InPlaceWarning(name, result.inPlaceReason), 0);
        ReportLevelSaved(name);
        return true;
    } catch (const std::exception& e) {
        ReportSaveFailure(ReasonOf(e), unattended);
        return false;
    }
}

void SavePipeline::ReportStaleTemporaries(const std::string& name, const std::string& backupName) {
    for (const std::string* target : {&name, &backupName}) {
        if (target->empty()) continue;
        for (const std::string& path : RemoveStaleTemporaries(*target))
            WriteMess("Removed \"" + path + "\", left behind by an interrupted save", 1);
    }
}

void SavePipeline::ReportLostBackup(const std::string& name, int err) {
    // The save goes on, but the old file is lost: the job did not fully
    // succeed.
    ++failures_;
    WriteMess("Backup file could not be created (" + std::string(std::strerror(err)) + "): the old file of " + name +
                  " is not kept",
              0);
}

void SavePipeline::ReportSaveFailure(const std::string& reason, bool unattended) {
    ++failures_;
    std::string text = "Could not save the level: " + reason;
    if (unattended) WriteMess(text, 0);
    else view_.MessageDlg(text, DialogType::Error, DialogButtons::Ok);
}

// ---- Grouped saves ----

void SavePipeline::StartGroupedSaves() {
    if (queue_) return;
    queue_ = std::make_unique<SaveQueue>();
    queue_->SetGroupDone(requestPump_);
    SetSaveFence([this] { PassFence(); });
}

void SavePipeline::FinishGroupedSaves() {
    if (!queue_) return;
    SetSaveFence({});
    ReportQueuedSaves(true);
    queue_.reset();
}

void SavePipeline::PassFence() {
    // The shell's own file work does not wait, and the fence's own file
    // work does not wait for itself.
    if (scriptsRunning_ == 0 || passingFence_) return;
    passingFence_ = true;
    struct Done {
        bool& passing;
        ~Done() { passing = false; }
    } done{passingFence_};
    ReportQueuedSaves(true);
}

bool SavePipeline::QueueSave(const std::string& name, const std::string& backupName) {
    // The outcome's place among the messages is kept before the save is
    // queued, so that nothing written after it can go out before it.
    const HeldOutput::Slot slot = held_.Reserve();
    bool queued = false;
    try {
        queuedSlots_.push_back(slot);
        LevelFileImage image = BuildLevelSave(level);
        queued = queue_->Add(name, std::move(image.bytes), backupName);
        // The level takes the stamps at once; the file is replaced later.
        if (queued) TakeSaveStamps(level, image.stamps);
    } catch (...) {
        if (!queuedSlots_.empty() && queuedSlots_.back() == slot) queuedSlots_.pop_back();
        HeldOutput::Into empty(held_, slot);
        throw;
    }
    if (!queued) {
        queuedSlots_.pop_back();
        HeldOutput::Into empty(held_, slot);
    }
    ReportQueuedSaves(false);
    return queued;
}

void SavePipeline::ReportQueuedSaves(bool wait) {
    if (!queue_) return;
    for (const SaveQueue::Outcome& outcome : queue_->TakeFinished(wait)) {
        HeldOutput::Into into(held_, queuedSlots_.front());
        queuedSlots_.pop_front();
        if (outcome.backupError != 0) ReportLostBackup(outcome.fileName, outcome.backupError);
        if (!outcome.error.empty()) {
            ReportSaveFailure(outcome.error, true);
            continue;
        }
        if (outcome.inPlaceReason != 0) WriteMess(InPlaceWarning(outcome.fileName, outcome.inPlaceReason), 0);
        ReportLevelSaved(outcome.fileName);
    }
    held_.Release();
}

void SavePipeline::BeforeReadingLevel(const std::string& path) {
    if (queue_ && IsSymbolicLink(path)) ReportQueuedSaves(true);
}

GroupedSaves::~GroupedSaves() {
    try {
        saves_.FinishGroupedSaves();
    } catch (...) {
        // Out of memory while reporting: the saves still finish.
    }
}
