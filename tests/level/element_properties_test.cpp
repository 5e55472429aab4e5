// Element properties: the static property lists, the bits they set and the
// properties the engine derives from them. InitEngineProperties
// is also held against ReferenceEngineProperties below: a copy of the
// routine's earlier form, which sets each bit through HasProperty and
// SetProperty as the rules read, kept as it was. It must not change with
// the routine (which works on the three words of each element at once): it
// states the rules one property at a time, and a copy that followed the
// routine's changes would agree with any fault they brought.
#include "level/element_properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/message_sink.h"
#include "level/version_numbers.h"

namespace {

// A private element table (the real one is 5.6 MB: never on the stack).
struct Table {
    ElemInfoArr e;
};
std::unique_ptr<Table> NewTable() { return std::make_unique<Table>(); }

// The properties words of an element with exactly the given bits set.
struct Words {
    uint32_t w[NUM_EP_BITFIELDS] = {};
};
Words WordsOf(std::initializer_list<int> props) {
    Words r;
    for (int p : props) r.w[p / 32] |= 1u << (p % 32);
    return r;
}
// Compares properties 0..89; the six spare bits of the last word are no
// properties and are not looked at.
void ExpectExactly(const ElementInfo& r, std::initializer_list<int> props) {
    Words want = WordsOf(props);
    constexpr uint32_t kUsed[NUM_EP_BITFIELDS] = {~0u, ~0u, (1u << 26) - 1};
    for (int i = 0; i < NUM_EP_BITFIELDS; ++i)
        EXPECT_EQ(uint32_t{r.properties[i]} & kUsed[i], want.w[i]) << "word " << i;
}

// The global element table as bytes, to show that a routine left it alone.
std::vector<char> SnapshotGlobals() {
    std::vector<char> bytes(sizeof element_info + sizeof level);
    std::memcpy(bytes.data(), &element_info, sizeof element_info);
    std::memcpy(bytes.data() + sizeof element_info, &level, sizeof level);
    return bytes;
}

// Collects what WriteMess logs while it lives.
class CapturedLog {
public:
    CapturedLog() : previous_(SetMessageLog(&log_)) {}
    ~CapturedLog() { SetMessageLog(previous_); }
    const std::vector<std::string>& lines() const { return log_.lines; }

private:
    LineLog log_;
    MessageLog* previous_;
};

}  // namespace

// ---- The static lists as data ----

TEST(StaticPropertyLists, PropertyCountAndEndsOfEveryList) {
    // Per list (index = list number): property, number of elements, first
    // and last element (-1 for a list with no elements).
    struct Row { int property, count, first, last; };
    constexpr Row kRows[] = {
        {0, 8, 1, 681},      {1, 38, 56, 689},    {2, 16, 9, 687},     {3, 10, 9, 234},
        {4, 4, 9, 79},       {5, 111, 13, 354},   {6, 38, 3, 683},     {7, 0, -1, -1},
        {8, 18, 9, 680},     {9, 23, 4, 357},     {10, 20, 4, 357},    {11, 3, 4, 211},
        {12, 3, 4, 211},     {13, 25, 19, 234},   {14, 7, 19, 110},    {15, 3, 19, 357},
        {16, 21, 0, 118},    {17, 11, 344, 354},  {18, 0, -1, -1},     {19, 26, 203, 322},
        {20, 19, 221, 664},  {21, 0, -1, -1},     {22, 0, -1, -1},     {23, 0, -1, -1},
        {24, 15, 4, 680},    {25, 0, -1, -1},     {26, 56, 344, 664},  {28, 0, -1, -1},
        {29, 26, 19, 108},   {30, 25, 1, 681},    {32, 7, 80, 658},    {33, 8, 4, 14},
        {34, 29, 30, 685},   {35, 28, 0, 656},    {36, 58, 0, 761},    {37, 11, 0, 62},
        {38, 6, 56, 14},     {39, 22, 1, 257},    {40, 8, 6, 257},     {41, 6, 6, 14},
        {42, 74, 13, 343},   {43, 153, 2, 354},   {44, 10, 9, 234},    {45, 12, 271, 291},
        {46, 12, 746, 757},  {47, 12, 274, 294},  {48, 11, 351, 344},  {49, 36, 36, 789},
        {50, 6, 15, 704},    {51, 5, 23, 704},    {52, 16, 80, 680},   {53, 0, -1, -1},
        {54, 8, 52, 704},    {55, 7, 28, 736},    {56, 174, 0, 697},   {57, 0, -1, -1},
        {58, 4, 1, 742},     {85, 14, 843, 869},  {86, 14, 842, 868},  {89, 7, 8, 296},
    };
    auto lists = StaticPropertyLists();
    ASSERT_EQ(lists.size(), 60u);
    ASSERT_EQ(std::size(kRows), 60u);
    size_t total = 0;
    for (size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(i);
        const Row& want = kRows[i];
        EXPECT_EQ(lists[i].property, want.property);
        ASSERT_EQ(lists[i].elements.size(), static_cast<size_t>(want.count));
        total += lists[i].elements.size();
        if (want.count == 0) continue;
        EXPECT_EQ(lists[i].elements.front(), want.first);
        EXPECT_EQ(lists[i].elements.back(), want.last);
        for (int32_t e : lists[i].elements) EXPECT_TRUE(IsValidElement(e)) << e;
    }
    EXPECT_EQ(total, 1284u);
}

