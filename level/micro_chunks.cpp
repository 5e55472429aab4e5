/*
 * Decodes micro chunks, from a level file or from hexadecimal text, into the working records that
 * a configuration list points at, and puts list defaults there or straight into a caller's record.
 * Both decoders follow one path: the id gives the size class, FindEntry looks up the entry, and
 * StoreFixedValue or StoreEntities writes the target, mapping element numbers on the way. They
 * differ in how they treat an unknown id: the file reader has a byte count to skip by, while the
 * text reader gives up on a bytes-class chunk. The default plans copy prepared bytes, then set
 * texts, then apply what lies in other records.
 */
#include "level/micro_chunks.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "core/exceptions.h"
#include "core/message_sink.h"
#include "level/read_problems.h"

// The record fields hold their numbers little endian, as this machine
// does: a value's low bytes are copied straight into a narrower field.
static_assert(std::endian::native == std::endian::little);

namespace {
bool IsListType(int32_t type) {
    return type == TYPE_STRING || type == TYPE_ELEMENT_LIST || type == TYPE_CONTENT_LIST;
}

// The first entry of 0..high-1 (up to the end entry) for owner and id.
const LevelFileConfigInfo* FindEntry(const LevelFileConfigInfo* list, int high, int32_t owner, int32_t id) {
    // The scan stops at the end entry even when high is larger, and of two entries with the same
    // owner and id the first one wins.
    for (int i = 0; i < high && list[i].value_type != TYPE_END; ++i)
        if (list[i].owner_element == owner && list[i].conf_id == id) return &list[i];
    return nullptr;
}

void WarnUnknownId(int32_t id, int32_t reportElement) {
    ReportLevelProblem(LevelProblem::MicroChunk, "WARNING: cannot load micro chunk '" + std::to_string(id) +
                                                     "' value for element " + std::to_string(reportElement));
}

// Stores a value of the fixed size classes: an element number is mapped
// first; a boolean target gets one byte, 0 or 1; any other target gets the
// value's low bytes, as many as the size class has (never more than the
// field holds), and its remaining bytes keep their contents.
void StoreFixedValue(const LevelFileConfigInfo& e, int width, uint32_t value) {
    uint8_t* p = ConfFieldAddress(e.target);
    // Mapping comes before the width is applied, so a one-byte field receives the low byte of the
    // mapped number, not of the number in the file.
    if (e.value_type == TYPE_ELEMENT) value = static_cast<uint32_t>(MapMicroChunkElement(static_cast<int32_t>(value)));
    if (e.value_type == TYPE_BOOLEAN) {
        p[0] = value != 0 ? 1 : 0;
        return;
    }
    // Little endian order makes the first bytes of value its low ones: 0x1234 with width 2 stores
    // 34 12, and bytes 2 and 3 of a four-byte field stay as they were.
    std::memcpy(p, &value, std::min<size_t>(width, e.target.size));
}

void SetTargetString(const LevelFileConfigInfo& e, std::string_view text) {
    uint8_t* p = ConfFieldAddress(e.target);
    StrHandle h;
    // The field holds a string handle, not characters. The old handle goes into ReplaceString, and
    // the one it returns must be written back, or the field would keep naming the old string.
    std::memcpy(&h, p, sizeof h);
    h = ReplaceString(h, text);
    std::memcpy(p, &h, sizeof h);
}

void SetElementAt(const LevelFileConfigInfo& e, int i, int32_t v) {
    // Elements lie four bytes apart in the record, though two bytes each in the chunk. Nothing
    // here checks i; StoreEntities has already cut the count to max_count.
    std::memcpy(ConfFieldAddress(e.target) + 4 * i, &v, sizeof v);
}

void SetCellAt(const LevelFileConfigInfo& e, int n, int x, int y, int32_t v) {
    // Memory runs column by column while the chunk runs row by row. Cell x 1, y 2 is number 5
    // here, at byte 20 of the content, but number 7 in the chunk.
    std::memcpy(ConfFieldAddress(e.target) + n * sizeof(TContent) + (x * 3 + y) * 4, &v, sizeof v);
}

// Stores the entities of a bytes-class micro chunk into a list entry. An
// empty element or content list in a file keeps one entity (with a
// warning); in a hexadecimal text its count becomes 0 without a message.
void StoreEntities(const LevelFileConfigInfo& e, const std::vector<uint8_t>& bytes, int32_t owner, bool fromFile) {
    // The division drops an incomplete last entity: 37 bytes of a content list give 2 contents,
    // and the last byte is ignored.
    int count = static_cast<int>(bytes.size()) / ListEntitySize(e.value_type);
    if (count > e.max_count) {
        ReportLevelProblem(LevelProblem::MicroChunk, "WARNING: truncating number of entities for element " +
                                                         std::to_string(owner) + " from " + std::to_string(count) +
                                                         " to " + std::to_string(e.max_count));
        // This cut must come before the stores below, which write count entities without a further
        // check of the field's size.
        count = e.max_count;
    }
    if (count == 0 && fromFile && e.value_type != TYPE_STRING) {
        ReportLevelProblem(LevelProblem::MicroChunk,
                           "WARNING: found empty list of entities for element " + std::to_string(owner));
        // Only the count becomes 1. The loops below still run with count 0, so the entity kept is
        // whatever the target held before.
        WriteConfCount(e.count_target, 1);
    } else {
        WriteConfCount(e.count_target, count);
    }
    if (e.value_type == TYPE_STRING) {
        SetTargetString(e, std::string_view(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(count)));
    } else if (e.value_type == TYPE_ELEMENT_LIST) {
        for (int i = 0; i < count; ++i) SetElementAt(e, i, MapMicroChunkElement(ListElementAt(bytes, i)));
    } else {
        for (int i = 0; i < count; ++i)
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) SetCellAt(e, i, x, y, MapMicroChunkElement(ListContentCellAt(bytes, i, x, y)));
    }
}

