/*
 * Turns expression trees into instructions appended to the current procedure's Code.
 * WriteAssignment either computes an operation right in its destination or first has
 * PrepareOperand reduce each side to something one instruction operand can name. Where that takes
 * a temporary, the tree slot is wrapped in a TPSValueReplace until FinishOperand restores it.
 * Temporaries live on the run-time stack and are popped when their value object is freed, so
 * prepared slots and temporaries must be released in the reverse order of their creation.
 * WriteCall and the operator writers call back into WriteAssignment for their arguments and
 * operands.
 */
#include "script/compiler/code_emission.h"

#include "script/compiler/compile_classes.h"
#include "script/compiler/compile_model.h"
#include "script/compiler/compiler.h"
#include "script/compiler/compiler_support.h"

#include <typeinfo>

// ------------------------------------------------------------ free helpers

uint32_t VariableNumber(const TPSValue* value) {
    // Only the base variable counts here: a and a[3] give the same number, and the steps are the
    // caller's business. Temporaries are local variables too, so they are found by the second
    // test. Anything that is not a variable, null included, gives NoVariableNumber, which has to
    // be tested before the number goes into an operand.
    if (const auto* global = dynamic_cast<const TPSValueGlobalVar*>(value)) return global->GlobalVarIndex;
    if (const auto* local = dynamic_cast<const TPSValueLocalVar*>(value)) return LocalVarNumber(local->LocalVarIndex);
    if (const auto* param = dynamic_cast<const TPSValueParamVar*>(value)) return ParamSlotNumber(param->ParamIndex);
    return NoVariableNumber;
}

uint32_t CodePosition(const TPSBlockInfo& block) { return uint32_t(block.BlockProc->Code.size()); }

void EmitInstruction(TPSBlockInfo& block, const Instruction& instruction) {
    ByteWriter out(block.BlockProc->Code);
    EncodeInstruction(out, instruction);
}

Instruction MakeInstruction(TPSOpcode op, std::vector<uint32_t> words, std::vector<InstrOperand> operands) {
    Instruction in;
    in.Op = op;
    // Words beyond the room in the instruction are dropped without an error, and words not given
    // keep their default.
    for (size_t i = 0; i < words.size() && i < in.Words.size(); ++i) in.Words[i] = words[i];
    in.Operands = std::move(operands);
    return in;
}

// Emits a jump whose distance is not known yet and returns what PatchJump needs to fill it in. The
// operand is added before JumpFieldOffset is asked, because the offset is taken from the finished
// instruction. If the jump starts at 100 and the offset is 1, Field is 101, while End is the
// position after the whole instruction.
TPSJumpFixup EmitJump(TPSBlockInfo& block, TPSOpcode op, const InstrOperand* operand) {
    Instruction in = MakeInstruction(op, {JumpPlaceholder});
    if (operand) in.Operands.push_back(*operand);
    const uint32_t start = CodePosition(block);
    EmitInstruction(block, in);
    return {start + uint32_t(JumpFieldOffset(in)), CodePosition(block)};
}

// For a target that is already known, such as a loop head further up: the placeholder is
// overwritten at once.
void EmitJumpTo(TPSBlockInfo& block, TPSOpcode op, uint32_t target, const InstrOperand* operand) {
    const TPSJumpFixup jump = EmitJump(block, op, operand);
    PatchJump(block.BlockProc->Code, jump, target);
}

void PatchJump(std::string& code, const TPSJumpFixup& jump, uint32_t target) {
    // The distance counts from the end of the jump, not from its start. A backward jump relies on
    // unsigned wraparound: target 40 with End 60 stores 0xFFFFFFEC, which is -20 as a signed
    // number. A field that does not lie wholly inside the code is left alone.
    if (size_t(jump.Field) + 4 <= code.size()) PutUInt32LE(&code[jump.Field], target - jump.End);
}

// Here the jump is known only by the position just past its distance field. The field is therefore
// the four bytes before entry, and the distance counts from entry itself, so this suits only jumps
// that end with that field. An entry below 4 is not valid.
void PatchJumpEntry(std::string& code, uint32_t entry, uint32_t target) { PatchJump(code, {entry - 4, entry}, target); }

// Builds an independent variable value with its own steps. A temporary is copied as a plain local
// variable, so freeing the copy does not pop the temporary; WriteCall and WriteNil depend on that.
// A value that is neither global nor local is taken for a parameter without a check, so nothing
// but these three kinds may be passed.
std::unique_ptr<TPSValueVar> CopyVariable(const TPSValueVar& var, bool withSteps) {
    std::unique_ptr<TPSValueVar> copy;
    if (const auto* global = dynamic_cast<const TPSValueGlobalVar*>(&var)) {
        auto g = std::make_unique<TPSValueGlobalVar>();
        g->GlobalVarIndex = global->GlobalVarIndex;
        copy = std::move(g);
    } else if (const auto* local = dynamic_cast<const TPSValueLocalVar*>(&var)) {
        auto l = std::make_unique<TPSValueLocalVar>();
        l->LocalVarIndex = local->LocalVarIndex;
        copy = std::move(l);
    } else {
        auto p = std::make_unique<TPSValueParamVar>();
        p->ParamIndex = static_cast<const TPSValueParamVar&>(var).ParamIndex;
        copy = std::move(p);
    }
    copy->SourcePos = var.SourcePos;
    copy->SourceRow = var.SourceRow;
    copy->SourceCol = var.SourceCol;
    if (!withSteps) return copy;
    for (const auto& item : var.SubItems) {
        if (const auto* number = dynamic_cast<const TPSSubNumber*>(item.get())) {
            auto step = std::make_unique<TPSSubNumber>();
            step->SubIndex = number->SubIndex;
            step->ItemType = number->ItemType;
            copy->AddSubItem(std::move(step));
            continue;
        }
        const auto* index = dynamic_cast<const TPSValueVar*>(static_cast<const TPSSubValue&>(*item).IndexValue.get());
        // An index that is not itself a variable, such as a call or a sum, is not copied. The null
        // result then passes up through every level of the recursion, so a caller asking for steps
        // must be ready for it.
        if (!index) return nullptr;
        auto step = std::make_unique<TPSSubValue>();
        step->IndexValue = CopyVariable(*index, true);
        if (!step->IndexValue) return nullptr;
        step->ItemType = item->ItemType;
        copy->AddSubItem(std::move(step));
    }
    return copy;
}

bool ThroughDynamicArray(TPSPascalCompiler& c, TPSBlockInfo& block, const TPSValueVar& var) {
    // The walk starts at the type of the bare variable and tests each type before stepping into
    // it. For r.Items[2] it sees the record, then the dynamic array, and answers true at the
    // second step. A dynamic array variable without steps gives false, since the reference itself
    // lies in the variable's own storage.
    const TPSType* type = ResolveTypeLink(c.GetValueType(&block, CopyVariable(var, false).get()));
    for (const auto& item : var.SubItems) {
        if (type && type->BaseKind == BaseTypeDynamicArray) return true;
        type = ResolveTypeLink(item->ItemType);
    }
    return false;
}

namespace {

// The value a slot held before a replacement was put into it.
const TPSValue* unreplaced(const TPSValue* value) {
    // Replacements can nest, hence the loop. Comparing the original values lets a variable be
    // recognised even while a pointer temporary stands in for it. Null comes back as null.
    while (const auto* replace = dynamic_cast<const TPSValueReplace*>(value)) {
        if (!replace->ReplacedValue) break;
        value = replace->ReplacedValue;
    }
    return value;
}

}  // namespace

