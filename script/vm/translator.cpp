// Translation of a procedure body into the fast tier's ops (fast_code.h).
//
// 1. The body is decoded once with the instruction table's decoder.
// 2. An abstract interpretation follows every edge the fast tier can take
//    (fall-through and jumps; try blocks and their end are seeded with the
//    shape at the try) and gives each instruction the frame's shape: the
//    type of every item above the return address and, for pointer items,
//    what is known of their target's type. Shapes that disagree where
//    paths meet make that instruction unproven: it always runs in the byte
//    interpreter.
// 3. Each instruction gets the handler its operand types select; anything
//    without one runs in the byte interpreter.
// 4. Fused idioms are matched on the proven, straight-line shapes the
//    compiler emits (fast_code.h lists them).
//
// What is proven must hold for the byte interpreter too, since it runs
// instructions of a frame the fast tier is in: knowledge that rests on a
// guard of the fast tier (the target type a global pointer had when the
// procedure was translated) stays "guarded" and is checked at every use.
#include "script/vm/fast_code.h"

#include "script/vm/executer.h"
#include "script/vm/instruction_set.h"
#include "script/vm/operators.h"
#include "script/vm/value_stack.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// ---- what is known of a value -------------------------------------------------------

enum Knowledge : uint8_t {
    KnowNone,     // nothing: the item's target cannot be followed by a typed handler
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

// Whether popping the item finalises anything: a pointer item whose owner
// flag is clear owns nothing.
bool NeedsFinalising(const AbsSlot& slot) {
    return IsManagedType(slot.Type->BaseType) && !(slot.Type->BaseType == BaseTypePointer && slot.NonOwner);
}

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

// ---- integer kinds ---------------------------------------------------------------------

// The integer kind a value of the base type is read as: characters as the
// unsigned integers of their width; 0 for anything else.
uint8_t IntKindOf(uint8_t baseType) {
    switch (baseType) {
        case BaseTypeU8: case BaseTypeAChar: return BaseTypeU8;
        case BaseTypeU16: case BaseTypeWChar: return BaseTypeU16;
        case BaseTypeS8: case BaseTypeS16: case BaseTypeU32: case BaseTypeS32: case BaseTypeS64: return baseType;
        default: return 0;
    }
}

// Integer kinds without the characters (the in-place instructions, float
// conversions and the index of an element).
bool IsPlainInt(uint8_t baseType) {
    switch (baseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16:
        case BaseTypeU32: case BaseTypeS32: case BaseTypeS64: return true;
        default: return false;
    }
}

uint32_t WidthOf(uint8_t intKind) {
    switch (intKind) {
        case BaseTypeU8: case BaseTypeS8: return 1;
        case BaseTypeU16: case BaseTypeS16: return 2;
        case BaseTypeU32: case BaseTypeS32: return 4;
        default: return 8;
    }
}

bool IsTruthType(uint8_t baseType) {
    switch (baseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16:
        case BaseTypeU32: case BaseTypeS32: return true;
        default: return false;
    }
}

bool IsFloat(uint8_t baseType) {
    return baseType == BaseTypeSingle || baseType == BaseTypeDouble || baseType == BaseTypeExtended;
}

bool IsPointer(const TPSTypeRec* t) { return t && t->BaseType == BaseTypePointer; }

// Whether copying a value of the type is copying its bytes.
bool IsBitCopyable(const TPSTypeRec* t) {
    switch (t->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16: case BaseTypeU32:
        case BaseTypeS32: case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
        case BaseTypeS64: case BaseTypeAChar: case BaseTypeWChar: case BaseTypeCurrency: case BaseTypeSet:
            return true;
        case BaseTypeRecord: {
            auto* rec = static_cast<const TPSTypeRec_Record*>(t);
            for (uint32_t i = 0; i < rec->FieldCount(); ++i)
                if (!IsBitCopyable(rec->FieldType(i))) return false;
            return true;
        }
        case BaseTypeStaticArray: {
            auto* arr = static_cast<const TPSTypeRec_StaticArray*>(t);
            return arr->ArrayType && IsBitCopyable(arr->ArrayType);
        }
        default: return false;
    }
}

uint32_t ItemSize(const TPSTypeRec* t) { return uint32_t(StackItemSizeFor(t->RealSize)); }

// ---- operands ----------------------------------------------------------------------------

// A path being built: a base, then steps.
struct PathDraft {
    uint8_t BaseMode = ModeAbs;
    bool BaseDeref = false;
    uint32_t BaseToken = 0;
    int64_t BasePayload = 0;
    std::vector<PathStep> Steps;
    TPSTypeRec* Type = nullptr;
    bool Guarded = false;  // the type rests on a guard
};

// An operand as the translator sees it.
struct Opd {
    bool Ok = false;        // a typed handler can take it
    bool IsConst = false;
    TPSTypeRec* Type = nullptr;  // the value's type (after following, when asked)
    uint8_t Mode = ModeNone;
    int64_t Payload = 0;
    PathDraft Path;         // Mode == ModePath
    bool Guarded = false;   // Type rests on a guard
    int32_t LocalSlot = -1; // kind 0 naming a local slot (before following)
    // Kind 0 naming a pointer item, not followed: what is known of it.
    bool PointerItem = false;
    TPSTypeRec* Target = nullptr;
    uint8_t Know = KnowNone;
};

// Pointer temporaries a fused group keeps to itself: slot -> the path it holds.
using Virtuals = std::map<uint32_t, PathDraft>;

struct VarLoc {
    enum Where : uint8_t { Missing, Global, Local, Param } W = Missing;
    TPSTypeRec* Type = nullptr;
    uint8_t Mode = ModeNone;  // of the item's data
    int64_t Payload = 0;
    uint32_t Slot = 0;
    TPSTypeRec* Target = nullptr;
    uint8_t Know = KnowNone;
    bool NonOwner = false;
};

// A path's base that follows a pointer item whose target is known: the
// item's data, dereferenced, guarded by the target's type token when the
// target type rests on a guard.
void SetPointerBase(PathDraft& path, const VarLoc& l) {
    path.BaseMode = l.Mode;
    path.BasePayload = l.Payload;
    path.BaseDeref = true;
    path.BaseToken = l.Know == KnowGuarded ? l.Target->Token() : 0;
    path.Guarded = l.Know == KnowGuarded;
}

struct ParamAbs {
    bool Present = false;
    TPSTypeRec* Type = nullptr;
    int32_t ItemOffset = 0;
    TPSTypeRec* Target = nullptr;
    uint8_t Know = KnowNone;
    bool Written = false;  // a pointer instruction writes the slot
};

struct Ins {
    Instruction I;
    uint32_t Pos = 0, End = 0;
    bool Decoded = false;
};

class Translator {
public:
    Translator(TPSExec& exec, TPSInternalProcRec& proc, uint32_t base) : x_(exec), proc_(proc), base_(base) {}
    std::unique_ptr<TranslatedProc> Run();

private:
    // decoding and analysis
    void decode();
    void readParams();
    void analyse();
    void transfer(uint32_t i, const AbsState& in, std::vector<std::pair<uint32_t, AbsState>>& out);
    uint32_t opOfPosition(uint32_t pos) const { return pos < opAt_.size() ? opAt_[pos] : NoOp; }

    // operands
    std::vector<uint32_t> itemOffsets(const AbsState& st) const;
    VarLoc locate(uint32_t number, const AbsState& st, const std::vector<uint32_t>& offsets) const;
    Opd analyse(const InstrOperand& o, const AbsState& st, const std::vector<uint32_t>& offsets, bool follow,
                const Virtuals* virtuals = nullptr);
    bool constant(const InstrOperand& o, Opd& out);
    // The index of a selection: a constant, or a variable read as an index.
    struct IndexRef {
        bool Const = true;
        uint32_t Value = 0;  // the constant
        uint8_t Mode = ModeNone;
        int64_t Payload = 0;
        uint8_t Kind = 0;    // U8, S8, U16, S16, U32 or S32
        uint32_t Bias = 0;
    };
    bool addStep(PathDraft& path, TPSTypeRec*& type, const IndexRef& index);
    void place(FastOp& op, int which, Opd& o);

    // ops
    FastOp plainOp(uint32_t i);
    bool selectHandler(uint32_t i, const AbsState& st, Opd* opds, FastOp& op);
    bool selectCompare(uint8_t comparison, Opd& result, Opd& left, Opd& right, FastOp& op, bool storeResult);
    uint32_t jumpTarget(uint32_t i);
    void fuse();
    bool fuseAt(uint32_t i, FastOp& op);
    bool fuseLoopTest(uint32_t i, FastOp& op);
    bool matchChains(uint32_t& j, Virtuals& virtuals, std::vector<uint32_t>& chainSlots);
    bool matchChain(uint32_t& j, Virtuals& virtuals, uint32_t& slot);
    bool known(uint32_t j) const { return j < ins_.size() && states_[j].State == AbsState::Known && ins_[j].Decoded; }
    bool isPopOf(uint32_t j, uint32_t slot) const;
    // Whether an operand of an op being built is a value, or a path of
    // shape PathStatic32 (paths are still named by index).
    static bool isValue(uint8_t mode) { return mode == ModeAbs || mode == ModeFrame; }
    bool isStatic32(uint8_t mode, int64_t payload) const {
        return mode == ModePath && t_->Paths[size_t(payload)].Shape == PathStatic32;
    }
    uint32_t callSite(uint32_t call, uint32_t pops);
    uint32_t popsAfter(uint32_t call) const;
    void shapes();
    void link();

