/*
 * Keeps the numbered property bits of elements, three 32-bit words per element, and derives some
 * of them from others. InitStaticProperties lays down the listed bits and clears the rest for
 * elements below MAX_NUM_ELEMENTS, including bits InitEngineProperties computes, so the engine
 * pass has to run after it. InitEngineProperties then works out the dependent properties from
 * those words, the change pages and the level's settings, and remembers its results between calls.
 * Two properties also have per-level switches, packed one bit per listed element into a level
 * field and reached through the special property helpers.
 */
#include "level/element_properties.h"

#include <algorithm>
#include <string>

#include "core/message_sink.h"
#include "level/version_numbers.h"

namespace {

bool ValidProperty(int32_t p) { return p >= 0 && p < NUM_ELEMENT_PROPERTIES; }

// Properties that keep an element from counting as P67 (rule 10 below).
constexpr int32_t PropertiesAgainstP67[] = {0,  1,  2,  3,  8,  9,  10, 11, 12, 24, 32,
                                            38, 39, 40, 45, 46, 48, 50, 51, 55, 64};
// The same as property bits, a word at a time.
struct PropertyWords {
    uint32_t w[NUM_EP_BITFIELDS];
    constexpr uint32_t operator[](int i) const { return w[i]; }
};
// Built at compile time from the list above, so the P67 rule tests one AND per word instead of
// looking up each property in turn.
constexpr PropertyWords AgainstP67Mask = [] {
    PropertyWords mask{};
    for (int32_t q : PropertiesAgainstP67) mask.w[PropertyWordIndex(q)] |= PropertyBitMask(q);
    return mask;
}();
// The elements whose P57 follows the level's em_slippery_gems.
constexpr int32_t EmSlipperyGemElements[] = {13, 2, 55, 200, 201, 202};
constexpr int32_t EmSlipperyGemLateElement = 800;  // only for games after 2.0.1.0

// The elements the engine loop covers; 870 is left alone.
constexpr int32_t LastEngineElement = MAX_NUM_ELEMENTS - 1;

}  // namespace

// The stored count is clamped so that loops over change_page stay inside the slots: a negative
// count gives 0, one that is too large gives NUM_CHANGE_PAGE_SLOTS.
int32_t UsedChangePageCount(const ElementInfo& r) {
    int32_t n = r.num_change_pages;
    return std::clamp(n, 0, NUM_CHANGE_PAGE_SLOTS);
}

// An out-of-range number reads as false here and is ignored by SetProperty, so neither touches the
// bits of the last word that are no property.
bool HasProperty(const ElementInfo& r, int32_t p) {
    if (!ValidProperty(p)) return false;
    return (r.properties[PropertyWordIndex(p)] & PropertyBitMask(p)) != 0;
}

void SetProperty(ElementInfo& r, int32_t p, bool value) {
    if (!ValidProperty(p)) return;
    uint32_t word = r.properties[PropertyWordIndex(p)];
    word = value ? (word | PropertyBitMask(p)) : (word & ~PropertyBitMask(p));
    r.properties[PropertyWordIndex(p)] = word;
}

// Returns the bit position listed for e in the property's table, or -1 when e is not listed; the
// first matching pair wins.
int32_t SpecialPropertyBitNumber(int32_t e, int32_t property) {
    for (const SpecialPropertyPair& pair : SpecialPropertyTable(property))
        if (pair.element == e) return pair.bit;
    return -1;
}

// An element without a bit of its own leaves bits unchanged. With bit number 1, for example, bits
// 5 becomes 7 when set, and clearing it again gives 5. The work is done unsigned so that bit 31
// can be used like the others.
int32_t SetSpecialPropertyBit(int32_t bits, int32_t property, int32_t e, bool value) {
    int32_t b = SpecialPropertyBitNumber(e, property);
    if (b < 0) return bits;
    uint32_t mask = uint32_t{1} << b;
    uint32_t u = static_cast<uint32_t>(bits);
    return static_cast<int32_t>(value ? (u | mask) : (u & ~mask));
}