TEST(StaticPropertyLists, SampledEntriesInsideLists) {
    struct Sample { int list, entry, element; };
    constexpr Sample kSamples[] = {
        {1, 31, 620}, {5, 52, 36},   {26, 36, 322}, {29, 24, 681}, {32, 24, 667},
        {34, 42, 46}, {40, 37, 215}, {41, 76, 62},  {54, 100, 230},
    };
    auto lists = StaticPropertyLists();
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.list);
        ASSERT_LT(static_cast<size_t>(s.entry), lists[s.list].elements.size());
        EXPECT_EQ(lists[s.list].elements[s.entry], s.element);
    }
}

TEST(SpecialPropertyTables, SizesAndBitNumbers) {
    EXPECT_EQ(SpecialPropertyTable(27).size(), 52u);
    EXPECT_EQ(SpecialPropertyTable(3).size(), 2u);
    EXPECT_TRUE(SpecialPropertyTable(5).empty());

    struct Case { int e, property, bit; };
    constexpr Case kCases[] = {
        {711, 27, 5}, {234, 3, 1}, {234, 27, 15}, {5, 27, -1}, {80, 27, 0}, {63, 27, 0},
        {87, 27, 1},  {91, 27, 2}, {73, 27, 3},   {77, 27, 4}, {60, 27, 6}, {95, 27, 8},
        {314, 27, 9}, {112, 27, 13}, {680, 27, 18}, {227, 3, 0}, {9, 3, -1}, {9, 5, -1},
        {-1, 27, -1}, {871, 27, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.e);
        EXPECT_EQ(SpecialPropertyBitNumber(c.e, c.property), c.bit);
    }
}

