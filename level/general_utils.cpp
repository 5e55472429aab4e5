/*
 * General helpers shared by the program: array searches, cell and pixel conversion, integer
 * arithmetic, random numbers, text splitting and editing, keyed text, delays, list controls and
 * file times. Most functions depend on their arguments alone. The random functions share one
 * generator, seeded from the clock at start-up, so a call to RandomSeed fixes what later draws
 * give until the next reseed. Dialogs, mouse, settings and messages go through Platform(). Integer
 * routines widen to 64 bits or use unsigned magnitudes where an int32 result could overflow, and
 * text searches act on the first match unless they count.
 */
#include "level/general_utils.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <thread>

#include "core/exceptions.h"

namespace {

// The generator is a local static because seededAtStart uses it during static initialization: it
// is built on the first call, so no initialization order has to be arranged.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator;
    return generator;
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// The unit's start-up: the generator is seeded from the clock.
[[maybe_unused]] const bool seededAtStart = (Randomize(), true);

// 64-bit remainder with the sign of a, also for INT_MIN mod -1.
int64_t Remainder(int32_t a, int32_t b) { return int64_t{a} % int64_t{b}; }

}  // namespace

// ---- bytes ----

uint8_t TextByteSum(std::string_view s) {
    // The sum wraps modulo 256: bytes 200 and 100 give 44. Reading the characters as unsigned
    // keeps bytes above 127 from counting as negative.
    uint8_t sum = 0;
    for (unsigned char c : s) sum = static_cast<uint8_t>(sum + c);
    return sum;
}

// ---- array search ----

int32_t IndexOfValue(std::span<const int32_t> a, int32_t v, int32_t def) {
    // Gives the zero-based index of the first match; def tells the caller that there was none.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] == v) return static_cast<int32_t>(i);
    return def;
}

// Finds the first element that divides v. Zero elements are skipped since they cannot divide; v =
// 0 matches the first nonzero element. For {0, 4, 3} and v = 9 the result is 2.
int32_t IndexOfDivisor(std::span<const int32_t> a, int32_t v, int32_t def) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != 0 && Remainder(v, a[i]) == 0) return static_cast<int32_t>(i);
    return def;
}

// Finds the first element that has at least one bit in common with v, not all of them; v = 0
// therefore gives def.
int32_t IndexOfSharedBits(std::span<const int32_t> a, int32_t v, int32_t def) {
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] & v) != 0) return static_cast<int32_t>(i);
    return def;
}

// ---- number text ----

