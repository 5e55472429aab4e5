/*
 * Carries out the script's binary operators and one-operand instructions directly on typed values
 * in memory, where the destination is also the left operand and receives the result. A binary
 * operation first passes CalcAcceptsDestination, then goes by the destination's base type to one
 * helper, which reads the source, calculates through a kernel or the variant rules and stores the
 * result. Helpers signal failure by throwing; the outer templates turn that into false and, in the
 * recording form, an error on the executer. One-operand instructions share unaryValue, which
 * returns its failures without throwing. The quiet entry points run the same code but record
 * nothing.
 */
#include "script/vm/operators.h"

#include "core/exceptions.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/arith_kernels.h"
#include "script/vm/executer.h"
#include "script/vm/instruction_set.h"
#include "script/vm/script_variants.h"
#include "script/vm/set_routines.h"
#include "script/vm/variant.h"

#include <cfloat>
#include <cmath>
#include <limits>

using namespace operator_detail;

namespace {

constexpr const char* IntOverflowText = "Integer overflow";
constexpr const char* DivByZeroText = "Division by zero";
constexpr const char* FloatDivByZeroText = "Floating point division by zero";
constexpr const char* InvalidFloatOpText = "Invalid floating point operation";
constexpr const char* FloatOverflowText = "Floating point overflow";

// ---- the kernels' failures as the engine's exceptions -------------------------------

void raise(ArithStatus status) {
    // Kernels report through a status and do not throw, so each wrapper below passes the status
    // through here before it uses the result. An operator the kernel does not know ends as a type
    // mismatch, not as a math error.
    switch (status) {
        case ArithStatus::Ok: return;
        case ArithStatus::DivByZero: throw EDivByZero(DivByZeroText);
        case ArithStatus::IntOverflow: throw EMathError(IntOverflowText);
        case ArithStatus::FloatDivByZero: throw EZeroDivide(FloatDivByZeroText);
        case ArithStatus::InvalidFloat: throw EMathError(InvalidFloatOpText);
        case ArithStatus::FloatOverflow: throw EMathError(FloatOverflowText);
        case ArithStatus::BadOperator: throw OpFault(ErTypeMismatch);
    }
}

uint32_t unsignedOp32(uint32_t d, uint32_t s, uint8_t op) {
    uint32_t r = 0;
    raise(CalcU32(op, d, s, r));
    return r;
}

// The result comes back as a 32-bit pattern, so callers can cut it to 8 or 16 bits or store it
// whole without a signed conversion.
uint32_t signedOp32(int32_t d, int32_t s, uint8_t op) {
    uint32_t r = 0;
    raise(CalcS32(op, d, s, r));
    return r;
}

int64_t signedOp64(int64_t d, int64_t s, uint8_t op) {
    int64_t r = 0;
    raise(CalcS64(op, d, s, r));
    return r;
}

// The variant operation of an operator; div is real division when the
// destination's kind works in floats.
VarOp variantOpFor(uint8_t op, bool floatDivision) {
    // Every operator not listed falls to Xor, so CalcAs must not get this far;
    // CalcAcceptsDestination refuses it for the number and variant destinations that call this.
    switch (op) {
        case CalcAdd: return VarOp::Add;
        case CalcSub: return VarOp::Sub;
        case CalcMul: return VarOp::Mul;
        case CalcDiv: return floatDivision ? VarOp::Divide : VarOp::IntDiv;
        case CalcMod: return VarOp::Mod;
        case CalcShl: return VarOp::Shl;
        case CalcShr: return VarOp::Shr;
        case CalcAnd: return VarOp::And;
        case CalcOr: return VarOp::Or;
        default: return VarOp::Xor;
    }
}

// ---- floats ---------------------------------------------------------------------------

long double floatOp(long double d, long double s, uint8_t op) {
    long double r = 0;
    raise(CalcFloat(op, d, s, r));
    return r;
}

long double loadFloat(const uint8_t* data, uint8_t baseType) {
    switch (baseType) {
        case BaseTypeSingle: return LoadValue<float>(data);
        case BaseTypeDouble: return LoadValue<double>(data);
        // Any base type other than Single and Double is read as Extended, so callers must pass one
        // of the three float types.
        default: return LoadExtended(data);
    }
}

// A source's value as a float: integers, floats and currency; anything
// else raises the mismatch exception.
long double sourceAsFloat(const SourceRef& s) {
    int64_t i;
    // Integers of all widths, 64-bit ones included, are taken first; what remains is told apart by
    // base type. Characters are not among them and end in the mismatch.
    if (SourceAsInt64(s, i)) return static_cast<long double>(i);
    switch (s.Type->BaseType) {
        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended: return loadFloat(s.Data, s.Type->BaseType);
        // Currency is stored as a count of ten-thousandths: a count of 12345 gives 1.2345.
        case BaseTypeCurrency: return static_cast<long double>(LoadValue<int64_t>(s.Data)) / 10000.0L;
        default: throw Exception(TypeMismatchText);
    }
}

Variant floatAsVariant(const uint8_t* data, uint8_t baseType) {
    switch (baseType) {
        case BaseTypeSingle: return Variant::FromSingle(LoadValue<float>(data));
        case BaseTypeDouble: return Variant::FromDouble(LoadValue<double>(data));
        default: return Variant::FromExtended(LoadExtended(data));
    }
}

// A currency count from an extended value: rounded to the nearest count,
// ties to even; beyond the 64-bit range an overflow.
int64_t roundCurrency(long double count) {
    // A NaN would also fail the range test below, so it is caught first to be reported as an
    // invalid operation and not as an overflow.
    if (std::isnan(count)) throw EMathError(InvalidFloatOpText);
    long double r = std::rint(count);
    // The upper bound is exclusive because 2^63 itself does not fit a signed 64-bit count, while
    // -2^63 does. With the default rounding mode a count of 2.5 becomes 2 and 3.5 becomes 4.
    if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) throw EMathError(FloatOverflowText);
    return IntegralToInt64(r);
}

