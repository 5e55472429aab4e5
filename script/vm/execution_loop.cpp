/*
 * Runs the byte code of a TPSExec from its current position until the status leaves isRunning. Run
 * prepares the entry state and then loops: it pumps when due, hands over to the fast tier where
 * that can take the code, and otherwise lets stepOne carry out one instruction through step. An
 * instruction reads its operands in byte-code order with decode, which moves FCurrentPosition
 * along; inline constants become items of the temporary stack and must be released again. Calls
 * keep their frames on FStack, try statements their handlers on FExceptionStack, and doReturn,
 * popExceptionHandler and finishHandler work together so that finally blocks run before a frame is
 * left. A failing instruction records its error and returns false, and the loop then looks at the
 * status again to see whether a handler took it.
 */
#include "script/vm/execution_loop.h"

#include "script/vm/execution_loop_detail.h"

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/array_references.h"
#include "script/vm/comparison.h"
#include "script/vm/instruction_set.h"
#include "script/vm/operators.h"
#include "script/vm/value_storage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <memory>
#include <exception>
#include <string>
#include <vector>

bool TPSExec::RunScript() {
    // The loop object lives for one run, so its entry status and hook are chosen afresh for each
    // start or resume, and a nested run has its own.
    ExecutionLoop loop(*this);
    return loop.Run();
}

// ---- the loop ---------------------------------------------------------------------------

namespace {

// The byte-interpreter switch: read from the environment once, unless a
// test has set it first.
int byteInterpreterOnly = -1;

// The instruction count of the byte interpreter (TierStatsOn), summed from
// the executers' own counts at the end of each outermost run.
int tierStats = -1;
uint64_t byteSteps = 0;
int runDepth = 0;  // runs in progress (a native routine may start another)

void printTierStats() {
    std::fprintf(stderr, "tier-stats: byte-interpreter instructions %llu\n",
                 static_cast<unsigned long long>(byteSteps));
}

// The line hook of an executer with a hook of its own (a debugging
// executer): its virtual LineHook, which calls OnRunLine itself.
void callOwnLineHook(TPSExec& exec) { exec.LineHook(); }

}  // namespace

// The value -1 means not decided yet, so the environment is read on the first call and the answer
// kept. Only the exact text "1" switches it on; an unset variable or "true" gives 0.
bool ByteInterpreterOnly() {
    if (byteInterpreterOnly < 0) {
        const char* v = std::getenv("QM_BYTE_INTERPRETER");
        byteInterpreterOnly = v && std::string_view(v) == "1" ? 1 : 0;
    }
    return byteInterpreterOnly == 1;
}

void SetByteInterpreterOnly(bool on) { byteInterpreterOnly = on ? 1 : 0; }

bool TierStatsOn() {
    if (tierStats < 0) {
        const char* v = std::getenv("QM_TIER_STATS");
        tierStats = v && std::string_view(v) == "1" ? 1 : 0;
        // The report at exit is registered on this path alone, so counting switched on through
        // SetTierStats prints nothing by itself.
        if (tierStats == 1) std::atexit(printTierStats);
    }
    return tierStats == 1;
}

// The total restarts from zero as well, so that a following ByteInterpreterSteps covers just the
// runs that end after this call.
void SetTierStats(bool on) {
    tierStats = on ? 1 : 0;
    byteSteps = 0;
}

uint64_t ByteInterpreterSteps() { return byteSteps; }

// Starts the main procedure when the status is isLoaded, or resumes where a paused run left its
// position, stack base and handlers. False means that the run could not start or that an error is
// still recorded at its end.
bool ExecutionLoop::Run() {
    if (x.FStatus == isLoaded)
        while (!x.FExceptionStack.empty()) x.FExceptionStack.pop_back();
    clearError();
    // Kept because FStatus is about to become isRunning; doReturn puts this value back when the
    // outermost frame ends, and that stops the loop.
    entryStatus_ = x.FStatus;
    switch (entryStatus_) {
        case isNotLoaded:
        case isRunning: return false;
        case isLoaded: {
            if (x.FMainProc == NoProcedure) return false;
            TPSProcRec* main = x.GetProcRecord(x.FMainProc);
            if (!main) return false;
            if (main->IsExternal()) {
                x.SetCurrentProc(nullptr);
                fail(erNoMainProc);
                // Set explicitly after the error is recorded, so that a later Run takes the
                // isLoaded path again.
                x.FStatus = isLoaded;
                return false;
            }
            x.SetCurrentProc(static_cast<TPSInternalProcRec*>(main));
            x.FCurrentPosition = 0;
            // The main procedure has no return address on the stack. NoStackBase marks that, and
            // doReturn ends the run on it instead of looking for a caller.
            x.FCurrStackBase = NoStackBase;
            break;
        }
        case isPaused: break;
    }
    // Chosen once: a run without a line event and without a debugger pays
    // no call per instruction; with one, a plain call.
    const bool ownHook = x.HasOwnLineHook();
    hook_ = ownHook ? callOwnLineHook : x.OnRunLine;
    // A hook has to be called before each instruction, which happens only on the stepOne path, so
    // a hook of either sort turns the fast tier off for the whole run.
    const bool fast = x.FastTier && !ByteInterpreterOnly() && !hook_;
    const uint64_t stepsBefore = x.ByteInterpreterSteps;
    ++runDepth;
    // Works as a destructor so that the depth goes down on every way out of Run. Only the
    // outermost run adds its steps: if the counter goes from 100 to 150 and a nested run on the
    // same executer made 30 of those, 50 is added once, not 80.
    struct RunEnd {
        const TPSExec& x;
        uint64_t before;
        ~RunEnd() {
            if (--runDepth == 0 && TierStatsOn()) byteSteps += x.ByteInterpreterSteps - before;
        }
    } runEnd{x, stepsBefore};

    // While this status holds, another Run on the same executer returns false at once.
    x.FStatus = isRunning;
    // The outer loop is there to go on after a catch: if a try statement takes the recorded error,
    // the status is still running and the inner loop is entered again at the handler.
    while (stillRunning()) {
        try {
            while (stillRunning()) {
                if (pumpDue()) [[unlikely]] {
                    // It may stop or pause the run: looked at again first.
                    pump();
                    continue;
                }
                FastFrame frame;
                uint32_t op;
                // When the fast tier declines, exactly one instruction goes through the byte
                // interpreter and the fast tier is asked again at the next position.
                if (fast && fastEntry(frame, op)) {
                    runFast(frame, op);
                    continue;
                }
                if (hook_) hook_(x);
                stepOne();
            }
        } catch (...) {
            // Nothing below throws on purpose (native routines are guarded
            // at the call); this keeps an unforeseen failure, such as memory
            // running out, from leaving the loop as an exception.
            while (x.FTempStack.Count()) x.FTempStack.PopValue();
            // The temporaries are emptied first, because the throw may have skipped a release and
            // a handler would otherwise go on with stale items below its own.
            RecordNativeException(&x, std::current_exception());
        }
    }
    if (!ownHook) x.RunStoppedUnhooked();
    // isLoaded here means that the run has ended. A paused run has another status and keeps its
    // stack, which the resume needs.
    if (x.FStatus == isLoaded) {
        while (x.FStack.Count()) x.FStack.PopValue();
        x.FStack.ClearItems();
        if (x.ResetAfterRun) x.ResetRunState();
    }
    // An error that an except block handled has been cleared by then, so such a run counts as
    // successful.
    return x.FError.Code == ErNoError;
}

