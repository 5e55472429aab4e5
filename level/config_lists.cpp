/*
 * Lays out, as constant tables, which record field each stored configuration value belongs to,
 * under which owner and id, and with what default. The tables are checked at compile time, then
 * the defaults of the level, element, change page and group lists are folded into plans: runs of
 * ready bytes plus the text entries still to be filled in. To get there, an image of the record is
 * filled first, its written bytes are counted, and arrays of exactly that size take them. The
 * functions at the end serve the run-time side: they choose the element record in use, read and
 * write list counts, and hold the one shared default description.
 */
#include "level/config_lists.h"

#include "level/micro_chunks.h"

#include <array>
#include <cstddef>
#include <span>

#include <cstring>
#include <utility>

namespace {
// Field of a working record by member designator (array elements allowed).
#define QM_FIELD(rec, Type, member) \
    ConfField { rec, static_cast<uint32_t>(offsetof(Type, member)), sizeof(std::declval<Type&>().member) }
// The first argument names the record kind and the second the C++ type that offsetof works on. The
// two must describe the same record, because the plans below use the offset directly as an index
// into an image of that type.
#define LV(member) QM_FIELD(ConfRecord::Level, LevelInfo, member)
#define EV(member) QM_FIELD(ConfRecord::Envelope, EnvelopeInfo, member)
#define WE(member) QM_FIELD(ConfRecord::Element, ElementInfo, member)
#define CP(member) QM_FIELD(ConfRecord::ChangePage, ElementChangeInfo, member)
#define GR(member) QM_FIELD(ConfRecord::Group, ElementGroupInfo, member)

// The event words form a record kind of their own instead of lying in ElementChangeInfo. Word 0 is
// bytes 0 to 3 and word 1 is bytes 4 to 7, as word * 4 gives the offset.
constexpr ConfField ChangeEventsWord(uint32_t word) { return {ConfRecord::ChangeEvents, word * 4, 4}; }
constexpr ConfField ChangePageNumber{ConfRecord::ChangePageNumber, 0, 4};
// This count has no member in any record struct. Text entries name it as their count field, since
// WellFormed refuses a text or list entry without one.
constexpr ConfField StringLength{ConfRecord::StringLength, 0, 4};
// The count of lists that hold exactly one entity. ReadConfCount answers 1 for it without looking
// at memory.
constexpr ConfField ConstantOne{ConfRecord::ConstantOne, 0, 4};

constexpr int32_t BOOL = TYPE_BOOLEAN;
constexpr int32_t INT = TYPE_INTEGER;
constexpr int32_t BITS = TYPE_BITFIELD;
constexpr int32_t ELEM = TYPE_ELEMENT;
constexpr int32_t STR = TYPE_STRING;
constexpr int32_t ELIST = TYPE_ELEMENT_LIST;
constexpr int32_t CLIST = TYPE_CONTENT_LIST;

// The argument order follows the columns of the list tables: owner, id,
// type, save mode, field, default (and for texts and lists the count
// field, its default and the most entities).
constexpr LevelFileConfigInfo E(int32_t owner, int32_t id, int32_t type, int32_t save, ConfField target,
                                int64_t def) {
    // The braces follow the member order of LevelFileConfigInfo (owner, save, type, id), not the
    // parameter order (owner, id, type, save). All four are int32_t, so a mix-up here would
    // compile silently. The default is 64 bits wide because one of the list defaults, 4294967295,
    // does not fit an int32_t.
    return {owner, save, type, id, target, def, {}, {}, 0, 0, ConfDefaultText::None};
}
constexpr LevelFileConfigInfo L(int32_t owner, int32_t id, int32_t type, int32_t save, ConfField target,
                                int64_t def, ConfField count, int32_t defCount, int32_t maxCount,
                                ConfDefaultText text = ConfDefaultText::None) {
    // The empty braces after the default are the reference field, which WithReference fills in
    // afterwards for the custom element list. The count field, its default and the maximum follow
    // it.
    return {owner, save, type, id, target, def, {}, count, defCount, maxCount, text};
}
constexpr LevelFileConfigInfo End() {
    return {OWNER_ENTITY, SAVE_NEVER, TYPE_END, 0, {}, 0, {}, {}, 0, 0, ConfDefaultText::None};
}
// Custom element entries name the same field of ReferenceElement.
constexpr LevelFileConfigInfo WithReference(LevelFileConfigInfo e) {
    // The offset and size are taken over unchanged, so the target must be a field of ElementInfo.
    // The count field gets no reference counterpart.
    e.reference = {ConfRecord::Reference, e.target.offset, e.target.size};
    return e;
}

// A list is well formed when its end entry is at high and nowhere else, and
// every id's size class fits its value type.
constexpr bool WellFormed(const LevelFileConfigInfo* list, int high) {
    // high is the index of the end entry, so a list has high + 1 entries. If a row is removed
    // without lowering high, the end entry comes too early and the loop below rejects it; a row
    // too many does not compile at all.
    if (list[high].value_type != TYPE_END) return false;
    for (int i = 0; i < high; ++i) {
        const LevelFileConfigInfo& e = list[i];
        if (e.value_type == TYPE_END || e.conf_id <= 0 || e.conf_id > 255) return false;
        // The size class is part of the id. For example, 0xC1 on a text passes, while 0x41 on a
        // text or 0xC1 on an integer fails here.
        bool bytesClass = (e.conf_id & CONF_MASK_SIZE_CLASS) == CONF_VALUE_BYTES;
        bool listType = e.value_type == STR || e.value_type == ELIST || e.value_type == CLIST;
        if (bytesClass != listType) return false;
        // Without a count field or with a maximum of 0, the length of a text or list could be
        // neither stored nor bounded.
        if (listType && (e.count_target.record == ConfRecord::None || e.max_count <= 0)) return false;
        if (e.target.record == ConfRecord::None || e.target.size == 0) return false;
    }
    return true;
}
}  // namespace

