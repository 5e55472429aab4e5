/*
 * Checks the tables that describe which level settings are saved in micro chunks, and the load and
 * save routines driven by them. The tests run from static to dynamic: first the shape of the
 * tables, then sampled entries against literal values, then a walk that sends each entry through
 * defaults, loading and writing. The walk works on the shared records that the entries point into,
 * so it overwrites them and reapplies the defaults before judging an entry. Expected values are
 * read from raw field memory, by record, offset and size, and compared with numbers worked out
 * here from the entry itself.
 */
#include "level/config_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "level/micro_chunks.h"
#include "micro_test_support.h"

using namespace micro_test;

namespace {
// One row per table; the tests loop over these rows, so a table missing here is not covered by the
// loops.
struct ListCase {
    const char* name;
    const LevelFileConfigInfo* list;
    // Serves both as the number of settings and as the index of the TYPE_END entry that closes the
    // list.
    int high;
    int entries;  // how many settings the list holds
};
const ListCase kLists[] = {
    {"INFO", ConfigList_INFO, ConfigList_INFO_High, 12},
    {"ELEM", ConfigList_ELEM, ConfigList_ELEM_High, 89},
    {"NOTE", ConfigList_NOTE, ConfigList_NOTE_High, 3},
    {"CUSX", ConfigList_CUSX, ConfigList_CUSX_High, 28},
    {"CUSX_Change", ConfigList_CUSX_Change, ConfigList_CUSX_Change_High, 23},
    {"GRPX", ConfigList_GRPX, ConfigList_GRPX_High, 5},
    {"CONF", ConfigList_CONF, ConfigList_CONF_High, 9},
};

// These types have a count beside their value, held in count_target. For the other types
// count_target is not touched by the helpers below.
bool IsListType(int32_t t) { return t == TYPE_STRING || t == TYPE_ELEMENT_LIST || t == TYPE_CONTENT_LIST; }

// Upper bound for offset plus size of a field in the given record. Reference shares the size of
// Element because both are laid out as ElementInfo.
size_t RecordSize(ConfRecord r) {
    switch (r) {
        case ConfRecord::Level: return sizeof(LevelInfo);
        case ConfRecord::Envelope: return sizeof(EnvelopeInfo);
        case ConfRecord::Element:
        case ConfRecord::Reference: return sizeof(ElementInfo);
        case ConfRecord::ChangePage: return sizeof(ElementChangeInfo);
        case ConfRecord::ChangeEvents: return sizeof WorkChangeEvents;
        case ConfRecord::Group: return sizeof(ElementGroupInfo);
        // The remaining records count as a single 4-byte value; ChangePageNumber, for example, is
        // used with offset 0.
        default: return 4;
    }
}

// The low bytes of a field (at most 4), little endian.
uint32_t Low(const ConfField& f, int bytes) {
    const uint8_t* p = ConfFieldAddress(f);
    uint32_t v = 0;
    // Stops at the field's own size, so a narrow field is zero-extended and bytes of its neighbour
    // are not read. The bytes 0x34 0x12 of a 2-byte field give 0x1234.
    for (int i = 0; i < bytes && i < static_cast<int>(f.size); ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}
// Gives 0xFF for 1 byte and 0xFFFF for 2. Four bytes need their own case, since shifting a 32-bit
// value by 32 is undefined.
uint32_t Mask(int bytes) { return bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }
// The index counts 4-byte integers, not bytes. There is no bounds check, so callers stay within
// max_count, or max_count * 9 for contents.
int32_t IntAt(const ConfField& f, size_t index) {
    int32_t v;
    std::memcpy(&v, ConfFieldAddress(f) + 4 * index, 4);
    return v;
}
// A text field holds a 4-byte handle rather than characters; Str turns the handle into the text.
StrHandle HandleOf(const ConfField& f) {
    StrHandle h;
    std::memcpy(&h, ConfFieldAddress(f), 4);
    return h;
}
// The handle returned by ReplaceString must be stored back, as it is the one that stands for the
// new text.
void SetText(const ConfField& f, const std::string& text) {
    StrHandle h = ReplaceString(HandleOf(f), text);
    std::memcpy(ConfFieldAddress(f), &h, 4);
}

// Overwrites what an entry covers with values no default has.
void Scribble(const LevelFileConfigInfo& e) {
    // The bytes of a text field are a handle, so filling them with 0xA5 would leave a handle that
    // ReplaceString never gave out. Texts are therefore changed through SetText.
    if (e.value_type == TYPE_STRING) {
        SetText(e.target, "junk");
    } else {
        std::memset(ConfFieldAddress(e.target), 0xA5, e.target.size);
    }
    // Also reached by entries whose count is the constant one; for those the write has no effect,
    // as ConstantCountIsNeverWritten shows.
    if (IsListType(e.value_type)) WriteConfCount(e.count_target, 99);
}

// Reads the target according to its value type and compares it with the entry's default. It is
// meant to run after ApplyConfigDefaults on the whole list.
void ExpectDefaults(const ListCase& l, int i) {
    const LevelFileConfigInfo& e = l.list[i];
    // Comparing as unsigned 32-bit makes -1 and 4294967295 the same default, 0xFFFFFFFF.
    const uint32_t def = static_cast<uint32_t>(e.default_value);
    SCOPED_TRACE(std::string(l.name) + " entry " + std::to_string(i));
    if (e.value_type == TYPE_STRING) {
        EXPECT_EQ(Str(HandleOf(e.target)), ConfDefaultTextOf(e));
    } else if (e.value_type == TYPE_ELEMENT_LIST) {
        // Goes up to max_count, not default_count, so slots beyond the default count must hold the
        // default too.
        for (int k = 0; k < e.max_count; ++k) EXPECT_EQ(static_cast<uint32_t>(IntAt(e.target, k)), def);
    } else if (e.value_type == TYPE_CONTENT_LIST) {
        // Each content is a 3 by 3 block, hence nine integers for each one the field has room for.
        for (int k = 0; k < e.max_count * 9; ++k) EXPECT_EQ(static_cast<uint32_t>(IntAt(e.target, k)), def);
    } else if (e.value_type == TYPE_BOOLEAN) {
        // Only the lowest byte is looked at, and a default other than 0 must have been stored as
        // exactly 1.
        EXPECT_EQ(Low(e.target, 1), def != 0 ? 1u : 0u);
    } else {
        // The default is cut to the field's width: -1 in a 1-byte field is expected as 0xFF.
        EXPECT_EQ(Low(e.target, 4), def & Mask(static_cast<int>(e.target.size)));
    }
    if (IsListType(e.value_type)) {
        EXPECT_EQ(ReadConfCount(e.count_target), e.default_count);
    }
}

// One micro chunk that gives the entry a value other than its default,
// and a check that the entry's target holds it.
struct Probe {
    // The bytes serve three times: loaded as a file, passed as hexadecimal text, and compared with
    // what the writer produces.
    Bytes chunk;
    // Runs after MakeProbe has returned. It refers to the list entry itself, so that entry must
    // outlive the probe.
    std::function<void()> check;
};

// Builds the chunk as the id byte followed by the value; texts and lists put a 16-bit byte length
// between the two. The checks assume the defaults were applied before loading, since they also
// look at parts the chunk does not set.
Probe MakeProbe(const LevelFileConfigInfo& e) {
    Probe p;
    p.chunk.u8(static_cast<uint32_t>(e.conf_id));
    const uint32_t def = static_cast<uint32_t>(e.default_value);
    // The number of value bytes comes from the id, not from the size of the target field; the two
    // can differ.
    const int width = ConfValueSize(e.conf_id & CONF_MASK_SIZE_CLASS);
    switch (e.value_type) {
        case TYPE_STRING:
            // The 9 is the number of characters in the text, and the same number must arrive in
            // the count target.
            p.chunk.u16(9).text("walk text");
            p.check = [&e] {
                EXPECT_EQ(Str(HandleOf(e.target)), "walk text");
                EXPECT_EQ(ReadConfCount(e.count_target), 9);
            };
            break;
        case TYPE_ELEMENT_LIST:
            // The length is in bytes: three elements of 2 bytes each make 6. In memory each of
            // them takes a 4-byte integer.
            p.chunk.u16(6).u16(300).u16(301).u16(302);
            p.check = [&e, def] {
                EXPECT_EQ(ReadConfCount(e.count_target), 3);
                for (int k = 0; k < 3; ++k) EXPECT_EQ(IntAt(e.target, k), 300 + k);
                for (int k = 3; k < e.max_count; ++k) EXPECT_EQ(static_cast<uint32_t>(IntAt(e.target, k)), def);
            };
            break;
        case TYPE_CONTENT_LIST: {
            // Two contents show that the second block lands nine integers after the first; an
            // entry with room for one gets only one.
            const int n = std::min(2, e.max_count);
            p.chunk.u16(static_cast<uint32_t>(n * 18));
            // The chunk holds each block row by row, x running fastest. Every cell gets its own
            // number, so a swapped or shifted cell shows up.
            for (int c = 0; c < n; ++c)
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 3; ++x) p.chunk.u16(static_cast<uint32_t>(100 + c * 9 + y * 3 + x));
            p.check = [&e, n] {
                EXPECT_EQ(ReadConfCount(e.count_target), n);
                // Memory holds the block column by column, so x and y trade places. For c = 1, x =
                // 2, y = 1 the value is 100 + 9 + 3 + 2 = 114, the fifteenth in the chunk, and it
                // is expected at index 9 + 6 + 1 = 16.
                for (int c = 0; c < n; ++c)
                    for (int x = 0; x < 3; ++x)
                        for (int y = 0; y < 3; ++y) EXPECT_EQ(IntAt(e.target, c * 9 + x * 3 + y), 100 + c * 9 + y * 3 + x);
            };
            break;
        }
        default: {
            // Picks a value that differs from the default: a boolean is flipped, an element
            // becomes 300, anything else is the default plus one. The sum wraps within the id's
            // width, so a default of 4294967295 gives 0.
            uint32_t v = e.value_type == TYPE_BOOLEAN ? (def != 0 ? 0 : 1)
                         : e.value_type == TYPE_ELEMENT ? 300
                                                        : (def + 1) & Mask(width);
            if (width == 1) p.chunk.u8(v);
            if (width == 2) p.chunk.u16(v);
            if (width == 4) p.chunk.u32(v);
            // Only the bytes of the id's size class change; the rest of a
            // wider field keeps its default.
            const int written = std::min<int>(width, static_cast<int>(e.target.size));
            // A boolean is one byte, also in a wider field.
            const int checked = e.value_type == TYPE_BOOLEAN ? 1 : 4;
            // Keeps the default's upper bytes, puts the new value below them and cuts the result
            // to the field. With default -1, a 1-byte id and a 4-byte field, v is 0 and the result
            // is 0xFFFFFF00.
            uint32_t expected = e.value_type == TYPE_BOOLEAN ? v : ((def & ~Mask(written)) | v) & Mask(static_cast<int>(e.target.size));
            p.check = [&e, expected, checked] { EXPECT_EQ(Low(e.target, checked), expected); };
            break;
        }
    }
    return p;
}
}  // namespace