// Code that runs past its last byte is an error, since a procedure has to end with a return. The
// position moves past the opcode before step is called; operand reads and doReturn's own position
// arithmetic rely on that.
void ExecutionLoop::stepOne() {
    if (x.FCurrentPosition >= x.FDataLength) {
        fail(ErOutOfRange);  // a try statement may take it
        return;
    }
    ++x.ByteInterpreterSteps;
    step(x.FData[x.FCurrentPosition++]);
}

// Carries out one instruction; false when it failed (its error recorded).
bool ExecutionLoop::step(uint8_t opcode) {
    // Each case releases the operands it decoded, on its failure paths too, and does so before
    // fail, so that no temporary is left when a handler takes over. An operand whose decoding
    // failed has nothing to release.
    switch (opcode) {
        case OpAssign: {
            Operand dest, src;
            if (!decode(dest, true)) return false;
            // An inline constant cannot be written to: its value would vanish with the temporary.
            if (dest.TempVar) {
                release(dest);
                return fail(erInvalidOpcodeParameter);
            }
            // The destination is known to be no temporary by now, so a source that fails to decode
            // leaves nothing to release.
            if (!decode(src, true)) return false;
            bool ok = CopyValue(&x, dest.Data, src.Data, dest.Type, src.Type);
            release(src);
            return ok;
        }
        // The operator byte comes before both operands. There is no separate result operand; the
        // calculation works on dest and src alone.
        case OpCalculate: {
            uint8_t op;
            if (!readByte(op)) return fail(ErOutOfRange);
            Operand dest, src;
            if (!decode(dest, true)) return false;
            if (dest.TempVar) {
                release(dest);
                return fail(erInvalidOpcodeParameter);
            }
            if (!decode(src, true)) return false;
            bool ok = CalcValues(x, dest.Data, src.Data, dest.Type, src.Type, op);
            release(src);
            return ok;
        }
        case OpPush: {
            Operand o;
            if (!decode(o, true)) return false;
            // A pointer operand has been followed, so the new item gets the type and a copy of the
            // target. OpPushVar is the instruction that pushes a reference instead.
            PPSVariant item = x.FStack.PushValue(o.Type);
            if (!item) {
                release(o);
                return fail(erOutOfStackRange);
            }
            bool ok = CopyValue(&x, ItemData(item), o.Data, o.Type, o.Type);
            release(o);
            return ok;
        }
        case OpPushVar: return pushVar();
        case OpPop: {
            uint32_t count = x.FStack.Count();
            // A return address on top means the current frame has no items left; popping it would
            // leave doReturn without a way back.
            if (count == 0 || x.FStack.ValueAt(count - 1)->FType->BaseType == BaseTypeReturnAddress)
                return fail(erOutOfStackRange);
            x.FStack.PopValue();
            return true;
        }
        case OpCall: {
            uint32_t procNo;
            // Reading the number first puts the position behind the instruction, which is the
            // place call saves for the return.
            if (!readU32(procNo)) return fail(ErOutOfRange);
            if (procNo >= x.ProcCount()) return fail(erOutOfProcRange);
            return call(x.GetProcRecord(procNo));
        }
        case OpGoto: {
            uint32_t offset;
            if (!readU32(offset)) return fail(ErOutOfRange);
            // The jump is relative to the end of the instruction: with the opcode at 10 and the
            // offset in bytes 11 to 14, the base handed to jump is 15.
            return jump(x.FCurrentPosition, offset);
        }
        case OpCondGoto:
        case OpCondNotGoto: {
            uint32_t offset;
            // The offset is stored before the condition, yet the jump counts from behind both.
            // With the opcode at 10, the offset at 11 to 14 and a plain variable at 15 to 19, the
            // base is 20.
            if (!readU32(offset)) return fail(ErOutOfRange);
            Operand o;
            if (!decode(o, true)) return false;
            bool value;
            if (!truth(o, value)) {
                release(o);
                return fail(erInvalidType);
            }
            release(o);
            // One comparison serves both opcodes: OpCondGoto jumps on true, OpCondNotGoto on
            // false, and otherwise execution falls through to the next instruction.
            if (value == (opcode == OpCondGoto)) return jump(x.FCurrentPosition, offset);
            return true;
        }
        case OpReturn: return doReturn();
        case OpPushType: {
            uint32_t typeNo;
            if (!readU32(typeNo)) return fail(ErOutOfRange);
            if (typeNo >= x.TypeCount()) return fail(erInvalidType);
            if (!x.FStack.PushValue(x.GetTypeRecord(typeNo))) return fail(erOutOfStackRange);
            return true;
        }
        case OpCompare: {
            uint8_t comparison;
            if (!readByte(comparison)) return fail(ErOutOfRange);
            Operand result, left, right;
            if (!decode(result, true)) return false;
            if (result.TempVar) {
                release(result);
                return fail(erInvalidOpcodeParameter);
            }
            if (!decode(left, true)) return false;
            if (!decode(right, true)) {
                release(left);
                return false;
            }
            bool ok = CompareValues(x, left.Data, right.Data, result.Data, left.Type, right.Type, result.Type,
                                    comparison);
            // Two constants lie on the temporary stack with right above left, so they are released
            // in the reverse order of decoding.
            release(right);
            release(left);
            return ok;
        }
        case OpCallVar: return callVar();
        case OpSetPointer: return setPointer();
        case OpBooleanNot:
        case OpNegate:
        case OpIntegerNot: {
            Operand o;
            if (!decode(o, true)) return false;
            bool ok = opcode == OpBooleanNot ? BooleanNotValue(x, o.Data, o.Type)
                      : opcode == OpNegate   ? NegateValue(x, o.Data, o.Type)
                                             : IntegerNotValue(x, o.Data, o.Type);
            release(o);
            return ok;
        }
        case OpSetFlag: {
            Operand o;
            if (!decode(o, true)) return false;
            uint8_t invert;
            if (!readByte(invert)) {
                release(o);
                return fail(ErOutOfRange);
            }
            bool value;
            if (!truth(o, value)) {
                release(o);
                return fail(erInvalidType);
            }
            // The flag stays in the executer until the next OpSetFlag, and OpFlagGoto does not
            // reset it, so several jumps can test one result. An operand of 0 with a nonzero
            // invert byte sets it to true.
            x.JumpFlag = invert ? !value : value;
            release(o);
            return true;
        }
        case OpFlagGoto: {
            uint32_t offset;
            if (!readU32(offset)) return fail(ErOutOfRange);
            if (x.JumpFlag) return jump(x.FCurrentPosition, offset);
            return true;
        }
        case OpPushExceptionHandler: return pushExceptionHandler();
        case OpPopExceptionHandler: return popExceptionHandler();
        case OpSetPointerToCopy: return setPointerToCopy();
        case OpInc:
        case OpDec: {
            Operand o;
            if (!decode(o, true)) return false;
            if (o.TempVar) {
                release(o);
                return fail(erInvalidOpcodeParameter);
            }
            return IncDecValue(x, o.Data, o.Type, opcode == OpInc ? 1 : -1);
        }
        case OpPopGoto:
        case OpPop2Goto: {
            // The items go before the offset is read, and without the return-address test of
            // OpPop; doReturn therefore tests the item it finds at the frame base.
            x.FStack.PopValue();
            if (opcode == OpPop2Goto) x.FStack.PopValue();
            uint32_t offset;
            if (!readU32(offset)) return fail(ErOutOfRange);
            return jump(x.FCurrentPosition, offset);
        }
        case OpNop: return true;
        default: return fail(erInvalidOpcode);
    }
}