// ---- by destination kind ------------------------------------------------------------

void calcNarrowUnsigned(uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType, const TPSTypeRec* srcType,
                        uint8_t op) {
    const bool wide = destType->BaseType == BaseTypeU16 || destType->BaseType == BaseTypeWChar;
    uint32_t d = wide ? LoadValue<uint16_t>(dest) : LoadValue<uint8_t>(dest);
    // The calculation runs in 32 bits and only the store cuts it to the destination's width, so a
    // result too big for the type wraps: a U8 of 250 plus 10 gives 260, stored as 4.
    uint32_t r = unsignedOp32(d, ReadUInt32Value(src, srcType), op);
    if (wide)
        StoreValue<uint16_t>(dest, uint16_t(r));
    else
        StoreValue<uint8_t>(dest, uint8_t(r));
}

void calcNarrowSigned(uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType, const TPSTypeRec* srcType,
                      uint8_t op) {
    const bool wide = destType->BaseType == BaseTypeS16;
    int32_t d = wide ? LoadValue<int16_t>(dest) : LoadValue<int8_t>(dest);
    // The destination is sign-extended before the kernel sees it, and the low bits are stored
    // afterwards. An S8 of 100 plus 100 gives 200, which reads back as -56.
    uint32_t r = signedOp32(d, ReadInt32Value(src, srcType), op);
    if (wide)
        StoreValue<uint16_t>(dest, uint16_t(r));
    else
        StoreValue<uint8_t>(dest, uint8_t(r));
}