bool GetSpecialPropertyBit(int32_t bits, int32_t property, int32_t e) {
    int32_t b = SpecialPropertyBitNumber(e, property);
    if (b < 0) return false;
    return (static_cast<uint32_t>(bits) >> b & 1u) != 0;
}

void SetCanMoveIntoAcid(LevelInfo& level, int32_t e, bool value) {
    level.can_move_into_acid_bits =
        SetSpecialPropertyBit(level.can_move_into_acid_bits, PROPERTY_CAN_MOVE_INTO_ACID, e, value);
}

bool CanMoveIntoAcid(const LevelInfo& level, int32_t e) {
    return GetSpecialPropertyBit(level.can_move_into_acid_bits, PROPERTY_CAN_MOVE_INTO_ACID, e);
}

void SetDontCollideWith(LevelInfo& level, int32_t e, bool value) {
    level.dont_collide_with_bits =
        SetSpecialPropertyBit(level.dont_collide_with_bits, PROPERTY_DONT_COLLIDE_WITH, e, value);
}

bool DontCollideWith(const LevelInfo& level, int32_t e) {
    return GetSpecialPropertyBit(level.dont_collide_with_bits, PROPERTY_DONT_COLLIDE_WITH, e);
}

// Uses the ready-made words when they are usable and otherwise falls back to the overload that
// walks the lists. Both must give the same result, so a change to one belongs in the other too.
void InitStaticProperties(ElemInfoArr& elements) {
    const StaticPropertyWords& bits = StaticPropertyBits();
    if (!bits.usable) {
        InitStaticProperties(elements, StaticPropertyLists());
        return;
    }
    // What the general form below does: clear, then set the listed bits.
    static_assert(NUM_ELEMENT_PROPERTIES > 64 && NUM_ELEMENT_PROPERTIES <= 96);
    // With 90 properties the last word holds 26 of them, so the mask is 0x03FFFFFF and its top 6
    // bits survive the reset.
    constexpr uint32_t LastWordPropertyBits = (uint32_t{1} << (NUM_ELEMENT_PROPERTIES - 64)) - 1;
    for (int32_t e = 0; e < MAX_NUM_ELEMENTS; ++e) {
        ElementInfo& r = elements[e];
        r.properties[0] = bits.words[e][0];
        r.properties[1] = bits.words[e][1];
        r.properties[2] = (r.properties[2] & ~LastWordPropertyBits) | bits.words[e][2];
    }
    // The last element keeps its bits and gains the listed ones.
    ElementInfo& last = elements[MAX_NUM_ELEMENTS];
    for (int w = 0; w < NUM_EP_BITFIELDS; ++w) last.properties[w] = last.properties[w] | bits.words[MAX_NUM_ELEMENTS][w];
}

void InitStaticProperties(ElemInfoArr& elements, std::span<const StaticPropertyList> lists) {
    // Properties 0..89 of every element off, a word at a time; the bits
    // above 89 in the last word are no property and stay as they are.
    static_assert(NUM_ELEMENT_PROPERTIES > 64 && NUM_ELEMENT_PROPERTIES <= 96);
    constexpr uint32_t LastWordPropertyBits = (uint32_t{1} << (NUM_ELEMENT_PROPERTIES - 64)) - 1;
    for (int32_t e = 0; e < MAX_NUM_ELEMENTS; ++e) {
        ElementInfo& r = elements[e];
        r.properties[0] = 0;
        r.properties[1] = 0;
        r.properties[2] = r.properties[2] & ~LastWordPropertyBits;
    }

    for (size_t i = 0; i < lists.size(); ++i) {
        const StaticPropertyList& list = lists[i];
        for (size_t j = 0; j < list.elements.size(); ++j) {
            int32_t e = list.elements[j];
            if (!IsValidElement(e)) {
                WriteMess("ERROR: StaticProperties Error: " + std::to_string(i) + ", " + std::to_string(j) +
                              " = " + std::to_string(e),
                          0);
                // An invalid number ends only its own list: the elements set before it keep the
                // bit, the ones after it are skipped, and the next list goes on as usual.
                break;
            }
            SetProperty(elements[e], list.property, true);
        }
    }
}

