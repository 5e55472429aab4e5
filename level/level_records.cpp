#include "level/level_records.h"

#include <sys/mman.h>

#include <cstring>
#include <iterator>

#include "level/change_page_ref.h"

namespace {
// The large records together: two element tables of 5.67 MB and three
// level records. A program that starts resets every element of
// element_info at once, and in a virtual machine every first touch of a
// 4 KiB page costs a trap; aligned to 2 MiB and advised for huge pages,
// the block is faulted in a few 2 MiB pages instead of 1,400 small ones
// per table. Where the system has no huge pages the advice is ignored.
constexpr size_t HugePageBytes = size_t(2) << 20;
// The records a start touches come first (element_info ends 1.6 MB into
// its third huge page, where the level records fit), so that a run that
// never needs WorkElements never faults its pages in. Each record starts
// on a cache line, as a global of its own would: code that reads a packed
// field through a pointer to member assumes the record's start aligned.
constexpr size_t RecordAlignment = 64;
struct alignas(HugePageBytes) LargeRecords {
    alignas(RecordAlignment) ElemInfoArr elementInfo;
    alignas(RecordAlignment) LevelInfo level;
    alignas(RecordAlignment) LevelInfo dataModelLevel;
    alignas(RecordAlignment) LevelInfo workLevel;
    alignas(RecordAlignment) ElemInfoArr workElements;
};
static_assert(sizeof(LargeRecords) % HugePageBytes == 0);
LargeRecords largeRecords;  // zero-initialised like any global
// Before anything touches the block (nothing does before main).
const bool largeRecordsAdvised = ::madvise(&largeRecords, sizeof largeRecords, MADV_HUGEPAGE) == 0;
}  // namespace

constinit LevelInfo& level = largeRecords.level;
constinit ElemInfoArr& element_info = largeRecords.elementInfo;
constinit LevelInfo& DataModelLevel = largeRecords.dataModelLevel;
constinit ElemInfoArr& WorkElements = largeRecords.workElements;
constinit LevelInfo& WorkLevel = largeRecords.workLevel;

namespace {
ElemInfoArr* loaderElements = &largeRecords.workElements;
// Descriptions of the custom and group elements, by number from
// EL_CUSTOM_FIRST (the entries between the two ranges stay 0).
constexpr int32_t FirstRemembered = EL_CUSTOM_FIRST;
constexpr int32_t LastRemembered = EL_GROUP_LAST;
StrHandle rememberedDescriptions[LastRemembered - FirstRemembered + 1];
}  // namespace

ElemInfoArr& LoaderElements() { return *loaderElements; }
void SetLoaderElements(ElemInfoArr* table) { loaderElements = table ? table : &largeRecords.workElements; }

void RememberElementDescriptions(const ElemInfoArr& elements) {
    for (int32_t e = FirstRemembered; e <= LastRemembered; ++e) RememberElementDescription(e, elements[e].description);
}

void RememberElementDescription(int32_t e, StrHandle description) {
    if (!IsCustomElement(e) && !IsGroupElement(e)) return;
    // Mostly the description remembered already (a save after a load).
    StrHandle& slot = rememberedDescriptions[e - FirstRemembered];
    if (slot != description) StrAssign(&slot, description);
}

StrHandle RememberedElementDescription(int32_t e) {
    if (!IsCustomElement(e) && !IsGroupElement(e)) return 0;
    return rememberedDescriptions[e - FirstRemembered];
}
ElementInfo WorkElement;
ElementInfo ReferenceElement;
EnvelopeInfo WorkEnvelope;
ElementChangeInfo WorkChangePage;
uint32_t WorkChangeEvents[2];
int32_t WorkChangePageNumber;
ElementGroupInfo WorkGroup;
int32_t WorkStringLength;
std::string LoadedChunkNames;