void calcInt32(uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType, const TPSTypeRec* srcType, uint8_t op) {
    const bool isSigned = destType->BaseType == BaseTypeS32;
    const uint32_t d = LoadValue<uint32_t>(dest);
    uint32_t r;
    // Shifts and bit operators work on patterns, so even a signed destination goes through the
    // unsigned kernel here. The test relies on these operators being numbered from CalcShl
    // upwards, after the arithmetic ones.
    if (op >= CalcShl) {
        uint32_t s = isSigned ? uint32_t(ReadInt32Value(src, srcType)) : ReadUInt32Value(src, srcType);
        r = unsignedOp32(d, s, op);
    } else {
        SourceRef s = FollowSource(src, srcType);
        uint32_t pattern;
        // Sources of up to 32 bits are calculated in the destination's signedness, whatever their
        // own. An S8 of -1 arrives as 0xFFFFFFFF, which an S32 destination takes as -1 and a U32
        // destination as 4294967295.
        if (SourceAsPattern32(s, pattern)) {
            r = isSigned ? signedOp32(int32_t(d), int32_t(pattern), op) : unsignedOp32(d, pattern, op);
        } else if (s.Type->BaseType == BaseTypeS64) {
            // With a 64-bit source the destination is widened by its own signedness, the operation
            // runs in 64 bits and the low 32 bits are kept. An S32 of 2000000000 plus an S64 of
            // 2000000000 gives 4000000000, stored as -294967296.
            int64_t wideDest = isSigned ? int64_t(int32_t(d)) : int64_t(d);
            r = uint32_t(uint64_t(signedOp64(wideDest, LoadValue<int64_t>(s.Data), op)));
        } else if (s.Type->BaseType == BaseTypeVariant) {
            Variant v = isSigned ? Variant::FromInteger(int32_t(d)) : Variant::FromLongWord(d);
            // The destination becomes a temporary variant so that the variant rules decide the
            // result; div stays an integer division because the destination is an integer. The
            // result is then converted back to the destination's signedness.
            Variant res = VariantBinaryOp(v, variantOpFor(op, false), VariantAt(s.Data));
            r = isSigned ? uint32_t(res.ToInt32()) : res.ToUInt32();
        } else {
            throw Exception(TypeMismatchText);
        }
    }
    StoreValue<uint32_t>(dest, r);
}

void calcInt64(uint8_t* dest, const uint8_t* src, const TPSTypeRec* srcType, uint8_t op) {
    int64_t r = signedOp64(LoadValue<int64_t>(dest), ReadInt64Value(src, srcType), op);
    StoreValue<int64_t>(dest, r);
}

// Both operands are brought to long double, so a Single or Double destination is narrowed only
// once, at the store. A variant source takes the variant rules instead, with div as real division.
void calcFloat(uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType, const TPSTypeRec* srcType, uint8_t op) {
    const uint8_t base = destType->BaseType;
    SourceRef s = FollowSource(src, srcType);
    if (s.Type->BaseType == BaseTypeVariant) {
        Variant res = VariantBinaryOp(floatAsVariant(dest, base), variantOpFor(op, true), VariantAt(s.Data));
        switch (base) {
            case BaseTypeSingle: StoreValue<float>(dest, res.ToSingle()); break;
            case BaseTypeDouble: StoreValue<double>(dest, res.ToDouble()); break;
            default: StoreExtended(dest, res.ToExtended()); break;
        }
        return;
    }
    long double r = floatOp(loadFloat(dest, base), sourceAsFloat(s), op);
    StoreFloatChecked(dest, base, r);
}

void calcCurrency(uint8_t* dest, const uint8_t* src, const TPSTypeRec* srcType, uint8_t op) {
    // The destination is a count of ten-thousandths, and the work below stays in counts until
    // roundCurrency makes the result whole again. Each branch must therefore scale so that r is a
    // count, not an amount.
    const int64_t c = LoadValue<int64_t>(dest);
    SourceRef s = FollowSource(src, srcType);
    if (s.Type->BaseType == BaseTypeVariant) {
        Variant res = VariantBinaryOp(Variant::FromCurrency(c), variantOpFor(op, true), VariantAt(s.Data));
        StoreValue<int64_t>(dest, res.ToCurrency());
        return;
    }
    const long double lc = static_cast<long double>(c);
    long double r;
    // Two counts multiplied carry the scale twice, and divided they lose it. 1.5 * 2 is 15000 *
    // 20000 / 10000 = 30000, which is 3; 3 / 2 is 30000 / 20000 * 10000 = 15000, which is 1.5.
    if (s.Type->BaseType == BaseTypeCurrency) {
        const long double k = static_cast<long double>(LoadValue<int64_t>(s.Data));
        switch (op) {
            // The sum and difference skip the kernel and its status; a result outside the 64-bit
            // range is still caught by roundCurrency.
            case CalcAdd: r = lc + k; break;
            case CalcSub: r = lc - k; break;
            case CalcMul: r = floatOp(lc, k, CalcMul) / 10000.0L; break;
            default: r = floatOp(lc, k, CalcDiv) * 10000.0L; break;
        }
    } else {
        const long double v = sourceAsFloat(s);  // integers and floats only reach here
        // A plain number has no scale, so it is scaled for + and - but used as it is for * and
        // div: 1.5 + 2 is 15000 + 20000 = 35000, while 1.5 * 2 is 15000 * 2 = 30000. The default
        // is div, since no operator past CalcDiv is accepted for currency.
        switch (op) {
            case CalcAdd: r = floatOp(lc, v * 10000.0L, CalcAdd); break;
            case CalcSub: r = floatOp(lc, v * 10000.0L, CalcSub); break;
            case CalcMul: r = floatOp(lc, v, CalcMul); break;
            default: r = floatOp(lc, v, CalcDiv); break;
        }
    }
    StoreValue<int64_t>(dest, roundCurrency(r));
}