std::vector<CodeTypeInfo> ImageTypeInfos(const TPSCompileModel& model) {
    // The result is indexed by image type number, not by position in TypeList. Types that are not
    // used are passed over, and a number that no used type claims keeps a default entry. An
    // enumeration is listed under the integer base type that its highest value calls for.
    std::vector<CodeTypeInfo> infos(model.TypeNumberCount);
    for (const auto& type : model.TypeList) {
        if (!type->IsUsed || type->ImageTypeNumber >= infos.size()) continue;
        CodeTypeInfo& info = infos[type->ImageTypeNumber];
        info.BaseType = type->BaseKind;
        if (const auto* e = TypeAs<TPSEnumType>(type.get())) info.BaseType = EnumImageBaseType(e->HighestValue);
        if (type->BaseKind == BaseTypeSet) info.SetBytes = SetByteSize(type.get());
    }
    return infos;
}

// ------------------------------------------------------------- operands

namespace {

// Relies on the base type constants from BaseTypeU8 to BaseTypeS32 forming one unbroken range.
bool isIndexableIntegerKind(uint8_t kind) { return kind >= BaseTypeU8 && kind <= BaseTypeS32; }

// The inline constant as the operand encoder wants it: EmitConstant's
// bytes split into the type number and the data.
InstrOperand constantOperand(TPSCompileModel& model, const TIfRVariant& value) {
    // The types are marked as used before encoding, because the bytes written next refer to them
    // by their image type numbers.
    model.MarkTypeUsed(value.ValueType);
    if (value.ValueType && value.ValueType->BaseKind == BaseTypeTypeRef) model.MarkTypeUsed(value.TypeValue);
    // EmitConstant can only append to a procedure, so a scratch one collects the bytes and the
    // real code stays untouched. The first four bytes are the type number and the rest is the
    // data.
    TPSInternalProcedure scratch;
    TPSBlockInfo block(nullptr);
    block.BlockProc = &scratch;
    EmitConstant(block, value);
    return ConstOperand(GetUInt32LE(scratch.Code.data()), scratch.Code.substr(4));
}

// Expresses a value as one instruction operand without emitting any code. It can name a plain
// variable, a variable with a single constant or variable index, and, where constantsAllowed is
// set, a constant. Destinations pass false there, so that a constant can't be written to. Longer
// paths, calls and operators give false and have to go through PrepareOperand first.
bool operandOf(TPSCompileModel& model, const TPSValue* value, bool constantsAllowed, InstrOperand& out) {
    if (!value) return false;
    if (const auto* replace = dynamic_cast<const TPSValueReplace*>(value))
        return operandOf(model, replace->ReplacementValue, constantsAllowed, out);
    if (const auto* var = dynamic_cast<const TPSValueVar*>(value)) {
        const uint32_t number = VariableNumber(var);
        if (number == NoVariableNumber) return false;
        if (var->SubItemCount() == 0) {
            out = VarOperand(number);
            return true;
        }
        if (var->SubItemCount() != 1) return false;
        const TPSSubItem* item = var->SubItemAt(0);
        if (const auto* sub = dynamic_cast<const TPSSubNumber*>(item)) {
            out = IndexOperand(number, sub->SubIndex);
            return true;
        }
        const auto* sub = dynamic_cast<const TPSSubValue*>(item);
        if (!sub) return false;
        const TPSValue* index = unreplaced(sub->IndexValue.get());
        // An index that was already prepared lives in a temporary, so the operand must name that
        // temporary and not the value it stands for.
        if (const auto* replace = dynamic_cast<const TPSValueReplace*>(sub->IndexValue.get())) index = replace->ReplacementValue;
        const auto* indexVar = dynamic_cast<const TPSValueVar*>(index);
        if (!indexVar || indexVar->SubItemCount() != 0 || VariableNumber(indexVar) == NoVariableNumber) return false;
        out = VarIndexOperand(number, VariableNumber(indexVar));
        return true;
    }
    if (const auto* data = dynamic_cast<const TPSValueData*>(value); data && constantsAllowed && data->ConstValue) {
        out = constantOperand(model, *data->ConstValue);
        return true;
    }
    return false;
}

// Puts a replacement holding the temporary into the slot; FinishOperand
// gives the slot its value back when the last use is finished.
void replaceSlot(std::unique_ptr<TPSValue>& slot, std::unique_ptr<TPSValue> temporary) {
    auto replace = std::make_unique<TPSValueReplace>();
    // Errors reported later for the slot still point at the original source text.
    replace->SourcePos = slot->SourcePos;
    replace->SourceRow = slot->SourceRow;
    replace->SourceCol = slot->SourceCol;
    replace->HoldsTemporary = true;
    replace->OwnsOldValue = true;  // until the slot takes it back
    replace->OwnsNewValue = true;
    replace->ReplaceCount = 1;
    // Both values pass from smart pointers to raw ones that the replacement owns through its
    // flags. If an error abandons the tree, freeing the replacement therefore frees both of them.
    replace->ReplacedValue = slot.release();
    replace->ReplacementValue = temporary.release();
    slot = std::move(replace);
}

TPSType* resolved(TPSType* type) { return ResolveTypeLink(type); }

// Whether writing the operation's steps straight into a destination of
// another type still gives the operation's value: true for the same type
// or base kind, and for integer operations whose low bits do not depend on
// the width they are computed in. A division, remainder or right shift
// computed in a narrower, wider or differently signed destination would
// give another result. A real or currency destination takes +, - and * of
// integers and variants, and a variant's "/": div there would be the real
// quotient, and mod, the shifts and the bitwise operators are refused at
// run time. An integer "/" computed in a real destination gives the real
// quotient it means there. An integer destination refuses a real right
// operand, which a variant operation takes.
bool fitsDestination(const TPSType* destType, const TPSBinValueOp& operation, const TPSType* rightType) {
    const TPSType* opType = resolved(operation.ResultType);
    const TPSBinOperatorType op = operation.Operator;
    if (!destType || !opType) return true;
    if (operation.IsIntegerSlashDivision() && IsRealKind(destType->BaseKind)) return true;
    if (destType == opType || destType->BaseKind == opType->BaseKind) return true;
    // The comparison operators sit at the end of the operator enumeration, from otGreaterEqual on.
    // WriteBinaryOp uses the same test to pick its comparison branch.
    if (op >= otGreaterEqual) return true;  // a comparison stores a Boolean
    // With a byte destination, 200 + 100 leaves 44 whether it is computed in 8 bits or in 32 and
    // then cut. 300 div 2 does not behave so: the 300 would be cut to 44 first and give 22, while
    // 150 is the right answer.
    const bool widthFree = op == otAdd || op == otSub || op == otMul || op == otAnd || op == otOr || op == otXor || op == otShl;
    if (IsIntegerKind(destType->BaseKind) && IsIntegerKind(opType->BaseKind)) return widthFree;
    if (IsRealKind(destType->BaseKind) && IsRealKind(opType->BaseKind)) return true;
    if (IsRealKind(destType->BaseKind))
        return op == otAdd || op == otSub || op == otMul || (op == otDiv && operation.WrittenAsSlash);
    if (IsIntegerKind(destType->BaseKind) && rightType && IsRealKind(rightType->BaseKind)) return false;
    if (destType->BaseKind == BaseTypeAString || destType->BaseKind == BaseTypeWString) return op == otAdd;
    // Of the cases left, only a div with an integer result is refused; it has to be computed in a
    // temporary of its own type first.
    return !IsIntegerKind(opType->BaseKind) || op != otDiv;
}

// The same for a unary operation: a real or currency destination refuses
// an integer's or a variant's not.
bool unaryFitsDestination(const TPSType* destType, const TPSUnValueOp& operation) {
    return !(operation.Operator == otNot && destType && IsRealKind(destType->BaseKind));
}

// ---------------------------------------------------------- destinations

// Where the storage of a variable access lies, for telling whether writing
// a destination before the right side is complete can change what the
// right side reads.
enum class TPSStorage : uint8_t {
    Frame,     // a local, temporary, by-value parameter or the result of the routine
    Global,    // a global variable
    Heap,      // an element of a dynamic array, which other variables may share
    Indirect,  // through a by-reference parameter or a pointer (a with statement's): anything
};

TPSStorage storageOf(TPSPascalCompiler& c, TPSBlockInfo& block, const TPSValueVar& var) {
    TPSStorage storage = TPSStorage::Frame;
    if (dynamic_cast<const TPSValueGlobalVar*>(&var)) {
        storage = TPSStorage::Global;
    } else if (const auto* param = dynamic_cast<const TPSValueParamVar*>(&var)) {
        const TPSParametersDecl* header = block.BlockProc ? block.BlockProc->ParamHeader.get() : nullptr;
        // When the routine has a result, parameter index 0 is that result and the declared
        // parameters start at 1, so index 1 looks up ParamAt(0). Index 0 then finds no declaration
        // and stays Frame.
        const uint32_t first = header && header->ResultType ? 1 : 0;
        const TPSParameterDecl* decl = header && param->ParamIndex >= first ? header->ParamAt(param->ParamIndex - first) : nullptr;
        if (decl && decl->ParamMode != pmIn) storage = TPSStorage::Indirect;
    } else if (const auto* local = dynamic_cast<const TPSValueLocalVar*>(&var)) {
        const TPSProcVar* slot = block.BlockProc ? block.BlockProc->LocalVarAt(local->LocalVarIndex) : nullptr;
        // Pointer temporaries made by NewPointerTemporary carry this flag too, so they count as
        // pointing anywhere.
        if (slot && slot->IsPointer) storage = TPSStorage::Indirect;
    }
    // Indirect is the widest answer and is kept. A global or local path that enters a dynamic
    // array becomes Heap, because another variable may hold the same array.
    if (storage != TPSStorage::Indirect && ThroughDynamicArray(c, block, var)) return TPSStorage::Heap;
    return storage;
}

bool mayOverlap(TPSPascalCompiler& c, TPSBlockInfo& block, const TPSValueVar& a, const TPSValueVar& b) {
    // Steps are compared only as far as both paths go, so r and r.x overlap, and so do a[1] and
    // a[i], where the index is known only at run time.
    if (VariableNumber(&a) == VariableNumber(&b)) {
        // One variable: apart only where the paths take different
        // constant steps (two fields, two fixed elements).
        for (uint32_t i = 0; i < a.SubItemCount() && i < b.SubItemCount(); ++i) {
            const auto* x = dynamic_cast<const TPSSubNumber*>(a.SubItemAt(i));
            const auto* y = dynamic_cast<const TPSSubNumber*>(b.SubItemAt(i));
            if (x && y && x->SubIndex != y->SubIndex) return false;
        }
        return true;
    }
    // Two different variables can meet only through a pointer or inside a shared dynamic array. A
    // local and a global, or a global and an array element, are apart.
    const TPSStorage sa = storageOf(c, block, a), sb = storageOf(c, block, b);
    if (sa == TPSStorage::Indirect || sb == TPSStorage::Indirect) return true;
    return sa == TPSStorage::Heap && sb == TPSStorage::Heap;
}

// Whether computing the value calls a routine.
bool callsRoutine(const TPSValue* value) {
    // The original value is searched, not the temporary that may replace it. The arguments of a
    // call need no search of their own, since the call already settles the answer.
    value = unreplaced(value);
    if (!value) return false;
    if (dynamic_cast<const TPSValueProc*>(value)) return true;
    if (const auto* un = dynamic_cast<const TPSUnValueOp*>(value)) return callsRoutine(un->Operand.get());
    if (const auto* bin = dynamic_cast<const TPSBinValueOp*>(value))
        return callsRoutine(bin->LeftOperand.get()) || callsRoutine(bin->RightOperand.get());
    if (const auto* var = dynamic_cast<const TPSValueVar*>(value)) {
        for (const auto& item : var->SubItems) {
            if (const auto* sub = dynamic_cast<const TPSSubValue*>(item.get()); sub && callsRoutine(sub->IndexValue.get()))
                return true;
        }
    }
    if (const auto* array = dynamic_cast<const TPSValueArray*>(value)) {
        for (const auto& element : array->Elements) {
            if (callsRoutine(element.get())) return true;
        }
    }
    return false;
}

}  // namespace

