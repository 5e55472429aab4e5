// The writer's bytes against a reference writer kept in this file: a copy
// of the writer's earlier, plain form (the list walk that copies each
// record into the working record its list points into and asks the
// reference micro chunk writer about every entry), kept as it was. The
// writer itself reads the records in place and skips what it can prove to
// be at its defaults; it must give the same bytes, the same warnings and
// leave the same shared description default and remembered descriptions,
// for the example levels, a benchmark-like level, hand-made levels and
// many levels whose records were filled with random bytes. The reference
// must not change with the writer: it is the independent statement of what
// a file holds, and a copy that followed the writer's changes would agree
// with any fault they brought.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "core/message_sink.h"
#include "level/config_lists.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"
#include "level/level_writer.h"
#include "level/micro_chunks.h"
#include "level/version_numbers.h"
#include "micro_chunk_reference_writer.h"

namespace {
using Bytes = std::vector<uint8_t>;

// ---- The reference writer ----
namespace reference {
std::string Num(int64_t v) { return std::to_string(v); }

// Both limits are inclusive, and a warning is written just when the value had to change: 20
// against 0..8 logs "20 is outside 0..8, saved as 8" and returns 8, while 8 itself passes
// silently. The wording and the moment of the call matter, because the test compares the logged
// lines as a sequence.
int32_t ClampReported(int32_t value, int32_t lo, int32_t hi, const std::string& what) {
    int32_t clamped = std::clamp(value, lo, hi);
    if (clamped != value)
        WriteMess("WARNING: " + what + " " + Num(value) + " is outside " + Num(lo) + ".." + Num(hi) + ", saved as " +
                      Num(clamped),
                  0);
    return clamped;
}

// A text of exactly 65535 bytes, the largest length two bytes can express, comes back as the same
// handle without a warning; 65536 bytes lose the last one. Callers must store the returned handle
// in place of the one they passed, since a cut goes through ReplaceString.
StrHandle CutSavedText(StrHandle text, const std::string& what) {
    if (StrLength(text) <= 0xFFFFu) return text;
    WriteMess("WARNING: " + what + " is longer than 65535 bytes, cut to 65535", 0);
    return ReplaceString(text, StrView(text).substr(0, 0xFFFF));
}

// Writes the entries in list order, which becomes their order in the file, and returns the sum of
// the counts the entries report. That sum decides in Chunk whether the chunk is written and serves
// as its size, so it has to match the bytes put into f.
int SaveList(TByteFile& f, const LevelFileConfigInfo* list, int high, bool withElement) {
    int sum = 0;
    // The leading :: is needed: a plain reference:: would find the namespace this function itself
    // sits in, not the one at global scope that holds the reference micro chunk writer.
    for (int i = 0; i < high; ++i) sum += ::reference::SaveLevel_MicroChunk(f, &list[i], withElement);
    return sum;
}

// The field has a fixed width and no length, so a shorter name is filled up with zero bytes and a
// name of 32 bytes or more ends without any zero byte. The result is 32 even for an empty name.
int SaveNameField(TByteFile& f, StrHandle text) {
    std::string_view s = StrView(text);
    for (size_t i = 0; i < 32; ++i) f.WriteByte(i < s.size() ? uint8_t(s[i]) : 0);
    return 32;
}

// Returns the table's own record when nothing has to be corrected, otherwise the shared
// WorkElement holding a corrected copy, so the table keeps its values either way. The returned
// reference may be WorkElement, so it is good just until the next element is prepared.
ElementInfo& ElementForSaving(int32_t e) {
    ElementInfo& r = element_info[e];
    const int32_t pages = r.num_change_pages, members = r.group.num_elements;
    // The page count is checked for custom elements alone and the member count for group elements
    // alone, while the description length counts for both. An odd page count in a group's record
    // therefore causes neither a copy nor a warning.
    bool inRange = !(IsCustomElement(e) && (pages < 1 || pages > MaxChangePageCount)) &&
                   !(IsGroupElement(e) && (members < 0 || members > MAX_ELEMENTS_IN_GROUP)) &&
                   StrLength(r.description) <= 0xFFFFu;
    if (inRange) return r;
    AssignElement(WorkElement, r);
    const std::string of = " of element " + Num(e);
    if (IsCustomElement(e))
        WorkElement.num_change_pages =
            int8_t(ClampReported(WorkElement.num_change_pages, 1, MaxChangePageCount, "num_change_pages" + of));
    if (IsGroupElement(e))
        WorkElement.group.num_elements = ClampReported(WorkElement.group.num_elements, 0, MAX_ELEMENTS_IN_GROUP,
                                                       "number of group members" + of);
    WorkElement.description = CutSavedText(WorkElement.description, "description" + of);
    // BuildLevelFileBytes remembered the uncut descriptions at its start. This replaces the one of
    // this element, so that the remembered text is the text the file holds, for example 65535
    // bytes instead of 66000.
    RememberElementDescription(e, WorkElement.description);
    return WorkElement;
}

// The body is the element number, the element's own entries, then one run of page entries for each
// change page. With one page and all settings at their defaults that comes to 6 bytes: 2 for the
// number, 2 for the page count and 2 for the page marker.
int SaveCUSX(TByteFile& f, int32_t e) {
    ElementInfo& r = ElementForSaving(e);
    ConfElementScope onElement(r);
    int sum = Write16BE(f, uint16_t(e));
    // The prefix is 15 characters long, so the number starts at index 15. Custom numbers count
    // from 1: element 400 gives 400 - 360 + 1 = 41 and the name "custom element 41". std::to_chars
    // adds no terminating zero, which is why the length is taken from the returned end pointer.
    char editorName[32] = "custom element ";
    const char* end = std::to_chars(editorName + 15, editorName + sizeof editorName, e - EL_CUSTOM_FIRST + 1).ptr;
    // The default for the description depends on the element, so it has to be set before the list
    // is saved; otherwise this element's description would be measured against the text of the
    // element before it.
    SetDefaultDescriptionText(
        ElementDescriptionText(StrView(r.custom_description), std::string_view(editorName, size_t(end - editorName))));
    sum += SaveList(f, ConfigList_CUSX, ConfigList_CUSX_High, false);
    // ElementForSaving has brought the count into 1..MaxChangePageCount, so the loop runs at least
    // once and p stays within the element's pages. Pages beyond the count are not looked at,
    // whatever they contain.
    for (int32_t p = 0; p < r.num_change_pages; ++p) {
        // The page entries read the working variables, not the element, so the page number, the
        // page and its event bits must all be set before the list is saved.
        WorkChangePageNumber = p;
        WorkChangePage = r.change_page[p];
        // The event bits are shared by all pages. They are cleared before each page is converted,
        // so that an event of page 0 cannot appear again in page 1.
        ClearChangeEventBits();
        PageToChangeEventBits(r.change_page[p]);
        sum += SaveList(f, ConfigList_CUSX_Change, ConfigList_CUSX_Change_High, false);
    }
    return sum;
}

// Follows the same steps as SaveCUSX without the pages. A group at its defaults yields just the 2
// bytes of its number, which the caller's limit of 2 turns into no chunk at all.
int SaveGRPX(TByteFile& f, int32_t e) {
    ElementInfo& r = ElementForSaving(e);
    ConfElementScope onElement(r);
    int sum = Write16BE(f, uint16_t(e));
    WorkGroup = r.group;
    // The text set for the last group is still the shared default when the build ends, and the
    // test compares that leftover text too. The order in which elements are handled is therefore
    // part of the expected result.
    SetDefaultDescriptionText(ElementDescriptionText(r));
    return sum + SaveList(f, ConfigList_GRPX, ConfigList_GRPX_High, false);
}

// A chunk appears when n is greater than writtenAbove. With -1 even an empty body is written, as
// BODY is for a field of height 0; with 2 or 6 a body holding nothing but its fixed opening bytes
// is dropped. The header takes its size from n, not from the body, so the two must agree.
void Chunk(TByteFile& out, const char* name, const TByteFile& body, int n, int writtenAbove) {
    if (n <= writtenAbove) return;
    WriteChunkHeaderBE(out, name, n);
    out.WriteBytes(body.Bytes().data(), body.Bytes().size());
}

Bytes BuildLevelFileBytes(const LevelInfo& level) {
    // This comes before any chunk is built because ElementForSaving later overwrites single
    // remembered descriptions with their cut form; run afterwards, it would put the uncut texts
    // back.
    RememberElementDescriptions(element_info);
    auto copy = std::make_unique<LevelInfo>();
    LevelInfo& work = *copy;
    AssignLevel(work, level);
    // The clamps work on the copy and come before the first chunk, so INFO, ELEM and BODY agree on
    // the same counts and the warnings about the level precede those about elements.
    work.fieldx = ClampReported(work.fieldx, 0, MAX_LEV_FIELDX, "playfield width");
    work.fieldy = ClampReported(work.fieldy, 0, MAX_LEV_FIELDY, "playfield height");
    work.num_yamyam_contents = ClampReported(work.num_yamyam_contents, 0, MAX_ELEMENT_CONTENTS, "num_yamyam_contents");
    work.num_ball_contents = ClampReported(work.num_ball_contents, 0, MAX_ELEMENT_CONTENTS, "num_ball_contents");
    work.num_android_clone_elements =
        ClampReported(work.num_android_clone_elements, 0, MAX_ANDROID_ELEMENTS, "num_android_clone_elements");
    for (int i = 0; i < NUM_ENVELOPES; ++i)
        work.envelope[i].text = CutSavedText(work.envelope[i].text, "text of envelope " + Num(EL_ENVELOPE_FIRST + i));

    TByteFile out;
    out.CreateMemory();
    WriteChunkHeaderBE(out, "QRX1", 0);
    // A size of -1 stands for a name without a size field. The container opening is therefore 12
    // bytes: "QRX1", four zero bytes and "CAVE".
    WriteChunkHeaderBE(out, "CAVE", -1);
    TByteFile body;
    // Each chunk is first built in body and then copied, because its size precedes it in the file
    // and is known just when save has returned. CreateMemory starts body afresh, so nothing of the
    // preceding chunk is carried along.
    auto once = [&](const char* name, int writtenAbove, auto save) {
        body.CreateMemory();
        int n = save(body);
        Chunk(out, name, body, n, writtenAbove);
    };
    once("VERS", -1, [&](TByteFile& f) { return WriteVersion(f, work.file_version) + WriteVersion(f, work.game_version); });
    once("DATE", -1, [&](TByteFile& f) {
        return Write16BE(f, uint16_t(work.creation_date.year)) + Write8(f, uint8_t(work.creation_date.month)) +
               Write8(f, uint8_t(work.creation_date.day));
    });
    once("NAME", -1, [&](TByteFile& f) { return SaveNameField(f, work.name); });
    once("AUTH", -1, [&](TByteFile& f) { return SaveNameField(f, work.author); });
    once("INFO", -1, [&](TByteFile& f) {
        // The list entries point into WorkLevel, not into the copy, so the clamped values have to
        // be brought there before the list is saved.
        AssignLevel(WorkLevel, work);
        return SaveList(f, ConfigList_INFO, ConfigList_INFO_High, false);
    });
    // Cells go out row by row although the array is indexed by column first, so the loops must
    // keep y on the outside. Each cell takes two bytes: a field of 3 by 2 returns 12.
    once("BODY", -1, [&](TByteFile& f) {
        const int32_t fx = std::clamp<int32_t>(work.fieldx, 0, 128), fy = std::clamp<int32_t>(work.fieldy, 0, 128);
        for (int32_t y = 0; y < fy; ++y)
            for (int32_t x = 0; x < fx; ++x) Write16BE(f, work.field[x][y]);
        return fx * fy * 2;
    });
    once("ELEM", 0, [&](TByteFile& f) {
        AssignLevel(WorkLevel, work);
        return SaveList(f, ConfigList_ELEM, ConfigList_ELEM_High, true);
    });
    // Each envelope gets a chunk of its own, in element order. The limit of 2 is the element
    // number, so an envelope whose size and text are at their defaults leaves no trace.
    for (int32_t e = EL_ENVELOPE_FIRST; e <= EL_ENVELOPE_LAST; ++e)
        once("NOTE", 2, [&](TByteFile& f) {
            int sum = Write16BE(f, uint16_t(e));
            AssignEnvelope(WorkEnvelope, work.envelope[e - EL_ENVELOPE_FIRST]);
            return sum + SaveList(f, ConfigList_NOTE, ConfigList_NOTE_High, false);
        });
    // Any value other than 0 counts as set, and a level using the template then writes neither
    // custom nor group elements. Their clamping is skipped as well, so out-of-range counts in
    // those records give no warnings in that case.
    if (!work.use_custom_template) {
        for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e)
            once("CUSX", 6, [&](TByteFile& f) { return SaveCUSX(f, e); });
        for (int32_t e = EL_GROUP_FIRST; e <= EL_GROUP_LAST; ++e)
            once("GRPX", 2, [&](TByteFile& f) { return SaveGRPX(f, e); });
    }
    ClearLevelRecord(work);
    return out.Bytes();
}
}  // namespace reference

