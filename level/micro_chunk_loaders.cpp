#include "level/micro_chunk_loaders.h"

#include "level/config_lists.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"
#include "level/micro_chunks.h"
#include "level/read_problems.h"

namespace {
// An element number read by itself (2 bytes), mapped into the table.
int32_t ReadElementNumber(TByteFile& f) {
    int32_t e = MapLevelElement(Read16BE(f));
    return IsValidElement(e) ? e : EL_UNKNOWN;
}

bool More(const TByteFile& f, int64_t sum, int64_t size) { return sum < size && !f.Eof(); }

// ELEM and CONF: micro chunks of level settings, each after its element.
// Micro chunks set level settings, never the playfield: the working copy
// and the copy back leave it out.
int64_t LoadElementSettings(TByteFile& f, int64_t size, LevelInfo& level, const LevelFileConfigInfo* list,
                            int high) {
    AssignLevelSettings(WorkLevel, level);
    int64_t sum = 0;
    while (More(f, sum, size)) {
        int32_t e = ReadElementNumber(f);
        sum += 2;
        sum += LoadLevel_MicroChunk(f, list, high, e, e);
    }
    AssignLevelSettings(level, WorkLevel);
    return sum;
}
}  // namespace

int64_t LoadLevel_INFO(TByteFile& f, int64_t size, LevelInfo& level) {
    AssignLevelSettings(WorkLevel, level);
    int64_t sum = 0;
    while (More(f, sum, size)) sum += LoadLevel_MicroChunk(f, ConfigList_INFO, ConfigList_INFO_High, OWNER_ENTITY, -1);
    AssignLevelSettings(level, WorkLevel);
    return sum;
}

int64_t LoadLevel_ELEM(TByteFile& f, int64_t size, LevelInfo& level) {
    return LoadElementSettings(f, size, level, ConfigList_ELEM, ConfigList_ELEM_High);
}

int64_t LoadLevel_CONF(TByteFile& f, int64_t size, LevelInfo& level) {
    return LoadElementSettings(f, size, level, ConfigList_CONF, ConfigList_CONF_High);
}

int64_t LoadLevel_NOTE(TByteFile& f, int64_t size, LevelInfo& level) {
    int32_t e = ReadElementNumber(f);
    int64_t sum = 2;
    // The writer leaves out what equals the defaults, so every envelope
    // starts from them (not from whatever the envelope before it held).
    ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
    while (More(f, sum, size)) sum += LoadLevel_MicroChunk(f, ConfigList_NOTE, ConfigList_NOTE_High, OWNER_ENTITY, e);
    int envelope = IsEnvelopeElement(e) ? e - EL_ENVELOPE_FIRST : 0;
    AssignEnvelope(level.envelope[envelope], WorkEnvelope);
    return sum;
}

int64_t LoadLevel_CUSX(TByteFile& f, int64_t size, LevelInfo&) {
    int32_t e = ReadElementNumber(f);
    int64_t sum = 2;
    ElementInfo& r = LoaderElements()[e];
    std::string description = "custom element " + std::to_string(e - (EL_CUSTOM_FIRST - 1));
    r.description = ReplaceString(r.description, description.substr(0, MAX_ELEMENT_NAME_LEN));
    r.modified_settings = 1;

    // The element's settings end with its page count; -1 marks it missing.
    AssignElement(WorkElement, r);
    WorkElement.num_change_pages = -1;
    while (More(f, sum, size) && WorkElement.num_change_pages == -1)
        sum += LoadLevel_MicroChunk(f, ConfigList_CUSX, ConfigList_CUSX_High, OWNER_ENTITY, e);
    AssignElement(r, WorkElement);

    if (r.num_change_pages == -1) {
        ReportLevelProblem(LevelProblem::ChangePage,
                           "ERROR: LoadLevel_CUSX(): missing 'num_change_pages' for '" + ElementTokenName(e) + "'");
        SetNumChangePages(r, 1);
        ResetChangePage(r.change_page[r.current_change_page]);
        return sum;
    }
    // The count is one byte in the file: 0..254 (255 reads as "missing").
    int32_t pages = LimitChangePageCount(static_cast<uint8_t>(r.num_change_pages), e);
    SetNumChangePages(r, pages);
    for (int p = 0; p < pages; ++p) ResetChangePage(r.change_page[p]);

    // Each page marker selects the page the following micro chunks fill;
    // the settings of a page beyond the 33 are read and dropped.
    WorkChangePageNumber = 0;
    while (More(f, sum, size)) {
        const int32_t page = WorkChangePageNumber;
        const bool kept = page >= 0 && page < MaxChangePageCount;
        if (kept) WorkChangePage = r.change_page[page];
        ClearChangeEventBits();
        sum += LoadLevel_MicroChunk(f, ConfigList_CUSX_Change, ConfigList_CUSX_Change_High, OWNER_ENTITY, e);
        if (kept) {
            r.change_page[page] = WorkChangePage;
            ChangeEventBitsToPage(r.change_page[page]);
        }
        if (WorkChangePageNumber != page) CheckChangePageIndex(WorkChangePageNumber, e);
    }
    return sum;
}

int64_t LoadLevel_GRPX(TByteFile& f, int64_t size, LevelInfo&) {
    int32_t e = ReadElementNumber(f);
    int64_t sum = 2;
    ElementInfo& r = LoaderElements()[e];
    r.modified_settings = 1;
    AssignElement(WorkElement, r);
    WorkGroup = r.group;
    while (More(f, sum, size)) sum += LoadLevel_MicroChunk(f, ConfigList_GRPX, ConfigList_GRPX_High, OWNER_ENTITY, e);
    AssignElement(r, WorkElement);
    r.group = WorkGroup;
    return sum;
}