// Answers whether evaluating the expression could read, or through a call touch, the destination's
// storage. True is the cautious answer and makes callers compute elsewhere first: in x := y - x,
// copying y into x would destroy the right operand. A destination that is not a variable gives
// false, and so do constants.
bool TPSPascalCompiler::MentionsDestination(TPSBlockInfo& block, const TPSValue* dest, const TPSValue* expression) {
    dest = unreplaced(dest);
    expression = unreplaced(expression);
    const auto* target = dynamic_cast<const TPSValueVar*>(dest);
    if (!target || !expression) return false;
    const auto mentions = [&](const TPSValue* value) { return MentionsDestination(block, dest, value); };
    if (const auto* var = dynamic_cast<const TPSValueVar*>(expression)) {
        if (mayOverlap(*this, block, *target, *var)) return true;
        // An index read after the destination was written would see the
        // new value: i := j + a[i] must not overwrite i first.
        for (const auto& item : var->SubItems) {
            if (const auto* sub = dynamic_cast<const TPSSubValue*>(item.get()); sub && mentions(sub->IndexValue.get()))
                return true;
        }
        return false;
    }
    if (const auto* un = dynamic_cast<const TPSUnValueOp*>(expression)) return mentions(un->Operand.get());
    if (const auto* bin = dynamic_cast<const TPSBinValueOp*>(expression))
        return mentions(bin->LeftOperand.get()) || mentions(bin->RightOperand.get());
    if (const auto* proc = dynamic_cast<const TPSValueProc*>(expression)) {
        // A routine can see every destination outside this routine's frame.
        if (storageOf(*this, block, *target) != TPSStorage::Frame) return true;
        // A destination inside this routine's frame can be reached by the call only through what
        // it is handed, so the object, the procedural value and each argument are searched.
        if (mentions(proc->SelfValue.get())) return true;
        if (const auto* pv = dynamic_cast<const TPSValueProcVal*>(proc); pv && mentions(pv->ProcValue.get())) return true;
        for (const auto& arg : proc->Arguments->ArgumentList) {
            if (mentions(arg->ArgumentValue.get())) return true;
        }
        return false;
    }
    if (const auto* array = dynamic_cast<const TPSValueArray*>(expression)) {
        for (const auto& element : array->Elements) {
            if (mentions(element.get())) return true;
        }
    }
    return false;
}

// ----------------------------------------------------------- temporaries

std::unique_ptr<TPSValue> TPSPascalCompiler::NewTemporary(TPSBlockInfo& block, TPSType* type) {
    // Adds a local slot and emits the push that creates it at run time. The two belong together:
    // the slot's index is its place on the stack, so a push without a slot would shift the number
    // of every later temporary. The returned value owns the stack entry and pops it when freed,
    // which is right only while that entry is on top.
    type = CompileModel().MarkTypeUsed(type);
    if (!type) {
        MakeError(ecTypeMismatch);
        return nullptr;
    }
    TPSInternalProcedure* proc = block.BlockProc;
    TPSProcVar* slot = proc->AddLocalVar();
    slot->VarType = type;
    slot->SourcePos = Parser.TokenPosition;
    slot->SourceRow = Parser.CurrentRow;
    slot->SourceCol = Parser.CurrentColumn();
    auto temporary = std::make_unique<TPSValueAllocatedStackVar>();
    temporary->SetValuePosition(Parser);
    temporary->LocalVarIndex = proc->LocalVarCount() - 1;
    temporary->OwnerProc = proc;
    EmitInstruction(block, MakeInstruction(OpPushType, {type->ImageTypeNumber}));
    return temporary;
}

