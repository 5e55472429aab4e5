// The fast tier of the execution loop: runs translated procedures
// (fast_code.h) with direct-threaded dispatch, keeping the executer's
// state as the byte interpreter would have it at every op boundary.
//
// The executer's procedure and stack base are kept current at every call
// and return; the position is written only where control leaves the ops
// (the byte interpreter, native routines, the line hook, an exit). The run
// stack is pushed and popped in place for the temporaries the ops keep;
// fused ops keep theirs in locals.
//
// Leaving: the loop returns to the byte interpreter's loop (Run) whenever
// the state is not one it has proven: a frame or position it was not
// translated for, a changed status, a recorded error.
#include "script/vm/execution_loop_detail.h"

#include "core/exceptions.h"
#include "core/handle_tables.h"
#include "core/string_store.h"
#include "script/vm/comparison.h"
#include "script/vm/set_routines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

bool switchDispatch = false;

// Labels that one instantiation of the loop does not jump to.
#if defined(__GNUC__)
#define QM_LABEL_UNUSED __attribute__((unused))
#define QM_ALWAYS_INLINE inline __attribute__((always_inline))
#define QM_NOINLINE __attribute__((noinline))
#else
#define QM_LABEL_UNUSED
#define QM_ALWAYS_INLINE inline
#define QM_NOINLINE
#endif

// The return address's item: head and 12 bytes of data, aligned.
constexpr uint32_t ReturnItemSize = uint32_t(StackItemSizeFor(12));

inline uint64_t loadExt(uint8_t kind, const uint8_t* p) {
    switch (kind) {
        case BaseTypeU8: return LoadValue<uint8_t>(p);
        case BaseTypeS8: return uint64_t(int64_t(LoadValue<int8_t>(p)));
        case BaseTypeU16: return LoadValue<uint16_t>(p);
        case BaseTypeS16: return uint64_t(int64_t(LoadValue<int16_t>(p)));
        case BaseTypeU32: return LoadValue<uint32_t>(p);
        case BaseTypeS32: return uint64_t(int64_t(LoadValue<int32_t>(p)));
        default: return LoadValue<uint64_t>(p);
    }
}

inline void storeTrunc(uint32_t width, uint8_t* p, uint64_t v) {
    if (width == 1) {  // a Boolean, mostly
        *p = uint8_t(v);
        return;
    }
    switch (width) {
        case 1: StoreValue<uint8_t>(p, uint8_t(v)); break;
        case 2: StoreValue<uint16_t>(p, uint16_t(v)); break;
        case 4: StoreValue<uint32_t>(p, uint32_t(v)); break;
        default: StoreValue<uint64_t>(p, v); break;
    }
}

inline bool truthAt(uint32_t width, const uint8_t* p) {
    switch (width) {
        case 1: return LoadValue<uint8_t>(p) != 0;
        case 2: return LoadValue<uint16_t>(p) != 0;
        default: return LoadValue<uint32_t>(p) != 0;
    }
}

inline long double loadFloat(uint8_t baseType, const uint8_t* p) {
    switch (baseType) {
        case BaseTypeSingle: return LoadValue<float>(p);
        case BaseTypeDouble: return LoadValue<double>(p);
        case BaseTypeExtended: return LoadExtended(p);
        case BaseTypeU32: return static_cast<long double>(LoadValue<uint32_t>(p));
        default: return static_cast<long double>(int64_t(loadExt(baseType, p)));
    }
}

using comparison_detail::relation;

// d (calculation) s on 32-bit integers, wrapping; false where the byte
// interpreter must report the fault instead (division by zero, the most
// negative value divided by -1).
inline bool calc32(uint8_t calculation, bool isSigned, uint32_t d, uint32_t s, uint32_t& r) {
    switch (calculation) {
        case CalcAdd: r = d + s; return true;
        case CalcSub: r = d - s; return true;
        case CalcMul: r = d * s; return true;
        case CalcDiv:
            if (s == 0 || (isSigned && d == 0x80000000u && s == 0xFFFFFFFFu)) return false;
            r = isSigned ? uint32_t(int32_t(d) / int32_t(s)) : d / s;
            return true;
        case CalcMod:
            if (s == 0) return false;
            r = isSigned ? (s == 0xFFFFFFFFu ? 0 : uint32_t(int32_t(d) % int32_t(s))) : d % s;
            return true;
        case CalcShl: r = d << (s & 31); return true;
        case CalcShr: r = d >> (s & 31); return true;
        case CalcAnd: r = d & s; return true;
        case CalcOr: r = d | s; return true;
        default: r = d ^ s; return true;
    }
}

// The comparison of a compare op (Aux: left kind, right kind), one family
// of operand kinds per handler.
enum class CmpFamily { Int32, Int64, Float, String };

template <CmpFamily F>
QM_ALWAYS_INLINE bool compareOp(const FastOp& op, const uint8_t* l, const uint8_t* r) {
    const uint8_t lk = uint8_t(op.Aux), rk = uint8_t(op.Aux >> 8);
    if constexpr (F == CmpFamily::Int32) {
        uint32_t a, b;
        if (op.Flags & FlagWide32) {
            a = LoadValue<uint32_t>(l);
            b = LoadValue<uint32_t>(r);
            if (op.Flags & FlagCalcRight) b = (op.Flags & FlagCalcSub) ? b - op.Aux2 : b + op.Aux2;
        } else {
            a = uint32_t(loadExt(lk, l));
            b = uint32_t(loadExt(rk, r));
        }
        return (op.Flags & FlagSigned) ? relation(int32_t(a), int32_t(b), op.Sub) : relation(a, b, op.Sub);
    } else if constexpr (F == CmpFamily::Int64) {
        return relation(int64_t(loadExt(lk, l)), int64_t(loadExt(rk, r)), op.Sub);
    } else if constexpr (F == CmpFamily::Float) {
        return relation(loadFloat(lk, l), loadFloat(rk, r), op.Sub);
    } else {
        return relation(StrView(LoadValue<StrHandle>(l)).compare(StrView(LoadValue<StrHandle>(r))), 0, op.Sub);
    }
}

// The value of an index variable as the element instruction reads it.
inline uint32_t readIndexValue(uint8_t kind, const uint8_t* p) {
    switch (kind) {
        case BaseTypeU8: return LoadValue<uint8_t>(p);
        case BaseTypeS8: return uint32_t(int32_t(LoadValue<int8_t>(p)));
        case BaseTypeU16: return LoadValue<uint16_t>(p);
        case BaseTypeS16: return uint32_t(int32_t(LoadValue<int16_t>(p)));
        default: return LoadValue<uint32_t>(p);
    }
}

// The index of a selection: its constant, or its variable's value as the
// element instruction reads it, less the bias.
QM_ALWAYS_INLINE uint32_t stepIndex(const PathStep& step, uint8_t* fp) {
    if (step.IndexMode == ModeNone) return step.Offset;
    const uint8_t* at = step.IndexMode == ModeAbs ? reinterpret_cast<const uint8_t*>(intptr_t(step.IndexPayload))
                                                  : fp + step.IndexPayload;
    const uint32_t value = step.IndexKind == BaseTypeS32 || step.IndexKind == BaseTypeU32
                               ? LoadValue<uint32_t>(at)
                               : readIndexValue(step.IndexKind, at);
    return value - step.Bias;
}

// One selection of a path at p; nullptr when the index is out of range.
QM_ALWAYS_INLINE uint8_t* selectElement(const PathStep& step, uint8_t* p, uint8_t* fp) {
    p += step.PreOffset;
    const uint32_t i = stepIndex(step, fp);
    if (step.Kind == StepStatic) {
        if (i >= step.Count) return nullptr;
        return p + size_t(i) * step.ElemSize;
    }
    const DynArrHandle h = LoadValue<DynArrHandle>(p);
    if (h != step.CachedArray || step.CachedChanges != DynArrChangeCount) {
        step.CachedData = DynArrView(h, step.CachedLength);
        step.CachedArray = h;
        step.CachedChanges = DynArrChangeCount;
    }
    if (i >= step.CachedLength) return nullptr;
    return step.CachedData + size_t(i) * step.ElemSize;
}

// The address of a value operand (ModeAbs or ModeFrame), without a branch.
QM_ALWAYS_INLINE uint8_t* valueAt(uint8_t mode, int64_t payload, uint8_t* fp) {
    return reinterpret_cast<uint8_t*>(intptr_t(payload) + (mode == ModeFrame ? reinterpret_cast<intptr_t>(fp) : 0));
}

// Where an index variable of a PathStatic32 step is.
QM_ALWAYS_INLINE const uint8_t* indexAt(const PathStep& step, uint8_t* fp) {
    return valueAt(step.IndexMode, step.IndexPayload, fp);
}

// The selections of a PathStatic32 path from its base p: one unsigned
// bounds check per index, the constant offsets folded into one.
QM_ALWAYS_INLINE uint8_t* selectStatic32(const FastPath& path, uint8_t* p, uint8_t* fp) {
    const PathStep* step = path.Steps;
    const uint32_t i = LoadValue<uint32_t>(indexAt(step[0], fp)) - step[0].Bias;
    if (i >= step[0].Count) return nullptr;
    size_t offset = path.Fold + size_t(i) * step[0].ElemSize;
    if (path.StepCount == 2) {
        const uint32_t j = LoadValue<uint32_t>(indexAt(step[1], fp)) - step[1].Bias;
        if (j >= step[1].Count) return nullptr;
        return p + offset + size_t(j) * step[1].ElemSize;
    }
    for (uint32_t n = 1; n < path.StepCount; ++n) {
        const uint32_t j = LoadValue<uint32_t>(indexAt(step[n], fp)) - step[n].Bias;
        if (j >= step[n].Count) return nullptr;
        offset += size_t(j) * step[n].ElemSize;
    }
    return p + offset;
}

