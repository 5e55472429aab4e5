/*
 * Creates, copies and reads the values that constant folding works on, and holds its set, rounding
 * and promotion rules. The kind of ValueType tells which member of a TIfRVariant is in use, and
 * the functions here switch on it. The readers clear ok for a kind they cannot convert and never
 * set it to true, so a caller starts with true and may pass one flag through several reads. The
 * set helpers work on plain bytes and leave sizes and bounds to the caller.
 */
#include "script/compiler/const_values.h"

#include <cfenv>
#include <cmath>

TIfRVariantPtr NewConstValue(TPSType* valueType) {
    auto value = std::make_unique<TIfRVariant>();
    InitConstValue(*value, valueType);
    return value;
}

// Works for new and used values alike: the old text is released, the number is zeroed and the type
// is replaced. Anything still needed from the value must be read before this call.
void InitConstValue(TIfRVariant& value, TPSType* valueType) {
    FinalizeConstValue(value);
    std::memset(value.Raw, 0, sizeof value.Raw);
    value.ValueType = valueType;
    if (valueType && valueType->BaseKind == BaseTypeSet) {
        const uint32_t n = SetByteSize(valueType);
        // A set gets its full buffer at once, and n zero bytes are the empty set. Bits can then be
        // included or combined without growing the text.
        if (n > 0) value.Text = HString(std::string(n, '\0'));
    }
}

void FinalizeConstValue(TIfRVariant& value) {
    value.Text = HString();
    value.WideText.clear();
}

// Only the member that source's kind uses is copied, and dest keeps its own ValueType. The caller
// must give dest a type of the same kind, as DuplicateConstValue does, or the data will be
// misread.
void CopyConstValueData(const TIfRVariant& source, TIfRVariant& dest) {
    if (!source.ValueType) return;
    switch (source.ValueType->BaseKind) {
    case BaseTypeU8:
    case BaseTypeS8:
    case BaseTypeAChar: dest.U8 = source.U8; break;
    case BaseTypeU16:
    case BaseTypeS16:
    case BaseTypeWChar: dest.U16 = source.U16; break;
    case BaseTypeU32:
    case BaseTypeS32:
    // A Single travels as its 32 raw bits, and a Double below as 64, so no conversion can change
    // the number.
    case BaseTypeSingle:
    case BaseTypeEnum:
    case BaseTypeProcPtr: dest.U32 = source.U32; break;
    case BaseTypeDouble:
    case BaseTypeS64:
    case BaseTypeCurrency: dest.S64 = source.S64; break;
    case BaseTypeExtended: dest.Extended = source.Extended; break;
    case BaseTypeTypeRef: dest.TypeValue = source.TypeValue; break;
    case BaseTypeAString:
    case BaseTypeSet: dest.Text = source.Text; break;  // shared, not copied
    case BaseTypeWString: dest.WideText = source.WideText; break;
    default: break;
    }
}

TIfRVariantPtr DuplicateConstValue(const TIfRVariant& source) {
    auto value = std::make_unique<TIfRVariant>();
    value->ValueType = source.ValueType;
    CopyConstValueData(source, *value);
    return value;
}

namespace {
uint8_t kindOf(const TIfRVariant& value) { return value.ValueType ? value.ValueType->BaseKind : 0xFF; }
}  // namespace

// Narrow signed kinds are sign-extended first, so a ShortInt -1 gives 4294967295, and
// ConstValueAsInt32 turns the same bits back into -1.
uint32_t ConstValueAsUInt32(const TIfRVariant& value, bool& ok) {
    switch (kindOf(value)) {
    case BaseTypeU8:
    case BaseTypeAChar: return value.U8;
    case BaseTypeS8: return uint32_t(int32_t(value.S8));
    case BaseTypeU16:
    case BaseTypeWChar: return value.U16;
    case BaseTypeS16: return uint32_t(int32_t(value.S16));
    case BaseTypeU32:
    case BaseTypeS32:
    case BaseTypeEnum: return value.U32;
    // ok reports an unsuitable kind, not a lost value: an Int64 of 5000000000 gives its low 32
    // bits, 705032704, and ok is left as it was.
    case BaseTypeS64: return uint32_t(uint64_t(value.S64));
    default: ok = false; return 0;
    }
}

int32_t ConstValueAsInt32(const TIfRVariant& value, bool& ok) { return int32_t(ConstValueAsUInt32(value, ok)); }

int64_t ConstValueAsInt64(const TIfRVariant& value, bool& ok) {
    switch (kindOf(value)) {
    case BaseTypeU8:
    case BaseTypeAChar: return value.U8;
    case BaseTypeS8: return value.S8;
    case BaseTypeU16:
    case BaseTypeWChar: return value.U16;
    case BaseTypeS16: return value.S16;
    // A Cardinal is read unsigned, so 4294967295 stays positive and compares as greater than -1 in
    // foldInteger.
    case BaseTypeU32:
    case BaseTypeEnum: return value.U32;
    case BaseTypeS32: return value.S32;
    case BaseTypeS64: return value.S64;
    default: ok = false; return 0;
    }
}

