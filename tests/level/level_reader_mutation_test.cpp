// Seeded mutations of valid level files: whatever the bytes, the reader
// must neither crash nor write outside the records, and must report every
// problem as an "ERROR: " or "WARNING: " line.
#include <gtest/gtest.h>

#include <random>

#include "core/message_sink.h"
#include "level/change_page_ref.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"
#include "level/version_numbers.h"
#include "tests/level/level_file_builder.h"

namespace {
struct Seed {
    std::vector<uint8_t> bytes;
    int32_t fieldx, fieldy;
    bool wide;
    bool quiet = false;  // reads without a message
};

// Micro chunk bodies: an id byte, then 1, 2 or 4 value bytes, or for ids
// 0xC0 and above a 16-bit byte count and the bytes.
struct Micro {
    LevelFileBuilder b;
    Micro& Element(uint16_t e) { b.U16(e); return *this; }
    Micro& V8(uint8_t id, uint8_t v) { b.U8(id).U8(v); return *this; }
    Micro& V16(uint8_t id, uint16_t v) { b.U8(id).U16(v); return *this; }
    Micro& V32(uint8_t id, uint32_t v) { b.U8(id).U32(v); return *this; }
    Micro& Text(uint8_t id, const std::string& t) {
        b.U8(id).U16(static_cast<uint16_t>(t.size())).Text(t);
        return *this;
    }
    // A list of 16-bit elements (count of them) starting at first.
    Micro& List(uint8_t id, int count, int first) {
        b.U8(id).U16(static_cast<uint16_t>(2 * count));
        for (int i = 0; i < count; ++i) b.U16(static_cast<uint16_t>(first + i));
        return *this;
    }
    Micro& Page(int page) { return V8(0x01, static_cast<uint8_t>(page)); }
};

// A level written the current way: every setting in micro chunks.
std::vector<uint8_t> MicroChunkLevel() {
    Micro info, elem, conf, note, cusx, grpx;
    info.V16(0x41, 4).V16(0x42, 3).V16(0x43, 250).V32(0x81, 0x1234).V8(0x05, 1);
    elem.Element(80).V8(0x07, 2).Element(11).List(0xC1, 9, 1).Element(680).List(0xC1, 2, 360);
    conf.Element(80).V8(0x01, 3).Element(80).V16(0x41, 81);
    note.Element(621).V8(0x01, 10).V8(0x02, 5).Text(0xC1, "hello");
    cusx.Element(361).Text(0xC1, "rock").V32(0x81, 0x10).V16(0x4E, 20).V8(0x09, 2);
    cusx.Page(0).V8(0x02, 1).V32(0x81, 0x80000009).Page(1).V16(0x44, 99).List(0xC1, 9, 300);
    grpx.Element(624).Text(0xC1, "gems!").V8(0x02, 3).List(0xC2, 3, 360);
    LevelFileBuilder f;
    f.Container()
        .Chunk("VERS", VersBody(3, 0, 0, 0, 3, 2, 3, 0))
        .Chunk("NAME", NameBody("Micro"))
        .Chunk("INFO", info.b.bytes)
        .Chunk("ELEM", elem.b.bytes)
        .Chunk("CONF", conf.b.bytes)
        .Chunk("NOTE", note.b.bytes)
        .Chunk("CUSX", cusx.b.bytes)
        .Chunk("GRPX", grpx.b.bytes)
        .Chunk("BODY", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    return f.bytes;
}

// The same chunks with numbers no level should hold: page counts beyond
// the 33 pages, page markers beyond page 32, a missing page count, element
// numbers that are no custom, group or envelope element, lists longer than
// their records, a playfield wider than 128 (in an old game version, so
// that the version fixes run over all of it).
std::vector<uint8_t> HostileMicroChunkLevel() {
    Micro info, elem, note, cusx, cusxMissing, cusxPlain, grpx;
    info.V16(0x41, 300).V16(0x42, 2).V8(0x01, 255);
    elem.Element(900).V16(0x41, 7).Element(680).List(0xC1, 40, 700).Element(11).List(0xC1, 20 * 9, 1);
    note.Element(656).V8(0x01, 255).Text(0xC1, std::string(700, 'x'));
    cusx.Element(360).V8(0x09, 200);
    for (int page : {0, 40, 255, 32, 33, 1}) cusx.Page(page).V8(0x02, 1).V16(0x44, static_cast<uint16_t>(page));
    cusxMissing.Element(362).V16(0x4E, 20);
    cusxPlain.Element(0).V8(0x09, 34).Page(33).V8(0x0C, 1);
    grpx.Element(655).List(0xC2, 40, 360).V8(0x02, 200);
    LevelFileBuilder f;
    f.Container()
        .Chunk("VERS", VersBody(3, 0, 0, 0, 2, 0, 1, 0))
        .Chunk("INFO", info.b.bytes)
        .Chunk("ELEM", elem.b.bytes)
        .Chunk("NOTE", note.b.bytes)
        .Chunk("CUSX", cusx.b.bytes)
        .Chunk("CUSX", cusxMissing.b.bytes)
        .Chunk("CUSX", cusxPlain.b.bytes)
        .Chunk("GRPX", grpx.b.bytes)
        .Chunk("BODY", std::vector<uint8_t>(600, 1));
    return f.bytes;
}

std::vector<Seed> Seeds() {
    std::vector<Seed> seeds;
    LevelFileBuilder a;
    a.Container()
        .Chunk("VERS", VersBody(3, 0, 0, 0, 3, 2, 3, 0))
        .Chunk("DATE", DateBody(2024, 5, 17))
        .Chunk("NAME", NameBody("Rock Garden"))
        .Chunk("AUTH", NameBody("Someone"))
        .Chunk("INFO", {0x41, 0x00, 0x04, 0x42, 0x00, 0x03})
        .Chunk("BODY", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    seeds.push_back({a.bytes, 4, 3, false});
    LevelFileBuilder b;
    b.Container().Chunk("BODY", {0x03, 0x20, 0x00, 0x05, 0x01, 0x2C, 0x00, 0x08}).Chunk("NOTE", {0x02, 0x6C, 1, 2});
    seeds.push_back({b.bytes, 2, 2, true});
    LevelFileBuilder c;
    c.TextHeader("1.4").Chunk("NAME", NameBody("old")).Chunk("CUS3", {0, 1, 2}).Chunk("BODY", {7, 9});
    seeds.push_back({c.bytes, 2, 1, false});
    LevelFileBuilder d;
    d.TextHeader("1.0").Raw(std::vector<uint8_t>(80, 1)).Raw({3, 4, 5, 6});
    seeds.push_back({d.bytes, 2, 2, false});
    // A caller whose level claims the largest field a file can give.
    seeds.push_back({a.bytes, 65535, 65535, false});
    seeds.push_back({b.bytes, 200, 3, true});
    // Older levels: the fixed-layout chunks after a text header, and a 1.1
    // file (80-byte header, then the 3 x 2 playfield).
    std::vector<uint8_t> head(80, 0);
    head[0] = 3;
    head[1] = 2;
    std::vector<uint8_t> cnt2(160, 0), cus3(2 + 134, 0), cus4(96 + 48, 0), grp1(74, 0);
    cnt2[1] = 11;
    cnt2[2] = 2;
    cus3[1] = 1;
    cus3[2] = 1;
    cus3[3] = 104;  // custom element 360
    cus4[1] = 144;
    cus4[0] = 1;     // custom element 400
    cus4[42] = 1;    // one change page
    grp1[0] = 2;
    grp1[1] = 112;  // group element 624
    grp1[34] = 3;   // members
    LevelFileBuilder e;
    e.TextHeader("1.4")
        .Chunk("HEAD", head)
        .Chunk("BODY", {1, 2, 3, 4, 5, 6})
        .Chunk("CONT", std::vector<uint8_t>(76, 1))
        .Chunk("CNT2", cnt2)
        .Chunk("CNT3", {0x02, 0x6C, 0, 2, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'})
        .Chunk("CUS1", {0, 1, 1, 104, 0, 0, 0, 1})
        .Chunk("CUS2", {0, 1, 1, 104, 0, 8})
        .Chunk("CUS3", cus3)
        .Chunk("CUS4", cus4)
        .Chunk("GRP1", grp1);
    seeds.push_back({e.bytes, 3, 2, false});
    LevelFileBuilder g;
    g.TextHeader("1.1").Raw(head).Raw({1, 2, 3, 4, 5, 6});
    seeds.push_back({g.bytes, 3, 2, false});
    seeds.push_back({MicroChunkLevel(), 4, 3, false, true});
    seeds.push_back({HostileMicroChunkLevel(), 4, 3, false});
    return seeds;
}

void Mutate(std::vector<uint8_t>& bytes, std::mt19937& rng) {
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % (n ? n : 1)); };
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits; ++i) {
        switch (rng() % 7) {
            case 0:  // flip a byte
                if (!bytes.empty()) bytes[pick(bytes.size())] ^= static_cast<uint8_t>(1 + rng() % 255);
                break;
            case 1:  // insert bytes
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size() + 1)), 1 + rng() % 6,
                             static_cast<uint8_t>(rng()));
                break;
            case 2:  // delete bytes
                if (!bytes.empty()) {
                    size_t at = pick(bytes.size());
                    size_t n = std::min(bytes.size() - at, static_cast<size_t>(1 + rng() % 6));
                    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
                }
                break;
            case 3:  // truncate
                bytes.resize(pick(bytes.size() + 1));
                break;
            case 4: {  // an extreme 32-bit value, often over a size word
                static const uint32_t extremes[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF, 0x10000};
                uint32_t v = extremes[rng() % 7];
                if (bytes.size() >= 4) {
                    size_t at = pick(bytes.size() - 3);
                    for (int k = 0; k < 4; ++k) bytes[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (24 - 8 * k));
                }
                break;
            }
            case 5: {  // a known chunk name at a random place
                static const char* names[] = {"VERS", "DATE", "HEAD", "NAME", "AUTH", "BODY", "CNT2", "QRX1",
                                              "CAVE", "INFO", "ELEM", "CONF", "NOTE", "CUSX", "GRPX"};
                const char* name = names[rng() % std::size(names)];
                if (bytes.size() >= 4) {
                    size_t at = pick(bytes.size() - 3);
                    std::copy(name, name + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
                }
                break;
            }
            default: {  // duplicate a slice
                if (bytes.size() > 2) {
                    size_t at = pick(bytes.size());
                    size_t n = std::min(bytes.size() - at, static_cast<size_t>(1 + rng() % 40));
                    std::vector<uint8_t> slice(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size() + 1)), slice.begin(),
                                 slice.end());
                }
                break;
            }
        }
    }
}
}  // namespace