// Every row has owner -1, so the id alone tells the entries apart. The index in the comment of
// each row has to stay in step with ConfigList_INFO_High when rows are added.
constexpr LevelFileConfigInfo ConfigList_INFO[ConfigList_INFO_High + 1] = {
    /*  0 */ E(-1, 0x01, INT, 1, LV(game_engine_type), 1),
    /*  1 */ E(-1, 0x41, INT, 1, LV(fieldx), 64),
    /*  2 */ E(-1, 0x42, INT, 1, LV(fieldy), 32),
    /*  3 */ E(-1, 0x43, INT, 1, LV(time), 100),
    /*  4 */ E(-1, 0x44, INT, 1, LV(gems_needed), 0),
    /*  5 */ E(-1, 0x02, BOOL, -1, LV(use_step_counter), 0),
    /*  6 */ E(-1, 0x04, BITS, -1, LV(wind_direction_initial), 0),
    /*  7 */ E(-1, 0x05, BOOL, -1, LV(em_slippery_gems), 0),
    /*  8 */ E(-1, 0x06, BOOL, -1, LV(use_custom_template), 0),
    /*  9 */ E(-1, 0x81, BITS, -1, LV(can_move_into_acid_bits), 2147483647),
    /* 10 */ E(-1, 0x07, BITS, -1, LV(dont_collide_with_bits), 2147483647),
    /* 11 */ E(-1, 0x45, INT, -1, LV(score[10]), 1),
    /* 12 */ End(),
};

