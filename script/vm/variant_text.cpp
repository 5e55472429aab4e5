// Text forms of variant values: integer and real texts, Currency texts and
// dates.
#include "script/vm/variant_detail.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace variant_detail {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Dates count days from 1899-12-30; the civil calendar below counts them
// from 1970-01-01.
constexpr int64_t DaysFrom1899To1970 = 25569;
constexpr double MinDate = -693593.0;      // 0001-01-01
// Both limits are tested before a day count is cast to an integer, so the cast can't overflow.
constexpr double MaxDate = 2958466.0;      // 10000-01-01, excluded
constexpr int64_t SecondsPerDay = 86400;

// Turns a day count from 1970-01-01 into a Gregorian date. Counting is moved to start at
// 0000-03-01, which puts the leap day at the end of a year. Day 0 becomes 719468: era 4, year 369
// of the era, day 306 of that year, which is January 1, 1970.
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    // The adjustment makes the division round down for negative z, so doe stays within 0..146096,
    // the days of one 400-year cycle.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0; five of them in a row from March have 153 days, which gives
    // the month lengths without a table.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the shifted year and so belong to the next calendar year.
    if (m <= 2) ++y;
}

// The inverse of civilFromDays, with the same March-based year: 1970-01-01 is day 306 of year
// 1969, and the result is 0. The date isn't checked, so callers validate it first.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool leapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(int64_t y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1..12, since it indexes the table.
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

// Reads exactly `count` decimal digits at text[pos].
bool readDigits(std::string_view text, size_t& pos, size_t count, unsigned& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (size_t k = 0; k < count; ++k) {
        char c = text[pos + k];
        if (c < '0' || c > '9') return false;
        value = value * 10 + unsigned(c - '0');
    }
    // The position moves only after all digits were read, so a failed call leaves pos where it
    // was; value may already have changed.
    pos += count;
    return true;
}

}  // namespace

std::string FloatToText(long double v, int significantDigits) {
    // NaN, infinity and zero leave early; the first two print without the exponent that the
    // parsing below looks for, and negative zero thus loses its sign.
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    char buf[80];
    // Printing in exponent form rounds first, so the exponent already counts a carry: 9.99 at two
    // digits gives 1.0e+01.
    std::snprintf(buf, sizeof buf, "%.*Le", significantDigits - 1, v);
    // buf is [-]d.ddd...e[+-]xx
    std::string text(buf);
    bool negative = text[0] == '-';
    size_t e = text.find('e');
    std::string digits;
    for (size_t k = negative ? 1 : 0; k < e; ++k)
        if (text[k] != '.') digits += text[k];
    int exponent = std::atoi(text.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // 0.00001 is still written out, while 0.000001 becomes 1E-6. At 15 significant digits, 1e15 is
    // the first power of ten written with an exponent.
    if (exponent < -5 || exponent >= significantDigits) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E";
        if (exponent < 0) out += "-";
        out += std::to_string(std::abs(exponent));
    } else if (exponent >= 0) {
        // Digits 15 with exponent 3 need four integer places and are padded to 1500; digits 125
        // with exponent 1 are split into 12.5.
        size_t intDigits = size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    } else {
        // The zeros after the point come from the exponent: digit 5 with exponent -2 gets one,
        // giving 0.05.
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    return out;
}

std::string CurrencyToText(int64_t scaled) {
    // The magnitude is taken in unsigned arithmetic, where even the lowest int64_t can be negated.
    // The sign is written separately, since -2500 has an integer part of 0 and must still read
    // -0.25.
    uint64_t a = scaled < 0 ? 0 - uint64_t(scaled) : uint64_t(scaled);
    std::string out = scaled < 0 ? "-" : "";
    out += std::to_string(a / 10000);
    unsigned frac = unsigned(a % 10000);
    if (frac != 0) {
        char buf[8];
        // Four padded digits keep the zeros after the point: 10500 leaves 500, printed as 0500 and
        // trimmed to 05, for 1.05.
        std::snprintf(buf, sizeof buf, "%04u", frac);
        std::string f(buf);
        while (f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return out;
}

bool TryDateToText(double days, std::string& text) {
    // text is left untouched when the date is refused.
    if (!std::isfinite(days) || days < MinDate || days >= MaxDate) return false;
    // The integral part is the day, the fraction (taken positive for days
    // before 1899-12-30) the time of day.
    double whole = std::trunc(days);
    int64_t day = static_cast<int64_t>(whole);
    // The fraction counts forward from midnight even for negative days: -1.25 is day -1,
    // 1899-12-29, at 21600 seconds, or 06:00:00.
    int64_t seconds = static_cast<int64_t>(std::llround(std::fabs(days - whole) * SecondsPerDay));
    if (seconds >= SecondsPerDay) {
        seconds -= SecondsPerDay;
        day += days < 0 ? -1 : 1;
    }
    int64_t y;
    unsigned m, d;
    civilFromDays(day - DaysFrom1899To1970, y, m, d);
    // Rounding to whole seconds can carry the last moment of 9999 into year 10000, which the check
    // on days above lets through.
    if (y < 1 || y > 9999) return false;
    char buf[40];
    // Midnight is written as the date alone: 25569 gives 1970-01-01, and 25569.5 gives 1970-01-01
    // 12:00:00.
    if (seconds == 0) {
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(y), m, d);
    } else {
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", int(y), m, d, int(seconds / 3600),
                      int(seconds / 60 % 60), int(seconds % 60));
    }
    text = buf;
    return true;
}

bool TryTextToDate(std::string_view t, double& days) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    size_t pos = 0;
    unsigned y, m, d, hh = 0, nn = 0, ss = 0;
    // The order of the tests matters: the length is checked before t[pos++] reads the separator.
    if (!readDigits(t, pos, 4, y) || pos >= t.size() || t[pos++] != '-') return false;
    if (!readDigits(t, pos, 2, m) || pos >= t.size() || t[pos++] != '-') return false;
    if (!readDigits(t, pos, 2, d)) return false;
    // The time is optional and so are its seconds, but hours need minutes, and anything left over
    // is refused.
    if (pos < t.size()) {
        if (t[pos++] != ' ' || !readDigits(t, pos, 2, hh) || pos >= t.size() || t[pos++] != ':' ||
            !readDigits(t, pos, 2, nn))
            return false;
        if (pos < t.size() && (t[pos++] != ':' || !readDigits(t, pos, 2, ss))) return false;
        if (pos != t.size()) return false;
    }
    // The month is tested before daysInMonth uses it as an index. Up to here days hasn't been
    // written, so a refused text leaves it unchanged.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m) || hh > 23 || nn > 59 || ss > 59) return false;
    double day = double(daysFromCivil(y, m, d) + DaysFrom1899To1970);
    double time = double(hh * 3600 + nn * 60 + ss) / SecondsPerDay;
    // Before 1899-12-30 the time is subtracted, matching how TryDateToText reads the fraction:
    // 1899-12-29 06:00 becomes -1 - 0.25 = -1.25.
    days = day < 0 ? day - time : day + time;
    return true;
}

std::string StringText(const Variant& v) {
    // v must hold a string: every type other than varOleStr is read through the 8-bit handle.
    if (v.VarType() == varOleStr) return WideToLatin1(WStrView(v.WideStringHandle()));
    return StrToStd(v.StringHandle());
}

}  // namespace variant_detail
