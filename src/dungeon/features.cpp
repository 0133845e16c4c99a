// Spawning dungeon features: the blob a feature spreads over, the placing of
// its tile under the priorities of what is already there, the refusal of a
// feature that would cut the level in two, and the effects of a spawning in
// play (messages, flashes, flares, creatures moved, woken or burnt).

#include "dungeon/features.h"

#include <algorithm>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/grid.h"
#include "dungeon/lakes.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"

TileTypeIndex dungeonFeatureTile(DungeonFeatureIndex feature) {
    if (feature <= DF_NONE || feature >= NUMBER_DUNGEON_FEATURES) {
        return NOTHING;
    }
    return dungeonFeatureCatalog[feature].tile;
}

void resetDFMessageEligibility() {
    for (DungeonFeature &feature : dungeonFeatureCatalog) {
        feature.messageDisplayed = false;
    }
}

namespace {

// Whether the blob may spread into (x2, y2), drawing for it as it goes.
bool spreadsInto(int16_t x2, int16_t y2, TileTypeIndex propagationTerrain, bool requirePropagationTerrain,
                 int16_t startProbability) {
    const bool onPropagationTerrain = propagationTerrain != NOTHING && cellHasTerrainType(x2, y2, propagationTerrain);
    const bool propagationOk = !requirePropagationTerrain || onPropagationTerrain;
    const bool surfaceOk = !cellHasTerrainFlag(x2, y2, T_BLOCKS_SURFACE) || onPropagationTerrain;
    return propagationOk && surfaceOk && rand_percent(startProbability);
}

// Renumbers the generation marks within a byte: only the last two matter.
void renumberGenerations(SpawnMap spawnMap, int16_t t) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (spawnMap[i][j] == t) {
                spawnMap[i][j] = 2;
            } else if (spawnMap[i][j] > 0) {
                spawnMap[i][j] = 1;
            }
        }
    }
}

bool spawnMapIsEmpty(SpawnMap spawnMap) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (spawnMap[i][j]) {
                return false;
            }
        }
    }
    return true;
}

constexpr int SPAWN_CELLS = MAP_WIDTH * MAP_HEIGHT;

} // namespace

// Each generation, the cells of the last one (marked t - 1), taken in scan
// order, offer their four neighbours the chance to join as generation t; a
// cell of the last generation that a neighbour re-marks before its turn
// offers nothing. On a map that starts empty the last generation is exactly
// the cells marked in the one before, so they are kept in a list (sorted into
// scan order) rather than found by scanning the whole map; the draws and the
// marks are the same.
void spawnMapDF(int16_t x, int16_t y, TileTypeIndex propagationTerrain, bool requirePropagationTerrain,
                int16_t startProb, int16_t probDec, SpawnMap spawnMap) {
    const bool startsEmpty = spawnMapIsEmpty(spawnMap);
    int16_t t = 1;
    spawnMap[x][y] = static_cast<uint8_t>(t);
    bool madeChange = true;
    int16_t startProbability = startProb;

    static int16_t lastGeneration[SPAWN_CELLS];
    static int16_t thisGeneration[SPAWN_CELLS * 4];
    int lastCount = 0;
    lastGeneration[lastCount++] = static_cast<int16_t>(x * MAP_HEIGHT + y);

    while (madeChange && startProbability > 0) {
        madeChange = false;
        bool grew = false;
        t++;
        // A cell of the last generation offers its four neighbours the
        // chance to join; those that do are listed when a list is kept.
        const auto offerNeighbours = [&](int16_t i, int16_t j, int *listed) {
            if (spawnMap[i][j] != t - 1) {
                return;
            }
            for (int dir = 0; dir < 4; dir++) {
                const int16_t x2 = i + nbDirs[dir][0];
                const int16_t y2 = j + nbDirs[dir][1];
                if (isInMap(x2, y2)
                    && spreadsInto(x2, y2, propagationTerrain, requirePropagationTerrain, startProbability)) {
                    grew |= spawnMap[x2][y2] == 0;
                    spawnMap[x2][y2] = static_cast<uint8_t>(t);
                    madeChange = true;
                    if (listed != nullptr) {
                        thisGeneration[(*listed)++] = static_cast<int16_t>(x2 * MAP_HEIGHT + y2);
                    }
                }
            }
        };
        if (startsEmpty) {
            int thisCount = 0;
            for (int k = 0; k < lastCount; k++) {
                offerNeighbours(static_cast<int16_t>(lastGeneration[k] / MAP_HEIGHT),
                                static_cast<int16_t>(lastGeneration[k] % MAP_HEIGHT), &thisCount);
            }
            std::sort(thisGeneration, thisGeneration + thisCount);
            lastCount = static_cast<int>(std::unique(thisGeneration, thisGeneration + thisCount) - thisGeneration);
            std::copy(thisGeneration, thisGeneration + lastCount, lastGeneration);
        } else {
            for (int16_t i = 0; i < MAP_WIDTH; i++) {
                for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                    offerNeighbours(i, j, nullptr);
                }
            }
        }
        startProbability -= probDec;
        if (probDec <= 0 && !grew) {
            // The chance never falls, and re-marking the blob's own cells would
            // go on for ever: once a generation adds no cell, the blob is whole.
            break;
        }
        if (t > 100) {
            renumberGenerations(spawnMap, t);
            t = 2;
        }
    }
    if (requirePropagationTerrain && !cellHasTerrainType(x, y, propagationTerrain)) {
        spawnMap[x][y] = 0;
    }
}