std::unique_ptr<TPSValue> TPSPascalCompiler::NewPointerTemporary(TPSBlockInfo& block, TPSType* targetType) {
    auto temporary = NewTemporary(block, CompileModel().FindBaseType(BaseTypePointer));
    if (!temporary) return nullptr;
    const auto* local = static_cast<const TPSValueLocalVar*>(temporary.get());
    TPSProcVar* slot = block.BlockProc->LocalVarAt(local->LocalVarIndex);
    // The stack entry was pushed as a Pointer, but from here on the compiler treats the slot as a
    // variable of the target type, so type checks see what it points to. It points at nothing
    // useful until a setptr instruction fills it.
    slot->VarType = CompileModel().MarkTypeUsed(targetType);
    slot->IsPointer = true;
    return temporary;
}

// A pointer temporary set to the variable's storage: to the base variable,
// then one step at a time, each index read once, here:
//       pushtype Pointer                      (P)
//       setptr P, base
//       setptr P, P[field or constant index]  (a constant step)
//       pushtype Cardinal; assign I, index; setptr P, P[I]; pop
//                                             (a computed step)
std::unique_ptr<TPSValue> TPSPascalCompiler::NewPointerTo(TPSBlockInfo& block, TPSValueVar& var) {
    // The pointer is pushed before any index temporary, so those can be popped while it stays.
    auto pointer = NewPointerTemporary(block, GetValueType(&block, &var));
    if (!pointer) return nullptr;
    const uint32_t pointerNo = VariableNumber(pointer.get());
    EmitInstruction(block, MakeInstruction(OpSetPointer, {}, {VarOperand(pointerNo), VarOperand(VariableNumber(&var))}));
    for (auto& item : var.SubItems) {
        if (const auto* sub = dynamic_cast<const TPSSubNumber*>(item.get())) {
            EmitInstruction(block, MakeInstruction(OpSetPointer, {}, {VarOperand(pointerNo), IndexOperand(pointerNo, sub->SubIndex)}));
            continue;
        }
        auto* sub = static_cast<TPSSubValue*>(item.get());
        // This temporary lives for one round of the loop, so its pop is emitted before the next
        // step and the pointer is on top again. For a[i].x the code sets P to a, loads i, sets P
        // to P[I], pops I, then sets P to P[x].
        auto index = NewTemporary(block, CompileModel().FindBaseType(BaseTypeU32));
        if (!index || !WriteAssignment(block, sub->IndexValue, index)) return nullptr;
        EmitInstruction(block, MakeInstruction(OpSetPointer, {}, {VarOperand(pointerNo),
                                                                  VarIndexOperand(pointerNo, VariableNumber(index.get()))}));
    }
    return pointer;
}

// Appends only the operand's bytes; the rest of the instruction is the caller's. The value must
// have been prepared already, and when it can't be expressed nothing is written and the result is
// false.
bool TPSPascalCompiler::WriteOperand(TPSBlockInfo& block, const TPSValue* value, bool constantsAllowed) {
    InstrOperand operand;
    if (!operandOf(CompileModel(), value, constantsAllowed, operand)) return false;
    ByteWriter out(block.BlockProc->Code);
    return EncodeOperand(out, operand);
}

// --------------------------------------------------------- preparation

