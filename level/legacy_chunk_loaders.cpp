// Loaders of the fixed-layout chunks that older game versions wrote in
// place of micro chunks: the level header HEAD (also the header of version
// 1.0 and 1.1 files, which have no chunk structure), the contents CONT,
// CNT2 and CNT3 (envelope text), the custom element settings CUS1..CUS4
// and the group element GRP1. The writer never produces these chunks.
//
// Every number is big endian; element numbers go through MapLevelElement
// unless noted. A "flag" byte is true when it is not zero; "= 1" fields are
// true only for the byte 1. Element settings go into the table the reader
// fills (LoaderElements: WorkElements, or the caller's table when it reads
// in place). All messages are level 0.
//
// A level file is untrusted. Every loader keeps to its chunk body: a body
// too short for the fixed part it must read is skipped whole, and the
// loader returns a size other than the chunk's so that the reader reports
// the wrong size and goes on with the next chunk. Bytes that a layout
// marks as unused are read, not skipped, so that a file cut short inside
// a chunk always ends in "Read past end of file".
#include <algorithm>
#include <string>

#include "level/change_page_ref.h"
#include "level/chunk_loaders.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"
#include "level/read_problems.h"
#include "level/version_numbers.h"

namespace {
std::string Num(int64_t v) { return std::to_string(v); }

// Fixed parts of the chunk layouts.
constexpr int64_t ContHeaderSize = 4;       // CONT: unused, count, 2 unused
constexpr int64_t Cnt3HeaderSize = 16;      // CNT3: element, length, sizes, 10 unused
constexpr int64_t CountSize = 2;            // CUS1..CUS3: 16-bit entry count
constexpr int64_t Cus1EntrySize = 6;
constexpr int64_t Cus2EntrySize = 4;
constexpr int64_t Cus3EntrySize = 134;
constexpr int64_t Cus4PageCountEnd = 43;    // CUS4 bytes up to and with the page count
constexpr int64_t Cus4FixedSize = 96;
constexpr int64_t Cus4PageSize = 48;
constexpr int64_t Grp1Size = 74;
constexpr int64_t ElementNumberSize = 2;
constexpr int DescriptionBytes = 32;        // descriptions are stored in 32 bytes
constexpr int CellsPerContent = 9;
// trigger_page is a 32-bit set of pages; the byte 255 means every page.
constexpr uint8_t AllTriggerPages = 255;
constexpr int TriggerPageBits = 32;

// Drops the rest of a chunk body the way the reader skips unknown chunks:
// up to the end of the file at most, without an error.
void SkipRest(TByteFile& f, int64_t n) {
    while (n > 0 && !f.Eof()) {
        uint32_t step = n > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
        SkipBytes(f, step);
        n -= step;
    }
}

// Reads and drops unused bytes inside a layout; raises at the end of the file.
void DropBytes(TByteFile& f, int n) {
    for (int i = 0; i < n; ++i) ReadFileByte(f);
}

uint8_t ReadFlag(TByteFile& f) { return Read8(f) != 0 ? 1 : 0; }
uint8_t ReadFlagIsOne(TByteFile& f) { return Read8(f) == 1 ? 1 : 0; }
int32_t ReadElement16(TByteFile& f) { return MapLevelElement(Read16BE(f)); }

// A 32-byte text field: the characters before the first zero byte.
StrHandle ReadDescription(TByteFile& f, StrHandle old) {
    std::string text;
    bool ended = false;
    for (int i = 0; i < DescriptionBytes; ++i) {
        uint8_t c = ReadFileByte(f);
        if (c == 0) ended = true;
        if (!ended) text.push_back(static_cast<char>(c));
    }
    return ReplaceString(old, text);
}

// Contents are stored row by row: for y, then for x, cell e[x][y].
void ReadContent16(TByteFile& f, TContent& c) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) c.e[x][y] = ReadElement16(f);
}
void ReadContent8Mapped(TByteFile& f, TContent& c) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) c.e[x][y] = MapLevelElement(Read8(f));
}
void ReadContent8Raw(TByteFile& f, TContent& c) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) c.e[x][y] = Read8(f);
}

