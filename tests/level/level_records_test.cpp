/*
 * Checks the fixed byte layout of level and element records, the number ranges that classify
 * elements, and the behaviour of property bits, change page tokens and counted strings. The tests
 * work directly on shared global tables such as element_info and the work records, so those that
 * write there put the touched fields back or zero them before ending. Change page tokens depend on
 * table registration: a record yields a usable token only while a registered table holds it.
 * String checks compare reference counts step by step and end on the global live count.
 */
#include "level/level_records.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstring>

#include "level/change_page_ref.h"

namespace {
// Byte offset of a field inside a record object.
template <typename R>
size_t OffsetIn(const R& r, const void* field) {
    // Both pointers become char pointers so that the difference counts bytes. The field must lie
    // inside r, since a negative difference would wrap to a huge size_t.
    return static_cast<size_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(&r));
}
}  // namespace

TEST(LevelRecords, ScriptVisibleLayout) {
    EXPECT_EQ(sizeof(LevelInfo), 33819u);
    EXPECT_EQ(sizeof(ElementInfo), 6513u);
    // 5672823 is 871 records of 6513 bytes, so valid element numbers run from 0 to 870.
    EXPECT_EQ(sizeof(ElemInfoArr), 5672823u);
    EXPECT_EQ(sizeof(element_info), 5672823u);
    // The first index of the playfield is the column: field[63][31] and
    // field[31][63] are different cells at column-major offsets.
    LevelInfo& l = WorkLevel;
    EXPECT_EQ(OffsetIn(l, &l.field[0][0]), 1048u);
    // One column takes 128 cells of 2 bytes, whatever size the level has. This cell sits at 1048 +
    // 16190 = 17238, its mirror below at 1048 + 8062 = 9110.
    EXPECT_EQ(OffsetIn(l, &l.field[63][31]), 1048u + 2 * (63 * 128 + 31));
    EXPECT_EQ(OffsetIn(l, &l.field[31][63]), 1048u + 2 * (31 * 128 + 63));
    EXPECT_EQ(OffsetIn(l, &l.envelope[3].text), 68u + 3 * 12 + 8);
    ElementInfo& el = WorkElement;
    // Page 32 is the last one: 158 + 4416 + 134 = 4708, just short of the group data at 4721.
    // Those odd offsets leave no room for alignment padding, so adding or reordering a field
    // shifts everything behind it.
    EXPECT_EQ(OffsetIn(el, &el.change_page[32].action_arg), 158u + 32 * 138 + 134);
    EXPECT_EQ(OffsetIn(el, &el.group.element_resolved[731]), 4721u + 76 + 2 * 731);
    // Consecutive elements of the table are 6513 bytes apart.
    EXPECT_EQ(reinterpret_cast<const char*>(&element_info[1]) - reinterpret_cast<const char*>(&element_info[0]), 6513);
}

TEST(ElementNumbers, RangeTests) {
    struct Case { int e; bool custom, group, envelope, internal; };
    // The rows straddle the range edges: custom is 360 to 615, envelope 620 to 623, group 624 to
    // 655 and internal 838 to 869. Numbers such as 616 and 870 belong to none of the four, and
    // neither does a negative one.
    const Case cases[] = {
        {359, false, false, false, false}, {360, true, false, false, false}, {615, true, false, false, false},
        {616, false, false, false, false}, {620, false, false, true, false}, {623, false, false, true, false},
        {624, false, true, false, false},  {655, false, true, false, false}, {656, false, false, false, false},
        {837, false, false, false, false}, {838, false, false, false, true}, {869, false, false, false, true},
        {870, false, false, false, false}, {-1, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e);
        EXPECT_EQ(IsCustomElement(c.e), c.custom);
        EXPECT_EQ(IsGroupElement(c.e), c.group);
        EXPECT_EQ(IsEnvelopeElement(c.e), c.envelope);
        EXPECT_EQ(IsInternalElement(c.e), c.internal);
    }
}

TEST(ElementRoutines, TextCodesAndNames) {
    EXPECT_EQ(LevelTextCharCode('a'), 65);
    EXPECT_EQ(LevelTextCharCode(228), 97);
    EXPECT_EQ(LevelTextCharCode('Z'), 90);
    // Codes without a mapping come back unchanged, unlike 228 and 160, which move to 97 and 102.
    EXPECT_EQ(LevelTextCharCode(233), 233);
    EXPECT_EQ(LevelTextCharCode(160), 102);
    EXPECT_EQ(CharToElement('['), 179);
    EXPECT_EQ(ElementTokenName(-1), "(?)");
    EXPECT_EQ(ElementTokenName(360), "");
    EXPECT_TRUE(IsEqualOrGroupMember(5, 5));
    // Equality is not enough when both sides are the same group number, while the plain element 5
    // does match itself.
    EXPECT_FALSE(IsEqualOrGroupMember(624, 624));
}

