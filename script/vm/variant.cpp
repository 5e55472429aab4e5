/*
 * Manages what a script variant owns and converts its value to plain types and text. Copies take a
 * counted reference for strings and interfaces and duplicate array blocks; moves leave the source
 * Empty; Clear is the one place that gives back references, blocks and charged memory. Numeric
 * conversions share one path: ToNum reads the payload into an integer, a float or a scaled
 * Currency, then the caller rounds and checks the range for its target. The helpers in
 * variant_detail raise the errors and do the rounding, so each conversion reports failures in the
 * same wording.
 */
#include "script/vm/variant.h"

#include "core/memory_budget.h"
#include "core/ps_utils.h"
#include "script/vm/variant_detail.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

using namespace variant_detail;

// The heap part of an array variant, owned by exactly one variant. Copying the block copies each
// item through Variant's copy constructor, so nested arrays are duplicated and charged separately.
struct Variant::ArrayBlock {
    int32_t low = 0;
    std::vector<Variant> items;
};

namespace {
// A variant array is script memory (core/memory_budget.h), charged while
// it lives: its block and its items.
constexpr size_t ArrayBlockBytes = sizeof(int32_t) + sizeof(std::vector<Variant>);
// Charge and credit both derive the cost from the item count, so items must keep its size while
// the block lives; otherwise Clear would credit a different amount than was charged.
size_t arrayCost(size_t count) { return ScriptMemoryCost(ArrayBlockBytes) + ScriptMemoryCost(count * sizeof(Variant)); }
}  // namespace

// ---------------------------------------------------------------------------
// Lifetime

Variant::Variant(const Variant& o) {
    if (o.IsArray()) {
        // Charging comes before allocating, and Keep() is reached only once the block exists. A
        // failure inside the item copies leaves this constructor by exception, so the still unset
        // raw_ is never read or cleared.
        ScriptMemoryCharge charge(arrayCost(o.block()->items.size()));
        ArrayBlock* b;
        try {
            b = new ArrayBlock(*o.block());
        } catch (const std::bad_alloc&) {
            throw EOutOfMemory();
        }
        charge.Keep();
        set<ArrayBlock*>(o.VarType(), b);
        return;
    }
    // After the byte copy both variants name the same handle, so the copy must count its own
    // reference; without it the two destructors would release one reference twice.
    std::memcpy(raw_, o.raw_, sizeof raw_);
    if (VarType() == varString) StrAddRef(payload<StrHandle>());
    else if (VarType() == varOleStr) WStrAddRef(payload<WStrHandle>());
    else if (VarType() == varDispatch) IntfAddRef(payload<IntfHandle>());
}

// No count changes: the reference or block changes hands, and zeroing the source makes it Empty so
// that its destructor releases nothing.
Variant::Variant(Variant&& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    std::memset(o.raw_, 0, sizeof o.raw_);
}