void calcString(TPSExec& exec, uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType,
                const TPSTypeRec* srcType) {
    // The right operand is read as a string before the destination is touched, so a source that
    // cannot be read leaves the destination as it was.
    HString tail = ReadStringValue(src, srcType);
    if (destType->BaseType == BaseTypeAString) {
        // In place when the destination is its text's only holder (s := s
        // + x), so a string built by appending grows geometrically.
        StrHandle joined = LoadValue<StrHandle>(dest);
        StrAppend(&joined, tail.handle());
        // StrAppend gets the handle by address and may replace it, so the value must be written
        // back even when the append happened in place.
        StoreValue<StrHandle>(dest, joined);
        return;
    }
    // A PChar value names a text of its own table, not a string: the sum is
    // a new text, kept (like every PChar text a script makes) until the
    // program goes.
    HString joined = PCharToString(LoadValue<PCharHandle>(dest)) + tail;
    PCharHandle p = PCharEmptyText();
    // An empty sum uses the shared empty text, so nothing has to be registered with the executer
    // for it.
    if (!joined.empty()) {
        p = PCharFromString(joined.handle());
        exec.KeepPCharText(p);
    }
    StoreValue<PCharHandle>(dest, p);
}

void calcWideString(uint8_t* dest, const uint8_t* src, const TPSTypeRec* srcType) {
    HWideString tail = HWideString::Adopt(ReadWideStringValue(src, srcType));
    WStrHandle joined = LoadValue<WStrHandle>(dest);
    WStrAppend(&joined, tail.handle());
    // As with narrow strings, the append may have changed the handle, and the destination must
    // hold the new one.
    StoreValue<WStrHandle>(dest, joined);
}

void calcSet(uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType, const TPSTypeRec* srcType, uint8_t op) {
    // Set types are compared by record address, so two separately declared types with equal
    // elements do not mix, and a null source type fails too. Equal records also mean that both
    // operands have ByteSize bytes, which the byte routines need.
    if (srcType != destType) throw OpFault(ErTypeMismatch);
    uint32_t bytes = static_cast<const TPSTypeRec_Set*>(destType)->ByteSize;
    switch (op) {
        case CalcAdd: SetUnionBytes(dest, src, bytes); break;
        case CalcSub: SetDifferenceBytes(dest, src, bytes); break;
        // Only +, - and * pass CalcAcceptsDestination for sets, so the default is *, the
        // intersection.
        default: SetIntersectionBytes(dest, src, bytes); break;
    }
}

// The value of an integer of up to 32 bits that is no Boolean, or of an
// Integer variant: the numbers the variants' in-place paths take (false
// for anything else).
bool smallInteger(const uint8_t* src, const TPSTypeRec* srcType, int64_t& y) {
    switch (srcType->BaseType) {
        case BaseTypeS32: y = LoadValue<int32_t>(src); return true;
        case BaseTypeS16: y = LoadValue<int16_t>(src); return true;
        case BaseTypeS8: y = LoadValue<int8_t>(src); return true;
        case BaseTypeU16: y = LoadValue<uint16_t>(src); return true;
        case BaseTypeU8:
            // A Boolean shares the base type U8 with plain bytes and is told apart only by its
            // export name. It is turned away here so that the general variant conversion deals
            // with it.
            if (srcType->ExportName == "BOOLEAN") return false;
            y = LoadValue<uint8_t>(src);
            return true;
        case BaseTypeVariant:
            // A variant starts with its 16-bit kind, and its number lies at VariantPayloadOffset;
            // the kind must be checked before the payload is read as an Integer.
            if (LoadValue<uint16_t>(src) != varInteger) return false;
            y = LoadValue<int32_t>(src + VariantPayloadOffset);
            return true;
        // U32 and S64 sources also end here and take the general way.
        default: return false;
    }
}

