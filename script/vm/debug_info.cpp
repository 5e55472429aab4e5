/*
 * Writes and reads debug information as one byte string. A record starts with a kind byte; names
 * end in byte 1, name lists in byte 0, and numbers take four little-endian bytes. The append
 * functions add records to the end of a string, and ParseDebugInfo walks such a string once,
 * filling a TDebugInfo. Records carry no length, so the order of fields written here must match
 * the order the reader takes them in.
 */
#include "script/vm/debug_info.h"

#include "script/vm/byte_cursor.h"

const TFunctionInfo* TDebugInfo::FunctionOf(uint32_t procNumber) const {
    auto it = index_.find(procNumber);
    return it == index_.end() ? nullptr : &Functions[it->second];
}

// A new entry's index is the size before the push: with two functions held, the third gets index
// 2. For a known number that value is ignored and the existing entry returned, so slot, local and
// position records of one procedure gather in one place.
TFunctionInfo& TDebugInfo::FunctionFor(uint32_t procNumber) {
    auto [it, added] = index_.try_emplace(procNumber, Functions.size());
    if (added) Functions.push_back(TFunctionInfo{procNumber, {}, {}, {}});
    return Functions[it->second];
}

void TDebugInfo::Clear() {
    ProcNames.clear();
    GlobalNames.clear();
    Functions.clear();
    // Must be emptied together with Functions, or FunctionOf would index entries that are gone.
    index_.clear();
}

// ---- Writing ----------------------------------------------------------------

namespace {

// An end byte inside a name would split it or close the list early and shift later names, so each
// becomes '?'.
void appendName(std::string& out, std::string_view name) {
    for (char c : name) out.push_back(c == char(DebugNameEnd) || c == char(DebugListEnd) ? '?' : c);
    out.push_back(char(DebugNameEnd));
}

void appendUInt32(std::string& out, uint32_t value) {
    char b[4];
    PutUInt32LE(b, value);
    out.append(b, 4);
}

void appendNameList(std::string& out, std::span<const std::string> names) {
    for (const auto& n : names) appendName(out, n);
    out.push_back(char(DebugListEnd));
}

}  // namespace

void AppendDebugSlotNames(std::string& out, uint32_t procNumber, std::span<const std::string> slotNames) {
    out.push_back(char(DebugKindSlotNames));
    appendUInt32(out, procNumber);
    appendNameList(out, slotNames);
}

void AppendDebugLocalNames(std::string& out, uint32_t procNumber, std::span<const std::string> localNames) {
    out.push_back(char(DebugKindLocalNames));
    appendUInt32(out, procNumber);
    appendNameList(out, localNames);
}

// "Result" has to come before the parameters: a function with A and B gets slots Result, A, B, a
// procedure just A, B.
void AppendDebugProcRecord(std::string& out, uint32_t procNumber, bool isFunction,
                           std::span<const std::string> paramNames, std::span<const std::string> localNames) {
    out.push_back(char(DebugKindSlotNames));
    appendUInt32(out, procNumber);
    if (isFunction) appendName(out, "Result");
    appendNameList(out, paramNames);
    AppendDebugLocalNames(out, procNumber, localNames);
}

// The file name precedes the procedure number here, unlike in the slot and local records.
void AppendDebugPosition(std::string& out, uint32_t procNumber, const TPositionData& p) {
    out.push_back(char(DebugKindPosition));
    appendName(out, p.FileName);
    for (uint32_t v : {procNumber, p.Position, p.SourcePosition, p.Row, p.Col}) appendUInt32(out, v);
}

void AppendDebugNames(std::string& out, std::span<const std::string> procNames,
                      std::span<const std::string> globalNames) {
    out.push_back(char(DebugKindProcNames));
    appendNameList(out, procNames);
    out.push_back(char(DebugKindVarNames));
    appendNameList(out, globalNames);
}

// ---- Reading ----------------------------------------------------------------