TEST(SpecialPropertyBits, LevelFieldsThroughTheTables) {
    auto l = std::make_unique<LevelInfo>();
    SetCanMoveIntoAcid(*l, 5, true);  // 5 has no bit: nothing changes
    EXPECT_EQ(int32_t{l->can_move_into_acid_bits}, 0);
    EXPECT_FALSE(CanMoveIntoAcid(*l, 5));

    SetCanMoveIntoAcid(*l, 711, true);
    EXPECT_EQ(int32_t{l->can_move_into_acid_bits}, 1 << 5);
    EXPECT_TRUE(CanMoveIntoAcid(*l, 709));  // same bit, same group
    EXPECT_FALSE(CanMoveIntoAcid(*l, 80));
    SetCanMoveIntoAcid(*l, 680, true);
    SetCanMoveIntoAcid(*l, 712, false);
    EXPECT_EQ(int32_t{l->can_move_into_acid_bits}, 1 << 18);

    SetDontCollideWith(*l, 234, true);
    EXPECT_EQ(int32_t{l->dont_collide_with_bits}, 2);
    EXPECT_TRUE(DontCollideWith(*l, 234));
    EXPECT_FALSE(DontCollideWith(*l, 227));
    EXPECT_EQ(int32_t{l->can_move_into_acid_bits}, 1 << 18);  // the other field untouched

    // The field's other bits survive, bit 31 included.
    EXPECT_EQ(SetSpecialPropertyBit(INT32_MIN, 27, 680, true), INT32_MIN | (1 << 18));
    EXPECT_EQ(SetSpecialPropertyBit(-1, 27, 80, false), -2);
    EXPECT_TRUE(GetSpecialPropertyBit(-1, 3, 227));
    EXPECT_FALSE(GetSpecialPropertyBit(-1, 3, 228));
}

// ---- InitStaticProperties ----

TEST(InitStaticProperties, SetsTheListedBitsOfTheGivenTable) {
    auto t = NewTable();
    // Stale bits everywhere; 870 is not covered and keeps them.
    for (ElementInfo& r : t->e)
        for (int i = 0; i < NUM_EP_BITFIELDS; ++i) r.properties[i] = 0xA5A5A5A5u;
    const auto before = SnapshotGlobals();

    InitStaticProperties(t->e);

    ExpectExactly(t->e[1], {0, 30, 35, 39, 56, 58});
    ExpectExactly(t->e[9], {2, 3, 4, 8, 13, 29, 39, 44});
    ExpectExactly(t->e[0], {16, 35, 36, 37, 56});
    ExpectExactly(t->e[13], {5, 35, 37, 42, 43, 56});
    ExpectExactly(t->e[227], {2, 3, 8, 13, 29, 36, 44});
    ExpectExactly(t->e[344], {5, 17, 26, 43, 48});
    ExpectExactly(t->e[656], {35});
    ExpectExactly(t->e[800], {42});
    ExpectExactly(t->e[869], {85});
    ExpectExactly(t->e[360], {});  // custom elements have no static bits
    EXPECT_EQ(uint32_t{t->e[870].properties[0]}, 0xA5A5A5A5u);
    EXPECT_EQ(uint32_t{t->e[870].properties[2]}, 0xA5A5A5A5u);

    // Bits 90..95 of the storage are no properties; clearing leaves them.
    EXPECT_EQ(uint32_t{t->e[360].properties[2]} >> 26, 0xA5A5A5A5u >> 26);

    EXPECT_TRUE(SnapshotGlobals() == before) << "the global records were changed";
}

TEST(InitStaticProperties, BadElementNumberEndsOnlyItsList) {
    auto t = NewTable();
    constexpr int32_t kFirst[] = {4, 5};
    constexpr int32_t kBroken[] = {6, 7, 871, 8};
    constexpr int32_t kNegative[] = {-2, 9};
    constexpr int32_t kLast[] = {870};
    const StaticPropertyList lists[] = {{1, kFirst}, {2, kBroken}, {3, kNegative}, {4, kLast}};
    CapturedLog log;

    InitStaticProperties(t->e, lists);

    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "ERROR: StaticProperties Error: 1, 2 = 871");
    EXPECT_EQ(log.lines()[1], "ERROR: StaticProperties Error: 2, 0 = -2");
    EXPECT_TRUE(HasProperty(t->e[4], 1));
    EXPECT_TRUE(HasProperty(t->e[7], 2));
    EXPECT_FALSE(HasProperty(t->e[8], 2));  // after the bad entry
    EXPECT_FALSE(HasProperty(t->e[9], 3));
    EXPECT_TRUE(HasProperty(t->e[870], 4));  // 870 may be listed
}