// has_event[first + i] := true for every set bit i of bits; clear bits
// change nothing.
void SetEventBits(ElementChangeInfo& page, uint32_t bits, int first, int count) {
    for (int i = 0; i < count && first + i < NUM_CHANGE_EVENTS; ++i)
        if (bits >> i & 1u) page.has_event[first + i] = 1;
}

void InvalidCustomElement(int32_t e) {
    ReportLevelProblem(LevelProblem::InvalidElement, "ERROR: invalid custom element number " + Num(e));
}

// Fields "set through change" go to the page that the element's change
// token names. When the reader works on WorkElements, the token may still
// name a page of the caller's table (the copy-in copies it unchanged): the
// page written is always the element's own page with that index, so the
// copy back keeps what was read. An element without a
// current page (a token that names nothing) gets a warning and its change
// settings are read into a scratch page and dropped.
ElementChangeInfo& ChangePageFor(int32_t e, ElementChangeInfo& scratch) {
    uint32_t token = LoaderElements()[e].change;
    if (ResolveChangePage(token)) return LoaderElements()[e].change_page[token & 0xFFu];
    ReportLevelProblem(LevelProblem::ChangePage,
                       "WARNING: element " + Num(e) + " has no current change page, its change settings are dropped");
    scratch = ElementChangeInfo{};
    return scratch;
}

int64_t ContentCount(uint8_t n) { return n < 1 || n > MAX_ELEMENT_CONTENTS ? 4 : n; }
}  // namespace

// HEAD: the level header of older files, 80 bytes (the fields below, in
// file order; the reader checks the size). The name is not part of it:
// files with chunks carry a NAME chunk, and 1.0/1.1 files keep the name
// the level had.
int64_t LoadLevel_HEAD(TByteFile& f, int64_t size, LevelInfo& level) {
    level.fieldx = Read8(f);
    level.fieldy = Read8(f);
    level.time = Read16BE(f);
    level.gems_needed = Read16BE(f);
    for (int i = 0; i < LEVEL_SCORE_ELEMENTS; ++i) level.score[i] = Read8(f);
    level.num_yamyam_contents = 4;
    for (int c = 0; c < 4; ++c) ReadContent8Mapped(f, level.yamyam_content[c]);
    level.amoeba_speed = Read8(f);
    level.time_magic_wall = Read8(f);
    level.time_wheel = Read8(f);
    level.amoeba_content = MapLevelElement(Read8(f));
    int32_t stepsize = ReadFlagIsOne(f) ? 8 : 4;
    uint8_t gravity = ReadFlagIsOne(f);
    for (int p = 0; p < MAX_PLAYERS; ++p) {
        level.initial_player_stepsize[p] = stepsize;
        level.initial_player_gravity[p] = gravity;
    }
    level.encoding_16bit_field = ReadFlagIsOne(f);
    level.em_slippery_gems = ReadFlagIsOne(f);
    level.use_custom_template = ReadFlagIsOne(f);
    level.block_last_field = ReadFlagIsOne(f);
    level.sp_block_last_field = ReadFlagIsOne(f);
    level.can_move_into_acid_bits = static_cast<int32_t>(Read32BE(f));
    level.dont_collide_with_bits = Read8(f);
    level.use_spring_bug = ReadFlagIsOne(f);
    level.use_step_counter = ReadFlagIsOne(f);
    level.instant_relocation = ReadFlagIsOne(f);
    level.can_pass_to_walkable = ReadFlagIsOne(f);
    level.grow_into_diggable = ReadFlagIsOne(f);
    level.game_engine_type = Read8(f);
    return size;
}

// CONT: the yam yam contents, all eight. 16-bit cells (mapped) only in
// files of 2.0.0.0 and later with the 16-bit flag; otherwise one byte per
// cell, stored as it is.
int64_t LoadLevel_CONT(TByteFile& f, int64_t size, LevelInfo& level) {
    const bool wide = level.encoding_16bit_field != 0 && level.file_version >= ContainerFileVersion;
    const int64_t expected = ContHeaderSize + MAX_ELEMENT_CONTENTS * CellsPerContent * (wide ? 2 : 1);
    if (size != expected) {
        SkipRest(f, size);
        return expected;
    }
    Read8(f);
    level.num_yamyam_contents = static_cast<int32_t>(ContentCount(Read8(f)));
    DropBytes(f, 2);
    for (int c = 0; c < MAX_ELEMENT_CONTENTS; ++c) {
        if (wide)
            ReadContent16(f, level.yamyam_content[c]);
        else
            ReadContent8Raw(f, level.yamyam_content[c]);
    }
    return size;
}

