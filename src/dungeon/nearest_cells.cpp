// The nearest qualifying cells by walking, one distance at a time. The walk is
// the unit-cost scan of getQualifyingPathLocNear (diagonal steps, none past the
// corner of an obstruction, the origin always enterable, the outer ring never)
// cut short: shortest distances are unique, so the cells of each distance come
// out the same whatever the order of the walk, and the choice among the
// nearest, made in scan order, is the one the whole map's scan would give.
#include "dungeon/nearest_cells.h"

#include <algorithm>

#include "core/random.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

namespace {

constexpr int CELLS = NearestCellSearch::CELLS;

bool onOuterRing(int index) {
    const int x = index / MAP_HEIGHT;
    const int y = index % MAP_HEIGHT;
    return x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
}

uint32_t flagsOf(NearestCellSearch *search, int index) {
    if (!search->terrainRead[index]) {
        search->terrainRead[index] = 1;
        search->terrainFlags[index] =
            terrainFlagsAt(static_cast<int16_t>(index / MAP_HEIGHT), static_cast<int16_t>(index % MAP_HEIGHT));
    }
    return search->terrainFlags[index];
}

bool isOrigin(const NearestCellSearch *search, int index) {
    return index == search->originX * MAP_HEIGHT + search->originY;
}

// The scan's cost map: PDS_FORBIDDEN for blocking terrain, PDS_OBSTRUCTION for
// terrain that blocks diagonals when the blocking terrain obstructs, 1 for the
// origin whatever it holds; the outer ring is an obstruction.
bool enterable(NearestCellSearch *search, int index) {
    if (onOuterRing(index)) {
        return false;
    }
    if (isOrigin(search, index)) {
        return true;
    }
    const uint32_t flags = flagsOf(search, index);
    return !(flags & search->blockingTerrainFlags) && !(search->obstructs && (flags & T_BLOCKS_DIAGONAL));
}

bool obstruction(NearestCellSearch *search, int index) {
    if (onOuterRing(index)) {
        return true;
    }
    if (isOrigin(search, index)) {
        return false;
    }
    return search->obstructs && (flagsOf(search, index) & T_BLOCKS_DIAGONAL);
}

void reach(NearestCellSearch *search, int index, int16_t distance) {
    if (search->distance[index] == 0 && enterable(search, index)) {
        search->distance[index] = distance;
        search->queue[search->queueBack++] = static_cast<int16_t>(index);
    }
}

// Every cell one step farther than the run now offered.
void walkOneStepFarther(NearestCellSearch *search) {
    const int UP = -1, DOWN = 1, LEFT = -MAP_HEIGHT, RIGHT = MAP_HEIGHT;
    for (int i = search->levelBegin; i < search->levelEnd; i++) {
        const int head = search->queue[i];
        if (onOuterRing(head)) {
            continue; // only the origin can be there, and the scan never lists it
        }
        const auto offered = static_cast<int16_t>(search->distance[head] + 1);
        reach(search, head + UP, offered);
        reach(search, head + DOWN, offered);
        reach(search, head + LEFT, offered);
        reach(search, head + RIGHT, offered);
        const bool openUp = !obstruction(search, head + UP);
        const bool openDown = !obstruction(search, head + DOWN);
        if (!obstruction(search, head + LEFT)) {
            if (openUp) {
                reach(search, head + LEFT + UP, offered);
            }
            if (openDown) {
                reach(search, head + LEFT + DOWN, offered);
            }
        }
        if (!obstruction(search, head + RIGHT)) {
            if (openUp) {
                reach(search, head + RIGHT + UP, offered);
            }
            if (openDown) {
                reach(search, head + RIGHT + DOWN, offered);
            }
        }
    }
    search->levelBegin = search->levelEnd;
    search->levelEnd = search->queueBack;
    search->candidateCount = -1;
}

// The cells of the run now offered that qualify, as the scan's grid would
// keep them: free of forbidden terrain and cell flags, and off hallways
// unless they are allowed.
void listCandidates(NearestCellSearch *search) {
    search->candidateCount = 0;
    for (int i = search->levelBegin; i < search->levelEnd; i++) {
        const int index = search->queue[i];
        const auto x = static_cast<int16_t>(index / MAP_HEIGHT);
        const auto y = static_cast<int16_t>(index % MAP_HEIGHT);
        if ((flagsOf(search, index) & search->forbiddenTerrainFlags) || (pmap[x][y].flags & search->forbiddenMapFlags)) {
            continue;
        }
        if (!search->hallwaysAllowed) {
            const int16_t arcs = passableArcCount(x, y);
            if (arcs >= 2 && arcs <= 10) {
                continue;
            }
        }
        search->candidates[search->candidateCount++] = static_cast<int16_t>(index);
    }
    std::sort(search->candidates, search->candidates + search->candidateCount);
}

} // namespace

