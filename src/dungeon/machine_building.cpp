// Building a machine from its blueprint: choosing the blueprint and the
// interior, preparing it, numbering it, building its features in order, and
// undoing all of it when any step fails; and the reward rooms of a depth.
#include <algorithm>
#include <memory>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "dungeon/dijkstra.h"
#include "dungeon/machine_building.h"
#include "dungeon/machine_features.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"

// Places machines on the current depth and records them by machine number. addMachines settles how
// many are wanted and calls buildAMachine, which pairs a blueprint with an interior and gathers
// the build's state in one MachineBuild, handed to each feature in turn. Until pmap is copied a
// failure simply returns false; after that, a failing feature puts the cells back,
// abortItemsAndMonsters takes back what was spawned, and the record is cleared. All builds share
// rogue.machineNumber, which only counts up here, so a failed build's number is not handed out
// again.
MachineRecord machineRecords[MACHINE_RECORD_COUNT];

namespace {

constexpr int MACHINE_ATTEMPTS = 9;
constexpr int AREA_TRIES = 10;
constexpr int GATE_SITE_CHOICES = 50;

// The depth range includes both its ends, and every required flag must be present; a blueprint may
// carry further flags besides.
bool blueprintQualifies(int16_t bp, uint32_t requiredMachineFlags) {
    const Blueprint &blueprint = blueprintCatalog[bp];
    if (rogue.depth < blueprint.depthRange[0] || rogue.depth > blueprint.depthRange[1]) {
        return false;
    }
    if ((blueprint.flags & requiredMachineFlags) != requiredMachineFlags) {
        return false;
    }
    // Blueprints with either of these flags need something from the caller, an item to adopt or a
    // doorway to guard, so they qualify only when the caller names the flag.
    for (uint32_t onRequestOnly : {uint32_t{BP_ADOPTS_ITEM}, uint32_t{BP_VESTIBULE}}) {
        if ((blueprint.flags & onRequestOnly) && !(requiredMachineFlags & onRequestOnly)) {
            return false;
        }
    }
    return true;
}

// A gate site closing a region of the blueprint's size, drawn among the
// first 50 found; false when there is none.
bool chooseGateSite(int16_t bp, int16_t *x, int16_t *y) {
    // The gate site flags and chokeMap sizes read below must describe the map as it stands now, so
    // the analysis comes first.
    analyzeMap(true);
    const Blueprint &blueprint = blueprintCatalog[bp];
    Pos sites[GATE_SITE_CHOICES];
    int16_t count = 0;
    // The scan runs column by column and stops at 50 sites, so on a map with more of them the draw
    // is among the leftmost.
    for (int16_t i = 0; i < MAP_WIDTH && count < GATE_SITE_CHOICES; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT && count < GATE_SITE_CHOICES; j++) {
            if ((pmap[i][j].flags & IS_GATE_SITE) && !(pmap[i][j].flags & IN_MACHINE)
                && chokeMap[i][j] >= blueprint.roomSize[0] && chokeMap[i][j] <= blueprint.roomSize[1]) {
                sites[count++] = Pos{i, j};
            }
        }
    }
    if (count == 0) {
        return false;
    }
    const Pos chosen = sites[rand_range(0, count - 1)];
    *x = chosen.x;
    *y = chosen.y;
    return true;
}

// What an adopted item carried before this machine marked it.
struct AdoptedItemState {
    uint32_t flags;
    int16_t originDepth;
    KeyLocationProfile keyLoc[KEY_ID_MAXIMUM];
};

// Taken before any feature runs; restoreAdoptedItem writes the same three things back, so a field
// added to one must be added to the other and to the struct.
void saveAdoptedItem(const Item *theItem, AdoptedItemState *state) {
    state->flags = theItem->flags;
    state->originDepth = theItem->originDepth;
    std::copy(std::begin(theItem->keyLoc), std::end(theItem->keyLoc), std::begin(state->keyLoc));
}

void restoreAdoptedItem(Item *theItem, const AdoptedItemState &state) {
    theItem->flags = state.flags;
    theItem->originDepth = state.originDepth;
    std::copy(std::begin(state.keyLoc), std::end(state.keyLoc), std::begin(theItem->keyLoc));
}