// An Integer variant with an integer of up to 32 bits that is no Boolean
// (or with another Integer variant) by +, -, *, div or mod: the general
// rules give an Integer when the exact result fits, and then the
// variant's number is replaced where it is. False: the general way.
bool calcIntegerVariant(uint8_t* dest, const uint8_t* src, const TPSTypeRec* srcType, uint8_t op) {
    int64_t y;
    if (!srcType || LoadValue<uint16_t>(dest) != varInteger || !smallInteger(src, srcType, y)) return false;
    int32_t r;
    // The result goes to a local first, so a refusal leaves the variant untouched for the general
    // way. 7 + 5 puts 12 over the 7, but 2147483647 + 1 does not fit an Integer and is refused.
    // The kind is not rewritten, as it stays varInteger.
    if (!IntegerVariantResult(LoadValue<int32_t>(dest + VariantPayloadOffset), y, op, r)) return false;
    StoreValue<int32_t>(dest + VariantPayloadOffset, r);
    return true;
}

// A Double variant by an integer or a Double, computed in place as the
// general rules compute it (in extended precision, rounded to a Double)
// when the result is a finite Double; anything else (a fault, a Date, a
// Single, a string) goes the general way.
bool calcDoubleVariant(uint8_t* dest, const uint8_t* src, const TPSTypeRec* srcType, uint8_t op) {
    if (!srcType || LoadValue<uint16_t>(dest) != varDouble) return false;
    long double y;
    int64_t n;
    if (smallInteger(src, srcType, n)) {
        // An integer operand is widened straight to long double, which keeps every 32-bit value
        // exact.
        y = static_cast<long double>(n);
    } else if (srcType->BaseType == BaseTypeDouble && srcType->ExportName != "TDATETIME") {
        y = LoadValue<double>(src);
    } else if (srcType->BaseType == BaseTypeVariant && LoadValue<uint16_t>(src) == varDouble) {
        y = LoadValue<double>(src + VariantPayloadOffset);
    } else {
        return false;
    }
    double r;
    if (!DoubleVariantResult(LoadValue<double>(dest + VariantPayloadOffset), y, op, r)) return false;
    StoreValue<double>(dest + VariantPayloadOffset, r);
    return true;
}

void calcVariant(uint8_t* dest, const uint8_t* src, const TPSTypeRec* srcType, uint8_t op) {
    // The in-place paths spare the common number cases the temporary variants below. They write
    // nothing when they refuse, so the general way starts from the original destination.
    if (CalcNumberVariantInPlace(dest, src, srcType, op)) return;
    Variant s;
    if (!ValueToVariant(src, srcType, s)) throw OpFault(ErTypeMismatch);
    // The destination's current kind, not the source's, chooses between real and integer division.
    // The result is built completely before it replaces the destination, so a throwing operation
    // leaves the old value and a source that is the destination itself is read in time.
    Variant res = VariantBinaryOp(VariantAt(dest), variantOpFor(op, VariantIsFloat(dest)), s);
    VariantAt(dest) = std::move(res);
}

// The source is not an object but a U32 holding the number of a class type. Nothing is written:
// the destination handle stays as it is, and the operation only fails when the object is not of
// that class.
void calcAs(TPSExec& exec, uint8_t* dest, const uint8_t* src, const TPSTypeRec* srcType) {
    if (!srcType || srcType->BaseType != BaseTypeU32) throw OpFault(ErTypeMismatch);
    const TPSTypeRec* classType = exec.GetTypeRecord(LoadValue<uint32_t>(src));
    if (!classType || classType->BaseType != BaseTypeClass) throw OpFault(ErTypeMismatch);
    if (!ObjectIsClassType(&exec, LoadValue<ObjHandle>(dest), classType)) throw OpFault(ErTypeMismatch);
}

}  // namespace