std::string ZeroPaddedText(int64_t n, int32_t width) {
    std::string text = std::to_string(n);
    // Zeros go behind the minus sign, and the sign counts towards the width: -5 with width 4
    // becomes "-005". Longer numbers are not cut.
    const size_t digitsAt = n < 0 ? 1 : 0;
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(digitsAt, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

// ---- points ----

BytePoint CellAtPixel(Point pixel, int32_t size) {
    // A size below 1 has no cells and would divide by zero.
    if (size < 1) return {};
    // Cells count from 1: with size 32, pixels 0..31 are cell 1 and pixel 32 is cell 2. Adding 1
    // in 64 bits avoids overflow, and the cast then keeps the low 8 bits, so cell numbers beyond
    // 255 wrap.
    return {static_cast<uint8_t>(int64_t{pixel.x} / size + 1), static_cast<uint8_t>(int64_t{pixel.y} / size + 1)};
}

// Reverses CellAtPixel to the cell's first pixel: cell 3 with size 32 starts at 64. Cell 0 lies
// one cell before the origin, at -size.
Point CellOrigin(BytePoint cell, int32_t size) {
    return {static_cast<int32_t>((int64_t{cell.x} - 1) * size), static_cast<int32_t>((int64_t{cell.y} - 1) * size)};
}

// Right and bottom are the origin of the next cell, so neighbouring squares share an edge
// coordinate: cell 1 with size 32 spans 0 to 32.
Rect CellSquare(BytePoint cell, int32_t size) {
    Point origin = CellOrigin(cell, size);
    return {origin.x, origin.y, static_cast<int32_t>(int64_t{origin.x} + size),
            static_cast<int32_t>(int64_t{origin.y} + size)};
}

Rect NormalizedRect(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Orders x and y separately, so the results may be corners that were not passed in: (5,2) and
// (3,7) become (3,2) and (5,7). Both are worked out before a is overwritten, as high still needs
// the old a.
void OrderBytePoints(BytePoint& a, BytePoint& b) {
    BytePoint low{std::min(a.x, b.x), std::min(a.y, b.y)};
    BytePoint high{std::max(a.x, b.x), std::max(a.y, b.y)};
    a = low;
    b = high;
}

std::string BytePointText(BytePoint p, std::string_view separator) {
    return std::to_string(p.x) + std::string(separator) + std::to_string(p.y);
}

// ---- hexadecimal ----

std::string TextToHex(std::string_view s) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(s.size() * 2);
    // Unsigned bytes keep the shift from giving a negative index for values above 127. The high
    // half comes first, so byte 10 becomes "0A".
    for (unsigned char c : s) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// ---- directions ----

int32_t OppositeDirection(int32_t direction) {
    // Directions pair up as 1 with 2 and 3 with 4; any other value has no opposite and gives 0.
    switch (direction) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}

// Zero is no direction and matches nothing, itself included. The test on b also stops the 0 that
// OppositeDirection gives for an unknown a from matching b = 0.
bool DirectionsEqualOrOpposite(int32_t a, int32_t b) {
    return a != 0 && b != 0 && (a == b || OppositeDirection(a) == b);
}

// ---- arithmetic ----

long double PowerBySquaring(long double x, uint32_t n) {
    // Multiplies together the squares that belong to the set bits of n: for n = 13 (binary 1101)
    // these are x, x^4 and x^8. n = 0 gives 1 for any x.
    long double result = 1.0L, square = x;
    while (n != 0) {
        if (n & 1u) result *= square;
        n >>= 1;
        // The square after the last bit is not needed; skipping it avoids an overflow in a value
        // that is not part of the result.
        if (n != 0) square *= square;
    }
    return result;
}

long double IntPower(long double x, int32_t n) {
    // The magnitude of n as unsigned: -INT_MIN does not fit 32 bits signed.
    const long double power = PowerBySquaring(x, n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n));
    // A negative exponent gives the reciprocal of the positive power: 2 to the -3 is 1/8.
    return n < 0 ? 1.0L / power : power;
}

// The 64-bit result is needed because the distance from INT_MIN to INT_MAX is 4294967295.
int64_t AbsDifference(int32_t a, int32_t b) {
    const int64_t d = int64_t{a} - int64_t{b};
    return d < 0 ? -d : d;
}

// Position in a row-by-row layout with c cells per row: a = 2, b = 3, c = 10 gives 32. An a of c
// or more would run into the next row and gives -1.
int64_t Index2D(int32_t a, int32_t b, int32_t c) {
    if (a >= c) return -1;
    return int64_t{a} + int64_t{b} * int64_t{c};
}

// The quotient is cut towards zero and the remainder has the sign of a: -7 by 2 gives remainder -1
// and quotient -3. The remainder comes first in the result. In 64 bits INT_MIN by -1 still fits.
RemainderQuotient DivideWithRemainder(int32_t a, int32_t b) {
    if (b == 0) throw EDivByZero("Division by zero");
    return {Remainder(a, b), int64_t{a} / int64_t{b}};
}

// Rounds a to the nearest multiple of b, halves away from zero; the sign of b does not matter and
// b = 0 leaves a as it is.
int64_t RoundToMultiple(int32_t a, int32_t b) {
    if (b == 0) return a;
    const int64_t r = Remainder(a, b);
    const int64_t magnitude = b < 0 ? -int64_t{b} : int64_t{b};
    const int64_t down = int64_t{a} - r;  // towards zero
    // Doubling the remainder compares it with half of b without a fraction. For 7 and 5, 4 < 5
    // gives 5; for 8 and 5, 6 is not below 5, so it gives 10; -8 gives -10.
    if (2 * (r < 0 ? -r : r) < magnitude) return down;
    return a < 0 ? down - magnitude : down + magnitude;
}

int32_t MaxElement(std::span<const int32_t> a) {
    // An empty array has no maximum, and dereferencing the end iterator would be undefined.
    if (a.empty()) throw Exception("MaxElement: the array is empty");
    return *std::max_element(a.begin(), a.end());
}

int32_t MinElement(std::span<const int32_t> a) {
    if (a.empty()) throw Exception("MinElement: the array is empty");
    return *std::min_element(a.begin(), a.end());
}

// Euclid's algorithm on the magnitudes. They are unsigned because that of INT_MIN is 2^31, which
// an int32 cannot hold. With one argument 0 the result is the other's magnitude; 0 and 0 give 0.
uint32_t GreatestCommonDivisor(int32_t a, int32_t b) {
    uint32_t x = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
    uint32_t y = b < 0 ? 0u - static_cast<uint32_t>(b) : static_cast<uint32_t>(b);
    while (y != 0) {
        uint32_t r = x % y;
        x = y;
        y = r;
    }
    return x;
}

void ReduceFraction(int32_t& numerator, int32_t& denominator) {
    const int64_t g = GreatestCommonDivisor(numerator, denominator);
    // Also covers 0/0, whose divisor is 0 and must not be divided by.
    if (g <= 1) return;
    // Both parts keep their own sign: -4/6 becomes -2/3, and 4/-6 becomes 2/-3.
    numerator = static_cast<int32_t>(int64_t{numerator} / g);
    denominator = static_cast<int32_t>(int64_t{denominator} / g);
}

void Randomize() { Generator().seed(ClockSeed()); }
// Seeding with the same number again restarts the same sequence, provided nothing reseeds from the
// clock in between.
void RandomSeed(uint64_t seed) { Generator().seed(seed); }

// Both bounds are included. A reversed range gives 0, since the distribution requires lo <= hi; a
// requested reseed has been done by then, as it comes first.
int32_t RandomInteger(int32_t lo, int32_t hi, bool reseed) {
    if (reseed) Randomize();
    if (hi < lo) return 0;
    return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(lo, hi)(Generator()));
}

uint32_t RandomColor() {
    std::uniform_int_distribution<uint32_t> byte(0, 255);
    // Separate declarators fix the order of the three draws, so a given seed keeps giving the same
    // colour.
    const uint32_t r = byte(Generator()), g = byte(Generator()), b = byte(Generator());
    // Red is the lowest byte: r = 1, g = 2, b = 3 gives 0x030201.
    return r | g << 8 | b << 16;
}

double Average(std::span<const int32_t> a) {
    if (a.empty()) throw Exception("Average: the array is empty");
    // Summing in 64 bits keeps large values from overflowing before the division.
    int64_t sum = 0;
    for (int32_t v : a) sum += v;
    return static_cast<double>(sum) / static_cast<double>(a.size());
}

// Folds one value into an average without keeping the earlier ones. The caller holds average and
// count between calls; a count below 1 starts afresh with the value alone.
void RunningAverage(double& average, int32_t& count, double value) {
    if (count < 1) {
        average = value;
        count = 1;
        return;
    }
    // Weights the old average by its count: average 4 of 3 values and a new 8 give (12 + 8) / 4 =
    // 5. The count is made double before adding 1, which would overflow an int at INT32_MAX.
    average = (average * count + value) / (double(count) + 1);
    // At the largest int32 the count stops growing, while further values are still averaged in
    // with that weight.
    if (count < INT32_MAX) ++count;
}

// The whole-number form. The rounded average is what the next call starts from, so rounding
// carries over between calls.
void RunningAverage(int32_t& average, int32_t& count, int32_t value) {
    if (count < 1) {
        average = value;
        count = 1;
        return;
    }
    // Rebuilds the sum from the average. Average 3 of 1 value and a new 4 give sum 7 and n = 2,
    // rounded by (14 + 2) / 4 to 4; the negated inputs give -4.
    const int64_t sum = int64_t{average} * count + value;
    const int64_t n = int64_t{count} + 1;
    // Halves away from zero; the average of int32 values fits int32.
    const int64_t rounded = sum < 0 ? -((-sum * 2 + n) / (2 * n)) : (sum * 2 + n) / (2 * n);
    average = static_cast<int32_t>(rounded);
    if (count < INT32_MAX) ++count;
}

// Zero divides nothing here, while 0 counts as divisible by any nonzero b.
bool IsDivisible(int32_t a, int32_t b) { return b != 0 && Remainder(a, b) == 0; }

int64_t RandomRound(double x) {
    // 2^63 is the first value beyond the 64-bit range on either side
    // (after rounding up or down).
    constexpr double Limit = 9223372036854775808.0;
    // The negated comparison also refuses NaN, for which both comparisons are false.
    if (!(x > -Limit && x < Limit)) throw EMathError("Invalid floating point operation");
    const double down = std::floor(x);
    // Whole numbers return before the draw, so they do not advance the random sequence.
    if (down == x) return static_cast<int64_t>(x);
    // Up and down are equally likely whatever the fraction: 2.1 gives 2 or 3 with even odds.
    const bool up = std::uniform_int_distribution<int>(0, 1)(Generator()) == 1;
    const double r = up ? std::ceil(x) : down;
    if (!(r > -Limit && r < Limit)) throw EMathError("Invalid floating point operation");
    return static_cast<int64_t>(r);
}

// ---- bit texts ----

std::string BoolsToString(const std::vector<bool>& bools) {
    // Packs eight bools into a character, the first in the lowest bit: true, false, true gives 1 +
    // 4 = 5. An incomplete last group is filled up with false.
    std::string s;
    s.reserve((bools.size() + 7) / 8);
    bool reported = false;
    for (size_t group = 0; group < bools.size(); group += 8) {
        unsigned char c = 0;
        for (size_t i = 0; i < 8 && group + i < bools.size(); ++i)
            if (bools[group + i]) c = static_cast<unsigned char>(c | 1u << i);
        // Eight false values make character 0, which ends a C string early. It is reported once
        // per call and still appended, so the positions of later groups stay right.
        if (c == 0 && !reported) {
            Platform().ShowMessage("BOOLS TO STRING ERROR: NULL TERMINATOR!");
            reported = true;
        }
        s += static_cast<char>(c);
    }
    return s;
}

std::string BoolsToBitText(const std::vector<bool>& bools) {
    std::string s;
    s.reserve(bools.size());
    for (bool b : bools) s += BoolToFlag(b);
    return s;
}

// Lists each byte's bits lowest first, the order BoolsToString packs them in, so its result
// unpacks to the original flags, filled up to a multiple of eight.
std::string StringToBitText(std::string_view s) {
    std::string bits;
    bits.reserve(s.size() * 8);
    for (unsigned char c : s)
        for (int i = 0; i < 8; ++i) bits += BoolToFlag((c >> i) & 1);
    return bits;
}

std::string NumberToBase255(uint64_t n) {
    std::string digits;
    // Digits are stored as 1..255 so that character 0 does not occur, most significant first: 255
    // becomes characters 2 and 1. The loop runs at least once, which makes 0 a single character 1.
    do {
        digits.insert(digits.begin(), static_cast<char>(n % 255 + 1));
        n /= 255;
    } while (n != 0);
    return digits;
}

// Reverses NumberToBase255. The empty text gives 0, and leading characters 1 are leading zeros.
uint64_t Base255ToNumber(std::string_view s) {
    uint64_t n = 0;
    for (unsigned char c : s) {
        if (c == 0) throw EConvertError("Base255ToNumber: character 0 is no digit");
        const uint64_t digit = c - 1u;
        // Tested before multiplying, because unsigned arithmetic would wrap without a sign of it.
        if (n > (UINT64_MAX - digit) / 255) throw EConvertError("Base255ToNumber: the number is beyond 64 bits");
        n = n * 255 + digit;
    }
    return n;
}

// ---- text editing ----

int32_t CountOccurrences(std::string_view s, std::string_view part) {
    // An empty part would match at the same place forever, as the search moves on by the part's
    // length. Matches do not overlap: "aaa" holds "aa" once.
    if (part.empty()) return 0;
    int32_t count = 0;
    for (size_t p = s.find(part); p != std::string_view::npos; p = s.find(part, p + part.size())) ++count;
    return count;
}

namespace {
// The fields of s in order; none for the empty text.
std::vector<std::string_view> Fields(std::string_view s, std::string_view delimiter) {
    // The fields are views into s and last no longer than its text. Delimiters side by side or at
    // the end give empty fields: "a,,b," has four. An empty delimiter leaves s as one field.
    std::vector<std::string_view> fields;
    if (s.empty()) return fields;
    if (delimiter.empty()) return {s};
    size_t start = 0;
    for (;;) {
        size_t p = s.find(delimiter, start);
        if (p == std::string_view::npos) {
            fields.push_back(s.substr(start));
            return fields;
        }
        fields.push_back(s.substr(start, p - start));
        start = p + delimiter.size();
    }
}

// Where the marked section of s starts and ends (end: after the end
// marker); false when there is none.
bool FindSection(std::string_view s, std::string_view startMarker, std::string_view endMarker, size_t& start,
                 size_t& end) {
    if (startMarker.empty() || endMarker.empty()) return false;
    start = s.find(startMarker);
    if (start == std::string_view::npos) return false;
    // The search for the end begins behind the start marker, so equal markers work and the two
    // cannot overlap. On failure start may already be set, so callers must go by the returned
    // bool.
    size_t e = s.find(endMarker, start + startMarker.size());
    if (e == std::string_view::npos) return false;
    end = e + endMarker.size();
    return true;
}
}  // namespace

int32_t FieldCount(std::string_view s, std::string_view delimiter) {
    return static_cast<int32_t>(Fields(s, delimiter).size());
}

// n counts from 1. A number out of range gives the empty text, the same as an empty field;
// FieldCount tells them apart.
std::string FieldAt(std::string_view s, std::string_view delimiter, int32_t n) {
    std::vector<std::string_view> fields = Fields(s, delimiter);
    if (n < 1 || static_cast<size_t>(n) > fields.size()) return {};
    return std::string(fields[static_cast<size_t>(n) - 1]);
}

// The result counts from 1 as FieldAt does, leaving 0 for a field that is not found.
int32_t FieldIndex(std::string_view s, std::string_view delimiter, std::string_view field) {
    std::vector<std::string_view> fields = Fields(s, delimiter);
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == field) return static_cast<int32_t>(i + 1);
    return 0;
}