void startNearestCellSearch(NearestCellSearch *search, int16_t x, int16_t y, bool hallwaysAllowed,
                            uint32_t blockingTerrainFlags, uint32_t forbiddenTerrainFlags,
                            uint32_t forbiddenMapFlags) {
    search->originX = x;
    search->originY = y;
    search->hallwaysAllowed = hallwaysAllowed;
    search->blockingTerrainFlags = blockingTerrainFlags;
    search->forbiddenTerrainFlags = forbiddenTerrainFlags;
    search->forbiddenMapFlags = forbiddenMapFlags;
    search->obstructs = blockingTerrainFlags & (T_BLOCKS_MOVEMENT | T_BLOCKS_DIAGONAL);
    std::fill(std::begin(search->distance), std::end(search->distance), int16_t{0});
    std::fill(std::begin(search->terrainRead), std::end(search->terrainRead), int8_t{0});
    const int origin = x * MAP_HEIGHT + y;
    search->distance[origin] = 1;
    search->queue[0] = static_cast<int16_t>(origin);
    search->queueBack = 1;
    search->levelBegin = 0;
    search->levelEnd = 1;
    search->candidateCount = -1;
}

bool nearestQualifyingCell(NearestCellSearch *search, int16_t *x, int16_t *y) {
    if (qualifiesWhereItIs(search->originX, search->originY, search->hallwaysAllowed, search->blockingTerrainFlags,
                           0, search->forbiddenTerrainFlags, search->forbiddenMapFlags)) {
        *x = search->originX;
        *y = search->originY;
        return true;
    }
    for (;;) {
        if (search->candidateCount < 0) {
            listCandidates(search);
        }
        if (search->candidateCount > 0) {
            const int index = search->candidates[rand_range(0, search->candidateCount - 1)];
            *x = static_cast<int16_t>(index / MAP_HEIGHT);
            *y = static_cast<int16_t>(index % MAP_HEIGHT);
            return true;
        }
        if (search->levelBegin == search->levelEnd) {
            break; // the walk reached everything it can
        }
        walkOneStepFarther(search);
    }
    Pos loc = {-1, -1};
    const bool found = getQualifyingLocNear(&loc, search->originX, search->originY, search->hallwaysAllowed, nullptr,
                                            search->blockingTerrainFlags | search->forbiddenTerrainFlags,
                                            search->forbiddenMapFlags, false, false);
    *x = loc.x;
    *y = loc.y;
    return found;
}

void strikeOffNearestCell(NearestCellSearch *search, int16_t x, int16_t y) {
    if (search->candidateCount <= 0) {
        return;
    }
    const auto index = static_cast<int16_t>(x * MAP_HEIGHT + y);
    int16_t *end = search->candidates + search->candidateCount;
    int16_t *found = std::find(search->candidates, end, index);
    if (found != end) {
        std::copy(found + 1, end, found);
        search->candidateCount--;
    }
}
