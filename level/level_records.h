// The packed level and element records of the game, the element numbers
// and their tests, the element property bits and the global level data.
//
// Scripts see these records byte for byte (the script variables `level` and
// `element_info` are bound to the globals below in place), so every size
// and field offset here is part of the contract with scripts and is pinned
// by a static_assert. Layout rules:
//   - #pragma pack(1): no padding anywhere; all numbers little endian;
//   - `boolean` fields are uint8_t (0 false, any other value true), never
//     C++ bool, because a script may store any byte there;
//   - `string` fields are StrHandle, 32-bit handles of the shared string
//     pool (0 = empty). Copy records that hold strings with the Assign*
//     helpers below, which adjust the reference counts;
//   - `pchar` fields (token_name, class_name, the LevelFileInfo names and
//     ElementNameInfo) are 4-byte values this program never sets;
//   - ElementInfo::change is a 32-bit change page token (change_page_ref.h),
//     never a native address.
// Packed fields must not be bound to references or pointers of their own
// type (they may be unaligned): read and assign them by value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/string_store.h"

// ---- Constants (the values scripts see under the same names) ----
constexpr int MAX_ELEMENT_CONTENTS = 8;
constexpr int MAX_ENVELOPE_XSIZE = 30;
constexpr int MAX_ENVELOPE_YSIZE = 20;
constexpr int MAX_ENVELOPE_TEXT_LEN = 600;
constexpr int MAX_LEVEL_NAME_LEN = 32;
constexpr int MAX_LEVEL_AUTHOR_LEN = 32;
constexpr int NUM_ENVELOPES = 4;
constexpr int LEVEL_SCORE_ELEMENTS = 16;
constexpr int MAX_PLAYERS = 4;
constexpr int MAX_ANDROID_ELEMENTS = 16;
constexpr int MAX_PLAYFIELD_WIDTH = 128;
constexpr int MAX_PLAYFIELD_HEIGHT = 128;
constexpr int MAX_LEV_FIELDX = 128;
constexpr int MAX_LEV_FIELDY = 128;
constexpr int MAX_CHANGE_PAGES = 32;  // highest page index: change_page has 33 entries
constexpr int NUM_CHANGE_PAGE_SLOTS = MAX_CHANGE_PAGES + 1;
constexpr int NUM_CHANGE_EVENTS = 44;
constexpr int MAX_ELEMENTS_IN_GROUP = 16;
constexpr int NUM_FILE_ELEMENTS = 732;  // element numbers 0..731 may appear in level files
constexpr int MAX_ELEMENT_NAME_LEN = 32;
constexpr int NUM_ELEMENT_PROPERTIES = 90;
constexpr int NUM_EP_BITFIELDS = 3;     // 96 bits of storage for the 90 properties
constexpr int MAX_NUM_ELEMENTS = 870;   // the highest element number
constexpr int NUM_ELEMENT_ENTRIES = MAX_NUM_ELEMENTS + 1;

// ---- Element numbers ----
constexpr int EL_DEFAULT_FILL = 1;        // what a fresh playfield is filled with
constexpr int EL_PLAYER_FIRST = 80;       // players 80..83
constexpr int EL_PLAYER_LAST = 83;
constexpr int EL_CUSTOM_FIRST = 360;      // custom element i (1-based) is i + 359
constexpr int EL_CUSTOM_LAST = 615;
constexpr int NUM_CUSTOM_ELEMENTS = 256;
constexpr int EL_MAPPED_FIRST = 616;      // 616..619: produced by the file number mappers
constexpr int EL_MAPPED_LAST = 619;
constexpr int EL_ENVELOPE_FIRST = 620;    // envelope e is level.envelope[e - 620]
constexpr int EL_ENVELOPE_LAST = 623;
constexpr int EL_GROUP_FIRST = 624;       // group element i (1-based) is i + 623
constexpr int EL_GROUP_LAST = 655;
constexpr int NUM_GROUP_ELEMENTS = 32;
constexpr int EL_UNKNOWN = 656;           // stands for any file element number >= 732
constexpr int EL_INTERNAL_FIRST = 838;
constexpr int EL_INTERNAL_LAST = 869;