int32_t CountParamsEqual(const std::vector<std::string>& params, std::string_view text) {
    return static_cast<int32_t>(std::count(params.begin(), params.end(), text));
}

int32_t CountParamsEqual(std::string_view text) { return CountParamsEqual(Platform().CommandLineParameters(), text); }

// Takes what follows the first sub: "a=b=c" with "=" gives "b=c", or "=b=c" with keep. Without a
// match the result is empty, whereas RemoveBefore then returns the whole text.
std::string TextAfter(std::string_view s, std::string_view sub, bool keep) {
    if (sub.empty()) return "";
    size_t p = s.find(sub);
    if (p == std::string_view::npos) return "";
    std::string result(s.substr(p + sub.size()));
    return keep ? std::string(sub) + result : result;
}

std::string TextBefore(std::string_view s, std::string_view sub, bool keep) {
    if (sub.empty()) return "";
    size_t p = s.find(sub);
    if (p == std::string_view::npos) return "";
    return std::string(s.substr(0, keep ? p + sub.size() : p));
}

std::string TextBetween(std::string_view s, std::string_view startMarker, std::string_view endMarker) {
    size_t start, end;
    if (!FindSection(s, startMarker, endMarker, start, end)) return "";
    // FindSection's end lies behind the end marker, hence the subtraction. In "x<ab>y" start is 1,
    // inner 2 and end 5, so the length is 5 - 1 - 2 = 2: "ab".
    const size_t inner = start + startMarker.size();
    return std::string(s.substr(inner, end - endMarker.size() - inner));
}