    TPSExec& x_;
    TPSInternalProcRec& proc_;
    uint32_t base_;
    std::unique_ptr<TranslatedProc> t_;
    std::vector<CodeTypeInfo> types_;
    std::vector<Ins> ins_;
    std::vector<uint32_t> opAt_;
    std::vector<AbsState> states_;
    std::vector<ParamAbs> params_;
    std::vector<uint32_t> stubs_;  // positions of jump targets that start no instruction
    TPSTypeRec* pointerType_ = nullptr;
};

std::unique_ptr<TranslatedProc> Translator::Run() {
    t_ = std::make_unique<TranslatedProc>();
    t_->Proc = &proc_;
    pointerType_ = x_.FindTypeByBaseType(BaseTypePointer);
    types_.reserve(x_.TypeCount());
    for (uint32_t n = 0; n < x_.TypeCount(); ++n) {
        TPSTypeRec* t = x_.GetTypeRecord(n);
        types_.push_back({t->BaseType, t->BaseType == BaseTypeSet ? static_cast<TPSTypeRec_Set*>(t)->ByteSize : 0});
    }
    decode();
    readParams();
    analyse();
    const uint32_t n = uint32_t(ins_.size());
    t_->Plain.reserve(n + 1);
    for (uint32_t i = 0; i < n; ++i) t_->Plain.push_back(plainOp(i));
    t_->Fast = t_->Plain;
    fuse();
    // The op at the body's end, then the stubs for odd jump targets.
    FastOp end;
    end.Pos = proc_.Length();
    t_->Plain.push_back(end);
    t_->Fast.push_back(end);
    for (uint32_t pos : stubs_) {
        FastOp stub;
        stub.Pos = pos;
        t_->Plain.push_back(stub);
        t_->Fast.push_back(stub);
    }
    shapes();
    t_->OpAt = std::move(opAt_);
    link();
    return std::move(t_);
}

// Paths are named by index while the translation grows; the ops then get
// their addresses (the vectors do not change any more).
void Translator::link() {
    for (FastPath& p : t_->Paths) p.Steps = t_->Steps.data() + p.FirstStep;
    auto fix = [this](uint8_t mode, int64_t& payload) {
        if (mode == ModePath) payload = int64_t(reinterpret_cast<intptr_t>(&t_->Paths[size_t(payload)]));
    };
    for (std::vector<FastOp>* ops : {&t_->Plain, &t_->Fast})
        for (FastOp& op : *ops) {
            fix(op.MA, op.A);
            fix(op.MB, op.B);
            fix(op.MC, op.C);
            if (op.H == FhCall || op.H == FhPushVarCall)
                op.B = int64_t(reinterpret_cast<intptr_t>(&t_->Calls[size_t(op.B)]));
        }
}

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
            // The byte interpreter reports what is wrong here; nothing after
            // it is an instruction the fast tier knows.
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
    if (base_ == NoStackBase || count == 0) return;
    TPSStack& stack = x_.RunStack();
    PPSVariant ra = stack.ValueAt(base_);
    if (!ra) return;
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
        pa.ItemOffset = int32_t(offset - int64_t(StackItemSizeFor(12)));
        if (IsPointer(pa.Type)) {
            PointerFields f = ReadPointerValue(ItemData(item));
            pa.Target = f.TargetType;
            pa.Know = f.TargetType ? KnowProven : KnowNone;
        }
    }
    // A slot that a pointer instruction rewrites keeps only a guarded target.
    for (const Ins& in : ins_) {
        if (!in.Decoded || (in.I.Op != OpSetPointer && in.I.Op != OpSetPointerToCopy)) continue;
        const InstrOperand& o = in.I.Operands[0];
        if (o.Kind != OperandVariable || IsGlobalVarNumber(o.Number)) continue;
        int32_t off = int32_t(StackVarOffset(o.Number));
        if (off < 0 && uint32_t(-off) <= count) {
            ParamAbs& pa = params_[uint32_t(-off) - 1];
            pa.Written = true;
            if (pa.Know == KnowProven) pa.Know = KnowGuarded;
        }
    }
}

// ---- abstract interpretation ---------------------------------------------------------------

void Translator::analyse() {
    const uint32_t n = uint32_t(ins_.size());
    states_.assign(n, AbsState{});
    if (n == 0) return;
    std::vector<uint32_t> work;
    std::vector<bool> queued(n, false);
    auto push = [&](uint32_t i, const AbsState& s) {
        if (i >= n) return;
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
        for (auto& [succ, s] : out) push(succ, s);
    }
}

// The successors of instruction i with the frame's shape after it.
void Translator::transfer(uint32_t i, const AbsState& in, std::vector<std::pair<uint32_t, AbsState>>& out) {
    const Ins& ins = ins_[i];
    if (!ins.Decoded) return;
    if (in.State == AbsState::Conflict) {
        // Whatever follows an unproven shape is unproven as well.
        const uint32_t next = i + 1;
        switch (ins.I.Op) {
            case OpReturn: case OpPopExceptionHandler: return;
            default: break;
        }
        if (ins.I.Op != OpGoto && ins.I.Op != OpPopGoto && ins.I.Op != OpPop2Goto) out.push_back({next, in});
        uint32_t target = NoOp;
        if (ins.I.Op == OpGoto || ins.I.Op == OpCondGoto || ins.I.Op == OpCondNotGoto || ins.I.Op == OpFlagGoto ||
            ins.I.Op == OpPopGoto || ins.I.Op == OpPop2Goto)
            target = opOfPosition(JumpTarget(ins.End, ins.I.Words[0]));
        if (target != NoOp) out.push_back({target, in});
        return;
    }
    const std::vector<uint32_t> offsets = itemOffsets(in);
    AbsState s = in;
    auto next = [&] { out.push_back({i + 1, s}); };
    auto jumpTo = [&](const AbsState& st) {
        uint32_t target = opOfPosition(JumpTarget(ins.End, ins.I.Words[0]));
        if (target != NoOp) out.push_back({target, st});
    };
    auto pushSlot = [&](AbsSlot slot) { s.Slots.push_back(slot); };
    auto afterCall = [&] {
        for (AbsSlot& slot : s.Slots)
            if (slot.Know == KnowProven) slot.Know = KnowGuarded;
    };
    switch (ins.I.Op) {
        case OpAssign: case OpCalculate: case OpCompare: case OpBooleanNot: case OpNegate:
        case OpIntegerNot: case OpSetFlag: case OpInc: case OpDec: case OpNop:
            next();
            return;
        case OpPush: {
            Opd o = analyse(ins.I.Operands[0], in, offsets, true);
            if (!o.Type || IsPointer(o.Type)) {
                s.State = AbsState::Conflict;
                s.Slots.clear();
            } else {
                pushSlot({o.Type});
            }
            next();
            return;
        }
        case OpPushVar: {
            if (!pointerType_) return;
            Opd o = analyse(ins.I.Operands[0], in, offsets, true);
            AbsSlot slot{pointerType_};
            slot.NonOwner = true;
            if (o.Ok && !o.IsConst && o.Type && !IsPointer(o.Type)) {
                slot.Target = o.Type;
                slot.Know = o.Guarded ? KnowGuarded : KnowProven;
            }
            pushSlot(slot);
            next();
            return;
        }
        case OpPop:
            if (s.Slots.empty()) return;  // fails
            s.Slots.pop_back();
            next();
            return;
        case OpCall: case OpCallVar:
            afterCall();
            next();
            return;
        case OpGoto: jumpTo(s); return;
        case OpCondGoto: case OpCondNotGoto: case OpFlagGoto:
            next();
            jumpTo(s);
            return;
        case OpReturn: return;
        case OpPushType: {
            TPSTypeRec* t = x_.GetTypeRecord(ins.I.Words[0]);
            if (!t) return;  // fails
            AbsSlot slot{t};
            slot.NonOwner = IsPointer(t);
            pushSlot(slot);
            next();
            return;
        }
        case OpSetPointer: case OpSetPointerToCopy: {
            const InstrOperand& p = ins.I.Operands[0];
            if (p.Kind == OperandVariable && !IsGlobalVarNumber(p.Number)) {
                int32_t off = int32_t(StackVarOffset(p.Number));
                if (off >= 1 && uint32_t(off) <= s.Slots.size()) {
                    AbsSlot& slot = s.Slots[uint32_t(off) - 1];
                    if (!IsPointer(slot.Type)) return;  // fails
                    Opd src = analyse(ins.I.Operands[1], in, offsets, false);
                    slot.Target = nullptr;
                    slot.Know = KnowNone;
                    if (src.Ok && !src.IsConst) {
                        if (src.PointerItem) {
                            if (ins.I.Op == OpSetPointer) {
                                slot.Target = src.Target;
                                slot.Know = src.Know;
                            } else if (src.Target) {
                                // A copy of the target, of the target's type.
                                slot.Target = src.Target;
                                slot.Know = KnowGuarded;
                            }
                        } else if (src.Type && !IsPointer(src.Type)) {
                            slot.Target = src.Type;
                            slot.Know = src.Guarded ? KnowGuarded : KnowProven;
                        }
                    }
                    if (ins.I.Op == OpSetPointerToCopy) slot.NonOwner = false;
                    else if (!slot.NonOwner) slot.Know = std::min<uint8_t>(slot.Know, KnowGuarded);
                }
            }
            next();
            return;
        }
        case OpPushExceptionHandler: {
            // The byte interpreter enters the blocks and the end with the
            // run stack trimmed to its size at the try.
            for (uint32_t w = 0; w < 4; ++w) {
                uint32_t word = ins.I.Words[w];
                if (word == NoHandlerPosition) continue;
                uint32_t target = opOfPosition(ins.End + word);
                if (target != NoOp) out.push_back({target, s});
            }
            next();
            return;
        }
        case OpPopExceptionHandler: return;
        case OpPopGoto: case OpPop2Goto: {
            uint32_t count = ins.I.Op == OpPopGoto ? 1 : 2;
            if (s.Slots.size() < count) {
                // Pops below the frame: nothing after it is proven.
                s.State = AbsState::Conflict;
                s.Slots.clear();
            } else {
                s.Slots.resize(s.Slots.size() - count);
            }
            jumpTo(s);
            return;
        }
    }
}

// ---- operands ------------------------------------------------------------------------------

std::vector<uint32_t> Translator::itemOffsets(const AbsState& st) const {
    std::vector<uint32_t> offsets;
    offsets.reserve(st.Slots.size() + 1);
    uint32_t at = 0;
    for (const AbsSlot& slot : st.Slots) {
        offsets.push_back(at);
        at += ItemSize(slot.Type);
    }
    offsets.push_back(at);
    return offsets;
}

