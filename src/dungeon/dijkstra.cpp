// The distance scanner. Dijkstra's algorithm with an intrusive list, sorted by
// distance, threaded through one fixed link per cell: no allocation and no
// heap, because the scanner runs several times a turn and hundreds of times
// while a level is built. One static map, dijkstraScan's, for cost maps where
// some step costs more than one; every call rebuilds all of its links. Maps
// whose every step costs one, which is every map calculateDistances makes,
// are scanned by a plain first-in first-out search instead.
#include "dungeon/dijkstra.h"

#include <algorithm>
#include <cstdint>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"

namespace {

constexpr int CELL_COUNT = MAP_WIDTH * MAP_HEIGHT;
constexpr int DISTANCE_VALUES = 1 << 16; // every signed 16-bit distance
constexpr int16_t NO_LINK = -1;
constexpr int16_t FRONT = CELL_COUNT;    // the list head's own link

// Links name each other by index, which keeps a map's links within the
// first-level cache.
struct PdsLink {
    int16_t distance;
    int16_t cost;
    int16_t left;  // the neighbour in the sorted list, or NO_LINK
    int16_t right;
};

// Cell (x, y) is links[x + MAP_WIDTH * y]; links[FRONT] is the list head
// `front`: the cells still to be processed follow its `right` in ascending
// distance. `runEnd` finds insertion points without walking the list: for
// each distance, 1 + the index of the last listed link of that distance, or 0
// when none is listed. It is all 0 whenever the list is empty, which is how
// every call leaves it.
struct PdsMap {
    bool eightWays;
    PdsLink links[CELL_COUNT + 1];
    uint16_t runEnd[DISTANCE_VALUES];
};

PdsMap scanMap; // dijkstraScan's

inline int16_t linkIndex(int x, int y) {
    return static_cast<int16_t>(x + MAP_WIDTH * y);
}

inline uint16_t &runEndOf(PdsMap *map, int16_t distance) {
    return map->runEnd[static_cast<uint16_t>(distance)];
}

// Takes a link out of the list (it may not be listed at all).
inline void unlink(PdsMap *map, int16_t index) {
    PdsLink *links = map->links;
    PdsLink &link = links[index];
    uint16_t &end = runEndOf(map, link.distance);
    if (end == index + 1) {
        const int16_t left = link.left;
        end = (left != NO_LINK && left != FRONT && links[left].distance == link.distance) ? left + 1 : 0;
    }
    if (link.left != NO_LINK) {
        links[link.left].right = link.right;
    }
    if (link.right != NO_LINK) {
        links[link.right].left = link.left;
    }
    link.left = NO_LINK;
    link.right = NO_LINK;
}

// Links `index` in right after `left`, which must keep the list sorted.
inline void linkAfter(PdsMap *map, int16_t left, int16_t index) {
    PdsLink *links = map->links;
    const int16_t right = links[left].right;
    links[index].left = left;
    links[index].right = right;
    links[left].right = index;
    if (right != NO_LINK) {
        links[right].left = index;
    }
    if (right == NO_LINK || links[right].distance != links[index].distance) {
        runEndOf(map, links[index].distance) = static_cast<uint16_t>(index + 1);
    }
}

// Links `index` in after the head being processed, before the first later
// entry whose distance is >= its own, without walking the list: the place is
// after the last listed link of smaller distance, and the runs of the
// distances from the head's up to the new one name it.
inline void insertAfterHead(PdsMap *map, int16_t head, int16_t index) {
    int16_t left = head;
    const int distance = map->links[index].distance;
    if (distance > map->links[head].distance) {
        for (int smaller = distance - 1;; smaller--) {
            const uint16_t end = runEndOf(map, static_cast<int16_t>(smaller));
            if (end != 0) {
                left = static_cast<int16_t>(end - 1);
                break;
            }
        }
    }
    linkAfter(map, left, index);
}

// Offers `neighbor` the path through `head`: when that is shorter, the
// neighbour takes it and is requeued after the head.
inline void relax(PdsMap *map, int16_t head, int headDistance, int16_t neighbor) {
    PdsLink *links = map->links;
    const int alternative = headDistance + links[neighbor].cost;
    if (alternative < links[neighbor].distance) {
        unlink(map, neighbor);
        links[neighbor].distance = static_cast<int16_t>(alternative);
        insertAfterHead(map, head, neighbor);
    }
}

// The neighbours of an interior head, in the order of nbDirs: up, down, left,
// right, then the diagonals, each refused when it would cut the corner of an
// obstruction; the corners of a diagonal are two of the cardinal neighbours.
inline void relaxInteriorNeighbors(PdsMap *map, int16_t head, int headDistance, bool eightWays) {
    const PdsLink *links = map->links;
    const int16_t up = static_cast<int16_t>(head - MAP_WIDTH);
    const int16_t down = static_cast<int16_t>(head + MAP_WIDTH);
    const int16_t left = static_cast<int16_t>(head - 1);
    const int16_t right = static_cast<int16_t>(head + 1);
    const int16_t costUp = links[up].cost;
    const int16_t costDown = links[down].cost;
    const int16_t costLeft = links[left].cost;
    const int16_t costRight = links[right].cost;
    if (costUp >= 0) {
        relax(map, head, headDistance, up);
    }
    if (costDown >= 0) {
        relax(map, head, headDistance, down);
    }
    if (costLeft >= 0) {
        relax(map, head, headDistance, left);
    }
    if (costRight >= 0) {
        relax(map, head, headDistance, right);
    }
    if (!eightWays) {
        return;
    }
    const bool openUp = costUp != PDS_OBSTRUCTION;
    const bool openDown = costDown != PDS_OBSTRUCTION;
    const bool openLeft = costLeft != PDS_OBSTRUCTION;
    const bool openRight = costRight != PDS_OBSTRUCTION;
    const int16_t diagonals[4] = {
        static_cast<int16_t>(up - 1), static_cast<int16_t>(down - 1), // up-left, down-left
        static_cast<int16_t>(up + 1), static_cast<int16_t>(down + 1), // up-right, down-right
    };
    const bool open[4] = {openLeft && openUp, openLeft && openDown, openRight && openUp, openRight && openDown};
    for (int i = 0; i < 4; i++) {
        if (open[i] && links[diagonals[i]].cost >= 0) {
            relax(map, head, headDistance, diagonals[i]);
        }
    }
}

void pdsUpdate(PdsMap *map) {
    PdsLink *links = map->links;

    int16_t head = links[FRONT].right;
    links[FRONT].right = NO_LINK;
    if (head != NO_LINK) {
        links[head].left = NO_LINK;
    }

    // Every head is an interior cell: the outer ring is an obstruction, so it
    // is neither listed nor entered.
    while (head != NO_LINK) {
        // A neighbour is never the head, so the head's distance holds.
        relaxInteriorNeighbors(map, head, links[head].distance, map->eightWays);

        const int16_t next = links[head].right;
        unlink(map, head);
        head = next;
    }
}

void pdsBatchInput(PdsMap *map, Grid distances, Grid costs, int16_t maxDistance, bool eightWays) {
    PdsLink *links = map->links;
    map->eightWays = eightWays;
    links[FRONT].left = NO_LINK;
    links[FRONT].right = NO_LINK;

    // The cells to list, gathered in scan order. Each would be inserted
    // before the first listed cell of equal or greater distance, so the list
    // holds them by ascending distance and, among equals, the later scanned
    // first: sorting by that key builds the same list without a quadratic
    // walk when many cells are seeded.
    static int16_t listed[CELL_COUNT];
    static uint32_t keys[CELL_COUNT];
    int listedCount = 0;

    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            PdsLink &link = links[linkIndex(x, y)];
            link.distance = distances[x][y];
            const bool ring = x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
            link.cost = ring ? PDS_OBSTRUCTION : costs[x][y];

            link.left = NO_LINK;
            link.right = NO_LINK;
            if (link.cost > 0 && link.distance < maxDistance) {
                listed[listedCount++] = linkIndex(x, y);
            }
        }
    }

    // Key: the distance (made unsigned), then the place in the scan counted
    // from the end, so that the later scanned of equals comes first.
    for (int i = 0; i < listedCount; i++) {
        const uint32_t distanceKey = static_cast<uint16_t>(links[listed[i]].distance) ^ 0x8000u;
        keys[i] = (distanceKey << 16) | static_cast<uint32_t>(listedCount - 1 - i);
    }
    std::sort(keys, keys + listedCount);

    int16_t left = FRONT;
    for (int i = 0; i < listedCount; i++) {
        const int16_t index = listed[listedCount - 1 - static_cast<int>(keys[i] & 0xFFFF)];
        links[left].right = index;
        links[index].left = left;
        if (i + 1 == listedCount || (keys[i + 1] >> 16) != (keys[i] >> 16)) {
            runEndOf(map, links[index].distance) = static_cast<uint16_t>(index + 1);
        }
        left = index;
    }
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