std::string CutSection(std::string_view s, std::string_view startMarker, std::string_view endMarker) {
    return ReplaceSection(s, startMarker, endMarker, "");
}

// Replaces the first section together with its markers and leaves later sections alone; a text
// without a complete section comes back unchanged.
std::string ReplaceSection(std::string_view s, std::string_view startMarker, std::string_view endMarker,
                           std::string_view replacement) {
    size_t start, end;
    if (!FindSection(s, startMarker, endMarker, start, end)) return std::string(s);
    return std::string(s.substr(0, start)) + std::string(replacement) + std::string(s.substr(end));
}

// Empties the section but keeps both markers: "x<ab>y" becomes "x<>y", where CutSection gives
// "xy".
std::string RemoveBetween(std::string_view s, std::string_view startMarker, std::string_view endMarker) {
    size_t start, end;
    if (!FindSection(s, startMarker, endMarker, start, end)) return std::string(s);
    return std::string(s.substr(0, start + startMarker.size())) + std::string(s.substr(end - endMarker.size()));
}

// The marker stays as the start of the result. An empty marker counts as not found, since find
// would match it at position 0.
std::string RemoveBefore(std::string_view s, std::string_view marker) {
    size_t p = marker.empty() ? std::string_view::npos : s.find(marker);
    return std::string(p == std::string_view::npos ? s : s.substr(p));
}

