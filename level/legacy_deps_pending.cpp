// Stand-ins for the two change page routines the legacy chunk loaders call,
// until the level defaults code that owns them is linked in (this file is
// then deleted). Each does what the real routine does to the records:
//
// SetNumChangePages(element, n): num_change_pages := n bounded to 1..33;
//   current_change_page is moved below it (and to 0 when negative); change
//   := the token of element.change_page[current_change_page] in this same
//   record.
// ResetChangePage(page): every field of the page gets its default (the
//   change page configuration list's defaults: trigger_player and
//   trigger_side 15, trigger_page all bits, delay_frames 50,
//   random_percentage 100, action_arg 65535, everything else 0 or false,
//   all 44 events cleared); WorkChangePage := the page,
//   WorkChangePageNumber := -1, both WorkChangeEvents words := 0.
#include <algorithm>

#include "level/change_page_ref.h"
#include "level/level_records.h"

void SetNumChangePages(ElementInfo& element, int n) {
    element.num_change_pages = static_cast<int8_t>(std::clamp(n, 1, NUM_CHANGE_PAGE_SLOTS));
    if (element.num_change_pages <= element.current_change_page)
        element.current_change_page = element.num_change_pages - 1;
    if (element.current_change_page < 0) element.current_change_page = 0;
    element.change = MakeChangePageToken(&element, element.current_change_page);
}

void ResetChangePage(ElementChangeInfo& page) {
    ElementChangeInfo defaults{};
    defaults.trigger_player = 15;
    defaults.trigger_side = 15;
    defaults.trigger_page = 0xFFFFFFFFu;
    defaults.delay_frames = 50;
    defaults.random_percentage = 100;
    defaults.action_arg = 65535;
    page = defaults;
    WorkChangePage = page;
    WorkChangePageNumber = -1;
    WorkChangeEvents[0] = 0;
    WorkChangeEvents[1] = 0;
}