namespace {

void flavorTextOfCell(int16_t x, int16_t y) {
    const TerrainLayer top = highestPriorityLayer(x, y, false);
    flavorMessage(tileCatalog[pmap[x][y].layers[top]].flavorText);
}

} // namespace

bool fillSpawnMap(TerrainLayer layer, TileTypeIndex surfaceTileType, SpawnMap spawnMap, bool blockedByOtherLayers,
                  bool refresh, bool superpriority) {
    bool accomplishedSomething = false;
    const TileType &newTile = tileCatalog[surfaceTileType];

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!spawnMap[i][j]) {
                continue;
            }
            MapCell &cell = pmap[i][j];
            const TileType &oldTile = tileCatalog[cell.layers[layer]];
            if (cell.layers[layer] == surfaceTileType
                || (!superpriority && oldTile.drawPriority < newTile.drawPriority)
                || (layer == SURFACE_LAYER && cellHasTerrainFlag(i, j, T_BLOCKS_SURFACE))
                || (blockedByOtherLayers
                    && tileCatalog[cell.layers[highestPriorityLayer(i, j, true)]].drawPriority
                        < newTile.drawPriority)) {
                spawnMap[i][j] = 0;
                continue;
            }

            if ((newTile.flags & T_FIRE) && !(oldTile.flags & T_FIRE)) {
                cell.flags |= CAUGHT_FIRE_THIS_TURN;
            }
            if ((newTile.flags & T_PATH_BLOCKERS) != (oldTile.flags & T_PATH_BLOCKERS)) {
                rogue.staleLoopMap = true;
            }
            cell.layers[layer] = surfaceTileType;
            accomplishedSomething = true;

            if (!refresh) {
                continue;
            }
            refreshDungeonCell(i, j);
            if (player.loc.x == i && player.loc.y == j && !player.status[STATUS_LEVITATING]) {
                flavorTextOfCell(i, j);
            }
            if (cell.flags & (HAS_MONSTER | HAS_PLAYER)) {
                Creature *monst = monsterAtLoc(i, j);
                if (monst) {
                    applyInstantTileEffectsToCreature(monst);
                    if (rogue.gameEnded) {
                        return true;
                    }
                }
            }
            if (newTile.flags & T_FIRE) {
                if (cell.flags & HAS_ITEM) {
                    Item *theItem = itemAtLoc(i, j);
                    if (theItem && (theItem->flags & ITEM_FLAMMABLE)) {
                        burnItem(theItem); // takes it off the floor; deleting it is ours
                        deleteItem(theItem);
                    }
                }
            }
        }
    }
    return accomplishedSomething;
}

void evacuateCreatures(SpawnMap map) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!map[i][j] || !(pmap[i][j].flags & (HAS_MONSTER | HAS_PLAYER))) {
                continue;
            }
            Creature *monst = monsterAtLoc(i, j);
            if (!monst) {
                continue;
            }
            Pos newLoc;
            if (!getQualifyingLocNear(&newLoc, i, j, true, map, forbiddenFlagsForMonster(&monst->info),
                                      HAS_MONSTER | HAS_PLAYER, false, false)) {
                continue; // nowhere to go: the creature stays
            }
            const uint32_t creatureFlag = (monst == &player) ? HAS_PLAYER : HAS_MONSTER;
            pmap[i][j].flags &= ~(HAS_MONSTER | HAS_PLAYER);
            pmap[newLoc.x][newLoc.y].flags |= creatureFlag;
            monst->loc = newLoc;
        }
    }
}

namespace {

// The flash around a feature's origin, over the cells the player can see.
void flashFeature(const DungeonFeature &feat, int16_t x, int16_t y) {
    colorFlash(feat.flashColor, 0, IN_FIELD_OF_VIEW | CLAIRVOYANT_VISIBLE, 4, feat.effectRadius, x, y);
}

void wakeDormantMonsters(int16_t x, int16_t y, const SpawnMap blob) {
    if (!dormantMonsters) {
        return;
    }
    // Each waking takes a monster off the dormant chain; the bound only
    // guards against a waking that leaves it there.
    int16_t dormantCount = 0;
    for (Creature *monst = dormantMonsters->nextCreature; monst; monst = monst->nextCreature) {
        dormantCount++;
    }
    bool foundOne = true;
    while (foundOne && dormantCount-- > 0) {
        foundOne = false;
        for (Creature *monst = dormantMonsters->nextCreature; monst; monst = monst->nextCreature) {
            if ((monst->loc.x == x && monst->loc.y == y) || blob[monst->loc.x][monst->loc.y]) {
                toggleMonsterDormancy(monst);
                foundOne = true;
                break; // the chain changed under us
            }
        }
    }
}

} // namespace

