// The environment step, once per 100 ticks: creatures over a drop fall, gas
// spreads and thins, tiles promote by their chances, pressure plates re-arm,
// keyed tiles notice their keys gone, fire spreads to what can burn, and
// floor items react to the terrain they now lie on. Also fire catching on a
// cell. Every scan runs columns outer, rows inner, which fixes each draw's
// place in the game's sequence.
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/random.h"
#include "creatures/creature.h"
#include "dungeon/map.h"
#include "items/items.h"
#include "items/keys.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/status_effects.h"
#include "time/tile_facts.h"
#include "ui/cell_appearance.h"

namespace {

// What the step's scans look for in a tile, as bits of one byte.
constexpr uint8_t PROMOTES_BY_CHANCE = 1u << 0;
constexpr uint8_t BURNS = 1u << 1;               // T_FIRE
constexpr uint8_t PROMOTES_WITHOUT_KEY = 1u << 2;

// The catalog fields read for every layer of every cell on every step, kept
// in small tables of their own so those scans stay out of the wide rows: the
// flags as every per-turn scan has them, and the step's own.
struct TileFacts {
    const std::array<uint32_t, NUMBER_TILETYPES> &flags;
    const std::array<uint32_t, NUMBER_TILETYPES> &mechFlags;
    std::array<int16_t, NUMBER_TILETYPES> promoteChance;
    std::array<uint8_t, NUMBER_TILETYPES> interest;
};

const TileFacts &tileFacts() {
    static const TileFacts facts = [] {
        TileFacts gathered{tileFlagTables().flags, tileFlagTables().mechFlags, {}, {}};
        for (int tile = 0; tile < NUMBER_TILETYPES; tile++) {
            const TileType &row = tileCatalog[tile];
            gathered.promoteChance[tile] = row.promoteChance;
            uint8_t interest = 0;
            interest |= row.promoteChance != 0 ? PROMOTES_BY_CHANCE : 0;
            interest |= (row.flags & T_FIRE) ? BURNS : 0;
            interest |= (row.mechFlags & TM_PROMOTES_WITHOUT_KEY) ? PROMOTES_WITHOUT_KEY : 0;
            gathered.interest[tile] = interest;
        }
        return gathered;
    }();
    return facts;
}

uint32_t terrainFlagsOfCell(const TileFacts &facts, int16_t x, int16_t y) {
    const auto &layers = pmap[x][y].layers;
    return facts.flags[layers[0]] | facts.flags[layers[1]] | facts.flags[layers[2]] | facts.flags[layers[3]];
}

uint8_t interestOfCell(const TileFacts &facts, int16_t x, int16_t y) {
    const auto &layers = pmap[x][y].layers;
    return facts.interest[layers[0]] | facts.interest[layers[1]] | facts.interest[layers[2]]
        | facts.interest[layers[3]];
}

// The per-cell arrays are [x][y] and contiguous: a scan of every cell can
// run through them as one row of CELL_COUNT, columns outer, rows inner.
constexpr int32_t CELL_COUNT = MAP_WIDTH * MAP_HEIGHT;

// Neighbours of (x, y) on the map that do not block movement and hold
// another tile in the layer: what a tile spreading by contact can reach.
int32_t differingOpenNeighbours(const TileFacts &facts, int16_t x, int16_t y, int layer) {
    int32_t count = 0;
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t newX = static_cast<int16_t>(x + nbDirs[dir][0]);
        const int16_t newY = static_cast<int16_t>(y + nbDirs[dir][1]);
        if (isInMap(newX, newY) && !(terrainFlagsOfCell(facts, newX, newY) & T_BLOCKS_MOVEMENT)
            && pmap[newX][newY].layers[layer] != pmap[x][y].layers[layer]) {
            count++;
        }
    }
    return count;
}

} // namespace