VarLoc Translator::locate(uint32_t number, const AbsState& st, const std::vector<uint32_t>& offsets) const {
    VarLoc l;
    if (IsGlobalVarNumber(number)) {
        PPSVariant item = x_.GetGlobalVarItem(number);
        if (!item || !item->FType) return l;
        l.W = VarLoc::Global;
        l.Type = item->FType;
        l.Mode = ModeAbs;
        l.Payload = int64_t(reinterpret_cast<intptr_t>(ItemData(item)));
        l.Slot = number;
        if (IsPointer(l.Type)) {
            // A host may point it elsewhere between runs: guarded.
            PointerFields f = ReadPointerValue(ItemData(item));
            l.Target = f.TargetType;
            l.Know = f.TargetType ? KnowGuarded : KnowNone;
        }
        return l;
    }
    int32_t off = int32_t(StackVarOffset(number));
    if (off >= 1) {
        uint32_t k = uint32_t(off) - 1;
        if (k >= st.Slots.size()) return l;
        const AbsSlot& slot = st.Slots[k];
        l.W = VarLoc::Local;
        l.Type = slot.Type;
        l.Mode = ModeFrame;
        l.Payload = int64_t(offsets[k]) + int64_t(sizeof(TPSVariant));
        l.Slot = k;
        l.Target = slot.Target;
        l.Know = slot.Know;
        l.NonOwner = slot.NonOwner;
        return l;
    }
    if (off == 0) return l;  // the return address
    uint32_t p = uint32_t(-off) - 1;
    if (p >= params_.size() || !params_[p].Present) return l;
    const ParamAbs& pa = params_[p];
    l.W = VarLoc::Param;
    l.Type = pa.Type;
    l.Mode = ModeFrame;
    l.Payload = int64_t(pa.ItemOffset) + int64_t(sizeof(TPSVariant));
    l.Slot = p;
    l.Target = pa.Target;
    l.Know = pa.Know;
    return l;
}

bool Translator::constant(const InstrOperand& o, Opd& out) {
    TPSTypeRec* t = x_.GetTypeRecord(o.Number);
    if (!t) return false;
    const std::string& d = o.Data;
    const size_t size = std::max<size_t>(t->RealSize, 8);
    auto block = std::make_unique<uint8_t[]>(size);
    std::memset(block.get(), 0, size);
    switch (t->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeAChar: case BaseTypeU16: case BaseTypeS16:
        case BaseTypeWChar: case BaseTypeU32: case BaseTypeS32: case BaseTypeSingle: case BaseTypeDouble:
        case BaseTypeS64: case BaseTypeCurrency: case BaseTypeExtended: case BaseTypeSet:
            if (d.size() != t->RealSize) return false;
            std::memcpy(block.get(), d.data(), d.size());
            break;
        case BaseTypeProcPtr: {
            if (d.size() != 4) return false;
            std::memcpy(block.get(), d.data(), 4);  // the method words stay 0
            break;
        }
        case BaseTypeAString: {
            if (d.size() < 4) return false;
            StrHandle h = StrCreate(std::string_view(d).substr(4));
            t_->Strings.push_back(h);
            StoreValue<StrHandle>(block.get(), h);
            break;
        }
        case BaseTypeWString: {
            if (d.size() < 4) return false;
            std::u16string w((d.size() - 4) / 2, u'\0');
            for (size_t i = 0; i < w.size(); ++i)
                w[i] = char16_t(uint8_t(d[4 + 2 * i]) | uint8_t(d[5 + 2 * i]) << 8);
            WStrHandle h = WStrCreate(w);
            t_->WideStrings.push_back(h);
            StoreValue<WStrHandle>(block.get(), h);
            break;
        }
        default:
            // PChar constants make texts the executer keeps: the byte
            // interpreter makes them.
            return false;
    }
    out.Ok = true;
    out.IsConst = true;
    out.Type = t;
    out.Mode = ModeAbs;
    out.Payload = int64_t(reinterpret_cast<intptr_t>(block.get()));
    t_->Constants.push_back(std::move(block));
    return true;
}

// One selection on a path whose current type is `type`.
bool Translator::addStep(PathDraft& path, TPSTypeRec*& type, const IndexRef& ix) {
    PathStep step;
    const bool constIndex = ix.Const;
    const uint32_t index = ix.Value;
    if (!constIndex) {
        if (!IsTruthType(ix.Kind)) return false;  // the index kinds: U8, S8, U16, S16, U32, S32
        step.IndexMode = ix.Mode;
        step.IndexPayload = ix.Payload;
        step.IndexKind = ix.Kind;
        step.Bias = ix.Bias;
    }
    switch (type->BaseType) {
        case BaseTypeRecord: {
            auto* rec = static_cast<TPSTypeRec_Record*>(type);
            if (!constIndex || index >= rec->FieldCount()) return false;
            step.Kind = StepOffset;
            step.Offset = rec->FieldOffset(index);
            type = rec->FieldType(index);
            break;
        }
        case BaseTypeStaticArray: {
            auto* arr = static_cast<TPSTypeRec_StaticArray*>(type);
            if (!arr->ArrayType) return false;
            if (constIndex) {
                if (index >= arr->Size) return false;
                step.Kind = StepOffset;
                step.Offset = uint32_t(uint64_t(index) * arr->ArrayType->RealSize);
            } else {
                step.Kind = StepStatic;
                step.Count = arr->Size;
                step.ElemSize = arr->ArrayType->RealSize;
            }
            type = arr->ArrayType;
            break;
        }
        case BaseTypeDynamicArray: {
            auto* arr = static_cast<TPSTypeRec_Array*>(type);
            if (!arr->ArrayType) return false;
            step.Kind = StepDynamic;
            step.Offset = constIndex ? index : 0;
            step.ElemSize = arr->ArrayType->RealSize;
            type = arr->ArrayType;
            break;
        }
        default: return false;
    }
    if (step.Kind == StepOffset && !path.Steps.empty() && path.Steps.back().Kind == StepOffset)
        path.Steps.back().Offset += step.Offset;
    else
        path.Steps.push_back(step);
    return true;
}

Opd Translator::analyse(const InstrOperand& o, const AbsState& st, const std::vector<uint32_t>& offsets, bool follow,
                        const Virtuals* virtuals) {
    Opd r;
    if (o.Kind == OperandConstant) {
        if (!constant(o, r)) r = Opd{};
        return r;
    }
    VarLoc l = locate(o.Number, st, offsets);
    if (l.W == VarLoc::Missing) return r;
    const bool isVirtual = virtuals && l.W == VarLoc::Local && virtuals->count(l.Slot);
    PathDraft path;
    TPSTypeRec* type = nullptr;
    if (o.Kind == OperandVariable) {
        r.LocalSlot = l.W == VarLoc::Local ? int32_t(l.Slot) : -1;
        if (isVirtual) {
            if (!follow) return r;
            path = virtuals->at(l.Slot);
            type = path.Type;
        } else if (!IsPointer(l.Type)) {
            r.Ok = true;
            r.Type = l.Type;
            r.Mode = l.Mode;
            r.Payload = l.Payload;
            return r;
        } else if (!follow) {
            r.Ok = true;
            r.Type = l.Type;
            r.Mode = l.Mode;
            r.Payload = l.Payload;
            r.PointerItem = true;
            r.Target = l.Target;
            r.Know = l.Know;
            return r;
        } else {
            if (l.Know == KnowNone || !l.Target) return r;
            if (l.Know == KnowProven && l.Mode == ModeFrame) {
                r.Ok = !IsPointer(l.Target);
                r.Type = l.Target;
                r.Mode = ModeDeref;
                r.Payload = l.Payload;
                return r;
            }
            SetPointerBase(path, l);
            type = l.Target;
        }
    } else {
        // An element: the variable (through its pointer) and one selection.
        if (isVirtual) {
            path = virtuals->at(l.Slot);
            type = path.Type;
        } else if (IsPointer(l.Type)) {
            if (l.Know == KnowNone || !l.Target) return r;
            SetPointerBase(path, l);
            type = l.Target;
        } else {
            path.BaseMode = l.Mode;
            path.BasePayload = l.Payload;
            type = l.Type;
        }
        IndexRef ix;
        ix.Value = o.Index;
        if (o.Kind == OperandVariableIndex) {
            VarLoc index = locate(o.Index, st, offsets);
            if (index.W == VarLoc::Missing || IsPointer(index.Type)) return r;
            if (virtuals && index.W == VarLoc::Local && virtuals->count(index.Slot)) return r;
            ix.Const = false;
            ix.Mode = index.Mode;
            ix.Payload = index.Payload;
            ix.Kind = index.Type->BaseType;
        }
        if (!addStep(path, type, ix)) return r;
        if (follow && IsPointer(type)) return r;
    }
    if (!type) return r;
    path.Type = type;
    r.Ok = true;
    r.Type = type;
    r.Guarded = path.Guarded;
    // A path that only adds offsets to a value is that value's address.
    if (!path.BaseDeref && (path.Steps.empty() || (path.Steps.size() == 1 && path.Steps[0].Kind == StepOffset))) {
        r.Mode = path.BaseMode;
        r.Payload = path.BasePayload + (path.Steps.empty() ? 0 : int64_t(path.Steps[0].Offset));
        return r;
    }
    r.Mode = ModePath;
    r.Path = std::move(path);
    return r;
}

