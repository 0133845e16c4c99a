// Map analysis for machine placement: the loops of the level (cells that
// circle some enclosed obstacle), its chokepoints, and the choke map, whose
// value at a cell is the size of the smallest dead-end region it lies in,
// with the gate sites that close such regions off.
#include "dungeon/machine_building.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dungeon/grid.h"
#include "dungeon/lakes.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"

namespace {

constexpr int16_t CHOKE_UNREACHED = 30000;
constexpr int16_t AREA_MACHINE_CELL_WEIGHT = 10000;
constexpr int16_t REGION_COUNT_CAP = 10000;

// Passable for the analysis: free of pathing blockers, or a secret door.
bool analysisPassable(int16_t x, int16_t y) {
    return !cellHasTerrainFlag(x, y, T_PATH_BLOCKERS) || cellHasTMFlag(x, y, TM_SECRET);
}

bool inLoopSet(int16_t x, int16_t y) {
    return isInMap(x, y) && (pmap[x][y].flags & IN_LOOP);
}

} // namespace

namespace {

// Whether a loop cell whose neighbours in the set (bit d for cDirs[d]) are
// `mask` leaves the set: its neighbours in the set form one unbroken run,
// counted around the cell from a neighbour outside it, of at most four.
// Surrounded by the set, or with none of it around, the cell stays.
constexpr bool leavesLoopSet(unsigned mask) {
    int startDir = -1;
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        if (!(mask & (1u << dir))) {
            startDir = dir;
            break;
        }
    }
    if (startDir < 0) {
        return false;
    }
    int runCount = 0;
    int longestRun = 0;
    int currentRun = 0;
    bool inRun = false;
    for (int step = 0; step < DIRECTION_COUNT; step++) {
        const int dir = (startDir + step) % DIRECTION_COUNT;
        if (mask & (1u << dir)) {
            if (!inRun) {
                runCount++;
                inRun = true;
                currentRun = 0;
            }
            currentRun++;
            longestRun = std::max(longestRun, currentRun);
        } else {
            inRun = false;
        }
    }
    return runCount == 1 && longestRun <= 4;
}

// leavesLoopSet for every set of neighbours, worked out once.
constexpr std::array<bool, 256> LEAVES_LOOP_SET = [] {
    std::array<bool, 256> table{};
    for (unsigned mask = 0; mask < 256; mask++) {
        table[mask] = leavesLoopSet(mask);
    }
    return table;
}();

} // namespace

bool checkLoopiness(int16_t x, int16_t y) {
    if (!(pmap[x][y].flags & IN_LOOP)) {
        return false;
    }
    unsigned mask = 0;
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        mask |= inLoopSet(x + cDirs[dir][0], y + cDirs[dir][1]) ? 1u << dir : 0u;
    }
    if (!LEAVES_LOOP_SET[mask]) {
        return false;
    }
    pmap[x][y].flags &= ~IN_LOOP;
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t nx = x + cDirs[dir][0];
        const int16_t ny = y + cDirs[dir][1];
        if (isInMap(nx, ny)) {
            checkLoopiness(nx, ny);
        }
    }
    return true;
}

void auditLoop(int16_t x, int16_t y, ByteGrid grid) {
    // An explicit stack: the region outside the loops may span the whole map.
    std::vector<Pos> stack;
    if (!isInMap(x, y) || grid[x][y] || (pmap[x][y].flags & IN_LOOP)) {
        return;
    }
    grid[x][y] = 1;
    stack.push_back(Pos{x, y});
    while (!stack.empty()) {
        const Pos here = stack.back();
        stack.pop_back();
        for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
            const int16_t nx = here.x + nbDirs[dir][0];
            const int16_t ny = here.y + nbDirs[dir][1];
            if (isInMap(nx, ny) && !grid[nx][ny] && !(pmap[nx][ny].flags & IN_LOOP)) {
                grid[nx][ny] = 1;
                stack.push_back(Pos{nx, ny});
            }
        }
    }
}

namespace {

// Marks in `results` the cells reached from the start through passMap by
// cardinal steps, listing them in `reached` (which serves as the queue); the
// count weighs area-machine cells as floodFillCount does. The cells reached,
// and so the count, do not depend on the order of the fill.
int16_t fillCountingCells(Grid results, Grid passMap, int16_t startX, int16_t startY, Pos *reached,
                          int *reachedCount) {
    int32_t count = 0;
    int back = 0;
    results[startX][startY] = 1;
    reached[back++] = Pos{startX, startY};
    for (int front = 0; front < back; front++) {
        const Pos here = reached[front];
        count += (pmap[here.x][here.y].flags & IN_AREA_MACHINE) ? AREA_MACHINE_CELL_WEIGHT : 1;
        for (int16_t dir = 0; dir < 4; dir++) {
            const int16_t nx = here.x + nbDirs[dir][0];
            const int16_t ny = here.y + nbDirs[dir][1];
            if (isInMap(nx, ny) && passMap[nx][ny] && !results[nx][ny]) {
                results[nx][ny] = 1;
                reached[back++] = Pos{nx, ny};
            }
        }
    }
    *reachedCount = back;
    return static_cast<int16_t>(count > REGION_COUNT_CAP ? REGION_COUNT_CAP : count);
}

Pos reachedCells[MAP_WIDTH * MAP_HEIGHT];

} // namespace