// What a scan whose every step costs one needs of the cost map, cell (x, y)
// at index x * MAP_HEIGHT + y; the outer ring is an obstruction.
struct UnitCostTerrain {
    bool enterable[CELL_COUNT];   // cost >= 0
    bool obstruction[CELL_COUNT]; // no diagonal step cuts its corner
    // A search's starting distances: PDS_UNREACHABLE where the cell can be
    // entered, NOT_ENTERABLE elsewhere. Each waypoint's search copies them
    // rather than working them out cell by cell again.
    int16_t unreached[CELL_COUNT];
};

// The distance the unit-cost searches hold for a cell that cannot be entered
// while they run: no offer is ever shorter, so one test of the distance
// refuses a wall and a cell already as close alike. Each search puts back
// what its callers see before it returns.
constexpr int16_t NOT_ENTERABLE = INT16_MIN;

// One step of both unit-cost searches: the cells are stored column after
// column, `columnStride` apart, and the head offers its neighbours its own
// distance plus one (no diagonal past an obstruction's corner).
inline void offerUnitStepNeighbours(int head, int columnStride, bool eightWays, const bool *obstruction,
                                    int16_t *distance, int16_t *queue, int &queueBack) {
    const int UP = -1, DOWN = 1, LEFT = -columnStride, RIGHT = columnStride;
    const int16_t offered = static_cast<int16_t>(distance[head] + 1);
    const auto offer = [&](int neighbor) {
        if (offered < distance[neighbor]) {
            distance[neighbor] = offered;
            queue[queueBack++] = static_cast<int16_t>(neighbor);
        }
    };
    offer(head + UP);
    offer(head + DOWN);
    offer(head + LEFT);
    offer(head + RIGHT);
    if (eightWays) {
        const bool openUp = !obstruction[head + UP];
        const bool openDown = !obstruction[head + DOWN];
        if (!obstruction[head + LEFT]) {
            if (openUp) {
                offer(head + LEFT + UP);
            }
            if (openDown) {
                offer(head + LEFT + DOWN);
            }
        }
        if (!obstruction[head + RIGHT]) {
            if (openUp) {
                offer(head + RIGHT + UP);
            }
            if (openDown) {
                offer(head + RIGHT + DOWN);
            }
        }
    }
}

