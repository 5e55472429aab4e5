/*
 * Hashes names, maps ASCII case, splits text at blanks and parses numbers without depending on the
 * locale for letters or digits. The integer parsers share skipBlanks and hexDigit, gather the
 * magnitude in an unsigned 64-bit value and apply the sign last. The Try parsers write their
 * output only on success, which lets the wrappers turn a failure into a default value or an
 * exception.
 */
#include "core/ps_utils.h"

#include "core/exceptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

uint32_t ComputeNameHash(std::string_view name) {
    uint32_t h = 0;
    // The unsigned char keeps bytes above 127 positive, so the hash does not depend on whether
    // plain char is signed.
    for (unsigned char c : name) h = ((h << 7) | (h >> 25)) + c;
    return h;
}

std::string AsciiUpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return r;
}

std::string AsciiLowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return r;
}

std::string CutFirstWord(std::string& s) {
    size_t p = s.find(' ');
    std::string word;
    if (p == std::string::npos) {
        word.swap(s);
    } else {
        word = s.substr(0, p);
        // Just one blank goes with the word: "a  b" leaves " b", and a text that starts with a
        // blank yields an empty word.
        s.erase(0, p + 1);
    }
    return word;
}

std::string CutLastWord(std::string& s) {
    size_t p = s.rfind(' ');
    std::string word;
    if (p == std::string::npos) {
        word.swap(s);
    } else {
        // A trailing blank gives an empty word: "a " returns "" and leaves "a".
        word = s.substr(p + 1);
        s.erase(p);
    }
    return word;
}

std::string FirstWord(std::string_view s) { return std::string(s.substr(0, s.find(' '))); }

std::string IntegerToText(int32_t value) { return std::to_string(value); }

namespace {
size_t skipBlanks(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    return i;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool TryTextToInteger(std::string_view t, int32_t& value) {
    size_t i = skipBlanks(t);
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i >= t.size()) return false;
    uint64_t v = 0;
    if (t[i] == '$') {
        if (++i >= t.size()) return false;
        for (; i < t.size(); ++i) {
            int d = hexDigit(t[i]);
            if (d < 0) return false;
            v = v * 16 + uint64_t(d);
            // Checking after every digit keeps v within 32 bits before the next multiplication, so
            // the 64-bit value cannot wrap however long the text is.
            if (v > 0xFFFFFFFFull) return false;
        }
        uint32_t bits = static_cast<uint32_t>(v);
        // The sign negates the bit pattern modulo 2^32, so "-$1" becomes $FFFFFFFF, which is -1.
        if (negative) bits = 0u - bits;
        value = static_cast<int32_t>(bits);
        return true;
    }
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + uint64_t(t[i] - '0');
        // The loop lets 2147483648 through because it is valid after a minus sign; the test below
        // refuses it without one.
        if (v > 0x80000000ull) return false;
    }
    if (!negative && v > 0x7FFFFFFFull) return false;
    value = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : static_cast<int32_t>(v);
    return true;
}

bool TryTextToInt64(std::string_view t, int64_t& value) {
    size_t i = skipBlanks(t);
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i >= t.size()) return false;
    uint64_t v = 0;
    if (t[i] == '$') {
        if (++i >= t.size()) return false;
        for (; i < t.size(); ++i) {
            int d = hexDigit(t[i]);
            // Any larger v would lose its top bits when multiplied by 16. Leading zeros do not
            // count against the limit.
            if (d < 0 || v > (UINT64_MAX >> 4)) return false;
            v = v * 16 + uint64_t(d);
        }
    } else {
        constexpr uint64_t MagnitudeLimit = uint64_t(1) << 63;
        for (; i < t.size(); ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            uint64_t d = uint64_t(t[i] - '0');
            // Tests v * 10 + d <= 2^63 without computing it. After 922337203685477580 a digit 8
            // still fits, while 9 lowers the quotient to 922337203685477579 and is refused.
            if (v > (MagnitudeLimit - d) / 10) return false;
            v = v * 10 + d;
        }
        if (!negative && v == MagnitudeLimit) return false;
    }
    value = static_cast<int64_t>(negative ? 0 - v : v);
    return true;
}

int32_t TextToInteger(std::string_view text) { return TextToIntegerDef(text, -1); }

int32_t TextToIntegerDef(std::string_view text, int32_t def) {
    int32_t v;
    return TryTextToInteger(text, v) ? v : def;
}

bool TryTextToFloat(std::string_view t, long double& value) {
    size_t i = skipBlanks(t);
    size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass but "." fails. The scan
    // comes first because strtold alone would also take forms such as "inf", "nan" and hexadecimal
    // floats.
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != t.size()) return false;
    // strtold needs a terminating zero, which a string_view does not promise.
    std::string s(t.substr(start));
    errno = 0;
    char* end = nullptr;
    long double v = std::strtold(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return false;
    // ERANGE also reports underflow; such a result is not infinite and is accepted.
    if (errno == ERANGE && std::isinf(v)) return false;  // beyond the 10-byte range
    value = v;
    return true;
}

long double TextToFloat(std::string_view text) {
    long double v;
    if (!TryTextToFloat(text, v)) throw Exception("Invalid float");
    return v;
}

int32_t RoundUpToMultiple(int32_t a, int32_t b) {
    int32_t q = a / b;
    // For 33 and 32, q is 1 and 32 falls short, so the result is 64; for 64 the product already
    // matches and 64 is returned.
    if (int64_t(q) * b >= a) return q * b;
    return (q + 1) * b;
}