// Finds the distances from the origin within which a quarter and three quarters of the interior
// lie. Cells farther than 99 are not counted. With eight cells at distances 0 to 7, distance25 is
// 1 (2 cells * 4 >= 8) and distance75 is 5 (6 * 4 >= 24). With no cell counted, both become 0.
void computeDistanceQuartiles(MachineBuild &m) {
    int16_t perDistance[100] = {};
    int32_t total = 0;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (m.interior[i][j] && m.distanceMap[i][j] <= 99) {
                perDistance[m.distanceMap[i][j]]++;
                total++;
            }
        }
    }
    m.distance25 = -1;
    m.distance75 = -1;
    int32_t reached = 0;
    for (int16_t d = 0; d < 100; d++) {
        reached += perDistance[d];
        // Multiplying the running count by 4 keeps the comparison in whole numbers; the test for a
        // negative value keeps the first distance that qualifies.
        if (m.distance25 < 0 && reached * 4 >= total) {
            m.distance25 = d;
        }
        if (m.distance75 < 0 && reached * 4 >= total * 3) {
            m.distance75 = d;
        }
    }
}

// The features an alternative group leaves out: all but one drawn at random.
void skipAlternatives(const Blueprint &blueprint, bool skip[MACHINE_FEATURE_COUNT]) {
    for (uint32_t group : {uint32_t{MF_ALTERNATIVE_A}, uint32_t{MF_ALTERNATIVE_B}}) {
        int16_t count = 0;
        for (int16_t f = 0; f < blueprint.featureCount; f++) {
            if (blueprint.feature[f].flags & group) {
                count++;
            }
        }
        if (count == 0) {
            continue;
        }
        int32_t kept = rand_range(1, count);
        for (int16_t f = 0; f < blueprint.featureCount; f++) {
            if (blueprint.feature[f].flags & group) {
                // The countdown reaches zero at the drawn feature alone. With three alternatives
                // and a draw of 2, it gives 1, 0 and -1, so the first and third are skipped and
                // the second is built.
                skip[f] = --kept != 0;
            }
        }
    }
}

int16_t interiorSize(const ByteGrid interior) {
    int16_t size = 0;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            size += interior[i][j] ? 1 : 0;
        }
    }
    return size;
}

void forgetMachinesFrom(int16_t machineNumber) {
    // A number past the end of the table clears nothing, and a negative one clears it all.
    for (int n = std::max<int>(machineNumber, 0); n < MACHINE_RECORD_COUNT; n++) {
        machineRecords[n] = MachineRecord{};
    }
}