// Decides which operators each kind of destination has; the helpers rely on it, since several
// treat their default case as the last operator let through. The <= tests depend on the numbering
// of the operators, so a new or moved one must be checked against every range here.
bool CalcAcceptsDestination(uint8_t baseType, uint8_t op) {
    if (op >= CalcOperatorCount) return false;
    switch (baseType) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeU16: case BaseTypeS16:
        case BaseTypeU32: case BaseTypeS32: case BaseTypeS64: case BaseTypeVariant:
            return op != CalcAs;
        // Floats and currency stop at div: mod, shifts and bit operators are refused before any
        // value is read.
        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended: case BaseTypeCurrency:
            return op <= CalcDiv;
        case BaseTypeAString: case BaseTypePChar: case BaseTypeWString:
            return op == CalcAdd;
        // Characters take + and - and are then calculated as small unsigned numbers, not joined as
        // text.
        case BaseTypeAChar: case BaseTypeWChar:
            return op == CalcAdd || op == CalcSub;
        case BaseTypeSet:
            return op <= CalcMul;
        case BaseTypeClass:
            return op == CalcAs;
        default:
            return false;
    }
}

namespace {

// Runs f; with Record, a failure is recorded on the executer, without it
// the result only says that something failed.
template <bool Record, class F>
bool runOperation(TPSExec& exec, F&& f) {
    if constexpr (Record) {
        return GuardedOperation(exec, std::forward<F>(f));
    } else {
        // Every exception ends here, whatever its type, so a quiet caller learns nothing of the
        // cause and the executer's error state is not set from it.
        try {
            f();
            return true;
        } catch (...) {
            return false;
        }
    }
}

template <bool Record>
bool calcValues(TPSExec& exec, uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType,
                const TPSTypeRec* srcType, uint8_t op) {
    // An operator number out of range is reported as a bad opcode parameter, before the
    // destination check could turn it into a type mismatch.
    if (op >= CalcOperatorCount) {
        if constexpr (Record) exec.ReportRuntimeError(erInvalidOpcodeParameter, std::string(), nullptr);
        return false;
    }
    // From here on the destination type is known to be non-null and to support op. The source type
    // is not checked: calcSet, calcAs and the helpers that use FollowSource reject a null one
    // themselves.
    if (!destType || !CalcAcceptsDestination(destType->BaseType, op)) {
        if constexpr (Record) exec.ReportRuntimeError(ErTypeMismatch, std::string(), nullptr);
        return false;
    }
    return runOperation<Record>(exec, [&] {
        switch (destType->BaseType) {
            case BaseTypeU8: case BaseTypeU16: case BaseTypeAChar: case BaseTypeWChar:
                calcNarrowUnsigned(dest, src, destType, srcType, op);
                break;
            case BaseTypeS8: case BaseTypeS16: calcNarrowSigned(dest, src, destType, srcType, op); break;
            case BaseTypeU32: case BaseTypeS32: calcInt32(dest, src, destType, srcType, op); break;
            case BaseTypeS64: calcInt64(dest, src, srcType, op); break;
            case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
                calcFloat(dest, src, destType, srcType, op);
                break;
            case BaseTypeCurrency: calcCurrency(dest, src, srcType, op); break;
            case BaseTypeAString: case BaseTypePChar: calcString(exec, dest, src, destType, srcType); break;
            case BaseTypeWString: calcWideString(dest, src, srcType); break;
            case BaseTypeSet: calcSet(dest, src, destType, srcType, op); break;
            case BaseTypeVariant: calcVariant(dest, src, srcType, op); break;
            case BaseTypeClass: calcAs(exec, dest, src, srcType); break;
            default: throw OpFault(ErTypeMismatch);
        }
    });
}

}  // namespace

bool CalcValues(TPSExec& exec, uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType,
                const TPSTypeRec* srcType, uint8_t op) {
    return calcValues<true>(exec, dest, src, destType, srcType, op);
}

// Reads the destination's variant kind without checking its type, so the caller must already know
// that dest is a variant. The two paths test for different kinds, so at most one applies; false
// means that nothing was written.
bool CalcNumberVariantInPlace(uint8_t* dest, const uint8_t* src, const TPSTypeRec* srcType, uint8_t op) {
    return calcIntegerVariant(dest, src, srcType, op) || calcDoubleVariant(dest, src, srcType, op);
}

bool CalcValuesQuietly(TPSExec& exec, uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType,
                       const TPSTypeRec* srcType, uint8_t op) {
    return calcValues<false>(exec, dest, src, destType, srcType, op);
}

