/*
 * Implements the script API's native routines and the context they share. Most of the routines are
 * self-contained, while LoadLevel, ScriptClearElement and SetElement change level data. The first
 * two adopt the caller's element table into the context before they touch it. SetElement works on
 * the program's own element_info and passes settings through the global working records, so its
 * copy, parse and copy-back steps depend on their order. FindCE and FindGE share one search, and
 * ScriptRandom and SeedScriptRandom share one generator.
 */
#include "script/host/script_api_routines.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <unordered_map>

#include "core/exceptions.h"
#include "core/message_sink.h"
#include "core/save_fence.h"
#include "level/change_page_ref.h"
#include "level/config_lists.h"
#include "level/general_utils.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"
#include "level/micro_chunks.h"

// ---------------------------------------------------------------- context

ScriptApiContext::~ScriptApiContext() { ReleaseElementTables(); }

// Looks for an existing id first: the two built-in tables have fixed ones, and tables_ holds those
// given out earlier. A new base address first evicts each adopted table it overlaps and is then
// registered.
uint32_t ScriptApiContext::AdoptElementTable(ElemInfoArr& elements) {
    ElementInfo* base = &elements[0];
    if (base == &element_info[0]) return ChangeTableElementInfo;
    if (base == &WorkElements[0]) return ChangeTableWorkElements;
    for (const Adopted& t : tables_)
        if (t.base == base) return t.id;

    // A table whose memory overlaps an adopted one means that variable is
    // gone and its memory holds another one now.
    std::less<const ElementInfo*> less;
    // Both ranges are half open, so two tables lying directly one after the other do not count as
    // overlapping. std::less gives a defined order even for pointers into unrelated arrays, which
    // the plain < operator does not promise.
    const ElementInfo* end = base + NUM_ELEMENT_ENTRIES;
    // Runs from the back because erase moves the later entries down; going forward would skip the
    // entry after an erased one.
    for (size_t i = tables_.size(); i-- > 0;) {
        const ElementInfo* otherBase = tables_[i].base;
        const ElementInfo* otherEnd = otherBase + NUM_ELEMENT_ENTRIES;
        if (less(base, otherEnd) && less(otherBase, end)) {
            UnregisterElementTable(tables_[i].id);
            tables_.erase(tables_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const uint32_t id = RegisterElementTable(base, NUM_ELEMENT_ENTRIES);
    // Id 0 means that no id was free. It is not recorded, so a later call for the same table tries
    // again and ReleaseElementTables has no id 0 to give back.
    if (id != 0) tables_.push_back({base, id});
    return id;
}

void ScriptApiContext::ReleaseElementTables() {
    for (const Adopted& t : tables_) UnregisterElementTable(t.id);
    // Emptying the list makes a second call harmless: the destructor calls this again after the
    // host may already have done so, and an id must not be unregistered twice.
    tables_.clear();
}

// --------------------------------------------------------------- messages

void Mess(std::string_view S) { WriteMess(S, 0); }

// Each value is added with ", " in front and the first separator is then cut off: "pos" with 3 and
// 4 gives "pos: 3, 4". With no values the text is "pos: ".
void Messi(std::string_view S, std::span<const int32_t> i) {
    std::string t;
    for (int32_t v : i) t += ", " + std::to_string(v);
    if (!i.empty()) t.erase(0, 2);
    Mess(std::string(S) + ": " + t);
}

void Alert(ScriptApiContext& context, std::string_view aMsg) {
    if (ScriptApiServices* services = context.Services())
        services->Alert(std::string(aMsg));
    else
        WriteMess(aMsg, 0);
}

// -------------------------------------------------------- element numbers

int32_t CE(int32_t i) { return static_cast<int32_t>(static_cast<uint32_t>(i) + (EL_CUSTOM_FIRST - 1)); }
// The sum is formed unsigned because signed overflow would be undefined. GE(1) is 624, the first
// group element.
int32_t GE(int32_t i) { return static_cast<int32_t>(static_cast<uint32_t>(i) + (EL_GROUP_FIRST - 1)); }

namespace {
// The search goes upwards, so of several elements with the same description the lowest number
// wins. 0 can stand for "none" because both callers search ranges that start far above it.
int32_t FindDescription(std::string_view name, int32_t first, int32_t last) {
    for (int32_t n = first; n <= last; ++n)
        if (StrView(RememberedElementDescription(n)) == name) return n;
    return 0;
}
}  // namespace

int32_t FindCE(std::string_view CEname) { return FindDescription(CEname, EL_CUSTOM_FIRST, EL_CUSTOM_LAST); }
int32_t FindGE(std::string_view GEname) { return FindDescription(GEname, EL_GROUP_FIRST, EL_GROUP_LAST); }

// ---------------------------------------------------------------- numbers

int32_t ScriptEnsureRange(int32_t AValue, int32_t AMin, int32_t AMax) {
    // The lower bound is tested first, which settles the result when the bounds are swapped: with
    // AMin 10 and AMax 0, a value of 5 gives 10 and a value of 20 gives 0. std::clamp would be
    // undefined for such bounds.
    if (AValue < AMin) return AMin;
    if (AValue > AMax) return AMax;
    return AValue;
}

// Both ends belong to the range; with AMin above AMax no value is inside.
bool ScriptInRange(int32_t AValue, int32_t AMin, int32_t AMax) { return AMin <= AValue && AValue <= AMax; }
int32_t ScriptMin(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t ScriptMax(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t ScriptIfThen(bool val, int32_t iftrue, int32_t iffalse) { return val ? iftrue : iffalse; }

namespace {
// One generator serves the whole program. It is built on the first call, so seeding it through
// SeedScriptRandom first builds it from the clock and then replaces that state.
std::mt19937_64& RandomGenerator() {
    static std::mt19937_64 generator(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}
}  // namespace

void SeedScriptRandom(uint64_t seed) { RandomGenerator().seed(seed); }

// The upper bound is excluded in either direction: (2, 5) draws r from 0..2 and gives 2..4, while
// (5, 2) draws r from -2..0 and gives 3..5. Equal bounds return min without drawing, so the random
// sequence does not advance.
int32_t ScriptRandom(int32_t min, int32_t max) {
    const int64_t range = int64_t{max} - int64_t{min};
    int64_t r = 0;
    if (range > 0)
        r = std::uniform_int_distribution<int64_t>(0, range - 1)(RandomGenerator());
    else if (range < 0)
        r = std::uniform_int_distribution<int64_t>(range + 1, 0)(RandomGenerator());
    // The sum lies between min and max, so narrowing it to 32 bits loses nothing.
    return static_cast<int32_t>(int64_t{min} + r);
}

int32_t ScriptMinIntValue(std::span<const int32_t> Data) {
    if (Data.empty()) throw Exception("MinIntValue: the array is empty");
    return MinElement(Data);
}

int32_t ScriptMaxIntValue(std::span<const int32_t> Data) {
    if (Data.empty()) throw Exception("MaxIntValue: the array is empty");
    return MaxElement(Data);
}

long double ScriptIntPower(long double base, int32_t exponent) {
    if (base == 0.0L && exponent == 0) throw EMathError("Invalid argument");
    // Negating in unsigned arithmetic also works for the smallest exponent, -2147483648, whose
    // magnitude 2147483648 does not fit in int32_t.
    const uint32_t n = exponent < 0 ? 0u - static_cast<uint32_t>(exponent) : static_cast<uint32_t>(exponent);
    long double result = PowerBySquaring(base, n);
    if (exponent < 0) {
        // The positive power is computed first and then inverted: 2 to the -2 becomes 4, then
        // 0.25. The power can be 0 for a base of 0, but also for a tiny base whose power
        // underflows.
        if (result == 0.0L) throw EZeroDivide("Floating point division by zero");
        result = 1.0L / result;
    }
    // A base that is already infinite or NaN may pass its result through; the error is for a
    // finite base alone.
    if (std::isfinite(base) && !std::isfinite(result)) throw EMathError("Floating point overflow");
    return result;
}

// ------------------------------------------------------ levels and elements

std::string PadNumber(int32_t N, int Width) {
    std::string text = std::to_string(N);
    // The size is compared as int so that a negative Width means no padding. Compared unsigned, it
    // would turn into a huge length.
    if (static_cast<int>(text.size()) < Width) text.insert(0, static_cast<size_t>(Width) - text.size(), '0');
    return text;
}

bool LoadLevel(ScriptApiContext& context, int32_t LevelNumber, LevelInfo& level, ElemInfoArr& elements) {
    // Scripts load only files of the current level set: a name of three
    // digits in the directory of the level the window works on.
    if (LevelNumber < LevelSetFirstNumber || LevelNumber > LevelSetLastNumber) {
        WriteMess("ERROR: LoadLevel: level number " + std::to_string(LevelNumber) + " is not in " +
                      PadNumber(LevelSetFirstNumber, LevelSetNumberDigits) + ".." +
                      PadNumber(LevelSetLastNumber, LevelSetNumberDigits),
                  0);
        // Refused before the table is adopted or InitLevel runs, so the caller's records keep
        // their contents.
        return false;
    }
    // Adopted before InitLevel and LoadLevelFile fill the table, so that change page tokens can
    // name the pages of this very table.
    context.AdoptElementTable(elements);
    InitLevel(level, elements);
    std::string field = context.Services() ? context.Services()->LevelFileName() : std::string();
    const size_t slash = field.rfind('/');
    // The directory is kept with its slash: "sets/a/012.level" and number 7 give
    // "sets/a/007.level". Without a slash, or without a shell, the bare name "007.level" is left,
    // which is relative to the current directory.
    std::string name = slash == std::string::npos ? std::string() : field.substr(0, slash + 1);
    name += PadNumber(LevelNumber, LevelSetNumberDigits) + ".level";
    PassSaveFence();  // the level may be one saved a moment ago
    return LoadLevelFile(level, elements, name);
}

void ScriptClearElement(ScriptApiContext& context, ElemInfoArr& elements, int32_t element) {
    // Checked before adoption, so an ignored call does not register a table either.
    if (!IsValidElement(element)) return;
    context.AdoptElementTable(elements);
    ClearElement(elements, element);
}

void SetElement(int32_t element, std::string_view hexdata) {
    if (element < 0) throw Exception("SetElement: invalid element number " + std::to_string(element));
    const int32_t e = MapLevelElement(element);  // 0..731, or 656 with a warning
    ElementInfo& r = element_info[e];
    r.modified_settings = 1;
    // WorkElement starts as a copy of the element, so settings that the text does not mention keep
    // their values when it is copied back below.
    AssignElement(WorkElement, r);

    // The element's settings, up to and including its page count. The
    // text is worked through in place, so a long one costs its length.
    std::string_view text = hexdata;
    while (!text.empty()) {
        // Tested before the call, because SetLevel_MicroChunk takes the chunk off the front of
        // text. The chunk starting with "09" is still applied here; what follows it belongs to the
        // change pages.
        const bool last = text.starts_with("09");
        SetLevel_MicroChunk(text, ConfigList_CUSX, ConfigList_CUSX_High, OWNER_ENTITY, e);
        if (last) break;
    }
    AssignElement(r, WorkElement);
    // The page count has just come back with the copy, and the page list must match it before the
    // loop below writes into r.change_page.
    SetNumChangePages(r, r.num_change_pages);

    // The change pages: each micro chunk goes to the page the last page
    // marker chose; the settings of a page beyond the 33 are dropped.
    WorkChangePageNumber = 0;
    while (!text.empty()) {
        // Remembered because the chunk may itself be a page marker and change
        // WorkChangePageNumber. The marker's own pass is still written back to the old page; the
        // next chunk is the first to use the new one.
        const int32_t page = WorkChangePageNumber;
        const bool kept = page >= 0 && page < MaxChangePageCount;
        if (kept) WorkChangePage = r.change_page[page];
        // The event bits are a working state apart from WorkChangePage. They are cleared for each
        // chunk so that bits of one page do not reach another, and ChangeEventBitsToPage brings
        // them into the page afterwards.
        ClearChangeEventBits();
        SetLevel_MicroChunk(text, ConfigList_CUSX_Change, ConfigList_CUSX_Change_High, OWNER_ENTITY, e);
        if (kept) {
            r.change_page[page] = WorkChangePage;
            ChangeEventBitsToPage(r.change_page[page]);
        }
        // Checked when the number changes and not per chunk, so a page out of range is reported
        // once for its marker.
        if (WorkChangePageNumber != page) CheckChangePageIndex(WorkChangePageNumber, e);
    }
}

std::vector<ElementCount> CountElements(const LevelInfo& level, bool countsort, bool descendingorder) {
    // The sizes come from the script's record: limit them to the field.
    const int32_t fieldx = std::clamp<int32_t>(level.fieldx, 0, MAX_LEV_FIELDX);
    const int32_t fieldy = std::clamp<int32_t>(level.fieldy, 0, MAX_LEV_FIELDY);
    std::vector<ElementCount> result;
    // Maps an element to its position in result. Positions stay valid while the vector grows,
    // where pointers or references would not.
    std::unordered_map<int32_t, size_t> index;
    for (int32_t x = 0; x < fieldx; ++x) {
        for (int32_t y = 0; y < fieldy; ++y) {
            const int32_t v = level.field[x][y];
            // The position offered is the one a new entry is about to take. For a known element
            // try_emplace leaves the stored position alone, so a single lookup serves both cases.
            auto [it, added] = index.try_emplace(v, result.size());
            if (added)
                result.push_back({v, 1});
            else
                ++result[it->second].count;
        }
    }
    // Equal keys keep their first-seen order, and the closing (0, 0) entry
    // stays last whatever the order.
    auto key = [countsort](const ElementCount& c) { return countsort ? c.count : c.element; };
    // Descending order swaps the comparison instead of reversing a sorted list, as reversing would
    // also turn round the first-seen order of equal keys.
    std::stable_sort(result.begin(), result.end(), [&](const ElementCount& a, const ElementCount& b) {
        return descendingorder ? key(a) > key(b) : key(a) < key(b);
    });
    // Counted entries have a count of at least 1, so the count 0 marks the end. An empty playfield
    // returns this entry alone.
    result.push_back({0, 0});
    return result;
}

// ------------------------------------------------------------ text helpers

std::string IntText(int32_t N) { return std::to_string(N); }

std::string HexText(int32_t Value, int Digits) {
    static const char hex[] = "0123456789ABCDEF";
    Digits = std::clamp(Digits, 0, 16);
    // Shifted as unsigned so that zeros move in from the left and the loop ends. A negative value
    // shifted as signed would stay at -1.
    uint32_t v = static_cast<uint32_t>(Value);
    std::string text;
    // The body runs at least once, so 0 gives "0" even with Digits 0. 255 with 4 digits gives
    // "00FF", and -1 gives "FFFFFFFF" whatever smaller width is asked for.
    do {
        text.insert(text.begin(), hex[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    if (static_cast<int>(text.size()) < Digits) text.insert(0, static_cast<size_t>(Digits) - text.size(), '0');
    return text;
}

namespace {
// MD5 as RFC 1321 describes it: 64-byte blocks, four rounds of sixteen
// steps, little-endian words.
class Md5 {
public:
    void Update(std::string_view data) {
        for (unsigned char c : data) {
            block_[fill_++] = c;
            if (fill_ == 64) {
                Transform();
                fill_ = 0;
            }
        }
        length_ += data.size();
    }
    // Ends the computation and uses the object up: fill_ is left at 64, so neither Update nor
    // Final may be called afterwards.
    std::array<uint8_t, 16> Final() {
        // Taken before the padding, because Update counts the padding bytes into length_ as well.
        const uint64_t bits = length_ * 8;
        const std::string_view one("\x80", 1);
        // The padding leaves eight bytes of a block for the length. After a 60-byte message the
        // marker sits at index 60, three zeros complete that block, and 56 more zeros lead up to
        // the length in the next one.
        Update(one);
        while (fill_ != 56) Update(std::string_view("\0", 1));
        for (int i = 0; i < 8; ++i) {
            block_[fill_++] = static_cast<uint8_t>(bits >> (8 * i));
        }
        Transform();
        std::array<uint8_t, 16> digest{};
        for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(state_[i / 4] >> (8 * (i % 4)));
        return digest;
    }

private:
    // Valid for c from 1 to 31; the shift table holds 4 to 23. A c of 0 would shift by 32, which
    // is undefined.
    static uint32_t Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }
    void Transform() {
        static constexpr int shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                           5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                           4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                           6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        uint32_t m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = uint32_t{block_[4 * i]} | uint32_t{block_[4 * i + 1]} << 8 | uint32_t{block_[4 * i + 2]} << 16 |
                   uint32_t{block_[4 * i + 3]} << 24;
        uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // The sine table: floor(abs(sin(i + 1)) * 2^32).
            const uint32_t k = static_cast<uint32_t>(std::floor(std::fabs(std::sin(double(i + 1))) * 4294967296.0));
            const uint32_t next = b + Rotl(a + f + k + m[g], shifts[i]);
            a = d;
            d = c;
            c = b;
            b = next;
        }
        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
    }

    uint32_t state_[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    uint8_t block_[64] = {};
    size_t fill_ = 0;
    uint64_t length_ = 0;
};
}  // namespace

std::string MD5Text(std::string_view S) {
    Md5 md5;
    md5.Update(S);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : md5.Final()) {
        // The high half of each byte comes first, the usual way to write a digest.
        text += hex[byte >> 4];
        text += hex[byte & 0xF];
    }
    return text;
}