// Finds the blueprint's interior; false when this attempt found none.
bool findInterior(MachineBuild &m, bool chooseLocation, bool blueprintChosen, bool *callFails) {
    // Two kinds of failure leave here: with callFails set, another attempt is pointless and
    // buildAMachine gives up; without it, another attempt may draw a different blueprint or
    // origin.
    const uint32_t flags = blueprintCatalog[m.bp].flags;
    zeroOutGrid(m.interior);
    if (flags & BP_ROOM) {
        if (chooseLocation && !chooseGateSite(m.bp, &m.originX, &m.originY)) {
            *callFails = true;
            return false;
        }
        return addTileToMachineInteriorAndIterate(m.interior, m.originX, m.originY);
    }
    if (flags & BP_VESTIBULE) {
        // A vestibule belongs to a place the caller already has in mind, so a request without an
        // origin fails outright.
        if (chooseLocation || !fillInteriorForVestibuleMachine(m.interior, m.bp, m.originX, m.originY)) {
            *callFails = true;
            return false;
        }
        return true;
    }
    // With the blueprint drawn too, the 9 attempts of 10 tries allow up to 90 origins; a given
    // blueprint gets one try in each attempt. A try that finds no matching floor cell is used up
    // as well.
    const int tries = blueprintChosen ? AREA_TRIES : 1;
    for (int t = 0; t < tries; t++) {
        if (chooseLocation && !randomMatchingLocation(&m.originX, &m.originY, FLOOR, NOTHING, -1)) {
            continue;
        }
        if (fillInteriorForAreaMachine(m.interior, m.bp, m.originX, m.originY)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Draws a qualifying blueprint weighted by frequency; 0 means none, which is why the catalog is
// read from 1. With frequencies 10 and 30 and a draw of 15, the first is passed over, leaving 5,
// and the second is taken.
int16_t chooseBlueprint(uint32_t requiredMachineFlags) {
    int32_t totalFrequency = 0;
    for (int16_t bp = 1; bp < BLUEPRINT_CATALOG_SIZE; bp++) {
        if (blueprintQualifies(bp, requiredMachineFlags)) {
            totalFrequency += blueprintCatalog[bp].frequency;
        }
    }
    if (totalFrequency <= 0) {
        return 0;
    }
    int32_t r = rand_range(1, totalFrequency);
    for (int16_t bp = 1; bp < BLUEPRINT_CATALOG_SIZE; bp++) {
        if (!blueprintQualifies(bp, requiredMachineFlags)) {
            continue;
        }
        if (blueprintCatalog[bp].frequency >= r) {
            return bp;
        }
        r -= blueprintCatalog[bp].frequency;
    }
    return 0;
}

// Both lists end at the first null or at their full size. Monsters must go first: isOurs searches
// spawnedItems, and the item loop empties that list as it runs. The adopted item is unlinked from
// the floor but never deleted, as it still belongs to the caller.
void abortItemsAndMonsters(Item *spawnedItems[], Creature *spawnedMonsters[], Item *adoptedItem) {
    auto isOurs = [&](const Item *theItem) {
        if (theItem == adoptedItem) {
            return true;
        }
        for (int i = 0; i < MACHINE_SPAWN_LIST_SIZE && spawnedItems[i]; i++) {
            if (spawnedItems[i] == theItem) {
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < MACHINE_SPAWN_LIST_SIZE && spawnedMonsters[i]; i++) {
        Creature *monst = spawnedMonsters[i];
        if (monst->carriedItem && isOurs(monst->carriedItem)) {
            monst->carriedItem = nullptr; // deleted (or kept, when adopted) with the items below
        }
        const bool linked = removeMonsterFromChain(monst, monsters) || removeMonsterFromChain(monst, dormantMonsters)
            || removeMonsterFromChain(monst, graveyard);
        // A monster found in none of the three chains is only dropped from the list, not freed.
        if (linked) {
            freeCreature(monst);
        }
        spawnedMonsters[i] = nullptr;
    }
    for (int i = 0; i < MACHINE_SPAWN_LIST_SIZE && spawnedItems[i]; i++) {
        Item *theItem = spawnedItems[i];
        spawnedItems[i] = nullptr;
        if (theItem == adoptedItem) {
            continue;
        }
        removeItemFromChain(theItem, floorItems);
        removeItemFromChain(theItem, packItems);
        deleteItem(theItem);
    }
    if (adoptedItem) {
        removeItemFromChain(adoptedItem, floorItems);
    }
}

// A blueprintIndex of 0 or less asks for a drawn blueprint, and a negative coordinate for a drawn
// origin. On false after the features have begun, the map and the adopted item are as they were
// before the call. The parent lists belong to an enclosing machine and may be null.
bool buildAMachine(int16_t blueprintIndex, int16_t originX, int16_t originY, uint32_t requiredMachineFlags,
                   Item *adoptedItem, Item *parentSpawnedItems[], Creature *parentSpawnedMonsters[]) {
    if (!chokeMap) {
        chokeMap = allocGrid(); // a map built outside a game (the tests) has none yet
        fillGrid(chokeMap, 30000);
    }
    const bool blueprintChosen = blueprintIndex <= 0;
    const bool locationChosen = originX < 0 || originY < 0;
    auto m = std::make_unique<MachineBuild>();
    m->parentItems = parentSpawnedItems;
    m->parentMonsters = parentSpawnedMonsters;

    bool found = false;
    for (int attempt = 0; attempt < MACHINE_ATTEMPTS && !found; attempt++) {
        m->bp = blueprintChosen ? chooseBlueprint(requiredMachineFlags) : blueprintIndex;
        if (m->bp <= 0 || m->bp >= BLUEPRINT_CATALOG_SIZE) {
            return false;
        }
        // findInterior may have overwritten the origin in the last attempt, so each one starts
        // again from the caller's values.
        m->originX = originX;
        m->originY = originY;
        bool callFails = false;
        found = findInterior(*m, locationChosen, blueprintChosen, &callFails);
        // With both blueprint and origin given, nothing would change between attempts, so one
        // failure is final.
        if (!found && (callFails || (!blueprintChosen && !locationChosen))) {
            return false;
        }
    }
    if (!found) {
        return false;
    }
    const Blueprint &blueprint = blueprintCatalog[m->bp];

    // Everything from here on is undone if any step fails.
    auto savedMap = std::make_unique<MapCell[]>(static_cast<size_t>(MAP_WIDTH) * MAP_HEIGHT);
    // Whole cells are copied before the interior is prepared, so putting them back also removes
    // the machine flags and numbers set below.
    std::copy(&pmap[0][0], &pmap[0][0] + MAP_WIDTH * MAP_HEIGHT, savedMap.get());
    AdoptedItemState adoptedState{};
    if (adoptedItem) {
        saveAdoptedItem(adoptedItem, &adoptedState);
    }
    m->adoptedItem = adoptedItem;

    prepareInteriorWithMachineFlags(m->interior, m->originX, m->originY, blueprint.flags,
                                    blueprint.dungeonProfileType);

    // Counted up before use, since 0 in a cell means that it belongs to no machine.
    m->machineNumber = ++rogue.machineNumber;
    const uint32_t machineFlag = (blueprint.flags & BP_ROOM) ? IN_ROOM_MACHINE : IN_AREA_MACHINE;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!m->interior[i][j]) {
                continue;
            }
            pmap[i][j].flags |= machineFlag;
            pmap[i][j].machineNumber = static_cast<uint8_t>(m->machineNumber);
            if (pmap[i][j].layers[DUNGEON_LAYER] == SECRET_DOOR) {
                pmap[i][j].layers[DUNGEON_LAYER] = DOOR;
            }
        }
    }
    const int16_t size = interiorSize(m->interior);

    ScopedGrid distanceMap;
    // m shares this grid's storage: it is filled just below and read through m, so it has to last
    // until the features are built.
    m->distanceMap = distanceMap;
    calculateDistances(distanceMap, m->originX, m->originY, T_PATH_BLOCKERS, nullptr, true, true);
    computeDistanceQuartiles(*m);

    bool skip[MACHINE_FEATURE_COUNT] = {};
    skipAlternatives(blueprint, skip);

    for (int16_t f = 0; f < blueprint.featureCount && f < MACHINE_FEATURE_COUNT; f++) {
        if (skip[f]) {
            continue;
        }
        if (!buildMachineFeature(*m, blueprint.feature[f])) {
            std::copy(savedMap.get(), savedMap.get() + MAP_WIDTH * MAP_HEIGHT, &pmap[0][0]);
            abortItemsAndMonsters(m->spawnedItems, m->spawnedMonsters, adoptedItem);
            if (adoptedItem) {
                restoreAdoptedItem(adoptedItem, adoptedState);
            }
            // Clears the records of later numbers too, which covers any machine built inside this
            // one before the failure.
            forgetMachinesFrom(m->machineNumber);
            return false;
        }
    }

    if (blueprint.flags & BP_NO_INTERIOR_MARK) {
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                // Unmarking waits until the features are built. Cells wired into a circuit keep
                // their number, and cells bearing another machine's number are left alone.
                if (pmap[i][j].machineNumber == m->machineNumber
                    && !cellHasTMFlag(i, j, TM_WIRED | TM_CIRCUIT_BREAKER)) {
                    pmap[i][j].flags &= ~IN_MACHINE;
                    pmap[i][j].machineNumber = 0;
                }
            }
        }
    }

    // Handing over the item waits until no step can fail any more, so it never needs undoing. What
    // the monster already carried is dropped first, or the assignment would lose it, and the new
    // item leaves the floor chain so that it is not held in two places.
    if (m->carrier && m->carriedItem) {
        if (Item *dropped = m->carrier->carriedItem) {
            makeMonsterDropItem(m->carrier);
            // On the floor now, and gone with the machine's monster should a
            // machine around this one fail.
            if (parentSpawnedItems) {
                appendUnique(parentSpawnedItems, dropped);
            }
        }
        removeItemFromChain(m->carriedItem, floorItems);
        m->carrier->carriedItem = m->carriedItem;
    }

    // A machine whose number lies past the table still stands; it just has no record.
    if (m->machineNumber < MACHINE_RECORD_COUNT) {
        machineRecords[m->machineNumber] = MachineRecord{m->bp, m->originX, m->originY, size, m->itemCount,
                                                         m->monsterCount};
    }
    return true;
}

