// The general utilities: small routines on numbers, texts, points and
// lists. The level file code uses BytesToWord and TextAfter; the rest are
// here for any part of the program (and any host program) that wants them.
// The routines that need the window, the settings file or the program's
// own file reach them through the installed platform services
// (platform_services.h).
//
// Texts are 8-bit; positions in texts and the fields of a text count from
// 1, indexes into arrays from 0. Arithmetic that could overflow 32 bits is
// done (and returned) in 64 bits; a zero divisor never crashes: each
// routine says what it gives or raises for one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/platform_services.h"

// ---- bytes ----

// hi * 256 + lo.
constexpr uint16_t BytesToWord(uint8_t hi, uint8_t lo) { return static_cast<uint16_t>(hi * 256 + lo); }
// The two bytes of a 16-bit value, high byte first.
constexpr std::array<uint8_t, 2> WordToBytes(uint16_t w) {
    return {static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w & 0xFF)};
}
// The sum of the text's character codes modulo 256.
uint8_t TextByteSum(std::string_view s);

// ---- array search ----
// The first index i with a[i] = v, with v mod a[i] = 0 (a[i] divides v;
// a zero element divides nothing), or with a[i] and v sharing a bit; def
// when no element qualifies.
int32_t IndexOfValue(std::span<const int32_t> a, int32_t v, int32_t def);
int32_t IndexOfDivisor(std::span<const int32_t> a, int32_t v, int32_t def);
int32_t IndexOfSharedBits(std::span<const int32_t> a, int32_t v, int32_t def);

// ---- number text ----
// The decimal text of n with zeros after the sign up to at least width
// characters: (7, 3) "007", (-7, 3) "-07", (1234, 3) "1234".
std::string ZeroPaddedText(int64_t n, int32_t width);

// ---- points ----

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};
// A point packed into two bytes: a 1-based cell of a grid.
struct BytePoint {
    uint8_t x = 0, y = 0;
    bool operator==(const BytePoint&) const = default;
};

// The cell (x div size + 1, y div size + 1) under a pixel of a grid of
// size x size pixel cells, each coordinate kept in its low 8 bits as a
// byte point holds it; (0, 0), no cell, for a size below 1.
BytePoint CellAtPixel(Point pixel, int32_t size);
// The top left pixel ((x - 1) * size, (y - 1) * size) of a cell, and the
// square of side size that starts there.
Point CellOrigin(BytePoint cell, int32_t size);
Rect CellSquare(BytePoint cell, int32_t size);
// The rectangle between two corners, smaller coordinates first.
Rect NormalizedRect(Point a, Point b);
// Orders two byte points so that a has the smaller x and the smaller y.
void OrderBytePoints(BytePoint& a, BytePoint& b);
// x, the separator and y in decimal: "3,7".
std::string BytePointText(BytePoint p, std::string_view separator);

// ---- hexadecimal ----
// Two upper-case hexadecimal digits per character: "A\n" -> "410A".
std::string TextToHex(std::string_view s);

// ---- directions ----
// The game's direction codes pair up as 1 and 2, 3 and 4.
// The opposite code; 0 for any other code.
int32_t OppositeDirection(int32_t direction);
// Both codes are non-zero and equal or opposite.
bool DirectionsEqualOrOpposite(int32_t a, int32_t b);

// ---- flags ----
constexpr char BoolToFlag(bool b) { return b ? '1' : '0'; }
constexpr bool FlagToBool(char c) { return c == '1'; }