TEST(ElementProperties, BitAddressing) {
    ElementInfo saved;
    // A raw byte copy takes no string references, and writing the same bytes back later needs
    // none, so the counts stay balanced.
    std::memcpy(&saved, &element_info[7], sizeof saved);
    std::memset(element_info[7].properties, 0, sizeof element_info[7].properties);
    SetElementProperty(7, 35, true);
    // Property 35 is 32 + 3, hence word 1 and value 1 << 3. The braces copy the word into a
    // temporary, because EXPECT_EQ takes references and the 6513-byte stride can put this word at
    // a misaligned address.
    EXPECT_EQ(uint32_t{element_info[7].properties[1]}, 8u);  // bit 3 of word 1
    EXPECT_TRUE(HasElementProperty(7, 35));
    EXPECT_FALSE(HasElementProperty(8, 35));
    SetElementProperty(7, 89, true);
    SetElementProperty(7, 35, false);
    EXPECT_EQ(uint32_t{element_info[7].properties[1]}, 0u);
    // 89 is 2 * 32 + 25. Clearing 35 emptied word 1 but must leave this bit alone.
    EXPECT_EQ(uint32_t{element_info[7].properties[2]}, 1u << 25);
    // Numbers with no storage are ignored rather than written elsewhere.
    SetElementProperty(871, 1, true);
    // 96 would be bit 0 of a fourth word, just as 871 is one past the last element.
    SetElementProperty(7, 96, true);
    SetElementProperty(-1, 1, true);
    EXPECT_FALSE(HasElementProperty(871, 1));
    EXPECT_FALSE(HasElementProperty(7, 90));
    EXPECT_EQ(uint32_t{element_info[7].properties[0]}, 0u);
    std::memcpy(&element_info[7], &saved, sizeof saved);

    element_info[7].use_gfx_element = 1;
    element_info[7].gfx_element = 99;
    EXPECT_EQ(GraphicElement(7), 99);
    element_info[7].use_gfx_element = 0;
    EXPECT_EQ(GraphicElement(7), 7);
    // A number outside the table is returned as it is, without a record being looked up.
    EXPECT_EQ(GraphicElement(5000), 5000);
    element_info[7].gfx_element = 0;
}

