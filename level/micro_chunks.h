// Reading, writing and defaulting micro chunks through the configuration
// lists (config_lists.h).
//
// A micro chunk in a file (numbers big endian):
//   8-bit class    id, value (1 byte)
//   16-bit class   id, value (2 bytes)
//   32-bit class   id, value (4 bytes)
//   bytes class    id, count n (2 bytes), n bytes
// In a bytes-class micro chunk the entities are one byte per character of
// a text, 2 bytes per element of an element list and 18 bytes per content
// of a content list (nine 2-byte cells, row by row: for y 0..2, for x 0..2,
// cell e[x][y]); the entity count is n divided by that size.
//
// The hexadecimal form (SetLevel_MicroChunk, used by the script API) is the
// same byte sequence written as two hexadecimal digits per byte, without
// separators or element numbers.
//
// All routines read and write the working records the lists point into;
// callers copy the real records in and out around them. The level writer
// writes micro chunks from the records in place (micro_chunk_writer.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/byte_file.h"
#include "level/config_lists.h"

// The first n bytes (at most 4) of a field as a number, loaded at a fixed
// width: a value assembled from single bytes would be read back before
// its bytes reached it.
inline uint32_t LoadFixedValue(const uint8_t* p, uint32_t n) {
    switch (n) {
        case 1: return p[0];
        case 2: {
            uint16_t v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case 4: {
            uint32_t v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        default: {
            uint32_t v = 0;
            std::memcpy(&v, p, n < 4 ? n : 4);
            return v;
        }
    }
}

// Reads one micro chunk and returns the bytes it consumed. owner selects the
// entries whose owner_element equals it; reportElement only names the
// element in the warning for an unknown id. Id 0 logs an error and returns
// the current read position (which normally ends the caller's loop). A
// bytes-class count that runs past the end of the file raises EInOutError
// "Read past end of file", like any other short read.
int64_t LoadLevel_MicroChunk(TByteFile& f, const LevelFileConfigInfo* list, int high, int32_t owner,
                             int32_t reportElement);

// Consumes one micro chunk from the front of a hexadecimal text and returns
// the rest (empty when processing must stop: id 0, or a bytes-class micro
// chunk the list has no entry for). A character that is no hexadecimal
// digit, or a text that ends inside a value, raises EConvertError.
std::string SetLevel_MicroChunk(std::string text, const LevelFileConfigInfo* list, int high, int32_t owner,
                                int32_t reportElement);
// The same on a view of the text, which moves past the micro chunk (and is
// emptied where processing must stop): a caller working through a long
// text chunk by chunk copies none of it.
void SetLevel_MicroChunk(std::string_view& text, const LevelFileConfigInfo* list, int high, int32_t owner,
                         int32_t reportElement);

// Writes the defaults of entries 0..high-1 into their targets.
void ApplyConfigDefaults(const LevelFileConfigInfo* list, int high);

// A list and its end index, as ApplyConfigDefaults takes them.
struct ConfListRef {
    const LevelFileConfigInfo* list;
    int high;
};

// What ApplyConfigDefaults does with one or more lists, worked out at
// compile time for one kind of record (the plans below), so that the
// defaults can be written straight into any record of that kind (a level,
// an element of a table, a change page) instead of through the working
// record and back:
//   - the fixed stores (numbers, flags, list entries and counts whose field
//     lies in the record): the bytes they leave, as runs of bytes of the
//     record, later stores over earlier ones;
//   - the text entries whose field lies in the record;
//   - whether any store or text lies in another record (the working
//     variables the lists also name), which ApplyOutside then makes.
// StoreInto, SetTextsOf and ApplyOutside together leave every record as
// ApplyConfigDefaults on the lists, in order, would with the record in the
// working record's place (stores into different records do not interact).
class ConfDefaultsPlan {
public:
    // Bytes offset .. offset + size - 1 of the record get the plan's bytes
    // from `at` on.
    struct Run {
        uint32_t offset, size, at;
    };
    constexpr ConfDefaultsPlan(ConfRecord record, std::span<const ConfListRef> lists, std::span<const Run> runs,
                               std::span<const uint8_t> bytes, std::span<const LevelFileConfigInfo* const> texts,
                               bool outside)
        : record_(record), lists_(lists), runs_(runs), bytes_(bytes), texts_(texts), outside_(outside) {}

    void StoreInto(void* record) const;
    void SetTextsOf(void* record) const {
        if (!texts_.empty()) SetTexts(record);
    }
    void ApplyOutside() const;

private:
    void SetTexts(void* record) const;

    ConfRecord record_;
    std::span<const ConfListRef> lists_;
    std::span<const Run> runs_;
    std::span<const uint8_t> bytes_;
    std::span<const LevelFileConfigInfo* const> texts_;
    bool outside_;
};

// The plans of the records InitLevel and ClearElement reset (made beside the
// lists, config_lists.cpp): a level from INFO and ELEM, an element from
// CUSX, a change page from CUSX_Change (also with its events cleared, as
// ResetChangePage leaves it), a group from GRPX.
extern const ConfDefaultsPlan LevelDefaultsPlan;
extern const ConfDefaultsPlan ElementDefaultsPlan;
extern const ConfDefaultsPlan ChangePageDefaultsPlan;
extern const ConfDefaultsPlan ChangePageResetPlan;
extern const ConfDefaultsPlan GroupDefaultsPlan;

// The part of ApplyConfigDefaults(list, high) whose fields lie outside
// `record`: the stores and texts into every other working record.
void ApplyConfigDefaultsOutside(const LevelFileConfigInfo* list, int high, ConfRecord record);

// The element mapping of micro chunks: 5 and 119 -> 616, 8 -> 80,
// 207..209 -> 617..619, 210 -> 0, 296 -> 620, 732 and more -> 656; no message.
int32_t MapMicroChunkElement(int32_t e);

// 1, 2 or 4 for the size classes 0x00, 0x40, 0x80; 0 for anything else.
int ConfValueSize(int32_t sizeClass);
// Bytes per entity: 2 for element numbers and element lists, 18 for a
// content and content lists, 1 otherwise.
int ListEntitySize(int32_t valueType);
// Element i of an element list's bytes (big endian).
int32_t ListElementAt(const std::vector<uint8_t>& bytes, int i);
// Cell e[x][y] of content n of a content list's bytes.
int32_t ListContentCellAt(const std::vector<uint8_t>& bytes, int n, int x, int y);

// Moves the view past its first 2n characters (fewer when the text is
// shorter) and returns them as an unsigned hexadecimal number. An empty
// take or a character that is no hexadecimal digit raises EConvertError.
uint32_t TakeHexValue(std::string_view& text, int n);