// The base of a path: its value's address, or the target of the pointer
// item there (nullptr when nil or of another type).
QM_ALWAYS_INLINE uint8_t* pathBase(const FastPath& path, uint8_t* fp) {
    uint8_t* p = valueAt(path.BaseMode, path.BasePayload, fp);
    if (path.BaseDeref) {
        auto* target = LoadValue<uint8_t*>(p);
        const uint32_t word = LoadValue<uint32_t>(p + sizeof(void*));
        if (!target) return nullptr;
        if (path.BaseToken && (word & ~PointerOwnerBit) != path.BaseToken) return nullptr;
        p = target;
    }
    return p;
}

// The address a PathStatic32 path leads to; nullptr when a guard fails.
QM_ALWAYS_INLINE uint8_t* evalStatic32(int64_t address, uint8_t* fp) {
    const FastPath& path = *reinterpret_cast<const FastPath*>(intptr_t(address));
    uint8_t* p = pathBase(path, fp);
    return p ? selectStatic32(path, p, fp) : nullptr;
}

// Whether 32-bit a and b stand in the relation (comparison 0..5).
QM_ALWAYS_INLINE bool holds32(uint8_t comparison, bool isSigned, uint32_t a, uint32_t b) {
    return isSigned ? relation(int32_t(a), int32_t(b), comparison) : relation(a, b, comparison);
}

// The address a path leads to; nullptr when a guard fails (a nil or
// unexpected pointer target, an index out of range).
QM_ALWAYS_INLINE uint8_t* evalPath(int64_t address, uint8_t* fp) {
    const FastPath& path = *reinterpret_cast<const FastPath*>(intptr_t(address));
    // (pathBase spelled out, with the field of a pointer's target inside
    // its branch: written through pathBase, g++ lays the handlers that use
    // this out worse, costing the record updates about 2% more.)
    uint8_t* p = path.BaseMode == ModeAbs ? reinterpret_cast<uint8_t*>(intptr_t(path.BasePayload)) : fp + path.BasePayload;
    if (path.BaseDeref) {
        auto* target = LoadValue<uint8_t*>(p);
        const uint32_t word = LoadValue<uint32_t>(p + sizeof(void*));
        if (!target) return nullptr;
        if (path.BaseToken && (word & ~PointerOwnerBit) != path.BaseToken) return nullptr;
        p = target;
        // A field of what the pointer refers to (a loop's bound, often).
        if (path.StepCount == 0) return p + path.Tail;
    }
    if (path.Shape == PathStatic32) return selectStatic32(path, p, fp);
    const PathStep* step = path.Steps;
    if (path.Shape == PathDynamic32) {
        const uint32_t i = LoadValue<uint32_t>(indexAt(*step, fp)) - step->Bias;
        const DynArrHandle h = LoadValue<DynArrHandle>(p + step->PreOffset);
        if (h != step->CachedArray || step->CachedChanges != DynArrChangeCount) {
            step->CachedData = DynArrView(h, step->CachedLength);
            step->CachedArray = h;
            step->CachedChanges = DynArrChangeCount;
        }
        if (i >= step->CachedLength) return nullptr;
        return step->CachedData + size_t(i) * step->ElemSize + path.Tail;
    }
    switch (path.StepCount) {
        case 0: break;
        case 1:
            if (!(p = selectElement(step[0], p, fp))) return nullptr;
            break;
        case 2:
            if (!(p = selectElement(step[0], p, fp))) return nullptr;
            if (!(p = selectElement(step[1], p, fp))) return nullptr;
            break;
        default:
            for (uint32_t n = 0; n < path.StepCount; ++n)
                if (!(p = selectElement(step[n], p, fp))) return nullptr;
            break;
    }
    return p + path.Tail;
}

// The address of an operand; nullptr where a guard fails (RESOLVE's
// function form).
inline uint8_t* operandAt(uint8_t mode, int64_t payload, uint8_t* fp) {
    if (mode == ModeAbs || mode == ModeFrame) return valueAt(mode, payload, fp);
    if (mode == ModeDeref) return LoadValue<uint8_t*>(fp + payload);
    return evalPath(payload, fp);
}

// An if statement's test of two 32-bit values l and r (comparison Sub,
// signed when Flags says so): the jump flag := the relation holds as the
// sense bit says; true when the op jumps.
QM_ALWAYS_INLINE bool ifTest32(const FastOp& op, const uint8_t* l, const uint8_t* r, bool& jumpFlag) {
    const bool holds = holds32(op.Sub, op.Flags & FlagSigned, LoadValue<uint32_t>(l), LoadValue<uint32_t>(r));
    jumpFlag = holds == ((op.Flags & FlagSense) != 0);
    return jumpFlag;
}

// How a ForStepTest32 op's loop ended.
enum class ScanExit : uint8_t {
    LoopDone,       // the back edge fell through: go on after it
    BodyEntered,    // the test fell through: go on after the test
    StepFails,      // a guard of the back edge failed (nothing of it happened)
    TestFails,      // a guard of the test failed (nothing of it happened)
    StoppedAtTest,  // the run was stopped at the back edge's jump to the test
    Continue,       // (a pass of the loop: the loop goes on)
};

// A 32-bit relation as a mask over the three outcomes of comparing a
// with b (bit 0: a < b, bit 1: a = b, bit 2: a > b), so a loop can test it
// without a branch on the comparison. Comparisons 0..5 as relation()
// reads them (anything above 5 is =).
constexpr uint8_t RelationMasks[6] = {6, 3, 4, 1, 5, 2};
QM_ALWAYS_INLINE uint32_t relationMask(uint8_t comparison) {
    return RelationMasks[comparison > 5 ? 5 : comparison];
}
// The outcome's bit number; signed operands are compared with their sign
// bits flipped (`flip` 0x80000000), unsigned ones as they are (`flip` 0).
QM_ALWAYS_INLINE uint32_t outcome(uint32_t a, uint32_t b, uint32_t flip) {
    a ^= flip;
    b ^= flip;
    return uint32_t(a >= b) + uint32_t(a > b);
}

// The value of an element as the load reads it: Elem the element's C++
// type (uint32_t for both 32-bit kinds), or void for `kind` read at run
// time.
template <class Elem>
QM_ALWAYS_INLINE uint32_t readElement(uint8_t kind, const uint8_t* p) {
    if constexpr (std::is_void_v<Elem>) {
        return kind == BaseTypeU32 || kind == BaseTypeS32 ? LoadValue<uint32_t>(p) : readIndexValue(kind, p);
    } else {
        return uint32_t(int32_t(LoadValue<Elem>(p)));
    }
}

// Resolves what the loop of ForStepTest32 op `step` works with in the
// frame at fp, but for the pointers it follows (followScan).
void buildScan(ScanSetup& s, const FastOp* step, const FastOp* test, uint8_t* fp) {
    s.R = valueAt(step->MA, step->A, fp);
    s.V = valueAt(step->MB, step->B, fp);
    s.Width = step->Aux >> 16;
    s.K = !(step->Flags & FlagCalcRight) ? 0 : (step->Flags & FlagCalcSub) ? 0 - step->Aux2 : step->Aux2;
    s.Delta = (step->Sub & 16) ? ~0u : 1u;
    // The relations as masks, each test's sense folded into it.
    s.StepFlip = (step->Flags & FlagSigned) ? 0x80000000u : 0;
    s.StepMask = relationMask(step->Sub & 15);
    s.StepGoes = (step->Flags & FlagSense) ? s.StepMask : ~s.StepMask & 7;
    s.TestFlip = (test->Flags & FlagSigned) ? 0x80000000u : 0;
    const uint32_t testMask = relationMask(test->Sub);
    s.TestGoes = (test->Flags & FlagSense) ? testMask : ~testMask & 7;
    // The limit: a value, a field of a pointer's target (a loop up to
    // `level.fieldy - 1`), or any other operand, resolved on every pass.
    s.LimitFixed = false;
    s.LimitAt = nullptr;
    s.LimitPath = nullptr;
    if (step->MC == ModeAbs || step->MC == ModeFrame) {
        s.LimitFixed = true;
        s.LimitAt = valueAt(step->MC, step->C, fp);
    } else if (step->MC == ModePath) {
        const FastPath& lp = *reinterpret_cast<const FastPath*>(intptr_t(step->C));
        if (lp.BaseDeref && lp.StepCount == 0) {
            s.LimitFixed = true;
            s.LimitPath = &lp;
        }
    }
    // The test.
    const FastPath& path = *reinterpret_cast<const FastPath*>(intptr_t(test->B));
    s.Path = &path;
    s.Base = nullptr;
    const bool load = test->H == FhLoadJumpIf32;
    s.Loaded = load ? valueAt(test->MA, test->A, fp) : nullptr;
    s.Kind = load ? uint8_t(test->Aux) : uint8_t(BaseTypeU32);
    s.Right = valueAt(test->MC, test->C, fp);
    const PathStep* const steps = path.Steps;
    s.Grid = path.StepCount == 2;
    s.Index0 = indexAt(steps[0], fp);
    s.Index1 = s.Grid ? indexAt(steps[1], fp) : s.Index0;
    s.Bias0 = steps[0].Bias;
    s.Count0 = steps[0].Count;
    s.Size0 = steps[0].ElemSize;
    s.Bias1 = s.Grid ? steps[1].Bias : 0;
    s.Count1 = s.Grid ? steps[1].Count : 0;
    s.Size1 = s.Grid ? steps[1].ElemSize : 0;
    // The tail's ops lie between the test's target and the back edge.
    s.TailCount = 0;
    const FastOp* const code = test - step->Target;
    for (const FastOp* op = code + test->Target; op < step && s.TailCount < MaxScanTail; ++op)
        s.Tail[s.TailCount++] = {valueAt(op->MA, op->A, fp), valueAt(op->MB, op->B, fp), op->H == FhCalcSub32 ? ~0u : 0u};
}

// Follows the pointers of a scan's limit and path, as they are now: a
// guard that fails leaves nullptr.
QM_ALWAYS_INLINE void followScan(ScanSetup& s, uint8_t* fp) {
    if (s.LimitPath) {
        const uint8_t* base = pathBase(*s.LimitPath, fp);
        s.LimitAt = base ? base + s.LimitPath->Tail : nullptr;
    }
    s.Base = pathBase(*s.Path, fp);
    if (s.Base) s.Base += s.Path->Fold;
}