// An entry is identified by owner and id together: 0x41 occurs under many owners and means a
// different field for each. Entries 68 and 70 both store to score[13], so their defaults must stay
// equal. For the lists, entry 51 reads as content default 4, count in num_yamyam_contents, 4
// contents by default and 8 at most.
constexpr LevelFileConfigInfo ConfigList_ELEM[ConfigList_ELEM_High + 1] = {
    /*  0 */ E(80, 0x01, BOOL, -1, LV(block_last_field), 0),
    /*  1 */ E(80, 0x02, BOOL, -1, LV(sp_block_last_field), 1),
    /*  2 */ E(80, 0x03, BOOL, -1, LV(instant_relocation), 0),
    /*  3 */ E(80, 0x04, BOOL, -1, LV(can_pass_to_walkable), 0),
    /*  4 */ E(80, 0x05, BOOL, -1, LV(block_snap_field), 1),
    /*  5 */ E(80, 0x06, BOOL, -1, LV(continuous_snapping), 1),
    /*  6 */ E(80, 0x07, INT, -1, LV(initial_player_stepsize[0]), 4),
    /*  7 */ E(80, 0x08, BOOL, -1, LV(initial_player_gravity[0]), 0),
    /*  8 */ E(80, 0x09, BOOL, -1, LV(use_start_element[0]), 0),
    /*  9 */ E(80, 0x41, ELEM, -1, LV(start_element[0]), 80),
    /* 10 */ E(80, 0x0A, BOOL, -1, LV(use_artwork_element[0]), 0),
    /* 11 */ E(80, 0x42, ELEM, -1, LV(artwork_element[0]), 80),
    /* 12 */ E(80, 0x0B, BOOL, -1, LV(use_explosion_element[0]), 0),
    /* 13 */ E(80, 0x43, ELEM, -1, LV(explosion_element[0]), 80),
    /* 14 */ E(81, 0x07, INT, -1, LV(initial_player_stepsize[1]), 4),
    /* 15 */ E(81, 0x08, BOOL, -1, LV(initial_player_gravity[1]), 0),
    /* 16 */ E(81, 0x09, BOOL, -1, LV(use_start_element[1]), 0),
    /* 17 */ E(81, 0x41, ELEM, -1, LV(start_element[1]), 81),
    /* 18 */ E(81, 0x0A, BOOL, -1, LV(use_artwork_element[1]), 0),
    /* 19 */ E(81, 0x42, ELEM, -1, LV(artwork_element[1]), 81),
    /* 20 */ E(81, 0x0B, BOOL, -1, LV(use_explosion_element[1]), 0),
    /* 21 */ E(81, 0x43, ELEM, -1, LV(explosion_element[1]), 81),
    /* 22 */ E(82, 0x07, INT, -1, LV(initial_player_stepsize[2]), 4),
    /* 23 */ E(82, 0x08, BOOL, -1, LV(initial_player_gravity[2]), 0),
    /* 24 */ E(82, 0x09, BOOL, -1, LV(use_start_element[2]), 0),
    /* 25 */ E(82, 0x41, ELEM, -1, LV(start_element[2]), 82),
    /* 26 */ E(82, 0x0A, BOOL, -1, LV(use_artwork_element[2]), 0),
    /* 27 */ E(82, 0x42, ELEM, -1, LV(artwork_element[2]), 82),
    /* 28 */ E(82, 0x0B, BOOL, -1, LV(use_explosion_element[2]), 0),
    /* 29 */ E(82, 0x43, ELEM, -1, LV(explosion_element[2]), 82),
    /* 30 */ E(83, 0x07, INT, -1, LV(initial_player_stepsize[3]), 4),
    /* 31 */ E(83, 0x08, BOOL, -1, LV(initial_player_gravity[3]), 0),
    /* 32 */ E(83, 0x09, BOOL, -1, LV(use_start_element[3]), 0),
    /* 33 */ E(83, 0x41, ELEM, -1, LV(start_element[3]), 83),
    /* 34 */ E(83, 0x0A, BOOL, -1, LV(use_artwork_element[3]), 0),
    /* 35 */ E(83, 0x42, ELEM, -1, LV(artwork_element[3]), 83),
    /* 36 */ E(83, 0x0B, BOOL, -1, LV(use_explosion_element[3]), 0),
    /* 37 */ E(83, 0x43, ELEM, -1, LV(explosion_element[3]), 83),
    /* 38 */ E(6, 0x41, INT, -1, LV(score[0]), 10),
    /* 39 */ E(14, 0x41, INT, -1, LV(score[1]), 10),
    /* 40 */ E(9, 0x41, INT, -1, LV(score[2]), 10),
    /* 41 */ E(10, 0x41, INT, -1, LV(score[3]), 10),
    /* 42 */ E(45, 0x41, INT, -1, LV(score[6]), 10),
    /* 43 */ E(25, 0x41, INT, -1, LV(score[7]), 10),
    /* 44 */ E(44, 0x41, INT, -1, LV(score[8]), 10),
    /* 45 */ E(32, 0x41, INT, -1, LV(score[9]), 10),
    /* 46 */ E(256, 0x41, INT, -1, LV(score[12]), 10),
    /* 47 */ E(257, 0x41, INT, -1, LV(score[11]), 10),
    /* 48 */ E(52, 0x41, ELEM, -1, LV(amoeba_content), 14),
    /* 49 */ E(52, 0x42, INT, -1, LV(amoeba_speed), 10),
    /* 50 */ E(52, 0x01, BOOL, -1, LV(grow_into_diggable), 1),
    /* 51 */ L(11, 0xC1, CLIST, -1, LV(yamyam_content), 4, LV(num_yamyam_contents), 4, 8),
    /* 52 */ E(11, 0x41, INT, -1, LV(score[4]), 10),
    /* 53 */ E(12, 0x41, INT, -1, LV(score[5]), 10),
    /* 54 */ E(12, 0x42, INT, -1, LV(slurp_score), 10),
    /* 55 */ E(30, 0x41, INT, -1, LV(time_wheel), 10),
    /* 56 */ E(20, 0x41, INT, -1, LV(time_magic_wall), 10),
    /* 57 */ E(26, 0x01, INT, -1, LV(game_of_life[0]), 2),
    /* 58 */ E(26, 0x02, INT, -1, LV(game_of_life[1]), 3),
    /* 59 */ E(26, 0x03, INT, -1, LV(game_of_life[2]), 3),
    /* 60 */ E(26, 0x04, INT, -1, LV(game_of_life[3]), 3),
    /* 61 */ E(27, 0x01, INT, -1, LV(biomaze[0]), 2),
    /* 62 */ E(27, 0x02, INT, -1, LV(biomaze[1]), 3),
    /* 63 */ E(27, 0x03, INT, -1, LV(biomaze[2]), 3),
    /* 64 */ E(27, 0x04, INT, -1, LV(biomaze[3]), 3),
    /* 65 */ E(325, 0x41, INT, -1, LV(time_timegate), 10),
    /* 66 */ E(298, 0x41, INT, -1, LV(time_light), 10),
    /* 67 */ E(263, 0x41, INT, -1, LV(shield_normal_time), 10),
    /* 68 */ E(263, 0x42, INT, -1, LV(score[13]), 10),
    /* 69 */ E(321, 0x41, INT, -1, LV(shield_deadly_time), 10),
    /* 70 */ E(321, 0x42, INT, -1, LV(score[13]), 10),
    /* 71 */ E(264, 0x41, INT, -1, LV(extra_time), 10),
    /* 72 */ E(264, 0x42, INT, -1, LV(extra_time_score), 10),
    /* 73 */ E(53, 0x41, INT, -1, LV(time_orb_time), 10),
    /* 74 */ E(53, 0x01, BOOL, -1, LV(use_time_orb_bug), 0),
    /* 75 */ E(355, 0x01, BOOL, -1, LV(use_spring_bug), 0),
    /* 76 */ E(680, 0x41, INT, -1, LV(android_move_time), 10),
    /* 77 */ E(680, 0x42, INT, -1, LV(android_clone_time), 10),
    /* 78 */ L(680, 0xC1, ELIST, -1, LV(android_clone_element), 0, LV(num_android_clone_elements), 1, 16),
    /* 79 */ E(688, 0x41, INT, -1, LV(lenses_score), 10),
    /* 80 */ E(688, 0x42, INT, -1, LV(lenses_time), 10),
    /* 81 */ E(689, 0x41, INT, -1, LV(magnify_score), 10),
    /* 82 */ E(689, 0x42, INT, -1, LV(magnify_time), 10),
    /* 83 */ E(682, 0x41, INT, -1, LV(ball_time), 10),
    /* 84 */ E(682, 0x01, BOOL, -1, LV(ball_random), 0),
    /* 85 */ E(682, 0x02, BOOL, -1, LV(ball_state_initial), 0),
    /* 86 */ L(682, 0xC1, CLIST, -1, LV(ball_content), 0, LV(num_ball_contents), 4, 8),
    /* 87 */ E(656, 0x41, INT, 0, LV(score[14]), 10),
    /* 88 */ E(656, 0x42, INT, 0, LV(score[15]), 10),
    /* 89 */ End(),
};

