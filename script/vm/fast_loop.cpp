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
#include "script/vm/comparison.h"
#include "script/vm/fast_code.h"
#include "script/vm/operators.h"
#include "script/vm/set_routines.h"
#include "script/vm/value_storage.h"

#include <cstring>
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

// The bytes an operand names in the frame at fp.
QM_ALWAYS_INLINE uint8_t* operandAt(uint8_t mode, int64_t v, uint8_t* fp) {
    if (mode == ModeFrame) return fp + v;
    if (mode == ModeAbs) return reinterpret_cast<uint8_t*>(intptr_t(v));
    return LoadValue<uint8_t*>(fp + int32_t(v >> 32)) + uint32_t(v);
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

// Any number kind as an extended value (ToFloat's sources).
long double loadNumber(uint8_t kind, const uint8_t* p) {
    switch (kind) {
        case BaseTypeU8: return LoadValue<uint8_t>(p);
        case BaseTypeS8: return LoadValue<int8_t>(p);
        case BaseTypeU16: return LoadValue<uint16_t>(p);
        case BaseTypeS16: return LoadValue<int16_t>(p);
        case BaseTypeU32: return LoadValue<uint32_t>(p);
        case BaseTypeS32: return LoadValue<int32_t>(p);
        case BaseTypeS64: return static_cast<long double>(LoadValue<int64_t>(p));
        case BaseTypeSingle: return LoadValue<float>(p);
        case BaseTypeDouble: return LoadValue<double>(p);
        default: return LoadExtended(p);
    }
}

// A comparison's outcome: Sub's low bits the comparison, bit 7 inverting.
template <class T>
QM_ALWAYS_INLINE bool holds(uint8_t sub, const T& a, const T& b) {
    return Relation(a, b, uint8_t(sub & 0x7F)) != ((sub & 0x80) != 0);
}

QM_ALWAYS_INLINE int compareStrings(const uint8_t* a, const uint8_t* b) {
    return StrView(LoadValue<StrHandle>(a)).compare(StrView(LoadValue<StrHandle>(b)));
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
    // No return address holds this procedure number (a program has fewer
    // procedures): a return finds no call of the fast tier's here.
    returns_[0].ProcNo = NoProcedure - 1;
    returns_[0].Position = NoProcedure - 1;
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
    return shapeHolds(f, t->EntryShape[x.FCurrentPosition]);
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

#if defined(__GNUC__)
    [[maybe_unused]] static const void* const labels[] = {
#define QM_FAST_LABEL(name, text, operands, meaning) &&L_##name,
        QM_FAST_HANDLERS(QM_FAST_LABEL)
#undef QM_FAST_LABEL
    };
#define DISPATCH()                                   \
    do {                                             \
        if constexpr (Threaded) goto* labels[ip->H]; \
        else goto dispatch;                          \
    } while (0)
#else
#define DISPATCH() goto dispatch
#endif
#define NEXT()     \
    do {           \
        ++ip;      \
        DISPATCH(); \
    } while (0)
// A jump to a block's start also looks at the status and the pump: a loop
// that never leaves the fast tier still ends before its next instruction
// when the run is stopped from outside (a signal handler), and gives way
// to the byte interpreter's loop, which calls the pump, when one is due.
// (Jumps into the middle of a block - a test translated again for an edge
// - go on at once: they reach a block's start soon.)
#define RUNNING() (*static_cast<const volatile TPSStatus*>(&X.FStatus) == isRunning)
#define PUMP_DUE() (X.PumpDue.load(std::memory_order_relaxed))
#define JUMP(index)                                                \
    do {                                                           \
        const FastOp* to_ = code + (index);                        \
        if (ip->Exit != NoExit && (!RUNNING() || PUMP_DUE())) {    \
            takeExit(*t, fp, base, ip->Exit);                      \
            return;                                                \
        }                                                          \
        ip = to_;                                                  \
        DISPATCH();                                                \
    } while (0)
// The byte interpreter runs the op's instruction (the loop that called
// this one would otherwise enter the fast tier at it again).
#define EXIT()                                \
    do {                                      \
        takeExit(*t, fp, base, ip->Exit);     \
        stepOne();                            \
        return;                               \
    } while (0)
#define AT(k, v) operandAt(ip->Mode(k), (v), fp)
#define A_ AT(0, ip->A)
#define B_ AT(1, ip->B)
#define C_ AT(2, ip->C)

    // An exception out of a handler (memory running out) gives the op's
    // instruction to the byte interpreter, which meets it again and
    // reports it; nothing of the op has happened.
    try {
    DISPATCH();

dispatch: QM_LABEL_UNUSED;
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
    takeExit(*t, fp, base, ip->Exit);
    const uint64_t serial = X.FErrorSerial;
    stepOne();
    if (X.FStatus != isRunning || X.FErrorSerial != serial || X.FCurrProc != t->Proc || X.FCurrStackBase != base)
        return;
    FastFrame here{t, fp, base};
    if (X.FCurrentPosition == ip->Aux && ip->Target != NoShape && shapeHolds(here, ip->Target)) {
        unrealize(fp, base);
        NEXT();
    }
    const uint32_t entry = t->EntryAt(X.FCurrentPosition);
    if (entry != NoOp && shapeHolds(here, t->EntryShape[X.FCurrentPosition]) && RUNNING() && !PUMP_DUE()) {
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
    JUMP(ip->Target);

L_JumpTrue:
    if (truthAt(ip->Sub, A_)) JUMP(ip->Target);
    NEXT();

L_JumpFalse:
    if (!truthAt(ip->Sub, A_)) JUMP(ip->Target);
    NEXT();

L_SetFlag:
    X.JumpFlag = truthAt(ip->Sub, A_) != (ip->Aux != 0);
    NEXT();

L_FlagGoto:
    if (X.JumpFlag) JUMP(ip->Target);
    NEXT();

// Moves of a fixed size: the two sides may be one value.
#define QM_MOVE_HANDLER(label, size)        \
    label: {                                \
        uint8_t tmp_[size];                 \
        std::memcpy(tmp_, B_, size);        \
        std::memcpy(A_, tmp_, size);        \
        NEXT();                             \
    }
    QM_MOVE_HANDLER(L_Move1, 1)
    QM_MOVE_HANDLER(L_Move2, 2)
    QM_MOVE_HANDLER(L_Move4, 4)
    QM_MOVE_HANDLER(L_Move8, 8)
    QM_MOVE_HANDLER(L_Move10, 10)
#undef QM_MOVE_HANDLER

L_MoveN:
    std::memmove(A_, B_, ip->Aux);
    NEXT();

L_Zero:
    std::memset(A_, 0, ip->Aux);
    NEXT();

L_MoveStr: {
    uint8_t* a = A_;
    StrHandle h = LoadValue<StrHandle>(a);
    StrAssign(&h, LoadValue<StrHandle>(B_));
    StoreValue<StrHandle>(a, h);
    NEXT();
}

L_Assign: {
    const TPSTypeRec* const* types = t->Types.data() + ip->Aux;
    QuietHost quiet(X);
    if (!CopyValue(&quiet, A_, B_, types[0], types[1])) EXIT();
    NEXT();
}

L_Finalize: {
    uint8_t* a = A_;
    const TPSTypeRec* type = t->Types[ip->Aux];
    if (type->BaseType == BaseTypePointer) {
        // A reference that holds no array and owns nothing releases nothing.
        if (!(LoadValue<uint32_t>(a + sizeof(void*)) & (PointerOwnerBit | PointerAnchorBit))) NEXT();
    }
    FinalizeValue(a, type);
    if (!RUNNING()) {
        // Releasing ran native code that stopped the run: the byte
        // interpreter goes on at the next instruction.
        EXIT();
    }
    NEXT();
}

L_PtrSet: {
    uint8_t* p = A_;
    uint8_t* target = B_;
    const TPSTypeRec* type = t->Types[ip->Target];
    ArrayAnchor anchor;
    if (ip->Sub == AnchorArray) {
        anchor.Block = LoadValue<DynArrHandle>(fp + ip->C);
        anchor.ElementType = t->Types[ip->Target + 1];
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

L_WidenU8:
    StoreValue<uint32_t>(A_, LoadValue<uint8_t>(B_));
    NEXT();
L_WidenS8:
    StoreValue<uint32_t>(A_, uint32_t(int32_t(LoadValue<int8_t>(B_))));
    NEXT();
L_WidenU16:
    StoreValue<uint32_t>(A_, LoadValue<uint16_t>(B_));
    NEXT();
L_WidenS16:
    StoreValue<uint32_t>(A_, uint32_t(int32_t(LoadValue<int16_t>(B_))));
    NEXT();
L_Narrow8:
    StoreValue<uint8_t>(A_, uint8_t(LoadValue<uint32_t>(B_)));
    NEXT();
L_Narrow16:
    StoreValue<uint16_t>(A_, uint16_t(LoadValue<uint32_t>(B_)));
    NEXT();
L_WidenI64:
    StoreValue<int64_t>(A_, int64_t(LoadValue<int32_t>(B_)));
    NEXT();
L_WidenU64:
    StoreValue<int64_t>(A_, int64_t(LoadValue<uint32_t>(B_)));
    NEXT();

// 32-bit operations that cannot fail: A := B (op) C, wrapping.
#define QM_I32_HANDLER(label, expr)                \
    label: {                                       \
        const uint32_t b = LoadValue<uint32_t>(B_); \
        const uint32_t c = LoadValue<uint32_t>(C_); \
        StoreValue<uint32_t>(A_, (expr));          \
        NEXT();                                    \
    }
    QM_I32_HANDLER(L_AddI32, b + c)
    QM_I32_HANDLER(L_SubI32, b - c)
    QM_I32_HANDLER(L_MulI32, b * c)
    QM_I32_HANDLER(L_AndI32, b & c)
    QM_I32_HANDLER(L_OrI32, b | c)
    QM_I32_HANDLER(L_XorI32, b ^ c)
    QM_I32_HANDLER(L_ShlI32, b << (c & 31))
    QM_I32_HANDLER(L_ShrI32, b >> (c & 31))
#undef QM_I32_HANDLER

// Division and modulo: the kernel says when the byte interpreter must run
// the instruction (and report its fault).
#define QM_DIV32_HANDLER(label, kernel, type, op)                                       \
    label: {                                                                            \
        uint32_t r;                                                                     \
        if (kernel(op, type(LoadValue<uint32_t>(B_)), type(LoadValue<uint32_t>(C_)), r) != ArithStatus::Ok) \
            EXIT();                                                                     \
        StoreValue<uint32_t>(A_, r);                                                    \
        NEXT();                                                                         \
    }
    QM_DIV32_HANDLER(L_DivS32, CalcS32, int32_t, CalcDiv)
    QM_DIV32_HANDLER(L_ModS32, CalcS32, int32_t, CalcMod)
    QM_DIV32_HANDLER(L_DivU32, CalcU32, uint32_t, CalcDiv)
    QM_DIV32_HANDLER(L_ModU32, CalcU32, uint32_t, CalcMod)
#undef QM_DIV32_HANDLER

L_AddK32:
    StoreValue<uint32_t>(A_, LoadValue<uint32_t>(B_) + ip->Aux);
    NEXT();
L_NegI32:
    StoreValue<uint32_t>(A_, 0u - LoadValue<uint32_t>(B_));
    NEXT();
L_NotI32:
    StoreValue<uint32_t>(A_, ~LoadValue<uint32_t>(B_));
    NEXT();
L_BoolNot: {
    // Target 1: the truth itself (a test made real), else its negation.
    const bool v = truthAt(ip->Sub, B_);
    storeTruth(ip->Aux, A_, ip->Target ? v : !v);
    NEXT();
}

#define QM_I64_HANDLER(label, expr)                 \
    label: {                                        \
        const uint64_t b = LoadValue<uint64_t>(B_);  \
        const uint64_t c = LoadValue<uint64_t>(C_);  \
        StoreValue<uint64_t>(A_, (expr));           \
        NEXT();                                     \
    }
    QM_I64_HANDLER(L_AddI64, b + c)
    QM_I64_HANDLER(L_SubI64, b - c)
    QM_I64_HANDLER(L_MulI64, b * c)
    QM_I64_HANDLER(L_AndI64, b & c)
    QM_I64_HANDLER(L_OrI64, b | c)
    QM_I64_HANDLER(L_XorI64, b ^ c)
#undef QM_I64_HANDLER

L_CalcI64: {
    int64_t r;
    if (CalcS64(ip->Sub, LoadValue<int64_t>(B_), LoadValue<int64_t>(C_), r) != ArithStatus::Ok) EXIT();
    StoreValue<int64_t>(A_, r);
    NEXT();
}

// Floats of one width, computed in extended precision and stored with the
// destination's range check, as the byte interpreter does.
#define QM_FLOAT_HANDLER(label, width)                                                   \
    label: {                                                                             \
        long double r;                                                                   \
        if (CalcFloat(ip->Sub, loadFloat(width, B_), loadFloat(width, C_), r) != ArithStatus::Ok || \
            FitFloat(width, r) != ArithStatus::Ok)                                       \
            EXIT();                                                                      \
        storeFloat(width, A_, r);                                                        \
        NEXT();                                                                          \
    }
    QM_FLOAT_HANDLER(L_CalcF32, 4)
    QM_FLOAT_HANDLER(L_CalcF64, 8)
    QM_FLOAT_HANDLER(L_CalcF80, 10)
#undef QM_FLOAT_HANDLER

L_ToFloat: {
    const uint32_t width = ip->Aux & 15;
    const long double v = loadNumber(uint8_t(ip->Aux >> 8), B_);
    if (FitFloat(width, v) != ArithStatus::Ok) EXIT();
    storeFloat(width, A_, v);
    NEXT();
}

L_NegF: {
    uint8_t* a = A_;
    const uint8_t* b = B_;
    switch (ip->Aux) {
        case 4: StoreValue<float>(a, -LoadValue<float>(b)); break;
        case 8: StoreValue<double>(a, -LoadValue<double>(b)); break;
        default: StoreExtended(a, -LoadExtended(b)); break;
    }
    NEXT();
}

L_CmpS32:
    storeTruth(ip->Aux & 0xFF, A_, holds(ip->Sub, LoadValue<int32_t>(B_), LoadValue<int32_t>(C_)));
    NEXT();
L_CmpU32:
    storeTruth(ip->Aux & 0xFF, A_, holds(ip->Sub, LoadValue<uint32_t>(B_), LoadValue<uint32_t>(C_)));
    NEXT();
L_CmpI64:
    storeTruth(ip->Aux & 0xFF, A_, holds(ip->Sub, LoadValue<int64_t>(B_), LoadValue<int64_t>(C_)));
    NEXT();
L_CmpF: {
    const uint32_t w = (ip->Aux >> 8) & 0xFF;
    storeTruth(ip->Aux & 0xFF, A_, holds(ip->Sub, loadFloat(w, B_), loadFloat(w, C_)));
    NEXT();
}
L_CmpStr:
    storeTruth(ip->Aux & 0xFF, A_, holds(ip->Sub, compareStrings(B_, C_), 0));
    NEXT();

L_JumpS32:
    if (holds(ip->Sub, LoadValue<int32_t>(B_), LoadValue<int32_t>(C_))) JUMP(ip->Target);
    NEXT();
L_JumpU32:
    if (holds(ip->Sub, LoadValue<uint32_t>(B_), LoadValue<uint32_t>(C_))) JUMP(ip->Target);
    NEXT();
L_JumpI64:
    if (holds(ip->Sub, LoadValue<int64_t>(B_), LoadValue<int64_t>(C_))) JUMP(ip->Target);
    NEXT();
L_JumpF: {
    const uint32_t w = (ip->Aux >> 8) & 0xFF;
    if (holds(ip->Sub, loadFloat(w, B_), loadFloat(w, C_))) JUMP(ip->Target);
    NEXT();
}
L_JumpStr:
    if (holds(ip->Sub, compareStrings(B_, C_), 0)) JUMP(ip->Target);
    NEXT();

L_Compare: {
    const TPSTypeRec* const* types = t->Types.data() + ip->Aux;
    if (!CompareValuesQuietly(X, B_, C_, A_, types[1], types[2], types[0], ip->Sub)) EXIT();
    NEXT();
}

L_Calc: {
    const TPSTypeRec* const* types = t->Types.data() + ip->Aux;
    if (!CalcValuesQuietly(X, A_, B_, types[0], types[1], ip->Sub)) EXIT();
    NEXT();
}

L_Unary:
    if (!UnaryValueQuietly(X, ip->Sub, A_, t->Types[ip->Aux])) EXIT();
    NEXT();

L_ConcatStr: {
    uint8_t* a = A_;
    const uint8_t* b = B_;
    const StrHandle tail = LoadValue<StrHandle>(C_);
    if (a == b) {
        // In place when the destination is its text's only holder (s := s
        // + x), so a string built by appending grows geometrically.
        StrHandle h = LoadValue<StrHandle>(a);
        StrAppend(&h, tail);
        StoreValue<StrHandle>(a, h);
    } else {
        const StrHandle joined = StrConcat(LoadValue<StrHandle>(b), tail);
        const StrHandle old = LoadValue<StrHandle>(a);
        StoreValue<StrHandle>(a, joined);
        StrRelease(old);
    }
    NEXT();
}

L_ElemStatic: {
    const uint32_t index = LoadValue<uint32_t>(C_);
    if (index >= ip->Target) EXIT();
    StoreValue<uint8_t*>(A_, B_ + size_t(index) * ip->Aux);
    NEXT();
}

L_ElemDyn: {
    const uint32_t index = LoadValue<uint32_t>(C_);
    const DynArrHandle h = LoadValue<DynArrHandle>(B_);
    uint32_t length;
    uint8_t* data = DynArrView(h, length);
    if (index >= length) EXIT();
    uint8_t* a = A_;
    StoreValue<uint8_t*>(a, data + size_t(index) * ip->Aux);
    StoreValue<DynArrHandle>(a + 8, h);
    NEXT();
}

L_SetIn: {
    const uint32_t e = LoadValue<uint32_t>(B_);
    if (e >= ip->Aux) EXIT();
    storeTruth(ip->Sub, A_, SetHasBit(e, C_));
    NEXT();
}

L_SetOp: {
    uint8_t r[MaxSetBits / 8];
    const uint32_t n = ip->Aux;
    std::memcpy(r, B_, n);
    switch (ip->Sub) {
        case CalcAdd: SetUnionBytes(r, C_, n); break;
        case CalcSub: SetDifferenceBytes(r, C_, n); break;
        default: SetIntersectionBytes(r, C_, n); break;
    }
    std::memcpy(A_, r, n);
    NEXT();
}

L_SetCmp: {
    const uint32_t n = ip->Aux & 0xFFFFFF;
    const uint8_t* b = B_;
    const uint8_t* c = C_;
    bool v;
    switch (ip->Sub) {
        case CompareGreaterEqual: v = SetIsSubset(c, b, n); break;
        case CompareLessEqual: v = SetIsSubset(b, c, n); break;
        case CompareNotEqual: v = !SetEquals(b, c, n); break;
        default: v = SetEquals(b, c, n); break;
    }
    storeTruth(ip->Aux >> 24, A_, v);
    NEXT();
}

L_Builtin: {
    const OpArgs& args = t->Args[ip->Aux];
    uint8_t* at[MaxBuiltinParams + 1];
    for (uint32_t k = 0; k <= MaxBuiltinParams; ++k) at[k] = operandAt(args.Mode[k], args.V[k], fp);
    if (!RunBuiltinOp(X, ip->Sub, at)) EXIT();
    NEXT();
}

L_Call: {
    const CallSite& site = t->Calls[ip->Aux];
    // The frame's items made real: the callee's frame lies above them.
    realize(*t, fp, base, site.Shape);
    if (S.capacity_ - S.length_ < ReturnItemSize) EXIT();  // the byte interpreter reports it
    TPSInternalProcRec* const callee = static_cast<TPSInternalProcRec*>(site.Callee);
    const uint32_t count = uint32_t(S.items_.size());
    uint8_t* const at = S.block_.get() + S.length_;
    uint8_t* const cfp = at + ReturnItemSize;
    S.items_.push_back(reinterpret_cast<PPSVariant>(at));
    S.length_ += ReturnItemSize;
    reinterpret_cast<PPSVariant>(at)->FType = X.ReturnAddressType();
    TBTReturnAddress ra;
    ra.ProcNo = site.CallerNo;
    ra.Position = site.ReturnPos;
    ra.StackBase = base;
    StoreValue(at + sizeof(TPSVariant), ra);
    X.FCurrStackBase = count;
    X.SetCurrentProc(callee);
    X.FCurrentPosition = 0;
    // The callee's translation, and its frame: parameters as it needs them.
    TranslatedProc* ct = callee->Translation ? callee->Translation.get() : translation(callee);
    if (!ct) return;
    FastFrame cf;
    if (!fastFrame(ct, count, cf)) return;
    const uint32_t entry = ct->EntryAt(0);
    if (entry == NoOp || site.Resume == NoOp || !RUNNING()) return;
    FastReturn& r = *rp++;
    r.Resume = code + site.Resume;
    r.T = t;
    r.Fp = fp;
    r.ProcNo = ra.ProcNo;
    r.Position = ra.Position;
    r.Base = base;
    ++ct->Entries;
    t = ct;
    code = ct->Ops.data();
    fp = cfp;
    base = count;
    ip = code + entry;
    DISPATCH();
}

L_CallNative: {
    const CallSite& site = t->Calls[ip->Aux];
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
        X.FCurrStackBase != base || X.FCurrentPosition != site.ReturnPos || S.items_.size() != count || PUMP_DUE())
        return;
    unrealize(fp, base);
    NEXT();
}

L_Return: {
    // Try statements of this frame run their finally blocks first: the
    // byte interpreter does that. The main procedure's return leaves its
    // frame as it is: the byte interpreter's too.
    if (!X.FExceptionStack.empty()) {
        const TPSExceptionHandler& h = *X.FExceptionStack.back();
        if (h.Proc && (h.StackBase == base || (h.StackBase > base && h.StackBase != NoStackBase))) EXIT();
    }
    if (base == NoStackBase || base >= S.items_.size()) EXIT();
    PPSVariant raItem = S.items_[base];
    if (raItem->FType != X.ReturnAddressType()) EXIT();
    const TBTReturnAddress r = LoadValue<TBTReturnAddress>(ItemData(raItem));
    const FastReturn& b = rp[-1];
    const bool back = b.ProcNo == r.ProcNo && b.Base == r.StackBase && b.Position == r.Position;
    TPSInternalProcRec* callerProc = nullptr;
    if (back) {
        callerProc = b.T->Proc;
    } else if (r.ProcNo != NoProcedure) {
        TPSProcRec* caller = X.GetProcRecord(r.ProcNo);
        if (!caller || caller->IsExternal()) EXIT();
        callerProc = static_cast<TPSInternalProcRec*>(caller);
    }
    // The values the frame owns released, then the frame dropped.
    for (const FinalItem* it = t->Finals.data() + ip->Aux, *end = it + ip->Target; it != end; ++it)
        FinalizeValue(fp + it->Offset, it->Type);
    S.items_.resize(base);
    S.length_ = size_t(reinterpret_cast<uint8_t*>(raItem) - S.block_.get());
    X.SetCurrentProc(callerProc);
    X.FCurrentPosition = r.Position;
    X.FCurrStackBase = base = r.StackBase;
    if (!callerProc) {
        X.FStatus = entryStatus_;  // the frame of a call made for the host
        return;
    }
    if (!back || X.FStatus != isRunning) {
        // Back to a caller the byte interpreter runs (its items are real).
        rp = returns_.get() + 1;
        return;
    }
    --rp;
    t = b.T;
    code = t->Ops.data();
    fp = b.Fp;
    unrealize(fp, base);
    ip = b.Resume;
    if (PUMP_DUE()) {
        // The caller's block starts at the resumption: its state is real.
        const uint32_t pos = r.Position;
        const uint32_t entry = t->EntryAt(pos);
        if (entry != NoOp) {
            realize(*t, fp, base, t->EntryShape[pos]);
            X.FCurrentPosition = pos;
            return;
        }
    }
    DISPATCH();
}

L_Try: {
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
    NEXT();
}

L_EndTry:
    // The byte interpreter ends the section (it knows where to go on).
    goto L_Step;

L_ForStep:
L_LoadElem32:
L_StoreElem32:
    EXIT();
    } catch (...) {
        if (ip->Exit == NoExit) throw;
        EXIT();
    }

#undef DISPATCH
#undef NEXT
#undef RUNNING
#undef PUMP_DUE
#undef JUMP
#undef EXIT
#undef AT
#undef A_
#undef B_
#undef C_
}

template void ExecutionLoop::fastLoop<true>(FastFrame, uint32_t);
template void ExecutionLoop::fastLoop<false>(FastFrame, uint32_t);