// One pass of a ForStepTest32 loop; ScanExit::Continue when the loop goes
// on. Fast: a path of two selections whose base is there and a limit at
// a fixed place, with elements of type Elem; otherwise (Elem void) every
// shape, each guard looked at where its op would.
//
// While the loop goes on, every pass stores the same into the loop's
// Boolean (the value that jumps) and into the jump flag (set): only the
// First pass of a run of passes stores them, and the pass that leaves the
// loop stores what differs. (No op of the loop reads them, and no tail op
// can write them: they are no 32-bit variables of the script.)
//
// A Fast loop keeps the row (the first selection) while the first index
// stays as it was.
struct ScanRow {
    uint32_t Index;      // the first index variable's value it was selected by
    const uint8_t* At;   // the row
};

template <class Elem, bool Fast, bool First>
QM_ALWAYS_INLINE ScanExit scanPass(const ScanSetup& s, ScanRow& row, const FastOp* step, uint8_t* fp,
                                   const volatile TPSStatus* running, const std::atomic<bool>& pumpDue,
                                   bool& jumpFlag) {
    const uint8_t* y = Fast || s.LimitFixed ? s.LimitAt : operandAt(step->MC, step->C, fp);
    if (!Fast && !y) return ScanExit::StepFails;
    const uint32_t a = LoadValue<uint32_t>(s.V);
    const uint32_t stepOutcome = outcome(a, LoadValue<uint32_t>(y) + s.K, s.StepFlip);
    StoreValue<uint32_t>(s.V, a + s.Delta);
    if (!((s.StepGoes >> stepOutcome) & 1)) {
        storeTrunc(s.Width, s.R, (s.StepMask >> stepOutcome) & 1);
        return ScanExit::LoopDone;
    }
    if constexpr (First) storeTrunc(s.Width, s.R, (s.StepMask >> stepOutcome) & 1);
    if (*running != isRunning || pumpDue.load(std::memory_order_relaxed)) [[unlikely]]
        return ScanExit::StoppedAtTest;
    const uint8_t* l;
    if (Fast) {
        const uint32_t x = LoadValue<uint32_t>(s.Index0), j = LoadValue<uint32_t>(s.Index1) - s.Bias1;
        if (x != row.Index) [[unlikely]] {
            const uint32_t i = x - s.Bias0;
            if (i >= s.Count0) return ScanExit::TestFails;
            row = {x, s.Base + size_t(i) * s.Size0};
        }
        if (j >= s.Count1) return ScanExit::TestFails;
        l = row.At + size_t(j) * s.Size1;
    } else if (s.Grid) {
        const uint32_t i = LoadValue<uint32_t>(s.Index0) - s.Bias0, j = LoadValue<uint32_t>(s.Index1) - s.Bias1;
        if (!s.Base || i >= s.Count0 || j >= s.Count1) return ScanExit::TestFails;
        l = s.Base + size_t(i) * s.Size0 + size_t(j) * s.Size1;
    } else {
        if (!s.Base || !(l = selectStatic32(*s.Path, const_cast<uint8_t*>(s.Base) - s.Path->Fold, fp)))
            return ScanExit::TestFails;
    }
    const uint32_t e = readElement<Elem>(s.Kind, l);
    if (s.Loaded) StoreValue<uint32_t>(s.Loaded, e);
    const uint32_t testOutcome = outcome(e, LoadValue<uint32_t>(s.Right), s.TestFlip);
    if (!((s.TestGoes >> testOutcome) & 1)) {
        jumpFlag = false;
        return ScanExit::BodyEntered;
    }
    if constexpr (First) jumpFlag = true;
    // The tail, in order (one may read what another wrote).
    static_assert(MaxScanTail == 4);
    auto run = [](const ScanSetup::TailOp& t) {
        StoreValue<uint32_t>(t.Dest, LoadValue<uint32_t>(t.Dest) + ((LoadValue<uint32_t>(t.Source) ^ t.Negate) - t.Negate));
    };
    if (s.TailCount > 0) {
        run(s.Tail[0]);
        if (s.TailCount > 1) {
            run(s.Tail[1]);
            if (s.TailCount > 2) {
                run(s.Tail[2]);
                if (s.TailCount > 3) run(s.Tail[3]);
            }
        }
    }
    return ScanExit::Continue;
}

template <class Elem, bool Fast>
QM_NOINLINE ScanExit scanPasses(ScanCache& cache, const FastOp* step, const FastOp* test, uint8_t* fp,
                                const TPSStatus* status, const std::atomic<bool>& pumpDue, bool& jumpFlag) {
    // The setup of the frame the loop last ran in, kept with the
    // translation; its pointers are followed afresh. A copy of its own,
    // which the stores of the loop cannot reach: its parts can stay in
    // registers.
    if (cache.Fp != fp) {
        buildScan(cache.Setup, step, test, fp);
        cache.Fp = fp;
    }
    ScanSetup s = cache.Setup;
    followScan(s, fp);
    // The row of the first index variable's value now.
    const uint32_t x = LoadValue<uint32_t>(s.Index0);
    if (Fast && !(s.Base && s.LimitAt && x - s.Bias0 < s.Count0))
        return scanPasses<void, false>(cache, step, test, fp, status, pumpDue, jumpFlag);
    ScanRow row{x, Fast ? s.Base + size_t(x - s.Bias0) * s.Size0 : nullptr};
    const volatile TPSStatus* const running = status;
    ScanExit exit = scanPass<Elem, Fast, true>(s, row, step, fp, running, pumpDue, jumpFlag);
    while (exit == ScanExit::Continue) exit = scanPass<Elem, Fast, false>(s, row, step, fp, running, pumpDue, jumpFlag);
    return exit;
}

// A ForStepTest32 op `step`, its test (a JumpIfPath32 or LoadJumpIf32
// op) and the tail: the back edge, the test it jumps to and, while the
// test jumps, the ops from its target up to the back edge (32-bit adds
// and subtractions of values), then the back edge again. Each pass stores
// what those ops store. Of the two jumps of a pass, the back edge's looks
// where a jump looks (the run's status, and whether the event pump is
// due); the test's need not: nothing inside the loop changes either, so
// a stop or a pump that falls due meanwhile came from outside (a signal
// handler, the host's timer), and may as well have come a pass's moment
// later, at the back edge's jump.
//
// Nothing that runs inside the loop writes a pointer item (the tail ops
// add to 32-bit integers), so a pointer that the limit or the test's path
// follows is followed once, here, and a failed guard is reported where
// the op that looks at it would.
QM_NOINLINE ScanExit scanLoop(ScanCache& cache, const FastOp* step, const FastOp* test, uint8_t* fp,
                              const TPSStatus* status, const std::atomic<bool>& pumpDue, bool& jumpFlag) {
    const FastPath& path = *reinterpret_cast<const FastPath*>(intptr_t(test->B));
    const bool limitFixed = step->MC == ModeAbs || step->MC == ModeFrame ||
                            (step->MC == ModePath && reinterpret_cast<const FastPath*>(intptr_t(step->C))->BaseDeref &&
                             reinterpret_cast<const FastPath*>(intptr_t(step->C))->StepCount == 0);
    if (path.StepCount == 2 && limitFixed) {
        switch (test->H == FhLoadJumpIf32 ? uint8_t(test->Aux) : uint8_t(BaseTypeU32)) {
            case BaseTypeU8: return scanPasses<uint8_t, true>(cache, step, test, fp, status, pumpDue, jumpFlag);
            case BaseTypeS8: return scanPasses<int8_t, true>(cache, step, test, fp, status, pumpDue, jumpFlag);
            case BaseTypeU16: return scanPasses<uint16_t, true>(cache, step, test, fp, status, pumpDue, jumpFlag);
            case BaseTypeS16: return scanPasses<int16_t, true>(cache, step, test, fp, status, pumpDue, jumpFlag);
            case BaseTypeU32: case BaseTypeS32:
                return scanPasses<uint32_t, true>(cache, step, test, fp, status, pumpDue, jumpFlag);
            default: break;
        }
    }
    return scanPasses<void, false>(cache, step, test, fp, status, pumpDue, jumpFlag);
}

// Whether a pointer made to the operand may point into a dynamic array's
// elements: the byte interpreter makes such a pointer a reference that
// holds the array (array_references.h), so the fast tier leaves it there.
// That is a selection of a dynamic array on the way, or a pointer followed
// that is itself such a reference (every pointer into an array is one).
QM_ALWAYS_INLINE bool mayLieInArray(uint8_t mode, int64_t payload, uint8_t* fp) {
    if (mode == ModeDeref) return PointerHoldsAnchor(fp + payload);
    if (mode != ModePath) return false;
    const FastPath& path = *reinterpret_cast<const FastPath*>(intptr_t(payload));
    if (path.BaseDeref && PointerHoldsAnchor(valueAt(path.BaseMode, path.BasePayload, fp)))
        return true;
    for (uint32_t n = 0; n < path.StepCount; ++n)
        if (path.Steps[n].Kind == StepDynamic) return true;
    return false;
}

// Whether the parameter slots below the return address (items[base])
// are those a translation was made for, at the offsets it uses.
QM_ALWAYS_INLINE bool paramsHold(const TranslatedProc& t, PPSVariant const* items, uint32_t base, const uint8_t* fp) {
    if (base < t.ParamSpan) return false;
    for (const ParamSlot& ps : t.Params) {
        PPSVariant item = items[base - 1 - ps.Number];
        if (item->FType != ps.Type || reinterpret_cast<const uint8_t*>(item) != fp + ps.Offset) return false;
        if (ps.TargetToken && (LoadValue<uint32_t>(ItemData(item) + sizeof(void*)) & ~PointerOwnerBit) != ps.TargetToken)
            return false;
    }
    return true;
}

