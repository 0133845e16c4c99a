// Pieces of the blueprint catalog, for the catalog's own files only: the
// feature and flag combinations many rows share, and the rows of the
// key-guarding machines (data/blueprint_catalog_guards.h), joined into
// `blueprintCatalog` by data/blueprint_catalog.cpp as one constant table.
#pragma once

#include <cstdint>

#include "data/blueprint_catalog.h"
#include "data/dungeon_feature_ids.h"
#include "data/horde_catalog.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"

namespace blueprint_rows {

constexpr int16_t ANY_KIND = -1;

// Item category masks.
constexpr int16_t ANY_PRIZE = WEAPON | ARMOR | STAFF | WAND | RING | CHARM;
constexpr int16_t ARMS_OR_WAND = WEAPON | ARMOR | WAND;
constexpr int16_t ARMS = WEAPON | ARMOR;
constexpr int16_t FOCUS = STAFF | RING | CHARM;
constexpr int16_t CONSUMABLE = POTION | SCROLL;
constexpr int16_t SUPPLIES = FOOD | POTION | SCROLL;

// A prize on a cage altar is that altar's key: lifting it leaves the other
// altars without theirs, and their cages close. Its kind is told, so the
// choice is made knowing what each altar holds.
constexpr uint32_t CAGED_PRIZE = ITEM_IS_KEY | ITEM_KIND_AUTO_ID | ITEM_PLAYER_AVOIDS;
constexpr uint32_t CAGED_CHARGED_PRIZE = CAGED_PRIZE | ITEM_MAX_CHARGES_KNOWN;
constexpr uint32_t SHOWN_PRIZE = ITEM_KIND_AUTO_ID;
constexpr uint32_t SHOWN_CHARGED_PRIZE = ITEM_KIND_AUTO_ID | ITEM_MAX_CHARGES_KNOWN;
// A key the machine's own lock or cage takes.
constexpr uint32_t MACHINE_KEY = ITEM_IS_KEY | ITEM_KIND_AUTO_ID | ITEM_PLAYER_AVOIDS;

// Feature flag combinations.
constexpr uint32_t CAGE_ALTAR = MF_ITEM | MF_NO_THROWN_WEAPON | MF_TREAT_AS_BLOCKING | MF_IMPREGNABLE;
// The adopted item on its stand. MF_ITEM goes with MF_ADOPT_ITEM so that the
// feature places an item however the item step reads the two flags.
constexpr uint32_t ADOPTED = MF_ITEM | MF_ADOPT_ITEM;
constexpr uint32_t ADOPTED_AT_FAR_END = ADOPTED | MF_TREAT_AS_BLOCKING | MF_FAR_FROM_ORIGIN | MF_NOT_IN_HALLWAY;
// An item or lever that opens the way, found elsewhere on the level.
constexpr uint32_t ELSEWHERE_ON_LEVEL = MF_ANYWHERE_ON_LEVEL | MF_NOT_IN_HALLWAY;
constexpr uint32_t LEVER_ELSEWHERE = MF_IN_WALLS | MF_ANYWHERE_ON_LEVEL | MF_NOT_ON_EDGE;
constexpr uint32_t DOOR_AT_ORIGIN = MF_AT_ORIGIN | MF_PERMIT_BLOCKING;

// Terrain over the whole interior. Personal space 0: it keeps nothing out.
constexpr MachineFeature everywhere(int32_t tile, int32_t layer, uint32_t flags = 0, int32_t feature = DF_NONE) {
    return {.featureDF = feature, .terrain = tile, .layer = layer, .flags = MF_ALL_CANDIDATES | flags};
}

// The vestibule guarding a room's door.
constexpr MachineFeature VESTIBULE_AT_DOOR = {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
                                              .personalSpace = 2,
                                              .flags = MF_VESTIBULE | MF_AT_ORIGIN | MF_PERMIT_BLOCKING};

// Nothing built at the door but its space: the entrance stays clear.
constexpr MachineFeature ENTRANCE_KEPT_CLEAR = {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1,
                                                .personalSpace = 3, .flags = MF_AT_ORIGIN};

// Statues set into the walls of a vault.
constexpr MachineFeature wallStatues(int16_t low, int16_t high) {
    return {.terrain = STATUE, .layer = DUNGEON_LAYER, .instanceCountRange = {low, high}, .personalSpace = 2,
            .flags = MF_TREAT_AS_BLOCKING | MF_IN_WALLS | MF_IMPREGNABLE};
}

} // namespace blueprint_rows