bool TPSPascalCompiler::PrepareOperand(TPSBlockInfo& block, std::unique_ptr<TPSValue>& slot, TPSType* expectedType) {
    // Makes a slot usable as an instruction operand. Depending on the value it leaves the slot
    // alone, turns it into a constant for good, or computes it into a temporary that a
    // TPSValueReplace holds. expectedType may be null, but then nil, bracketed lists and routine
    // addresses are refused, as they take their type from it. Success doesn't promise that
    // operandOf will accept the value, so callers still test that. Each successful call is matched
    // by one FinishOperand on the same slot.
    TPSValue* value = slot.get();
    if (!value) return false;
    TPSCompileModel& model = CompileModel();
    expectedType = resolved(expectedType);
    const auto mismatchAt = [this](const TPSValue& at) {
        MakeError(ecTypeMismatch).SetSourcePosition(at.SourcePos, at.SourceRow, at.SourceCol);
        return false;
    };

    if (auto* replace = dynamic_cast<TPSValueReplace*>(value)) {
        // Nested writers prepare the same destination again. For a[i + 1] := x + y the count goes
        // from 1 in WriteAssignment to 2 in WriteBinaryOp and 3 while x is assigned, then back
        // down, so the index is evaluated once and the pointer goes only with the last use.
        if (replace->HoldsTemporary) ++replace->ReplaceCount;
        return true;
    }
    if (auto* procPtr = dynamic_cast<TPSValueProcPtr*>(value)) {
        if (!expectedType || expectedType->BaseKind != BaseTypeProcPtr) return mismatchAt(*value);
        auto data = std::make_unique<TPSValueData>();
        data->SourcePos = value->SourcePos;
        data->SourceRow = value->SourceRow;
        data->SourceCol = value->SourceCol;
        data->ConstValue = NewConstValue(model.MarkTypeUsed(expectedType));
        // A routine's address is a constant holding its procedure number. The slot keeps this
        // constant, so no temporary is involved and FinishOperand has nothing to undo.
        data->ConstValue->U32 = procPtr->ProcIndex;
        slot = std::move(data);
        return true;
    }
    if (dynamic_cast<TPSValueNil*>(value)) {
        if (!expectedType) return mismatchAt(*value);
        auto temporary = NewTemporary(block, expectedType);
        if (!temporary || !WriteNil(block, *value, *temporary)) return false;
        replaceSlot(slot, std::move(temporary));
        return true;
    }
    if (auto* array = dynamic_cast<TPSValueArray*>(value)) {
        if (!expectedType) return mismatchAt(*value);
        if (auto* setType = TypeAs<TPSSetType>(expectedType)) {
            // One set constant; every element a constant ordinal of the
            // set's element type that fits the set.
            model.MarkTypeUsed(setType);
            TPSType* elementType = resolved(setType->ElementType);
            const uint32_t bits = SetBitCount(setType);
            auto data = std::make_unique<TPSValueData>();
            data->SourcePos = value->SourcePos;
            data->SourceRow = value->SourceRow;
            data->SourceCol = value->SourceCol;
            data->ConstValue = NewConstValue(setType);
            // All bits start clear, so an empty list becomes the empty set.
            std::string bytes(SetByteSize(setType), '\0');
            for (const auto& element : array->Elements) {
                const auto* constant = dynamic_cast<const TPSValueData*>(element.get());
                const TPSType* type = constant && constant->ConstValue ? resolved(constant->ConstValue->ValueType) : nullptr;
                const bool sameType = type && elementType && (type == elementType ||
                                      (IsIntegerKind(type->BaseKind) && IsIntegerKind(elementType->BaseKind)));
                if (!sameType) return mismatchAt(*element);
                bool ok = true;
                const int64_t ordinal = type->BaseKind == BaseTypeAChar ? constant->ConstValue->U8
                                                                          : ConstValueAsInt64(*constant->ConstValue, ok);
                // Valid ordinals run from 0 to bits - 1: in a set of 8 bits, 7 is accepted while 8
                // and -1 are refused at the position of the element.
                if (ordinal < 0 || uint64_t(ordinal) >= bits) return mismatchAt(*element);
                ConstIncludeSetBit(uint32_t(ordinal), reinterpret_cast<uint8_t*>(bytes.data()));
            }
            data->ConstValue->Text = HString(bytes);
            slot = std::move(data);
            return true;
        }
        TPSType* arrayType = expectedType;
        // A variant says itself which array type a bracketed list takes; any other expected type
        // must be a dynamic array already.
        if (auto* variant = TypeAs<TPSVariantType>(expectedType)) arrayType = variant->DynamicInvokeParamType(model);
        auto* dynamicArray = TypeAs<TPSArrayType>(resolved(arrayType));
        if (!dynamicArray || dynamicArray->BaseKind != BaseTypeDynamicArray) return mismatchAt(*value);
        const int32_t setLength = FindProc("SETARRAYLENGTH");
        if (setLength < 0) return mismatchAt(*value);
        auto temporary = NewTemporary(block, dynamicArray);
        if (!temporary) return false;
        {
            // The length call is written out by hand in WriteCall's order, last argument first:
            // the count temporary is pushed, then the array variable. OpPop removes the array
            // argument, and the end of this block pops the count, which leaves the array temporary
            // on top for the elements.
            auto count = NewTemporary(block, model.FindBaseType(BaseTypeS32));
            if (!count) return false;
            TIfRVariant length;
            InitConstValue(length, model.FindBaseType(BaseTypeS32));
            length.S32 = int32_t(array->ElementCountOf());
            EmitInstruction(block, MakeInstruction(OpAssign, {}, {VarOperand(VariableNumber(count.get())),
                                                                  constantOperand(model, length)}));
            EmitInstruction(block, MakeInstruction(OpPushVar, {}, {VarOperand(VariableNumber(temporary.get()))}));
            EmitInstruction(block, MakeInstruction(OpCall, {uint32_t(setLength)}));
            EmitInstruction(block, MakeInstruction(OpPop));
        }
        TPSType* elementType = model.MarkTypeUsed(dynamicArray->ElementType);
        auto* arrayVar = static_cast<TPSValueVar*>(temporary.get());
        for (uint32_t i = 0; i < array->ElementCountOf(); ++i) {
            auto step = std::make_unique<TPSSubNumber>();
            step->SubIndex = i;
            step->ItemType = elementType;
            // The element is addressed by giving the array temporary one constant step for the
            // length of this round, so operandOf yields temporary[i].
            arrayVar->AddSubItem(std::move(step));
            std::unique_ptr<TPSValue>& element = array->Elements[i];
            if (!PrepareOperand(block, element, elementType)) return false;
            InstrOperand target, source;
            const bool written = operandOf(model, temporary.get(), false, target) && operandOf(model, element.get(), true, source);
            if (written) {
                const TPSOpcode op = elementType && elementType->BaseKind == BaseTypePointer ? OpSetPointerToCopy : OpAssign;
                EmitInstruction(block, MakeInstruction(op, {}, {target, source}));
            }
            // The element's temporary and the step are both undone before a failure is reported,
            // so every round starts from the bare array variable with nothing above it on the
            // stack.
            FinishOperand(element);
            arrayVar->DeleteSubItem(arrayVar->SubItemCount() - 1);
            if (!written) return mismatchAt(*array->Elements[i]);
        }
        replaceSlot(slot, std::move(temporary));
        return true;
    }
    if (dynamic_cast<TPSUnValueOp*>(value) || dynamic_cast<TPSBinValueOp*>(value) || dynamic_cast<TPSValueProc*>(value)) {
        TPSType* type = GetValueType(&block, value);
        // An integer "/" where a real is expected: the real quotient.
        if (auto* bin = dynamic_cast<TPSBinValueOp*>(value);
            bin && bin->IsIntegerSlashDivision() && expectedType && IsRealKind(expectedType->BaseKind))
            type = expectedType;
        if (!type) {
            if (dynamic_cast<TPSValueProc*>(value)) {
                MakeError(ecNoResult).SetSourcePosition(value->SourcePos, value->SourceRow, value->SourceCol);
                return false;
            }
            return mismatchAt(*value);
        }
        // The result temporary is pushed first. Whatever the operation needs for itself lies above
        // it and is popped before the writer returns, so the result is on top when the slot takes
        // it over.
        auto temporary = NewTemporary(block, type);
        if (!temporary) return false;
        bool ok = false;
        if (auto* un = dynamic_cast<TPSUnValueOp*>(value)) ok = WriteUnaryOp(block, *un, temporary);
        else if (auto* bin = dynamic_cast<TPSBinValueOp*>(value)) ok = WriteBinaryOp(block, *bin, temporary);
        else ok = WriteCall(block, *static_cast<TPSValueProc*>(value), &temporary);
        if (!ok) return false;
        replaceSlot(slot, std::move(temporary));
        return true;
    }
    // One operand has room for a variable and a single step. A field, a fixed element or an index
    // held in a plain variable therefore needs no code, while r.x.y or a[i + 1] is reached through
    // a pointer temporary. Variables without steps fall through to the end unchanged.
    if (auto* var = dynamic_cast<TPSValueVar*>(value); var && var->SubItemCount() > 0) {
        bool fits = false;
        if (var->SubItemCount() == 1) {
            const TPSSubItem* item = var->SubItemAt(0);
            if (dynamic_cast<const TPSSubNumber*>(item)) {
                fits = true;
            } else if (const auto* sub = dynamic_cast<const TPSSubValue*>(item)) {
                // Only a variable the index operand can read directly: an
                // Int64 index goes through a 32-bit temporary.
                const auto* index = dynamic_cast<const TPSValueVar*>(sub->IndexValue.get());
                const TPSType* indexType = index ? resolved(GetValueType(&block, index)) : nullptr;
                fits = index && index->SubItemCount() == 0 && VariableNumber(index) != NoVariableNumber && indexType &&
                       isIndexableIntegerKind(indexType->BaseKind);
            }
        }
        if (fits) return true;
        auto pointer = NewPointerTo(block, *var);
        if (!pointer) return false;
        replaceSlot(slot, std::move(pointer));
        return true;
    }
    return true;
}

// May be called for any prepared slot: one that got no temporary is left as it is. When several
// slots were prepared, finish the last one first, because each release pops the top of the stack.
void TPSPascalCompiler::FinishOperand(std::unique_ptr<TPSValue>& slot) {
    auto* replace = dynamic_cast<TPSValueReplace*>(slot.get());
    if (!replace || !replace->HoldsTemporary) return;
    if (--replace->ReplaceCount > 0) return;
    TPSValue* old = replace->ReplacedValue;
    // Ownership is given up before the slot frees the replacement; otherwise the value going back
    // into the tree would be freed along with it.
    replace->OwnsOldValue = false;
    slot.reset(old);  // frees the replacement and so pops its temporary
}

// ------------------------------------------------------------ assignments