// ---- Building test levels ----

// Writes count random bytes at random offsets of [from, to) of record,
// never over the bytes of a field listed in keep (string handles and the
// change page token, which must stay valid).
struct ByteRange {
    // The range is half open: from belongs to it, to does not. A field's range can thus be given
    // by its own offset and that of the field after it.
    size_t from, to;
};
// The range must not be empty, since the largest offset drawn is range.to - 1. A hit on a kept
// byte is dropped and not drawn again, and an offset may come up twice, so fewer than count bytes
// may end up changed.
void Scribble(void* record, ByteRange range, std::initializer_list<ByteRange> keep, int count, std::mt19937& rng) {
    auto* bytes = static_cast<uint8_t*>(record);
    std::uniform_int_distribution<size_t> at(range.from, range.to - 1);
    for (int i = 0; i < count; ++i) {
        size_t p = at(rng);
        bool kept = false;
        for (const ByteRange& k : keep) kept = kept || (p >= k.from && p < k.to);
        if (kept) continue;
        // Mostly small numbers and the edges of a byte, which defaults and
        // element numbers are made of.
        static constexpr uint8_t picks[] = {0, 1, 2, 4, 15, 16, 100, 127, 128, 200, 255};
        // About one byte in three can be any value; the others come from the table above.
        bytes[p] = rng() % 3 == 0 ? uint8_t(rng()) : picks[rng() % std::size(picks)];
    }
}