int16_t floodFillCount(Grid results, Grid passMap, int16_t startX, int16_t startY) {
    int reachedCount = 0;
    return fillCountingCells(results, passMap, startX, startY, reachedCells, &reachedCount);
}

namespace {

void markChokepoints(Grid passMap) {
    for (int16_t i = 1; i < MAP_WIDTH - 1; i++) {
        for (int16_t j = 1; j < MAP_HEIGHT - 1; j++) {
            pmap[i][j].flags &= ~IS_CHOKEPOINT;
            if (!passMap[i][j] || (pmap[i][j].flags & IN_LOOP)) {
                continue;
            }
            int16_t changes = 0;
            for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
                const int16_t next = static_cast<int16_t>((dir + 1) % DIRECTION_COUNT);
                const bool here = passMap[i + cDirs[dir][0]][j + cDirs[dir][1]] != 0;
                const bool there = passMap[i + cDirs[next][0]][j + cDirs[next][1]] != 0;
                if (here != there) {
                    changes++;
                }
            }
            const bool walledSideways = !passMap[i - 1][j] && !passMap[i + 1][j];
            const bool walledUpDown = !passMap[i][j - 1] && !passMap[i][j + 1];
            if (changes > 2 && (walledSideways || walledUpDown)) {
                pmap[i][j].flags |= IS_CHOKEPOINT;
            }
        }
    }
}

void computeChokeMap(Grid passMap) {
    if (!chokeMap) {
        chokeMap = allocGrid(); // a map built outside a game (the tests) has none yet
    }
    fillGrid(chokeMap, CHOKE_UNREACHED);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (pmap[i][j].flags & IN_ROOM_MACHINE) {
                passMap[i][j] = 0;
            }
        }
    }
    // The fills run over padded copies of the pass map and the cells'
    // weights (the border never passes, so no bounds checks), marking the
    // cells they reach with a number of their own instead of clearing a map
    // after each; a fill reaches the same cells, so it counts the same.
    constexpr int PADDED_HEIGHT = MAP_HEIGHT + 2;
    constexpr int PADDED_CELLS = (MAP_WIDTH + 2) * PADDED_HEIGHT;
    static bool passes[PADDED_CELLS];
    static int32_t weight[PADDED_CELLS];
    static uint32_t reachedBy[PADDED_CELLS];
    static int16_t stack[PADDED_CELLS];
    static int16_t reached[MAP_WIDTH * MAP_HEIGHT];
    static uint32_t fillNumber = 0;
    const auto padded = [](int x, int y) { return (x + 1) * PADDED_HEIGHT + y + 1; };
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            passes[padded(i, j)] = passMap[i][j] != 0;
            weight[padded(i, j)] = (pmap[i][j].flags & IN_AREA_MACHINE) ? AREA_MACHINE_CELL_WEIGHT : 1;
        }
    }
    const int steps[4] = {padded(nbDirs[0][0], nbDirs[0][1]) - padded(0, 0),
                          padded(nbDirs[1][0], nbDirs[1][1]) - padded(0, 0),
                          padded(nbDirs[2][0], nbDirs[2][1]) - padded(0, 0),
                          padded(nbDirs[3][0], nbDirs[3][1]) - padded(0, 0)};

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!passMap[i][j] || !(pmap[i][j].flags & IS_CHOKEPOINT)) {
                continue;
            }
            for (int16_t dir = 0; dir < 4; dir++) {
                const int16_t nx = i + nbDirs[dir][0];
                const int16_t ny = j + nbDirs[dir][1];
                if (!isInMap(nx, ny) || !passMap[nx][ny] || (pmap[nx][ny].flags & IS_CHOKEPOINT)) {
                    continue;
                }
                if (++fillNumber == 0) {
                    std::fill(std::begin(reachedBy), std::end(reachedBy), 0u);
                    fillNumber = 1;
                }
                passes[padded(i, j)] = false;
                int32_t weighed = 0;
                int reachedCount = 0;
                int top = 0;
                const int start = padded(nx, ny);
                reachedBy[start] = fillNumber;
                stack[top++] = static_cast<int16_t>(start);
                while (top > 0) {
                    const int cell = stack[--top];
                    reached[reachedCount++] = static_cast<int16_t>(cell);
                    weighed += weight[cell];
                    for (const int step : steps) {
                        const int neighbor = cell + step;
                        if (passes[neighbor] && reachedBy[neighbor] != fillNumber) {
                            reachedBy[neighbor] = fillNumber;
                            stack[top++] = static_cast<int16_t>(neighbor);
                        }
                    }
                }
                passes[padded(i, j)] = true;
                const auto count = static_cast<int16_t>(weighed > REGION_COUNT_CAP ? REGION_COUNT_CAP : weighed);
                if (count <= 3) {
                    continue;
                }
                for (int k = 0; k < reachedCount; k++) {
                    const int16_t x = static_cast<int16_t>(reached[k] / PADDED_HEIGHT - 1);
                    const int16_t y = static_cast<int16_t>(reached[k] % PADDED_HEIGHT - 1);
                    if (chokeMap[x][y] > count) {
                        chokeMap[x][y] = count;
                        pmap[x][y].flags &= ~IS_GATE_SITE;
                    }
                }
                if (count < chokeMap[i][j]) {
                    chokeMap[i][j] = count;
                    pmap[i][j].flags |= IS_GATE_SITE;
                }
            }
        }
    }
}

} // namespace

