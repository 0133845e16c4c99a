// The blueprint rows as the machines were designed, for the blueprint
// catalog's test: each row's depths, interior sizes, weight, profile and
// flags, and its features in order by role, tile, dungeon feature, monster,
// item and horde, with their counts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/blueprint_catalog.h"
#include "data/dungeon_feature_ids.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"

namespace blueprint_design {

// What a feature is for, as the row summaries name it.
enum FeatureRole { PLAIN, VESTIBULE, ORIGIN_MARKER, EMPTY };
// How a feature involves an item, kept as one value because the cases exclude one another. ADOPTED
// appears just in rows that carry BP_ADOPTS_ITEM (26 to 57), and each of those rows has at least
// one such feature, so a row that gains or loses the flag needs its features changed with it. One
// row can mix uses: row 26 has two GENERATED cage features and one ADOPTED. Row 46 has two ADOPTED
// altars, so a check that counts exactly one per row would reject it.
enum ItemUse { NO_ITEM, GENERATED, ADOPTED };

// One feature in summary form. This is a plain aggregate filled by position, so the order of the
// members is the format of every feature line in the table; a member inserted in the middle shifts
// all the values after it. Traced for row 13, {PLAIN, PEDESTAL, DF_NONE, MK_GOBLIN_WARLORD,
// GENERATED, false, 1, 1, false} reads as an ordinary feature with a pedestal tile, no dungeon
// feature, a warlord, a generated item, no horde, and exactly one instance.
struct ExpectedFeature {
    // Tells apart features whose other members say nothing. The VESTIBULE and ORIGIN_MARKER
    // entries all hold NOTHING, DF_NONE, 0, NO_ITEM, false and a count of 1 to 1, so without the
    // role they would be identical. A PLAIN entry names at least one of tile, dungeon feature,
    // monster, item or horde. The role VESTIBULE is not the flag BP_VESTIBULE: rows 1 to 7 and 26
    // have a feature with the role, while rows 16 to 25 carry the flag and contain just PLAIN
    // features.
    FeatureRole role;
    // Tile id, with NOTHING when the feature names no tile of its own, as in the row 9 entry that
    // has only DF_BONES. NOTHING is different from an ordinary floor: row 41 asks for FLOOR
    // explicitly on every candidate. The same tile may appear in several features of one row with
    // different counts, such as MAGIC_GLYPH in row 25, so a tile does not identify a feature; its
    // position in the list does.
    int32_t terrain;
    // Dungeon feature id, DF_NONE when there is none. It is independent of the tile: row 6 pairs
    // COMMUTATION_ALTAR with DF_MAGIC_PIPING, while row 61 uses DF_SWAMP with no tile. It has the
    // same integer type as the members on either side, so exchanging it with the tile or the
    // monster in a table line still compiles and just records a different expectation.
    int32_t featureDF;
    // Monster id, with a literal 0 for none, so a monster numbered 0 could not be told from no
    // monster here. A named monster and a horde never occur together in the table: each entry with
    // an MK_ id has horde false. A monster can share its feature with an item, as the vampire's
    // coffin in row 11 does with a generated one and the spider's altar in row 37 does with the
    // adopted one.
    int32_t monster;
    // Records only whether an item is involved and how, not its category or kind. Features that
    // differ in the kind of item alone therefore look the same: the first two pedestals of row 4
    // are equal in every member, as are the two single generated items in row 38. A matching
    // summary proves nothing about which items a row produces.
    ItemUse item;
    // True when the feature brings a horde instead of one named monster. Which horde is not
    // recorded, so this member can't show a change in the kind of horde. It combines freely with
    // the others: row 10 puts hordes in locked cages, row 51 joins one to DF_BOG_DORMANT, and rows
    // 33 and 57 have it on the same feature as the adopted item.
    bool horde;
    // Never greater than the upper end. Equal ends fix the count, so 1, 1 means exactly one. A
    // lower end of 0 with a positive upper end makes the feature optional: row 14 lists 0 to 2
    // winged guardians and row 61 lists 0 to 1 lakes. A pair of 0, 0 occurs just with
    // everyCandidate set, where it is filler rather than a count of none.
    int16_t low;   // instance count range, when not built on every candidate
    // Not limited by the interior size of the row. Row 37 has room for 55 to 90 but asks for 120
    // CHASM, and row 36 asks for 120 in an interior that may be as small as 75. A consistency
    // check that compares this value with the largest interior would reject rows that are written
    // this way on purpose of the design, so the number has to be compared as it stands.
    int16_t high;
    // Replaces the count range, which is then written 0, 0 and carries no information. Entries
    // with this set have no monster, item or horde; they lay a tile, or in row 65 a dungeon
    // feature, and in row 47 the EMPTY role does neither. Place in the list varies: row 1 has its
    // carpet first, row 25 lists 10 glyphs and then glyphs on every candidate, and row 46 has one
    // more single glyph after such an entry.
    bool everyCandidate;
};

// One row in summary form, also filled by position. Row 16 reads as depths 1 to 26, an interior of
// exactly 1, weight 150, profile 0, the single flag BP_VESTIBULE, and one feature, a locked door
// with a generated item. The numbers in the table's comments start at 1 while the vector starts at
// 0, so row n is element n - 1 and row 71 is element 70. Because rows hold vectors, the table is
// built during static initialization, and code running in another file's static initializers can't
// count on it being filled.
struct ExpectedBlueprint {
    // Shallowest depth first, deepest second. Rows 1 to 57 end at 26 or sooner. Rows 58 to 71 run
    // from 1 to 40, except row 65, which ends at 39; that one differs from its neighbour row 66
    // and is easy to flatten by mistake when editing in bulk. Being a std::array, the pair
    // compares element by element with ==, which a built-in array would not do.
    std::array<int16_t, 2> depthRange;
    // Smallest size first, largest second, and equal values demand one exact size, such as 70 in
    // row 22 or 2 in row 21. Row 8 has 0, 0, so a check that requires a positive size would fail
    // on it. The type is the same as that of the depth pair just before it, so exchanging the two
    // pairs compiles: row 24 has depths {5, 26} and sizes {15, 30}, and either order would look
    // plausible.
    std::array<int16_t, 2> roomSize;
    // A relative weight, not a percentage, which is why row 16 can hold 150. Among the
    // BP_VESTIBULE rows that cover depth 1, the weights are 150, 10, 6, 8 and 8 for rows 16, 19,
    // 20, 22 and 23. They add up to 182, so row 16 has about 82 percent of the total, and changing
    // any one weight shifts the share of the others. Rows 15, 48 and 58 to 71 have weight 0, and
    // their other members are still listed in full.
    int16_t frequency;
    // Zero in all rows but two: 2 in row 13 and 3 in row 14, which are also the only rows with
    // BP_REDESIGN_INTERIOR. The number and that flag go together in this table. It follows the
    // weight and has the same type, so the pair 15, 2 in row 13 would compile just as well
    // reversed.
    int16_t profile;
    // The complete set of BP_ bits, joined with OR, so the order in which a row writes them
    // doesn't matter but a missing or extra one changes the value. Three bits split the table into
    // groups without overlap: BP_REWARD in rows 1 to 14, BP_VESTIBULE in rows 16 to 25 and
    // BP_ADOPTS_ITEM in rows 26 to 57. Row 15 and rows 58 to 71 have none of the three.
    uint32_t flags;
    // The length varies from one entry in row 16 to ten in row 14, so a comparison by index needs
    // the lengths to agree first; reading past the end of a vector is undefined. Position carries
    // meaning that a sorted or set comparison would lose: row 54 lists DARKENING_FLOOR_DORMANT on
    // every candidate and then the same tile again with 4 to 5 phantoms. Repeated equal entries,
    // like the two dormant statues in row 69, are separate features and must not be merged.
    std::vector<ExpectedFeature> features;
};

// Rows 1-71 as designed.
inline const std::vector<ExpectedBlueprint> designedBlueprints = {
    // 1
    {{1, 12}, {30, 50}, 30, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 3, 3, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 2, 3, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 2, 3, false}}},
    // 2
    {{1, 12}, {30, 50}, 15, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 3, 4, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 4, 5, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 2, 3, false}}},
    // 3
    {{8, 26}, {20, 40}, 20, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 5, 7, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 4, 6, false},
      {PLAIN, FUNGUS_FOREST, DF_NONE, 0, NO_ITEM, false, 3, 4, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 2, 3, false}}},
    // 4
    {{5, 16}, {10, 30}, 30, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 2, 3, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 2, 2, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 5
    {{10, 26}, {10, 30}, 30, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 1, 3, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 6
    {{13, 26}, {10, 30}, 50, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 1, 3, false},
      {PLAIN, COMMUTATION_ALTAR, DF_MAGIC_PIPING, 0, NO_ITEM, false, 2, 2, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 7
    {{13, 26}, {10, 30}, 15, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 1, 3, false},
      {PLAIN, RESURRECTION_ALTAR, DF_TRIGGER_FLOOR_REPEATING, 0, NO_ITEM, false, 1, 1, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 8
    {{5, 17}, {0, 0}, 20, 0,
     BP_REWARD | BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 2, 2, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 2, false}}},
    // 9
    {{5, 26}, {30, 80}, 4, 0,
     BP_REWARD | BP_ROOM,
     {{PLAIN, VOMIT, DF_NONE, 0, NO_ITEM, true, 2, 2, false},
      {PLAIN, MANACLE_UP, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, MANACLE_LEFT, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 2, 3, false},
      {PLAIN, NOTHING, DF_VOMIT, 0, NO_ITEM, false, 2, 3, false}}},
    // 10
    {{5, 26}, {30, 80}, 4, 0,
     BP_REWARD | BP_ROOM,
     {{PLAIN, MONSTER_CAGE_LOCKED, DF_NONE, 0, NO_ITEM, true, 3, 5, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 2, false},
      {PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 3, 5, false},
      {PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 3, 5, false}}},
    // 11
    {{10, 26}, {50, 80}, 3, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_REWARD | BP_ROOM,
     {{PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, true, 1, 2, false},
      {PLAIN, MONSTER_CAGE_LOCKED, DF_AMBIENT_BLOOD, 0, NO_ITEM, true, 2, 4, false},
      {PLAIN, COFFIN_CLOSED, DF_TRIGGER_AREA, MK_VAMPIRE, GENERATED, false, 1, 1, false},
      {PLAIN, SECRET_DOOR, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 1, false}}},
    // 12
    {{8, 26}, {30, 50}, 10, 0,
     BP_REWARD | BP_ROOM,
     {{PLAIN, ALTAR_KEYHOLE, DF_LUMINESCENT_FUNGUS, 0, GENERATED, false, 1, 1, false},
      {PLAIN, STONE_ARCHWAY, DF_LUMINESCENT_FUNGUS, 0, NO_ITEM, true, 1, 1, false}}},
    // 13
    {{5, 15}, {100, 200}, 15, 2,
     BP_REWARD | BP_MAXIMIZE_INTERIOR | BP_ROOM | BP_REDESIGN_INTERIOR,
     {{PLAIN, MUD_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, ANIMAL_SKIN_DOORWAY, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MUD_WALL, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, PEDESTAL, DF_NONE, MK_GOBLIN_WARLORD, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, MK_GOBLIN_WARLORD, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, NO_ITEM, true, 5, 8, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 2, 3, false},
      {PLAIN, NOTHING, DF_HAY, 0, NO_ITEM, false, 10, 15, false},
      {PLAIN, NOTHING, DF_JUNK, 0, NO_ITEM, false, 7, 12, false}}},
    // 14
    {{10, 23}, {100, 200}, 15, 3,
     BP_REWARD | BP_MAXIMIZE_INTERIOR | BP_ROOM | BP_REDESIGN_INTERIOR,
     {{PLAIN, MARBLE_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, CRYSTAL_WALL, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 30, 35, false},
      {PLAIN, STATUE, DF_NONE, MK_SENTINEL, NO_ITEM, false, 3, 5, false},
      {PLAIN, STATUE, DF_NONE, MK_SENTINEL, NO_ITEM, false, 10, 15, false},
      {PLAIN, NOTHING, DF_NONE, MK_STONE_GUARDIAN, NO_ITEM, false, 4, 6, false},
      {PLAIN, NOTHING, DF_NONE, MK_WINGED_GUARDIAN, NO_ITEM, false, 0, 2, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 2, 3, false}}},
    // 15
    {{10, 26}, {35, 40}, 0, 0,
     BP_CLEAR_INTERIOR | BP_OPEN_INTERIOR,
     {{PLAIN, ITEM_LIFT_TRIGGER_FLOOR, DF_LUMINESCENT_FUNGUS, 0, GENERATED, false, 1, 1, false},
      {PLAIN, FUNGUS_FOREST, DF_NONE, 0, NO_ITEM, false, 2, 3, false},
      {PLAIN, STATUE_SHATTER_DORMANT, DF_NONE, MK_WARDEN_OF_YENDOR, NO_ITEM, false, 1, 1, false},
      {PLAIN, WALL_TORCH, DF_NONE, 0, NO_ITEM, false, 3, 4, false}}},
    // 16
    {{1, 26}, {1, 1}, 150, 0,
     BP_VESTIBULE,
     {{PLAIN, LOCKED_DOOR, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 17
    {{2, 26}, {1, 1}, 1, 0,
     BP_VESTIBULE,
     {{PLAIN, SECRET_DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 18
    {{4, 26}, {1, 1}, 8, 0,
     BP_VESTIBULE,
     {{PLAIN, MONSTER_WALL_CONNECTING_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, PORTCULLIS, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 19
    {{1, 6}, {1, 1}, 10, 0,
     BP_VESTIBULE,
     {{PLAIN, WOODEN_BARRICADE, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 20
    {{1, 26}, {1, 1}, 6, 0,
     BP_VESTIBULE,
     {{PLAIN, STATUE_CONNECTING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 21
    {{5, 26}, {2, 2}, 6, 0,
     BP_VESTIBULE,
     {{PLAIN, STATUE_CONNECTING_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 1, false},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 22
    {{1, 4}, {70, 70}, 8, 0,
     BP_VESTIBULE,
     {{PLAIN, PRESSURE_PLATE, DF_FLOOR_COLLAPSE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, PORTCULLIS, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MONSTER_WALL_CONNECTING_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 23
    {{1, 26}, {30, 60}, 8, 0,
     BP_VESTIBULE | BP_OPEN_INTERIOR | BP_NO_INTERIOR_MARK,
     {{PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, SECRET_DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, TRAPDOOR_HIDDEN, DF_NONE, 0, NO_ITEM, false, 60, 60, false}}},
    // 24
    {{5, 26}, {15, 30}, 8, 0,
     BP_VESTIBULE | BP_CLEAR_INTERIOR | BP_OPEN_INTERIOR,
     {{PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, MK_MIRRORED_TOTEM, NO_ITEM, false, 1, 1, false}}},
    // 25
    {{6, 26}, {25, 25}, 8, 0,
     BP_VESTIBULE | BP_OPEN_INTERIOR,
     {{PLAIN, DOOR, DF_NONE, MK_STONE_GUARDIAN, NO_ITEM, false, 1, 1, false},
      {PLAIN, DOOR, DF_NONE, MK_WINGED_GUARDIAN, NO_ITEM, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 10, 10, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 26
    {{1, 26}, {30, 50}, 35, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, WALL, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 1, 2, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 1, 2, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 1, 3, false}}},
    // 27
    {{1, 26}, {15, 100}, 1, 0,
     BP_ADOPTS_ITEM | BP_ROOM,
     {{PLAIN, ALTAR, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, SECRET_DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 28
    {{1, 4}, {70, 80}, 8, 0,
     BP_ADOPTS_ITEM,
     {{PLAIN, ALTAR_CAGE_RETRACTABLE, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, PRESSURE_PLATE, DF_FLOOR_COLLAPSE, 0, NO_ITEM, false, 1, 1, false}}},
    // 29
    {{1, 8}, {30, 70}, 7, 0,
     BP_ADOPTS_ITEM | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, PARALYSIS_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, CRACKING_WALL_DORMANT, DF_NONE, MK_RAT, NO_ITEM, false, 10, 20, false}}},
    // 30
    {{3, 10}, {80, 100}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_SURROUND_WOODEN_BARRICADE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, GRASS, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_SWAMP, 0, NO_ITEM, false, 4, 4, false},
      {PLAIN, FIRE_TRAP_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, CAUSTIC_TRAP_HIDDEN, DF_NONE, 0, NO_ITEM, false, 3, 3, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 2, 2, false}}},
    // 31
    {{3, 26}, {80, 180}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_BLOCKERS | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, FLOOR_ALT, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_FLOOD_WATER_POOL, 0, NO_ITEM, true, 2, 4, false},
      {PLAIN, FOLIAGE, DF_GRASS, 0, NO_ITEM, false, 3, 4, false}}},
    // 32
    {{4, 26}, {80, 180}, 6, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_BLOCKERS | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, ALTAR, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, FIRE_TRAP_HIDDEN, DF_NONE, 0, NO_ITEM, false, 40, 60, false},
      {PLAIN, NOTHING, DF_DEEP_WATER_LAKE, 0, NO_ITEM, true, 4, 4, false},
      {PLAIN, FOLIAGE, DF_GRASS, 0, NO_ITEM, false, 3, 4, false}}},
    // 33
    {{3, 26}, {15, 20}, 10, 0,
     BP_ADOPTS_ITEM,
     {{PLAIN, ALTAR, DF_LUMINESCENT_FUNGUS, 0, ADOPTED, true, 1, 1, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 3, 5, false}}},
    // 34
    {{1, 26}, {45, 65}, 13, 0,
     BP_ADOPTS_ITEM | BP_TREAT_AS_BLOCKING,
     {{PLAIN, FLOOR_ALT, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, ALTAR_SWITCH_RETRACTING, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_CRUMBLING_GROUND_DORMANT, 0, NO_ITEM, false, 3, 3, false}}},
    // 35
    {{1, 26}, {30, 100}, 10, 0,
     BP_ADOPTS_ITEM | BP_ROOM,
     {{PLAIN, ALTAR, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, TRAPDOOR_HIDDEN, DF_NONE, 0, NO_ITEM, false, 30, 40, false},
      {PLAIN, SECRET_DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 36
    {{1, 13}, {75, 120}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, WALL_TORCH, DF_NONE, 0, NO_ITEM, false, 1, 4, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, CHASM, DF_MACHINE_CHASM_EDGE, 0, NO_ITEM, false, 120, 120, false},
      {PLAIN, MACHINE_CHASM, DF_MACHINE_CHASM_EDGE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 37
    {{7, 26}, {55, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, MK_SPIDER, ADOPTED, false, 1, 1, false},
      {PLAIN, WALL_TORCH, DF_NONE, 0, NO_ITEM, false, 1, 4, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, CHASM, DF_MACHINE_CHASM_EDGE, 0, NO_ITEM, false, 120, 120, false},
      {PLAIN, MACHINE_CHASM, DF_MACHINE_CHASM_EDGE, 0, NO_ITEM, false, 0, 0, true}}},
    // 38
    {{3, 13}, {75, 120}, 7, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, LAVA, DF_NONE, 0, NO_ITEM, false, 60, 60, false},
      {PLAIN, LAVA_RETRACTABLE, DF_LAVA_RETRACTABLE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 39
    {{3, 13}, {40, 60}, 3, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_OPEN_INTERIOR | BP_TREAT_AS_BLOCKING,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, LAVA, DF_NONE, 0, NO_ITEM, false, 60, 60, false},
      {PLAIN, LAVA_RETRACTABLE, DF_LAVA_RETRACTABLE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 40
    {{4, 26}, {35, 60}, 7, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, CAUSTIC_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, TRAPDOOR_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, PORTCULLIS_SITE, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 41
    {{7, 26}, {80, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, METHANE_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, FALLING_TORCH_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 42
    {{1, 7}, {40, 110}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH_RETRACTING, DF_SMALL_DEAD_GRASS, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_DEAD_FOLIAGE, 0, NO_ITEM, false, 2, 3, false},
      {PLAIN, FOLIAGE, DF_NONE, 0, NO_ITEM, false, 1, 4, false},
      {PLAIN, GRASS, DF_NONE, 0, NO_ITEM, false, 10, 25, false},
      {PLAIN, DEAD_GRASS, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, FALLING_TORCH_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 43
    {{10, 26}, {35, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_NO_INTERIOR_MARK,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, STATUE_DORMANT, DF_NONE, 0, NO_ITEM, true, 3, 5, false}}},
    // 44
    {{4, 26}, {35, 70}, 8, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     {{ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, MK_STONE_GUARDIAN, ADOPTED, false, 1, 1, false},
      {PLAIN, FLOOD_TRAP, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 45
    {{6, 26}, {50, 95}, 10, 0,
     BP_ADOPTS_ITEM | BP_ROOM,
     {{PLAIN, ALTAR, DF_GLYPH_CIRCLE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, MK_STONE_GUARDIAN, NO_ITEM, false, 3, 6, false},
      {PLAIN, NOTHING, DF_NONE, MK_WINGED_GUARDIAN, NO_ITEM, false, 1, 2, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 10, 15, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 46
    {{4, 26}, {85, 100}, 5, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_GLYPH_CIRCLE, MK_STONE_GUARDIAN, ADOPTED, false, 1, 1, false},
      {PLAIN, ALTAR, DF_GLYPH_CIRCLE, MK_WINGED_GUARDIAN, ADOPTED, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 3, 5, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, WALL, DF_NONE, 0, NO_ITEM, false, 80, 80, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 47
    {{4, 26}, {20, 60}, 12, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 3, 4, false},
      {EMPTY, NOTHING, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, SACRIFICE_ALTAR_DORMANT, DF_TRIGGER_AREA, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, SACRIFICE_CAGE_DORMANT, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, DEMONIC_STATUE, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, STATUE_SHATTER_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 1, false}}},
    // 48
    {{12, 26}, {50, 100}, 0, 0,
     BP_ADOPTS_ITEM | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_GLYPH_CIRCLE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_GLYPH_CIRCLE, MK_ELDRITCH_TOTEM, NO_ITEM, false, 1, 1, false}}},
    // 49
    {{5, 26}, {60, 100}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_GLYPH_CIRCLE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, MK_MIRRORED_TOTEM, NO_ITEM, false, 1, 1, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 3, 5, false}}},
    // 50
    {{12, 26}, {7, 7}, 7, 0,
     BP_ADOPTS_ITEM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, MONSTER_WALL_DORMANT, DF_NONE, MK_UNDERWORM, NO_ITEM, false, 5, 8, false}}},
    // 51
    {{12, 26}, {40, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, NOTHING, DF_SWAMP, 0, NO_ITEM, false, 5, 5, false},
      {PLAIN, ALTAR_SWITCH, DF_SWAMP, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_BOG_DORMANT, 0, NO_ITEM, true, 3, 4, false}}},
    // 52
    {{6, 26}, {40, 60}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, CRYSTAL_GLOBE_DARK, DF_NONE, 0, NO_ITEM, false, 3, 4, false},
      {PLAIN, ALTAR_CAGE_RETRACTABLE, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, TURRET_LEVER, DF_NONE, MK_SPARK_TURRET, NO_ITEM, false, 7, 9, false}}},
    // 53
    {{12, 26}, {60, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     {{PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 3, 4, false},
      {PLAIN, NOTHING, DF_ASH, 0, NO_ITEM, false, 3, 4, false},
      {PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, BRAZIER, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, COFFIN_CLOSED, DF_NONE, MK_ZOMBIE, NO_ITEM, false, 6, 8, false}}},
    // 54
    {{16, 26}, {45, 150}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, DARKENING_FLOOR_DORMANT, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, DARKENING_FLOOR_DORMANT, DF_NONE, MK_PHANTOM, NO_ITEM, false, 4, 5, false},
      {PLAIN, HAUNTED_TORCH_DORMANT, DF_NONE, 0, NO_ITEM, false, 5, 10, false}}},
    // 55
    {{8, 26}, {80, 175}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_MAXIMIZE_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, MK_UNDERWORM, NO_ITEM, false, 3, 6, false},
      {PLAIN, GRANITE, DF_NONE, 0, NO_ITEM, false, 150, 150, false},
      {PLAIN, GRANITE, DF_TUNNEL_MARKER, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, MONSTER_WALL_CONNECTING_DORMANT, DF_RUBBLE_WAKING, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 56
    {{5, 24}, {35, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_NO_INTERIOR_MARK,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, TURRET_WALL_DORMANT, DF_NONE, 0, NO_ITEM, true, 4, 6, false}}},
    // 57
    {{5, 26}, {40, 100}, 18, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, SECRET_DOOR, DF_BONES, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, STATUE, DF_LUMINESCENT_FUNGUS, 0, NO_ITEM, false, 7, 7, false},
      {PLAIN, NOTHING, DF_BONES, 0, ADOPTED, true, 1, 1, false}}},
    // 58
    {{1, 40}, {5, 5}, 0, 0,
     BP_TREAT_AS_BLOCKING,
     {{PLAIN, BLOODWORT_STALK, DF_GRASS, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_BLOODWORT_PODS_GROW_INITIAL, 0, NO_ITEM, false, 1, 1, false}}},
    // 59
    {{1, 40}, {15, 25}, 0, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, SACRED_GLYPH, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, BEDROLL, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, BONES, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 60
    {{1, 40}, {80, 120}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, FOLIAGE, DF_GRASS, 0, NO_ITEM, false, 3, 4, false},
      {PLAIN, NOTHING, DF_DEEP_WATER_LAKE, 0, NO_ITEM, false, 2, 3, false}}},
    // 61
    {{1, 40}, {50, 65}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_SWAMP, 0, NO_ITEM, false, 6, 8, false},
      {PLAIN, NOTHING, DF_DEEP_WATER_LAKE, 0, NO_ITEM, false, 0, 1, false}}},
    // 62
    {{1, 40}, {40, 50}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_HAY, 0, NO_ITEM, false, 1, 3, false},
      {PLAIN, NOTHING, DF_JUNK, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, NOTHING, DF_URINE, 0, NO_ITEM, false, 3, 5, false},
      {PLAIN, NOTHING, DF_VOMIT, 0, NO_ITEM, false, 0, 2, false}}},
    // 63
    {{1, 40}, {80, 120}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_REMNANT, 0, NO_ITEM, false, 6, 8, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 3, 5, false}}},
    // 64
    {{1, 40}, {60, 70}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 5, 10, false},
      {PLAIN, NOTHING, DF_ASH, 0, NO_ITEM, false, 4, 8, false},
      {PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 3, 5, false}}},
    // 65
    {{1, 39}, {40, 80}, 0, 0,
     BP_OPEN_INTERIOR | BP_REQUIRE_BLOCKING | BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_CHASM_CELL, 0, NO_ITEM, false, 80, 80, false},
      {PLAIN, NOTHING, DF_STONE_BRIDGE_CELL, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 1, false},
      {PLAIN, TURRET_WALL_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 2, false}}},
    // 66
    {{1, 40}, {40, 80}, 0, 0,
     BP_OPEN_INTERIOR | BP_REQUIRE_BLOCKING | BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_DEEP_WATER_CELL, 0, NO_ITEM, false, 80, 80, false},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 1, false},
      {PLAIN, TURRET_WALL_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 2, false}}},
    // 67
    {{1, 40}, {35, 40}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, PARALYSIS_TRAP, DF_NONE, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, PARALYSIS_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 3, 4, false}}},
    // 68
    {{1, 40}, {35, 40}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, PARALYSIS_TRAP_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, PARALYSIS_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 3, 4, false}}},
    // 69
    {{1, 40}, {5, 5}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, STATUE_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 1, false},
      {PLAIN, STATUE_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 1, false},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 70
    {{1, 40}, {7, 7}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, MONSTER_WALL_DORMANT, DF_NONE, MK_UNDERWORM, NO_ITEM, false, 1, 3, false},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 71
    {{1, 40}, {40, 40}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, STATUE, DF_NONE, MK_SENTINEL, NO_ITEM, false, 3, 3, false},
      {PLAIN, NOTHING, DF_ASH, 0, NO_ITEM, false, 2, 3, false}}},
};

} // namespace blueprint_design