bool TPSPascalCompiler::IsAssignable(TPSBlockInfo& block, const TPSValue* dest, const TPSValue* source) {
    const TPSType* destType = resolved(GetValueType(&block, dest));
    const TPSType* sourceType = resolved(GetValueType(&block, source));
    if (destType && sourceType) {
        // A bracketed list is accepted for any set here. Its elements are checked one by one when
        // PrepareOperand builds the set constant.
        if (destType->BaseKind == BaseTypeSet && dynamic_cast<const TPSValueArray*>(unreplaced(source))) return true;
        return IsCompatibleType(destType, sourceType, false);
    }
    if (!destType) return false;
    // What follows covers sources without a type of their own. nil and a routine's address are
    // judged by the destination alone, and for a routine the parameter headers have to match.
    source = unreplaced(source);
    if (dynamic_cast<const TPSValueNil*>(source)) {
        return destType->BaseKind == BaseTypeInterface || destType->BaseKind == BaseTypeClass ||
               destType->BaseKind == BaseTypeProcPtr;
    }
    if (const auto* procPtr = dynamic_cast<const TPSValueProcPtr*>(source)) {
        const auto* procType = TypeAs<TPSProceduralType>(destType);
        if (!procType || !procType->ProcHeader) return false;
        TPSProcedure* proc = CompileModel().ProcedureAt(procPtr->ProcIndex);
        TPSParametersDecl* header = nullptr;
        if (auto* internal = dynamic_cast<TPSInternalProcedure*>(proc)) header = internal->ParamHeader.get();
        else if (auto* external = dynamic_cast<TPSExternalProcedure*>(proc); external && external->RegProc)
            header = external->RegProc->ParamHeader.get();
        if (!header) return false;
        MarkDeclarationTypesUsed(*header);
        MarkDeclarationTypesUsed(*procType->ProcHeader);
        return header->SameParamHeader(procType->ProcHeader.get());
    }
    return false;
}

// Emits the code for dest := source, computing in the destination itself when that can't be
// noticed. x := x + 1 becomes one calculate instruction on x, because the left side is already
// there and the right side is a constant. x := y - x takes the other route: the difference goes to
// a temporary, which is then assigned. Both slots hold their original values again after success,
// apart from constants that PrepareOperand put in.
bool TPSPascalCompiler::WriteAssignment(TPSBlockInfo& block, std::unique_ptr<TPSValue>& source,
                                        std::unique_ptr<TPSValue>& dest) {
    if (!IsAssignable(block, dest.get(), source.get())) {
        MakeError(ecTypeMismatch);
        return false;
    }
    // Assigning a variable to itself emits nothing.
    if (SameVariable(unreplaced(source.get()), unreplaced(dest.get()))) return true;
    if (auto* call = dynamic_cast<TPSValueProc*>(source.get())) return WriteCall(block, *call, &dest);
    auto* un = dynamic_cast<TPSUnValueOp*>(source.get());
    auto* bin = dynamic_cast<TPSBinValueOp*>(source.get());
    // Straight into the destination where nothing the right side still
    // reads can see it change: a comparison writes it only at its end, an
    // operation whose right operand does not read it can start from its
    // left operand there. A destination inside a dynamic array is found
    // only after the right side's calls, which may resize the array.
    const auto reads = [&](const TPSValue* value) { return MentionsDestination(block, dest.get(), value); };
    const auto* target = dynamic_cast<const TPSValueVar*>(unreplaced(dest.get()));
    const bool settled = !(target && storageOf(*this, block, *target) == TPSStorage::Heap && callsRoutine(source.get()));
    const TPSType* destType = resolved(GetValueType(&block, dest.get()));
    const auto binaryFits = [&] {
        const TPSValue* right = bin->RightOperand.get();
        return fitsDestination(destType, *bin, resolved(GetValueType(&block, right))) &&
               (bin->Operator >= otGreaterEqual || !reads(right));
    };
    const bool direct = settled && (un ? unaryFitsDestination(destType, *un) : bin && binaryFits());
    bool ok = false;
    if (direct) {
        // Preparing the destination once out here lets every nested use share the same pointer, so
        // its indexes are not evaluated again.
        if (!PrepareOperand(block, dest, nullptr)) return false;
        ok = un ? WriteUnaryOp(block, *un, dest) : WriteBinaryOp(block, *bin, dest);
        FinishOperand(dest);
        return ok;
    }
    // The right side complete first, then the destination.
    if (!PrepareOperand(block, source, GetValueType(&block, dest.get()))) return false;
    if (PrepareOperand(block, dest, nullptr)) {
        InstrOperand to, from;
        ok = operandOf(CompileModel(), dest.get(), false, to) && operandOf(CompileModel(), source.get(), true, from);
        if (ok) EmitInstruction(block, MakeInstruction(OpAssign, {}, {to, from}));
        else MakeError(ecTypeMismatch);
        // The destination was prepared last, so its temporary lies above the source's and has to
        // go first.
        FinishOperand(dest);
    }
    FinishOperand(source);
    return ok;
}

// ------------------------------------------------------------------ calls

bool TPSPascalCompiler::WriteCall(TPSBlockInfo& block, TPSValueProc& call, std::unique_ptr<TPSValue>* dest) {
    // Lays out a call on the stack. From the bottom up come a temporary for the result if one is
    // needed, the pointers for the result slot and the procedural value, the copies, the arguments
    // from last to first, and the result variable. After the call everything is released from the
    // top down, and only then is a separate result assigned to dest. With a null dest the result
    // of a function is dropped.
    TPSCompileModel& model = CompileModel();
    TPSType* resultType = resolved(call.ResultType);
    if (!resultType && dest) {
        MakeError(ecNoResult);
        return false;
    }
    std::unique_ptr<TPSValue> resultTemporary;
    std::unique_ptr<TPSValue>* resultSlot = nullptr;
    if (resultType) {
        // The callee writes its result as it goes: straight into the
        // destination only when the call cannot see that storage.
        if (dest && resolved(GetValueType(&block, dest->get())) == resultType && !MentionsDestination(block, dest->get(), &call)) {
            resultSlot = dest;
        } else {
            resultTemporary = NewTemporary(block, resultType);
            if (!resultTemporary) return false;
            resultSlot = &resultTemporary;
        }
        if (!PrepareOperand(block, *resultSlot, nullptr)) return false;
    }
    auto* procValue = dynamic_cast<TPSValueProcVal*>(&call);
    // The procedural value is evaluated before the arguments, so that its temporary lies below
    // them and can be released after they are gone.
    if (procValue && !PrepareOperand(block, procValue->ProcValue, nullptr)) return false;

    TPSParameters& arguments = *call.Arguments;
    // A var parameter given a value that is not a variable (a string read
    // by index) refers to a copy of it, made before the call's items are
    // pushed and kept until the call has returned.
    std::vector<std::unique_ptr<TPSValue>> copies;
    for (auto& argument : arguments.ArgumentList) {
        if (!argument->ArgumentValue || argument->ParamMode == pmIn ||
            dynamic_cast<const TPSValueVar*>(argument->ArgumentValue.get()))
            continue;
        auto copy = NewTemporary(block, GetValueType(&block, argument->ArgumentValue.get()));
        if (!copy || !WriteAssignment(block, argument->ArgumentValue, copy)) return false;
        // The argument now refers to the temporary as a plain local variable while copies keeps
        // the owner. Changing or freeing the argument therefore can't pop the copy too early.
        argument->ArgumentValue = CopyVariable(static_cast<const TPSValueVar&>(*copy), false);
        copies.push_back(std::move(copy));
    }
    // The last argument goes first, which leaves the first one nearest the top. The decrement
    // inside the condition lets the unsigned index stop at zero and handles a call without
    // arguments.
    for (uint32_t i = arguments.ArgumentCount(); i-- > 0;) {
        TPSParameter& argument = *arguments.ArgumentAt(i);
        if (!argument.ArgumentValue) continue;
        TPSValue& value = *argument.ArgumentValue;
        TPSType* argumentType = GetValueType(&block, &value);
        if (argument.ParamMode != pmIn) {
            const auto* expectedArray = TypeAs<TPSArrayType>(resolved(argument.ExpectedType));
            const auto* actualArray = TypeAs<TPSArrayType>(resolved(argumentType));
            // Two dynamic arrays match if their element types are the same or the parameter names
            // no element type. Apart from this case a reference parameter needs the same type, as
            // being assignable is not enough when the callee works on the caller's storage.
            const bool sameArrays = expectedArray && actualArray && expectedArray->BaseKind == BaseTypeDynamicArray &&
                                    actualArray->BaseKind == BaseTypeDynamicArray &&
                                    (!expectedArray->ElementType || expectedArray->ElementType == actualArray->ElementType);
            if (argument.ExpectedType && !sameArrays && TypesDiffer(argument.ExpectedType, argumentType)) {
                MakeError(ecTypeMismatch).SetSourcePosition(value.SourcePos, value.SourceRow, value.SourceCol);
                return false;
            }
            // The pointer is pushed before the argument is prepared. Any temporary needed to find
            // the variable then lies above it and is popped again, and the pointer stays as the
            // argument itself.
            auto pointer = NewPointerTemporary(block, argumentType);
            if (!pointer || !PrepareOperand(block, argument.ArgumentValue, nullptr)) return false;
            InstrOperand target;
            const bool ok = operandOf(model, argument.ArgumentValue.get(), false, target);
            if (ok) EmitInstruction(block, MakeInstruction(OpSetPointer, {}, {VarOperand(VariableNumber(pointer.get())), target}));
            FinishOperand(argument.ArgumentValue);
            if (!ok) {
                MakeError(ecVariableExpected).SetSourcePosition(value.SourcePos, value.SourceRow, value.SourceCol);
                return false;
            }
            argument.TempValue = std::move(pointer);
        } else {
            TPSType* type = resolved(argument.ExpectedType ? argument.ExpectedType : argumentType);
            // A PChar parameter is passed in a temporary of the AnsiString type.
            if (type && type->BaseKind == BaseTypePChar) type = model.FindBaseType(BaseTypeAString);
            auto temporary = NewTemporary(block, type);
            if (!temporary || !WriteAssignment(block, argument.ArgumentValue, temporary)) return false;
            // TempValue keeps the pushed argument alive until the call instruction has been
            // emitted; freeing it earlier would pop it.
            argument.TempValue = std::move(temporary);
        }
    }
    if (resultSlot) {
        InstrOperand result;
        if (!operandOf(model, resultSlot->get(), false, result)) {
            MakeError(ecInternalError, "00015");
            return false;
        }
        // The result is pushed last and so lies above the first argument, in line with its index 0
        // ahead of the declared parameters.
        EmitInstruction(block, MakeInstruction(OpPushVar, {}, {result}));
    }
    if (procValue) {
        InstrOperand callee;
        if (!operandOf(model, procValue->ProcValue.get(), false, callee)) {
            MakeError(ecTypeMismatch);
            return false;
        }
        EmitInstruction(block, MakeInstruction(OpCallVar, {}, {callee}));
    } else {
        EmitInstruction(block, MakeInstruction(OpCall, {static_cast<TPSValueProcNo&>(call).ProcIndex}));
    }
    // Removes only the reference to the result pushed just before the call; the storage it named
    // stays.
    if (resultSlot) EmitInstruction(block, MakeInstruction(OpPop));
    // The first argument's temporary was pushed last.
    for (auto& argument : arguments.ArgumentList) argument->TempValue.reset();
    while (!copies.empty()) copies.pop_back();  // popped last made first
    if (procValue) FinishOperand(procValue->ProcValue);
    if (resultSlot) FinishOperand(*resultSlot);
    // By now the arguments are popped and the callee has done its work, so the destination is
    // looked up in its final state. Any conversion between the result type and the destination's
    // type happens in this assignment too.
    if (resultTemporary && dest && !WriteAssignment(block, resultTemporary, *dest)) return false;
    resultTemporary.reset();
    return true;
}