// The lengths sit on both sides of the limits that matter: 32 for the name fields, 600 for
// envelope texts when read, and 65535 for saved texts. The letters advance by step within the
// alphabet, so a step of 3 gives "adgj", and a cut or shifted text shows up in the bytes.
std::string RandomText(std::mt19937& rng) {
    static constexpr size_t lengths[] = {0, 1, 16, 31, 32, 33, 600, 601, 65535, 65536, 70000};
    size_t n = lengths[rng() % std::size(lengths)];
    std::string s(n, 'a');
    const size_t step = 1 + rng() % 25;
    for (size_t i = 0; i < n; ++i) s[i] = char('a' + i * step % 26);
    return s;
}

// Gives the offset of the text handle in envelope i; the handle is taken to lie 8 bytes into
// EnvelopeInfo and the callers keep 4 bytes from there. If that record's layout changes, this
// number must change too, or the noise will hit a handle.
constexpr size_t EnvelopeText(int i) { return offsetof(LevelInfo, envelope) + sizeof(EnvelopeInfo) * size_t(i) + 8; }

// A level of the given seed: one of its records' areas scribbled over with
// random bytes (a few settings changed, or many), some texts and counts
// set to values at and beyond their limits.
void MakeRandomLevel(unsigned seed) {
    // All choices below draw from this one generator, so the seed alone identifies a level.
    // Adding, removing or moving a draw changes the levels of every seed.
    std::mt19937 rng(seed);
    InitLevel(level, element_info);
    const int heat = int(rng() % 4);  // 0: a few changes .. 3: records full of noise
    const int bytesPerRecord = heat == 0 ? 1 : heat == 1 ? 4 : heat == 2 ? 40 : 400;

    // The level's settings (not its texts), and now and then its field.
    Scribble(&level, {offsetof(LevelInfo, file_version), offsetof(LevelInfo, field)},
             {{offsetof(LevelInfo, name), offsetof(LevelInfo, envelope)},
              {EnvelopeText(0), EnvelopeText(0) + 4},
              {EnvelopeText(1), EnvelopeText(1) + 4},
              {EnvelopeText(2), EnvelopeText(2) + 4},
              {EnvelopeText(3), EnvelopeText(3) + 4}},
             bytesPerRecord, rng);
    // The sizes run from -4 to 135, which reaches past both ends of the valid 0..128.
    if (rng() % 2) {
        level.fieldx = int32_t(rng() % 140) - 4;
        level.fieldy = int32_t(rng() % 140) - 4;
    }
    if (rng() % 4 == 0) Scribble(&level, {offsetof(LevelInfo, field), sizeof(LevelInfo)}, {}, 50, rng);
    // Yields 0, 1 or 2; the 2 checks that the flag is tested for being non-zero and not for being
    // 1.
    if (rng() % 3 == 0) level.use_custom_template = uint8_t(rng() % 3);
    for (int i = 0; i < NUM_ENVELOPES; ++i)
        if (rng() % 3 == 0) level.envelope[i].text = ReplaceString(level.envelope[i].text, RandomText(rng));
    if (rng() % 3 == 0) level.name = ReplaceString(level.name, RandomText(rng));

    // Custom and group elements: a random handful, or all of them.
    const int elements = heat == 3 ? 288 : int(rng() % 12);
    for (int k = 0; k < elements; ++k) {
        // Below the highest heat the element is drawn from 360..655, and the same one may come up
        // more than once, in which case its changes add up.
        int32_t e = heat == 3 ? EL_CUSTOM_FIRST + k : EL_CUSTOM_FIRST + int32_t(rng() % 296);
        if (IsEnvelopeElement(e) || e > EL_GROUP_LAST) continue;  // 616..623 hold no custom or group element
        ElementInfo& r = element_info[e];
        const ByteRange keep[] = {{0, offsetof(ElementInfo, properties)},
                                  {offsetof(ElementInfo, change), offsetof(ElementInfo, num_change_pages)}};
        // Three of the four cases confine the noise to one area: the element's settings, its
        // change pages or its group. That leaves the other areas as they were, which is where a
        // writer that skips defaults takes its short paths. The last case spreads the noise over
        // the record and so needs the kept ranges.
        switch (rng() % 4) {
            case 0: Scribble(&r, {offsetof(ElementInfo, properties), offsetof(ElementInfo, change_page)}, {}, bytesPerRecord, rng); break;
            case 1: Scribble(&r, {offsetof(ElementInfo, change_page), offsetof(ElementInfo, change)}, {}, bytesPerRecord, rng); break;
            case 2: Scribble(&r, {offsetof(ElementInfo, group), offsetof(ElementInfo, has_change_event)}, {}, bytesPerRecord, rng); break;
            default: Scribble(&r, {0, sizeof(ElementInfo)}, {keep[0], keep[1]}, bytesPerRecord, rng); break;
        }
        // Set after the noise, so these values stand: page counts from -3 to 36 around the valid
        // 1..33, and below, member counts from -4 to 19 around the valid 0..16.
        if (rng() % 3 == 0) r.num_change_pages = int8_t(int(rng() % 40) - 3);
        if (rng() % 4 == 0) r.group.num_elements = int32_t(rng() % 24) - 4;
        if (rng() % 5 == 0) r.custom_description = ReplaceString(r.custom_description, RandomText(rng));
        if (rng() % 5 == 0) r.editor_description = ReplaceString(r.editor_description, RandomText(rng));
        if (rng() % 3 == 0) r.description = ReplaceString(r.description, RandomText(rng));
        // Done for just some elements, so that descriptions which follow from the other texts
        // occur beside ones that do not.
        if (rng() % 5 == 0) UpdateElementDescription(r);
    }
}