class ConfigListsTest : public LoggedTest {};

TEST_F(ConfigListsTest, ListSizesAndEndEntries) {
    int total = 0;
    for (const ListCase& l : kLists) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.high, l.entries);
        EXPECT_EQ(l.list[l.high].value_type, TYPE_END);
        // An id need only be unique within its owner: id 0x41 appears in the element list under
        // both 256 and 257.
        std::set<std::pair<int32_t, int32_t>> keys;
        for (int i = 0; i < l.high; ++i) {
            const LevelFileConfigInfo& e = l.list[i];
            EXPECT_NE(e.value_type, TYPE_END) << i;
            EXPECT_TRUE(keys.insert({e.owner_element, e.conf_id}).second) << "duplicate owner/id at " << i;
            // A field reaching past its record would make loading, and Scribble's memset, write
            // into foreign memory.
            EXPECT_LE(e.target.offset + e.target.size, RecordSize(e.target.record)) << i;
            // The id's size class must carry the value type.
            EXPECT_EQ((e.conf_id & CONF_MASK_SIZE_CLASS) == CONF_VALUE_BYTES, IsListType(e.value_type)) << i;
        }
        total += l.high;
    }
    // The sum of the seven sizes, 12 + 89 + 3 + 28 + 23 + 5 + 9. The walk over every entry expects
    // the same number.
    EXPECT_EQ(total, 169);
}

