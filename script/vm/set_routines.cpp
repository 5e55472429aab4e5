/*
 * Holds stateless helpers for sets, texts, status codes and results. The set routines work byte by
 * byte on buffers of equal length, with the first buffer of an operation serving as both left
 * operand and result. The text routines take views and return new strings. Failures take two
 * routes: a negative status code throws an Exception, while a Boolean result that cannot be stored
 * is recorded with the host and reported through a flag.
 */
#include "script/vm/set_routines.h"

#include "core/exceptions.h"
#include "script/vm/run_errors.h"
#include "script/vm/variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

// ---- sets ----------------------------------------------------------------------------

void SetUnionBytes(uint8_t* dest, const uint8_t* src, uint32_t byteCount) {
    // With elements 1 and 3 in dest (0x0A) and 3 and 4 in src (0x18), the union leaves 0x1A.
    for (uint32_t i = 0; i < byteCount; ++i) dest[i] |= src[i];
}

void SetDifferenceBytes(uint8_t* dest, const uint8_t* src, uint32_t byteCount) {
    // The complement is computed as an int, so it is cut back to a byte first. 0x0A without 0x18
    // leaves 0x02.
    for (uint32_t i = 0; i < byteCount; ++i) dest[i] &= static_cast<uint8_t>(~src[i]);
}

void SetIntersectionBytes(uint8_t* dest, const uint8_t* src, uint32_t byteCount) {
    for (uint32_t i = 0; i < byteCount; ++i) dest[i] &= src[i];
}

// Each byte of a must survive being masked with b: 0x08 is a subset of 0x0A, but not the reverse.
// An empty a is a subset of any b.
bool SetIsSubset(const uint8_t* a, const uint8_t* b, uint32_t byteCount) {
    for (uint32_t i = 0; i < byteCount; ++i)
        if ((b[i] & a[i]) != a[i]) return false;
    return true;
}

// Whole bytes are compared, so bits beyond the type's last element count too and must be equal in
// both sets.
bool SetEquals(const uint8_t* a, const uint8_t* b, uint32_t byteCount) {
    for (uint32_t i = 0; i < byteCount; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// ---- texts ---------------------------------------------------------------------------

std::string TrimBlanks(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    // Empty or all-blank text ends here; substr would throw if given npos as its start.
    if (start == std::string_view::npos) return std::string();
    size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(start, end - start + 1));
}

std::string FloatToGeneralText(long double value) {
    // The digits are rounded once by snprintf, then laid out by decimal exponent. Rounding can
    // carry into the exponent: 999999999999999.9 becomes 1.00000000000000e+15 and so comes out as
    // "1E15".
    constexpr int Precision = 15;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero also compares equal to 0, so it loses its sign here.
    if (value == 0) return "0";

    // 15 significant digits, rounded, as d.dddddddddddddde±x.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", Precision - 1, value);
    std::string text(buf);
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t ePos = text.find('e');
    int exponent = std::atoi(text.c_str() + ePos + 1);
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= Precision || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent >= 0) {
        // For 1234.5 the digits are "12345" and the exponent 3, so four digits go before the
        // point. For 1200 the digits are only "12", and the dropped zeros are put back.
        size_t intDigits = size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    } else {
        // For 0.0015 the exponent is -3, so two zeros go between the point and the digits "15".
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    return out;
}

std::string PadLeftBlanks(std::string_view text, uint32_t width) {
    // Longer text is returned uncut; without this check the unsigned subtraction below would wrap
    // to a huge count.
    if (text.size() >= width) return std::string(text);
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string PadLeftZeros(std::string_view text, uint32_t width) {
    if (text.size() >= width) return std::string(text);
    // The zeros go in front of everything, a sign included: "-5" padded to 4 becomes "00-5".
    return std::string(width - text.size(), '0') + std::string(text);
}

std::string PadRightBlanks(std::string_view text, uint32_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

// Characters are compared as unsigned, so bytes from 128 up do not look negative and end the line
// early.
std::string FirstLineOf(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) >= 32) ++i;
    return std::string(text.substr(0, i));
}

namespace {

// Walks the text once, with inQuotes telling whether a quoted run is open. The text it's, a tab
// and x become 'it''s'#9'x'.
template <class Char>
std::basic_string<Char> quoteLiteral(std::basic_string_view<Char> text) {
    using Text = std::basic_string<Char>;
    const Char quote = Char('\'');
    // The loop would write nothing for an empty text, so its pair of quotes is made here.
    if (text.empty()) return Text(2, quote);
    Text out;
    bool inQuotes = false;
    for (Char c : text) {
        auto code = static_cast<std::make_unsigned_t<Char>>(c);
        if (code < 32) {
            // A run must be closed before the "#" code, or the code would become part of the
            // quoted text.
            if (inQuotes) out += quote;
            inQuotes = false;
            out += Char('#');
            for (char digit : std::to_string(code)) out += Char(digit);
        } else {
            if (!inQuotes) out += quote;
            inQuotes = true;
            out += c;
            if (c == quote) out += quote;
        }
    }
    if (inQuotes) out += quote;
    return out;
}

}  // namespace

std::string QuoteAnsiLiteral(std::string_view text) { return quoteLiteral(text); }

std::u16string QuoteWideLiteral(std::u16string_view text) { return quoteLiteral(text); }

// ---- native status results -------------------------------------------------------------

std::string OleErrorText(int32_t code) {
    char hex[16];
    // The cast shows the code's bit pattern: -2147467259 prints as 80004005.
    std::snprintf(hex, sizeof hex, "%.8X", static_cast<uint32_t>(code));
    std::string message = RuntimeMessageText(rps_oleerror);
    // The placeholder is replaced as plain text, its four characters by the eight digits; a
    // message without it is returned unchanged.
    size_t at = message.find("%.8x");
    if (at != std::string::npos) message.replace(at, 4, hex);
    return message;
}

void RaiseOleError(int32_t code) { throw Exception(OleErrorText(code)); }

void CheckOleResult(int32_t code) {
    if (code < 0) RaiseOleError(code);
}

// ---- other checks ----------------------------------------------------------------------

bool ObjectIsClassType(TPSValueHost* host, ObjHandle object, const TPSTypeRec* classType) {
    if (!object || !host || !classType) return false;
    try {
        return host->IsObjectOfClass(object, classType->ExportName);
    } catch (...) {
        return false;
    }
}

void StoreBooleanResult(TPSValueHost* host, uint8_t* data, const TPSTypeRec* type, bool value, bool& ok) {
    uint8_t bit = value ? 1 : 0;
    // A missing type is mapped to a kind with no case here, so it takes the mismatch path instead
    // of being dereferenced.
    switch (type ? type->BaseType : uint8_t(BaseTypeReserved)) {
        case BaseTypeU8: case BaseTypeS8: StoreValue<uint8_t>(data, bit); return;
        case BaseTypeU16: case BaseTypeS16: StoreValue<uint16_t>(data, bit); return;
        case BaseTypeU32: case BaseTypeS32: StoreValue<uint32_t>(data, bit); return;
        default:
            RaiseRuntimeError(host, ErTypeMismatch);
            // Success never touches ok, so the caller must set it to true beforehand.
            ok = false;
    }
}

bool VariantIsFloat(const uint8_t* variant) { return VariantAt(variant).IsFloatKind(); }
