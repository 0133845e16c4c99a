// Corridors and the gluing of rooms onto the plan: a room is attached where
// one of its door sites meets a door site of the plan and it touches nothing
// else. Also the whole room plan of a depth and the redesign of machine
// interiors.
#include "dungeon/rooms.h"

#include <algorithm>
#include <vector>

#include "core/random.h"
#include "dungeon/dijkstra.h"
#include "dungeon/dungeon_profiles.h"
#include "dungeon/lakes.h"
#include "dungeon/walls_doors.h"
#include "dungeon/map.h"

void attachHallwayTo(Grid grid, DoorSites *doorSites) {
    int16_t directions[4];
    fillSequentialList(directions, 4);
    shuffleList(directions, 4);

    int16_t dir = NO_DIRECTION;
    for (int16_t i = 0; i < 4; i++) {
        const int16_t candidate = directions[i];
        const Pos site = (*doorSites)[candidate];
        // The longest possible corridor must stay inside the map.
        if (site.x != -1 && site.y != -1
            && isInMap(site.x + nbDirs[candidate][0] * 15, site.y + nbDirs[candidate][1] * 9)) {
            dir = candidate;
            break;
        }
    }
    if (dir == NO_DIRECTION) {
        return; // no room for a corridor: the room keeps its own door sites
    }

    const int16_t length = (dir == UP || dir == DOWN) ? rand_range(2, 9) : rand_range(5, 15);
    int16_t x = (*doorSites)[dir].x;
    int16_t y = (*doorSites)[dir].y;
    for (int16_t i = 0; i < length; i++) {
        if (isInMap(x, y)) {
            grid[x][y] = 1;
        }
        x += nbDirs[dir][0];
        y += nbDirs[dir][1];
    }
    x = std::clamp<int16_t>(x - nbDirs[dir][0], 0, MAP_WIDTH - 1);
    y = std::clamp<int16_t>(y - nbDirs[dir][1], 0, MAP_HEIGHT - 1);

    const bool allowObliqueHallwayExit = rand_percent(15);
    for (int16_t dir2 = 0; dir2 < 4; dir2++) {
        const int16_t newX = x + nbDirs[dir2][0];
        const int16_t newY = y + nbDirs[dir2][1];
        if ((dir2 != dir && !allowObliqueHallwayExit) || !isInMap(newX, newY) || grid[newX][newY]) {
            (*doorSites)[dir2] = Pos{-1, -1};
        } else {
            (*doorSites)[dir2] = Pos{newX, newY};
        }
    }
}

void insertRoomAt(Grid dungeonMap, Grid roomMap, int16_t roomToDungeonX, int16_t roomToDungeonY, int16_t xRoom,
                  int16_t yRoom) {
    dungeonMap[xRoom + roomToDungeonX][yRoom + roomToDungeonY] = 1;
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t newX = xRoom + nbDirs[dir][0];
        const int16_t newY = yRoom + nbDirs[dir][1];
        if (isInMap(newX, newY) && roomMap[newX][newY] && isInMap(newX + roomToDungeonX, newY + roomToDungeonY)
            && dungeonMap[newX + roomToDungeonX][newY + roomToDungeonY] == 0) {
            insertRoomAt(dungeonMap, roomMap, roomToDungeonX, roomToDungeonY, newX, newY);
        }
    }
}