// ---- operands ----------------------------------------------------------------------------

bool ExecutionLoop::locate(uint32_t number, bool indexed, PPSVariant& out) {
    if (IsGlobalVarNumber(number)) {
        out = x.FGlobalVars->ValueAt(number);
        return out ? true : fail(erOutOfGlobalVarsRange);
    }
    // The frame base is the index of the return address, so a procedure's own items lie above it
    // and the arguments pushed before the call lie below. A null item means that the number
    // reaches outside the stack.
    out = x.FStack.ValueAt(x.FCurrStackBase + StackVarOffset(number));
    if (out) return true;
    return fail(indexed ? erOutOfStackRange : erOutOfGlobalVarsRange);
}

// Goes one level only: the operand becomes the target with the target's type. Both the address and
// the type must be present, or the pointer counts as null.
bool ExecutionLoop::followPointer(Operand& o) {
    PointerFields p = ReadPointerValue(o.Data);
    if (!p.Target || !p.TargetType) return fail(erNullPointerException);
    o.Data = static_cast<uint8_t*>(p.Target);
    o.Type = p.TargetType;
    return true;
}

// Signed kinds are read as unsigned ones because only the difference from zero matters. Other
// types, 64-bit integers included, are refused, and the caller reports erInvalidType.
bool ExecutionLoop::truth(const Operand& o, bool& value) {
    switch (o.Type->BaseType) {
        case BaseTypeU8: case BaseTypeS8: value = LoadValue<uint8_t>(o.Data) != 0; return true;
        case BaseTypeU16: case BaseTypeS16: value = LoadValue<uint16_t>(o.Data) != 0; return true;
        case BaseTypeU32: case BaseTypeS32: value = LoadValue<uint32_t>(o.Data) != 0; return true;
        default: return false;
    }
}