// The fields lie in EnvelopeInfo, for which no defaults plan is built below. The text has a
// default count of -1 and room for at most 600 entities.
constexpr LevelFileConfigInfo ConfigList_NOTE[ConfigList_NOTE_High + 1] = {
    /* 0 */ E(-1, 0x01, INT, -1, EV(xsize), 30),
    /* 1 */ E(-1, 0x02, INT, -1, EV(ysize), 20),
    /* 2 */ L(-1, 0xC1, STR, -1, EV(text), 0, StringLength, -1, 600, ConfDefaultText::Empty),
    /* 3 */ End(),
};

#define CX(...) WithReference(E(__VA_ARGS__))
#define CXL(...) WithReference(L(__VA_ARGS__))
// Every entry goes through WithReference and so also names its field in the reference record.
// Defaults of bit fields are plain numbers: 134217728 is 2 to the power 27, which sets bit 27
// alone, and 15 sets the lowest four bits.
constexpr LevelFileConfigInfo ConfigList_CUSX[ConfigList_CUSX_High + 1] = {
    /*  0 */ CXL(-1, 0xC1, STR, -1, WE(description), 0, StringLength, -1, 32, ConfDefaultText::Description),
    /*  1 */ CX(-1, 0x81, BITS, -1, WE(properties[0]), 134217728),
    /*  2 */ CX(-1, 0x01, BOOL, -1, WE(use_gfx_element), 0),
    /*  3 */ CX(-1, 0x41, ELEM, -1, WE(gfx_element), 0),
    /*  4 */ CX(-1, 0x02, BITS, -1, WE(access_direction), 15),
    /*  5 */ CX(-1, 0x42, INT, -1, WE(collect_score_initial), 10),
    /*  6 */ CX(-1, 0x43, INT, -1, WE(collect_count_initial), 1),
    /*  7 */ CX(-1, 0x44, INT, -1, WE(ce_value_fixed_initial), 0),
    /*  8 */ CX(-1, 0x45, INT, -1, WE(ce_value_random_initial), 0),
    /*  9 */ CX(-1, 0x03, BOOL, -1, WE(use_last_ce_value), 0),
    /* 10 */ CX(-1, 0x46, INT, -1, WE(push_delay_fixed), 8),
    /* 11 */ CX(-1, 0x47, INT, -1, WE(push_delay_random), 8),
    /* 12 */ CX(-1, 0x48, INT, -1, WE(drop_delay_fixed), 0),
    /* 13 */ CX(-1, 0x49, INT, -1, WE(drop_delay_random), 0),
    /* 14 */ CX(-1, 0x4A, INT, -1, WE(move_delay_fixed), 0),
    /* 15 */ CX(-1, 0x4B, INT, -1, WE(move_delay_random), 0),
    /* 16 */ CX(-1, 0x83, BITS, -1, WE(move_pattern), 15),
    /* 17 */ CX(-1, 0x04, BITS, -1, WE(move_direction_initial), 0),
    /* 18 */ CX(-1, 0x05, INT, -1, WE(move_stepsize), 4),
    /* 19 */ CX(-1, 0x4C, ELEM, -1, WE(move_enter_element), 0),
    /* 20 */ CX(-1, 0x4D, ELEM, -1, WE(move_leave_element), 0),
    /* 21 */ CX(-1, 0x06, INT, -1, WE(move_leave_type), 0),
    /* 22 */ CX(-1, 0x07, INT, -1, WE(slippery_type), 0),
    /* 23 */ CX(-1, 0x08, INT, -1, WE(explosion_type), 0),
    /* 24 */ CX(-1, 0x4E, INT, -1, WE(explosion_delay), 16),
    /* 25 */ CX(-1, 0x4F, INT, -1, WE(ignition_delay), 8),
    /* 26 */ CXL(-1, 0xC2, CLIST, -1, WE(content), 0, ConstantOne, 1, 1),
    /* 27 */ CX(-1, 0x09, INT, 1, WE(num_change_pages), 1),
    /* 28 */ End(),
};
#undef CX
#undef CXL