bool exposeTileToFire(int16_t x, int16_t y, bool alwaysIgnite) {
    if (!cellHasTerrainFlag(x, y, T_FLAMMABLE)) {
        return false;
    }
    // Water and the like over a tile keep it from catching; gas always can.
    int16_t fireSuppressionPriority = 1000;
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        const TileType &tile = tileCatalog[pmap[x][y].layers[layer]];
        if (tile.mechFlags & TM_EXTINGUISHES_FIRE) {
            fireSuppressionPriority = std::min(fireSuppressionPriority, tile.drawPriority);
        }
    }
    int16_t ignitionChance = 0;
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        const TileType &tile = tileCatalog[pmap[x][y].layers[layer]];
        if ((tile.flags & T_FLAMMABLE) && (layer == GAS_LAYER || tile.drawPriority <= fireSuppressionPriority)) {
            ignitionChance = std::max<int16_t>(ignitionChance, tile.chanceToIgnite);
        }
    }
    if (!alwaysIgnite && (ignitionChance == 0 || !rand_percent(ignitionChance))) {
        return false;
    }

    // Explosive gas hemmed in on every side by fire, walls or more of itself
    // goes off as a whole instead of burning.
    bool explosive = false;
    if (cellHasTMFlag(x, y, TM_EXPLOSIVE_PROMOTE)) {
        int16_t hemmedIn = 0;
        for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
            const int16_t newX = static_cast<int16_t>(x + nbDirs[dir][0]);
            const int16_t newY = static_cast<int16_t>(y + nbDirs[dir][1]);
            if (isInMap(newX, newY)
                && (cellHasTerrainFlag(newX, newY, T_FIRE | T_BLOCKS_GAS)
                    || cellHasTMFlag(newX, newY, TM_EXPLOSIVE_PROMOTE))) {
                hemmedIn++;
            }
        }
        explosive = hemmedIn == DIRECTION_COUNT;
    }

    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        if (tileCatalog[pmap[x][y].layers[layer]].flags & T_FLAMMABLE) {
            if (layer == GAS_LAYER) {
                pmap[x][y].volume = 0;
            }
            promoteTile(x, y, static_cast<TerrainLayer>(layer), !explosive);
        }
    }
    refreshDungeonCell(x, y);
    return true;
}