std::string RemoveAfter(std::string_view s, std::string_view marker) {
    size_t p = marker.empty() ? std::string_view::npos : s.find(marker);
    return std::string(p == std::string_view::npos ? s : s.substr(0, p + marker.size()));
}

// ---- shifted texts ----

std::string ShiftText(std::string_view s, int32_t amount) {
    std::string shifted(s);
    // Reduces the amount to a byte, so -1 becomes 255, and adding 255 modulo 256 subtracts 1.
    // Shifting by the negated amount therefore restores the text.
    const auto delta = static_cast<unsigned char>(static_cast<uint32_t>(amount) & 0xFF);
    for (char& c : shifted) c = static_cast<char>(static_cast<unsigned char>(c) + delta);
    return shifted;
}

namespace {
void ShiftLines(const std::vector<std::string>& from, std::vector<std::string>& to, int32_t amount, bool replace) {
    // The new lines are finished before the target is touched, so from and to may be the same
    // list: replacing shifts it in place, adding appends shifted copies of its own lines.
    std::vector<std::string> shifted;
    shifted.reserve(from.size());
    for (const std::string& line : from) shifted.push_back(ShiftText(line, amount));
    if (replace) to.clear();
    to.insert(to.end(), std::make_move_iterator(shifted.begin()), std::make_move_iterator(shifted.end()));
}
}  // namespace

