// InitLevel, ClearElement and ResetChangePage write their defaults straight
// into the records, from the configuration lists worked out once. These
// tests hold them against the straightforward form they replace, kept
// below as the reference: a copy of the earlier code (every list run
// through the working records with the generic default filler, and the
// records copied in and back), from many starting states: fresh records,
// loaded example levels, the benchmark level, and records with odd values
// in every byte. Records are compared byte for byte, their string fields by
// text. The reference must not change with the code it checks: it states
// the defaults the way the lists define them, and a copy that followed the
// code's changes would agree with any fault they brought.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "level/change_page_ref.h"
#include "level/config_lists.h"
#include "level/element_properties.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"
#include "level/level_writer.h"
#include "level/micro_chunks.h"
#include "level/version_numbers.h"
#include "micro_test_support.h"

using namespace micro_test;

namespace reference {

void SetTargetString(const LevelFileConfigInfo& e, std::string_view text) {
    uint8_t* p = ConfFieldAddress(e.target);
    StrHandle h;
    std::memcpy(&h, p, sizeof h);
    h = ReplaceString(h, text);
    std::memcpy(p, &h, sizeof h);
}

void ApplyConfigDefaults(const LevelFileConfigInfo* list, int high) {
    for (int i = 0; i < high && list[i].value_type != TYPE_END; ++i) {
        const LevelFileConfigInfo& e = list[i];
        const int32_t def = static_cast<int32_t>(e.default_value);
        if ((e.conf_id & CONF_MASK_SIZE_CLASS) == CONF_VALUE_BYTES) {
            WriteConfCount(e.count_target, e.default_count);
            if (e.value_type == TYPE_STRING) {
                reference::SetTargetString(e, ConfDefaultTextOf(e));
            } else if (e.value_type == TYPE_ELEMENT_LIST || e.value_type == TYPE_CONTENT_LIST) {
                uint8_t* p = ConfFieldAddress(e.target);
                const int n = e.max_count * (e.value_type == TYPE_CONTENT_LIST ? 9 : 1);
                for (int k = 0; k < n; ++k) std::memcpy(p + 4 * k, &def, 4);
            }
        } else if (e.value_type == TYPE_BOOLEAN) {
            ConfFieldAddress(e.target)[0] = def != 0 ? 1 : 0;
        } else {
            std::memcpy(ConfFieldAddress(e.target), &def, std::min<size_t>(4, e.target.size));
        }
    }
}

void SetNumChangePages(ElementInfo& element, int32_t n) {
    element.num_change_pages = static_cast<int8_t>(std::clamp(n, 1, MaxChangePageCount));
    if (element.num_change_pages <= element.current_change_page)
        element.current_change_page = element.num_change_pages - 1;
    if (element.current_change_page < 0) element.current_change_page = 0;
    element.change = MakeChangePageToken(&element, element.current_change_page);
}

void ResetChangePage(ElementChangeInfo& page) {
    WorkChangePage = page;
    reference::ApplyConfigDefaults(ConfigList_CUSX_Change, ConfigList_CUSX_Change_High);
    page = WorkChangePage;
    std::memset(page.has_event, 0, sizeof page.has_event);
}

void UpdateElementDescription(ElementInfo& r) {
    std::string_view custom = StrView(r.custom_description), editor = StrView(r.editor_description);
    std::string_view text = (custom.empty() ? editor : custom).substr(0, MAX_ELEMENT_NAME_LEN);
    r.description = ReplaceString(r.description, text);
}

void ClearElement(LevelInfo& level, ElemInfoArr& elements, int32_t e) {
    if (!IsValidElement(e)) return;
    ElementInfo& r = elements[e];
    const bool custom = IsCustomElement(e), group = IsGroupElement(e), internal = IsInternalElement(e);
    if (IsEnvelopeElement(e)) {
        reference::ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
        AssignEnvelope(level.envelope[e - EL_ENVELOPE_FIRST], WorkEnvelope);
    }
    if (custom || group || internal) {
        ConfElementScope onElement(r);
        reference::ApplyConfigDefaults(ConfigList_CUSX, ConfigList_CUSX_High);
    }
    reference::SetNumChangePages(r, 1);
    reference::ResetChangePage(r.change_page[r.current_change_page]);
    if (custom || group) {
        r.custom_description = ReplaceString(r.custom_description, "");
        std::string name = custom ? "custom element " + std::to_string(e - 359) : "group element " + std::to_string(e - 623);
        r.editor_description = ReplaceString(r.editor_description, name);
        reference::UpdateElementDescription(r);
        r.modified_settings = 0;
    }
    if (custom || internal) {
        r.access_type = 0;
        r.access_layer = 0;
        r.access_protected = 0;
        r.walk_to_action = 0;
        r.smash_targets = 0;
        r.deadliness = 0;
        r.can_explode_by_fire = 0;
        r.can_explode_smashed = 0;
        r.can_explode_impact = 0;
        r.current_change_page = 0;
    }
    if (group || internal) {
        WorkGroup = r.group;
        reference::ApplyConfigDefaults(ConfigList_GRPX, ConfigList_GRPX_High);
        r.group = WorkGroup;
    }
}

void InitLevel(LevelInfo& level, ElemInfoArr& elements) {
    InitStaticProperties(elements, StaticPropertyLists());
    AssignLevel(WorkLevel, level);
    reference::ApplyConfigDefaults(ConfigList_INFO, ConfigList_INFO_High);
    reference::ApplyConfigDefaults(ConfigList_ELEM, ConfigList_ELEM_High);
    AssignLevel(level, WorkLevel);
    level.file_version = CurrentFileVersion;
    level.game_version = CurrentGameVersion;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    level.creation_date = DateInfo{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    level.encoding_16bit_field = level.encoding_16bit_yamyam = level.encoding_16bit_amoeba = 1;
    for (int x = 0; x < MAX_LEV_FIELDX; ++x)
        for (int y = 0; y < MAX_LEV_FIELDY; ++y) level.field[x][y] = EL_DEFAULT_FILL;
    level.name = ReplaceString(level.name, "nameless level");
    level.author = ReplaceString(level.author, "anonymous");
    level.field[0][0] = 80;
    level.field[63][31] = 7;
    for (int32_t e = EL_CUSTOM_FIRST; e < NUM_FILE_ELEMENTS; ++e) reference::ClearElement(level, elements, e);
    level.no_valid_file = 0;
    level.changed = 0;
}

}  // namespace reference

namespace {

// A stretch of memory the routines may change, with the offsets of its
// string fields.
struct Region {
    const char* name;
    void* at;
    size_t size;
    std::vector<size_t> strings;
};

std::vector<size_t> LevelStrings() {
    std::vector<size_t> s = {offsetof(LevelInfo, name), offsetof(LevelInfo, author)};
    for (size_t i = 0; i < NUM_ENVELOPES; ++i)
        s.push_back(offsetof(LevelInfo, envelope) + i * sizeof(EnvelopeInfo) + offsetof(EnvelopeInfo, text));
    return s;
}

std::vector<size_t> ElementStrings(size_t count) {
    std::vector<size_t> s;
    for (size_t i = 0; i < count; ++i)
        for (size_t f : {offsetof(ElementInfo, editor_description), offsetof(ElementInfo, custom_description),
                         offsetof(ElementInfo, description)})
            s.push_back(i * sizeof(ElementInfo) + f);
    return s;
}

// Everything InitLevel and ClearElement may touch: the level and table
// they are given, the program's own ones, and the working records.
std::vector<Region> Regions(LevelInfo& lvl, ElemInfoArr& elems) {
    std::vector<Region> r = {
        {"level", &lvl, sizeof lvl, LevelStrings()},
        {"elements", &elems, sizeof elems, ElementStrings(NUM_ELEMENT_ENTRIES)},
        {"WorkElement", &WorkElement, sizeof WorkElement, ElementStrings(1)},
        {"WorkEnvelope", &WorkEnvelope, sizeof WorkEnvelope, {offsetof(EnvelopeInfo, text)}},
        {"WorkChangePage", &WorkChangePage, sizeof WorkChangePage, {}},
        {"WorkGroup", &WorkGroup, sizeof WorkGroup, {}},
        {"WorkChangeEvents", WorkChangeEvents, sizeof WorkChangeEvents, {}},
        {"WorkChangePageNumber", &WorkChangePageNumber, sizeof WorkChangePageNumber, {}},
        {"WorkStringLength", &WorkStringLength, sizeof WorkStringLength, {}},
    };
    if (&lvl != &level) r.push_back({"program level", &level, sizeof level, LevelStrings()});
    if (&elems != &element_info)
        r.push_back({"program elements", &element_info, sizeof element_info, ElementStrings(NUM_ELEMENT_ENTRIES)});
    return r;
}

// The bytes of the regions, string fields zeroed, and the strings' texts;
// and which string fields share a string (the first field with the same
// one) and how many holders each string has. Sharing shows: a stream can
// read into a string's characters in place.
struct State {
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<std::vector<std::string>> texts;
    std::vector<std::pair<size_t, uint32_t>> sharing;
};

State Capture(const std::vector<Region>& regions) {
    State s;
    std::map<StrHandle, size_t> first;
    for (const Region& r : regions) {
        const uint8_t* p = static_cast<const uint8_t*>(r.at);
        std::vector<uint8_t> b(p, p + r.size);
        std::vector<std::string> t;
        for (size_t off : r.strings) {
            StrHandle h;
            std::memcpy(&h, p + off, sizeof h);
            t.push_back(StrToStd(h));
            std::memset(&b[off], 0, sizeof h);
            const size_t field = s.sharing.size();
            s.sharing.push_back({h == 0 ? field : first.try_emplace(h, field).first->second, StrRefCount(h)});
        }
        s.bytes.push_back(std::move(b));
        s.texts.push_back(std::move(t));
    }
    return s;
}

// Where two states differ first, or "" when they are the same.
std::string FirstDifference(const std::vector<Region>& regions, const State& a, const State& b) {
    for (size_t i = 0; i < regions.size(); ++i) {
        auto [pa, pb] = std::mismatch(a.bytes[i].begin(), a.bytes[i].end(), b.bytes[i].begin());
        if (pa != a.bytes[i].end()) {
            size_t off = static_cast<size_t>(pa - a.bytes[i].begin());
            return std::string(regions[i].name) + " byte " + std::to_string(off) + ": " + std::to_string(*pa) +
                   " / " + std::to_string(*pb);
        }
        for (size_t k = 0; k < a.texts[i].size(); ++k)
            if (a.texts[i][k] != b.texts[i][k])
                return std::string(regions[i].name) + " string at " + std::to_string(regions[i].strings[k]) + ": '" +
                       a.texts[i][k] + "' / '" + b.texts[i][k] + "'";
    }
    for (size_t f = 0; f < a.sharing.size(); ++f)
        if (a.sharing[f] != b.sharing[f])
            return "string field " + std::to_string(f) + ": shared with field " + std::to_string(a.sharing[f].first) +
                   " / " + std::to_string(b.sharing[f].first) + ", holders " + std::to_string(a.sharing[f].second) +
                   " / " + std::to_string(b.sharing[f].second);
    return "";
}

// References the tests hold to some strings of the records, as a script's
// variables would.
std::vector<StrHandle>& OutsideHolders() {
    static std::vector<StrHandle> held;
    return held;
}

// Releases the strings of the regions and sets byte i of each region to
// i * mul + add; string fields get texts of their own (from text(n), n
// counting the fields), some sharing one string, some held outside the
// records too.
void FillRegions(const std::vector<Region>& regions, uint8_t mul, uint8_t add,
                 const std::function<std::string(size_t)>& text) {
    for (StrHandle h : OutsideHolders()) StrRelease(h);
    OutsideHolders().clear();
    size_t n = 0;
    for (const Region& r : regions) {
        uint8_t* p = static_cast<uint8_t*>(r.at);
        for (size_t off : r.strings) {
            StrHandle h;
            std::memcpy(&h, p + off, sizeof h);
            StrRelease(h);
        }
        if (mul == 0) {
            std::memset(p, add, r.size);
        } else {
            uint8_t b = add;
            for (size_t i = 0; i < r.size; ++i, b = static_cast<uint8_t>(b + mul)) p[i] = b;
        }
        StrHandle previous = 0;
        for (size_t off : r.strings) {
            StrHandle h;
            if (n % 7 == 3 && previous != 0) {
                h = previous;  // the same string in two fields
                StrAddRef(h);
            } else {
                h = StrCreate(text(n));
            }
            if (n % 11 == 5 && h != 0) {
                StrAddRef(h);
                OutsideHolders().push_back(h);
            }
            std::memcpy(p + off, &h, sizeof h);
            previous = h;
            ++n;
        }
    }
}

// The working records and the shared description text in a fixed state.
void ResetWorkingRecords(LevelInfo& lvl, ElemInfoArr& elems, const std::string& defaultText) {
    std::vector<Region> all = Regions(lvl, elems);
    std::vector<Region> working(all.begin() + 2, all.begin() + 9);
    FillRegions(working, 37, 11, [](size_t n) { return "work " + std::to_string(n); });
    SetDefaultDescriptionText(defaultText);
}

// Odd values in every byte; texts that are, some of them, already the
// names ClearElement gives, some longer than a description holds.
void OddState(LevelInfo& lvl, ElemInfoArr& elems, uint8_t seed) {
    FillRegions(Regions(lvl, elems), 131, seed, [](size_t n) -> std::string {
                    const size_t element = n / 3;
                    switch (n % 5) {
                        case 0: return "custom element " + std::to_string(element >= 359 ? element - 359 : 1);
                        case 1: return "group element " + std::to_string(element >= 623 ? element - 623 : 1);
                        case 2: return "";
                        case 3: return std::string(40, static_cast<char>('a' + n % 26));
                        default: return "odd " + std::to_string(n);
                    }
                });
}

// Every byte zero, every string empty.
void ZeroState(LevelInfo& lvl, ElemInfoArr& elems) {
    FillRegions(Regions(lvl, elems), 0, 0, [](size_t) { return std::string(); });
}

// The benchmark level: a 128 x 128 field of changing cells, as bytes.
std::vector<uint8_t> MakeBenchLevelBytes() {
    OwnLevel lvl;
    OwnElements elems;
    InitLevel(*lvl, *elems);
    lvl->name = ReplaceString(lvl->name, "Benchmark field");
    lvl->author = ReplaceString(lvl->author, "Quillmark bench");
    lvl->fieldx = MAX_LEV_FIELDX;
    lvl->fieldy = MAX_LEV_FIELDY;
    for (int x = 0; x < MAX_LEV_FIELDX; ++x)
        for (int y = 0; y < MAX_LEV_FIELDY; ++y) {
            int v = (31 * x + 17 * y + x * y) % 100;
            lvl->field[x][y] = static_cast<uint16_t>(v == 5 || v == 8 ? 1 : v);
        }
    return BuildLevelFileBytes(*lvl);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A named starting state of the level and table.
struct Start {
    std::string name;
    std::function<void(LevelInfo&, ElemInfoArr&)> make;
};

const std::vector<uint8_t>& BenchLevelBytes() {
    static const std::vector<uint8_t> bytes = MakeBenchLevelBytes();
    return bytes;
}

std::vector<Start> AllStarts() {
    std::vector<Start> s;
    s.push_back({"fresh", [](LevelInfo&, ElemInfoArr&) {}});
    s.push_back({"blank level", [](LevelInfo& l, ElemInfoArr& e) { InitLevel(l, e); }});
    for (const char* file : {"000.level", "001.level", "002.level"}) {
        std::vector<uint8_t> bytes = FileBytes(std::string(QM_SOURCE_DIR) + "/examples/levels/" + file);
        s.push_back({std::string("example ") + file, [bytes](LevelInfo& l, ElemInfoArr& e) {
                         InitLevel(l, e);
                         ASSERT_TRUE(LoadLevelFromMemory(l, e, bytes, "example.level"));
                     }});
    }
    s.push_back({"bench level", [](LevelInfo& l, ElemInfoArr& e) {
                     InitLevel(l, e);
                     ASSERT_TRUE(LoadLevelFromMemory(l, e, BenchLevelBytes(), "bench.level"));
                 }});
    for (uint8_t seed : {0x00, 0x5A, 0xFF})
        s.push_back({"odd values " + std::to_string(seed), [seed](LevelInfo& l, ElemInfoArr& e) { OddState(l, e, seed); }});
    return s;
}

// Fewer states, for the many single calls and the other tables.
std::vector<Start> FewStarts() {
    return {{"bench level", [](LevelInfo& l, ElemInfoArr& e) {
                 InitLevel(l, e);
                 ASSERT_TRUE(LoadLevelFromMemory(l, e, BenchLevelBytes(), "bench.level"));
             }},
            {"odd values", [](LevelInfo& l, ElemInfoArr& e) { OddState(l, e, 0x5A); }}};
}
std::vector<Start> OddStart() { return {FewStarts()[1]}; }

class LevelDefaultsReference : public LoggedTest {
protected:
    // Runs `run` and `reference` from the same starting state of lvl and
    // elems (and of the working records, with each shared description
    // text) and expects the same records afterwards.
    void TearDown() override {
        SetDefaultDescriptionText("");
        ZeroState(level, element_info);
        InitLevel(level, element_info);
        LoggedTest::TearDown();
    }

    void ExpectSame(LevelInfo& lvl, ElemInfoArr& elems, const std::function<void()>& run,
                    const std::function<void()>& ref, const std::vector<Start>& starts = AllStarts()) {
        const std::vector<Region> regions = Regions(lvl, elems);
        for (const Start& start : starts) {
            for (const std::string& defaultText : {std::string(), std::string("last saved one")}) {
                auto prepare = [&] {
                    ZeroState(lvl, elems);
                    ResetWorkingRecords(lvl, elems, "");
                    start.make(lvl, elems);
                    ResetWorkingRecords(lvl, elems, defaultText);
                };
                prepare();
                ref();
                const State expected = Capture(regions);
                prepare();
                run();
                const State got = Capture(regions);
                EXPECT_EQ(FirstDifference(regions, expected, got), "")
                    << start.name << ", shared description '" << defaultText << "'";
            }
        }
    }
};

// Element numbers of every kind and the edges between them.
constexpr int32_t ClearedNumbers[] = {-1,  0,   100, 359, 360, 400, 615, 616, 619, 620, 623, 624,
                                      655, 656, 731, 732, 837, 838, 869, 870, 871, INT32_MIN};

}  // namespace

TEST_F(LevelDefaultsReference, InitLevelOnTheProgramsRecords) {
    ExpectSame(level, element_info, [] { InitLevel(level, element_info); },
               [] { reference::InitLevel(level, element_info); });
}

TEST_F(LevelDefaultsReference, InitLevelOnRecordsOfItsOwn) {
    OwnLevel lvl;
    OwnElements elems;
    ExpectSame(*lvl, *elems, [&] { InitLevel(*lvl, *elems); }, [&] { reference::InitLevel(*lvl, *elems); },
               FewStarts());
    // The same table registered, as a script's own table is: its records get page tokens.
    const uint32_t id = RegisterElementTable(*elems, NUM_ELEMENT_ENTRIES);
    ASSERT_NE(id, 0u);
    ExpectSame(*lvl, *elems, [&] { InitLevel(*lvl, *elems); }, [&] { reference::InitLevel(*lvl, *elems); },
               FewStarts());
    EXPECT_EQ((*elems)[400].change, id << 24 | 400u << 8);
    UnregisterElementTable(id);
}

TEST_F(LevelDefaultsReference, InitLevelOnTheReadersTable) {
    ExpectSame(WorkLevel, WorkElements, [] { InitLevel(WorkLevel, WorkElements); },
               [] { reference::InitLevel(WorkLevel, WorkElements); }, FewStarts());
}

TEST_F(LevelDefaultsReference, ClearElementOfEveryKind) {
    OwnLevel lvl;
    ExpectSame(*lvl, element_info,
               [&] {
                   for (int32_t e : ClearedNumbers) ClearElement(*lvl, element_info, e);
               },
               [&] {
                   for (int32_t e : ClearedNumbers) reference::ClearElement(*lvl, element_info, e);
               },
               FewStarts());
    // One at a time, so that each leaves its own traces in the working records.
    for (int32_t e : ClearedNumbers)
        ExpectSame(*lvl, element_info, [&] { ClearElement(*lvl, element_info, e); },
                   [&] { reference::ClearElement(*lvl, element_info, e); }, OddStart());
}

TEST_F(LevelDefaultsReference, ResetChangePageOfAnyPage) {
    for (ElementChangeInfo* page : {&element_info[400].change_page[0], &element_info[12].change_page[32], &WorkChangePage}) {
        SCOPED_TRACE(page == &WorkChangePage ? "WorkChangePage" : "a page of element_info");
        ExpectSame(level, element_info, [page] { ResetChangePage(*page); }, [page] { reference::ResetChangePage(*page); },
                   OddStart());
    }
}

// The change page tokens of a run of records: one table holds them all,
// or MakeChangePageToken decides for each.
TEST(ChangePageTokens, ConsecutiveWhereOneTableHoldsTheRun) {
    EXPECT_EQ(ConsecutiveChangePageTokens(&element_info[360], 372), MakeChangePageToken(&element_info[360], 0));
    EXPECT_EQ(ConsecutiveChangePageTokens(&element_info[0], NUM_ELEMENT_ENTRIES), 1u << 24);
    EXPECT_EQ(ConsecutiveChangePageTokens(&element_info[800], 72), 0u);  // runs past the table
    EXPECT_EQ(ConsecutiveChangePageTokens(&WorkElement, 1), MakeChangePageToken(&WorkElement, 0));
    EXPECT_EQ(ConsecutiveChangePageTokens(nullptr, 1), 0u);
    EXPECT_EQ(ConsecutiveChangePageTokens(&element_info[0], 0), 0u);

    OwnElements elems;
    ElementInfo* run = &(*elems)[360];
    EXPECT_EQ(ConsecutiveChangePageTokens(run, 372), 0u);  // no table
    // A table registered after the whole one takes none of its records.
    uint32_t whole = RegisterElementTable(*elems, NUM_ELEMENT_ENTRIES);
    uint32_t inner = RegisterElementTable(&(*elems)[500], 10);
    ASSERT_LT(whole, inner);
    EXPECT_EQ(ConsecutiveChangePageTokens(run, 372), whole << 24 | 360u << 8);
    UnregisterElementTable(whole);
    UnregisterElementTable(inner);
    // Registered before it, it is the first table for records 500..509.
    inner = RegisterElementTable(&(*elems)[500], 10);
    whole = RegisterElementTable(*elems, NUM_ELEMENT_ENTRIES);
    ASSERT_LT(inner, whole);
    EXPECT_EQ(ConsecutiveChangePageTokens(run, 372), 0u);
    EXPECT_EQ(MakeChangePageToken(&(*elems)[505], 0), inner << 24 | 5u << 8);
    EXPECT_EQ(ConsecutiveChangePageTokens(&(*elems)[600], 100), whole << 24 | 600u << 8);
    UnregisterElementTable(inner);
    UnregisterElementTable(whole);
}
