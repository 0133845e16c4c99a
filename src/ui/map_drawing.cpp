// Highlights over the map, the travel path preview, the cursor and the snap
// map. Everything drawn here is display only and runs on the cosmetic stream.
#include "ui/map_drawing.h"

#include <algorithm>

#include "actions/travel.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "dungeon/dijkstra.h"
#include "dungeon/map.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"

// Tints map cells on the screen, marks travel paths, keeps the cursor state and fills the distance
// maps that a cursor path can follow. processSnapMap or snapMapFromCostMap fills such a map,
// getClosestValidLocationOnMap finds a usable cell on it, and getPlayerPathOnMap walks it into an
// array that hilitePath can mark. The marks live in the IN_PATH flag of pmap and each change
// redraws its cell, while hiliteCharGrid writes straight into displayBuffer, so its tint lasts
// only until those cells are drawn again.
void hiliteCharGrid(const int8_t grid[MAP_WIDTH][MAP_HEIGHT], const Color *hiliteColor,
                    int16_t hiliteStrength) {
    CosmeticRNG cosmetic;
    Color color = hiliteColor != nullptr ? *hiliteColor : Color{100, 100, 0, 0, 0, 0, 0, false};
    // Baked once, on a copy: every flagged cell gets the same tint and the caller's colour stays
    // as it was.
    bakeColor(&color);
    if (hiliteStrength == 0) {
        hiliteStrength = 75;
    }
    // Percentages of the colour: red 100 at strength 75 adds 75, so a red component of 40 would
    // reach 115 and is clamped to 100 below.
    const int16_t added[3] = {
        static_cast<int16_t>(color.red * hiliteStrength / 100),
        static_cast<int16_t>(color.green * hiliteStrength / 100),
        static_cast<int16_t>(color.blue * hiliteStrength / 100),
    };
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y] == 0) {
                continue;
            }
            DisplayCell &cell = displayBuffer[mapToWindowX(x)][mapToWindowY(y)];
            cell.needsUpdate = true;
            for (int k = 0; k < 3; k++) {
                cell.backColorComponents[k] =
                    static_cast<int8_t>(std::clamp(cell.backColorComponents[k] + added[k], 0, 100));
                cell.foreColorComponents[k] =
                    static_cast<int8_t>(std::clamp(cell.foreColorComponents[k] + added[k], 0, 100));
            }
        }
    }
}

void hilitePath(const Pos path[], int16_t steps, bool unhilite) {
    for (int16_t i = 0; i < steps; i++) {
        int16_t x = path[i].x;
        int16_t y = path[i].y;
        // A position off the map, such as the -1, -1 of a hidden cursor, would index outside pmap.
        if (!isInMap(x, y)) {
            continue;
        }
        if (unhilite) {
            pmap[x][y].flags &= ~IN_PATH;
        } else {
            pmap[x][y].flags |= IN_PATH;
        }
        refreshDungeonCell(x, y);
    }
}

void clearCursorPath() {
    if (rogue.isPlayback) {
        return;
    }
    for (int16_t x = 1; x < MAP_WIDTH; x++) {
        for (int16_t y = 1; y < MAP_HEIGHT; y++) {
            if (pmap[x][y].flags & IN_PATH) {
                pmap[x][y].flags &= ~IN_PATH;
                refreshDungeonCell(x, y);
            }
        }
    }
}

// The origin is not stored: path[0] is the cell after the first step. The walk ends when nextStep
// gives no usable direction, and the capacity bound keeps it inside the array in any case.
int16_t getPlayerPathOnMap(Pos path[], Grid map, Pos origin) {
    Pos at = origin;
    int16_t steps = 0;
    while (steps < MAP_PATH_CAPACITY) {
        int16_t dir = nextStep(map, at.x, at.y, &player, false);
        if (dir < 0 || dir >= DIRECTION_COUNT) {
            break;
        }
        at.x = static_cast<int16_t>(at.x + nbDirs[dir][0]);
        at.y = static_cast<int16_t>(at.y + nbDirs[dir][1]);
        path[steps++] = at;
    }
    return steps;
}

void reversePath(Pos path[], int16_t steps) {
    // A negative count is taken as zero, since it would give std::reverse an end before its start.
    std::reverse(path, path + std::max<int16_t>(steps, 0));
}

void hideCursor() {
    rogue.cursorMode = false;
    rogue.cursorPathIntensity = 20;
    // showCursor takes a position off the map as unset and starts at the player instead.
    rogue.cursorLoc = Pos{-1, -1};
}

void showCursor() {
    if (!isInMap(rogue.cursorLoc.x, rogue.cursorLoc.y)) {
        rogue.cursorLoc = player.loc;
    }
    rogue.cursorMode = true;
    rogue.cursorPathIntensity = 50;
}

// Compares squared distances, which give the same order without a root: 3 across and 4 down is 25.
// When no cell qualifies, loc stays -1, -1, so callers must check it before using it as an index.
void getClosestValidLocationOnMap(Pos *loc, Grid map, int16_t x, int16_t y) {
    int32_t bestDistance = INT32_MAX;
    int16_t bestValue = PDS_UNREACHABLE;
    *loc = Pos{-1, -1};
    for (int16_t i = 1; i < MAP_WIDTH - 1; i++) {
        for (int16_t j = 1; j < MAP_HEIGHT - 1; j++) {
            int16_t value = map[i][j];
            if (value < 0 || value >= PDS_UNREACHABLE) {
                continue;
            }
            int32_t distance = (i - x) * (i - x) + (j - y) * (j - y);
            // Of two cells equally far away, with values 12 and 7, the one with 7 wins; if the
            // values are equal too, the first one scanned stays.
            if (distance < bestDistance || (distance == bestDistance && value < bestValue)) {
                bestDistance = distance;
                bestValue = value;
                *loc = Pos{i, j};
            }
        }
    }
}

void processSnapMap(Grid map) {
    Grid costMap = allocGrid();
    populateCreatureCostMap(costMap, &player);
    snapMapFromCostMap(map, costMap);
    freeGrid(costMap);
}

void snapMapFromCostMap(Grid map, Grid costMap) {
    // The scan spreads out from the zero at the player, so all other cells must start as
    // unreachable.
    fillGrid(map, PDS_UNREACHABLE);
    map[player.loc.x][player.loc.y] = 0;
    dijkstraScan(map, costMap, true);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (!cellHasTMFlag(x, y, TM_INVERT_WHEN_HIGHLIGHTED)) {
                continue;
            }
            for (int dir = 0; dir < 4; dir++) {
                int16_t nx = static_cast<int16_t>(x + nbDirs[dir][0]);
                int16_t ny = static_cast<int16_t>(y + nbDirs[dir][1]);
                // Negative values are not distances and must not win as the smallest. The map is
                // changed in place, so a flagged cell visited later can take a value that its
                // neighbour has only just received.
                if (isInMap(nx, ny) && map[nx][ny] >= 0 && map[nx][ny] < map[x][y]) {
                    map[x][y] = map[nx][ny];
                }
            }
        }
    }
}

void recordCurrentCreatureHealths() {
    player.previousHealthPoints = player.currentHP;
    if (monsters == nullptr) {
        return;
    }
    for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
        monst->previousHealthPoints = monst->currentHP;
    }
}

void considerCautiousMode() {}
