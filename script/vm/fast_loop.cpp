// The fast tier's loop: the ops of a translation (fast_code.h) run with
// direct-threaded dispatch, the frame pointer, the stack base and the op
// pointer in locals. Script procedures call and return inside the loop;
// everything else the loop cannot do goes back to the byte interpreter at
// an exit record, with the frame made real (fast_exit.cpp).
#include "script/vm/execution_loop.h"

#include "script/vm/execution_loop_detail.h"

#include "core/exceptions.h"
#include "core/handle_tables.h"
#include "core/string_store.h"
#include "script/vm/arith_kernels.h"
#include "script/vm/array_references.h"
#include "script/vm/builtin_ops.h"
#include "script/vm/builtin_routines.h"
#include "script/vm/comparison.h"
#include "script/vm/fast_code.h"
#include "script/vm/operators.h"
#include "script/vm/set_routines.h"
#include "script/vm/value_storage.h"
#include "script/vm/variant.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#if defined(__GNUC__)
#define QM_LABEL_UNUSED __attribute__((unused))
#define QM_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define QM_LABEL_UNUSED
#define QM_ALWAYS_INLINE inline
#endif

namespace {

constexpr uint32_t ReturnItemSize = uint32_t(StackItemSizeFor(12));

bool switchDispatch = false;

// How many jumps back and calls go by between two looks at the run's
// status and the pump (a few microseconds of a loop's passes).
constexpr uint32_t PollEvery = 64;

// The bytes an operand names in the frame at fp.
QM_ALWAYS_INLINE uint8_t* operandAt(uint8_t mode, int64_t v, uint8_t* fp) {
    if (mode == ModeFrame) return fp + v;
    if (mode == ModeAbs) return reinterpret_cast<uint8_t*>(intptr_t(v));
    return LoadValue<uint8_t*>(fp + int32_t(v >> 32)) + uint32_t(v);
}

// A host routine's parameter or result for call.pure and call.pure3 (place
// k of its PureBoolean bits): a Boolean's byte, else an Integer.
QM_ALWAYS_INLINE int32_t pureValueAt(uint8_t booleans, uint32_t k, const uint8_t* p) {
    return booleans & PureBoolean(k) ? LoadValue<uint8_t>(p) : LoadValue<int32_t>(p);
}
QM_ALWAYS_INLINE void storePureResult(uint8_t booleans, uint8_t* p, int32_t r) {
    if (booleans & PureBoolean(0)) StoreValue<uint8_t>(p, uint8_t(r != 0));
    else StoreValue<int32_t>(p, r);
}

// A truth value of 1, 2 or 4 bytes.
QM_ALWAYS_INLINE bool truthAt(uint32_t width, const uint8_t* p) {
    switch (width) {
        case 1: return LoadValue<uint8_t>(p) != 0;
        case 2: return LoadValue<uint16_t>(p) != 0;
        default: return LoadValue<uint32_t>(p) != 0;
    }
}

QM_ALWAYS_INLINE void storeTruth(uint32_t width, uint8_t* p, bool v) {
    switch (width) {
        case 1: StoreValue<uint8_t>(p, v); break;
        case 2: StoreValue<uint16_t>(p, v); break;
        default: StoreValue<uint32_t>(p, v); break;
    }
}

// A float of 4, 8 or 10 bytes as an extended value.
QM_ALWAYS_INLINE long double loadFloat(uint32_t width, const uint8_t* p) {
    switch (width) {
        case 4: return LoadValue<float>(p);
        case 8: return LoadValue<double>(p);
        default: return LoadExtended(p);
    }
}

QM_ALWAYS_INLINE void storeFloat(uint32_t width, uint8_t* p, long double v) {
    switch (width) {
        case 4: StoreValue<float>(p, static_cast<float>(v)); break;
        case 8: StoreValue<double>(p, static_cast<double>(v)); break;
        default: StoreExtended(p, v); break;
    }
}

// Whether a float result lies within its destination's finite range: up
// to the largest finite Single or Double, any finite Extended (r - r is NaN
// only for an infinity or NaN: no ten-byte constant to load for it).
template <uint32_t Width>
QM_ALWAYS_INLINE bool withinRange(long double r) {
    if constexpr (Width == 10) return !std::isnan(r - r);
    else if constexpr (Width == 8) return std::fabs(r) <= static_cast<long double>(DBL_MAX);
    else return std::fabs(r) <= static_cast<long double>(FLT_MAX);
}

// A Single or Double operation computed by the SSE unit, in the operands'
// own width (the value the next op waits for), beside the extended one the
// byte interpreter's result is rounded from: the two differ only where
// that second rounding moves the value (about one result in some
// thousands) or where the result is not finite. Whether the SSE value is
// the byte interpreter's result, bit for bit, and lies below the largest
// finite value of its width in magnitude (so that the extended one passes
// the destination's range check too): then it is stored and the extended
// value is not looked at again.
template <class T>
QM_ALWAYS_INLINE bool isRoundedExtended(T v, long double r) {
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
    constexpr Bits magnitude = std::numeric_limits<Bits>::max() >> 1;
    const Bits x = std::bit_cast<Bits>(v);
    return x == std::bit_cast<Bits>(static_cast<T>(r)) &&
           (x & magnitude) < std::bit_cast<Bits>(std::numeric_limits<T>::max());
}

// The check of a float operation's result that is out of the finite
// range, or NaN, by the shared kernel: whether the result (computed again
// from the operands where they lie, into r) is no fault, in the operands'
// width and then in the result's (an Extended rounded into a Double). Out
// of line, so that a handler keeps nothing but its result.
[[gnu::noinline]] bool floatResultFits(uint8_t calc, uint32_t awidth, uint32_t width, uint32_t cwidth,
                                       const uint8_t* b, const uint8_t* c, long double& r) {
    return CalcFloat(calc, loadFloat(width, b), loadFloat(cwidth, c), r) == ArithStatus::Ok &&
           FitFloat(width, r) == ArithStatus::Ok && FitFloat(awidth, r) == ArithStatus::Ok;
}

// Whether an extended value out of a Double's finite range (or NaN) may
// still be stored as a Double (the kernel's range check of a store).
[[gnu::noinline]] bool doubleFits(long double v) {
    return FitFloat(8, v) == ArithStatus::Ok;
}

// memmove for the small values ops copy (a record): up to 32 bytes by
// loads of all of them before the stores, without a call.
QM_ALWAYS_INLINE void moveBytes(uint8_t* a, const uint8_t* b, size_t n) {
    if (n >= 8 && n <= 16) {
        const uint64_t x = LoadValue<uint64_t>(b), y = LoadValue<uint64_t>(b + n - 8);
        StoreValue<uint64_t>(a, x);
        StoreValue<uint64_t>(a + n - 8, y);
    } else if (n > 16 && n <= 32) {
        const uint64_t w = LoadValue<uint64_t>(b), x = LoadValue<uint64_t>(b + 8);
        const uint64_t y = LoadValue<uint64_t>(b + n - 16), z = LoadValue<uint64_t>(b + n - 8);
        StoreValue<uint64_t>(a, w);
        StoreValue<uint64_t>(a + 8, x);
        StoreValue<uint64_t>(a + n - 16, y);
        StoreValue<uint64_t>(a + n - 8, z);
    } else {
        std::memmove(a, b, n);
    }
}

// Whether a comparison given as an outcome mask (Sub) holds.
template <class T>
QM_ALWAYS_INLINE bool holds(uint8_t mask, const T& a, const T& b) {
    return HoldsMask(mask, a, b);
}

// Whether a comparison given as an outcome mask holds for two strings: =
// and <> (which hold alike for less and greater) only ask whether the
// texts are equal.
QM_ALWAYS_INLINE bool stringsHold(uint8_t mask, const uint8_t* a, const uint8_t* b) {
    const StrHandle x = LoadValue<StrHandle>(a), y = LoadValue<StrHandle>(b);
    if (((mask ^ (mask >> 2)) & 1) == 0) return holds(mask, StrEqual(x, y) ? 0 : 1, 0);
    return holds(mask, StrView(x).compare(StrView(y)), 0);
}

// What the generic ops give the value routines as their host: the
// executer's services, without recording errors (a failing op gives its
// instruction to the byte interpreter, which reports the failure).
class QuietHost final : public TPSValueHost {
public:
    explicit QuietHost(TPSExec& exec) : exec_(exec) {}
    void RecordException(uint32_t, uint32_t, TPSError, const std::string&, std::exception_ptr) override {}
    void ReportRuntimeError(TPSError, const std::string&, std::exception_ptr) override {}
    void KeepPCharText(PCharHandle text) override { exec_.KeepPCharText(text); }
    IntfHandle QueryObjectInterface(ObjHandle object, const std::array<uint8_t, 16>& guid) override {
        return exec_.QueryObjectInterface(object, guid);
    }
    bool IsObjectOfClass(ObjHandle object, const std::string& className) override {
        return exec_.IsObjectOfClass(object, className);
    }

private:
    TPSExec& exec_;
};

// Whether the parameter slots below the return address (items[base]) are
// those a translation was made for, at the offsets it uses; a pointer
// parameter whose target type the ops rely on refers to something.
QM_ALWAYS_INLINE bool paramsHold(const TranslatedProc& t, PPSVariant const* items, uint32_t base, const uint8_t* fp) {
    if (base < t.ParamSpan) return false;
    for (const ParamSlot& ps : t.Params) {
        PPSVariant item = items[base - 1 - ps.Number];
        if (item->FType != ps.Type || reinterpret_cast<const uint8_t*>(item) != fp + ps.Offset) return false;
        if (ps.TargetToken) {
            const uint8_t* d = ItemData(item);
            if ((LoadValue<uint32_t>(d + sizeof(void*)) & PointerTokenMask) != ps.TargetToken ||
                !LoadValue<uint8_t*>(d))
                return false;
        }
    }
    return true;
}

// An array's elements and length, looked up out of line: the lookup is
// rare (element addresses are kept aside), and written inline into each
// of the many element handlers it would crowd the loop's code.
[[gnu::noinline]] uint8_t* arrayView(DynArrHandle h, uint32_t& length) { return DynArrView(h, length); }

// Fills the frame's words of the global pointers the ops follow (their
// targets); false when one refers to nothing, to another type or into an
// array: the byte interpreter runs the frame then.
QM_ALWAYS_INLINE bool fillPins(const TranslatedProc& t, uint8_t* fp) {
    // The frame words the ops reach their operands through.
    StoreValue<uint8_t*>(fp + t.SelfWord, fp);
    StoreValue<uint8_t*>(fp + t.SelfWord + 8, nullptr);
    for (const PinSlot& p : t.Pins) {
        uint8_t* target = LoadValue<uint8_t*>(p.Pointer);
        const uint32_t word = LoadValue<uint32_t>(p.Pointer + sizeof(void*));
        if (!target || (word & (PointerTokenMask | PointerAnchorBit)) != p.Token) return false;
        StoreValue<uint8_t*>(fp + p.Offset, target);
    }
    return true;
}

// The call site's callee translation t (or none: the call op proves it),
// with what a call needs of it at hand.
QM_ALWAYS_INLINE void takeProven(CallSite& site, TranslatedProc* t) {
    site.Proven = t;
    if (t) {
        site.Entry = t->Ops.data() + t->EntryAt(0);
        site.FrameBytes = t->FrameBytes;
    }
}

// A Variant whose copy and release touch a string's count at most.
QM_ALWAYS_INLINE bool plainOrStringVariant(const uint8_t* data) {
    const uint16_t kind = LoadValue<uint16_t>(data);
    return kind != varOleStr && kind != varDispatch && !(kind & varArray);
}

// Whether the top items of the caller's shape at a call are the parameter
// slots translation t needs, at the offsets it uses (the callee's frame
// starts above the shape's end and a return address).
bool shapeProvesParams(const FrameShape& shape, const TranslatedProc& t) {
    const size_t n = shape.Items.size();
    if (n < t.ParamSpan) return false;
    for (const ParamSlot& ps : t.Params) {
        const FrameItem& it = shape.Items[n - 1 - ps.Number];
        const int64_t offset = int64_t(it.Offset) - int64_t(shape.End) - int64_t(ReturnItemSize);
        if (it.Type != ps.Type || offset != ps.Offset) return false;
    }
    return true;
}

}  // namespace