// Entries 0, 2 and 3 do not target ElementChangeInfo but the page number and the event words,
// which are separate record kinds. The trigger_page default 4294967295 has all 32 bits set, and it
// is the value that needs the 64-bit default column.
constexpr LevelFileConfigInfo ConfigList_CUSX_Change[ConfigList_CUSX_Change_High + 1] = {
    /*  0 */ E(-1, 0x01, INT, 1, ChangePageNumber, -1),
    /*  1 */ E(-1, 0x02, BOOL, -1, CP(can_change), 0),
    /*  2 */ E(-1, 0x81, BITS, -1, ChangeEventsWord(0), 0),
    /*  3 */ E(-1, 0x82, BITS, -1, ChangeEventsWord(1), 0),
    /*  4 */ E(-1, 0x03, BITS, -1, CP(trigger_player), 15),
    /*  5 */ E(-1, 0x04, BITS, -1, CP(trigger_side), 15),
    /*  6 */ E(-1, 0x83, BITS, -1, CP(trigger_page), 4294967295),
    /*  7 */ E(-1, 0x41, ELEM, -1, CP(target_element), 0),
    /*  8 */ E(-1, 0x42, INT, -1, CP(delay_fixed), 0),
    /*  9 */ E(-1, 0x43, INT, -1, CP(delay_random), 0),
    /* 10 */ E(-1, 0x44, INT, -1, CP(delay_frames), 50),
    /* 11 */ E(-1, 0x45, ELEM, -1, CP(trigger_element), 0),
    /* 12 */ E(-1, 0x06, BOOL, -1, CP(explode), 0),
    /* 13 */ E(-1, 0x07, BOOL, -1, CP(use_target_content), 0),
    /* 14 */ E(-1, 0x08, BOOL, -1, CP(only_if_complete), 0),
    /* 15 */ E(-1, 0x09, BOOL, -1, CP(use_random_replace), 0),
    /* 16 */ E(-1, 0x0A, INT, -1, CP(random_percentage), 100),
    /* 17 */ E(-1, 0x0B, INT, -1, CP(replace_when), 0),
    /* 18 */ E(-1, 0x0C, BOOL, -1, CP(has_action), 0),
    /* 19 */ E(-1, 0x0D, INT, -1, CP(action_type), 0),
    /* 20 */ E(-1, 0x0E, INT, -1, CP(action_mode), 0),
    /* 21 */ E(-1, 0x46, INT, -1, CP(action_arg), 65535),
    /* 22 */ L(-1, 0xC1, CLIST, -1, CP(target_content), 0, ConstantOne, 1, 1),
    /* 23 */ End(),
};

// This list spans two records: the description and the graphics fields belong to ElementInfo, the
// choice mode and the element list to ElementGroupInfo. A plan for one record kind can therefore
// cover just part of it.
constexpr LevelFileConfigInfo ConfigList_GRPX[ConfigList_GRPX_High + 1] = {
    /* 0 */ L(-1, 0xC1, STR, -1, WE(description), 0, StringLength, -1, 32, ConfDefaultText::Description),
    /* 1 */ E(-1, 0x01, BOOL, -1, WE(use_gfx_element), 0),
    /* 2 */ E(-1, 0x41, ELEM, -1, WE(gfx_element), 0),
    /* 3 */ E(-1, 0x02, INT, -1, GR(choice_mode), 16),
    /* 4 */ L(-1, 0xC2, ELIST, -1, GR(element), 0, GR(num_elements), 1, 16),
    /* 5 */ End(),
};