#pragma pack(push, 1)

// A 3 x 3 grid of element numbers; e[x][y] is column x, row y.
struct TContent {
    int32_t e[3][3];
};
using TContentArr = TContent[MAX_ELEMENT_CONTENTS];

struct EnvelopeInfo {
    int32_t xsize;
    int32_t ysize;
    StrHandle text;
};

// The level's file identity; kept only so that the layout matches.
struct LevelFileInfo {
    int32_t nr;
    int32_t typea;
    uint8_t packeda;
    uint32_t basename;
    uint32_t filename;
};

struct DateInfo {
    int32_t year;
    int32_t month;
    int32_t day;
};

// One level. field[x][y] is column x, row y; only columns 0..fieldx-1 and
// rows 0..fieldy-1 are in use.
struct LevelInfo {
    LevelFileInfo file_info;
    int32_t game_engine_type;
    int32_t file_version;
    int32_t game_version;
    DateInfo creation_date;
    uint8_t encoding_16bit_field;
    uint8_t encoding_16bit_yamyam;
    uint8_t encoding_16bit_amoeba;
    int32_t fieldx;
    int32_t fieldy;
    int32_t time;
    int32_t gems_needed;
    StrHandle name;
    StrHandle author;
    EnvelopeInfo envelope[NUM_ENVELOPES];
    int32_t score[LEVEL_SCORE_ELEMENTS];
    TContentArr yamyam_content;
    int32_t num_yamyam_contents;
    int32_t amoeba_speed;
    int32_t amoeba_content;
    int32_t game_of_life[4];
    int32_t biomaze[4];
    int32_t time_magic_wall;
    int32_t time_wheel;
    int32_t time_light;
    int32_t time_timegate;
    int32_t shield_normal_time;
    int32_t shield_deadly_time;
    int32_t extra_time;
    int32_t time_orb_time;
    int32_t extra_time_score;
    int32_t start_element[MAX_PLAYERS];
    uint8_t use_start_element[MAX_PLAYERS];
    int32_t artwork_element[MAX_PLAYERS];
    uint8_t use_artwork_element[MAX_PLAYERS];
    int32_t explosion_element[MAX_PLAYERS];
    uint8_t use_explosion_element[MAX_PLAYERS];
    int32_t android_move_time;
    int32_t android_clone_time;
    uint8_t ball_random;
    uint8_t ball_state_initial;
    int32_t ball_time;
    int32_t lenses_score;
    int32_t magnify_score;
    int32_t slurp_score;
    int32_t lenses_time;
    int32_t magnify_time;
    int32_t wind_direction_initial;
    TContentArr ball_content;
    int32_t num_ball_contents;
    int32_t num_android_clone_elements;
    int32_t android_clone_element[MAX_ANDROID_ELEMENTS];
    int32_t can_move_into_acid_bits;
    int32_t dont_collide_with_bits;
    int32_t initial_player_stepsize[MAX_PLAYERS];
    uint8_t initial_player_gravity[MAX_PLAYERS];
    uint8_t em_slippery_gems;
    uint8_t use_spring_bug;
    uint8_t use_time_orb_bug;
    uint8_t instant_relocation;
    uint8_t can_pass_to_walkable;
    uint8_t grow_into_diggable;
    uint8_t continuous_snapping;
    uint8_t block_snap_field;
    uint8_t block_last_field;
    uint8_t sp_block_last_field;
    int32_t use_step_counter;
    uint16_t field[MAX_LEV_FIELDX][MAX_LEV_FIELDY];
    uint8_t use_custom_template;
    uint8_t no_valid_file;
    uint8_t changed;
};