// Puts operand `o` into field A (0), B (1) or C (2) of the op.
void Translator::place(FastOp& op, int which, Opd& o) {
    uint8_t mode = o.Mode;
    int64_t payload = o.Payload;
    if (mode == ModePath) {
        FastPath p;
        p.BaseMode = o.Path.BaseMode;
        p.BaseDeref = o.Path.BaseDeref;
        p.BaseToken = o.Path.BaseToken;
        p.BasePayload = o.Path.BasePayload;
        p.FirstStep = uint32_t(t_->Steps.size());
        uint32_t pending = 0;
        for (PathStep step : o.Path.Steps) {
            if (step.Kind == StepOffset) {
                pending += step.Offset;
                continue;
            }
            step.PreOffset = pending;
            pending = 0;
            t_->Steps.push_back(step);
        }
        p.StepCount = uint32_t(t_->Steps.size()) - p.FirstStep;
        p.Tail = pending;
        // A shape with a straight-line evaluator: index variables of 32 bits.
        bool indexes32 = p.StepCount > 0, allStatic = true;
        for (uint32_t k = p.FirstStep; k < t_->Steps.size(); ++k) {
            const PathStep& step = t_->Steps[k];
            if (step.IndexMode == ModeNone || (step.IndexKind != BaseTypeS32 && step.IndexKind != BaseTypeU32))
                indexes32 = false;
            if (step.Kind != StepStatic) allStatic = false;
        }
        if (indexes32 && allStatic) {
            p.Shape = PathStatic32;
            p.Fold = p.Tail;
            for (uint32_t k = p.FirstStep; k < t_->Steps.size(); ++k) p.Fold += t_->Steps[k].PreOffset;
        }
        else if (indexes32 && p.StepCount == 1) p.Shape = PathDynamic32;
        payload = int64_t(t_->Paths.size());
        t_->Paths.push_back(p);
    }
    switch (which) {
        case 0: op.MA = mode; op.A = payload; break;
        case 1: op.MB = mode; op.B = payload; break;
        default: op.MC = mode; op.C = payload; break;
    }
}

// ---- plain ops ----------------------------------------------------------------------------------

uint32_t Translator::jumpTarget(uint32_t i) {
    const Ins& ins = ins_[i];
    uint32_t pos = JumpTarget(ins.End, ins.I.Words[0]);
    uint32_t op = opOfPosition(pos);
    if (op != NoOp) return op;
    // A position inside an instruction or beyond the body: a stub hands it
    // to the byte interpreter. Stubs follow the instruction ops and the end op.
    const uint32_t firstStub = uint32_t(ins_.size()) + 1;
    if (pos == proc_.Length()) return uint32_t(ins_.size());
    for (size_t s = 0; s < stubs_.size(); ++s)
        if (stubs_[s] == pos) return firstStub + uint32_t(s);
    stubs_.push_back(pos);
    return firstStub + uint32_t(stubs_.size() - 1);
}

FastOp Translator::plainOp(uint32_t i) {
    const Ins& ins = ins_[i];
    FastOp op;
    op.Pos = ins.Pos;
    if (!known(i)) return op;
    const AbsState& st = states_[i];
    const std::vector<uint32_t> offsets = itemOffsets(st);
    Opd opds[3];
    const OpcodeInfo& info = OpcodeInfoOf(ins.I.Op);
    size_t operand = 0;
    for (size_t f = 0; f < info.FieldCount; ++f) {
        if (info.Fields[f] != FldOperand) continue;
        // Pointer instructions address the pointer items themselves.
        bool follow = !(ins.I.Op == OpSetPointer || ins.I.Op == OpSetPointerToCopy);
        opds[operand] = analyse(ins.I.Operands[operand], st, offsets, follow);
        ++operand;
    }
    FastOp chosen = op;
    if (selectHandler(i, st, opds, chosen)) return chosen;
    return op;
}

bool Translator::selectCompare(uint8_t comparison, Opd& result, Opd& left, Opd& right, FastOp& op, bool storeResult) {
    if (comparison > CompareEqual) return false;
    if (!left.Ok || !right.Ok) return false;
    if (storeResult && (!result.Ok || result.IsConst || !IsTruthType(result.Type->BaseType))) return false;
    const uint8_t lt = left.Type->BaseType, rt = right.Type->BaseType;
    const uint8_t lk = IntKindOf(lt), rk = IntKindOf(rt);
    uint16_t h;
    uint8_t flags = 0;
    if (lk && rk && lt != BaseTypeAChar && lt != BaseTypeWChar) {
        switch (lt) {
            case BaseTypeU8: case BaseTypeU16: case BaseTypeU32: h = FhCmp32; break;
            case BaseTypeS8: case BaseTypeS16: h = FhCmp32; flags = FlagSigned; break;
            case BaseTypeS32:
                // An S64 right compares in 64 bits.
                if (rk == BaseTypeS64) return false;
                h = FhCmp32;
                flags = FlagSigned;
                break;
            default: h = FhCmp64; break;
        }
    } else if ((lt == BaseTypeAChar && rt == BaseTypeAChar) || (lt == BaseTypeWChar && rt == BaseTypeWChar)) {
        h = FhCmp32;  // one-character texts compare by code
    } else if (IsFloat(lt) && (IsFloat(rt) || IsPlainInt(rt))) {
        h = FhCmpFloat;
    } else if (lt == BaseTypeAString && rt == BaseTypeAString) {
        h = FhCmpStr;
    } else {
        return false;
    }
    op.H = h;
    op.Sub = comparison;
    if (h == FhCmp32 && (lk == BaseTypeU32 || lk == BaseTypeS32) && (rk == BaseTypeU32 || rk == BaseTypeS32))
        flags |= FlagWide32;
    op.Flags = flags;
    if (h == FhCmpFloat)
        op.Aux = uint32_t(lt) | uint32_t(rt) << 8;
    else
        op.Aux = uint32_t(lk ? lk : IntKindOf(lt)) | uint32_t(rk ? rk : IntKindOf(rt)) << 8;
    if (storeResult) {
        op.Aux |= WidthOf(IntKindOf(result.Type->BaseType)) << 16;
        place(op, 0, result);
    }
    place(op, 1, left);
    place(op, 2, right);
    return true;
}

// Picks the typed handler of instruction i for its operands; false leaves
// it to the byte interpreter.
bool Translator::selectHandler(uint32_t i, const AbsState& st, Opd* o, FastOp& op) {
    const Ins& ins = ins_[i];
    const Instruction& I = ins.I;
    switch (I.Op) {
        case OpNop: op.H = FhNop; return true;
        case OpGoto: op.H = FhGoto; op.Target = jumpTarget(i); return true;
        case OpFlagGoto: op.H = FhFlagGoto; op.Target = jumpTarget(i); return true;
        case OpCondGoto: case OpCondNotGoto:
            if (!o[0].Ok || !IsTruthType(o[0].Type->BaseType)) return false;
            op.H = FhCondGoto;
            op.Sub = I.Op == OpCondGoto ? 1 : 0;
            op.Aux = WidthOf(IntKindOf(o[0].Type->BaseType));
            op.Target = jumpTarget(i);
            place(op, 0, o[0]);
            return true;
        case OpSetFlag:
            if (!o[0].Ok || !IsTruthType(o[0].Type->BaseType)) return false;
            op.H = FhSetFlag;
            op.Sub = I.Words[0] ? 1 : 0;
            op.Aux = WidthOf(IntKindOf(o[0].Type->BaseType));
            place(op, 0, o[0]);
            return true;
        case OpPushType: {
            TPSTypeRec* t = x_.GetTypeRecord(I.Words[0]);
            if (!t) return false;
            op.H = FhPushType;
            op.A = int64_t(reinterpret_cast<intptr_t>(t));
            op.Aux = ItemSize(t);
            op.Aux2 = t->RealSize;
            return true;
        }
        case OpPop:
            if (st.Slots.empty()) return false;
            op.H = NeedsFinalising(st.Slots.back()) ? FhPopFinal : FhPop;
            return true;
        case OpPopGoto: case OpPop2Goto: {
            uint32_t count = I.Op == OpPopGoto ? 1 : 2;
            if (st.Slots.size() < count) return false;
            op.H = FhPopGoto;
            op.Sub = uint8_t(count);
            for (uint32_t k = 0; k < count; ++k)
                if (NeedsFinalising(st.Slots[st.Slots.size() - 1 - k])) op.Flags |= FlagFinal;
            op.Target = jumpTarget(i);
            return true;
        }
        case OpPushVar:
            if (!pointerType_ || !o[0].Ok || o[0].IsConst || IsPointer(o[0].Type)) return false;
            op.H = FhPushVar;
            place(op, 0, o[0]);
            op.C = int64_t(reinterpret_cast<intptr_t>(pointerType_));
            op.Aux = o[0].Type->Token();
            return true;
        case OpSetPointer: {
            // Only a local pointer item whose owner flag is known clear.
            if (!o[0].Ok || o[0].LocalSlot < 0 || !o[0].PointerItem) return false;
            if (!st.Slots[uint32_t(o[0].LocalSlot)].NonOwner) return false;
            if (!o[1].Ok || o[1].IsConst) return false;
            place(op, 0, o[0]);
            if (o[1].PointerItem) {
                if (o[1].Mode != ModeAbs && o[1].Mode != ModeFrame) return false;
                op.H = FhSetPtrCopy;
                place(op, 1, o[1]);
                return true;
            }
            if (IsPointer(o[1].Type)) return false;
            op.H = FhSetPtr;
            place(op, 1, o[1]);
            op.Aux = o[1].Type->Token();
            return true;
        }
        case OpAssign: {
            Opd& d = o[0];
            Opd& s = o[1];
            if (!d.Ok || !s.Ok || d.IsConst) return false;
            const uint8_t dt = d.Type->BaseType, srt = s.Type->BaseType;
            const uint8_t dk = IntKindOf(dt), sk = IntKindOf(srt);
            if (dk && sk) {
                uint32_t w = WidthOf(dk);
                if (w == WidthOf(sk) || (w < WidthOf(sk))) {
                    // The same width, or a narrower destination: the low bytes.
                    op.H = w == 1 ? FhCopy1 : w == 2 ? FhCopy2 : w == 4 ? FhCopy4 : FhCopy8;
                } else {
                    op.H = FhAssignInt;
                    op.Sub = sk;
                    op.Aux = w;
                }
            } else if (IsFloat(dt) && (dt == srt || IsPlainInt(srt) || IsFloat(srt))) {
                if (dt == srt)
                    op.H = dt == BaseTypeSingle ? FhCopy4 : dt == BaseTypeDouble ? FhCopy8 : FhCopyExt;
                else {
                    op.H = FhAssignFloat;
                    op.Sub = srt;
                    op.Aux = dt;
                }
            } else if (dt == BaseTypeAString && srt == BaseTypeAString) {
                op.H = FhAssignStr;
            } else if (d.Type == s.Type && IsBitCopyable(d.Type) && d.Type->RealSize > 0) {
                op.H = FhCopyN;
                op.Aux = d.Type->RealSize;
            } else if (dt == BaseTypeCurrency && srt == BaseTypeCurrency) {
                op.H = FhCopy8;
            } else {
                return false;
            }
            place(op, 0, d);
            place(op, 1, s);
            return true;
        }
        case OpCalculate: {
            const uint8_t calc = uint8_t(I.Words[0]);
            Opd& d = o[0];
            Opd& s = o[1];
            if (!d.Ok || !s.Ok || d.IsConst) return false;
            const uint8_t dt = d.Type->BaseType, srt = s.Type->BaseType;
            if (!CalcAcceptsDestination(dt, calc)) return false;
            const uint8_t sk = IntKindOf(srt);
            op.Sub = calc;
            switch (dt) {
                case BaseTypeU32: case BaseTypeS32:
                    if (!sk || (sk == BaseTypeS64 && calc < CalcShl)) return false;
                    if (dt == BaseTypeS32) op.Flags = FlagSigned;
                    if ((sk == BaseTypeU32 || sk == BaseTypeS32) && calc == CalcAdd) op.H = FhCalcAdd32;
                    else if ((sk == BaseTypeU32 || sk == BaseTypeS32) && calc == CalcSub) op.H = FhCalcSub32;
                    else op.H = FhCalcInt32;
                    op.Aux = sk;
                    break;
                case BaseTypeU8: case BaseTypeU16: case BaseTypeS8: case BaseTypeS16:
                case BaseTypeAChar: case BaseTypeWChar:
                    if (!sk) return false;
                    op.H = FhCalcNarrow;
                    op.Aux = dt;
                    op.Aux2 = sk;
                    break;
                case BaseTypeS64:
                    if (!sk) return false;
                    op.H = FhCalcInt64;
                    op.Aux2 = sk;
                    break;
                case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
                    if (!IsPlainInt(srt) && !IsFloat(srt)) return false;
                    op.H = FhCalcFloat;
                    op.Aux = dt;
                    op.Aux2 = srt;
                    break;
                default: return false;
            }
            place(op, 0, d);
            place(op, 1, s);
            return true;
        }
        case OpCompare: return selectCompare(uint8_t(I.Words[0]), o[0], o[1], o[2], op, true) && !o[0].IsConst;
        case OpInc: case OpDec: case OpNegate: case OpBooleanNot: case OpIntegerNot: {
            if (!o[0].Ok || !IsPlainInt(o[0].Type->BaseType)) return false;
            if (o[0].IsConst) return false;  // the byte interpreter changes its copy or refuses it
            op.H = I.Op == OpInc || I.Op == OpDec ? FhIncDec
                   : I.Op == OpNegate             ? FhNegate
                   : I.Op == OpBooleanNot         ? FhBoolNot
                                                  : FhIntNot;
            op.Sub = I.Op == OpDec ? 1 : 0;
            op.Aux = WidthOf(o[0].Type->BaseType);
            place(op, 0, o[0]);
            return true;
        }
        case OpCall: {
            TPSProcRec* callee = x_.GetProcRecord(I.Words[0]);
            if (!callee) return false;
            op.H = callee->IsExternal() ? FhCallNative : FhCall;
            op.A = int64_t(reinterpret_cast<intptr_t>(callee));
            op.Aux = ins.End;
            op.Target = i + 1;
            if (op.H == FhCall) op.B = callSite(i, 0);
            return true;
        }
        case OpReturn:
            op.H = FhReturn;
            op.Aux = st.Slots.size();
            op.Aux2 = ins.End;
            op.Flags = 0;
            for (const AbsSlot& slot : st.Slots)
                if (NeedsFinalising(slot)) op.Flags |= FlagFinal;
            return true;
        default: return false;
    }
}