// Reads one operand: a kind byte, a 32-bit number and, for the indexed kinds, another 32-bit word.
// With follow, a pointer found at the end is replaced by its target; without it the pointer item
// itself comes back, as the pointer assignments need. The variant with an anchor also reports what
// the storage depends on, and the other leaves that work out at compile time.
template <bool WithAnchor>
bool ExecutionLoop::decodeOperand(Operand& o, bool follow, ArrayAnchor* anchor) {
    // Where the operand's storage lies: behind the last pointer followed,
    // or in the last dynamic array indexed.
    const auto through = [&](const uint8_t* pointer) {
        if constexpr (WithAnchor) *anchor = AnchorOfPointer(pointer);
    };
    o = Operand{};
    uint8_t kind = 0;
    uint32_t number = 0;
    // The first test keeps the unsigned subtraction from wrapping. Five bytes are the kind and the
    // number, so the two reads below need no check of their own; with a length of 100, position 96
    // leaves four and fails.
    if (x.FCurrentPosition > x.FDataLength || x.FDataLength - x.FCurrentPosition < 5) return fail(ErOutOfRange);
    readByte(kind);
    readU32(number);
    switch (kind) {
        case OperandVariable: {
            PPSVariant v;
            if (!locate(number, false, v)) return false;
            o.Data = ItemData(v);
            o.Type = v->FType;
            if (follow && o.Type->BaseType == BaseTypePointer) {
                // The anchor has to be taken first, because followPointer overwrites o.Data with
                // the target's address.
                through(o.Data);
                return followPointer(o);
            }
            return true;
        }
        case OperandConstant: return decodeConstant(o, number);
        case OperandConstantIndex:
        case OperandVariableIndex: {
            PPSVariant v;
            if (!locate(number, true, v)) return false;
            o.Data = ItemData(v);
            o.Type = v->FType;
            // A pointer that is about to be indexed is followed whatever follow says, since the
            // index applies to its target. The follow argument decides only about the element
            // found at the end.
            if (o.Type->BaseType == BaseTypePointer) {
                through(o.Data);
                if (!followPointer(o)) return false;
            }
            uint32_t index;
            if (kind == OperandConstantIndex) {
                if (!readU32(index)) return fail(ErOutOfRange);
            } else if (!readIndex(index)) {
                return false;
            }
            switch (o.Type->BaseType) {
                case BaseTypeRecord: {
                    auto* rec = static_cast<TPSTypeRec_Record*>(o.Type);
                    if (index >= rec->FieldCount()) return fail(ErOutOfRange);
                    o.Data += rec->FieldOffset(index);
                    o.Type = rec->FieldType(index);
                    break;
                }
                case BaseTypeDynamicArray: {
                    auto* arr = static_cast<TPSTypeRec_Array*>(o.Type);
                    DynArrHandle h = LoadValue<DynArrHandle>(o.Data);
                    if (index >= DynArrLength(h)) return fail(ErOutOfRange);
                    // The index is widened before the multiplication, so that on a 64-bit platform
                    // a large array does not wrap: 0x20000000 elements of 8 bytes would give 0 in
                    // 32 bits.
                    o.Data = DynArrData(h) + size_t(index) * arr->ArrayType->RealSize;
                    o.Type = arr->ArrayType;
                    // Replaces an anchor taken from a pointer on the way, since the element lies
                    // in this array's storage. Record fields and static array elements stay within
                    // their container and keep the earlier anchor.
                    if constexpr (WithAnchor) *anchor = ArrayAnchor{h, arr->ArrayType};
                    break;
                }
                case BaseTypeStaticArray: {
                    auto* arr = static_cast<TPSTypeRec_StaticArray*>(o.Type);
                    if (index >= arr->Size) return fail(ErOutOfRange);
                    o.Data += size_t(index) * arr->ArrayType->RealSize;
                    o.Type = arr->ArrayType;
                    break;
                }
                default: return fail(erInvalidType);
            }
            // The element may be a pointer too, so one operand can pass through two of them, the
            // variable's and the element's; the anchor of the second then counts.
            if (follow && o.Type->BaseType == BaseTypePointer) {
                through(o.Data);
                return followPointer(o);
            }
            return true;
        }
        default: return fail(erInvalidOpcodeParameter);
    }
}

