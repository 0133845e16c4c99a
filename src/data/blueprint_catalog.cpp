// The blueprint catalog: the reward rooms and the amulet's altar (1-15), the
// vestibules that guard a door (16-25), the key guards (26-57, in
// data/blueprint_catalog_guards.h) and the flavour machines the
// autogenerators scatter (58-71), joined into one constant table.
#include "data/blueprint_catalog.h"

#include <array>
#include <cstddef>

#include "data/blueprint_catalog_guards.h"
#include "data/blueprint_rows.h"
#include "data/dungeon_profile_catalog.h"

namespace {

using namespace blueprint_rows;

// How the rewards were chosen.
//
// Reward rooms come about once every four depths, so each must be worth the
// detour and the key. The caged vaults (1, 2, 26) offer several prizes of
// which the player keeps one: every prize's kind is told (ITEM_KIND_AUTO_ID),
// charged ones with their charges, and no weapon comes as a throwing stack.
// The pedestal rooms (4, 5) give everything they hold but hold less: one
// permanent item and a few consumables at 5-16, two permanent items, one a
// good runic, from 10. The library (3) is many consumables of unknown kind.
// The altars of commutation (6) and resurrection (7) are the deep rooms, the
// commutation altars the most common (50) because they come in pairs and
// reward planning. The spread treasure (8) hands each of its items to a key
// guard of its own. Captives (9, 10, 11) are rare (3-4): an ally is the
// strongest reward there is. The warren (13) and the sanctuary (14) guard
// one prize (one of two pedestals, MF_ALTERNATIVE_A) with a whole population
// instead of a lock.
//
// Every closed reward room (BP_ROOM with a vestibule feature) has its door
// guarded. The vestibules keep the level winnable: they only ever guard
// reward rooms and key guards, never the stairs, and each has its answer on
// the same level. The locked door (16, weight 150) is by far the commonest;
// its key goes to a key guard. The barricade (19) and the statue (20) come
// with the incineration, dart or shattering that removes them, placed
// outside any machine; levers (18) are hidden in a wall in passable view of
// the door; the pit-ringed pressure plate (22) teaches throwing at depths
// 1-4; the trapdoor field (23) always keeps a safe path, and the glyph and
// guardian doors (24, 25) are dangers to read, not locks.
constexpr std::array<Blueprint, 26> rewardAndVestibuleBlueprints = {{
    // 0: no blueprint.
    {},
    // 1: caged treasures; taking one closes the other cages.
    {.depthRange = {1, 12}, .roomSize = {30, 50}, .frequency = 30, .featureCount = 6,
     .flags = BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         everywhere(CARPET, DUNGEON_LAYER),
         VESTIBULE_AT_DOOR,
         {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemCategory = ANY_PRIZE, .itemKind = ANY_KIND, .personalSpace = 2,
          .itemFlags = CAGED_PRIZE, .flags = CAGE_ALTAR},
         {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 3},
          .minimumInstanceCount = 3, .itemCategory = ARMS_OR_WAND, .itemKind = ANY_KIND, .personalSpace = 2,
          .itemFlags = CAGED_PRIZE, .flags = CAGE_ALTAR},
         {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {2, 3},
          .minimumInstanceCount = 2, .itemCategory = FOCUS, .itemKind = ANY_KIND, .personalSpace = 2,
          .itemFlags = CAGED_CHARGED_PRIZE, .flags = CAGE_ALTAR},
         wallStatues(2, 3),
     }}},
    // 2: a larger choice of caged treasures.
    {.depthRange = {1, 12}, .roomSize = {30, 50}, .frequency = 15, .featureCount = 5,
     .flags = BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         everywhere(CARPET, DUNGEON_LAYER),
         VESTIBULE_AT_DOOR,
         {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 4},
          .minimumInstanceCount = 3, .itemCategory = FOCUS, .itemKind = ANY_KIND, .personalSpace = 2,
          .itemFlags = CAGED_CHARGED_PRIZE, .flags = CAGE_ALTAR},
         {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {4, 5},
          .minimumInstanceCount = 4, .itemCategory = ARMS_OR_WAND, .itemKind = ANY_KIND, .personalSpace = 2,
          .itemFlags = CAGED_PRIZE, .flags = CAGE_ALTAR},
         wallStatues(2, 3),
     }}},
    // 3: a library of potions and scrolls in a fungus-lit room.
    {.depthRange = {8, 26}, .roomSize = {20, 40}, .frequency = 20, .featureCount = 6,
     .flags = BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         everywhere(CARPET, DUNGEON_LAYER),
         {.instanceCountRange = {5, 7}, .minimumInstanceCount = 4, .itemCategory = POTION, .itemKind = ANY_KIND,
          .personalSpace = 1, .flags = MF_ITEM | MF_TREAT_AS_BLOCKING},
         {.instanceCountRange = {4, 6}, .minimumInstanceCount = 3, .itemCategory = SCROLL, .itemKind = ANY_KIND,
          .personalSpace = 1, .flags = MF_ITEM | MF_TREAT_AS_BLOCKING},
         {.terrain = FUNGUS_FOREST, .layer = SURFACE_LAYER, .instanceCountRange = {3, 4}, .personalSpace = 1},
         VESTIBULE_AT_DOOR,
         wallStatues(2, 3),
     }}},
    // 4: pedestals: a magic item, a weapon or armour and two consumables.
    {.depthRange = {5, 16}, .roomSize = {10, 30}, .frequency = 30, .featureCount = 6,
     .flags = BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         everywhere(CARPET, DUNGEON_LAYER),
         wallStatues(2, 3),
         {.terrain = PEDESTAL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemCategory = FOCUS, .itemKind = ANY_KIND, .personalSpace = 2, .itemFlags = SHOWN_CHARGED_PRIZE,
          .flags = MF_ITEM | MF_TREAT_AS_BLOCKING},
         {.terrain = PEDESTAL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemCategory = ARMS, .itemKind = ANY_KIND, .personalSpace = 2, .itemFlags = SHOWN_PRIZE,
          .flags = MF_ITEM | MF_NO_THROWN_WEAPON | MF_TREAT_AS_BLOCKING},
         {.terrain = PEDESTAL, .layer = DUNGEON_LAYER, .instanceCountRange = {2, 2}, .minimumInstanceCount = 2,
          .itemCategory = CONSUMABLE, .itemKind = ANY_KIND, .personalSpace = 1,
          .flags = MF_ITEM | MF_TREAT_AS_BLOCKING},
         VESTIBULE_AT_DOOR,
     }}},
    // 5: two pedestals: a good runic weapon or armour, and a magic item.
    {.depthRange = {10, 26}, .roomSize = {10, 30}, .frequency = 30, .featureCount = 5,
     .flags = BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         everywhere(CARPET, DUNGEON_LAYER),
         wallStatues(1, 3),
         {.terrain = PEDESTAL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemCategory = ARMS, .itemKind = ANY_KIND, .personalSpace = 2, .itemFlags = SHOWN_PRIZE,
          .flags = MF_ITEM | MF_NO_THROWN_WEAPON | MF_GOOD_RUNIC | MF_TREAT_AS_BLOCKING},
         {.terrain = PEDESTAL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemCategory = FOCUS, .itemKind = ANY_KIND, .personalSpace = 2, .itemFlags = SHOWN_CHARGED_PRIZE,
          .flags = MF_ITEM | MF_TREAT_AS_BLOCKING},
         VESTIBULE_AT_DOOR,
     }}},
    // 6: a pair of commutation altars joined by glowing pipes.
    {.depthRange = {13, 26}, .roomSize = {10, 30}, .frequency = 50, .featureCount = 4,
     .flags = BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         everywhere(CARPET, DUNGEON_LAYER),
         wallStatues(1, 3),
         {.featureDF = DF_MAGIC_PIPING, .terrain = COMMUTATION_ALTAR, .layer = DUNGEON_LAYER,
          .instanceCountRange = {2, 2}, .minimumInstanceCount = 2, .personalSpace = 3,
          .flags = MF_TREAT_AS_BLOCKING | MF_NOT_IN_HALLWAY | MF_IMPREGNABLE},
         VESTIBULE_AT_DOOR,
     }}},
    // 7: a resurrection altar, woken by stepping beside it.
    {.depthRange = {13, 26}, .roomSize = {10, 30}, .frequency = 15, .featureCount = 4,
     .flags = BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         everywhere(CARPET, DUNGEON_LAYER),
         wallStatues(1, 3),
         {.featureDF = DF_TRIGGER_FLOOR_REPEATING, .terrain = RESURRECTION_ALTAR, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 3,
          .flags = MF_TREAT_AS_BLOCKING | MF_FAR_FROM_ORIGIN | MF_IMPREGNABLE},
         VESTIBULE_AT_DOOR,
     }}},
    // 8: treasure spread over the level, each piece held by a key guard.
    {.depthRange = {5, 17}, .roomSize = {0, 0}, .frequency = 20, .featureCount = 4,
     .flags = BP_REWARD | BP_NO_INTERIOR_MARK,
     .feature = {{
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = ARMS, .itemKind = ANY_KIND,
          .itemFlags = SHOWN_PRIZE, .flags = MF_ITEM | MF_OUTSOURCE_ITEM | MF_NO_THROWN_WEAPON | ELSEWHERE_ON_LEVEL},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = FOCUS, .itemKind = ANY_KIND,
          .itemFlags = SHOWN_CHARGED_PRIZE, .flags = MF_ITEM | MF_OUTSOURCE_ITEM | ELSEWHERE_ON_LEVEL},
         {.instanceCountRange = {2, 2}, .minimumInstanceCount = 2, .itemCategory = POTION, .itemKind = ANY_KIND,
          .flags = MF_ITEM | MF_OUTSOURCE_ITEM | ELSEWHERE_ON_LEVEL},
         {.instanceCountRange = {1, 2}, .minimumInstanceCount = 1, .itemCategory = SCROLL, .itemKind = ANY_KIND,
          .flags = MF_ITEM | MF_OUTSOURCE_ITEM | ELSEWHERE_ON_LEVEL},
     }}},
    // 9: a torture chamber with its captives still in chains.
    {.depthRange = {5, 26}, .roomSize = {30, 80}, .frequency = 4, .featureCount = 5,
     .flags = BP_REWARD | BP_ROOM,
     .feature = {{
         {.terrain = VOMIT, .layer = SURFACE_LAYER, .instanceCountRange = {2, 2}, .minimumInstanceCount = 1,
          .personalSpace = 2, .hordeFlags = HORDE_LEADER_CAPTIVE | HORDE_MACHINE_CAPTIVE,
          .flags = MF_HORDE | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_AMBIENT_BLOOD, .terrain = MANACLE_UP, .layer = SURFACE_LAYER,
          .instanceCountRange = {1, 2}, .personalSpace = 1, .flags = MF_NOT_IN_HALLWAY},
         {.featureDF = DF_AMBIENT_BLOOD, .terrain = MANACLE_LEFT, .layer = SURFACE_LAYER,
          .instanceCountRange = {1, 2}, .personalSpace = 1, .flags = MF_NOT_IN_HALLWAY},
         {.featureDF = DF_BONES, .instanceCountRange = {2, 3}, .personalSpace = 1},
         {.featureDF = DF_VOMIT, .instanceCountRange = {2, 3}, .personalSpace = 1},
     }}},
    // 10: a kennel of caged captives and a key or two for their cages.
    {.depthRange = {5, 26}, .roomSize = {30, 80}, .frequency = 4, .featureCount = 4,
     .flags = BP_REWARD | BP_ROOM,
     .feature = {{
         {.terrain = MONSTER_CAGE_LOCKED, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 5},
          .minimumInstanceCount = 3, .personalSpace = 2, .hordeFlags = HORDE_LEADER_CAPTIVE | HORDE_MACHINE_CAGED,
          .flags = MF_HORDE | MF_NOT_IN_HALLWAY | MF_IMPREGNABLE},
         {.instanceCountRange = {1, 2}, .minimumInstanceCount = 1, .itemCategory = KEY, .itemKind = KEY_CAGE,
          .personalSpace = 1, .itemFlags = MACHINE_KEY,
          .flags = MF_ITEM | MF_SKELETON_KEY | MF_KEY_DISPOSABLE | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_AMBIENT_BLOOD, .instanceCountRange = {3, 5}, .personalSpace = 1},
         {.featureDF = DF_BONES, .instanceCountRange = {3, 5}, .personalSpace = 1},
     }}},
    // 11: a vampire's larder: captives chained and caged, and the cage key
    // on the vampire, who rises from its coffin when the player comes near.
    {.depthRange = {10, 26}, .roomSize = {50, 80}, .frequency = 3, .featureCount = 4,
     .flags = BP_CLEAR_INTERIOR | BP_WALL_IN | BP_REWARD | BP_ROOM,
     .feature = {{
         {.featureDF = DF_AMBIENT_BLOOD, .instanceCountRange = {1, 2}, .minimumInstanceCount = 1,
          .personalSpace = 2, .hordeFlags = HORDE_LEADER_CAPTIVE | HORDE_MACHINE_CAPTIVE,
          .flags = MF_HORDE | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_AMBIENT_BLOOD, .terrain = MONSTER_CAGE_LOCKED, .layer = DUNGEON_LAYER,
          .instanceCountRange = {2, 4}, .minimumInstanceCount = 2, .personalSpace = 2,
          .hordeFlags = HORDE_LEADER_CAPTIVE | HORDE_MACHINE_CAGED_PREY,
          .flags = MF_HORDE | MF_NOT_IN_HALLWAY | MF_IMPREGNABLE},
         {.featureDF = DF_TRIGGER_AREA, .terrain = COFFIN_CLOSED, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = KEY, .itemKind = KEY_CAGE,
          .monsterID = MK_VAMPIRE, .personalSpace = 3, .itemFlags = MACHINE_KEY,
          .flags = MF_ITEM | MF_SKELETON_KEY | MF_KEY_DISPOSABLE | MF_MONSTER_CARRIES_ITEM | MF_MONSTERS_DORMANT
              | MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_AMBIENT_BLOOD, .terrain = SECRET_DOOR, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
     }}},
    // 12: a legendary ally waits beyond a stone archway; the crystal orb
    // that opens it is held by a key guard.
    {.depthRange = {8, 26}, .roomSize = {30, 50}, .frequency = 10, .featureCount = 2,
     .flags = BP_REWARD | BP_ROOM,
     .feature = {{
         {.featureDF = DF_LUMINESCENT_FUNGUS, .terrain = ALTAR_KEYHOLE, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = KEY, .itemKind = KEY_PORTAL,
          .personalSpace = 3, .itemFlags = ITEM_IS_KEY | ITEM_PLAYER_AVOIDS,
          .flags = MF_ITEM | MF_OUTSOURCE_ITEM | MF_KEY_DISPOSABLE | MF_NEAR_ORIGIN | MF_NOT_IN_HALLWAY
              | MF_TREAT_AS_BLOCKING},
         {.featureDF = DF_LUMINESCENT_FUNGUS, .terrain = STONE_ARCHWAY, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 2,
          .hordeFlags = HORDE_MACHINE_LEGENDARY_ALLY,
          .flags = MF_HORDE | MF_MONSTERS_DORMANT | MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY},
     }}},
    // 13: a goblin warren dug into mud, its warlord asleep on the prize.
    {.depthRange = {5, 15}, .roomSize = {100, 200}, .frequency = 15, .featureCount = 9,
     .dungeonProfileType = DP_SMALL_CHAMBER_INTERIOR,
     .flags = BP_REWARD | BP_MAXIMIZE_INTERIOR | BP_ROOM | BP_REDESIGN_INTERIOR,
     .feature = {{
         everywhere(MUD_FLOOR, DUNGEON_LAYER),
         {.terrain = ANIMAL_SKIN_DOORWAY, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
         everywhere(MUD_WALL, DUNGEON_LAYER, MF_IN_WALLS),
         {.terrain = PEDESTAL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemCategory = ARMS, .itemKind = ANY_KIND, .monsterID = MK_GOBLIN_WARLORD, .personalSpace = 5,
          .itemFlags = SHOWN_PRIZE,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | MF_NO_THROWN_WEAPON | MF_GOOD_RUNIC | MF_MONSTERS_ASLEEP
              | MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY | MF_TREAT_AS_BLOCKING},
         {.terrain = PEDESTAL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemCategory = FOCUS, .itemKind = ANY_KIND, .monsterID = MK_GOBLIN_WARLORD, .personalSpace = 5,
          .itemFlags = SHOWN_CHARGED_PRIZE,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | MF_MONSTERS_ASLEEP | MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY
              | MF_TREAT_AS_BLOCKING},
         {.instanceCountRange = {5, 8}, .minimumInstanceCount = 4, .personalSpace = 1,
          .hordeFlags = HORDE_MACHINE_GOBLIN_WARREN, .flags = MF_HORDE | MF_MONSTERS_ASLEEP | MF_NOT_IN_HALLWAY},
         {.instanceCountRange = {2, 3}, .minimumInstanceCount = 2, .itemCategory = SUPPLIES, .itemKind = ANY_KIND,
          .personalSpace = 1, .flags = MF_ITEM | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_HAY, .instanceCountRange = {10, 15}, .personalSpace = 1, .flags = MF_NOT_IN_HALLWAY},
         {.featureDF = DF_JUNK, .instanceCountRange = {7, 12}, .personalSpace = 1, .flags = MF_NOT_IN_HALLWAY},
     }}},
    // 14: a sentinel sanctuary of marble and crystal, its guardians moved by
    // glyphs, around one prize.
    {.depthRange = {10, 23}, .roomSize = {100, 200}, .frequency = 15, .featureCount = 10,
     .dungeonProfileType = DP_CROSS_CHAMBER_INTERIOR,
     .flags = BP_REWARD | BP_MAXIMIZE_INTERIOR | BP_ROOM | BP_REDESIGN_INTERIOR,
     .feature = {{
         everywhere(MARBLE_FLOOR, DUNGEON_LAYER),
         everywhere(CRYSTAL_WALL, DUNGEON_LAYER, MF_IN_WALLS),
         {.terrain = PEDESTAL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemCategory = ARMS, .itemKind = ANY_KIND, .personalSpace = 2, .itemFlags = SHOWN_PRIZE,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | MF_NO_THROWN_WEAPON | MF_GOOD_RUNIC | MF_FAR_FROM_ORIGIN
              | MF_TREAT_AS_BLOCKING},
         {.terrain = PEDESTAL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemCategory = FOCUS, .itemKind = ANY_KIND, .personalSpace = 2, .itemFlags = SHOWN_CHARGED_PRIZE,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | MF_FAR_FROM_ORIGIN | MF_TREAT_AS_BLOCKING},
         {.terrain = MAGIC_GLYPH, .layer = DUNGEON_LAYER, .instanceCountRange = {30, 35},
          .minimumInstanceCount = 10, .personalSpace = 1},
         {.terrain = STATUE, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 5}, .minimumInstanceCount = 3,
          .monsterID = MK_SENTINEL, .personalSpace = 2, .flags = MF_NOT_IN_HALLWAY | MF_TREAT_AS_BLOCKING},
         {.terrain = STATUE, .layer = DUNGEON_LAYER, .instanceCountRange = {10, 15}, .minimumInstanceCount = 5,
          .monsterID = MK_SENTINEL, .personalSpace = 2, .flags = MF_IN_WALLS},
         {.instanceCountRange = {4, 6}, .minimumInstanceCount = 2, .monsterID = MK_STONE_GUARDIAN,
          .personalSpace = 1, .flags = MF_NOT_IN_HALLWAY},
         {.instanceCountRange = {0, 2}, .monsterID = MK_WINGED_GUARDIAN, .personalSpace = 1,
          .flags = MF_NOT_IN_HALLWAY},
         {.instanceCountRange = {2, 3}, .minimumInstanceCount = 2, .itemCategory = CONSUMABLE,
          .itemKind = ANY_KIND, .personalSpace = 1, .flags = MF_ITEM | MF_NOT_IN_HALLWAY},
     }}},
    // 15: the amulet's altar; lifting the amulet frees its warden.
    {.depthRange = {10, 26}, .roomSize = {35, 40}, .frequency = 0, .featureCount = 4,
     .flags = BP_CLEAR_INTERIOR | BP_OPEN_INTERIOR,
     .feature = {{
         {.featureDF = DF_LUMINESCENT_FUNGUS, .terrain = ITEM_LIFT_TRIGGER_FLOOR, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = AMULET, .itemKind = 0,
          .personalSpace = 2, .flags = MF_ITEM | MF_NEAR_ORIGIN | MF_NOT_IN_HALLWAY | MF_TREAT_AS_BLOCKING},
         {.terrain = FUNGUS_FOREST, .layer = SURFACE_LAYER, .instanceCountRange = {2, 3}, .personalSpace = 1},
         {.terrain = STATUE_SHATTER_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .monsterID = MK_WARDEN_OF_YENDOR, .personalSpace = 1,
          .flags = MF_MONSTERS_DORMANT | MF_IN_WALLS | MF_FAR_FROM_ORIGIN | MF_IMPREGNABLE},
         {.terrain = WALL_TORCH, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 4}, .personalSpace = 1,
          .flags = MF_IN_WALLS},
     }}},
    // 16: a locked door; its key is handed to a key guard elsewhere.
    {.depthRange = {1, 26}, .roomSize = {1, 1}, .frequency = 150, .featureCount = 1, .flags = BP_VESTIBULE,
     .feature = {{
         {.terrain = LOCKED_DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemCategory = KEY, .itemKind = KEY_DOOR, .personalSpace = 1,
          .itemFlags = ITEM_IS_KEY | ITEM_PLAYER_AVOIDS,
          .flags = MF_ITEM | MF_OUTSOURCE_ITEM | MF_AT_ORIGIN | MF_PERMIT_BLOCKING | MF_IMPREGNABLE
              | MF_KEY_DISPOSABLE},
     }}},
    // 17: a secret door.
    {.depthRange = {2, 26}, .roomSize = {1, 1}, .frequency = 1, .featureCount = 1, .flags = BP_VESTIBULE,
     .feature = {{
         {.terrain = SECRET_DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_IMPREGNABLE},
     }}},
    // 18: a portcullis or a wall that breaks, opened by a lever hidden in a
    // wall in sight of the door.
    {.depthRange = {4, 26}, .roomSize = {1, 1}, .frequency = 8, .featureCount = 3, .flags = BP_VESTIBULE,
     .feature = {{
         {.terrain = MONSTER_WALL_CONNECTING_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_ALTERNATIVE_A},
         {.terrain = PORTCULLIS, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_IMPREGNABLE | MF_ALTERNATIVE_A},
         {.terrain = HIDDEN_LEVER_WALL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = LEVER_ELSEWHERE | MF_IN_PASSABLE_VIEW},
     }}},
    // 19: a wooden barricade; fire, from a potion or darts found on the
    // level, clears it.
    {.depthRange = {1, 6}, .roomSize = {1, 1}, .frequency = 10, .featureCount = 3, .flags = BP_VESTIBULE,
     .feature = {{
         {.terrain = WOODEN_BARRICADE, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = POTION,
          .itemKind = POTION_INCINERATION, .personalSpace = 1, .itemFlags = ITEM_KIND_AUTO_ID,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | ELSEWHERE_ON_LEVEL},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = WEAPON,
          .itemKind = INCENDIARY_DART, .personalSpace = 1, .itemFlags = ITEM_KIND_AUTO_ID,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | ELSEWHERE_ON_LEVEL},
     }}},
    // 20: a statue in the doorway; a scroll of shattering found on the level
    // turns it to crystal.
    {.depthRange = {1, 26}, .roomSize = {1, 1}, .frequency = 6, .featureCount = 2, .flags = BP_VESTIBULE,
     .feature = {{
         {.terrain = STATUE_CONNECTING, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = SCROLL,
          .itemKind = SCROLL_SHATTERING, .personalSpace = 1, .itemFlags = ITEM_KIND_AUTO_ID,
          .flags = MF_ITEM | ELSEWHERE_ON_LEVEL},
     }}},
    // 21: a statue in the doorway that cracks open on a monster when the
    // player steps before it.
    {.depthRange = {5, 26}, .roomSize = {2, 2}, .frequency = 6, .featureCount = 2, .flags = BP_VESTIBULE,
     .feature = {{
         {.terrain = STATUE_CONNECTING_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .hordeFlags = HORDE_MACHINE_STATUE,
          .flags = DOOR_AT_ORIGIN | MF_HORDE | MF_MONSTERS_DORMANT},
         everywhere(TRIGGER_FLOOR, DUNGEON_LAYER),
     }}},
    // 22: a portcullis or a breaking wall, opened by a pressure plate out of
    // reach in a pit: something has to be thrown onto it.
    {.depthRange = {1, 4}, .roomSize = {70, 70}, .frequency = 8, .featureCount = 3, .flags = BP_VESTIBULE,
     .feature = {{
         {.featureDF = DF_FLOOR_COLLAPSE, .terrain = PRESSURE_PLATE, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 1,
          .flags = MF_TREAT_AS_BLOCKING | MF_NOT_IN_HALLWAY | MF_IN_PASSABLE_VIEW},
         {.terrain = PORTCULLIS, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_IMPREGNABLE | MF_ALTERNATIVE_A},
         {.terrain = MONSTER_WALL_CONNECTING_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_ALTERNATIVE_A},
     }}},
    // 23: a plain or secret door behind a field of hidden trapdoors with one
    // safe path.
    {.depthRange = {1, 26}, .roomSize = {30, 60}, .frequency = 8, .featureCount = 3,
     .flags = BP_VESTIBULE | BP_OPEN_INTERIOR | BP_NO_INTERIOR_MARK,
     .feature = {{
         {.terrain = DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_ALTERNATIVE_A},
         {.terrain = SECRET_DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_ALTERNATIVE_A},
         {.terrain = TRAPDOOR_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {60, 60},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_TREAT_AS_BLOCKING},
     }}},
    // 24: a glyph-warded approach watched by a mirrored totem.
    {.depthRange = {5, 26}, .roomSize = {15, 30}, .frequency = 8, .featureCount = 3,
     .flags = BP_VESTIBULE | BP_CLEAR_INTERIOR | BP_OPEN_INTERIOR,
     .feature = {{
         {.terrain = DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
         everywhere(MAGIC_GLYPH, DUNGEON_LAYER),
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .monsterID = MK_MIRRORED_TOTEM,
          .personalSpace = 1, .flags = MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY},
     }}},
    // 25: a guardian in the doorway, moved by the glyphs before it.
    {.depthRange = {6, 26}, .roomSize = {25, 25}, .frequency = 8, .featureCount = 4,
     .flags = BP_VESTIBULE | BP_OPEN_INTERIOR,
     .feature = {{
         {.terrain = DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .monsterID = MK_STONE_GUARDIAN, .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_ALTERNATIVE_A},
         {.terrain = DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .monsterID = MK_WINGED_GUARDIAN, .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_ALTERNATIVE_A},
         {.terrain = MAGIC_GLYPH, .layer = DUNGEON_LAYER, .instanceCountRange = {10, 10},
          .minimumInstanceCount = 10, .personalSpace = 1},
         everywhere(MAGIC_GLYPH, DUNGEON_LAYER, MF_NEAR_ORIGIN),
     }}},
}};