// ---- arithmetic ----
// x to the power n by repeated squaring; 1 / x^-n for negative n (an
// infinity for 0 to a negative power), 1 for n = 0.
long double IntPower(long double x, int32_t n);
// x to the power n by repeated squaring, for the magnitude of an exponent.
long double PowerBySquaring(long double x, uint32_t n);
// |a - b|.
int64_t AbsDifference(int32_t a, int32_t b);
// The index a + b * c of column a, row b in rows of c; -1 when a >= c.
int64_t Index2D(int32_t a, int32_t b, int32_t c);
// Remainder and quotient of a div b together (the quotient truncated, the
// remainder with the sign of a). Raises EDivByZero for b = 0.
struct RemainderQuotient {
    int64_t remainder;
    int64_t quotient;
};
RemainderQuotient DivideWithRemainder(int32_t a, int32_t b);
// a rounded to the nearest multiple of b: down (towards zero) when the
// remainder is less than half of b, else up (away from zero); a for b = 0.
int64_t RoundToMultiple(int32_t a, int32_t b);
// The largest and the smallest element; an empty array raises Exception.
int32_t MaxElement(std::span<const int32_t> a);
int32_t MinElement(std::span<const int32_t> a);
// The greatest common divisor of |a| and |b|; 0 for (0, 0).
uint32_t GreatestCommonDivisor(int32_t a, int32_t b);
// Divides numerator and denominator by their greatest common divisor
// (signs stay where they are); 0 / 0 stays as it is.
void ReduceFraction(int32_t& numerator, int32_t& denominator);
// A random integer in lo..hi, 0 when hi < lo; with reseed the generator is
// seeded from the clock first.
int32_t RandomInteger(int32_t lo, int32_t hi, bool reseed = false);
// Three random bytes as a colour value $00BBGGRR.
uint32_t RandomColor();
// Seeds the generator of RandomInteger, RandomColor and RandomRound:
// from the clock (which the program does once at start), or with a seed
// that repeats a sequence.
void Randomize();
void RandomSeed(uint64_t seed);
// The average of the elements; an empty array raises Exception.
double Average(std::span<const int32_t> a);
// Fold value into the average of count values and count it. A count
// below 1 starts a new average with value. The integer form keeps the
// average rounded to the nearest whole number (halves away from zero).
void RunningAverage(double& average, int32_t& count, double value);
void RunningAverage(int32_t& average, int32_t& count, int32_t value);
// a mod b = 0; false for b = 0.
bool IsDivisible(int32_t a, int32_t b);
// x rounded down or up at random (a whole x stays as it is). A value
// outside the 64-bit range, or NaN, raises EMathError.
int64_t RandomRound(double x);

// ---- bit texts ----
// The Booleans eight to a character: the i-th of each group of eight
// (from 1) is bit i - 1; a last group of fewer is filled with zero bits.
// A group of eight false values makes a zero character, which many texts
// cannot carry: the message box says "BOOLS TO STRING ERROR: NULL
// TERMINATOR!" (once per call) and the character is kept.
std::string BoolsToString(const std::vector<bool>& bools);
// "1" for true, "0" for false, one digit each.
std::string BoolsToBitText(const std::vector<bool>& bools);
// The bits of each character, bit 0 first, as "0"/"1" digits: the digits
// of BoolsToBitText for the Booleans BoolsToString packed.
std::string StringToBitText(std::string_view s);
// A number as a base-255 text, most significant digit first, digit d as
// the character d + 1 (so no zero character): 0 is "\x01", 255 "\x02\x01".
std::string NumberToBase255(uint64_t n);
// The reverse; "" is 0. A zero character or a number beyond 64 bits
// raises EConvertError.
uint64_t Base255ToNumber(std::string_view s);

// ---- text editing ----
// Non-overlapping occurrences of part, from the left; 0 for an empty part.
int32_t CountOccurrences(std::string_view s, std::string_view part);
// Fields of a text separated by a delimiter: "a,,b" has the three fields
// "a", "" and "b"; the empty text has none. An empty delimiter makes the
// whole text one field.
int32_t FieldCount(std::string_view s, std::string_view delimiter);
// The n-th field (from 1); "" when there is no such field.
std::string FieldAt(std::string_view s, std::string_view delimiter, int32_t n);
// The number (from 1) of the first field equal to field; 0 when none is.
int32_t FieldIndex(std::string_view s, std::string_view delimiter, std::string_view field);
// How many of the parameters (the program's own, without its name, in
// the form without params) are equal to text.
int32_t CountParamsEqual(const std::vector<std::string>& params, std::string_view text);
int32_t CountParamsEqual(std::string_view text);
// The part of s after (TextAfter) or before (TextBefore) the first
// occurrence of sub, with sub in front of (after) it when keep is set; ''
// when sub is empty or does not occur in s.
std::string TextAfter(std::string_view s, std::string_view sub, bool keep);
std::string TextBefore(std::string_view s, std::string_view sub, bool keep);
// The marked sections below start at the first occurrence of startMarker
// and end with the first occurrence of endMarker after it. Where there is
// no such section (a marker missing or empty), TextBetween gives '' and
// the others give s unchanged.
// The text between the markers.
std::string TextBetween(std::string_view s, std::string_view startMarker, std::string_view endMarker);
// s without the section, markers included, or with replacement in its place.
std::string CutSection(std::string_view s, std::string_view startMarker, std::string_view endMarker);
std::string ReplaceSection(std::string_view s, std::string_view startMarker, std::string_view endMarker,
                           std::string_view replacement);