void SetSwitchDispatch(bool on) { switchDispatch = on; }

// ---- entering --------------------------------------------------------------------------

TranslatedProc* ExecutionLoop::translation(TPSInternalProcRec* proc) {
    if (proc->Translation) return proc->Translation.get();
    if (proc->TranslationFailed) return nullptr;
    try {
        proc->Translation = TranslateProc(x, *proc, x.FCurrStackBase);
    } catch (...) {
        // Out of memory while translating: the byte interpreter runs it.
        proc->Translation.reset();
    }
    if (!proc->Translation) proc->TranslationFailed = true;
    return proc->Translation.get();
}

bool ExecutionLoop::fastFrame(TranslatedProc* t, uint32_t base, FastFrame& f) {
    TPSStack& s = x.FStack;
    uint8_t* fp;
    if (base == NoStackBase) {
        // The main procedure's frame has no parameters to offer. Its frame
        // starts at the block, which the first push reserves; a main
        // procedure without locals enters before any push, and reserves it
        // here. Without memory for it, the byte interpreter runs the frame
        // and meets the shortage at its first push, as it always does.
        if (!t->Params.empty()) return false;
        if (!s.block_) {
            try {
                s.reserveBlock();
            } catch (const EOutOfMemory&) {
                return false;
            }
        }
        fp = s.block_.get();
    } else {
        if (base >= s.items_.size()) return false;
        PPSVariant ra = s.items_[base];
        if (ra->FType != x.ReturnAddressType()) return false;
        fp = reinterpret_cast<uint8_t*>(ra) + ReturnItemSize;
        if (!paramsHold(*t, s.items_.data(), base, fp)) return false;
    }
    if (size_t(s.block_.get() + s.capacity_ - fp) < t->FrameBytes) return false;
    f.T = t;
    f.Fp = fp;
    f.Base = base;
    return true;
}

