// Translation of a procedure body into the fast tier's ops (fast_code.h).
//
// 1. The body is decoded once with the instruction table's decoder.
// 2. An abstract interpretation follows every edge the fast tier can take
//    and gives each instruction the frame's shape: the type of every item
//    above the return address and, for pointer items, what is known of
//    their target's type. The instruction table says how each instruction
//    moves control and the stack (OpcodeInfo::Flow, Stack); only the
//    pointer instructions need more. An instruction whose shape paths
//    disagree on is unproven: the byte interpreter runs it.
// 3. The body is cut into blocks: at jump targets, the blocks of try
//    statements and after every instruction that leaves the block (a jump,
//    a call, a return, a try statement, an instruction the byte
//    interpreter runs). The fast tier can be entered at each block's start.
// 4. Each block is run over a symbolic stack (Sym) from a start where every
//    item's value is in place, emitting three-address ops.
//
// What is proven must hold for the byte interpreter too, since it runs
// instructions of a frame the fast tier is in: knowledge that rests on a
// guard of the fast tier (the target type a global pointer had when the
// procedure was translated) stays "guarded" and is checked by an op.
#include "script/vm/fast_code.h"

#include "script/vm/arith_kernels.h"
#include "script/vm/builtin_ops.h"
#include "script/vm/executer.h"
#include "script/vm/instruction_set.h"
#include "script/vm/operators.h"
#include "script/vm/value_stack.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string_view>

namespace {

// ---- fusions' switches ----------------------------------------------------------------

int fusionState[FusionCount] = {};  // 0 unread, 1 on, 2 off

void readFusionSwitches() {
    const char* all = std::getenv("QM_NO_FUSIONS");
    const bool allOff = all && std::string_view(all) == "1";
    const char* some = std::getenv("QM_NO_FUSION");
    const std::string_view list = some ? some : "";
    for (int k = 0; k < FusionCount; ++k) {
        if (fusionState[k] != 0) continue;
        bool off = allOff;
        const std::string_view name = FusionName(FusionKind(k));
        for (size_t at = 0; at <= list.size();) {
            size_t end = list.find(',', at);
            if (end == std::string_view::npos) end = list.size();
            if (list.substr(at, end - at) == name) off = true;
            at = end + 1;
        }
        fusionState[k] = off ? 2 : 1;
    }
}

// ---- what is known of a value -------------------------------------------------------

enum Knowledge : uint8_t {
    KnowNone,     // nothing: the item's target cannot be followed by a typed op
    KnowGuarded,  // the target type is expected; every follow checks the token
    KnowProven,   // the target type is certain
};

// An item of the frame above the return address.
struct AbsSlot {
    TPSTypeRec* Type = nullptr;
    TPSTypeRec* Target = nullptr;  // pointer items
    uint8_t Know = KnowNone;
    bool NonOwner = false;  // pointer items: the owner flag is clear
    bool operator==(const AbsSlot&) const = default;
};

struct AbsState {
    enum Kind : uint8_t { Unreached, Known, Conflict };
    Kind State = Unreached;
    std::vector<AbsSlot> Slots;
};

// Merges `in` into `at`; true when `at` changed.
bool Merge(AbsState& at, const AbsState& in) {
    if (in.State == AbsState::Unreached || at.State == AbsState::Conflict) return false;
    if (at.State == AbsState::Unreached || in.State == AbsState::Conflict) {
        at = in;
        return true;
    }
    if (at.Slots.size() != in.Slots.size()) {
        at.State = AbsState::Conflict;
        at.Slots.clear();
        return true;
    }
    bool changed = false;
    for (size_t k = 0; k < at.Slots.size(); ++k) {
        AbsSlot& a = at.Slots[k];
        const AbsSlot& b = in.Slots[k];
        if (a == b) continue;
        if (a.Type != b.Type) {
            at.State = AbsState::Conflict;
            at.Slots.clear();
            return true;
        }
        AbsSlot m = a;
        if (a.Target != b.Target) {
            m.Target = nullptr;
            m.Know = KnowNone;
        } else {
            m.Know = std::min(a.Know, b.Know);
        }
        m.NonOwner = a.NonOwner && b.NonOwner;
        if (!(m == a)) {
            a = m;
            changed = true;
        }
    }
    return changed;
}

// ---- kinds -----------------------------------------------------------------------------

bool IsPointer(const TPSTypeRec* t) { return t && t->BaseType == BaseTypePointer; }

// Integer kinds of at most 32 bits, characters included.
bool IsInt32Kind(uint8_t b) {
    switch (b) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16: case BaseTypeU32:
        case BaseTypeS32: case BaseTypeAChar: case BaseTypeWChar: return true;
        default: return false;
    }
}
bool IsPlainInt32(uint8_t b) { return IsInt32Kind(b) && b != BaseTypeAChar && b != BaseTypeWChar; }
bool IsSignedKind(uint8_t b) { return b == BaseTypeS8 || b == BaseTypeS16 || b == BaseTypeS32; }
bool IsTruthType(uint8_t b) { return IsPlainInt32(b); }

// The op converting a number of base type `from` into float type `to`:
// an exact conversion of its own where there is one, else the general one.
uint16_t ToFloatHandler(uint8_t from, uint8_t to) {
    if (from == BaseTypeS32 && to == BaseTypeDouble) return FhCvtS32F64;
    if (from == BaseTypeS32 && to == BaseTypeExtended) return FhCvtS32F80;
    if (from == BaseTypeDouble && to == BaseTypeExtended) return FhCvtF64F80;
    return FhToFloat;
}
bool IsFloat(uint8_t b) { return b == BaseTypeSingle || b == BaseTypeDouble || b == BaseTypeExtended; }

// The type a field or element operand selects of a value of type t; null
// when it selects none.
TPSTypeRec* SelectedType(TPSTypeRec* t, const InstrOperand& o) {
    if (o.Kind == OperandConstantIndex && t->BaseType == BaseTypeRecord) {
        auto* rec = static_cast<TPSTypeRec_Record*>(t);
        return o.Index < rec->FieldCount() ? rec->FieldType(o.Index) : nullptr;
    }
    if (t->BaseType == BaseTypeStaticArray || t->BaseType == BaseTypeDynamicArray)
        return static_cast<TPSTypeRec_Array*>(t)->ArrayType;
    return nullptr;
}
uint32_t WidthOf(uint8_t b) {
    switch (b) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeAChar: return 1;
        case BaseTypeU16: case BaseTypeS16: case BaseTypeWChar: return 2;
        case BaseTypeU32: case BaseTypeS32: case BaseTypeSingle: return 4;
        case BaseTypeS64: case BaseTypeDouble: case BaseTypeCurrency: return 8;
        case BaseTypeExtended: return 10;
        default: return 0;
    }
}

// Whether a record's only fields that own something are strings.
bool StringsOnlyRecord(const TPSTypeRec* t) {
    return t->BaseType == BaseTypeRecord && static_cast<const TPSTypeRec_Record*>(t)->StringsOnly;
}

// Whether a value of the type owns nothing: copying it is copying its bytes.
// (An object reference is a handle the script does not count; a procedural
// value names a procedure and an object.)
bool IsPlainData(const TPSTypeRec* t) {
    switch (t->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16: case BaseTypeU32:
        case BaseTypeS32: case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
        case BaseTypeS64: case BaseTypeAChar: case BaseTypeWChar: case BaseTypeCurrency: case BaseTypeSet:
        case BaseTypeClass: case BaseTypeProcPtr:
            return true;
        case BaseTypeRecord: {
            auto* rec = static_cast<const TPSTypeRec_Record*>(t);
            for (uint32_t i = 0; i < rec->FieldCount(); ++i)
                if (!IsPlainData(rec->FieldType(i))) return false;
            return true;
        }
        case BaseTypeStaticArray: {
            auto* arr = static_cast<const TPSTypeRec_StaticArray*>(t);
            return arr->ArrayType && IsPlainData(arr->ArrayType);
        }
        default: return false;
    }
}

// Whether releasing a value of the type runs none of the host's code:
// strings and arrays let go of their storage; an interface, or a Variant
// that may hold one, may run the host's release.
bool ReleasesQuietly(const TPSTypeRec* t) {
    switch (t->BaseType) {
        case BaseTypeAString: case BaseTypeWString: return true;
        case BaseTypeRecord: {
            auto* rec = static_cast<const TPSTypeRec_Record*>(t);
            for (uint32_t i = 0; i < rec->FieldCount(); ++i)
                if (!ReleasesQuietly(rec->FieldType(i))) return false;
            return true;
        }
        case BaseTypeStaticArray: case BaseTypeDynamicArray: {
            const TPSTypeRec* element = static_cast<const TPSTypeRec_Array*>(t)->ArrayType;
            return element && ReleasesQuietly(element);
        }
        default: return IsPlainData(t);
    }
}

// Whether a value of type b can stand for one of type a as it is: the same
// type, or scalars of one kind (the compiler gives an expression's
// temporaries types of their own).


// Integers (and characters) of one width share their bytes: an assignment
// between them copies the bit pattern.
bool SameKind(const TPSTypeRec* a, const TPSTypeRec* b) {
    if (a == b) return true;
    const uint8_t x = a->BaseType, y = b->BaseType;
    if (IsInt32Kind(x) && IsInt32Kind(y)) return WidthOf(x) == WidthOf(y);
    if (x != y || a->RealSize != b->RealSize) return false;
    switch (x) {
        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended: case BaseTypeS64: case BaseTypeCurrency:
        case BaseTypeAString:
            return true;
        default: return false;
    }
}

// Whether popping a value of the type releases something.
bool NeedsFinalising(const TPSTypeRec* t) { return !IsPlainData(t) && IsManagedType(t->BaseType); }

uint32_t ItemSize(const TPSTypeRec* t) { return uint32_t(StackItemSizeFor(t->RealSize)); }
constexpr uint32_t ReturnItemSize = uint32_t(StackItemSizeFor(12));
constexpr int64_t HeadSize = int64_t(sizeof(TPSVariant));

// ---- places ------------------------------------------------------------------------------

// Where a value is, as an op operand, with what a store can change.
enum PlaceClass : uint8_t {
    ClsItem,    // an item of this frame (Index), at frame offsets Lo..Hi
    ClsParam,   // a parameter slot of this frame, at frame offsets Lo..Hi
    ClsGlobal,  // global memory at absolute addresses Lo..Hi
    ClsConst,   // a constant of the translation: nothing writes it
    ClsHeap,    // anything reached through an address (array storage, pointer targets)
    ClsScratch, // a scratch word of the frame, which only the op that fills it writes
    ClsStorage, // (as InBase only) inside a dynamic array's storage, where no variable lies
};

struct Place {
    uint8_t Mode = ModeFrame;
    int64_t V = 0;
    TPSTypeRec* Type = nullptr;
    uint8_t Cls = ClsHeap;
    uint32_t Index = 0;
    int64_t Lo = 0, Hi = 0;
    // Where a pointer made to it must anchor (array_references.h).
    uint8_t Anchor = AnchorNone;
    int64_t AnchorAt = 0;
    const TPSTypeRec* AnchorType = nullptr;
    // What a ClsHeap place is known to lie in: the bytes of a variable (its
    // class, BaseIndex and BaseLo..BaseHi, as Cls, Index and Lo..Hi say
    // for the variable), a dynamic array's storage (ClsStorage), or
    // anything (ClsHeap).
    uint8_t InBase = ClsHeap;
    uint32_t BaseIndex = 0;
    int64_t BaseLo = 0, BaseHi = 0;

    // A heap place inside `holder`: in the variable holder is or lies in.
    void LieIn(const Place& holder) {
        const bool variable = holder.Cls == ClsGlobal || holder.Cls == ClsItem || holder.Cls == ClsParam;
        if (holder.Cls != ClsHeap && !variable) return;
        InBase = variable ? holder.Cls : holder.InBase;
        BaseIndex = variable ? holder.Index : holder.BaseIndex;
        BaseLo = variable ? holder.Lo : holder.BaseLo;
        BaseHi = variable ? holder.Hi : holder.BaseHi;
    }

    // The place `add` bytes further, of another type.
    Place Field(uint32_t add, TPSTypeRec* type) const {
        Place p = *this;
        if (Mode == ModeInd)
            p.V = IndOperand(int32_t(V >> 32), uint32_t(V) + add);
        else
            p.V = V + add;
        p.Type = type;
        if (Cls != ClsHeap && Cls != ClsConst && Cls != ClsScratch) {
            p.Lo = Lo + add;
            p.Hi = p.Lo + type->RealSize;
        }
        return p;
    }
};

// Whether a store to `d` may change the value at `s`. `exposed` says for
// each item of the frame (and, after paramBase, each parameter) whether a
// pointer may reach it.
bool MayAlias(const Place& d0, const Place& s0, const std::vector<bool>& exposed, uint32_t paramBase) {
    // A heap place inside a known variable counts as that variable.
    const auto narrowed = [](const Place& p) {
        if (p.Cls != ClsHeap || p.InBase == ClsHeap || p.InBase == ClsStorage) return p;
        Place v = p;
        v.Cls = p.InBase;
        v.Index = p.BaseIndex;
        v.Lo = p.BaseLo;
        v.Hi = p.BaseHi;
        return v;
    };
    const Place d = narrowed(d0), s = narrowed(s0);
    if (s.Cls == ClsConst || d.Cls == ClsConst || s.Cls == ClsScratch || d.Cls == ClsScratch) return false;
    // Array storage holds no variable.
    if ((d.Cls == ClsHeap && d.InBase == ClsStorage && s.Cls != ClsHeap) ||
        (s.Cls == ClsHeap && s.InBase == ClsStorage && d.Cls != ClsHeap))
        return false;
    const auto frameLocal = [&](const Place& p) {
        const uint32_t k = p.Cls == ClsItem ? p.Index : paramBase + p.Index;
        return (p.Cls == ClsItem || p.Cls == ClsParam) && !(k < exposed.size() && exposed[k]);
    };
    if (d.Cls == ClsHeap || s.Cls == ClsHeap) {
        const Place& other = d.Cls == ClsHeap ? s : d;
        return !frameLocal(other);
    }
    const bool dFrame = d.Cls == ClsItem || d.Cls == ClsParam, sFrame = s.Cls == ClsItem || s.Cls == ClsParam;
    if (dFrame != sFrame) return false;
    return d.Lo < s.Hi && s.Lo < d.Hi;
}

// ---- the symbolic stack ---------------------------------------------------------------------

// Where an item's value is while a block is translated.
enum SymKind : uint8_t {
    SymInSlot,  // at the item's own offset
    SymZero,    // the empty value (the slot holds nothing of it)
    SymCopy,    // the value at A (of the item's own type)
    SymCmp,     // 1 or 0: A (comparison Cmp) B, compared as Family
    SymTruth,   // 1 or 0: whether A (an integer of Width bytes) is not 0, inverted by Invert
    SymPtr,     // a pointer item referring to A (with its anchor)
    SymSum,     // A + Add: A a 32-bit integer, added in 32 bits (an index such as i + 1)
};

struct Sym {
    uint8_t K = SymInSlot;
    uint8_t Cmp = 0;
    uint8_t Family = 0;
    uint8_t Width = 0;
    bool Invert = false;
    int32_t Add = 0;  // SymSum
    Place A, B;
};

// The jump flag: in the executer (unknown), known, or a pending test.
struct FlagSym {
    enum Kind : uint8_t { InExec, Known, Test } K = InExec;
    bool Value = false;
    Sym Cond;  // Test: SymCmp or SymTruth
};

struct SymState {
    std::vector<Sym> Items;
    FlagSym Flag;
    uint32_t Scratch = 0;  // words of the scratch area in use
    // Pointer items whose target address was checked in this block, or
    // set by an op of the block: each item's offset and its target's token.
    std::vector<std::pair<int64_t, uint32_t>> Checked;
    // Element addresses computed in this block, until the array or the
    // index may have changed (ElemMemo).
    std::vector<struct ElemMemo> Elems;
    // Items (and after them, from the translator's paramBase_, the
    // parameters) a pointer may reach: those whose address the block takes,
    // and at its start every item and parameter whose address the body
    // takes anywhere.
    std::vector<bool> Exposed;
    // The last proven instruction the items were translated at: where
    // they lie when the flow jumps on to an instruction of no proven shape
    // (a jump moves no item).
    uint32_t LayoutAt = 0;
};

// An element address op's result: the element of the array at Array (a
// dynamic array's address is read from there; a static array's is Array's
// own) by the index at Index plus Add, or the constant ConstValue.
struct ElemMemo {
    Place Array, Index;
    int32_t Add = 0;
    bool ConstIndex = false;
    uint32_t ConstValue = 0;
    Place Result;
};

// Scratch words: 16 bytes each, above every item of the frame.
constexpr uint32_t ScratchWordSize = 16;

struct ParamAbs {
    bool Present = false;
    TPSTypeRec* Type = nullptr;
    int32_t ItemOffset = 0;
    TPSTypeRec* Target = nullptr;
    uint8_t Know = KnowNone;
    bool Written = false;  // a pointer instruction writes the slot
    // A callee's value parameter that holds a constant at the call (an
    // integer or a float, the bytes of its type), which the callee only
    // reads: its reads read the constant.
    bool Const = false;
    std::array<uint8_t, 16> ConstBytes{};
    bool operator==(const ParamAbs&) const = default;
};

struct Ins {
    Instruction I;
    uint32_t Pos = 0, End = 0;
    bool Decoded = false;
};

// What the translation of an instruction found.
// What translating one instruction came to: ops emitted and the flow goes
// on to the next instruction; the byte interpreter to run it; or ops that
// leave for elsewhere whatever comes next (a test of a known value that
// jumps), so the block ends there.
enum class Done { Ok, Step, Ended };

class Translator {
public:
    Translator(TPSExec& exec, TPSInternalProcRec& proc, uint32_t base) : x_(exec), proc_(proc), base_(base) {}
    // A callee translated for the call of a caller's instruction: its
    // parameters as the caller's state there proves them.
    Translator(TPSExec& exec, TPSInternalProcRec& proc, const std::vector<ParamAbs>& given)
        : x_(exec), proc_(proc), base_(NoStackBase), given_(&given) {}
    std::unique_ptr<TranslatedProc> Run();

private:
    // decoding and analysis
    void decode();
    void readParams();
    void keepConstantParams();
    int64_t paramIndex(uint32_t number) const;
    bool readLiveParams(uint32_t count);
    bool constantArgument(uint32_t i, uint32_t k, std::array<uint8_t, 16>& bytes) const;
    void analyse();
    void transfer(uint32_t i, const AbsState& in, std::vector<std::pair<uint32_t, AbsState>>& out);
    uint32_t instrAt(uint32_t pos) const { return pos < opAt_.size() ? opAt_[pos] : NoOp; }
    bool known(uint32_t i) const { return i < ins_.size() && ins_[i].Decoded && states_[i].State == AbsState::Known; }
    uint32_t jumpInstr(uint32_t i) const { return instrAt(JumpTarget(ins_[i].End, ins_[i].I.Words[0])); }
    void findLeaders();
    void frameLayout();
    uint32_t shapeOf(const AbsState& st);
    // Inlining: the callee's translation for the call of instruction i,
    // when its ops can run among the caller's; the ops copied there.
    const TranslatedProc* inlineCallee(uint32_t i);
    void emitInline(uint32_t site, const TranslatedProc& c, bool checkPointers, const std::vector<bool>& pending);
    std::vector<bool> pendingAcrossInline(uint32_t i, const TranslatedProc& c);
    int64_t clearOverwritten(const std::vector<FastOp>& callee, const std::vector<int32_t>& heapWords) const;

    // blocks and labels
    uint32_t newLabel() {
        labelOp_.push_back(NoOp);
        return uint32_t(labelOp_.size() - 1);
    }
    void placeLabel(uint32_t label) {
        labelOp_[label] = uint32_t(t_->Ops.size());
        lastLabelOp_ = labelOp_[label];
    }
    void translateBlock(uint32_t first);
    void translateFrom(uint32_t first, uint32_t stop);
    // The label of an edge to instruction `to` with the current state.
    uint32_t edgeTo(uint32_t to);
    bool threadable(uint32_t i) const;
    bool copyable(uint32_t i) const;
    bool canonical(uint32_t to) const;
    void flushFor(uint32_t to, const std::vector<bool>* kept = nullptr);
    bool appendGoesBack(uint32_t k, const InstrOperand& temp);
    bool poppedNext(uint32_t k) const;
    bool temporaryPoppedNext(const InstrOperand& o);
    void markLastReads(size_t from);
    bool overwrittenFirst(uint32_t at, uint32_t k);
    void flagLiveness();
    bool flagRead(uint32_t i) const { return i >= flagLive_.size() || flagLive_[i]; }
    bool nativeCall(uint32_t i) const {
        if (ins_[i].I.Op != OpCall) return false;
        TPSProcRec* callee = x_.GetProcRecord(ins_[i].I.Words[0]);
        return callee && callee->IsExternal();
    }
    void jumpTo(uint32_t to);
    // How many test blocks an edge may go through translated again: a
    // chain of tests (the values of a `case` label) forwards, a few only
    // where it jumps back (around a loop, whose test would otherwise be
    // unrolled pass after pass). None once the translation has grown to a
    // bound of the procedure's size: tests whose both ways lead to more
    // tests would double it at every one.
    static constexpr uint32_t MaxThreading = 64;
    static constexpr uint32_t MaxThreadingBack = 6;
    bool threadsOn(uint32_t to) const {
        return depth_ < (to > cur_ ? MaxThreading : MaxThreadingBack) && t_->Ops.size() < opsBound_;
    }

    // one instruction
    Done instruction(uint32_t i);
    Done translateInstruction(uint32_t i);
    // A case statement's tests from its first one: each label's values and
    // where its statement starts, and where the tests end when none holds.
    struct CaseArm {
        std::vector<int64_t> Values;
        uint32_t Test = 0, Body = 0;
    };
    struct CaseChain {
        uint32_t First = 0, Otherwise = 0;
        std::vector<CaseArm> Arms;
        int64_t Lo = 0, Hi = 0;
        bool Search = false;  // values too far apart for a table: searched
        // Where the table or search sends label a's values: a label of one
        // value to its test (which holds: one op), one of several past its
        // tests, to its statement (a block's start). The first label's test
        // follows a table; a search goes past it too.
        bool ToBody(size_t a) const { return Arms[a].Values.size() > 1 || (Search && a == 0); }
    };
    void searchCase(const std::vector<std::pair<int64_t, uint32_t>>& values, size_t from, size_t to, const Place& sel,
                    uint32_t none);
    bool parseCase(uint32_t i, CaseChain& chain);
    void findCaseTables();
    bool caseTable(uint32_t i);
    bool integerConstant(const InstrOperand& o, int64_t& v);
    Done assign(const Instruction& I);
    Done calculate(const Instruction& I);
    Done compare(const Instruction& I);
    Done branch(uint32_t i, bool onTrue, const InstrOperand& o);
    Done unary(const Instruction& I);
    int knownBoolean(const Sym& s) const;
    const Done* booleanOperator(uint32_t k, uint8_t calc, const InstrOperand& source);
    Done pushVar(const Instruction& I);
    Done setPointer(const Instruction& I);
    Done call(uint32_t i);
    Done callVar(uint32_t i);
    Done scriptCall(uint32_t i, TPSProcRec* callee, const InstrOperand* procVar);
    Done builtin(uint32_t i, const BuiltinRoutine& b, TPSPureIntFunction pure = {},
                 const TPSMemberReader* reader = nullptr);
    uint32_t argsOf(const BuiltinRoutine& b, const Place* places);
    void pop();
    void step(uint32_t i);
    void generic(uint16_t h, uint8_t sub, const Place& a, const Place& b, const Place& c, const TPSTypeRec* t1,
                 const TPSTypeRec* t2, const TPSTypeRec* t3, uint32_t exit = NoExit);

    // places
    struct VarRef {
        bool Ok = false;
        bool Item = false;  // a frame item (Index)
        uint32_t Index = 0;
        Place P;  // the variable's own bytes
        TPSTypeRec* Target = nullptr;
        uint8_t Know = KnowNone;
    };
    VarRef variable(uint32_t number);
    bool constant(const InstrOperand& o, Place& out);
    Place constOf(TPSTypeRec* type, const void* bytes, size_t size);
    Place zeroOf(TPSTypeRec* type);
    Place boolConst(bool v, uint32_t width);
    bool follow(const VarRef& v, Place& out);
    bool selected(const VarRef& v, const InstrOperand& o, Place& out);
    bool select(Place& p, const InstrOperand& o);
    bool element(Place& p, const Place& index, int32_t add, bool constIndex, uint32_t constValue);
    bool index32(uint32_t number, Place& out, int32_t& add);
    Place indexOfItem(uint32_t k, int32_t& add);
    bool pendingSum(uint32_t k, uint8_t calc, const Place& d, const Place& s);
    // The value of an operand (a pointer item stands for its target).
    bool value(const InstrOperand& o, Place& out);
    // The bytes an operand names for writing (a pointer item stands for its
    // target); item: the frame item when the operand is one directly.
    bool dest(const InstrOperand& o, Place& out, int32_t& item);
    // What a pointer made to the operand refers to.
    bool address(const InstrOperand& o, bool followPointer, Place& out);
    uint32_t scratch();

    // the symbolic stack
    Place itemPlace(uint32_t k) const;
    Place valueOfItem(uint32_t k);
    void force(uint32_t k);
    void forceFlag();
    void beforeStore(const Place& d, int32_t item);
    void dropItemSym(uint32_t k);
    void flushAll();
    void evaluate(const Sym& s, const Place& into, uint32_t width);
    bool symReads(const Sym& s, const Place& d) const;
    bool mayAlias(const Place& d, const Place& s) const { return MayAlias(d, s, st_.Exposed, paramBase_); }
    // A new item k: nothing refers to it yet.
    void fresh(uint32_t k) {
        if (k < st_.Exposed.size()) st_.Exposed[k] = false;
    }
    // A pointer may refer to the variable from now on.
    void expose(const VarRef& v) {
        const uint32_t k = v.Item ? v.Index : v.P.Cls == ClsParam ? paramBase_ + v.P.Index : ~0u;
        if (k < st_.Exposed.size()) st_.Exposed[k] = true;
    }
    uint32_t exitHere();
    uint32_t exitAt(uint32_t instr);
    void emit(const FastOp& op) { t_->Ops.push_back(op); }
    void forgetChecked(int64_t slot) {
        std::erase_if(st_.Checked, [&](const std::pair<int64_t, uint32_t>& c) { return c.first == slot; });
    }
    void emitRecordMove(const Place& d, const Place& s);
    void emitFinal(const Place& slot);
    // The copy an assignment just emitted into a place that is no frame
    // item (an item holds a pending copy instead).
    struct LastCopy {
        uint32_t Op = NoOp;
        uint32_t Instr = NoOp;
        Place Dest, Source;
    } lastCopy_;
    bool takeCopy(const Place& d, const Place& s, Place& cur, uint32_t& exitInstr);
    FastOp op(uint16_t h, const Place* a = nullptr, const Place* b = nullptr, const Place* c = nullptr) const;

    // typed pieces
    // p's value as a 4-byte integer: p itself, or widened into `into` (a
    // scratch word when none).
    bool load32(const Place& p, Place& out, const Place* into = nullptr);
    // p's value (an integer of at most 32 bits) as an Int64 of type s64: a
    // constant widened here, once; anything else into a scratch word.
    bool load64(const Place& p, Place& out, TPSTypeRec* s64);
    // The element access fusion over the finished ops.
    void fuseElementAccess();
    // The float chain fusion over the finished ops.
    void fuseFloatChains();
    // Loop-invariant element addresses taken before their loops, over the
    // finished ops (labelExit: each label's exit record, if any).
    void hoistInvariantAddresses(const std::vector<uint32_t>& labelExit);
    bool hoistFromALoop(const std::vector<uint32_t>& labelExit, const std::vector<int64_t>& plain,
                        const std::vector<int64_t>& taken, const std::vector<int64_t>& globalInts,
                        const std::vector<int64_t>& globalArrays);
    // Item k is about to be written whole: its pending value goes.
    void overwrite(uint32_t k);
    void store32(const Place& d, const Place& v, uint8_t destKind);
    bool loadFloatAs(const Place& p, uint8_t kind, Place& out);
    uint8_t family(uint8_t left, uint8_t right) const;
    bool typedCompare(uint8_t cmp, Place& l, Place& r, uint8_t& fam);
    bool asBytes(Place& l, Place& r);
    void charAsString(Place& p);
    bool intoDestination(const InstrOperand& from, const Place& d);
    void emitCompareInto(const Place& dst, const Sym& c, uint32_t width);
    void emitJump(const Sym& c, bool onTrue, uint32_t label);
    bool fuseForStep(const Sym& c, bool onTrue, uint32_t label);
    size_t fuseForLength(FastOp& f, size_t cmp);

    TPSExec& x_;
    TPSInternalProcRec& proc_;
    uint32_t base_;
    std::unique_ptr<TranslatedProc> t_;
    std::vector<CodeTypeInfo> types_;
    std::vector<Ins> ins_;
    std::vector<uint32_t> opAt_;
    std::vector<AbsState> states_;
    // By instruction: whether the analysis found it going on to the next
    // one (an instruction it refuses, a push of no type say, does not).
    std::vector<bool> flowsOn_;
    std::vector<ParamAbs> params_;
    std::vector<Place> constParams_;  // what a constant parameter's reads read
    std::vector<bool> leader_;
    // Leaders for any other reason than a call's return to them.
    std::vector<bool> entered_;
    std::vector<bool> flagLive_;
    // Items (by index) and parameters (after them) whose address the body
    // takes: a pointer may reach them.
    std::vector<bool> addressTaken_;
    // The procedure's variables: the items it pushes before anything else.
    uint32_t variables_ = 0;
    uint32_t paramBase_ = 0;
    uint32_t scratchBase_ = 0;
    uint32_t selfWord_ = 0;
    std::map<uint32_t, uint32_t> pinOf_;  // global variable number -> its pin
    uint32_t scratchUsed_ = 0;
    TPSTypeRec* pointerType_ = nullptr;
    TPSTypeRec* boolType_ = nullptr;

    std::vector<uint32_t> labelOp_;
    uint32_t lastLabelOp_ = 0;  // where the last label was placed
    std::vector<uint32_t> entryLabel_;  // by instruction: the label of its block's start
    struct Deferred {
        uint32_t Label;
        uint32_t Instr;
        SymState State;
        uint32_t Depth;
        bool Stub;
        bool InCopy;
    };
    std::vector<Deferred> deferred_;
    // While translating: the state and the instruction.
    SymState st_;
    uint32_t cur_ = 0;
    uint32_t depth_ = 0;
    size_t opsBound_ = 0;
    // Within a block's copy (which copies no block again).
    bool inCopy_ = false;
    // The frame variable() reads while the analysis runs (else the state of cur_).
    const AbsState* frame_ = nullptr;
    // Ops whose Target names a label, resolved at the end.
    std::vector<uint32_t> jumpOps_;
    // A callee's translator: its parameters, and no inlining of its own.
    const std::vector<ParamAbs>* given_ = nullptr;
    // By instruction: the callee translation a call runs inline.
    std::vector<const TranslatedProc*> inline_;
    // The callees' case tables copied: their entries name ops already.
    std::vector<uint32_t> inlinedTables_;
    // The case statements that get a jump table, by their first test.
    std::vector<CaseChain> cases_;
    // The callee translations made for calls with the same items (null:
    // not inlined).
    struct CalleeMade {
        const TPSInternalProcRec* Proc;
        std::vector<ParamAbs> Given;
        const TranslatedProc* T;
    };
    std::vector<CalleeMade> calleesMade_;
};

// ---- decoding ---------------------------------------------------------------------------

void Translator::decode() {
    const std::string_view body = proc_.Code;
    opAt_.assign(body.size(), NoOp);
    size_t pos = 0;
    while (pos < body.size()) {
        Ins in;
        in.Pos = uint32_t(pos);
        size_t at = pos;
        in.Decoded = DecodeInstruction(body, at, types_, in.I) == ErNoError;
        opAt_[pos] = uint32_t(ins_.size());
        if (!in.Decoded) {
            in.End = in.Pos;
            ins_.push_back(std::move(in));
            break;
        }
        in.End = uint32_t(at);
        pos = at;
        ins_.push_back(std::move(in));
    }
}

// The parameter slots the body names, as the live frame holds them.
void Translator::readParams() {
    uint32_t count = 0;
    auto note = [&](uint32_t number) {
        if (IsGlobalVarNumber(number)) return;
        int32_t off = int32_t(StackVarOffset(number));
        if (off < 0 && off > -4096) count = std::max(count, uint32_t(-off));
    };
    for (const Ins& in : ins_) {
        if (!in.Decoded) continue;
        for (const InstrOperand& o : in.I.Operands) {
            if (o.Kind == OperandConstant) continue;
            note(o.Number);
            if (o.Kind == OperandVariableIndex) note(o.Index);
        }
    }
    params_.assign(count, ParamAbs{});
    if (given_) {
        for (uint32_t p = 0; p < count && p < given_->size(); ++p) params_[p] = (*given_)[p];
        keepConstantParams();
    } else if (base_ == NoStackBase || count == 0 || !readLiveParams(count)) {
        return;
    }
    // A slot that a pointer instruction rewrites keeps only a guarded target.
    for (const Ins& in : ins_) {
        if (!in.Decoded || (in.I.Op != OpSetPointer && in.I.Op != OpSetPointerToCopy)) continue;
        const InstrOperand& o = in.I.Operands[0];
        if (o.Kind != OperandVariable) continue;
        if (const int64_t p = paramIndex(o.Number); p >= 0) {
            ParamAbs& pa = params_[size_t(p)];
            pa.Written = true;
            if (pa.Know == KnowProven) pa.Know = KnowGuarded;
        }
    }
}