// CNT2: the contents of one element (160 bytes; the table checks the size).
int64_t LoadLevel_CNT2(TByteFile& f, int64_t size, LevelInfo& level) {
    int32_t e = ReadElement16(f);
    int64_t n = ContentCount(Read8(f));
    DropBytes(f, 2 + 11);
    TContent contents[MAX_ELEMENT_CONTENTS];
    for (TContent& c : contents) ReadContent16(f, c);
    if (e == 11) {
        level.num_yamyam_contents = static_cast<int32_t>(n);
        for (int64_t i = 0; i < n; ++i) level.yamyam_content[i] = contents[i];
    } else if (e == 52) {
        level.amoeba_content = contents[0].e[0][0];
    } else {
        ReportLevelProblem(LevelProblem::ElementData, "ERROR: cannot load content for element '" + Num(e) + "'");
    }
    return size;
}

// CNT3: the text of one envelope. A number that is no envelope stands for
// the first one.
int64_t LoadLevel_CNT3(TByteFile& f, int64_t size, LevelInfo& level) {
    if (size < Cnt3HeaderSize) {
        SkipRest(f, size);
        return Cnt3HeaderSize;
    }
    int32_t e = ReadElement16(f);
    if (!IsEnvelopeElement(e)) e = EL_ENVELOPE_FIRST;
    LoaderElements()[e].modified_settings = 1;
    int64_t n = Read16BE(f);
    EnvelopeInfo& envelope = level.envelope[e - EL_ENVELOPE_FIRST];
    envelope.xsize = Read8(f);
    envelope.ysize = Read8(f);
    DropBytes(f, 10);
    if (size != n + Cnt3HeaderSize) {
        SkipRest(f, size - Cnt3HeaderSize);
        return n + Cnt3HeaderSize;
    }
    std::string text;
    text.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) text.push_back(static_cast<char>(ReadFileByte(f)));
    envelope.text = ReplaceString(envelope.text, text);
    return size;
}

namespace {
// CUS1..CUS3 start with a 16-bit entry count; the body must hold exactly
// that many entries, or it is skipped. Returns the entry count, or -1 with
// the size to return in result.
int64_t ReadEntryCount(TByteFile& f, int64_t size, int64_t entrySize, int64_t& result) {
    if (size < CountSize) {
        SkipRest(f, size);
        result = CountSize;
        return -1;
    }
    int64_t count = Read16BE(f);
    int64_t expected = CountSize + count * entrySize;
    if (size != expected) {
        SkipRest(f, size - CountSize);
        result = expected;
        return -1;
    }
    result = size;
    return count;
}
}  // namespace

// CUS1: property bits (the first 32) of custom elements.
int64_t LoadLevel_CUS1(TByteFile& f, int64_t size, LevelInfo&) {
    int64_t result;
    int64_t count = ReadEntryCount(f, size, Cus1EntrySize, result);
    for (int64_t i = 0; i < count; ++i) {
        int32_t e = ReadElement16(f);
        uint32_t bits = Read32BE(f);
        if (IsCustomElement(e))
            LoaderElements()[e].properties[0] = bits;
        else
            InvalidCustomElement(e);
        LoaderElements()[e].push_delay_fixed = -1;
        LoaderElements()[e].push_delay_random = -1;
    }
    return result;
}

// CUS2: the change target of custom elements.
int64_t LoadLevel_CUS2(TByteFile& f, int64_t size, LevelInfo&) {
    int64_t result;
    int64_t count = ReadEntryCount(f, size, Cus2EntrySize, result);
    for (int64_t i = 0; i < count; ++i) {
        int32_t e = ReadElement16(f);
        int32_t target = ReadElement16(f);
        if (!IsCustomElement(e)) {
            InvalidCustomElement(e);
            continue;
        }
        ElementChangeInfo scratch;
        ChangePageFor(e, scratch).target_element = target;
    }
    return result;
}