void CopyLinesRaised(const std::vector<std::string>& from, std::vector<std::string>& to, uint16_t amount) {
    ShiftLines(from, to, amount, true);
}
void AddLinesRaised(const std::vector<std::string>& from, std::vector<std::string>& to, uint16_t amount) {
    ShiftLines(from, to, amount, false);
}
// Undoes CopyLinesRaised when given the same amount.
void CopyLinesLowered(const std::vector<std::string>& from, std::vector<std::string>& to, uint16_t amount) {
    ShiftLines(from, to, -int32_t{amount}, true);
}
void AddLinesLowered(const std::vector<std::string>& from, std::vector<std::string>& to, uint16_t amount) {
    ShiftLines(from, to, -int32_t{amount}, false);
}

// ---- conversions ----

std::string PCharToString(const char* p) { return p ? std::string(p) : std::string(); }

std::string UpperCaseLatin1(std::string_view s) {
    std::string upper(s);
    for (char& ch : upper) {
        const auto c = static_cast<unsigned char>(ch);
        // Besides a to z, this raises the Latin-1 letters 228, 229 and 246 to 196, 197 and 214;
        // other accented letters stay. The text must have one byte per character, since in UTF-8
        // the bytes 228 and 229 begin longer characters.
        if ((c >= 'a' && c <= 'z') || c == 228 || c == 229 || c == 246) ch = static_cast<char>(c - 32);
    }
    return upper;
}