// The index of an OperandVariableIndex: the index variable's value read
// by its own kind (through a pointer item to its target).
bool ExecutionLoop::readIndex(uint32_t& index) {
    uint32_t number;
    if (!readU32(number)) return fail(ErOutOfRange);
    PPSVariant v;
    if (!locate(number, true, v)) return false;
    const uint8_t* data = ItemData(v);
    const TPSTypeRec* type = v->FType;
    // Remembers how the value was reached, because a procedural value is accepted as an index only
    // through a pointer, where its first four bytes are read.
    bool viaPointer = false;
    if (type->BaseType == BaseTypePointer) {
        PointerFields p = ReadPointerValue(data);
        // The type is tested before the target, so a pointer without a type is a type mismatch,
        // and one with a type but no target is a null pointer error.
        if (!p.TargetType) return fail(ErTypeMismatch);
        if (!p.Target) return fail(erNullPointerException);
        data = static_cast<const uint8_t*>(p.Target);
        type = p.TargetType;
        viaPointer = true;
    }
    switch (type->BaseType) {
        case BaseTypeU8: index = LoadValue<uint8_t>(data); return true;
        case BaseTypeU16: index = LoadValue<uint16_t>(data); return true;
        // Sign extension turns -1 into 4294967295, so a negative index fails the upper bound check
        // in decodeOperand and needs no test of its own.
        case BaseTypeS8: index = uint32_t(int32_t(LoadValue<int8_t>(data))); return true;
        case BaseTypeS16: index = uint32_t(int32_t(LoadValue<int16_t>(data))); return true;
        case BaseTypeU32: case BaseTypeS32: index = LoadValue<uint32_t>(data); return true;
        case BaseTypeProcPtr:
            if (!viaPointer) break;
            index = LoadValue<uint32_t>(data);
            return true;
        default: break;
    }
    return fail(ErTypeMismatch);
}

// An inline constant, made as an item of the temporary stack.
bool ExecutionLoop::decodeConstant(Operand& o, uint32_t typeNo) {
    if (typeNo >= x.TypeCount()) return fail(erInvalidType);
    TPSTypeRec* type = x.GetTypeRecord(typeNo);
    // The first switch refuses unsupported types before anything is pushed and sets the number of
    // bytes to read. Strings leave it at 0, as they carry their own length.
    uint32_t fixed = 0;
    switch (type->BaseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeAChar: fixed = 1; break;
        case BaseTypeU16: case BaseTypeS16: case BaseTypeWChar: fixed = 2; break;
        case BaseTypeU32: case BaseTypeS32: case BaseTypeSingle: case BaseTypeProcPtr: fixed = 4; break;
        case BaseTypeDouble: case BaseTypeS64: case BaseTypeCurrency: fixed = 8; break;
        case BaseTypeExtended: fixed = ExtendedSize; break;
        case BaseTypeSet: fixed = static_cast<TPSTypeRec_Set*>(type)->ByteSize; break;
        case BaseTypeAString: case BaseTypePChar: case BaseTypeWString: break;
        default: return fail(erInvalidType);
    }
    PPSVariant item = x.FTempStack.PushValue(type);
    if (!item) return fail(erOutOfStackRange);
    uint8_t* data = ItemData(item);
    bool ok = true;
    switch (type->BaseType) {
        case BaseTypeAString:
        case BaseTypePChar: {
            uint32_t count;
            // The length is compared with the bytes that remain, not added to the position,
            // because a count near the 32-bit limit would wrap the sum and pass.
            if (!readU32(count) || x.FDataLength - x.FCurrentPosition < count) {
                ok = false;
                break;
            }
            HString text(std::string_view(reinterpret_cast<const char*>(x.FData + x.FCurrentPosition), count));
            x.FCurrentPosition += count;
            if (type->BaseType == BaseTypeAString) {
                // Release hands the handle over to the item, so the local string no longer frees
                // it.
                StoreValue<StrHandle>(data, text.Release());
            } else {
                PCharHandle p = PCharEmptyText();
                // The local string ends with this block while the pointer lives on in script
                // values, so the executer is given the text to keep. Empty text uses the common
                // empty value and needs no keeping.
                if (!text.empty()) {
                    p = PCharFromString(text.handle());
                    x.KeepPCharText(p);
                }
                StoreValue<PCharHandle>(data, p);
            }
            break;
        }
        case BaseTypeWString: {
            uint32_t count;
            // Halving the remaining bytes avoids doubling the count, which could wrap. Seven bytes
            // left allow three units, so a count of 4 fails; a count that passes also makes the
            // doubled step below fit.
            if (!readU32(count) || (x.FDataLength - x.FCurrentPosition) / 2 < count) {
                ok = false;
                break;
            }
            std::u16string text(count, u'\0');
            for (uint32_t i = 0; i < count; ++i) {
                const uint8_t* c = x.FData + x.FCurrentPosition + 2 * i;
                // Units are stored low byte first and put together by hand, so the host's byte
                // order and alignment play no part: the bytes 0x41 0x00 give 0x0041.
                text[i] = char16_t(c[0] | (c[1] << 8));
            }
            x.FCurrentPosition += 2 * count;
            StoreValue<WStrHandle>(data, WStrCreate(text));
            break;
        }
        // The byte code holds only the procedure number, while the item holds a whole
        // ProcPtrValue, so the bytes cannot simply be copied in as for the plain types.
        case BaseTypeProcPtr: {
            ProcPtrValue v;
            ok = readU32(v.ProcNo);
            if (ok) StoreValue(data, v);
            break;
        }
        default: ok = readBytes(data, fixed); break;
    }
    if (!ok) {
        // Taking the item back here means a failed constant leaves nothing behind, which is why
        // callers release only operands that were decoded.
        x.FTempStack.PopValue();
        return fail(ErOutOfRange);
    }
    o.Data = data;
    o.Type = type;
    o.TempVar = true;
    return true;
}

// ---- calls and returns -------------------------------------------------------------------