// The parameter (its index in params_) a variable number names; -1 for
// any other variable.
int64_t Translator::paramIndex(uint32_t number) const {
    if (IsGlobalVarNumber(number)) return -1;
    const int32_t off = int32_t(StackVarOffset(number));
    return off < 0 && uint32_t(-off) <= params_.size() ? int64_t(-off) - 1 : -1;
}

// A constant parameter stays one only where every instruction that names
// it reads its value: none writes it, updates it, or takes its address.
void Translator::keepConstantParams() {
    for (const Ins& in : ins_) {
        if (!in.Decoded) {
            for (ParamAbs& pa : params_) pa.Const = false;
            return;
        }
        const OpcodeInfo& info = OpcodeInfoOf(in.I.Op);
        for (size_t n = 0; n < in.I.Operands.size(); ++n) {
            const InstrOperand& o = in.I.Operands[n];
            if (o.Kind == OperandConstant) continue;
            const bool read = o.Kind == OperandVariable && n < info.RoleCount && info.Roles[n] == RoleRead;
            // (A parameter that indexes an operand is read.)
            if (const int64_t p = paramIndex(o.Number); p >= 0 && !read) params_[size_t(p)].Const = false;
        }
    }
    constParams_.assign(params_.size(), Place{});
    for (size_t p = 0; p < params_.size(); ++p)
        if (params_[p].Const && params_[p].Present && params_[p].Type)
            constParams_[p] = constOf(params_[p].Type, params_[p].ConstBytes.data(), params_[p].Type->RealSize);
        else
            params_[p].Const = false;
}

// False when the frame has no return address to start from.
bool Translator::readLiveParams(uint32_t count) {
    TPSStack& stack = x_.RunStack();
    PPSVariant ra = stack.ValueAt(base_);
    if (!ra) return false;
    int64_t offset = 0;  // head of the item above, from the return address
    for (uint32_t p = 0; p < count; ++p) {
        if (uint64_t(base_) < uint64_t(p) + 1) break;
        PPSVariant item = stack.ValueAt(base_ - 1 - p);
        PPSVariant above = p == 0 ? ra : stack.ValueAt(base_ - p);
        if (!item || !item->FType) break;
        // Items lie back to back: the parameter's offset follows from its size.
        if (reinterpret_cast<uint8_t*>(item) + ItemSize(item->FType) != reinterpret_cast<uint8_t*>(above)) break;
        offset -= ItemSize(item->FType);
        ParamAbs& pa = params_[p];
        pa.Present = true;
        pa.Type = item->FType;
        // Frame offsets count from the first local, one return address above.
        pa.ItemOffset = int32_t(offset - int64_t(ReturnItemSize));
        if (IsPointer(pa.Type)) {
            PointerFields f = ReadPointerValue(ItemData(item));
            pa.Target = f.TargetType;
            pa.Know = f.TargetType && f.Target ? KnowProven : KnowNone;
        }
    }
    return true;
}

// ---- abstract interpretation ---------------------------------------------------------------

void Translator::analyse() {
    // One state more: the body's end, which running off the last
    // instruction reaches (an error the byte interpreter reports there).
    const uint32_t n = uint32_t(ins_.size());
    states_.assign(n + 1, AbsState{});
    flowsOn_.assign(n, false);
    if (n == 0) return;
    std::vector<uint32_t> work;
    std::vector<bool> queued(n, false);
    auto push = [&](uint32_t i, const AbsState& s) {
        if (i > n) return;
        if (i == n) {
            Merge(states_[n], s);
            return;
        }
        if (Merge(states_[i], s) && !queued[i]) {
            queued[i] = true;
            work.push_back(i);
        }
    };
    AbsState entry;
    entry.State = AbsState::Known;
    push(0, entry);
    std::vector<std::pair<uint32_t, AbsState>> out;
    while (!work.empty()) {
        uint32_t i = work.back();
        work.pop_back();
        queued[i] = false;
        out.clear();
        transfer(i, states_[i], out);
        for (auto& [succ, s] : out) {
            if (succ == i + 1) flowsOn_[i] = true;
            push(succ, s);
        }
    }
}

// The successors of instruction i with the frame's shape after it. The
// instruction table gives the flow and the stack effect; the pointer
// instructions add what they make known of a pointer item's target.
void Translator::transfer(uint32_t i, const AbsState& in, std::vector<std::pair<uint32_t, AbsState>>& out) {
    const Ins& ins = ins_[i];
    if (!ins.Decoded) return;
    const OpcodeInfo& info = OpcodeInfoOf(ins.I.Op);
    // variable() reads the frame of the state being transferred.
    frame_ = &in;
    struct Reset {
        const AbsState*& f;
        ~Reset() { f = nullptr; }
    } reset{frame_};
    AbsState s = in;
    if (s.State == AbsState::Known) {
        switch (info.Stack) {
            case StackNone: break;
            case StackPushOperand: {
                TPSTypeRec* t = nullptr;
                const InstrOperand& o = ins.I.Operands[0];
                if (o.Kind == OperandConstant) {
                    t = x_.GetTypeRecord(o.Number);
                } else {
                    VarRef v = variable(o.Number);
                    // An element or a pointer's target: the pushed type is
                    // not read off the frame here.
                    t = o.Kind == OperandVariable && v.Ok && !IsPointer(v.P.Type) ? v.P.Type : nullptr;
                }
                if (!t) {
                    s.State = AbsState::Conflict;
                    s.Slots.clear();
                } else {
                    s.Slots.push_back({t});
                }
                break;
            }
            case StackPushPointer: {
                if (!pointerType_) return;  // fails
                AbsSlot slot{pointerType_};
                slot.NonOwner = true;
                const InstrOperand& o = ins.I.Operands[0];
                if (o.Kind == OperandVariable) {
                    VarRef v = variable(o.Number);
                    if (v.Ok && !IsPointer(v.P.Type)) {
                        slot.Target = v.P.Type;
                        slot.Know = KnowProven;
                    } else if (v.Ok && v.Know != KnowNone) {
                        slot.Target = v.Target;
                        slot.Know = KnowGuarded;
                    }
                }
                s.Slots.push_back(slot);
                break;
            }
            case StackPushType: {
                TPSTypeRec* t = x_.GetTypeRecord(ins.I.Words[0]);
                if (!t) return;  // fails
                AbsSlot slot{t};
                slot.NonOwner = IsPointer(t);
                s.Slots.push_back(slot);
                break;
            }
            case StackPop1:
            case StackPop2:
                if (s.Slots.size() < info.Pops()) {
                    if (ins.I.Op == OpPop) return;  // fails
                    // Pops below the frame: nothing after it is proven.
                    s.State = AbsState::Conflict;
                    s.Slots.clear();
                } else {
                    s.Slots.resize(s.Slots.size() - info.Pops());
                }
                break;
        }
        if (info.Flow == FlowCall)
            for (AbsSlot& slot : s.Slots)
                if (slot.Know == KnowProven) slot.Know = KnowGuarded;
        if (ins.I.Op == OpSetPointer || ins.I.Op == OpSetPointerToCopy) {
            const InstrOperand& p = ins.I.Operands[0];
            if (p.Kind == OperandVariable && !IsGlobalVarNumber(p.Number)) {
                int32_t off = int32_t(StackVarOffset(p.Number));
                if (off >= 1 && uint32_t(off) <= s.Slots.size()) {
                    AbsSlot& slot = s.Slots[uint32_t(off) - 1];
                    if (!IsPointer(slot.Type)) return;  // fails
                    slot.Target = nullptr;
                    slot.Know = KnowNone;
                    const InstrOperand& src = ins.I.Operands[1];
                    if (src.Kind == OperandVariable) {
                        VarRef v = variable(src.Number);
                        if (v.Ok && !IsPointer(v.P.Type)) {
                            slot.Target = v.P.Type;
                            slot.Know = ins.I.Op == OpSetPointer ? KnowProven : KnowGuarded;
                        } else if (v.Ok && v.Target) {
                            slot.Target = v.Target;
                            slot.Know = KnowGuarded;
                        }
                    } else if (src.Kind != OperandConstant) {
                        // A field or element: of the type it selects, checked
                        // where the pointer is followed.
                        VarRef v = variable(src.Number);
                        TPSTypeRec* base = !v.Ok ? nullptr : !IsPointer(v.P.Type) ? v.P.Type : v.Target;
                        if (TPSTypeRec* e = base ? SelectedType(base, src) : nullptr; e && !IsPointer(e)) {
                            slot.Target = e;
                            slot.Know = KnowGuarded;
                        }
                    }
                    if (ins.I.Op == OpSetPointerToCopy) slot.NonOwner = false;
                    else if (!slot.NonOwner) slot.Know = std::min<uint8_t>(slot.Know, KnowGuarded);
                }
            }
        }
    }
    const auto next = [&] { out.push_back({i + 1, s}); };
    const auto target = [&](uint32_t word, const AbsState& st) {
        uint32_t t = instrAt(ins.End + word);
        if (t != NoOp) out.push_back({t, st});
    };
    switch (info.Flow) {
        case FlowNext: case FlowCall: next(); break;
        case FlowJump: target(ins.I.Words[0], s); break;
        case FlowBranch:
            next();
            target(ins.I.Words[0], s);
            break;
        case FlowReturn: case FlowEndTry: break;
        case FlowTry:
            // The byte interpreter enters the blocks and the end with the
            // run stack trimmed to its size at the try.
            for (uint32_t w = 0; w < 4; ++w)
                if (ins.I.Words[w] != NoHandlerPosition) target(ins.I.Words[w], s);
            next();
            break;
    }
}

// ---- blocks --------------------------------------------------------------------------------

void Translator::findLeaders() {
    const uint32_t n = uint32_t(ins_.size());
    leader_.assign(n + 1, false);
    entered_.assign(n + 1, false);
    if (n == 0) return;
    const auto lead = [&](uint32_t t) { leader_[t] = entered_[t] = true; };
    lead(0);
    for (uint32_t i = 0; i < n; ++i) {
        const Ins& in = ins_[i];
        if (!in.Decoded) continue;
        const OpcodeInfo& info = OpcodeInfoOf(in.I.Op);
        if (info.Jumps()) {
            uint32_t t = jumpInstr(i);
            if (t != NoOp) lead(t);
        }
        if (info.Flow == FlowTry)
            for (uint32_t w = 0; w < 4; ++w) {
                if (in.I.Words[w] == NoHandlerPosition) continue;
                uint32_t t = instrAt(in.End + in.I.Words[w]);
                if (t != NoOp) lead(t);
            }
        // A return can be reached from a finally block the byte interpreter
        // ran for it.
        if (info.Flow == FlowReturn) lead(i);
        // A native call goes on in its block; a script procedure's returns
        // to the block after the call (unless it runs inline: frameLayout).
        if (info.Flow == FlowCall && !nativeCall(i)) leader_[i + 1] = true;
        else if (info.Flow != FlowNext && info.Flow != FlowBranch && !nativeCall(i)) lead(i + 1);
    }
}

// ---- places ----------------------------------------------------------------------------------

Translator::VarRef Translator::variable(uint32_t number) {
    VarRef r;
    if (IsGlobalVarNumber(number)) {
        PPSVariant item = x_.GetGlobalVarItem(number);
        if (!item || !item->FType) return r;
        r.Ok = true;
        r.P.Mode = ModeAbs;
        r.P.V = int64_t(reinterpret_cast<intptr_t>(ItemData(item)));
        r.P.Type = item->FType;
        r.P.Cls = ClsGlobal;
        r.P.Index = number;
        r.P.Lo = r.P.V;
        r.P.Hi = r.P.V + item->FType->RealSize;
        if (IsPointer(item->FType)) {
            // A host may point it elsewhere between runs: guarded.
            PointerFields f = ReadPointerValue(ItemData(item));
            r.Target = f.TargetType;
            r.Know = f.TargetType ? KnowGuarded : KnowNone;
        }
        return r;
    }
    const int32_t off = int32_t(StackVarOffset(number));
    const AbsState& st = frame_ ? *frame_ : states_[cur_];
    if (off >= 1) {
        const uint32_t k = uint32_t(off) - 1;
        if (st.State != AbsState::Known || k >= st.Slots.size()) return r;
        uint32_t at = 0;
        for (uint32_t j = 0; j < k; ++j) at += ItemSize(st.Slots[j].Type);
        const AbsSlot& slot = st.Slots[k];
        r.Ok = true;
        r.Item = true;
        r.Index = k;
        r.P.Mode = ModeFrame;
        r.P.V = int64_t(at) + HeadSize;
        r.P.Type = slot.Type;
        r.P.Cls = ClsItem;
        r.P.Index = k;
        r.P.Lo = r.P.V;
        r.P.Hi = r.P.V + slot.Type->RealSize;
        r.Target = slot.Target;
        r.Know = slot.Know;
        return r;
    }
    if (off == 0) return r;  // the return address
    const uint32_t p = uint32_t(-off) - 1;
    if (p >= params_.size() || !params_[p].Present) return r;
    const ParamAbs& pa = params_[p];
    r.Ok = true;
    if (pa.Const) {
        r.P = constParams_[p];
        return r;
    }
    r.P.Mode = ModeFrame;
    r.P.V = int64_t(pa.ItemOffset) + HeadSize;
    r.P.Type = pa.Type;
    r.P.Cls = ClsParam;
    r.P.Index = p;
    r.P.Lo = r.P.V;
    r.P.Hi = r.P.V + pa.Type->RealSize;
    r.Target = pa.Target;
    r.Know = pa.Know;
    return r;
}

Place Translator::constOf(TPSTypeRec* type, const void* bytes, size_t size) {
    const size_t room = std::max<size_t>({size_t(type->RealSize), size, 16});
    auto block = std::make_unique<uint8_t[]>(room);
    std::memset(block.get(), 0, room);
    if (size) std::memcpy(block.get(), bytes, size);
    Place p;
    p.Mode = ModeAbs;
    p.V = int64_t(reinterpret_cast<intptr_t>(block.get()));
    p.Type = type;
    p.Cls = ClsConst;
    t_->Constants.push_back(std::move(block));
    return p;
}

Place Translator::zeroOf(TPSTypeRec* type) { return constOf(type, nullptr, 0); }

Place Translator::boolConst(bool v, uint32_t width) {
    const uint32_t value = v ? 1 : 0;
    Place p = constOf(boolType_, &value, 4);
    (void)width;  // little-endian: the low bytes of the 4-byte value serve every width
    return p;
}

bool Translator::constant(const InstrOperand& o, Place& out) {
    TPSTypeRec* t = x_.GetTypeRecord(o.Number);
    if (!t) return false;
    const std::string& d = o.Data;
    switch (t->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeAChar: case BaseTypeU16: case BaseTypeS16:
        case BaseTypeWChar: case BaseTypeU32: case BaseTypeS32: case BaseTypeSingle: case BaseTypeDouble:
        case BaseTypeS64: case BaseTypeCurrency: case BaseTypeExtended: case BaseTypeSet:
            if (d.size() != t->RealSize) return false;
            out = constOf(t, d.data(), d.size());
            return true;
        case BaseTypeProcPtr:
            if (d.size() != 4) return false;
            out = constOf(t, d.data(), 4);  // the method words stay 0
            return true;
        case BaseTypeAString: {
            if (d.size() < 4) return false;
            StrHandle h = StrCreate(std::string_view(d).substr(4));
            t_->Strings.push_back(h);
            out = constOf(t, &h, sizeof h);
            return true;
        }
        case BaseTypeWString: {
            if (d.size() < 4) return false;
            std::u16string w((d.size() - 4) / 2, u'\0');
            for (size_t i = 0; i < w.size(); ++i)
                w[i] = char16_t(uint8_t(d[4 + 2 * i]) | uint8_t(d[5 + 2 * i]) << 8);
            WStrHandle h = WStrCreate(w);
            t_->WideStrings.push_back(h);
            out = constOf(t, &h, sizeof h);
            return true;
        }
        default:
            // PChar constants make texts the executer keeps: the byte
            // interpreter makes them.
            return false;
    }
}

uint32_t Translator::scratch() {
    const uint32_t at = scratchBase_ + st_.Scratch * ScratchWordSize;
    ++st_.Scratch;
    scratchUsed_ = std::max(scratchUsed_, st_.Scratch);
    return at;
}

// The target of a pointer variable, as a place: its target's bytes.
bool Translator::follow(const VarRef& v, Place& out) {
    if (v.Item) {
        const Sym& s = st_.Items[v.Index];
        if (s.K == SymPtr) {
            out = s.A;
            return true;
        }
        if (s.K != SymInSlot) return false;  // nil, or not a pointer value
    }
    if (v.Know == KnowNone || !v.Target || IsPointer(v.Target)) return false;
    // The pointer's target address is checked once per block (a parameter's,
    // which nothing rewrites, once per entry), then read in place.
    const bool inFrame = v.P.Mode == ModeFrame;
    const bool entryChecked = v.P.Cls == ClsParam && v.Know == KnowProven;
    const bool checked = std::find(st_.Checked.begin(), st_.Checked.end(),
                                   std::pair<int64_t, uint32_t>(v.P.V, v.Target->Token())) != st_.Checked.end();
    int32_t word;
    if (inFrame) {
        word = int32_t(v.P.V);
        if (!entryChecked && !checked) {
            FastOp op = this->op(FhPtrCheck, &v.P);
            op.Aux = v.Target->Token();
            op.Exit = exitHere();
            emit(op);
            st_.Checked.emplace_back(v.P.V, v.Target->Token());
        }
    } else {
        // A global pointer: its pinned target, checked when the frame was
        // entered or last came back from a call.
        const auto pin = pinOf_.find(uint32_t(v.P.Index));
        if (pin == pinOf_.end() || t_->Pins[pin->second].Token != v.Target->Token()) return false;
        word = int32_t(t_->Pins[pin->second].Offset);
    }
    out = Place{};
    out.Mode = ModeInd;
    out.V = IndOperand(word, 0);
    out.Type = v.Target;
    out.Cls = ClsHeap;
    out.Anchor = AnchorPointer;
    out.AnchorAt = v.P.V;
    if (!inFrame) out.Anchor = AnchorNone;  // a global pointer never refers into an array (PtrCheck checks)
    return true;
}

// A 4-byte integer index in a place of its own (scratch when the index
// variable is narrower), and a constant the op adds to it.
bool Translator::index32(uint32_t number, Place& out, int32_t& add) {
    add = 0;
    VarRef v = variable(number);
    if (!v.Ok) return false;
    Place p;
    if (IsPointer(v.P.Type)) {
        if (!follow(v, p)) return false;
    } else if (v.Item) {
        p = indexOfItem(v.Index, add);
    } else {
        p = v.P;
    }
    if (!IsPlainInt32(p.Type->BaseType)) return false;
    return load32(p, out);
}

// Adds the selection of operand o (kind 2 or 3) to place p.
bool Translator::select(Place& p, const InstrOperand& o) {
    TPSTypeRec* t = p.Type;
    if (o.Kind == OperandConstantIndex) {
        switch (t->BaseType) {
            case BaseTypeRecord: {
                auto* rec = static_cast<TPSTypeRec_Record*>(t);
                if (o.Index >= rec->FieldCount()) return false;
                p = p.Field(rec->FieldOffset(o.Index), rec->FieldType(o.Index));
                return true;
            }
            case BaseTypeStaticArray: {
                auto* arr = static_cast<TPSTypeRec_StaticArray*>(t);
                if (!arr->ArrayType || o.Index >= arr->Size) return false;
                p = p.Field(uint32_t(uint64_t(o.Index) * arr->ArrayType->RealSize), arr->ArrayType);
                return true;
            }
            case BaseTypeDynamicArray: return element(p, Place{}, 0, true, o.Index);
            default: return false;
        }
    }
    Place ix;
    int32_t add;
    if (!index32(o.Index, ix, add)) return false;
    if (t->BaseType != BaseTypeStaticArray && t->BaseType != BaseTypeDynamicArray) return false;
    return element(p, ix, add, false, 0);
}

// An element of the array at p, by a 4-byte index place plus add, or by a
// constant.
bool Translator::element(Place& p, const Place& index, int32_t add, bool constIndex, uint32_t constValue) {
    auto* arr = static_cast<TPSTypeRec_Array*>(p.Type);
    if (!arr->ArrayType || arr->ArrayType->RealSize == 0) return false;
    Place ix = index;
    if (constIndex) {
        const uint32_t v = constValue;
        ix = constOf(boolType_, &v, 4);
    }
    const bool dynamic = p.Type->BaseType == BaseTypeDynamicArray;
    // The same element as before: its address is where it was put.
    for (const ElemMemo& m : st_.Elems)
        if (m.Array.Mode == p.Mode && m.Array.V == p.V && m.Array.Type == p.Type && m.ConstIndex == constIndex &&
            (constIndex ? m.ConstValue == constValue
                        : m.Index.Mode == index.Mode && m.Index.V == index.V && m.Add == add)) {
            p = m.Result;
            return true;
        }
    const uint32_t word = scratch();
    Place w;
    w.Mode = ModeFrame;
    w.V = word;
    FastOp op = this->op(dynamic ? (add ? FhElemDynAdd : FhElemDyn) : add ? FhElemStaticAdd : FhElemStatic, &w, &p, &ix);
    op.Aux = arr->ArrayType->RealSize;
    op.IndexAdd = int16_t(add);
    if (!dynamic) op.Target = static_cast<TPSTypeRec_StaticArray*>(p.Type)->Size;
    op.Exit = exitHere();
    emit(op);
    Place e;
    e.Mode = ModeInd;
    e.V = IndOperand(int32_t(word), 0);
    e.Type = arr->ArrayType;
    e.Cls = ClsHeap;
    if (dynamic) {
        e.Anchor = AnchorArray;
        e.AnchorAt = word + 8;
        e.AnchorType = arr->ArrayType;
        e.InBase = ClsStorage;
    } else {
        e.Anchor = p.Anchor;
        e.AnchorAt = p.AnchorAt;
        e.AnchorType = p.AnchorType;
        // Inside the array, and so inside what holds it.
        e.LieIn(p);
    }
    ElemMemo m;
    m.Array = p;
    m.Index = index;
    m.Add = add;
    m.ConstIndex = constIndex;
    m.ConstValue = constValue;
    m.Result = e;
    st_.Elems.push_back(m);
    p = e;
    return true;
}

bool Translator::value(const InstrOperand& o, Place& out) {
    if (o.Kind == OperandConstant) return constant(o, out);
    VarRef v = variable(o.Number);
    if (!v.Ok) return false;
    Place p;
    if (o.Kind == OperandVariable) {
        if (IsPointer(v.P.Type)) return follow(v, out);
        out = v.Item ? valueOfItem(v.Index) : v.P;
        return true;
    }
    if (IsPointer(v.P.Type)) {
        if (!follow(v, p)) return false;
    } else {
        p = v.Item ? itemPlace(v.Index) : v.P;
        // An element of an item whose own value is elsewhere: made real.
        if (v.Item && st_.Items[v.Index].K != SymInSlot) {
            force(v.Index);
            p = itemPlace(v.Index);
        }
    }
    if (!select(p, o)) return false;
    if (IsPointer(p.Type)) return false;  // an element that is a pointer: not followed here
    out = p;
    return true;
}

// The field or element operand o selects of variable v (made real first
// where its value is elsewhere, followed where it is a pointer); a pointer
// it selects is not followed here.
bool Translator::selected(const VarRef& v, const InstrOperand& o, Place& out) {
    Place p;
    if (IsPointer(v.P.Type)) {
        if (!follow(v, p)) return false;
    } else {
        if (v.Item && st_.Items[v.Index].K != SymInSlot) force(v.Index);
        p = v.P;
    }
    if (!select(p, o)) return false;
    if (IsPointer(p.Type)) return false;
    out = p;
    return true;
}

bool Translator::dest(const InstrOperand& o, Place& out, int32_t& item) {
    item = -1;
    if (o.Kind == OperandConstant) return false;
    VarRef v = variable(o.Number);
    if (!v.Ok) return false;
    if (o.Kind == OperandVariable) {
        if (IsPointer(v.P.Type)) return follow(v, out);
        if (v.Item) item = int32_t(v.Index);
        out = v.P;
        return true;
    }
    return selected(v, o, out);
}

bool Translator::address(const InstrOperand& o, bool followPointer, Place& out) {
    if (o.Kind == OperandConstant) return false;
    VarRef v = variable(o.Number);
    if (!v.Ok) return false;
    if (!IsPointer(v.P.Type)) expose(v);
    if (o.Kind == OperandVariable) {
        if (IsPointer(v.P.Type)) {
            if (!followPointer) return false;
            return follow(v, out);
        }
        if (v.Item && st_.Items[v.Index].K != SymInSlot) force(v.Index);
        out = v.P;
        return true;
    }
    return selected(v, o, out);
}

// ---- the symbolic stack ---------------------------------------------------------------------

Place Translator::itemPlace(uint32_t k) const {
    const AbsState& st = states_[known(cur_) ? cur_ : st_.LayoutAt];
    uint32_t at = 0;
    for (uint32_t j = 0; j < k; ++j) at += ItemSize(st.Slots[j].Type);
    Place p;
    p.Mode = ModeFrame;
    p.V = int64_t(at) + HeadSize;
    p.Type = st.Slots[k].Type;
    p.Cls = ClsItem;
    p.Index = k;
    p.Lo = p.V;
    p.Hi = p.V + p.Type->RealSize;
    return p;
}

// Where item k's value can be read (made real first where it is computed).
Place Translator::valueOfItem(uint32_t k) {
    Sym& s = st_.Items[k];
    switch (s.K) {
        case SymCopy: return s.A;
        case SymZero: return zeroOf(itemPlace(k).Type);
        case SymInSlot: return itemPlace(k);
        default:
            force(k);
            return itemPlace(k);
    }
}

// Where item k's value can be read as an index, and a constant to add to
// it there: a pending sum stays pending.
Place Translator::indexOfItem(uint32_t k, int32_t& add) {
    const Sym& s = st_.Items[k];
    if (s.K == SymSum) {
        add = s.Add;
        return s.A;
    }
    add = 0;
    return valueOfItem(k);
}

FastOp Translator::op(uint16_t h, const Place* a, const Place* b, const Place* c) const {
    FastOp o;
    o.H = h;
    const Place* places[3] = {a, b, c};
    int64_t* values[3] = {&o.A, &o.B, &o.C};
    for (int k = 0; k < 3; ++k) {
        const Place* p = places[k];
        if (!p) continue;
        o.Modes |= uint8_t(p->Mode << (2 * k));
        switch (p->Mode) {
            case ModeFrame:
                o.X[k] = int32_t(selfWord_);
                *values[k] = p->V;
                break;
            case ModeAbs:
                o.X[k] = int32_t(selfWord_ + 8);
                *values[k] = p->V;
                break;
            default:
                o.X[k] = int32_t(p->V >> 32);
                *values[k] = int64_t(uint32_t(p->V));
                break;
        }
    }
    return o;
}

// The fix that makes item k's pending value s real at an exit.
ExitFix FixOf(const Sym& s, uint32_t k, TPSTypeRec* itemType) {
    ExitFix f;
    f.Item = k;
    // (Every kind but the empty value reads its value at A.)
    f.ModeA = s.A.Mode;
    f.A = s.A.V;
    switch (s.K) {
        case SymZero: f.Kind = FixZero; break;
        case SymCopy:
            f.Kind = FixCopy;
            f.Type = itemType;
            break;
        case SymCmp:
            f.Kind = FixCompare;
            f.ModeB = s.B.Mode;
            f.B = s.B.V;
            f.Cmp = s.Cmp;
            f.Family = s.Family;
            f.KindA = s.A.Type->BaseType;
            f.KindB = s.B.Type->BaseType;
            f.Invert = s.Invert;
            break;
        case SymTruth:
            f.Kind = FixCompare;
            f.Family = FamTruth;
            f.KindA = uint8_t(s.Width);
            f.Invert = s.Invert;
            break;
        case SymSum:
            f.Kind = FixSum;
            f.B = s.Add;
            break;
        case SymPtr:
            f.Kind = FixPointer;
            f.Type = s.A.Type;
            f.Anchor = s.A.Anchor;
            f.AnchorAt = s.A.AnchorAt;
            f.AnchorType = s.A.AnchorType;
            break;
    }
    return f;
}

// The exit record of the current instruction with the current state.
uint32_t Translator::exitHere() {
    ExitRecord e;
    e.Pos = cur_ < ins_.size() ? ins_[cur_].Pos : proc_.Length();
    e.Shape = shapeOf(states_[cur_]);
    e.FirstFix = uint32_t(t_->Fixes.size());
    // The flag's test first: it may read a popped item's bytes, which the
    // items' own fixes may write.
    if (st_.Flag.K != FlagSym::InExec) {
        ExitFix f;
        f.Kind = FixFlag;
        if (st_.Flag.K == FlagSym::Known) {
            f.Family = FamTruth;
            f.ModeA = ModeAbs;
            f.A = boolConst(st_.Flag.Value, 1).V;
            f.KindA = 1;
        } else {
            const Sym& c = st_.Flag.Cond;
            f.Family = c.K == SymTruth ? uint8_t(FamTruth) : c.Family;
            f.ModeA = c.A.Mode;
            f.A = c.A.V;
            f.ModeB = c.B.Mode;
            f.B = c.B.V;
            f.Cmp = c.Cmp;
            f.KindA = c.K == SymTruth ? c.Width : c.A.Type->BaseType;
            f.KindB = c.K == SymTruth ? 0 : c.B.Type->BaseType;
            f.Invert = c.Invert;
        }
        t_->Fixes.push_back(f);
    }
    const std::vector<AbsSlot>& slots = states_[cur_].Slots;
    for (uint32_t k = 0; k < st_.Items.size() && k < slots.size(); ++k) {
        const Sym& s = st_.Items[k];
        if (s.K == SymInSlot) continue;
        t_->Fixes.push_back(FixOf(s, k, slots[k].Type));
    }
    e.FixCount = uint32_t(t_->Fixes.size()) - e.FirstFix;
    t_->Exits.push_back(e);
    return uint32_t(t_->Exits.size() - 1);
}

// The exit record of an earlier instruction of the block with the current
// state: an op that does the work of instructions up to the current one
// and writes nothing before it succeeds gives them all back when it fails.
// Only for instructions in between that change no item.
uint32_t Translator::exitAt(uint32_t instr) {
    const uint32_t at = cur_;
    cur_ = instr;
    const uint32_t e = exitHere();
    cur_ = at;
    return e;
}

// An operator on d right after an assignment that copied a value into d
// (`x := a op b` is the copy of a, then the operator with b): the operator
// reads the copy's source, and the copy goes. s is the operator's other
// operand. The op that replaces both exits to the assignment.
bool Translator::takeCopy(const Place& d, const Place& s, Place& cur, uint32_t& exitInstr) {
    const LastCopy c = lastCopy_;
    lastCopy_ = LastCopy{};
    if (c.Instr == NoOp || c.Instr + 1 != cur_ || leader_[cur_] || c.Op >= t_->Ops.size()) return false;
    // Nothing may jump to the ops after the copy, nor may any of them jump
    // or give the run to the byte interpreter (which would go on from the
    // operator, with the copy made).
    if (lastLabelOp_ > c.Op || (!jumpOps_.empty() && jumpOps_.back() >= c.Op)) return false;
    for (size_t k = c.Op + 1; k < t_->Ops.size(); ++k)
        if (t_->Ops[k].Exit != NoExit) return false;
    if (c.Dest.Mode != d.Mode || c.Dest.V != d.V || c.Dest.Type->RealSize != d.Type->RealSize) return false;
    if (mayAlias(d, s) || mayAlias(d, c.Source)) return false;
    const FastOp& copy = t_->Ops[c.Op];
    if (copy.H != FhMove4 && copy.H != FhMove8 && copy.H != FhMove10) return false;
    t_->Ops.erase(t_->Ops.begin() + c.Op);
    cur = c.Source;
    exitInstr = c.Instr;
    return true;
}

// Whether the pending value s reads memory a store to d may change.
bool Translator::symReads(const Sym& s, const Place& d) const {
    switch (s.K) {
        case SymCopy: case SymTruth: case SymSum: return mayAlias(d, s.A);
        case SymCmp: return mayAlias(d, s.A) || mayAlias(d, s.B);
        default: return false;
    }
}

