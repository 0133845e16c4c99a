// Level population: how many items and piles of gold a new depth receives,
// the long-run pacing of food, potions of life and strength and scrolls of
// enchanting, the heat map that draws items away from the arrival point and
// behind doors, and placing an item on the floor.
#include "items/item_population.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <queue>
#include <vector>

#include "actions/player_moves.h"
#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/monster_placement.h"
#include "data/item_tables.h"
#include "dungeon/features.h"
#include "dungeon/grid.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "items/item_chains.h"
#include "items/item_generation.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

constexpr uint16_t UNREACHED_HEAT = 50000;
constexpr uint16_t ARRIVAL_HEAT = 5;
constexpr uint16_t DOOR_HEAT = 10;
constexpr uint16_t SECRET_DOOR_HEAT = 3000;

// Deep depths give lumenstones rather than the usual mix: items per depth from 27 on.
constexpr int16_t lumenstoneDistribution[] = {3, 3, 3, 2, 2, 2, 2, 2};
constexpr int LUMENSTONE_DEPTHS = sizeof(lumenstoneDistribution) / sizeof(lumenstoneDistribution[0]);

uint16_t doorHeat(int16_t x, int16_t y) {
    switch (pmap[x][y].layers[DUNGEON_LAYER]) {
    case DOOR: return DOOR_HEAT;
    case SECRET_DOOR: return SECRET_DOOR_HEAT;
    default: return 0;
    }
}

// Where the cell's item would sit badly: on terrain that blocks it or a
// path, in a loop, a chokepoint or a machine, or in a corridor.
bool ineligibleForItems(int16_t x, int16_t y) {
    return cellHasTerrainFlag(x, y, T_PATH_BLOCKERS | T_BLOCKS_ITEMS)
        || (pmap[x][y].flags & (IN_LOOP | IS_CHOKEPOINT | IN_ROOM_MACHINE | IN_AREA_MACHINE))
        || passableArcCount(x, y) > 1;
}

// A floor cell without liquid, out of the corridors; false when none turns up.
bool randomFloorOutOfCorridors(int16_t *x, int16_t *y) {
    for (int tries = 0; tries < 1000; tries++) {
        if (!randomMatchingLocation(x, y, FLOOR, NOTHING, -1)) {
            return false;
        }
        if (passableArcCount(*x, *y) <= 1) {
            return true;
        }
    }
    return false;
}

void countItemsAndGold(int16_t *items, int16_t *goldPiles) {
    const int16_t depth = rogue.depth;
    if (depth > AMULET_LEVEL) {
        *items = depth - AMULET_LEVEL <= LUMENSTONE_DEPTHS ? lumenstoneDistribution[depth - AMULET_LEVEL - 1] : 1;
        *goldPiles = 0;
        return;
    }
    rogue.lifePotionFrequency += 34;
    rogue.strengthPotionFrequency += 17;
    rogue.enchantScrollFrequency += 30;
    int16_t n = 3;
    while (rand_percent(60)) {
        n++;
    }
    if (depth <= 2) {
        n += 2;
    } else if (depth <= 4) {
        n += 1;
    }
    int16_t g = depth <= 23 ? depth / 4 : 5;
    for (int16_t percent = 60;; percent -= 15) {
        const bool more = rand_percent(percent);
        if (g > 10 || !more) {
            break;
        }
        g++;
    }
    if (depth > 5) {
        const int i = depth - 1;
        if (rogue.goldGenerated < goldPacingTable[i] + 320 * i) {
            g += 2;
        } else if (rogue.goldGenerated > goldPacingTable[i] + 420 * i) {
            g -= 2;
        }
    }
    *items = n;
    *goldPiles = g;
}

void scheduleFrequencies(int16_t life, int16_t strength, int16_t enchanting) {
    potionTable[POTION_LIFE].frequency = life;
    potionTable[POTION_STRENGTH].frequency = strength;
    scrollTable[SCROLL_ENCHANTING].frequency = enchanting;
}

} // namespace

bool foodIsDue(int16_t jitter) {
    const int64_t nutrition = foodTable[RATION].strengthRequired;
    const int64_t owed = (foodPacingTable[rogue.depth - 1] + jitter * FP_ONE) * nutrition * 45 / 100;
    const int64_t placed = (rogue.foodSpawned + nutrition / 3) * 4 * FP_ONE;
    return owed >= placed;
}

bool lifePotionIsDue(int16_t jitter) {
    return rogue.depth <= AMULET_LEVEL && rogue.lifePotionsSpawned * 4 + 3 < rogue.depth + jitter;
}