// The level the benchmarks run over: a full field of a fixed pattern.
void MakeBenchLikeLevel() {
    InitLevel(level, element_info);
    level.name = ReplaceString(level.name, "Benchmark field");
    level.author = ReplaceString(level.author, "Quillmark bench");
    level.fieldx = MAX_LEV_FIELDX;
    level.fieldy = MAX_LEV_FIELDY;
    // The values stay within 0..99: x = 2 and y = 3 give 62 + 51 + 6 = 119, hence 19. The x * y
    // term makes the step from cell to cell differ between rows.
    for (int x = 0; x < MAX_LEV_FIELDX; ++x)
        for (int y = 0; y < MAX_LEV_FIELDY; ++y) level.field[x][y] = uint16_t((31 * x + 17 * y + x * y) % 100);
}

// ---- The comparison ----

// The VERS chunk of a file stamped 3.1.2.3 / 4.5.6.7, dated 2031-12-30.
constexpr uint8_t kStampedVersions[] = {'V', 'E', 'R', 'S', 0, 0, 0, 8, 3, 1, 2, 3, 4, 5, 6, 7, 'D', 'A', 'T', 'E',
                                        0, 0, 0, 4, 0x07, 0xEF, 12, 30};

// Both writers work on global records and leave results in global state, so the fixture captures
// that state after each run and compares it along with the bytes.
class LevelWriterReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog = SetMessageLog(&log);
        ConsoleMode = Processing = false;
        OutputMessLevel = 2;
    }
    void TearDown() override {
        // The log is a member of the fixture and goes away with it, so the earlier sink must be
        // put back before that.
        SetMessageLog(previousLog);
        SetDefaultDescriptionText("");
        ClearLevelRecord(level);
        for (ElementInfo& e : element_info) ClearElementRecord(e);
    }

    // Everything is held as owned copies, because the second run overwrites the global state the
    // first one was read from.
    struct Outcome {
        Bytes bytes;
        std::vector<std::string> log;
        std::string sharedDescription;
        std::vector<std::string> remembered;
    };
    // Runs one writer from a known start: an empty log and a fixed shared default. Without that
    // the second writer would inherit the text the first one left, and a writer that forgot to set
    // it could still seem to agree.
    template <class Build>
    Outcome Run(Build build) {
        log.lines.clear();
        SetDefaultDescriptionText("before the save");
        Outcome o;
        o.bytes = build(level);
        o.log = log.lines;
        o.sharedDescription = DefaultDescriptionText();
        for (int32_t e = EL_CUSTOM_FIRST; e <= EL_GROUP_LAST; ++e)
            o.remembered.emplace_back(StrView(RememberedElementDescription(e)));
        return o;
    }

    // Both writers on the records as they are; the caller's records stay
    // as they were, byte for byte.
    void ExpectSameAsReference(const std::string& what) {
        SCOPED_TRACE(what);
        // The records are compared as raw bytes, so string handles count as numbers. A writer that
        // swapped a handle in the caller's record is caught even if the new string reads the same.
        auto levelBefore = std::make_unique<LevelInfo>();
        std::memcpy(levelBefore.get(), &level, sizeof level);
        std::vector<uint8_t> elementsBefore(sizeof element_info);
        std::memcpy(elementsBefore.data(), &element_info, sizeof element_info);

        Outcome expected = Run(reference::BuildLevelFileBytes);
        Outcome actual = Run([](const LevelInfo& l) { return BuildLevelFileBytes(l); });
        EXPECT_EQ(actual.bytes.size(), expected.bytes.size());
        if (actual.bytes != expected.bytes) {
            // The form with both end iterators copes with files of different length. If one file
            // is the beginning of the other, the offset reported is the length of the shorter one.
            auto d = std::mismatch(actual.bytes.begin(), actual.bytes.end(), expected.bytes.begin(), expected.bytes.end());
            ADD_FAILURE() << "bytes differ from offset " << (d.first - actual.bytes.begin());
        }
        EXPECT_EQ(actual.log, expected.log);
        EXPECT_EQ(actual.sharedDescription, expected.sharedDescription);
        EXPECT_EQ(actual.remembered, expected.remembered);
        EXPECT_EQ(std::memcmp(levelBefore.get(), &level, sizeof level), 0) << "the level was changed";
        EXPECT_EQ(std::memcmp(elementsBefore.data(), &element_info, sizeof element_info), 0)
            << "the element table was changed";
    }

    LineLog log;
    MessageLog* previousLog = nullptr;
};

