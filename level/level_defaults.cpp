#include "level/level_defaults.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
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

// The list defaults of each kind of record (worked out at compile time).
const ConfDefaultsPlan& LevelDefaults() { return LevelDefaultsPlan; }
const ConfDefaultsPlan& ElementDefaults() { return ElementDefaultsPlan; }
const ConfDefaultsPlan& ChangePageDefaults() { return ChangePageDefaultsPlan; }
// The same with the events cleared, as ResetChangePage leaves the page.
const ConfDefaultsPlan& ChangePageReset() { return ChangePageResetPlan; }
const ConfDefaultsPlan& GroupDefaults() { return GroupDefaultsPlan; }

// old, or a string of text in its place. A string that says text already
// and is held by nothing but the field is kept: a fresh one would be no
// different to anyone. (A string held elsewhere too is replaced as usual:
// sharing is visible, since a stream can read into a string's characters
// in place.)
StrHandle SetText(StrHandle old, std::string_view text) {
    return StrRefCount(old) == 1 && StrView(old) == text ? old : ReplaceString(old, text);
}

// "custom element N" or "group element N", in buf.
std::string_view ElementName(int32_t e, char (&buf)[32]) {
    const bool custom = IsCustomElement(e);
    const std::string_view prefix = custom ? "custom element " : "group element ";
    const int32_t n = custom ? e - (EL_CUSTOM_FIRST - 1) : e - (EL_GROUP_FIRST - 1);
    std::memcpy(buf, prefix.data(), prefix.size());
    char* end = std::to_chars(buf + prefix.size(), buf + sizeof buf, n).ptr;
    return {buf, static_cast<size_t>(end - buf)};
}

// custom_description := '', editor_description := the name of e, and the
// description from them: the name again, at most 32 characters of it.
void SetElementName(ElementInfo& r, int32_t e) {
    char buf[32];
    const std::string_view name = ElementName(e, buf);
    StrRelease(r.custom_description);
    r.custom_description = 0;
    r.editor_description = SetText(r.editor_description, name);
    r.description = SetText(r.description, ElementDescriptionText({}, name));
}

// ResetChangePage without what it leaves in the working records.
void ResetPage(ElementChangeInfo& page) {
    const ConfDefaultsPlan& reset = ChangePageReset();
    reset.StoreInto(&page);
    reset.SetTextsOf(&page);
}

// ClearElement on r, entry e (a valid number) of its table, whose page 0
// has the token pageToken. Without traces it leaves the working records
// as they were (but for the envelope, which goes through WorkEnvelope);
// InitLevel, clearing many entries, leaves what the last of each kind
// would once at the end.
void ClearEntry(LevelInfo& level, ElementInfo& r, int32_t e, uint32_t pageToken, bool traces) {
    const bool custom = IsCustomElement(e), group = IsGroupElement(e), internal = IsInternalElement(e);

    if (IsEnvelopeElement(e)) {
        ApplyConfigDefaults(ConfigList_NOTE, ConfigList_NOTE_High);
        AssignEnvelope(level.envelope[e - EL_ENVELOPE_FIRST], WorkEnvelope);
    }
    if (custom || group || internal) {
        const ConfDefaultsPlan& defaults = ElementDefaults();
        defaults.StoreInto(&r);
        // A custom or group element gets its description from its name below.
        if (internal) defaults.SetTextsOf(&r);
        if (traces) defaults.ApplyOutside();
    }

    // SetNumChangePages(r, 1): one page, and page 0 is the current one.
    r.num_change_pages = 1;
    r.current_change_page = 0;
    r.change = pageToken;
    if (traces)
        ResetChangePage(r.change_page[0]);
    else
        ResetPage(r.change_page[0]);

    if (custom || group) {
        SetElementName(r, e);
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
        const ConfDefaultsPlan& defaults = GroupDefaults();
        defaults.StoreInto(&r.group);
        defaults.SetTextsOf(&r.group);
        if (traces) {
            WorkGroup = r.group;
            defaults.ApplyOutside();
        }
    }
}
}  // namespace

void InitLevel(LevelInfo& level, ElemInfoArr& elements) {
    InitStaticProperties(elements);

    // The list defaults go straight into the level. (WorkLevel, which they
    // are written into on the way, is assigned anew by every routine that
    // reads it.)
    const ConfDefaultsPlan& defaults = LevelDefaults();
    defaults.StoreInto(&level);
    defaults.SetTextsOf(&level);
    defaults.ApplyOutside();

    level.file_version = CurrentFileVersion;
    level.game_version = CurrentGameVersion;
    DateInfo date;
    SetToday(date);
    level.creation_date = date;
    level.encoding_16bit_field = 1;
    level.encoding_16bit_yamyam = 1;
    level.encoding_16bit_amoeba = 1;
    // The whole field, not only the part in use: the first column cell by
    // cell, then the filled part doubled until it is all.
    for (int y = 0; y < MAX_LEV_FIELDY; ++y) level.field[0][y] = EL_DEFAULT_FILL;
    uint8_t* field = reinterpret_cast<uint8_t*>(&level) + offsetof(LevelInfo, field);
    for (size_t filled = sizeof level.field[0]; filled < sizeof level.field; filled *= 2)
        std::memcpy(field + filled, field, std::min(filled, sizeof level.field - filled));
    level.name = SetText(level.name, "nameless level");
    level.author = SetText(level.author, "anonymous");
    level.field[0][0] = EL_PLAYER_START;
    level.field[63][31] = EL_EXIT;

    // Elements 360..731 in order; each of the working records ends as the
    // last element that goes through it leaves it.
    constexpr uint32_t Cleared = LastClearedElement - EL_CUSTOM_FIRST + 1;
    const uint32_t tokens = ConsecutiveChangePageTokens(&elements[EL_CUSTOM_FIRST], Cleared);
    for (int32_t e = EL_CUSTOM_FIRST; e < LastClearedElement; ++e) {
        ElementInfo& r = elements[e];
        const uint32_t token =
            tokens ? tokens + (static_cast<uint32_t>(e - EL_CUSTOM_FIRST) << 8) : MakeChangePageToken(&r, 0);
        ClearEntry(level, r, e, token, false);
    }
    ClearElement(level, elements, LastClearedElement);
    static_assert(EL_GROUP_LAST < LastClearedElement && EL_CUSTOM_LAST < LastClearedElement);
    ElementDefaults().ApplyOutside();
    WorkGroup = elements[EL_GROUP_LAST].group;
    GroupDefaults().ApplyOutside();

    level.no_valid_file = 0;
    level.changed = 0;
}

void ClearElement(LevelInfo& level, ElemInfoArr& elements, int32_t e) {
    if (!IsValidElement(e)) return;
    ElementInfo& r = elements[e];
    ClearEntry(level, r, e, MakeChangePageToken(&r, 0), true);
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
    // The same as through WorkChangePage and back, which keeps the page as
    // it was before its events are cleared.
    const ConfDefaultsPlan& defaults = ChangePageDefaults();
    defaults.StoreInto(&page);
    defaults.SetTextsOf(&page);
    WorkChangePage = page;
    defaults.ApplyOutside();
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