void fillItemSpawnHeatMap(ItemSpawnHeatMap *heatMap, uint16_t heatLevel, int16_t x, int16_t y) {
    // Every cell takes the least heat of any way to it, so the cells may be
    // settled in any order: cheapest first, without the deep recursion of
    // spreading cell by cell. A cell reached at all stays below the mark of
    // the unreached, however many doors lie on the way.
    struct Visit {
        int32_t heat; // with the cell's own door
        int16_t x, y;
        bool operator>(const Visit &other) const { return heat > other.heat; }
    };
    auto heatWithDoor = [](int32_t heat, int16_t i, int16_t j) {
        return std::min<int32_t>(heat + doorHeat(i, j), UNREACHED_HEAT - 1);
    };
    std::priority_queue<Visit, std::vector<Visit>, std::greater<Visit>> pending;
    pending.push({heatWithDoor(heatLevel, x, y), x, y});
    while (!pending.empty()) {
        const Visit visit = pending.top();
        pending.pop();
        if (visit.heat >= heatMap->heat[visit.x][visit.y]) {
            continue; // settled before at no more heat
        }
        heatMap->heat[visit.x][visit.y] = static_cast<uint16_t>(visit.heat);
        for (int dir = 0; dir < 4; dir++) {
            const int16_t nx = static_cast<int16_t>(visit.x + nbDirs[dir][0]);
            const int16_t ny = static_cast<int16_t>(visit.y + nbDirs[dir][1]);
            if (!isInMap(nx, ny) || cellHasTerrainFlag(nx, ny, T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER)
                || !isPassableOrSecretDoor(nx, ny)) {
                continue;
            }
            const int32_t heat = heatWithDoor(visit.heat, nx, ny);
            if (heat < heatMap->heat[nx][ny]) {
                pending.push({heat, nx, ny});
            }
        }
    }
}

void buildItemSpawnHeatMap(ItemSpawnHeatMap *heatMap, int16_t x, int16_t y) {
    for (auto &column : heatMap->heat) {
        for (uint16_t &heat : column) {
            heat = UNREACHED_HEAT;
        }
    }
    fillItemSpawnHeatMap(heatMap, ARRIVAL_HEAT, x, y);
    heatMap->total = 0;
    for (int16_t j = 0; j < MAP_HEIGHT; j++) {
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            uint16_t &heat = heatMap->heat[i][j];
            if (ineligibleForItems(i, j)) {
                heat = 0;
            } else if (heat == UNREACHED_HEAT) {
                pmap[i][j].layers[DUNGEON_LAYER] = WALL; // a pocket the flood never reached
                heat = 0;
            }
            heatMap->total += heat;
        }
    }
}

bool getItemSpawnLoc(const ItemSpawnHeatMap *heatMap, int16_t *x, int16_t *y) {
    if (heatMap->total == 0) {
        return false;
    }
    int64_t r = rand_range(1, static_cast<int32_t>(heatMap->total));
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            const uint16_t heat = heatMap->heat[i][j];
            if (heat >= r) {
                *x = i;
                *y = j;
                return true;
            }
            r -= heat;
        }
    }
    return false; // not reached: r never exceeds the total
}

void coolHeatMapAt(ItemSpawnHeatMap *heatMap, int16_t x, int16_t y) {
    const uint16_t heat = heatMap->heat[x][y];
    if (heat == 0) {
        return;
    }
    heatMap->total -= heat;
    heatMap->heat[x][y] = 0;
    // The cells around that are as hot as it was cool off too, so that items
    // do not bunch together.
    const uint16_t cooled = std::max<uint16_t>(1, heat / 10);
    for (int16_t i = std::max(0, x - 5); i < std::min(MAP_WIDTH, x + 6); i++) {
        for (int16_t j = std::max(0, y - 5); j < std::min(MAP_HEIGHT, y + 6); j++) {
            if (heatMap->heat[i][j] == heat) {
                heatMap->total -= heat - cooled;
                heatMap->heat[i][j] = cooled;
            }
        }
    }
}