TEST(PropertyBits, OneRecord) {
    ElementInfo r{};
    SetProperty(r, 35, true);
    EXPECT_EQ(uint32_t{r.properties[1]}, 8u);
    EXPECT_TRUE(HasProperty(r, 35));
    SetProperty(r, 89, true);
    SetProperty(r, 35, false);
    EXPECT_EQ(uint32_t{r.properties[1]}, 0u);
    EXPECT_EQ(uint32_t{r.properties[2]}, 1u << 25);
    SetProperty(r, 90, true);
    SetProperty(r, -1, true);
    EXPECT_FALSE(HasProperty(r, 90));
    EXPECT_FALSE(HasProperty(r, -1));
    EXPECT_EQ(uint32_t{r.properties[0]}, 0u);
    EXPECT_EQ(uint32_t{r.properties[2]}, 1u << 25);
}

// ---- InitEngineProperties ----

class EngineProperties : public ::testing::Test {
protected:
    void SetUp() override {
        t = NewTable();
        model = std::make_unique<LevelInfo>();
    }
    bool Has(int e, int p) const { return HasProperty(t->e[e], p); }
    void Set(int e, int p) { SetProperty(t->e[e], p, true); }
    std::unique_ptr<Table> t;
    std::unique_ptr<LevelInfo> model;
    const int32_t current = CurrentGameVersion;
};

TEST_F(EngineProperties, RulesOnStaticBits) {
    InitStaticProperties(t->e);
    const auto before = SnapshotGlobals();
    InitEngineProperties(t->e, current, *model);

    EXPECT_TRUE(Has(150, 56));
    EXPECT_FALSE(Has(119, 56));
    EXPECT_FALSE(Has(200, 56));
    // 800 has P42, so P67 stays; other elements from 792 up lose it.
    EXPECT_TRUE(Has(800, 67));
    EXPECT_FALSE(Has(792, 67));
    EXPECT_FALSE(Has(869, 67));
    EXPECT_TRUE(Has(108, 78));
    EXPECT_FALSE(Has(108, 73));
    for (int e : {227, 234}) {
        EXPECT_TRUE(Has(e, 80)) << e;
        EXPECT_FALSE(Has(e, 3)) << e;  // the empty model has no collision bits
    }
    // Element 9 (P8): P79, and P27 from the model's acid bits, which are 0.
    EXPECT_TRUE(Has(9, 79));
    EXPECT_FALSE(Has(9, 27));
    // Element 344 (P5, P17, P26, P43, P48).
    EXPECT_TRUE(Has(344, 62));
    EXPECT_TRUE(Has(344, 64));
    EXPECT_TRUE(Has(344, 60));
    EXPECT_FALSE(Has(344, 59));
    EXPECT_TRUE(Has(344, 70));  // P5 and P26 outweigh P62
    // Element 869 (P85) gets P84; 868 (P86) too; 841 has neither.
    EXPECT_TRUE(Has(869, 84));
    EXPECT_TRUE(Has(868, 84));
    EXPECT_FALSE(Has(841, 84));
    // The final rule: the empty model has no slippery gems.
    EXPECT_FALSE(Has(13, 57));
    EXPECT_FALSE(Has(800, 57));
    EXPECT_TRUE(SnapshotGlobals() == before) << "the global records were changed";
}

TEST_F(EngineProperties, VersionDependentRules) {
    Set(30, 43);  // P43 without P62
    Set(31, 5);
    Set(31, 17);  // P5 with P62
    InitEngineProperties(t->e, MakeVersion(2, 1, 9, 99), *model);
    EXPECT_TRUE(Has(30, 68));   // old engines: P68 := P43
    EXPECT_FALSE(Has(50, 68));
    EXPECT_TRUE(Has(31, 70));   // old engines: P70 := P5
    EXPECT_TRUE(Has(801, 70));

    InitEngineProperties(t->e, MakeVersion(2, 2, 0, 0), *model);
    EXPECT_TRUE(Has(50, 68));   // P68 := not (P62 or P0 or P65)
    EXPECT_FALSE(Has(31, 68));
    EXPECT_FALSE(Has(31, 70));  // P62 without P26
    EXPECT_TRUE(Has(30, 69));   // P43
    EXPECT_TRUE(Has(793, 69));
    EXPECT_FALSE(Has(31, 69));  // P5 but not custom
}

