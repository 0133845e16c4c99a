// Building one feature row of a blueprint: finding its candidate cells,
// placing its instances with their dungeon feature and terrain, their items
// (generated or adopted, marked as keys of the cell), the sub-machines they
// call for, and their hordes and monsters.
#include "dungeon/machine_features.h"

#include <algorithm>
#include <vector>

#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monsters.h"
#include "data/horde_catalog.h"
#include "dungeon/features.h"
#include "dungeon/fov.h"
#include "dungeon/lakes.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"

namespace {

// Adds the entry to a machine's null-ended spawn list unless it is there
// already; false when the list is full (it keeps its terminating null).
template <typename Entry>
bool appendUniqueEntry(Entry *list[], Entry *entry) {
    // A null list is accepted quietly because the parent lists are null when the caller keeps
    // none, so the functions below pass them on without testing.
    if (!list || !entry) {
        return false;
    }
    // Entries fill the list from the front without gaps, so the first null ends the search for a
    // duplicate and is also the free slot. This relies on the list having started out all null.
    for (int i = 0; i < MACHINE_SPAWN_LIST_SIZE - 1; i++) {
        if (list[i] == entry) {
            return true;
        }
        if (!list[i]) {
            list[i] = entry;
            return true;
        }
    }
    return false;
}

} // namespace

bool appendUnique(Item *list[], Item *theItem) {
    return appendUniqueEntry(list, theItem);
}

bool appendUnique(Creature *list[], Creature *monst) {
    return appendUniqueEntry(list, monst);
}

