/*
 * Compares two typed script values and stores the truth value in a result variable. CompareValues
 * and CompareValuesQuietly share one template that checks the operator and the types, then hands
 * over to the set membership test, the class test or the ordinary comparisons. In the ordinary
 * ones the left type picks the rule and the right value is converted to suit it, so swapping the
 * operands can change which rule applies. The helpers signal operands that do not fit by throwing;
 * the template turns that into a false return, with or without a fault recorded in the executer.
 */
#include "script/vm/comparison.h"

#include "core/exceptions.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/executer.h"
#include "script/vm/instruction_set.h"
#include "script/vm/operators.h"
#include "script/vm/script_variants.h"
#include "script/vm/set_routines.h"
#include "script/vm/variant.h"

#include <algorithm>
#include <cstring>
#include <string_view>

using namespace operator_detail;

using comparison_detail::relation;

namespace {

// Texts compare by character code (the traits compare bytes as unsigned).
bool textRelation(std::string_view a, std::string_view b, uint8_t comparison) {
    // The sign of compare() set against 0 serves every ordering operator. A text that is the
    // beginning of another is the smaller one: "ab" against "abc" gives a negative number, so
    // less-than holds.
    return relation(a.compare(b), 0, comparison);
}
bool wideRelation(std::u16string_view a, std::u16string_view b, uint8_t comparison) {
    return relation(a.compare(b), 0, comparison);
}

bool equalityOnly(uint8_t comparison) { return comparison == CompareEqual || comparison == CompareNotEqual; }

// Any operator other than CompareEqual is answered as not-equal, so callers must first rule out
// the ordering operators.
bool equalityResult(bool equal, uint8_t comparison) { return comparison == CompareEqual ? equal : !equal; }

Variant rightAsVariant(const uint8_t* right, const TPSTypeRec* rightType) {
    Variant v;
    // A value with no variant form ends the comparison as a type mismatch instead of comparing as
    // an empty variant.
    if (!ValueToVariant(right, rightType, v)) throw OpFault(ErTypeMismatch);
    return v;
}

bool variantRelation(const Variant& l, const Variant& r, uint8_t comparison) {
    return VariantCompare(l, VarCmp(comparison), r);
}

// The procedural value at right: its three words, read without looking at
// the type, but never past the value's own bytes (a shorter value, such as
// a nil constant, reads as zero beyond its end).
ProcPtrValue readProcPtr(const uint8_t* data, const TPSTypeRec* type) {
    // The zero fill supplies the words that a shorter value lacks; copying the full size
    // regardless would read past the end of that value.
    uint8_t bytes[sizeof(ProcPtrValue)] = {};
    std::memcpy(bytes, data, std::min<size_t>(sizeof bytes, type->RealSize));
    return LoadValue<ProcPtrValue>(bytes);
}

bool isIntegerBase(uint8_t base) {
    // The range test depends on the numbering of the base types: a type numbered between
    // BaseTypeU8 and BaseTypeS32 counts as an integer here. BaseTypeS64 lies outside the range and
    // is named separately.
    return (base >= BaseTypeU8 && base <= BaseTypeS32) || base == BaseTypeS64;
}
bool isRealBase(uint8_t base) {
    return base == BaseTypeSingle || base == BaseTypeDouble || base == BaseTypeExtended || base == BaseTypeCurrency;
}

// An integer against a real number, in either order, by their values:
// Currency by its count of ten-thousandths against the integer scaled
// (exact in 128 bits), the floats as 10-byte floats (which hold every
// integer of up to 64 bits exactly).
bool numberRelation(const SourceRef& l, const SourceRef& r, uint8_t comparison) {
    // With Currency on either side, both become counts of ten-thousandths: integer 3 against
    // Currency 2.5 compares 30000 with 25000, so no rounding enters.
    if (l.Type->BaseType == BaseTypeCurrency || r.Type->BaseType == BaseTypeCurrency) {
        const auto scaled = [](const SourceRef& s) {
            return s.Type->BaseType == BaseTypeCurrency ? __int128(LoadValue<int64_t>(s.Data))
                                                       : __int128(ReadInt64Value(s.Data, s.Type)) * 10000;
        };
        return relation(scaled(l), scaled(r), comparison);
    }
    return relation(ReadFloatValue(l.Data, l.Type), ReadFloatValue(r.Data, r.Type), comparison);
}

// A left integer or Currency against a right of the other family.
bool mixedNumbers(const TPSTypeRec* lt, const uint8_t* right, const TPSTypeRec* rt) {
    // True only when exactly one side is an integer and the other a real number, with an integer
    // or Currency on the left. Currency against Currency or a float gives false and is left to the
    // Currency row, as a float on the left is to the float row.
    const uint8_t l = lt->BaseType;
    if (!isIntegerBase(l) && l != BaseTypeCurrency) return false;
    const uint8_t r = FollowSource(right, rt).Type->BaseType;
    return isIntegerBase(l) ? isRealBase(r) : isIntegerBase(r);
}

bool compareS32(int32_t left, const uint8_t* right, const TPSTypeRec* rightType, uint8_t comparison) {
    // The right type picks the common form here, unlike the other rows, which convert the right
    // value to suit the left type.
    SourceRef r = FollowSource(right, rightType);
    uint32_t pattern;
    switch (r.Type->BaseType) {
        case BaseTypeU8: case BaseTypeU16: case BaseTypeAChar: case BaseTypeWChar:
        case BaseTypeS8: case BaseTypeS16: case BaseTypeU32: case BaseTypeS32:
            SourceAsPattern32(r, pattern);
            // The pattern is taken as signed whatever the right type is, so the bits FFFFFFFF
            // count as -1.
            return relation(left, int32_t(pattern), comparison);
        case BaseTypeProcPtr:
            // An ordering operator leaves the switch and ends in the type mismatch exception
            // below; only equality has a meaning for a procedural value.
            if (!equalityOnly(comparison)) break;
            return equalityResult(uint32_t(left) == LoadValue<uint32_t>(r.Data), comparison);
        // The left side is widened, not the right narrowed: 1 against 4294967297 must stay
        // different, though their low 32 bits agree.
        case BaseTypeS64: return relation(int64_t(left), LoadValue<int64_t>(r.Data), comparison);
        case BaseTypeSingle:
            return relation(static_cast<long double>(left), static_cast<long double>(LoadValue<float>(r.Data)),
                            comparison);
        case BaseTypeDouble:
            return relation(static_cast<long double>(left), static_cast<long double>(LoadValue<double>(r.Data)),
                            comparison);
        case BaseTypeExtended:
            return relation(static_cast<long double>(left), LoadExtended(r.Data), comparison);
        case BaseTypeCurrency:
            return relation(__int128(left) * 10000, __int128(LoadValue<int64_t>(r.Data)), comparison);
        case BaseTypeVariant:
            return variantRelation(Variant::FromInteger(left), VariantAt(r.Data), comparison);
        default: break;
    }
    throw Exception(TypeMismatchText);
}

// Comparisons 0 to 5.
bool compareOrdered(const uint8_t* left, const uint8_t* right, const TPSTypeRec* lt, const TPSTypeRec* rt,
                    uint8_t comparison) {
    // S32 and the floats take the other family in their own rows.
    if (lt->BaseType != BaseTypeS32 && mixedNumbers(lt, right, rt))
        return numberRelation({left, lt}, FollowSource(right, rt), comparison);
    switch (lt->BaseType) {
        case BaseTypeU8: {
            // Against a text the byte stands for a character: 65 compares as "A", which is less
            // than "AB".
            if (rt && (rt->BaseType == BaseTypeAString || rt->BaseType == BaseTypePChar)) {
                char c = char(LoadValue<uint8_t>(left));
                return textRelation(std::string_view(&c, 1), ReadStringValue(right, rt).view(), comparison);
            }
            return relation(uint32_t(LoadValue<uint8_t>(left)), ReadUInt32Value(right, rt), comparison);
        }
        case BaseTypeU16:
            return relation(uint32_t(LoadValue<uint16_t>(left)), ReadUInt32Value(right, rt), comparison);
        case BaseTypeU32: return relation(LoadValue<uint32_t>(left), ReadUInt32Value(right, rt), comparison);
        case BaseTypeS8: return relation(int32_t(LoadValue<int8_t>(left)), ReadInt32Value(right, rt), comparison);
        case BaseTypeS16:
            return relation(int32_t(LoadValue<int16_t>(left)), ReadInt32Value(right, rt), comparison);
        case BaseTypeS32: return compareS32(LoadValue<int32_t>(left), right, rt, comparison);
        case BaseTypeS64: return relation(LoadValue<int64_t>(left), ReadInt64Value(right, rt), comparison);
        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
            return relation(ReadFloatValue(left, lt), ReadFloatValue(right, rt), comparison);
        case BaseTypeCurrency:
            // Both sides are counts of ten-thousandths, so 2.5 takes part as 25000. Integers on
            // the right never get here; numberRelation has dealt with them.
            return relation(LoadValue<int64_t>(left), ReadCurrencyValue(right, rt), comparison);
        case BaseTypeAString: case BaseTypePChar:
            // Both views are used up within this one expression. Kept in variables, they could
            // outlive the strings they look into.
            return textRelation(ReadStringValue(left, lt).view(), ReadStringValue(right, rt).view(), comparison);
        case BaseTypeAChar: {
            char c = char(LoadValue<uint8_t>(left));
            return textRelation(std::string_view(&c, 1), ReadStringValue(right, rt).view(), comparison);
        }
        case BaseTypeWString: {
            // The adopted handle stays with r until the return, which keeps the right text alive
            // while its view is compared. The left text is viewed in place.
            HWideString r = HWideString::Adopt(ReadWideStringValue(right, rt));
            return wideRelation(WStrView(LoadValue<WStrHandle>(left)), r.view(), comparison);
        }
        case BaseTypeWChar: {
            char16_t c = char16_t(LoadValue<uint16_t>(left));
            HWideString r = HWideString::Adopt(ReadWideStringValue(right, rt));
            return wideRelation(std::u16string_view(&c, 1), r.view(), comparison);
        }
        case BaseTypeVariant:
            if (rt->BaseType == BaseTypeVariant) return variantRelation(VariantAt(left), VariantAt(right), comparison);
            return variantRelation(VariantAt(left), rightAsVariant(right, rt), comparison);
        case BaseTypeSet: {
            // Set types match by type record, not by structure. This also guarantees that the one
            // byte count taken from the left type fits both values.
            if (rt != lt) throw OpFault(ErTypeMismatch);
            uint32_t bytes = static_cast<const TPSTypeRec_Set*>(lt)->ByteSize;
            switch (comparison) {
                // Greater-or-equal means "contains", hence the swapped operands: [1,2,3] >= [1,3]
                // holds because the right set is a subset of the left. Strict less and greater are
                // refused below.
                case CompareGreaterEqual: return SetIsSubset(right, left, bytes);
                case CompareLessEqual: return SetIsSubset(left, right, bytes);
                case CompareEqual: case CompareNotEqual:
                    return equalityResult(SetEquals(left, right, bytes), comparison);
                default: throw OpFault(ErTypeMismatch);
            }
        }
        case BaseTypeProcPtr: {
            if (!equalityOnly(comparison)) throw OpFault(ErTypeMismatch);
            ProcPtrValue a = LoadValue<ProcPtrValue>(left);
            ProcPtrValue b = readProcPtr(right, rt);
            // Equal nonzero procedure numbers settle the matter, whatever Self and Code hold. Only
            // when both numbers are 0 do Self and Code decide, so two all-zero values are equal.
            bool equal = a.ProcNo == b.ProcNo &&
                         (a.ProcNo != 0 || (a.Self == b.Self && a.Code == b.Code));
            return equalityResult(equal, comparison);
        }
        case BaseTypeClass: case BaseTypeInterface:
            // Objects and interfaces are equal when their 32-bit handles are; their contents play
            // no part. A class value never compares with an interface value.
            if (!equalityOnly(comparison) || rt->BaseType != lt->BaseType) throw OpFault(ErTypeMismatch);
            return equalityResult(LoadValue<uint32_t>(left) == LoadValue<uint32_t>(right), comparison);
        default: throw OpFault(ErTypeMismatch);
    }
}

bool compareIn(const uint8_t* left, const uint8_t* right, const TPSTypeRec* lt, const TPSTypeRec* rt) {
    if (rt->BaseType != BaseTypeSet) throw OpFault(ErTypeMismatch);
    uint32_t element = ReadUInt32Value(left, lt);
    // An element beyond the set raises an error rather than answering false: with a BitSize of 8,
    // elements 0 to 7 are tested and 8 fails. The check also keeps the bit lookup inside the set's
    // bytes.
    if (element >= static_cast<const TPSTypeRec_Set*>(rt)->BitSize) throw OpFault(erOutofRecordRange);
    return SetHasBit(element, right);
}

bool compareIs(TPSExec& exec, const uint8_t* left, const uint8_t* right, const TPSTypeRec* lt,
               const TPSTypeRec* rt) {
    if (lt->BaseType != BaseTypeClass || rt->BaseType != BaseTypeU32) throw OpFault(ErTypeMismatch);
    // The right operand is a type number, not an object. It is looked up in this executer and must
    // name a class type before the object is tested against it.
    const TPSTypeRec* classType = exec.GetTypeRecord(LoadValue<uint32_t>(right));
    if (!classType || classType->BaseType != BaseTypeClass) throw OpFault(ErTypeMismatch);
    return ObjectIsClassType(&exec, LoadValue<ObjHandle>(left), classType);
}

}  // namespace