void updateVolumetricMedia() {
    // Whether a cell lets gas through is fixed for the pass: only gas layers
    // change here, and no gas blocks gas (the tile catalog test holds to it).
    const TileFacts &facts = tileFacts();
    // The columns and rows of the cells holding gas (a gas tile or a volume).
    int16_t gasLeft = MAP_WIDTH;
    int16_t gasRight = -1;
    int16_t gasTop = MAP_HEIGHT;
    int16_t gasBottom = -1;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        const MapCell *column = pmap[i];
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (column[j].volume > 0 || column[j].layers[GAS_LAYER] != NOTHING) {
                gasLeft = std::min(gasLeft, i);
                gasRight = std::max(gasRight, i);
                gasTop = std::min(gasTop, j);
                gasBottom = std::max(gasBottom, j);
            }
        }
    }
    if (gasRight < 0) {
        return; // no gas anywhere: nothing moves, nothing changes
    }
    // A cell further than one step from all gas is still air, keeps no
    // volume and is gone by: the passes below cover the box around the gas,
    // and read the cells one step around that box.
    const int16_t boxLeft = static_cast<int16_t>(std::max(0, gasLeft - 1));
    const int16_t boxRight = static_cast<int16_t>(std::min(MAP_WIDTH - 1, gasRight + 1));
    const int16_t boxTop = static_cast<int16_t>(std::max(0, gasTop - 1));
    const int16_t boxBottom = static_cast<int16_t>(std::min(MAP_HEIGHT - 1, gasBottom + 1));
    bool blocksGas[MAP_WIDTH][MAP_HEIGHT];
    bool drains[MAP_WIDTH][MAP_HEIGHT];
    bool holdsVolume[MAP_WIDTH][MAP_HEIGHT];
    for (int16_t i = static_cast<int16_t>(std::max(0, boxLeft - 1)); i <= std::min(MAP_WIDTH - 1, boxRight + 1); i++) {
        for (int16_t j = static_cast<int16_t>(std::max(0, boxTop - 1)); j <= std::min(MAP_HEIGHT - 1, boxBottom + 1); j++) {
            const uint32_t flags = terrainFlagsOfCell(facts, i, j);
            blocksGas[i][j] = flags & T_BLOCKS_GAS;
            drains[i][j] = flags & T_DROPS_TO_NEXT_DEPTH;
            holdsVolume[i][j] = pmap[i][j].volume > 0;
        }
    }
    // An open cell with no gas tile and no gas in it or around it keeps
    // nothing, draws nothing and changes nothing: the pass goes by it.
    const auto stillAir = [&holdsVolume](int16_t x, int16_t y) {
        for (int16_t i = static_cast<int16_t>(std::max(0, x - 1)); i <= std::min(MAP_WIDTH - 1, x + 1); i++) {
            for (int16_t j = static_cast<int16_t>(std::max(0, y - 1)); j <= std::min(MAP_HEIGHT - 1, y + 1); j++) {
                if (holdsVolume[i][j]) {
                    return false;
                }
            }
        }
        return true;
    };

    int32_t newGasVolume[MAP_WIDTH][MAP_HEIGHT] = {};
    for (int16_t i = boxLeft; i <= boxRight; i++) {
        for (int16_t j = boxTop; j <= boxBottom; j++) {
            MapCell &cell = pmap[i][j];
            if (!blocksGas[i][j] && cell.layers[GAS_LAYER] == NOTHING && stillAir(i, j)) {
                continue;
            }
            if (!blocksGas[i][j]) {
                int32_t sum = cell.volume;
                int32_t numSpaces = 1;
                int32_t highestNeighborVolume = cell.volume;
                TileTypeIndex gasType = cell.layers[GAS_LAYER];
                for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
                    const int16_t newX = static_cast<int16_t>(i + nbDirs[dir][0]);
                    const int16_t newY = static_cast<int16_t>(j + nbDirs[dir][1]);
                    if (isInMap(newX, newY) && !blocksGas[newX][newY]) {
                        const MapCell &neighbor = pmap[newX][newY];
                        sum += neighbor.volume;
                        numSpaces++;
                        if (neighbor.volume > highestNeighborVolume) {
                            highestNeighborVolume = neighbor.volume;
                            gasType = neighbor.layers[GAS_LAYER];
                        }
                    }
                }
                if (drains[i][j]) {
                    numSpaces++; // gas drains away into the drop
                }
                newGasVolume[i][j] += sum / numSpaces;
                // The remainder is handed out by chance; where there is none
                // the draw could change nothing and is not made.
                if (sum % numSpaces != 0 && rand_range(0, numSpaces - 1) < sum % numSpaces) {
                    newGasVolume[i][j]++;
                }
                if (cell.layers[GAS_LAYER] != gasType && newGasVolume[i][j] > 3) {
                    if (cell.layers[GAS_LAYER] != NOTHING) {
                        newGasVolume[i][j] = std::min(3, newGasVolume[i][j]);
                    }
                    cell.layers[GAS_LAYER] = gasType;
                } else if (cell.layers[GAS_LAYER] != NOTHING && newGasVolume[i][j] < 1) {
                    cell.layers[GAS_LAYER] = NOTHING;
                    refreshDungeonCell(i, j);
                }
                if (cell.volume > 0) {
                    const uint32_t gasMechFlags = facts.mechFlags[cell.layers[GAS_LAYER]];
                    if (gasMechFlags & TM_GAS_DISSIPATES_FAST) {
                        if (rand_percent(50)) {
                            newGasVolume[i][j]--;
                        }
                    } else if (gasMechFlags & TM_GAS_DISSIPATES) {
                        if (rand_percent(20)) {
                            newGasVolume[i][j]--;
                        }
                    }
                }
            } else if (cell.volume > 0) {
                // A door has closed on gas: it is pushed out into the open
                // neighbours, the remainder of the division lost.
                int32_t numSpaces = 0;
                for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
                    const int16_t newX = static_cast<int16_t>(i + nbDirs[dir][0]);
                    const int16_t newY = static_cast<int16_t>(j + nbDirs[dir][1]);
                    if (isInMap(newX, newY) && !blocksGas[newX][newY]) {
                        numSpaces++;
                    }
                }
                if (numSpaces > 0) {
                    const int32_t share = cell.volume / numSpaces;
                    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
                        const int16_t newX = static_cast<int16_t>(i + nbDirs[dir][0]);
                        const int16_t newY = static_cast<int16_t>(j + nbDirs[dir][1]);
                        if (isInMap(newX, newY) && !blocksGas[newX][newY]) {
                            newGasVolume[newX][newY] += share;
                            if (share > 0) {
                                pmap[newX][newY].layers[GAS_LAYER] = cell.layers[GAS_LAYER];
                            }
                        }
                    }
                }
                newGasVolume[i][j] = 0;
                cell.layers[GAS_LAYER] = NOTHING;
            }
        }
    }

    for (int16_t i = boxLeft; i <= boxRight; i++) {
        for (int16_t j = boxTop; j <= boxBottom; j++) {
            const uint16_t volume = static_cast<uint16_t>(std::clamp<int32_t>(newGasVolume[i][j], 0, UINT16_MAX));
            if (pmap[i][j].volume != volume) {
                pmap[i][j].volume = volume;
                refreshDungeonCell(i, j);
            }
        }
    }
}