// These rows reach fields that ConfigList_ELEM also names, but under other ids: block_snap_field
// is 0x09 here and 0x05 there, so ids must not be carried from one list to the other. The defaults
// agree with those in ConfigList_ELEM. This list is not part of LevelLists, so the level plan
// takes its values from there.
constexpr LevelFileConfigInfo ConfigList_CONF[ConfigList_CONF_High + 1] = {
    /* 0 */ E(80, 0x09, BOOL, -1, LV(block_snap_field), 1),
    /* 1 */ E(80, 0x0D, BOOL, -1, LV(continuous_snapping), 1),
    /* 2 */ E(80, 0x01, INT, -1, LV(initial_player_stepsize[0]), 4),
    /* 3 */ E(80, 0x0A, BOOL, -1, LV(use_start_element[0]), 0),
    /* 4 */ E(80, 0x41, ELEM, -1, LV(start_element[0]), 80),
    /* 5 */ E(80, 0x0B, BOOL, -1, LV(use_artwork_element[0]), 0),
    /* 6 */ E(80, 0x42, ELEM, -1, LV(artwork_element[0]), 80),
    /* 7 */ E(80, 0x0C, BOOL, -1, LV(use_explosion_element[0]), 0),
    /* 8 */ E(80, 0x43, ELEM, -1, LV(explosion_element[0]), 80),
    /* 9 */ End(),
};

// A malformed list stops the build here, before any code can walk it.
static_assert(WellFormed(ConfigList_INFO, ConfigList_INFO_High));
static_assert(WellFormed(ConfigList_ELEM, ConfigList_ELEM_High));
static_assert(WellFormed(ConfigList_NOTE, ConfigList_NOTE_High));
static_assert(WellFormed(ConfigList_CUSX, ConfigList_CUSX_High));
static_assert(WellFormed(ConfigList_CUSX_Change, ConfigList_CUSX_Change_High));
static_assert(WellFormed(ConfigList_GRPX, ConfigList_GRPX_High));
static_assert(WellFormed(ConfigList_CONF, ConfigList_CONF_High));