bool TPSPascalCompiler::CallByNumber(TPSBlockInfo& block, uint32_t procNo, TPSParameters& arguments,
                                     std::unique_ptr<TPSValue>* dest) {
    TPSValueProcNo call;
    call.SetValuePosition(Parser);
    call.ProcIndex = procNo;
    // The result type comes from the routine's own header. If neither kind of header is found it
    // stays null, and WriteCall then refuses a destination.
    TPSProcedure* proc = CompileModel().ProcedureAt(procNo);
    if (auto* internal = dynamic_cast<TPSInternalProcedure*>(proc); internal && internal->ParamHeader)
        call.ResultType = internal->ParamHeader->ResultType;
    else if (auto* external = dynamic_cast<TPSExternalProcedure*>(proc); external && external->RegProc)
        call.ResultType = external->RegProc->ParamHeader->ResultType;
    // The arguments stay the caller's: lend them to the call value.
    std::unique_ptr<TPSParameters> own = std::move(call.Arguments);
    // Nothing may return or throw between here and the release below: the smart pointer would
    // delete an object it doesn't own, which in WriteNil is a local variable.
    call.Arguments.reset(&arguments);
    const bool ok = WriteCall(block, call, dest);
    (void)call.Arguments.release();
    call.Arguments = std::move(own);
    return ok;
}

// -------------------------------------------------------------- operators

bool TPSPascalCompiler::WriteUnaryOp(TPSBlockInfo& block, TPSUnValueOp& operation, std::unique_ptr<TPSValue>& dest) {
    // Not and minus work in place: the operand is copied into the destination, unless it is
    // already there, and one instruction changes it. Other operators are casts, which assign the
    // operand to a target of the new type.
    TPSCompileModel& model = CompileModel();
    if (!PrepareOperand(block, dest, nullptr)) return false;
    bool ok = true;
    InstrOperand target;
    if (operation.Operator == otNot || operation.Operator == otMinus) {
        if (!SameVariable(unreplaced(operation.Operand.get()), unreplaced(dest.get())))
            ok = WriteAssignment(block, operation.Operand, dest);
        if (ok && !(ok = operandOf(model, dest.get(), false, target))) MakeError(ecTypeMismatch);
        if (ok) {
            TPSOpcode op = OpNegate;
            // The same operator has two instructions: a Boolean is inverted logically, an integer
            // bit by bit.
            if (operation.Operator == otNot) op = IsBooleanType(resolved(operation.ResultType)) ? OpBooleanNot : OpIntegerNot;
            EmitInstruction(block, MakeInstruction(op, {}, {target}));
        }
    } else {
        TPSType* castType = resolved(operation.ResultType);
        std::unique_ptr<TPSValue> temporary;
        // A cast to a character goes through a temporary of that character type, so the number has
        // become a character before a destination of another type, such as a string, receives it.
        if (castType && (castType->BaseKind == BaseTypeAChar || castType->BaseKind == BaseTypeWChar)) {
            temporary = NewTemporary(block, castType);
            ok = temporary != nullptr;
        }
        if (ok) ok = PrepareOperand(block, operation.Operand, castType);
        if (ok) {
            InstrOperand source;
            ok = operandOf(model, temporary ? temporary.get() : dest.get(), false, target) &&
                 operandOf(model, operation.Operand.get(), true, source);
            if (ok) EmitInstruction(block, MakeInstruction(OpAssign, {}, {target, source}));
            else MakeError(ecTypeMismatch);
            FinishOperand(operation.Operand);
        }
        if (ok && temporary) ok = WriteAssignment(block, temporary, dest);
        // Pushed after the destination was prepared, so it must be popped before the destination
        // is finished.
        temporary.reset();
    }
    FinishOperand(dest);
    return ok;
}

