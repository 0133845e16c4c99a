// The key-guarding machines, rows 26-57 of the blueprint catalog: each
// adopts the key (or prize) that another machine hands out and sets it where
// taking it costs something. Included only by data/blueprint_catalog.cpp.
#pragma once

#include <array>

#include "data/blueprint_rows.h"

namespace blueprint_rows {

// How the guards were chosen.
//
// Every guard takes exactly one adopted item, on the one feature that has
// MF_ADOPT_ITEM, and almost always on an altar at the far end of its room,
// kept reachable (MF_TREAT_AS_BLOCKING) by whatever the machine lays around
// it. What happens when the item is lifted is the guard: cages close, floors
// collapse, gas, fire, water or monsters come. The player can always see the
// stake before paying it, and each guard leaves a way through for a player
// who thinks first: a chasm or lava moat comes with a potion or a lever
// somewhere else on the level (one of them, MF_ALTERNATIVE_A); a gas trap
// room whose portcullis falls also grows a lever inside it; a trapdoor field
// always keeps one safe path; a grass room that burns has its torch at the
// altar's end, so the fire chases the player out instead of barring the door.
//
// Frequencies: the commonest guards are the cage vault (26, 35, which also
// offers a trade: the key or one of the prizes beside it), the boss lair (57,
// 18) and the collapsing floor (34, 13); the cruel or fiddly ones are the
// rarest: the secret room (27, 1), the lava pool in the open (39, 3), the
// guardians' corridor (46, 5) and the fire-trap field (32, 6). The eldritch
// totem (48) is built only on request.
//
// Depths follow the monsters and the tricks: rats burst from the walls only
// on the first depths (29), underworms, bog monsters and zombies only from 12
// on, the darkening haunted room from 16; the plain chasm and lava moats (36,
// 38, 39) stop at 13, when levitation and fire immunity are common enough to
// make them trivial.
inline constexpr std::array<Blueprint, 32> keyGuardBlueprints = {{
    // 26: a small cage vault whose altars hold prizes and the key: take one.
    {.depthRange = {1, 26}, .roomSize = {30, 50}, .frequency = 35, .featureCount = 7,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         everywhere(CARPET, DUNGEON_LAYER),
         everywhere(WALL, DUNGEON_LAYER, MF_IN_WALLS),
         VESTIBULE_AT_DOOR,
         {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 2},
          .minimumInstanceCount = 1, .itemCategory = ARMS_OR_WAND, .itemKind = ANY_KIND, .personalSpace = 2,
          .itemFlags = CAGED_PRIZE, .flags = CAGE_ALTAR},
         {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 2},
          .minimumInstanceCount = 1, .itemCategory = FOCUS, .itemKind = ANY_KIND, .personalSpace = 2,
          .itemFlags = CAGED_CHARGED_PRIZE, .flags = CAGE_ALTAR},
         {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 2, .itemFlags = CAGED_PRIZE,
          .flags = ADOPTED | MF_TREAT_AS_BLOCKING | MF_IMPREGNABLE},
         wallStatues(1, 3),
     }}},
    // 27: the key on an altar in a room behind a secret door.
    {.depthRange = {1, 26}, .roomSize = {15, 100}, .frequency = 1, .featureCount = 2,
     .flags = BP_ADOPTS_ITEM | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.terrain = SECRET_DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
     }}},
    // 28: the key in a cage; a pressure plate ringed by a pit opens it, so
    // something must be thrown onto the plate.
    {.depthRange = {1, 4}, .roomSize = {70, 80}, .frequency = 8, .featureCount = 2, .flags = BP_ADOPTS_ITEM,
     .feature = {{
         {.terrain = ALTAR_CAGE_RETRACTABLE, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 3,
          .flags = ADOPTED | MF_AT_ORIGIN | MF_IMPREGNABLE},
         {.featureDF = DF_FLOOR_COLLAPSE, .terrain = PRESSURE_PLATE, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 1,
          .flags = MF_TREAT_AS_BLOCKING | MF_NOT_IN_HALLWAY | MF_IN_VIEW},
     }}},
    // 29: lifting the key fills the room with paralytic gas and lets the
    // rats out of the walls.
    {.depthRange = {1, 8}, .roomSize = {30, 70}, .frequency = 7, .featureCount = 3,
     .flags = BP_ADOPTS_ITEM | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.terrain = PARALYSIS_VENT_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY},
         {.terrain = CRACKING_WALL_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {10, 20},
          .minimumInstanceCount = 5, .monsterID = MK_RAT, .personalSpace = 1,
          .flags = MF_IN_WALLS | MF_MONSTERS_DORMANT | MF_NOT_ON_EDGE},
     }}},
    // 30: the key walled in by a wooden barricade in a grass room; fire
    // opens it, and the room burns with it.
    {.depthRange = {3, 10}, .roomSize = {80, 100}, .frequency = 10, .featureCount = 6,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.featureDF = DF_SURROUND_WOODEN_BARRICADE, .terrain = ALTAR, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 3,
          .flags = ADOPTED_AT_FAR_END},
         everywhere(GRASS, SURFACE_LAYER),
         {.featureDF = DF_SWAMP, .instanceCountRange = {4, 4}, .personalSpace = 2, .flags = MF_NOT_IN_HALLWAY},
         {.terrain = FIRE_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_NOT_IN_HALLWAY},
         {.terrain = CAUSTIC_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 3},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_NOT_IN_HALLWAY},
         {.instanceCountRange = {2, 2}, .minimumInstanceCount = 2, .itemCategory = POTION,
          .itemKind = POTION_INCINERATION, .personalSpace = 1, .itemFlags = ITEM_KIND_AUTO_ID,
          .flags = MF_ITEM | ELSEWHERE_ON_LEVEL},
     }}},
    // 31: lifting the key floods the room, and the eels in its pools come
    // for the player.
    {.depthRange = {3, 26}, .roomSize = {80, 180}, .frequency = 10, .featureCount = 4,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_BLOCKERS | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     .feature = {{
         everywhere(FLOOR_ALT, DUNGEON_LAYER),
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.featureDF = DF_FLOOD_WATER_POOL, .instanceCountRange = {2, 4}, .minimumInstanceCount = 1,
          .personalSpace = 5, .hordeFlags = HORDE_MACHINE_WATER, .flags = MF_HORDE | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_GRASS, .terrain = FOLIAGE, .layer = SURFACE_LAYER, .instanceCountRange = {3, 4},
          .personalSpace = 1},
     }}},
    // 32: the key beyond a field of hidden fire traps; the lakes put out a
    // burning player and hide water monsters.
    {.depthRange = {4, 26}, .roomSize = {80, 180}, .frequency = 6, .featureCount = 5,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_BLOCKERS | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         ENTRANCE_KEPT_CLEAR,
         {.terrain = FIRE_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {40, 60},
          .minimumInstanceCount = 10, .personalSpace = 1, .flags = MF_TREAT_AS_BLOCKING},
         {.featureDF = DF_DEEP_WATER_LAKE, .instanceCountRange = {4, 4}, .minimumInstanceCount = 1,
          .personalSpace = 4, .hordeFlags = HORDE_MACHINE_WATER, .flags = MF_HORDE | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_GRASS, .terrain = FOLIAGE, .layer = SURFACE_LAYER, .instanceCountRange = {3, 4},
          .personalSpace = 1},
     }}},
    // 33: a thief asleep on the altar holds the key.
    {.depthRange = {3, 26}, .roomSize = {15, 20}, .frequency = 10, .featureCount = 2, .flags = BP_ADOPTS_ITEM,
     .feature = {{
         {.featureDF = DF_LUMINESCENT_FUNGUS, .terrain = ALTAR, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 2,
          .hordeFlags = HORDE_MACHINE_THIEF,
          .flags = ADOPTED | MF_AT_ORIGIN | MF_HORDE | MF_MONSTER_CARRIES_ITEM | MF_MONSTERS_ASLEEP},
         {.terrain = STATUE, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 5}, .personalSpace = 2,
          .flags = MF_NOT_IN_HALLWAY | MF_TREAT_AS_BLOCKING},
     }}},
    // 34: the floor around the key crumbles into a chasm once it is lifted.
    {.depthRange = {1, 26}, .roomSize = {45, 65}, .frequency = 13, .featureCount = 3,
     .flags = BP_ADOPTS_ITEM | BP_TREAT_AS_BLOCKING,
     .feature = {{
         everywhere(FLOOR_ALT, DUNGEON_LAYER),
         {.terrain = ALTAR_SWITCH_RETRACTING, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 3,
          .flags = ADOPTED | MF_NEAR_ORIGIN | MF_NOT_IN_HALLWAY | MF_TREAT_AS_BLOCKING},
         {.featureDF = DF_CRUMBLING_GROUND_DORMANT, .instanceCountRange = {3, 3}, .minimumInstanceCount = 3,
          .personalSpace = 3, .flags = MF_NOT_IN_HALLWAY},
     }}},
    // 35: the key in a hidden room floored with hidden trapdoors; one safe
    // path always remains.
    {.depthRange = {1, 26}, .roomSize = {30, 100}, .frequency = 10, .featureCount = 3,
     .flags = BP_ADOPTS_ITEM | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.terrain = TRAPDOOR_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {30, 40},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_TREAT_AS_BLOCKING},
         {.terrain = SECRET_DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
     }}},
    // 36: the key on an island in a chasm; lifting it raises a bridge back,
    // and a potion of levitation or a lever elsewhere gets the player over.
    {.depthRange = {1, 13}, .roomSize = {75, 120}, .frequency = 10, .featureCount = 9,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 3,
          .flags = ADOPTED | MF_TREAT_AS_BLOCKING | MF_FAR_FROM_ORIGIN},
         {.terrain = WALL_TORCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 4}, .flags = MF_IN_WALLS},
         ENTRANCE_KEPT_CLEAR,
         {.featureDF = DF_MACHINE_CHASM_EDGE, .terrain = CHASM, .layer = LIQUID_LAYER,
          .instanceCountRange = {120, 120}, .minimumInstanceCount = 1,
          .flags = MF_TREAT_AS_BLOCKING | MF_REPEAT},
         everywhere(MACHINE_CHASM, LIQUID_LAYER, MF_PERMIT_BLOCKING, DF_MACHINE_CHASM_EDGE),
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = POTION,
          .itemKind = POTION_LEVITATION, .personalSpace = 1,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | ELSEWHERE_ON_LEVEL},
         {.terrain = HIDDEN_LEVER_WALL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_ALTERNATIVE_A | LEVER_ELSEWHERE},
         {},
         {},
     }}},
    // 37: the key on an island in a chasm, its spider the only neighbour.
    {.depthRange = {7, 26}, .roomSize = {55, 90}, .frequency = 10, .featureCount = 5,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .monsterID = MK_SPIDER, .personalSpace = 3,
          .flags = ADOPTED | MF_TREAT_AS_BLOCKING | MF_FAR_FROM_ORIGIN},
         {.terrain = WALL_TORCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 4}, .flags = MF_IN_WALLS},
         ENTRANCE_KEPT_CLEAR,
         {.featureDF = DF_MACHINE_CHASM_EDGE, .terrain = CHASM, .layer = LIQUID_LAYER,
          .instanceCountRange = {120, 120}, .minimumInstanceCount = 1,
          .flags = MF_TREAT_AS_BLOCKING | MF_REPEAT},
         everywhere(MACHINE_CHASM, LIQUID_LAYER, MF_PERMIT_BLOCKING, DF_MACHINE_CHASM_EDGE),
     }}},
    // 38: the key beyond a lava moat that retracts when it is lifted; fire
    // immunity, levitation or a lever elsewhere gets the player over.
    {.depthRange = {3, 13}, .roomSize = {75, 120}, .frequency = 7, .featureCount = 7,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 3,
          .flags = ADOPTED | MF_TREAT_AS_BLOCKING | MF_FAR_FROM_ORIGIN},
         ENTRANCE_KEPT_CLEAR,
         {.terrain = LAVA, .layer = LIQUID_LAYER, .instanceCountRange = {60, 60}, .minimumInstanceCount = 1,
          .flags = MF_TREAT_AS_BLOCKING | MF_REPEAT},
         everywhere(LAVA_RETRACTABLE, LIQUID_LAYER, MF_PERMIT_BLOCKING, DF_LAVA_RETRACTABLE),
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = POTION,
          .itemKind = POTION_FIRE_IMMUNITY, .personalSpace = 1,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | ELSEWHERE_ON_LEVEL},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = POTION,
          .itemKind = POTION_LEVITATION, .personalSpace = 1,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | ELSEWHERE_ON_LEVEL},
         {.terrain = HIDDEN_LEVER_WALL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_ALTERNATIVE_A | LEVER_ELSEWHERE},
     }}},
    // 39: the key on an island in a lava pool out in the open.
    {.depthRange = {3, 13}, .roomSize = {40, 60}, .frequency = 3, .featureCount = 5,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_OPEN_INTERIOR | BP_TREAT_AS_BLOCKING,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 2,
          .flags = ADOPTED | MF_AT_ORIGIN | MF_TREAT_AS_BLOCKING},
         {.terrain = LAVA, .layer = LIQUID_LAYER, .instanceCountRange = {60, 60}, .minimumInstanceCount = 1,
          .flags = MF_TREAT_AS_BLOCKING | MF_REPEAT},
         everywhere(LAVA_RETRACTABLE, LIQUID_LAYER, MF_PERMIT_BLOCKING, DF_LAVA_RETRACTABLE),
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = POTION,
          .itemKind = POTION_FIRE_IMMUNITY, .personalSpace = 1,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | ELSEWHERE_ON_LEVEL},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = POTION,
          .itemKind = POTION_LEVITATION, .personalSpace = 1,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | ELSEWHERE_ON_LEVEL},
     }}},
    // 40: lifting the key drops a portcullis and opens caustic vents; a lever
    // then shows in the wall, and a hidden trapdoor is the other way out.
    {.depthRange = {4, 26}, .roomSize = {35, 60}, .frequency = 7, .featureCount = 7,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 2, .flags = ADOPTED_AT_FAR_END},
         {.terrain = CAUSTIC_VENT_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 2},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY},
         {.terrain = TRAPDOOR_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_TREAT_AS_BLOCKING | MF_NOT_IN_HALLWAY},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = POTION,
          .itemKind = POTION_DESCENT, .personalSpace = 1,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | ELSEWHERE_ON_LEVEL},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemCategory = SCROLL,
          .itemKind = SCROLL_TELEPORTATION, .personalSpace = 1,
          .flags = MF_ITEM | MF_ALTERNATIVE_A | ELSEWHERE_ON_LEVEL},
         {.terrain = HIDDEN_LEVER_WALL_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_IN_WALLS | MF_NOT_ON_EDGE},
         {.terrain = PORTCULLIS_SITE, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN | MF_IMPREGNABLE},
     }}},
    // 41: lifting the key opens a methane vent at the far end and drops a
    // torch by the door: leave before the gas reaches it.
    {.depthRange = {7, 26}, .roomSize = {80, 90}, .frequency = 10, .featureCount = 5,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     .feature = {{
         {.terrain = DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
         everywhere(FLOOR, DUNGEON_LAYER),
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.terrain = METHANE_VENT_HIDDEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY},
         {.terrain = FALLING_TORCH_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_IN_WALLS | MF_NEAR_ORIGIN},
     }}},
    // 42: a room of dry grass; the retracting altar drops a torch at its end.
    {.depthRange = {1, 7}, .roomSize = {40, 110}, .frequency = 10, .featureCount = 6,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.featureDF = DF_SMALL_DEAD_GRASS, .terrain = ALTAR_SWITCH_RETRACTING, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1,
          .flags = ADOPTED_AT_FAR_END},
         {.featureDF = DF_DEAD_FOLIAGE, .instanceCountRange = {2, 3}, .personalSpace = 1},
         {.terrain = FOLIAGE, .layer = SURFACE_LAYER, .instanceCountRange = {1, 4}, .personalSpace = 1},
         {.terrain = GRASS, .layer = SURFACE_LAYER, .instanceCountRange = {10, 25}, .personalSpace = 1},
         everywhere(DEAD_GRASS, SURFACE_LAYER),
         {.terrain = FALLING_TORCH_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_IN_WALLS | MF_FAR_FROM_ORIGIN},
     }}},
    // 43: statues around the key come to life when it is lifted.
    {.depthRange = {10, 26}, .roomSize = {35, 90}, .frequency = 10, .featureCount = 2,
     .flags = BP_ADOPTS_ITEM | BP_NO_INTERIOR_MARK,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 3,
          .flags = ADOPTED | MF_AT_ORIGIN | MF_TREAT_AS_BLOCKING | MF_NOT_IN_HALLWAY},
         {.terrain = STATUE_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 5},
          .minimumInstanceCount = 3, .personalSpace = 2, .hordeFlags = HORDE_MACHINE_STATUE,
          .flags = MF_HORDE | MF_MONSTERS_DORMANT | MF_TREAT_AS_BLOCKING | MF_NOT_IN_HALLWAY},
     }}},
    // 44: a stone guardian stands on the key in a room of glyphs; the flood
    // trap's water carries the key out from under it.
    {.depthRange = {4, 26}, .roomSize = {35, 70}, .frequency = 8, .featureCount = 4,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     .feature = {{
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 2, .flags = MF_AT_ORIGIN},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .itemKind = ANY_KIND,
          .monsterID = MK_STONE_GUARDIAN, .personalSpace = 2, .flags = ADOPTED_AT_FAR_END},
         {.terrain = FLOOD_TRAP, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_NOT_IN_HALLWAY},
         everywhere(MAGIC_GLYPH, DUNGEON_LAYER),
     }}},
    // 45: the guardians' gauntlet: every step on a glyph moves them.
    {.depthRange = {6, 26}, .roomSize = {50, 95}, .frequency = 10, .featureCount = 6,
     .flags = BP_ADOPTS_ITEM | BP_ROOM,
     .feature = {{
         {.featureDF = DF_GLYPH_CIRCLE, .terrain = ALTAR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.terrain = DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
         {.instanceCountRange = {3, 6}, .minimumInstanceCount = 3, .monsterID = MK_STONE_GUARDIAN,
          .personalSpace = 2, .flags = MF_NOT_IN_HALLWAY},
         {.instanceCountRange = {1, 2}, .minimumInstanceCount = 1, .monsterID = MK_WINGED_GUARDIAN,
          .personalSpace = 2, .flags = MF_NOT_IN_HALLWAY},
         {.terrain = MAGIC_GLYPH, .layer = DUNGEON_LAYER, .instanceCountRange = {10, 15},
          .minimumInstanceCount = 10, .personalSpace = 1},
         everywhere(MAGIC_GLYPH, DUNGEON_LAYER, MF_NEAR_ORIGIN),
     }}},
    // 46: a corridor of glyphs winds through walls to one of two guarded
    // altars.
    {.depthRange = {4, 26}, .roomSize = {85, 100}, .frequency = 5, .featureCount = 7,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.featureDF = DF_GLYPH_CIRCLE, .terrain = ALTAR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .monsterID = MK_STONE_GUARDIAN, .personalSpace = 1,
          .flags = ADOPTED_AT_FAR_END | MF_ALTERNATIVE_A},
         {.featureDF = DF_GLYPH_CIRCLE, .terrain = ALTAR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .monsterID = MK_WINGED_GUARDIAN, .personalSpace = 1,
          .flags = ADOPTED_AT_FAR_END | MF_ALTERNATIVE_A},
         {.terrain = MAGIC_GLYPH, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 5},
          .minimumInstanceCount = 2, .personalSpace = 1},
         ENTRANCE_KEPT_CLEAR,
         {.terrain = WALL, .layer = DUNGEON_LAYER, .instanceCountRange = {80, 80}, .minimumInstanceCount = 1,
          .flags = MF_TREAT_AS_BLOCKING | MF_REPEAT},
         everywhere(MAGIC_GLYPH, DUNGEON_LAYER),
         {.terrain = MAGIC_GLYPH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = MF_AT_ORIGIN | MF_PERMIT_BLOCKING},
     }}},
    // 47: the key in a cage that opens only once the marked monster, freed
    // from a statue somewhere on the level, is brought to the altar.
    {.depthRange = {4, 26}, .roomSize = {20, 60}, .frequency = 12, .featureCount = 6,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.featureDF = DF_BONES, .instanceCountRange = {3, 4}, .personalSpace = 1},
         {.flags = MF_ALL_CANDIDATES},
         {.featureDF = DF_TRIGGER_AREA, .terrain = SACRIFICE_ALTAR_DORMANT, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 3,
          .flags = MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY | MF_TREAT_AS_BLOCKING},
         {.terrain = SACRIFICE_CAGE_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 2,
          .flags = ADOPTED | MF_NOT_IN_HALLWAY | MF_TREAT_AS_BLOCKING | MF_IMPREGNABLE},
         {.terrain = DEMONIC_STATUE, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 2, .flags = MF_NOT_IN_HALLWAY | MF_IMPREGNABLE},
         {.terrain = STATUE_SHATTER_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .hordeFlags = HORDE_SACRIFICE_TARGET,
          .flags = MF_HORDE | MF_MONSTERS_DORMANT | MF_IN_WALLS | MF_ANYWHERE_ON_LEVEL | MF_NOT_ON_EDGE},
     }}},
    // 48: an eldritch totem keeps watch over the key (built on request).
    {.depthRange = {12, 26}, .roomSize = {50, 100}, .frequency = 0, .featureCount = 2,
     .flags = BP_ADOPTS_ITEM | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.featureDF = DF_GLYPH_CIRCLE, .terrain = ALTAR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.featureDF = DF_GLYPH_CIRCLE, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .monsterID = MK_ELDRITCH_TOTEM, .personalSpace = 1, .flags = MF_NOT_IN_HALLWAY},
     }}},
    // 49: a mirrored totem answers every glyph the player treads.
    {.depthRange = {5, 26}, .roomSize = {60, 100}, .frequency = 10, .featureCount = 4,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         {.featureDF = DF_GLYPH_CIRCLE, .terrain = ALTAR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .monsterID = MK_MIRRORED_TOTEM,
          .personalSpace = 2, .flags = MF_NOT_IN_HALLWAY | MF_IN_VIEW},
         ENTRANCE_KEPT_CLEAR,
         {.terrain = MAGIC_GLYPH, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 5},
          .minimumInstanceCount = 2, .personalSpace = 1},
     }}},
    // 50: a small alcove; lifting the key lets the underworms out of the walls.
    {.depthRange = {12, 26}, .roomSize = {7, 7}, .frequency = 7, .featureCount = 2, .flags = BP_ADOPTS_ITEM,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1,
          .flags = ADOPTED | MF_AT_ORIGIN | MF_NOT_IN_HALLWAY},
         {.terrain = MONSTER_WALL_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {5, 8},
          .minimumInstanceCount = 2, .monsterID = MK_UNDERWORM, .personalSpace = 1,
          .flags = MF_IN_WALLS | MF_MONSTERS_DORMANT | MF_NOT_ON_EDGE},
     }}},
    // 51: a swamp whose bogs hold monsters that wake with the key.
    {.depthRange = {12, 26}, .roomSize = {40, 90}, .frequency = 10, .featureCount = 3,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     .feature = {{
         {.featureDF = DF_SWAMP, .instanceCountRange = {5, 5}, .personalSpace = 2},
         {.featureDF = DF_SWAMP, .terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.featureDF = DF_BOG_DORMANT, .instanceCountRange = {3, 4}, .minimumInstanceCount = 2,
          .personalSpace = 3, .hordeFlags = HORDE_MACHINE_MUD,
          .flags = MF_HORDE | MF_MONSTERS_DORMANT | MF_NOT_IN_HALLWAY},
     }}},
    // 52: the cage opens when every crystal globe is lit; the levers in the
    // walls uncover the spark turrets that light them.
    {.depthRange = {6, 26}, .roomSize = {40, 60}, .frequency = 10, .featureCount = 4,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     .feature = {{
         everywhere(CARPET, DUNGEON_LAYER),
         {.terrain = CRYSTAL_GLOBE_DARK, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 4},
          .minimumInstanceCount = 3, .personalSpace = 2, .flags = MF_NOT_IN_HALLWAY},
         {.terrain = ALTAR_CAGE_RETRACTABLE, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 3,
          .flags = ADOPTED_AT_FAR_END | MF_IMPREGNABLE},
         {.terrain = TURRET_LEVER, .layer = DUNGEON_LAYER, .instanceCountRange = {7, 9},
          .minimumInstanceCount = 4, .monsterID = MK_SPARK_TURRET, .personalSpace = 1,
          .flags = MF_IN_WALLS | MF_MONSTERS_DORMANT | MF_NOT_ON_EDGE},
     }}},
    // 53: a crypt; lifting the key opens the coffins.
    {.depthRange = {12, 26}, .roomSize = {60, 90}, .frequency = 10, .featureCount = 8,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     .feature = {{
         {.terrain = DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
         {.featureDF = DF_BONES, .instanceCountRange = {3, 4}, .personalSpace = 1},
         {.featureDF = DF_ASH, .instanceCountRange = {3, 4}, .personalSpace = 1},
         {.featureDF = DF_AMBIENT_BLOOD, .instanceCountRange = {1, 2}, .personalSpace = 1},
         {.featureDF = DF_AMBIENT_BLOOD, .instanceCountRange = {1, 2}, .personalSpace = 1},
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 2, .flags = ADOPTED_AT_FAR_END},
         {.terrain = BRAZIER, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .personalSpace = 2, .flags = MF_NEAR_ORIGIN | MF_NOT_IN_HALLWAY | MF_TREAT_AS_BLOCKING},
         {.terrain = COFFIN_CLOSED, .layer = DUNGEON_LAYER, .instanceCountRange = {6, 8},
          .minimumInstanceCount = 4, .monsterID = MK_ZOMBIE, .personalSpace = 2,
          .flags = MF_MONSTERS_DORMANT | MF_NOT_IN_HALLWAY | MF_TREAT_AS_BLOCKING},
     }}},
    // 54: the room darkens when the key is lifted, and phantoms wake in it.
    {.depthRange = {16, 26}, .roomSize = {45, 150}, .frequency = 10, .featureCount = 4,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         everywhere(DARKENING_FLOOR_DORMANT, DUNGEON_LAYER),
         {.terrain = DARKENING_FLOOR_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {4, 5},
          .minimumInstanceCount = 3, .monsterID = MK_PHANTOM, .personalSpace = 1,
          .flags = MF_MONSTERS_DORMANT | MF_NOT_IN_HALLWAY},
         {.terrain = HAUNTED_TORCH_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {5, 10},
          .minimumInstanceCount = 3, .personalSpace = 2, .flags = MF_IN_WALLS},
     }}},
    // 55: the key and its underworms sealed in rock; a hidden lever breaks
    // the wall at the door and dissolves a tunnel to them.
    {.depthRange = {8, 26}, .roomSize = {80, 175}, .frequency = 10, .featureCount = 6,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_MAXIMIZE_INTERIOR | BP_ROOM,
     .feature = {{
         {.terrain = ALTAR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemKind = ANY_KIND, .personalSpace = 1, .flags = ADOPTED_AT_FAR_END},
         {.instanceCountRange = {3, 6}, .minimumInstanceCount = 3, .monsterID = MK_UNDERWORM,
          .personalSpace = 1, .flags = MF_MONSTERS_ASLEEP | MF_NOT_IN_HALLWAY},
         {.terrain = GRANITE, .layer = DUNGEON_LAYER, .instanceCountRange = {150, 150},
          .minimumInstanceCount = 1, .flags = MF_TREAT_AS_BLOCKING | MF_REPEAT},
         everywhere(GRANITE, DUNGEON_LAYER, MF_PERMIT_BLOCKING, DF_TUNNEL_MARKER),
         {.featureDF = DF_RUBBLE_WAKING, .terrain = MONSTER_WALL_CONNECTING_DORMANT, .layer = DUNGEON_LAYER,
          .instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 1,
          .flags = DOOR_AT_ORIGIN},
         {.terrain = HIDDEN_LEVER_WALL, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = LEVER_ELSEWHERE | MF_IN_PASSABLE_VIEW},
     }}},
    // 56: turrets hidden in the walls open fire when the key is lifted.
    {.depthRange = {5, 24}, .roomSize = {35, 90}, .frequency = 10, .featureCount = 2,
     .flags = BP_ADOPTS_ITEM | BP_NO_INTERIOR_MARK,
     .feature = {{
         {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .itemKind = ANY_KIND, .personalSpace = 1,
          .flags = ADOPTED | MF_AT_ORIGIN | MF_NOT_IN_HALLWAY},
         {.terrain = TURRET_WALL_DORMANT, .layer = DUNGEON_LAYER, .instanceCountRange = {4, 6},
          .minimumInstanceCount = 2, .personalSpace = 1, .hordeFlags = HORDE_MACHINE_TURRET,
          .flags = MF_HORDE | MF_MONSTERS_DORMANT | MF_IN_WALLS | MF_IN_VIEW | MF_NOT_ON_EDGE},
     }}},
    // 57: a boss sleeps in its lair behind a secret door, carrying the key.
    {.depthRange = {5, 26}, .roomSize = {40, 100}, .frequency = 18, .featureCount = 3,
     .flags = BP_ADOPTS_ITEM | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     .feature = {{
         {.featureDF = DF_BONES, .terrain = SECRET_DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
          .minimumInstanceCount = 1, .personalSpace = 1, .flags = DOOR_AT_ORIGIN},
         {.featureDF = DF_LUMINESCENT_FUNGUS, .terrain = STATUE, .layer = DUNGEON_LAYER,
          .instanceCountRange = {7, 7}, .personalSpace = 2, .flags = MF_TREAT_AS_BLOCKING | MF_NOT_IN_HALLWAY},
         {.featureDF = DF_BONES, .instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
          .itemKind = ANY_KIND, .personalSpace = 2, .hordeFlags = HORDE_MACHINE_BOSS,
          .flags = ADOPTED | MF_HORDE | MF_MONSTER_CARRIES_ITEM | MF_MONSTERS_ASLEEP | MF_FAR_FROM_ORIGIN},
     }}},
}};

} // namespace blueprint_rows