// ---- The defaults of the lists, worked out at compile time ----
// (ConfDefaultsPlan, micro_chunks.h.) First the bytes the stores leave in an
// image of the record, and which bytes they write; then the written bytes
// as runs, with the text entries and whether anything lies outside the
// record.
namespace {

struct ByteRange {
    // Both are in bytes, with the offset counted from the start of the record.
    uint32_t offset, size;
};

template <size_t RecordSize>
struct PlanImage {
    std::array<uint8_t, RecordSize> bytes{};
    // Needed besides the bytes because a default of 0 is a real store: a zero byte with written
    // set must be cleared in the record, while one without it must be left alone.
    std::array<bool, RecordSize> written{};
    size_t texts = 0;
    // Set when a list entry targets a record kind other than the one the image stands for. Such an
    // entry leaves no trace in the bytes or the text count, so this flag is the sole sign of it.
    bool outside = false;
};

// An index past the record's end stops the compile: a list field that lies
// outside the record it names.
template <size_t RecordSize>
constexpr PlanImage<RecordSize> FillPlanImage(ConfRecord record, std::span<const ConfListRef> lists,
                                              std::span<const ByteRange> zeroed) {
    PlanImage<RecordSize> image;
    for (const ConfListRef& l : lists) {
        ForEachConfigDefault(
            l.list, l.high,
            [&](const ConfField& field, uint32_t offset, uint32_t value, uint32_t n) {
                // Fields of another record kind have offsets that mean nothing in this image.
                // Storing them would overwrite unrelated bytes, so they are just flagged.
                if (field.record != record) {
                    image.outside = true;
                    return;
                }
                for (uint32_t k = 0; k < n; ++k) {
                    // The lowest byte goes first, which is the memory layout of a little-endian
                    // machine: 134217728 in four bytes becomes 0, 0, 0, 8. n can be at most 4, as
                    // shifting a 32-bit value by 32 is not a constant expression and would stop
                    // the compile.
                    image.bytes.at(field.offset + offset + k) = static_cast<uint8_t>(value >> (8 * k));
                    image.written.at(field.offset + offset + k) = true;
                }
            },
            [&](const LevelFileConfigInfo& e) {
                // Texts have no bytes in the image, because the default description can change at
                // run time. They are counted here so that the array of text entries can be sized.
                if (e.target.record != record) {
                    image.outside = true;
                    return;
                }
                ++image.texts;
            });
    }
    // Done after the lists, so a cleared range wins over any default stored in it. The bytes are
    // also marked as written, which makes the clearing part of the plan.
    for (const ByteRange& z : zeroed) {
        for (uint32_t k = 0; k < z.size; ++k) {
            image.bytes.at(z.offset + k) = 0;
            image.written.at(z.offset + k) = true;
        }
    }
    return image;
}

// Used as a template argument below, which requires a type with public members of simple types.
struct PlanSizes {
    size_t runs = 0, bytes = 0, texts = 0;
};

template <size_t RecordSize>
constexpr PlanSizes SizesOf(const PlanImage<RecordSize>& image) {
    PlanSizes sizes;
    sizes.texts = image.texts;
    for (size_t at = 0; at < RecordSize; ++at) {
        if (!image.written[at]) continue;
        ++sizes.bytes;
        // A run begins at a written byte whose predecessor is not written. With the written flags
        // 1, 1, 0, 1 this gives 3 bytes and 2 runs. The test for 0 comes first because there is no
        // byte before the record.
        if (at == 0 || !image.written[at - 1]) ++sizes.runs;
    }
    return sizes;
}

// The arrays have exactly the counted sizes, so DataOf must visit the same bytes and texts that
// FillPlanImage and SizesOf counted. A count of 0 is allowed and gives an empty array.
template <PlanSizes Sizes>
struct PlanData {
    std::array<ConfDefaultsPlan::Run, Sizes.runs> runs{};
    std::array<uint8_t, Sizes.bytes> bytes{};
    std::array<const LevelFileConfigInfo*, Sizes.texts> texts{};
    bool outside = false;
};

template <size_t RecordSize, PlanSizes Sizes>
constexpr PlanData<Sizes> DataOf(const PlanImage<RecordSize>& image, ConfRecord record,
                                 std::span<const ConfListRef> lists) {
    PlanData<Sizes> data;
    data.outside = image.outside;
    size_t run = 0, byte = 0, text = 0;
    for (size_t at = 0; at < RecordSize;) {
        if (!image.written[at]) {
            ++at;
            continue;
        }
        // at moves on to the first byte after the run, or to the end of the record when the run
        // reaches that far.
        const size_t start = at;
        while (at < RecordSize && image.written[at]) data.bytes[byte++] = image.bytes[at++];
        // A run is its offset in the record, its length and the position of its first byte in
        // data.bytes. byte already stands behind the run, hence the subtraction. The flags 1, 1,
        // 0, 1 give {0, 2, 0} and {3, 1, 2}: the second run starts at record byte 3 but takes its
        // data from position 2.
        data.runs[run++] = {static_cast<uint32_t>(start), static_cast<uint32_t>(at - start),
                            static_cast<uint32_t>(byte - (at - start))};
    }
    for (const ConfListRef& l : lists)
        ForEachConfigDefault(
            l.list, l.high, [](const ConfField&, uint32_t, uint32_t, uint32_t) {},
            [&](const LevelFileConfigInfo& e) {
                // The same condition as in FillPlanImage, so that the number of texts matches the
                // size of the array. The pointers lead into the constant lists themselves, which
                // exist for the whole run of the program.
                if (e.target.record == record) data.texts[text++] = &e;
            });
    return data;
}

// One plan: the record kind, its size, its lists and the ranges cleared
// after them.
template <ConfRecord Record, size_t RecordSize, const auto& Lists, const auto& Zeroed>
struct CompiledPlan {
    // The work takes two steps because array sizes must be known as template arguments: the image
    // has a fixed size and can be computed first, and its counts then determine the type of data.
    static constexpr PlanImage<RecordSize> image = FillPlanImage<RecordSize>(Record, Lists, Zeroed);
    static constexpr PlanData<SizesOf(image)> data = DataOf<RecordSize, SizesOf(image)>(image, Record, Lists);
    // Made from the arrays in data, which are static members and therefore stay in place for as
    // long as a plan may refer to them. The image is not used here and matters just during
    // compilation.
    static constexpr ConfDefaultsPlan plan{Record, Lists, data.runs, data.bytes, data.texts, data.outside};
};

// The lists are passed to CompiledPlan as reference template arguments, so they have to be objects
// with static storage, not temporaries.
constexpr ConfListRef LevelLists[] = {{ConfigList_INFO, ConfigList_INFO_High}, {ConfigList_ELEM, ConfigList_ELEM_High}};
constexpr ConfListRef ElementLists[] = {{ConfigList_CUSX, ConfigList_CUSX_High}};
constexpr ConfListRef ChangePageLists[] = {{ConfigList_CUSX_Change, ConfigList_CUSX_Change_High}};
constexpr ConfListRef GroupLists[] = {{ConfigList_GRPX, ConfigList_GRPX_High}};
constexpr std::array<ByteRange, 0> NothingCleared{};
// ResetChangePage clears the events right after the defaults.
constexpr ByteRange PageEvents[] = {
    {static_cast<uint32_t>(offsetof(ElementChangeInfo, has_event)), sizeof(ElementChangeInfo::has_event)}};

}  // namespace

