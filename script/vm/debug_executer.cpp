#include "script/vm/debug_executer.h"

#include "core/exceptions.h"

#include <algorithm>

// ---- TPSCustomDebugExec ------------------------------------------------------------

TPSCustomDebugExec::~TPSCustomDebugExec() {
    // The executer's destructor clears the program with its own
    // ClearProgram; the debug information goes with this object.
    TPSExec::ClearProgram();
}

void TPSCustomDebugExec::ClearProgram() {
    TPSExec::ClearProgram();
    DiscardDebugInfo();
}

void TPSCustomDebugExec::DiscardDebugInfo() {
    FLastProc = nullptr;
    FCurrentLines = nullptr;
    FCurrentSourcePos = FCurrentRow = FCurrentCol = 0;
    FCurrentFile.clear();
    FLines.clear();
    FDebugInfo.Clear();
}

void TPSCustomDebugExec::LoadDebugInfo(std::string_view text) {
    DiscardDebugInfo();
    if (FStatus == isNotLoaded) return;
    if (ParseDebugInfo(text, ProcCount(), FDebugInfo) == DebugParseResult::Discarded) {
        FDebugInfo.Clear();
        return;
    }
    // The per-position tables. The text is outside input: a record for a
    // native procedure or for a position beyond the body is kept for
    // MapToSourceLocation but can never be reached by the line hook.
    FLines.assign(ProcCount(), ProcLines{});
    for (const TFunctionInfo& info : FDebugInfo.Functions) {
        ProcLines& lines = FLines[info.ProcNumber];
        lines.Info = &info;
        const TPSProcRec* proc = GetProcRecord(info.ProcNumber);
        if (!proc || proc->IsExternal()) continue;
        uint32_t length = static_cast<const TPSInternalProcRec*>(proc)->Length();
        lines.RecordAt.assign(length, NoLine);
        for (uint32_t i = 0; i < info.Positions.size(); ++i) {
            uint32_t pos = info.Positions[i].Position;
            if (pos < length && lines.RecordAt[pos] == NoLine) lines.RecordAt[pos] = i;
        }
    }
}

bool TPSCustomDebugExec::MapToSourceLocation(uint32_t procNo, uint32_t position, uint32_t& sourcePos, uint32_t& row,
                                             uint32_t& col, std::string& fileName) const {
    const ProcLines* lines = LinesOf(procNo);
    if (!lines) return false;
    sourcePos = row = col = 0;
    fileName.clear();
    // The records of a procedure rise with the byte-code position; the
    // first record at the position wins, else the last one before it.
    const auto& records = lines->Info->Positions;
    auto it = std::upper_bound(records.begin(), records.end(), position,
                               [](uint32_t pos, const TPositionData& r) { return pos < r.Position; });
    auto exact = std::lower_bound(records.begin(), it, position,
                                  [](const TPositionData& r, uint32_t pos) { return r.Position < pos; });
    const TPositionData* found = nullptr;
    if (exact != it) found = &*exact;
    else if (it != records.begin()) found = &*(it - 1);
    if (found) {
        sourcePos = found->SourcePosition;
        row = found->Row;
        col = found->Col;
        fileName = found->FileName;
    }
    return true;
}

uint32_t TPSCustomDebugExec::MapToSourcePosition(uint32_t procNo, uint32_t position) const {
    uint32_t sourcePos = 0, row = 0, col = 0;
    std::string fileName;
    return MapToSourceLocation(procNo, position, sourcePos, row, col, fileName) ? sourcePos : 0;
}

int32_t TPSCustomDebugExec::CurrentProcNumber() const {
    return FCurrProc && GetProcRecord(FCurrProc->ProcNo) == FCurrProc ? int32_t(FCurrProc->ProcNo) : -1;
}

uint32_t TPSCustomDebugExec::FirstSourcePosition() const {
    int32_t n = CurrentProcNumber();
    return n < 0 ? 0 : MapToSourcePosition(uint32_t(n), 0);
}

const std::vector<std::string>* TPSCustomDebugExec::CurrentSlotNames() const {
    int32_t n = CurrentProcNumber();
    const ProcLines* lines = n < 0 ? nullptr : LinesOf(uint32_t(n));
    return lines ? &lines->Info->SlotNames : nullptr;
}

const std::vector<std::string>* TPSCustomDebugExec::CurrentLocalNames() const {
    int32_t n = CurrentProcNumber();
    const ProcLines* lines = n < 0 ? nullptr : LinesOf(uint32_t(n));
    return lines ? &lines->Info->LocalNames : nullptr;
}

PPSVariant TPSCustomDebugExec::ProcSlotValue(uint32_t index) const {
    // The main procedure's frame has no return address and no slots.
    if (FCurrStackBase == NoStackBase || index >= FCurrStackBase) return nullptr;
    return FStack.ValueAt(FCurrStackBase - index - 1);
}