namespace {

// The analysis is a function of the cells' passability, their machine flags
// and the chokepoint and gate-site marks they held before: a room machine
// that fails restores the map and analyzes it again, so the answer for the
// same inputs is kept and given again.
constexpr uint32_t ANALYSIS_INPUT_FLAGS = IN_ROOM_MACHINE | IN_AREA_MACHINE | IS_CHOKEPOINT | IS_GATE_SITE;
constexpr uint32_t ANALYSIS_OUTPUT_FLAGS = IN_LOOP | IS_CHOKEPOINT | IS_GATE_SITE;
constexpr uint32_t PASSABLE_KEY = 1u; // not a cell flag bit that ANALYSIS_INPUT_FLAGS uses

struct AnalysisMemory {
    bool valid = false;
    bool withChokeMap = false;
    uint32_t input[MAP_WIDTH][MAP_HEIGHT];
    uint32_t output[MAP_WIDTH][MAP_HEIGHT];
    int16_t choke[MAP_WIDTH][MAP_HEIGHT];
};
AnalysisMemory lastAnalysis;

} // namespace

void analyzeMap(bool calculateChokeMap) {
    rogue.staleLoopMap = false;

    ScopedGrid passMap;
    bool sameAsLast = lastAnalysis.valid && lastAnalysis.withChokeMap == calculateChokeMap
        && (!calculateChokeMap || chokeMap != nullptr);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            passMap[i][j] = analysisPassable(i, j) ? 1 : 0;
            const uint32_t input = (pmap[i][j].flags & ANALYSIS_INPUT_FLAGS) | (passMap[i][j] ? PASSABLE_KEY : 0);
            sameAsLast = sameAsLast && lastAnalysis.input[i][j] == input;
            lastAnalysis.input[i][j] = input;
        }
    }
    if (sameAsLast) {
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                pmap[i][j].flags = (pmap[i][j].flags & ~ANALYSIS_OUTPUT_FLAGS) | lastAnalysis.output[i][j];
                if (calculateChokeMap) {
                    chokeMap[i][j] = lastAnalysis.choke[i][j];
                }
            }
        }
        return;
    }
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (passMap[i][j]) {
                pmap[i][j].flags |= IN_LOOP;
            } else {
                pmap[i][j].flags &= ~IN_LOOP;
            }
        }
    }

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            checkLoopiness(i, j);
        }
    }

    // Loop cells that touch no enclosed obstacle (no non-loop cell cut off
    // from the map's corner) are merely wide ground, not loops. Decided for
    // every cell first, so that the scan order does not change the answer.
    ByteGrid outside;
    zeroOutGrid(outside);
    auditLoop(0, 0, outside);
    std::vector<Pos> notLoops;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!(pmap[i][j].flags & IN_LOOP)) {
                continue;
            }
            bool touchesEnclosure = false;
            for (int16_t dir = 0; dir < DIRECTION_COUNT && !touchesEnclosure; dir++) {
                const int16_t nx = i + nbDirs[dir][0];
                const int16_t ny = j + nbDirs[dir][1];
                touchesEnclosure = isInMap(nx, ny) && !outside[nx][ny] && !(pmap[nx][ny].flags & IN_LOOP);
            }
            if (!touchesEnclosure) {
                notLoops.push_back(Pos{i, j});
            }
        }
    }
    for (const Pos &p : notLoops) {
        pmap[p.x][p.y].flags &= ~IN_LOOP;
    }

    markChokepoints(passMap);
    if (calculateChokeMap) {
        computeChokeMap(passMap);
    }

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            lastAnalysis.output[i][j] = pmap[i][j].flags & ANALYSIS_OUTPUT_FLAGS;
            if (calculateChokeMap) {
                lastAnalysis.choke[i][j] = chokeMap[i][j];
            }
        }
    }
    lastAnalysis.valid = true;
    lastAnalysis.withChokeMap = calculateChokeMap;
}

bool blockingCellSplitsLevel(int16_t x, int16_t y) {
    // The open cells around a cell that form a single run in the circle of
    // its neighbours are joined to each other without it (each neighbour in
    // the circle touches the next by a side), so closing it splits nothing;
    // only a cell between two or more runs needs the whole level looked at.
    if (passableArcCount(x, y) <= 1) {
        return false;
    }
    ByteGrid blockingMap;
    zeroOutGrid(blockingMap);
    blockingMap[x][y] = 1;
    return levelIsDisconnectedWithBlockingMap(blockingMap, false) != 0;
}

// The choke map of the current depth (allocated for each game).
Grid chokeMap = nullptr;