TEST(LevelReaderMutation, SeededMutationsAreReportedNeverFatal) {
    LineLog log;
    MessageLog* previous = SetMessageLog(&log);
    // Every custom element with its one default change page, as the
    // program's callers leave the table before a load.
    InitLevel(level, element_info);
    const std::vector<Seed> seeds = Seeds();
    // The seeds themselves read to the end (the 1.0/1.1 files excepted),
    // so that the mutations start from files that reach every chunk.
    for (size_t i = 0; i < seeds.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "seed " << i);
        ClearLevelRecord(level);
        level.fieldx = seeds[i].fieldx;
        level.fieldy = seeds[i].fieldy;
        level.encoding_16bit_field = seeds[i].wide ? 1 : 0;
        log.lines.clear();
        bool loaded = LoadLevelFromMemory(level, element_info, seeds[i].bytes, "m.level");
        EXPECT_EQ(loaded, LoadedChunkNames != "no chunks (old style level)") << LoadedChunkNames;
        if (seeds[i].quiet) {
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        }
        for (const std::string& line : log.lines) EXPECT_EQ(line.find("Load exception"), std::string::npos) << line;
    }
    std::mt19937 rng(20240517u);
    constexpr int Mutations = 4000;
    int trueResults = 0;
    for (int i = 0; i < Mutations; ++i) {
        const Seed& seed = seeds[static_cast<size_t>(i) % seeds.size()];
        std::vector<uint8_t> bytes = seed.bytes;
        Mutate(bytes, rng);
        ClearLevelRecord(level);
        level.fieldx = seed.fieldx;
        level.fieldy = seed.fieldy;
        level.encoding_16bit_field = seed.wide ? 1 : 0;
        level.file_version = CurrentFileVersion;
        log.lines.clear();
        bool result = LoadLevelFromMemory(level, element_info, bytes, "m.level");
        SCOPED_TRACE(i);
        for (const std::string& line : log.lines) {
            ASSERT_TRUE(line.rfind("ERROR: ", 0) == 0 || line.rfind("WARNING: ", 0) == 0) << line;
            if (result) {
                ASSERT_EQ(line.find("Load exception"), std::string::npos) << line;
            }
        }
        if (!level.no_valid_file) {  // a rejected file leaves the caller's level as it was
            ASSERT_LE(int32_t{level.fieldx}, MAX_LEV_FIELDX);
            ASSERT_LE(int32_t{level.fieldy}, MAX_LEV_FIELDY);
        }
        // Whatever the page counts and markers were, every custom element
        // keeps 1..33 pages and a current page among them, in its own table.
        for (int e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
            const ElementInfo& r = element_info[e];
            ASSERT_GE(int{r.num_change_pages}, 1) << e;
            ASSERT_LE(int{r.num_change_pages}, NUM_CHANGE_PAGE_SLOTS) << e;
            ASSERT_LT(int{r.current_change_page}, int{r.num_change_pages}) << e;
            const uint32_t token = r.change;
            ASSERT_EQ(ResolveChangePage(token), &element_info[e].change_page[token & 0xFFu]) << e;
        }
        trueResults += result;
    }
    // The mutations keep a fair share of files readable to the end.
    EXPECT_GT(trueResults, Mutations / 20);
    ClearLevelRecord(level);
    for (ElementInfo& r : element_info) ClearElementRecord(r);
    for (ElementInfo& r : WorkElements) ClearElementRecord(r);
    SetMessageLog(previous);
}