[[noreturn]] void RaiseNotHex(std::string_view digits) {
    throw EConvertError("'$" + std::string(digits) + "' is not a valid integer value");
}
}  // namespace

int64_t LoadLevel_MicroChunk(TByteFile& f, const LevelFileConfigInfo* list, int high, int32_t owner,
                             int32_t reportElement) {
    int32_t id = Read8(f);
    if (id == 0) {
        // This is the position after the id byte, not a number of bytes consumed as in the other
        // returns.
        int64_t pos = f.Position();
        ReportLevelProblem(LevelProblem::MicroChunk, "ERROR: MicroChunk conf_type = 0 at " + std::to_string(pos));
        return pos;
    }
    int64_t bytes = 1;
    int32_t sizeClass = id & CONF_MASK_SIZE_CLASS;
    const LevelFileConfigInfo* e = FindEntry(list, high, owner, id);
    if (sizeClass == CONF_VALUE_BYTES) {
        // The count is checked against what is left of the file before the buffer is allocated or
        // the target touched.
        uint16_t n = Read16BE(f);
        // A count beyond the end of the file is a broken file, not a short list.
        if (n > f.Size() - f.Position()) throw EInOutError("Read past end of file");
        std::vector<uint8_t> data(n);
        for (uint8_t& b : data) b = ReadFileByte(f);
        // The id is already counted, so a chunk with n = 4 returns 1 + 2 + 4 = 7.
        bytes += 2 + n;
        if (e && IsListType(e->value_type))
            StoreEntities(*e, data, owner, true);
        else
            WarnUnknownId(id, reportElement);
        return bytes;
    }
    int width = ConfValueSize(sizeClass);
    uint32_t value = width == 1 ? Read8(f) : width == 2 ? Read16BE(f) : Read32BE(f);
    bytes += width;
    // The value has been read by now, so an id without a fitting entry costs only a warning and
    // the next chunk still starts at the right place.
    if (e && !IsListType(e->value_type))
        StoreFixedValue(*e, width, value);
    else
        WarnUnknownId(id, reportElement);
    return bytes;
}

std::string SetLevel_MicroChunk(std::string text, const LevelFileConfigInfo* list, int high, int32_t owner,
                                int32_t reportElement) {
    std::string_view rest = text;
    // The view points into the by-value parameter, so the remainder is copied into a new string
    // before that parameter goes away.
    SetLevel_MicroChunk(rest, list, high, owner, reportElement);
    return std::string(rest);
}

void SetLevel_MicroChunk(std::string_view& text, const LevelFileConfigInfo* list, int high, int32_t owner,
                         int32_t reportElement) {
    // For example "4001F4" gives id 0x40, the 16-bit class, and then the value 0x01F4, which is
    // 500.
    int32_t id = static_cast<int32_t>(TakeHexValue(text, 1));
    if (id == 0) {
        WriteMess("ERROR: SetLevel_MicroChunk conf_type = 0 at " + std::string(text), 0);
        text = {};
        return;
    }
    int32_t sizeClass = id & CONF_MASK_SIZE_CLASS;
    const LevelFileConfigInfo* e = FindEntry(list, high, owner, id);
    if (sizeClass == CONF_VALUE_BYTES) {
        uint32_t n = TakeHexValue(text, 2);
        // Without an entry the rest of the text cannot be followed.
        if (!e || !IsListType(e->value_type)) {
            text = {};
            return;
        }
        std::vector<uint8_t> data(n);
        // The whole chunk is decoded before StoreEntities runs, so a bad digit raises while the
        // target is still unchanged.
        for (uint8_t& b : data) b = static_cast<uint8_t>(TakeHexValue(text, 1));
        StoreEntities(*e, data, owner, false);
        return;
    }
    int width = ConfValueSize(sizeClass);
    uint32_t value = TakeHexValue(text, width);
    if (e && !IsListType(e->value_type))
        StoreFixedValue(*e, width, value);
    else
        WarnUnknownId(id, reportElement);
}