bool spawnDungeonFeature(int16_t x, int16_t y, DungeonFeatureIndex featureIndex, bool refreshCell,
                         bool abortIfBlocking) {
    if (featureIndex <= DF_NONE || featureIndex >= NUMBER_DUNGEON_FEATURES) {
        return false;
    }
    return spawnDungeonFeature(x, y, dungeonFeatureCatalog[featureIndex], refreshCell, abortIfBlocking);
}

bool spawnDungeonFeature(int16_t x, int16_t y, DungeonFeature &feat, bool refreshCell, bool abortIfBlocking) {
    if (!isInMap(x, y)) {
        return false;
    }

    if ((feat.flags & DF_RESURRECT_ALLY) && !resurrectAlly(x, y)) {
        return false;
    }

    if (feat.description[0] && !feat.messageDisplayed && (pmap[x][y].flags & ANY_KIND_OF_VISIBLE)) {
        feat.messageDisplayed = true;
        message(feat.description, false);
    }

    SpawnMap blockingMap;
    zeroOutGrid(blockingMap);

    const TileType &tile = tileCatalog[feat.tile];
    const bool blocking = abortIfBlocking && !(feat.flags & DF_PERMIT_BLOCKING)
        && ((feat.flags & DF_TREAT_AS_BLOCKING) || (tile.flags & T_PATH_BLOCKERS));
    bool refused = false;

    if (feat.tile != NOTHING) {
        if (feat.layer == GAS_LAYER) {
            // Volume is unsigned 16-bit: a burst that would overflow it saturates.
            const int32_t volume = pmap[x][y].volume + feat.startProbability;
            pmap[x][y].volume = static_cast<uint16_t>(volume > UINT16_MAX ? UINT16_MAX : volume);
            pmap[x][y].layers[GAS_LAYER] = feat.tile;
            if (refreshCell) {
                refreshDungeonCell(x, y);
            }
        } else {
            spawnMapDF(x, y, feat.propagationTerrain, feat.propagationTerrain != NOTHING, feat.startProbability,
                       feat.probabilityDecrement, blockingMap);
            if (blocking && levelIsDisconnectedWithBlockingMap(blockingMap, false)) {
                if (!refreshCell) {
                    return false;
                }
                refused = true;
            } else {
                if (feat.flags & DF_EVACUATE_FIRST) {
                    evacuateCreatures(blockingMap);
                }
                fillSpawnMap(feat.layer, feat.tile, blockingMap, feat.flags & DF_BLOCKED_BY_OTHER_LAYERS,
                             refreshCell, feat.flags & DF_SUPERPRIORITY);
            }
        }
    } else {
        blockingMap[x][y] = 1;
        if (feat.flags & DF_EVACUATE_FIRST) {
            evacuateCreatures(blockingMap);
        }
    }

    if (!refused) {
        if (feat.flags & DF_CLEAR_OTHER_LAYERS) {
            for (int16_t i = 0; i < MAP_WIDTH; i++) {
                for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                    if (!blockingMap[i][j]) {
                        continue;
                    }
                    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
                        if (layer != feat.layer && layer != GAS_LAYER) {
                            pmap[i][j].layers[layer] = (layer == DUNGEON_LAYER) ? FLOOR : NOTHING;
                        }
                    }
                }
            }
        }
        if ((feat.flags & DF_AGGRAVATES) && feat.effectRadius) {
            aggravateMonsters(feat.effectRadius, x, y, &gray);
        }
    }

    if (refreshCell) {
        if (feat.flashColor && feat.effectRadius > 0) {
            flashFeature(feat, x, y);
        }
        if (feat.lightFlare) {
            createFlare(x, y, static_cast<int16_t>(feat.lightFlare));
        }
        if ((tile.flags & (T_FIRE | T_DROPS_TO_NEXT_DEPTH))
            && cellHasTerrainFlag(player.loc.x, player.loc.y, T_FIRE | T_DROPS_TO_NEXT_DEPTH)) {
            applyInstantTileEffectsToCreature(&player);
        }
    }
    if (refused) {
        return false;
    }

    if (rogue.gameEnded) {
        return true;
    }

    if (feat.subsequentDF) {
        if (feat.flags & DF_SUBSEQUENT_EVERYWHERE) {
            for (int16_t i = 0; i < MAP_WIDTH; i++) {
                for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                    if (blockingMap[i][j]) {
                        spawnDungeonFeature(i, j, feat.subsequentDF, refreshCell, abortIfBlocking);
                    }
                }
            }
        } else {
            spawnDungeonFeature(x, y, feat.subsequentDF, refreshCell, abortIfBlocking);
        }
    }

    if (tile.flags & T_LIQUID_HAZARDS) {
        rogue.updatedMapToShoreThisTurn = false;
    }

    if (feat.flags & DF_WAKE_DORMANT) {
        wakeDormantMonsters(x, y, blockingMap);
    }
    return true;
}