// The flavour machines, built only by the autogenerators (or around a
// horde): weight 0, and no flavour machine may fail the level, so their
// minimums are low; those that would not be missed (traps, ambushes) have
// BP_NO_INTERIOR_MARK and keep machine numbers only on their wired cells.
constexpr std::array<Blueprint, 14> flavorBlueprints = {{
    // 58: a bloodwort stalk in a patch of grass, its first pods around it.
    {.depthRange = {1, 40}, .roomSize = {5, 5}, .frequency = 0, .featureCount = 2, .flags = BP_TREAT_AS_BLOCKING,
     .feature = {{
         {.featureDF = DF_GRASS, .terrain = BLOODWORT_STALK, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_AT_ORIGIN | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_BLOODWORT_PODS_GROW_INITIAL, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 1, .flags = MF_AT_ORIGIN},
     }}},
    // 59: where an adventurer made a last camp: a sacred glyph across the
    // entrance, a bedroll, and bones beside what was left behind.
    {.depthRange = {1, 40}, .roomSize = {15, 25}, .frequency = 0, .featureCount = 3,
     .flags = BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.terrain = SACRED_GLYPH, .layer = LIQUID_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
         {.terrain = BEDROLL, .layer = SURFACE_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 1, .flags = MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY},
         {.terrain = BONES, .layer = SURFACE_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemCategory = ARMS | CONSUMABLE | FOCUS | WAND, .itemKind = ANY_KIND, .personalSpace = 1,
          .flags = MF_ITEM | MF_NOT_IN_HALLWAY},
     }}},
    // 60: an idyll of foliage and grass around small ponds.
    {.depthRange = {1, 40}, .roomSize = {80, 120}, .frequency = 0, .featureCount = 2,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.featureDF = DF_GRASS, .terrain = FOLIAGE, .layer = SURFACE_LAYER, .instanceCountRange = {3, 4},
          .minimumInstanceCount = 2, .personalSpace = 1},
         {.featureDF = DF_DEEP_WATER_LAKE, .instanceCountRange = {2, 3}, .minimumInstanceCount = 1,
          .personalSpace = 5, .flags = MF_NOT_IN_HALLWAY},
     }}},
    // 61: a swamp, perhaps with a pond.
    {.depthRange = {1, 40}, .roomSize = {50, 65}, .frequency = 0, .featureCount = 2,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.featureDF = DF_SWAMP, .instanceCountRange = {6, 8}, .minimumInstanceCount = 3, .personalSpace = 3},
         {.featureDF = DF_DEEP_WATER_LAKE, .instanceCountRange = {0, 1}, .personalSpace = 1,
          .flags = MF_NOT_IN_HALLWAY},
     }}},
    // 62: the litter of a goblin camp.
    {.depthRange = {1, 40}, .roomSize = {40, 50}, .frequency = 0, .featureCount = 4,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.featureDF = DF_HAY, .instanceCountRange = {1, 3}, .minimumInstanceCount = 1, .personalSpace = 1},
         {.featureDF = DF_JUNK, .instanceCountRange = {1, 2}, .minimumInstanceCount = 1, .personalSpace = 3},
         {.featureDF = DF_URINE, .instanceCountRange = {3, 5}, .personalSpace = 1},
         {.featureDF = DF_VOMIT, .instanceCountRange = {0, 2}, .personalSpace = 1},
     }}},
    // 63: the remnant of a grander room: scorched carpet and statues.
    {.depthRange = {1, 40}, .roomSize = {80, 120}, .frequency = 0, .featureCount = 2,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.featureDF = DF_REMNANT, .instanceCountRange = {6, 8}, .minimumInstanceCount = 3, .personalSpace = 3},
         {.terrain = STATUE, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 5}, .personalSpace = 3,
          .flags = MF_TREAT_AS_BLOCKING | MF_NOT_IN_HALLWAY},
     }}},
    // 64: a dismal place of blood, ashes and bones.
    {.depthRange = {1, 40}, .roomSize = {60, 70}, .frequency = 0, .featureCount = 3,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.featureDF = DF_AMBIENT_BLOOD, .instanceCountRange = {5, 10}, .minimumInstanceCount = 3,
          .personalSpace = 1},
         {.featureDF = DF_ASH, .instanceCountRange = {4, 8}, .minimumInstanceCount = 2, .personalSpace = 1},
         {.featureDF = DF_BONES, .instanceCountRange = {3, 5}, .minimumInstanceCount = 1, .personalSpace = 1},
     }}},
    // 65: a chasm crossed by a stone catwalk, perhaps under turrets.
    {.depthRange = {1, 39}, .roomSize = {40, 80}, .frequency = 0, .featureCount = 4,
     .flags = BP_OPEN_INTERIOR | BP_REQUIRE_BLOCKING | BP_NO_INTERIOR_MARK,
     .feature = {{
         {.featureDF = DF_CHASM_CELL, .instanceCountRange = {80, 80}, .minimumInstanceCount = 1,
          .flags = MF_TREAT_AS_BLOCKING},
         {.featureDF = DF_STONE_BRIDGE_CELL, .flags = MF_ALL_CANDIDATES | MF_PERMIT_BLOCKING},
         {.terrain = TRIGGER_FLOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {0, 1}, .personalSpace = 1},
         {.terrain = TURRET_WALL_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 2},
          .minimumInstanceCount = 1, .personalSpace = 1, .hordeFlags = HORDE_MACHINE_TURRET,
          .flags = MF_HORDE | MF_MONSTERS_DORMANT | MF_IN_WALLS | MF_IN_VIEW | MF_NOT_ON_EDGE},
     }}},
    // 66: a lake with a dry path through it, perhaps under turrets.
    {.depthRange = {1, 40}, .roomSize = {40, 80}, .frequency = 0, .featureCount = 3,
     .flags = BP_OPEN_INTERIOR | BP_REQUIRE_BLOCKING | BP_NO_INTERIOR_MARK,
     .feature = {{
         {.featureDF = DF_DEEP_WATER_CELL, .instanceCountRange = {80, 80}, .minimumInstanceCount = 1,
          .flags = MF_TREAT_AS_BLOCKING},
         {.terrain = TRIGGER_FLOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {0, 1}, .personalSpace = 1},
         {.terrain = TURRET_WALL_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 2},
          .minimumInstanceCount = 1, .personalSpace = 1, .hordeFlags = HORDE_MACHINE_TURRET,
          .flags = MF_HORDE | MF_MONSTERS_DORMANT | MF_IN_WALLS | MF_IN_VIEW | MF_NOT_ON_EDGE},
     }}},
    // 67: a paralysis trap wired to hidden vents around it.
    {.depthRange = {1, 40}, .roomSize = {35, 40}, .frequency = 0, .featureCount = 2,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.terrain = PARALYSIS_TRAP, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 2},
          .minimumInstanceCount = 1, .personalSpace = 3, .flags = MF_NEAR_ORIGIN},
         {.terrain = PARALYSIS_VENT_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 4},
          .minimumInstanceCount = 2, .personalSpace = 2, .flags = MF_NOT_IN_HALLWAY},
     }}},
    // 68: the same, its trigger hidden.
    {.depthRange = {1, 40}, .roomSize = {35, 40}, .frequency = 0, .featureCount = 2,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.terrain = PARALYSIS_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 2},
          .minimumInstanceCount = 1, .personalSpace = 3, .flags = MF_NEAR_ORIGIN},
         {.terrain = PARALYSIS_VENT_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 4},
          .minimumInstanceCount = 2, .personalSpace = 2, .flags = MF_NOT_IN_HALLWAY},
     }}},
    // 69: two statues in the walls that come alive as the player passes.
    {.depthRange = {1, 40}, .roomSize = {5, 5}, .frequency = 0, .featureCount = 3,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.terrain = STATUE_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 3, .hordeFlags = HORDE_MACHINE_STATUE,
          .flags = MF_HORDE | MF_MONSTERS_DORMANT | MF_IN_WALLS | MF_NOT_ON_EDGE},
         {.terrain = STATUE_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 3, .hordeFlags = HORDE_MACHINE_STATUE,
          .flags = MF_HORDE | MF_MONSTERS_DORMANT | MF_IN_WALLS | MF_NOT_ON_EDGE},
         everywhere(TRIGGER_FLOOR, DUNGEON_LAYER),
     }}},
    // 70: underworms that burst from the walls as the player passes.
    {.depthRange = {1, 40}, .roomSize = {7, 7}, .frequency = 0, .featureCount = 2,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.terrain = MONSTER_WALL_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 3},
          .minimumInstanceCount = 1, .monsterID = MK_UNDERWORM, .personalSpace = 1,
          .flags = MF_MONSTERS_DORMANT | MF_IN_WALLS | MF_NOT_ON_EDGE},
         everywhere(TRIGGER_FLOOR, DUNGEON_LAYER),
     }}},
    // 71: sentinels among ashes.
    {.depthRange = {1, 40}, .roomSize = {40, 40}, .frequency = 0, .featureCount = 2,
     .flags = BP_NO_INTERIOR_MARK,
     .feature = {{
         {.terrain = STATUE, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 3}, .minimumInstanceCount = 2,
          .monsterID = MK_SENTINEL, .personalSpace = 2, .flags = MF_TREAT_AS_BLOCKING | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_ASH, .instanceCountRange = {2, 3}, .personalSpace = 1},
     }}},
}};