// Reads the cost map; false when some cell that can be entered costs more
// than one or nothing. Walls and floors alternate at random, so this pass
// decides without branching on them.
bool readUnitCosts(Grid costMap, UnitCostTerrain *terrain) {
    bool everyStepCostsOne = true;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            const int index = x * MAP_HEIGHT + y;
            const bool ring = x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
            const int16_t cost = ring ? PDS_OBSTRUCTION : costMap[x][y];
            terrain->enterable[index] = cost >= 0;
            terrain->obstruction[index] = cost == PDS_OBSTRUCTION;
            terrain->unreached[index] = cost >= 0 ? PDS_UNREACHABLE : NOT_ENTERABLE;
            everyStepCostsOne &= (cost < 0) | (cost == 1);
        }
    }
    return everyStepCostsOne;
}

// dijkstraScan over terrain whose every step costs one (the waypoint maps,
// most scans of a level being built). A head of distance d offers its
// neighbours d + 1, and heads come in ascending distance, so the cells reached
// fall into a plain first-in first-out queue already in ascending order:
// merged with the seeded cells, sorted once, it stands in for the sorted list.
// Shortest distances are unique, so every cell ends where the list would
// leave it: the same seeds (interior cells of positive cost below
// PDS_UNREACHABLE), the same steps (into cells of cost >= 0, no diagonal past
// an obstruction's corner) and the same rule (take a strictly shorter path).
void unitCostScan(Grid distanceMap, const UnitCostTerrain &terrain, bool eightWays) {
    const bool *enterable = terrain.enterable;
    const bool *obstruction = terrain.obstruction;
    static int16_t distance[CELL_COUNT];
    static uint32_t seeds[CELL_COUNT]; // the distance (made unsigned) above the index
    static int16_t queue[CELL_COUNT]; // a cell is reached at most once: later heads are never closer

    int seedCount = 0;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            const int index = x * MAP_HEIGHT + y;
            const int16_t given = distanceMap[x][y];
            distance[index] = enterable[index] ? given : NOT_ENTERABLE;
            // Seeds are few: the distance is tested first.
            if (given < PDS_UNREACHABLE && enterable[index]) {
                const uint32_t distanceKey = static_cast<uint16_t>(given) ^ 0x8000u;
                seeds[seedCount++] = (distanceKey << 16) | static_cast<uint32_t>(index);
            }
        }
    }
    std::sort(seeds, seeds + seedCount);

    int nextSeed = 0;
    int queueFront = 0;
    int queueBack = 0;
    while (nextSeed < seedCount || queueFront < queueBack) {
        int head;
        if (queueFront == queueBack
            || (nextSeed < seedCount
                && static_cast<int16_t>((seeds[nextSeed] >> 16) ^ 0x8000u) <= distance[queue[queueFront]])) {
            head = static_cast<int>(seeds[nextSeed] & 0xFFFF);
            const int16_t seededDistance = static_cast<int16_t>((seeds[nextSeed] >> 16) ^ 0x8000u);
            nextSeed++;
            if (distance[head] != seededDistance) {
                continue; // reached by a shorter path: it is in the queue
            }
        } else {
            head = queue[queueFront++];
        }

        offerUnitStepNeighbours(head, MAP_HEIGHT, eightWays, obstruction, distance, queue, queueBack);
    }

    // A cell that cannot be entered keeps the distance it was given.
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            const int index = x * MAP_HEIGHT + y;
            if (enterable[index]) {
                distanceMap[x][y] = distance[index];
            }
        }
    }
}

