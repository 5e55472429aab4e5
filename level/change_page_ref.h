// Tokens for ElementInfo::change, the element's current change page.
//
// The field is 32 bits wide and scripts can read it, so it cannot hold a
// native address. It holds a token instead: which registered element table
// the page lies in, the element's index in that table and the page index.
//   bits 24..31  table id (1..255; 0 means no page at all)
//   bits  8..23  element index within the table
//   bits  0..7   page index (0..MAX_CHANGE_PAGES)
// Copying a record copies its token unchanged, so after a copy the token
// may still name a page of the table the record came from; every write
// through `change` goes to the page the token names. A token that names no
// registered table, an index outside its table or a page outside 0..32
// resolves to nothing, and callers treat that as "no page" (reads give the
// defaults, writes are dropped) instead of touching memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/level_records.h"

// Fixed ids of the global tables; they are registered from the start.
enum : uint32_t {
    ChangeTableNone = 0,
    ChangeTableElementInfo = 1,     // element_info
    ChangeTableWorkElements = 2,    // WorkElements
    ChangeTableWorkElement = 3,     // WorkElement (one entry)
    ChangeTableReferenceElement = 4,
    ChangeTableFirstDynamic = 5,
};
constexpr uint32_t MaxChangeTableEntries = 0xFFFF + 1;  // 16 bits of element index

// Makes further element storage (a script's own ElementInfo variables or
// tables, say) addressable by tokens. Returns the table id, or 0 when
// every id is taken or count is 0 or too large. The storage must stay in
// place until UnregisterElementTable.
uint32_t RegisterElementTable(ElementInfo* base, uint32_t count);
void UnregisterElementTable(uint32_t id);
// Whether count records from base are a registered table (or part of one),
// so that tokens can name their pages.
bool IsRegisteredElementTable(const ElementInfo* base, uint32_t count);

// The token of page `page` of the record at `element`, or 0 when the record
// lies in no registered table or the page is outside 0..MAX_CHANGE_PAGES.
uint32_t MakeChangePageToken(const ElementInfo* element, int32_t page);
// For a run of count records from first: when every one of them gets its
// tokens from the same table as first, the token of page 0 of first (the
// token of page p of first[i] is that plus i << 8 | p); otherwise 0, and
// MakeChangePageToken answers for each record.
uint32_t ConsecutiveChangePageTokens(const ElementInfo* first, uint32_t count);
// The page a token names, or nullptr.
ElementChangeInfo* ResolveChangePage(uint32_t token);

// After records were copied in from another table (the reader copies its
// working table into the caller's), their tokens still name pages of the
// table they came from. Re-points every token that names a page at the
// page with the same index of the record itself. Records that lie in no
// registered table get 0 (no page) instead, so that nothing is written
// through them into the table they came from. Tokens that name nothing
// are left as they are.
void OwnChangePages(ElementInfo* records, size_t count);