// ---- fused idioms ----------------------------------------------------------------------------

bool Translator::isPopOf(uint32_t j, uint32_t slot) const {
    return known(j) && ins_[j].I.Op == OpPop && states_[j].Slots.size() == slot + 1;
}

// The call site of call instruction `call` (a script procedure), whose
// caller pops `pops` items right after it; its index in Calls.
uint32_t Translator::callSite(uint32_t call, uint32_t pops) {
    CallSite cs;
    cs.Callee = static_cast<TPSInternalProcRec*>(x_.GetProcRecord(ins_[call].I.Words[0]));
    cs.CallerNo = proc_.ProcNo;
    cs.ReturnPos = ins_[call].End;
    cs.Pops = pops;
    cs.Resume = call + 1 + pops;
    const AbsState& st = states_[call];
    const std::vector<uint32_t> offsets = itemOffsets(st);
    // The callee's frame pointer lies past the return address pushed on
    // top of the caller's items.
    const int64_t calleeFp = int64_t(offsets.back()) + int64_t(StackItemSizeFor(12));
    for (size_t k = st.Slots.size(); k-- > 0;) {
        const AbsSlot& slot = st.Slots[k];
        ArgSlot a;
        a.Type = slot.Type;
        a.Offset = int32_t(int64_t(offsets[k]) - calleeFp);
        if (slot.Know == KnowProven && slot.Target) a.TargetToken = slot.Target->Token();
        cs.Below.push_back(a);
    }
    t_->Calls.push_back(std::move(cs));
    return uint32_t(t_->Calls.size() - 1);
}

// How many items that need no finalising the caller pops right after call
// instruction `call`, before anything else happens.
uint32_t Translator::popsAfter(uint32_t call) const {
    const uint32_t n = uint32_t(ins_.size());
    uint32_t j = call + 1;
    while (j < n && known(j) && t_->Plain[j].H == FhPop) ++j;
    // Where the caller goes on must be a proven point.
    return j < n && known(j) ? j - call - 1 : 0;
}

// A pointer temporary pushed, pointed at a variable and moved along by
// selections, as the compiler reaches an element:
//   pushtype <pointer>; setptr Lp, BASE
//   { setptr Lp, Lp[n] | pushtype <32-bit>; assign Li, I; [calc sub Li, K;] setptr Lp, Lp[Li]; pop }
// On success j is past the chain and the slot holds its path.
bool Translator::matchChain(uint32_t& j, Virtuals& virtuals, uint32_t& slot) {
    uint32_t k = j;
    if (!known(k) || ins_[k].I.Op != OpPushType) return false;
    TPSTypeRec* pt = x_.GetTypeRecord(ins_[k].I.Words[0]);
    if (!IsPointer(pt)) return false;
    slot = uint32_t(states_[k].Slots.size());
    ++k;
    // setptr Lp, BASE
    if (!known(k) || ins_[k].I.Op != OpSetPointer) return false;
    const Instruction& first = ins_[k].I;
    if (first.Operands[0] != VarOperand(LocalVarNumber(slot))) return false;
    {
        const AbsState& st = states_[k];
        const std::vector<uint32_t> offsets = itemOffsets(st);
        const InstrOperand& b = first.Operands[1];
        if (b.Kind == OperandConstant) return false;
        if (b.Kind == OperandVariable) {
            VarLoc l = locate(b.Number, st, offsets);
            if (l.W == VarLoc::Missing || (l.W == VarLoc::Local && virtuals.count(l.Slot))) return false;
            PathDraft path;
            path.BaseMode = l.Mode;
            path.BasePayload = l.Payload;
            if (IsPointer(l.Type)) {
                if (l.Know == KnowNone || !l.Target || IsPointer(l.Target)) return false;
                path.BaseDeref = true;
                path.BaseToken = l.Know == KnowGuarded ? l.Target->Token() : 0;
                path.Guarded = l.Know == KnowGuarded;
                path.Type = l.Target;
            } else {
                path.Type = l.Type;
            }
            virtuals[slot] = path;
        } else {
            Opd o = analyse(b, st, offsets, false, &virtuals);
            if (!o.Ok || IsPointer(o.Type)) return false;
            PathDraft path;
            if (o.Mode == ModePath) {
                path = o.Path;
            } else {
                path.BaseMode = o.Mode;
                path.BasePayload = o.Payload;
                path.Type = o.Type;
            }
            virtuals[slot] = path;
        }
    }
    ++k;
    const InstrOperand self = VarOperand(LocalVarNumber(slot));
    for (;;) {
        if (!known(k)) break;
        const Instruction& I = ins_[k].I;
        PathDraft& path = virtuals[slot];
        TPSTypeRec* type = path.Type;
        if (I.Op == OpSetPointer && I.Operands[0] == self && I.Operands[1].Kind == OperandConstantIndex &&
            I.Operands[1].Number == LocalVarNumber(slot)) {
            IndexRef ix;
            ix.Value = I.Operands[1].Index;
            if (!addStep(path, type, ix) || IsPointer(type)) return false;
            path.Type = type;
            ++k;
            continue;
        }
        // pushtype <32-bit>; assign Li, I; [calc sub Li, K]; setptr Lp, Lp[Li]; pop
        if (I.Op != OpPushType) break;
        TPSTypeRec* it = x_.GetTypeRecord(I.Words[0]);
        if (!it || (it->BaseType != BaseTypeU32 && it->BaseType != BaseTypeS32)) break;
        const uint32_t li = slot + 1;
        if (states_[k].Slots.size() != li) break;
        uint32_t m = k + 1;
        if (!known(m) || ins_[m].I.Op != OpAssign || ins_[m].I.Operands[0] != VarOperand(LocalVarNumber(li))) break;
        const AbsState& ast = states_[m];
        const std::vector<uint32_t> aoff = itemOffsets(ast);
        const InstrOperand& src = ins_[m].I.Operands[1];
        if (src.Kind != OperandVariable) break;
        VarLoc index = locate(src.Number, ast, aoff);
        if (index.W == VarLoc::Missing || IsPointer(index.Type) || !IntKindOf(index.Type->BaseType)) break;
        if (index.W == VarLoc::Local && index.Slot >= slot) break;
        ++m;
        uint32_t bias = 0;
        if (known(m) && ins_[m].I.Op == OpCalculate && ins_[m].I.Words[0] == CalcSub &&
            ins_[m].I.Operands[0] == VarOperand(LocalVarNumber(li)) && ins_[m].I.Operands[1].Kind == OperandConstant) {
            TPSTypeRec* kt = x_.GetTypeRecord(ins_[m].I.Operands[1].Number);
            if (!kt) break;
            uint8_t kk = IntKindOf(kt->BaseType);
            if (!kk || kk == BaseTypeS64) break;
            const std::string& d = ins_[m].I.Operands[1].Data;
            uint64_t raw = 0;
            std::memcpy(&raw, d.data(), std::min<size_t>(d.size(), 8));
            switch (kk) {
                case BaseTypeS8: bias = uint32_t(int32_t(int8_t(raw))); break;
                case BaseTypeS16: bias = uint32_t(int32_t(int16_t(raw))); break;
                case BaseTypeU8: bias = uint32_t(uint8_t(raw)); break;
                case BaseTypeU16: bias = uint32_t(uint16_t(raw)); break;
                default: bias = uint32_t(raw); break;
            }
            ++m;
        }
        if (!known(m) || ins_[m].I.Op != OpSetPointer || ins_[m].I.Operands[0] != self ||
            ins_[m].I.Operands[1] != VarIndexOperand(LocalVarNumber(slot), LocalVarNumber(li)))
            break;
        ++m;
        if (!isPopOf(m, li)) break;
        // The index as the element instruction reads it: the variable's
        // value converted to the 32-bit temporary (its low 32 bits, a
        // 64-bit value read in place), less the bias.
        IndexRef ix;
        ix.Const = false;
        ix.Mode = index.Mode;
        ix.Payload = index.Payload;
        ix.Kind = IntKindOf(index.Type->BaseType);
        if (ix.Kind == BaseTypeS64) ix.Kind = BaseTypeU32;
        ix.Bias = bias;
        if (!addStep(path, type, ix) || IsPointer(type)) return false;
        path.Type = type;
        k = m + 1;
    }
    j = k;
    return true;
}