bool roomFitsAt(Grid dungeonMap, Grid roomMap, int16_t roomToDungeonX, int16_t roomToDungeonY) {
    for (int16_t xRoom = 0; xRoom < MAP_WIDTH; xRoom++) {
        for (int16_t yRoom = 0; yRoom < MAP_HEIGHT; yRoom++) {
            if (!roomMap[xRoom][yRoom]) {
                continue;
            }
            const int16_t xDungeon = xRoom + roomToDungeonX;
            const int16_t yDungeon = yRoom + roomToDungeonY;
            for (int16_t i = xDungeon - 1; i <= xDungeon + 1; i++) {
                for (int16_t j = yDungeon - 1; j <= yDungeon + 1; j++) {
                    if (!isInMap(i, j) || dungeonMap[i][j] > 0) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

namespace {

// A room's cells grown by one in every direction, with their bounding box:
// the room fits at an offset exactly when the box stays in the map and none
// of these cells lands on a positive plan cell. Same answer as roomFitsAt,
// computed once per designed room instead of once per candidate door.
struct RoomHalo {
    std::vector<Pos> cells;
    int16_t minX = MAP_WIDTH, maxX = -1, minY = MAP_HEIGHT, maxY = -1;
};

void buildRoomHalo(Grid roomMap, RoomHalo *halo) {
    static bool mark[MAP_WIDTH + 2][MAP_HEIGHT + 2];
    for (auto &column : mark) {
        std::fill(std::begin(column), std::end(column), false);
    }
    halo->cells.clear();
    halo->minX = MAP_WIDTH;
    halo->maxX = -1;
    halo->minY = MAP_HEIGHT;
    halo->maxY = -1;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        // Most columns hold none of the room: one branch-free pass over the
        // column tells, and only columns with room cells are walked cell by cell.
        const int16_t *column = roomMap[x];
        int16_t anyRoomCell = 0;
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            anyRoomCell |= column[y];
        }
        if (!anyRoomCell) {
            continue;
        }
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (!column[y]) {
                continue;
            }
            for (int16_t i = x - 1; i <= x + 1; i++) {
                for (int16_t j = y - 1; j <= y + 1; j++) {
                    if (!mark[i + 1][j + 1]) {
                        mark[i + 1][j + 1] = true;
                        halo->cells.push_back(Pos{i, j});
                        halo->minX = std::min(halo->minX, i);
                        halo->maxX = std::max(halo->maxX, i);
                        halo->minY = std::min(halo->minY, j);
                        halo->maxY = std::max(halo->maxY, j);
                    }
                }
            }
        }
    }
}

bool roomHaloFitsAt(Grid dungeonMap, const RoomHalo &halo, int16_t dx, int16_t dy) {
    if (halo.cells.empty()) {
        return true;
    }
    if (halo.minX + dx < 0 || halo.maxX + dx >= MAP_WIDTH || halo.minY + dy < 0 || halo.maxY + dy >= MAP_HEIGHT) {
        return false;
    }
    for (const Pos &cell : halo.cells) {
        if (dungeonMap[cell.x + dx][cell.y + dy] > 0) {
            return false;
        }
    }
    return true;
}

} // namespace

void attachRooms(Grid grid, const DungeonProfile *theDP, int16_t attempts, int16_t maxRoomCount) {
    int16_t sCoord[MAP_WIDTH * MAP_HEIGHT];
    fillSequentialList(sCoord, MAP_WIDTH * MAP_HEIGHT);
    shuffleList(sCoord, MAP_WIDTH * MAP_HEIGHT);

    ScopedGrid roomMap;
    RoomHalo halo;
    DoorSites doorSites;
    // The plan's door sites in the shuffled order; the plan changes only when
    // a room is inserted, so the list is rebuilt only then. A cell's door
    // direction depends on the cell and its four neighbours alone, so after an
    // insertion only the cells within one of the changed area need it anew.
    struct PlanDoorSite {
        int16_t x, y;
        int8_t dir;
    };
    int8_t siteDirection[MAP_WIDTH][MAP_HEIGHT];
    auto findSiteDirections = [&](int16_t minX, int16_t maxX, int16_t minY, int16_t maxY) {
        for (int16_t x = std::max<int16_t>(minX, 0); x <= std::min<int16_t>(maxX, MAP_WIDTH - 1); x++) {
            for (int16_t y = std::max<int16_t>(minY, 0); y <= std::min<int16_t>(maxY, MAP_HEIGHT - 1); y++) {
                siteDirection[x][y] = directionOfDoorSite(grid, x, y);
            }
        }
    };
    // The shuffled cells as coordinates, worked out once rather than on every
    // rebuild of the list.
    PlanDoorSite shuffledCells[MAP_WIDTH * MAP_HEIGHT];
    for (int16_t i = 0; i < MAP_WIDTH * MAP_HEIGHT; i++) {
        shuffledCells[i] = PlanDoorSite{static_cast<int16_t>(sCoord[i] / MAP_HEIGHT),
                                        static_cast<int16_t>(sCoord[i] % MAP_HEIGHT), NO_DIRECTION};
    }
    // Every cell is written to the next free slot and kept only if it is a
    // door site: the same list in the same order, without a branch that the
    // processor cannot foresee.
    std::vector<PlanDoorSite> planSites(MAP_WIDTH * MAP_HEIGHT);
    size_t planSiteCount = 0;
    auto listPlanDoorSites = [&]() {
        planSiteCount = 0;
        for (const PlanDoorSite &cell : shuffledCells) {
            const int8_t dir = siteDirection[cell.x][cell.y];
            planSites[planSiteCount] = PlanDoorSite{cell.x, cell.y, dir};
            planSiteCount += (dir != NO_DIRECTION);
        }
    };
    findSiteDirections(0, MAP_WIDTH - 1, 0, MAP_HEIGHT - 1);
    listPlanDoorSites();

    int16_t roomsBuilt = 0;
    for (int16_t roomsAttempted = 0; roomsAttempted < attempts && roomsBuilt < maxRoomCount; roomsAttempted++) {
        fillGrid(roomMap, 0);
        // The last four attempts never grow corridors (and draw nothing for it).
        const bool attachHallway = roomsAttempted < attempts - 4 ? rand_percent(theDP->corridorChance) : false;
        designRandomRoom(roomMap, attachHallway, &doorSites, theDP->roomFrequencies);
        buildRoomHalo(roomMap, &halo);

        for (size_t siteIndex = 0; siteIndex < planSiteCount; siteIndex++) {
            const PlanDoorSite &planSite = planSites[siteIndex];
            const Pos site = doorSites[oppositeDirection(static_cast<Direction>(planSite.dir))];
            if (site.x == -1) {
                continue;
            }
            const int16_t dx = planSite.x - site.x;
            const int16_t dy = planSite.y - site.y;
            if (roomHaloFitsAt(grid, halo, dx, dy)) {
                insertRoomAt(grid, roomMap, dx, dy, site.x, site.y);
                grid[planSite.x][planSite.y] = 2; // the door
                roomsBuilt++;
                // The room and its door lie inside the halo's box.
                findSiteDirections(halo.minX + dx - 1, halo.maxX + dx + 1, halo.minY + dy - 1, halo.maxY + dy + 1);
                listPlanDoorSites();
                break;
            }
        }
    }
}

void carveDungeon(Grid grid) {
    DungeonProfile theDP = dungeonProfileCatalog[DP_ROOMS];
    adjustDungeonProfileForDepth(&theDP);
    DungeonProfile theFirstRoomDP = dungeonProfileCatalog[DP_FIRST_ROOM];
    adjustDungeonFirstRoomProfileForDepth(&theFirstRoomDP);

    designRandomRoom(grid, false, nullptr, theFirstRoomDP.roomFrequencies);
    attachRooms(grid, &theDP, 35, 35);
}

void redesignInterior(ByteGrid interior, int16_t originX, int16_t originY, int16_t theProfileIndex) {
    ScopedGrid grid;
    // Every exterior cell can leave at most one orphan, so the map's size bounds the list.
    std::vector<Pos> orphans;

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (interior[i][j]) {
                // Every room grows from the origin; the rest of the interior is free.
                grid[i][j] = (i == originX && j == originY) ? 1 : 0;
                continue;
            }
            if (cellIsPassableOrDoor(i, j)) {
                // The existing level counts as built, shielded by a film of -1s.
                grid[i][j] = 1;
                for (int16_t dir = 0; dir < 4; dir++) {
                    const int16_t newX = i + nbDirs[dir][0];
                    const int16_t newY = j + nbDirs[dir][1];
                    if (isInMap(newX, newY) && interior[newX][newY] && (newX != originX || newY != originY)) {
                        orphans.push_back(Pos{newX, newY});
                        grid[i][j] = -1; // the orphaned door is off limits
                        break;
                    }
                }
            } else {
                grid[i][j] = -1;
            }
        }
    }

    attachRooms(grid, &dungeonProfileCatalog[theProfileIndex], 40, 40);

    if (!orphans.empty()) {
        ScopedGrid pathingGrid;
        ScopedGrid costGrid;
        for (const Pos &orphan : orphans) {
            for (int16_t i = 0; i < MAP_WIDTH; i++) {
                for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                    if (interior[i][j]) {
                        pathingGrid[i][j] = grid[i][j] > 0 ? 0 : 30000;
                        costGrid[i][j] = 1;
                    } else {
                        pathingGrid[i][j] = 30000;
                        costGrid[i][j] = PDS_OBSTRUCTION;
                    }
                }
            }
            dijkstraScan(pathingGrid, costGrid, false);

            int16_t x = orphan.x;
            int16_t y = orphan.y;
            while (pathingGrid[x][y] > 0) {
                bool stepped = false;
                for (int16_t dir = 0; dir < 4; dir++) {
                    const int16_t newX = x + nbDirs[dir][0];
                    const int16_t newY = y + nbDirs[dir][1];
                    if (isInMap(newX, newY) && pathingGrid[newX][newY] < pathingGrid[x][y]) {
                        grid[x][y] = 1;
                        x = newX;
                        y = newY;
                        stepped = true;
                        break;
                    }
                }
                if (!stepped) {
                    break; // an orphan cut off from the new rooms: leave it rather than loop forever
                }
            }
        }
    }

    addLoops(grid, 10);

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (interior[i][j] && grid[i][j] >= 0) {
                pmap[i][j].layers[GAS_LAYER] = NOTHING;
                pmap[i][j].layers[SURFACE_LAYER] = NOTHING;
                if (grid[i][j] == 0) {
                    pmap[i][j].layers[DUNGEON_LAYER] = GRANITE;
                    interior[i][j] = 0;
                } else {
                    pmap[i][j].layers[DUNGEON_LAYER] = FLOOR;
                }
            }
        }
    }
}
