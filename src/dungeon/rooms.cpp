// The room designers, door sites and the choice of a random room. Every room
// is drawn near the middle of the 79 x 29 scratch grid so that any part of it
// can be moved onto the plan.
#include "dungeon/rooms.h"

#include <algorithm>
#include <vector>

#include "core/random.h"
#include "dungeon/map.h"

void designCrossRoom(Grid grid) {
    fillGrid(grid, 0);
    const int16_t roomWidth = rand_range(3, 12);
    const int16_t roomX = rand_range(std::max(0, 40 - roomWidth), 39);
    const int16_t roomWidth2 = rand_range(4, 20);
    const int16_t shift1 = rand_range(0, 2);
    const int16_t shift2 = rand_range(0, 2);
    const int16_t roomHeight = rand_range(3, 7);
    const int16_t roomHeight2 = rand_range(2, 5);
    const int16_t shift3 = rand_range(0, 2);
    const int16_t shift4 = rand_range(0, 1);

    const int16_t roomX2 = roomX + roomWidth / 2 + shift1 + shift2 - 8 - roomWidth2 / 2;
    const int16_t roomY = 19 - roomHeight;
    const int16_t roomY2 = 19 - roomHeight2 - (shift3 + shift4);

    drawRectangleOnGrid(grid, roomX - 5, roomY, roomWidth, roomHeight, 1);
    drawRectangleOnGrid(grid, roomX2, roomY2, roomWidth2, roomHeight2, 1);
}

void designSymmetricalCrossRoom(Grid grid) {
    fillGrid(grid, 0);
    const int16_t majorWidth = rand_range(4, 8);
    const int16_t majorHeight = rand_range(4, 5);
    int16_t minorWidth = rand_range(3, 4);
    if (majorHeight % 2 == 0) {
        minorWidth -= 1;
    }
    const int16_t minorHeight = 2 + majorWidth % 2;

    drawRectangleOnGrid(grid, (MAP_WIDTH - majorWidth) / 2, 13, majorWidth, minorHeight, 1);
    drawRectangleOnGrid(grid, (MAP_WIDTH - minorWidth) / 2, (MAP_HEIGHT - majorHeight) / 2, minorWidth,
                        majorHeight, 1);
}

void designSmallRoom(Grid grid) {
    fillGrid(grid, 0);
    const int16_t width = rand_range(3, 6);
    const int16_t height = rand_range(2, 4);
    drawRectangleOnGrid(grid, (MAP_WIDTH - width) / 2, (MAP_HEIGHT - height) / 2, width, height, 1);
}

void designCircularRoom(Grid grid) {
    fillGrid(grid, 0);
    int16_t radius;
    if (rand_percent(5)) {
        radius = rand_range(4, 10);
    } else {
        radius = rand_range(2, 4);
    }
    drawCircleOnGrid(grid, MAP_WIDTH / 2, MAP_HEIGHT / 2, radius, 1);
    if (radius > 6 && rand_percent(50)) {
        drawCircleOnGrid(grid, MAP_WIDTH / 2, MAP_HEIGHT / 2, rand_range(3, radius - 3), 0);
    }
}

void designChunkyRoom(Grid grid) {
    fillGrid(grid, 0);
    const int16_t chunkCount = rand_range(2, 8);
    int16_t minX = MAP_WIDTH / 2 - 3;
    int16_t maxX = MAP_WIDTH / 2 + 3;
    int16_t minY = MAP_HEIGHT / 2 - 3;
    int16_t maxY = MAP_HEIGHT / 2 + 3;
    drawCircleOnGrid(grid, MAP_WIDTH / 2, MAP_HEIGHT / 2, 2, 1);

    for (int16_t i = 0; i < chunkCount;) {
        const int16_t x = rand_range(minX, maxX);
        const int16_t y = rand_range(minY, maxY);
        if (grid[x][y]) {
            drawCircleOnGrid(grid, x, y, 2, 1);
            i++;
            minX = std::max<int16_t>(1, std::min<int16_t>(x - 3, minX));
            maxX = std::min<int16_t>(MAP_WIDTH - 2, std::max<int16_t>(x + 3, maxX));
            minY = std::max<int16_t>(1, std::min<int16_t>(y - 3, minY));
            maxY = std::min<int16_t>(MAP_HEIGHT - 2, std::max<int16_t>(y + 3, maxY));
        }
    }
}

void designCavern(Grid grid, int16_t minWidth, int16_t maxWidth, int16_t minHeight, int16_t maxHeight) {
    ScopedGrid blobGrid;
    int16_t blobMinX, blobMinY, blobWidth, blobHeight;

    fillGrid(grid, 0);
    fillGrid(blobGrid, 0);
    createBlobOnGrid(blobGrid, &blobMinX, &blobMinY, &blobWidth, &blobHeight, 5, minWidth, minHeight, maxWidth,
                     maxHeight, 55, "ffffffttt", "ffffttttt");

    // Insert from the first blob cell in scan order, centring the bounding box.
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (blobGrid[i][j]) {
                insertRoomAt(grid, blobGrid, (MAP_WIDTH - blobWidth) / 2 - blobMinX,
                             (MAP_HEIGHT - blobHeight) / 2 - blobMinY, i, j);
                return;
            }
        }
    }
}

void designEntranceRoom(Grid grid) {
    fillGrid(grid, 0);
    // A hall at the bottom centre: a tall block and a wide one under it.
    drawRectangleOnGrid(grid, 34, 17, 8, 10, 1);
    drawRectangleOnGrid(grid, 28, 22, 20, 5, 1);
}

