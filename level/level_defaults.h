// Level defaults, element clearing and the small change page and
// description operations that the reader, the writer and the script API
// share.
//
// The defaults themselves are those of the configuration lists
// (config_lists.h). InitLevel and ClearElement write them straight into
// the records, as worked out once from the lists (ConfDefaultsPlan,
// micro_chunks.h), which gives the records what running ApplyConfigDefaults
// through the working records and copying them back would; the working
// records are left as that would leave them (WorkElement, WorkEnvelope,
// WorkChangePage, WorkGroup and the working variables hold the last
// defaults written), except WorkLevel, which every routine that reads it
// assigns first. These routines work only on the records they are given;
// the one exception is the two-argument ClearElement, which scripts call
// with an element table alone and which resets envelopes of the program's
// `level`.
#pragma once

#include <cstdint>
#include <string>

#include "level/level_records.h"

// change_page has 33 entries: a page count is 1..33 and a page index 0..32.
constexpr int32_t MaxChangePageCount = NUM_CHANGE_PAGE_SLOTS;

// Sets level and elements to a blank level: the list defaults, the current
// file and game versions, today's date, a 64 x 32 playfield of element 1
// with the player at the top left and the exit (7) at the bottom right,
// "nameless level" by "anonymous", and elements 360..731 cleared. The
// property bits of elements come from InitStaticProperties. Entries
// 0..359 and 732..870 and file_info are otherwise left as they are.
void InitLevel(LevelInfo& level, ElemInfoArr& elements);

// Resets element e of elements (numbers outside 0..870 are ignored):
//   envelopes 620..623: level.envelope[e - 620] becomes 30 x 20, empty text;
//   custom, group and internal elements: the custom element defaults;
//   every element: one change page, reset;
//   custom and group elements: their editor description ("custom element
//     N", "group element N"), description, no custom description, not
//     modified;
//   custom and internal elements: access, smash and explosion settings 0;
//   group and internal elements: the group defaults.
void ClearElement(LevelInfo& level, ElemInfoArr& elements, int32_t e);
// The same with the envelopes of the program's `level`.
void ClearElement(ElemInfoArr& elements, int32_t e);

// num_change_pages := n limited to 1..33; current_change_page is brought
// into 0..num_change_pages-1; change := the token of that page of this
// same record (0 when the record lies in no registered element table).
void SetNumChangePages(ElementInfo& element, int32_t n);
// A page count from a file, a hexadecimal text or a script, limited to
// 1..33; a count above 33 is reported ("WARNING: ...", naming element).
int32_t LimitChangePageCount(int32_t n, int32_t element);
// Whether a page index from outside input names one of the 33 pages; an
// index outside 0..32 is reported ("WARNING: ...", naming element).
bool CheckChangePageIndex(int32_t page, int32_t element);

// The change page defaults (through WorkChangePage; also sets
// WorkChangePageNumber to -1 and clears WorkChangeEvents) and no events.
void ResetChangePage(ElementChangeInfo& page);
// has_event[0..43] := false.
void ClearPageEvents(ElementChangeInfo& page);

// WorkChangeEvents holds the 44 events of one page as bits: event i is bit
// i mod 32 of word i div 32.
void ClearChangeEventBits();
// Sets has_event[i] for every set bit i; events already set stay set.
void ChangeEventBitsToPage(ElementChangeInfo& page);
// Sets bit i for every has_event[i]; bits already set stay set.
void PageToChangeEventBits(const ElementChangeInfo& page);

// custom_description when not empty, else editor_description; at most 32
// characters. A view of the name it comes from.
std::string_view ElementDescriptionText(const ElementInfo& element);
// The same from the two names.
std::string_view ElementDescriptionText(std::string_view customDescription, std::string_view editorDescription);
// description := ElementDescriptionText(element).
void UpdateElementDescription(ElementInfo& element);