namespace {
// One CUS3 entry after its element number.
void ReadCus3Entry(TByteFile& f, int32_t e) {
    ElementInfo& r = LoaderElements()[e];
    r.description = ReadDescription(f, r.description);
    r.properties[0] = Read32BE(f);
    DropBytes(f, 7);
    r.use_gfx_element = ReadFlag(f);
    r.gfx_element = ReadElement16(f);
    r.collect_score_initial = Read8(f);
    r.collect_count_initial = Read8(f);
    r.push_delay_fixed = Read16BE(f);
    r.push_delay_random = Read16BE(f);
    r.move_delay_fixed = Read16BE(f);
    r.move_delay_random = Read16BE(f);
    r.move_pattern = Read16BE(f);
    r.move_direction_initial = Read8(f);
    r.move_stepsize = Read8(f);
    ReadContent16(f, r.content);

    ElementChangeInfo scratch;
    ElementChangeInfo& page = ChangePageFor(e, scratch);
    SetEventBits(page, Read32BE(f), 0, 32);
    page.target_element = ReadElement16(f);
    page.delay_fixed = Read16BE(f);
    page.delay_random = Read16BE(f);
    page.delay_frames = Read16BE(f);
    page.trigger_element = ReadElement16(f);
    page.explode = ReadFlag(f);
    page.use_target_content = ReadFlag(f);
    page.only_if_complete = ReadFlag(f);
    page.use_random_replace = ReadFlag(f);
    page.random_percentage = Read8(f);
    page.replace_when = Read8(f);
    ReadContent16(f, page.target_content);

    r.slippery_type = Read8(f);
    DropBytes(f, 15);
    r.modified_settings = 1;
}
}  // namespace

// CUS3: most settings of custom elements, one change page each. An entry
// for a number that is no custom element is reported and skipped whole.
int64_t LoadLevel_CUS3(TByteFile& f, int64_t size, LevelInfo&) {
    int64_t result;
    int64_t count = ReadEntryCount(f, size, Cus3EntrySize, result);
    for (int64_t i = 0; i < count; ++i) {
        int32_t e = ReadElement16(f);
        if (!IsCustomElement(e)) {
            InvalidCustomElement(e);
            DropBytes(f, static_cast<int>(Cus3EntrySize - ElementNumberSize));
            continue;
        }
        ReadCus3Entry(f, e);
    }
    return result;
}

namespace {
// One 48-byte CUS4 change page.
void ReadCus4Page(TByteFile& f, ElementChangeInfo& page, int32_t e) {
    SetEventBits(page, Read32BE(f), 0, 32);
    page.target_element = ReadElement16(f);
    page.delay_fixed = Read16BE(f);
    page.delay_random = Read16BE(f);
    page.delay_frames = Read16BE(f);
    page.trigger_element = ReadElement16(f);
    page.explode = ReadFlag(f);
    page.use_target_content = ReadFlag(f);
    page.only_if_complete = ReadFlag(f);
    page.use_random_replace = ReadFlag(f);
    page.random_percentage = Read8(f);
    page.replace_when = Read8(f);
    ReadContent16(f, page.target_content);
    page.can_change = ReadFlag(f);
    page.trigger_side = Read8(f);
    page.trigger_player = Read8(f);
    uint8_t triggerPage = Read8(f);
    if (triggerPage == AllTriggerPages)
        page.trigger_page = 0xFFFFFFFFu;
    else if (triggerPage < TriggerPageBits)
        page.trigger_page = uint32_t{1} << triggerPage;
    else  // no such bit: the page keeps its default (every page)
        ReportLevelProblem(LevelProblem::ChangePage,
                           "WARNING: invalid trigger page " + Num(triggerPage) + " of element " + Num(e) + " ignored");
    page.has_action = ReadFlag(f);
    page.action_type = Read8(f);
    page.action_mode = Read8(f);
    page.action_arg = Read16BE(f);
    SetEventBits(page, Read8(f), 32, 12);
}
}  // namespace