int8_t directionOfDoorSite(Grid grid, int16_t x, int16_t y) {
    if (grid[x][y]) {
        return NO_DIRECTION;
    }
    int8_t solutionDir = NO_DIRECTION;
    for (int8_t dir = 0; dir < 4; dir++) {
        const int16_t newX = x + nbDirs[dir][0];
        const int16_t newY = y + nbDirs[dir][1];
        const int16_t oppX = x - nbDirs[dir][0];
        const int16_t oppY = y - nbDirs[dir][1];
        if (isInMap(oppX, oppY) && isInMap(newX, newY) && grid[oppX][oppY] == 1) {
            if (solutionDir != NO_DIRECTION) {
                return NO_DIRECTION; // floor on two sides: no door site
            }
            solutionDir = dir;
        }
    }
    return solutionDir;
}

void chooseRandomDoorSites(Grid roomMap, DoorSites *doorSites) {
    ScopedGrid grid;
    copyGrid(grid, roomMap);

    // A door site touches the room, so only the room's box grown by one can
    // hold one; the scan keeps its order within it.
    int16_t minX = MAP_WIDTH, maxX = -1, minY = MAP_HEIGHT, maxY = -1;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (roomMap[i][j]) {
                minX = std::min(minX, i);
                maxX = std::max(maxX, i);
                minY = std::min(minY, j);
                maxY = std::max(maxY, j);
            }
        }
    }
    minX = std::max<int16_t>(0, minX - 1);
    maxX = std::min<int16_t>(MAP_WIDTH - 1, maxX + 1);
    minY = std::max<int16_t>(0, minY - 1);
    maxY = std::min<int16_t>(MAP_HEIGHT - 1, maxY + 1);

    for (int16_t i = minX; i <= maxX; i++) {
        for (int16_t j = minY; j <= maxY; j++) {
            if (grid[i][j]) {
                continue;
            }
            const int8_t dir = directionOfDoorSite(roomMap, i, j);
            if (dir == NO_DIRECTION) {
                continue;
            }
            // The door must look out over ten clear cells (or the map's edge).
            int16_t newX = i + nbDirs[dir][0];
            int16_t newY = j + nbDirs[dir][1];
            bool doorSiteFailed = false;
            for (int16_t k = 0; k < 10 && isInMap(newX, newY) && !doorSiteFailed; k++) {
                if (grid[newX][newY]) {
                    doorSiteFailed = true;
                }
                newX += nbDirs[dir][0];
                newY += nbDirs[dir][1];
            }
            if (!doorSiteFailed) {
                grid[i][j] = dir + 2;
            }
        }
    }

    // Each direction's site is drawn as randomLocationInGrid draws it (one draw
    // among the cells of that mark, in scan order; none when there is none),
    // from the box alone: every nonzero cell, and so every mark, lies in it.
    std::vector<Pos> marked[4];
    for (int16_t i = minX; i <= maxX; i++) {
        for (int16_t j = minY; j <= maxY; j++) {
            if (grid[i][j] >= 2 && grid[i][j] <= 5) {
                marked[grid[i][j] - 2].push_back(Pos{i, j});
            }
        }
    }
    for (int8_t dir = 0; dir < 4; dir++) {
        const int16_t count = static_cast<int16_t>(marked[dir].size());
        (*doorSites)[dir] = count > 0 ? marked[dir][rand_range(0, count - 1)] : Pos{-1, -1};
    }
}

void designRandomRoom(Grid grid, bool attachHallway, DoorSites *doorSites,
                      const int16_t roomTypeFrequencies[ROOM_TYPE_COUNT]) {
    int16_t sum = 0;
    for (int16_t i = 0; i < ROOM_TYPE_COUNT; i++) {
        sum += roomTypeFrequencies[i];
    }
    int16_t randIndex = rand_range(0, sum - 1);
    int16_t roomType = 0;
    for (roomType = 0; roomType < ROOM_TYPE_COUNT; roomType++) {
        if (randIndex < roomTypeFrequencies[roomType]) {
            break;
        }
        randIndex -= roomTypeFrequencies[roomType];
    }

    switch (roomType) {
    case ROOM_CROSS:
        designCrossRoom(grid);
        break;
    case ROOM_SYMMETRICAL_CROSS:
        designSymmetricalCrossRoom(grid);
        break;
    case ROOM_SMALL:
        designSmallRoom(grid);
        break;
    case ROOM_CIRCULAR:
        designCircularRoom(grid);
        break;
    case ROOM_CHUNKY:
        designChunkyRoom(grid);
        break;
    case ROOM_CAVE:
        switch (rand_range(0, 2)) {
        case 0:
            designCavern(grid, 3, 12, 4, 8);     // compact
            break;
        case 1:
            designCavern(grid, 3, 12, 15, 27);   // tall and narrow
            break;
        default:
            designCavern(grid, 20, 27, 4, 8);    // wide and low
            break;
        }
        break;
    case ROOM_CAVERN:
        designCavern(grid, 50, MAP_WIDTH - 2, 20, MAP_HEIGHT - 2);
        break;
    case ROOM_ENTRANCE:
        designEntranceRoom(grid);
        break;
    default:
        fillGrid(grid, 0); // all weights zero: no room
        break;
    }

    if (doorSites) {
        chooseRandomDoorSites(grid, doorSites);
        if (attachHallway) {
            rand_range(0, 3); // a direction once drawn here; the draw keeps the sequence
            attachHallwayTo(grid, doorSites);
        }
    }
}