PPSVariant TPSCustomDebugExec::ProcLocalValue(uint32_t index) const {
    uint64_t at = FCurrStackBase == NoStackBase ? uint64_t(index) : uint64_t(FCurrStackBase) + index + 1;
    return at < FStack.Count() ? FStack.ValueAt(uint32_t(at)) : nullptr;
}

bool TPSCustomDebugExec::UpdateCurrentLine() {
    if (FCurrProc != FLastProc) {
        FLastProc = FCurrProc;
        FCurrentLines = FCurrProc ? LinesOf(FCurrProc->ProcNo) : nullptr;
    }
    if (!FCurrentLines) {
        FCurrentSourcePos = FCurrentRow = FCurrentCol = 0;
        FCurrentFile.clear();
        return false;
    }
    if (FCurrentPosition >= FCurrentLines->RecordAt.size()) return false;
    uint32_t i = FCurrentLines->RecordAt[FCurrentPosition];
    if (i == NoLine) return false;
    SetCurrentLine(FCurrentLines->Info->Positions[i]);
    return true;
}

void TPSCustomDebugExec::CatchUpCurrentLine() {
    FLastProc = FCurrProc;
    FCurrentLines = FCurrProc ? LinesOf(FCurrProc->ProcNo) : nullptr;
    if (!FCurrentLines) {
        FCurrentSourcePos = FCurrentRow = FCurrentCol = 0;
        FCurrentFile.clear();
        return;
    }
    const uint32_t last = FCurrentPosition ? FCurrentPosition - 1 : 0;
    const auto& records = FCurrentLines->Info->Positions;
    auto after = std::upper_bound(records.begin(), records.end(), last,
                                  [](uint32_t pos, const TPositionData& r) { return pos < r.Position; });
    // Before the procedure's first record the hook changes nothing.
    if (after == records.begin()) return;
    // Of several records at one position the hook takes the first.
    auto first = std::lower_bound(records.begin(), after, (after - 1)->Position,
                                  [](const TPositionData& r, uint32_t pos) { return r.Position < pos; });
    SetCurrentLine(*first);
}

// ---- TPSDebugExec --------------------------------------------------------------------

void TPSDebugExec::StepOverCall() {
    FStepOverProc = FCurrProc;
    FStepOverStackBase = FCurrStackBase;
    FDebugMode = dmStepOver;
}

void TPSDebugExec::StopExecution() {
    FDebugMode = dmRun;
    TPSCustomDebugExec::StopExecution();
}

bool TPSDebugExec::LoadByteCode(std::string_view image) {
    bool ok = TPSCustomDebugExec::LoadByteCode(image);
    FDebugMode = dmRun;
    return ok;
}

void TPSDebugExec::DiscardDebugInfo() {
    TPSCustomDebugExec::DiscardDebugInfo();
    FDebugMode = dmRun;
}

void TPSDebugExec::LineHook() {
    TPSExec::LineHook();
    if (!DebugEnabled) return;
    if (UpdateCurrentLine()) SourceLineReached();
    while (FDebugMode == dmPaused && OnIdleCall) OnIdleCall(*this);
}

void TPSDebugExec::RunStoppedUnhooked() {
    if (DebugEnabled) CatchUpCurrentLine();
}

void TPSDebugExec::SourceLineReached() {
    if (FDebugMode == dmStepInto) {
        FDebugMode = dmPaused;
    } else if (FDebugMode == dmStepOver && SteppedOverFrameLeft()) {
        FDebugMode = dmPaused;
    }
    if (OnSourceLine) OnSourceLine(*this, FCurrentFile, FCurrentSourcePos, FCurrentRow, FCurrentCol);
}

namespace {

// Frame depth of a stack base: the main procedure's frame (NoStackBase)
// is the outermost of all, below every frame with a return address.
int64_t FrameDepth(uint32_t stackBase) { return stackBase == NoStackBase ? -1 : int64_t(stackBase); }

}  // namespace

bool TPSDebugExec::SteppedOverFrameLeft() const {
    if (FCurrProc == FStepOverProc && FCurrStackBase == FStepOverStackBase) return true;
    const int64_t stepDepth = FrameDepth(FStepOverStackBase);
    const uint32_t stepProc = FStepOverProc ? FStepOverProc->ProcNo : NoProcedure;
    uint32_t base = FCurrStackBase;
    while (FrameDepth(base) > stepDepth) {
        PPSVariant item = FStack.ValueAt(base);
        if (!item || item->FType != ReturnAddressType()) throw Exception(ExpectedReturnAddressText);
        TBTReturnAddress r = LoadValue<TBTReturnAddress>(ItemData(item));
        // The line lies in a procedure the stepped-over line called.
        if (r.ProcNo == stepProc && r.StackBase == FStepOverStackBase) return false;
        // Frames lie below the frame they return to; anything else is broken.
        if (FrameDepth(r.StackBase) >= FrameDepth(base)) throw Exception(ExpectedReturnAddressText);
        base = r.StackBase;
    }
    return true;
}