bool ExecutionLoop::call(TPSProcRec* proc) {
    // External procedures get no frame: they run to their end inside this call, and the position
    // already points at the next instruction.
    if (proc->IsExternal()) return callExternal(*static_cast<TPSExternalProcRec*>(proc));
    PPSVariant ra = x.FStack.PushValue(x.ReturnAddressType());
    if (!ra) return fail(erOutOfStackRange);
    TBTReturnAddress r;
    // Without a current procedure the call was made for the host. NoProcedure records that, and
    // doReturn stops the run when it reads it back.
    r.ProcNo = x.FCurrProc ? x.FCurrProc->ProcNo : NoProcedure;
    r.Position = x.FCurrentPosition;
    r.StackBase = x.FCurrStackBase;
    StoreValue(ItemData(ra), r);
    // The base is the return address's own index. With three items on the stack the address
    // becomes item 3, the base is 3, the arguments end at item 2 and the first local will be item
    // 4.
    x.FCurrStackBase = x.FStack.Count() - 1;
    x.SetCurrentProc(static_cast<TPSInternalProcRec*>(proc));
    x.FCurrentPosition = 0;
    return true;
}

// The native routine gets the global variables and the stack and answers with success or failure.
// An exception from it becomes a script error here, at the call, so that try statements can handle
// it like other errors.
bool ExecutionLoop::callExternal(TPSExternalProcRec& proc) {
    if (!proc.ProcPtr) return fail(erCouldNotCallProc);
    const uint64_t errorsBefore = x.FErrorSerial;
    bool ok = false;
    try {
        ok = proc.ProcPtr(x, proc, *x.FGlobalVars, x.FStack);
    } catch (const std::exception& e) {
        RecordCaughtNativeException(&x, e, std::current_exception());
        return false;
    } catch (...) {
        RecordNativeException(&x, std::current_exception());
        return false;
    }
    // A handler that recorded its own error has been unwound already; one
    // that failed silently gets the generic error. Comparing counts, not
    // the recorded code, also catches a failure inside an except block,
    // where the handled error is still recorded.
    if (x.FErrorSerial != errorsBefore) return false;
    if (!ok) return fail(erCouldNotCallProc);
    return true;
}

bool ExecutionLoop::callVar() {
    Operand o;
    if (!decode(o, true)) return false;
    if (o.Type->BaseType != BaseTypeProcPtr) {
        release(o);
        return fail(ErTypeMismatch);
    }
    // Copied out before the release, since the operand's data may lie in the temporary that goes
    // away.
    ProcPtrValue v = LoadValue<ProcPtrValue>(o.Data);
    auto* type = static_cast<TPSTypeRec_ProcPtr*>(o.Type);
    release(o);
    // Number 0 together with a code address is a method of the host program, not a script
    // procedure. It is passed on to NativeMethodCaller, with the same error accounting as in
    // callExternal.
    if (v.ProcNo == 0 && v.Code != 0) {
        if (!x.NativeMethodCaller) return fail(erCouldNotCallProc);
        const uint64_t errorsBefore = x.FErrorSerial;
        bool ok = false;
        try {
            ok = x.NativeMethodCaller(x, *type, v.Self, v.Code);
        } catch (const std::exception& e) {
            RecordCaughtNativeException(&x, e, std::current_exception());
            return false;
        } catch (...) {
            RecordNativeException(&x, std::current_exception());
            return false;
        }
        if (x.FErrorSerial != errorsBefore) return false;
        if (!ok) return fail(erCouldNotCallProc);
        return true;
    }
    // Procedure number 0 marks an unassigned procedural value.
    if (v.ProcNo == 0 && v.Self == 0) return fail(erNullPointerException);
    // The main procedure is not callable through a value, so its number is refused just like one
    // beyond the table.
    if (v.ProcNo >= x.ProcCount() || v.ProcNo == x.FMainProc) return fail(erOutOfProcRange);
    return call(x.GetProcRecord(v.ProcNo));
}

bool ExecutionLoop::doReturn() {
    // The position of the return instruction itself, one before the current position. A return at
    // 40 is seen here with position 41, and storing 40 lets finishHandler carry out the same
    // return again after the finally block.
    const uint32_t returnPos = x.FCurrentPosition - 1;
    auto& handlers = x.FExceptionStack;
    // Try statements of this frame (and stale ones of deeper frames) are
    // left: their finally blocks run first, each ending back here.
    while (!handlers.empty()) {
        TPSExceptionHandler& h = *handlers.back();
        if (!h.Proc) break;  // a native boundary
        const bool ours = h.StackBase == x.FCurrStackBase ||
                          (h.StackBase > x.FCurrStackBase && h.StackBase != NoStackBase);
        if (!ours) break;
        // Leaving from inside an except block counts as having handled the error, so it is
        // cleared. Otherwise the stack is cut back to its depth at the start of the try statement,
        // and the finally block finds the items it expects.
        if (h.ExceptPos == HandlerExceptRunning)
            clearError();
        else
            while (x.FStack.Count() > h.StackCount) x.FStack.PopValue();
        x.FCurrStackBase = h.StackBase;
        // Picks the first block that has not run yet. With both set and a return at 40, the first
        // is entered here, EndFinallyBlock goes on to the second, and finishHandler drops the
        // handler and goes back to 40.
        uint32_t* block = h.FinallyPos != NoHandlerPosition         ? &h.FinallyPos
                          : h.SecondFinallyPos != NoHandlerPosition ? &h.SecondFinallyPos
                                                                    : nullptr;
        if (block) {
            x.SetCurrentProc(h.Proc);
            x.FCurrentPosition = *block;
            *block = NoHandlerPosition;
            // Tells finishHandler to repeat the return instead of continuing behind the try
            // statement.
            h.ReturnPos = returnPos;
            return true;
        }
        handlers.pop_back();
    }
    if (x.FCurrStackBase == NoStackBase) {
        x.FStatus = entryStatus_;
        return true;
    }
    while (x.FStack.Count() > x.FCurrStackBase + 1) x.FStack.PopValue();
    // The stack is already shorter than the frame base, so there is no return address to read and
    // the run ends.
    if (x.FCurrStackBase >= x.FStack.Count()) {
        x.FStatus = entryStatus_;
        return true;
    }
    PPSVariant item = x.FStack.ValueAt(x.FCurrStackBase);
    // Byte code can pop below its frame (pop-and-jump has no checks); a
    // frame whose return address is gone cannot return.
    if (item->FType->BaseType != BaseTypeReturnAddress) return fail(erOutOfStackRange);
    TBTReturnAddress r = LoadValue<TBTReturnAddress>(ItemData(item));
    TPSProcRec* caller = r.ProcNo == NoProcedure ? nullptr : x.GetProcRecord(r.ProcNo);
    if (r.ProcNo != NoProcedure && (!caller || caller->IsExternal())) return fail(ErInternalError);
    // The address was copied and the caller checked beforehand, so a failure above leaves the
    // frame's item in place, and popping it now loses nothing.
    x.FStack.PopValue();
    x.SetCurrentProc(static_cast<TPSInternalProcRec*>(caller));
    x.FCurrentPosition = r.Position;
    x.FCurrStackBase = r.StackBase;
    if (!caller) x.FStatus = entryStatus_;  // the frame of a call made for the host
    return true;
}