TEST_F(EngineProperties, CustomElementCascadesAndChangePages) {
    Set(400, 4);
    Set(401, 12);
    Set(100, 4);  // not custom: no cascade
    ElementInfo& ce = t->e[402];
    ce.num_change_pages = 3;
    ce.change_page[2].can_change = 1;
    ElementInfo& act = t->e[403];
    act.num_change_pages = 1;
    act.change_page[0].has_action = 1;
    act.change_page[1].can_change = 1;  // beyond the page count: not seen
    Set(404, 7);  // P7 is recomputed from the pages, not kept

    InitEngineProperties(t->e, current, *model);

    EXPECT_TRUE(Has(400, 3));
    EXPECT_TRUE(Has(400, 2));
    EXPECT_TRUE(Has(401, 11));
    EXPECT_TRUE(Has(401, 10));
    EXPECT_TRUE(Has(401, 71));
    EXPECT_FALSE(Has(100, 3));
    EXPECT_TRUE(Has(402, 7));
    EXPECT_TRUE(Has(402, 88));
    EXPECT_FALSE(Has(403, 7));
    EXPECT_TRUE(Has(403, 87));
    EXPECT_TRUE(Has(403, 88));
    EXPECT_FALSE(Has(404, 7));
    // Custom elements: P79; P27 is not taken from the model for them.
    Set(405, 27);
    InitEngineProperties(t->e, current, *model);
    EXPECT_TRUE(Has(405, 79));
    EXPECT_TRUE(Has(405, 27));
}

TEST_F(EngineProperties, HostilePageCountsStayInsideThePages) {
    t->e[500].num_change_pages = 127;
    t->e[500].change_page[32].can_change = 1;
    t->e[501].num_change_pages = -5;
    t->e[501].change_page[0].can_change = 1;
    InitEngineProperties(t->e, current, *model);
    EXPECT_TRUE(Has(500, 7));
    EXPECT_FALSE(Has(501, 7));
}

TEST_F(EngineProperties, SettingsTakenFromTheModelLevel) {
    InitStaticProperties(t->e);
    SetCanMoveIntoAcid(*model, 9, true);
    SetDontCollideWith(*model, 234, true);
    model->em_slippery_gems = 1;
    model->num_android_clone_elements = 2;
    model->android_clone_element[0] = 5;
    model->android_clone_element[1] = 0;
    model->android_clone_element[2] = 6;  // beyond the count
    Set(6, 81);

    InitEngineProperties(t->e, current, *model);
    EXPECT_TRUE(Has(9, 27));
    EXPECT_FALSE(Has(10, 27));
    EXPECT_TRUE(Has(234, 3));
    EXPECT_FALSE(Has(227, 3));
    EXPECT_TRUE(Has(5, 81));
    EXPECT_FALSE(Has(0, 81));  // element 0 never counts
    EXPECT_FALSE(Has(6, 81));
    for (int e : {13, 2, 55, 200, 201, 202, 800}) EXPECT_TRUE(Has(e, 57)) << e;

    // 800 follows only for games after 2.0.1.0.
    InitEngineProperties(t->e, MakeVersion(2, 0, 1, 0), *model);
    EXPECT_FALSE(Has(800, 57));
    EXPECT_TRUE(Has(13, 57));

    // With no clone elements P81 keeps its value; a hostile count is bounded.
    model->num_android_clone_elements = 0;
    Set(6, 81);
    InitEngineProperties(t->e, current, *model);
    EXPECT_TRUE(Has(6, 81));
    model->num_android_clone_elements = 1000;
    InitEngineProperties(t->e, current, *model);
    EXPECT_TRUE(Has(5, 81));
}

