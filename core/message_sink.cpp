#include "core/message_sink.h"

#include <algorithm>
#include <csignal>
#include <deque>
#include <new>

#include "core/fd_write.h"

bool LevelChanged = false;
bool Processing = false;
bool ConsoleMode = false;
int OutputMessLevel = 2;

namespace {
MessageLog* attachedLog = nullptr;
std::FILE* consoleStream = nullptr;
bool consoleFailed = false;
bool sigpipeIgnored = false;

MessageLog& currentLog() { return attachedLog ? *attachedLog : DefaultMessageLog(); }

void appendLineNow(std::string_view text) {
    MessageLog& log = currentLog();
    try {
        log.AppendLine(std::string(text));
    } catch (const std::bad_alloc&) {
        log.AppendUnstoredLine(text);
    }
}

void writeConsoleNow(std::string_view text) {
    if (consoleFailed) return;
    if (!sigpipeIgnored) {
        // A reader that goes away must not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        sigpipeIgnored = true;
    }
    std::FILE* out = consoleStream ? consoleStream : stdout;
    std::fflush(out);  // whatever went through the stream comes first
    if (!WriteFully(fileno(out), text, "\n")) consoleFailed = true;
}
// ---- Held output ----
// One piece of output held back: a line for the log (and standard output),
// an action, or a slot with what has been written into it.
struct HeldItem {
    enum class Kind { Line, Action, Slot } kind;
    std::string text;
    bool console = false;
    std::function<void()> action;
    HeldSlot slot = 0;
    bool filled = false;
    std::vector<HeldItem> contents;
};

// In the order written. It is never empty while output is held: its front
// is a slot not yet filled until ReleaseHeldOutput lets everything out.
struct HeldOutput {
    std::deque<HeldItem> queue;
    HeldSlot next = 1;
    HeldSlot writing = 0;             // the slot being filled, or 0
    HeldItem* writingInto = nullptr;  // that slot in the queue
};

HeldOutput& held() {
    static HeldOutput output;
    return output;
}

// Starts writing into slot (0: into the queue again).
void writeInto(HeldSlot slot) {
    HeldOutput& h = held();
    auto it = std::find_if(h.queue.begin(), h.queue.end(), [&](const HeldItem& item) {
        return item.kind == HeldItem::Kind::Slot && item.slot == slot;
    });
    h.writing = slot;
    h.writingInto = it == h.queue.end() ? nullptr : &*it;
}

void carryOut(const HeldItem& item) {
    switch (item.kind) {
    case HeldItem::Kind::Line:
        appendLineNow(item.text);
        if (item.console) writeConsoleNow(item.text);
        break;
    case HeldItem::Kind::Action: item.action(); break;
    case HeldItem::Kind::Slot:
        for (const HeldItem& inner : item.contents) carryOut(inner);
        break;
    }
}

// Queues item when output is held (in the slot being filled, if any);
// false when it is to be carried out now. Memory running out while it is
// queued lets it out at once rather than lose it.
bool holdItem(HeldItem&& item) {
    HeldOutput& h = held();
    if (h.queue.empty()) return false;
    try {
        if (h.writingInto) h.writingInto->contents.push_back(std::move(item));
        else h.queue.push_back(std::move(item));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void appendLine(std::string_view text, bool console) {
    try {
        if (holdItem(HeldItem{HeldItem::Kind::Line, std::string(text), console, {}, 0, false, {}})) return;
    } catch (const std::bad_alloc&) {
    }
    appendLineNow(text);
    if (console) writeConsoleNow(text);
}
}  // namespace

LineLog& DefaultMessageLog() {
    static LineLog log;
    return log;
}

MessageLog* SetMessageLog(MessageLog* log) {
    MessageLog* old = attachedLog;
    attachedLog = log;
    return old;
}

void WriteMess(std::string_view text, int level) {
    if (level == 1 && Processing) level = 2;
    if (level > OutputMessLevel) return;
    appendLine(text, ConsoleMode);
}

void AppendToLog(std::string_view text) { appendLine(text, false); }

bool ConsoleOutputFailed() { return consoleFailed; }

void SetConsoleStream(std::FILE* stream) {
    consoleStream = stream;
    consoleFailed = false;
}

HeldSlot ReserveHeldSlot() {
    HeldOutput& h = held();
    HeldItem item{HeldItem::Kind::Slot, {}, false, {}, h.next, false, {}};
    h.queue.push_back(std::move(item));
    return h.next++;
}

HeldSlotScope::HeldSlotScope(HeldSlot slot) : previous_(held().writing) { writeInto(slot); }

HeldSlotScope::~HeldSlotScope() {
    if (HeldItem* slot = held().writingInto) slot->filled = true;
    writeInto(previous_);
}

void RunOrHold(const std::function<void()>& action) {
    try {
        if (holdItem(HeldItem{HeldItem::Kind::Action, {}, false, action, 0, false, {}})) return;
    } catch (const std::bad_alloc&) {
    }
    action();
}

void ReleaseHeldOutput() {
    HeldOutput& h = held();
    while (!h.queue.empty()) {
        const HeldItem& front = h.queue.front();
        if (front.kind == HeldItem::Kind::Slot && !front.filled) break;  // still waited for
        carryOut(front);
        h.queue.pop_front();
    }
}

bool OutputHeld() { return !held().queue.empty(); }
