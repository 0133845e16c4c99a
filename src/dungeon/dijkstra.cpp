// The distance scanner. Dijkstra's algorithm with an intrusive list, sorted by
// distance, threaded through one fixed link per cell: no allocation and no
// heap, because the scanner runs several times a turn and hundreds of times
// while a level is built. Two static maps, one for dijkstraScan and one for
// calculateDistances; every call rebuilds all of a map's links.
#include "dungeon/dijkstra.h"

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"

namespace {

constexpr int CELL_COUNT = MAP_WIDTH * MAP_HEIGHT;

struct PdsLink {
    int16_t distance;
    int16_t cost;
    PdsLink *left;
    PdsLink *right;
};

// Cell (x, y) is links[x + MAP_WIDTH * y]. `front` is the list head: the
// cells still to be processed follow its `right` in ascending distance.
struct PdsMap {
    bool eightWays;
    PdsLink front;
    PdsLink links[CELL_COUNT];
};

PdsMap scanMap;     // dijkstraScan's
PdsMap distanceMap; // calculateDistances'

inline int linkIndex(int x, int y) {
    return x + MAP_WIDTH * y;
}

inline void unlink(PdsLink *link) {
    if (link->left) {
        link->left->right = link->right;
    }
    if (link->right) {
        link->right->left = link->left;
    }
    link->left = nullptr;
    link->right = nullptr;
}

// Links `link` in after `after`, before the first later entry whose distance
// is >= its own (at the end when there is none).
inline void insertAfter(PdsLink *after, PdsLink *link) {
    PdsLink *left = after;
    PdsLink *right = after->right;
    while (right && right->distance < link->distance) {
        left = right;
        right = right->right;
    }
    link->left = left;
    link->right = right;
    left->right = link;
    if (right) {
        right->left = link;
    }
}

void pdsUpdate(PdsMap *map) {
    const int directionCount = map->eightWays ? 8 : 4;
    PdsLink *head = map->front.right;
    map->front.right = nullptr;
    if (head) {
        head->left = nullptr;
    }

    while (head != nullptr) {
        const int index = static_cast<int>(head - map->links);
        const int x = index % MAP_WIDTH;
        const int y = index / MAP_WIDTH;
        for (int dir = 0; dir < directionCount; dir++) {
            const int newX = x + nbDirs[dir][0];
            const int newY = y + nbDirs[dir][1];
            if (newX < 0 || newX >= MAP_WIDTH || newY < 0 || newY >= MAP_HEIGHT) {
                continue;
            }
            PdsLink *neighbor = &map->links[linkIndex(newX, newY)];
            if (neighbor->cost < 0) {
                continue;
            }
            // A diagonal step may not cut the corner of an obstruction.
            if (dir >= 4
                && (map->links[linkIndex(newX, y)].cost == PDS_OBSTRUCTION
                    || map->links[linkIndex(x, newY)].cost == PDS_OBSTRUCTION)) {
                continue;
            }
            const int alternative = head->distance + neighbor->cost;
            if (alternative < neighbor->distance) {
                neighbor->distance = static_cast<int16_t>(alternative);
                unlink(neighbor);
                insertAfter(head, neighbor);
            }
        }

        PdsLink *next = head->right;
        unlink(head);
        head = next;
    }
}

void pdsBatchInput(PdsMap *map, Grid distances, Grid costs, int16_t maxDistance, bool eightWays) {
    map->eightWays = eightWays;
    map->front.left = nullptr;
    map->front.right = nullptr;

    // Cells come mostly in ascending distance, so insertion resumes after the
    // previous insertion when that one is smaller: the place found is the one
    // a search from the front would find.
    PdsLink *left = &map->front;
    PdsLink *right = nullptr;

    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            PdsLink *link = &map->links[linkIndex(x, y)];

            if (distances) {
                link->distance = distances[x][y];
            } else if (costs) {
                link->distance = maxDistance;
            }

            if (x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1) {
                link->cost = PDS_OBSTRUCTION;
            } else if (costs) {
                link->cost = costs[x][y];
            } else if (cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) && cellHasTerrainFlag(x, y, T_BLOCKS_DIAGONAL)) {
                link->cost = PDS_OBSTRUCTION;
            } else {
                link->cost = PDS_FORBIDDEN;
            }

