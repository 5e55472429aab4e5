// Element property bits: the bits every element has from the start (the
// static property lists), the bits the engine derives from other bits and
// from an element's change pages, and the two level bit fields that are
// addressed through small element tables.
//
// Every routine here works on the element table and level it is given and
// on nothing else: loading a level into a script's own records must leave
// the program's `level` and `element_info` alone. The property routines of
// level_records.h (HasElementProperty and friends) are the same bits on the
// global element_info.
#pragma once

#include <cstdint>
#include <span>

#include "level/level_records.h"

constexpr int NUM_STATIC_PROPERTY_LISTS = 60;

// The two properties whose level bit fields are addressed through element
// tables (SpecialPropertyTable).
constexpr int32_t PROPERTY_CAN_MOVE_INTO_ACID = 27;  // level.can_move_into_acid_bits
constexpr int32_t PROPERTY_DONT_COLLIDE_WITH = 3;    // level.dont_collide_with_bits

// One static property list: the elements that have `property` from the start.
struct StaticPropertyList {
    int32_t property;
    std::span<const int32_t> elements;
};
// The 60 lists, in list-number order.
std::span<const StaticPropertyList> StaticPropertyLists();

// One entry of a special property table: `element` is addressed by bit
// `bit` of the level's bit field.
struct SpecialPropertyPair {
    int32_t element;
    int32_t bit;
};
// The table of property 27 (52 pairs) or of property 3 (2 pairs), searched
// first to last; empty for every other property.
std::span<const SpecialPropertyPair> SpecialPropertyTable(int32_t property);

// ---- The tables as the property routines ask them, worked out at compile
// time beside the tables (element_property_tables.cpp) ----
// A special table as a bit number per element 0..870: SpecialPropertyBitNumber
// where that is a bit of the 32-bit field, else -1.
struct SpecialBitNumbers {
    int8_t bit[NUM_ELEMENT_ENTRIES];
    // GetSpecialPropertyBit(bits, property, e).
    bool Get(int32_t bits, int32_t e) const {
        return bit[e] >= 0 && (static_cast<uint32_t>(bits) >> bit[e] & 1u) != 0;
    }
};
// Of property 27, else of property 3.
const SpecialBitNumbers& SpecialBitsOf(int32_t property);
// The property words the static lists give each element. Usable when every
// list names only valid elements (otherwise the lists are run each time,
// for their messages).
struct StaticPropertyWords {
    bool usable = true;
    uint32_t words[NUM_ELEMENT_ENTRIES][NUM_EP_BITFIELDS] = {};
};
const StaticPropertyWords& StaticPropertyBits();

// ---- Property bits of one record ----
// Bit p mod 32 of r.properties[p div 32]. Properties outside 0..89 have no
// bit: tests answer false and setting does nothing.
bool HasProperty(const ElementInfo& r, int32_t p);
void SetProperty(ElementInfo& r, int32_t p, bool value);

// The number of change pages of r that loops may visit: num_change_pages
// bounded to the 33 pages that exist (0 for a negative count). The count
// comes from files and scripts and may hold anything a signed byte holds.
int32_t UsedChangePageCount(const ElementInfo& r);

// ---- The level bit fields addressed through the special tables ----
// The bit of element e in the field of `property` (27 or 3): the bit of the
// first pair for e, or -1 when e has none or the property has no table.
int32_t SpecialPropertyBitNumber(int32_t e, int32_t property);
// bits with e's bit set (value true) or cleared; bits unchanged when e has
// no bit. Returns the new field instead of changing it in place, because
// the level fields are packed and cannot be bound to a reference.
int32_t SetSpecialPropertyBit(int32_t bits, int32_t property, int32_t e, bool value);
// Whether e's bit is set in bits; false when e has no bit.
bool GetSpecialPropertyBit(int32_t bits, int32_t property, int32_t e);

void SetCanMoveIntoAcid(LevelInfo& level, int32_t e, bool value);
bool CanMoveIntoAcid(const LevelInfo& level, int32_t e);
void SetDontCollideWith(LevelInfo& level, int32_t e, bool value);
bool DontCollideWith(const LevelInfo& level, int32_t e);

// ---- Filling the bits ----
// Clears properties 0..89 of elements 0..869 (870 keeps its bits) and sets
// the property of every static list for each element the list names.
void InitStaticProperties(ElemInfoArr& elements);
// The same with other lists. An element number outside 0..870 gets
// "ERROR: StaticProperties Error: <list>, <entry> = <element>" (level 0)
// and ends that list; the other lists are still applied.
void InitStaticProperties(ElemInfoArr& elements, std::span<const StaticPropertyList> lists);

// Derives the engine's properties of elements 0..869 from their other bits,
// from their change pages and from the level settings of `model`. The
// program's model level is DataModelLevel, which nothing ever fills, so
// the bits taken from it (27 of non-custom elements, 3 of elements 227 and
// 234, 57, 81) come out cleared or unchanged; tests pass a filled model.
void InitEngineProperties(ElemInfoArr& elements, int32_t gameVersion, const LevelInfo& model = DataModelLevel);
