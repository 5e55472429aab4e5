// The configuration lists of the micro chunk format.
//
// The chunks INFO, ELEM, CONF, NOTE, CUSX and GRPX of a level file are
// sequences of micro chunks: one id byte followed by a value. Each list
// below binds an id (for one owner element) to a field of a working record
// (WorkLevel, WorkEnvelope, WorkElement, WorkChangePage, WorkGroup and the
// few working variables of level_records.h), with its value type, default,
// save mode and, for texts and lists, an entity count. The generic reader,
// writer, default filler and hexadecimal reader (micro_chunks.h) work from
// these lists alone, so a setting is added by adding an entry.
//
// The id byte: its top two bits give the size of the value
//   00 CONF_VALUE_8_BIT   one byte
//   01 CONF_VALUE_16_BIT  two bytes, big endian
//   10 CONF_VALUE_32_BIT  four bytes, big endian
//   11 CONF_VALUE_BYTES   a 16-bit byte count n, then n bytes
// Id 0 is not valid.
//
// Targets are named by working record and byte offset instead of by
// address, so the tables are compile-time data; ConfFieldAddress turns a
// field into the bytes of the working record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/level_records.h"

// Size classes of an id byte (its top two bits).
constexpr int32_t CONF_VALUE_8_BIT = 0x00;
constexpr int32_t CONF_VALUE_16_BIT = 0x40;
constexpr int32_t CONF_VALUE_32_BIT = 0x80;
constexpr int32_t CONF_VALUE_BYTES = 0xC0;
constexpr int32_t CONF_MASK_SIZE_CLASS = 0xC0;

// Value types of a list entry.
constexpr int32_t TYPE_BOOLEAN = 0x1;
constexpr int32_t TYPE_INTEGER = 0x40;
constexpr int32_t TYPE_STRING = 0x80;
constexpr int32_t TYPE_BITFIELD = 0x10000;
constexpr int32_t TYPE_ELEMENT = 0x20000;
constexpr int32_t TYPE_CONTENT = 0x40000;
constexpr int32_t TYPE_ELEMENT_LIST = 0x80000;
constexpr int32_t TYPE_CONTENT_LIST = 0x100000;
constexpr int32_t TYPE_END = -1;  // the end entry of a list

// Save modes.
constexpr int32_t SAVE_NEVER = 0;
constexpr int32_t SAVE_ALWAYS = 1;
constexpr int32_t SAVE_IF_CHANGED = -1;

// The entity in work (the level, an envelope, an element, a change page).
constexpr int32_t OWNER_ENTITY = -1;

// The record a configuration field lies in.
enum class ConfRecord : uint8_t {
    None,              // no field
    Level,             // WorkLevel
    Envelope,          // WorkEnvelope
    Element,           // WorkElement
    Reference,         // ReferenceElement
    ChangePage,        // WorkChangePage
    ChangeEvents,      // WorkChangeEvents (two 32-bit words)
    ChangePageNumber,  // WorkChangePageNumber
    Group,             // WorkGroup
    StringLength,      // WorkStringLength
    ConstantOne,       // a count that is always 1 (one whole content); writes are dropped
};