TEST_F(LevelWriterReferenceTest, ExampleAndBenchmarkLevels) {
    InitLevel(level, element_info);
    ExpectSameAsReference("a fresh level");
    for (const char* name : {"000.level", "001.level", "002.level"}) {
        // Loading starts from fresh records each time, so that no setting of the preceding level
        // remains where a file leaves one out.
        InitLevel(level, element_info);
        ASSERT_TRUE(LoadLevelFile(level, element_info, std::string(QM_SOURCE_DIR) + "/examples/levels/" + name));
        ExpectSameAsReference(name);
    }
    MakeBenchLikeLevel();
    ExpectSameAsReference("benchmark level");
}

// Stamps given apart from the level give the file of a level stamped with
// them, and leave the level as it was.
TEST_F(LevelWriterReferenceTest, StampsGivenApartFromTheLevel) {
    for (const char* name : {"001.level", "002.level"}) {
        SCOPED_TRACE(name);
        InitLevel(level, element_info);
        ASSERT_TRUE(LoadLevelFile(level, element_info, std::string(QM_SOURCE_DIR) + "/examples/levels/" + name));
        const LevelFileStamps stamps{MakeVersion(3, 1, 2, 3), MakeVersion(4, 5, 6, 7), DateInfo{2031, 12, 30}};
        auto before = std::make_unique<LevelInfo>();
        std::memcpy(before.get(), &level, sizeof level);
        const Bytes given = BuildLevelFileBytes(level, stamps);
        EXPECT_EQ(std::memcmp(before.get(), &level, sizeof level), 0);

        // The reference takes its stamps from the level alone, so they are entered here, after the
        // check above that the writer left the level untouched.
        level.file_version = stamps.fileVersion;
        level.game_version = stamps.gameVersion;
        level.creation_date = stamps.date;
        EXPECT_TRUE(given == reference::BuildLevelFileBytes(level));
        // Looks for the stamps themselves, so the test does not rest on the two writers agreeing
        // alone. The searched bytes span the VERS chunk and the DATE chunk right after it; the
        // year 2031 is 0x07EF.
        EXPECT_NE(std::search(given.begin(), given.end(), std::begin(kStampedVersions), std::end(kStampedVersions)),
                  given.end());
    }
}