bool Translator::matchChains(uint32_t& j, Virtuals& virtuals, std::vector<uint32_t>& chainSlots) {
    for (;;) {
        uint32_t k = j;
        uint32_t slot;
        Virtuals trial = virtuals;
        if (!matchChain(k, trial, slot)) return true;
        virtuals = std::move(trial);
        chainSlots.push_back(slot);
        j = k;
    }
}

bool Translator::fuseAt(uint32_t i, FastOp& op) {
    if (!known(i)) return false;
    const uint32_t startDepth = uint32_t(states_[i].Slots.size());
    uint32_t j = i;
    Virtuals virtuals;
    std::vector<uint32_t> chains;
    // A Boolean temporary for an if statement's test:
    //   pushtype R; <chains>; compare R, .. | assign R, X; <pops>; setflag R, inv; pop; flaggoto
    bool testTemp = false;
    uint32_t r = 0;
    if (known(j) && ins_[j].I.Op == OpPushType) {
        TPSTypeRec* t = x_.GetTypeRecord(ins_[j].I.Words[0]);
        if (t && IsTruthType(t->BaseType)) {
            testTemp = true;
            r = startDepth;
            ++j;
        }
    }
    matchChains(j, virtuals, chains);
    if (!known(j)) return false;
    const Instruction& consumer = ins_[j].I;
    const uint32_t consumerAt = j;
    const AbsState& cst = states_[j];
    const std::vector<uint32_t> coff = itemOffsets(cst);
    // The consumer's operands, the chain slots as paths.
    const OpcodeInfo& info = OpcodeInfoOf(consumer.Op);
    Opd opds[3];
    size_t operand = 0;
    uint32_t uses = 0;
    for (size_t f = 0; f < info.FieldCount; ++f) {
        if (info.Fields[f] != FldOperand) continue;
        const InstrOperand& o = consumer.Operands[operand];
        bool follow = !(consumer.Op == OpSetPointer || consumer.Op == OpSetPointerToCopy);
        for (uint32_t s : chains) {
            if (o.Kind != OperandConstant && o.Number == LocalVarNumber(s)) ++uses;
            if (o.Kind == OperandVariableIndex && o.Index == LocalVarNumber(s)) return false;
        }
        opds[operand] = analyse(o, cst, coff, follow, &virtuals);
        ++operand;
    }
    if (uses != chains.size()) return false;  // each chain is used exactly once
    ++j;
    for (size_t c = chains.size(); c-- > 0;) {
        if (!isPopOf(j, chains[c])) return false;
        ++j;
    }
    FastOp fused;
    if (testTemp) {
        // ... setflag R, inv; pop R; flaggoto T
        const InstrOperand rv = VarOperand(LocalVarNumber(r));
        if (!known(j) || ins_[j].I.Op != OpSetFlag || ins_[j].I.Operands[0] != rv) return false;
        const uint32_t invert = ins_[j].I.Words[0];
        if (!isPopOf(j + 1, r) || !known(j + 2) || ins_[j + 2].I.Op != OpFlagGoto) return false;
        if (consumer.Op == OpCompare) {
            if (consumer.Operands[0] != rv) return false;
            Opd none;
            if (!selectCompare(uint8_t(consumer.Words[0]), none, opds[1], opds[2], fused, false)) return false;
            fused.H = fused.H == FhCmp32 ? FhJumpCmp32 : fused.H == FhCmp64 ? FhJumpCmp64
                      : fused.H == FhCmpFloat ? FhJumpCmpFloat : FhJumpCmpStr;
        } else if (consumer.Op == OpAssign) {
            // R := X, then its truth: X an integer no wider than R.
            if (consumer.Operands[0] != rv || !opds[1].Ok) return false;
            TPSTypeRec* rt = x_.GetTypeRecord(ins_[i].I.Words[0]);
            uint8_t xk = IntKindOf(opds[1].Type->BaseType);
            if (!xk || WidthOf(xk) != WidthOf(IntKindOf(rt->BaseType))) return false;
            fused.H = FhJumpTrue;
            fused.Aux = WidthOf(xk);
            place(fused, 1, opds[1]);
        } else {
            return false;
        }
        // Jump when the flag (the result, inverted) is set.
        fused.Flags |= FlagSetJump | (invert ? 0 : FlagSense);
        if (fused.H == FhJumpCmp32 && (fused.Flags & FlagWide32) && fused.MA == ModeNone) {
            fused.H = isStatic32(fused.MB, fused.B) && isValue(fused.MC) ? FhJumpIfPath32 : FhJumpIf32;
        }
        fused.Target = jumpTarget(j + 2);
        j += 3;
    } else if (consumer.Op == OpCompare && !chains.empty()) {
        return false;  // handled below only with a branch
    } else if (chains.empty()) {
        // compare R, L, Rt; cond(not)goto R   (R a temporary that stays)
        if (consumer.Op != OpCompare || consumer.Operands[0].Kind != OperandVariable) return false;
        if (!known(j) || (ins_[j].I.Op != OpCondGoto && ins_[j].I.Op != OpCondNotGoto) ||
            ins_[j].I.Operands[0] != consumer.Operands[0])
            return false;
        if (!selectCompare(uint8_t(consumer.Words[0]), opds[0], opds[1], opds[2], fused, true)) return false;
        fused.H = fused.H == FhCmp32 ? FhJumpCmp32 : fused.H == FhCmp64 ? FhJumpCmp64
                  : fused.H == FhCmpFloat ? FhJumpCmpFloat : FhJumpCmpStr;
        if (ins_[j].I.Op == OpCondGoto) fused.Flags |= FlagSense;
        fused.Target = jumpTarget(j);
        j += 1;
    } else {
        // A use of the chains: the consumer's own handler on their paths.
        Opd copy[3] = {opds[0], opds[1], opds[2]};
        if (!selectHandler(consumerAt, cst, copy, fused)) return false;
        switch (fused.H) {
            case FhCondGoto: case FhSetFlag: case FhGoto: case FhFlagGoto: case FhCall: case FhCallNative:
            case FhReturn: case FhPopGoto: case FhPop: case FhPopFinal: case FhPushType:
                return false;
            default: break;
        }
        // An element read into a 32-bit value.
        if (((fused.H == FhAssignInt && fused.Aux == 4) || fused.H == FhCopy4) && isValue(fused.MA) &&
            isStatic32(fused.MB, fused.B)) {
            fused.Sub = fused.H == FhCopy4 ? uint8_t(BaseTypeU32) : fused.Sub;
            fused.H = FhLoadPath32;
        }
    }
    // Every instruction of the group is proven and straight-line.
    if (j - i < 2 || j - i > 255) return false;
    fused.Pos = ins_[i].Pos;
    fused.Skip = uint8_t(j - i);
    fused.Flags |= FlagFused;
    op = fused;
    return true;
}

