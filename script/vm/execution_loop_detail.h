// The execution loop's working state for one RunScript call, shared by the
// byte interpreter (execution_loop.cpp) and the fast tier (fast_loop.cpp).
// Internal to the virtual machine.
#pragma once

#include "script/vm/array_references.h"
#include "script/vm/execution_loop.h"
#include "script/vm/fast_code.h"
#include "script/vm/instruction_set.h"
#include "script/vm/value_storage.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// A friend of TPSExec and TPSStack: it drives the executer's run state and
// the run stack directly.
class ExecutionLoop {
public:
    explicit ExecutionLoop(TPSExec& exec) : x(exec) {}
    ~ExecutionLoop();
    ExecutionLoop(const ExecutionLoop&) = delete;
    ExecutionLoop& operator=(const ExecutionLoop&) = delete;
    bool Run();

private:
    using Operand = TPSResultData;

    // Whether the run goes on. Read afresh every time: StopExecution may
    // come from a signal handler that interrupted the run (a batch's
    // Ctrl-C), so the compiler must not keep the status in a register
    // across a loop of instructions that never write it.
    bool stillRunning() const { return *static_cast<const volatile TPSStatus*>(&x.FStatus) == isRunning; }
    // Whether the host's event pump is due (set from another thread).
    bool pumpDue() const { return x.PumpDue.load(std::memory_order_relaxed); }
    // Calls the pump between two instructions, at the current position. A
    // pump that fell due while it ran is dropped; one that fails (raises)
    // is not called again at once.
    void pump() {
        x.PumpDue.store(false, std::memory_order_relaxed);
        if (x.OnPump) x.OnPump(x);
        x.PumpDue.store(false, std::memory_order_relaxed);
    }

    // ---- the byte interpreter ----
    // One instruction at the current position (the line hook not included):
    // running off the body's end records ErOutOfRange.
    void stepOne();
    bool step(uint8_t opcode);
    bool fail(TPSError code) {
        x.ReportRuntimeError(code, std::string(), nullptr);
        return false;
    }

    // reading the body
    bool readByte(uint8_t& v) {
        if (x.FCurrentPosition >= x.FDataLength) return false;
        v = x.FData[x.FCurrentPosition++];
        return true;
    }
    bool readU32(uint32_t& v) {
        if (x.FDataLength - x.FCurrentPosition < 4 || x.FCurrentPosition > x.FDataLength) return false;
        std::memcpy(&v, x.FData + x.FCurrentPosition, 4);
        x.FCurrentPosition += 4;
        return true;
    }
    bool readBytes(void* dest, uint32_t count) {
        if (x.FCurrentPosition > x.FDataLength || x.FDataLength - x.FCurrentPosition < count) return false;
        if (count) std::memcpy(dest, x.FData + x.FCurrentPosition, count);
        x.FCurrentPosition += count;
        return true;
    }

    // operands
    bool decode(Operand& o, bool follow) { return decodeOperand<false>(o, follow, nullptr); }
    // The same for an operand a reference is made to, with the dynamic
    // array its storage lies in (array_references.h).
    bool decodeReferenced(Operand& o, bool follow, ArrayAnchor& anchor) {
        return decodeOperand<true>(o, follow, &anchor);
    }
    template <bool WithAnchor>
    bool decodeOperand(Operand& o, bool follow, ArrayAnchor* anchor);
    bool decodeConstant(Operand& o, uint32_t typeNo);
    bool locate(uint32_t number, bool indexed, PPSVariant& out);
    bool followPointer(Operand& o);
    bool readIndex(uint32_t& index);
    void release(Operand& o) {
        if (o.TempVar) {
            x.FTempStack.PopValue();
            o.TempVar = false;
        }
    }
    // Whether the operand is of a truth type; its value in `value`.
    static bool truth(const Operand& o, bool& value);

    // instructions with more to them
    bool call(TPSProcRec* proc);
    bool callExternal(TPSExternalProcRec& proc);
    bool callVar();
    bool doReturn();
    bool pushExceptionHandler();
    bool popExceptionHandler();
    bool finishHandler();
    bool pushVar();
    bool setPointer();
    bool setPointerToCopy();
    bool jump(uint32_t instructionEnd, uint32_t offsetWord) {
        x.FCurrentPosition = JumpTarget(instructionEnd, offsetWord);
        return true;
    }
    void clearError() { x.RecordException(NoErrorProc, NoErrorProc, ErNoError, std::string(), nullptr); }
    TPSTypeRec* pointerType() {
        if (!pointerTypeSearched_) {
            pointerType_ = x.FindTypeByBaseType(BaseTypePointer);
            pointerTypeSearched_ = true;
        }
        return pointerType_;
    }