// One setting at a time away from its default, each kind of entry once at
// least: the writer must notice every single one.
TEST_F(LevelWriterReferenceTest, EachSingleChange) {
    struct Change {
        const char* what;
        void (*apply)();
    };
    // The lambdas capture nothing and so convert to plain function pointers; they act on the
    // global level and element table. Some entries change settings that do not reach the file,
    // such as a page slot beyond the page count, where both writers must agree on leaving them
    // out.
    static const Change changes[] = {
        {"level time", [] { level.time = 999; }},
        {"a boolean with a value beyond 1", [] { level.em_slippery_gems = 7; }},
        {"template flag", [] { level.use_custom_template = 1; }},
        {"a player setting", [] { level.use_artwork_element[2] = 1; }},
        {"a score above 16 bits", [] { level.score[5] = 0x10000 + 10; }},
        {"yamyam content cell", [] { level.yamyam_content[3].e[2][1] = 42; }},
        {"yamyam content cell beyond the count", [] { level.yamyam_content[7].e[0][0] = 42; }},
        {"ball content count", [] { level.num_ball_contents = 1; }},
        {"android clone list", [] { level.android_clone_element[0] = 17; }},
        {"never-saved score", [] { level.score[14] = 3; }},
        {"envelope size", [] { level.envelope[2].ysize = 5; }},
        {"envelope text", [] { level.envelope[3].text = ReplaceString(level.envelope[3].text, "hello"); }},
        {"custom property bits", [] { element_info[400].properties[0] ^= 0x10; }},
        {"custom graphics", [] { element_info[361].use_gfx_element = 1; }},
        {"custom content", [] { element_info[500].content.e[1][2] = 9; }},
        {"custom move pattern", [] { element_info[615].move_pattern = 0x100; }},
        {"custom page count", [] { SetNumChangePages(element_info[470], 3); }},
        {"custom page setting", [] { element_info[470].change_page[0].delay_frames = 51; }},
        {"custom page event", [] { element_info[471].change_page[0].has_event[40] = 1; }},
        {"custom page event in the first word", [] { element_info[472].change_page[0].has_event[3] = 2; }},
        {"custom page target content", [] { element_info[473].change_page[0].target_content.e[2][2] = 7; }},
        {"custom page action argument", [] { element_info[474].change_page[0].action_arg = 0x1FFFF; }},
        {"unused page slot", [] { element_info[475].change_page[5].explode = 1; }},
        {"custom description", [] { element_info[362].custom_description = ReplaceString(element_info[362].custom_description, "a rock"); }},
        {"custom description applied", [] {
             element_info[363].custom_description = ReplaceString(element_info[363].custom_description, "a rock");
             UpdateElementDescription(element_info[363]);
         }},
        {"custom editor name", [] { element_info[364].editor_description = ReplaceString(element_info[364].editor_description, "x"); }},
        {"group choice mode", [] { element_info[630].group.choice_mode = 3; }},
        {"group members", [] { element_info[631].group.num_elements = 4; }},
        {"group member", [] { element_info[632].group.element[0] = 12; }},
        {"group member beyond the count", [] { element_info[633].group.element[5] = 12; }},
        {"group editor name", [] { element_info[634].editor_description = ReplaceString(element_info[634].editor_description, "g"); }},
        {"group page setting (not saved)", [] { element_info[635].change_page[0].delay_frames = 1; }},
        {"last group's description", [] { element_info[655].custom_description = ReplaceString(element_info[655].custom_description, "last"); }},
    };
    for (const Change& c : changes) {
        // Undoes the change of the preceding entry. Without it the differences would pile up, and
        // a setting the writer misses could be hidden by another one in the same chunk.
        InitLevel(level, element_info);
        c.apply();
        ExpectSameAsReference(c.what);
    }
}