// A loop's test, as the compiler writes for, while and repeat loops:
//   [pushtype <32-bit>; assign Lt, X; calc add|sub Lt, K;]   the bound, kept aside
//   compare R, V, Y; [pop Lt;] [inc|dec V;] cond(not)goto R
// R stays (the loop's Boolean); V and Y are 32-bit integers.
bool Translator::fuseLoopTest(uint32_t i, FastOp& op) {
    const uint32_t n = uint32_t(ins_.size());
    uint32_t j = i;
    bool computed = false;
    uint32_t k = 0;
    bool subtract = false;
    Opd boundX;
    uint32_t lt = 0;
    if (known(j) && ins_[j].I.Op == OpPushType && j + 2 < n && known(j + 1) && known(j + 2)) {
        TPSTypeRec* t = x_.GetTypeRecord(ins_[j].I.Words[0]);
        lt = uint32_t(states_[j].Slots.size());
        const InstrOperand top = VarOperand(LocalVarNumber(lt));
        const Instruction& as = ins_[j + 1].I;
        const Instruction& calc = ins_[j + 2].I;
        if (t && (t->BaseType == BaseTypeS32 || t->BaseType == BaseTypeU32) && as.Op == OpAssign &&
            as.Operands[0] == top && calc.Op == OpCalculate && (calc.Words[0] == CalcAdd || calc.Words[0] == CalcSub) &&
            calc.Operands[0] == top && calc.Operands[1].Kind == OperandConstant) {
            const std::vector<uint32_t> off = itemOffsets(states_[j + 1]);
            boundX = analyse(as.Operands[1], states_[j + 1], off, true);
            TPSTypeRec* kt = x_.GetTypeRecord(calc.Operands[1].Number);
            const std::string& d = calc.Operands[1].Data;
            if (boundX.Ok && boundX.Mode != ModeNone && boundX.LocalSlot != int32_t(lt) &&
                (boundX.Type->BaseType == BaseTypeS32 || boundX.Type->BaseType == BaseTypeU32) && kt &&
                (kt->BaseType == BaseTypeS32 || kt->BaseType == BaseTypeU32) && d.size() == 4) {
                std::memcpy(&k, d.data(), 4);
                subtract = calc.Words[0] == CalcSub;
                computed = true;
                j += 3;
            }
        }
    }
    if (!known(j) || ins_[j].I.Op != OpCompare) return false;
    const Instruction& cmp = ins_[j].I;
    if (cmp.Operands[0].Kind != OperandVariable) return false;
    if (computed && cmp.Operands[2] != VarOperand(LocalVarNumber(lt))) return false;
    const AbsState& cst = states_[j];
    const std::vector<uint32_t> coff = itemOffsets(cst);
    Opd r = analyse(cmp.Operands[0], cst, coff, true);
    Opd left = analyse(cmp.Operands[1], cst, coff, true);
    Opd right = computed ? boundX : analyse(cmp.Operands[2], cst, coff, true);
    if (computed && (r.LocalSlot == int32_t(lt) || left.LocalSlot == int32_t(lt))) return false;
    ++j;
    if (computed) {
        if (!isPopOf(j, lt)) return false;
        ++j;
    }
    bool step = false, down = false;
    if (known(j) && (ins_[j].I.Op == OpInc || ins_[j].I.Op == OpDec)) {
        if (ins_[j].I.Operands[0] != cmp.Operands[1] || ins_[j].I.Operands[0] == cmp.Operands[0]) return false;
        step = true;
        down = ins_[j].I.Op == OpDec;
        ++j;
    }
    if (!known(j) || (ins_[j].I.Op != OpCondGoto && ins_[j].I.Op != OpCondNotGoto) ||
        ins_[j].I.Operands[0] != cmp.Operands[0])
        return false;
    FastOp fused;
    if (!selectCompare(uint8_t(cmp.Words[0]), r, left, right, fused, true) || fused.H != FhCmp32) return false;
    if ((computed || step) && !(fused.Flags & FlagWide32)) return false;
    if (step && (left.Mode != ModeAbs && left.Mode != ModeFrame)) return false;
    if (computed) {
        fused.Flags |= FlagCalcRight | (subtract ? FlagCalcSub : 0);
        fused.Aux2 = k;
    }
    fused.H = step ? FhForStep32 : FhJumpCmp32;
    if (step && down) fused.Sub |= 16;
    if (ins_[j].I.Op == OpCondGoto) fused.Flags |= FlagSense;
    fused.Target = jumpTarget(j);
    ++j;
    if (j - i < 2) return false;
    fused.Pos = ins_[i].Pos;
    fused.Skip = uint8_t(j - i);
    fused.Flags |= FlagFused;
    op = fused;
    return true;
}

void Translator::fuse() {
    const uint32_t n = uint32_t(ins_.size());
    for (uint32_t i = 0; i < n; ++i) {
        if (!known(i)) continue;
        FastOp op = t_->Plain[i];
        if (fuseLoopTest(i, op) || fuseAt(i, op)) {
            t_->Fast[i] = op;
            continue;
        }
        // A chain whose pointer outlives its use: pushed with its target.
        {
            uint32_t j = i, slot;
            Virtuals virtuals;
            if (pointerType_ && matchChain(j, virtuals, slot) && j - i >= 2 && j - i <= 255) {
                PathDraft& path = virtuals[slot];
                Opd o;
                o.Ok = true;
                o.Type = path.Type;
                if (!path.BaseDeref && (path.Steps.empty() || (path.Steps.size() == 1 && path.Steps[0].Kind == StepOffset))) {
                    o.Mode = path.BaseMode;
                    o.Payload = path.BasePayload + (path.Steps.empty() ? 0 : int64_t(path.Steps[0].Offset));
                } else {
                    o.Mode = ModePath;
                    o.Path = path;
                }
                FastOp pushed;
                pushed.H = FhPushVar;
                place(pushed, 0, o);
                pushed.C = int64_t(reinterpret_cast<intptr_t>(x_.GetTypeRecord(ins_[i].I.Words[0])));
                pushed.Aux = path.Type->Token();
                pushed.Pos = ins_[i].Pos;
                pushed.Skip = uint8_t(j - i);
                pushed.Flags = FlagFused;
                t_->Fast[i] = pushed;
                continue;
            }
        }
        // pushtype T; assign Ltop, X  (X copied whole into the new item)
        const Instruction& I = ins_[i].I;
        const uint32_t top = LocalVarNumber(uint32_t(states_[i].Slots.size()));
        if (I.Op == OpPushType && i + 1 < n && known(i + 1) && ins_[i + 1].I.Op == OpAssign &&
            ins_[i + 1].I.Operands[0] == VarOperand(top) && ins_[i + 1].I.Operands[1].Number != top &&
            ins_[i + 1].I.Operands[1].Index != top) {
            const FastOp& assign = t_->Plain[i + 1];
            const uint32_t width = assign.H == FhCopy1 ? 1 : assign.H == FhCopy2 ? 2 : assign.H == FhCopy4 ? 4
                                   : assign.H == FhCopy8 ? 8 : 0;
            TPSTypeRec* t = x_.GetTypeRecord(I.Words[0]);
            // ...; calc add|sub Ltop, Y  (32-bit integers)
            const FastOp& calc = i + 2 < n && known(i + 2) ? t_->Plain[i + 2] : FastOp{};
            if (width == 4 && t && t->RealSize == 4 && (calc.H == FhCalcAdd32 || calc.H == FhCalcSub32) &&
                calc.MA == ModeFrame && calc.A == assign.A && ins_[i + 2].I.Operands[1].Number != top &&
                ins_[i + 2].I.Operands[1].Index != top) {
                op = FastOp{};
                op.H = FhPushCalc32;
                op.A = t_->Plain[i].A;
                op.Aux = t_->Plain[i].Aux;
                op.MB = assign.MB;
                op.B = assign.B;
                op.MC = calc.MB;
                op.C = calc.B;
                op.Sub = calc.H == FhCalcAdd32 ? CalcAdd : CalcSub;
                op.Pos = ins_[i].Pos;
                op.Skip = 3;
                op.Flags = FlagFused;
                // ...; pushvar Z; call P  (Z not the argument): the whole call.
                const FastOp& pushed = i + 4 < n ? t_->Plain[i + 3] : FastOp{};
                if (pushed.H == FhPushVar && t_->Plain[i + 4].H == FhCall &&
                    ins_[i + 3].I.Operands[0].Number != top && ins_[i + 3].I.Operands[0].Index != top) {
                    const uint32_t site = callSite(i + 4, popsAfter(i + 4));
                    CallSite& cs = t_->Calls[site];
                    cs.ArgType = t;
                    cs.ArgSize = op.Aux;
                    cs.PointerType = reinterpret_cast<TPSTypeRec*>(intptr_t(pushed.C));
                    op.H = FhPushCalcCall;
                    op.MA = pushed.MA;
                    op.A = pushed.A;
                    op.Aux = site;
                    op.Aux2 = pushed.Aux;
                    op.Skip = 5;
                }
                t_->Fast[i] = op;
                continue;
            }
            if (width && t && t->RealSize == width) {
                op = assign;
                op.H = FhPushCopy;
                op.MA = ModeNone;
                op.A = t_->Plain[i].A;
                op.Aux = t_->Plain[i].Aux;
                op.Aux2 = width;
                op.Pos = ins_[i].Pos;
                op.Skip = 2;
                op.Flags = FlagFused;
                t_->Fast[i] = op;
                continue;
            }
        }
        // pushvar X; call P  (a script procedure)
        if (t_->Plain[i].H == FhPushVar && i + 1 < n && t_->Plain[i + 1].H == FhCall) {
            op = t_->Plain[i];
            op.H = FhPushVarCall;
            op.Aux2 = t_->Plain[i].Aux;
            op.B = callSite(i + 1, popsAfter(i + 1));
            op.Aux = t_->Plain[i + 1].Aux;
            op.Target = i + 2;
            op.Skip = 2;
            op.Flags = FlagFused;
            t_->Fast[i] = op;
            continue;
        }
        // goto T, where T returns; pop ...; ret: the return itself, which
        // pops the whole frame from the top down just the same. (A guard
        // that fails hands the first instruction to the byte interpreter.)
        {
            uint32_t j = i;
            while (j < n && (t_->Plain[j].H == FhPop || t_->Plain[j].H == FhPopFinal) && j - i < 255) ++j;
            const FastOp* ret = j < n && t_->Plain[j].H == FhReturn && j > i ? &t_->Plain[j] : nullptr;
            if (!ret && t_->Plain[i].H == FhGoto && t_->Plain[i].Target < n && t_->Plain[t_->Plain[i].Target].H == FhReturn)
                ret = &t_->Plain[t_->Plain[i].Target];
            if (ret) {
                op = *ret;
                op.Pos = ins_[i].Pos;
                op.Skip = uint8_t(j > i ? j - i + 1 : 2);
                op.Flags = FlagFused;
                // The frame as it is here, before the pops.
                op.Aux = uint32_t(states_[i].Slots.size());
                for (const AbsSlot& slot : states_[i].Slots)
                    if (NeedsFinalising(slot)) op.Flags |= FlagFinal;
                t_->Fast[i] = op;
                continue;
            }
        }
        // pop; pop; ...  (nothing to finalise)
        if (t_->Plain[i].H == FhPop && i + 1 < n && t_->Plain[i + 1].H == FhPop) {
            uint32_t j = i;
            while (j < n && j - i < 255 && t_->Plain[j].H == FhPop) ++j;
            op = t_->Plain[i];
            op.H = FhPopN;
            op.Sub = uint8_t(j - i);
            op.Skip = uint8_t(j - i);
            op.Flags = FlagFused;
            t_->Fast[i] = op;
            continue;
        }
        // inc V; goto T
        if ((I.Op == OpInc || I.Op == OpDec) && t_->Plain[i].H == FhIncDec && i + 1 < n && known(i + 1) &&
            ins_[i + 1].I.Op == OpGoto) {
            op = t_->Plain[i];
            op.H = FhIncGoto;
            op.Target = t_->Plain[i + 1].Target;
            op.Skip = 2;
            op.Flags |= FlagFused;
            t_->Fast[i] = op;
            continue;
        }
        // call P; pop ...: the return pops the items with the frame.
        if (t_->Plain[i].H == FhCall) {
            if (const uint32_t pops = popsAfter(i)) t_->Fast[i].B = callSite(i, pops);
        }
    }
    // An element read into a variable, then an if statement's test of it.
    for (uint32_t i = 0; i < n; ++i) {
        FastOp& load = t_->Fast[i];
        const uint32_t j = i + load.Skip;
        if (load.H != FhLoadPath32 || j >= n) continue;
        const FastOp& test = t_->Fast[j];
        if (test.H != FhJumpIf32 || test.MB != load.MA || test.B != load.A || !isValue(test.MC) ||
            load.Skip + test.Skip > 255)
            continue;
        FastOp op = test;
        op.H = FhLoadJumpIf32;
        op.MA = load.MA;
        op.A = load.A;
        op.MB = load.MB;
        op.B = load.B;
        op.Aux = load.Sub;
        op.Pos = load.Pos;
        op.Skip = uint8_t(load.Skip + test.Skip);
        load = op;
    }
    // A pointer pushed to an element, the element changed through it by
    // values, the pointer popped (an assignment of an expression to an
    // element): one op.
    for (uint32_t i = 0; i < n; ++i) {
        const FastOp& pushed = t_->Fast[i];
        if (pushed.H != FhPushVar || !(pushed.Flags & FlagFused) || !isStatic32(pushed.MA, pushed.A)) continue;
        const uint32_t slot = uint32_t(states_[i].Slots.size());
        const InstrOperand pointer = VarOperand(LocalVarNumber(slot));
        uint32_t k = i + pushed.Skip;
        while (k < n && k - i < 254 && known(k) && !(t_->Fast[k].Flags & FlagFused)) {
            const FastOp& use = t_->Plain[k];
            if ((use.H != FhCopy4 && use.H != FhCalcAdd32 && use.H != FhCalcSub32 && use.H != FhCalcInt32) ||
                use.MA != ModeDeref || ins_[k].I.Operands[0] != pointer || !isValue(use.MB))
                break;
            // (The value not the pointer itself nor above it: the op never
            // pushes the pointer.)
            const InstrOperand& value = ins_[k].I.Operands[1];
            if (value.Kind != OperandConstant && value.Number >= pointer.Number) break;
            ++k;
        }
        if (k == i + pushed.Skip || !isPopOf(k, slot)) continue;
        FastOp op;
        op.H = FhPathUpdate32;
        op.MA = pushed.MA;
        op.A = pushed.A;
        op.C = pushed.C;
        op.Aux = pushed.Aux;
        op.Aux2 = pushed.Skip;
        op.Pos = pushed.Pos;
        op.Skip = uint8_t(k + 1 - i);
        op.Flags = FlagFused;
        t_->Fast[i] = op;
    }
    // A for loop's back edge to an if statement's test of an element,
    // which jumps back to it or to the additions right before it: one op.
    for (uint32_t i = 0; i < n; ++i) {
        FastOp& op = t_->Fast[i];
        if (op.H != FhForStep32 || op.Target >= i) continue;
        const FastOp& test = t_->Fast[op.Target];
        if (test.H != FhJumpIfPath32 && test.H != FhLoadJumpIf32) continue;
        const uint32_t tail = test.Target;
        if (tail > i || tail < op.Target + test.Skip || i - tail > MaxScanTail) continue;
        bool plain = true;
        for (uint32_t j = tail; j < i; ++j) {
            const FastOp& add = t_->Fast[j];
            plain = plain && (add.H == FhCalcAdd32 || add.H == FhCalcSub32) && add.Skip == 1 && isValue(add.MA) &&
                    isValue(add.MB);
        }
        // (The loop's Boolean a value; the op's Aux keeps the width above
        // its low 16 bits, which name the loop's setup.)
        if (plain && isValue(op.MA) && t_->Scans.size() < 0x10000) {
            op.H = FhForStepTest32;
            op.Aux = (op.Aux & 0xFFFF0000u) | uint32_t(t_->Scans.size());
            t_->Scans.emplace_back();
        }
    }
}