// One change page of a custom element.
struct ElementChangeInfo {
    uint8_t can_change;
    uint8_t has_event[NUM_CHANGE_EVENTS];
    int32_t trigger_player;
    int32_t trigger_side;
    uint32_t trigger_page;
    int32_t target_element;
    int32_t delay_fixed;
    int32_t delay_random;
    int32_t delay_frames;
    int32_t trigger_element;
    TContent target_content;
    uint8_t use_target_content;
    uint8_t only_if_complete;
    uint8_t use_random_replace;
    int32_t random_percentage;
    int32_t replace_when;
    uint8_t explode;
    uint8_t has_action;
    int32_t action_type;
    int32_t action_mode;
    int32_t action_arg;
};

// The member list of a group element.
struct ElementGroupInfo {
    int32_t num_elements;
    int32_t element[MAX_ELEMENTS_IN_GROUP];
    int32_t choice_mode;
    int32_t num_elements_resolved;
    int16_t element_resolved[NUM_FILE_ELEMENTS];
    int32_t choice_pos;
};

// Three text addresses; only scripts use this record.
struct ElementNameInfo {
    uint32_t token_name;
    uint32_t class_name;
    uint32_t editor_description;
};

// The description of one element number.
struct ElementInfo {
    uint32_t token_name;
    uint32_t class_name;
    StrHandle editor_description;
    StrHandle custom_description;
    StrHandle description;
    uint32_t properties[NUM_EP_BITFIELDS];
    uint8_t use_gfx_element;
    int32_t gfx_element;
    int32_t access_direction;
    int32_t collect_score_initial;
    int32_t collect_count_initial;
    int32_t ce_value_fixed_initial;
    int32_t ce_value_random_initial;
    uint8_t use_last_ce_value;
    int32_t push_delay_fixed;
    int32_t push_delay_random;
    int32_t drop_delay_fixed;
    int32_t drop_delay_random;
    int32_t move_delay_fixed;
    int32_t move_delay_random;
    int32_t move_pattern;
    int32_t move_direction_initial;
    int32_t move_stepsize;
    int32_t move_enter_element;
    int32_t move_leave_element;
    int32_t move_leave_type;
    int32_t slippery_type;
    TContent content;
    int32_t explosion_type;
    int32_t explosion_delay;
    int32_t ignition_delay;
    ElementChangeInfo change_page[NUM_CHANGE_PAGE_SLOTS];
    uint32_t change;  // change page token of the current page (change_page_ref.h)
    int8_t num_change_pages;
    int32_t current_change_page;
    ElementGroupInfo group;
    uint8_t has_change_event[NUM_CHANGE_EVENTS];
    int32_t event_page_nr[NUM_CHANGE_EVENTS];
    int32_t access_type;
    int32_t access_layer;
    int32_t access_protected;
    int32_t walk_to_action;
    int32_t smash_targets;
    int32_t deadliness;
    uint8_t can_explode_by_fire;
    uint8_t can_explode_smashed;
    uint8_t can_explode_impact;
    uint8_t modified_settings;
};

#pragma pack(pop)

using ElemInfoArr = ElementInfo[NUM_ELEMENT_ENTRIES];

static_assert(sizeof(TContent) == 36);
static_assert(sizeof(EnvelopeInfo) == 12);
static_assert(sizeof(LevelFileInfo) == 17);
static_assert(sizeof(DateInfo) == 12);
static_assert(sizeof(LevelInfo) == 33819);
static_assert(sizeof(ElementChangeInfo) == 138);
static_assert(sizeof(ElementGroupInfo) == 1544);
static_assert(sizeof(ElementNameInfo) == 12);
static_assert(sizeof(ElementInfo) == 6513);
static_assert(sizeof(TContentArr) == 288);
static_assert(sizeof(ElemInfoArr) == 5672823);

// The field offsets scripts rely on: every field of every record.
static_assert(offsetof(TContent, e) == 0);

static_assert(offsetof(EnvelopeInfo, xsize) == 0);
static_assert(offsetof(EnvelopeInfo, ysize) == 4);
static_assert(offsetof(EnvelopeInfo, text) == 8);

static_assert(offsetof(LevelFileInfo, nr) == 0);
static_assert(offsetof(LevelFileInfo, typea) == 4);
static_assert(offsetof(LevelFileInfo, packeda) == 8);
static_assert(offsetof(LevelFileInfo, basename) == 9);
static_assert(offsetof(LevelFileInfo, filename) == 13);