bool TPSPascalCompiler::WriteBinaryOp(TPSBlockInfo& block, TPSBinValueOp& operation, std::unique_ptr<TPSValue>& dest) {
    TPSCompileModel& model = CompileModel();
    if (operation.Operator >= otGreaterEqual) {
        // nil against a typed operand: a temporary of that type holding nil.
        std::unique_ptr<TPSValue> nilTemporary, savedNil;
        std::unique_ptr<TPSValue>* nilSlot = nullptr;
        if (dynamic_cast<TPSValueNil*>(operation.LeftOperand.get())) nilSlot = &operation.LeftOperand;
        else if (dynamic_cast<TPSValueNil*>(operation.RightOperand.get())) nilSlot = &operation.RightOperand;
        if (nilSlot) {
            const TPSValue* other = nilSlot == &operation.LeftOperand ? operation.RightOperand.get() : operation.LeftOperand.get();
            // The nil temporary takes the place of nil in the tree, so the code below compares two
            // ordinary variables. The nil itself is kept aside in savedNil.
            nilTemporary = NewTemporary(block, GetValueType(&block, other));
            if (!nilTemporary || !WriteNil(block, **nilSlot, *nilTemporary)) return false;
            savedNil = std::move(*nilSlot);
            *nilSlot = std::move(nilTemporary);
        }
        CompareOperator compare = CompareEqual;
        CompareOperatorForBinOperator(operation.Operator, compare);
        bool ok = PrepareOperand(block, dest, nullptr);
        if (ok) {
            // Both types are read before either side is prepared, because each serves as the
            // expected type of the other. A bracketed list compared with a set gets its type this
            // way.
            TPSType* leftType = GetValueType(&block, operation.LeftOperand.get());
            TPSType* rightType = GetValueType(&block, operation.RightOperand.get());
            if ((ok = PrepareOperand(block, operation.LeftOperand, rightType))) {
                if ((ok = PrepareOperand(block, operation.RightOperand, leftType))) {
                    InstrOperand result, left, right;
                    ok = operandOf(model, dest.get(), false, result) && operandOf(model, operation.LeftOperand.get(), true, left) &&
                         operandOf(model, operation.RightOperand.get(), true, right);
                    if (ok) EmitInstruction(block, MakeInstruction(OpCompare, {compare}, {result, left, right}));
                    else MakeError(ecTypeMismatch);
                    FinishOperand(operation.RightOperand);
                }
                FinishOperand(operation.LeftOperand);
            }
            FinishOperand(dest);
        }
        // Also runs after a failure, so the tree gets its nil back. The temporary was pushed
        // before the destination was prepared and is therefore popped last.
        if (nilSlot) {
            nilTemporary = std::move(*nilSlot);
            *nilSlot = std::move(savedNil);
            nilTemporary.reset();
        }
        return ok;
    }

    if (!PrepareOperand(block, dest, nullptr)) return false;
    bool ok = true;
    // The destination serves as the accumulator: x := a + b becomes an assignment of a to x, then
    // a calculate that adds b to x. This is right only if the right operand doesn't read the
    // destination, which WriteAssignment has checked before it comes here; a fresh temporary can't
    // be read by it at all.
    if (!SameVariable(unreplaced(operation.LeftOperand.get()), unreplaced(dest.get())))
        ok = WriteAssignment(block, operation.LeftOperand, dest);
    InstrOperand target;
    if (ok && !(ok = operandOf(model, dest.get(), false, target))) MakeError(ecTypeMismatch);
    bool shortCircuit = false;
    TPSJumpFixup jump;
    if (ok && BooleanShortCircuit && IsBooleanType(resolved(operation.ResultType)) &&
        (operation.Operator == otAnd || operation.Operator == otOr)) {
        // The destination already holds the left operand. If that is False for and, or True for
        // or, it is the final result as well, and the jump skips the whole right side with any
        // calls in it.
        jump = EmitJump(block, operation.Operator == otAnd ? OpCondNotGoto : OpCondGoto, &target);
        shortCircuit = true;
    }
    // The destination's type is passed as the expected one, so in r := s + i / j with a real r the
    // integer slash yields the real quotient.
    if (ok && (ok = PrepareOperand(block, operation.RightOperand, GetValueType(&block, dest.get())))) {
        InstrOperand source;
        ok = operandOf(model, operation.RightOperand.get(), true, source);
        if (ok) EmitInstruction(block, MakeInstruction(OpCalculate, {uint32_t(operation.Operator)}, {target, source}));
        else MakeError(ecTypeMismatch);
        FinishOperand(operation.RightOperand);
    }
    // The right operand's temporary has been popped by now, so the stack has the same height
    // whether the jump was taken or not. Patching before that pop would leave the two paths
    // different.
    if (shortCircuit) PatchJump(block.BlockProc->Code, jump, CodePosition(block));
    FinishOperand(dest);
    return ok;
}

// Stores nil into a variable, as each type understands it. The position in errors comes from at,
// the nil in the source, since dest is usually a temporary. Types outside the cases below give a
// type mismatch.
bool TPSPascalCompiler::WriteNil(TPSBlockInfo& block, const TPSValue& at, TPSValue& dest) {
    const auto mismatch = [&] {
        MakeError(ecTypeMismatch).SetSourcePosition(at.SourcePos, at.SourceRow, at.SourceCol);
        return false;
    };
    if (!dynamic_cast<TPSValueVar*>(&dest)) return mismatch();
    TPSType* type = resolved(GetValueType(&block, &dest));
    if (!type) return mismatch();
    switch (type->BaseKind) {
    case BaseTypeProcPtr: return true;  // a fresh temporary is already empty
    case BaseTypeAString:
    case BaseTypePChar: {
        // Strings get a newly initialised constant of their own type. They come here from
        // comparisons, for instance, while IsAssignable refuses a direct assignment of nil to
        // them.
        TIfRVariant empty;
        InitConstValue(empty, type);
        InstrOperand target;
        if (!operandOf(CompileModel(), &dest, false, target)) return mismatch();
        EmitInstruction(block, MakeInstruction(OpAssign, {}, {target, constantOperand(CompileModel(), empty)}));
        return true;
    }
    case BaseTypeClass:
    case BaseTypeInterface: {
        int32_t procNo = -1;
        bool found = false;
        if (auto* cls = TypeAs<TPSClassType>(type); cls && cls->ScriptClass) found = cls->ScriptClass->NilProc(procNo);
        if (auto* intf = TypeAs<TPSInterfaceType>(type); intf && intf->ScriptInterface)
            found = intf->ScriptInterface->InterfaceNilProc(procNo);
        if (!found) return mismatch();
        // The routine clears the reference it is given.
        TPSParameters arguments;
        TPSParameter* argument = arguments.AddArgument();
        // A plain copy of the variable is passed, so when arguments is freed at the end of this
        // block the temporary behind dest stays on the stack.
        argument->ArgumentValue = CopyVariable(static_cast<const TPSValueVar&>(dest), false);
        argument->ParamMode = pmInOut;
        // Without an expected type WriteCall skips its check that a reference argument has the
        // parameter's type, and a pointer of the destination's own type is passed.
        argument->ExpectedType = nullptr;
        return CallByNumber(block, uint32_t(procNo), arguments, nullptr);
    }
    default: return mismatch();
    }
}

// Describes a routine's signature as text: the result's type number, then each parameter with @
// for by value or ! for by reference. A function of result type 3 with a value parameter of type 5
// and a var parameter of type 7 gives "3 @5 !7". A missing type is written as -1, so a procedure
// without parameters is just "-1". Each type is marked as used before its number is read.
std::string TPSPascalCompiler::ProcDeclarationText(const TPSParametersDecl& header) {
    TPSCompileModel& model = CompileModel();
    TPSType* result = model.MarkTypeUsed(header.ResultType);
    std::string text = result ? std::to_string(result->ImageTypeNumber) : "-1";
    for (const auto& param : header.ParamList) {
        text += param->ParamMode == pmIn ? " @" : " !";
        TPSType* type = model.MarkTypeUsed(param->ParamType);
        text += type ? std::to_string(type->ImageTypeNumber) : "-1";
    }
    return text;
}