namespace {

class DebugTextReader {
public:
    DebugTextReader(std::string_view text, uint32_t procCount, TDebugInfo& info)
        : text_(text), procCount_(procCount), info_(info) {}

    DebugParseResult Run() {
        while (pos_ < text_.size()) {
            const uint8_t kind = uint8_t(text_[pos_++]);
            bool ok;
            switch (kind) {
            case DebugKindProcNames: ok = readNames(info_.ProcNames); break;
            case DebugKindVarNames: ok = readNames(info_.GlobalNames); break;
            case DebugKindSlotNames:
            case DebugKindLocalNames:
                ok = selectProc();
                if (ok) ok = readNames(kind == DebugKindSlotNames ? current_->SlotNames : current_->LocalNames);
                break;
            case DebugKindPosition: ok = readPosition(); break;
            // Without a stored length an unknown record cannot be skipped, so everything read so
            // far is dropped.
            default: info_.Clear(); return DebugParseResult::Discarded;
            }
            if (!ok) return DebugParseResult::Stopped;
        }
        return DebugParseResult::Complete;
    }

private:
    // Names up to the list's byte 0; text after the last byte 1 of a list is
    // not a name. Names read before a missing end stay.
    bool readNames(std::vector<std::string>& names) {
        size_t start = pos_;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == char(DebugListEnd)) {
                ++pos_;
                return true;
            }
            if (c == char(DebugNameEnd)) {
                // Two bytes 1 in a row give an empty name, which keeps the later names at their
                // indexes.
                names.emplace_back(text_.substr(start, pos_ - start));
                start = pos_ + 1;
            }
        }
        return false;
    }

    // The procedure number of kinds 2 to 4: it must be followed by at least
    // one more byte, must not be -1 and must name a procedure.
    bool selectProc() {
        if (text_.size() - pos_ < 5) return false;
        const uint32_t n = GetUInt32LE(text_.data() + pos_);
        if (n == DebugNoProc) return false;
        // Runs of records for one procedure skip the lookup and the range check, which lastProc_
        // has already passed. Any other number sets current_ again, so it never outlasts an
        // addition to Functions.
        if (current_ == nullptr || n != lastProc_) {
            if (n >= procCount_) return false;
            lastProc_ = n;
            current_ = &info_.FunctionFor(n);
        }
        pos_ += 4;
        return true;
    }

    bool readPosition() {
        // File name up to byte 1. A byte 0 first keeps the previous file name
        // and leaves the read position where it was.
        size_t end = pos_;
        while (end < text_.size() && text_[end] != char(DebugNameEnd) && text_[end] != char(DebugListEnd)) ++end;
        if (end == text_.size()) return false;
        if (text_[end] == char(DebugNameEnd)) {
            fileName_.assign(text_.substr(pos_, end - pos_));
            pos_ = end + 1;
        }
        if (!selectProc()) return false;
        // The four numbers take 16 bytes and one more byte must follow, so a position record that
        // ends the text gives Stopped.
        if (text_.size() - pos_ < 17) return false;
        TPositionData p;
        const char* d = text_.data() + pos_;
        p.FileName = fileName_;
        p.Position = GetUInt32LE(d);
        p.SourcePosition = GetUInt32LE(d + 4);
        p.Row = GetUInt32LE(d + 8);
        p.Col = GetUInt32LE(d + 12);
        pos_ += 16;
        // Kept in text order, unsorted; the binary searches in TPSCustomDebugExec rely on the text
        // giving rising positions within a procedure.
        current_->Positions.push_back(std::move(p));
        return true;
    }

    std::string_view text_;
    uint32_t procCount_;
    TDebugInfo& info_;
    size_t pos_ = 0;
    uint32_t lastProc_ = DebugNoProc;
    TFunctionInfo* current_ = nullptr;
    // Carries over from one position record to the next, even between procedures.
    std::string fileName_;
};

}  // namespace

DebugParseResult ParseDebugInfo(std::string_view text, uint32_t procCount, TDebugInfo& info) {
    info.Clear();
    return DebugTextReader(text, procCount, info).Run();
}