// Whether the caller's proven items below a call's return address (a call
// site's Below) are the parameter slots of translation t: then a call made
// there that found them so once finds them so every time.
bool shapeProvesParams(const CallSite& site, const TranslatedProc& t) {
    for (const ParamSlot& ps : t.Params) {
        if (ps.Number >= site.Below.size()) return false;
        const ArgSlot& a = site.Below[ps.Number];
        if (a.Type != ps.Type || a.Offset != ps.Offset) return false;
        if (ps.TargetToken && a.TargetToken != ps.TargetToken) return false;
    }
    return true;
}

// The arguments v for which a test `v (comparison) k` of 32-bit integers
// (signed or not) does not jump, where it jumps when the relation holds
// as the sense bit says: as the range v - low <= span (modulo 2^32).
// False when they are none, or all.
bool fallThroughRange(uint8_t comparison, bool isSigned, bool sense, uint32_t k, uint32_t& low, uint32_t& span) {
    // Signed values, their sign bit flipped, are ordered as unsigned ones.
    const uint32_t flip = isSigned ? 0x80000000u : 0;
    const uint32_t key = k ^ flip;
    // Where the relation holds, as a range of the flipped values.
    uint32_t lo, n;  // the range lo .. lo + n (modulo 2^32)
    switch (comparison) {
        case CompareGreaterEqual: lo = key; n = 0xFFFFFFFFu - key; break;
        case CompareLessEqual: lo = 0; n = key; break;
        case CompareGreater:
            if (key == 0xFFFFFFFFu) return false;
            lo = key + 1;
            n = 0xFFFFFFFFu - key - 1;
            break;
        case CompareLess:
            if (key == 0) return false;
            lo = 0;
            n = key - 1;
            break;
        case CompareNotEqual: lo = key + 1; n = 0xFFFFFFFEu; break;
        default: lo = key; n = 0; break;
    }
    if (sense) {
        // It falls through where the relation does not hold.
        if (n == 0xFFFFFFFFu) return false;
        lo = lo + n + 1;
        n = 0xFFFFFFFEu - n;
    }
    // Back from the flipped values: v - low = (v ^ flip) - lo.
    low = lo - flip;
    span = n;
    return true;
}

// The test op of a base case at the start of translation t (CallSite::Leaf)
// for a PushCalcCall site that proves t's parameters, or nullptr:
//   jif.32 <the argument> <cmp> <a constant> -> ...   (falls through to:)
//   copy4 <the result pointer's target>, <the argument or a value>
//   ret                                                (nothing above the return address)
// The call pushes nothing else for the callee to see: the argument lies
// right below the result pointer, which lies right below the return
// address. The site's LeafLow and LeafSpan are set with it.
const FastOp* leafTest(CallSite& site, const TranslatedProc& t) {
    if (!site.ArgType || site.ArgSize != StackItemSizeFor(4) || site.Pops != 2 || site.Below.size() < 2 ||
        t.Fast.size() < 3)
        return nullptr;
    const int64_t pointerData = int64_t(site.Below[0].Offset) + int64_t(sizeof(TPSVariant));
    const int64_t argData = int64_t(site.Below[1].Offset) + int64_t(sizeof(TPSVariant));
    const FastOp& test = t.Fast[0];
    if (test.H != FhJumpIf32 || !(test.Flags & FlagWide32) || test.MB != ModeFrame || test.B != argData ||
        test.MC != ModeAbs || test.Skip >= t.Fast.size())
        return nullptr;
    // The right operand one of the translation's constants, which no op
    // writes.
    const auto* k = reinterpret_cast<const uint8_t*>(intptr_t(test.C));
    if (std::none_of(t.Constants.begin(), t.Constants.end(), [k](const auto& c) { return c.get() == k; }))
        return nullptr;
    const FastOp& copy = t.Fast[test.Skip];
    if (copy.H != FhCopy4 || copy.MA != ModeDeref || copy.A != pointerData ||
        !((copy.MB == ModeFrame && copy.B == argData) || copy.MB == ModeAbs) ||
        size_t(test.Skip) + copy.Skip >= t.Fast.size())
        return nullptr;
    const FastOp& ret = t.Fast[test.Skip + copy.Skip];
    if (ret.H != FhReturn || (ret.Flags & FlagFinal) || ret.Aux != 0) return nullptr;
    if (!fallThroughRange(test.Sub, test.Flags & FlagSigned, test.Flags & FlagSense, LoadValue<uint32_t>(k),
                          site.LeafLow, site.LeafSpan))
        return nullptr;
    return &test;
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
        // The main procedure's frame has no parameters to offer. Its
        // frame starts at the block, which the first push reserves; a main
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
    f.T = t;
    f.Fp = fp;
    f.Base = base;
    const bool room = size_t(s.block_.get() + s.capacity_ - fp) >= t->MaxFrameBytes;
    f.Code = hook_ || !room ? t->Plain.data() : t->Fast.data();
    return true;
}