// Values the writer clamps or cuts, with their warnings.
TEST_F(LevelWriterReferenceTest, ValuesOutOfRange) {
    InitLevel(level, element_info);
    // Each value lies beyond one end of its range: the width 300 becomes 128 and the height -2
    // becomes 0, which leaves a BODY chunk without cells. Further down, page counts of -3 and 100
    // become 1 and 33, and member counts of 40 and -1 become 16 and 0.
    level.fieldx = 300;
    level.fieldy = -2;
    level.num_yamyam_contents = 20;
    level.num_ball_contents = -1;
    level.num_android_clone_elements = 17;
    level.envelope[0].text = ReplaceString(level.envelope[0].text, std::string(70000, 'e'));
    element_info[401].num_change_pages = -3;
    element_info[402].num_change_pages = 100;
    element_info[403].description = ReplaceString(element_info[403].description, std::string(66000, 'd'));
    element_info[625].group.num_elements = 40;
    element_info[626].group.num_elements = -1;
    ExpectSameAsReference("out of range");
}

TEST_F(LevelWriterReferenceTest, RandomLevels) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        MakeRandomLevel(seed);
        ExpectSameAsReference("seed " + std::to_string(seed));
        // Stops at the first seed that differs, whose number is in the trace; the records then
        // still hold that level until TearDown.
        if (HasFailure()) break;
    }
}
}  // namespace