bool ExecutionLoop::shapeHolds(const FastFrame& f, uint32_t shape) {
    if (shape == NoShape) return false;
    const FrameShape& sh = f.T->Shapes[shape];
    const TPSStack& s = x.FStack;
    const uint32_t first = f.Base + 1;  // the main procedure's frame starts at 0
    if (s.items_.size() != size_t(first) + sh.Items.size()) return false;
    for (size_t k = 0; k < sh.Items.size(); ++k) {
        const FrameItem& it = sh.Items[k];
        PPSVariant item = s.items_[first + k];
        if (item->FType != it.Type || reinterpret_cast<uint8_t*>(item) != f.Fp + it.Offset) return false;
        if (it.TargetToken || it.NonOwner) {
            const uint8_t* d = ItemData(item);
            const uint32_t word = LoadValue<uint32_t>(d + sizeof(void*));
            if (it.NonOwner && (word & PointerOwnerBit)) return false;
            if (it.TargetToken && ((word & PointerTokenMask) != it.TargetToken || !LoadValue<uint8_t*>(d)))
                return false;
        }
    }
    return true;
}

thread_local std::unique_ptr<ExecutionLoop::FastReturn[]> ExecutionLoop::spareReturns_;
thread_local size_t ExecutionLoop::spareCapacity_ = 0;

ExecutionLoop::~ExecutionLoop() {
    if (returnsCapacity_ > spareCapacity_) {
        spareReturns_ = std::move(returns_);
        spareCapacity_ = returnsCapacity_;
    }
}

bool ExecutionLoop::reserveReturns() {
    const size_t capacity = x.FStack.capacity_ / ReturnItemSize + 2;
    if (returnsCapacity_ >= capacity) return true;
    if (spareCapacity_ >= capacity) {
        returns_ = std::move(spareReturns_);
        returnsCapacity_ = spareCapacity_;
        spareCapacity_ = 0;
    } else {
        returns_.reset(new (std::nothrow) FastReturn[capacity]);
        returnsCapacity_ = returns_ ? capacity : 0;
        if (!returns_) return false;
    }
    // A call leaves the last record free (an exit in an inlined callee
    // takes it).
    lastReturn_ = returns_.get() + returnsCapacity_ - 1;
    // The first record is no call's: the loop's calls start above it.
    returns_[0].Site = nullptr;
    returns_[0].Base = NoStackBase - 1;
    return true;
}

bool ExecutionLoop::fastEntry(FastFrame& f, uint32_t& op) {
    TPSInternalProcRec* proc = x.FCurrProc;
    if (!proc || proc->TranslationFailed) return false;
    if (proc == rejectedProc_ && x.FCurrStackBase == rejectedBase_) return false;
    TranslatedProc* t = translation(proc);
    if (!t) return false;
    op = t->EntryAt(x.FCurrentPosition);
    if (op == NoOp) return false;
    if (!reserveReturns()) return false;
    if (!fastFrame(t, x.FCurrStackBase, f)) {
        rejectedProc_ = proc;
        rejectedBase_ = x.FCurrStackBase;
        return false;
    }
    rejectedProc_ = nullptr;
    return shapeHolds(f, t->EntryShape[x.FCurrentPosition]) && fillPins(*t, f.Fp);
}

void ExecutionLoop::runFast(const FastFrame& f, uint32_t op) {
    ++f.T->Entries;
    unrealize(f.Fp, f.Base);
#if defined(__GNUC__)
    if (!switchDispatch) return fastLoop<true>(f, op);
#endif
    fastLoop<false>(f, op);
}

void ExecutionLoop::realize(const TranslatedProc& t, uint8_t* fp, uint32_t base, uint32_t shape) {
    TPSStack& S = x.FStack;
    const FrameShape& sh = t.Shapes[shape];
    S.items_.resize(size_t(uint32_t(base + 1)));
    for (const FrameItem& it : sh.Items) {
        auto* item = reinterpret_cast<PPSVariant>(fp + it.Offset);
        item->FType = it.Type;
        S.items_.push_back(item);
    }
    S.length_ = size_t(fp + sh.End - S.block_.get());
}

// ---- the loop ---------------------------------------------------------------------------

