#include "core/message_sink.h"

#include <csignal>
#include <deque>
#include <map>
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
// an action, or the place of a slot.
struct HeldItem {
    enum class Kind { Line, Action, Slot } kind;
    std::string text;
    bool console = false;
    std::function<void()> action;
    HeldSlot slot = 0;
};

struct HeldOutput {
    std::deque<HeldItem> queue;                          // in the order written
    std::map<HeldSlot, std::vector<HeldItem>> contents;  // what slots hold so far
    std::map<HeldSlot, bool> filled;                     // slots reserved, and whether filled
    HeldSlot next = 1;
    HeldSlot writingInto = 0;  // a slot being filled, or 0
};

HeldOutput& held() {
    static HeldOutput output;
    return output;
}

void carryOut(const HeldItem& item) {
    switch (item.kind) {
    case HeldItem::Kind::Line:
        appendLineNow(item.text);
        if (item.console) writeConsoleNow(item.text);
        break;
    case HeldItem::Kind::Action: item.action(); break;
    case HeldItem::Kind::Slot: break;
    }
}

// Queues item when output is held (in the slot being filled, if any);
// false when it is to be carried out now. Memory running out while it is
// queued lets it out at once rather than lose it.
bool holdItem(HeldItem&& item) {
    HeldOutput& h = held();
    if (h.filled.empty()) return false;
    try {
        if (h.writingInto != 0) h.contents[h.writingInto].push_back(std::move(item));
        else h.queue.push_back(std::move(item));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void appendLine(std::string_view text, bool console) {
    try {
        if (holdItem(HeldItem{HeldItem::Kind::Line, std::string(text), console, {}, 0})) return;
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
    const HeldSlot slot = h.next++;
    h.filled[slot] = false;
    try {
        h.queue.push_back(HeldItem{HeldItem::Kind::Slot, {}, false, {}, slot});
    } catch (...) {
        h.filled.erase(slot);
        throw;
    }
    return slot;
}

HeldSlotScope::HeldSlotScope(HeldSlot slot) : previous_(held().writingInto) { held().writingInto = slot; }

HeldSlotScope::~HeldSlotScope() {
    HeldOutput& h = held();
    auto it = h.filled.find(h.writingInto);
    if (it != h.filled.end()) it->second = true;
    h.writingInto = previous_;
}

void RunOrHold(const std::function<void()>& action) {
    try {
        if (holdItem(HeldItem{HeldItem::Kind::Action, {}, false, action, 0})) return;
    } catch (const std::bad_alloc&) {
    }
    action();
}

void ReleaseHeldOutput() {
    HeldOutput& h = held();
    while (!h.queue.empty()) {
        HeldItem& front = h.queue.front();
        if (front.kind == HeldItem::Kind::Slot) {
            auto it = h.filled.find(front.slot);
            if (it != h.filled.end() && !it->second) break;  // still waited for
            h.filled.erase(front.slot);
            auto contents = h.contents.find(front.slot);
            if (contents != h.contents.end()) {
                std::vector<HeldItem> items = std::move(contents->second);
                h.contents.erase(contents);
                for (const HeldItem& item : items) carryOut(item);
            }
        } else {
            carryOut(front);
        }
        h.queue.pop_front();
    }
}

bool OutputHeld() { return !held().filled.empty(); }
