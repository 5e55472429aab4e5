/*
 * Holds MicroChunkPlan to the bytes of the entry-by-entry reference writer, over the level's
 * config lists and over two small lists with awkward defaults. Both writers read the same global
 * working records, so a test first stores values there and then runs both with no change in
 * between. The values come from the list defaults plus random changes to single entries. A last
 * test covers appending to a buffer that already holds bytes.
 */
#include "level/micro_chunk_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <random>

#include "level/level_defaults.h"
#include "level/micro_chunks.h"
#include "micro_chunk_reference_writer.h"
#include "micro_test_support.h"

using micro_test::WorkingRecords;

namespace {
using Bytes = std::vector<uint8_t>;

struct ListCase {
    const char* name;
    const LevelFileConfigInfo* list;
    // Index of the closing TYPE_END entry, so loops over entries to write run while i < high.
    int high;
};
const ListCase kLists[] = {
    {"INFO", ConfigList_INFO, ConfigList_INFO_High},
    {"ELEM", ConfigList_ELEM, ConfigList_ELEM_High},
    {"NOTE", ConfigList_NOTE, ConfigList_NOTE_High},
    {"CUSX", ConfigList_CUSX, ConfigList_CUSX_High},
    {"CUSX change page", ConfigList_CUSX_Change, ConfigList_CUSX_Change_High},
    {"GRPX", ConfigList_GRPX, ConfigList_GRPX_High},
    {"CONF", ConfigList_CONF, ConfigList_CONF_High},
};

// Puts value into the first bytes of each listed entry's field: at its
// default (a changed value in the bytes its id does not carry), or away
// from it.
void SetEntry(const LevelFileConfigInfo& e, std::mt19937& rng) {
    uint8_t* p = ConfFieldAddress(e.target);
    if ((e.conf_id & CONF_MASK_SIZE_CLASS) == CONF_VALUE_BYTES) {
        if (e.value_type == TYPE_STRING) {
            static const char* texts[] = {"", "a", "custom element 3", "some text"};
            StrHandle h;
            std::memcpy(&h, p, sizeof h);
            h = ReplaceString(h, texts[rng() % 4]);
            std::memcpy(p, &h, sizeof h);
            return;
        }
        // The count falls in -2..17, so a list with room for 16 also meets negative and too large
        // counts, which the reference clamps to 0..max_count.
        if (e.count_target.record != ConfRecord::ConstantOne) WriteConfCount(e.count_target, int32_t(rng() % 20) - 2);
        // All the room is filled, whatever the count says: a changed number behind the count must
        // not cause the entry to be written.
        const int numbers = e.max_count * (e.value_type == TYPE_CONTENT_LIST ? 9 : 1);
        const int32_t def = int32_t(e.default_value);
        for (int i = 0; i < numbers; ++i) {
            int32_t v = rng() % 4 == 0 ? int32_t(rng() % 700) : def;
            std::memcpy(p + 4 * i, &v, 4);
        }
        return;
    }
    const uint32_t def = uint32_t(e.default_value);
    // About half the values are the default, a quarter differ from it in one bit and a quarter are
    // random. With an 8-bit id and default 2147483647, flipping bit 8 leaves the low byte 0xFF and
    // nothing is written, while flipping bit 2 gives 0xFB, which is.
    uint32_t v = rng() % 2 ? def : rng() % 2 ? def ^ (1u << (rng() % 32)) : uint32_t(rng());
    std::memcpy(p, &v, std::min<uint32_t>(4, e.target.size));
}

TEST(MicroChunkPlan, WritesWhatTheEntriesWrite) {
    // The fixed seed gives the same rounds on each run, so a reported round number can be
    // reproduced.
    std::mt19937 rng(7);
    // Equals one of the texts SetEntry picks, so a replaced description can also land on its
    // default.
    SetDefaultDescriptionText("custom element 3");
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        const MicroChunkPlan plan(c.list, c.high);
        for (int round = 0; round < 400; ++round) {
            // From the defaults, then a few entries (sometimes none) changed.
            ApplyConfigDefaults(c.list, c.high);
            WorkChangePageNumber = int32_t(rng() % 40) - 2;
            WorkChangeEvents[0] = rng() % 3 == 0 ? uint32_t(rng()) : 0;
            WorkChangeEvents[1] = rng() % 3 == 0 ? uint32_t(rng()) % 4096 : 0;
            // Every fourth round leaves the entries at their defaults, the case where a plan may
            // skip whole records.
            const int changes = round % 4 == 0 ? 0 : int(rng() % 4);
            for (int k = 0; k < changes; ++k) SetEntry(c.list[rng() % unsigned(c.high)], rng);
            for (bool withElement : {false, true}) {
                TByteFile expected;
                expected.CreateMemory();
                int n = 0;
                for (int i = 0; i < c.high; ++i) n += reference::SaveLevel_MicroChunk(expected, &c.list[i], withElement);
                Bytes actual;
                EXPECT_EQ(plan.Write(actual, WorkingRecords(), DefaultDescriptionText(), withElement), size_t(n));
                ASSERT_EQ(actual, expected.Bytes()) << "round " << round;
            }
        }
    }
    // The working records are global, so the values of the last round are cleared for the tests
    // that follow.
    SetDefaultDescriptionText("");
    ClearElementRecord(WorkElement);
    AssignEnvelope(WorkEnvelope, EnvelopeInfo{});
}