// Handlers end with NEXT (the next op), JUMP (an op of the translation) or
// EXIT (the op gives its instruction back to the byte interpreter).
// The loop's frame twins of the handlers are written out for every
// handler, but only those of QM_FAST_FRAME_HANDLERS are reached: the
// labels of the rest go unused (reported where the function is
// instantiated, at the file's end, so the warning is off from here on).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-label"
template <bool Threaded>
void ExecutionLoop::fastLoop(FastFrame f, uint32_t start) {
    TPSExec& X = x;
    TPSStack& S = x.FStack;
    TranslatedProc* t = f.T;
    const FastOp* code = t->Ops.data();
    uint8_t* fp = f.Fp;
    uint32_t base = f.Base;
    const FastOp* ip = code + start;
    // The fast tier's calls in progress: returns_[1 .. rp).
    FastReturn* rp = returns_.get() + 1;
    firstVirtual_ = rp;
    // The storage of the arrays whose elements were reached last, by the
    // handle's low bits (consecutive handles, such as the rows of a
    // two-dimensional array, take different entries): good while
    // DynArrChangeCount stays (no array was resized or freed since). The
    // entries are first cleared where an element is first looked up (no
    // change count is ever the maximum), not on every entry to the loop.
    struct ArrayView {
        DynArrHandle H;
        uint32_t Length;  // 0 for the nil handle, which no view names
        uint8_t* Data;
    };
    static constexpr uint32_t ViewMask = 63;
    ArrayView views[ViewMask + 1];
    uint64_t viewsAt = UINT64_MAX;
    pollCountdown_ = 1;

#if defined(__GNUC__)
    [[maybe_unused]] static const void* const labels[] = {
#define QM_FAST_LABEL(name, text, operands, meaning) &&L_##name,
        QM_FAST_HANDLERS(QM_FAST_LABEL)
#undef QM_FAST_LABEL
    };
    [[maybe_unused]] static const void* const directLabels[] = {
#define QM_FAST_DIRECT_LABEL(name) &&D_##name,
        QM_FAST_DIRECT_HANDLERS(QM_FAST_DIRECT_LABEL)
#undef QM_FAST_DIRECT_LABEL
    };
    [[maybe_unused]] static const void* const frameLabels[] = {
#define QM_FAST_FRAME_LABEL(name) &&F_##name,
        QM_FAST_FRAME_HANDLERS(QM_FAST_FRAME_LABEL)
#undef QM_FAST_FRAME_LABEL
    };
#define DISPATCH()                                   \
    do {                                             \
        if constexpr (Threaded) goto* ip->Label;     \
        else goto dispatch;                          \
    } while (0)
    // Each translation's ops learn their handlers' code the first time.
    const auto link = [&](TranslatedProc* tr) {
        if constexpr (Threaded) {
            if (!tr->Linked) {
                for (FastOp& o : tr->Ops)
                    o.Label = (o.Flags & OpFrame)    ? frameLabels[FastFrameIndex(o.H)]
                              : (o.Flags & OpDirect) ? directLabels[FastDirectIndex(o.H)]
                                                     : labels[o.H];
                tr->Linked = true;
            }
        }
    };
#else
#define DISPATCH() goto dispatch
    const auto link = [](TranslatedProc*) {};
#endif
    link(t);
#define NEXT()     \
    do {           \
        ++ip;      \
        DISPATCH(); \
    } while (0)
// A jump back also looks at the status and the pump, every PollEvery-th
// time: a loop that never leaves the fast tier still ends soon when the run
// is stopped from outside (a signal handler, another thread), and gives way
// to the byte interpreter's loop, which calls the pump, when one is due.
// Jumps forward go on at once, without touching the count in memory (every
// loop has a jump back). A jump back counts down and only looks when the
// count runs out; one without an exit (the translation gives each jump back
// one) puts the look off to the next. (A stop or a pause from the script's
// own side - a native routine, a release that runs native code - is looked
// at where it happens.)
#define RUNNING() (*static_cast<const volatile TPSStatus*>(&X.FStatus) == isRunning)
#define PUMP_DUE() (X.PumpDue.load(std::memory_order_relaxed))
#define POLL_DUE() (--pollCountdown_ == 0 && (pollCountdown_ = PollEvery, !RUNNING() || PUMP_DUE()))
#define POLL_AT_JUMP(back)                                                    \
    do {                                                                      \
        if ((back) && --pollCountdown_ == 0) [[unlikely]] {                   \
            if (ip->Exit == NoExit) {                                         \
                pollCountdown_ = 1;                                           \
            } else if (pollCountdown_ = PollEvery, !RUNNING() || PUMP_DUE()) { \
                takeExit(rp, *t, fp, base, ip->Exit);                         \
                return;                                                       \
            }                                                                 \
        }                                                                     \
    } while (0)
#define JUMP(index)                           \
    do {                                      \
        const FastOp* to_ = code + (index);   \
        POLL_AT_JUMP(to_ <= ip);              \
        ip = to_;                             \
        DISPATCH();                           \
    } while (0)
// The same, for an op that holds its jump as a distance in bytes (by_),
// counting down when `back` holds.
#define JUMP_BY_COUNTING(bytes, back)                                                                      \
    do {                                                                                                   \
        const int64_t by_ = (bytes);                                                                       \
        const auto* to_ = reinterpret_cast<const FastOp*>(reinterpret_cast<const uint8_t*>(ip) + by_);     \
        POLL_AT_JUMP(back);                                                                                \
        ip = to_;                                                                                          \
        DISPATCH();                                                                                        \
    } while (0)
#define JUMP_BY(bytes) JUMP_BY_COUNTING(bytes, by_ <= 0)
// A for-step counts down whichever way it jumps: its jump goes back but
// where a copy of the loop's block lies after it, and a few counts more at
// such a jump only look at the status a little sooner.
#define JUMP_STEP_BY(bytes) JUMP_BY_COUNTING(bytes, true)
// The byte interpreter runs the op's instruction (the loop that called
// this one would otherwise enter the fast tier at it again).
#define EXIT()                                \
    do {                                      \
        takeExit(rp, *t, fp, base, ip->Exit); \
        stepOne();                            \
        return;                               \
    } while (0)
// Around an op that may run native code: the frames real while it runs.
#define SYNC_IF_CALLING_OUT()                                                   \
    do {                                                                        \
        if (ip->Flags & OpCallsOut) {                                           \
            realizeCalls(rp, *t, base);                                         \
            realize(*t, fp, base, t->Exits[ip->Exit].Shape);                    \
            X.FCurrentPosition = t->Exits[ip->Exit].Pos;                        \
        }                                                                       \
    } while (0)
#define UNSYNC_IF_CALLING_OUT()                                                 \
    do {                                                                        \
        if (ip->Flags & OpCallsOut) {                                           \
            if (!RUNNING() || X.FCurrProc != t->Proc || X.FCurrStackBase != base) return; \
            unrealize(fp, base);                                                \
        }                                                                       \
    } while (0)
// (Added as integers: an absolute operand's frame word is the zero word,
// and a null pointer may not be offset.)
#define AT_WORD(k, v) \
    reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(LoadValue<uint8_t*>(fp + ip->X[k])) + uintptr_t(v))
// An op marked OpDirect: X is -1 for an operand of the frame, 0 for an
// absolute one (the frame pointer's mask: no load on the way).
#define AT_MASK(k, v) \
    reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(fp) & uintptr_t(intptr_t(ip->X[k]))) + uintptr_t(v))