// ---- one-operand instructions ---------------------------------------------------------

namespace {

bool mismatch(TPSExec& exec) {
    exec.ReportRuntimeError(ErTypeMismatch, std::string(), nullptr);
    return false;
}

// Applies f to an integer value in its own width; false for other kinds.
template <class F>
bool integerInPlace(uint8_t* data, uint8_t baseType, F&& f) {
    // Signed values are loaded as unsigned and zero-extended, which is enough because negation,
    // complement and stepping give the same low bits either way. An S8 of -1 is 0xFF; negated, its
    // low byte is 0x01. Nothing reports an overflow, so an S8 of -128 negates to itself.
    switch (baseType) {
        case BaseTypeU8: case BaseTypeS8: StoreValue<uint8_t>(data, uint8_t(f(uint64_t(LoadValue<uint8_t>(data))))); return true;
        case BaseTypeU16: case BaseTypeS16: StoreValue<uint16_t>(data, uint16_t(f(uint64_t(LoadValue<uint16_t>(data))))); return true;
        case BaseTypeU32: case BaseTypeS32: StoreValue<uint32_t>(data, uint32_t(f(uint64_t(LoadValue<uint32_t>(data))))); return true;
        case BaseTypeS64: StoreValue<uint64_t>(data, f(LoadValue<uint64_t>(data))); return true;
        default: return false;
    }
}

}  // namespace

namespace {

// The in-place instructions; a failure is recorded only with Record.
template <bool Record>
bool unaryValue(TPSExec& exec, uint8_t opcode, uint8_t* data, const TPSTypeRec* type) {
    // A missing type becomes a base type that none of the cases below handles, so it ends in fail
    // without its own test.
    const uint8_t base = type ? type->BaseType : uint8_t(BaseTypeReserved);
    const auto fail = [&] {
        if constexpr (Record) mismatch(exec);
        return false;
    };
    // A variant operation in place; any failure is a type mismatch.
    const auto onVariant = [&](auto&& f) {
        try {
            // The new variant is finished before the old one is replaced, so a failing operation
            // leaves the value unchanged.
            Variant res = f(VariantAt(data));
            VariantAt(data) = std::move(res);
            return true;
        } catch (...) {
        }
        return fail();
    };
    switch (opcode) {
        case OpNegate:
            if (integerInPlace(data, base, [](uint64_t v) { return uint64_t(0) - v; })) return true;
            switch (base) {
                case BaseTypeSingle: StoreValue<float>(data, -LoadValue<float>(data)); return true;
                case BaseTypeDouble: StoreValue<double>(data, -LoadValue<double>(data)); return true;
                case BaseTypeExtended: StoreExtended(data, -LoadExtended(data)); return true;
                // Negating the currency count as unsigned avoids signed overflow: the lowest count
                // has no positive counterpart and stays as it is.
                case BaseTypeCurrency: StoreValue<uint64_t>(data, uint64_t(0) - LoadValue<uint64_t>(data)); return true;
                case BaseTypeVariant: return onVariant([](const Variant& v) { return VariantNegate(v); });
                default: return fail();
            }
        case OpBooleanNot:
            // The result is 1 for zero and 0 for anything else, so 5 becomes 0 and a second not
            // gives 1, not 5.
            if (integerInPlace(data, base, [](uint64_t v) { return uint64_t(v == 0 ? 1 : 0); })) return true;
            if (base == BaseTypeVariant)
                return onVariant([](const Variant& v) {
                    // A variant is compared with False instead of being tested for zero, and it
                    // holds a Boolean afterwards, whatever kind it was.
                    return Variant::FromBoolean(VariantCompare(v, VarCmp::Equal, Variant::FromBoolean(false)));
                });
            return fail();
        case OpIntegerNot:
            // Unlike the Boolean not, this flips every bit of the value's width: a U8 of 5 becomes
            // 250.
            if (integerInPlace(data, base, [](uint64_t v) { return ~v; })) return true;
            if (base == BaseTypeVariant) return onVariant([](const Variant& v) { return VariantNot(v); });
            return fail();
        case OpInc:
        case OpDec: {
            // Adding all one bits is the same as subtracting 1 in 64-bit unsigned arithmetic, so
            // both directions share one addition. Cut to the value's width it wraps silently: a U8
            // of 0 decremented becomes 255. Floats and variants are refused.
            const uint64_t step = opcode == OpInc ? 1 : ~uint64_t(0);
            if (integerInPlace(data, base, [step](uint64_t v) { return v + step; })) return true;
            return fail();
        }
        default: return fail();
    }
}

}  // namespace