void addMachines() {
    forgetMachinesFrom(rogue.machineNumber + 1);
    analyzeMap(true);

    if (rogue.depth == AMULET_LEVEL) {
        for (int tries = 0; tries < 50; tries++) {
            if (buildAMachine(MT_AMULET_AREA, -1, -1, 0, nullptr, nullptr, nullptr)) {
                break;
            }
        }
    }

    int16_t owed = 0;
    int16_t chance = 15;
    if (rogue.depth <= AMULET_LEVEL) {
        // Keeps a pace of one reward room every four depths, the first owed at depth 3, the next
        // at 7 and 11. At depth 10 with one room generated, 6 < 10 owes one more, and then 10 < 10
        // stops.
        while ((rogue.rewardRoomsGenerated + owed) * 4 + 2 < rogue.depth) {
            owed++;
        }
        if (rogue.depth <= 2 && rogue.rewardRoomsGenerated == 0) {
            chance = 40;
        }
    }
    // Extra rooms come on top of those owed, each needing another successful roll. Where the
    // chance starts at 40, one extra comes 40 percent of the time and a second in 6 percent. Past
    // the amulet's depth these are the only reward rooms.
    while (rand_percent(chance) && owed < 100) {
        owed++;
        chance = 15;
    }
    // The 50 tries are shared by all the rooms owed. Only rooms really built are counted, so one
    // missed from the regular pace is owed again at the next depth.
    for (int tries = 0; tries < 50 && owed > 0; tries++) {
        if (buildAMachine(-1, -1, -1, BP_REWARD, nullptr, nullptr, nullptr)) {
            rogue.rewardRoomsGenerated++;
            owed--;
        }
    }
}
