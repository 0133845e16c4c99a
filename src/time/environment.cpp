// Promotion, the one way a tile changes by itself or by an event: the tile
// vanishes or stays, its promotion (or fire) feature spawns, and a wired tile
// powers its machine, whose other wired cells promote in turn; electricity
// promotes what reacts to it.

#include "time/environment.h"

#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"

// The tile reference points into the catalog, not the map, so it still describes the old tile
// after the layer is overwritten. The old tile goes before its feature spawns, so the feature
// meets the cleared layer. Only an ordinary promotion starts the machine; one with useFireDF never
// does.
void promoteTile(int16_t x, int16_t y, TerrainLayer layer, bool useFireDF) {
    MapCell &cell = pmap[x][y];
    const TileTypeIndex tileIndex = cell.layers[layer];
    const TileType &tile = tileCatalog[tileIndex];
    const DungeonFeatureIndex feature = useFireDF ? tile.fireType : tile.promoteType;

    if (tile.mechFlags & TM_VANISHES_ON_PROMOTION) {
        // Something that blocked the way is gone, so the loop map no longer fits the level.
        if (tile.flags & T_PATH_BLOCKERS) {
            rogue.staleLoopMap = true;
        }
        cell.layers[layer] = (layer == DUNGEON_LAYER) ? FLOOR : NOTHING;
        if (layer == GAS_LAYER) {
            cell.volume = 0;
        }
        refreshDungeonCell(x, y);
    }
    if (feature != DF_NONE) {
        spawnDungeonFeature(x, y, feature, true, false);
    }
    // Checked after the vanishing and the spawning, so the breaker scan sees the machine's cells
    // as those steps left them.
    if (!useFireDF && (tile.mechFlags & TM_WIRED) && !(cell.flags & IS_POWERED)
        && !circuitBreakersPreventActivation(cell.machineNumber)) {
        // The cell is powered first so that its machine does not promote it again.
        cell.flags |= IS_POWERED;
        activateMachine(cell.machineNumber);
        // Power lasts for one activation only. It is taken off the whole map here, since
        // activateMachine leaves it on; a cell still marked could not start or join a later
        // activation.
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                pmap[i][j].flags &= ~IS_POWERED;
            }
        }
    }
}

void promoteLayersWithTMFlag(int16_t x, int16_t y, uint32_t tmFlag) {
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        if (tileCatalog[pmap[x][y].layers[layer]].mechFlags & tmFlag) {
            promoteTile(x, y, static_cast<TerrainLayer>(layer), false);
        }
    }
}

bool circuitBreakersPreventActivation(int16_t machineNumber) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (pmap[i][j].machineNumber == machineNumber && cellHasTMFlag(i, j, TM_CIRCUIT_BREAKER)) {
                return true;
            }
        }
    }
    return false;
}

// Columns and rows are shuffled separately, so cells go column by column, with the same row order
// in each. The shuffles draw random numbers even when no cell matches.
void activateMachine(int16_t machineNumber) {
    int16_t sCols[MAP_WIDTH];
    int16_t sRows[MAP_HEIGHT];
    fillSequentialList(sCols, MAP_WIDTH);
    shuffleList(sCols, MAP_WIDTH);
    fillSequentialList(sRows, MAP_HEIGHT);
    shuffleList(sRows, MAP_HEIGHT);

    for (int16_t i : sCols) {
        for (int16_t j : sRows) {
            MapCell &cell = pmap[i][j];
            if ((cell.flags & IN_MACHINE) && cell.machineNumber == machineNumber && !(cell.flags & IS_POWERED)
                && cellHasTMFlag(i, j, TM_WIRED)) {
                // Marked before promoting: promoteTile then finds the cell powered and does not
                // activate the machine again from within.
                cell.flags |= IS_POWERED;
                promoteLayersWithTMFlag(i, j, TM_WIRED);
            }
        }
    }

    // Collected first: the turns below may change the chain.
    std::vector<Creature *> activatedMonsters;
    if (monsters) {
        for (Creature *monst = monsters->nextCreature; monst; monst = monst->nextCreature) {
            // The machine number alone is not enough: a monster spawned on another depth may carry
            // the same number.
            if (monst->machineHome == machineNumber && monst->spawnDepth == rogue.depth
                && (monst->info.flags & BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED)) {
                activatedMonsters.push_back(monst);
            }
        }
    }
    for (Creature *monst : activatedMonsters) {
        // A turn taken earlier in this loop may have killed a monster collected above.
        if (!(monst->bookkeepingFlags & BK_IS_DYING)) {
            monstersTurn(monst);
        }
    }
}

bool exposeTileToElectricity(int16_t x, int16_t y) {
    if (!cellHasTMFlag(x, y, TM_PROMOTES_ON_ELECTRICITY)) {
        return false;
    }
    // These are ordinary promotions, so a layer that is also wired can start its machine.
    promoteLayersWithTMFlag(x, y, TM_PROMOTES_ON_ELECTRICITY);
    return true;
}