// s without the text between the markers (the markers stay).
std::string RemoveBetween(std::string_view s, std::string_view startMarker, std::string_view endMarker);
// s without the text before, or after, the first occurrence of marker
// (the marker stays).
std::string RemoveBefore(std::string_view s, std::string_view marker);
std::string RemoveAfter(std::string_view s, std::string_view marker);

// ---- shifted texts ----
// Every character code raised by amount (lowered for a negative amount),
// modulo 256.
std::string ShiftText(std::string_view s, int32_t amount);
// The lines of from, every character code raised or lowered by amount
// (modulo 256), in place of the lines of to (Copy...) or after them
// (Add...). from and to may be the same list.
void CopyLinesRaised(const std::vector<std::string>& from, std::vector<std::string>& to, uint16_t amount);
void AddLinesRaised(const std::vector<std::string>& from, std::vector<std::string>& to, uint16_t amount);
void CopyLinesLowered(const std::vector<std::string>& from, std::vector<std::string>& to, uint16_t amount);
void AddLinesLowered(const std::vector<std::string>& from, std::vector<std::string>& to, uint16_t amount);

// ---- conversions ----
// (Floating-point values to and from variants: script/vm/variant.h.)
// The characters before the zero terminator; '' for nullptr.
std::string PCharToString(const char* p);
// 'a'..'z' to 'A'..'Z', and the Latin-1 letters 228, 229 and 246 (a and o
// with diaereses, a with ring) to 196, 197 and 214; nothing else changes.
std::string UpperCaseLatin1(std::string_view s);
// Up to 15 significant digits, in fixed notation for decimal exponents
// from -5 to 14, else as d.dddE[-]x: "1.5", "1E20", "1.5E-7"; "NAN",
// "INF", "-INF".
std::string FloatText(long double x);

// ---- keyed text pair ----
// Turns a text into a text one character longer under a key, and back.
// The key is repeated to the text's length. Output character i (from 1)
// is the sum of input character i, key character i, the character sums of
// text and key, output character i - 1 (0 for the first), input character
// i + 1 (0 after the last), i and the text's length, brought into 1..255
// by repeated subtraction of 255; the last character holds the sum of the
// two character sums brought into 1..255 the same way. The code holds no
// zero character. Input characters count modulo 255, so a text must not
// hold character 0: EncodeKeyedText raises EConvertError for one.
std::string EncodeKeyedText(std::string_view text, std::string_view key);
// The text back from its code under the same key ('' for a code of less
// than two characters). Another key gives another text.
std::string DecodeKeyedText(std::string_view code, std::string_view key);

// ---- platform (through the installed platform services) ----
// The directory chosen in the directory dialog; '' when it was cancelled.
std::string ChooseDirectory();
int32_t AverageCharWidth(const FontSpec& font);
int32_t MouseX();
int32_t MouseY();
// Wait the given time. DelayProcessingMessages lets the window handle its
// events all the while (every few milliseconds); Delay does not.
void Delay(uint32_t seconds, uint32_t milliseconds);
void DelayProcessingMessages(uint32_t seconds, uint32_t milliseconds);
// The text of the selected line, '' when none is selected; the selected
// line's index, 0 when none is.
std::string ListSelectedText(const ListControl& list);
int32_t ListSelectedIndex(const ListControl& list);
// Whether the file changed since the last test: its modification time is
// newer than the one stored for it in the settings file (section
// FileAgesSection, a key per file), or none was stored. A newer time is
// stored, so the next test says false until the file changes again. A
// file that does not exist gets the message box "File not found: " and
// its name, and false.
inline constexpr const char* FileAgesSection = "FileAges";
bool FileIsNewer(const std::string& fileName);
// The settings key of a file: its absolute path, with every byte other
// than a-z, 0-9, '/', '.', '_' and '-' written as %XX, so that the key
// is one line of the settings file and differs from every other file's
// even where keys compare without regard to case.
std::string FileAgeKey(const std::string& fileName);
// The directory of the running program, with a trailing "/"; '' when it
// cannot be found out.
std::string ProgramDirectory();