TEST_F(ConfigListsTest, SampledEntries) {
    // Expected contents of one entry, found by its position. Inserting or removing an entry shifts
    // those after it, and the indexes in the samples have to follow.
    struct Sample {
        const LevelFileConfigInfo* list; int index;
        int32_t owner, id, type, save; ConfRecord record; size_t offset; int64_t def;
    };
    const Sample samples[] = {
        {ConfigList_INFO, 0, -1, 0x01, TYPE_INTEGER, 1, ConfRecord::Level, offsetof(LevelInfo, game_engine_type), 1},
        {ConfigList_INFO, 9, -1, 0x81, TYPE_BITFIELD, -1, ConfRecord::Level, offsetof(LevelInfo, can_move_into_acid_bits), 2147483647},
        {ConfigList_INFO, 11, -1, 0x45, TYPE_INTEGER, -1, ConfRecord::Level, offsetof(LevelInfo, score) + 40, 1},
        {ConfigList_ELEM, 1, 80, 0x02, TYPE_BOOLEAN, -1, ConfRecord::Level, offsetof(LevelInfo, sp_block_last_field), 1},
        {ConfigList_ELEM, 29, 82, 0x43, TYPE_ELEMENT, -1, ConfRecord::Level, offsetof(LevelInfo, explosion_element) + 8, 82},
        {ConfigList_ELEM, 46, 256, 0x41, TYPE_INTEGER, -1, ConfRecord::Level, offsetof(LevelInfo, score) + 48, 10},
        {ConfigList_ELEM, 47, 257, 0x41, TYPE_INTEGER, -1, ConfRecord::Level, offsetof(LevelInfo, score) + 44, 10},
        {ConfigList_ELEM, 48, 52, 0x41, TYPE_ELEMENT, -1, ConfRecord::Level, offsetof(LevelInfo, amoeba_content), 14},
        {ConfigList_ELEM, 51, 11, 0xC1, TYPE_CONTENT_LIST, -1, ConfRecord::Level, offsetof(LevelInfo, yamyam_content), 4},
        {ConfigList_ELEM, 57, 26, 0x01, TYPE_INTEGER, -1, ConfRecord::Level, offsetof(LevelInfo, game_of_life), 2},
        {ConfigList_ELEM, 70, 321, 0x42, TYPE_INTEGER, -1, ConfRecord::Level, offsetof(LevelInfo, score) + 52, 10},
        {ConfigList_ELEM, 78, 680, 0xC1, TYPE_ELEMENT_LIST, -1, ConfRecord::Level, offsetof(LevelInfo, android_clone_element), 0},
        {ConfigList_ELEM, 88, 656, 0x42, TYPE_INTEGER, 0, ConfRecord::Level, offsetof(LevelInfo, score) + 60, 10},
        {ConfigList_NOTE, 1, -1, 0x02, TYPE_INTEGER, -1, ConfRecord::Envelope, offsetof(EnvelopeInfo, ysize), 20},
        {ConfigList_CUSX, 1, -1, 0x81, TYPE_BITFIELD, -1, ConfRecord::Element, offsetof(ElementInfo, properties), 134217728},
        {ConfigList_CUSX, 16, -1, 0x83, TYPE_BITFIELD, -1, ConfRecord::Element, offsetof(ElementInfo, move_pattern), 15},
        {ConfigList_CUSX, 24, -1, 0x4E, TYPE_INTEGER, -1, ConfRecord::Element, offsetof(ElementInfo, explosion_delay), 16},
        {ConfigList_CUSX, 27, -1, 0x09, TYPE_INTEGER, 1, ConfRecord::Element, offsetof(ElementInfo, num_change_pages), 1},
        {ConfigList_CUSX_Change, 0, -1, 0x01, TYPE_INTEGER, 1, ConfRecord::ChangePageNumber, 0, -1},
        {ConfigList_CUSX_Change, 3, -1, 0x82, TYPE_BITFIELD, -1, ConfRecord::ChangeEvents, 4, 0},
        {ConfigList_CUSX_Change, 6, -1, 0x83, TYPE_BITFIELD, -1, ConfRecord::ChangePage, offsetof(ElementChangeInfo, trigger_page), 4294967295},
        {ConfigList_CUSX_Change, 21, -1, 0x46, TYPE_INTEGER, -1, ConfRecord::ChangePage, offsetof(ElementChangeInfo, action_arg), 65535},
        {ConfigList_GRPX, 3, -1, 0x02, TYPE_INTEGER, -1, ConfRecord::Group, offsetof(ElementGroupInfo, choice_mode), 16},
        {ConfigList_GRPX, 4, -1, 0xC2, TYPE_ELEMENT_LIST, -1, ConfRecord::Group, offsetof(ElementGroupInfo, element), 0},
        {ConfigList_CONF, 1, 80, 0x0D, TYPE_BOOLEAN, -1, ConfRecord::Level, offsetof(LevelInfo, continuous_snapping), 1},
        {ConfigList_CONF, 7, 80, 0x0C, TYPE_BOOLEAN, -1, ConfRecord::Level, offsetof(LevelInfo, use_explosion_element), 0},
    };
    for (const Sample& s : samples) {
        const LevelFileConfigInfo& e = s.list[s.index];
        SCOPED_TRACE("entry " + std::to_string(s.index) + " id " + std::to_string(s.id));
        EXPECT_EQ(e.owner_element, s.owner);
        EXPECT_EQ(e.conf_id, s.id);
        EXPECT_EQ(e.value_type, s.type);
        EXPECT_EQ(e.save_mode, s.save);
        EXPECT_EQ(e.target.record, s.record);
        EXPECT_EQ(e.target.offset, s.offset);
        EXPECT_EQ(e.default_value, s.def);
    }
    // Counts of texts and lists.
    EXPECT_EQ(ConfigList_ELEM[51].count_target.offset, offsetof(LevelInfo, num_yamyam_contents));
    EXPECT_EQ(ConfigList_ELEM[51].default_count, 4);
    EXPECT_EQ(ConfigList_ELEM[86].count_target.offset, offsetof(LevelInfo, num_ball_contents));
    EXPECT_EQ(ConfigList_ELEM[78].default_count, 1);
    EXPECT_EQ(ConfigList_ELEM[78].max_count, 16);
    EXPECT_EQ(ConfigList_NOTE[2].max_count, 600);
    EXPECT_EQ(ConfigList_NOTE[2].default_text, ConfDefaultText::Empty);
    EXPECT_EQ(ConfigList_NOTE[2].count_target.record, ConfRecord::StringLength);
    EXPECT_EQ(ConfigList_CUSX[0].max_count, 32);
    EXPECT_EQ(ConfigList_CUSX[0].default_text, ConfDefaultText::Description);
    EXPECT_EQ(ConfigList_GRPX[0].default_text, ConfDefaultText::Description);
    EXPECT_EQ(ConfigList_CUSX[26].count_target.record, ConfRecord::ConstantOne);
    EXPECT_EQ(ConfigList_CUSX_Change[22].count_target.record, ConfRecord::ConstantOne);
    EXPECT_EQ(ConfigList_GRPX[4].count_target.offset, offsetof(ElementGroupInfo, num_elements));
    // Every custom element entry names the same field of ReferenceElement;
    // the other lists name none.
    for (int i = 0; i < ConfigList_CUSX_High; ++i) {
        EXPECT_EQ(ConfigList_CUSX[i].reference.record, ConfRecord::Reference) << i;
        // An equal offset is enough to name the same field, because both records are an
        // ElementInfo.
        EXPECT_EQ(ConfigList_CUSX[i].reference.offset, ConfigList_CUSX[i].target.offset) << i;
    }
    EXPECT_EQ(ConfigList_GRPX[1].reference.record, ConfRecord::None);
}