constexpr std::array<Blueprint, BLUEPRINT_CATALOG_SIZE> joinedCatalog() {
    std::array<Blueprint, BLUEPRINT_CATALOG_SIZE> catalog{};
    std::size_t row = 0;
    for (const Blueprint &blueprint : rewardAndVestibuleBlueprints) catalog[row++] = blueprint;
    for (const Blueprint &blueprint : keyGuardBlueprints) catalog[row++] = blueprint;
    for (const Blueprint &blueprint : flavorBlueprints) catalog[row++] = blueprint;
    return catalog;
}

static_assert(rewardAndVestibuleBlueprints.size() + keyGuardBlueprints.size() + flavorBlueprints.size()
              == BLUEPRINT_CATALOG_SIZE);

// A row's feature count covers exactly its written features: nothing is
// written past it.
constexpr bool featureCountsCoverTheirRows(const std::array<Blueprint, BLUEPRINT_CATALOG_SIZE> &catalog) {
    for (const Blueprint &blueprint : catalog) {
        if (blueprint.featureCount < 0 || blueprint.featureCount > MACHINE_FEATURE_COUNT) return false;
        for (int i = blueprint.featureCount; i < MACHINE_FEATURE_COUNT; ++i) {
            const MachineFeature &f = blueprint.feature[i];
            if (f.featureDF || f.terrain || f.flags || f.monsterID || f.itemCategory || f.hordeFlags
                || f.instanceCountRange[1]) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

constexpr std::array<Blueprint, BLUEPRINT_CATALOG_SIZE> blueprintCatalog = joinedCatalog();

static_assert(featureCountsCoverTheirRows(blueprintCatalog));