// A field of a working record: record, byte offset, byte size.
struct ConfField {
    ConfRecord record = ConfRecord::None;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// Whether a field names bytes of a record (not None or ConstantOne).
constexpr bool ConfHasStorage(const ConfField& field) {
    return field.record != ConfRecord::None && field.record != ConfRecord::ConstantOne;
}
// Whether an id's value is a byte count and bytes (texts and lists).
constexpr bool ConfIsBytesClass(int32_t id) { return (id & CONF_MASK_SIZE_CLASS) == CONF_VALUE_BYTES; }

// Where the default text of a string entry comes from.
enum class ConfDefaultText : uint8_t {
    None,
    Empty,        // always the empty text (envelope texts)
    Description,  // the shared description default (see DefaultDescriptionText)
};

// One list entry.
struct LevelFileConfigInfo {
    int32_t owner_element;   // OWNER_ENTITY or the element the setting belongs to
    int32_t save_mode;       // SAVE_ALWAYS, SAVE_IF_CHANGED or SAVE_NEVER
    int32_t value_type;      // TYPE_*; TYPE_END marks the end of the list
    int32_t conf_id;         // the id byte (1..255)
    ConfField target;        // what the value is read into and written from
    int64_t default_value;   // only the low 32 bits are used
    ConfField reference;     // the same field of ReferenceElement (custom elements); never read
    ConfField count_target;  // texts and lists: the number of entities
    int32_t default_count;   // the count the defaults set
    int32_t max_count;       // the most entities a list holds, the longest text
    ConfDefaultText default_text;
};
using pLevelFileConfigInfo = const LevelFileConfigInfo*;

// Element and content lists are arrays of 32-bit numbers, one per element
// and nine per content (its 3 x 3 cells): the first count entities of a
// list are its first count * ConfNumbersPerEntity numbers.
constexpr int ConfNumbersPerEntity(const LevelFileConfigInfo& e) { return e.value_type == TYPE_CONTENT_LIST ? 9 : 1; }

// Every store the defaults of entries 0..high-1 make, in order (what
// ApplyConfigDefaults does, micro_chunks.h): store(field, offset within the
// field, value, byte count) puts the value's low bytes (little endian)
// there; text(entry) stands for a text entry's default text (its count is
// stored first). Usable at compile time.
template <class Store, class Text>
constexpr void ForEachConfigDefault(const LevelFileConfigInfo* list, int high, Store&& store, Text&& text) {
    for (int i = 0; i < high && list[i].value_type != TYPE_END; ++i) {
        const LevelFileConfigInfo& e = list[i];
        const uint32_t def = static_cast<uint32_t>(e.default_value);
        if (ConfIsBytesClass(e.conf_id)) {
            if (ConfHasStorage(e.count_target)) store(e.count_target, 0, static_cast<uint32_t>(e.default_count), 4);
            if (e.value_type == TYPE_STRING) {
                text(e);
            } else if (e.value_type == TYPE_ELEMENT_LIST || e.value_type == TYPE_CONTENT_LIST) {
                for (int k = 0, n = e.max_count * ConfNumbersPerEntity(e); k < n; ++k)
                    store(e.target, static_cast<uint32_t>(4 * k), def, 4);
            }
        } else if (e.value_type == TYPE_BOOLEAN) {
            store(e.target, 0, def != 0 ? 1u : 0u, 1);
        } else {
            // All 32 bits, or the whole field where it is narrower.
            store(e.target, 0, def, e.target.size < 4 ? e.target.size : 4);
        }
    }
}

// The seven lists. Each ends with an entry of value type TYPE_END at index
// *_High; the routines of micro_chunks.h take a list with that index.
constexpr int ConfigList_INFO_High = 12;
constexpr int ConfigList_ELEM_High = 89;
constexpr int ConfigList_NOTE_High = 3;
constexpr int ConfigList_CUSX_High = 28;
constexpr int ConfigList_CUSX_Change_High = 23;
constexpr int ConfigList_GRPX_High = 5;
constexpr int ConfigList_CONF_High = 9;

extern const LevelFileConfigInfo ConfigList_INFO[ConfigList_INFO_High + 1];
extern const LevelFileConfigInfo ConfigList_ELEM[ConfigList_ELEM_High + 1];
extern const LevelFileConfigInfo ConfigList_NOTE[ConfigList_NOTE_High + 1];
extern const LevelFileConfigInfo ConfigList_CUSX[ConfigList_CUSX_High + 1];
extern const LevelFileConfigInfo ConfigList_CUSX_Change[ConfigList_CUSX_Change_High + 1];
extern const LevelFileConfigInfo ConfigList_GRPX[ConfigList_GRPX_High + 1];
extern const LevelFileConfigInfo ConfigList_CONF[ConfigList_CONF_High + 1];

namespace conf_detail {
// What ConfRecord::Element names: WorkElement, or the record of a
// ConfElementScope.
extern ElementInfo* elementRecord;
}  // namespace conf_detail

// The bytes of a field in its working record; nullptr for ConfRecord::None
// and ConfRecord::ConstantOne. Inline: the generic reader, writer and
// default filler ask for every entry of every element they handle.
inline uint8_t* ConfFieldAddress(const ConfField& field) {
    uint8_t* base = nullptr;
    switch (field.record) {
        case ConfRecord::None:
        case ConfRecord::ConstantOne: return nullptr;
        case ConfRecord::Level: base = reinterpret_cast<uint8_t*>(&WorkLevel); break;
        case ConfRecord::Envelope: base = reinterpret_cast<uint8_t*>(&WorkEnvelope); break;
        case ConfRecord::Element: base = reinterpret_cast<uint8_t*>(conf_detail::elementRecord); break;
        case ConfRecord::Reference: base = reinterpret_cast<uint8_t*>(&ReferenceElement); break;
        case ConfRecord::ChangePage: base = reinterpret_cast<uint8_t*>(&WorkChangePage); break;
        case ConfRecord::ChangeEvents: base = reinterpret_cast<uint8_t*>(WorkChangeEvents); break;
        case ConfRecord::ChangePageNumber: base = reinterpret_cast<uint8_t*>(&WorkChangePageNumber); break;
        case ConfRecord::Group: base = reinterpret_cast<uint8_t*>(&WorkGroup); break;
        case ConfRecord::StringLength: base = reinterpret_cast<uint8_t*>(&WorkStringLength); break;
    }
    return base + field.offset;
}

// For the scope's life the lists' element record (ConfRecord::Element) is
// r instead of WorkElement: a routine that resets one element of a table
// from a list does it on the element itself, instead of copying 6.5 KB
// into WorkElement and back.
class ConfElementScope {
public:
    explicit ConfElementScope(ElementInfo& r);
    ~ConfElementScope();
    ConfElementScope(const ConfElementScope&) = delete;
    ConfElementScope& operator=(const ConfElementScope&) = delete;

private:
    ElementInfo* saved_;
};
// A count field's value (1 for ConfRecord::ConstantOne, 0 for None) and
// its assignment (dropped for ConstantOne and None).
int32_t ReadConfCount(const ConfField& field);
void WriteConfCount(const ConfField& field, int32_t value);

// The shared default text of the description entries of ConfigList_CUSX
// and ConfigList_GRPX: empty at start; the custom and group element
// savers set it to the derived description of the element they are about
// to write, so the description is only written when it differs.
std::string DefaultDescriptionText();
void SetDefaultDescriptionText(std::string_view text);
// The current default text of a string entry (valid until the next
// SetDefaultDescriptionText).
std::string_view ConfDefaultTextOf(const LevelFileConfigInfo& entry);