void populateItems(int16_t upstairsX, int16_t upstairsY) {
    const int16_t depth = rogue.depth;
    int16_t numberOfItems;
    int16_t numberOfGoldPiles;
    countItemsAndGold(&numberOfItems, &numberOfGoldPiles);

    ItemSpawnHeatMap heatMap;
    buildItemSpawnHeatMap(&heatMap, upstairsX, upstairsY);

    const int16_t jitter = depth > 2 ? static_cast<int16_t>(rand_range(-1, 1) + rand_range(-1, 1)) : 0;

    for (int16_t i = 0; i < numberOfItems; i++) {
        scheduleFrequencies(rogue.lifePotionFrequency, rogue.strengthPotionFrequency, rogue.enchantScrollFrequency);

        uint16_t category;
        int16_t kind = -1;
        if (foodIsDue(jitter)) {
            category = FOOD;
            if (depth > AMULET_LEVEL) {
                numberOfItems++; // food comes on top of the lumenstones
            }
        } else if (depth > AMULET_LEVEL) {
            category = GEM;
        } else if (lifePotionIsDue(jitter)) {
            category = POTION;
            kind = POTION_LIFE;
        } else {
            category = ALL_ITEMS & ~GOLD;
        }
        Item *theItem = initializeItem();
        makeItemInto(theItem, category, kind);
        theItem->originDepth = depth;

        int16_t x = -1;
        int16_t y = -1;
        bool found;
        if ((theItem->category & FOOD) || ((theItem->category & POTION) && theItem->kind == POTION_STRENGTH)) {
            // Food and strength keep off the heat map, so that a level's layout cannot hide them.
            found = randomFloorOutOfCorridors(&x, &y) || getItemSpawnLoc(&heatMap, &x, &y);
        } else {
            found = getItemSpawnLoc(&heatMap, &x, &y);
        }
        if (!found) {
            deleteItem(theItem); // no cell on the level may hold it
            continue;
        }
        if (theItem->category & FOOD) {
            rogue.foodSpawned += foodTable[theItem->kind].strengthRequired;
        }
        coolHeatMapAt(&heatMap, x, y);

        if ((theItem->category & SCROLL) && theItem->kind == SCROLL_ENCHANTING) {
            rogue.enchantScrollFrequency -= 50;
        }
        if ((theItem->category & POTION) && theItem->kind == POTION_LIFE) {
            rogue.lifePotionFrequency -= 150;
            rogue.lifePotionsSpawned++;
        }
        if ((theItem->category & POTION) && theItem->kind == POTION_STRENGTH) {
            rogue.strengthPotionFrequency -= 50;
        }
        placeItem(theItem, x, y);
    }

    for (int16_t i = 0; i < numberOfGoldPiles; i++) {
        Item *theItem = generateItem(GOLD, -1);
        int16_t x, y;
        if (!getItemSpawnLoc(&heatMap, &x, &y)) {
            deleteItem(theItem);
            continue;
        }
        coolHeatMapAt(&heatMap, x, y);
        placeItem(theItem, x, y);
        rogue.goldGenerated += theItem->quantity;
    }

    // Outside this function nothing may roll the scheduled kinds.
    scheduleFrequencies(0, 0, 0);
}

Item *placeItem(Item *theItem, int16_t x, int16_t y) {
    if (x < 1 || y < 1) {
        Pos loc;
        if (randomMatchingLocation(&x, &y, FLOOR, NOTHING, -1)) {
            // the cell drawn
        } else if (getQualifyingLocNear(&loc, MAP_WIDTH / 2, MAP_HEIGHT / 2, true, nullptr,
                                        T_PATH_BLOCKERS | T_BLOCKS_ITEMS, HAS_ITEM | HAS_STAIRS | IN_MACHINE, false,
                                        true)) {
            x = loc.x; // a level without free floor: the open cell nearest the middle
            y = loc.y;
        }
    }
    theItem->loc = Pos{x, y};
    addItemToChain(theItem, floorItems);
    MapCell &cell = pmap[x][y];
    cell.flags |= HAS_ITEM;
    if ((theItem->flags & ITEM_MAGIC_DETECTED) && itemMagicChar(theItem)) {
        cell.flags |= ITEM_DETECTED;
    }
    if (cellHasTerrainFlag(x, y, T_TRAP_TRIGGER) && !cellHasTerrainFlag(x, y, T_LAVA_KILLS | T_DEEP_WATER)
        && !(cell.flags & PRESSURE_PLATE_DEPRESSED)) {
        cell.flags |= PRESSURE_PLATE_DEPRESSED;
        if (cell.flags & ANY_KIND_OF_VISIBLE) {
            if (cellHasTMFlag(x, y, TM_SECRET)) {
                discover(x, y);
                refreshDungeonCell(x, y);
            }
            char name[ITEM_NAME_LENGTH];
            itemName(theItem, name, sizeof(name), false, false, nullptr);
            char buf[ITEM_NAME_LENGTH + 40];
            std::snprintf(buf, sizeof(buf), "a pressure plate clicks underneath the %s!", name);
            message(buf, REQUIRE_ACKNOWLEDGMENT);
        }
        for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
            const TileType &tile = tileCatalog[cell.layers[layer]];
            if (tile.flags & T_TRAP_TRIGGER) {
                spawnDungeonFeature(x, y, tile.fireType, true, false);
                promoteTile(x, y, static_cast<TerrainLayer>(layer), false);
            }
        }
    }
    return theItem;
}