// Owning pages gives every record whose token names a page the token
// MakeChangePageToken gives it (of the first table that holds the record),
// also where registered tables overlap, and leaves a token that names
// nothing as it is.
TEST(ChangePages, OwnedTokensAreThoseOfTheFirstTableHoldingTheRecord) {
    std::unique_ptr<ElementInfo[]> local(new ElementInfo[4]());
    const uint32_t part = RegisterElementTable(&local[1], 2);
    // This table overlaps the first: local[1] and local[2] now lie in both, local[0] and local[3]
    // only in this one.
    const uint32_t whole = RegisterElementTable(&local[0], 4);
    ASSERT_NE(part, 0u);
    ASSERT_NE(whole, 0u);
    // Each token starts out naming a page of a foreign record, page i + 1 of element 400 + i.
    // Owning must switch the record and keep the page number.
    for (int i = 0; i < 4; ++i) local[i].change = MakeChangePageToken(&element_info[400 + i], i + 1);
    local[3].change = 0x01FFFF00u;  // index beyond element_info: no page
    OwnChangePages(local.get(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(uint32_t{local[i].change}, MakeChangePageToken(&local[i], i + 1)) << i;
    EXPECT_EQ(uint32_t{local[0].change} >> 24, whole);
    // The top byte of a token is the table id. The smaller table was registered first, so it wins
    // for local[1].
    EXPECT_EQ(uint32_t{local[1].change} >> 24, part);
    EXPECT_EQ(uint32_t{local[3].change}, 0x01FFFF00u);
    // Both ids must go before local is freed, or the registry would keep pointers to dead memory.
    UnregisterElementTable(whole);
    UnregisterElementTable(part);

    // Records of element_info whose tokens name pages of WorkElements.
    for (int e = 499; e <= 501; ++e) element_info[e].change = MakeChangePageToken(&WorkElements[e], e - 498);
    // The range starts in the middle of element_info, yet the tokens must count from the start of
    // the registered table. Element 499 keeps page 1 and 501 keeps page 3.
    OwnChangePages(&element_info[499], 3);
    for (int e = 499; e <= 501; ++e) {
        EXPECT_EQ(uint32_t{element_info[e].change}, MakeChangePageToken(&element_info[e], e - 498)) << e;
        EXPECT_EQ(ResolveChangePage(element_info[e].change), &element_info[e].change_page[e - 498]);
        element_info[e].change = 0;
    }
}

TEST(ChangePages, TokensResolveOnlyRegisteredPages) {
    uint32_t t = MakeChangePageToken(&element_info[400], 2);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(ResolveChangePage(t), &element_info[400].change_page[2]);
    EXPECT_EQ(ResolveChangePage(MakeChangePageToken(&WorkElement, 32)), &WorkElement.change_page[32]);
    // Pages run from 0 to 32; a page past the end gives 0, the token that names nothing.
    EXPECT_EQ(MakeChangePageToken(&element_info[400], 33), 0u);
    ElementInfo local{};
    EXPECT_EQ(MakeChangePageToken(&local, 0), 0u);
    EXPECT_EQ(ResolveChangePage(0), nullptr);
    EXPECT_EQ(ResolveChangePage(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(ResolveChangePage(0x01FFFF00u), nullptr);  // index beyond element_info

    uint32_t id = RegisterElementTable(&local, 1);
    ASSERT_NE(id, 0u);
    t = MakeChangePageToken(&local, 1);
    EXPECT_EQ(ResolveChangePage(t), &local.change_page[1]);
    UnregisterElementTable(id);
    // The token value has not changed, but its table id is no longer registered, so a stale token
    // yields null instead of a dangling page.
    EXPECT_EQ(ResolveChangePage(t), nullptr);

    // HasChangeEvent reads the page the token names, for custom elements only.
    element_info[400].change = MakeChangePageToken(&element_info[400], 2);
    element_info[400].change_page[2].has_event[5] = 1;
    EXPECT_TRUE(HasChangeEvent(400, 5));
    EXPECT_FALSE(HasChangeEvent(400, 6));
    EXPECT_FALSE(HasChangeEvent(400, 44));
    // Element 10 gets the very same valid token, so only its number, outside 360 to 615, can make
    // the answer false.
    element_info[10].change = element_info[400].change;
    EXPECT_FALSE(HasChangeEvent(10, 5));
    SetHasChangeEvent(400, 5, true);
    SetHasChangeEvent(10, 5, true);
    // The setter writes the flag in the element record itself, separate from the has_event flag of
    // the page that was set by hand above.
    EXPECT_EQ(element_info[400].has_change_event[5], 1);
    EXPECT_EQ(element_info[10].has_change_event[5], 0);
    element_info[400].change = element_info[10].change = 0;
    element_info[400].change_page[2].has_event[5] = 0;
    element_info[400].has_change_event[5] = 0;
}

TEST(RecordCopies, StringReferencesFollowTheCopies) {
    // Taken before any string is created, so the last check catches a reference that was never
    // released.
    size_t live = StrLiveCount();
    {
        // The braces zero the record, so no string field starts with garbage that a copy or clear
        // could take for a reference.
        LevelInfo* a = new LevelInfo{};
        LevelInfo* b = new LevelInfo{};
        a->name = StrCreate("Cave");
        a->envelope[2].text = StrCreate("hello");
        b->author = StrCreate("old");
        AssignLevel(*b, *a);
        EXPECT_EQ(StrRefCount(a->name), 2u);
        EXPECT_EQ(StrView(b->envelope[2].text), "hello");
        AssignLevel(*b, *b);  // self-assignment keeps the text alive
        EXPECT_EQ(StrView(b->name), "Cave");
        b->name = ReplaceString(b->name, "Other");
        // Replacing the name released b's share of "Cave", taking its count from 2 to 1, and left
        // a's text untouched.
        EXPECT_EQ(StrRefCount(a->name), 1u);
        ClearLevelRecord(*a);
        ClearLevelRecord(*b);
        delete a;
        delete b;
    }
    {
        ElementInfo* a = new ElementInfo{};
        ElementInfo* b = new ElementInfo{};
        a->description = StrCreate("custom element 1");
        AssignElement(*b, *a);
        EXPECT_EQ(StrRefCount(b->description), 2u);
        AssignElement(*b, *a);  // the same strings on both sides: counts stay
        EXPECT_EQ(StrRefCount(b->description), 2u);
        AssignElement(*b, *b);
        EXPECT_EQ(StrRefCount(b->description), 2u);
        ClearElementRecord(*a);
        EXPECT_EQ(StrView(b->description), "custom element 1");
        ClearElementRecord(*b);
        delete a;
        delete b;
    }
    {
        // A string the two records hold in different fields: b's copy of
        // a's field counts it once more, b's own field lets it go once.
        ElementInfo* a = new ElementInfo{};
        ElementInfo* b = new ElementInfo{};
        b->description = StrCreate("shared");
        a->editor_description = b->description;
        // Copying the field alone does not count, so the second holder is added by hand and
        // "shared" stands at 2.
        StrAddRef(a->editor_description);
        a->description = StrCreate("new");
        AssignElement(*b, *a);
        EXPECT_EQ(StrView(b->editor_description), "shared");
        // The copy adds one holder and overwriting b's description drops one, so the count is 2
        // again.
        EXPECT_EQ(StrRefCount(b->editor_description), 2u);
        EXPECT_EQ(StrView(b->description), "new");
        ClearElementRecord(*a);
        ClearElementRecord(*b);
        delete a;
        delete b;
    }
    EXPECT_EQ(StrLiveCount(), live);
}