// Lists the plan must not take for records at their defaults: an entry
// whose default has bits its field cannot hold, and two entries that want
// different defaults of one field. Some entry is written whatever the
// values are.
TEST(MicroChunkPlan, DefaultsThatCanNeverAllHold) {
    // One byte holds at most 255, so this field can never equal the default 0x100.
    const ConfField gems{ConfRecord::Level, offsetof(LevelInfo, em_slippery_gems), 1};
    const ConfField time{ConfRecord::Level, offsetof(LevelInfo, time), 4};
    const LevelFileConfigInfo beyondTheField[] = {
        {OWNER_ENTITY, SAVE_IF_CHANGED, TYPE_BOOLEAN, 0x41, gems, 0x100, {}, {}, 0, 0, ConfDefaultText::None},
        {OWNER_ENTITY, SAVE_NEVER, TYPE_END, 0, {}, 0, {}, {}, 0, 0, ConfDefaultText::None},
    };
    // With time 5 the second entry is written, with 6 the first, and with 0 or 7 both.
    const LevelFileConfigInfo twoDefaults[] = {
        {OWNER_ENTITY, SAVE_IF_CHANGED, TYPE_INTEGER, 0x01, time, 5, {}, {}, 0, 0, ConfDefaultText::None},
        {OWNER_ENTITY, SAVE_IF_CHANGED, TYPE_INTEGER, 0x02, time, 6, {}, {}, 0, 0, ConfDefaultText::None},
        {OWNER_ENTITY, SAVE_NEVER, TYPE_END, 0, {}, 0, {}, {}, 0, 0, ConfDefaultText::None},
    };
    for (const auto& [list, high] : {std::pair{beyondTheField, 1}, std::pair{twoDefaults, 2}}) {
        const MicroChunkPlan plan(list, high);
        for (int32_t value : {0, 5, 6, 7}) {
            WorkLevel.em_slippery_gems = uint8_t(value);
            WorkLevel.time = value;
            TByteFile expected;
            expected.CreateMemory();
            for (int i = 0; i < high; ++i) reference::SaveLevel_MicroChunk(expected, &list[i], false);
            Bytes actual;
            plan.Write(actual, WorkingRecords(), {}, false);
            // Equal outputs alone would also pass if both writers wrote nothing.
            EXPECT_FALSE(actual.empty());
            EXPECT_EQ(actual, expected.Bytes()) << value;
        }
    }
}

// Appending: what is in the buffer stays, the count is of the new bytes.
TEST(MicroChunkPlan, AppendsToWhatIsThere) {
    ApplyConfigDefaults(ConfigList_INFO, ConfigList_INFO_High);
    const MicroChunkPlan plan(ConfigList_INFO, ConfigList_INFO_High);
    Bytes out = {0xAA, 0xBB};
    const size_t n = plan.Write(out, WorkingRecords(), {}, false);
    // Here n is 14, so the buffer ends at 16 bytes.
    ASSERT_EQ(out.size(), 2 + n);
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(out[1], 0xBB);
    // The always-written entries: engine type, size, time and gems.
    EXPECT_EQ(n, 2u + 3 + 3 + 3 + 3);
}
}  // namespace