namespace {
// A store into the working records; the usual widths spelled out, so that
// each is one move.
void StoreAt(const ConfField& field, uint32_t offset, uint32_t value, uint32_t n) {
    uint8_t* p = ConfFieldAddress(field) + offset;
    switch (n) {
        case 4: std::memcpy(p, &value, 4); break;
        case 2: std::memcpy(p, &value, 2); break;
        case 1: std::memcpy(p, &value, 1); break;
        default: std::memcpy(p, &value, n); break;
    }
}
}  // namespace

void ApplyConfigDefaults(const LevelFileConfigInfo* list, int high) {
    // Texts need their own callback because their field holds a handle that has to pass through
    // ReplaceString, which a plain byte store would bypass.
    ForEachConfigDefault(list, high, StoreAt,
                         [](const LevelFileConfigInfo& e) { SetTargetString(e, ConfDefaultTextOf(e)); });
}

void ApplyConfigDefaultsOutside(const LevelFileConfigInfo* list, int high, ConfRecord record) {
    ForEachConfigDefault(
        list, high,
        [record](const ConfField& field, uint32_t offset, uint32_t value, uint32_t n) {
            // The test is on the field's record, so an entry whose count lies in another record
            // than its values can have just one of the two stored.
            if (field.record != record) StoreAt(field, offset, value, n);
        },
        [record](const LevelFileConfigInfo& e) {
            if (e.target.record != record) SetTargetString(e, ConfDefaultTextOf(e));
        });
}

void ConfDefaultsPlan::StoreInto(void* record) const {
    uint8_t* p = static_cast<uint8_t*>(record);
    // The runs index two buffers: offset is the place in the record, at the place in the plan's
    // bytes. Bytes between runs keep their contents.
    for (const Run& r : runs_) std::memcpy(p + r.offset, bytes_.data() + r.at, r.size);
}

void ConfDefaultsPlan::SetTexts(void* record) const {
    uint8_t* p = static_cast<uint8_t*>(record);
    for (const LevelFileConfigInfo* e : texts_) {
        StrHandle h;
        // The offset is applied to the record passed in, not to the working record that
        // ConfFieldAddress would give.
        std::memcpy(&h, p + e->target.offset, sizeof h);
        h = ReplaceString(h, ConfDefaultTextOf(*e));
        std::memcpy(p + e->target.offset, &h, sizeof h);
    }
}

void ConfDefaultsPlan::ApplyOutside() const {
    if (!outside_) return;
    // Lists are applied in their given order, so where two name the same field the later default
    // stands.
    for (const ConfListRef& l : lists_) ApplyConfigDefaultsOutside(l.list, l.high, record_);
}

int32_t MapMicroChunkElement(int32_t e) {
    switch (e) {
        case 5:
        case 119: return 616;
        case 8: return 80;
        case 207: return 617;
        case 208: return 618;
        case 209: return 619;
        case 210: return 0;
        case 296: return 620;
        // Negative numbers pass through unchanged; only the upper end is checked.
        default: return e >= NUM_FILE_ELEMENTS ? EL_UNKNOWN : e;
    }
}

int ConfValueSize(int32_t sizeClass) {
    switch (sizeClass) {
        case CONF_VALUE_8_BIT: return 1;
        case CONF_VALUE_16_BIT: return 2;
        case CONF_VALUE_32_BIT: return 4;
        default: return 0;
    }
}

int ListEntitySize(int32_t valueType) {
    switch (valueType) {
        case TYPE_ELEMENT:
        case TYPE_ELEMENT_LIST: return 2;
        case TYPE_CONTENT:
        case TYPE_CONTENT_LIST: return 18;
        default: return 1;
    }
}

int32_t ListElementAt(const std::vector<uint8_t>& bytes, int i) {
    // The bytes 0x02 0x68 give 2 * 256 + 104 = 616.
    return bytes[static_cast<size_t>(2 * i)] * 256 + bytes[static_cast<size_t>(2 * i + 1)];
}

int32_t ListContentCellAt(const std::vector<uint8_t>& bytes, int n, int x, int y) {
    // Content 1, x 2, y 1 is cell 9 + 3 + 2 = 14, read from bytes 28 and 29.
    return ListElementAt(bytes, n * 9 + y * 3 + x);
}

uint32_t TakeHexValue(std::string_view& text, int n) {
    size_t take = std::min(text.size(), static_cast<size_t>(2 * std::max(n, 0)));
    std::string_view digits = text.substr(0, take);
    text.remove_prefix(take);
    // Without this an exhausted text would yield 0, which SetLevel_MicroChunk would take for an id
    // of 0.
    if (digits.empty()) RaiseNotHex(digits);
    uint32_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else RaiseNotHex(digits);
        // Each digit moves the earlier ones up four bits: "1F" gives 1 * 16 + 15 = 31. Eight
        // digits fill the value; with more, the leading ones would be shifted out.
        value = value << 4 | static_cast<uint32_t>(d);
    }
    return value;
}