namespace {

template <bool Record>
bool compareValues(TPSExec& exec, const uint8_t* left, const uint8_t* right, uint8_t* result,
                   const TPSTypeRec* leftType, const TPSTypeRec* rightType, const TPSTypeRec* resultType,
                   uint8_t comparison) {
    // This check must come first, because the dispatch below sends every number it does not
    // recognise to the ordinary comparisons.
    if (comparison >= CompareOperatorCount) {
        if constexpr (Record) RecordFault(exec, erInvalidOpcodeParameter);
        return false;
    }
    // The helpers read both type records without testing them for null, so they depend on this
    // check.
    if (!leftType || !rightType) {
        if constexpr (Record) RecordFault(exec, ErTypeMismatch);
        return false;
    }
    bool value = false;
    const auto body = [&] {
        switch (comparison) {
            case CompareIn: value = compareIn(left, right, leftType, rightType); break;
            case CompareIs: value = compareIs(exec, left, right, leftType, rightType); break;
            default: value = compareOrdered(left, right, leftType, rightType, comparison); break;
        }
    };
    bool ok;
    if constexpr (Record) {
        ok = GuardedOperation(exec, body);
    } else {
        // The quiet form swallows every exception, memory running out included; the caller learns
        // only that the comparison failed.
        try {
            body();
            ok = true;
        } catch (...) {
            ok = false;
        }
    }
    // A failed comparison returns before the store, so the result variable keeps what it held.
    if (!ok) return false;
    StoreBooleanResult(Record ? &exec : nullptr, result, resultType, value, ok);
    return ok;
}

}  // namespace

// The return value tells whether the comparison could be made; its outcome is in result. Comparing
// 1 with 2 for equality returns true and stores false.
bool CompareValues(TPSExec& exec, const uint8_t* left, const uint8_t* right, uint8_t* result,
                   const TPSTypeRec* leftType, const TPSTypeRec* rightType, const TPSTypeRec* resultType,
                   uint8_t comparison) {
    return compareValues<true>(exec, left, right, result, leftType, rightType, resultType, comparison);
}

// Follows the same rules as CompareValues but records no fault for a failure, so a caller that
// gets false must deal with it or report it itself.
bool CompareValuesQuietly(TPSExec& exec, const uint8_t* left, const uint8_t* right, uint8_t* result,
                          const TPSTypeRec* leftType, const TPSTypeRec* rightType, const TPSTypeRec* resultType,
                          uint8_t comparison) {
    return compareValues<false>(exec, left, right, result, leftType, rightType, resultType, comparison);
}