// ---- The same bits as the rules one property at a time ----

namespace {
// InitEngineProperties as the rules read, each bit through HasProperty and
// SetProperty on the record: the reference for the routine, which works on
// the three words of each element at once.
void ReferenceEngineProperties(ElemInfoArr& elements, int32_t gameVersion, const LevelInfo& model) {
    const bool oldEngine = gameVersion < MakeVersion(2, 2, 0, 0);
    const int32_t cloneField = model.num_android_clone_elements;
    const int32_t cloneCount = std::clamp(cloneField, 0, MAX_ANDROID_ELEMENTS);
    const int32_t against[] = {0, 1, 2, 3, 8, 9, 10, 11, 12, 24, 32, 38, 39, 40, 45, 46, 48, 50, 51, 55, 64};
    for (int32_t e = 0; e < MAX_NUM_ELEMENTS; ++e) {
        ElementInfo& r = elements[e];
        auto has = [&r](int32_t p) { return HasProperty(r, p); };
        auto set = [&r](int32_t p, bool v) { SetProperty(r, p, v); };
        const bool custom = IsCustomElement(e);
        set(56, e >= 120 && e <= 199);
        set(62, has(16) || has(17) || has(18));
        set(63, has(19) || has(20) || has(21));
        set(59, has(16) || has(19));
        set(60, has(17) || has(20));
        set(61, has(18) || has(21));
        set(64, has(62) || has(63));
        set(65, has(1) || has(22) || has(28));
        set(66, has(0) || has(65) || has(34) || e == 106);
        bool p67 = e < 792;
        for (int32_t q : against)
            if (has(q)) p67 = false;
        if (has(42)) p67 = true;
        set(67, p67);
        set(68, oldEngine ? has(43) : !(has(62) || has(0) || has(65)));
        set(69, has(43) || e == 793 || (custom && has(5)));
        set(70, e == 801 || (oldEngine ? has(5) : has(5) && (!has(62) || has(26))));
        if (custom) {
            if (has(4)) set(3, true);
            if (has(3)) set(2, true);
            if (has(12)) set(11, true);
            if (has(11)) set(10, true);
        }
        set(71, has(10) || has(11) || has(12));
        set(73, has(29) && has(13));
        set(74, has(29) && has(14));
        set(75, has(29) && has(15));
        set(77, has(73));
        set(78, has(73) || e == 108);
        set(79, has(32) || has(8) || custom);
        set(80, e == 227 || e == 234);
        if (has(79) && !custom) set(27, CanMoveIntoAcid(model, e));
        if (has(80)) set(3, DontCollideWith(model, e));
        set(76, has(36) && has(20));
        if (cloneCount > 0) {
            bool clone = false;
            for (int32_t k = 0; k < cloneCount; ++k)
                if (e != 0 && IsEqualOrGroupMember(e, model.android_clone_element[k])) clone = true;
            set(81, clone);
        }
        bool canChange = false, hasAction = false;
        for (int32_t page = 0; page < UsedChangePageCount(r); ++page) {
            canChange = canChange || r.change_page[page].can_change;
            hasAction = hasAction || r.change_page[page].has_action;
        }
        set(7, canChange);
        set(87, hasAction);
        set(88, has(7) || has(87));
        set(84, has(85) || has(86));
    }
    const bool slippery = model.em_slippery_gems != 0;
    for (int32_t e : {13, 2, 55, 200, 201, 202}) SetProperty(elements[e], 57, slippery);
    SetProperty(elements[800], 57, slippery && gameVersion > MakeVersion(2, 0, 1, 0));
}

// Pseudo-random bytes, the same for every run.
struct Noise {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Properties, page counts and the pages' two flags of every element from
// the noise; the rest of each record as it is.
void NoisyElements(ElemInfoArr& elements, Noise& noise, uint32_t density) {
    for (ElementInfo& r : elements) {
        for (int w = 0; w < NUM_EP_BITFIELDS; ++w) {
            uint32_t bits = 0;
            for (int b = 0; b < 32; ++b)
                if (noise.Next() % 100 < density) bits |= 1u << b;
            r.properties[w] = bits;
        }
        r.num_change_pages = static_cast<int8_t>(noise.Next());
        for (ElementChangeInfo& page : r.change_page) {
            page.can_change = noise.Next() % 8 == 0 ? static_cast<uint8_t>(noise.Next()) : 0;
            page.has_action = noise.Next() % 8 == 0 ? static_cast<uint8_t>(noise.Next()) : 0;
        }
    }
}
}  // namespace

TEST_F(EngineProperties, SameBitsAsTheRulesOneAtATime) {
    auto expected = NewTable();
    Noise noise{12345};
    const int32_t versions[] = {MakeVersion(2, 0, 1, 0), MakeVersion(2, 1, 9, 99), MakeVersion(2, 2, 0, 0), current};
    for (uint32_t density : {0u, 5u, 50u, 95u, 100u}) {
        for (int32_t version : versions) {
            NoisyElements(t->e, noise, density);
            // A model with bits of its own in every field the rules read.
            model->can_move_into_acid_bits = static_cast<int32_t>(noise.Next() << 8 | noise.Next());
            model->dont_collide_with_bits = static_cast<int32_t>(noise.Next());
            model->em_slippery_gems = static_cast<uint8_t>(noise.Next() % 2);
            model->num_android_clone_elements = static_cast<int32_t>(noise.Next() % 20) - 2;
            for (int k = 0; k < MAX_ANDROID_ELEMENTS; ++k) model->android_clone_element[k] = static_cast<int32_t>(noise.Next() % 900);
            std::memcpy(&expected->e, &t->e, sizeof t->e);
            ReferenceEngineProperties(expected->e, version, *model);
            InitEngineProperties(t->e, version, *model);
            for (int e = 0; e < NUM_ELEMENT_ENTRIES; ++e)
                ASSERT_EQ(std::memcmp(&t->e[e], &expected->e[e], sizeof(ElementInfo)), 0)
                    << "element " << e << ", density " << density << ", version " << version;
            // Again on the results, as the next level of a set mostly is,
            // with a few elements changed: a bit, a page, the version.
            for (int round = 0; round < 3; ++round) {
                for (int k = 0; k < 20; ++k) {
                    ElementInfo& r = t->e[noise.Next() % NUM_ELEMENT_ENTRIES];
                    if (k % 2) r.properties[noise.Next() % 3] ^= 1u << noise.Next() % 32;
                    else r.change_page[0].can_change ^= 1, r.num_change_pages = 1;
                }
                const int32_t v = round == 2 ? versions[noise.Next() % 4] : version;
                std::memcpy(&expected->e, &t->e, sizeof t->e);
                ReferenceEngineProperties(expected->e, v, *model);
                InitEngineProperties(t->e, v, *model);
                ASSERT_EQ(std::memcmp(&t->e, &expected->e, sizeof t->e), 0)
                    << "again, round " << round << ", density " << density << ", version " << v;
            }
        }
    }
}

TEST(InitStaticProperties, SameBitsAsTheListsRunOneByOne) {
    auto expected = NewTable(), got = NewTable();
    Noise noise{777};
    for (ElementInfo& r : expected->e)
        for (int w = 0; w < NUM_EP_BITFIELDS; ++w) r.properties[w] = noise.Next() << 8 | noise.Next();
    std::memcpy(&got->e, &expected->e, sizeof got->e);
    InitStaticProperties(expected->e, StaticPropertyLists());
    InitStaticProperties(got->e);
    EXPECT_EQ(std::memcmp(&got->e, &expected->e, sizeof got->e), 0);
}