// unitCostScan of a map that is unreachable but for one cell at distance
// zero: that cell is the only seed (when it can be entered), so the queue
// alone does the work, without reading the map or sorting seeds.
void unitCostScanFromOne(Grid distanceMap, const UnitCostTerrain &terrain, Pos source, bool eightWays) {
    static int16_t distance[CELL_COUNT];
    static int16_t queue[CELL_COUNT];
    std::copy(std::begin(terrain.unreached), std::end(terrain.unreached), distance);
    const int sourceIndex = source.x * MAP_HEIGHT + source.y;
    distance[sourceIndex] = 0;
    int queueFront = 0;
    int queueBack = 0;
    if (terrain.enterable[sourceIndex]) {
        queue[queueBack++] = static_cast<int16_t>(sourceIndex);
    }
    while (queueFront < queueBack) {
        const int head = queue[queueFront++];
        offerUnitStepNeighbours(head, MAP_HEIGHT, eightWays, terrain.obstruction, distance, queue, queueBack);
    }
    for (int x = 0; x < MAP_WIDTH; x++) {
        int16_t *column = distanceMap[x];
        const int16_t *reachedColumn = distance + x * MAP_HEIGHT;
        for (int y = 0; y < MAP_HEIGHT; y++) {
            const int16_t reached = reachedColumn[y];
            column[y] = reached == NOT_ENTERABLE ? PDS_UNREACHABLE : reached;
        }
    }
}

// dijkstraScan over a cost map where some step costs more than one.
void sortedListScan(Grid distanceMap, Grid costMap, bool useDiagonals) {
    pdsBatchInput(&scanMap, distanceMap, costMap, PDS_UNREACHABLE, useDiagonals);
    pdsBatchOutput(&scanMap, distanceMap);
}

// The cost map as the unit-cost search reads it, shared by both entry points.
UnitCostTerrain unitCostTerrain;

} // namespace

void dijkstraScan(Grid distanceMap, Grid costMap, bool useDiagonals) {
    if (readUnitCosts(costMap, &unitCostTerrain)) {
        unitCostScan(distanceMap, unitCostTerrain, useDiagonals);
    } else {
        sortedListScan(distanceMap, costMap, useDiagonals);
    }
}