bool NegateValue(TPSExec& exec, uint8_t* data, const TPSTypeRec* type) {
    return unaryValue<true>(exec, OpNegate, data, type);
}

bool BooleanNotValue(TPSExec& exec, uint8_t* data, const TPSTypeRec* type) {
    return unaryValue<true>(exec, OpBooleanNot, data, type);
}

bool IntegerNotValue(TPSExec& exec, uint8_t* data, const TPSTypeRec* type) {
    return unaryValue<true>(exec, OpIntegerNot, data, type);
}

bool IncDecValue(TPSExec& exec, uint8_t* data, const TPSTypeRec* type, int delta) {
    // Only the sign of delta counts: a positive one steps up by one, zero or a negative one steps
    // down by one.
    return unaryValue<true>(exec, delta > 0 ? OpInc : OpDec, data, type);
}

bool UnaryValueQuietly(TPSExec& exec, uint8_t opcode, uint8_t* data, const TPSTypeRec* type) {
    return unaryValue<false>(exec, opcode, data, type);
}

// ---- shared helpers ---------------------------------------------------------------------

namespace operator_detail {

// Gives a reference to the value itself, not a copy, so the data must outlive its use. Just one
// pointer is followed; if the target is a pointer again, the callers' type tests reject it. A nil
// pointer, or one without a target type, is a mismatch.
SourceRef FollowSource(const uint8_t* data, const TPSTypeRec* type) {
    if (!type) throw Exception(TypeMismatchText);
    if (type->BaseType != BaseTypePointer) return {data, type};
    PointerFields p = ReadPointerValue(data);
    if (!p.Target || !p.TargetType) throw Exception(TypeMismatchText);
    return {static_cast<const uint8_t*>(p.Target), p.TargetType};
}

bool SourceAsPattern32(const SourceRef& s, uint32_t& out) {
    switch (s.Type->BaseType) {
        case BaseTypeU8: case BaseTypeAChar: out = LoadValue<uint8_t>(s.Data); return true;
        case BaseTypeU16: case BaseTypeWChar: out = LoadValue<uint16_t>(s.Data); return true;
        // Signed sources are sign-extended to 32 bits before they become a pattern, so -1 gives
        // 0xFFFFFFFF and not 0xFF.
        case BaseTypeS8: out = uint32_t(int32_t(LoadValue<int8_t>(s.Data))); return true;
        case BaseTypeS16: out = uint32_t(int32_t(LoadValue<int16_t>(s.Data))); return true;
        case BaseTypeU32: case BaseTypeS32: out = LoadValue<uint32_t>(s.Data); return true;
        default: return false;
    }
}

// Keeps the numeric value, not the pattern: a U32 of 4294967295 stays positive, while an S32 with
// the same bits gives -1. Characters are refused here although SourceAsPattern32 takes them, and
// out is left alone on false.
bool SourceAsInt64(const SourceRef& s, int64_t& out) {
    switch (s.Type->BaseType) {
        case BaseTypeU8: out = LoadValue<uint8_t>(s.Data); return true;
        case BaseTypeS8: out = LoadValue<int8_t>(s.Data); return true;
        case BaseTypeU16: out = LoadValue<uint16_t>(s.Data); return true;
        case BaseTypeS16: out = LoadValue<int16_t>(s.Data); return true;
        case BaseTypeU32: out = LoadValue<uint32_t>(s.Data); return true;
        case BaseTypeS32: out = LoadValue<int32_t>(s.Data); return true;
        case BaseTypeS64: out = LoadValue<int64_t>(s.Data); return true;
        default: return false;
    }
}

void RecordCaughtException(TPSExec& exec, std::exception_ptr ex) { RecordNativeException(&exec, std::move(ex)); }

void RecordFault(TPSExec& exec, TPSError code) { exec.ReportRuntimeError(code, std::string(), nullptr); }

}  // namespace operator_detail
