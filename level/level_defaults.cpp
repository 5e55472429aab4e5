#include "level/level_defaults.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "level/change_page_ref.h"
#include "level/config_lists.h"
#include "level/element_properties.h"
#include "level/micro_chunks.h"
#include "level/read_problems.h"
#include "level/version_numbers.h"

namespace {
constexpr int32_t EL_PLAYER_START = 80;  // field[0][0] of a blank level
constexpr int32_t EL_EXIT = 7;           // field[63][31], the last cell of the 64 x 32 field
constexpr int32_t LastClearedElement = NUM_FILE_ELEMENTS - 1;

void SetToday(DateInfo& date) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
}
}  // namespace

void InitLevel(LevelInfo& level, ElemInfoArr& elements) {
    InitStaticProperties(elements);

    AssignLevel(WorkLevel, level);
    ApplyConfigDefaults(ConfigList_INFO, ConfigList_INFO_High);
    ApplyConfigDefaults(ConfigList_ELEM, ConfigList_ELEM_High);
    AssignLevel(level, WorkLevel);

    level.file_version = CurrentFileVersion;
    level.game_version = CurrentGameVersion;
    DateInfo date;
    SetToday(date);
    level.creation_date = date;
    level.encoding_16bit_field = 1;
    level.encoding_16bit_yamyam = 1;
    level.encoding_16bit_amoeba = 1;
    // The whole field, not only the part in use.
    for (int x = 0; x < MAX_LEV_FIELDX; ++x)
        for (int y = 0; y < MAX_LEV_FIELDY; ++y) level.field[x][y] = EL_DEFAULT_FILL;
    level.name = ReplaceString(level.name, "nameless level");
    level.author = ReplaceString(level.author, "anonymous");
    level.field[0][0] = EL_PLAYER_START;
    level.field[63][31] = EL_EXIT;

    for (int32_t e = EL_CUSTOM_FIRST; e <= LastClearedElement; ++e) ClearElement(level, elements, e);

    level.no_valid_file = 0;
    level.changed = 0;
}

void ClearElement(LevelInfo& level, ElemInfoArr& elements, int32_t e) {
    if (!IsValidElement(e)) return;
    ElementInfo& r = elements[e];
    const bool custom = IsCustomElement(e), group = IsGroupElement(e), internal = IsInternalElement(e);

    if (IsEnvelopeElement(e)) {
        ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
        AssignEnvelope(level.envelope[e - EL_ENVELOPE_FIRST], WorkEnvelope);
    }
    if (custom || group || internal) {
        // The list's defaults go straight into the element (the same as
        // through WorkElement and back, without two copies of the record).
        ConfElementScope onElement(r);
        ApplyConfigDefaults(ConfigList_CUSX, ConfigList_CUSX_High);
    }

    SetNumChangePages(r, 1);
    ResetChangePage(r.change_page[r.current_change_page]);

    if (custom || group) {
        r.custom_description = ReplaceString(r.custom_description, "");
        std::string name = custom ? "custom element " + std::to_string(e - (EL_CUSTOM_FIRST - 1))
                                  : "group element " + std::to_string(e - (EL_GROUP_FIRST - 1));
        r.editor_description = ReplaceString(r.editor_description, name);
        UpdateElementDescription(r);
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
        // Only the group record is taken over; the other defaults of the
        // group list land in WorkElement and stay there, as they would in a
        // copy of the element.
        WorkGroup = r.group;
        ApplyConfigDefaults(ConfigList_GRPX, ConfigList_GRPX_High);
        r.group = WorkGroup;
    }
}

void ClearElement(ElemInfoArr& elements, int32_t e) { ClearElement(::level, elements, e); }

void SetNumChangePages(ElementInfo& element, int32_t n) {
    element.num_change_pages = static_cast<int8_t>(std::clamp(n, 1, MaxChangePageCount));
    if (element.num_change_pages <= element.current_change_page)
        element.current_change_page = element.num_change_pages - 1;
    if (element.current_change_page < 0) element.current_change_page = 0;
    element.change = MakeChangePageToken(&element, element.current_change_page);
}

int32_t LimitChangePageCount(int32_t n, int32_t element) {
    if (n > MaxChangePageCount) {
        ReportLevelProblem(LevelProblem::ChangePage, "WARNING: " + std::to_string(n) + " change pages for element " +
                                                         std::to_string(element) + ", only " +
                                                         std::to_string(MaxChangePageCount) + " are kept");
        return MaxChangePageCount;
    }
    return std::max(n, 1);
}

bool CheckChangePageIndex(int32_t page, int32_t element) {
    if (page >= 0 && page < MaxChangePageCount) return true;
    ReportLevelProblem(LevelProblem::ChangePage, "WARNING: change page " + std::to_string(page) + " of element " +
                                                     std::to_string(element) + " does not exist, its settings are dropped");
    return false;
}

void ResetChangePage(ElementChangeInfo& page) {
    WorkChangePage = page;
    ApplyConfigDefaults(ConfigList_CUSX_Change, ConfigList_CUSX_Change_High);
    page = WorkChangePage;
    ClearPageEvents(page);
}

void ClearPageEvents(ElementChangeInfo& page) { std::memset(page.has_event, 0, sizeof page.has_event); }

void ClearChangeEventBits() {
    WorkChangeEvents[0] = 0;
    WorkChangeEvents[1] = 0;
}

void ChangeEventBitsToPage(ElementChangeInfo& page) {
    for (int i = 0; i < NUM_CHANGE_EVENTS; ++i)
        if (WorkChangeEvents[PropertyWordIndex(i)] & PropertyBitMask(i)) page.has_event[i] = 1;
}

void PageToChangeEventBits(const ElementChangeInfo& page) {
    for (int i = 0; i < NUM_CHANGE_EVENTS; ++i)
        if (page.has_event[i]) WorkChangeEvents[PropertyWordIndex(i)] |= PropertyBitMask(i);
}

std::string_view ElementDescriptionText(const ElementInfo& element) {
    return ElementDescriptionText(StrView(element.custom_description), StrView(element.editor_description));
}

std::string_view ElementDescriptionText(std::string_view customDescription, std::string_view editorDescription) {
    std::string_view text = customDescription.empty() ? editorDescription : customDescription;
    return text.substr(0, MAX_ELEMENT_NAME_LEN);
}

void UpdateElementDescription(ElementInfo& element) {
    element.description = ReplaceString(element.description, ElementDescriptionText(element));
}
