#include "level/version_fixes.h"

#include "level/element_properties.h"
#include "level/version_numbers.h"

namespace {

// The page an element's `change` field selects, taken from the element's
// own pages. The field is a change page token whose low byte is the page
// index (change_page_ref.h); the table and element it names are ignored on
// purpose: a record copied from another table (the reader copies the
// caller's table into its working table) still carries a token of that
// table, and the fixes must not reach back into it. A token of 0 selects
// no page.
ElementChangeInfo* SelectedPage(ElementInfo& r) {
    uint32_t token = r.change;
    if (token == 0) return nullptr;
    uint32_t page = token & 0xFF;
    if (page > MAX_CHANGE_PAGES) return nullptr;
    return &r.change_page[page];
}

constexpr int32_t AnyPlayer = 15;           // trigger_player: all four players
constexpr int32_t AnySide = 15;             // trigger_side: all four sides
constexpr uint32_t AnyPage = 0xFFFFFFFFu;   // trigger_page: every page
constexpr int32_t AllDirections = 15;       // access_direction

// The elements that games before 3.1.0.0 let move into acid.
constexpr int32_t OldAcidElements[] = {12, 112, 111, 326};

// move_pattern bits 11 and 12: patterns that move at a fixed delay in old games.
constexpr int32_t OldFixedSpeedPatterns = 0x1800;

}  // namespace

void ApplyLevelVersionFixes(LevelInfo& level, ElemInfoArr& elements, const std::string& /*fileName*/) {
    const int32_t gv = level.game_version;
    const int32_t fv = level.file_version;

    // score[10] of games before 3.2.0.5 is ten times the current value.
    if (gv < MakeVersion(3, 2, 0, 5)) level.score[10] = level.score[10] / 10;

    if (fv == MakeVersion(1, 0, 0, 0))
        for (int i = 0; i < MAX_PLAYERS; ++i) level.initial_player_stepsize[i] = 8;

    if (gv == MakeVersion(2, 0, 1, 0)) level.em_slippery_gems = 1;
    if (gv < MakeVersion(2, 2, 0, 0)) level.use_spring_bug = 1;

    if (gv < MakeVersion(3, 2, 0, 5)) {
        level.use_time_orb_bug = 1;
        level.block_snap_field = 0;
        level.extra_time_score = level.score[10];
    }

    if (gv < MakeVersion(3, 2, 0, 7)) level.continuous_snapping = 0;

    if (gv < MakeVersion(3, 1, 0, 0)) {
        level.can_move_into_acid_bits = 0;
        level.dont_collide_with_bits = 0;
        for (int32_t e : OldAcidElements) SetCanMoveIntoAcid(level, e, true);
        for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e)
            SetProperty(elements[e], PROPERTY_CAN_MOVE_INTO_ACID, true);
        for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
            ElementInfo& r = elements[e];
            for (int32_t page = 0; page < UsedChangePageCount(r); ++page) {
                r.change_page[page].trigger_player = AnyPlayer;
                r.change_page[page].trigger_page = AnyPage;
            }
        }
    }
}

void ApplyElementVersionFixes(LevelInfo& level, ElemInfoArr& elements, const std::string& /*fileName*/) {
    const int32_t gv = level.game_version;

    // Games up to 3.0.0.0 numbered some change events lower: events read
    // from the selected page move up into has_change_event.
    if (gv <= MakeVersion(3, 0, 0, 0)) {
        for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
            ElementInfo& r = elements[e];
            const ElementChangeInfo* page = SelectedPage(r);
            auto move = [&](int32_t from, int32_t to) {
                if (page && page->has_event[from]) {
                    r.has_change_event[from] = 0;
                    r.has_change_event[to] = 1;
                }
            };
            for (int32_t j = 18; j >= 16; --j) move(j - 2, j);
            for (int32_t j = 14; j >= 6; --j) move(j - 1, j);
        }
    }

    if (gv <= MakeVersion(3, 0, 2, 0)) {
        for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
            ElementInfo& r = elements[e];
            ElementChangeInfo* page = SelectedPage(r);
            if (page && HasProperty(r, 7)) page->can_change = 1;
        }
    }

    if (gv < MakeVersion(3, 1, 1, 0))
        for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e)
            if (elements[e].access_direction == 0) elements[e].access_direction = AllDirections;

    for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
        ElementInfo& r = elements[e];
        for (int32_t page = 0; page < UsedChangePageCount(r); ++page) {
            ElementChangeInfo& p = r.change_page[page];
            if (p.trigger_player == 0) p.trigger_player = AnyPlayer;
            if (p.trigger_side == 0) p.trigger_side = AnySide;
        }
    }

    if (gv <= MakeVersion(3, 1, 0, 0)) {
        for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
            ElementInfo& r = elements[e];
            if (HasProperty(r, 23)) r.explosion_type = 1;
            SetProperty(r, 29, HasProperty(r, 13) || HasProperty(r, 14) || HasProperty(r, 15));
        }
    }

    if (gv < MakeVersion(3, 1, 1, 0)) {
        for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
            ElementInfo& r = elements[e];
            if ((r.move_pattern & OldFixedSpeedPatterns) != 0) {
                r.move_delay_fixed = 9;
                r.move_delay_random = 0;
            }
        }
    }

    level.amoeba_content = MapOldElement(level.amoeba_content, gv);
    for (int i = 0; i < MAX_ELEMENT_CONTENTS; ++i)
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                level.yamyam_content[i].e[x][y] = MapOldElement(level.yamyam_content[i].e[x][y], gv);

    InitEngineProperties(elements, gv);
    ApplyOldCustomElementFixes(elements, gv);
}

int32_t MapOldElement(int32_t e, int32_t gameVersion) {
    if (gameVersion <= MakeVersion(2, 2, 0, 0)) {
        // The letters '[', '\', ']' and '^' of the level text font.
        switch (e) {
            case 179: e = 185; break;
            case 180: e = 186; break;
            case 181: e = 187; break;
            case 182: e = 184; break;
            default: break;
        }
    }
    if (gameVersion < MakeVersion(3, 0, 0, 0)) {
        switch (e) {
            case 225: e = 221; break;
            case 223: e = 219; break;
            case 226: e = 222; break;
            case 224: e = 220; break;
            default: break;
        }
    }
    return e;
}

void ApplyOldCustomElementFixes(ElemInfoArr& elements, int32_t gameVersion) {
    if (gameVersion >= MakeVersion(3, 1, 0, 0)) return;
    for (int32_t e = EL_CUSTOM_FIRST; e <= EL_CUSTOM_LAST; ++e) {
        elements[e].access_direction = AllDirections;
        elements[e].explosion_delay = 17;
        elements[e].ignition_delay = 8;
    }
}