void dijkstraScanFromEach(Grid distanceMaps[], const Pos sources[], int16_t count, Grid costMap, bool useDiagonals) {
    const bool everyStepCostsOne = readUnitCosts(costMap, &unitCostTerrain);
    for (int16_t i = 0; i < count; i++) {
        if (everyStepCostsOne) {
            unitCostScanFromOne(distanceMaps[i], unitCostTerrain, sources[i], useDiagonals);
        } else {
            fillGrid(distanceMaps[i], PDS_UNREACHABLE);
            distanceMaps[i][sources[i].x][sources[i].y] = 0;
            sortedListScan(distanceMaps[i], costMap, useDiagonals);
        }
    }
}

namespace {

// calculateDistances: travelCost gives every cell PDS_FORBIDDEN,
// PDS_OBSTRUCTION or 1, so every step costs one and a plain first-in
// first-out search from the destination does what the sorted list would. Unlike
// unitCostScan's terrain the outer ring can be entered, so the cells are laid
// out with a border of one cell that cannot be entered; a diagonal whose
// target lies in the map has both its corners in the map, so the border is
// never asked whether it obstructs. The sorted list ends with the shortest
// distance over the same steps (into cells of cost >= 0, no diagonal past an
// obstruction's corner), which is unique, so the two agree cell for cell. The
// destination is seeded whatever its own cost, as pdsSetDistance seeds it, and
// only when it is an interior cell.
constexpr int BORDERED_HEIGHT = MAP_HEIGHT + 2;
constexpr int BORDERED_CELLS = (MAP_WIDTH + 2) * BORDERED_HEIGHT;

void unitCostDistancesFrom(Grid distances, const int16_t costs[MAP_WIDTH][MAP_HEIGHT], int16_t destinationX,
                           int16_t destinationY, bool eightWays) {
    static bool obstruction[BORDERED_CELLS];
    static int16_t distance[BORDERED_CELLS];
    static int16_t queue[BORDERED_CELLS]; // a cell is reached at most once: later heads are never closer
    const auto bordered = [](int x, int y) { return (x + 1) * BORDERED_HEIGHT + y + 1; };

    // The border is never entered, nor asked whether it obstructs.
    std::fill(std::begin(obstruction), std::end(obstruction), false);
    std::fill(std::begin(distance), std::end(distance), NOT_ENTERABLE);
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            distance[bordered(x, y)] = costs[x][y] >= 0 ? PDS_UNREACHABLE : NOT_ENTERABLE;
            obstruction[bordered(x, y)] = costs[x][y] == PDS_OBSTRUCTION;
        }
    }

    int queueFront = 0;
    int queueBack = 0;
    if (destinationX > 0 && destinationY > 0 && destinationX < MAP_WIDTH - 1 && destinationY < MAP_HEIGHT - 1) {
        distance[bordered(destinationX, destinationY)] = 0;
        queue[queueBack++] = static_cast<int16_t>(bordered(destinationX, destinationY));
    }
    while (queueFront < queueBack) {
        const int head = queue[queueFront++];
        offerUnitStepNeighbours(head, BORDERED_HEIGHT, eightWays, obstruction, distance, queue, queueBack);
    }

    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            const int16_t reached = distance[bordered(x, y)];
            distances[x][y] = reached == NOT_ENTERABLE ? PDS_UNREACHABLE : reached;
        }
    }
}

} // namespace

void calculateDistances(Grid distances, int16_t destinationX, int16_t destinationY, uint32_t blockingTerrainFlags,
                        Creature *traveler, bool canUseSecretDoors, bool eightWays) {
    static int16_t costs[MAP_WIDTH][MAP_HEIGHT];
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            costs[x][y] = travelCost(x, y, blockingTerrainFlags, traveler, canUseSecretDoors);
        }
    }
    unitCostDistancesFrom(distances, costs, destinationX, destinationY, eightWays);
}

int16_t pathingDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint32_t blockingTerrainFlags) {
    ScopedGrid distances;
    calculateDistances(distances, x2, y2, blockingTerrainFlags, nullptr, true, true);
    return distances[x1][y1];
}