// constinit makes the compiler reject any initialisation at run time, so the plans are complete
// before constructors of global objects run and can be used from them.
constinit const ConfDefaultsPlan LevelDefaultsPlan =
    CompiledPlan<ConfRecord::Level, sizeof(LevelInfo), LevelLists, NothingCleared>::plan;
constinit const ConfDefaultsPlan ElementDefaultsPlan =
    CompiledPlan<ConfRecord::Element, sizeof(ElementInfo), ElementLists, NothingCleared>::plan;
// The event words are outside ElementChangeInfo's own fields in the list, so this plan does not
// write has_event. ChangePageResetPlan is the variant that does.
constinit const ConfDefaultsPlan ChangePageDefaultsPlan =
    CompiledPlan<ConfRecord::ChangePage, sizeof(ElementChangeInfo), ChangePageLists, NothingCleared>::plan;
// The same defaults with the bytes of has_event added as zeros, so one pass over the runs both
// sets the defaults and clears the events.
constinit const ConfDefaultsPlan ChangePageResetPlan =
    CompiledPlan<ConfRecord::ChangePage, sizeof(ElementChangeInfo), ChangePageLists, PageEvents>::plan;
// Holds the part of ConfigList_GRPX that lies in ElementGroupInfo. The description and graphics
// entries target ElementInfo and do not enter its runs or texts.
constinit const ConfDefaultsPlan GroupDefaultsPlan =
    CompiledPlan<ConfRecord::Group, sizeof(ElementGroupInfo), GroupLists, NothingCleared>::plan;

#undef LV
#undef EV
#undef WE
#undef CP
#undef GR
#undef QM_FIELD

namespace {
// A plain string, not a pool handle: it outlives the pool at exit.
std::string& SharedDescription() {
    // Created on first use and empty until SetDefaultDescriptionText is called. Access to the text
    // is not synchronised, so setting it while another thread reads it is a data race.
    static std::string text;
    return text;
}
}  // namespace

// Refers to WorkElement as long as no ConfElementScope is active.
ElementInfo* conf_detail::elementRecord = &WorkElement;

// The previous pointer is kept rather than assuming WorkElement, so scopes can be nested: with one
// for record a and an inner one for record b, leaving the inner scope brings back a. The record
// must live at least as long as the scope.
ConfElementScope::ConfElementScope(ElementInfo& r) : saved_(conf_detail::elementRecord) {
    conf_detail::elementRecord = &r;
}
// Restores what was current at construction, which is right as long as scopes end in the reverse
// order of their start, as local variables do.
ConfElementScope::~ConfElementScope() { conf_detail::elementRecord = saved_; }

// A count field without an address reads as 0, so its list counts as empty. Four bytes are read
// whatever field.size says, so count fields must be 32-bit integers.
int32_t ReadConfCount(const ConfField& field) {
    // Comes before the address lookup because the constant has no storage to read from.
    if (field.record == ConfRecord::ConstantOne) return 1;
    const uint8_t* p = ConfFieldAddress(field);
    if (!p) return 0;
    int32_t v;
    // Copied instead of read through a cast pointer, since the address is a plain byte pointer
    // with no promise about type or alignment.
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Writes four bytes in the same form that ReadConfCount reads. Without an address the value is
// dropped silently, so a caller cannot tell from this call whether the count was stored.
void WriteConfCount(const ConfField& field, int32_t value) {
    uint8_t* p = ConfFieldAddress(field);
    if (p) std::memcpy(p, &value, sizeof value);
}

// Returns a copy, which stays valid when the shared text is set again, unlike the view from
// ConfDefaultTextOf.
std::string DefaultDescriptionText() { return SharedDescription(); }

// Replaces the text for all entries that use the description default, as there is one string for
// all of them. Views handed out earlier by ConfDefaultTextOf must not be used after this call.
void SetDefaultDescriptionText(std::string_view text) {
    // In place: the writer sets it for every custom and group element.
    SharedDescription().assign(text.data(), text.size());
}

// The view points into the shared string and is good until the next SetDefaultDescriptionText.
// Entries marked Empty and entries marked None both give an empty view, so the result does not
// tell them apart.
std::string_view ConfDefaultTextOf(const LevelFileConfigInfo& entry) {
    return entry.default_text == ConfDefaultText::Description ? std::string_view(SharedDescription())
                                                              : std::string_view();
}