// Writes at most 15 significant digits without trailing zeros, plainly for exponents -5 to 14 and
// with E otherwise: 1500 stays "1500", 1e20 becomes "1E20".
std::string FloatText(long double x) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    char buffer[64];
    // Rounding happens here, so a carry has already reached the exponent when it is read below.
    std::snprintf(buffer, sizeof buffer, "%.14Le", x);
    // d.dddddddddddddde[+-]x, 15 significant digits: the mantissa's digits
    // without trailing zeros, and the decimal exponent.
    std::string text(buffer);
    const size_t ePos = text.find('e');
    const int exponent = std::stoi(text.substr(ePos + 1));
    const bool negative = text[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string result = negative ? "-" : "";
    // Returned without the sign, so negative zero is "0" too.
    if (digits == "0") return "0";
    if (exponent >= -5 && exponent <= 14) {
        if (exponent < 0) {
            // 0.00025 has digits "25" and exponent -4, so three zeros go before them.
            result += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else if (digits.size() <= static_cast<size_t>(exponent) + 1) {
            // The digits end at or before the point and are filled up with zeros: "15" with
            // exponent 3 becomes "1500".
            result += digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            // The point falls inside the digits: "125" with exponent 1 becomes "12.5".
            result += digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                      digits.substr(static_cast<size_t>(exponent) + 1);
        }
        return result;
    }
    result += digits.substr(0, 1);
    if (digits.size() > 1) result += "." + digits.substr(1);
    return result + "E" + std::to_string(exponent);
}

// ---- keyed text pair ----

namespace {
// Brings a non-negative value into 1..255 by subtracting 255 while it
// exceeds 255 (0 becomes 255: the same value modulo 255).
unsigned char Into1To255(uint64_t v) { return static_cast<unsigned char>((v + 254) % 255 + 1); }

unsigned char KeyAt(std::string_view key, size_t i) {
    // The key repeats along the text; an empty key adds nothing.
    return key.empty() ? 0 : static_cast<unsigned char>(key[i % key.size()]);
}

uint64_t CharSum(std::string_view s) {
    uint64_t sum = 0;
    for (unsigned char c : s) sum += c;
    return sum;
}
}  // namespace

std::string EncodeKeyedText(std::string_view text, std::string_view key) {
    // Modulo 255 the values 0 and 255 are the same, so a character 0 would decode as 255.
    if (text.find('\0') != std::string_view::npos)
        throw EConvertError("EncodeKeyedText: the text holds character 0, which the code cannot carry");
    const uint64_t n = text.size();
    const uint64_t sums = CharSum(text) + CharSum(key);
    // The extra last character carries the sums, which DecodeKeyedText needs before it can recover
    // anything.
    std::string code(text.size() + 1, '\0');
    unsigned char previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Each code character takes in the code character before it and the text character after
        // it. For text "A" (65) and an empty key, sums is 65 and the total 65 + 65 + 1 + 1 = 132,
        // giving codes 132 and 65.
        previous = Into1To255(static_cast<unsigned char>(text[i]) + KeyAt(key, i) + sums + previous + next + (i + 1) + n);
        code[i] = static_cast<char>(previous);
    }
    code[text.size()] = static_cast<char>(Into1To255(sums));
    return code;
}

std::string DecodeKeyedText(std::string_view code, std::string_view key) {
    // One character is just the stored sum, the code of the empty text.
    if (code.size() < 2) return "";
    const size_t n = code.size() - 1;
    // Everything is added modulo 255, so the stored sum stands for the
    // two sums; the text's own sum is not needed.
    const uint64_t sums = static_cast<unsigned char>(code[n]);
    std::string text(n, '\0');
    // Each character depends on the next input character: back to front.
    unsigned char next = 0;
    for (size_t i = n; i-- > 0;) {
        const unsigned char previous = i > 0 ? static_cast<unsigned char>(code[i - 1]) : 0;
        // Must add up the same terms as EncodeKeyedText, apart from the text character itself. For
        // codes 132 and 65 with an empty key it is 65 + 1 + 1 = 67.
        const uint64_t added = (KeyAt(key, i) + sums + previous + next + (i + 1) + n) % 255;
        // Adding 255 first keeps the unsigned difference from dropping below zero: 132 + 255 - 67
        // = 320, which comes down to 65, the "A".
        next = Into1To255(static_cast<unsigned char>(code[i]) + 255 - added);
        text[i] = static_cast<char>(next);
    }
    return text;
}