// An op marked OpFrame: every operand lies in the frame.
#define AT_FRAME(k, v) (fp + (v))
#define AT(k, v) AT_WORD(k, v)
#define A_ AT(0, ip->A)
#define B_ AT(1, ip->B)
#define C_ AT(2, ip->C)

    // An exception out of a handler (memory running out) gives the op's
    // instruction to the byte interpreter, which meets it again and
    // reports it; nothing of the op has happened.
    try {
    DISPATCH();

dispatch: QM_LABEL_UNUSED;
    if (ip->Flags & OpFrame) {
        switch (FastHandler(ip->H)) {
#define QM_FAST_FRAME_CASE(name) \
    case Fh##name: goto F_##name;
            QM_FAST_FRAME_HANDLERS(QM_FAST_FRAME_CASE)
#undef QM_FAST_FRAME_CASE
            default: break;
        }
        EXIT();
    }
    if (ip->Flags & OpDirect) {
        switch (FastHandler(ip->H)) {
#define QM_FAST_DIRECT_CASE(name) \
    case Fh##name: goto D_##name;
            QM_FAST_DIRECT_HANDLERS(QM_FAST_DIRECT_CASE)
#undef QM_FAST_DIRECT_CASE
            default: break;
        }
        EXIT();
    }
    switch (FastHandler(ip->H)) {
#define QM_FAST_CASE(name, text, operands, meaning) \
    case Fh##name: goto L_##name;
        QM_FAST_HANDLERS(QM_FAST_CASE)
#undef QM_FAST_CASE
        case FastHandlerCount: break;
    }
    EXIT();

L_Step: {
    // The byte interpreter runs the instruction with the frame made real;
    // the ops go on after it when it went on to the next instruction of
    // the frame, or at the block it jumped to.
    const ExitRecord& e = t->Exits[ip->Exit];
    takeExit(rp, *t, fp, base, ip->Exit);
    const uint64_t serial = X.FErrorSerial;
    stepOne();
    if (X.FStatus != isRunning || X.FErrorSerial != serial || X.FCurrProc != t->Proc || X.FCurrStackBase != base)
        return;
    // The frame's pinned words are written only once the frame is known to
    // have the shape the ops need: until then they may lie over items the
    // instruction pushed.
    FastFrame here{t, fp, base};
    if (X.FCurrentPosition == ip->Aux && ip->Target != NoShape && shapeHolds(here, ip->Target)) {
        if (!fillPins(*t, fp)) return;
        unrealize(fp, base);
        NEXT();
    }
    const uint32_t entry = t->EntryAt(X.FCurrentPosition);
    if (entry != NoOp && shapeHolds(here, t->EntryShape[X.FCurrentPosition]) && RUNNING() && !PUMP_DUE()) {
        if (!fillPins(*t, fp)) return;
        unrealize(fp, base);
        ip = code + entry;
        DISPATCH();
    }
    (void)e;
    return;
}

L_Exit:
    EXIT();

L_Goto:
    JUMP_BY(ip->A);

#define QM_L(name) L_##name
#include "script/vm/fast_handlers.inc"
#undef QM_L
#undef AT
#define AT(k, v) AT_MASK(k, v)
#define QM_L(name) D_##name
#include "script/vm/fast_handlers.inc"
#undef QM_L
#undef AT
// The frame twins: only those of QM_FAST_FRAME_HANDLERS are reached, the
// rest is dead code the compiler drops.
#define AT(k, v) AT_FRAME(k, v)
#define QM_L(name) F_##name
#include "script/vm/fast_handlers.inc"
#undef QM_L
#undef AT
#define AT(k, v) AT_WORD(k, v)

L_FlagGoto:
    if (X.JumpFlag) JUMP_BY(ip->A);
    NEXT();

L_FlagConst:
    X.JumpFlag = ip->Aux != 0;
    NEXT();

// A float chain (translator.cpp): each op's result goes on to the next in
// the floating-point unit. Each op checks its result as its own handler
// does; before an op looks at a result out of range again (from its
// operands where they lie) or gives its instruction back, the result
// before it is stored where its op writes it, if it was kept back.
L_FloatChain: {
    uint16_t h = uint16_t(ip->Target);
    long double acc = 0;
    uint8_t* kept = nullptr;  // where acc belongs, when it was not stored
    for (;;) {
        long double r;
// The chain's last op stores its result as its own handler does.
#define QM_CHAIN_END(aw)              \
    if (ip->Sub & ChainLast) {        \
        storeFloat(aw, A_, r);        \
        NEXT();                       \
    }
#define QM_CHAIN_FAIL()                      \
    do {                                     \
        if (kept) StoreExtended(kept, acc);  \
        EXIT();                              \
    } while (0)
        switch (h) {
            case FhCvtF64F80: r = LoadValue<double>(B_); break;
            case FhCvtS32F80: r = LoadValue<int32_t>(B_); break;
            case FhSqrtF80: {
                const long double e = (ip->Sub & ChainB) ? acc : LoadExtended(B_);
                r = std::sqrt(e);
                if (FloatRoutineFails(e, r)) [[unlikely]] QM_CHAIN_FAIL();
                QM_CHAIN_END(10);
                break;
            }
            case FhExtendedToDouble:
                r = (ip->Sub & ChainB) ? acc : LoadExtended(B_);
                if (!withinRange<8>(r) && !doubleFits(r)) [[unlikely]] QM_CHAIN_FAIL();
                QM_CHAIN_END(8);
                break;
#define QM_CHAIN_STEP(name, aw, bw, cw, calc, op)                                                             \
    case Fh##name: {                                                                                         \
        r = ((ip->Sub & ChainB) ? acc : loadFloat(bw, B_)) op((ip->Sub & ChainC) ? acc : loadFloat(cw, C_)); \
        if (!withinRange<aw>(r)) [[unlikely]] {                                                              \
            if (kept) StoreExtended(kept, acc);                                                              \
            long double checked;                                                                             \
            if (!floatResultFits(calc, aw, bw, cw, B_, C_, checked)) EXIT();                                  \
            r = checked;                                                                                     \
        }                                                                                                    \
        QM_CHAIN_END(aw);                                                                                    \
        break;                                                                                               \
    }
#define QM_CHAIN_STEPS(suffix, aw, bw, cw)               \
    QM_CHAIN_STEP(Add##suffix, aw, bw, cw, CalcAdd, +)   \
    QM_CHAIN_STEP(Sub##suffix, aw, bw, cw, CalcSub, -)   \
    QM_CHAIN_STEP(Mul##suffix, aw, bw, cw, CalcMul, *)   \
    QM_CHAIN_STEP(Div##suffix, aw, bw, cw, CalcDiv, /)
            QM_EXTENDED_FLOAT_FAMILIES(QM_CHAIN_STEPS)
#undef QM_CHAIN_STEPS
#undef QM_CHAIN_STEP
            default: QM_CHAIN_FAIL();
        }
#undef QM_CHAIN_FAIL
#undef QM_CHAIN_END
        // An Extended the next op takes.
        uint8_t* const a = A_;
        if (ip->Sub & ChainKeep) {
            kept = a;
        } else {
            StoreExtended(a, r);
            kept = nullptr;
        }
        acc = r;
        ++ip;
        h = ip->H;
    }
}

L_Assign: {
    const TPSTypeRec* const* types = t->Types.data() + ip->Aux;
    SYNC_IF_CALLING_OUT();
    bool ok;
    {  // (objects with destructors end before the indirect jump)
        QuietHost quiet(X);
        ok = CopyValue(&quiet, A_, B_, types[0], types[1]);
    }
    if (!ok) EXIT();
    UNSYNC_IF_CALLING_OUT();
    NEXT();
}

L_Finalize:
    SYNC_IF_CALLING_OUT();
    FinalizeValue(A_, t->Types[ip->Aux]);
    UNSYNC_IF_CALLING_OUT();
    NEXT();

// Records whose only fields that own something are strings: their counts
// (the new ones first: they may be the old ones), then the bytes.
L_MoveRecStr: {
    uint8_t* const a = A_;
    const uint8_t* const b = B_;
    const auto* rec = static_cast<const TPSTypeRec_Record*>(t->Types[ip->Aux]);
    for (const uint32_t at : rec->StringOffsets) {
        const StrHandle old = LoadValue<StrHandle>(a + at), now = LoadValue<StrHandle>(b + at);
        if (old == now) continue;
        StrAddRef(now);
        StrRelease(old);
    }
    if (a != b) moveBytes(a, b, rec->RealSize);
    NEXT();
}

L_FinalizeRecStr: {
    uint8_t* const a = A_;
    for (const uint32_t at : static_cast<const TPSTypeRec_Record*>(t->Types[ip->Aux])->StringOffsets) {
        const StrHandle h = LoadValue<StrHandle>(a + at);
        StoreValue<StrHandle>(a + at, 0);
        StrRelease(h);
    }
    NEXT();
}

// Variants holding a number (or nothing) or a string copy and release
// without a call out, and cannot fail: here. Any other kind takes the
// general op.
L_MoveVar: {
    uint8_t* a = A_;
    const uint8_t* b = B_;
    if (!plainOrStringVariant(a) || !plainOrStringVariant(b)) goto L_Assign;
    // The bytes are the value, with a string's count taken before the old
    // string (which may be the same) is let go.
    uint8_t bytes[sizeof(Variant)];
    std::memcpy(bytes, b, sizeof bytes);
    if (LoadValue<uint16_t>(bytes) == varString) StrAddRef(LoadValue<StrHandle>(bytes + VariantPayloadOffset));
    if (LoadValue<uint16_t>(a) == varString) StrRelease(LoadValue<StrHandle>(a + VariantPayloadOffset));
    std::memcpy(a, bytes, sizeof bytes);
    NEXT();
}

L_FinalizeVar: {
    uint8_t* a = A_;
    if (!plainOrStringVariant(a)) goto L_Finalize;
    const uint16_t kind = LoadValue<uint16_t>(a);
    if (kind == varString) StrRelease(LoadValue<StrHandle>(a + VariantPayloadOffset));
    if (kind != varEmpty) std::memset(a, 0, sizeof(Variant));  // a number holds nothing to release
    NEXT();
}

// Dynamic arrays whose old value's release frees nothing (nil, or held
// elsewhere too: a count other than 1): the counts here, as the general
// ops count them. Freeing the last reference takes the general op: its
// elements may hold what the host releases.
L_MoveArr: {
    uint8_t* const a = A_;
    const DynArrHandle old = LoadValue<DynArrHandle>(a);
    if (DynArrRefCount(old) == 1) goto L_Assign;
    const DynArrHandle h = LoadValue<DynArrHandle>(B_);
    const bool live = DynArrAddRef(h);
    DynArrRelease(old);
    StoreValue<DynArrHandle>(a, live ? h : 0);
    NEXT();
}

L_FinalizeArr: {
    uint8_t* const a = A_;
    const DynArrHandle h = LoadValue<DynArrHandle>(a);
    if (DynArrRefCount(h) == 1) goto L_Finalize;
    StoreValue<DynArrHandle>(a, 0);
    DynArrRelease(h);
    NEXT();
}

L_FinalizePtr: {
    // A reference that holds no array and owns nothing releases nothing;
    // one that owns nothing lets go of its array only.
    uint8_t* a = A_;
    const uint32_t word = LoadValue<uint32_t>(a + sizeof(void*));
    if (!(word & PointerHoldsBits)) NEXT();
    SYNC_IF_CALLING_OUT();
    if (word & PointerOwnerBit)
        FinalizeValue(a, t->Types[ip->Aux]);
    else
        ReleasePointerAnchor(a);
    UNSYNC_IF_CALLING_OUT();
    NEXT();
}

L_PtrSet: {
    uint8_t* p = A_;
    uint8_t* target = B_;
    if (ip->Sub == AnchorNone || (ip->Sub == AnchorPointer && !PointerHoldsAnchor(fp + ip->C))) {
        // The slot holds nothing to release (the item was empty, or its
        // reference was found plain): the value written as it stands, the
        // target's token without owner or anchor flag.
        StoreValue<uint8_t*>(p, target);
        StoreValue<uint32_t>(p + sizeof(void*), ip->Aux);
        NEXT();
    }
    const TPSTypeRec* type = t->Types[ip->Target];
    // A reference into an array: the list of references keeps it (the
    // slot, which held nothing, cleared first).
    std::memset(p, 0, 12);
    ArrayAnchor anchor;
    if (ip->Sub == AnchorArray) {
        anchor.Block = LoadValue<DynArrHandle>(fp + ip->C);
        anchor.ElementType = t->Types[ip->Target + 1];
        if (anchor.Block != 0) {
            try {
                SetFreshArrayReference(p, target, type->Token(), anchor);
            } catch (const std::bad_alloc&) {
                EXIT();
            }
            NEXT();
        }
    } else if (ip->Sub == AnchorPointer) {
        anchor = AnchorOfPointer(fp + ip->C);
    }
    try {
        SetPointerReference(p, PointerFields{target, const_cast<TPSTypeRec*>(type), false}, anchor);
    } catch (const std::bad_alloc&) {
        EXIT();
    }
    NEXT();
}

L_PtrPlain:
    if (LoadValue<uint32_t>(A_ + sizeof(void*)) & PointerHoldsBits) EXIT();
    NEXT();

L_PtrCheck: {
    const uint8_t* p = A_;
    uint8_t* target = LoadValue<uint8_t*>(p);
    const uint32_t word = LoadValue<uint32_t>(p + sizeof(void*));
    if (!target || (word & PointerTokenMask) != ip->Aux) EXIT();
    if (ip->Sub) {
        // A global pointer: its target into a frame word (never one into an
        // array: that one the byte interpreter follows).
        if (word & PointerAnchorBit) EXIT();
        StoreValue<uint8_t*>(B_, target);
    }
    NEXT();
}

L_Compare: {
    const TPSTypeRec* const* types = t->Types.data() + ip->Aux;
    SYNC_IF_CALLING_OUT();
    if (!CompareValuesQuietly(X, B_, C_, A_, types[1], types[2], types[0], ip->Sub)) EXIT();
    UNSYNC_IF_CALLING_OUT();
    NEXT();
}

L_CalcVar: {
    const TPSTypeRec* const* types = t->Types.data() + ip->Aux;
    uint8_t* const a = A_;
    // An Integer or a Double by an Integer here; other numbers through the
    // shared kernel.
    const uint16_t kind = LoadValue<uint16_t>(a);
    if ((kind == varInteger || kind == varDouble) && types[1] && types[1]->BaseType == BaseTypeS32) {
        uint8_t* const payload = a + VariantPayloadOffset;
        const int32_t y = LoadValue<int32_t>(B_);
        if (kind == varInteger) {
            int32_t r;
            if (IntegerVariantResult(LoadValue<int32_t>(payload), y, ip->Sub, r)) {
                StoreValue<int32_t>(payload, r);
                NEXT();
            }
        } else {
            double r;
            if (DoubleVariantResult(LoadValue<double>(payload), y, ip->Sub, r)) {
                StoreValue<double>(payload, r);
                NEXT();
            }
        }
    } else if (CalcNumberVariantInPlace(a, B_, types[1], ip->Sub)) {
        NEXT();
    }
}
    goto L_Calc;

L_Calc: {
    const TPSTypeRec* const* types = t->Types.data() + ip->Aux;
    SYNC_IF_CALLING_OUT();
    if (!CalcValuesQuietly(X, A_, B_, types[0], types[1], ip->Sub)) EXIT();
    UNSYNC_IF_CALLING_OUT();
    NEXT();
}

L_Unary:
    SYNC_IF_CALLING_OUT();
    if (!UnaryValueQuietly(X, ip->Sub, A_, t->Types[ip->Aux])) EXIT();
    UNSYNC_IF_CALLING_OUT();
    NEXT();

L_Builtin: {
    const OpArgs& args = t->Args[ip->Aux];
    uint8_t* at[MaxBuiltinParams + 1];
    for (uint32_t k = 0; k <= MaxBuiltinParams; ++k) at[k] = operandAt(args.Mode[k], args.V[k], fp);
    if (!RunBuiltinOp(X, ip->Sub, at)) EXIT();
    NEXT();
}

L_CallPure3: {
    const OpArgs& args = t->Args[ip->Aux];
    const uint8_t booleans = ip->Sub;
    int32_t v[3];
    for (uint32_t k = 1; k <= 3; ++k) v[k - 1] = pureValueAt(booleans, k, operandAt(args.Mode[k], args.V[k], fp));
    storePureResult(booleans, operandAt(args.Mode[0], args.V[0], fp),
                    t->PureInts[ip->Target].Function(v[0], v[1], v[2]));
    NEXT();
}

L_Call: {
    CallSite& site = *reinterpret_cast<CallSite*>(uintptr_t(ip->C));
    uint8_t* const cfp = fp + site.FrameOffset;
    // The callee's frame without the items below it on the item list: its
    // translation must be there (the first call, made by the byte
    // interpreter, makes it), its parameters as it needs them (the caller's
    // shape proves that once for this site), its frame must fit on the run
    // stack. A pump or a stop is looked at here too: a recursion is a loop.
    // (A procedure's translation, once made, is its translation for good.)
    TranslatedProc* ct = site.Proven;
    if (!ct) [[unlikely]] {
        ct = static_cast<TPSInternalProcRec*>(site.Callee)->Translation.get();
        if (!ct || site.Resume == NoOp || ct->EntryAt(0) == NoOp || !shapeProvesParams(t->Shapes[site.Shape], *ct))
            EXIT();
        link(ct);
        takeProven(site, ct);
    }
    if (POLL_DUE() || size_t(S.block_.get() + S.capacity_ - cfp) < site.FrameBytes || rp >= lastReturn_)
        EXIT();
    if (site.CheckPointers)
        for (const ParamSlot& ps : ct->Params) {
            if (!ps.TargetToken) continue;
            const uint8_t* d = cfp + ps.Offset + sizeof(TPSVariant);
            if ((LoadValue<uint32_t>(d + sizeof(void*)) & PointerTokenMask) != ps.TargetToken ||
                !LoadValue<uint8_t*>(d))
                EXIT();
        }
    if (!fillPins(*ct, cfp)) EXIT();
    FastReturn& r = *rp++;
    r.Resume = code + site.Resume;
    r.T = t;
    r.Fp = fp;
    r.Site = &site;
    r.Base = base;
    ++ct->Entries;
    base += site.BaseOffset;
    t = ct;
    code = ct->Ops.data();
    fp = cfp;
    ip = site.Entry;
    DISPATCH();
}

// The procedure a procedural value holds, called as a call site of its
// own remembers its last callee (the call op proves the frame again for
// another).
L_CallVar: {
    const uint32_t procNo = LoadValue<ProcPtrValue>(A_).ProcNo;
    CallSite& site = *reinterpret_cast<CallSite*>(uintptr_t(ip->C));
    // The procedure the site called last: looked at then (a number names
    // one procedure for the whole run; 0, none, is never remembered).
    if (procNo == site.CalleeNo && procNo != 0) goto L_Call;
    // No procedure, a method of the host's or an imported routine: the
    // byte interpreter's.
    if (procNo == 0 || procNo >= X.ProcCount() || procNo == X.MainProcNo()) EXIT();
    TPSProcRec* const callee = X.GetProcRecord(procNo);
    if (!callee || callee->IsExternal()) EXIT();
    site.CalleeNo = procNo;
    if (site.Callee != callee) {
        // The last callee among the earlier ones, the new one taken from
        // them when it is there (proven for this site's shape as it was
        // then; a procedure keeps its translation once made). Taken at
        // every call where a table of procedures is called in turn: no
        // hint that it is rare, which would lay it out far from the call.
        const CallSite::Earlier last{site.Callee, site.Proven};
        CallSite::Earlier* slot = nullptr;
        for (CallSite::Earlier& e : site.Earliers)
            if (e.Callee == callee) slot = &e;
        if (!slot) {
            slot = &site.Earliers[site.NextEarlier];
            site.NextEarlier = (site.NextEarlier + 1) % CallSite::EarlierCount;
            *slot = CallSite::Earlier{callee};
        }
        site.Callee = callee;
        takeProven(site, slot->Proven);
        *slot = last;
    }
}
    goto L_Call;

L_CallNative: {
    const CallSite& site = t->Calls[ip->Aux];
    realizeCalls(rp, *t, base);
    realize(*t, fp, base, site.Shape);
    X.FCurrentPosition = site.ReturnPos;
    auto* proc = static_cast<TPSExternalProcRec*>(site.Callee);
    const uint64_t serial = X.FErrorSerial;
    const size_t count = S.items_.size();
    const bool ok = callExternal(*proc);
    // A native routine may stop or pause the run, record an error, run
    // script code of its own or change the stack: the byte interpreter's
    // loop then takes it from here. (Checked in this order: a routine that
    // unloaded the program leaves the status changed.)
    if (!ok || X.FStatus != isRunning || X.FErrorSerial != serial || X.FCurrProc != t->Proc ||
        X.FCurrStackBase != base || X.FCurrentPosition != site.ReturnPos || S.items_.size() != count || PUMP_DUE() ||
        !fillPins(*t, fp))
        return;
    unrealize(fp, base);
    NEXT();
}

L_Return: {
    // Try statements of this frame run their finally blocks first: the
    // byte interpreter does that. The main procedure's return leaves its
    // frame as it is: the byte interpreter's too (the fast tier's own call
    // is never the main procedure's).
    if (!X.FExceptionStack.empty()) {
        const TPSExceptionHandler& h = *X.FExceptionStack.back();
        if (h.Proc && (h.StackBase == base || (h.StackBase > base && h.StackBase != NoStackBase))) EXIT();
    }
    if (rp > returns_.get() + 1) {
        // Back to the fast tier's own call: the values the frame owns
        // released, the caller's frame as it was.
        if (ip->Target)
            for (const FinalItem* it = t->Finals.data() + ip->Aux, *end = it + ip->Target; it != end; ++it)
                FinalizeValue(fp + it->Offset, it->Type);
        const FastReturn& b = *--rp;
        t = b.T;
        code = t->Ops.data();
        fp = b.Fp;
        base = b.Base;
        ip = b.Resume;
        if (firstVirtual_ > rp) {
            // The caller's frame was made real meanwhile: off the list again.
            firstVirtual_ = rp;
            unrealize(fp, base);
        }
        // The callee's frame lay over the caller's pinned words.
        if (fillPins(*t, fp)) [[likely]] {
            // The pointer items the call took hold nothing to release: the
            // caller goes on past their releases.
            if (ip->H == FhFinalizePtr && ip->Target) {
                const uint32_t n = ip->Target;
                uint32_t k = 0;
                for (; k < n; ++k)
                    if (LoadValue<uint32_t>(fp + ip[k].A + sizeof(void*)) & PointerHoldsBits) break;
                if (k == n) ip += n;
            }
        } else {
            realizeCalls(rp, *t, base);
            realize(*t, fp, base, b.Site->Shape);
            // The caller goes on at its block after the call, with the
            // items the call left (the byte interpreter's return pops the
            // frame; this one has).
            X.FCurrentPosition = b.Site->ReturnPos;
            return;
        }
        DISPATCH();
    }
    // A frame the byte interpreter called: its return address is real.
    if (base == NoStackBase || base >= S.items_.size()) EXIT();
    PPSVariant raItem = S.items_[base];
    if (raItem->FType != X.ReturnAddressType()) EXIT();
    const TBTReturnAddress r = LoadValue<TBTReturnAddress>(ItemData(raItem));
    TPSInternalProcRec* callerProc = nullptr;
    if (r.ProcNo != NoProcedure) {
        TPSProcRec* caller = X.GetProcRecord(r.ProcNo);
        if (!caller || caller->IsExternal()) EXIT();
        callerProc = static_cast<TPSInternalProcRec*>(caller);
    }
    for (const FinalItem* it = t->Finals.data() + ip->Aux, *end = it + ip->Target; it != end; ++it)
        FinalizeValue(fp + it->Offset, it->Type);
    S.items_.resize(base);
    S.length_ = size_t(reinterpret_cast<uint8_t*>(raItem) - S.block_.get());
    X.SetCurrentProc(callerProc);
    X.FCurrentPosition = r.Position;
    X.FCurrStackBase = r.StackBase;
    if (!callerProc) X.FStatus = entryStatus_;  // the frame of a call made for the host
    return;
}

L_Try: {
    {  // (objects with destructors end before the indirect jump)
        const CallSite& site = t->Calls[ip->Aux];
        auto h = std::make_unique<TPSExceptionHandler>();
        h->Proc = t->Proc;
        h->StackBase = base;
        h->StackCount = uint32_t(base + 1) + site.Items;
        h->FinallyPos = site.Handlers[0];
        h->ExceptPos = site.Handlers[1];
        h->SecondFinallyPos = site.Handlers[2];
        h->EndPos = site.Handlers[3];
        X.FExceptionStack.push_back(std::move(h));
    }
    NEXT();
}

L_EndTry: {
    // The end of a section of this frame's try statement, no error
    // travelling (an except block ends its own): the ops go on where the
    // byte interpreter goes, into the statement's next block (a finally
    // block, entered once) or past the statement, when the frame has the
    // shape the ops there start from. Anything else the byte interpreter
    // ends: an error left travelling, a handler of another frame.
    const ExitRecord& e = t->Exits[ip->Exit];
    if (X.FExceptionStack.empty() || e.FixCount) goto L_Step;
    TPSExceptionHandler& h = *X.FExceptionStack.back();
    if (h.Proc != t->Proc || h.StackBase != base) goto L_Step;
    if (ip->Sub != EndExceptBlock && X.FError.Code != ErNoError) goto L_Step;
    uint32_t* next = nullptr;  // the block entered; none: the statement ends
    switch (ip->Sub) {
        case EndTryBlock:
            if (h.FinallyPos != NoHandlerPosition) next = &h.FinallyPos;
            else if (h.SecondFinallyPos != NoHandlerPosition) next = &h.SecondFinallyPos;
            break;
        case EndFinallyBlock:
        case EndExceptBlock:
            if (h.SecondFinallyPos != NoHandlerPosition) next = &h.SecondFinallyPos;
            break;
        case EndSecondFinallyBlock: break;
        default: goto L_Step;
    }
    const uint32_t pos = next ? *next : h.ReturnPos != NoHandlerPosition ? h.ReturnPos : h.EndPos;
    const uint32_t entry = t->EntryAt(pos);
    if (entry == NoOp || t->EntryShape[pos] != e.Shape || !RUNNING() || PUMP_DUE()) goto L_Step;
    if (ip->Sub == EndExceptBlock) clearError();
    // A second finally block entered from the try block: the except block
    // is not run after it.
    if (ip->Sub == EndExceptBlock || (ip->Sub == EndTryBlock && next == &h.SecondFinallyPos))
        h.ExceptPos = NoHandlerPosition;
    if (next)
        *next = NoHandlerPosition;
    else
        X.FExceptionStack.pop_back();
    ip = code + entry;
    DISPATCH();
}

    } catch (...) {
        if (ip->Exit == NoExit) throw;
        EXIT();
    }

#undef DISPATCH
#undef NEXT
#undef RUNNING
#undef PUMP_DUE
#undef POLL_DUE
#undef POLL_AT_JUMP
#undef JUMP_BY
#undef JUMP_STEP_BY
#undef JUMP_BY_COUNTING
#undef JUMP
#undef EXIT
#undef AT
#undef AT_WORD
#undef AT_MASK
#undef A_
#undef B_
#undef C_
}

template void ExecutionLoop::fastLoop<true>(FastFrame, uint32_t);
template void ExecutionLoop::fastLoop<false>(FastFrame, uint32_t);
#pragma GCC diagnostic pop
