// The native routines behind the program's script API, as plain C++
// functions whose parameters are the script headings' (script_api.h binds
// them in the virtual machine). Every value a script passes is checked in
// the routine's first lines: element numbers and level numbers are brought
// into their ranges or refused, counts from the records are limited to the
// sizes of the arrays they count. A refused call raises an Exception with
// a message naming the routine, which ends the run with that error.
//
// The routines work on the program's global level data (level_records.h):
// `element_info`, the reader's working table `WorkElements` and the
// working records of the configuration lists.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_records.h"
#include "script/host/script_api_services.h"

// Level set files are named by a number of three digits: 000.level to
// 999.level.
constexpr int32_t LevelSetFirstNumber = 0;
constexpr int32_t LevelSetLastNumber = 999;
constexpr int LevelSetNumberDigits = 3;

// What the routines share per script host: the shell's services and the
// script element tables registered for change page tokens.
//
// A script may load a level into element tables of its own (LoadLevel,
// ClearElement with a variable of type ElemInfoArr). For the change page
// tokens of such a table to name its own pages, the table is registered
// with RegisterElementTable on first use and stays registered until
// ReleaseElementTables, which the host calls when the program that owns the
// variables is dropped (the run stack and globals of the virtual machine
// never move while a program is loaded). A table that overlaps an earlier
// registration (a local variable of a procedure that has returned, whose
// memory another variable now uses) replaces it.
class ScriptApiContext {
public:
    explicit ScriptApiContext(ScriptApiServices* services = nullptr) : services_(services) {}
    ~ScriptApiContext();
    ScriptApiContext(const ScriptApiContext&) = delete;
    ScriptApiContext& operator=(const ScriptApiContext&) = delete;

    ScriptApiServices* Services() const { return services_; }
    void SetServices(ScriptApiServices* services) { services_ = services; }

    // Makes the table addressable by change page tokens (nothing to do for
    // the program's element_info and WorkElements, which always are).
    // Returns the table id, 0 when no id is free.
    uint32_t AdoptElementTable(ElemInfoArr& elements);
    void ReleaseElementTables();
    size_t AdoptedTableCount() const { return tables_.size(); }

private:
    struct Adopted {
        ElementInfo* base;
        uint32_t id;
    };
    ScriptApiServices* services_;
    std::vector<Adopted> tables_;
};

// ---- Messages ----
// WriteMess(S, 0).
void Mess(std::string_view S);
// Mess(S + ": " + the values joined by ", ").
void Messi(std::string_view S, std::span<const int32_t> i);
// The shell's message box (a level-0 message in console mode, or when
// there is no shell).
void Alert(ScriptApiContext& context, std::string_view aMsg);

// ---- Element numbers ----
// i + 359 and i + 623, without a range check (wrapping at 32 bits).
int32_t CE(int32_t i);
int32_t GE(int32_t i);
// The first custom (360..615) / group (624..655) element whose
// description, as the working table held it after the last level read or
// written (RememberedElementDescription), equals the name exactly; 0 when
// none.
int32_t FindCE(std::string_view CEname);
int32_t FindGE(std::string_view GEname);

// ---- Numbers ----
int32_t ScriptEnsureRange(int32_t AValue, int32_t AMin, int32_t AMax);
bool ScriptInRange(int32_t AValue, int32_t AMin, int32_t AMax);
int32_t ScriptMin(int32_t a, int32_t b);
int32_t ScriptMax(int32_t a, int32_t b);
int32_t ScriptIfThen(bool val, int32_t iftrue, int32_t iffalse);
// min + r: 0 <= r < max - min for max > min, r = 0 for max = min, and
// max - min + 1 <= r <= 0 for max < min. The range is computed in 64 bits,
// so bounds far apart do not overflow.
int32_t ScriptRandom(int32_t min, int32_t max);
// The generator is seeded from the clock on first use; tests fix it here.
void SeedScriptRandom(uint64_t seed);
// Smallest / largest value; an empty array raises Exception.
int32_t ScriptMinIntValue(std::span<const int32_t> Data);
int32_t ScriptMaxIntValue(std::span<const int32_t> Data);
// base ** exponent by repeated squaring, the reciprocal for a negative
// exponent. 0 ** 0 raises EMathError "Invalid argument"; 0 to a negative
// power raises EZeroDivide; a finite base whose power overflows the
// extended range raises EMathError "Floating point overflow".
long double ScriptIntPower(long double base, int32_t exponent);

// ---- Levels and elements ----
// Loads level set file LevelNumber (000..999) from the directory of the
// shell's level file field into the given records: InitLevel, then
// LoadLevelFile. False when the file is missing or unreadable (the reader
// says why). A number outside 0..999 names no file of the set: it is
// reported and gives false with the records left as they were. The records
// may be the script's own; a script table is adopted by the context first.
bool LoadLevel(ScriptApiContext& context, int32_t LevelNumber, LevelInfo& level, ElemInfoArr& elements);
// ClearElement of the level code on the given table (numbers outside
// 0..870 are ignored; envelopes reset the program's `level`).
void ScriptClearElement(ScriptApiContext& context, ElemInfoArr& elements, int32_t element);
// Applies custom element settings given as the hexadecimal text of the
// element's CUSX micro chunks: its settings up to the page count, then the
// change pages, each introduced by its page marker. The element number is
// mapped like a number read from a level file; a negative number raises
// Exception. Settings for a page outside 0..32 are read and dropped with a
// warning. Malformed hex text raises EConvertError.
void SetElement(int32_t element, std::string_view hexdata);

// One entry of CountElements' result (the script type ElementCount).
struct ElementCount {
    int32_t element;
    int32_t count;
};
static_assert(sizeof(ElementCount) == 8);
// The distinct values of the level's playfield (columns 0..fieldx-1, rows
// 0..fieldy-1, both limited to the playfield's 128) with their counts, in
// first-seen order, stably sorted by count (countsort) or by element,
// descending or ascending, followed by one entry (0, 0).
std::vector<ElementCount> CountElements(const LevelInfo& level, bool countsort, bool descendingorder);

// ---- Text helpers ----
// Decimal text of N with "0" put in front until it has Width characters:
// PadNumber(7, 3) = "007", PadNumber(1234, 3) = "1234" (and, literally,
// PadNumber(-7, 3) = "0-7"; level numbers are never negative).
std::string PadNumber(int32_t N, int Width);
std::string IntText(int32_t N);
// Value as upper-case hexadecimal of at least Digits digits (a negative
// value as its 32-bit pattern); Digits is limited to 0..16.
std::string HexText(int32_t Value, int Digits);
// The MD5 digest (RFC 1321) of S as 32 lower-case hexadecimal digits.
std::string MD5Text(std::string_view S);