static_assert(offsetof(DateInfo, year) == 0);
static_assert(offsetof(DateInfo, month) == 4);
static_assert(offsetof(DateInfo, day) == 8);

static_assert(offsetof(LevelInfo, file_info) == 0);
static_assert(offsetof(LevelInfo, game_engine_type) == 17);
static_assert(offsetof(LevelInfo, file_version) == 21);
static_assert(offsetof(LevelInfo, game_version) == 25);
static_assert(offsetof(LevelInfo, creation_date) == 29);
static_assert(offsetof(LevelInfo, encoding_16bit_field) == 41);
static_assert(offsetof(LevelInfo, encoding_16bit_yamyam) == 42);
static_assert(offsetof(LevelInfo, encoding_16bit_amoeba) == 43);
static_assert(offsetof(LevelInfo, fieldx) == 44);
static_assert(offsetof(LevelInfo, fieldy) == 48);
static_assert(offsetof(LevelInfo, time) == 52);
static_assert(offsetof(LevelInfo, gems_needed) == 56);
static_assert(offsetof(LevelInfo, name) == 60);
static_assert(offsetof(LevelInfo, author) == 64);
static_assert(offsetof(LevelInfo, envelope) == 68);
static_assert(offsetof(LevelInfo, score) == 116);
static_assert(offsetof(LevelInfo, yamyam_content) == 180);
static_assert(offsetof(LevelInfo, num_yamyam_contents) == 468);
static_assert(offsetof(LevelInfo, amoeba_speed) == 472);
static_assert(offsetof(LevelInfo, amoeba_content) == 476);
static_assert(offsetof(LevelInfo, game_of_life) == 480);
static_assert(offsetof(LevelInfo, biomaze) == 496);
static_assert(offsetof(LevelInfo, time_magic_wall) == 512);
static_assert(offsetof(LevelInfo, time_wheel) == 516);
static_assert(offsetof(LevelInfo, time_light) == 520);
static_assert(offsetof(LevelInfo, time_timegate) == 524);
static_assert(offsetof(LevelInfo, shield_normal_time) == 528);
static_assert(offsetof(LevelInfo, shield_deadly_time) == 532);
static_assert(offsetof(LevelInfo, extra_time) == 536);
static_assert(offsetof(LevelInfo, time_orb_time) == 540);
static_assert(offsetof(LevelInfo, extra_time_score) == 544);
static_assert(offsetof(LevelInfo, start_element) == 548);
static_assert(offsetof(LevelInfo, use_start_element) == 564);
static_assert(offsetof(LevelInfo, artwork_element) == 568);
static_assert(offsetof(LevelInfo, use_artwork_element) == 584);
static_assert(offsetof(LevelInfo, explosion_element) == 588);
static_assert(offsetof(LevelInfo, use_explosion_element) == 604);
static_assert(offsetof(LevelInfo, android_move_time) == 608);
static_assert(offsetof(LevelInfo, android_clone_time) == 612);
static_assert(offsetof(LevelInfo, ball_random) == 616);
static_assert(offsetof(LevelInfo, ball_state_initial) == 617);
static_assert(offsetof(LevelInfo, ball_time) == 618);
static_assert(offsetof(LevelInfo, lenses_score) == 622);
static_assert(offsetof(LevelInfo, magnify_score) == 626);
static_assert(offsetof(LevelInfo, slurp_score) == 630);
static_assert(offsetof(LevelInfo, lenses_time) == 634);
static_assert(offsetof(LevelInfo, magnify_time) == 638);
static_assert(offsetof(LevelInfo, wind_direction_initial) == 642);
static_assert(offsetof(LevelInfo, ball_content) == 646);
static_assert(offsetof(LevelInfo, num_ball_contents) == 934);
static_assert(offsetof(LevelInfo, num_android_clone_elements) == 938);
static_assert(offsetof(LevelInfo, android_clone_element) == 942);
static_assert(offsetof(LevelInfo, can_move_into_acid_bits) == 1006);
static_assert(offsetof(LevelInfo, dont_collide_with_bits) == 1010);
static_assert(offsetof(LevelInfo, initial_player_stepsize) == 1014);
static_assert(offsetof(LevelInfo, initial_player_gravity) == 1030);
static_assert(offsetof(LevelInfo, em_slippery_gems) == 1034);
static_assert(offsetof(LevelInfo, use_spring_bug) == 1035);
static_assert(offsetof(LevelInfo, use_time_orb_bug) == 1036);
static_assert(offsetof(LevelInfo, instant_relocation) == 1037);
static_assert(offsetof(LevelInfo, can_pass_to_walkable) == 1038);
static_assert(offsetof(LevelInfo, grow_into_diggable) == 1039);
static_assert(offsetof(LevelInfo, continuous_snapping) == 1040);
static_assert(offsetof(LevelInfo, block_snap_field) == 1041);
static_assert(offsetof(LevelInfo, block_last_field) == 1042);
static_assert(offsetof(LevelInfo, sp_block_last_field) == 1043);
static_assert(offsetof(LevelInfo, use_step_counter) == 1044);
static_assert(offsetof(LevelInfo, field) == 1048);
static_assert(offsetof(LevelInfo, use_custom_template) == 33816);
static_assert(offsetof(LevelInfo, no_valid_file) == 33817);
static_assert(offsetof(LevelInfo, changed) == 33818);