// Before a store to d (item: the frame item d is, or -1): every pending
// value that reads what the store changes is made real first.
void Translator::beforeStore(const Place& d, int32_t item) {
    // An element address stays while the index and, for a dynamic array,
    // the array's reference are as they were (a static array's place is
    // its address), and while the frame words they are reached through
    // (a pointer's, say) are.
    const auto overlaps = [&](int64_t at, int64_t bytes) {
        const int64_t size = d.Type ? int64_t(d.Type->RealSize) : 16;
        return d.Mode == ModeFrame && d.V < at + bytes && at < d.V + std::max<int64_t>(size, 1);
    };
    const auto throughWord = [&](const Place& p) {
        return p.Mode == ModeInd && overlaps(int64_t(int32_t(p.V >> 32)), 8);
    };
    std::erase_if(st_.Elems, [&](const ElemMemo& m) {
        return (!m.ConstIndex && (mayAlias(d, m.Index) || throughWord(m.Index))) || throughWord(m.Array) ||
               (m.Array.Type->BaseType == BaseTypeDynamicArray && mayAlias(d, m.Array));
    });
    // So do pending values read through such a word (a pointer item's
    // target), or anchored at it.
    const auto through = [&](const Sym& s) {
        switch (s.K) {
            case SymCopy: case SymTruth: case SymSum: return throughWord(s.A);
            case SymCmp: return throughWord(s.A) || throughWord(s.B);
            case SymPtr:
                return throughWord(s.A) || (s.A.Anchor == AnchorPointer && overlaps(s.A.AnchorAt, sizeof(void*) + sizeof(uint32_t)));
            default: return false;
        }
    };
    for (uint32_t k = 0; k < st_.Items.size(); ++k)
        if (int32_t(k) != item && (symReads(st_.Items[k], d) || through(st_.Items[k]))) force(k);
    if (st_.Flag.K == FlagSym::Test && (symReads(st_.Flag.Cond, d) || through(st_.Flag.Cond))) forceFlag();
}

// Item k's value into its own bytes.
void Translator::force(uint32_t k) {
    Sym s = st_.Items[k];
    if (s.K == SymInSlot) return;
    const Place slot = itemPlace(k);
    st_.Items[k] = Sym{};  // in place from here (the ops below write it)
    // What still reads these bytes (a popped item's value) reads them first.
    beforeStore(slot, int32_t(k));
    switch (s.K) {
        case SymZero: {
            FastOp o = op(FhZero, &slot);
            o.Aux = slot.Type->RealSize;
            if (o.Aux) emit(o);
            break;
        }
        case SymCopy: {
            if (slot.Type->BaseType == BaseTypeAString) {
                FastOp z = op(FhZero, &slot);
                z.Aux = 4;
                emit(z);
                FastOp o = op(FhMoveStr, &slot, &s.A);
                emit(o);
                break;
            }
            if (StringsOnlyRecord(slot.Type) && !IsPlainData(slot.Type)) {
                // (The slot holds nothing of its own: cleared, then the copy.)
                FastOp z = op(FhZero, &slot);
                z.Aux = slot.Type->RealSize;
                emit(z);
                emitRecordMove(slot, s.A);
                break;
            }
            uint16_t h;
            switch (slot.Type->RealSize) {
                case 1: h = FhMove1; break;
                case 2: h = FhMove2; break;
                case 4: h = FhMove4; break;
                case 8: h = FhMove8; break;
                case 10: h = FhMove10; break;
                default: h = FhMoveN; break;
            }
            FastOp o = op(h, &slot, &s.A);
            o.Aux = slot.Type->RealSize;
            emit(o);
            break;
        }
        case SymCmp: case SymTruth: evaluate(s, slot, WidthOf(slot.Type->BaseType)); break;
        case SymSum: {
            const Place addend = constOf(slot.Type, &s.Add, 4);
            emit(op(FhAddI32, &slot, &s.A, &addend));
            break;
        }
        case SymPtr: {
            // The slot may hold anything: the op writes it whole without
            // reading it.
            // The target's type at Types[Target], the anchor's element
            // type after it.
            FastOp o = op(FhPtrSet, &slot, &s.A);
            o.Sub = s.A.Anchor;
            o.C = s.A.AnchorAt;
            o.Aux = s.A.Type->Token();
            o.Target = uint32_t(t_->Types.size());
            t_->Types.push_back(s.A.Type);
            t_->Types.push_back(s.A.AnchorType);
            emit(o);
            // It refers to something of the target's type now.
            forgetChecked(slot.V);
            st_.Checked.emplace_back(slot.V, s.A.Type->Token());
            break;
        }
        default: break;
    }
}

// A comparison or truth test, as 1 or 0 of `width` bytes at `into`.
void Translator::evaluate(const Sym& s, const Place& into, uint32_t width) {
    if (s.K == SymTruth) {
        FastOp o = op(FhBoolNot, &into, &s.A);
        o.Sub = uint8_t(s.Width);
        o.Aux = width;
        if (!s.Invert) {
            // not(not x): the truth of x; the handler's Target bit 0 says "keep".
            o.Target = 1;
        }
        emit(o);
        return;
    }
    emitCompareInto(into, s, width);
}

void Translator::forceFlag() {
    if (st_.Flag.K == FlagSym::InExec) return;
    if (st_.Flag.K == FlagSym::Known) {
        FastOp o = op(FhFlagConst);
        o.Aux = st_.Flag.Value ? 1 : 0;
        emit(o);
        st_.Flag = FlagSym{};
        return;
    }
    Sym c = st_.Flag.Cond;
    // The test into a scratch word, then the flag from it.
    Place w;
    w.Mode = ModeFrame;
    w.V = scratch();
    w.Type = boolType_;
    evaluate(c, w, 4);
    FastOp o = op(FhSetFlag, &w);
    o.Sub = 4;
    emit(o);
    st_.Flag = FlagSym{};
}

// d := s, records of strings of one type.
void Translator::emitRecordMove(const Place& d, const Place& s) {
    FastOp o = op(FhMoveRecStr, &d, &s);
    o.Aux = uint32_t(t_->Types.size());
    t_->Types.push_back(d.Type);
    emit(o);
}

// Releases what the value at `slot` holds.
void Translator::emitFinal(const Place& slot) {
    FastOp o = op(IsPointer(slot.Type)                            ? FhFinalizePtr
                  : slot.Type->BaseType == BaseTypeVariant      ? FhFinalizeVar
                  : slot.Type->BaseType == BaseTypeDynamicArray ? FhFinalizeArr
                  : StringsOnlyRecord(slot.Type)                ? FhFinalizeRecStr
                                                                 : FhFinalize,
                  &slot);
    o.Aux = uint32_t(t_->Types.size());
    t_->Types.push_back(slot.Type);
    emit(o);
}

// Item k stops holding a pending value (its slot holds nothing it owns).
void Translator::dropItemSym(uint32_t k) {
    Sym& s = st_.Items[k];
    if (s.K == SymInSlot && NeedsFinalising(itemPlace(k).Type)) emitFinal(itemPlace(k));
    s = Sym{};
    s.K = SymZero;
}

void Translator::overwrite(uint32_t k) {
    if (IsPlainData(itemPlace(k).Type) && st_.Items[k].K != SymPtr) {
        st_.Items[k] = Sym{};
        return;
    }
    force(k);
}

void Translator::flushAll() {
    for (uint32_t k = 0; k < st_.Items.size(); ++k) force(k);
    forceFlag();
}

// ---- typed pieces ----------------------------------------------------------------------------

bool Translator::load32(const Place& p, Place& out, const Place* into) {
    const uint8_t b = p.Type->BaseType;
    if (b == BaseTypeU32 || b == BaseTypeS32) {
        out = p;
        return true;
    }
    uint16_t h;
    switch (b) {
        case BaseTypeU8: case BaseTypeAChar: h = FhWidenU8; break;
        case BaseTypeS8: h = FhWidenS8; break;
        case BaseTypeU16: case BaseTypeWChar: h = FhWidenU16; break;
        case BaseTypeS16: h = FhWidenS16; break;
        default: return false;
    }
    // A constant is widened here, once.
    if (p.Cls == ClsConst && !into) {
        const auto v = int32_t(ReadInt64Value(reinterpret_cast<const uint8_t*>(intptr_t(p.V)), p.Type));
        out = constOf(boolType_, &v, 4);
        return true;
    }
    Place w;
    if (into) {
        w = *into;
    } else {
        w.Mode = ModeFrame;
        w.V = scratch();
        w.Type = boolType_;
        w.Cls = ClsScratch;
    }
    emit(op(h, &w, &p));
    out = w;
    return true;
}

bool Translator::load64(const Place& p, Place& out, TPSTypeRec* s64) {
    if (p.Cls == ClsConst && IsPlainInt32(p.Type->BaseType)) {
        const int64_t v = ReadInt64Value(reinterpret_cast<const uint8_t*>(intptr_t(p.V)), p.Type);
        out = constOf(s64, &v, 8);
        return true;
    }
    Place v;
    if (!load32(p, v)) return false;
    Place w;
    w.Mode = ModeFrame;
    w.V = scratch();
    w.Type = s64;
    w.Cls = ClsScratch;
    emit(op(IsSignedKind(p.Type->BaseType) ? FhWidenI64 : FhWidenU64, &w, &v));
    out = w;
    return true;
}

// d (an integer of destKind) := the 4-byte value v, truncated.
void Translator::store32(const Place& d, const Place& v, uint8_t destKind) {
    switch (WidthOf(destKind)) {
        case 1: emit(op(FhNarrow8, &d, &v)); break;
        case 2: emit(op(FhNarrow16, &d, &v)); break;
        default: emit(op(FhMove4, &d, &v)); break;
    }
}

// The value at p converted to a float of `kind` in a scratch word, exactly.
bool Translator::loadFloatAs(const Place& p, uint8_t kind, Place& out) {
    const uint8_t b = p.Type->BaseType;
    if (b == kind) {
        out = p;
        return true;
    }
    TPSTypeRec* const type = x_.FindTypeByBaseType(kind);
    if (!type) return false;
    if (p.Cls == ClsConst && (IsPlainInt32(b) || b == BaseTypeS64 || IsFloat(b))) {
        // A constant is converted here, once, where the kind holds its value
        // exactly (a wider float constant such as 4.0 included).
        const long double v = NumberAsExtended(b, reinterpret_cast<const uint8_t*>(intptr_t(p.V)));
        uint8_t bytes[16] = {};
        long double back;
        if (kind == BaseTypeSingle) {
            StoreValue<float>(bytes, float(v));
            back = LoadValue<float>(bytes);
        } else if (kind == BaseTypeDouble) {
            StoreValue<double>(bytes, double(v));
            back = LoadValue<double>(bytes);
        } else {
            StoreExtended(bytes, v);
            back = v;
        }
        if (back == v || (std::isnan(v) && std::isnan(back))) {
            out = constOf(type, bytes, WidthOf(kind));
            return true;
        }
    }
    // Exact conversions only: 32-bit integers into Double or Extended,
    // floats into a wider float.
    const bool exact = (IsPlainInt32(b) && (kind == BaseTypeDouble || kind == BaseTypeExtended)) ||
                       (b == BaseTypeSingle && (kind == BaseTypeDouble || kind == BaseTypeExtended)) ||
                       (b == BaseTypeDouble && kind == BaseTypeExtended) ||
                       (b == BaseTypeS64 && kind == BaseTypeExtended) ||
                       (IsPlainInt32(b) && WidthOf(b) <= 2 && kind == BaseTypeSingle);
    if (!exact) return false;
    Place w;
    w.Mode = ModeFrame;
    w.V = scratch();
    w.Type = type;
    w.Cls = ClsScratch;
    FastOp o = op(ToFloatHandler(b, kind), &w, &p);
    o.Aux = uint32_t(WidthOf(kind)) | uint32_t(b) << 8;
    emit(o);  // exact: cannot fail
    out = w;
    return true;
}

// The family of a typed comparison of a left and a right base type, as
// the compare instruction compares them; 0xFF when none.
uint8_t Translator::family(uint8_t l, uint8_t r) const {
    if (IsPlainInt32(l) && IsPlainInt32(r)) return IsSignedKind(l) ? FamS32 : FamU32;
    if (l == BaseTypeAChar && r == BaseTypeAChar) return FamU32;
    if (l == BaseTypeWChar && r == BaseTypeWChar) return FamU32;
    if (l == BaseTypeS64 && (IsPlainInt32(r) || r == BaseTypeS64)) return FamI64;
    if (l == BaseTypeCurrency && r == BaseTypeCurrency) return FamI64;  // by their counts
    if (l == BaseTypeS32 && r == BaseTypeS64) return FamI64;
    if (IsFloat(l) && (IsFloat(r) || IsPlainInt32(r))) return FamFloat;
    if (IsPlainInt32(l) && IsFloat(r) && l == BaseTypeS32) return FamFloat;
    if (l == BaseTypeAString && r == BaseTypeAString) return FamStr;
    return 0xFF;
}

// Whether l and r compare as bytes: each a Byte or a Char, or a constant
// of the byte range compared with one (made a constant of its type).
bool Translator::asBytes(Place& l, Place& r) {
    const auto isByte = [](const Place& p) {
        return p.Type->BaseType == BaseTypeU8 || p.Type->BaseType == BaseTypeAChar;
    };
    int64_t v[2] = {0, 0};
    Place* const side[2] = {&l, &r};
    for (int k = 0; k < 2; ++k) {
        const Place& p = *side[k];
        if (isByte(p)) continue;
        if (p.Cls != ClsConst || !isByte(*side[1 - k]) || !IsPlainInt32(p.Type->BaseType)) return false;
        v[k] = ReadInt64Value(reinterpret_cast<const uint8_t*>(intptr_t(p.V)), p.Type);
        if (v[k] < 0 || v[k] > 255) return false;
    }
    for (int k = 0; k < 2; ++k) {
        if (isByte(*side[k])) continue;
        const uint8_t byte = uint8_t(v[k]);
        *side[k] = constOf(side[1 - k]->Type, &byte, 1);
    }
    return true;
}

// A character constant as the string of that one character, made once:
// a string compared with the character compares with that string.
void Translator::charAsString(Place& p) {
    TPSTypeRec* const str = x_.FindTypeByBaseType(BaseTypeAString);
    if (!str) return;
    const char c = char(*reinterpret_cast<const uint8_t*>(intptr_t(p.V)));
    const StrHandle h = StrCreate(std::string_view(&c, 1));
    t_->Strings.push_back(h);
    p = constOf(str, &h, sizeof h);
}

// Makes l and r operands of one typed comparison; false when there is none.
bool Translator::typedCompare(uint8_t cmp, Place& l, Place& r, uint8_t& fam) {
    if (cmp > CompareEqual) return false;
    if (l.Type->BaseType == BaseTypeAString && r.Cls == ClsConst && r.Type->BaseType == BaseTypeAChar) charAsString(r);
    if (r.Type->BaseType == BaseTypeAString && l.Cls == ClsConst && l.Type->BaseType == BaseTypeAChar) charAsString(l);
    fam = family(l.Type->BaseType, r.Type->BaseType);
    switch (fam) {
        case FamS32: case FamU32:
            // Bytes and characters as they are stored, a constant of the
            // byte range with them: the same outcome without widening.
            if (asBytes(l, r)) {
                fam = FamU8;
                return true;
            }
            return load32(l, l) && load32(r, r);
        case FamI64: {
            for (Place* p : {&l, &r}) {
                if (p->Type->BaseType == BaseTypeS64 || p->Type->BaseType == BaseTypeCurrency) continue;
                TPSTypeRec* const s64 = x_.FindTypeByBaseType(BaseTypeS64);
                if (!s64 || !load64(*p, *p, s64)) return false;
            }
            return true;
        }
        case FamFloat: {
            // Both as the same float kind: the wider one, or Extended.
            const uint8_t lb = l.Type->BaseType, rb = r.Type->BaseType;
            uint8_t kind = lb == rb ? lb : uint8_t(BaseTypeExtended);
            if (!IsFloat(kind)) kind = BaseTypeExtended;
            // A constant compared with a float variable: in the variable's
            // kind where that holds the constant exactly (the same outcome,
            // without widening the variable on every pass).
            if (r.Cls == ClsConst && l.Cls != ClsConst && IsFloat(lb) && loadFloatAs(r, lb, r)) kind = lb;
            else if (l.Cls == ClsConst && r.Cls != ClsConst && IsFloat(rb) && loadFloatAs(l, rb, l)) kind = rb;
            return loadFloatAs(l, kind, l) && loadFloatAs(r, kind, r);
        }
        case FamStr: return true;
        default: return false;
    }
}

void Translator::emitCompareInto(const Place& dst, const Sym& c, uint32_t width) {
    if (c.Family == FamSetIn) {
        FastOp o = op(FhSetIn8, &dst, &c.A, &c.B);
        o.Sub = uint8_t(width);
        o.Aux = c.Invert;
        emit(o);
        return;
    }
    uint16_t h;
    switch (c.Family) {
        case FamS32: h = FhCmpS32; break;
        case FamU32: h = FhCmpU32; break;
        case FamU8: h = FhCmpU8; break;
        case FamI64: h = FhCmpI64; break;
        case FamFloat: h = FhCmpF; break;
        default: h = FhCmpStr; break;
    }
    FastOp o = op(h, &dst, &c.A, &c.B);
    o.Sub = OutcomeMask(c.Cmp, c.Invert);
    o.Aux = width | uint32_t(WidthOf(c.A.Type->BaseType)) << 8;
    emit(o);
}

// A jump to `label` when the test c holds (onTrue) or does not.
void Translator::emitJump(const Sym& c, bool onTrue, uint32_t label) {
    FastOp o;
    if (c.K == SymTruth && fuseForStep(c, onTrue, label)) return;
    if (c.K == SymTruth) {
        const bool jumpWhenSet = onTrue != c.Invert;
        o = op(jumpWhenSet ? FhJumpTrue : FhJumpFalse, &c.A);
        o.Sub = uint8_t(c.Width);
    } else if (c.Family == FamSetIn) {
        o = op(FhJumpIn, nullptr, &c.A, &c.B);
        o.Sub = onTrue != c.Invert;
    } else {
        uint16_t h;
        switch (c.Family) {
            case FamS32: h = FhJumpS32; break;
            case FamU32: h = FhJumpU32; break;
            case FamU8: h = FhJumpU8; break;
            case FamI64: h = FhJumpI64; break;
            case FamFloat: h = FhJumpF; break;
            default: h = FhJumpStr; break;
        }
        const bool whenHolds = onTrue != c.Invert;
        const uint8_t mask = OutcomeMask(c.Cmp, !whenHolds);
        // Integers: a handler with the comparison in its code.
#define QM_JUMP_INT_PICK(X, name, text, T, op, m, fam) \
    if ((mask & 7) == (m) && c.Family == (fam)) h = FhJump##name;
        QM_JUMP_INT(QM_JUMP_INT_PICK, _)
#undef QM_JUMP_INT_PICK
        // Doubles: the same, or its negation.
        bool negated = false;
        if (c.Family == FamFloat && WidthOf(c.A.Type->BaseType) == 8) {
#define QM_JUMP_F64_PICK(X, name, text, T, op, m)      \
    if (mask == (m) || mask == (~(m) & 0xF)) {        \
        h = FhJump##name;                              \
        negated = mask != (m);                         \
    }
            QM_JUMP_F64(QM_JUMP_F64_PICK, _)
#undef QM_JUMP_F64_PICK
        }
        o = op(h, nullptr, &c.A, &c.B);
        o.Sub = c.Family == FamFloat && h != FhJumpF ? uint8_t(negated) : mask;
        o.Aux = uint32_t(WidthOf(c.A.Type->BaseType)) << 8;
    }
    o.Target = label;
    jumpOps_.push_back(uint32_t(t_->Ops.size()));
    emit(o);
}

// A for loop's back edge: the test of the loop variable against the limit
// into the loop's Boolean, the step, and the jump on that Boolean (the
// last two ops emitted, with no block starting between them) become one op.
bool Translator::fuseForStep(const Sym& c, bool onTrue, uint32_t label) {
    if (!FusionEnabled(FuseForStep)) return false;
    const size_t n = t_->Ops.size();
    if (n < 2 || lastLabelOp_ + 1 >= n) return false;
    const FastOp& cmp = t_->Ops[n - 2];
    const FastOp& step = t_->Ops[n - 1];
    if (cmp.H != FhCmpS32 || step.H != FhAddK32) return false;
    if (c.Invert || c.A.Mode != ModeFrame || cmp.Mode(0) != ModeFrame || cmp.A != c.A.V || cmp.X[0] != int32_t(selfWord_) ||
        (cmp.Aux & 0xFF) != c.Width)
        return false;
    if (step.Mode(0) != cmp.Mode(1) || step.A != cmp.B || step.X[0] != cmp.X[1] || step.Mode(1) != cmp.Mode(1) ||
        step.B != cmp.B || step.X[1] != cmp.X[1])
        return false;
    FastOp f = cmp;
    f.H = FhForStep;
    f.Width = uint8_t(c.Width);
    f.Aux = step.Aux;
    f.Sub = cmp.Sub;
    // The usual form (a Boolean of one byte, the jump back when the test
    // holds, a step of one byte) has an op for each comparison; any other
    // runs the general one.
#define QM_FOR_STEP_PICK(X, name, text, op, mask)                                          \
    if ((f.Sub & 7) == (mask) && onTrue && c.Width == 1 && int32_t(f.Aux) == int8_t(f.Aux)) \
        f.H = FhForStep##name;
    QM_FOR_STEP(QM_FOR_STEP_PICK, _)
#undef QM_FOR_STEP_PICK
    if (!onTrue) f.Flags |= OpJumpWhenFalse;
    f.Target = label;
    t_->Ops.resize(fuseForLength(f, n - 2));
    jumpOps_.push_back(uint32_t(t_->Ops.size()));
    emit(f);
    return true;
}

// A for-step whose limit is a length plus a small constant, made into the
// limit's item by the ops right before the compare at `cmp` (`to
// GetArrayLength(a) - 1`, `to Length(s)`): the for-step reads the length
// itself. Nothing reads the limit's item after the compare (the byte code
// pops it), so it is not written. Returns the index of the first op the
// fused one replaces.
size_t Translator::fuseForLength(FastOp& f, size_t cmp) {
    if (!FusionEnabled(FuseForLength) || f.H != FhForStepLt || f.Mode(2) != ModeFrame) return cmp;
    // The length is read into the limit, or into another word of the frame
    // that the add or subtract reads into the limit.
    const auto inFrame = [&](const FastOp& o, int k) { return o.Mode(k) == ModeFrame && o.X[k] == f.X[2]; };
    const auto isAt = [&](const FastOp& o, int k, int64_t at) { return inFrame(o, k) && (k == 0 ? o.A : o.B) == at; };
    const auto isLimit = [&](const FastOp& o, int k) { return isAt(o, k, f.C); };
    size_t first = cmp;
    int64_t add = 0;
    int64_t lengthAt = f.C;
    if (first > 0) {
        const FastOp& a = t_->Ops[first - 1];
        if ((a.H == FhAddI32 || a.H == FhSubI32) && isLimit(a, 0) && inFrame(a, 1) && a.Mode(2) == ModeAbs) {
            const auto* c = reinterpret_cast<const uint8_t*>(intptr_t(a.C));
            const bool constant = std::any_of(t_->Constants.begin(), t_->Constants.end(),
                                              [c](const std::unique_ptr<uint8_t[]>& b) { return b.get() == c; });
            if (!constant) return cmp;
            const int32_t k = LoadValue<int32_t>(c);
            add = a.H == FhAddI32 ? int64_t(k) : -int64_t(k);
            if (add < INT8_MIN || add > INT8_MAX) return cmp;
            lengthAt = a.B;
            --first;
        }
    }
    if (first == 0 || lastLabelOp_ > first - 1) return cmp;
    const FastOp& len = t_->Ops[first - 1];
    if ((len.H != FhArrLength && len.H != FhStrLength) || !isAt(len, 0, lengthAt)) return cmp;
    // A length read into a word of its own goes unwritten: it must be a
    // popped item's (a variable's is read again).
    if (lengthAt != f.C) {
        const AbsState& st = states_[known(cur_) ? cur_ : st_.LayoutAt];
        uint32_t live = 0;
        for (uint32_t j = 0; j < st_.Items.size() && j < st.Slots.size(); ++j) live += ItemSize(st.Slots[j].Type);
        if (lengthAt < int64_t(live) + int64_t(HeadSize) || lengthAt >= int64_t(scratchBase_)) return cmp;
    }
    f.H = len.H == FhArrLength ? FhForLenArr : FhForLenStr;
    f.Sub = uint8_t(int8_t(add));
    f.C = len.B;
    f.X[2] = len.X[1];
    f.Modes = uint8_t((f.Modes & ~(3u << 4)) | (uint32_t(len.Mode(1)) << 4));
    return first - 1;
}

// ---- frames -------------------------------------------------------------------------------------

uint32_t Translator::shapeOf(const AbsState& st) {
    // Shapes are few; a linear search keeps them unique.
    for (uint32_t s = 0; s < t_->Shapes.size(); ++s) {
        const FrameShape& sh = t_->Shapes[s];
        if (sh.Items.size() != st.Slots.size()) continue;
        bool same = true;
        for (size_t k = 0; k < sh.Items.size() && same; ++k) {
            const AbsSlot& a = st.Slots[k];
            const FrameItem& it = sh.Items[k];
            const uint32_t token = a.Know == KnowProven && a.Target ? a.Target->Token() : 0;
            same = it.Type == a.Type && it.TargetToken == token && it.NonOwner == (IsPointer(a.Type) && a.NonOwner);
        }
        if (same) return s;
    }
    FrameShape shape;
    uint32_t at = 0;
    for (const AbsSlot& a : st.Slots) {
        FrameItem item;
        item.Type = a.Type;
        item.Offset = at;
        if (a.Know == KnowProven && a.Target) item.TargetToken = a.Target->Token();
        item.NonOwner = IsPointer(a.Type) && a.NonOwner;
        item.Managed = NeedsFinalising(a.Type);
        shape.Items.push_back(item);
        at += ItemSize(a.Type);
    }
    shape.End = at;
    t_->Shapes.push_back(std::move(shape));
    return uint32_t(t_->Shapes.size() - 1);
}

// Where the scratch words go: above the deepest shape with the item
// pushed there. Which items and parameters have their address taken.
void Translator::frameLayout() {
    uint32_t most = 0;
    uint32_t maxItems = 0;
    for (uint32_t i = 0; i < ins_.size(); ++i) {
        if (!known(i)) continue;
        uint32_t end = 0;
        for (const AbsSlot& a : states_[i].Slots) end += ItemSize(a.Type);
        maxItems = std::max(maxItems, uint32_t(states_[i].Slots.size()) + 1);
        const Instruction& I = ins_[i].I;
        if (I.Op == OpPushType) {
            if (TPSTypeRec* pt = x_.GetTypeRecord(I.Words[0])) end += ItemSize(pt);
        } else if (I.Op == OpPushVar) {
            end += ReturnItemSize;
        } else if (I.Op == OpPush && i + 1 < ins_.size() && known(i + 1)) {
            uint32_t after = 0;
            for (const AbsSlot& a : states_[i + 1].Slots) after += ItemSize(a.Type);
            end = std::max(end, after);
        }
        most = std::max(most, end);
    }
    // A call whose callee runs inline: the callee's frame (its items and
    // words) lies above the caller's items at the call, where the call
    // would have put it, so the caller's own words go above that.
    inline_.assign(ins_.size(), nullptr);
    if (!given_ && FusionEnabled(FuseInline)) {
        for (uint32_t i = 0; i + 1 < ins_.size(); ++i) {
            if (!known(i) || ins_[i].I.Op != OpCall || !leader_[i + 1] || !known(i + 1)) continue;
            uint32_t end = 0;
            for (const AbsSlot& a : states_[i].Slots) end += ItemSize(a.Type);
            if (const TranslatedProc* c = inlineCallee(i)) {
                inline_[i] = c;
                most = std::max(most, end + ReturnItemSize + c->FrameBytes);
                // Its ops go on in the caller's block (no return comes back
                // there; after an exit in the callee the byte interpreter
                // goes on to the next block's start).
                leader_[i + 1] = entered_[i + 1];
            }
        }
    }
    // Above the items: a word for the target of each global pointer the
    // body follows (filled whenever the fast tier enters the frame, and
    // after every call: fast_loop.cpp), then the scratch words.
    selfWord_ = (most + 15) & ~15u;
    const uint32_t pinBase = selfWord_ + ScratchWordSize;
    uint32_t pins = 0;
    for (uint32_t i = 0; i < ins_.size(); ++i) {
        if (!ins_[i].Decoded) continue;
        for (const InstrOperand& o : ins_[i].I.Operands) {
            if (o.Kind == OperandConstant || !IsGlobalVarNumber(o.Number) || pinOf_.count(o.Number)) continue;
            PPSVariant item = x_.GetGlobalVarItem(o.Number);
            if (!item || !IsPointer(item->FType)) continue;
            const PointerFields f = ReadPointerValue(ItemData(item));
            if (!f.Target || !f.TargetType || IsPointer(f.TargetType)) continue;
            PinSlot pin;
            pin.Pointer = ItemData(item);
            pin.Token = f.TargetType->Token();
            pin.Offset = pinBase + pins * ScratchWordSize;
            pinOf_[o.Number] = uint32_t(t_->Pins.size());
            t_->Pins.push_back(pin);
            ++pins;
        }
    }
    scratchBase_ = pinBase + pins * ScratchWordSize;
    paramBase_ = maxItems;
    variables_ = 0;
    while (variables_ < ins_.size() && ins_[variables_].Decoded && ins_[variables_].I.Op == OpPushType) ++variables_;
    addressTaken_.assign(maxItems + params_.size(), false);
    for (uint32_t i = 0; i < ins_.size(); ++i) {
        if (!ins_[i].Decoded) continue;
        const Instruction& I = ins_[i].I;
        const OpcodeInfo& info = OpcodeInfoOf(I.Op);
        for (uint32_t k = 0; k < info.OperandCount; ++k) {
            if (info.Roles[k] != RoleAddress) continue;
            const InstrOperand& o = I.Operands[k];
            if (o.Kind == OperandConstant || IsGlobalVarNumber(o.Number)) continue;
            const int32_t off = int32_t(StackVarOffset(o.Number));
            if (off >= 1 && uint32_t(off) - 1 < maxItems) addressTaken_[uint32_t(off) - 1] = true;
            if (off < 0 && uint32_t(-off) - 1 < params_.size()) addressTaken_[maxItems + uint32_t(-off) - 1] = true;
        }
    }
}

// ---- translation of blocks ----------------------------------------------------------------------