// ---- shapes -----------------------------------------------------------------------------------------

void Translator::shapes() {
    const uint32_t n = uint32_t(ins_.size());
    t_->ShapeOf.assign(n, NoShape);
    std::map<std::vector<std::pair<TPSTypeRec*, uint32_t>>, uint32_t> seen;
    for (uint32_t i = 0; i < n; ++i) {
        if (!known(i)) continue;
        const AbsState& st = states_[i];
        std::vector<std::pair<TPSTypeRec*, uint32_t>> key;
        for (const AbsSlot& s : st.Slots)
            key.push_back({s.Type, s.Know == KnowProven && s.Target ? s.Target->Token() : (s.NonOwner ? 1u << 31 : 0)});
        auto it = seen.find(key);
        if (it != seen.end()) {
            t_->ShapeOf[i] = it->second;
            continue;
        }
        FrameShape shape;
        uint32_t at = 0;
        for (const AbsSlot& s : st.Slots) {
            FrameItem item;
            item.Type = s.Type;
            item.Offset = at;
            if (s.Know == KnowProven && s.Target) item.TargetToken = s.Target->Token();
            if (IsPointer(s.Type) && s.NonOwner) item.NonOwner = true;
            shape.Items.push_back(item);
            if (NeedsFinalising(s)) shape.Managed = true;
            at += ItemSize(s.Type);
        }
        shape.End = at;
        uint32_t index = uint32_t(t_->Shapes.size());
        t_->Shapes.push_back(std::move(shape));
        seen[key] = index;
        t_->ShapeOf[i] = index;
    }
    for (uint32_t n = 0; n < params_.size(); ++n) {
        const ParamAbs& pa = params_[n];
        if (!pa.Present) continue;  // the ops do not use it
        ParamSlot p;
        p.Number = n;
        p.Type = pa.Type;
        p.Offset = pa.ItemOffset;
        if (pa.Know == KnowProven && pa.Target) p.TargetToken = pa.Target->Token();
        t_->Params.push_back(p);
        t_->ParamSpan = n + 1;
    }
    // The deepest the frame gets: every shape, with the item pushed there.
    uint32_t most = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (!known(i)) continue;
        uint32_t end = t_->Shapes[t_->ShapeOf[i]].End;
        const Instruction& I = ins_[i].I;
        if (I.Op == OpPushType) {
            if (TPSTypeRec* pt = x_.GetTypeRecord(I.Words[0])) end += ItemSize(pt);
        } else if (I.Op == OpPushVar || I.Op == OpPush) {
            end += uint32_t(StackItemSizeFor(VariantSize));  // no bigger than a pointer or a pushed scalar
            if (I.Op == OpPush) end = 0xFFFFFFFFu;  // any size: never skip the checks
        }
        most = std::max(most, end);
    }
    t_->MaxFrameBytes = most;
}

}  // namespace

// ---- public ---------------------------------------------------------------------------------------

TranslatedProc::~TranslatedProc() {
    for (StrHandle h : Strings) StrRelease(h);
    for (WStrHandle h : WideStrings) WStrRelease(h);
}

std::unique_ptr<TranslatedProc> TranslateProc(TPSExec& exec, TPSInternalProcRec& proc, uint32_t stackBase) {
    Translator tr(exec, proc, stackBase);
    return tr.Run();
}

const char* FastHandlerName(uint16_t handler) {
    static const char* const names[] = {
#define QM_FAST_HANDLER_NAME(name, text) text,
        QM_FAST_HANDLERS(QM_FAST_HANDLER_NAME)
#undef QM_FAST_HANDLER_NAME
    };
    return handler < FastHandlerCount ? names[handler] : "?";
}

std::string DisassembleTranslation(const TranslatedProc& t) {
    std::string out;
    char buf[96];
    for (size_t i = 0; i < t.Fast.size(); ++i) {
        const FastOp& op = t.Fast[i];
        std::snprintf(buf, sizeof buf, "%4zu %04" PRIX32 "  %s", i, op.Pos, FastHandlerName(op.H));
        out += buf;
        if (op.Flags & FlagFused) {
            std::snprintf(buf, sizeof buf, " [%u]", unsigned(op.Skip));
            out += buf;
        }
        switch (op.H) {
            case FhGoto: case FhCondGoto: case FhFlagGoto: case FhPopGoto: case FhIncGoto:
            case FhJumpCmp32: case FhJumpCmp64: case FhJumpCmpFloat: case FhJumpCmpStr: case FhJumpTrue:
            case FhForStep32: case FhJumpIf32: case FhJumpIfPath32: case FhForStepTest32: case FhLoadJumpIf32:
                std::snprintf(buf, sizeof buf, " -> %" PRIu32, op.Target);
                out += buf;
                break;
            default: break;
        }
        if (i < t.InstructionCount() && t.ShapeOf[i] == NoShape) out += " (unproven)";
        out += "\n";
    }
    return out;
}