static_assert(offsetof(ElementChangeInfo, can_change) == 0);
static_assert(offsetof(ElementChangeInfo, has_event) == 1);
static_assert(offsetof(ElementChangeInfo, trigger_player) == 45);
static_assert(offsetof(ElementChangeInfo, trigger_side) == 49);
static_assert(offsetof(ElementChangeInfo, trigger_page) == 53);
static_assert(offsetof(ElementChangeInfo, target_element) == 57);
static_assert(offsetof(ElementChangeInfo, delay_fixed) == 61);
static_assert(offsetof(ElementChangeInfo, delay_random) == 65);
static_assert(offsetof(ElementChangeInfo, delay_frames) == 69);
static_assert(offsetof(ElementChangeInfo, trigger_element) == 73);
static_assert(offsetof(ElementChangeInfo, target_content) == 77);
static_assert(offsetof(ElementChangeInfo, use_target_content) == 113);
static_assert(offsetof(ElementChangeInfo, only_if_complete) == 114);
static_assert(offsetof(ElementChangeInfo, use_random_replace) == 115);
static_assert(offsetof(ElementChangeInfo, random_percentage) == 116);
static_assert(offsetof(ElementChangeInfo, replace_when) == 120);
static_assert(offsetof(ElementChangeInfo, explode) == 124);
static_assert(offsetof(ElementChangeInfo, has_action) == 125);
static_assert(offsetof(ElementChangeInfo, action_type) == 126);
static_assert(offsetof(ElementChangeInfo, action_mode) == 130);
static_assert(offsetof(ElementChangeInfo, action_arg) == 134);

static_assert(offsetof(ElementGroupInfo, num_elements) == 0);
static_assert(offsetof(ElementGroupInfo, element) == 4);
static_assert(offsetof(ElementGroupInfo, choice_mode) == 68);
static_assert(offsetof(ElementGroupInfo, num_elements_resolved) == 72);
static_assert(offsetof(ElementGroupInfo, element_resolved) == 76);
static_assert(offsetof(ElementGroupInfo, choice_pos) == 1540);

static_assert(offsetof(ElementNameInfo, token_name) == 0);
static_assert(offsetof(ElementNameInfo, class_name) == 4);
static_assert(offsetof(ElementNameInfo, editor_description) == 8);