// ---- try statements ------------------------------------------------------------------------

bool ExecutionLoop::pushExceptionHandler() {
    uint32_t words[4];
    for (uint32_t& w : words)
        if (!readU32(w)) return fail(ErOutOfRange);
    // Block positions count from behind the four words: with the opcode at 10 the words fill 11 to
    // 26, the base is 27, and a word of 5 means position 32.
    const uint32_t base = x.FCurrentPosition;
    for (uint32_t& w : words) {
        // An absent block keeps its marker; adding the base would turn it into an ordinary
        // position.
        if (w == NoHandlerPosition) continue;
        w += base;
        if (w >= x.FDataLength) return fail(ErOutOfRange);
    }
    auto h = std::make_unique<TPSExceptionHandler>();
    h->Proc = x.FCurrProc;
    h->StackBase = x.FCurrStackBase;
    // The depth to which a return cuts the stack before it enters a finally block.
    h->StackCount = x.FStack.Count();
    h->FinallyPos = words[0];
    h->ExceptPos = words[1];
    h->SecondFinallyPos = words[2];
    h->EndPos = words[3];
    x.FExceptionStack.push_back(std::move(h));
    return true;
}

// The kind byte says which block has just ended. The handler's positions serve as a list of what
// is still to do: a block's position is wiped when it is entered, so none runs twice, and
// finishHandler removes the handler once nothing remains.
bool ExecutionLoop::popExceptionHandler() {
    uint8_t kind;
    if (!readByte(kind)) return fail(ErOutOfRange);
    // A barrier belongs to the native caller; byte code cannot end it.
    if (x.FExceptionStack.empty() || !x.FExceptionStack.back()->Proc) return fail(ErOutOfRange);
    TPSExceptionHandler& h = *x.FExceptionStack.back();
    auto enter = [this](uint32_t& block) {
        x.FCurrentPosition = block;
        block = NoHandlerPosition;
        return true;
    };
    switch (kind) {
        case EndTryBlock:
            if (h.FinallyPos != NoHandlerPosition) return enter(h.FinallyPos);
            if (h.SecondFinallyPos != NoHandlerPosition) {
                // The protected part ended without an error, so the except block is struck out and
                // cannot be entered for something that happens in the second finally block.
                h.ExceptPos = NoHandlerPosition;
                return enter(h.SecondFinallyPos);
            }
            return finishHandler();
        case EndFinallyBlock:
            // An error still recorded here means the finally block ran on its behalf, and the
            // except block comes next. The HandlerExceptRunning mark keeps that block from being
            // entered again and tells doReturn that an error is being handled.
            if (x.FError.Code != ErNoError && h.ExceptPos != NoHandlerPosition && h.ExceptPos != HandlerExceptRunning) {
                x.FCurrentPosition = h.ExceptPos;
                h.ExceptPos = HandlerExceptRunning;
                return true;
            }
            if (h.SecondFinallyPos != NoHandlerPosition) return enter(h.SecondFinallyPos);
            return finishHandler();
        case EndExceptBlock:
            // Reaching the end of the except block means the error is dealt with; left recorded,
            // it would be raised again by finishHandler.
            clearError();
            h.ExceptPos = NoHandlerPosition;
            if (h.SecondFinallyPos != NoHandlerPosition) return enter(h.SecondFinallyPos);
            return finishHandler();
        case EndSecondFinallyBlock: return finishHandler();
        default: return true;
    }
}

