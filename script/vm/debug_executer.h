// The debugging executer: an executer that knows the debug information of
// its program (script/vm/debug_info.h). TPSCustomDebugExec translates
// byte-code positions into source file, position, row and column and
// names procedures, parameters, locals and globals; TPSDebugExec adds
// execution control for a debugger front end: run, step into, step over
// and pause, a notification at every source line reached, and an idle
// notification while paused.
//
// The line hook runs before every instruction, so everything it does is
// O(1): a procedure's debug information is found through a table indexed
// by procedure number, and the position record that starts at a byte-code
// position through a table indexed by that position (built once when the
// debug information is loaded). MapToSourceLocation, which only error
// reports and debuggers ask, searches the sorted position list.
#pragma once

#include "script/vm/debug_info.h"
#include "script/vm/executer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TPSCustomDebugExec : public TPSExec {
public:
    TPSCustomDebugExec() = default;
    ~TPSCustomDebugExec() override;

    // The executer's ClearProgram, then DiscardDebugInfo: a new program
    // starts without debug information.
    void ClearProgram() override;
    // Drops the debug information and the current source location.
    virtual void DiscardDebugInfo();
    // Reads the compiler's debug text for the loaded program; nothing is
    // kept when no program is loaded or the text is not debug information
    // (an unknown record kind). A text that stops early (truncated, a bad
    // procedure number) keeps what was read before the fault.
    void LoadDebugInfo(std::string_view text);

    // Source location of a byte-code position: the record at exactly that
    // position, else the last one before it (row and column 0 and an empty
    // file name when none is before it). False when the procedure has no
    // debug information at all.
    bool MapToSourceLocation(uint32_t procNo, uint32_t position, uint32_t& sourcePos, uint32_t& row,
                             uint32_t& col, std::string& fileName) const;
    // The source position alone; 0 when MapToSourceLocation fails.
    uint32_t MapToSourcePosition(uint32_t procNo, uint32_t position) const;
    // The current procedure's number; -1 when there is none.
    int32_t CurrentProcNumber() const;
    uint32_t FirstSourcePosition() const;

    // Names of the current procedure's slots ("Result" first for a
    // function, then the parameters) and locals; nullptr when the current
    // procedure has no debug information.
    const std::vector<std::string>* CurrentSlotNames() const;
    const std::vector<std::string>* CurrentLocalNames() const;
    const std::vector<std::string>& ProcNames() const { return FDebugInfo.ProcNames; }
    const std::vector<std::string>& GlobalVarNames() const { return FDebugInfo.GlobalNames; }
    const TDebugInfo& DebugInfo() const { return FDebugInfo; }

    // Values for a debugger; nullptr out of range. Slot 0 is the run-stack
    // item right below the current frame's return address, local 0 the
    // item right above it.
    PPSVariant GlobalVarValue(uint32_t index) const { return FGlobalVars->ValueAt(index); }
    PPSVariant ProcSlotValue(uint32_t index) const;
    PPSVariant ProcLocalValue(uint32_t index) const;

    // Where the line hook found the run last.
    uint32_t CurrentSourcePos() const { return FCurrentSourcePos; }
    uint32_t CurrentRow() const { return FCurrentRow; }
    uint32_t CurrentCol() const { return FCurrentCol; }
    const std::string& CurrentFile() const { return FCurrentFile; }

protected:
    // The debug information of a procedure and the O(1) table of its
    // position records by byte-code position.
    struct ProcLines {
        const TFunctionInfo* Info = nullptr;
        // One entry per byte of the body: index into Info->Positions of the
        // first record at exactly that position, or NoLine.
        std::vector<uint32_t> RecordAt;
    };
    static constexpr uint32_t NoLine = 0xFFFFFFFFu;

    const ProcLines* LinesOf(uint32_t procNo) const {
        return procNo < FLines.size() && FLines[procNo].Info ? &FLines[procNo] : nullptr;
    }
    // Follows the run into the current procedure and, when a position
    // record starts at the current position, makes it the current source
    // location; true then.
    bool UpdateCurrentLine();

    TDebugInfo FDebugInfo;
    std::vector<ProcLines> FLines;  // indexed by procedure number
    const TPSInternalProcRec* FLastProc = nullptr;
    const ProcLines* FCurrentLines = nullptr;
    uint32_t FCurrentSourcePos = 0;
    uint32_t FCurrentRow = 0;
    uint32_t FCurrentCol = 0;
    std::string FCurrentFile;
};

enum TDebugMode : uint8_t { dmRun = 0, dmStepOver = 1, dmStepInto = 2, dmPaused = 3 };

class TPSDebugExec;
// Called again and again while the run is paused; a debugger processes its
// user interface here and leaves the pause with ResumeRun, a step or a stop.
using TOnIdleCall = std::function<void(TPSDebugExec& exec)>;
// Called at every position record the run reaches.
using TOnSourceLine = std::function<void(TPSDebugExec& exec, const std::string& fileName, uint32_t sourcePos,
                                         uint32_t row, uint32_t col)>;

class TPSDebugExec : public TPSCustomDebugExec {
public:
    TPSDebugExec() = default;

    void ResumeRun() { FDebugMode = dmRun; }
    void StepIntoNext() { FDebugMode = dmStepInto; }
    // Pauses at the next line of the current call, or of its caller when
    // the call returns first; lines of the procedures it calls run through.
    void StepOverCall();
    // Debug mode dmPaused; the executer's status is left as it is, so
    // without an idle notification the run goes on.
    void PauseExecution() override { FDebugMode = dmPaused; }
    void StopExecution() override;
    bool LoadByteCode(std::string_view image) override;
    void DiscardDebugInfo() override;
    // The executer's line hook (OnRunLine), then, with the debug switch on,
    // the source line bookkeeping and the pause loop.
    void LineHook() override;
    // With the debug switch on the execution loop calls the line hook at
    // every instruction, line event or not; with it off only for OnRunLine.
    bool HasOwnLineHook() const override { return DebugEnabled; }

    TDebugMode DebugMode() const { return FDebugMode; }

    TOnIdleCall OnIdleCall;
    TOnSourceLine OnSourceLine;
    // Off: the line hook does nothing beyond the executer's own.
    bool DebugEnabled = true;

protected:
    void SourceLineReached();
    // True when a step over should pause at the current line: the line
    // lies in the stepped-over call itself or in a frame below it (the call
    // returned). Raises Exception when the frame chain is broken.
    bool SteppedOverFrameLeft() const;

    TDebugMode FDebugMode = dmRun;
    const TPSInternalProcRec* FStepOverProc = nullptr;
    uint32_t FStepOverStackBase = NoStackBase;
};

// The text raised when stepping over finds a broken frame chain.
inline constexpr const char* ExpectedReturnAddressText = "Expected return address at stack base";