static_assert(offsetof(ElementInfo, token_name) == 0);
static_assert(offsetof(ElementInfo, class_name) == 4);
static_assert(offsetof(ElementInfo, editor_description) == 8);
static_assert(offsetof(ElementInfo, custom_description) == 12);
static_assert(offsetof(ElementInfo, description) == 16);
static_assert(offsetof(ElementInfo, properties) == 20);
static_assert(offsetof(ElementInfo, use_gfx_element) == 32);
static_assert(offsetof(ElementInfo, gfx_element) == 33);
static_assert(offsetof(ElementInfo, access_direction) == 37);
static_assert(offsetof(ElementInfo, collect_score_initial) == 41);
static_assert(offsetof(ElementInfo, collect_count_initial) == 45);
static_assert(offsetof(ElementInfo, ce_value_fixed_initial) == 49);
static_assert(offsetof(ElementInfo, ce_value_random_initial) == 53);
static_assert(offsetof(ElementInfo, use_last_ce_value) == 57);
static_assert(offsetof(ElementInfo, push_delay_fixed) == 58);
static_assert(offsetof(ElementInfo, push_delay_random) == 62);
static_assert(offsetof(ElementInfo, drop_delay_fixed) == 66);
static_assert(offsetof(ElementInfo, drop_delay_random) == 70);
static_assert(offsetof(ElementInfo, move_delay_fixed) == 74);
static_assert(offsetof(ElementInfo, move_delay_random) == 78);
static_assert(offsetof(ElementInfo, move_pattern) == 82);
static_assert(offsetof(ElementInfo, move_direction_initial) == 86);
static_assert(offsetof(ElementInfo, move_stepsize) == 90);
static_assert(offsetof(ElementInfo, move_enter_element) == 94);
static_assert(offsetof(ElementInfo, move_leave_element) == 98);
static_assert(offsetof(ElementInfo, move_leave_type) == 102);
static_assert(offsetof(ElementInfo, slippery_type) == 106);
static_assert(offsetof(ElementInfo, content) == 110);
static_assert(offsetof(ElementInfo, explosion_type) == 146);
static_assert(offsetof(ElementInfo, explosion_delay) == 150);
static_assert(offsetof(ElementInfo, ignition_delay) == 154);
static_assert(offsetof(ElementInfo, change_page) == 158);
static_assert(offsetof(ElementInfo, change) == 4712);
static_assert(offsetof(ElementInfo, num_change_pages) == 4716);
static_assert(offsetof(ElementInfo, current_change_page) == 4717);
static_assert(offsetof(ElementInfo, group) == 4721);
static_assert(offsetof(ElementInfo, has_change_event) == 6265);
static_assert(offsetof(ElementInfo, event_page_nr) == 6309);
static_assert(offsetof(ElementInfo, access_type) == 6485);
static_assert(offsetof(ElementInfo, access_layer) == 6489);
static_assert(offsetof(ElementInfo, access_protected) == 6493);
static_assert(offsetof(ElementInfo, walk_to_action) == 6497);
static_assert(offsetof(ElementInfo, smash_targets) == 6501);
static_assert(offsetof(ElementInfo, deadliness) == 6505);
static_assert(offsetof(ElementInfo, can_explode_by_fire) == 6509);
static_assert(offsetof(ElementInfo, can_explode_smashed) == 6510);
static_assert(offsetof(ElementInfo, can_explode_impact) == 6511);
static_assert(offsetof(ElementInfo, modified_settings) == 6512);

// ---- Global level data (all of it lives for the whole run) ----
// The five large records are references into one block of their own (see
// level_records.cpp), which the system may back with huge pages.
extern LevelInfo& level;             // the program's level (the script's `level`)
extern ElemInfoArr& element_info;    // the program's element table (`element_info`)
extern LevelInfo& DataModelLevel;    // never assigned: stays all zero
extern ElemInfoArr& WorkElements;    // the reader's working table (tables it cannot read in place)
extern LevelInfo& WorkLevel;         // what the level-wide configuration lists point into
extern ElementInfo WorkElement;      // what the custom and group element lists point into
extern ElementInfo ReferenceElement; // named by the custom element list; never read
extern EnvelopeInfo WorkEnvelope;
extern ElementChangeInfo WorkChangePage;
extern uint32_t WorkChangeEvents[2]; // 44 change events: event i is bit i mod 32 of word i div 32
extern int32_t WorkChangePageNumber;
extern ElementGroupInfo WorkGroup;
extern int32_t WorkStringLength;
extern std::string LoadedChunkNames; // chunk names of the last level file read