namespace {

struct Cell {
    int16_t x;
    int16_t y;
};

// The burning cells gathered, in scan order, for fire to spread from.
struct BurningCells {
    Cell cells[MAP_WIDTH * MAP_HEIGHT];
    int32_t count = 0;
};

// After the promotions, one cell settles: last step's new fire may spread
// now, a vacated plate re-arms, a keyed tile without its key promotes.
// True when a promotion changed the map.
bool settleCell(const TileFacts &facts, int16_t x, int16_t y, BurningCells &burning) {
    uint32_t &flags = pmap[x][y].flags;
    if (flags & (CAUGHT_FIRE_THIS_TURN | PRESSURE_PLATE_DEPRESSED)) {
        flags &= ~CAUGHT_FIRE_THIS_TURN;
        if ((flags & PRESSURE_PLATE_DEPRESSED) && !(flags & (HAS_PLAYER | HAS_MONSTER | HAS_ITEM))) {
            flags &= ~PRESSURE_PLATE_DEPRESSED; // the plate re-arms
        }
    }
    bool promoted = false;
    if ((interestOfCell(facts, x, y) & PROMOTES_WITHOUT_KEY) && !keyOnTileAt(x, y)) {
        promoteLayersWithTMFlag(x, y, TM_PROMOTES_WITHOUT_KEY);
        promoted = true;
    }
    // A cell can only start burning after its turn here by catching fire,
    // and fire caught this step does not spread yet.
    if (interestOfCell(facts, x, y) & BURNS) {
        burning.cells[burning.count++] = Cell{x, y};
    }
    return promoted;
}

} // namespace

namespace {

// A cell the step has work on: a tile that may promote by chance, or a cell
// the settling below must visit.
struct StepCandidate {
    int32_t index; // in scan order, x * MAP_HEIGHT + y
    uint8_t work;  // the cell's interest bits and SETTLES_FLAGS
};

// A cell's flags that the settling clears or re-arms, moved to the bits
// above the interest bits, so that one byte tells all a cell's work.
constexpr uint32_t SETTLED_CELL_FLAGS = CAUGHT_FIRE_THIS_TURN | PRESSURE_PLATE_DEPRESSED;
constexpr int SETTLED_FLAGS_SHIFT = 13;
constexpr uint8_t SETTLES_FLAGS = static_cast<uint8_t>(SETTLED_CELL_FLAGS >> SETTLED_FLAGS_SHIFT);
static_assert(SETTLED_CELL_FLAGS >> SETTLED_FLAGS_SHIFT == 0x18u, "two bits just above the interest bits");
static_assert((SETTLES_FLAGS & (PROMOTES_BY_CHANCE | BURNS | PROMOTES_WITHOUT_KEY)) == 0);

// Notes, in scan order, the cells the step has work on. With stopAtGas it
// gives up (false) at the first cell holding gas, which must move first.
bool gatherStepCandidates(const TileFacts &facts, StepCandidate candidates[], int32_t &count, bool stopAtGas) {
    count = 0;
    const MapCell *cells = &pmap[0][0];
    for (int32_t index = 0; index < CELL_COUNT; index++) {
        const MapCell &cell = cells[index];
        const auto &cellLayers = cell.layers;
        if (stopAtGas && cellLayers[GAS_LAYER] != NOTHING) {
            return false;
        }
        const uint32_t work = facts.interest[cellLayers[0]] | facts.interest[cellLayers[1]]
            | facts.interest[cellLayers[2]] | facts.interest[cellLayers[3]]
            | ((cell.flags & SETTLED_CELL_FLAGS) >> SETTLED_FLAGS_SHIFT);
        if (work != 0) {
            candidates[count++] = StepCandidate{index, static_cast<uint8_t>(work)};
        }
    }
    return true;
}

} // namespace