Variant& Variant::operator=(const Variant& o) {
    // Numbers over numbers (and empty or null): the bytes are the value.
    if (holdsNothing() && o.holdsNothing()) {
        std::memcpy(raw_, o.raw_, sizeof raw_);
        return *this;
    }
    if (this != &o) {
        // The copy is made before the old value goes, so assigning a value
        // that the old one holds (an element of its own array) is safe.
        Variant copy(o);
        // The old value ends up in copy and is released when copy goes out of scope. If making the
        // copy throws, this variant has not been touched.
        std::swap(raw_, copy.raw_);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& o) noexcept {
    if (holdsNothing()) {
        // Nothing to release here: the value moves over, o is left empty.
        if (this != &o) {
            std::memcpy(raw_, o.raw_, sizeof raw_);
            std::memset(o.raw_, 0, sizeof o.raw_);
        }
        return *this;
    }
    if (this != &o) {
        // The source is emptied first, so moving an element out of the array this variant owns
        // works: the element is already in taken when the old array is destroyed at the end of the
        // block.
        Variant taken(std::move(o));
        std::swap(raw_, taken.raw_);
    }
    return *this;
}

// Works on a saved copy of the bytes and empties the variant before releasing anything, so code
// run by the release that reaches this variant again finds it Empty and cannot release the value
// twice.
void Variant::Clear() noexcept {
    uint16_t type = VarType();
    if (type == varEmpty) return;
    unsigned char old[16];
    std::memcpy(old, raw_, sizeof old);
    std::memset(raw_, 0, sizeof raw_);
    if (type == varString) {
        StrHandle h;
        std::memcpy(&h, old + 8, sizeof h);
        StrRelease(h);
    } else if (type == varOleStr) {
        WStrHandle h;
        std::memcpy(&h, old + 8, sizeof h);
        WStrRelease(h);
    } else if (type == varDispatch) {
        IntfHandle h;
        std::memcpy(&h, old + 8, sizeof h);
        // The native side's release may raise; clearing a variant never
        // fails, so that is swallowed.
        try {
            IntfRelease(h);
        } catch (...) {
        }
    } else if (type & varArray) {
        ArrayBlock* b;
        std::memcpy(&b, old + 8, sizeof b);
        // The cost must be read before the block is deleted. Only this block is credited here;
        // nested arrays credit their own when delete runs the items' destructors.
        CreditScriptMemory(arrayCost(b->items.size()));
        delete b;
    }
}

// ---------------------------------------------------------------------------
// Constructors

Variant Variant::Null() { Variant v; v.set<uint64_t>(varNull, 0); return v; }
Variant Variant::FromBoolean(bool b) { Variant v; v.set<uint16_t>(varBoolean, b ? 0xFFFF : 0); return v; }
Variant Variant::FromShortInt(int8_t x) { Variant v; v.set(varShortInt, x); return v; }
Variant Variant::FromByte(uint8_t x) { Variant v; v.set(varByte, x); return v; }
Variant Variant::FromSmallInt(int16_t x) { Variant v; v.set(varSmallInt, x); return v; }
Variant Variant::FromWord(uint16_t x) { Variant v; v.set(varWord, x); return v; }
Variant Variant::FromInteger(int32_t x) { Variant v; v.set(varInteger, x); return v; }
Variant Variant::FromLongWord(uint32_t x) { Variant v; v.set(varLongWord, x); return v; }
Variant Variant::FromInt64(int64_t x) { Variant v; v.set(varInt64, x); return v; }
Variant Variant::FromSingle(float x) { Variant v; v.set(varSingle, x); return v; }
Variant Variant::FromDouble(double x) { Variant v; v.set(varDouble, x); return v; }
Variant Variant::FromDate(double days) { Variant v; v.set(varDate, days); return v; }
// The argument is already scaled and is stored as it is: 15000 means 1.5.
Variant Variant::FromCurrency(int64_t scaled) { Variant v; v.set(varCurrency, scaled); return v; }

Variant Variant::FromExtended(long double x) {
    // Only finite values are tested, so infinities and NaN pass through as Doubles. The error
    // names Double on both sides because there is no type code for an extended value.
    if (std::isfinite(x) && std::fabs(x) > DBL_MAX) ThrowOverflow(varDouble, varDouble);
    return FromDouble(static_cast<double>(x));
}

Variant Variant::FromString(StrHandle h) {
    // The caller keeps its own reference; the one added here is the one AdoptString hands to the
    // variant.
    StrAddRef(h);
    return AdoptString(h);
}

Variant Variant::FromString(std::string_view text) { return AdoptString(StrCreate(text)); }

// No reference is added: the variant's Clear later releases the one passed in, so the caller must
// not release it as well.
Variant Variant::AdoptString(StrHandle h) { Variant v; v.set(varString, h); return v; }

Variant Variant::FromAChar(char c) { return FromString(std::string_view(&c, 1)); }

Variant Variant::FromWideString(WStrHandle h) {
    WStrAddRef(h);
    return AdoptWideString(h);
}

Variant Variant::FromWideString(std::u16string_view text) { return AdoptWideString(WStrCreate(text)); }

Variant Variant::AdoptWideString(WStrHandle h) { Variant v; v.set(varOleStr, h); return v; }

Variant Variant::FromWChar(char16_t c) { return FromWideString(std::u16string_view(&c, 1)); }

Variant Variant::FromDispatch(IntfHandle h) {
    IntfAddRef(h);
    Variant v;
    v.set(varDispatch, h);
    return v;
}

Variant Variant::CreateArray(int32_t low, int32_t high) {
    // Counted in 64 bits because the full int32 range has 4294967296 elements. Bounds 5..4 give 0,
    // an empty array; bounds 5..3 give -1 and are refused.
    int64_t count = int64_t(high) - low + 1;
    if (count < 0) throw EVariantError("Error creating variant array");
    if (count > MaxVariantArrayLength) throw EOutOfMemory();
    ScriptMemoryCharge charge(arrayCost(size_t(count)));
    ArrayBlock* b;
    try {
        b = new ArrayBlock;
        b->low = low;
        try {
            // Default construction makes every new item Empty. The inner handler frees the block
            // when this fails, and the outer one then turns bad_alloc into the script's
            // out-of-memory error.
            b->items.resize(size_t(count));
        } catch (...) {
            delete b;
            throw;
        }
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    charge.Keep();
    Variant v;
    v.set<ArrayBlock*>(varArray | varVariant, b);
    return v;
}

// ---------------------------------------------------------------------------
// Arrays

const Variant::ArrayBlock& Variant::arrayBlock() const {
    // The payload is a pointer only for arrays, so every array accessor goes through this test
    // before it touches the block.
    if (!IsArray()) throw EVariantError("Variant is not an array");
    return *block();
}

int32_t Variant::ArrayLowBound() const { return arrayBlock().low; }

int32_t Variant::ArrayHighBound() const {
    const ArrayBlock& b = arrayBlock();
    // Gives back the high bound passed to CreateArray, so the result fits int32; for an empty
    // array it is low - 1, for example -1 when low is 0.
    return static_cast<int32_t>(int64_t(b.low) + int64_t(b.items.size()) - 1);
}

uint32_t Variant::ArrayLength() const { return static_cast<uint32_t>(arrayBlock().items.size()); }

const Variant& Variant::ArrayItem(int32_t index) const {
    const ArrayBlock& b = arrayBlock();
    // The difference is taken in 64 bits: index 2147483647 with low bound -1 gives 2147483648,
    // which would overflow int32 before the range test could reject it.
    int64_t k = int64_t(index) - b.low;
    if (k < 0 || k >= int64_t(b.items.size())) throw EVariantError("Variant array index out of bounds");
    return b.items[size_t(k)];
}

Variant& Variant::ArrayItem(int32_t index) {
    // Shares the const version's checks. Casting const away is valid because this overload is only
    // called on a non-const variant.
    return const_cast<Variant&>(static_cast<const Variant&>(*this).ArrayItem(index));
}

// ---------------------------------------------------------------------------
// Conversions

namespace {

// An integer conversion: integers give their value (the caller keeps the
// low bits), floats and Currency are rounded into lo..hi.
int64_t toIntegerIn(const Variant& v, uint16_t to, int64_t lo, int64_t hi) {
    // The bounds apply to floats and Currency only. Integer 300 passes through here and ToByte's
    // cast keeps the low bits, giving 44, while Double 300 raises an overflow. The text "300"
    // reads as an integer and so also gives 44.
    Num n = ToNum(v, to);
    switch (n.kind) {
        case NumKind::Int: return n.i;
        case NumKind::Float: return RoundFloat(n.f, lo, hi, n.type, to);
        case NumKind::Currency: {
            // The payload is scaled by 10000, so 2.5 is stored as 25000 and rounds to 2, and 3.5
            // as 35000 and rounds to 4. The range is tested after rounding.
            int64_t r = static_cast<int64_t>(RoundDiv(n.i, 10000));
            if (r < lo || r > hi) ThrowOverflow(varCurrency, to);
            return r;
        }
    }
    return 0;
}

// Infinities and NaN skip the range test and are returned unchanged. The overflow error names the
// variant's own kind, so a text beyond the range is reported as a String rather than as the Double
// it was read as.
long double toFloatIn(const Variant& v, uint16_t to, long double max) {
    Num n = ToNum(v, to);
    long double f = NumToFloat(n);
    if (std::isfinite(f) && std::fabs(f) > max) ThrowOverflow(v.VarType(), to);
    return f;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && AsciiUpperCase(a) == AsciiUpperCase(b);
}

}  // namespace

// Tries the words first, ignoring case and surrounding blanks and tabs, then falls back to a
// number: " true " and "2" are True, "0" is False, and other text raises the cast error from
// ToNum, as does Null.
bool Variant::ToBoolean() const {
    switch (VarType()) {
        case varEmpty: return false;
        case varBoolean: return payload<uint16_t>() != 0;
        case varString:
        case varOleStr: {
            std::string text = StringText(*this);
            std::string_view t = text;
            while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
            while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
            if (equalsIgnoringAsciiCase(t, "TRUE")) return true;
            if (equalsIgnoringAsciiCase(t, "FALSE")) return false;
            break;
        }
        default: break;
    }
    Num n = ToNum(*this, varBoolean);
    // Currency needs no unscaling here, since the scaled value is zero exactly when the value is:
    // 0.0001 is stored as 1 and is True. NaN differs from 0 and so is True.
    return n.kind == NumKind::Float ? n.f != 0 : n.i != 0;
}

int8_t Variant::ToShortInt() const { return static_cast<int8_t>(toIntegerIn(*this, varShortInt, INT8_MIN, INT8_MAX)); }
uint8_t Variant::ToByte() const { return static_cast<uint8_t>(toIntegerIn(*this, varByte, 0, UINT8_MAX)); }
int16_t Variant::ToSmallInt() const { return static_cast<int16_t>(toIntegerIn(*this, varSmallInt, INT16_MIN, INT16_MAX)); }
uint16_t Variant::ToWord() const { return static_cast<uint16_t>(toIntegerIn(*this, varWord, 0, UINT16_MAX)); }
int32_t Variant::ToInt32() const { return static_cast<int32_t>(toIntegerIn(*this, varInteger, INT32_MIN, INT32_MAX)); }
uint32_t Variant::ToUInt32() const { return static_cast<uint32_t>(toIntegerIn(*this, varLongWord, 0, UINT32_MAX)); }
int64_t Variant::ToInt64() const { return toIntegerIn(*this, varInt64, INT64_MIN, INT64_MAX); }

float Variant::ToSingle() const { return static_cast<float>(toFloatIn(*this, varSingle, FLT_MAX)); }
double Variant::ToDouble() const { return static_cast<double>(toFloatIn(*this, varDouble, DBL_MAX)); }
// No range test is needed because the result is the widest float kind; Double is passed only as
// the target name for a cast error.
long double Variant::ToExtended() const { return NumToFloat(ToNum(*this, varDouble)); }

double Variant::ToDate() const {
    if (IsString()) {
        double days;
        // Date text is tried before numbers. Text that is not a date falls through to the numeric
        // reading as a count of days, where 1.5 means noon on 1899-12-31.
        if (TryTextToDate(StringText(*this), days)) return days;
    }
    return static_cast<double>(toFloatIn(*this, varDate, DBL_MAX));
}

int64_t Variant::ToCurrency() const {
    Num n = ToNum(*this, varCurrency);
    switch (n.kind) {
        case NumKind::Currency: return n.i;
        case NumKind::Int: {
            // Scaling an int64 can exceed 64 bits, so the product is formed in 128 bits and then
            // tested. 922337203685477 is the largest integer that fits; one more raises the
            // overflow.
            __int128 scaled = __int128(n.i) * 10000;
            if (scaled < INT64_MIN || scaled > INT64_MAX) ThrowOverflow(n.type, varCurrency);
            return static_cast<int64_t>(scaled);
        }
        // Scaling comes before rounding so that four decimals survive: 0.03125 becomes 312.5,
        // which rounds to the even 312, that is 0.0312.
        case NumKind::Float: return RoundFloat(n.f * 10000, INT64_MIN, INT64_MAX, n.type, varCurrency);
    }
    return 0;
}

// Null, arrays and dispatch interfaces have no text and end in the cast error; callers that want
// Null as empty text must test for it before calling.
HString Variant::ToString() const {
    switch (VarType()) {
        case varEmpty: return HString();
        case varString: return HString::Share(payload<StrHandle>());
        case varOleStr: return HString::Adopt(StrFromWStr(payload<WStrHandle>()));
        case varBoolean: return HString(payload<uint16_t>() ? "True" : "False");
        // to_string promotes the 8-bit kinds to int, so Byte 65 gives "65" and not the character
        // "A".
        case varShortInt: return HString(std::to_string(payload<int8_t>()));
        case varByte: return HString(std::to_string(payload<uint8_t>()));
        case varSmallInt: return HString(std::to_string(payload<int16_t>()));
        case varWord: return HString(std::to_string(payload<uint16_t>()));
        case varInteger: return HString(std::to_string(payload<int32_t>()));
        case varLongWord: return HString(std::to_string(payload<uint32_t>()));
        case varInt64: return HString(std::to_string(payload<int64_t>()));
        case varSingle: return HString(FloatToText(payload<float>(), 7));
        case varDouble: return HString(FloatToText(payload<double>(), 15));
        case varCurrency: return HString(CurrencyToText(payload<int64_t>()));
        case varDate: {
            std::string text;
            if (!TryDateToText(payload<double>(), text)) ThrowCast(varDate, varString);
            return HString(text);
        }
        default: ThrowCast(VarType(), varString);
    }
}

HWideString Variant::ToWideString() const {
    // Wide text is shared directly instead of going through ToString, which would turn characters
    // above 255 into '?'.
    if (VarType() == varOleStr) return HWideString::Share(payload<WStrHandle>());
    HString s = ToString();
    return HWideString::Adopt(WStrFromStr(s.handle()));
}

// ---------------------------------------------------------------------------
// Shared helpers

namespace variant_detail {

void ThrowCast(uint16_t from, uint16_t to) {
    throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeAsText(from) + ") into type (" +
                                VarTypeAsText(to) + ")");
}

void ThrowInvalidOp() { throw EVariantError("Invalid variant operation"); }

void ThrowFloatInvalid() { throw EMathError("Invalid floating point operation"); }

// The error class derives from EMathError, so handlers for math errors also catch overflows raised
// here.
void ThrowOverflow(uint16_t from, uint16_t to) {
    throw EVariantOverflowError("Overflow while converting variant of type (" + VarTypeAsText(from) +
                                ") into type (" + VarTypeAsText(to) + ")");
}

// Reduces a variant to one of three number kinds and records the type code it counts as, which
// later overflow errors name. The target is used only in the text of the cast error and never
// affects the value.
Num ToNum(const Variant& v, uint16_t target) {
    uint16_t type = v.VarType();
    // The argument only selects the type to read from the payload; its value is ignored. It must
    // match the width and signedness stored for the type code.
    auto raw = [&v](auto zero) { return VariantAccess::Payload<decltype(zero)>(v); };
    switch (type) {
        case varEmpty: return {NumKind::Int, varInteger, 0, 0};
        // Booleans count as SmallInt -1 or 0, and any non-zero payload is True.
        case varBoolean: return {NumKind::Int, varSmallInt, raw(uint16_t()) ? -1 : 0, 0};
        case varShortInt: return {NumKind::Int, type, raw(int8_t()), 0};
        case varByte: return {NumKind::Int, type, raw(uint8_t()), 0};
        case varSmallInt: return {NumKind::Int, type, raw(int16_t()), 0};
        case varWord: return {NumKind::Int, type, raw(uint16_t()), 0};
        case varInteger: return {NumKind::Int, type, raw(int32_t()), 0};
        case varLongWord: return {NumKind::Int, type, raw(uint32_t()), 0};
        case varInt64: return {NumKind::Int, type, raw(int64_t()), 0};
        case varSingle: return {NumKind::Float, type, 0, raw(float())};
        case varDouble:
        case varDate: return {NumKind::Float, type, 0, raw(double())};
        case varCurrency: return {NumKind::Currency, type, raw(int64_t()), 0};
        case varString:
        case varOleStr: {
            std::string text = StringText(v);
            int64_t i;
            // Integers are tried before floats so that long integer texts keep all their digits.
            // "300" becomes an Integer, "2147483648" an Int64, and "1.5" fails here and is read as
            // a Double.
            if (TryTextToInt64(text, i)) {
                bool fits32 = i >= INT32_MIN && i <= INT32_MAX;
                return {NumKind::Int, uint16_t(fits32 ? varInteger : varInt64), i, 0};
            }
            long double f;
            if (TryTextToFloat(text, f)) return {NumKind::Float, varDouble, 0, f};
            ThrowCast(type, target);
        }
        default: ThrowCast(type, target);
    }
}

long double NumToFloat(const Num& n) {
    switch (n.kind) {
        case NumKind::Int: return static_cast<long double>(n.i);
        case NumKind::Float: return n.f;
        case NumKind::Currency: return static_cast<long double>(n.i) / 10000;
    }
    return 0;
}

int64_t RoundFloat(long double v, int64_t lo, int64_t hi, uint16_t from, uint16_t to) {
    // NaN must be caught first: it compares false with both bounds and would otherwise reach the
    // cast.
    if (std::isnan(v)) ThrowFloatInvalid();
    // The default rounding mode rounds half to even.
    long double r = std::rint(v);
    // The rounded value is tested, so for a Byte 255.4 passes as 255 while 255.5 rounds to 256 and
    // overflows. Infinities fail this test too. long double must represent INT64_MAX exactly for
    // the upper bound to hold.
    if (r < static_cast<long double>(lo) || r > static_cast<long double>(hi)) ThrowOverflow(from, to);
    return static_cast<int64_t>(r);
}

// Exact division rounded half to even, for either sign; d must not be zero. The 128-bit operands
// leave room for scaled Currency products.
__int128 RoundDiv(__int128 n, __int128 d) {
    __int128 q = n / d, r = n % d;
    if (r != 0) {
        __int128 twice = (r < 0 ? -r : r) * 2;
        __int128 ad = d < 0 ? -d : d;
        // C++ division truncates toward zero, so a correction always moves away from zero. The
        // direction comes from the operands' signs because q may be 0: -6000 / 10000 gives q = 0
        // and r = -6000, twice the remainder exceeds the divisor, and the result is -1. For 25000
        // / 10000 the tie leaves the even 2.
        if (twice > ad || (twice == ad && (q & 1) != 0)) q += ((n < 0) == (d < 0)) ? 1 : -1;
    }
    return q;
}

int64_t NumToInt64(const Num& n, uint16_t to) {
    switch (n.kind) {
        case NumKind::Int: return n.i;
        case NumKind::Float: return RoundFloat(n.f, INT64_MIN, INT64_MAX, n.type, to);
        // Needs no range test, because dividing an int64 by 10000 cannot leave 64 bits.
        case NumKind::Currency: return static_cast<int64_t>(RoundDiv(n.i, 10000));
    }
    return 0;
}

}  // namespace variant_detail

std::string VarTypeAsText(uint16_t code) {
    // An array's code combines two constants and matches no case below, so it is tested first.
    if (code == (varArray | varVariant)) return "Array of Variant";
    switch (code) {
        case varEmpty: return "Empty";
        case varNull: return "Null";
        case varSmallInt: return "SmallInt";
        case varInteger: return "Integer";
        case varSingle: return "Single";
        case varDouble: return "Double";
        case varCurrency: return "Currency";
        case varDate: return "Date";
        case varOleStr: return "OleStr";
        case varDispatch: return "Dispatch";
        case varError: return "Error";
        case varBoolean: return "Boolean";
        case varVariant: return "Variant";
        case varUnknown: return "Unknown";
        case varShortInt: return "ShortInt";
        case varByte: return "Byte";
        case varWord: return "Word";
        case varLongWord: return "LongWord";
        case varInt64: return "Int64";
        case varString: return "String";
        // Unlisted codes still get a text, so an error message can be built for any code;
        // varByRef, for instance, shows as "Unknown type 16384".
        default: return "Unknown type " + std::to_string(code);
    }
}