// An element's address followed by the op that reads the element into a
// value or writes a value into it through the address's frame word: the
// first op runs both (the second stays in place, for a jump to it).
void Translator::fuseElementAccess() {
    struct Row {
        uint16_t Next;
        bool Load;
        uint16_t Static, Dynamic;
    };
    static constexpr Row rows[] = {
#define QM_ELEM_ACCESS_ROWS(X, name, next, text, dir, T, U) \
    {Fh##next, std::string_view(#dir) == "Load", FhElemS##name, FhElemD##name},
        QM_ELEM_ACCESS(QM_ELEM_ACCESS_ROWS, _)
#undef QM_ELEM_ACCESS_ROWS
    };
    std::vector<FastOp>& ops = t_->Ops;
    for (size_t k = 0; k + 1 < ops.size(); ++k) {
        FastOp& e = ops[k];
        const FastOp& next = ops[k + 1];
        if ((e.H != FhElemStatic && e.H != FhElemDyn) || e.Mode(0) != ModeFrame) continue;
        for (const Row& r : rows) {
            const int element = r.Load ? 1 : 0;
            if (next.H != r.Next || next.Mode(element) != ModeInd || next.X[element] != int32_t(e.A)) continue;
            e.H = e.H == FhElemStatic ? r.Static : r.Dynamic;
            break;
        }
    }
}

// What an op of a callee needs to run among the caller's ops, besides its
// operands moved by the callee's frame offset: which of its fields name an
// entry of the translation's tables. Handlers not listed keep their
// procedure from being inlined.
enum class InlineUse : uint8_t { No, Plain, Jump, Types, PtrSet, Args, Table, Return, Pure, PureArgs };
InlineUse InlineUseOf(uint16_t h);
uint8_t OperandsUsed(uint16_t h);
bool OnlyReadsValue(uint16_t h, int k);

// The widths of a float op's result and operands (C: 0 for an op of one
// operand); all 0 for any other op.
struct FloatWidths {
    uint8_t A = 0, B = 0, C = 0;
};
FloatWidths FloatWidthsOf(uint16_t h) {
    switch (h) {
#define QM_FLOAT_WIDTHS(suffix, a, b, c) \
    case FhAdd##suffix: case FhSub##suffix: case FhMul##suffix: case FhDiv##suffix: return {a, b, c};
        QM_FLOAT_FAMILIES(QM_FLOAT_WIDTHS)
#undef QM_FLOAT_WIDTHS
        case FhCvtF64F80: return {10, 8, 0};
        case FhCvtS32F80: return {10, 4, 0};
        case FhSqrtF80: return {10, 10, 0};
        case FhExtendedToDouble: return {8, 10, 0};
        default: return {};
    }
}

// Whether operand ka of op a and operand kb of op b are one place, named
// alike (the ops' frame words not yet made direct).
bool SameOperand(const FastOp& a, int ka, const FastOp& b, int kb) {
    const int64_t va = ka == 0 ? a.A : ka == 1 ? a.B : a.C;
    const int64_t vb = kb == 0 ? b.A : kb == 1 ? b.B : b.C;
    return a.Mode(ka) == b.Mode(kb) && va == vb && (a.Mode(ka) != ModeInd || a.X[ka] == b.X[kb]);
}

// Float ops that each read the Extended result of the op before them (an
// expression's temporary, an Extended variable just written) run as one:
// the first op's handler is the chain's, which hands each result to the
// next op in the floating-point unit instead of storing it and loading it
// again. Every result is still stored where its op writes it, but for one
// that the next op overwrites and reads nothing else that could be it;
// when that next op fails, the chain stores the kept result first, so its
// exit finds everything as the ops one by one leave it. The ops stay in
// place for their exits: no jump may land after the first. The chain goes
// on while results are Extendeds in a place of their own; an op that
// rounds its result to a Double or a Single ends it.
void Translator::fuseFloatChains() {
    std::vector<FastOp>& ops = t_->Ops;
    if (std::none_of(ops.begin(), ops.end(), [](const FastOp& o) { return FloatWidthsOf(o.H).A == 10; })) return;
    // Where jumps land: the labels (blocks' starts, entries, returns) and
    // the targets of a copied callee's jumps and tables, which name ops.
    std::vector<bool> landed(ops.size() + 1, false);
    const auto land = [&](uint32_t k) {
        if (k < landed.size()) landed[k] = true;
    };
    for (uint32_t k : labelOp_) land(k);
    for (const FastOp& o : ops) {
        const InlineUse use = InlineUseOf(o.H);
        if (use == InlineUse::Jump || use == InlineUse::Table) land(o.Target);
    }
    for (const TranslatedProc::JumpTable& table : t_->JumpTables)
        for (uint32_t k : table.Ops) land(k);
    for (size_t k = 0; k < ops.size();) {
        if (FloatWidthsOf(ops[k].H).A != 10 || ops[k].Mode(0) == ModeInd) {
            ++k;
            continue;
        }
        // The ops after it that take the result before them (where: ChainB,
        // ChainC).
        uint8_t takes[64] = {};
        size_t end = k + 1;  // past the chain's last op
        while (end < ops.size() && end - k < 64 && !landed[end]) {
            const FastOp& o = ops[end];
            const FloatWidths w = FloatWidthsOf(o.H);
            uint8_t& t = takes[end - k];
            if (w.B == 10 && SameOperand(o, 1, ops[end - 1], 0)) t |= ChainB;
            if (w.C == 10 && SameOperand(o, 2, ops[end - 1], 0)) t |= ChainC;
            if (!t) break;
            ++end;
            if (w.A != 10 || o.Mode(0) == ModeInd) break;
        }
        if (end - k < 2) {
            ++k;
            continue;
        }
        // Each result is handed on in the unit, so the op after it does not
        // wait for its store and load. A result the next op overwrites or
        // is the last to read, reading nothing else that could be it, need
        // not be stored at all (an operand the chain does not hand on is
        // read from memory: no pointer's target, not the kept result's
        // place).
        uint64_t keep = 0;  // (bit m - k)
        for (size_t m = k; m + 1 < end; ++m) {
            const FastOp& n = ops[m + 1];
            const uint8_t t = takes[m + 1 - k];
            const auto apart = [&](int which) {
                return n.Mode(which) != ModeInd && !SameOperand(n, which, ops[m], 0);
            };
            const bool lastRead = (!(t & ChainB) || (n.Flags & OpLastReadB)) && (!(t & ChainC) || (n.Flags & OpLastReadC));
            if ((SameOperand(n, 0, ops[m], 0) || lastRead) && ((t & ChainB) || apart(1)) && ((t & ChainC) || apart(2)))
                keep |= uint64_t(1) << (m - k);
        }
        for (size_t m = k; m < end; ++m) {
            ops[m].Sub = uint8_t(takes[m - k] | ((keep >> (m - k)) & 1 ? ChainKeep : 0));
            if (m > k) ops[m].Flags |= OpChained;
        }
        ops[end - 1].Sub |= ChainLast;
        ops[k].Target = ops[k].H;
        ops[k].Aux = uint32_t(end - k);
        ops[k].H = FhFloatChain;
        k = end;
    }
}

// Whether an op takes an element's address into its frame word (and, for
// a dynamic array, the array into the next one).
bool ElementAddressOp(uint16_t h) {
    return h == FhElemStatic || h == FhElemStaticAdd || h == FhElemDyn || h == FhElemDynAdd;
}

// Loops that take the address of one element of an array again on every
// pass, at an index the loop never changes: the address is taken once,
// before the loop. One loop at a time, until none has such an op
// left (an op taken out of an inner loop may leave its outer one too).
void Translator::hoistInvariantAddresses(const std::vector<uint32_t>& labelExit) {
    if (std::none_of(t_->Ops.begin(), t_->Ops.end(), [](const FastOp& o) { return ElementAddressOp(o.H); })) return;
    // The frame offsets of the variables and parameters: first those whose
    // addresses are never taken (plain), then the others (taken).
    std::vector<int64_t> plain, taken;
    if (known(variables_) && states_[variables_].Slots.size() >= variables_) {
        uint32_t at = 0;
        for (uint32_t k = 0; k < variables_; ++k) {
            (addressTaken_[k] ? taken : plain).push_back(int64_t(at) + HeadSize);
            at += ItemSize(states_[variables_].Slots[k].Type);
        }
    }
    for (uint32_t p = 0; p < params_.size(); ++p)
        if (params_[p].Present)
            (addressTaken_[paramBase_ + p] ? taken : plain).push_back(int64_t(params_[p].ItemOffset) + HeadSize);
    // The Integers among the globals: an index there is a variable of its
    // own (not an element of an array, which an op could write through an
    // element's address).
    std::vector<int64_t> globalInts, globalArrays;
    for (uint32_t g = 0; g < x_.GlobalVarCount(); ++g) {
        PPSVariant item = x_.GetGlobalVarItem(g);
        if (!item || !item->FType) continue;
        const int64_t at = int64_t(reinterpret_cast<intptr_t>(ItemData(item)));
        if (IsPlainInt32(item->FType->BaseType) && item->FType->RealSize == 4) globalInts.push_back(at);
        if (item->FType->BaseType == BaseTypeDynamicArray) globalArrays.push_back(at);
    }
    constexpr int MaxHoists = 64;
    for (int k = 0; k < MaxHoists && hoistFromALoop(labelExit, plain, taken, globalInts, globalArrays); ++k) {
    }
}

// The first loop with element address ops that can go before it, and
// those ops moved there. A loop is the ops from which a jump back to its
// head can be reached without passing the head; it qualifies when
// - no op of it is entered from outside but its head (the byte
//   interpreter's entries into it other than at the head are given up: the
//   byte interpreter goes on to the head), and its head is a block's start
//   with an exit record;
// - the ops the head reaches in it call nothing and run nothing of the
//   byte interpreter's (no op of theirs can change what they do not name).
// An elem.s op of the loop goes when its array is a global's, an item's or
// a global pointer's target, an elem.d op when its array is held by a
// variable as its index is: a variable or parameter of the frame whose
// address is never taken, or any variable when the loop writes through
// pointers into arrays only, that no op of the loop writes; and its word
// is written by no other op of the loop and read only through, after it
// along its own run of ops. Before the loop it leaves the fast tier at the
// head when the index is out of range (the byte interpreter then runs the
// loop, finding the fault where its first pass reaches the element).
bool Translator::hoistFromALoop(const std::vector<uint32_t>& labelExit, const std::vector<int64_t>& plain,
                                const std::vector<int64_t>& taken, const std::vector<int64_t>& globalInts,
                                const std::vector<int64_t>& globalArrays) {
    std::vector<FastOp>& ops = t_->Ops;
    const uint32_t n = uint32_t(ops.size());
    std::vector<InlineUse> uses(n);
    for (uint32_t i = 0; i < n; ++i) uses[i] = InlineUseOf(ops[i].H);
    const auto successors = [&](uint32_t i, std::vector<uint32_t>& out) {
        out.clear();
        const FastOp& o = ops[i];
        const InlineUse use = uses[i];
        if (use == InlineUse::Jump) {
            out.push_back(o.Target);
            if (o.H != FhGoto) out.push_back(i + 1);
        } else if (use == InlineUse::Table) {
            for (uint32_t to : t_->JumpTables[o.Aux].Ops) out.push_back(to == NoOp ? i + 1 : to);
            out.push_back(i + 1);
        } else if (o.H != FhReturn && o.H != FhExit) {
            out.push_back(i + 1);
        }
        std::erase_if(out, [&](uint32_t to) { return to >= n; });
    };
    // Each op's predecessors, and where runs of ops start: where jumps,
    // entries, returns and labels land (the entries are labels' ops).
    std::vector<std::vector<uint32_t>> preds(n);
    std::vector<uint8_t> landed(n + 1, false);
    const auto land = [&](uint32_t k) {
        if (k < landed.size()) landed[k] = true;
    };
    for (uint32_t k : labelOp_) land(k);
    for (const CallSite& c : t_->Calls) land(c.Resume);
    std::vector<uint32_t> next;
    for (uint32_t i = 0; i < n; ++i) {
        successors(i, next);
        for (uint32_t to : next) {
            preds[to].push_back(i);
            if (to != i + 1) land(to);
        }
    }
    // The exit record of each op that starts a labelled block.
    std::vector<uint32_t> exitAt(n, NoExit);
    for (uint32_t label = 0; label < labelOp_.size(); ++label)
        if (labelOp_[label] < n && labelExit[label] != NoExit) exitAt[labelOp_[label]] = labelExit[label];
    // Whether an op may write through its operand k: one not only read (an
    // element's address op writes its word alone).
    const auto writesOperand = [&](const FastOp& q, int k) {
        return (OperandsUsed(q.H) & (1u << k)) && (ElementAddressOp(q.H) ? k == 0 : !OnlyReadsValue(q.H, k));
    };
    // What each op may write: its operands that are not only read, sixteen
    // bytes each, or as many as it clears or moves (through a pointer: the
    // pointer's frame word).
    struct Writes {
        uint8_t Count = 0;
        uint8_t Mode[3] = {};
        int64_t Lo[3] = {}, Hi[3] = {};
    };
    std::vector<Writes> writes(n);
    for (uint32_t i = 0; i < n; ++i) {
        const FastOp& q = ops[i];
        const int64_t values[3] = {q.A, q.B, q.C};
        Writes& w = writes[i];
        for (int k = 0; k < 3; ++k) {
            if (!writesOperand(q, k)) continue;
            const int64_t size = k == 0 && (q.H == FhZero || q.H == FhMoveN) ? std::max<int64_t>(16, q.Aux) : 16;
            w.Mode[w.Count] = q.Mode(k);
            w.Lo[w.Count] = q.Mode(k) == ModeInd ? q.X[k] : values[k];
            w.Hi[w.Count] = q.Mode(k) == ModeInd ? q.X[k] + 8 : values[k] + size;
            ++w.Count;
        }
    }
    // Whether op i may write the bytes lo to hi of operands of the mode.
    const auto writesAt = [&](uint32_t i, uint8_t mode, int64_t lo, int64_t hi) {
        const Writes& w = writes[i];
        for (uint8_t k = 0; k < w.Count; ++k)
            if (w.Mode[k] == mode && w.Lo[k] < hi && lo < w.Hi[k]) return true;
        return false;
    };
    const auto writesFrame = [&](uint32_t i, int64_t lo, int64_t hi) { return writesAt(i, ModeFrame, lo, hi); };
    // The op along the run of ops before op r that writes the frame word w
    // last (NoOp: none, or a jump lands between).
    const auto writerOf = [&](uint32_t r, int64_t w) {
        for (uint32_t j = r; j-- > 0;) {
            if (landed[j + 1]) break;
            if (writesFrame(j, w, w + 8)) return j;
        }
        return NoOp;
    };
    std::vector<uint32_t> headers;
    for (uint32_t i = 0; i < n; ++i)
        if (uses[i] == InlineUse::Jump && ops[i].Target <= i) headers.push_back(ops[i].Target);
    std::sort(headers.begin(), headers.end());
    headers.erase(std::unique(headers.begin(), headers.end()), headers.end());
    for (const uint32_t head : headers) {
        const uint32_t exitAtHead = exitAt[head];
        if (exitAtHead == NoExit) continue;
        // (Only an element's address op on the run from the head, before
        // the first jump back, can go.)
        bool candidates = false;
        for (uint32_t k = head; k < n && !candidates; ++k) {
            const FastOp& o = ops[k];
            const InlineUse use = uses[k];
            if (use == InlineUse::Table || o.H == FhGoto || (use == InlineUse::Jump && o.Target <= k)) break;
            candidates = ElementAddressOp(o.H);
        }
        if (!candidates) continue;
        // The loop: back from the jumps to the head.
        std::vector<uint8_t> inLoop(n, false);
        inLoop[head] = true;
        std::vector<uint32_t> members(1, head), work;
        for (uint32_t i = head; i < n; ++i)
            if (uses[i] == InlineUse::Jump && ops[i].Target == head && !inLoop[i]) {
                inLoop[i] = true;
                work.push_back(i);
            }
        while (!work.empty()) {
            const uint32_t x = work.back();
            work.pop_back();
            members.push_back(x);
            for (uint32_t p : preds[x])
                if (!inLoop[p]) {
                    inLoop[p] = true;
                    work.push_back(p);
                }
        }
        bool entered = false;
        for (uint32_t r : members) {
            if (r == head) continue;
            for (uint32_t p : preds[r]) entered = entered || !inLoop[p];
        }
        for (const CallSite& c : t_->Calls) entered = entered || (c.Resume < n && inLoop[c.Resume] && c.Resume != head);
        if (entered) continue;
        // The ops the head reaches in the loop.
        std::vector<uint8_t> runs(n, false);
        runs[head] = true;
        work.assign(1, head);
        bool plainOps = true;
        while (!work.empty()) {
            const uint32_t x = work.back();
            work.pop_back();
            const FastOp& o = ops[x];
            const InlineUse use = uses[x];
            if ((use != InlineUse::Plain && use != InlineUse::Jump && use != InlineUse::Table) || o.H == FhStep ||
                o.H == FhExit || (o.Flags & OpCallsOut))
                plainOps = false;
            successors(x, next);
            for (uint32_t to : next)
                if (inLoop[to] && !runs[to]) {
                    runs[to] = true;
                    work.push_back(to);
                }
        }
        if (!plainOps) continue;
        const auto writtenInLoop = [&](uint8_t mode, int64_t lo, int64_t hi, uint32_t except) {
            for (uint32_t q = 0; q < n; ++q)
                if (runs[q] && q != except && writesAt(q, mode, lo, hi)) return true;
            return false;
        };
        // Whether every op of the loop that writes through a pointer writes
        // into an array, through an element's address taken along its run
        // of ops (a global Integer then stays as it is).
        int intoArraysFound = -1;
        const auto intoArrays = [&] {
            if (intoArraysFound < 0) {
                intoArraysFound = 1;
                for (uint32_t q = 0; q < n && intoArraysFound; ++q) {
                    if (!runs[q]) continue;
                    const Writes& w = writes[q];
                    for (uint8_t k = 0; k < w.Count; ++k) {
                        if (w.Mode[k] != ModeInd) continue;
                        const uint32_t writer = writerOf(q, w.Lo[k]);
                        if (writer == NoOp || !ElementAddressOp(ops[writer].H)) intoArraysFound = 0;
                    }
                }
            }
            return intoArraysFound == 1;
        };
        // The ops the loop takes again for the same element, each with its
        // twins: the same element's address into the same word.
        const auto same = [](const FastOp& a, const FastOp& b) {
            return a.H == b.H && a.Modes == b.Modes && a.A == b.A && a.B == b.B && a.C == b.C && a.X[1] == b.X[1] &&
                   a.X[2] == b.X[2] && a.Aux == b.Aux && a.Target == b.Target && a.IndexAdd == b.IndexAdd;
        };
        std::vector<uint32_t> hoisted;
        std::vector<uint8_t> moved(n, false);
        // The ops taken on every pass that does not leave the loop first:
        // the run from the head, past jumps out of the loop only. (An index
        // out of range before the loop then finds the same fault on the
        // first pass, or a loop that is left at once; an element a pass may
        // skip could send a loop to the byte interpreter again and again.)
        for (uint32_t e = head; e < n && runs[e]; ++e) {
            const FastOp& o = ops[e];
            const InlineUse use = uses[e];
            if (use == InlineUse::Table || (use == InlineUse::Jump && (o.H == FhGoto || inLoop[o.Target]))) break;
            if (moved[e] || !ElementAddressOp(o.H) || o.Mode(0) != ModeFrame || o.Mode(2) == ModeInd) continue;
            // (A dynamic array's op writes the array beside the address.)
            const bool dynamic = o.H == FhElemDyn || o.H == FhElemDynAdd;
            const int64_t span = dynamic ? 16 : 8;
            // A variable of its own, which nothing changes but the loop's
            // ops (none of which does): one no pointer reaches, or any
            // while the loop writes through pointers into arrays only.
            const auto among = [&](const std::vector<int64_t>& list, int64_t at) {
                return std::find(list.begin(), list.end(), at) != list.end();
            };
            const auto unchanged = [&](uint8_t mode, int64_t at, const std::vector<int64_t>& globals, int64_t size) {
                const bool own = mode == ModeFrame ? among(plain, at) || (among(taken, at) && intoArrays())
                                                   : mode == ModeAbs && among(globals, at) && intoArrays();
                return own && !writtenInLoop(mode, at, at + size, NoOp);
            };
            if (!unchanged(o.Mode(2), o.C, globalInts, 4)) continue;
            // A dynamic array's variable, which holds the array; a static
            // array's bytes, or (such as a bound record's) those behind a
            // global pointer, reached through its pin, which only an entry
            // or a call fills.
            if (dynamic ? !unchanged(o.Mode(1), o.B, globalArrays, 8)
                        : o.Mode(1) == ModeInd &&
                              (std::none_of(t_->Pins.begin(), t_->Pins.end(),
                                            [&](const PinSlot& pin) { return pin.Offset == uint32_t(o.X[1]); }) ||
                               writtenInLoop(ModeFrame, o.X[1], o.X[1] + 8, NoOp)))
                continue;
            std::vector<uint8_t> twin(n, false);
            for (uint32_t q = e; q < n; ++q) twin[q] = runs[q] && same(ops[q], o);
            bool others = false;
            for (uint32_t q = 0; q < n && !others; ++q)
                others = runs[q] && !twin[q] && writesFrame(q, o.A, o.A + span);
            if (others) continue;
            // Every op of the loop reading through the word finds it along
            // its own run of ops, after one of these; no other op reads what
            // they wrote.
            bool through = true;
            for (uint32_t r = 0; r < n && through; ++r) {
                const FastOp& q = ops[r];
                const uint8_t used = OperandsUsed(q.H);
                bool reads = false;
                for (int k = 0; k < 3; ++k) {
                    if (!(used & (1u << k))) continue;
                    if (q.Mode(k) == ModeInd && q.X[k] == int32_t(o.A)) reads = true;
                    const int64_t v = k == 0 ? q.A : k == 1 ? q.B : q.C;
                    if (twin[r] || q.Mode(k) != ModeFrame || v >= o.A + span || o.A >= v + 16) continue;
                    // The word itself as an operand: in the loop only these
                    // ops'; elsewhere a read of it is one as through it.
                    if (runs[r]) through = false;
                    else if (!writesFrame(r, o.A, o.A + span)) reads = true;
                }
                if (!reads || !through) continue;
                // (Elsewhere a read with no writer before it on its run
                // reads the word of a loop whose op went before it.)
                const uint32_t writer = writerOf(r, o.A);
                const bool fromTwin = writer != NoOp && twin[writer];
                if (runs[r] != fromTwin) through = false;
            }
            if (!through) continue;
            hoisted.push_back(e);
            for (uint32_t q = e; q < n; ++q) moved[q] = moved[q] || twin[q];
        }
        if (hoisted.empty()) continue;
        // The ops again, the moved ones before the head.
        std::vector<FastOp> out;
        out.reserve(n + 1);
        std::vector<uint32_t> at(n + 1, 0);
        uint32_t start = 0;  // the first moved op: where the loop is entered from outside
        for (uint32_t i = 0; i < n; ++i) {
            if (i == head) {
                start = uint32_t(out.size());
                for (uint32_t e : hoisted) {
                    out.push_back(ops[e]);
                    out.back().Exit = exitAtHead;
                }
            }
            if (moved[i]) continue;
            at[i] = uint32_t(out.size());
            out.push_back(ops[i]);
        }
        at[n] = uint32_t(out.size());
        for (uint32_t i = n; i-- > 0;)
            if (moved[i]) at[i] = at[i + 1];
        // A jump to the head from the loop goes on in it; from outside it
        // takes the moved ops first.
        const auto to = [&](uint32_t k, bool fromLoop) {
            if (k == NoOp || k > n) return k;
            return k == head && !fromLoop ? start : at[k];
        };
        for (uint32_t i = 0; i < n; ++i) {
            if (moved[i]) continue;
            FastOp& o = out[at[i]];
            const InlineUse use = uses[i];
            if (use == InlineUse::Jump) o.Target = to(o.Target, inLoop[i]);
            if (use == InlineUse::Table)
                for (uint32_t& k : t_->JumpTables[o.Aux].Ops) k = to(k, inLoop[i]);
        }
        for (CallSite& c : t_->Calls) c.Resume = to(c.Resume, false);
        for (uint32_t& k : labelOp_) k = to(k, false);
        for (uint32_t& k : t_->EntryOp) k = k < n && inLoop[k] && k != head ? NoOp : to(k, false);
        ops = std::move(out);
        return true;
    }
    return false;
}

uint16_t UnfusedElementAccess(uint16_t h) {
    switch (h) {
#define QM_ELEM_ACCESS_UNFUSED(X, name, next, text, dir, T, U) \
    case FhElemS##name: return FhElemStatic;                   \
    case FhElemD##name: return FhElemDyn;
        QM_ELEM_ACCESS(QM_ELEM_ACCESS_UNFUSED, _)
#undef QM_ELEM_ACCESS_UNFUSED
        default: return h;
    }
}

std::unique_ptr<TranslatedProc> Translator::Run() {
    readFusionSwitches();
    t_ = std::make_unique<TranslatedProc>();
    t_->Proc = &proc_;
    pointerType_ = x_.FindTypeByBaseType(BaseTypePointer);
    boolType_ = x_.FindTypeByBaseType(BaseTypeS32);
    if (!boolType_) boolType_ = x_.FindTypeByBaseType(BaseTypeU32);
    if (!boolType_) return nullptr;
    types_.reserve(x_.TypeCount());
    for (uint32_t n = 0; n < x_.TypeCount(); ++n) {
        TPSTypeRec* t = x_.GetTypeRecord(n);
        types_.push_back({t->BaseType, t->BaseType == BaseTypeSet ? static_cast<TPSTypeRec_Set*>(t)->ByteSize : 0});
    }
    decode();
    readParams();
    analyse();
    findLeaders();
    findCaseTables();
    flagLiveness();
    frameLayout();
    const uint32_t n = uint32_t(ins_.size());
    entryLabel_.assign(n, NoOp);
    opsBound_ = 4 * size_t(n) + 256;
    for (uint32_t i = 0; i < n; ++i)
        if (leader_[i] && known(i)) entryLabel_[i] = newLabel();
    for (uint32_t i = 0; i < n; ++i)
        if (entryLabel_[i] != NoOp) translateBlock(i);
    // The edges' own code: stubs that make the state real, and blocks
    // translated again for a known state.
    while (!deferred_.empty()) {
        Deferred d = std::move(deferred_.back());
        deferred_.pop_back();
        placeLabel(d.Label);
        st_ = std::move(d.State);
        depth_ = d.Depth;
        inCopy_ = d.InCopy;
        cur_ = d.Instr;
        if (d.Stub) {
            // The state made real, then the block's start.
            jumpTo(d.Instr);
            continue;
        }
        translateFrom(d.Instr, NoOp);
    }
    // Jumps to labels become jumps to ops. A jump back to a block's start
    // can leave the fast tier there (a stop or a pump): the state at a
    // block's start is its exit record. Every loop of ops has such a jump:
    // a jump forward (to a later block, or to a test translated again for
    // an edge, which is laid out after the code that jumps to it) goes on
    // at once.
    std::vector<uint32_t> labelExit(labelOp_.size(), NoExit);
    for (uint32_t i = 0; i < n; ++i) {
        if (entryLabel_[i] == NoOp) continue;
        ExitRecord e;
        e.Pos = ins_[i].Pos;
        e.Shape = shapeOf(states_[i]);
        e.FirstFix = uint32_t(t_->Fixes.size());
        t_->Exits.push_back(e);
        labelExit[entryLabel_[i]] = uint32_t(t_->Exits.size() - 1);
    }
    // A jump table with a label back looks at them too (jtab.back, with its
    // own exit); any other needs no exit of its own.
    for (uint32_t k = 0; k < t_->Ops.size(); ++k) {
        FastOp& o = t_->Ops[k];
        if (o.H != FhJumpTable ||
            std::find(inlinedTables_.begin(), inlinedTables_.end(), o.Aux) != inlinedTables_.end())
            continue;
        bool back = false;
        for (uint32_t to : t_->JumpTables[o.Aux].Ops) back = back || (to != NoOp && labelOp_[to] <= k);
        if (back) o.H = FhJumpTableBack;
        else o.Exit = NoExit;
    }
    for (uint32_t k : jumpOps_) {
        FastOp& o = t_->Ops[k];
        const uint32_t to = labelOp_[o.Target];
        if (o.Exit == NoExit && to <= k) o.Exit = labelExit[o.Target];
        o.Target = to;
    }
    for (uint32_t k = 0; k < t_->JumpTables.size(); ++k) {
        if (std::find(inlinedTables_.begin(), inlinedTables_.end(), k) != inlinedTables_.end()) continue;
        for (uint32_t& to : t_->JumpTables[k].Ops)
            if (to != NoOp) to = labelOp_[to];
    }
    for (CallSite& c : t_->Calls)
        if (c.Resume != NoOp) c.Resume = labelOp_[c.Resume];
    t_->EntryOp.assign(proc_.Length() + 1, NoOp);
    t_->EntryShape.assign(proc_.Length() + 1, NoShape);
    for (uint32_t i = 0; i < n; ++i) {
        if (entryLabel_[i] == NoOp) continue;
        t_->EntryOp[ins_[i].Pos] = labelOp_[entryLabel_[i]];
        cur_ = i;
        t_->EntryShape[ins_[i].Pos] = shapeOf(states_[i]);
    }
    for (uint32_t p = 0; p < params_.size(); ++p) {
        const ParamAbs& pa = params_[p];
        if (!pa.Present) continue;
        ParamSlot s;
        s.Number = p;
        s.Type = pa.Type;
        s.Offset = pa.ItemOffset;
        if (pa.Know == KnowProven && pa.Target) s.TargetToken = pa.Target->Token();
        t_->Params.push_back(s);
        t_->ParamSpan = p + 1;
    }
    t_->FrameBytes = scratchBase_ + scratchUsed_ * ScratchWordSize + ReturnItemSize;
    t_->SelfWord = selfWord_;
    if (FusionEnabled(FuseHoist)) hoistInvariantAddresses(labelExit);
    // A call's return goes on past the releases of the pointer items the
    // call took (its var parameters, its result's pointer) when none of them
    // holds anything: the first release says how many follow it (only for
    // MinReleasesSkipped or more).
    for (const CallSite& c : t_->Calls) {
        if (c.Resume == NoOp) continue;
        uint32_t n = 0;
        while (c.Resume + n < t_->Ops.size() && n < MaxReleasesSkipped) {
            const FastOp& o = t_->Ops[c.Resume + n];
            if (o.H != FhFinalizePtr || o.Mode(0) != ModeFrame) break;
            ++n;
        }
        if (n >= MinReleasesSkipped) t_->Ops[c.Resume].Target = n;
    }
    if (FusionEnabled(FuseElemAccess)) fuseElementAccess();
    if (FusionEnabled(FuseFloatChain)) fuseFloatChains();
    // Ops with no operand behind a pointer find their operands from the
    // frame pointer alone.
    for (FastOp& o : t_->Ops) {
        if (FastDirectIndex(o.H) < 0 || (o.Flags & OpChained) || o.Mode(0) == ModeInd || o.Mode(1) == ModeInd ||
            o.Mode(2) == ModeInd)
            continue;
        for (int k = 0; k < 3; ++k) o.X[k] = o.Mode(k) == ModeFrame ? -1 : 0;
        o.Flags |= OpDirect;
        if (FastFrameIndex(o.H) >= 0 && o.Mode(0) == ModeFrame && o.Mode(1) == ModeFrame && o.Mode(2) == ModeFrame)
            o.Flags |= OpFrame;
    }
    return std::move(t_);
}

void Translator::translateBlock(uint32_t first) {
    // The block before ends by falling into this one: no jump needed.
    if (!t_->Ops.empty() && t_->Ops.back().H == FhGoto && t_->Ops.back().Target == entryLabel_[first] &&
        lastLabelOp_ + 1 < t_->Ops.size() && !jumpOps_.empty() && jumpOps_.back() + 1 == t_->Ops.size()) {
        t_->Ops.pop_back();
        jumpOps_.pop_back();
    }
    placeLabel(entryLabel_[first]);
    st_ = SymState{};
    st_.Items.assign(states_[first].Slots.size(), Sym{});
    st_.LayoutAt = first;
    st_.Exposed = addressTaken_;
    for (uint32_t k = uint32_t(st_.Items.size()); k < paramBase_; ++k) st_.Exposed[k] = false;
    depth_ = 0;
    inCopy_ = false;
    translateFrom(first, NoOp);
}

// Translates from instruction `first` until the block ends.
void Translator::translateFrom(uint32_t first, uint32_t stop) {
    (void)stop;
    for (uint32_t i = first; i < ins_.size(); ++i) {
        if (i != first && leader_[i]) {
            // Into the next block: its start wants every value in place.
            jumpTo(i);
            return;
        }
        cur_ = i;
        if (known(i)) st_.LayoutAt = i;
        if (!known(i)) {
            // Unproven (or undecodable): the byte interpreter runs from here.
            flushAll();
            FastOp o = op(FhExit);
            o.Exit = exitHere();
            emit(o);
            return;
        }
        const OpcodeInfo& info = OpcodeInfoOf(ins_[i].I.Op);
        // The last instruction falling off the body's end to a frame of no
        // proven shape: the byte interpreter runs it.
        const bool offTheEnd = i + 1 == ins_.size() && info.FallsThrough();
        // An instruction that falls into one of no proven shape is the byte
        // interpreter's too: the items it leaves have no known place.
        // So is one the analysis did not see going on (the next one may be
        // proven all the same, by other ways in, with another shape).
        const bool endProven = i + 1 == ins_.size() && states_[i + 1].State == AbsState::Known;
        const bool intoUnproven =
            info.FallsThrough() && i + 1 <= ins_.size() && ((!known(i + 1) && !endProven) || !flowsOn_[i]);
        const size_t opsBefore = t_->Ops.size();
        const Done done = intoUnproven ? Done::Step : instruction(i);
        if (done == Done::Ok) markLastReads(opsBefore);
        if (done == Done::Ended) return;
        if (done == Done::Step) {
            step(i);
            // The byte interpreter's instruction went on to the next one, or
            // the Step op goes where it went.
            if (!info.FallsThrough() || i + 1 >= ins_.size() || !known(i + 1)) return;
            st_ = SymState{};
            st_.Items.assign(states_[i + 1].Slots.size(), Sym{});
            st_.Exposed = addressTaken_;
            continue;
        }
        if (!info.FallsThrough() || info.Flow == FlowTry) return;
        // A script procedure's call returns to the next block (an inlined
        // one may go on in this block).
        if (info.Flow == FlowCall && !nativeCall(i) && leader_[i + 1]) return;
        if (offTheEnd) {
            // Off the body's end: the byte interpreter reports it there. The
            // items lie as the end's own (proven) shape has them: the last
            // instruction may have pushed or popped one.
            cur_ = i + 1;
            st_.LayoutAt = i + 1;
            flushAll();
            FastOp o = op(FhExit);
            o.Exit = exitHere();
            emit(o);
            return;
        }
    }
}

// Whether block i only tests and jumps: translated again for each state
// that reaches it, the tests of known values vanish.
bool Translator::threadable(uint32_t i) const {
    for (uint32_t j = i, n = 0; j < ins_.size() && n < 6; ++j, ++n) {
        if (!known(j)) return false;
        if (j != i && leader_[j]) return true;
        switch (ins_[j].I.Op) {
            case OpSetFlag: case OpPop: case OpNop: break;
            case OpCondGoto: case OpCondNotGoto: case OpFlagGoto: case OpGoto: case OpPopGoto: case OpPop2Goto:
                return true;
            case OpCalculate:
                // `x := x or y` of Booleans in the tests of `or` and `case`.
                if (ins_[j].I.Words[0] != CalcOr && ins_[j].I.Words[0] != CalcAnd) return false;
                break;
            case OpAssign:
                // A test's temporary copied into the next one (`if a and b`).
                if (ins_[j].I.Operands[0].Kind != OperandVariable || ins_[j].I.Operands[1].Kind != OperandVariable)
                    return false;
                break;
            default: return false;
        }
    }
    return false;
}

// Whether block i is a few statements that end in a jump (the step of a
// loop after an `if`, a for loop's test, a short while loop): a jump to
// it is cheaper as a copy of it, which jumps on from its end.
bool Translator::copyable(uint32_t i) const {
    constexpr uint32_t MaxCopied = 12;  // instructions, besides pushes and pops of items
    bool jumps = false;
    for (uint32_t j = i, n = 0; j < ins_.size() && n <= MaxCopied; ++j) {
        if (!known(j)) return false;
        // Falling into the next block: worth it past a jump of its own.
        if (j != i && leader_[j]) return jumps;
        switch (ins_[j].I.Op) {
            case OpPushType: case OpPop: case OpNop: break;
            case OpAssign: case OpCalculate: case OpCompare: case OpInc: case OpDec: case OpSetFlag:
            case OpBooleanNot: case OpNegate: case OpIntegerNot: case OpSetPointer:
                ++n;
                break;
            case OpCondGoto: case OpCondNotGoto: case OpFlagGoto:
                jumps = true;
                ++n;
                break;
            case OpGoto: case OpPopGoto: case OpPop2Goto: return true;
            default: return false;
        }
    }
    return false;
}

bool Translator::canonical(uint32_t to) const {
    for (const Sym& s : st_.Items)
        if (s.K != SymInSlot) return false;
    return st_.Flag.K == FlagSym::InExec || !flagRead(to);
}

// Everything in place for a jump to `to`, or for a call at `to` (the jump
// flag only where it may be read before it is set again).
void Translator::flushFor(uint32_t to, const std::vector<bool>* kept) {
    for (uint32_t k = 0; k < st_.Items.size(); ++k)
        if (!kept || !(*kept)[k]) force(k);
    if (flagRead(to))
        forceFlag();
    else
        st_.Flag = FlagSym{};
}

// Whether the jump flag may be read at instruction i before an
// instruction sets it: by a flag jump, or by anything the flow leaves the
// procedure's ops for (calls, returns, try statements' ends).
void Translator::flagLiveness() {
    const uint32_t n = uint32_t(ins_.size());
    flagLive_.assign(n + 1, true);  // the body's end: the byte interpreter's
    bool changed = true;
    std::vector<bool> live(n + 1, false);
    while (changed) {
        changed = false;
        for (uint32_t i = n; i-- > 0;) {
            bool v;
            if (!ins_[i].Decoded) {
                v = true;
            } else {
                const Instruction& I = ins_[i].I;
                const OpcodeInfo& info = OpcodeInfoOf(I.Op);
                // (A procedure sets the flag itself before it tests it: a
                // return does not hand it back to the caller, nor a call on
                // to the callee, which leaves it set as it ends.)
                if (I.Op == OpFlagGoto || info.Flow == FlowEndTry || info.Flow == FlowTry) {
                    v = true;
                } else if (I.Op == OpSetFlag || info.Flow == FlowReturn || (info.Flow == FlowCall && !nativeCall(i))) {
                    v = false;
                } else if (nativeCall(i)) {
                    v = live[i + 1];
                } else {
                    v = false;
                    if (info.FallsThrough()) v = v || live[i + 1];
                    if (info.Jumps()) {
                        const uint32_t t = jumpInstr(i);
                        v = v || t == NoOp || live[t];
                    }
                }
            }
            if (v != live[i]) {
                live[i] = v;
                changed = true;
            }
        }
    }
    flagLive_ = std::move(live);
}

uint32_t Translator::edgeTo(uint32_t to) {
    if (canonical(to) && entryLabel_[to] != NoOp) return entryLabel_[to];
    Deferred d;
    d.Label = newLabel();
    d.Instr = to;
    d.State = st_;
    d.Depth = depth_ + 1;
    d.InCopy = inCopy_;
    // A short test block is translated again for this state; any other
    // gets a stub that makes the state real and jumps to its start.
    d.Stub = !threadable(to) || !threadsOn(to);
    const uint32_t label = d.Label;
    deferred_.push_back(std::move(d));
    return label;
}

// Goes on at instruction `to`: a short test block translated on with the
// state as it is, or the block's start with every value in place.
void Translator::jumpTo(uint32_t to) {
    // A jump to a return returns (the return op takes the frame as it is).
    if (to < ins_.size() && known(to) && ins_[to].I.Op == OpReturn) {
        translateFrom(to, NoOp);
        return;
    }
    if (to < ins_.size() && !canonical(to) && threadable(to) && threadsOn(to)) {
        ++depth_;
        translateFrom(to, NoOp);
        return;
    }
    // A jump to a short block that jumps on: the block's copy (not to the
    // block laid out next, which the jump falls into).
    if (to < ins_.size() && to != cur_ + 1 && !inCopy_ && entryLabel_[to] != NoOp && copyable(to)) {
        inCopy_ = true;
        translateFrom(to, NoOp);
        return;
    }
    if (to < ins_.size()) cur_ = to;
    st_.Checked.clear();
    const uint32_t label = to < entryLabel_.size() ? entryLabel_[to] : NoOp;
    // An item the block overwrites before anything can read it (a loop's
    // test into the Boolean it left from the last pass) is not written on
    // the way in: only a stop or a pump at this jump could find its old
    // value, and the jump's own exit record has the value.
    std::vector<bool> kept(st_.Items.size(), false);
    bool anyKept = false;
    if (label != NoOp)
        for (uint32_t k = 0; k < st_.Items.size(); ++k)
            if (st_.Items[k].K != SymInSlot && overwrittenFirst(to, k)) kept[k] = anyKept = true;
    flushFor(to, &kept);
    if (label == NoOp) {
        // Not a block start: the byte interpreter goes on there.
        FastOp e = op(FhExit);
        e.Exit = exitHere();
        if (to < ins_.size()) t_->Exits.back().Pos = ins_[to].Pos;
        else t_->Exits.back().Pos = proc_.Length();
        emit(e);
        return;
    }
    FastOp g = op(FhGoto);
    g.Target = label;
    if (anyKept) g.Exit = exitHere();
    jumpOps_.push_back(uint32_t(t_->Ops.size()));
    emit(g);
}

// Whether the instructions after the current one (past pops of items
// above item k) assign item k, the temporary `temp` holding a copy of a
// string, to the place it copies and pop it, with no jump to any of them.
bool Translator::appendGoesBack(uint32_t k, const InstrOperand& temp) {
    uint32_t j = cur_ + 1;
    while (j < ins_.size() && known(j) && !leader_[j] && ins_[j].I.Op == OpPop && states_[j].Slots.size() > k + 1) ++j;
    if (j + 1 >= ins_.size() || !known(j) || !known(j + 1) || leader_[j] || leader_[j + 1]) return false;
    const Instruction& a = ins_[j].I;
    if (a.Op != OpAssign || ins_[j + 1].I.Op != OpPop || states_[j + 1].Slots.size() != k + 1 ||
        !(a.Operands[1] == temp) || a.Operands[0].Kind != OperandVariable)
        return false;
    const uint32_t saved = cur_;
    cur_ = j;
    const VarRef v = variable(a.Operands[0].Number);
    cur_ = saved;
    const Place& w = st_.Items[k].A;
    return v.Ok && !IsPointer(v.P.Type) && v.P.Type->BaseType == BaseTypeAString && v.P.Mode == w.Mode &&
           v.P.V == w.V;
}

// Whether the next instruction pops item k (the last), with no jump
// landing on it.
bool Translator::poppedNext(uint32_t k) const {
    const uint32_t j = cur_ + 1;
    return j < ins_.size() && known(j) && !leader_[j] && ins_[j].I.Op == OpPop && states_[j].Slots.size() == k + 1;
}

// Where the last op of instruction cur_ (ops from `from` on) reads an
// Extended that a compiler's temporary holds, the pops right after the
// instruction take that item off the stack, and no pending value reads it
// or points at it, the op is the last to read the value (OpLastReadB,
// OpLastReadC): a float chain need not store it.
void Translator::markLastReads(size_t from) {
    // (Not after a call of the script's own: its ops may have run among
    // these.)
    if (t_->Ops.size() <= from || (OpcodeInfoOf(ins_[cur_].I.Op).Flow == FlowCall && !nativeCall(cur_))) return;
    FastOp& o = t_->Ops.back();
    const FloatWidths w = FloatWidthsOf(o.H);
    if (w.B != 10 && w.C != 10) return;
    uint32_t j = cur_ + 1;
    if (j >= ins_.size() || !known(j)) return;
    const uint32_t depth = uint32_t(states_[j].Slots.size());
    while (j < ins_.size() && known(j) && !leader_[j] && ins_[j].I.Op == OpPop) ++j;
    if (j >= ins_.size() || !known(j)) return;
    const uint32_t left = uint32_t(states_[j].Slots.size());
    const uint32_t here = uint32_t(states_[cur_].Slots.size());
    for (uint32_t k = std::max(left, variables_); k < std::min({depth, here, uint32_t(st_.Items.size())}); ++k) {
        const Place slot = itemPlace(k);
        if (st_.Items[k].K != SymInSlot || slot.Type->RealSize != 10) continue;
        bool read = st_.Flag.K == FlagSym::Test && symReads(st_.Flag.Cond, slot);
        for (uint32_t q = 0; q < st_.Items.size() && !read; ++q) {
            const Sym& sym = st_.Items[q];
            read = q != k && (symReads(sym, slot) || (sym.K == SymPtr && mayAlias(slot, sym.A)));
        }
        if (read) continue;
        if (w.B == 10 && o.Mode(1) == ModeFrame && o.B == slot.V) o.Flags |= OpLastReadB;
        if (w.C == 10 && o.Mode(2) == ModeFrame && o.C == slot.V) o.Flags |= OpLastReadC;
    }
}

// Whether operand o is one of the compiler's items (not one of the
// procedure's variables) and the next instruction pops it.
bool Translator::temporaryPoppedNext(const InstrOperand& o) {
    if (o.Kind != OperandVariable || IsGlobalVarNumber(o.Number)) return false;
    const VarRef v = variable(o.Number);
    return v.Ok && v.Item && v.Index >= variables_ && poppedNext(v.Index);
}

// Whether item k's value is overwritten, from instruction `at` on, before
// anything could read it, on every way on: the instructions on the way
// cannot fail or leave the procedure's ops and do not touch the item
// (integer moves, arithmetic other than division by anything but a
// constant other than 0 and -1, comparisons, pushes, pops, jumps and tests
// of Booleans), and each way ends in an assignment or a
// comparison into the item, or in its pop. A way back to an instruction
// already looked at adds nothing. At most a few instructions are looked at.
// Only for the compiler's own items: the procedure's variables (the items
// it pushes first) keep their values in place, for a pause on the way to
// show.
bool Translator::overwrittenFirst(uint32_t at, uint32_t k) {
    if (k < variables_ || k >= states_[at].Slots.size() || !IsPlainInt32(states_[at].Slots[k].Type->BaseType))
        return false;
    const uint32_t number = LocalVarNumber(k);
    const uint32_t saved = cur_;
    // A plain integer operand other than the item: a constant, an item,
    // a global, a parameter, or a parameter's proven target.
    // (A character compared, as a `case` of characters tests its
    // selector, is one too.)
    const auto plain = [&](const InstrOperand& o, bool compared = false) {
        TPSTypeRec* type = nullptr;
        if (o.Kind == OperandConstant) {
            type = x_.GetTypeRecord(o.Number);
        } else if (o.Kind == OperandVariable && o.Number != number) {
            const VarRef v = variable(o.Number);
            if (v.Ok) type = IsPointer(v.P.Type) && v.P.Cls == ClsParam && v.Know == KnowProven ? v.Target : v.P.Type;
        }
        return type && (IsPlainInt32(type->BaseType) || type->BaseType == BaseTypeS64 ||
                        (compared && (type->BaseType == BaseTypeAChar || type->BaseType == BaseTypeWChar)));
    };
    std::vector<uint32_t> todo{at}, seen;
    uint32_t looked = 0;
    bool overwritten = true;
    while (!todo.empty() && overwritten) {
        const uint32_t i = todo.back();
        todo.pop_back();
        if (std::find(seen.begin(), seen.end(), i) != seen.end()) continue;
        seen.push_back(i);
        if (++looked > 24 || !known(i) || k >= states_[i].Slots.size()) {
            overwritten = false;
            break;
        }
        cur_ = i;
        const Instruction& I = ins_[i].I;
        switch (I.Op) {
            case OpPushType: todo.push_back(i + 1); continue;
            case OpPop:
                if (states_[i].Slots.size() != k + 1) todo.push_back(i + 1);
                continue;
            case OpGoto: todo.push_back(jumpInstr(i)); continue;
            case OpFlagGoto: todo.push_back(i + 1); todo.push_back(jumpInstr(i)); continue;
            case OpCondGoto: case OpCondNotGoto:
                if (!plain(I.Operands[0])) break;
                todo.push_back(i + 1);
                todo.push_back(jumpInstr(i));
                continue;
            case OpSetFlag:
                if (!plain(I.Operands[0])) break;
                todo.push_back(i + 1);
                continue;
            case OpAssign: case OpCalculate: case OpCompare: {
                if (I.Op == OpCalculate && I.Words[0] == CalcAs) break;
                if (I.Op == OpCalculate && (I.Words[0] == CalcDiv || I.Words[0] == CalcMod)) {
                    // By a constant other than 0 and -1 only: nothing to fail.
                    const std::string& c = I.Operands[1].Data;
                    if (I.Operands[1].Kind != OperandConstant ||
                        c.find_first_not_of('\0') == std::string::npos || c.find_first_not_of('\xFF') == std::string::npos)
                        break;
                }
                const InstrOperand& d = I.Operands[0];
                const bool into = d.Kind == OperandVariable && d.Number == number && I.Op != OpCalculate;
                if (!into && !plain(d)) break;
                bool ok = true;
                for (size_t n = 1; n < I.Operands.size(); ++n) ok = ok && plain(I.Operands[n], I.Op == OpCompare);
                if (!ok) break;
                if (!into) todo.push_back(i + 1);
                continue;
            }
            default: break;
        }
        overwritten = false;
    }
    cur_ = saved;
    return overwritten;
}

// The byte interpreter runs instruction i with the frame made real.
void Translator::step(uint32_t i) {
    cur_ = i;
    flushAll();
    FastOp o = op(FhStep);
    o.Exit = exitHere();
    // Where the instruction goes on when it falls through, and the shape
    // the frame must have there for the next op.
    o.Aux = ins_[i].End;
    o.Target = i + 1 < ins_.size() && known(i + 1) ? shapeOf(states_[i + 1]) : NoShape;
    emit(o);
}

// ---- instructions -------------------------------------------------------------------------------

Done Translator::instruction(uint32_t i) {
    // Element addresses outlive only instructions that tell every store
    // they make (beforeStore); anything else may change an array or an
    // index, a call any array.
    bool keepsElements;
    switch (ins_[i].I.Op) {
        case OpNop: case OpPushType: case OpPush: case OpPop: case OpAssign: case OpCalculate: case OpCompare:
        case OpCondGoto: case OpCondNotGoto: case OpSetFlag: case OpFlagGoto: case OpGoto: case OpSetPointer:
            keepsElements = true;
            break;
        default: keepsElements = false;
    }
    if (!keepsElements) st_.Elems.clear();
    const Done done = translateInstruction(i);
    if (!keepsElements || done != Done::Ok) st_.Elems.clear();
    return done;
}

Done Translator::translateInstruction(uint32_t i) {
    const Instruction& I = ins_[i].I;
    switch (I.Op) {
        case OpNop: return Done::Ok;
        case OpPushType: {
            fresh(uint32_t(st_.Items.size()));
            Sym zero;
            zero.K = SymZero;
            st_.Items.push_back(zero);
            return Done::Ok;
        }
        case OpPop:
            if (st_.Items.empty()) return Done::Step;  // the byte interpreter reports it
            pop();
            return Done::Ok;
        case OpPush: {
            Place v;
            if (!value(I.Operands[0], v)) return Done::Step;
            Sym s;
            if (IsPlainData(v.Type) || v.Type->BaseType == BaseTypeAString) {
                s.K = SymCopy;
                s.A = v;
            } else {
                return Done::Step;
            }
            fresh(uint32_t(st_.Items.size()));
            st_.Items.push_back(s);
            return Done::Ok;
        }
        case OpAssign: return assign(I);
        case OpCalculate: return calculate(I);
        case OpCompare:
            if (caseTable(i)) return Done::Ended;
            return compare(I);
        case OpCondGoto: return branch(i, true, I.Operands[0]);
        case OpCondNotGoto: return branch(i, false, I.Operands[0]);
        case OpSetFlag: {
            Place v;
            const InstrOperand& o = I.Operands[0];
            Sym c;
            if (o.Kind == OperandVariable && !IsGlobalVarNumber(o.Number)) {
                VarRef r = variable(o.Number);
                if (r.Ok && r.Item && (st_.Items[r.Index].K == SymCmp || st_.Items[r.Index].K == SymTruth)) {
                    c = st_.Items[r.Index];
                    if (I.Words[0]) c.Invert = !c.Invert;
                    st_.Flag.K = FlagSym::Test;
                    st_.Flag.Cond = c;
                    return Done::Ok;
                }
            }
            if (!value(o, v) || !IsTruthType(v.Type->BaseType)) return Done::Step;
            c.K = SymTruth;
            c.A = v;
            c.Width = uint8_t(WidthOf(v.Type->BaseType));
            c.Invert = I.Words[0] != 0;
            if (v.Cls == ClsConst) {
                // A known value: the flag is known.
                uint32_t bits = 0;
                std::memcpy(&bits, reinterpret_cast<const void*>(intptr_t(v.V)), c.Width);
                st_.Flag.K = FlagSym::Known;
                st_.Flag.Value = (bits != 0) != c.Invert;
                return Done::Ok;
            }
            st_.Flag.K = FlagSym::Test;
            st_.Flag.Cond = c;
            return Done::Ok;
        }
        case OpFlagGoto: {
            const uint32_t target = jumpInstr(i);
            if (target == NoOp) return Done::Step;
            FlagSym f = st_.Flag;
            if (f.K == FlagSym::Known) {
                if (!f.Value) return Done::Ok;  // falls through
                jumpTo(target);
                return Done::Ended;
            }
            if (f.K == FlagSym::InExec) {
                SymState saved = st_;
                const uint32_t label = edgeTo(target);
                FastOp o = op(FhFlagGoto);
                o.Target = label;
                jumpOps_.push_back(uint32_t(t_->Ops.size()));
                emit(o);
                st_ = saved;
                return Done::Ok;
            }
            // The pending test: a jump on it, each edge knowing the flag.
            SymState saved = st_;
            st_.Flag = FlagSym{};
            st_.Flag.K = FlagSym::Known;
            st_.Flag.Value = true;
            const uint32_t label = edgeTo(target);
            st_ = saved;
            emitJump(f.Cond, true, label);
            st_.Flag = FlagSym{};
            st_.Flag.K = FlagSym::Known;
            st_.Flag.Value = false;
            return Done::Ok;
        }
        case OpGoto: {
            const uint32_t target = jumpInstr(i);
            if (target == NoOp) return Done::Step;
            jumpTo(target);
            return Done::Ok;
        }
        case OpPopGoto:
        case OpPop2Goto: {
            const uint32_t target = jumpInstr(i);
            // Pops below the frame: the byte interpreter's.
            if (target == NoOp || st_.Items.size() < OpcodeInfoOf(I.Op).Pops()) return Done::Step;
            pop();
            if (I.Op == OpPop2Goto) pop();
            jumpTo(target);
            return Done::Ok;
        }
        case OpBooleanNot: case OpNegate: case OpIntegerNot: case OpInc: case OpDec: return unary(I);
        case OpPushVar: return pushVar(I);
        case OpSetPointer: return setPointer(I);
        case OpCall: return call(i);
        case OpCallVar: return callVar(i);
        case OpReturn: {
            // Finalising the frame's values is the return op's, after it has
            // made sure no try statement of the frame is left (then the byte
            // interpreter takes over with the frame as it is): the items
            // whose values are in place and own something.
            FastOp o = op(FhReturn);
            o.Exit = exitHere();
            o.Aux = uint32_t(t_->Finals.size());
            for (uint32_t k = 0; k < st_.Items.size(); ++k) {
                const Place slot = itemPlace(k);
                if (st_.Items[k].K == SymInSlot && NeedsFinalising(slot.Type))
                    t_->Finals.push_back({uint32_t(slot.V), slot.Type});
            }
            o.Target = uint32_t(t_->Finals.size()) - o.Aux;
            emit(o);
            return Done::Ok;
        }
        case OpPushExceptionHandler: {
            flushAll();
            CallSite site;
            for (uint32_t w = 0; w < 4; ++w)
                site.Handlers[w] = I.Words[w] == NoHandlerPosition ? NoHandlerPosition : ins_[i].End + I.Words[w];
            site.Items = uint32_t(st_.Items.size());
            t_->Calls.push_back(site);
            FastOp o = op(FhTry);
            o.Aux = uint32_t(t_->Calls.size() - 1);
            o.Exit = exitHere();
            emit(o);
            if (i + 1 < ins_.size() && entryLabel_[i + 1] != NoOp) {
                FastOp g = op(FhGoto);
                g.Target = entryLabel_[i + 1];
                jumpOps_.push_back(uint32_t(t_->Ops.size()));
                emit(g);
            }
            return Done::Ok;
        }
        case OpPopExceptionHandler: {
            flushAll();
            FastOp o = op(FhEndTry);
            o.Sub = uint8_t(I.Words[0]);
            o.Exit = exitHere();
            o.Target = NoShape;  // it never goes on to the next instruction
            emit(o);
            return Done::Ok;
        }
        default: return Done::Step;
    }
}

void Translator::pop() {
    const uint32_t k = uint32_t(st_.Items.size() - 1);
    // Pending values may go on reading the popped item's bytes until a
    // store writes them (beforeStore sees to that), unless popping it
    // releases something and so clears them.
    const Place slot = itemPlace(k);
    if (NeedsFinalising(slot.Type) && st_.Items[k].K == SymInSlot) {
        for (uint32_t j = 0; j < k; ++j)
            if (symReads(st_.Items[j], slot)) force(j);
        if (st_.Flag.K == FlagSym::Test && symReads(st_.Flag.Cond, slot)) forceFlag();
    }
    // Element addresses through the item go with it; releasing what a
    // pointer item holds may free any array's storage.
    std::erase_if(st_.Elems, [&](const ElemMemo& m) {
        return (m.Array.Cls == ClsItem && m.Array.Index >= k) || (m.Index.Cls == ClsItem && m.Index.Index >= k);
    });
    if (IsPointer(slot.Type) && st_.Items[k].K == SymInSlot) {
        st_.Elems.clear();
        // What is still to be read through it is read first; a pointer item
        // may hold an array or own its target.
        beforeStore(slot, int32_t(k));
        emitFinal(slot);
    } else {
        dropItemSym(k);
    }
    forgetChecked(slot.V);
    st_.Items.pop_back();
}

void Translator::generic(uint16_t h, uint8_t sub, const Place& a, const Place& b, const Place& c,
                         const TPSTypeRec* t1, const TPSTypeRec* t2, const TPSTypeRec* t3, uint32_t exit) {
    FastOp o = op(h, &a, &b, &c);
    o.Sub = sub;
    o.Aux = uint32_t(t_->Types.size());
    t_->Types.push_back(t1);
    t_->Types.push_back(t2);
    t_->Types.push_back(t3);
    o.Exit = exit != NoExit ? exit : exitHere();
    emit(o);
}

Done Translator::assign(const Instruction& I) {
    lastCopy_ = LastCopy{};
    Place s, d;
    int32_t item;
    // A pending test copied into a temporary of the same kind (the test of
    // `if a and b` after the tests of a and b): the temporary holds the
    // test too, so a jump on it stays a compare-and-branch.
    const InstrOperand& from = I.Operands[1];
    if (from.Kind == OperandVariable && I.Operands[0].Kind == OperandVariable) {
        const VarRef sv = variable(from.Number), dv = variable(I.Operands[0].Number);
        if (sv.Ok && dv.Ok && sv.Item && dv.Item && sv.Index != dv.Index && sv.P.Type == dv.P.Type &&
            (st_.Items[sv.Index].K == SymCmp || st_.Items[sv.Index].K == SymTruth) &&
            !symReads(st_.Items[sv.Index], dv.P)) {
            const Sym test = st_.Items[sv.Index];
            beforeStore(dv.P, int32_t(dv.Index));
            dropItemSym(dv.Index);
            st_.Items[dv.Index] = test;
            return Done::Ok;
        }
    }
    if (!value(I.Operands[1], s)) return Done::Step;
    if (!dest(I.Operands[0], d, item)) return Done::Step;
    // A number constant stored into a float: converted here, once, where
    // the float holds it exactly.
    if (s.Cls == ClsConst && IsFloat(d.Type->BaseType) && s.Type->BaseType != d.Type->BaseType) {
        Place c;
        if (loadFloatAs(s, d.Type->BaseType, c) && c.Cls == ClsConst) s = c;
    }
    // An integer constant stored into an Int64: widened here, once.
    if (s.Cls == ClsConst && d.Type->BaseType == BaseTypeS64 && IsPlainInt32(s.Type->BaseType)) load64(s, s, d.Type);
    const uint8_t db = d.Type->BaseType, sb = s.Type->BaseType;
    // PChar texts are kept by the executer that makes them.
    if (db == BaseTypePChar || sb == BaseTypePChar) return Done::Step;
    // A string into itself (the end of an append to it): nothing to do.
    if (db == BaseTypeAString && sb == BaseTypeAString && s.Mode == d.Mode && s.V == d.V) return Done::Ok;
    const size_t opsBefore = t_->Ops.size();
    beforeStore(d, item);
    // A procedure's variable given the compiler's temporary that the op
    // before computed (`v := v - a * v`, the temporary popped next): the
    // op writes the variable's own bytes, as for a global, rather than
    // the variable becoming a copy of the temporary, which the next
    // statement's temporary in that slot would make real.
    if (item >= 0 && uint32_t(item) < variables_ && SameKind(d.Type, s.Type) && IsPlainData(d.Type) &&
        t_->Ops.size() == opsBefore && temporaryPoppedNext(I.Operands[1]) && intoDestination(I.Operands[1], d)) {
        st_.Items[size_t(item)] = Sym{};
        return Done::Ok;
    }
    // A temporary (or local) of the source's kind holds the source until
    // it is read.
    // (A record of strings in place is copied over at once: its release
    // and a later copy would cost more.)
    if (item >= 0 && SameKind(d.Type, s.Type) &&
        (IsPlainData(d.Type) || db == BaseTypeAString ||
         (StringsOnlyRecord(d.Type) && st_.Items[size_t(item)].K != SymInSlot)) &&
        !mayAlias(d, s)) {
        dropItemSym(uint32_t(item));
        Sym sym;
        sym.K = SymCopy;
        sym.A = s;
        sym.A.Type = d.Type;  // the bytes read as the item's own kind
        st_.Items[item] = sym;
        return Done::Ok;
    }
    // A store that can fail gives back the instruction with the item's
    // value as it was.
    const bool mayFail = !(SameKind(d.Type, s.Type) && IsPlainData(d.Type)) &&
                         !(db == BaseTypeAString && sb == BaseTypeAString) && !(IsInt32Kind(db) && IsInt32Kind(sb)) &&
                         !(db == BaseTypeS64 && IsInt32Kind(sb)) && !(IsInt32Kind(db) && sb == BaseTypeS64);
    const uint32_t failExit = mayFail ? exitHere() : NoExit;
    if (item >= 0) overwrite(uint32_t(item));
    if (SameKind(d.Type, s.Type) && IsPlainData(d.Type)) {
        if (s.Mode == d.Mode && s.V == d.V) return Done::Ok;
        if (item < 0 && t_->Ops.size() == opsBefore && intoDestination(I.Operands[1], d)) return Done::Ok;
        uint16_t h;
        switch (d.Type->RealSize) {
            case 1: h = FhMove1; break;
            case 2: h = FhMove2; break;
            case 4: h = FhMove4; break;
            case 8: h = FhMove8; break;
            case 10: h = FhMove10; break;
            default: h = FhMoveN; break;
        }
        FastOp o = op(h, &d, &s);
        o.Aux = d.Type->RealSize;
        if (o.Aux) emit(o);
        if (item < 0 && o.Aux) lastCopy_ = LastCopy{uint32_t(t_->Ops.size() - 1), cur_, d, s};
        return Done::Ok;
    }
    if (d.Type == s.Type && IsPlainData(d.Type)) return Done::Step;
    if (db == BaseTypeAString && sb == BaseTypeAString) {
        emit(op(FhMoveStr, &d, &s));
        return Done::Ok;
    }
    if (IsInt32Kind(db) && IsInt32Kind(sb)) {
        if (WidthOf(db) == 4) {
            // Widened straight into the destination.
            if (!load32(s, s, &d)) return Done::Step;
            if (!(s.Mode == d.Mode && s.V == d.V)) emit(op(FhMove4, &d, &s));
            return Done::Ok;
        }
        Place v;
        if (!load32(s, v)) return Done::Step;
        store32(d, v, db);
        return Done::Ok;
    }
    if (IsFloat(db) && (IsFloat(sb) || IsPlainInt32(sb) || sb == BaseTypeS64)) {
        const bool narrowing = db == BaseTypeDouble && sb == BaseTypeExtended;
        if (narrowing && t_->Ops.size() == opsBefore && intoDestination(I.Operands[1], d)) return Done::Ok;
        const uint16_t h = narrowing ? uint16_t(FhExtendedToDouble) : ToFloatHandler(sb, db);
        FastOp o = op(h, &d, &s);
        o.Aux = uint32_t(WidthOf(db)) | uint32_t(sb) << 8;
        if (h == FhExtendedToDouble || h == FhToFloat) o.Exit = failExit;
        emit(o);
        return Done::Ok;
    }
    if (db == BaseTypeS64 && IsInt32Kind(sb)) {
        // (A character widens as its code: unsigned.)
        Place v;
        if (!load32(s, v)) return Done::Step;
        emit(op(IsSignedKind(sb) ? FhWidenI64 : FhWidenU64, &d, &v));
        return Done::Ok;
    }
    if (IsInt32Kind(db) && sb == BaseTypeS64 && boolType_) {
        // An Int64 into a narrower integer or a character: its low bytes.
        Place low = s;
        low.Type = boolType_;  // its first 4 bytes, as a 32-bit value
        if (WidthOf(db) == 4) {
            if (!(low.Mode == d.Mode && low.V == d.V)) emit(op(FhMove4, &d, &low));
        } else {
            store32(d, low, db);
        }
        return Done::Ok;
    }
    if (d.Type == s.Type && StringsOnlyRecord(d.Type)) {
        emitRecordMove(d, s);
        return Done::Ok;
    }
    const uint16_t h = db == BaseTypeVariant && sb == BaseTypeVariant            ? FhMoveVar
                       : db == BaseTypeDynamicArray && d.Type == s.Type ? FhMoveArr
                                                                        : FhAssign;
    generic(h, 0, d, s, d, d.Type, s.Type, nullptr, failExit);
    return Done::Ok;
}

// The float arithmetic ops, one per width pair and operator (CalcAdd to
// CalcDiv), with the kind each writes its result as.
// An Extended row's Narrowed ops write their result rounded to a Double.
struct FloatOpRow {
    uint8_t Result;
    uint16_t Ops[4];
    uint16_t Narrowed[4] = {};
};
constexpr FloatOpRow FloatOps[] = {
    {BaseTypeSingle, {FhAddF32, FhSubF32, FhMulF32, FhDivF32}},
    {BaseTypeDouble, {FhAddF64, FhSubF64, FhMulF64, FhDivF64}},
    {BaseTypeExtended, {FhAddF80, FhSubF80, FhMulF80, FhDivF80}, {FhAddF80N, FhSubF80N, FhMulF80N, FhDivF80N}},
    {BaseTypeSingle, {FhAddF32X, FhSubF32X, FhMulF32X, FhDivF32X}},
    {BaseTypeDouble, {FhAddF64X, FhSubF64X, FhMulF64X, FhDivF64X}},
    {BaseTypeExtended, {FhAddF80D, FhSubF80D, FhMulF80D, FhDivF80D}, {FhAddF80DN, FhSubF80DN, FhMulF80DN, FhDivF80DN}},
    {BaseTypeDouble, {FhAddF80N, FhSubF80N, FhMulF80N, FhDivF80N}},
    {BaseTypeDouble, {FhAddF80DN, FhSubF80DN, FhMulF80DN, FhDivF80DN}},
};

// The op that computes what op h does and writes it rounded to a Double;
// 0 for an op that has none.
uint16_t NarrowedFloatOp(uint16_t h) {
    for (const FloatOpRow& row : FloatOps)
        for (int calc = 0; calc < 4; ++calc)
            if (row.Ops[calc] == h) return row.Narrowed[calc];
    return 0;
}

// The kind a float arithmetic op writes; 0 for any other op.
uint8_t FloatResultKind(uint16_t h) {
    for (const FloatOpRow& row : FloatOps)
        for (uint16_t op : row.Ops)
            if (op == h) return row.Result;
    return 0;
}

// An item assigned to a variable right after the op that computed it (the
// compiler's temporary for `x := x * x + c`): the op writes the variable
// itself, and the item is left a copy of it (the compiler pops it next).
// Only an op that reads its operands before it writes, and writes nothing
// when it fails (its exit then finds the variable as it was), with no jump
// landing between it and here, and nothing waiting to read the variable's
// old value (the caller checks).
bool Translator::intoDestination(const InstrOperand& from, const Place& d) {
    if (t_->Ops.empty() || lastLabelOp_ >= t_->Ops.size()) return false;
    if (from.Kind != OperandVariable || IsGlobalVarNumber(from.Number)) return false;
    const VarRef sv = variable(from.Number);
    if (!sv.Ok || !sv.Item || st_.Items[sv.Index].K != SymInSlot || st_.Exposed[sv.Index]) return false;
    FastOp& o = t_->Ops.back();
    // The kind each op writes its result as.
    uint8_t writes;
    switch (o.H) {
        case FhAddI32: case FhSubI32: case FhMulI32: case FhAndI32: case FhOrI32: case FhXorI32: case FhShlI32:
        case FhShrI32: case FhDivK32: case FhModK32: case FhAddK32: case FhNegI32: case FhNotI32:
            writes = d.Type->RealSize == 4 && IsInt32Kind(d.Type->BaseType) ? d.Type->BaseType : 0;
            break;
        case FhAddI64: case FhSubI64: case FhMulI64: case FhAndI64: case FhOrI64: case FhXorI64: case FhDivS64:
        case FhModS64: case FhShlI64: case FhShrI64: case FhDivK64: case FhModK64:
            writes = BaseTypeS64;
            break;
        default:
            writes = FloatResultKind(o.H);
            if (!writes) return false;
            break;
    }
    if (writes != sv.P.Type->BaseType) return false;
    uint16_t h = o.H;
    if (writes != d.Type->BaseType) {
        // An Extended into a Double: the op rounds its result, where the
        // item is popped next (nothing reads its Extended value).
        h = NarrowedFloatOp(o.H);
        if (!h || d.Type->BaseType != BaseTypeDouble || !poppedNext(sv.Index)) return false;
    }
    if (o.Mode(0) != ModeFrame || o.A != sv.P.V || sv.P.Mode != ModeFrame) return false;
    const FastOp to = op(h, &d, nullptr, nullptr);
    o.H = h;
    o.A = to.A;
    o.X[0] = to.X[0];
    o.Modes = uint8_t((o.Modes & ~3u) | (to.Modes & 3u));
    Sym copy;
    copy.K = SymCopy;
    copy.A = d;
    copy.A.Type = sv.P.Type;
    st_.Items[sv.Index] = copy;
    return true;
}

Done Translator::calculate(const Instruction& I) {
    const uint8_t calc = uint8_t(I.Words[0]);
    // and, or of a Boolean temporary whose value is known, with a test:
    // the result is known, or the test's (x and 1 = x for x of 0 or 1).
    const InstrOperand& first = I.Operands[0];
    if ((calc == CalcAnd || calc == CalcOr) && first.Kind == OperandVariable && !IsGlobalVarNumber(first.Number)) {
        VarRef r = variable(first.Number);
        if (r.Ok && r.Item && WidthOf(r.P.Type->BaseType) == 1 && IsTruthType(r.P.Type->BaseType))
            if (const Done* done = booleanOperator(r.Index, calc, I.Operands[1])) return *done;
    }
    Place s, d;
    int32_t item;
    if (!value(I.Operands[1], s)) return Done::Step;
    if (!dest(I.Operands[0], d, item)) return Done::Step;
    const uint8_t db = d.Type->BaseType, sb = s.Type->BaseType;
    // x + 0, x - 0, x * 1 and the like of integers leave x as it is (the
    // compiler subtracts an array's low bound 0 from every index).
    if ((IsInt32Kind(db) || db == BaseTypeS64) && (IsPlainInt32(sb) || sb == BaseTypeS64) && s.Cls == ClsConst) {
        const int64_t k = ReadInt64Value(reinterpret_cast<const uint8_t*>(intptr_t(s.V)), s.Type);
        const bool zeroId = k == 0 && (calc == CalcAdd || calc == CalcSub || calc == CalcOr || calc == CalcXor ||
                                       calc == CalcShl || calc == CalcShr);
        const bool oneId = k == 1 && (calc == CalcMul || calc == CalcDiv);
        if (zeroId || oneId) return Done::Ok;
    }
    // The destination's value as it is (a pending copy is read where it is).
    Place cur = d;
    // Where the copy before the operator went into it: the instruction
    // its op exits to (NoOp: none).
    const auto copyTaken = [&] {
        uint32_t from = NoOp;
        if (item < 0) takeCopy(d, s, cur, from);
        return from;
    };
    const auto exitFrom = [&](uint32_t from) { return from != NoOp ? exitAt(from) : exitHere(); };
    // `w := w + x` through a temporary (the compiler's shape when x is no
    // plain variable): the temporary holds a copy of the string w, the sum
    // goes back into w, the temporary is popped, and nothing but pops runs
    // between them. Added to w itself (in place when w's text is not shared),
    // the temporary then a copy of the new w: no copy of the old text.
    if (db == BaseTypeAString && (sb == BaseTypeAString || sb == BaseTypeAChar) && calc == CalcAdd && item >= 0 &&
        st_.Items[item].K == SymCopy && appendGoesBack(uint32_t(item), first) && !mayAlias(st_.Items[item].A, s)) {
        const Sym copy = st_.Items[item];
        const Place w = copy.A;
        st_.Items[item].K = SymZero;  // (not made real with w's other readers)
        beforeStore(w, w.Cls == ClsItem ? int32_t(w.Index) : -1);
        st_.Items[item] = copy;
        FastOp o = op(sb == BaseTypeAString ? FhConcatStr : FhConcatChr, &w, &w, &s);
        o.Exit = exitHere();  // memory may run out
        emit(o);
        return Done::Ok;
    }
    if (item >= 0 && pendingSum(uint32_t(item), calc, d, s)) return Done::Ok;
    if (item >= 0) {
        Sym& sym = st_.Items[item];
        if (sym.K == SymCopy && IsPlainData(d.Type))
            cur = sym.A;
        else if (sym.K == SymZero && IsPlainData(d.Type))
            cur = zeroOf(d.Type);
        else
            force(uint32_t(item));
    }
    beforeStore(d, item);
    const auto done = [&] {
        if (item >= 0) st_.Items[item] = Sym{};
        return Done::Ok;
    };
    // A signed div or mod by a constant of at least 2 in magnitude (the
    // 32 bits the operator reads): by the constant's reciprocal, and no
    // fault to exit on.
    const auto byConstant = [&](bool isSigned, FastOp& o) {
        if (!isSigned || (calc != CalcDiv && calc != CalcMod) || s.Cls != ClsConst || !IsInt32Kind(sb)) return false;
        const int32_t k =
            int32_t(uint32_t(ReadInt64Value(reinterpret_cast<const uint8_t*>(intptr_t(s.V)), s.Type)));
        if (k >= -1 && k <= 1) return false;
        const uint32_t magnitude = k < 0 ? 0u - uint32_t(k) : uint32_t(k);
        o.H = calc == CalcDiv ? FhDivK32 : FhModK32;
        o.Aux = calc == CalcDiv ? uint32_t(k) : magnitude;
        o.C = int64_t(ReciprocalOf(magnitude));
        o.Modes &= uint8_t(~(3u << 4));
        o.X[2] = 0;
        return true;
    };
    if ((db == BaseTypeS32 || db == BaseTypeU32) && IsInt32Kind(sb) && calc < CalcAs) {
        Place v;
        if (!load32(s, v)) return Done::Step;
        const bool isSigned = db == BaseTypeS32;
        static constexpr uint16_t plain[] = {FhAddI32, FhSubI32, FhMulI32, 0, 0, FhShlI32, FhShrI32,
                                             FhAndI32, FhOrI32, FhXorI32};
        uint16_t h = plain[calc];
        if (calc == CalcDiv) h = isSigned ? FhDivS32 : FhDivU32;
        if (calc == CalcMod) h = isSigned ? FhModS32 : FhModU32;
        const uint32_t from = copyTaken();
        FastOp o = op(h, &d, &cur, &v);
        if (!byConstant(isSigned, o) && (calc == CalcDiv || calc == CalcMod)) o.Exit = exitFrom(from);
        emit(o);
        return done();
    }
    const bool charDest = db == BaseTypeAChar || db == BaseTypeWChar;
    if ((WidthOf(db) == 1 || WidthOf(db) == 2) && IsInt32Kind(db) && IsInt32Kind(sb) && WidthOf(sb) >= WidthOf(db) &&
        (charDest ? calc == CalcAdd || calc == CalcSub
                  : calc == CalcAdd || calc == CalcSub || calc == CalcMul || calc == CalcAnd || calc == CalcOr ||
                        calc == CalcXor)) {
        // A narrow destination's result needs only the operands' low bits
        // (the source's first bytes): computed in its own width.
        static constexpr uint16_t bytes[] = {FhAddU8, FhSubU8, FhMulU8, 0, 0, 0, 0, FhAndU8, FhOrU8, FhXorU8};
        static constexpr uint16_t words[] = {FhAddU16, FhSubU16, FhMulU16, 0, 0, 0, 0, FhAndU16, FhOrU16, FhXorU16};
        emit(op(WidthOf(db) == 1 ? bytes[calc] : words[calc], &d, &cur, &s));
        return done();
    }
    if (IsInt32Kind(db) && IsInt32Kind(sb) && calc < CalcAs &&
        ((db != BaseTypeAChar && db != BaseTypeWChar) || calc == CalcAdd || calc == CalcSub)) {
        // A narrow destination: in 32 bits, then truncated.
        Place a, v;
        if (!load32(cur, a) || !load32(s, v)) return Done::Step;
        const bool isSigned = IsSignedKind(db);
        static constexpr uint16_t plain[] = {FhAddI32, FhSubI32, FhMulI32, 0, 0, FhShlI32, FhShrI32,
                                             FhAndI32, FhOrI32, FhXorI32};
        uint16_t h = plain[calc];
        if (calc == CalcDiv) h = isSigned ? FhDivS32 : FhDivU32;
        if (calc == CalcMod) h = isSigned ? FhModS32 : FhModU32;
        Place w;
        w.Mode = ModeFrame;
        w.V = scratch();
        w.Type = boolType_;
        w.Cls = ClsScratch;
        FastOp o = op(h, &w, &a, &v);
        if (!byConstant(isSigned, o) && (calc == CalcDiv || calc == CalcMod)) o.Exit = exitHere();
        emit(o);
        store32(d, w, db);
        return done();
    }
    if (db == BaseTypeS64 && (IsPlainInt32(sb) || sb == BaseTypeS64) && calc < CalcAs) {
        Place v = s;
        if (sb != BaseTypeS64 && !load64(s, v, d.Type)) return Done::Step;
        static constexpr uint16_t plain[] = {FhAddI64, FhSubI64, FhMulI64, FhDivS64, FhModS64,
                                             FhShlI64, FhShrI64, FhAndI64, FhOrI64, FhXorI64};
        uint16_t h = plain[calc];
        uint8_t sub = 0;
        if ((calc == CalcDiv || calc == CalcMod) && v.Cls == ClsConst) {
            // By a constant of at least 2 in magnitude: its magic number
            // beside it, and no fault to exit on.
            const int64_t k = ReadInt64Value(reinterpret_cast<const uint8_t*>(intptr_t(v.V)), v.Type);
            if (k < -1 || k > 1) {
                const SignedMagic64 magic = SignedMagicOf(k);
                const int64_t pair[2] = {k, magic.M};
                v = constOf(d.Type, pair, sizeof pair);
                h = calc == CalcDiv ? FhDivK64 : FhModK64;
                sub = uint8_t(magic.Shift);
            }
        }
        const uint32_t from = copyTaken();
        FastOp o = op(h, &d, &cur, &v);
        o.Sub = sub;
        if (h == FhDivS64 || h == FhModS64) o.Exit = exitFrom(from);
        emit(o);
        return done();
    }
    if (IsFloat(db) && calc <= CalcDiv) {
        Place v;
        // The other side in the destination's width where that holds it
        // exactly, else as an Extended (a constant such as 0.1, an Integer
        // into a Single, a Double into a Single).
        // An Extended with a Double is computed from the Double as it lies.
        int w = db == BaseTypeSingle ? 0 : db == BaseTypeDouble ? 1 : 2;
        bool ok = false;
        if (db == BaseTypeExtended && s.Type->BaseType == BaseTypeDouble && s.Cls != ClsConst) {
            v = s;
            ok = true;
            w = 5;
        } else {
            ok = loadFloatAs(s, db, v);
        }
        if (!ok && w < 2) {
            ok = loadFloatAs(s, BaseTypeExtended, v);
            w += 3;
        }
        if (ok) {
            const uint32_t from = copyTaken();
            FastOp o = op(FloatOps[w].Ops[calc], &d, &cur, &v);
            o.Sub = calc;
            o.Exit = exitFrom(from);
            emit(o);
            return done();
        }
    }
    if (db == BaseTypeCurrency && calc <= CalcDiv &&
        (sb == BaseTypeCurrency || IsPlainInt32(sb) || sb == BaseTypeS64 || IsFloat(sb))) {
        FastOp o = op(FhCalcCur, &d, &cur, &s);
        o.Sub = calc;
        o.Aux = sb;
        o.Exit = exitHere();
        emit(o);
        return done();
    }
    if (db == BaseTypeAString && (sb == BaseTypeAString || sb == BaseTypeAChar) && calc == CalcAdd) {
        // (A character is added as the one-character string.)
        FastOp o = op(sb == BaseTypeAString ? FhConcatStr : FhConcatChr, &d, &cur, &s);
        o.Exit = exitHere();  // memory may run out
        emit(o);
        return done();
    }
    if (db == BaseTypeSet && d.Type == s.Type && calc <= CalcMul && calc != CalcDiv) {
        FastOp o = op(FhSetOp, &d, &cur, &s);
        o.Sub = calc;
        o.Aux = static_cast<TPSTypeRec_Set*>(d.Type)->ByteSize;
        emit(o);
        return done();
    }
    if (item >= 0) force(uint32_t(item));
    generic(db == BaseTypeVariant ? FhCalcVar : FhCalc, calc, d, s, d, d.Type, s.Type, nullptr);
    return done();
}

// Item k, a temporary 32-bit integer, plus or minus the constant s (the
// compiler's temporary for an index such as i + 1 or 2 * i - 1): the sum stays
// pending. An element or character op reads it as its index and a
// constant; anything else makes it real where it reads it.
bool Translator::pendingSum(uint32_t k, uint8_t calc, const Place& d, const Place& s) {
    const uint8_t db = d.Type->BaseType;
    // (Not the procedure's own variables: `i := i + 1` stays a statement.)
    if (k < variables_ || (calc != CalcAdd && calc != CalcSub) || (db != BaseTypeS32 && db != BaseTypeU32) || s.Cls != ClsConst ||
        !IsPlainInt32(s.Type->BaseType))
        return false;
    const int64_t c = ReadInt64Value(reinterpret_cast<const uint8_t*>(intptr_t(s.V)), s.Type);
    int64_t add = calc == CalcAdd ? c : -c;
    const Sym& cur = st_.Items[k];
    Place base;
    switch (cur.K) {
        case SymSum:
            base = cur.A;
            add += cur.Add;
            break;
        case SymCopy: base = cur.A; break;
        case SymInSlot: base = itemPlace(k); break;
        default: return false;
    }
    if (!IsPlainInt32(base.Type->BaseType) || base.Type->RealSize != 4 || add < INT16_MIN || add > INT16_MAX)
        return false;
    // What reads the item's bytes reads them first (its value changes).
    beforeStore(d, int32_t(k));
    Sym sum;
    sum.K = SymSum;
    sum.A = base;
    sum.Add = int32_t(add);
    st_.Items[k] = sum;
    return true;
}

// The known value (0 or 1) of a pending Boolean, or -1.
int Translator::knownBoolean(const Sym& s) const {
    if (s.K != SymCopy || s.A.Cls != ClsConst) return -1;
    const uint8_t v = LoadValue<uint8_t>(reinterpret_cast<const uint8_t*>(intptr_t(s.A.V)));
    return v <= 1 ? int(v) : -1;
}

// Item k := k (and, or) source, for a byte-wide truth item, where k or the
// source is a Boolean of known value and the other a pending test (whose
// value is 0 or 1): the result is known, or that test. nullptr when the
// operator must be computed.
const Done* Translator::booleanOperator(uint32_t k, uint8_t calc, const InstrOperand& source) {
    static const Done ok = Done::Ok;
    Sym* other = nullptr;
    int32_t otherItem = -1;
    if (source.Kind == OperandVariable && !IsGlobalVarNumber(source.Number)) {
        VarRef r = variable(source.Number);
        if (r.Ok && r.Item && WidthOf(r.P.Type->BaseType) == 1) {
            other = &st_.Items[r.Index];
            otherItem = int32_t(r.Index);
        }
    }
    if (!other) return nullptr;
    Sym& self = st_.Items[k];
    const auto isTest = [](const Sym& s) { return s.K == SymCmp || s.K == SymTruth; };
    const int a = knownBoolean(self), b = knownBoolean(*other);
    // The absorbing value: 0 for and, 1 for or.
    const int absorbing = calc == CalcAnd ? 0 : 1;
    if (a == absorbing) return &ok;  // k stays as it is
    Sym result;
    if (a == 1 - absorbing && (isTest(*other) || b >= 0)) {
        result = *other;
    } else if (b == 1 - absorbing && (isTest(self) || a >= 0)) {
        result = self;
    } else if (b == absorbing && (isTest(self) || a >= 0)) {
        result = *other;
    } else {
        return nullptr;
    }
    (void)otherItem;
    // The result reads what the test reads, not the other item's slot.
    if (result.K == SymCopy) result.A.Type = itemPlace(k).Type;
    self = result;
    return &ok;
}

// The value of an integer constant operand (of 32 bits or fewer).
bool Translator::integerConstant(const InstrOperand& o, int64_t& v) {
    Place c;
    if (o.Kind != OperandConstant || !constant(o, c) || !IsInt32Kind(c.Type->BaseType)) return false;
    v = ReadInt64Value(reinterpret_cast<const uint8_t*>(intptr_t(c.V)), c.Type);
    return true;
}

// A case statement: the compiler tests the selector's copy against each
// label's values in turn. A label of one value is `compare = b, c, s` and
// `condnotgoto next, b`; one of several values ors each further value's
// test into b first: `compare = t, c2, s` into an item pushed for it,
// `calc or b, t` and its pop (after `condgoto on, b` where Booleans are
// evaluated short-circuit, `on:` the next one). From
// the first test on, a run of at least MinValues values, dense enough,
// gets a jump table: each value goes straight to its label's statement
// (b holding true, as the tests leave it) or to its label's one test, any
// other to where the tests end (b false).
bool Translator::parseCase(uint32_t i, CaseChain& chain) {
    if (leader_[i] || !known(i)) return false;
    const Instruction& first = ins_[i].I;
    if (first.Op != OpCompare || first.Words[0] != CompareEqual || first.Operands.size() < 3) return false;
    const InstrOperand& flag = first.Operands[0];
    const bool constFirst = first.Operands[1].Kind == OperandConstant;
    const InstrOperand& selector = first.Operands[constFirst ? 2 : 1];
    if (flag.Kind != OperandVariable || IsGlobalVarNumber(flag.Number) || selector.Kind != OperandVariable ||
        selector == flag)
        return false;
    const auto is = [&](uint32_t j, TPSOpcode op) { return j < ins_.size() && known(j) && ins_[j].I.Op == op; };
    // A test of the selector's value into `into`.
    const auto test = [&](uint32_t j, const InstrOperand& into, int64_t& v) {
        if (!is(j, OpCompare)) return false;
        const Instruction& c = ins_[j].I;
        return c.Words[0] == CompareEqual && c.Operands.size() >= 3 && c.Operands[0] == into &&
               c.Operands[constFirst ? 2 : 1] == selector && integerConstant(c.Operands[constFirst ? 1 : 2], v);
    };
    // One more value of a label at k: its test into the item pushed for
    // it (never the flag or the selector), ored into the flag; jumped past
    // when the flag holds already where Booleans are evaluated short-circuit.
    // `next` is where the label's tests go on.
    const auto more = [&](uint32_t k, int64_t& v, uint32_t& next) {
        uint32_t p = k;
        if (is(k, OpCondGoto)) {
            if (!(ins_[k].I.Operands[0] == flag) || jumpInstr(k) != k + 5) return false;
            p = k + 1;
        }
        if (!is(p, OpPushType) || !is(p + 3, OpPop)) return false;
        const uint32_t pushed = uint32_t(states_[p].Slots.size());
        InstrOperand t;
        t.Kind = OperandVariable;
        t.Number = LocalVarNumber(pushed);
        if (t == selector || t == flag || !test(p + 1, t, v) || !is(p + 2, OpCalculate)) return false;
        const Instruction& o = ins_[p + 2].I;
        next = p + 4;
        return o.Words[0] == CalcOr && o.Operands.size() >= 2 && o.Operands[0] == flag && o.Operands[1] == t &&
               states_[p + 3].Slots.size() == pushed + 1;
    };
    chain = CaseChain{};
    chain.First = i;
    size_t values = 0;
    uint32_t j = i;
    for (;;) {
        CaseArm arm;
        int64_t v;
        if (!test(j, flag, v)) break;
        arm.Test = j;
        arm.Values.push_back(v);
        uint32_t k = j + 1;
        for (uint32_t next; more(k, v, next); k = next) arm.Values.push_back(v);
        if (!is(k, OpCondNotGoto) || !(ins_[k].I.Operands[0] == flag)) break;
        const uint32_t next = jumpInstr(k);
        if (next == NoOp || next <= k || !known(k + 1)) return false;
        arm.Body = k + 1;
        values += arm.Values.size();
        chain.Arms.push_back(std::move(arm));
        j = next;
    }
    constexpr size_t MinValues = 4, MinSearched = 8;
    if (values < MinValues) return false;
    chain.Otherwise = j;
    chain.Lo = chain.Hi = chain.Arms[0].Values[0];
    for (const CaseArm& a : chain.Arms)
        for (int64_t v : a.Values) {
            chain.Lo = std::min(chain.Lo, v);
            chain.Hi = std::max(chain.Hi, v);
        }
    const int64_t span = chain.Hi - chain.Lo + 1;
    if (chain.Lo < INT32_MIN || chain.Hi > INT32_MAX) return false;
    chain.Search = span > int64_t(4 * values + 16);
    if (chain.Search && values < MinSearched) return false;
    // The selector as the tests see it: its value widened to 32 bits (a
    // Cardinal's beyond Integer's range matches no label of a negative
    // value).
    cur_ = i;
    const VarRef sv = variable(selector.Number);
    const VarRef fv = variable(flag.Number);
    if (!sv.Ok || IsPointer(sv.P.Type) || !IsInt32Kind(sv.P.Type->BaseType)) return false;
    if (sv.P.Type->BaseType == BaseTypeU32 && chain.Lo < 0) return false;
    return fv.Ok && fv.Item && IsTruthType(fv.P.Type->BaseType) && !IsPointer(fv.P.Type);
}

// The case statements with a jump table: each label's statement becomes
// a block's start, where the table's jumps go.
void Translator::findCaseTables() {
    cases_.clear();
    CaseChain c;
    for (uint32_t i = 0; i < ins_.size(); ++i) {
        if (!parseCase(i, c)) continue;
        for (size_t a = 0; a < c.Arms.size(); ++a)
            if (c.ToBody(a)) leader_[c.Arms[a].Body] = entered_[c.Arms[a].Body] = true;
        cases_.push_back(std::move(c));
    }
}

// The jump table or search in front of a case statement's tests, when it
// has one; whether the block ends there (else the first label's test
// follows).
bool Translator::caseTable(uint32_t i) {
    const auto found =
        std::find_if(cases_.begin(), cases_.end(), [&](const CaseChain& c) { return c.First == i; });
    if (found == cases_.end()) return false;
    const CaseChain& chain = *found;
    const Instruction& first = ins_[i].I;
    const bool constFirst = first.Operands[1].Kind == OperandConstant;
    const VarRef fv = variable(first.Operands[0].Number);
    // Every value in place: each edge is a block's own start. The tests'
    // truth value, a compiler's temporary whose value is the empty one or
    // a constant, stays pending: an edge to a block that overwrites it
    // before anything can read it leaves its bytes as they are (only the
    // table's own exit makes it), any other edge makes it.
    bool pendingTest = fv.Ok && fv.Item && fv.Index >= variables_ && fv.Index < st_.Items.size() &&
                       (st_.Items[fv.Index].K == SymZero ||
                        (st_.Items[fv.Index].K == SymCopy && st_.Items[fv.Index].A.Cls == ClsConst));
    // (Only where every label's test that the table jumps to overwrites it
    // first: those keep their own blocks.)
    for (size_t a = 1; a < chain.Arms.size() && pendingTest; ++a)
        if (!chain.ToBody(a)) pendingTest = overwrittenFirst(chain.Arms[a].Test, fv.Index);
    for (uint32_t k = 0; k < st_.Items.size(); ++k)
        if (!pendingTest || k != fv.Index) force(k);
    forceFlag();
    Place s, sel;
    if (!value(first.Operands[constFirst ? 2 : 1], s) || !load32(s, sel)) return false;
    const SymState base = st_;
    // The flag as the tests leave it where the jump goes, unless that
    // block overwrites it before anything can read it.
    const auto edge = [&](uint32_t to, bool holds) {
        st_ = base;
        if (!overwrittenFirst(to, fv.Index)) {
            Sym k;
            k.K = SymCopy;
            k.A = boolConst(holds, WidthOf(fv.P.Type->BaseType));
            k.A.Type = fv.P.Type;
            st_.Items[fv.Index] = k;
        } else if (pendingTest) {
            st_.Items[fv.Index] = Sym{};
        }
        return edgeTo(to);
    };
    // A label's test, which compares into the truth value first.
    const auto testEdge = [&](uint32_t to) {
        st_ = base;
        if (pendingTest) st_.Items[fv.Index] = Sym{};
        return edgeTo(to);
    };
    const uint32_t none = edge(chain.Otherwise, false);
    std::vector<uint32_t> armLabel(chain.Arms.size());
    for (size_t a = 0; a < chain.Arms.size(); ++a) {
        st_ = base;
        const CaseArm& arm = chain.Arms[a];
        armLabel[a] = chain.ToBody(a) ? edge(arm.Body, true) : a == 0 ? NoOp : testEdge(arm.Test);
    }
    st_ = base;
    if (chain.Search) {
        // Each value once, with the first label that lists it, in order.
        std::vector<std::pair<int64_t, uint32_t>> values;
        for (size_t a = 0; a < chain.Arms.size(); ++a)
            for (int64_t v : chain.Arms[a].Values) values.emplace_back(v, armLabel[a]);
        std::stable_sort(values.begin(), values.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        values.erase(std::unique(values.begin(), values.end(),
                                 [](const auto& x, const auto& y) { return x.first == y.first; }),
                     values.end());
        // (Compared as Integers: a Cardinal beyond Integer's range, below
        // every label then, is none of them, as no label is negative.)
        searchCase(values, 0, values.size(), sel, none);
        return true;
    }
    TranslatedProc::JumpTable table;
    table.Min = int32_t(chain.Lo);
    table.Ops.assign(size_t(chain.Hi - chain.Lo + 1), none);
    // The first label of a value decides (filled last to first).
    for (size_t a = chain.Arms.size(); a-- > 0;)
        for (int64_t v : chain.Arms[a].Values) table.Ops[size_t(v - chain.Lo)] = armLabel[a];
    FastOp o = op(FhJumpTable, &sel);
    o.Aux = uint32_t(t_->JumpTables.size());
    o.Target = none;
    // The state before the tests: kept for a table with a label that lies
    // back (a loop's test translated again before a case statement: the
    // table takes the loop round to the branch it took), which looks at a
    // stop or a pump there.
    o.Exit = exitHere();
    t_->JumpTables.push_back(std::move(table));
    jumpOps_.push_back(uint32_t(t_->Ops.size()));
    emit(o);
    if (chain.ToBody(0)) return true;
    // The first label's test follows, in a block of its own.
    placeLabel(newLabel());
    return false;
}

// A binary search of the selector sel among values[from, to) (ascending),
// each with its label's edge; none when it is none of them.
void Translator::searchCase(const std::vector<std::pair<int64_t, uint32_t>>& values, size_t from, size_t to,
                            const Place& sel, uint32_t none) {
    const auto test = [&](uint8_t cmp, int64_t v, uint32_t label) {
        Sym c;
        c.K = SymCmp;
        c.Cmp = cmp;
        c.Family = FamS32;
        c.A = sel;
        const int32_t bits = int32_t(v);
        c.B = constOf(boolType_, &bits, 4);
        emitJump(c, true, label);
    };
    constexpr size_t Linear = 3;
    if (to - from <= Linear) {
        for (size_t k = from; k < to; ++k) test(CompareEqual, values[k].first, values[k].second);
        FastOp g = op(FhGoto);
        g.Target = none;
        jumpOps_.push_back(uint32_t(t_->Ops.size()));
        emit(g);
        return;
    }
    const size_t mid = from + (to - from) / 2;
    const uint32_t upper = newLabel();
    test(CompareGreaterEqual, values[mid].first, upper);
    searchCase(values, from, mid, sel, none);
    placeLabel(upper);
    searchCase(values, mid, to, sel, none);
}

Done Translator::compare(const Instruction& I) {
    const uint8_t cmp = uint8_t(I.Words[0]);
    Place l, r, res;
    int32_t item;
    if (!value(I.Operands[1], l) || !value(I.Operands[2], r)) return Done::Step;
    if (!dest(I.Operands[0], res, item)) return Done::Step;
    const uint8_t rb = res.Type->BaseType;
    beforeStore(res, item);
    // The test of l and r as a family compares them: pending in the result
    // item, or its value stored where the result is no item.
    const auto test = [&](uint8_t family) {
        Sym c;
        c.K = SymCmp;
        c.Cmp = cmp;
        c.Family = family;
        c.A = l;
        c.B = r;
        if (item >= 0) {
            dropItemSym(uint32_t(item));
            st_.Items[item] = c;
        } else {
            emitCompareInto(res, c, WidthOf(rb));
        }
        return Done::Ok;
    };
    // A byte in a set of 256 elements: always in its range, so the test
    // can wait for its use (a jump, most often). In a smaller set (of an
    // enumeration, say) the byte's range is checked here first.
    // (A ShortInt below 0 is no element: the byte interpreter reports it.)
    if (cmp == CompareIn && r.Type->BaseType == BaseTypeSet && IsTruthType(rb) && IsInt32Kind(l.Type->BaseType) &&
        WidthOf(l.Type->BaseType) == 1 && l.Type->BaseType != BaseTypeS8 &&
        (item >= 0 || static_cast<TPSTypeRec_Set*>(r.Type)->BitSize == 256)) {
        const uint32_t bits = static_cast<TPSTypeRec_Set*>(r.Type)->BitSize;
        if (bits < 256) {
            FastOp o = op(FhBelowU8, nullptr, &l);
            o.Aux = bits;
            o.Exit = exitHere();
            emit(o);
        }
        return test(FamSetIn);
    }
    if (cmp == CompareIn && r.Type->BaseType == BaseTypeSet && IsInt32Kind(l.Type->BaseType) && IsTruthType(rb)) {
        Place e;
        if (!load32(l, e)) return Done::Step;
        if (item >= 0) dropItemSym(uint32_t(item));
        FastOp o = op(FhSetIn, &res, &e, &r);
        o.Aux = static_cast<TPSTypeRec_Set*>(r.Type)->BitSize;
        o.Sub = uint8_t(WidthOf(rb));
        o.Exit = exitHere();
        emit(o);
        if (item >= 0) st_.Items[item] = Sym{};
        return Done::Ok;
    }
    if (l.Type->BaseType == BaseTypeSet && l.Type == r.Type && IsTruthType(rb) &&
        (cmp == CompareGreaterEqual || cmp == CompareLessEqual || cmp == CompareEqual || cmp == CompareNotEqual)) {
        if (item >= 0) dropItemSym(uint32_t(item));
        FastOp o = op(FhSetCmp, &res, &l, &r);
        o.Sub = cmp;
        o.Aux = static_cast<TPSTypeRec_Set*>(l.Type)->ByteSize | WidthOf(rb) << 24;
        emit(o);
        if (item >= 0) st_.Items[item] = Sym{};
        return Done::Ok;
    }
    uint8_t fam = 0;
    if (IsTruthType(rb) && typedCompare(cmp, l, r, fam)) return test(fam);
    if (item >= 0) force(uint32_t(item));
    // The original operands, unconverted.
    Place l0, r0;
    if (!value(I.Operands[1], l0) || !value(I.Operands[2], r0)) return Done::Step;
    generic(FhCompare, cmp, res, l0, r0, res.Type, l0.Type, r0.Type);
    if (item >= 0) st_.Items[item] = Sym{};
    return Done::Ok;
}

Done Translator::branch(uint32_t i, bool onTrue, const InstrOperand& o) {
    const uint32_t target = jumpInstr(i);
    if (target == NoOp) return Done::Step;
    Sym c;
    int32_t item = -1;
    if (o.Kind == OperandVariable && !IsGlobalVarNumber(o.Number)) {
        VarRef r = variable(o.Number);
        if (r.Ok && r.Item && !IsPointer(r.P.Type)) {
            const Sym& s = st_.Items[r.Index];
            // A pending test: each edge knows its value (an item whose
            // value is in place already holds it).
            if (s.K == SymCmp || s.K == SymTruth) {
                c = s;
                item = int32_t(r.Index);
            }
        }
    }
    if (c.K != SymCmp && c.K != SymTruth) {
        Place v;
        if (!value(o, v) || !IsTruthType(v.Type->BaseType)) return Done::Step;
        c.K = SymTruth;
        c.A = v;
        c.Width = uint8_t(WidthOf(v.Type->BaseType));
        if (v.Cls == ClsConst) {
            uint32_t bits = 0;
            std::memcpy(&bits, reinterpret_cast<const void*>(intptr_t(v.V)), c.Width);
            if ((bits != 0) != onTrue) return Done::Ok;  // falls through
            jumpTo(target);
            return Done::Ended;
        }
    }
    // Each edge knows the tested item's value.
    const auto known = [&](bool taken) {
        if (item < 0) return;
        Sym k;
        k.K = SymCopy;
        const bool v = taken == onTrue;
        k.A = boolConst(v, WidthOf(itemPlace(uint32_t(item)).Type->BaseType));
        k.A.Type = itemPlace(uint32_t(item)).Type;
        st_.Items[item] = k;
    };
    SymState saved = st_;
    known(true);
    const uint32_t label = edgeTo(target);
    st_ = saved;
    emitJump(c, onTrue, label);
    known(false);
    return Done::Ok;
}

Done Translator::unary(const Instruction& I) {
    Place d;
    int32_t item;
    if (!dest(I.Operands[0], d, item)) return Done::Step;
    const uint8_t db = d.Type->BaseType;
    Place cur = d;
    if (item >= 0) {
        Sym& sym = st_.Items[item];
        if (I.Op == OpBooleanNot && (sym.K == SymCmp || sym.K == SymTruth)) {
            // not of a pending test: the test inverted.
            sym.Invert = !sym.Invert;
            return Done::Ok;
        }
        if (sym.K == SymCopy && IsPlainData(d.Type) && I.Op == OpBooleanNot && IsTruthType(db)) {
            Sym t;
            t.K = SymTruth;
            t.A = sym.A;
            t.Width = uint8_t(WidthOf(db));
            t.Invert = true;
            sym = t;
            return Done::Ok;
        }
        if (sym.K == SymCopy && IsPlainData(d.Type))
            cur = sym.A;
        else if (sym.K == SymZero && IsPlainData(d.Type))
            cur = zeroOf(d.Type);
        else
            force(uint32_t(item));
    }
    beforeStore(d, item);
    const auto done = [&] {
        if (item >= 0) st_.Items[item] = Sym{};
        return Done::Ok;
    };
    if (db == BaseTypeS32 || db == BaseTypeU32) {
        switch (I.Op) {
            case OpInc: case OpDec: {
                FastOp o = op(FhAddK32, &d, &cur);
                o.Aux = I.Op == OpInc ? 1u : 0xFFFFFFFFu;
                emit(o);
                return done();
            }
            case OpNegate: emit(op(FhNegI32, &d, &cur)); return done();
            case OpIntegerNot: emit(op(FhNotI32, &d, &cur)); return done();
            default: break;
        }
    }
    if (I.Op == OpBooleanNot && IsTruthType(db)) {
        FastOp o = op(FhBoolNot, &d, &cur);
        o.Sub = uint8_t(WidthOf(db));
        o.Aux = WidthOf(db);
        emit(o);
        return done();
    }
    if (IsPlainInt32(db) && (I.Op == OpInc || I.Op == OpDec || I.Op == OpNegate || I.Op == OpIntegerNot)) {
        Place a;
        if (!load32(cur, a)) return Done::Step;
        Place w;
        w.Mode = ModeFrame;
        w.V = scratch();
        w.Type = boolType_;
        w.Cls = ClsScratch;
        if (I.Op == OpInc || I.Op == OpDec) {
            FastOp o = op(FhAddK32, &w, &a);
            o.Aux = I.Op == OpInc ? 1u : 0xFFFFFFFFu;
            emit(o);
        } else {
            emit(op(I.Op == OpNegate ? FhNegI32 : FhNotI32, &w, &a));
        }
        store32(d, w, db);
        return done();
    }
    if (I.Op == OpNegate && IsFloat(db)) {
        FastOp o = op(FhNegF, &d, &cur);
        o.Aux = WidthOf(db);
        emit(o);
        return done();
    }
    if (item >= 0) force(uint32_t(item));
    generic(FhUnary, uint8_t(I.Op), d, d, d, d.Type, nullptr, nullptr);
    return done();
}

Done Translator::pushVar(const Instruction& I) {
    if (!pointerType_) return Done::Step;
    Place target;
    if (!address(I.Operands[0], true, target)) return Done::Step;
    if (!target.Type || IsPointer(target.Type)) return Done::Step;
    Sym s;
    s.K = SymPtr;
    s.A = target;
    fresh(uint32_t(st_.Items.size()));
    st_.Items.push_back(s);
    return Done::Ok;
}

Done Translator::setPointer(const Instruction& I) {
    const InstrOperand& p = I.Operands[0];
    if (p.Kind != OperandVariable || IsGlobalVarNumber(p.Number)) return Done::Step;
    VarRef v = variable(p.Number);
    if (!v.Ok || !v.Item || !IsPointer(v.P.Type)) return Done::Step;
    Sym& cur = st_.Items[v.Index];
    // A pointer temporary that refers to nothing it holds: it now refers to
    // the target. (One holding a value goes to the byte interpreter, which
    // disposes of what it owned.)
    if (cur.K != SymZero && cur.K != SymPtr && cur.K != SymInSlot) return Done::Step;
    const bool inSlot = cur.K == SymInSlot;
    Place target;
    if (!address(I.Operands[1], true, target)) return Done::Step;
    if (!target.Type || IsPointer(target.Type)) return Done::Step;
    if (inSlot) {
        // It is overwritten as it stands unless it owns its target or holds
        // an array; at once, as the target may be reached through it (what
        // is still to be read through it is read first: force's store).
        FastOp o = op(FhPtrPlain, &v.P);
        o.Exit = exitHere();
        emit(o);
        forgetChecked(v.P.V);
        Sym s;
        s.K = SymPtr;
        s.A = target;
        st_.Items[v.Index] = s;
        force(v.Index);
        return Done::Ok;
    }
    beforeStore(v.P, int32_t(v.Index));
    forgetChecked(v.P.V);
    Sym s;
    s.K = SymPtr;
    s.A = target;
    st_.Items[v.Index] = s;
    return Done::Ok;
}

Done Translator::call(uint32_t i) {
    const Instruction& I = ins_[i].I;
    TPSProcRec* callee = x_.GetProcRecord(I.Words[0]);
    if (!callee) return Done::Step;
    if (callee->IsExternal()) {
        const auto& proc = *static_cast<TPSExternalProcRec*>(callee);
        const BuiltinRoutine* b = FindBuiltin(proc);
        if (b) {
            Done d = builtin(i, *b);
            if (d == Done::Ok) return d;
        }
        if (proc.PureInt) {
            // Called as a function of the kinds the routine gives, with
            // value parameters only (the items the call finds must say so
            // too): the routine itself.
            const std::string_view kinds = proc.PureInt.Kinds;
            const auto kindOf = [](char k) {
                return k == 'b' ? uint8_t(BaseTypeU8) : k == 'i' ? uint8_t(BaseTypeS32) : uint8_t(0);
            };
            bool fits = kinds.size() >= 2 && kinds.size() <= MaxBuiltinParams + 1 && proc.Decl.size() == kinds.size() &&
                        proc.Decl[0] == 1;
            BuiltinRoutine pure;
            pure.Params = uint8_t(kinds.size() - 1);
            pure.HasResult = true;
            for (size_t k = 0; fits && k < kinds.size(); ++k) {
                fits = kindOf(kinds[k]) != 0 && (k == 0 || proc.Decl[k] == 0);
                (k == 0 ? pure.ResultKind : pure.ParamKinds[k - 1]) = kindOf(kinds[k]);
            }
            pure.Handler = pure.Params <= 2 ? FhCallPure : FhCallPure3;
            if (fits) {
                Done d = builtin(i, pure, proc.PureInt);
                if (d == Done::Ok) return d;
            }
        }
        if (proc.Reader && proc.Decl.size() >= 4 &&
            GetUInt32LE(proc.Decl.data()) == (proc.Reader.Indexed ? 2u : 1u)) {
            // A property read: its result on top, Self below, then the index.
            BuiltinRoutine read;
            read.Params = proc.Reader.Indexed ? 2 : 1;
            read.HasResult = true;
            read.ResultKind = proc.Reader.Integer ? BaseTypeS32 : BaseTypeAString;
            read.ParamKinds[0] = BaseTypeClass;
            read.ParamKinds[1] = BaseTypeS32;
            read.Handler = FhCallReader;
            Done d = builtin(i, read, {}, &proc.Reader);
            if (d == Done::Ok) return d;
        }
    }
    return scriptCall(i, callee, nullptr);
}

// A call through a procedural value: the op finds the procedure when it
// runs; a method of the host, an imported routine or a value that names
// no procedure leave it to the byte interpreter.
Done Translator::callVar(uint32_t i) {
    const InstrOperand& o = ins_[i].I.Operands[0];
    if (o.Kind != OperandVariable) return Done::Step;
    return scriptCall(i, nullptr, &o);
}

// The call of instruction i with every value in place: to callee, or to
// the procedure the value procVar holds when callee is null.
Done Translator::scriptCall(uint32_t i, TPSProcRec* callee, const InstrOperand* procVar) {
    // A pointer item the call makes from a pending reference is sound; one
    // already in place is looked at by the call.
    bool checkPointers = false;
    for (uint32_t k = 0; k < st_.Items.size(); ++k)
        if (IsPointer(itemPlace(k).Type) && st_.Items[k].K != SymPtr) checkPointers = true;
    // An inlined callee's ops go on in this block unless the next
    // instruction starts one: after them, at a label of their own.
    const bool inlined = !procVar && inline_[i];
    const uint32_t resume = i + 1 < ins_.size() && entryLabel_[i + 1] != NoOp ? entryLabel_[i + 1]
                            : inlined && !leader_[i + 1]                     ? newLabel()
                                                                             : NoOp;
    const std::vector<bool> pending = inlined ? pendingAcrossInline(i, *inline_[i]) : std::vector<bool>();
    flushFor(i, inlined ? &pending : nullptr);
    Place var;
    if (procVar && (!value(*procVar, var) || var.Type->BaseType != BaseTypeProcPtr)) return Done::Step;
    CallSite site;
    site.Callee = callee;
    site.CallerNo = proc_.ProcNo;
    site.ReturnPos = ins_[i].End;
    site.Shape = shapeOf(states_[i]);
    site.CheckPointers = checkPointers;
    site.FrameOffset = t_->Shapes[site.Shape].End + ReturnItemSize;
    site.BaseOffset = uint32_t(t_->Shapes[site.Shape].Items.size()) + 1;
    site.Resume = resume;
    t_->Calls.push_back(site);
    if (inlined && resume != NoOp) {
        emitInline(uint32_t(t_->Calls.size() - 1), *inline_[i], checkPointers, pending);
        return Done::Ok;
    }
    FastOp o = procVar ? op(FhCallVar, &var) : op(callee->IsExternal() ? FhCallNative : FhCall);
    o.Aux = uint32_t(t_->Calls.size() - 1);
    o.Exit = exitHere();
    emit(o);
    return Done::Ok;
}

// ---- inlining -----------------------------------------------------------------------------------

InlineUse InlineUseOf(uint16_t h) {
    if (h >= FastHandlerCount) return InlineUse::No;
    // Every handler is named here: a new one is a warning until it is.
    switch (FastHandler(h)) {
        case FhGoto: case FhJumpTrue: case FhJumpFalse: case FhFlagGoto: case FhJumpIn: case FhJumpS32:
        case FhJumpU32: case FhJumpU8: case FhJumpI64: case FhJumpF: case FhJumpStr: case FhForStep: case FhForLenArr:
        case FhForLenStr:
#define QM_JUMP_CASES(X, name, text, T, op, mask, ...) case FhJump##name:
        QM_JUMP_INT(QM_JUMP_CASES, _)
        QM_JUMP_F64(QM_JUMP_CASES, _)
#undef QM_JUMP_CASES
#define QM_FOR_STEP_CASES(X, name, text, op, mask) case FhForStep##name:
        QM_FOR_STEP(QM_FOR_STEP_CASES, _)
#undef QM_FOR_STEP_CASES
            return InlineUse::Jump;
        case FhJumpTable: case FhJumpTableBack: return InlineUse::Table;
        case FhAssign: case FhFinalize: case FhMoveVar: case FhFinalizeVar: case FhFinalizePtr: case FhCompare:
        case FhMoveRecStr: case FhFinalizeRecStr: case FhMoveArr: case FhFinalizeArr:
        case FhCalc: case FhCalcVar: case FhUnary: case FhArrSetLength:
            return InlineUse::Types;
        case FhPtrSet: return InlineUse::PtrSet;
        case FhBuiltin: return InlineUse::Args;
        case FhCallPure3: return InlineUse::PureArgs;
        case FhBuiltin2: return InlineUse::Plain;
        case FhCallPure: return InlineUse::Pure;
        case FhReturn: return InlineUse::Return;
        case FhCall: case FhCallNative: case FhCallVar: case FhTry: case FhEndTry: case FhCallReader:
        case FastHandlerCount:
            return InlineUse::No;
        case FhStep: case FhExit: case FhSetFlag: case FhBelowU8: case FhSetIn8: case FhFlagConst: case FhMove1:
        case FhMove2: case FhMove4: case FhMove8: case FhMove10: case FhMoveN: case FhZero: case FhMoveStr:
        case FhPtrPlain: case FhPtrCheck: case FhWidenU8: case FhWidenS8: case FhWidenU16: case FhWidenS16:
        case FhNarrow8: case FhNarrow16: case FhWidenI64: case FhWidenU64: case FhAddI32: case FhSubI32:
        case FhMulI32: case FhAndI32: case FhOrI32: case FhXorI32: case FhShlI32: case FhShrI32: case FhDivS32:
        case FhModS32: case FhDivU32: case FhModU32: case FhDivK32: case FhModK32: case FhAddK32: case FhAndU8: case FhOrU8: case FhXorU8:
        case FhAddU8: case FhSubU8: case FhMulU8: case FhAddU16: case FhSubU16: case FhMulU16: case FhAndU16:
        case FhOrU16: case FhXorU16: case FhNegI32: case FhNotI32: case FhBoolNot: case FhAddI64: case FhSubI64:
        case FhMulI64: case FhAndI64: case FhOrI64: case FhXorI64: case FhDivS64: case FhModS64: case FhShlI64: case FhShrI64: case FhDivK64: case FhModK64: case FhAddF32: case FhSubF32:
        case FhMulF32: case FhDivF32: case FhAddF64: case FhSubF64: case FhMulF64: case FhDivF64: case FhAddF80:
        case FhSubF80: case FhMulF80: case FhDivF80: case FhAddF32X: case FhSubF32X: case FhMulF32X: case FhDivF32X:
        case FhAddF64X: case FhSubF64X: case FhMulF64X: case FhDivF64X: case FhAddF80D: case FhSubF80D: case FhMulF80D:
        case FhDivF80D: case FhAddF80N: case FhSubF80N: case FhMulF80N: case FhDivF80N: case FhAddF80DN:
        case FhSubF80DN: case FhMulF80DN: case FhDivF80DN: case FhCalcCur: case FhToFloat: case FhExtendedToDouble: case FhNegF:
        case FhCvtS32F64: case FhCvtS32F80: case FhCvtF64F80: case FhSqrtF80: case FhFloatChain:
        case FhCmpS32: case FhCmpU32: case FhCmpU8: case FhCmpI64: case FhCmpF: case FhCmpStr: case FhConcatStr: case FhConcatChr:
        case FhStrLength: case FhArrLength: case FhStrGet: case FhStrSet: case FhVarType: case FhElemStatic: case FhElemDyn: case FhElemStaticAdd: case FhElemDynAdd: case FhSetIn: case FhSetOp: case FhSetCmp:
#define QM_ELEM_ACCESS_CASES(X, name, next, text, dir, T, U) case FhElemS##name: case FhElemD##name:
        QM_ELEM_ACCESS(QM_ELEM_ACCESS_CASES, _)
#undef QM_ELEM_ACCESS_CASES
            return InlineUse::Plain;
    }
    return InlineUse::No;
}

// Which of an op's operands A, B, C its handler reads as operands (the
// op table's operand column).
uint8_t OperandsUsed(uint16_t h) {
    static const std::array<uint8_t, FastHandlerCount> used = [] {
        static const char* const operands[] = {
#define QM_FAST_HANDLER_OPERANDS(name, text, operands, meaning) operands,
            QM_FAST_HANDLERS(QM_FAST_HANDLER_OPERANDS)
#undef QM_FAST_HANDLER_OPERANDS
        };
        std::array<uint8_t, FastHandlerCount> table{};
        for (size_t k = 0; k < table.size(); ++k) {
            bool start = true;
            for (const char* c = operands[k]; *c; ++c) {
                if (start && *c >= 'A' && *c <= 'C') table[k] |= uint8_t(1u << (*c - 'A'));
                start = *c == ' ';
            }
        }
        return table;
    }();
    return h < FastHandlerCount ? used[h] : 0;
}

// Whether an op of handler h only reads operand k (0: A, 1: B, 2: C) as a
// value: it neither writes it nor takes its address. A is the destination
// but for the tests that jump on it; B and C are values but for the ops
// below, which write them, take their addresses or hand them on.
bool OnlyReadsValue(uint16_t h, int k) {
    switch (h) {
        case FhJumpTrue: case FhJumpFalse: case FhSetFlag: case FhJumpTable: case FhJumpTableBack: return true;
        case FhPtrSet: case FhPtrCheck: case FhArrSetLength: case FhElemStatic: case FhElemStaticAdd: case FhBuiltin:
        case FhBuiltin2:
        case FhCallPure3:
#define QM_ELEM_ACCESS_CASES(X, name, next, text, dir, T, U) case FhElemS##name: case FhElemD##name:
        QM_ELEM_ACCESS(QM_ELEM_ACCESS_CASES, _)
#undef QM_ELEM_ACCESS_CASES
            return false;
        case FhForStep: case FhForLenArr: case FhForLenStr:
#define QM_FOR_STEP_CASES(X, name, text, op, mask) case FhForStep##name:
        QM_FOR_STEP(QM_FOR_STEP_CASES, _)
#undef QM_FOR_STEP_CASES
            return k == 2;
        default: return k > 0 && InlineUseOf(h) != InlineUse::No;
    }
}

// A callee small enough to copy, that calls nothing, tries nothing, follows
// no global pointer and releases nothing when it returns.
constexpr size_t MaxInlineOps = 40;
constexpr size_t MaxInlineCode = 600;

bool Inlinable(const TranslatedProc& c) {
    if (c.Ops.size() > MaxInlineOps || !c.Pins.empty() || !c.Calls.empty() || c.EntryAt(0) == NoOp) return false;
    for (const FastOp& o : c.Ops) {
        const InlineUse use = InlineUseOf(o.H);
        if (use == InlineUse::No || (o.Flags & OpCallsOut)) return false;
        if (use == InlineUse::Return && o.Target != 0) return false;
        if (o.H == FhPtrCheck && o.Sub) return false;  // a global pointer's target into a word
    }
    return true;
}

// Whether a callee's ops leave every array where it is: none resizes an
// array or releases or replaces a value (which may be the last reference
// to an array), and none is run by the byte interpreter (whatever its
// instruction does).
bool KeepsArraysInPlace(const TranslatedProc& c) {
    for (const FastOp& o : c.Ops) {
        switch (InlineUseOf(o.H)) {
            case InlineUse::Plain:
                if (o.H == FhStep || o.H == FhExit) return false;
                break;
            // (A resize is arr.setlen, whose type makes it a Types op.)
            case InlineUse::Jump: case InlineUse::Table: case InlineUse::Return: case InlineUse::Args:
            case InlineUse::Pure: case InlineUse::PureArgs:
                break;
            default: return false;
        }
    }
    return true;
}

const TranslatedProc* Translator::inlineCallee(uint32_t i) {
    TPSProcRec* pr = x_.GetProcRecord(ins_[i].I.Words[0]);
    if (!pr || pr->IsExternal() || pr == &proc_) return nullptr;
    auto& callee = static_cast<TPSInternalProcRec&>(*pr);
    if (callee.TranslationFailed || callee.Length() > MaxInlineCode) return nullptr;
    // The parameters are the caller's top items. A pointer's target type is
    // taken as the caller's state expects it: a pointer the call makes from
    // a pending reference has it, any other is looked at before the
    // callee's ops, as a call op looks at it. A pointer of no expected
    // target type is not inlined (the callee's own translation, made from a
    // live frame, may know more).
    const std::vector<AbsSlot>& slots = states_[i].Slots;
    std::vector<ParamAbs> given(slots.size());
    // Constant arguments make a translation of the callee's own for their
    // values: only for a call in a loop (a jump from after it goes back to
    // it or before it), and for a few sets of values of one callee.
    constexpr size_t MaxConstantTranslations = 4;
    bool constants = false;
    for (uint32_t j = i + 1; j < ins_.size() && !constants; ++j)
        constants = ins_[j].Decoded && OpcodeInfoOf(ins_[j].I.Op).Jumps() && jumpInstr(j) <= i;
    size_t specialised = 0;
    for (const CalleeMade& m : calleesMade_)
        if (m.Proc == &callee && std::any_of(m.Given.begin(), m.Given.end(), [](const ParamAbs& p) { return p.Const; }))
            ++specialised;
    constants = constants && specialised < MaxConstantTranslations;
    int64_t offset = 0;
    for (uint32_t p = 0; p < slots.size(); ++p) {
        const AbsSlot& a = slots[slots.size() - 1 - p];
        offset -= ItemSize(a.Type);
        ParamAbs& pa = given[p];
        pa.Present = true;
        pa.Type = a.Type;
        pa.ItemOffset = int32_t(offset - int64_t(ReturnItemSize));
        if (IsPointer(a.Type)) {
            pa.Target = a.Target;
            pa.Know = a.Know != KnowNone && a.Target ? KnowProven : KnowNone;
        } else if (constants) {
            pa.Const = constantArgument(i, uint32_t(slots.size() - 1 - p), pa.ConstBytes);
        }
    }
    for (const CalleeMade& m : calleesMade_)
        if (m.Proc == &callee && m.Given == given) return m.T;
    std::unique_ptr<TranslatedProc> c;
    try {
        Translator tr(x_, callee, given);
        c = tr.Run();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    bool ok = c && Inlinable(*c);
    for (size_t k = 0; ok && k < c->Params.size(); ++k)
        if (IsPointer(c->Params[k].Type) && given[c->Params[k].Number].Know != KnowProven) ok = false;
    const TranslatedProc* made = nullptr;
    if (ok) {
        t_->InlinedCallees.push_back(std::move(c));
        made = t_->InlinedCallees.back().get();
    }
    calleesMade_.push_back({&callee, std::move(given), made});
    return made;
}

// Whether item k holds a constant integer or float (its bytes) when the
// call of instruction i runs: the block's instructions before the call
// push it as the constant, or push it and then assign the constant to it
// and nothing else names it (so no pointer is made to it); no call comes
// in between.
bool Translator::constantArgument(uint32_t i, uint32_t k, std::array<uint8_t, 16>& bytes) const {
    if (!known(i) || k >= states_[i].Slots.size()) return false;
    const TPSTypeRec* type = states_[i].Slots[k].Type;
    const uint8_t b = type->BaseType;
    if (!(IsInt32Kind(b) || b == BaseTypeS64 || IsFloat(b)) || type->RealSize > bytes.size()) return false;
    const uint32_t number = LocalVarNumber(k);
    // The constant operand o in the item's type: of that type, or an
    // integer the item's type holds every value of (an Integer constant
    // into an Int64, a Byte into an Integer).
    const auto take = [&](const InstrOperand& o) {
        const TPSTypeRec* t = x_.GetTypeRecord(o.Number);
        if (!t || o.Data.size() != t->RealSize) return false;
        const uint8_t c = t->BaseType;
        bytes.fill(0);
        if (c == b) {
            if (o.Data.size() != type->RealSize) return false;
            std::memcpy(bytes.data(), o.Data.data(), o.Data.size());
            return true;
        }
        const bool widened = (b == BaseTypeS64 && IsPlainInt32(c)) ||
                             (b == BaseTypeS32 && (c == BaseTypeU8 || c == BaseTypeS8 || c == BaseTypeU16 || c == BaseTypeS16));
        if (!widened) return false;
        const int64_t v = ReadInt64Value(reinterpret_cast<const uint8_t*>(o.Data.data()), t);
        std::memcpy(bytes.data(), &v, type->RealSize);
        return true;
    };
    bool assigned = false;
    for (uint32_t j = i; j-- > 0;) {
        if (!known(j)) return false;
        const Instruction& I = ins_[j].I;
        if (states_[j].Slots.size() <= k) {
            // Instruction j pushes the item.
            if (states_[j].Slots.size() != k) return false;
            if (I.Op == OpPush && !assigned) return I.Operands[0].Kind == OperandConstant && take(I.Operands[0]);
            return I.Op == OpPushType && assigned;
        }
        if (OpcodeInfoOf(I.Op).Flow != FlowNext) return false;
        for (size_t n = 0; n < I.Operands.size(); ++n) {
            const InstrOperand& o = I.Operands[n];
            if (o.Kind == OperandConstant || (o.Number != number && !(o.Kind == OperandVariableIndex && o.Index == number)))
                continue;
            // The assignment of the constant, the last instruction to name it.
            if (I.Op != OpAssign || n != 0 || assigned || o.Kind != OperandVariable ||
                I.Operands[1].Kind != OperandConstant || !take(I.Operands[1]))
                return false;
            assigned = true;
        }
        if (leader_[j]) return false;
    }
    return false;
}

// The items of an inlined call that stay pending while its callee's ops
// run (the caller's block goes on after them): a copy of plain data or
// the empty value in an item no pointer reaches, the copy's source a
// value nothing changes while the callee runs (a constant, or a variable
// of the caller's frame that no pointer reaches and the callee's ops do
// not touch), which the callee's ops only read as values (where the
// caller holds it); a pointer item to a variable in no array and reached
// through no pointer, which the callee's ops only read through (they
// reach the variable itself). The callee's byte interpreter runs no
// instruction among its ops; an exit there makes the pending items.
std::vector<bool> Translator::pendingAcrossInline(uint32_t i, const TranslatedProc& c) {
    const uint32_t n = uint32_t(st_.Items.size());
    std::vector<bool> pending(n, false);
    if (leader_[i + 1] || states_[i].Slots.size() != n) return pending;
    for (const FastOp& o : c.Ops)
        if (o.H == FhStep) return pending;
    // Item k's head in the callee's frame offsets.
    std::vector<int64_t> head(n);
    int64_t at = -int64_t(ReturnItemSize);
    for (uint32_t k = n; k-- > 0;) {
        at -= ItemSize(states_[i].Slots[k].Type);
        head[k] = at;
    }
    // The item (if any) whose bytes a frame offset of the callee's lies in.
    const auto itemAt = [&](int64_t v) -> int64_t {
        for (uint32_t k = 0; k < n; ++k)
            if (v >= head[k] && v < head[k] + int64_t(ItemSize(states_[i].Slots[k].Type))) return k;
        return -1;
    };
    // The items the callee's ops reach other than by reading the value
    // (a pointer item's value is its reference) or a pointer from them.
    std::vector<bool> touched(n, false);
    const auto readsAt = [&](int64_t v, bool word, bool onlyRead) {
        const int64_t k = itemAt(v);
        if (k < 0) return;
        const Sym& sym = st_.Items[size_t(k)];
        const int64_t data = head[size_t(k)] + HeadSize;
        const bool fine = word ? sym.K == SymPtr && v == data
                               : sym.K != SymPtr && onlyRead && v >= data &&
                                     v < data + int64_t(states_[i].Slots[size_t(k)].Type->RealSize);
        if (!fine) touched[size_t(k)] = true;
    };
    const auto staticElement = [](uint16_t h) { return h == FhElemStatic || h == FhElemStaticAdd; };
    // Whether the callee's ops only read through the frame word at w: its
    // value reaches no other op but through operands behind it that are
    // read as values (static arrays' elements taken only so are read where
    // the caller holds the array).
    const auto onlyReadThrough = [&](int64_t w) {
        for (const FastOp& q : c.Ops) {
            const uint16_t h = UnfusedElementAccess(q.H);
            const uint8_t used = OperandsUsed(q.H);
            const int64_t values[3] = {q.A, q.B, q.C};
            for (int j = 0; j < 3; ++j) {
                if (!(used & (1u << j))) continue;
                if (q.Mode(j) == ModeInd && q.X[j] == w && !OnlyReadsValue(h, j)) return false;
                const bool defines = j == 0 && staticElement(h);
                if (q.Mode(j) == ModeFrame && !defines && values[j] < w + 16 && w < values[j] + 16) return false;
            }
        }
        for (const OpArgs& a : c.Args)
            for (uint32_t j = 0; j <= MaxBuiltinParams; ++j)
                if ((a.Mode[j] == ModeInd && int32_t(a.V[j] >> 32) == w) ||
                    (a.Mode[j] == ModeFrame && a.V[j] < w + 16 && w < a.V[j] + 16))
                    return false;
        return true;
    };
    for (const FastOp& o : c.Ops) {
        const uint8_t used = OperandsUsed(o.H);
        const int64_t values[3] = {o.A, o.B, o.C};
        const uint16_t h = UnfusedElementAccess(o.H);
        for (int k = 0; k < 3; ++k) {
            if (!(used & (1u << k))) continue;
            const bool readBase = k == 1 && staticElement(h) && o.Mode(0) == ModeFrame && onlyReadThrough(o.A);
            if (o.Mode(k) == ModeInd) readsAt(o.X[k], true, false);
            else if (o.Mode(k) == ModeFrame) readsAt(values[k], false, readBase || OnlyReadsValue(o.H, k));
        }
        if (InlineUseOf(o.H) == InlineUse::PtrSet && o.Sub != AnchorNone) readsAt(o.C, false, false);
    }
    for (const OpArgs& a : c.Args)
        for (uint32_t j = 0; j <= MaxBuiltinParams; ++j) {
            if (a.Mode[j] == ModeFrame) readsAt(a.V[j], false, false);
            if (a.Mode[j] == ModeInd) readsAt(int32_t(a.V[j] >> 32), true, false);
        }
    // Whether the callee's ops write nothing but frame offsets (their own
    // items, the ones they are handed, and the caller's variables that
    // pointers it is handed refer to, such as a function's result): no
    // global and no array element changes while they run.
    const auto toFrameVariable = [&](int32_t word) {
        for (uint32_t k = 0; k < n; ++k) {
            const Sym& sym = st_.Items[k];
            if (word == head[k] + HeadSize)
                return !touched[k] && sym.K == SymPtr && sym.A.Mode == ModeFrame && sym.A.Anchor == AnchorNone;
        }
        return false;
    };
    bool ownFrameOnly = c.Args.empty() && KeepsArraysInPlace(c);
    for (const FastOp& q : c.Ops) {
        const uint16_t h = UnfusedElementAccess(q.H);
        const uint8_t used = OperandsUsed(q.H);
        for (int j = 0; j < 3; ++j)
            if ((used & (1u << j)) && (q.Mode(j) == ModeInd || q.Mode(j) == ModeAbs) && !OnlyReadsValue(h, j) &&
                !(j == 1 && staticElement(h)) && !(q.Mode(j) == ModeInd && toFrameVariable(q.X[j])))
                ownFrameOnly = false;
    }
    // Whether an op of the callee names the frame word at the caller's
    // offset w as an operand of its own (it may write it).
    const auto namesWord = [&](int64_t w) {
        const int64_t v = w + head[0];  // (only asked while there are items)
        for (const FastOp& q : c.Ops) {
            const uint8_t used = OperandsUsed(q.H);
            const int64_t values[3] = {q.A, q.B, q.C};
            for (int j = 0; j < 3; ++j)
                if ((used & (1u << j)) && q.Mode(j) == ModeFrame && values[j] < v + 8 && v < values[j] + 16) return true;
        }
        return false;
    };
    const auto exposed = [&](uint32_t e) { return e < st_.Exposed.size() && st_.Exposed[e]; };
    for (uint32_t k = 0; k < n; ++k) {
        const Sym& sym = st_.Items[k];
        const Place& src = sym.A;
        if (touched[k]) continue;
        if (sym.K == SymPtr) {
            // (A target through a frame word, an array's element say, stays
            // where it is while the callee keeps the arrays in place and
            // leaves the word alone.)
            pending[k] = src.Mode == ModeInd ? KeepsArraysInPlace(c) && !namesWord(int32_t(src.V >> 32))
                                             : src.Anchor == AnchorNone;
            continue;
        }
        // (A copy of a string or of a record of strings is read where it
        // lies as well: it takes its counts when an exit makes it.)
        const TPSTypeRec* type = itemPlace(k).Type;
        const bool counted = type->BaseType == BaseTypeAString || StringsOnlyRecord(type);
        if (!(sym.K == SymCopy || (sym.K == SymZero && !counted)) || !(IsPlainData(type) || counted) || exposed(k))
            continue;
        if (sym.K == SymZero || (src.Cls == ClsConst && src.Mode == ModeAbs)) pending[k] = true;
        if (src.Mode == ModeFrame && src.Cls == ClsItem)
            pending[k] = src.Index < n && !exposed(src.Index) && !touched[src.Index];
        if (src.Mode == ModeFrame && src.Cls == ClsParam) pending[k] = !exposed(paramBase_ + src.Index);
        // A copy of plain data from a global, or from an element of a global
        // or of a dynamic array (through a frame word), that the callee's
        // ops cannot change: read where it lies.
        if (sym.K == SymCopy && IsPlainData(type) && ownFrameOnly) {
            if (src.Mode == ModeAbs && src.Cls == ClsGlobal) pending[k] = true;
            if (src.Mode == ModeInd && (src.InBase == ClsGlobal || src.InBase == ClsStorage) &&
                !namesWord(int32_t(src.V >> 32)))
                pending[k] = true;
        }
    }
    return pending;
}

// How many bytes an op writes into A, all of them, without reading A and
// without failing; 0 for any other op.
uint32_t WholeWrite(const FastOp& o) {
    if (o.Exit != NoExit) return 0;
    switch (o.H) {
        case FhMove1: case FhAndU8: case FhOrU8: case FhXorU8: case FhAddU8: case FhSubU8: case FhMulU8:
        case FhNarrow8:
            return 1;
        case FhMove2: case FhAddU16: case FhSubU16: case FhMulU16: case FhAndU16: case FhOrU16: case FhXorU16:
        case FhNarrow16:
            return 2;
        // A truth value in the width the op is given.
        case FhCmpS32: case FhCmpU32: case FhCmpU8: case FhCmpI64: case FhCmpF: {
            const uint32_t width = o.Aux & 0xFF;
            return width == 1 || width == 2 ? width : 4;
        }
        case FhMove4: case FhAddI32: case FhSubI32: case FhMulI32: case FhAndI32: case FhOrI32: case FhXorI32:
        case FhShlI32: case FhShrI32: case FhDivK32: case FhModK32: case FhAddK32: case FhNegI32: case FhNotI32:
        case FhWidenU8: case FhWidenS8: case FhWidenU16: case FhWidenS16:
            return 4;
        case FhMove8: case FhAddI64: case FhSubI64: case FhMulI64: case FhAndI64: case FhOrI64: case FhXorI64:
        case FhWidenI64: case FhWidenU64: case FhDivK64: case FhModK64: case FhShlI64: case FhShrI64:
        case FhCvtS32F64:
            return 8;
        case FhMove10: return 10;
        case FhMoveN: return o.Aux;
        default: return 0;
    }
}

// The clear among the last ops of the block (-1: none) whose frame bytes
// the ops of an inlined callee (its first ones, up to its returns) write
// all of on every way through them before anything reads them: the ops
// after the clear, and the callee's on the way, neither touch those bytes,
// nor fail, nor read anything through a pointer (but for the callee's,
// through the heapWords), and the callee's jump only forwards, so the
// clear can go (a jump to where it was finds the next op; the callee's
// ops leave what the clear and they would).
int64_t Translator::clearOverwritten(const std::vector<FastOp>& callee, const std::vector<int32_t>& heapWords) const {
    constexpr size_t MaxSearched = 8;
    const size_t n = t_->Ops.size();
    int64_t lo = 0, hi = 0;
    // (The heap words reach no frame bytes while the callee's ops run.)
    const auto touches = [&](const FastOp& q, bool readsOnly, bool inCallee) {
        const uint8_t used = OperandsUsed(q.H);
        const int64_t values[3] = {q.A, q.B, q.C};
        for (int k = readsOnly ? 1 : 0; k < 3; ++k) {
            if (!(used & (1u << k))) continue;
            if (q.Mode(k) == ModeInd && !(q.H == FhPtrSet && k == 0) &&
                !(inCallee && std::find(heapWords.begin(), heapWords.end(), q.X[k]) != heapWords.end()))
                return true;
            if (q.Mode(k) == ModeFrame && values[k] < hi && lo < values[k] + 16) return true;
        }
        return false;
    };
    // Whether op z may run between the clear and the write, jumps aside.
    const auto passes = [&](const FastOp& z, bool inCallee) {
        const InlineUse use = InlineUseOf(z.H);
        return z.Exit == NoExit && (use == InlineUse::Plain || use == InlineUse::PtrSet) && z.H != FhStep &&
               z.H != FhExit && !touches(z, false, inCallee) && !(z.H == FhPtrSet && z.Sub != AnchorNone);
    };
    // Whether every way through the callee's ops writes the bytes first.
    const auto writtenFirst = [&] {
        std::vector<uint8_t> seen(callee.size(), 0);
        std::vector<size_t> work{0};
        while (!work.empty()) {
            const size_t i = work.back();
            work.pop_back();
            if (i >= callee.size()) return false;  // on to the callee's returns
            if (seen[i]) continue;
            seen[i] = 1;
            const FastOp& q = callee[i];
            if (q.Mode(0) == ModeFrame && q.A == lo && int64_t(WholeWrite(q)) == hi - lo && !touches(q, true, true))
                continue;
            if (InlineUseOf(q.H) == InlineUse::Jump) {
                if (q.Exit != NoExit || touches(q, false, true) || q.Target <= i) return false;
                work.push_back(q.Target);
                if (q.H != FhGoto) work.push_back(i + 1);
                continue;
            }
            if (!passes(q, true)) return false;
            work.push_back(i + 1);
        }
        return true;
    };
    for (size_t k = n; k-- > lastLabelOp_ && k + MaxSearched >= n;) {
        const FastOp& z = t_->Ops[k];
        if (z.H != FhZero || z.Mode(0) != ModeFrame || z.Aux == 0) continue;
        lo = z.A;
        hi = z.A + int64_t(z.Aux);
        bool clear = true;
        for (size_t j = k + 1; j < n && clear; ++j) clear = passes(t_->Ops[j], false);
        if (clear && writtenFirst()) return int64_t(k);
    }
    return -1;
}

// The callee's ops among the caller's, at the call: its frame operands
// moved by the frame offset, its words the caller's, its jumps and table
// entries renumbered, its returns jumps to the block after the call, its
// exits records of the caller's that go on in the callee's.
void Translator::emitInline(uint32_t siteIndex, const TranslatedProc& c, bool checkPointers,
                            const std::vector<bool>& pending) {
    const CallSite site = t_->Calls[siteIndex];
    const int32_t off = int32_t(site.FrameOffset);
    // The arguments read where the caller holds them: their items' bytes
    // (frame offsets) and the places they copy.
    struct InPlace {
        uint32_t Item;
        int64_t Lo, Hi;
        Place Source;
    };
    std::vector<InPlace> inPlace;
    // The pointer items made to a variable of the frame or a global (no
    // array in between): the callee's reads and writes through them go
    // straight to the variable. Those the call's last ops made count unless
    // the callee changes the pointer item itself (an exit in the callee
    // gives them to the byte interpreter); those left pending, too.
    struct Direct {
        int64_t Word;  // the pointer item's frame offset
        uint8_t Mode;  // the variable's place
        int64_t V;
    };
    std::vector<Direct> direct;
    // The frame words through which the callee's ops reach a global's or
    // an array's storage (never a frame's bytes).
    std::vector<int32_t> heapWords;
    for (uint32_t k = 0; k < pending.size(); ++k) {
        if (!pending[k]) continue;
        const Place slot = itemPlace(k);
        const Sym& sym = st_.Items[k];
        if (sym.A.Mode == ModeInd && (sym.K == SymPtr || sym.K == SymCopy) &&
            (sym.A.InBase == ClsGlobal || sym.A.InBase == ClsStorage))
            heapWords.push_back(int32_t(sym.A.V >> 32));
        if (sym.K == SymPtr)
            direct.push_back({slot.V, sym.A.Mode, sym.A.V});
        else
            inPlace.push_back(
                {k, slot.V, slot.V + int64_t(slot.Type->RealSize), sym.K == SymZero ? zeroOf(slot.Type) : sym.A});
    }
    std::vector<int64_t> seen;  // pointer items a later op sets
    for (uint32_t k = uint32_t(t_->Ops.size()); k-- > lastLabelOp_ && t_->Ops[k].H == FhPtrSet;) {
        const FastOp& o = t_->Ops[k];
        if (o.Mode(0) != ModeFrame || std::find(seen.begin(), seen.end(), o.A) != seen.end()) continue;
        seen.push_back(o.A);
        if (o.Sub != AnchorNone || o.Mode(1) == ModeInd) continue;
        bool written = false;
        for (const FastOp& q : c.Ops) {
            const uint8_t used = OperandsUsed(q.H);
            const int64_t values[3] = {q.A, q.B, q.C};
            for (int j = 0; j < 3; ++j)
                if ((used & (1u << j)) && q.Mode(j) == ModeFrame && values[j] + off > o.A - 16 && values[j] + off < o.A + 16)
                    written = true;
        }
        for (const OpArgs& a : c.Args)
            for (uint32_t j = 0; j <= MaxBuiltinParams; ++j)
                if (a.Mode[j] == ModeFrame && a.V[j] + off > o.A - 16 && a.V[j] + off < o.A + 16) written = true;
        if (!written) direct.push_back({o.A, o.Mode(1), o.B});
    }
    const auto straight = [&](uint8_t& mode, int64_t& v, int32_t word) {
        for (const Direct& d : direct) {
            if (d.Word != word) continue;
            mode = d.Mode;
            v = d.V + int64_t(uint32_t(v));
            return true;
        }
        return false;
    };
    // The pointers the call made to its parameters need not hold the arrays
    // their targets lie in while a callee that keeps every array in place
    // runs (nor when it exits: the byte interpreter runs the same
    // instructions): they are made plain, and their releases after the
    // call have nothing to let go of.
    if (KeepsArraysInPlace(c)) {
        for (uint32_t k = uint32_t(t_->Ops.size()); k-- > lastLabelOp_ && t_->Ops[k].H == FhPtrSet;) {
            FastOp& o = t_->Ops[k];
            if (o.Mode(0) != ModeFrame || o.Sub == AnchorNone) continue;
            for (const ParamSlot& ps : c.Params)
                if (o.A == off + ps.Offset + HeadSize) o.Sub = AnchorNone;
        }
    }
    if (checkPointers) {
        // Pointer parameters not made by the call: their targets' types, as
        // the call op looks at them.
        const uint32_t callExit = exitHere();
        const uint32_t n = uint32_t(st_.Items.size());
        for (const ParamSlot& ps : c.Params) {
            // (One left pending is the call's own reference: sound.)
            if (!ps.TargetToken || ps.Number >= n || pending[n - 1 - ps.Number]) continue;
            const Place p = itemPlace(n - 1 - ps.Number);
            FastOp o = op(FhPtrCheck, &p);
            o.Aux = ps.TargetToken;
            o.Exit = callExit;
            emit(o);
        }
    }
    const uint32_t inl = uint32_t(t_->Inlines.size());
    TranslatedProc::InlinedCall call{siteIndex, &c};
    call.FirstFix = uint32_t(t_->Fixes.size());
    for (uint32_t k = 0; k < pending.size(); ++k)
        if (pending[k]) t_->Fixes.push_back(FixOf(st_.Items[k], k, itemPlace(k).Type));
    call.FixCount = uint32_t(t_->Fixes.size()) - call.FirstFix;
    t_->Inlines.push_back(call);
    const uint32_t typesBase = uint32_t(t_->Types.size());
    t_->Types.insert(t_->Types.end(), c.Types.begin(), c.Types.end());
    const uint32_t puresBase = uint32_t(t_->PureInts.size());
    t_->PureInts.insert(t_->PureInts.end(), c.PureInts.begin(), c.PureInts.end());
    const uint32_t argsBase = uint32_t(t_->Args.size());
    for (OpArgs a : c.Args) {
        for (uint32_t k = 0; k <= MaxBuiltinParams; ++k) {
            if (a.Mode[k] == ModeFrame) {
                a.V[k] += off;
            } else if (a.Mode[k] == ModeInd) {
                const int32_t word = int32_t(a.V[k] >> 32) + off;
                int64_t add = int64_t(uint32_t(a.V[k]));
                if (straight(a.Mode[k], add, word)) a.V[k] = add;
                else a.V[k] = IndOperand(word, uint32_t(a.V[k]));
            }
        }
        t_->Args.push_back(a);
    }
    // An op of the callee with its operands where they are among the
    // caller's.
    const auto moved = [&](FastOp o) {
        o.H = UnfusedElementAccess(o.H);  // the op after it is copied on its own
        if (o.H == FhFloatChain) {  // the caller's ops are chained anew
            o.H = uint16_t(o.Target);
            o.Target = 0;
            o.Aux = 0;
            o.Sub = 0;
        }
        if (o.Flags & OpChained) {
            o.Flags &= uint8_t(~OpChained);
            o.Sub = 0;
        }
        o.Flags &= uint8_t(~(OpLastReadB | OpLastReadC));  // (the callee's items end where the caller's go on)
        const uint8_t used = OperandsUsed(o.H);
        int64_t* values[3] = {&o.A, &o.B, &o.C};
        for (int k = 0; k < 3; ++k) {
            if (!(used & (1u << k))) continue;
            switch (o.Mode(k)) {
                case ModeFrame: {
                    *values[k] += off;
                    o.X[k] = int32_t(selfWord_);
                    for (const InPlace& a : inPlace) {
                        if (*values[k] < a.Lo || *values[k] >= a.Hi) continue;
                        const int64_t into = *values[k] - a.Lo;
                        o.Modes = uint8_t((o.Modes & ~(3u << (2 * k))) | uint32_t(a.Source.Mode) << (2 * k));
                        if (a.Source.Mode == ModeInd) {
                            o.X[k] = int32_t(a.Source.V >> 32);
                            *values[k] = int64_t(uint32_t(a.Source.V)) + into;
                            break;
                        }
                        *values[k] = a.Source.V + into;
                        if (a.Source.Mode == ModeAbs) o.X[k] = int32_t(selfWord_ + 8);
                        break;
                    }
                    break;
                }
                case ModeAbs: o.X[k] = int32_t(selfWord_ + 8); break;
                default: {
                    uint8_t mode = ModeInd;
                    if (straight(mode, *values[k], o.X[k] + off)) {
                        o.Modes = uint8_t((o.Modes & ~(3u << (2 * k))) | uint32_t(mode) << (2 * k));
                        if (mode == ModeInd) {
                            o.X[k] = int32_t(*values[k] >> 32);
                            *values[k] = int64_t(uint32_t(*values[k]));
                        } else {
                            o.X[k] = int32_t(mode == ModeFrame ? selfWord_ : selfWord_ + 8);
                        }
                    } else {
                        o.X[k] += off;
                    }
                    break;
                }
            }
        }
        return o;
    };
    const uint32_t tablesBase = uint32_t(t_->JumpTables.size());
    // The callee's last returns become the one jump after its ops.
    uint32_t kept = uint32_t(c.Ops.size());
    while (kept > 0 && c.Ops[kept - 1].H == FhReturn) --kept;
    // A clear of the caller's that the callee's ops overwrite whole on
    // every way through them before anything reads it (a function's
    // result: `Result := ...`, in each branch of an `if`) goes.
    if (kept > 0 && c.EntryAt(0) == 0) {
        constexpr uint32_t MaxLooked = 24;
        std::vector<FastOp> ops;
        for (uint32_t j = 0; j < kept && j < MaxLooked; ++j) ops.push_back(moved(c.Ops[j]));
        const int64_t clear = clearOverwritten(ops, heapWords);
        if (clear >= 0) {
            t_->Ops.erase(t_->Ops.begin() + clear);
            lastCopy_ = LastCopy{};
        }
    }
    // Op k of the callee is op at(k) here.
    const uint32_t opBase = uint32_t(t_->Ops.size()) + (c.EntryAt(0) != 0 ? 1 : 0);
    const auto at = [&](uint32_t k) { return opBase + std::min(k, kept); };
    for (TranslatedProc::JumpTable table : c.JumpTables) {
        for (uint32_t& to : table.Ops)
            if (to != NoOp) to = at(to);
        inlinedTables_.push_back(uint32_t(t_->JumpTables.size()));
        t_->JumpTables.push_back(std::move(table));
    }
    if (c.EntryAt(0) != 0) {
        FastOp g = op(FhGoto);
        g.Target = at(c.EntryAt(0));
        emit(g);
    }
    std::vector<uint32_t> exits(c.Exits.size(), NoExit);
    for (uint32_t k = 0; k < kept; ++k) {
        FastOp o = moved(c.Ops[k]);
        o.Flags &= uint8_t(~(OpDirect | OpFrame));
        o.Label = nullptr;
        switch (InlineUseOf(o.H)) {
            case InlineUse::Jump: o.Target = at(o.Target); break;
            case InlineUse::Table:
                o.Aux += tablesBase;
                o.Target = at(o.Target);
                break;
            case InlineUse::Types: o.Aux += typesBase; break;
            case InlineUse::PtrSet:
                o.Target += typesBase;
                if (o.Sub != AnchorNone) o.C += off;  // the frame word its anchor is at
                break;
            case InlineUse::Args: o.Aux += argsBase; break;
            case InlineUse::Pure: o.Aux += puresBase; break;
            case InlineUse::PureArgs:
                o.Aux += argsBase;
                o.Target += puresBase;
                break;
            case InlineUse::Return: {
                FastOp g = op(FhGoto);
                g.Target = site.Resume;  // a label: resolved with the caller's jumps
                jumpOps_.push_back(uint32_t(t_->Ops.size()));
                emit(g);
                continue;
            }
            default: break;
        }
        if (o.Exit != NoExit) {
            uint32_t& e = exits[o.Exit];
            if (e == NoExit) {
                ExitRecord r;
                r.Pos = c.Exits[o.Exit].Pos;
                r.Inline = inl;
                r.CalleeExit = o.Exit;
                e = uint32_t(t_->Exits.size());
                t_->Exits.push_back(r);
            }
            o.Exit = e;
        }
        emit(o);
    }
    // No peephole after this may reach back into the callee's ops (the op
    // before the jump counts as a block's start).
    lastCopy_ = LastCopy{};
    lastLabelOp_ = t_->Ops.empty() ? 0 : uint32_t(t_->Ops.size()) - 1;
    if (!leader_[cur_ + 1]) {
        // The caller's block goes on here, its items as they were (the
        // pending ones still pending): the callee's returns come here.
        placeLabel(site.Resume);
        return;
    }
    // The callee's last returns: on to the block after the call (which need
    // not come next; when it does, the jump goes).
    FastOp g = op(FhGoto);
    g.Target = site.Resume;
    jumpOps_.push_back(uint32_t(t_->Ops.size()));
    emit(g);
}

// The PureBoolean bits of a host's routine called as an op.
uint8_t pureBooleans(const BuiltinRoutine& b) {
    uint8_t bits = b.ResultKind == BaseTypeU8 ? PureBoolean(0) : 0;
    for (uint32_t p = 0; p < b.Params; ++p)
        if (b.ParamKinds[p] == BaseTypeU8) bits |= PureBoolean(p + 1);
    return bits;
}

// The result's and parameters' places as an entry of Args: its number.
uint32_t Translator::argsOf(const BuiltinRoutine& b, const Place* places) {
    OpArgs args;
    for (uint32_t j = b.HasResult ? 0 : 1; j <= b.Params; ++j) {
        args.Mode[j] = places[j].Mode;
        args.V[j] = places[j].V;
    }
    t_->Args.push_back(args);
    return uint32_t(t_->Args.size() - 1);
}

// A built-in routine as an op of its own: its parameters are the items
// the call finds on the stack (the last parameter pushed first, the
// result pointer on top), read where they are.
Done Translator::builtin(uint32_t i, const BuiltinRoutine& b, TPSPureIntFunction pure,
                         const TPSMemberReader* reader) {
    (void)i;
    const uint32_t n = uint32_t(st_.Items.size());
    const uint32_t need = b.Params + (b.HasResult ? 1 : 0);
    if (n < need || b.Params > MaxBuiltinParams) return Done::Step;
    Place places[MaxBuiltinParams + 1];  // the result's, then the parameters'
    uint32_t k = n - 1;
    std::vector<Place> writes;
    int32_t indexAdd = 0;
    if (b.HasResult) {
        const Sym& r = st_.Items[k];
        if (r.K != SymPtr || r.A.Type->BaseType != b.ResultKind) return Done::Step;
        places[0] = r.A;
        writes.push_back(r.A);
        --k;
    }
    for (uint32_t p = 0; p < b.Params; ++p, --k) {
        const Place slot = itemPlace(k);
        Place at;
        if (b.VarKinds[p]) {
            // A var parameter: the place it refers to.
            const Sym& s = st_.Items[k];
            if (s.K != SymPtr || s.A.Type->BaseType != b.VarKinds[p]) return Done::Step;
            if (b.QuietRelease && !ReleasesQuietly(static_cast<TPSTypeRec_Array*>(s.A.Type)->ArrayType))
                return Done::Step;
            at = s.A;
            writes.push_back(at);
        } else {
            if (slot.Type->BaseType != b.ParamKinds[p]) return Done::Step;
            // s[i + 1]: the character op adds the constant.
            if ((b.Handler == FhStrGet || b.Handler == FhStrSet) && p == 1)
                at = indexOfItem(k, indexAdd);
            else
                at = valueOfItem(k);
        }
        places[1 + p] = at;
    }
    // A resize moves the array's storage: a pending reference into any
    // array's elements is made real by the native call's path instead,
    // which gives it its hold on the array.
    if (b.QuietRelease)
        for (uint32_t j = 0; j < n - need; ++j)
            if (st_.Items[j].K == SymPtr && st_.Items[j].A.Cls == ClsHeap) return Done::Step;
    for (const Place& w : writes) beforeStore(w, -1);
    FastOp o;
    // A result of plain data, which every built-in writes whole when it
    // succeeds and not at all when it fails: the item need not be cleared
    // first (the clear just made for its pointer); the op's exit clears it.
    // (A clear that starts a block goes too: a jump there finds the op.)
    int32_t clearAtExit = -1;
    if (b.HasResult && !t_->Ops.empty() && lastLabelOp_ <= t_->Ops.size() - 1) {
        const FastOp& z = t_->Ops.back();
        if (z.H == FhZero && z.Mode(0) == places[0].Mode && z.A == places[0].V && places[0].Mode == ModeFrame &&
            z.Aux == places[0].Type->RealSize && IsPlainData(places[0].Type)) {
            for (uint32_t j = 0; j < n; ++j) {
                const Place at = itemPlace(j);
                if (st_.Items[j].K == SymInSlot && at.Mode == ModeFrame && at.V == places[0].V) clearAtExit = int32_t(j);
            }
            if (clearAtExit >= 0) t_->Ops.pop_back();
        }
    }
    if (b.Handler == FhStrSet) {
        // The string (the last parameter) is the op's first operand.
        o = op(FhStrSet, &places[3], &places[1], &places[2]);
        o.IndexAdd = int16_t(indexAdd);
    } else if (b.Handler != FhStep && b.Handler != FhCallPure3) {
        // A host's routine or property read of one parameter reads a zero
        // as its second.
        const bool zeroC = (b.Handler == FhCallPure || b.Handler == FhCallReader) && b.Params == 1;
        if (zeroC) places[2] = zeroOf(places[1].Type);
        o = op(b.Handler, b.HasResult ? &places[0] : nullptr, b.Params > 0 ? &places[1] : nullptr,
               b.Params > 1 || zeroC ? &places[2] : nullptr);
        o.IndexAdd = int16_t(indexAdd);
        // The array's type, for a resize; the host's routine.
        if (b.Handler == FhArrSetLength) {
            o.Aux = uint32_t(t_->Types.size());
            t_->Types.push_back(places[1].Type);
        } else if (b.Handler == FhCallPure) {
            o.Aux = uint32_t(t_->PureInts.size());
            o.Sub = pureBooleans(b);
            t_->PureInts.push_back(pure);
        } else if (b.Handler == FhCallReader) {
            o.Aux = uint32_t(t_->Readers.size());
            t_->Readers.push_back(*reader);
        }
    } else if (b.Handler == FhCallPure3) {
        o = op(FhCallPure3);
        o.Aux = argsOf(b, places);
        o.Target = uint32_t(t_->PureInts.size());
        o.Sub = pureBooleans(b);
        t_->PureInts.push_back(pure);
    } else if (b.Params <= 2) {
        // Its result and parameters as the op's operands.
        o = op(FhBuiltin2, b.HasResult ? &places[0] : nullptr, b.Params > 0 ? &places[1] : nullptr,
               b.Params > 1 ? &places[2] : nullptr);
        o.Sub = uint8_t(b.Id);
    } else {
        o = op(FhBuiltin);
        o.Sub = uint8_t(b.Id);
        o.Aux = argsOf(b, places);
    }
    if (clearAtExit >= 0) st_.Items[size_t(clearAtExit)].K = SymZero;
    if (b.Handler != FhCallPure && b.Handler != FhCallPure3) o.Exit = exitHere();  // (the host's routine cannot fail)
    if (clearAtExit >= 0) st_.Items[size_t(clearAtExit)].K = SymInSlot;
    emit(o);
    // What the routine wrote is in place; the items the call leaves are
    // popped by the instructions after it.
    return Done::Ok;
}

}  // namespace

// ---- public ---------------------------------------------------------------------------------------

TranslatedProc::~TranslatedProc() {
    for (StrHandle h : Strings) StrRelease(h);
    for (WStrHandle h : WideStrings) WStrRelease(h);
}

namespace {
// What the loop finds at hand in a procedure's finished ops (not in a
// callee's made for inlining, whose ops are copied and renumbered): a call
// op's call site; a jump's distance in bytes, in an operand it has no use
// for (a for-step's in Aux, its step moved into Sub, or into Width where
// Sub adds to a length). False when a jump is too far for that.
bool PlaceJumpsAndSites(TranslatedProc& t) {
    for (size_t i = 0; i < t.Ops.size(); ++i) {
        FastOp& o = t.Ops[i];
        const int64_t jump = (int64_t(o.Target) - int64_t(i)) * int64_t(sizeof(FastOp));
        switch (o.H) {
            case FhCall: case FhCallVar: o.C = int64_t(reinterpret_cast<uintptr_t>(&t.Calls[o.Aux])); break;
            case FhJumpTrue: case FhJumpFalse: o.B = jump; break;
            case FhGoto: case FhFlagGoto: case FhJumpIn: case FhJumpS32: case FhJumpU32: case FhJumpU8:
            case FhJumpI64: case FhJumpF: case FhJumpStr:
#define QM_PLACE_JUMP(X, name, ...) case FhJump##name:
            QM_JUMP_INT(QM_PLACE_JUMP, _)
            QM_JUMP_F64(QM_PLACE_JUMP, _)
                o.A = jump;
                break;
#define QM_PLACE_FOR_STEP(X, name, ...) case FhForStep##name:
            QM_FOR_STEP(QM_PLACE_FOR_STEP, _)
                if (jump < INT32_MIN || jump > INT32_MAX) return false;
                o.Sub = uint8_t(int8_t(int32_t(o.Aux)));
                o.Aux = uint32_t(int32_t(jump));
                break;
            case FhForLenArr: case FhForLenStr:  // (made of a for-step of a step of one byte)
                if (jump < INT32_MIN || jump > INT32_MAX) return false;
                o.Width = uint8_t(int8_t(int32_t(o.Aux)));
                o.Aux = uint32_t(int32_t(jump));
                break;
#undef QM_PLACE_FOR_STEP
#undef QM_PLACE_JUMP
            default: break;
        }
    }
    return true;
}
}  // namespace

std::unique_ptr<TranslatedProc> TranslateProc(TPSExec& exec, TPSInternalProcRec& proc, uint32_t stackBase) {
    Translator tr(exec, proc, stackBase);
    std::unique_ptr<TranslatedProc> t = tr.Run();
    if (t && !PlaceJumpsAndSites(*t)) return nullptr;
    return t;
}

bool FusionEnabled(FusionKind kind) {
    if (fusionState[kind] == 0) readFusionSwitches();
    return fusionState[kind] == 1;
}

const char* FusionName(FusionKind kind) {
    static const char* const names[] = {
#define QM_FUSION_NAME(name, text, meaning) text,
        QM_FUSIONS(QM_FUSION_NAME)
#undef QM_FUSION_NAME
    };
    return kind < FusionCount ? names[kind] : "?";
}

void SetFusionEnabled(FusionKind kind, bool on) { fusionState[kind] = on ? 1 : 2; }

namespace {
// Each handler's place in a list of handlers (a list of twins), -1 for a
// handler not in it.
using HandlerPlaces = std::array<int16_t, FastHandlerCount>;
HandlerPlaces PlacesIn(std::initializer_list<uint16_t> list) {
    HandlerPlaces places;
    places.fill(-1);
    int16_t n = 0;
    for (uint16_t h : list) places[h] = n++;
    return places;
}
}  // namespace
#define QM_FAST_HANDLER_CODE(name) Fh##name,

int FastDirectIndex(uint16_t handler) {
    static const HandlerPlaces places = PlacesIn({QM_FAST_DIRECT_HANDLERS(QM_FAST_HANDLER_CODE)});
    return handler < FastHandlerCount ? places[handler] : -1;
}

int FastFrameIndex(uint16_t handler) {
    static const HandlerPlaces places = PlacesIn({QM_FAST_FRAME_HANDLERS(QM_FAST_HANDLER_CODE)});
    return handler < FastHandlerCount ? places[handler] : -1;
}
#undef QM_FAST_HANDLER_CODE

const char* FastHandlerName(uint16_t handler) {
    static const char* const names[] = {
#define QM_FAST_HANDLER_NAME(name, text, operands, meaning) text,
        QM_FAST_HANDLERS(QM_FAST_HANDLER_NAME)
#undef QM_FAST_HANDLER_NAME
    };
    return handler < FastHandlerCount ? names[handler] : "?";
}

std::string DisassembleTranslation(const TranslatedProc& t) {
    std::string out;
    char buf[160];
    std::vector<uint32_t> entries(t.Ops.size() + 1, NoOp);
    for (uint32_t pos = 0; pos < t.EntryOp.size(); ++pos)
        if (t.EntryOp[pos] != NoOp && t.EntryOp[pos] < entries.size()) entries[t.EntryOp[pos]] = pos;
    const auto operand = [](uint8_t mode, int32_t word, int64_t v) {
        char b[48];
        switch (mode) {
            case ModeFrame: std::snprintf(b, sizeof b, "F%+" PRId64, v); break;
            case ModeAbs: std::snprintf(b, sizeof b, "@%" PRIx64, uint64_t(v) & 0xFFFFFF); break;
            default: std::snprintf(b, sizeof b, "[F%+d]+%" PRId64, word, v); break;
        }
        return std::string(b);
    };
    for (size_t i = 0; i < t.Ops.size(); ++i) {
        const FastOp& op = t.Ops[i];
        if (entries[i] != NoOp) {
            std::snprintf(buf, sizeof buf, "   block %04" PRIX32 ":\n", entries[i]);
            out += buf;
        }
        std::snprintf(buf, sizeof buf, "%4zu  %-12s", i, FastHandlerName(op.H));
        out += buf;
        const std::string_view sig = [&] {
            static const char* const sigs[] = {
#define QM_FAST_HANDLER_SIG(name, text, operands, meaning) operands,
                QM_FAST_HANDLERS(QM_FAST_HANDLER_SIG)
#undef QM_FAST_HANDLER_SIG
            };
            return std::string_view(op.H < FastHandlerCount ? sigs[op.H] : "");
        }();
        if (sig.find('A') != std::string_view::npos) out += " " + operand(op.Mode(0), op.X[0], op.A);
        if (sig.find('B') != std::string_view::npos) out += " " + operand(op.Mode(1), op.X[1], op.B);
        if (sig.find('C') != std::string_view::npos) out += " " + operand(op.Mode(2), op.X[2], op.C);
        if (InlineUseOf(op.H) == InlineUse::Jump) {
            std::snprintf(buf, sizeof buf, " -> %" PRIu32, op.Target);
            out += buf;
        }
        switch (op.H) {
            case FhAddK32: case FhDivK32:
                std::snprintf(buf, sizeof buf, " %" PRId32, int32_t(op.Aux));
                out += buf;
                break;
            case FhModK32:
                std::snprintf(buf, sizeof buf, " %" PRIu32, op.Aux);
                out += buf;
                break;
            case FhForLenArr: case FhForLenStr:
                std::snprintf(buf, sizeof buf, " (length %+d)", int(int8_t(op.Sub)));
                out += buf;
                break;
            case FhElemStaticAdd: case FhElemDynAdd: case FhStrGet: case FhStrSet:
                if (op.IndexAdd) {
                    std::snprintf(buf, sizeof buf, " %+d", int(op.IndexAdd));
                    out += buf;
                }
                break;
            case FhFloatChain:
                std::snprintf(buf, sizeof buf, " (%s and %" PRIu32 " after it)", FastHandlerName(uint16_t(op.Target)),
                              op.Aux - 1);
                out += buf;
                break;
            case FhPtrSet:
                if (op.Sub == AnchorArray) out += " (holds the array)";
                if (op.Sub == AnchorPointer) out += " (holds what its pointer holds)";
                break;
            default: break;
        }
        if (op.Exit != NoExit && op.Exit < t.Exits.size()) {
            std::snprintf(buf, sizeof buf, "  (exit %04" PRIX32 ")", t.Exits[op.Exit].Pos);
            out += buf;
        }
        out += "\n";
    }
    return out;
}