void updateEnvironment() {
    monstersFall();

    // One scan both looks for gas and notes the cells with work; where gas
    // moves (which changes gas layers), the cells are noted again after it.
    const TileFacts &facts = tileFacts();
    StepCandidate candidates[CELL_COUNT];
    int32_t candidateCount = 0;
    if (!gatherStepCandidates(facts, candidates, candidateCount, true)) {
        updateVolumetricMedia();
        updateVolumetricMedia();
        gatherStepCandidates(facts, candidates, candidateCount, false);
    }

    // Every tile's chance to promote is drawn before any promotes, so that
    // what one promotion spawns does not change the others' draws.
    struct Promotion {
        int16_t x;
        int16_t y;
        uint8_t layers; // one bit per layer
    };
    Promotion promotions[MAP_WIDTH * MAP_HEIGHT];
    int32_t promotionCount = 0;
    Cell unsettled[MAP_WIDTH * MAP_HEIGHT];
    int32_t unsettledCount = 0;
    for (int32_t n = 0; n < candidateCount; n++) {
        const StepCandidate candidate = candidates[n];
        const int16_t i = static_cast<int16_t>(candidate.index / MAP_HEIGHT);
        const int16_t j = static_cast<int16_t>(candidate.index % MAP_HEIGHT);
        if (candidate.work & (PROMOTES_WITHOUT_KEY | BURNS | SETTLES_FLAGS)) {
            unsettled[unsettledCount++] = Cell{i, j};
        }
        if (!(candidate.work & PROMOTES_BY_CHANCE)) {
            continue;
        }
        const MapCell &cell = pmap[i][j];
        uint8_t layers = 0;
        for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
            int32_t promoteChance = facts.promoteChance[cell.layers[layer]];
            if (promoteChance < 0) {
                promoteChance = -promoteChance * differingOpenNeighbours(facts, i, j, layer);
            }
            if (promoteChance != 0 && !(cell.flags & CAUGHT_FIRE_THIS_TURN) && rand_range(0, 10000) < promoteChance) {
                layers = static_cast<uint8_t>(layers | (1u << layer));
            }
        }
        if (layers != 0) {
            promotions[promotionCount++] = Promotion{i, j, layers};
        }
    }
    for (int32_t n = 0; n < promotionCount; n++) {
        for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
            if (promotions[n].layers & (1u << layer)) {
                promoteTile(promotions[n].x, promotions[n].y, static_cast<TerrainLayer>(layer), false);
            }
        }
    }

    // Every cell settles, in scan order. While nothing has changed the map
    // since the scan above, only the cells it noted have anything to do.
    BurningCells burning;
    int32_t settleEveryCellFrom = 0; // in scan order, x * MAP_HEIGHT + y
    if (promotionCount == 0) {
        settleEveryCellFrom = CELL_COUNT;
        for (int32_t n = 0; n < unsettledCount; n++) {
            const Cell cell = unsettled[n];
            if (settleCell(facts, cell.x, cell.y, burning)) {
                settleEveryCellFrom = cell.x * MAP_HEIGHT + cell.y + 1;
                break;
            }
        }
    }
    // A cell with none of the flags or tiles settling looks at has nothing to
    // do; each cell is judged as it is when the scan reaches it.
    const MapCell *cells = &pmap[0][0];
    for (int32_t index = settleEveryCellFrom; index < CELL_COUNT; index++) {
        const MapCell &cell = cells[index];
        const uint8_t interest = facts.interest[cell.layers[0]] | facts.interest[cell.layers[1]]
            | facts.interest[cell.layers[2]] | facts.interest[cell.layers[3]];
        if ((interest & (PROMOTES_WITHOUT_KEY | BURNS)) || (cell.flags & (CAUGHT_FIRE_THIS_TURN | PRESSURE_PLATE_DEPRESSED))) {
            settleCell(facts, static_cast<int16_t>(index / MAP_HEIGHT), static_cast<int16_t>(index % MAP_HEIGHT), burning);
        }
    }

    // Fire spreads from every cell that was burning before this step.
    for (int32_t n = 0; n < burning.count; n++) {
        const int16_t i = burning.cells[n].x;
        const int16_t j = burning.cells[n].y;
        if ((terrainFlagsOfCell(facts, i, j) & T_FIRE) && !(pmap[i][j].flags & CAUGHT_FIRE_THIS_TURN)) {
            exposeTileToFire(i, j, false);
            for (int dir = 0; dir < 4; dir++) {
                const int16_t newX = static_cast<int16_t>(i + nbDirs[dir][0]);
                const int16_t newY = static_cast<int16_t>(j + nbDirs[dir][1]);
                if (isInMap(newX, newY)) {
                    exposeTileToFire(newX, newY, false);
                }
            }
        }
    }

    updateFloorItems();
}