namespace {

// Only these categories are kept from repeating; an item of any other category may appear several
// times in one machine.
constexpr uint16_t DUPLICATE_CHECKED_CATEGORIES = WEAPON | ARMOR | POTION | SCROLL | STAFF | WAND | RING | CHARM;
// Bound on rerolls for one item. When it runs out the last item is kept even if unfit, so a
// feature nothing can satisfy does not hang the build.
constexpr int ITEM_REGENERATIONS = 1000;
constexpr int REPEAT_PASS_LIMIT = 1000;

bool duplicatesSpawnedItem(const Item *theItem, Item *const spawnedItems[]) {
    if (!(theItem->category & DUPLICATE_CHECKED_CATEGORIES)) {
        return false;
    }
    // The list also holds what finished sub-machines and arriving hordes brought, so their items
    // count as duplicates too. Category and kind must both match.
    for (int i = 0; i < MACHINE_SPAWN_LIST_SIZE && spawnedItems[i]; i++) {
        if (spawnedItems[i]->category == theItem->category && spawnedItems[i]->kind == theItem->kind) {
            return true;
        }
    }
    return false;
}

// True when the item should be rolled again. A weapon counts as thrown when it comes as a stack of
// more than one.
bool itemUnfitForFeature(const Item *theItem, const MachineFeature &feature, Item *const spawnedItems[]) {
    return (theItem->flags & ITEM_CURSED)
        || ((feature.flags & MF_GOOD_RUNIC) && !(theItem->flags & ITEM_RUNIC))
        || ((feature.flags & MF_NO_THROWN_WEAPON) && theItem->category == WEAPON && theItem->quantity > 1)
        || duplicatesSpawnedItem(theItem, spawnedItems);
}

// Records a cell where the item works as a key. A slot is free while both x and machine are 0, and
// a location entry is told apart from a machine entry by its machine of 0. With no free slot left,
// nothing is recorded.
void addLocationToKey(Item *theItem, int16_t x, int16_t y, bool disposableHere) {
    for (KeyLocationProfile &slot : theItem->keyLoc) {
        if (slot.x == 0 && slot.machine == 0) {
            slot = KeyLocationProfile{x, y, 0, disposableHere};
            return;
        }
    }
}

// Uses the next free slot, so it adds to the location instead of replacing it: a skeleton key made
// at (12, 7) in machine 3 with empty slots ends with {12, 7, 0} and then {0, 0, 3}.
void addMachineNumberToKey(Item *theItem, int16_t machineNumber, bool disposableHere) {
    for (KeyLocationProfile &slot : theItem->keyLoc) {
        if (slot.x == 0 && slot.machine == 0) {
            slot = KeyLocationProfile{0, 0, machineNumber, disposableHere};
            return;
        }
    }
}

// The instance's item; false when none could be had (never for a generated one).
Item *itemForInstance(MachineBuild &m, const MachineFeature &feature, int16_t x, int16_t y) {
    Item *theItem = nullptr;
    // Adoption needs the item still waiting, the feature's flag and the blueprint's flag together.
    // Otherwise an item is generated.
    const bool adopting = m.adoptedItem && (feature.flags & MF_ADOPT_ITEM)
        && (blueprintCatalog[m.bp].flags & BP_ADOPTS_ITEM);
    if (adopting) {
        theItem = m.adoptedItem;
        m.adoptedItem = nullptr; // used once
        m.adoptedItemPlaced = true;
    } else {
        const uint16_t category = static_cast<uint16_t>(feature.itemCategory);
        theItem = generateItem(category, feature.itemKind);
        // Each unfit item is deleted before the next is made, and only the one finally kept enters
        // the lists below, so they never point at a deleted item.
        for (int tries = 0; tries < ITEM_REGENERATIONS && itemUnfitForFeature(theItem, feature, m.spawnedItems);
             tries++) {
            deleteItem(theItem);
            theItem = generateItem(category, feature.itemKind);
        }
        appendUnique(m.spawnedItems, theItem);
        appendUnique(m.parentItems, theItem);
        m.itemCount++;
    }
    // From here on adopted and generated items are treated alike: both get the feature's flags,
    // the key entries and the current depth.
    theItem->flags |= feature.itemFlags;
    addLocationToKey(theItem, x, y, (feature.flags & MF_KEY_DISPOSABLE) != 0);
    if (feature.flags & MF_SKELETON_KEY) {
        addMachineNumberToKey(theItem, m.machineNumber, (feature.flags & MF_KEY_DISPOSABLE) != 0);
    }
    theItem->originDepth = rogue.depth;
    // An item bound for a sub-machine or a monster stays off the floor; the caller passes it on
    // through the returned pointer.
    if (!(feature.flags & (MF_OUTSOURCE_ITEM | MF_MONSTER_CARRIES_ITEM))) {
        placeItem(theItem, x, y);
    }
    return theItem;
}

// Adds what a sub-machine generated to this machine's lists and the caller's.
void adoptSubLists(MachineBuild &m, Item *subItems[], Creature *subMonsters[]) {
    for (int i = 0; i < MACHINE_SPAWN_LIST_SIZE && subItems[i]; i++) {
        appendUnique(m.spawnedItems, subItems[i]);
        appendUnique(m.parentItems, subItems[i]);
    }
    for (int i = 0; i < MACHINE_SPAWN_LIST_SIZE && subMonsters[i]; i++) {
        appendUnique(m.spawnedMonsters, subMonsters[i]);
        appendUnique(m.parentMonsters, subMonsters[i]);
    }
}

bool buildSubMachine(MachineBuild &m, int16_t originX, int16_t originY, uint32_t requiredFlags, Item *theItem) {
    for (int attempt = 0; attempt < 10; attempt++) {
        // The lists start empty on each attempt and are merged only on success, so nothing from a
        // failed attempt reaches this machine. The same item is offered again each time.
        Item *subItems[MACHINE_SPAWN_LIST_SIZE] = {};
        Creature *subMonsters[MACHINE_SPAWN_LIST_SIZE] = {};
        if (buildAMachine(-1, originX, originY, requiredFlags, theItem, subItems, subMonsters)) {
            adoptSubLists(m, subItems, subMonsters);
            return true;
        }
    }
    return false;
}

// The horde and the monster of an instance; returns the one made here (the
// carrier of the instance's item when it has one).
Creature *monstersForInstance(MachineBuild &m, const MachineFeature &feature, int16_t x, int16_t y) {
    // Minions of hordes placed earlier may still carry the just-summoned mark
    // (it lasts until their first turn): they are not this machine's.
    std::vector<const Creature *> markedBefore;
    for (const Creature *monst = firstMonster(); monst; monst = monst->nextCreature) {
        if (monst->bookkeepingFlags & BK_JUST_SUMMONED) {
            markedBefore.push_back(monst);
        }
    }
    Creature *made = nullptr;
    if (feature.flags & MF_HORDE) {
        // A horde may bring a machine of its own, which reports its items to
        // no one: they are this machine's to remove should it fail.
        std::vector<const Item *> floorBefore;
        // The chain's first real item is the one after the head, here and in the second walk
        // below. Comparing the two walks by pointer finds the items the horde brought.
        for (const Item *theItem = floorItems->next; theItem; theItem = theItem->next) {
            floorBefore.push_back(theItem);
        }
        // Captive and summoned-only hordes are ruled out unless the feature asks for them: a
        // feature with HORDE_LEADER_CAPTIVE leaves only HORDE_SUMMONED_ONLY forbidden.
        const uint32_t forbidden = (HORDE_LEADER_CAPTIVE | HORDE_SUMMONED_ONLY) & ~feature.hordeFlags;
        made = spawnHorde(0, x, y, forbidden, feature.hordeFlags);
        // No horde may be returned; then there is no carrier unless monsterID supplies one below.
        // The mark set here lets the scan further down find the leader.
        if (made) {
            made->bookkeepingFlags |= BK_JUST_SUMMONED;
        }
        for (Item *theItem = floorItems->next; theItem; theItem = theItem->next) {
            if (std::find(floorBefore.begin(), floorBefore.end(), theItem) == floorBefore.end()) {
                appendUnique(m.spawnedItems, theItem);
                appendUnique(m.parentItems, theItem);
            }
        }
    }
    // When a feature has both a horde and a monsterID, this monster replaces the horde's leader as
    // the one returned, and so as the item's carrier.
    if (feature.monsterID) {
        // Whoever already stands on the cell, other than the player, is removed to make room.
        Creature *standing = monsterAtLoc(x, y);
        if (standing && standing != &player) {
            killCreature(standing, true);
        }
        made = generateMonster(feature.monsterID, true, true);
        // The monster's position and the cell's HAS_MONSTER flag must be set together, or the map
        // and the monster would disagree.
        made->loc = Pos{x, y};
        pmap[x][y].flags |= HAS_MONSTER;
        made->bookkeepingFlags |= BK_JUST_SUMMONED;
        if (!m.leader) {
            m.leader = made;
        }
    }

    // Everything just made (the horde's members too) joins the machine.
    Creature *joining[MACHINE_SPAWN_LIST_SIZE] = {};
    int joiningCount = 0;
    // The walk is finished before any monster is changed, so the dormancy toggle below cannot
    // disturb it.
    for (Creature *monst = firstMonster(); monst && joiningCount < MACHINE_SPAWN_LIST_SIZE;
         monst = monst->nextCreature) {
        if ((monst->bookkeepingFlags & BK_JUST_SUMMONED)
            && std::find(markedBefore.begin(), markedBefore.end(), monst) == markedBefore.end()) {
            joining[joiningCount++] = monst;
        }
    }
    for (int i = 0; i < joiningCount; i++) {
        Creature *monst = joining[i];
        // A captive follows no one until it is freed.
        if (!(monst->bookkeepingFlags & (BK_LEADER | BK_FOLLOWER | BK_CAPTIVE))) {
            // Monsters already in a horde keep their own ties. The first unattached one leads the
            // whole machine and later ones follow it, across instances and features alike, because
            // m.leader outlives this call. The leader gets BK_LEADER only once a first follower
            // joins.
            if (!m.leader) {
                m.leader = monst;
            } else if (monst != m.leader) {
                monst->bookkeepingFlags |= BK_FOLLOWER;
                monst->leader = m.leader;
                m.leader->bookkeepingFlags |= BK_LEADER;
            }
        }
        monst->bookkeepingFlags &= ~BK_JUST_SUMMONED;
        appendUnique(m.spawnedMonsters, monst);
        appendUnique(m.parentMonsters, monst);
        m.monsterCount++;
        if (feature.flags & MF_MONSTERS_ASLEEP) {
            monst->creatureState = STATE_SLEEPING;
        }
        // Tested after sleep, so a feature with both flags gives a fleeing monster.
        if (feature.flags & MF_MONSTERS_FLEE) {
            monst->creatureState = STATE_FLEEING;
            monst->creatureMode = MODE_PERM_FLEEING;
        }
        // The state is set after the toggle, so a dormant monster is left hunting unless it was to
        // sleep or is an ally.
        if (feature.flags & MF_MONSTERS_DORMANT) {
            toggleMonsterDormancy(monst);
            if (!(feature.flags & MF_MONSTERS_ASLEEP) && monst->creatureState != STATE_ALLY) {
                monst->creatureState = STATE_HUNTING;
            }
        }
        monst->machineHome = m.machineNumber;
    }
    return made;
}

// Places the feature's tile and dungeon feature at the cell; false when
// either would split the level.
bool placeInstanceTerrain(const MachineFeature &feature, int16_t x, int16_t y) {
    const bool permitBlocking = feature.flags & MF_PERMIT_BLOCKING;
    // The dungeon feature goes first, so the split test for the terrain below sees the level with
    // it already in place.
    if (feature.featureDF
        && !spawnDungeonFeature(x, y, static_cast<DungeonFeatureIndex>(feature.featureDF), false, !permitBlocking)) {
        return false;
    }
    if (feature.terrain) {
        const TileTypeIndex tile = static_cast<TileTypeIndex>(feature.terrain);
        // Only terrain that blocks paths, or that the feature says to treat so, needs the split
        // test, and MF_PERMIT_BLOCKING skips it altogether.
        if (!permitBlocking && ((tileCatalog[tile].flags & T_PATH_BLOCKERS) || (feature.flags & MF_TREAT_AS_BLOCKING))
            && blockingCellSplitsLevel(x, y)) {
            return false;
        }
        pmap[x][y].layers[feature.layer] = tile;
    }
    return true;
}

// One pass over the feature's candidates; the instances built, or -1 when
// the machine must fail.
int16_t buildFeaturePass(MachineBuild &m, const MachineFeature &feature) {
    const Blueprint &blueprint = blueprintCatalog[m.bp];
    // The least and greatest distance from the origin. With quartiles of 6 and 18, a near feature
    // gets {0, 6} and a far one {18, 10000}.
    int16_t distanceBound[2] = {0, 10000};
    if (feature.flags & MF_NEAR_ORIGIN) {
        distanceBound[1] = m.distance25;
    }
    if (feature.flags & MF_FAR_FROM_ORIGIN) {
        distanceBound[0] = m.distance75;
    }
    int8_t viewMap[MAP_WIDTH][MAP_HEIGHT];
    zeroOutGrid(viewMap);
    if (feature.flags & (MF_IN_VIEW | MF_IN_PASSABLE_VIEW)) {
        // A passable view is cut off by everything that blocks a path, an ordinary view only by
        // what blocks movement or sight.
        const uint32_t sightBlockers = (feature.flags & MF_IN_PASSABLE_VIEW) ? T_PATH_BLOCKERS
                                                                             : (T_BLOCKS_MOVEMENT | T_BLOCKS_VISION);
        getFOVMask(viewMap, m.originX, m.originY, 79 * FP_ONE, sightBlockers, 0, false);
        // The origin is marked by hand so that it counts as in view whatever the mask says of it.
        viewMap[m.originX][m.originY] = 1;
    }

    // Candidates are gathered once per pass and then only struck out; changes to m.occupied are
    // read back when the next pass gathers them. candidateCount must always equal the number of
    // set cells, since the draw below depends on it.
    ByteGrid candidates;
    zeroOutGrid(candidates);
    int32_t candidateCount = 0;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (cellIsFeatureCandidate(i, j, m.originX, m.originY, distanceBound, m.interior, m.occupied, viewMap,
                                       m.distanceMap, m.machineNumber, feature.flags, blueprint.flags)) {
                candidates[i][j] = 1;
                candidateCount++;
            }
        }
    }
    // The million stands for no limit: the loop then ends when the candidates run out.
    const int32_t wanted = (feature.flags & MF_ALL_CANDIDATES)
        ? 1000000
        : rand_range(feature.instanceCountRange[0], feature.instanceCountRange[1]);

    int16_t built = 0;
    // A refused cell does not count as built but is used up, so the loop ends. With 5 candidates,
    // 3 wanted and 2 refused, all 3 can still be built.
    while (built < wanted && candidateCount > 0) {
        int16_t x = -1;
        int16_t y = -1;
        if (feature.flags & MF_AT_ORIGIN) {
            x = m.originX;
            y = m.originY;
        } else {
            // Picks the r-th candidate in column order, each equally likely. With r = 3 the first
            // set cell lowers it to 2, the second to 1, and the third reaches 0 and is taken. The
            // break leaves only the inner loop; the x < 0 test stops the outer one.
            int32_t r = rand_range(1, candidateCount);
            for (int16_t i = 0; i < MAP_WIDTH && x < 0; i++) {
                for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                    if (candidates[i][j] && --r == 0) {
                        x = i;
                        y = j;
                        break;
                    }
                }
            }
        }
        // Struck out before placement is tried, so a refused cell is not drawn again in this pass.
        if (candidates[x][y]) {
            candidates[x][y] = 0;
            candidateCount--;
        }
        if (!placeInstanceTerrain(feature, x, y)) {
            continue;
        }

        // personalSpace counts the cell itself: 1 covers just that cell, 2 covers the 3 by 3 block
        // around it (x = 10 gives 9 to 11), and 0 covers nothing. The cells stay occupied for
        // later features of the machine as well.
        for (int16_t i = x - feature.personalSpace + 1; i <= x + feature.personalSpace - 1; i++) {
            for (int16_t j = y - feature.personalSpace + 1; j <= y + feature.personalSpace - 1; j++) {
                if (!isInMap(i, j)) {
                    continue;
                }
                if (candidates[i][j]) {
                    candidates[i][j] = 0;
                    candidateCount--;
                }
                m.occupied[i][j] = 1;
            }
        }
        if (feature.flags & MF_REPEAT) {
            // Without personal space a repeated feature could choose the same
            // cell pass after pass for ever.
            m.occupied[x][y] = 1;
        }
        built++;

        MapCell &cell = pmap[x][y];
        // The cell stores its machine number in 8 bits, so numbers must stay within 255, which
        // matches the 256 machine records.
        cell.machineNumber = static_cast<uint8_t>(m.machineNumber);
        cell.flags |= (blueprint.flags & BP_ROOM) ? IN_ROOM_MACHINE : IN_AREA_MACHINE;
        if (feature.flags & MF_IMPREGNABLE) {
            cell.flags |= IMPREGNABLE;
        }

        Item *theItem = nullptr;
        // A feature that only adopts gets an item just while one is waiting; its later instances
        // are built without one.
        if ((feature.flags & MF_ITEM) || ((feature.flags & MF_ADOPT_ITEM) && m.adoptedItem)) {
            theItem = itemForInstance(m, feature, x, y);
        }
        if (theItem && (feature.flags & MF_OUTSOURCE_ITEM)) {
            // The item may be on the floor or in the pack, so it is taken off both chains before a
            // sub-machine adopts it. If no attempt houses it, the whole machine fails.
            removeItemFromChain(theItem, floorItems);
            removeItemFromChain(theItem, packItems);
            if (!buildSubMachine(m, -1, -1, BP_ADOPTS_ITEM, theItem)) {
                return -1;
            }
        }
        if (feature.flags & MF_VESTIBULE) {
            if (!buildSubMachine(m, x, y, BP_VESTIBULE, nullptr)) {
                return -1;
            }
        }
        Creature *made = nullptr;
        if ((feature.flags & MF_HORDE) || feature.monsterID) {
            made = monstersForInstance(m, feature, x, y);
        }
        // The pair is only noted here; the item is on no floor cell, because itemForInstance left
        // it off.
        if ((feature.flags & MF_MONSTER_CARRIES_ITEM) && made && theItem) {
            m.carrier = made;
            m.carriedItem = theItem;
        }
        if (feature.flags & MF_AT_ORIGIN) {
            break; // the origin is the only candidate
        }
    }
    return built;
}

} // namespace

bool buildMachineFeature(MachineBuild &m, const MachineFeature &feature) {
    if (!(feature.flags & MF_REPEAT)) {
        const int16_t built = buildFeaturePass(m, feature);
        // The test against 0 keeps the failure value -1 from passing whatever the minimum is.
        return built >= 0 && built >= feature.minimumInstanceCount;
    }
    // Each pass gathers candidates afresh around what is now occupied. Falling short ends the
    // repetition without failing the machine, even on the first pass: with a minimum of 2, passes
    // building 3, 2 and 1 stop after the third, its single instance stays, and the result is true.
    for (int pass = 0; pass < REPEAT_PASS_LIMIT; pass++) {
        const int16_t built = buildFeaturePass(m, feature);
        if (built < 0) {
            return false;
        }
        if (built < feature.minimumInstanceCount || built == 0) {
            break;
        }
    }
    return true;
}