// Every entry of every list: its default is applied, a micro chunk with
// another value loads into its target (from a file and from hexadecimal
// text), and the writer writes that micro chunk back byte for byte.
TEST_F(ConfigListsTest, EveryEntryDefaultsLoadsAndSaves) {
    SetDefaultDescriptionText("");
    int walked = 0;
    for (const ListCase& l : kLists) {
        for (int i = 0; i < l.high; ++i) {
            const LevelFileConfigInfo& e = l.list[i];
            SCOPED_TRACE(std::string(l.name) + " entry " + std::to_string(i));
            // Spoils the whole list, not just entry i, so the check that follows cannot pass on
            // values left over from an earlier round and also sees a default landing in the wrong
            // entry.
            for (int k = 0; k < l.high; ++k) Scribble(l.list[k]);
            ApplyConfigDefaults(l.list, l.high);
            for (int k = 0; k < l.high; ++k) ExpectDefaults(l, k);

            // At its default, only an always-saved entry is written.
            const bool withElement = l.list == ConfigList_ELEM;
            EXPECT_EQ(!WrittenEntry(e, withElement).empty(), e.save_mode == SAVE_ALWAYS);

            Probe probe = MakeProbe(e);
            TByteFile in;
            // Cleared right before loading so that only messages from this load count against the
            // entry.
            log.lines.clear();
            // The return value must equal the chunk's size, which shows that the id, any length
            // and the value were all consumed.
            EXPECT_EQ(LoadLevel_MicroChunk(OpenBytes(in, probe.chunk), l.list, l.high, e.owner_element, e.owner_element),
                      probe.chunk.size());
            // The streamed part is evaluated only when the expectation fails, so front() is not
            // called on an empty log.
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
            probe.check();

            Bytes expected;
            // An entry that is never saved must yield no bytes at all, even though it now differs
            // from its default.
            if (e.save_mode != SAVE_NEVER) {
                // Entries of the element list belong to different elements, so the element number
                // is written in 16 bits before the micro chunk.
                if (withElement) expected.u16(static_cast<uint32_t>(e.owner_element));
                expected.add(probe.chunk);
            }
            EXPECT_EQ(WrittenEntry(e, withElement), expected.v);

            // Without going back to the defaults, the second check could pass on values the file
            // load left behind.
            ApplyConfigDefaults(l.list, l.high);
            EXPECT_EQ(SetLevel_MicroChunk(probe.chunk.hex(), l.list, l.high, e.owner_element, e.owner_element), "");
            probe.check();
            ++walked;
        }
    }
    EXPECT_EQ(walked, 169);
    // Each round ends with the probe's value in place, so the last entry of a list still holds it:
    // num_change_pages would stay at 2 instead of 1. This and the next two calls put the defaults
    // back for these three lists.
    ApplyConfigDefaults(ConfigList_CUSX, ConfigList_CUSX_High);
    ApplyConfigDefaults(ConfigList_GRPX, ConfigList_GRPX_High);
    ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
}

// A constant count has no storage: writing is ignored, reading gives 1 and the address is null.
// Code that takes the address of a count must therefore expect null, while ReadConfCount and
// WriteConfCount handle it.
TEST_F(ConfigListsTest, ConstantCountIsNeverWritten) {
    WriteConfCount(ConfigList_CUSX[26].count_target, 0);
    EXPECT_EQ(ReadConfCount(ConfigList_CUSX[26].count_target), 1);
    EXPECT_EQ(ConfFieldAddress(ConfigList_CUSX[26].count_target), nullptr);
}