// The try statement is complete: an error still recorded travels on to
// the next outer handler (or stops the run); else a return that ran into
// the statement's finally block goes on, or execution continues after it.
bool ExecutionLoop::finishHandler() {
    // Both positions are read before the pop, which destroys the handler that holds them.
    const uint32_t end = x.FExceptionStack.back()->EndPos;
    const uint32_t returnPos = x.FExceptionStack.back()->ReturnPos;
    x.FExceptionStack.pop_back();
    if (x.FError.Code != ErNoError) {
        // A copy, because RecordException records into the executer again while it still needs
        // these values. Passing on the old procedure and position keeps the error tied to the
        // place where it first arose.
        const TPSErrorRecord e = x.FError;
        x.RecordException(e.ProcNo, e.Position, e.Code, e.Param, x.TakeExceptionObject());
        return false;
    }
    x.FCurrentPosition = returnPos != NoHandlerPosition ? returnPos : end;
    return true;
}

// ---- pointers ------------------------------------------------------------------------------

bool ExecutionLoop::pushVar() {
    Operand o;
    ArrayAnchor anchor;
    if (!decodeReferenced(o, true, anchor)) return false;
    // A reference to a constant would outlive the temporary it points to.
    if (o.TempVar) {
        release(o);
        return fail(erInvalidOpcodeParameter);
    }
    TPSTypeRec* ptrType = pointerType();
    if (!ptrType) return fail(erInvalidType);
    PPSVariant item = x.FStack.PushValue(ptrType);
    if (!item) return fail(erOutOfStackRange);
    // When the operand is still a pointer after one has been followed, its reference is copied, so
    // the new item leads to the final target and not to another pointer. Otherwise the item refers
    // to the storage without owning it.
    if (o.Type->BaseType == BaseTypePointer)
        CopyPointerReference(ItemData(item), o.Data);
    else
        SetPointerReference(ItemData(item), PointerFields{o.Data, o.Type, false}, anchor);
    return true;
}

bool ExecutionLoop::setPointer() {
    Operand ptr, target;
    // Decoded without following, since the pointer item is what gets changed, not the value it
    // points to.
    if (!decode(ptr, false)) return false;
    if (ptr.TempVar || ptr.Type->BaseType != BaseTypePointer) {
        release(ptr);
        return fail(erInvalidOpcodeParameter);
    }
    ArrayAnchor anchor;
    if (!decodeReferenced(target, false, anchor)) return false;
    if (target.TempVar) {
        release(target);
        return fail(erInvalidOpcodeParameter);
    }
    PointerFields now = ReadPointerValue(ptr.Data);
    PointerFields next;
    // Assigning from a pointer takes over its target, so pointers do not form chains. Ownership is
    // not taken along, and the anchor is the source pointer's, because the storage is what lies
    // behind it.
    if (target.Type->BaseType == BaseTypePointer) {
        PointerFields inner = ReadPointerValue(target.Data);
        next.Target = inner.Target;
        next.TargetType = inner.TargetType;
        anchor = AnchorOfPointer(target.Data);
    } else {
        next.Target = target.Data;
        next.TargetType = target.Type;
    }
    // Setting an owning pointer to the target it already has must change nothing; going on would
    // replace it with a reference that no longer owns the storage.
    if (now.Owner && now.Target == next.Target && now.TargetType == next.TargetType) return true;
    // An owned old target is disposed of, unless the new target lies inside
    // it (then it is let go instead: freeing it would leave the pointer
    // dangling).
    if (now.Owner && now.Target && now.TargetType) {
        auto* begin = static_cast<uint8_t*>(now.Target);
        auto* at = static_cast<uint8_t*>(next.Target);
        // With the old target at 1000 and a size of 16, a new target at 1008 lies inside and the
        // block stays, while 1016 lies outside and the block is destroyed. The minimum of 1 lets a
        // zero-sized target still match its own address.
        bool inside = at >= begin && at < begin + std::max<uint32_t>(1, now.TargetType->RealSize);
        if (!inside) DestroyHeapData(begin, now.TargetType);
    }
    SetPointerReference(ptr.Data, next, anchor);
    return true;
}

bool ExecutionLoop::setPointerToCopy() {
    Operand ptr, src;
    if (!decode(ptr, false)) return false;
    if (ptr.TempVar || ptr.Type->BaseType != BaseTypePointer) {
        release(ptr);
        return fail(erInvalidOpcodeParameter);
    }
    if (!decode(src, false)) return false;
    const uint8_t* from = src.Data;
    TPSTypeRec* fromType = src.Type;
    // A source that is a pointer is copied by its target, not as a pointer. If that target or its
    // type is missing, next stays empty and the destination ends up without a target.
    if (src.Type->BaseType == BaseTypePointer) {
        PointerFields p = ReadPointerValue(src.Data);
        from = static_cast<const uint8_t*>(p.Target);
        fromType = p.TargetType;
    }
    PointerFields next;
    if (from && fromType) {
        // The copy is made before the old target goes: the source may lie
        // inside it.
        uint8_t* copy = CreateHeapData(fromType);
        // When the copy fails, the destination pointer has not been touched yet; only the new
        // block and a temporary source have to go.
        if (!CopyElements(copy, from, 1, fromType)) {
            DestroyHeapData(copy, fromType);
            release(src);
            return fail(ErTypeMismatch);
        }
        next.Target = copy;
        next.TargetType = fromType;
        next.Owner = true;
    }
    // The old anchor is let go before the pointer's fields are overwritten. The new copy belongs
    // to the pointer itself, so no anchor takes its place.
    ReleasePointerAnchor(ptr.Data);
    PointerFields now = ReadPointerValue(ptr.Data);
    if (now.Owner && now.Target && now.TargetType)
        DestroyHeapData(static_cast<uint8_t*>(now.Target), now.TargetType);
    WritePointerValue(ptr.Data, next);
    release(src);
    return true;
}