namespace {
// The string fields of each record, as handle values read from the record.
void AddRefLevelStrings(const LevelInfo& r) {
    StrAddRef(r.name);
    StrAddRef(r.author);
    for (const EnvelopeInfo& e : r.envelope) StrAddRef(e.text);
}
void ReleaseLevelStrings(const LevelInfo& r) {
    StrRelease(r.name);
    StrRelease(r.author);
    for (const EnvelopeInfo& e : r.envelope) StrRelease(e.text);
}
void ReleaseElementStrings(const ElementInfo& r) {
    StrRelease(r.editor_description);
    StrRelease(r.custom_description);
    StrRelease(r.description);
}

// The string counts for dst's fields taking over src's. A table copied
// over another mostly finds the same strings on both sides, whose counts
// stay as they are; every other string of src is held before any of dst's
// goes, so the two records may share strings.
void TakeOverElementStrings(const ElementInfo& dst, const ElementInfo& src) {
    const StrHandle from[] = {src.editor_description, src.custom_description, src.description};
    const StrHandle to[] = {dst.editor_description, dst.custom_description, dst.description};
    for (size_t i = 0; i < std::size(from); ++i)
        if (from[i] != to[i]) StrAddRef(from[i]);
    for (size_t i = 0; i < std::size(from); ++i)
        if (from[i] != to[i]) StrRelease(to[i]);
}

// Records are copied often and whole (an element table is 5.7 MB): memcpy,
// which sanitizer builds keep fast, for the usual distinct records; a
// record assigned to itself stays as it is.
void CopyRecord(void* dst, const void* src, size_t size) {
    if (dst != src) std::memcpy(dst, src, size);
}
}  // namespace

void AssignEnvelope(EnvelopeInfo& dst, const EnvelopeInfo& src) {
    StrHandle text = src.text;
    StrAddRef(text);
    StrRelease(dst.text);
    CopyRecord(&dst, &src, sizeof dst);
}

void AssignLevel(LevelInfo& dst, const LevelInfo& src) {
    AddRefLevelStrings(src);  // before the release, so that dst == src is safe
    ReleaseLevelStrings(dst);
    CopyRecord(&dst, &src, sizeof dst);
}

void AssignElement(ElementInfo& dst, const ElementInfo& src) {
    TakeOverElementStrings(dst, src);
    CopyRecord(&dst, &src, sizeof dst);
}

void AssignElements(ElemInfoArr& dst, const ElemInfoArr& src) {
    for (int e = 0; e < NUM_ELEMENT_ENTRIES; ++e) AssignElement(dst[e], src[e]);
}

void ClearLevelRecord(LevelInfo& r) {
    ReleaseLevelStrings(r);
    std::memset(&r, 0, sizeof r);
}

void ClearElementRecord(ElementInfo& r) {
    ReleaseElementStrings(r);
    std::memset(&r, 0, sizeof r);
}

StrHandle ReplaceString(StrHandle old, std::string_view text) {
    StrHandle fresh = StrCreate(text);
    StrRelease(old);
    return fresh;
}

int32_t GraphicElement(int32_t e) {
    if (!IsValidElement(e)) return e;
    const ElementInfo& r = element_info[e];
    return r.use_gfx_element ? r.gfx_element : e;
}

std::string ElementTokenName(int32_t e) {
    if (e < 0) return "(?)";
    // token_name is a text address this program never sets.
    return "";
}

int32_t LevelTextCharCode(uint8_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    switch (c) {
        case 160: return 102;
        case 169: return 96;
        case 174: return 101;
        case 176: return 100;
        case 196: case 228: return 97;
        case 214: case 246: return 98;
        case 220: case 252: return 99;
        default: return c;
    }
}

int32_t CharToElement(uint8_t c) { return LevelTextCharCode(c) + 88; }

bool IsEqualOrGroupMember(int32_t e, int32_t g) {
    // Group membership is never resolved in this program: the member test
    // of a group answers false.
    if (IsGroupElement(g)) return false;
    return e == g;
}

bool HasElementProperty(int32_t e, int32_t p) {
    if (!IsValidElement(e) || p < 0 || p >= NUM_ELEMENT_PROPERTIES) return false;
    return (element_info[e].properties[PropertyWordIndex(p)] & PropertyBitMask(p)) != 0;
}

void SetElementProperty(int32_t e, int32_t p, bool value) {
    if (!IsValidElement(e) || p < 0 || p >= NUM_ELEMENT_PROPERTIES) return;
    uint32_t word = element_info[e].properties[PropertyWordIndex(p)];
    word = value ? (word | PropertyBitMask(p)) : (word & ~PropertyBitMask(p));
    element_info[e].properties[PropertyWordIndex(p)] = word;
}

bool HasChangeEvent(int32_t e, int32_t ev) {
    if (!IsCustomElement(e) || ev < 0 || ev >= NUM_CHANGE_EVENTS) return false;
    const ElementChangeInfo* page = ResolveChangePage(element_info[e].change);
    return page && page->has_event[ev] != 0;
}

void SetHasChangeEvent(int32_t e, int32_t ev, bool value) {
    if (!IsCustomElement(e) || ev < 0 || ev >= NUM_CHANGE_EVENTS) return;
    element_info[e].has_change_event[ev] = value ? 1 : 0;
}
