// The data behind the element property bits: the 60 static property lists
// and the two special tables that address a level's bit fields by element.
//
// Each static list names the elements that have one property from the
// start. A list's number is its position in StaticPropertyListTable (the
// error message of InitStaticProperties names it). The elements are kept in
// the order the game defines them; properties 7, 18, 21, 22, 23, 25, 28, 53
// and 57 have a list with no elements.
#include "level/element_properties.h"

#include <iterator>

namespace {

constexpr int32_t List00[] = {  // property 0, 8 elements
    1, 212, 235, 764, 356, 316, 745, 681
};
constexpr int32_t List01[] = {  // property 1, 38 elements
    56, 6, 14, 57, 96, 97, 32, 33, 34, 35, 616, 617, 618, 619, 676, 677, 678, 679, 44, 254, 64,
    65, 66, 214, 230, 256, 257, 262, 263, 321, 264, 620, 621, 622, 623, 21, 688, 689
};
constexpr int32_t List02[] = {  // property 2, 16 elements
    9, 10, 78, 79, 11, 60, 12, 45, 227, 234, 18, 22, 295, 742, 765, 687
};
constexpr int32_t List03[] = {  // property 3, 10 elements
    9, 10, 78, 79, 11, 60, 12, 45, 227, 234
};
constexpr int32_t List04[] = {  // property 4, 4 elements
    9, 10, 78, 79
};
constexpr int32_t List05[] = {  // property 5, 111 elements
    13, 22, 100, 101, 102, 103, 104, 216, 239, 240, 241, 242, 238, 243, 244, 245, 246, 247, 62,
    743, 274, 275, 276, 280, 281, 282, 286, 287, 288, 292, 293, 294, 297, 298, 299, 300, 301,
    302, 303, 304, 305, 306, 307, 308, 309, 310, 315, 332, 333, 334, 335, 257, 36, 37, 38, 39,
    40, 41, 42, 43, 778, 779, 780, 781, 203, 204, 205, 206, 250, 251, 252, 253, 782, 783, 784,
    785, 668, 669, 670, 671, 672, 673, 674, 675, 786, 787, 788, 789, 265, 737, 266, 738, 267,
    268, 322, 739, 323, 740, 325, 324, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354
};
constexpr int32_t List06[] = {  // property 6, 38 elements
    3, 105, 4, 106, 6, 56, 57, 96, 97, 14, 19, 25, 31, 30, 53, 54, 48, 47, 100, 101, 112, 211,
    214, 215, 236, 237, 248, 249, 21, 315, 256, 257, 698, 699, 700, 701, 682, 683
};
constexpr int32_t List08[] = {  // property 8, 18 elements
    9, 10, 78, 79, 11, 60, 12, 45, 110, 111, 117, 118, 112, 227, 234, 326, 355, 680
};
constexpr int32_t List09[] = {  // property 9, 23 elements
    4, 106, 6, 56, 57, 96, 97, 14, 19, 25, 18, 17, 771, 772, 53, 54, 211, 214, 218, 256, 257,
    355, 357
};
constexpr int32_t List10[] = {  // property 10, 20 elements
    4, 106, 6, 56, 57, 96, 97, 14, 19, 25, 18, 53, 54, 211, 214, 218, 256, 257, 355, 357
};
constexpr int32_t List11[] = {  // property 11, 3 elements
    4, 106, 211
};
constexpr int32_t List12[] = {  // property 12, 3 elements
    4, 106, 211
};
constexpr int32_t List13[] = {  // property 13, 25 elements
    19, 218, 357, 112, 117, 118, 110, 44, 28, 254, 255, 732, 733, 734, 735, 64, 65, 66, 736, 9,
    111, 230, 228, 227, 234
};
constexpr int32_t List14[] = {  // property 14, 7 elements
    19, 218, 357, 112, 117, 118, 110
};
constexpr int32_t List15[] = {  // property 15, 3 elements
    19, 218, 357
};
constexpr int32_t List16[] = {  // property 16, 21 elements
    0, 210, 68, 107, 762, 760, 36, 37, 38, 39, 40, 41, 42, 43, 778, 779, 780, 781, 111, 117, 118
};
constexpr int32_t List17[] = {  // property 17, 11 elements
    344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354
};
constexpr int32_t List19[] = {  // property 19, 26 elements
    203, 204, 205, 206, 250, 251, 252, 253, 782, 783, 784, 785, 668, 669, 670, 671, 672, 673,
    674, 675, 786, 787, 788, 789, 265, 322
};
constexpr int32_t List20[] = {  // property 20, 19 elements
    221, 219, 222, 220, 232, 231, 233, 225, 223, 226, 224, 661, 659, 662, 660, 665, 663, 666,
    664
};
constexpr int32_t List24[] = {  // property 24, 15 elements
    4, 19, 357, 25, 54, 211, 218, 355, 106, 67, 69, 112, 228, 326, 680
};
constexpr int32_t List26[] = {  // property 26, 56 elements
    344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 203, 204, 205, 206, 250, 251, 252,
    253, 782, 783, 784, 785, 668, 669, 670, 671, 672, 673, 674, 675, 786, 787, 788, 789, 265,
    322, 221, 219, 222, 220, 232, 231, 233, 225, 223, 226, 224, 661, 659, 662, 660, 665, 663,
    666, 664
};
constexpr int32_t List28[] = {  // property 29, 26 elements
    19, 218, 357, 112, 117, 118, 110, 44, 28, 254, 255, 732, 733, 734, 735, 64, 65, 66, 736, 9,
    111, 230, 228, 227, 234, 108
};
constexpr int32_t List29[] = {  // property 30, 25 elements
    1, 212, 356, 316, 745, 221, 219, 222, 220, 232, 231, 233, 225, 223, 226, 224, 661, 659, 662,
    660, 665, 663, 666, 664, 681
};
constexpr int32_t List30[] = {  // property 32, 7 elements
    80, 81, 82, 83, 213, 63, 658
};
constexpr int32_t List31[] = {  // property 33, 8 elements
    4, 106, 6, 56, 57, 96, 97, 14
};
constexpr int32_t List32[] = {  // property 34, 29 elements
    30, 229, 274, 275, 276, 280, 281, 282, 286, 287, 288, 292, 293, 294, 267, 268, 297, 298,
    325, 327, 328, 329, 330, 331, 667, 47, 53, 684, 685
};
constexpr int32_t List33[] = {  // property 35, 28 elements
    0, 1, 3, 105, 4, 106, 56, 61, 7, 107, 13, 80, 81, 82, 83, 79, 76, 77, 74, 75, 78, 73, 72,
    71, 70, 52, 151, 656
};
constexpr int32_t List34[] = {  // property 36, 58 elements
    0, 210, 211, 212, 213, 214, 215, 216, 217, 762, 218, 219, 220, 221, 222, 223, 224, 225, 226,
    227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244,
    245, 246, 247, 248, 249, 46, 661, 659, 662, 660, 665, 663, 666, 664, 766, 736, 763, 764,
    765, 760, 761
};
constexpr int32_t List35[] = {  // property 37, 11 elements
    0, 13, 67, 68, 69, 63, 80, 81, 82, 83, 62
};
constexpr int32_t List36[] = {  // property 38, 6 elements
    56, 6, 57, 96, 97, 14
};
constexpr int32_t List37[] = {  // property 39, 22 elements
    1, 9, 10, 78, 79, 11, 12, 45, 18, 15, 23, 24, 51, 52, 6, 56, 57, 96, 97, 14, 256, 257
};
constexpr int32_t List38[] = {  // property 40, 8 elements
    6, 56, 57, 96, 97, 14, 256, 257
};
constexpr int32_t List39[] = {  // property 41, 6 elements
    6, 56, 57, 96, 97, 14
};
constexpr int32_t List40[] = {  // property 42, 74 elements
    13, 36, 37, 38, 39, 40, 41, 42, 43, 778, 779, 780, 781, 203, 204, 205, 206, 250, 251, 252,
    253, 782, 783, 784, 785, 7, 758, 107, 2, 3, 55, 200, 201, 202, 800, 713, 105, 215, 236, 237,
    248, 249, 216, 239, 240, 241, 242, 238, 243, 244, 245, 246, 247, 229, 763, 217, 762, 62,
    743, 46, 744, 315, 332, 333, 334, 335, 336, 337, 338, 339, 340, 341, 342, 343
};
constexpr int32_t List41[] = {  // property 43, 153 elements
    2, 55, 200, 201, 202, 713, 105, 3, 7, 758, 107, 15, 23, 24, 51, 52, 16, 17, 807, 768, 20,
    769, 773, 808, 771, 775, 61, 770, 774, 772, 809, 776, 26, 27, 215, 236, 237, 248, 249, 229,
    763, 217, 762, 46, 744, 267, 268, 325, 324, 336, 337, 338, 339, 340, 341, 342, 343, 258,
    259, 13, 100, 101, 102, 103, 104, 216, 239, 240, 241, 242, 238, 243, 244, 245, 246, 247, 62,
    743, 274, 275, 276, 280, 281, 282, 286, 287, 288, 292, 293, 294, 297, 298, 299, 300, 301,
    302, 303, 304, 305, 306, 307, 308, 309, 310, 315, 332, 333, 334, 335, 257, 36, 37, 38, 39,
    40, 41, 42, 43, 778, 779, 780, 781, 203, 204, 205, 206, 250, 251, 252, 253, 782, 783, 784,
    785, 265, 737, 266, 738, 322, 739, 323, 740, 344, 345, 346, 347, 348, 349, 350, 351, 352,
    353, 354
};
constexpr int32_t List42[] = {  // property 44, 10 elements
    9, 10, 78, 79, 11, 60, 12, 45, 227, 234
};
constexpr int32_t List43[] = {  // property 45, 12 elements
    271, 272, 273, 277, 278, 279, 283, 284, 285, 289, 290, 291
};
constexpr int32_t List44[] = {  // property 46, 12 elements
    746, 747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757
};
constexpr int32_t List45[] = {  // property 47, 12 elements
    274, 275, 276, 280, 281, 282, 286, 287, 288, 292, 293, 294
};
constexpr int32_t List46[] = {  // property 48, 11 elements
    351, 352, 353, 354, 346, 349, 350, 345, 347, 348, 344
};
constexpr int32_t List47[] = {  // property 49, 36 elements
    36, 37, 38, 39, 40, 41, 42, 43, 778, 779, 780, 781, 203, 204, 205, 206, 250, 251, 252, 253,
    782, 783, 784, 785, 668, 669, 670, 671, 672, 673, 674, 675, 786, 787, 788, 789
};
constexpr int32_t List48[] = {  // property 50, 6 elements
    15, 23, 24, 51, 52, 704
};
constexpr int32_t List49[] = {  // property 51, 5 elements
    23, 24, 51, 52, 704
};
constexpr int32_t List50[] = {  // property 52, 16 elements
    80, 81, 82, 83, 213, 11, 709, 710, 711, 712, 23, 24, 51, 52, 682, 680
};
constexpr int32_t List52[] = {  // property 54, 8 elements
    52, 18, 23, 24, 51, 26, 27, 704
};
constexpr int32_t List53[] = {  // property 55, 7 elements
    28, 255, 732, 733, 734, 735, 736
};
constexpr int32_t List54[] = {  // property 56, 174 elements
    0, 1, 2, 105, 3, 13, 15, 16, 29, 30, 32, 33, 34, 35, 616, 617, 618, 619, 676, 677, 678, 679,
    36, 37, 38, 39, 40, 41, 42, 43, 778, 779, 780, 781, 203, 204, 205, 206, 250, 251, 252, 253,
    782, 783, 784, 785, 668, 669, 670, 671, 672, 673, 674, 675, 786, 787, 788, 789, 44, 254, 62,
    46, 316, 47, 48, 49, 50, 58, 59, 64, 65, 66, 68, 69, 98, 99, 100, 101, 102, 103, 104, 20,
    775, 61, 776, 109, 792, 210, 212, 219, 220, 221, 222, 223, 224, 225, 226, 232, 231, 233,
    230, 215, 236, 237, 248, 249, 216, 239, 240, 241, 242, 238, 243, 244, 245, 246, 247, 661,
    659, 662, 660, 665, 663, 666, 664, 274, 275, 276, 280, 281, 282, 286, 287, 288, 292, 293,
    294, 299, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 315, 332, 333, 334, 335,
    698, 699, 700, 701, 336, 337, 338, 339, 340, 341, 342, 343, 690, 691, 692, 693, 694, 695,
    696, 697
};
constexpr int32_t List56[] = {  // property 58, 4 elements
    1, 295, 356, 742
};
constexpr int32_t List57[] = {  // property 85, 14 elements
    843, 845, 847, 849, 851, 853, 855, 857, 859, 861, 863, 865, 867, 869
};
constexpr int32_t List58[] = {  // property 86, 14 elements
    842, 844, 846, 848, 850, 852, 854, 856, 858, 860, 862, 864, 866, 868
};
constexpr int32_t List59[] = {  // property 89, 7 elements
    8, 5, 119, 207, 208, 209, 296
};

constexpr StaticPropertyList StaticPropertyListTable[] = {
    {0, List00},  // list 0
    {1, List01},  // list 1
    {2, List02},  // list 2
    {3, List03},  // list 3
    {4, List04},  // list 4
    {5, List05},  // list 5
    {6, List06},  // list 6
    {7, {}},  // list 7
    {8, List08},  // list 8
    {9, List09},  // list 9
    {10, List10},  // list 10
    {11, List11},  // list 11
    {12, List12},  // list 12
    {13, List13},  // list 13
    {14, List14},  // list 14
    {15, List15},  // list 15
    {16, List16},  // list 16
    {17, List17},  // list 17
    {18, {}},  // list 18
    {19, List19},  // list 19
    {20, List20},  // list 20
    {21, {}},  // list 21
    {22, {}},  // list 22
    {23, {}},  // list 23
    {24, List24},  // list 24
    {25, {}},  // list 25
    {26, List26},  // list 26
    {28, {}},  // list 27
    {29, List28},  // list 28
    {30, List29},  // list 29
    {32, List30},  // list 30
    {33, List31},  // list 31
    {34, List32},  // list 32
    {35, List33},  // list 33
    {36, List34},  // list 34
    {37, List35},  // list 35
    {38, List36},  // list 36
    {39, List37},  // list 37
    {40, List38},  // list 38
    {41, List39},  // list 39
    {42, List40},  // list 40
    {43, List41},  // list 41
    {44, List42},  // list 42
    {45, List43},  // list 43
    {46, List44},  // list 44
    {47, List45},  // list 45
    {48, List46},  // list 46
    {49, List47},  // list 47
    {50, List48},  // list 48
    {51, List49},  // list 49
    {52, List50},  // list 50
    {53, {}},  // list 51
    {54, List52},  // list 52
    {55, List53},  // list 53
    {56, List54},  // list 54
    {57, {}},  // list 55
    {58, List56},  // list 56
    {85, List57},  // list 57
    {86, List58},  // list 58
    {89, List59},  // list 59
};
static_assert(std::size(StaticPropertyListTable) == NUM_STATIC_PROPERTY_LISTS);

// Bit numbers of the level field can_move_into_acid_bits: one bit per
// group of elements that behave alike (a player and its variants, ...).
constexpr SpecialPropertyPair CanMoveIntoAcidTable[] = {
    {80, 0}, {81, 0}, {82, 0}, {83, 0}, {213, 0}, {63, 0},
    {9, 1}, {86, 1}, {84, 1}, {85, 1}, {87, 1},
    {10, 2}, {90, 2}, {88, 2}, {89, 2}, {91, 2},
    {78, 3}, {72, 3}, {70, 3}, {71, 3}, {73, 3},
    {79, 4}, {76, 4}, {74, 4}, {75, 4}, {77, 4},
    {11, 5}, {709, 5}, {710, 5}, {711, 5}, {712, 5},
    {60, 6},
    {12, 7},
    {45, 8}, {94, 8}, {92, 8}, {93, 8}, {95, 8},
    {110, 9}, {311, 9}, {312, 9}, {313, 9}, {314, 9},
    {111, 10},
    {117, 11},
    {118, 12},
    {112, 13},
    {227, 14},
    {234, 15},
    {326, 16},
    {355, 17},
    {680, 18},
};

// Bit numbers of the level field dont_collide_with_bits.
constexpr SpecialPropertyPair DontCollideWithTable[] = {
    {227, 0},
    {234, 1},
};

constexpr SpecialBitNumbers MakeSpecialBitNumbers(std::span<const SpecialPropertyPair> table) {
    SpecialBitNumbers numbers{};
    for (int32_t e = 0; e < NUM_ELEMENT_ENTRIES; ++e) {
        int32_t b = -1;
        for (const SpecialPropertyPair& pair : table) {
            if (pair.element == e) {
                b = pair.bit;
                break;
            }
        }
        numbers.bit[e] = static_cast<int8_t>(b >= 0 && b < 32 ? b : -1);
    }
    return numbers;
}
constexpr SpecialBitNumbers AcidBitNumbers = MakeSpecialBitNumbers(CanMoveIntoAcidTable);
constexpr SpecialBitNumbers CollideBitNumbers = MakeSpecialBitNumbers(DontCollideWithTable);

constexpr StaticPropertyWords MakeStaticWords() {
    StaticPropertyWords b;
    for (const StaticPropertyList& list : StaticPropertyListTable) {
        for (int32_t e : list.elements) {
            if (!IsValidElement(e)) {
                b.usable = false;
                break;
            }
            if (list.property >= 0 && list.property < NUM_ELEMENT_PROPERTIES)
                b.words[e][PropertyWordIndex(list.property)] |= PropertyBitMask(list.property);
        }
    }
    return b;
}
constexpr StaticPropertyWords StaticWords = MakeStaticWords();

}  // namespace

const SpecialBitNumbers& SpecialBitsOf(int32_t property) {
    return property == PROPERTY_CAN_MOVE_INTO_ACID ? AcidBitNumbers : CollideBitNumbers;
}

const StaticPropertyWords& StaticPropertyBits() { return StaticWords; }

std::span<const StaticPropertyList> StaticPropertyLists() { return StaticPropertyListTable; }

std::span<const SpecialPropertyPair> SpecialPropertyTable(int32_t property) {
    switch (property) {
        case PROPERTY_CAN_MOVE_INTO_ACID: return CanMoveIntoAcidTable;
        case PROPERTY_DONT_COLLIDE_WITH: return DontCollideWithTable;
        default: return {};
    }
}