// ---- platform ----

std::string ChooseDirectory() {
    std::string directory;
    if (!Platform().SelectDirectory(directory)) return "";
    return directory;
}

int32_t AverageCharWidth(const FontSpec& font) { return Platform().AverageCharWidth(font); }
// MouseX and MouseY ask separately, so the mouse may move between the two calls.
int32_t MouseX() { return Platform().MousePosition().x; }
int32_t MouseY() { return Platform().MousePosition().y; }

namespace {
std::chrono::steady_clock::time_point DeadlineAfter(uint32_t seconds, uint32_t milliseconds) {
    // The steady clock is used so that setting the system time does not lengthen or shorten a
    // wait.
    return std::chrono::steady_clock::now() + std::chrono::seconds(seconds) + std::chrono::milliseconds(milliseconds);
}
}  // namespace

void Delay(uint32_t seconds, uint32_t milliseconds) {
    std::this_thread::sleep_until(DeadlineAfter(seconds, milliseconds));
}

void DelayProcessingMessages(uint32_t seconds, uint32_t milliseconds) {
    // The window gets its events about as often as while a script runs.
    constexpr auto Slice = std::chrono::milliseconds(5);
    // The deadline is fixed before the loop, so time spent on messages counts as part of the
    // delay.
    const auto deadline = DeadlineAfter(seconds, milliseconds);
    for (;;) {
        // Comes before the time check, so even a delay of 0 handles messages once.
        Platform().ProcessMessages();
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(deadline - now, Slice));
    }
}

std::string ListSelectedText(const ListControl& list) {
    const int32_t i = list.ItemIndex();
    // Both bounds are checked because the index may be negative when nothing is selected; the
    // result is then the empty text.
    return i >= 0 && i < list.ItemCount() ? list.ItemText(i) : std::string();
}

int32_t ListSelectedIndex(const ListControl& list) {
    const int32_t i = list.ItemIndex();
    // Without a valid selection the result is 0, which is also the index of the first item.
    return i >= 0 && i < list.ItemCount() ? i : 0;
}

std::string FileAgeKey(const std::string& fileName) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(fileName, error);
    // The normalized absolute path gives different spellings of one path the same key. If it
    // cannot be made, the name is used as given.
    const std::string absolute = error ? fileName : path.lexically_normal().string();
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string key;
    for (unsigned char c : absolute) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_' || c == '-') {
            key += static_cast<char>(c);
        } else {
            // Other bytes become % and two hex digits, % itself included, so different paths keep
            // different keys. Capitals are escaped as well: "/A b" becomes "/%41%20b".
            key += '%';
            key += digits[c >> 4];
            key += digits[c & 15];
        }
    }
    return key;
}

// Tells whether the file changed since the last call that returned true, and stores its time when
// it did, so asking again gives false until the next change. A missing file is reported and leaves
// the setting as it was.
bool FileIsNewer(const std::string& fileName) {
    struct stat st;
    if (::stat(fileName.c_str(), &st) != 0) {
        Platform().ShowMessage("File not found: " + fileName);
        return false;
    }
    // The modification time in nanoseconds: two changes in one second are
    // two changes.
    const int64_t age = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    const std::string key = FileAgeKey(fileName);
    const std::string stored = Platform().ReadSetting(FileAgesSection, key);
    int64_t storedAge = 0;
    bool known = !stored.empty();
    if (known) {
        size_t used = 0;
        try {
            storedAge = std::stoll(stored, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole stored text must be a number; one that is partly read or fails to convert
        // counts as unknown, and the file is then taken as newer.
        known = used == stored.size();
    }
    if (known && age <= storedAge) return false;
    Platform().WriteSetting(FileAgesSection, key, std::to_string(age));
    return true;
}

std::string ProgramDirectory() {
    const std::string path = Platform().ExecutablePath();
    const size_t slash = path.rfind('/');
    // The slash is kept so that a file name can be appended directly; a path without one gives the
    // empty text.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