bool ExecutionLoop::shapeHolds(const FastFrame& f, uint32_t op) {
    const TranslatedProc& t = *f.T;
    if (op >= t.InstructionCount() || t.ShapeOf[op] == NoShape) return false;
    const FrameShape& shape = t.Shapes[t.ShapeOf[op]];
    const TPSStack& s = x.FStack;
    const uint32_t first = f.Base + 1;  // the main procedure's frame starts at 0
    if (s.items_.size() != size_t(first) + shape.Items.size()) return false;
    for (size_t k = 0; k < shape.Items.size(); ++k) {
        const FrameItem& it = shape.Items[k];
        PPSVariant item = s.items_[first + k];
        if (item->FType != it.Type || reinterpret_cast<uint8_t*>(item) != f.Fp + it.Offset) return false;
        if (it.TargetToken || it.NonOwner) {
            uint32_t word = LoadValue<uint32_t>(ItemData(item) + sizeof(void*));
            if (it.NonOwner && (word & PointerOwnerBit)) return false;
            if (it.TargetToken && (word & ~PointerOwnerBit) != it.TargetToken) return false;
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
    if (!reserveReturns()) return false;
    if (proc == rejectedProc_ && x.FCurrStackBase == rejectedBase_) return false;
    TranslatedProc* t = translation(proc);
    if (!t) return false;
    op = t->OpIndexAt(x.FCurrentPosition);
    if (op == NoOp || t->ShapeOf[op] == NoShape) return false;
    if (!fastFrame(t, x.FCurrStackBase, f)) {
        rejectedProc_ = proc;
        rejectedBase_ = x.FCurrStackBase;
        return false;
    }
    rejectedProc_ = nullptr;
    return shapeHolds(f, op);
}

ExecutionLoop::FastExit ExecutionLoop::runFast(const FastFrame& f, uint32_t op) {
    ++f.T->Entries;
#if defined(__GNUC__)
    if (!switchDispatch) return hook_ ? fastLoop<true, true>(f, op) : fastLoop<false, true>(f, op);
#endif
    return hook_ ? fastLoop<true, false>(f, op) : fastLoop<false, false>(f, op);
}

// ---- the loop ---------------------------------------------------------------------------

// Handlers end with NEXT (the op after the instructions this one covers),
// JUMP (an op of the frame's array) or FAIL (a guard failed: a fused op
// gives way to its instructions' Plain ops, a Plain op to the byte
// interpreter).
template <bool Hooked, bool Threaded>
ExecutionLoop::FastExit ExecutionLoop::fastLoop(FastFrame f, uint32_t start) {
    TPSExec& X = x;
    TPSStack& S = x.FStack;
    TranslatedProc* t = f.T;
    CallSite* site = nullptr;
    const FastOp* code = f.Code;
    uint8_t* fp = f.Fp;
    uint32_t base = f.Base;
    const FastOp* ip = code + start;
    // The fast tier's calls in progress: returns_[1 .. rp).
    FastReturn* rp = returns_.get() + 1;

#if defined(__GNUC__)
    [[maybe_unused]] static const void* const labels[] = {
#define QM_FAST_LABEL(name, text) &&L_##name,
        QM_FAST_HANDLERS(QM_FAST_LABEL)
#undef QM_FAST_LABEL
    };
#define QM_GOTO_HANDLER()                            \
    do {                                             \
        if constexpr (Threaded) goto* labels[ip->H]; \
        else goto dispatch;                          \
    } while (0)
#else
#define QM_GOTO_HANDLER() goto dispatch
#endif
#define DISPATCH()                                   \
    do {                                             \
        if constexpr (Hooked) goto hook;             \
        QM_GOTO_HANDLER();                           \
    } while (0)
#define NEXT()              \
    do {                    \
        ip += ip->Skip;     \
        DISPATCH();         \
    } while (0)
// A jump also looks at the status and the pump: a loop of ops that never
// leaves the fast tier still ends before its next instruction when the
// run is stopped from outside (a signal handler), and gives way to the
// byte interpreter's loop, which calls the pump, when one is due. (As
// stillRunning and pumpDue, through the executer at hand.)
#define RUNNING() (*static_cast<const volatile TPSStatus*>(&X.FStatus) == isRunning)
#define PUMP_DUE() (X.PumpDue.load(std::memory_order_relaxed))
#define JUMP(index)                                      \
    do {                                                 \
        ip = code + (index);                             \
        if (!RUNNING() || PUMP_DUE()) [[unlikely]] {     \
            X.FCurrentPosition = ip->Pos;                \
            return FastExit::Free;                       \
        }                                                \
        DISPATCH();                                      \
    } while (0)
// The same, where one handler most often follows: a test and a direct
// jump to it instead of the table's indirect one.
#define DISPATCH_LIKELY(name)                                \
    do {                                                     \
        if constexpr (!Hooked)                               \
            if (ip->H == Fh##name) goto L_##name;            \
        DISPATCH();                                          \
    } while (0)
#define NEXT_LIKELY(name)       \
    do {                        \
        ip += ip->Skip;         \
        DISPATCH_LIKELY(name);  \
    } while (0)
#define JUMP_LIKELY(index, name)                         \
    do {                                                 \
        ip = code + (index);                             \
        if (!RUNNING() || PUMP_DUE()) [[unlikely]] {     \
            X.FCurrentPosition = ip->Pos;                \
            return FastExit::Free;                       \
        }                                                \
        DISPATCH_LIKELY(name);                           \
    } while (0)
#define FAIL() goto fail
// The record of a call from the current frame at `site`: where the
// caller goes on, its frame, the return address the call pushes (the
// caller's number and the position after the call, as one 64-bit value,
// and the stack base), and the run stack's count once the return has
// popped the items the caller pops at once (`count` the count with the
// callee's parameters pushed).
#define PUSH_RETURN(address, count)                                        \
    do {                                                                   \
        FastReturn& r = *rp++;                                             \
        r.Resume = code + site->Resume;                                    \
        r.Code = code;                                                     \
        r.T = t;                                                           \
        r.Fp = fp;                                                         \
        /* with Position */                                                \
        StoreValue<uint64_t>(reinterpret_cast<uint8_t*>(&r.ProcNo), (address)); \
        r.Base = base;                                                     \
        r.Keep = uint32_t((count) - site->Pops);                           \
    } while (false)
#define RESOLVE(var, mode, payload)                                                 \
    uint8_t* var;                                                                   \
    if ((mode) == ModeAbs)                                                          \
        var = reinterpret_cast<uint8_t*>(intptr_t(payload));                        \
    else if ((mode) == ModeFrame)                                                   \
        var = fp + (payload);                                                       \
    else if ((mode) == ModeDeref) {                                                 \
        if (!(var = LoadValue<uint8_t*>(fp + (payload)))) FAIL();                   \
    } else if (!(var = evalPath(payload, fp)))                                      \
        FAIL();

    DISPATCH();

hook: QM_LABEL_UNUSED;
    if constexpr (Hooked) {
        if (X.FStatus != isRunning) {
            X.FCurrentPosition = ip->Pos;
            return FastExit::Free;
        }
        X.FCurrentPosition = ip->Pos;
        const size_t count = S.items_.size();
        hook_(X);
        // The hook may stop or pause the run (the instruction still runs)
        // or move it: the byte interpreter then goes on from there.
        if (X.FCurrProc != t->Proc || X.FCurrStackBase != base || X.FCurrentPosition != ip->Pos ||
            S.items_.size() != count)
            return FastExit::HookDone;
        QM_GOTO_HANDLER();
    }

dispatch: QM_LABEL_UNUSED;
    switch (FastHandler(ip->H)) {
#define QM_FAST_CASE(name, text) \
    case Fh##name: goto L_##name;
        QM_FAST_HANDLERS(QM_FAST_CASE)
#undef QM_FAST_CASE
        case FastHandlerCount: break;
    }
    goto deopt;

fail:
    if (ip->Flags & FlagFused) {
        // Nothing of the group has happened: its instructions run one by one.
        ip = t->Plain.data() + (ip - t->Fast.data());
        QM_GOTO_HANDLER();
    }
    goto deopt;

deopt: {
    // The byte interpreter runs this instruction (the line hook, if any,
    // has run for it), then the ops go on where it left off when that is a
    // proven point of the same frame.
    X.FCurrentPosition = ip->Pos;
    const uint64_t serial = X.FErrorSerial;
    stepOne();
    if (X.FStatus != isRunning || X.FErrorSerial != serial || X.FCurrProc != t->Proc || X.FCurrStackBase != base)
        return FastExit::Free;
    const uint32_t next = t->OpIndexAt(X.FCurrentPosition);
    if (next == NoOp || next >= t->InstructionCount() || t->ShapeOf[next] == NoShape ||
        S.items_.size() != size_t(uint32_t(base + 1)) + t->Shapes[t->ShapeOf[next]].Items.size())
        return FastExit::Free;
    ip = code + next;
    DISPATCH();
}

L_Tier0:
    goto deopt;

L_Nop:
    NEXT();

L_Goto:
    JUMP(ip->Target);

L_CondGoto: {
    RESOLVE(a, ip->MA, ip->A);
    if (truthAt(ip->Aux, a) == (ip->Sub != 0)) JUMP(ip->Target);
    NEXT();
}

L_SetFlag: {
    RESOLVE(a, ip->MA, ip->A);
    X.JumpFlag = truthAt(ip->Aux, a) != (ip->Sub != 0);
    NEXT();
}

L_FlagGoto:
    if (X.JumpFlag) JUMP(ip->Target);
    NEXT();

L_PushType: {
    const uint32_t size = ip->Aux;
    if (S.capacity_ - S.length_ < size) goto deopt;  // the byte interpreter reports it
    uint8_t* at = S.block_.get() + S.length_;
    S.items_.push_back(reinterpret_cast<PPSVariant>(at));
    S.length_ += size;
    reinterpret_cast<PPSVariant>(at)->FType = reinterpret_cast<TPSTypeRec*>(intptr_t(ip->A));
    // The item's padding rounds it to 8 bytes: small values clear in one
    // or two stores (a value of no bytes has no room for them).
    if (ip->Aux2 == 0) {
    } else if (ip->Aux2 <= 8) {
        StoreValue<uint64_t>(at + sizeof(TPSVariant), 0);
    } else if (ip->Aux2 <= 16) {
        StoreValue<uint64_t>(at + sizeof(TPSVariant), 0);
        StoreValue<uint64_t>(at + sizeof(TPSVariant) + 8, 0);
    } else {
        std::memset(at + sizeof(TPSVariant), 0, ip->Aux2);
    }
    NEXT();
}

L_Pop: {
    // While any pointer refers into an array, a pointer item may hold one:
    // the byte interpreter pops it, finalising it.
    if (array_references_detail::anyHeld) FAIL();
    PPSVariant top = S.items_.back();
    S.items_.pop_back();
    S.length_ = size_t(reinterpret_cast<uint8_t*>(top) - S.block_.get());
    NEXT();
}

L_PopFinal:
    S.PopValue();
    // Finalising may call native code (an interface's release).
    if (X.FStatus != isRunning) {
        X.FCurrentPosition = (ip + 1)->Pos;
        return FastExit::Free;
    }
    NEXT();

L_PopGoto:
    for (uint32_t n = ip->Sub; n > 0; --n) S.PopValue();
    if (X.FStatus != isRunning) {
        X.FCurrentPosition = code[ip->Target].Pos;
        return FastExit::Free;
    }
    JUMP(ip->Target);

L_PushVar: {
    if (mayLieInArray(ip->MA, ip->A, fp)) FAIL();
    RESOLVE(target, ip->MA, ip->A);
    if (S.capacity_ - S.length_ < ReturnItemSize) goto deopt;  // a pointer item is as big
    uint8_t* at = S.block_.get() + S.length_;
    S.items_.push_back(reinterpret_cast<PPSVariant>(at));
    S.length_ += ReturnItemSize;
    reinterpret_cast<PPSVariant>(at)->FType = reinterpret_cast<TPSTypeRec*>(intptr_t(ip->C));
    StoreValue<uint8_t*>(at + sizeof(TPSVariant), target);
    StoreValue<uint32_t>(at + sizeof(TPSVariant) + sizeof(void*), ip->Aux);
    NEXT();
}

L_SetPtr: {
    if (mayLieInArray(ip->MB, ip->B, fp)) FAIL();
    RESOLVE(p, ip->MA, ip->A);
    RESOLVE(target, ip->MB, ip->B);
    if (PointerHoldsAnchor(p)) FAIL();
    StoreValue<uint8_t*>(p, target);
    StoreValue<uint32_t>(p + sizeof(void*), ip->Aux);
    NEXT();
}

L_SetPtrCopy: {
    RESOLVE(p, ip->MA, ip->A);
    RESOLVE(src, ip->MB, ip->B);
    if (PointerHoldsAnchor(src) || PointerHoldsAnchor(p)) FAIL();
    uint8_t* target = LoadValue<uint8_t*>(src);
    uint32_t word = LoadValue<uint32_t>(src + sizeof(void*)) & ~PointerOwnerBit;
    StoreValue<uint8_t*>(p, target);
    StoreValue<uint32_t>(p + sizeof(void*), word);
    NEXT();
}

// The copies of a fixed size (moves: the two sides may be one value).
#define QM_COPY_HANDLER(label, size) \
    label: {                         \
        RESOLVE(a, ip->MA, ip->A);   \
        RESOLVE(b, ip->MB, ip->B);   \
        std::memmove(a, b, size);    \
        NEXT();                      \
    }
    QM_COPY_HANDLER(L_Copy1, 1)
    QM_COPY_HANDLER(L_Copy2, 2)
    QM_COPY_HANDLER(L_Copy4, 4)
    QM_COPY_HANDLER(L_Copy8, 8)
    QM_COPY_HANDLER(L_CopyExt, ExtendedSize)
    QM_COPY_HANDLER(L_CopyN, ip->Aux)
#undef QM_COPY_HANDLER

L_AssignInt: {
    RESOLVE(a, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    storeTrunc(ip->Aux, a, loadExt(ip->Sub, b));
    NEXT();
}

L_AssignFloat: {
    RESOLVE(a, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    const long double v = loadFloat(ip->Sub, b);
    switch (ip->Aux) {
        case BaseTypeSingle:
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX) FAIL();  // an overflow: reported there
            StoreValue<float>(a, static_cast<float>(v));
            break;
        case BaseTypeDouble:
            if (std::isfinite(v) && std::fabs(v) > DBL_MAX) FAIL();
            StoreValue<double>(a, static_cast<double>(v));
            break;
        default: StoreExtended(a, v); break;
    }
    NEXT();
}

L_AssignStr: {
    RESOLVE(a, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    StrHandle h = LoadValue<StrHandle>(b);
    StrAddRef(h);
    StrHandle old = LoadValue<StrHandle>(a);
    StoreValue<StrHandle>(a, h);
    StrRelease(old);
    NEXT();
}

L_CalcAdd32: {
    RESOLVE(a, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    StoreValue<uint32_t>(a, LoadValue<uint32_t>(a) + LoadValue<uint32_t>(b));
    NEXT_LIKELY(ForStep32);  // a loop body's last statement, often
}

L_CalcSub32: {
    RESOLVE(a, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    StoreValue<uint32_t>(a, LoadValue<uint32_t>(a) - LoadValue<uint32_t>(b));
    NEXT();
}

L_CalcInt32: {
    RESOLVE(a, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    const uint32_t d = LoadValue<uint32_t>(a);
    const uint32_t s = uint32_t(loadExt(uint8_t(ip->Aux), b));
    const bool isSigned = ip->Flags & FlagSigned;
    uint32_t r;
    if (!calc32(ip->Sub, isSigned, d, s, r)) FAIL();
    StoreValue<uint32_t>(a, r);
    NEXT();
}

L_CalcNarrow: {
    RESOLVE(a, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    const uint8_t kind = uint8_t(ip->Aux);
    const bool isSigned = kind == BaseTypeS8 || kind == BaseTypeS16;
    const uint32_t width = kind == BaseTypeU8 || kind == BaseTypeS8 || kind == BaseTypeAChar ? 1 : 2;
    const uint32_t d = isSigned ? uint32_t(loadExt(width == 1 ? BaseTypeS8 : BaseTypeS16, a))
                                : uint32_t(loadExt(width == 1 ? BaseTypeU8 : BaseTypeU16, a));
    const uint32_t s = uint32_t(loadExt(uint8_t(ip->Aux2), b));
    uint32_t r;
    if (!calc32(ip->Sub, isSigned, d, s, r)) FAIL();
    storeTrunc(width, a, r);
    NEXT();
}

L_CalcInt64: {
    RESOLVE(a, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    const uint64_t d = LoadValue<uint64_t>(a);
    const uint64_t s = loadExt(uint8_t(ip->Aux2), b);
    uint64_t r;
    switch (ip->Sub) {
        case CalcAdd: r = d + s; break;
        case CalcSub: r = d - s; break;
        case CalcMul: r = d * s; break;
        case CalcDiv:
            if (s == 0 || (d == 0x8000000000000000ull && s == ~0ull)) FAIL();
            r = uint64_t(int64_t(d) / int64_t(s));
            break;
        case CalcMod:
            if (s == 0) FAIL();
            r = s == ~0ull ? 0 : uint64_t(int64_t(d) % int64_t(s));
            break;
        case CalcShl: case CalcShr: {
            const int32_t count = int32_t(uint32_t(s));
            r = count < 0 || count >= 64 ? 0 : ip->Sub == CalcShl ? d << count : d >> count;
            break;
        }
        case CalcAnd: r = d & s; break;
        case CalcOr: r = d | s; break;
        default: r = d ^ s; break;
    }
    StoreValue<uint64_t>(a, r);
    NEXT();
}

L_CalcFloat: {
    RESOLVE(a, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    const long double d = loadFloat(uint8_t(ip->Aux), a);
    const long double s = loadFloat(uint8_t(ip->Aux2), b);
    long double r;
    switch (ip->Sub) {
        case CalcAdd: r = d + s; break;
        case CalcSub: r = d - s; break;
        case CalcMul: r = d * s; break;
        default:
            if (s == 0 && !std::isnan(d)) FAIL();  // division by zero, 0/0
            r = d / s;
            break;
    }
    // Faults an FPU would signal, and results beyond the destination:
    // the byte interpreter reports them.
    if (std::isnan(r) && !std::isnan(d) && !std::isnan(s)) FAIL();
    if (std::isinf(r) && std::isfinite(d) && std::isfinite(s)) FAIL();
    switch (ip->Aux) {
        case BaseTypeSingle:
            if (std::isfinite(r) && std::fabs(r) > FLT_MAX) FAIL();
            StoreValue<float>(a, static_cast<float>(r));
            break;
        case BaseTypeDouble:
            if (std::isfinite(r) && std::fabs(r) > DBL_MAX) FAIL();
            StoreValue<double>(a, static_cast<double>(r));
            break;
        default: StoreExtended(a, r); break;
    }
    NEXT();
}

#define QM_CMP_HANDLER(label, family)                                          \
    label: {                                                                   \
        RESOLVE(r, ip->MA, ip->A);                                             \
        RESOLVE(l, ip->MB, ip->B);                                             \
        RESOLVE(rt, ip->MC, ip->C);                                            \
        storeTrunc(ip->Aux >> 16, r, compareOp<family>(*ip, l, rt) ? 1 : 0);   \
        NEXT();                                                                \
    }
    QM_CMP_HANDLER(L_Cmp32, CmpFamily::Int32)
    QM_CMP_HANDLER(L_Cmp64, CmpFamily::Int64)
    QM_CMP_HANDLER(L_CmpFloat, CmpFamily::Float)
    QM_CMP_HANDLER(L_CmpStr, CmpFamily::String)
#undef QM_CMP_HANDLER

L_IncDec: {
    RESOLVE(a, ip->MA, ip->A);
    const uint64_t step = ip->Sub ? ~0ull : 1ull;
    switch (ip->Aux) {
        case 1: StoreValue<uint8_t>(a, uint8_t(LoadValue<uint8_t>(a) + step)); break;
        case 2: StoreValue<uint16_t>(a, uint16_t(LoadValue<uint16_t>(a) + step)); break;
        case 4: StoreValue<uint32_t>(a, uint32_t(LoadValue<uint32_t>(a) + step)); break;
        default: StoreValue<uint64_t>(a, LoadValue<uint64_t>(a) + step); break;
    }
    NEXT();
}

L_Negate: {
    RESOLVE(a, ip->MA, ip->A);
    storeTrunc(ip->Aux, a, 0 - loadExt(ip->Aux == 1 ? BaseTypeU8 : ip->Aux == 2 ? BaseTypeU16 : ip->Aux == 4 ? BaseTypeU32 : BaseTypeS64, a));
    NEXT();
}

L_BoolNot: {
    RESOLVE(a, ip->MA, ip->A);
    storeTrunc(ip->Aux, a, loadExt(ip->Aux == 1 ? BaseTypeU8 : ip->Aux == 2 ? BaseTypeU16 : ip->Aux == 4 ? BaseTypeU32 : BaseTypeS64, a) == 0 ? 1 : 0);
    NEXT();
}

L_IntNot: {
    RESOLVE(a, ip->MA, ip->A);
    storeTrunc(ip->Aux, a, ~loadExt(ip->Aux == 1 ? BaseTypeU8 : ip->Aux == 2 ? BaseTypeU16 : ip->Aux == 4 ? BaseTypeU32 : BaseTypeS64, a));
    NEXT();
}

L_PushVarCall: {
    // A pointer argument, then the call.
    if (mayLieInArray(ip->MA, ip->A, fp)) FAIL();
    RESOLVE(target, ip->MA, ip->A);
    if (S.capacity_ - S.length_ < ReturnItemSize) FAIL();  // the pushvar reports it
    uint8_t* at = S.block_.get() + S.length_;
    S.items_.push_back(reinterpret_cast<PPSVariant>(at));
    S.length_ += ReturnItemSize;
    reinterpret_cast<PPSVariant>(at)->FType = reinterpret_cast<TPSTypeRec*>(intptr_t(ip->C));
    StoreValue<uint8_t*>(at + sizeof(TPSVariant), target);
    StoreValue<uint32_t>(at + sizeof(TPSVariant) + sizeof(void*), ip->Aux2);
    site = reinterpret_cast<CallSite*>(intptr_t(ip->B));
    if (S.capacity_ - S.length_ < ReturnItemSize) {
        // The call reports it; the argument is pushed.
        ip = t->Plain.data() + (ip - t->Fast.data()) + 1;
        goto deopt;
    }
    goto call;
}

L_PushCalcCall: {
    // The argument, the pointer to the result, then the call: room for
    // all three is checked first, so a failing guard leaves nothing done.
    if (mayLieInArray(ip->MA, ip->A, fp)) FAIL();
    RESOLVE(target, ip->MA, ip->A);
    RESOLVE(b, ip->MB, ip->B);
    RESOLVE(c, ip->MC, ip->C);
    site = t->Calls.data() + ip->Aux;
    const uint32_t argSize = site->ArgSize;
    const size_t count = S.items_.size();
    uint8_t* const block = S.block_.get();
    const size_t length = S.length_;
    const size_t room = S.capacity_ - length;
    if (room < argSize + 2 * ReturnItemSize) FAIL();
    const uint32_t x = LoadValue<uint32_t>(b), y = LoadValue<uint32_t>(c);
    uint8_t* const arg = block + length;
    uint8_t* const pointer = arg + argSize;
    TranslatedProc* const ct = site->Proven;
    if (!Hooked && ct && room >= argSize + 2 * ReturnItemSize + ct->MaxFrameBytes) {
        // The callee's first op when its test is known to jump (else 0).
        uint32_t entry = 0;
        if (const FastOp* const test = site->Leaf) {
            // The callee's base case: when its test falls through, the
            // callee stores its result and returns at once (the run going
            // on, no try statement for its return to consider), leaving
            // only the jump flag and the result. The call then makes no
            // frame: the caller goes on past its pops of the two items.
            // When the test jumps, the callee starts at its target.
            const uint32_t v = ip->Sub == CalcAdd ? x + y : x - y;
            if (v - site->LeafLow > site->LeafSpan) {
                entry = test->Target;
            } else if (X.FStatus == isRunning && X.FExceptionStack.empty() && !array_references_detail::anyHeld) {
                const FastOp* const copy = test + test->Skip;
                X.JumpFlag = false;
                StoreValue<uint32_t>(target, copy->MB == ModeAbs
                                                 ? LoadValue<uint32_t>(reinterpret_cast<const uint8_t*>(intptr_t(copy->B)))
                                                 : v);
                ip = code + site->Resume;
                DISPATCH();
            }
        }
        // A callee whose parameters the caller's shape proves, with room
        // for its deepest frame: the three items and the frame at once.
        uint8_t* const ra = pointer + ReturnItemSize;
        TPSTypeRec* const raType = X.ReturnAddressType();
        const uint64_t address = LoadValue<uint64_t>(reinterpret_cast<const uint8_t*>(&site->CallerNo));  // with ReturnPos
        PUSH_RETURN(address, count + 2);
        S.items_.push_back(reinterpret_cast<PPSVariant>(arg));
        S.items_.push_back(reinterpret_cast<PPSVariant>(pointer));
        S.items_.push_back(reinterpret_cast<PPSVariant>(ra));
        S.length_ = length + argSize + 2 * ReturnItemSize;
        reinterpret_cast<PPSVariant>(arg)->FType = site->ArgType;
        StoreValue<uint32_t>(arg + sizeof(TPSVariant), ip->Sub == CalcAdd ? x + y : x - y);
        reinterpret_cast<PPSVariant>(pointer)->FType = site->PointerType;
        StoreValue<uint8_t*>(pointer + sizeof(TPSVariant), target);
        StoreValue<uint32_t>(pointer + sizeof(TPSVariant) + sizeof(void*), ip->Aux2);
        reinterpret_cast<PPSVariant>(ra)->FType = raType;
        StoreValue<uint64_t>(ra + sizeof(TPSVariant), address);
        StoreValue<uint32_t>(ra + sizeof(TPSVariant) + 8, base);
        base = uint32_t(count + 2);
        X.FCurrStackBase = base;
        TPSInternalProcRec* const callee = site->Callee;
        if (X.FCurrProc != callee) X.SetCurrentProc(callee);
        t = ct;
        code = ct->Fast.data();
        fp = ra + ReturnItemSize;
        if (entry) {
            X.JumpFlag = true;
            JUMP(entry);
        }
        ip = code;
        DISPATCH();
    }
    S.items_.push_back(reinterpret_cast<PPSVariant>(arg));
    S.items_.push_back(reinterpret_cast<PPSVariant>(pointer));
    S.length_ = length + argSize + ReturnItemSize;
    reinterpret_cast<PPSVariant>(arg)->FType = site->ArgType;
    StoreValue<uint32_t>(arg + sizeof(TPSVariant), ip->Sub == CalcAdd ? x + y : x - y);
    reinterpret_cast<PPSVariant>(pointer)->FType = site->PointerType;
    StoreValue<uint8_t*>(pointer + sizeof(TPSVariant), target);
    StoreValue<uint32_t>(pointer + sizeof(TPSVariant) + sizeof(void*), ip->Aux2);
    goto call;
}

L_Call:
    site = reinterpret_cast<CallSite*>(intptr_t(ip->B));
    if (S.capacity_ - S.length_ < ReturnItemSize) goto deopt;  // reported there
call: {
    // The caller goes on after the call, in the array it runs. (The stack's
    // fields are read before anything is written: the writes go through
    // byte pointers, which the compiler must assume alias them.)
    TPSInternalProcRec* const callee = site->Callee;
    const size_t count = S.items_.size();
    uint8_t* const block = S.block_.get();
    const size_t length = S.length_;
    const size_t capacity = S.capacity_;
    uint8_t* const at = block + length;
    uint8_t* const cfp = at + ReturnItemSize;
    TPSTypeRec* const raType = X.ReturnAddressType();
    const uint64_t address = LoadValue<uint64_t>(reinterpret_cast<const uint8_t*>(&site->CallerNo));  // with ReturnPos
    PUSH_RETURN(address, count);
    S.items_.push_back(reinterpret_cast<PPSVariant>(at));
    S.length_ = length + ReturnItemSize;
    reinterpret_cast<PPSVariant>(at)->FType = raType;
    StoreValue<uint64_t>(at + sizeof(TPSVariant), address);
    StoreValue<uint32_t>(at + sizeof(TPSVariant) + 8, base);
    base = uint32_t(count);
    X.FCurrStackBase = base;
    if (X.FCurrProc != callee) X.SetCurrentProc(callee);
    // The callee's frame: its parameters must be those it was translated
    // for. Where the caller's shape proves that, it was checked once.
    TranslatedProc* ct = site->Proven;
    if (!ct) {
        X.FCurrentPosition = 0;
        ct = callee->Translation ? callee->Translation.get() : translation(callee);
        if (!ct) return FastExit::Free;
        if (!paramsHold(*ct, S.items_.data(), base, cfp)) return FastExit::Free;
        if (ct != site->NotProven) {
            if (shapeProvesParams(*site, *ct)) {
                site->Leaf = leafTest(*site, *ct);
                site->Proven = ct;
            } else
                site->NotProven = ct;
        }
    }
    t = ct;
    code = !Hooked && size_t(block + capacity - cfp) >= ct->MaxFrameBytes ? ct->Fast.data() : ct->Plain.data();
    fp = cfp;
    ip = code;
    DISPATCH();
}

L_CallNative: {
    auto* proc = reinterpret_cast<TPSExternalProcRec*>(intptr_t(ip->A));
    X.FCurrentPosition = ip->Aux;
    const uint64_t serial = X.FErrorSerial;
    const size_t count = S.items_.size();
    const bool ok = callExternal(*proc);
    // A native routine may stop or pause the run, record an error, run
    // script code of its own or change the stack: the byte interpreter's
    // loop then takes it from here. (Checked in this order: a routine that
    // unloaded the program leaves the status changed.)
    if (!ok || X.FStatus != isRunning || X.FErrorSerial != serial || X.FCurrProc != t->Proc ||
        X.FCurrStackBase != base || X.FCurrentPosition != ip->Aux || S.items_.size() != count || pumpDue())
        return FastExit::Free;
    NEXT();
}

L_Return: {
    // Try statements of this frame run their finally blocks first: the
    // byte interpreter does that.
    if (!X.FExceptionStack.empty()) {
        const TPSExceptionHandler& h = *X.FExceptionStack.back();
        if (h.Proc && (h.StackBase == base || (h.StackBase > base && h.StackBase != NoStackBase))) goto deopt;
    }
    if (!(ip->Flags & FlagFinal) && !array_references_detail::anyHeld &&
        S.items_.size() == size_t(base) + 1 + ip->Aux) {
        // The return of a frame the fast tier's own call made (the one its
        // innermost record is for: the first record matches no return
        // address), with nothing in it to finalise: dropped in one step,
        // with the items its caller pops right after the call.
        const FastReturn& b = rp[-1];
        PPSVariant ra = S.items_[base];
        const uint8_t* r = ItemData(ra);
        if (ra->FType == X.ReturnAddressType() &&
            LoadValue<uint64_t>(r) == LoadValue<uint64_t>(reinterpret_cast<const uint8_t*>(&b.ProcNo)) &&
            LoadValue<uint32_t>(r + 8) == b.Base) {
            PPSVariant lowest = S.items_[b.Keep];
            S.items_.resize(b.Keep);
            S.length_ = size_t(reinterpret_cast<uint8_t*>(lowest) - S.block_.get());
            t = b.T;
            code = b.Code;
            fp = b.Fp;
            base = b.Base;
            ip = b.Resume;
            --rp;
            // (SetCurrentProc spelled out, and only for another
            // procedure: a recursion returns to its own.)
            TPSInternalProcRec* const proc = t->Proc;
            if (X.FCurrProc != proc) {
                X.FCurrProc = proc;
                X.FData = proc->Data();
                X.FDataLength = proc->Length();
            }
            X.FCurrStackBase = base;
            if (X.FStatus != isRunning) {
                X.FCurrentPosition = ip->Pos;
                return FastExit::Free;
            }
            DISPATCH();
        }
    }
    if (base == NoStackBase) {
        // The main procedure's return leaves its frame as it is: pops
        // fused into it must run.
        if (ip->Flags & FlagFused) FAIL();
        X.FCurrentPosition = ip->Aux2;
        X.FStatus = entryStatus_;
        return FastExit::Free;
    }
    // Everything that can fail is checked before the frame goes, so the
    // byte interpreter can take the instruction over unchanged.
    if (S.items_.size() <= base) goto deopt;
    PPSVariant ra = S.items_[base];
    if (ra->FType != X.ReturnAddressType()) goto deopt;  // reported there
    const TBTReturnAddress r = LoadValue<TBTReturnAddress>(ItemData(ra));
    TPSInternalProcRec* callerProc = nullptr;
    const FastReturn* back = nullptr;
    {
        // Back to the fast tier's own call: the caller's frame as it was.
        const FastReturn& b = rp[-1];
        if (b.ProcNo == r.ProcNo && b.Base == r.StackBase && b.Position == r.Position) {
            back = &b;
            callerProc = b.T->Proc;
        }
    }
    if (!back && r.ProcNo != NoProcedure) {
        TPSProcRec* caller = X.GetProcRecord(r.ProcNo);
        if (!caller || caller->IsExternal()) goto deopt;
        callerProc = static_cast<TPSInternalProcRec*>(caller);
    }
    // The items the caller pops after the call stay for its own pops
    // (the record's count is past them).
    const uint32_t pops = back ? base - back->Keep : 0;
    if (!(ip->Flags & FlagFinal) && S.items_.size() == size_t(base) + 1 + ip->Aux &&
        !array_references_detail::anyHeld) {
        // Nothing in the frame needs finalising: dropped in one step.
        S.items_.resize(size_t(base));
    } else {
        while (S.items_.size() > size_t(base) + 1) S.PopValue();
        S.items_.pop_back();
    }
    S.length_ = size_t(reinterpret_cast<uint8_t*>(ra) - S.block_.get());
    X.SetCurrentProc(callerProc);
    X.FCurrentPosition = r.Position;
    X.FCurrStackBase = base = r.StackBase;
    if (!callerProc) {
        X.FStatus = entryStatus_;  // the frame of a call made for the host
        return FastExit::Free;
    }
    if (!back) {
        rp = returns_.get() + 1;
        return FastExit::Free;
    }
    --rp;
    if (X.FStatus != isRunning) return FastExit::Free;  // finalising ran native code
    t = back->T;
    code = back->Code;
    fp = back->Fp;
    ip = back->Resume - pops;
    DISPATCH();
}

// The fused compare and branch: the result is stored only when the
// temporary it goes to stays.
#define QM_JUMPCMP_HANDLER(label, family)                                      \
    label: {                                                                   \
        RESOLVE(l, ip->MB, ip->B);                                             \
        RESOLVE(rt, ip->MC, ip->C);                                            \
        uint8_t* r = nullptr;                                                  \
        if (ip->MA != ModeNone) {                                              \
            RESOLVE(res, ip->MA, ip->A);                                       \
            r = res;                                                           \
        }                                                                      \
        const bool value = compareOp<family>(*ip, l, rt);                      \
        if (r) storeTrunc(ip->Aux >> 16, r, value ? 1 : 0);                    \
        const bool jump = value == ((ip->Flags & FlagSense) != 0);             \
        if (ip->Flags & FlagSetJump) X.JumpFlag = jump;                        \
        if (jump) JUMP(ip->Target);                                            \
        NEXT();                                                                \
    }
    QM_JUMPCMP_HANDLER(L_JumpCmp32, CmpFamily::Int32)
    QM_JUMPCMP_HANDLER(L_JumpCmp64, CmpFamily::Int64)
    QM_JUMPCMP_HANDLER(L_JumpCmpFloat, CmpFamily::Float)
    QM_JUMPCMP_HANDLER(L_JumpCmpStr, CmpFamily::String)
#undef QM_JUMPCMP_HANDLER

L_JumpIf32: {
    RESOLVE(l, ip->MB, ip->B);
    RESOLVE(rt, ip->MC, ip->C);
    if (ifTest32(*ip, l, rt, X.JumpFlag)) JUMP(ip->Target);
    NEXT();
}

L_JumpIfPath32: {
    uint8_t* l = evalStatic32(ip->B, fp);
    if (!l) FAIL();
    if (ifTest32(*ip, l, valueAt(ip->MC, ip->C, fp), X.JumpFlag)) JUMP(ip->Target);
    NEXT();
}

L_LoadPath32: {
    const uint8_t* b = evalStatic32(ip->B, fp);
    if (!b) FAIL();
    StoreValue<uint32_t>(valueAt(ip->MA, ip->A, fp), uint32_t(readIndexValue(ip->Sub, b)));
    NEXT();
}

L_LoadJumpIf32: {
    const uint8_t* b = evalStatic32(ip->B, fp);
    if (!b) FAIL();
    uint8_t* a = valueAt(ip->MA, ip->A, fp);
    StoreValue<uint32_t>(a, uint32_t(readIndexValue(uint8_t(ip->Aux), b)));
    if (ifTest32(*ip, a, valueAt(ip->MC, ip->C, fp), X.JumpFlag))
        JUMP_LIKELY(ip->Target, CalcAdd32);  // the statement after the if: a sum, often
    NEXT();
}

L_PathUpdate32: {
    // Every guard of the push and the pop first; the changes of the
    // element then run on its address. A change that fails (a division
    // by zero) leaves the pointer pushed, as the group's push did, and
    // the byte interpreter reports it.
    // (A path of static arrays lies in an array's elements only through
    // a pointer that holds one.)
    const FastPath& path = *reinterpret_cast<const FastPath*>(intptr_t(ip->A));
    if (array_references_detail::anyHeld ||
        (path.BaseDeref && PointerHoldsAnchor(valueAt(path.BaseMode, path.BasePayload, fp))))
        FAIL();
    if (S.capacity_ - S.length_ < ReturnItemSize) FAIL();
    uint8_t* const element = evalStatic32(ip->A, fp);
    if (!element) FAIL();
    const FastOp* const group = ip;
    const FastOp* const plain = t->Plain.data() + (ip - code);
    for (const FastOp* use = plain + group->Aux2; use < plain + group->Skip - 1; ++use) {
        const uint8_t* b = valueAt(use->MB, use->B, fp);
        switch (use->H) {
            case FhCopy4: std::memmove(element, b, 4); break;
            case FhCalcAdd32: StoreValue<uint32_t>(element, LoadValue<uint32_t>(element) + LoadValue<uint32_t>(b)); break;
            case FhCalcSub32: StoreValue<uint32_t>(element, LoadValue<uint32_t>(element) - LoadValue<uint32_t>(b)); break;
            default: {
                uint32_t r;
                if (!calc32(use->Sub, use->Flags & FlagSigned, LoadValue<uint32_t>(element),
                            uint32_t(loadExt(uint8_t(use->Aux), b)), r)) {
                    uint8_t* at = S.block_.get() + S.length_;
                    S.items_.push_back(reinterpret_cast<PPSVariant>(at));
                    S.length_ += ReturnItemSize;
                    reinterpret_cast<PPSVariant>(at)->FType = reinterpret_cast<TPSTypeRec*>(intptr_t(group->C));
                    StoreValue<uint8_t*>(at + sizeof(TPSVariant), element);
                    StoreValue<uint32_t>(at + sizeof(TPSVariant) + sizeof(void*), group->Aux);
                    ip = use;
                    goto deopt;
                }
                StoreValue<uint32_t>(element, r);
                break;
            }
        }
    }
    NEXT();
}

L_ForStep32: {
    RESOLVE(r, ip->MA, ip->A);
    RESOLVE(v, ip->MB, ip->B);
    RESOLVE(y, ip->MC, ip->C);
    const uint32_t a = LoadValue<uint32_t>(v);
    uint32_t b = LoadValue<uint32_t>(y);
    if (ip->Flags & FlagCalcRight) b = (ip->Flags & FlagCalcSub) ? b - ip->Aux2 : b + ip->Aux2;
    const bool value = holds32(ip->Sub & 15, ip->Flags & FlagSigned, a, b);
    storeTrunc(ip->Aux >> 16, r, value ? 1 : 0);
    StoreValue<uint32_t>(v, (ip->Sub & 16) ? a - 1 : a + 1);
    if (value == ((ip->Flags & FlagSense) != 0)) JUMP_LIKELY(ip->Target, LoadJumpIf32);  // a cell read and tested
    NEXT();
}

L_ForStepTest32: {
    if constexpr (Hooked) goto L_ForStep32;  // the Fast array only, never hooked
    const FastOp* const test = code + ip->Target;
    switch (scanLoop(t->Scans[ip->Aux & 0xFFFF], ip, test, fp, &X.FStatus, X.PumpDue, X.JumpFlag)) {
        case ScanExit::LoopDone: NEXT();
        case ScanExit::BodyEntered: ip = test; NEXT();
        case ScanExit::StepFails: FAIL();
        case ScanExit::TestFails: ip = test; FAIL();
        case ScanExit::StoppedAtTest:
            X.FCurrentPosition = test->Pos;
            return FastExit::Free;
        case ScanExit::Continue: break;
    }
    goto deopt;
}

L_JumpTrue: {
    RESOLVE(b, ip->MB, ip->B);
    const bool jump = truthAt(ip->Aux, b) == ((ip->Flags & FlagSense) != 0);
    if (ip->Flags & FlagSetJump) X.JumpFlag = jump;
    if (jump) JUMP(ip->Target);
    NEXT();
}

L_IncGoto: {
    RESOLVE(a, ip->MA, ip->A);
    const uint64_t step = ip->Sub ? ~0ull : 1ull;
    switch (ip->Aux) {
        case 1: StoreValue<uint8_t>(a, uint8_t(LoadValue<uint8_t>(a) + step)); break;
        case 2: StoreValue<uint16_t>(a, uint16_t(LoadValue<uint16_t>(a) + step)); break;
        case 4: StoreValue<uint32_t>(a, uint32_t(LoadValue<uint32_t>(a) + step)); break;
        default: StoreValue<uint64_t>(a, LoadValue<uint64_t>(a) + step); break;
    }
    JUMP(ip->Target);
}

L_PushCopy: {
    RESOLVE(b, ip->MB, ip->B);
    const uint32_t size = ip->Aux;
    if (S.capacity_ - S.length_ < size) FAIL();  // the pushtype reports it
    uint8_t* at = S.block_.get() + S.length_;
    S.items_.push_back(reinterpret_cast<PPSVariant>(at));
    S.length_ += size;
    reinterpret_cast<PPSVariant>(at)->FType = reinterpret_cast<TPSTypeRec*>(intptr_t(ip->A));
    std::memcpy(at + sizeof(TPSVariant), b, ip->Aux2);
    NEXT();
}

L_PushCalc32: {
    RESOLVE(b, ip->MB, ip->B);
    RESOLVE(c, ip->MC, ip->C);
    const uint32_t size = ip->Aux;
    if (S.capacity_ - S.length_ < size) FAIL();  // the pushtype reports it
    uint8_t* at = S.block_.get() + S.length_;
    S.items_.push_back(reinterpret_cast<PPSVariant>(at));
    S.length_ += size;
    reinterpret_cast<PPSVariant>(at)->FType = reinterpret_cast<TPSTypeRec*>(intptr_t(ip->A));
    const uint32_t x = LoadValue<uint32_t>(b), y = LoadValue<uint32_t>(c);
    StoreValue<uint32_t>(at + sizeof(TPSVariant), ip->Sub == CalcAdd ? x + y : x - y);
    NEXT();
}

L_PopN: {
    if (array_references_detail::anyHeld) FAIL();
    const size_t keep = S.items_.size() - ip->Sub;
    PPSVariant lowest = S.items_[keep];
    S.items_.resize(keep);
    S.length_ = size_t(reinterpret_cast<uint8_t*>(lowest) - S.block_.get());
    NEXT();
}

#undef QM_GOTO_HANDLER
#undef DISPATCH
#undef NEXT
#undef JUMP
#undef DISPATCH_LIKELY
#undef NEXT_LIKELY
#undef JUMP_LIKELY
#undef RUNNING
#undef PUMP_DUE
#undef FAIL
#undef PUSH_RETURN
#undef RESOLVE
}