            if (link->cost > 0 && link->distance < maxDistance) {
                if (left == &map->front || left->distance >= link->distance) {
                    left = &map->front;
                    right = map->front.right;
                }
                while (right != nullptr && right->distance < link->distance) {
                    left = right;
                    right = right->right;
                }
                link->right = right;
                link->left = left;
                left->right = link;
                if (right != nullptr) {
                    right->left = link;
                }
                left = link;
            } else {
                link->right = nullptr;
                link->left = nullptr;
            }
        }
    }
}

// Lowers the distance of an interior cell and requeues it from the front.
void pdsSetDistance(PdsMap *map, int16_t x, int16_t y, int16_t distance) {
    if (x <= 0 || y <= 0 || x >= MAP_WIDTH - 1 || y >= MAP_HEIGHT - 1) {
        return;
    }
    PdsLink *link = &map->links[linkIndex(x, y)];
    if (distance >= link->distance) {
        return;
    }
    link->distance = distance;
    unlink(link);
    insertAfter(&map->front, link);
}

void pdsBatchOutput(PdsMap *map, Grid distances) {
    pdsUpdate(map);
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            distances[x][y] = map->links[linkIndex(x, y)].distance;
        }
    }
}

// The price a traveler pays to enter a cell, for calculateDistances.
int16_t travelCost(int16_t x, int16_t y, uint32_t blockingTerrainFlags, Creature *traveler, bool canUseSecretDoors) {
    const uint32_t cellFlags = pmap[x][y].flags;
    const uint32_t terrain = terrainFlagsAt(x, y);
    const int16_t wallCost = (terrain & T_BLOCKS_DIAGONAL) ? PDS_OBSTRUCTION : PDS_FORBIDDEN;

    if (cellFlags & (HAS_MONSTER | HAS_PLAYER)) {
        // Nothing walks through a fixture that can neither be harmed nor moved.
        const Creature *standing = monsterAtLoc(x, y);
        if (standing != nullptr
            && (standing->info.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_WEAPONS))
            && (standing->info.flags & (BEHAVIOR_IMMOBILE | BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED))) {
            return PDS_FORBIDDEN;
        }
    }
    if (canUseSecretDoors && (terrain & T_BLOCKS_MOVEMENT) && (mechFlagsAt(x, y) & TM_SECRET)) {
        return (discoveredTerrainFlagsAtLoc(x, y) & T_BLOCKS_MOVEMENT) ? wallCost : 1;
    }
    if (terrain & T_BLOCKS_MOVEMENT) {
        return wallCost;
    }
    if (traveler != nullptr) {
        if (traveler == &player && !(cellFlags & (DISCOVERED | MAGIC_MAPPED))) {
            return wallCost;
        }
        if (monsterAvoids(traveler, x, y)) {
            return PDS_FORBIDDEN;
        }
    }
    return (terrain & blockingTerrainFlags) ? PDS_FORBIDDEN : 1;
}

} // namespace

void dijkstraScan(Grid distanceMap, Grid costMap, bool useDiagonals) {
    pdsBatchInput(&scanMap, distanceMap, costMap, PDS_UNREACHABLE, useDiagonals);
    pdsBatchOutput(&scanMap, distanceMap);
}

void calculateDistances(Grid distances, int16_t destinationX, int16_t destinationY, uint32_t blockingTerrainFlags,
                        Creature *traveler, bool canUseSecretDoors, bool eightWays) {
    PdsMap *map = &distanceMap;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            map->links[linkIndex(x, y)].cost = travelCost(x, y, blockingTerrainFlags, traveler, canUseSecretDoors);
        }
    }

    map->eightWays = eightWays;
    map->front.left = nullptr;
    map->front.right = nullptr;
    for (PdsLink &link : map->links) {
        link.distance = PDS_UNREACHABLE;
        link.left = nullptr;
        link.right = nullptr;
    }

    pdsSetDistance(map, destinationX, destinationY, 0);
    pdsBatchOutput(map, distances);
}

int16_t pathingDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint32_t blockingTerrainFlags) {
    ScopedGrid distances;
    calculateDistances(distances, x2, y2, blockingTerrainFlags, nullptr, true, true);
    return distances[x1][y1];
}