long double ConstValueAsExtended(const TIfRVariant& value, bool& ok) {
    switch (kindOf(value)) {
    case BaseTypeU8:
    case BaseTypeAChar: return value.U8;
    case BaseTypeS8: return value.S8;
    case BaseTypeU16:
    case BaseTypeWChar: return value.U16;
    case BaseTypeS16: return value.S16;
    case BaseTypeU32: return value.U32;
    case BaseTypeS32: return value.S32;
    case BaseTypeS64: return value.S64;
    case BaseTypeSingle: return value.Single;
    case BaseTypeDouble: return value.Double;
    case BaseTypeExtended: return value.Extended;
    // The stored amount is divided back by the scale, so 15000 reads as 1.5.
    case BaseTypeCurrency: return (long double)value.S64 / CurrencyScale;
    default: ok = false; return 0;
    }
}

std::string ConstValueAsString(const TIfRVariant& value, bool& ok) {
    switch (kindOf(value)) {
    case BaseTypeAString: return value.Text.str();
    case BaseTypeAChar: return std::string(1, char(value.U8));
    case BaseTypeWChar: return std::string(1, char(value.U16 & 0xFF));
    case BaseTypeWString: {
        // 8-bit text is Latin-1: codes above 255 have no 8-bit form.
        std::string s;
        s.reserve(value.WideText.size());
        for (char16_t c : value.WideText) s.push_back(c < 256 ? char(c) : '?');
        return s;
    }
    default: ok = false; return {};
    }
}

std::u16string ConstValueAsWideString(const TIfRVariant& value, bool& ok) {
    switch (kindOf(value)) {
    case BaseTypeAString: {
        std::u16string w;
        // The loop variable is unsigned so that a byte such as $E9 becomes $00E9; a signed char
        // would be extended to $FFE9.
        for (unsigned char c : value.Text.view()) w.push_back(char16_t(c));
        return w;
    }
    case BaseTypeAChar: return std::u16string(1, char16_t(value.U8));
    case BaseTypeWString: return value.WideText;
    case BaseTypeWChar: return std::u16string(1, char16_t(value.U16));
    default: ok = false; return {};
    }
}

void ConstSetUnion(uint8_t* dest, const uint8_t* source, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) dest[i] |= source[i];
}
void ConstSetDifference(uint8_t* dest, const uint8_t* source, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) dest[i] &= uint8_t(~source[i]);
}
void ConstSetIntersection(uint8_t* dest, const uint8_t* source, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) dest[i] &= source[i];
}
// True when a has no bit that b lacks, so an empty a is a subset of any b. With a = $05 and b =
// $04 the common bits are $04, not a, and the answer is false.
bool ConstSetIsSubset(const uint8_t* a, const uint8_t* b, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
        if ((a[i] & b[i]) != a[i]) return false;
    return true;
}
bool ConstSetEquals(const uint8_t* a, const uint8_t* b, uint32_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }
// Ordinal 10 is bit 2 of byte 1. The index is not checked, so the caller must know that data
// reaches that byte; ConstIncludeSetBit uses the same layout and needs the same care.
bool ConstSetBitIsSet(uint32_t bit, const uint8_t* data) { return (data[bit / 8] >> (bit % 8)) & 1; }
void ConstIncludeSetBit(uint32_t bit, uint8_t* data) { data[bit / 8] |= uint8_t(1u << (bit % 8)); }

bool RoundHalfEven(long double x, int64_t& result) {
    if (!std::isfinite(x)) return false;
    // The default rounding mode rounds halves to even, as Pascal's Round.
    const int saved = std::fegetround();
    // The mode is set explicitly because the host may run with another one, and it is restored so
    // that the host's own arithmetic is unaffected. 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const long double r = std::rint(x);
    std::fesetround(saved);
    // 2^63 is exact in long double; the range is [-2^63, 2^63).
    constexpr long double limit = 9223372036854775808.0L;
    // The test follows the rounding, which may itself reach the limit. -2^63 fits and 2^63 does
    // not, hence the different comparisons; on false, result is left untouched.
    if (r < -limit || r >= limit) return false;
    result = int64_t(r);
    return true;
}

BaseTypeCode PromotedIntegerKind(uint8_t leftKind, uint8_t rightKind) {
    if (leftKind == BaseTypeS64 || rightKind == BaseTypeS64) return BaseTypeS64;
    const auto isUnsignedNarrow = [](uint8_t k) { return k == BaseTypeU8 || k == BaseTypeU16; };
    const auto isSigned = [](uint8_t k) { return k == BaseTypeS8 || k == BaseTypeS16 || k == BaseTypeS32; };
    if (leftKind == BaseTypeU32 || rightKind == BaseTypeU32) {
        const uint8_t other = leftKind == BaseTypeU32 ? rightKind : leftKind;
        if (other == BaseTypeU32 || isUnsignedNarrow(other)) return BaseTypeU32;
        // No 32-bit kind holds both a Cardinal and a negative number, so the pair moves to Int64:
        // 4294967295 + (-1) gives 4294967294.
        if (isSigned(other)) return BaseTypeS64;
    }
    // Two narrow operands meet in LongInt even when both are unsigned, so a Byte 200 plus a Byte
    // 100 gives 300 and does not wrap.
    return BaseTypeS32;
}

BaseTypeCode PromotedIntegerKind(uint8_t kind) {
    if (kind == BaseTypeS64) return BaseTypeS64;
    if (kind == BaseTypeU32) return BaseTypeU32;
    return BaseTypeS32;
}