// The element table the chunk loaders fill: WorkElements, except while
// LoadLevelFile reads straight into the caller's table (level_reader.h).
ElemInfoArr& LoaderElements();
// nullptr: WorkElements again.
void SetLoaderElements(ElemInfoArr* table);

// What the script API's FindCE and FindGE search: the descriptions of the
// custom and group elements as the last level read or written left them
// (the table read, the texts written). They are kept aside because the
// reader fills a registered table in place and the writer reads
// element_info directly, neither through WorkElements. 0 for any other
// element.
void RememberElementDescriptions(const ElemInfoArr& elements);
void RememberElementDescription(int32_t e, StrHandle description);
StrHandle RememberedElementDescription(int32_t e);

// ---- Copying records that hold strings ----
// Each assigns src to dst byte for byte, with the reference counts of the
// string fields adjusted (src's strings gain a reference, dst's old ones
// lose one). dst and src may be the same record.
void AssignEnvelope(EnvelopeInfo& dst, const EnvelopeInfo& src);
void AssignLevel(LevelInfo& dst, const LevelInfo& src);
// The same but for the playfield, which dst keeps: for a working copy of
// the level's settings, which are all of it but its 32 KB of cells.
void AssignLevelSettings(LevelInfo& dst, const LevelInfo& src);
void AssignElement(ElementInfo& dst, const ElementInfo& src);
void AssignElements(ElemInfoArr& dst, const ElemInfoArr& src);
// Releases the strings of a record and sets every byte to zero.
void ClearLevelRecord(LevelInfo& r);
void ClearElementRecord(ElementInfo& r);
// A new handle for text after releasing old, for string fields:
//   level.name = ReplaceString(level.name, "text");
StrHandle ReplaceString(StrHandle old, std::string_view text);

// ---- Element number tests ----
constexpr bool IsCustomElement(int e) { return e >= EL_CUSTOM_FIRST && e <= EL_CUSTOM_LAST; }
constexpr bool IsGroupElement(int e) { return e >= EL_GROUP_FIRST && e <= EL_GROUP_LAST; }
constexpr bool IsEnvelopeElement(int e) { return e >= EL_ENVELOPE_FIRST && e <= EL_ENVELOPE_LAST; }
constexpr bool IsInternalElement(int e) { return e >= EL_INTERNAL_FIRST && e <= EL_INTERNAL_LAST; }
constexpr bool IsValidElement(int e) { return e >= 0 && e <= MAX_NUM_ELEMENTS; }

// ---- Element routines (on the global element_info) ----
// gfx_element when use_gfx_element is set, else e (also for numbers
// outside the table).
int32_t GraphicElement(int32_t e);
// "(?)" for a negative number; otherwise the token name, which this
// program never sets, so the empty text.
std::string ElementTokenName(int32_t e);
int32_t LevelTextCharCode(uint8_t c);
int32_t CharToElement(uint8_t c);
// For a group element g, asks whether e is a member of it, which this
// program always answers with false; otherwise e == g.
bool IsEqualOrGroupMember(int32_t e, int32_t g);

// ---- Element property bits ----
// Property p of element e is bit p mod 32 of element_info[e].properties[p div 32].
// Numbers outside 0..870 and properties outside 0..89 have no bit: tests
// answer false and setting does nothing.
constexpr int PropertyWordIndex(int p) { return p / 32; }
constexpr uint32_t PropertyBitMask(int p) { return uint32_t{1} << (p % 32); }
bool HasElementProperty(int32_t e, int32_t p);
void SetElementProperty(int32_t e, int32_t p, bool value);
// has_event[ev] of the change page element_info[e].change names, for a
// custom element; false for any other element, an unresolvable page token
// or an event outside 0..43.
bool HasChangeEvent(int32_t e, int32_t ev);
// element_info[e].has_change_event[ev] := value for a custom element.
void SetHasChangeEvent(int32_t e, int32_t ev, bool value);