    // ---- the fast tier (fast_loop.cpp) ----
    // A frame the fast tier runs: the translation, the frame pointer (where
    // the item above the return address starts) and the stack base.
    struct FastFrame {
        TranslatedProc* T = nullptr;
        uint8_t* Fp = nullptr;
        uint32_t Base = NoStackBase;
    };
    // A call the fast tier made and the callee has not returned from: the
    // caller's frame (translation, frame pointer, stack base) and its call
    // site, which holds the frame's shape at the call and the return
    // address the call would have pushed (the caller's number, the
    // position after the call). The callee's frame
    // starts above the caller's items and a return address; neither the
    // caller's items nor the return address need be on the run stack's
    // item list (see realizeCalls). Trivial, so left uninitialised: the
    // room for them is reserved for the deepest recursion at once and only
    // touched as far as used.
    struct FastReturn {
        const FastOp* Resume;
        TranslatedProc* T;
        uint8_t* Fp;
        const CallSite* Site;
        uint32_t Base;
    };
    static_assert(sizeof(FastReturn) == 40 && std::is_trivially_default_constructible_v<FastReturn>);
    // The translation of a procedure, made on its first entry (the frame
    // at the current stack base is its own); nullptr when it cannot be had.
    TranslatedProc* translation(TPSInternalProcRec* proc);
    // The frame at `base` run by translation t: false when its parameters
    // are not those the translation was made for, or the run stack has no
    // room for what its ops use.
    bool fastFrame(TranslatedProc* t, uint32_t base, FastFrame& f);
    // Whether the run stack holds the frame's items of shape `shape`, and
    // nothing above them.
    bool shapeHolds(const FastFrame& f, uint32_t shape);
    // Whether the fast tier can go on from the current procedure, position
    // and stack base; the frame and op index where it would start.
    bool fastEntry(FastFrame& f, uint32_t& op);
    // Room for as many calls of the fast tier as the run stack has room
    // for return addresses; false when there is no memory for it.
    bool reserveReturns();
    void runFast(const FastFrame& f, uint32_t op);
    template <bool Threaded>
    void fastLoop(FastFrame f, uint32_t op);
    // The frame's items on the run stack's item list (their values are in
    // place already): shape `shape` of frame f.
    void realize(const TranslatedProc& t, uint8_t* fp, uint32_t base, uint32_t shape);
    // Off the item list again, the values staying where they are.
    void unrealize(uint8_t* fp, uint32_t base) {
        x.FStack.items_.resize(size_t(uint32_t(base + 1)));
        x.FStack.length_ = size_t(fp - x.FStack.block_.get());
    }
    // The frames of the fast tier's calls in progress that are not on the
    // run stack's item list yet put there, with their return addresses:
    // every frame below the current one is real afterwards. The executer's
    // current procedure and stack base become the current frame's.
    void realizeCalls(FastReturn* rp, const TranslatedProc& t, uint32_t base);
    // Leaves the fast tier at an exit record: the frames below made real,
    // the values not in place made, the frame's items real, the position
    // the record's.
    void takeExit(FastReturn* rp, const TranslatedProc& t, uint8_t* fp, uint32_t base, uint32_t exit);

    TPSExec& x;
    TPSStatus entryStatus_ = isNotLoaded;
    TPSTypeRec* pointerType_ = nullptr;
    bool pointerTypeSearched_ = false;
    // The line hook chosen for this run (nullptr: none). A run with a hook
    // stays on the byte interpreter, which calls it before every
    // instruction.
    void (*hook_)(TPSExec&) = nullptr;
    // A frame whose parameters did not fit its translation: not tried again
    // until the run moves on to another frame.
    const TPSInternalProcRec* rejectedProc_ = nullptr;
    uint32_t rejectedBase_ = 0;
    // Room for the fast tier's calls in progress, innermost last, behind a
    // first record that is no call's (the loop keeps where the
    // next one goes). Every call pushes a return address, so the run
    // stack's capacity bounds how many there can be.
    std::unique_ptr<FastReturn[]> returns_;
    size_t returnsCapacity_ = 0;
    FastReturn* lastReturn_ = nullptr;  // the last a call may take
    // Jumps back and calls of the fast tier until its next look at the
    // status and the pump.
    uint32_t pollCountdown_ = 1;
    // The first of the calls in progress whose caller's frame is not on the
    // item list (everything from it up is virtual).
    FastReturn* firstVirtual_ = nullptr;
    // The room of the last loop that ended on this thread, for the next
    // (a batch runs one run after another; a nested run takes its own).
    static thread_local std::unique_ptr<FastReturn[]> spareReturns_;
    static thread_local size_t spareCapacity_;
};
