/*
 * Describes the program's records field by field, so that scripts can be given records with the
 * same names, order and offsets. Each table takes a field's name, offset and size from the C++
 * record and adds the script type by hand. Compile-time checks prove that a table covers its
 * record without gaps, and the layout functions then hand the tables out. RecordDeclarationText
 * turns a layout into the Pascal text that the type registration declares, after which script code
 * and native routines can work on the same memory.
 */
#include "script/host/script_api_records.h"

namespace {

// The script name is the C++ member's name turned into text, so renaming a member also renames it
// for scripts. Only the type text is written by hand: it must take up as many bytes in the script
// as the member does in C++, or the later fields would shift.
#define QM_FIELD(Record, field, type) \
    ScriptRecordField { #field, type, uint32_t(offsetof(Record, field)), uint32_t(sizeof(Record::field)) }

// True when the fields follow each other from offset 0 without a gap or an
// overlap and end exactly at the record's size: a field missing from a
// table, listed twice or out of order fails this.
template <size_t N>
constexpr bool CoversRecord(const ScriptRecordField (&fields)[N], size_t recordSize) {
    // The offset at which the next field has to start. With three 4-byte members DateInfo goes
    // through 0, 4 and 8 and ends at 12; without the row for month, day would stand at 8 where 4
    // is expected, and the check fails.
    uint32_t at = 0;
    for (const ScriptRecordField& f : fields) {
        // A size of 0 would leave the running offset where it is and let a further entry pass at
        // the same place, so it is refused as well.
        if (f.offset != at || f.size == 0) return false;
        at += f.size;
    }
    // Catches what the loop cannot see: a missing last field, or padding at the record's end.
    return at == recordSize;
}

// Three by three integers of 4 bytes, 36 bytes in all. TContentArr, the change pages and
// ElementInfo embed this record, so a change here alters the size of all of them.
constexpr ScriptRecordField TContentFields[] = {
    QM_FIELD(TContent, e, "array [0..2] of array [0..2] of integer"),
};

// LevelInfo holds NUM_ENVELOPES of these in a row, so a size that differed between script and
// program would move each field after envelope by that many times the difference.
constexpr ScriptRecordField EnvelopeInfoFields[] = {
    QM_FIELD(EnvelopeInfo, xsize, "integer"),
    QM_FIELD(EnvelopeInfo, ysize, "integer"),
    QM_FIELD(EnvelopeInfo, text, "string"),
};

// The boolean packeda is followed directly by a pointer. Alignment padding between the two would
// be a gap that CoversRecord refuses, so the C++ record has to be laid out packed.
constexpr ScriptRecordField LevelFileInfoFields[] = {
    QM_FIELD(LevelFileInfo, nr, "integer"),
    QM_FIELD(LevelFileInfo, typea, "integer"),
    QM_FIELD(LevelFileInfo, packeda, "boolean"),
    QM_FIELD(LevelFileInfo, basename, "pchar"),
    QM_FIELD(LevelFileInfo, filename, "pchar"),
};

// Embedded in LevelInfo as creation_date, which is why the type is declared ahead of LevelInfo.
constexpr ScriptRecordField DateInfoFields[] = {
    QM_FIELD(DateInfo, year, "integer"),
    QM_FIELD(DateInfo, month, "integer"),
    QM_FIELD(DateInfo, day, "integer"),
};

// None of the other tables here embeds this record; it reaches scripts only as a type of its own.
constexpr ScriptRecordField ElementNameInfoFields[] = {
    QM_FIELD(ElementNameInfo, token_name, "pchar"),
    QM_FIELD(ElementNameInfo, class_name, "pchar"),
    QM_FIELD(ElementNameInfo, editor_description, "pchar"),
};

// A new member must get its row at the same place as in the C++ record, not at the end, since the
// check follows the offsets. The types and constants named in the texts must be declared before
// LevelInfo is. Bounds are inclusive in Pascal, so 0..MAX_PLAYERS-1 has MAX_PLAYERS entries. In
// field the first index runs to MAX_LEV_FIELDX-1 and the second to MAX_LEV_FIELDY-1, so cells that
// differ by one in the second index are neighbours in memory, 2 bytes apart.
constexpr ScriptRecordField LevelInfoFields[] = {
    QM_FIELD(LevelInfo, file_info, "LevelFileInfo"),
    QM_FIELD(LevelInfo, game_engine_type, "integer"),
    QM_FIELD(LevelInfo, file_version, "integer"),
    QM_FIELD(LevelInfo, game_version, "integer"),
    QM_FIELD(LevelInfo, creation_date, "DateInfo"),
    QM_FIELD(LevelInfo, encoding_16bit_field, "boolean"),
    QM_FIELD(LevelInfo, encoding_16bit_yamyam, "boolean"),
    QM_FIELD(LevelInfo, encoding_16bit_amoeba, "boolean"),
    QM_FIELD(LevelInfo, fieldx, "integer"),
    QM_FIELD(LevelInfo, fieldy, "integer"),
    QM_FIELD(LevelInfo, time, "integer"),
    QM_FIELD(LevelInfo, gems_needed, "integer"),
    QM_FIELD(LevelInfo, name, "string"),
    QM_FIELD(LevelInfo, author, "string"),
    QM_FIELD(LevelInfo, envelope, "array [0..NUM_ENVELOPES-1] of EnvelopeInfo"),
    QM_FIELD(LevelInfo, score, "array [0..LEVEL_SCORE_ELEMENTS-1] of integer"),
    QM_FIELD(LevelInfo, yamyam_content, "TContentArr"),
    QM_FIELD(LevelInfo, num_yamyam_contents, "integer"),
    QM_FIELD(LevelInfo, amoeba_speed, "integer"),
    QM_FIELD(LevelInfo, amoeba_content, "integer"),
    QM_FIELD(LevelInfo, game_of_life, "array [0..3] of integer"),
    QM_FIELD(LevelInfo, biomaze, "array [0..3] of integer"),
    QM_FIELD(LevelInfo, time_magic_wall, "integer"),
    QM_FIELD(LevelInfo, time_wheel, "integer"),
    QM_FIELD(LevelInfo, time_light, "integer"),
    QM_FIELD(LevelInfo, time_timegate, "integer"),
    QM_FIELD(LevelInfo, shield_normal_time, "integer"),
    QM_FIELD(LevelInfo, shield_deadly_time, "integer"),
    QM_FIELD(LevelInfo, extra_time, "integer"),
    QM_FIELD(LevelInfo, time_orb_time, "integer"),
    QM_FIELD(LevelInfo, extra_time_score, "integer"),
    QM_FIELD(LevelInfo, start_element, "array [0..MAX_PLAYERS-1] of integer"),
    QM_FIELD(LevelInfo, use_start_element, "array [0..MAX_PLAYERS-1] of boolean"),
    QM_FIELD(LevelInfo, artwork_element, "array [0..MAX_PLAYERS-1] of integer"),
    QM_FIELD(LevelInfo, use_artwork_element, "array [0..MAX_PLAYERS-1] of boolean"),
    QM_FIELD(LevelInfo, explosion_element, "array [0..MAX_PLAYERS-1] of integer"),
    QM_FIELD(LevelInfo, use_explosion_element, "array [0..MAX_PLAYERS-1] of boolean"),
    QM_FIELD(LevelInfo, android_move_time, "integer"),
    QM_FIELD(LevelInfo, android_clone_time, "integer"),
    QM_FIELD(LevelInfo, ball_random, "boolean"),
    QM_FIELD(LevelInfo, ball_state_initial, "boolean"),
    QM_FIELD(LevelInfo, ball_time, "integer"),
    QM_FIELD(LevelInfo, lenses_score, "integer"),
    QM_FIELD(LevelInfo, magnify_score, "integer"),
    QM_FIELD(LevelInfo, slurp_score, "integer"),
    QM_FIELD(LevelInfo, lenses_time, "integer"),
    QM_FIELD(LevelInfo, magnify_time, "integer"),
    QM_FIELD(LevelInfo, wind_direction_initial, "integer"),
    QM_FIELD(LevelInfo, ball_content, "TContentArr"),
    QM_FIELD(LevelInfo, num_ball_contents, "integer"),
    QM_FIELD(LevelInfo, num_android_clone_elements, "integer"),
    QM_FIELD(LevelInfo, android_clone_element, "array [0..MAX_ANDROID_ELEMENTS-1] of integer"),
    QM_FIELD(LevelInfo, can_move_into_acid_bits, "integer"),
    QM_FIELD(LevelInfo, dont_collide_with_bits, "integer"),
    QM_FIELD(LevelInfo, initial_player_stepsize, "array [0..MAX_PLAYERS-1] of integer"),
    QM_FIELD(LevelInfo, initial_player_gravity, "array [0..MAX_PLAYERS-1] of boolean"),
    QM_FIELD(LevelInfo, em_slippery_gems, "boolean"),
    QM_FIELD(LevelInfo, use_spring_bug, "boolean"),
    QM_FIELD(LevelInfo, use_time_orb_bug, "boolean"),
    QM_FIELD(LevelInfo, instant_relocation, "boolean"),
    QM_FIELD(LevelInfo, can_pass_to_walkable, "boolean"),
    QM_FIELD(LevelInfo, grow_into_diggable, "boolean"),
    QM_FIELD(LevelInfo, continuous_snapping, "boolean"),
    QM_FIELD(LevelInfo, block_snap_field, "boolean"),
    QM_FIELD(LevelInfo, block_last_field, "boolean"),
    QM_FIELD(LevelInfo, sp_block_last_field, "boolean"),
    QM_FIELD(LevelInfo, use_step_counter, "integer"),
    QM_FIELD(LevelInfo, field, "array [0..MAX_LEV_FIELDX-1] of array [0..MAX_LEV_FIELDY-1] of word"),
    QM_FIELD(LevelInfo, use_custom_template, "boolean"),
    QM_FIELD(LevelInfo, no_valid_file, "boolean"),
    QM_FIELD(LevelInfo, changed, "boolean"),
};

// ElementInfo embeds MAX_CHANGE_PAGES + 1 of these, and the element table repeats that for each
// element. A byte added here therefore grows the whole table by the product of the two counts, and
// the same size must come out on the script's side for the native routines to accept the table.
constexpr ScriptRecordField ElementChangeInfoFields[] = {
    QM_FIELD(ElementChangeInfo, can_change, "boolean"),
    QM_FIELD(ElementChangeInfo, has_event, "array [0..NUM_CHANGE_EVENTS-1] of boolean"),
    QM_FIELD(ElementChangeInfo, trigger_player, "integer"),
    QM_FIELD(ElementChangeInfo, trigger_side, "integer"),
    QM_FIELD(ElementChangeInfo, trigger_page, "longword"),
    QM_FIELD(ElementChangeInfo, target_element, "integer"),
    QM_FIELD(ElementChangeInfo, delay_fixed, "integer"),
    QM_FIELD(ElementChangeInfo, delay_random, "integer"),
    QM_FIELD(ElementChangeInfo, delay_frames, "integer"),
    QM_FIELD(ElementChangeInfo, trigger_element, "integer"),
    QM_FIELD(ElementChangeInfo, target_content, "TContent"),
    QM_FIELD(ElementChangeInfo, use_target_content, "boolean"),
    QM_FIELD(ElementChangeInfo, only_if_complete, "boolean"),
    QM_FIELD(ElementChangeInfo, use_random_replace, "boolean"),
    QM_FIELD(ElementChangeInfo, random_percentage, "integer"),
    QM_FIELD(ElementChangeInfo, replace_when, "integer"),
    QM_FIELD(ElementChangeInfo, explode, "boolean"),
    QM_FIELD(ElementChangeInfo, has_action, "boolean"),
    QM_FIELD(ElementChangeInfo, action_type, "integer"),
    QM_FIELD(ElementChangeInfo, action_mode, "integer"),
    QM_FIELD(ElementChangeInfo, action_arg, "integer"),
};

// The two element lists differ in width: element has 4-byte integers, element_resolved 2-byte
// signed smallints. Declaring the second as integer would double its size in the script and shift
// choice_pos.
constexpr ScriptRecordField ElementGroupInfoFields[] = {
    QM_FIELD(ElementGroupInfo, num_elements, "integer"),
    QM_FIELD(ElementGroupInfo, element, "array [0..MAX_ELEMENTS_IN_GROUP-1] of integer"),
    QM_FIELD(ElementGroupInfo, choice_mode, "integer"),
    QM_FIELD(ElementGroupInfo, num_elements_resolved, "integer"),
    QM_FIELD(ElementGroupInfo, element_resolved, "array [0..NUM_FILE_ELEMENTS-1] of smallint"),
    QM_FIELD(ElementGroupInfo, choice_pos, "integer"),
};

// The array change_page runs to MAX_CHANGE_PAGES itself, one entry more than the constant says,
// unlike the other arrays here, whose bounds end in -1. As shortint is a signed byte,
// num_change_pages reaches 127 at most. The type pElementChangeInfo is declared as a longword
// before this record, so change takes 4 bytes in the script.
constexpr ScriptRecordField ElementInfoFields[] = {
    QM_FIELD(ElementInfo, token_name, "pchar"),
    QM_FIELD(ElementInfo, class_name, "pchar"),
    QM_FIELD(ElementInfo, editor_description, "string"),
    QM_FIELD(ElementInfo, custom_description, "string"),
    QM_FIELD(ElementInfo, description, "string"),
    QM_FIELD(ElementInfo, properties, "array [0..NUM_EP_BITFIELDS-1] of Longword"),
    QM_FIELD(ElementInfo, use_gfx_element, "boolean"),
    QM_FIELD(ElementInfo, gfx_element, "integer"),
    QM_FIELD(ElementInfo, access_direction, "integer"),
    QM_FIELD(ElementInfo, collect_score_initial, "integer"),
    QM_FIELD(ElementInfo, collect_count_initial, "integer"),
    QM_FIELD(ElementInfo, ce_value_fixed_initial, "integer"),
    QM_FIELD(ElementInfo, ce_value_random_initial, "integer"),
    QM_FIELD(ElementInfo, use_last_ce_value, "boolean"),
    QM_FIELD(ElementInfo, push_delay_fixed, "integer"),
    QM_FIELD(ElementInfo, push_delay_random, "integer"),
    QM_FIELD(ElementInfo, drop_delay_fixed, "integer"),
    QM_FIELD(ElementInfo, drop_delay_random, "integer"),
    QM_FIELD(ElementInfo, move_delay_fixed, "integer"),
    QM_FIELD(ElementInfo, move_delay_random, "integer"),
    QM_FIELD(ElementInfo, move_pattern, "integer"),
    QM_FIELD(ElementInfo, move_direction_initial, "integer"),
    QM_FIELD(ElementInfo, move_stepsize, "integer"),
    QM_FIELD(ElementInfo, move_enter_element, "integer"),
    QM_FIELD(ElementInfo, move_leave_element, "integer"),
    QM_FIELD(ElementInfo, move_leave_type, "integer"),
    QM_FIELD(ElementInfo, slippery_type, "integer"),
    QM_FIELD(ElementInfo, content, "TContent"),
    QM_FIELD(ElementInfo, explosion_type, "integer"),
    QM_FIELD(ElementInfo, explosion_delay, "integer"),
    QM_FIELD(ElementInfo, ignition_delay, "integer"),
    QM_FIELD(ElementInfo, change_page, "array [0..MAX_CHANGE_PAGES] of ElementChangeInfo"),
    // The current change page: a 32-bit token (change_page_ref.h) that
    // scripts see as a plain number.
    QM_FIELD(ElementInfo, change, "pElementChangeInfo"),
    QM_FIELD(ElementInfo, num_change_pages, "shortint"),
    QM_FIELD(ElementInfo, current_change_page, "integer"),
    QM_FIELD(ElementInfo, group, "ElementGroupInfo"),
    QM_FIELD(ElementInfo, has_change_event, "array [0..NUM_CHANGE_EVENTS-1] of boolean"),
    QM_FIELD(ElementInfo, event_page_nr, "array [0..NUM_CHANGE_EVENTS-1] of integer"),
    QM_FIELD(ElementInfo, access_type, "integer"),
    QM_FIELD(ElementInfo, access_layer, "integer"),
    QM_FIELD(ElementInfo, access_protected, "integer"),
    QM_FIELD(ElementInfo, walk_to_action, "integer"),
    QM_FIELD(ElementInfo, smash_targets, "integer"),
    QM_FIELD(ElementInfo, deadliness, "integer"),
    QM_FIELD(ElementInfo, can_explode_by_fire, "boolean"),
    QM_FIELD(ElementInfo, can_explode_smashed, "boolean"),
    QM_FIELD(ElementInfo, can_explode_impact, "boolean"),
    QM_FIELD(ElementInfo, modified_settings, "boolean"),
};

#undef QM_FIELD

// These compare the tables with the C++ records while building, so a member added without its row
// stops the build. They do not read the script type texts; the total size those lead to is
// compared at run time, when a native routine receives a level or an element table.
static_assert(CoversRecord(TContentFields, sizeof(TContent)));
static_assert(CoversRecord(EnvelopeInfoFields, sizeof(EnvelopeInfo)));
static_assert(CoversRecord(LevelFileInfoFields, sizeof(LevelFileInfo)));
static_assert(CoversRecord(DateInfoFields, sizeof(DateInfo)));
static_assert(CoversRecord(ElementNameInfoFields, sizeof(ElementNameInfo)));
// The longest table but one with many single booleans between integers, so an alignment gap in the
// C++ record would show up here at once.
static_assert(CoversRecord(LevelInfoFields, sizeof(LevelInfo)));
static_assert(CoversRecord(ElementChangeInfoFields, sizeof(ElementChangeInfo)));
static_assert(CoversRecord(ElementGroupInfoFields, sizeof(ElementGroupInfo)));
static_assert(CoversRecord(ElementInfoFields, sizeof(ElementInfo)));

// Joins the record's name to Fields and Layout, so a table must be named exactly after its record.
// The layout is made on the first call and lives until the program ends, so callers may keep the
// reference.
#define QM_LAYOUT(Record) \
    const ScriptRecordLayout& Record##Layout() { \
        static const ScriptRecordLayout layout{#Record, Record##Fields, uint32_t(sizeof(Record))}; \
        return layout; \
    }

}  // namespace

// These stand outside the unnamed namespace because other files call the functions, while the
// tables they refer to stay private to this one.
QM_LAYOUT(TContent)
QM_LAYOUT(EnvelopeInfo)
QM_LAYOUT(LevelFileInfo)
QM_LAYOUT(DateInfo)
QM_LAYOUT(ElementNameInfo)
QM_LAYOUT(LevelInfo)
QM_LAYOUT(ElementChangeInfo)
QM_LAYOUT(ElementGroupInfo)
QM_LAYOUT(ElementInfo)

#undef QM_LAYOUT

std::string RecordDeclarationText(const ScriptRecordLayout& layout) {
    // DateInfo gives "record year: integer; month: integer; day: integer; end;".
    std::string text = "record ";
    // Table order becomes declaration order, and with it the order of the fields in the script's
    // memory. CoversRecord has tied that order to the C++ offsets.
    for (const ScriptRecordField& f : layout.fields) {
        text += f.name;
        text += ": ";
        text += f.scriptType;
        // Each field closes with its own separator, the last one too, so no case is needed for the
        // last field; a layout without fields would give "record end;".
        text += "; ";
    }
    // The final semicolon belongs to the text, as it does in the handwritten array types of the
    // type list.
    text += "end;";
    return text;
}