// CUS4: one custom element with all its change pages.
int64_t LoadLevel_CUS4(TByteFile& f, int64_t size, LevelInfo&) {
    if (size < ElementNumberSize) {
        SkipRest(f, size);
        return Cus4FixedSize;
    }
    int32_t e = ReadElement16(f);
    if (!IsCustomElement(e)) {
        InvalidCustomElement(e);
        SkipRest(f, size - ElementNumberSize);
        return size;
    }
    if (size < Cus4PageCountEnd) {
        SkipRest(f, size - ElementNumberSize);
        return Cus4FixedSize;
    }
    ElementInfo& r = LoaderElements()[e];
    r.description = ReadDescription(f, r.description);
    r.properties[0] = Read32BE(f);
    DropBytes(f, 4);
    int64_t n = Read8(f);
    const int64_t expected = n * Cus4PageSize + Cus4FixedSize;
    if (size != expected) {
        SkipRest(f, size - Cus4PageCountEnd);
        return expected;
    }
    r.ce_value_fixed_initial = Read16BE(f);
    r.ce_value_random_initial = Read16BE(f);
    r.use_last_ce_value = ReadFlag(f);
    r.use_gfx_element = ReadFlag(f);
    r.gfx_element = ReadElement16(f);
    r.collect_score_initial = Read8(f);
    r.collect_count_initial = Read8(f);
    r.drop_delay_fixed = Read8(f);
    r.push_delay_fixed = Read8(f);
    r.drop_delay_random = Read8(f);
    r.push_delay_random = Read8(f);
    r.move_delay_fixed = Read16BE(f);
    r.move_delay_random = Read16BE(f);
    uint32_t pattern = Read16BE(f);
    r.move_direction_initial = Read8(f);
    r.move_stepsize = Read8(f);
    r.slippery_type = Read8(f);
    ReadContent16(f, r.content);
    r.move_enter_element = ReadElement16(f);
    r.move_leave_element = ReadElement16(f);
    r.move_leave_type = Read8(f);
    pattern |= uint32_t{Read16BE(f)} << 16;
    r.move_pattern = static_cast<int32_t>(pattern);
    r.access_direction = Read8(f);
    r.explosion_delay = Read8(f);
    r.ignition_delay = Read8(f);
    r.explosion_type = Read8(f);
    Read8(f);

    // change_page has room for 33 pages; further pages are read and dropped.
    const int64_t kept = std::min<int64_t>(n, NUM_CHANGE_PAGE_SLOTS);
    if (n > kept)
        ReportLevelProblem(LevelProblem::ChangePage, "WARNING: custom element " + Num(e) + " has " + Num(n) +
                                                         " change pages, only the first " +
                                                         Num(NUM_CHANGE_PAGE_SLOTS) + " are kept");
    SetNumChangePages(r, static_cast<int>(kept));
    for (int64_t p = 0; p < n; ++p) {
        if (p < kept) {
            ResetChangePage(r.change_page[p]);
            ReadCus4Page(f, r.change_page[p], e);
        } else {
            DropBytes(f, static_cast<int>(Cus4PageSize));
        }
    }
    r.modified_settings = 1;
    return size;
}

// GRP1: one group element.
int64_t LoadLevel_GRP1(TByteFile& f, int64_t size, LevelInfo&) {
    if (size < ElementNumberSize) {
        SkipRest(f, size);
        return Grp1Size;
    }
    int32_t e = ReadElement16(f);
    if (!IsGroupElement(e)) {
        ReportLevelProblem(LevelProblem::InvalidElement, "ERROR: invalid group element number " + Num(e));
        SkipRest(f, size - ElementNumberSize);
        return size;
    }
    // The layout has a fixed size; another size is skipped and reported
    // so that the next chunk is still found.
    if (size != Grp1Size) {
        SkipRest(f, size - ElementNumberSize);
        return Grp1Size;
    }
    ElementInfo& r = LoaderElements()[e];
    r.description = ReadDescription(f, r.description);
    int32_t members = Read8(f);
    if (members > MAX_ELEMENTS_IN_GROUP) {
        ReportLevelProblem(LevelProblem::ElementData, "WARNING: group element " + Num(e) + " has " + Num(members) +
                                                          " members, only the first " + Num(MAX_ELEMENTS_IN_GROUP) +
                                                          " are kept");
        members = MAX_ELEMENTS_IN_GROUP;
    }
    r.group.num_elements = members;
    r.use_gfx_element = ReadFlag(f);
    r.gfx_element = ReadElement16(f);
    r.group.choice_mode = Read8(f);
    DropBytes(f, 3);
    for (int i = 0; i < MAX_ELEMENTS_IN_GROUP; ++i) r.group.element[i] = ReadElement16(f);
    r.modified_settings = 1;
    return size;
}