namespace {
// The engine rules give an element's words from its number, its words,
// whether a page of it can change or has an action, and the settings of
// the call below. Levels loaded one after another mostly hand every
// element the same words again, so each element's last result is kept
// with what it came from, for as long as the settings stay the same.
struct EngineSettings {
    bool oldEngine = false;
    int32_t acidBits = 0, collideBits = 0, cloneCount = 0;
    int32_t clones[MAX_ANDROID_ELEMENTS] = {};  // the first cloneCount of them
    bool operator==(const EngineSettings&) const = default;
};
// One remembered run of the rules for an element: in and pages are the key, out the words that
// came of it. Whatever else a rule comes to read must join this key or EngineSettings, or stale
// words would be handed back.
struct EngineResult {
    uint32_t in[NUM_EP_BITFIELDS];
    uint8_t pages;  // bit 0: a page can change; bit 1: a page has an action
    bool valid;
    uint32_t out[NUM_EP_BITFIELDS];
};
struct EngineMemo {
    EngineSettings settings;
    EngineResult results[MAX_NUM_ELEMENTS] = {};
};
EngineMemo& TheEngineMemo() {
    static EngineMemo memo;
    return memo;
}
}  // namespace

void InitEngineProperties(ElemInfoArr& elements, int32_t gameVersion, const LevelInfo& model) {
    const bool oldEngine = gameVersion < MakeVersion(2, 2, 0, 0);
    // std::clamp takes references, which cannot bind to a packed field, hence the local copy.
    const int32_t cloneField = model.num_android_clone_elements;  // packed: copy before use
    const int32_t cloneCount = std::clamp(cloneField, 0, MAX_ANDROID_ELEMENTS);
    const int32_t acidBits = model.can_move_into_acid_bits, collideBits = model.dont_collide_with_bits;
    const SpecialBitNumbers& acid = SpecialBitsOf(PROPERTY_CAN_MOVE_INTO_ACID);
    const SpecialBitNumbers& collide = SpecialBitsOf(PROPERTY_DONT_COLLIDE_WITH);

    EngineSettings settings;
    settings.oldEngine = oldEngine;
    settings.acidBits = acidBits;
    settings.collideBits = collideBits;
    settings.cloneCount = cloneCount;
    // Entries past cloneCount stay zero, so the comparison of the whole array does not depend on
    // unused slots of the level.
    for (int32_t k = 0; k < cloneCount; ++k) settings.clones[k] = model.android_clone_element[k];
    EngineMemo& memo = TheEngineMemo();
    // A first call whose settings equal the defaults skips this reset, but every entry starts out
    // invalid, so nothing is reused by mistake.
    if (!(memo.settings == settings)) {
        memo.settings = settings;
        for (EngineResult& m : memo.results) m.valid = false;
    }

    for (int32_t e = 0; e <= LastEngineElement; ++e) {
        ElementInfo& r = elements[e];
        bool canChange = false, hasAction = false;
        for (int32_t page = 0; page < UsedChangePageCount(r); ++page) {
            if (r.change_page[page].can_change) canChange = true;
            if (r.change_page[page].has_action) hasAction = true;
        }
        // One page is enough for each flag: a page that can change and another that has an action
        // give 3. The flags become P7 and P87 at the end of the rules.
        const uint8_t pages = static_cast<uint8_t>((canChange ? 1 : 0) | (hasAction ? 2 : 0));
        EngineResult& m = memo.results[e];
        const uint32_t in[NUM_EP_BITFIELDS] = {r.properties[0], r.properties[1], r.properties[2]};
        if (m.valid && m.pages == pages && m.in[0] == in[0] && m.in[1] == in[1] && m.in[2] == in[2]) {
            r.properties[0] = m.out[0];
            r.properties[1] = m.out[1];
            r.properties[2] = m.out[2];
            continue;
        }

        // The rules read and write the bits in order, on a copy of the
        // three words (the properties used here are all valid ones).
        uint32_t w[NUM_EP_BITFIELDS] = {in[0], in[1], in[2]};
        auto has = [&w](int32_t p) { return (w[PropertyWordIndex(p)] & PropertyBitMask(p)) != 0; };
        auto set = [&w](int32_t p, bool v) {
            uint32_t& word = w[PropertyWordIndex(p)];
            word = v ? (word | PropertyBitMask(p)) : (word & ~PropertyBitMask(p));
        };
        const bool custom = IsCustomElement(e);

        set(56, e >= 120 && e <= 199);
        set(62, has(16) || has(17) || has(18));
        set(63, has(19) || has(20) || has(21));
        set(59, has(16) || has(19));
        set(60, has(17) || has(20));
        set(61, has(18) || has(21));
        set(64, has(62) || has(63));
        set(65, has(1) || has(22) || has(28));
        set(66, has(0) || has(65) || has(34) || e == 106);

        // Tests the working copy, so bits set just above count. An element with P16 has gained P62
        // and through it P64, which is on the list, and so loses P67 unless P42 restores it.
        bool p67 = e < 792;
        for (int i = 0; i < NUM_EP_BITFIELDS; ++i)
            if (w[i] & AgainstP67Mask[i]) p67 = false;
        if (has(42)) p67 = true;
        set(67, p67);

        // Older games follow P43 alone. In newer ones P1, for instance, sets P65 and thereby turns
        // P68 off.
        if (oldEngine)
            set(68, has(43));
        else
            set(68, !(has(62) || has(0) || has(65)));

        if (has(43) || e == 793)
            set(69, true);
        else
            set(69, custom && has(5));

        // An element with P5 and P16 but not P26 has P62, so it gets P70 in older games and not in
        // newer ones. Element 801 has it in both.
        if (e == 801)
            set(70, true);
        else if (oldEngine)
            set(70, has(5));
        else
            set(70, has(5) && (!has(62) || has(26)));

        // The order carries a bit down the chain: P4 sets P3, which then sets P2, and P12 reaches
        // P10 through P11. Testing P3 before P4 would leave P2 unset. P67 was decided earlier,
        // from the words before this step.
        if (custom) {
            if (has(4)) set(3, true);
            if (has(3)) set(2, true);
            if (has(12)) set(11, true);
            if (has(11)) set(10, true);
        }

        set(71, has(10) || has(11) || has(12));
        set(73, has(29) && has(13));
        set(74, has(29) && has(14));
        set(75, has(29) && has(15));
        set(77, has(73));
        set(78, has(73) || e == 108);
        set(79, has(32) || has(8) || custom);
        set(80, e == 227 || e == 234);
        // Custom elements have P79 too but keep the bit from their own words; for the others the
        // level's switches decide.
        if (has(79) && !custom) set(PROPERTY_CAN_MOVE_INTO_ACID, acid.Get(acidBits, e));
        if (has(80)) set(PROPERTY_DONT_COLLIDE_WITH, collide.Get(collideBits, e));
        set(76, has(36) && has(20));

        // Without clone elements P81 stays as it came in. Otherwise it is rewritten for each
        // element, and element 0 never gets it, even if the list names it.
        if (cloneCount > 0) {
            bool clone = false;
            if (e != 0)
                for (int32_t k = 0; k < cloneCount; ++k)
                    if (IsEqualOrGroupMember(e, model.android_clone_element[k])) clone = true;
            set(81, clone);
        }

        set(7, canChange);
        set(87, hasAction);
        set(88, has(7) || has(87));
        set(84, has(85) || has(86));

        r.properties[0] = w[0];
        r.properties[1] = w[1];
        r.properties[2] = w[2];
        m = {{in[0], in[1], in[2]}, pages, true, {w[0], w[1], w[2]}};
    }

    // Done after the loop because neither this setting nor the exact version is part of the
    // remembered key. That works since no rule above reads P57. The bit is cleared as well as set,
    // so a static P57 on these elements does not survive when the setting is off.
    const bool slippery = model.em_slippery_gems != 0;
    for (int32_t e : EmSlipperyGemElements) SetProperty(elements[e], 57, slippery);
    SetProperty(elements[EmSlipperyGemLateElement], 57, slippery && gameVersion > MakeVersion(2, 0, 1, 0));
}
