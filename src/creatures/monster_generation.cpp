// Single monsters: a new creature of a kind, its rare mutations, clones and
// empowerment, the terrain each monster may and will enter, submerging, and
// the dormant monster on a cell.
#include "creatures/monster_generation.h"

#include <algorithm>
#include <cstdio>

#include "actions/player_moves.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/horde_catalog.h"
#include "data/monster_catalog.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

// Past the amulet the chance climbs by this table, indexed by the depths
// below 26 (at most 12); entry 0 is never used.
constexpr int16_t DEEP_MUTATION_CHANCE[13] = {11, 13, 16, 18, 21, 25, 30, 35, 41, 48, 56, 65, 76};
// The last table entry, 76, exceeds this cap, so from depth 38 down the chance stays at 75.
constexpr int16_t MAX_MUTATION_CHANCE = 75;

// Kinds that can never be born mutated.
constexpr uint32_t UNMUTABLE_BEHAVIOR =
    BEHAVIOR_INVISIBLE | BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_INVULNERABLE;

// Terrain that hurts whoever stands in it, which a monster keeps away from.
constexpr uint32_t T_HARMFUL_TERRAIN = T_POISONS | T_FIRE | T_DAMAGES | T_PARALYZES | T_CONFUSES | T_EXPLODES;

// What a clone finds its way around: walls, deep water, lava, chasms, traps.
constexpr uint32_t T_CLONE_PATH_BLOCKERS = 0x82181;
// Ties the literal to the named flags: if one of them is renumbered the build fails, instead of
// clones being placed by the wrong terrain rules.
static_assert(T_CLONE_PATH_BLOCKERS
              == (T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER | T_TRAP_TRIGGER));

constexpr int16_t ITEM_CHANCE_ALWAYS = 100;
constexpr int16_t ITEM_CHANCE_SOMETIMES = 25;
constexpr int16_t DEEPEST_ITEM_CARRYING_DEPTH = 26;
constexpr int16_t PERMANENT_STATUS = 1000;
constexpr int16_t CLONE_TURN_DELAY = 101;

constexpr int JELLYMANCER_ALLIES = 90;

// Multiplies in 32 bits so the product cannot overflow 16, then drops the fraction: 15 at 50
// percent gives 7, and 1 at 50 percent gives 0. Callers that need a minimum must apply it
// themselves.
int16_t percentOf(int16_t value, int16_t percent) {
    return static_cast<int16_t>(static_cast<int32_t>(value) * percent / 100);
}

void givePermanentStatus(Creature *monst, StatusKind status) {
    monst->status[status] = monst->maxStatus[status] = PERMANENT_STATUS;
}

} // namespace

// Reads the creature's own copy of the flags, so flags added by a mutation count if the mutation
// is applied first. It sets statuses and clears none: taking a flag away later does not end the
// status here.
void giveIntrinsicStatuses(Creature *monst) {
    if (monst->info.flags & BEHAVIOR_BURNS_UNCEASINGLY) {
        givePermanentStatus(monst, STATUS_BURNING);
    }
    if (monst->info.flags & BEHAVIOR_FLIES) {
        givePermanentStatus(monst, STATUS_LEVITATING);
    }
    if (monst->info.flags & BEHAVIOR_IMMUNE_TO_FIRE) {
        givePermanentStatus(monst, STATUS_IMMUNE_TO_FIRE);
    }
    if (monst->info.flags & BEHAVIOR_INVISIBLE) {
        givePermanentStatus(monst, STATUS_INVISIBLE);
    }
}

namespace {

// Tests the flags the monster has before the mutation adds its own, so it must run ahead of
// mutateMonster.
bool canTakeMutation(const Creature *monst, const Mutation &mutation) {
    return !(monst->info.flags & mutation.forbiddenFlags)
        && !(monst->info.abilityFlags & mutation.forbiddenAbilityFlags);
}

// Takes the creature out of the chain without freeing it. The head is a placeholder and is not
// itself compared with monst. A null head, or a chain that does not hold the creature, leaves
// everything as it was, so the caller may try several chains in turn.
void unlinkFromChain(Creature *monst, Creature *chainHead) {
    for (Creature *previous = chainHead; previous != nullptr && previous->nextCreature != nullptr;
         previous = previous->nextCreature) {
        if (previous->nextCreature == monst) {
            previous->nextCreature = monst->nextCreature;
            monst->nextCreature = nullptr;
            return;
        }
    }
}

// Walks the list that starts at firstMonster, so a creature carried by another and unlinked from
// that list is not counted.
int allySplitterCount() {
    int count = 0;
    for (const Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (monst->creatureState == STATE_ALLY && (monst->info.abilityFlags & ABILITY_SPLITS)) {
            count++;
        }
    }
    return count;
}

} // namespace

// Rises by one point a depth from 1 at depth 11 to 10 at depth 20, holds at 10 through the amulet
// level, then follows the table.
int16_t mutationChanceForDepth(int16_t depth) {
    if (depth <= 10) {
        return 0;
    }
    if (depth <= 20) {
        return static_cast<int16_t>(depth - 10);
    }
    if (depth <= AMULET_LEVEL) {
        return 10;
    }
    // The lookup starts at index 1, since the amulet level itself has returned above. Depth 29
    // gives index 3 and a chance of 18; anything deeper than 38 is held at index 12, which keeps
    // the read inside the table.
    const int16_t index = std::min<int16_t>(static_cast<int16_t>(depth - AMULET_LEVEL), 12);
    return std::min(DEEP_MUTATION_CHANCE[index], MAX_MUTATION_CHANCE);
}

// Changes only the creature's own info, not the catalog row. Current health and the creature's own
// movement and attack durations are not touched, so it has to run before generateMonster copies
// those from info.
void mutateMonster(Creature *monst, int16_t mutationIndex) {
    const Mutation &mutation = mutationCatalog[mutationIndex];
    MonsterType &info = monst->info;
    monst->mutationIndex = mutationIndex;
    info.flags |= mutation.monsterFlags;
    info.abilityFlags |= mutation.monsterAbilityFlags;
    info.maxHP = percentOf(info.maxHP, mutation.healthFactor);
    info.movementDuration = percentOf(info.movementDuration, mutation.moveSpeedFactor);
    info.attackDuration = percentOf(info.attackDuration, mutation.attackSpeedFactor);
    info.defense = percentOf(info.defense, mutation.defenseFactor);
    // A bound of zero stays zero, so a monster that does no damage gains none, while a positive
    // bound cannot be scaled down to nothing: 1 at 50 percent would truncate to 0 and is raised to
    // 1.
    if (info.damage.lower > 0) {
        info.damage.lower = std::max<int16_t>(1, percentOf(info.damage.lower, mutation.damageFactor));
    }
    if (info.damage.upper > 0) {
        // The ability flags were merged above, so a monster that gets its poison from this very
        // mutation also has the higher minimum of 2.
        const int16_t least = (info.abilityFlags & ABILITY_POISONS) ? 2 : 1;
        info.damage.upper = std::max(percentOf(info.damage.upper, mutation.damageFactor), least);
    }
    // A negative chance means the mutation leaves the kind's own value alone; zero is a real value
    // and replaces it. For the type below, zero is the one that means no change.
    if (mutation.DFChance >= 0) {
        info.DFChance = mutation.DFChance;
    }
    if (mutation.DFType != 0) {
        info.DFType = mutation.DFType;
    }
}

// The mutation comes first because health, durations and statuses are all derived from info
// afterwards. The creature is linked but not yet on the map: the caller has to set its location
// and mark the cell.
Creature *generateMonster(int32_t monsterKind, bool itemPossible, bool mutationPossible) {
    Creature *monst = new Creature{};
    monst->info = monsterCatalog[monsterKind];
    monst->mutationIndex = -1;

    // The depth test comes before the roll, so no random number is used for mutation at depth 10
    // or above it.
    if (mutationPossible && !(monst->info.flags & UNMUTABLE_BEHAVIOR)
        && !(monst->info.abilityFlags & ABILITY_DIES_WHEN_ATTACKING) && rogue.depth > 10
        && rand_percent(mutationChanceForDepth(rogue.depth))) {
        // One mutation is drawn, and if it does not suit the monster there is no second draw. The
        // real share of mutants is therefore at most the depth's chance, and lower for kinds that
        // many mutations forbid.
        const auto mutationIndex = static_cast<int16_t>(rand_range(0, NUMBER_MUTATIONS - 1));
        if (canTakeMutation(monst, mutationCatalog[mutationIndex])) {
            mutateMonster(monst, mutationIndex);
        }
    }

    // The placeholder head must already exist. The newcomer goes directly behind it, so a loop
    // that is already further along the list will not meet it.
    monst->nextCreature = monsters->nextCreature;
    monsters->nextCreature = monst;
    monst->loc = Pos{0, 0};
    monst->depth = monst->spawnDepth = rogue.depth;
    monst->bookkeepingFlags = 0;
    monst->mapToMe = nullptr;
    monst->safetyMap = nullptr;
    monst->leader = nullptr;
    monst->carriedMonster = nullptr;

    if (monst->info.flags & BEHAVIOR_NEVER_SLEEPS) {
        monst->creatureState = STATE_HUNTING;
    } else {
        monst->creatureState = rand_percent(25) ? STATE_HUNTING : STATE_SLEEPING;
    }
    monst->creatureMode = MODE_NORMAL;

    monst->currentHP = monst->info.maxHP;
    monst->ticksUntilTurn = monst->movementDuration = monst->info.movementDuration;
    monst->attackDuration = monst->info.attackDuration;
    // From here on the creature's regeneration interval is in thousandths of a turn, unlike the
    // catalog's. Code that changes it later, such as empowerMonster, works on the scaled number,
    // and it must not be scaled twice.
    monst->info.turnsBetweenRegen *= 1000;
    monst->turnsUntilRegen = monst->info.turnsBetweenRegen;
    monst->weaknessAmount = 0;
    monst->poisonAmount = 0;
    monst->xpxp = 0;
    monst->newPowerCount = monst->totalPowerCount = 0;
    monst->lastSeenPlayerAt = Pos{-1, -1};
    monst->targetCorpseLoc = Pos{0, 0};
    monst->targetWaypointIndex = -1;
    monst->previousHealthPoints = 0;
    monst->turnsSpentStationary = 0;
    for (bool &visited : monst->waypointAlreadyVisited) {
        visited = rand_range(0, 1) != 0;
    }

    giveIntrinsicStatuses(monst);
    givePermanentStatus(monst, STATUS_NUTRITION);

    const int16_t itemChance = (monst->info.flags & BEHAVIOR_ALWAYS_CARRIES_ITEM)  ? ITEM_CHANCE_ALWAYS
                             : (monst->info.flags & BEHAVIOR_SOMETIMES_CARRIES_ITEM) ? ITEM_CHANCE_SOMETIMES
                                                                                   : 0;
    monst->carriedItem = nullptr;
    // Even a kind that carries an item with certainty gets nothing below depth 26 or when the
    // hopper is empty. The hopper also has a placeholder head, so its first real item is the one
    // after it.
    if (itemPossible && rogue.depth <= DEEPEST_ITEM_CARRYING_DEPTH && monsterItemsHopper != nullptr
        && monsterItemsHopper->next != nullptr && rand_percent(itemChance)) {
        // The item leaves the hopper and belongs to the monster. Its link is cut so that it does
        // not drag the rest of the hopper along.
        Item *theItem = monsterItemsHopper->next;
        monsterItemsHopper->next = theItem->next;
        theItem->next = nullptr;
        theItem->originDepth = rogue.depth;
        monst->carriedItem = theItem;
    }

    initializeGender(monst);
    // Set for a newly generated animate creature; cloneMonster strips the mark, so copies do not
    // inherit it.
    if (!(monst->info.flags & BEHAVIOR_INANIMATE) && monst->status[STATUS_LIFESPAN_REMAINING] == 0) {
        monst->bookkeepingFlags |= BK_RESURRECTABLE;
    }
    return monst;
}

// Starts from every path blocker and removes what the kind's nature makes harmless. No exemption
// here removes T_BLOCKS_MOVEMENT. A flier that is not fireproof may cross lava, deep water, chasms
// and traps, yet is still barred from burning cells if the blockers include T_FIRE.
uint32_t forbiddenFlagsForMonster(const MonsterType *monsterType) {
    const uint32_t behavior = monsterType->flags;
    uint32_t flags = T_PATH_BLOCKERS;
    if (behavior & BEHAVIOR_INVULNERABLE) {
        flags &= ~(T_IGNITES_SPONTANEOUSLY | T_LAVA_KILLS | T_FIRE);
    }
    if (behavior & (BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_FLIES)) {
        flags &= ~T_LAVA_KILLS;
    }
    if (behavior & BEHAVIOR_IMMUNE_TO_FIRE) {
        flags &= ~(T_IGNITES_SPONTANEOUSLY | T_FIRE);
    }
    if (behavior & (BEHAVIOR_AT_HOME_IN_WATER | BEHAVIOR_FLIES)) {
        flags &= ~T_DEEP_WATER;
    }
    if (behavior & BEHAVIOR_FLIES) {
        flags &= ~(T_DROPS_TO_NEXT_DEPTH | T_TRAP_TRIGGER);
    }
    return flags;
}

// Builds on the forbidden set and adds terrain that can be entered but does harm, plus sacred
// ground.
uint32_t avoidedFlagsForMonster(const MonsterType *monsterType) {
    const uint32_t behavior = monsterType->flags;
    const uint32_t forbidden = forbiddenFlagsForMonster(monsterType);
    uint32_t flags;
    if (behavior & BEHAVIOR_INVULNERABLE) {
        flags = (forbidden & ~(T_HARMFUL_TERRAIN | T_TRAP_TRIGGER)) | T_SACRED;
    } else {
        flags = forbidden | T_HARMFUL_TERRAIN | T_SACRED;
    }
    if (behavior & BEHAVIOR_INANIMATE) {
        flags &= ~(T_POISONS | T_DAMAGES | T_PARALYZES | T_CONFUSES);
    }
    // Needed although the forbidden set already left fire out for these kinds: adding the harmful
    // terrain above brought T_FIRE back.
    if (behavior & BEHAVIOR_IMMUNE_TO_FIRE) {
        flags &= ~T_FIRE;
    }
    if (behavior & BEHAVIOR_FLIES) {
        flags &= ~T_POISONS;
    }
    return flags;
}

// Lava needs fire immunity, which may come from the kind or from a status that is active now, so
// the answer can change while the monster stays on the same cell. A captive, or a monster holding
// or held by another, must stay at the surface.
bool monsterCanSubmergeNow(const Creature *monst) {
    const int16_t x = monst->loc.x;
    const int16_t y = monst->loc.y;
    const bool fireProof = (monst->info.flags & (BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_INVULNERABLE))
        || monst->status[STATUS_IMMUNE_TO_FIRE];
    return (monst->info.flags & BEHAVIOR_SUBMERGES) && cellHasTMFlag(x, y, TM_ALLOWS_SUBMERGING)
        && !cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)
        && !(monst->bookkeepingFlags & (BK_CAPTIVE | BK_SEIZED | BK_SEIZING))
        && (fireProof || !cellHasTerrainFlag(x, y, T_LAVA_KILLS));
}

// Skips the placeholder head and returns the first match; a cell without a dormant monster gives
// nullptr.
Creature *dormantMonsterAtLoc(int16_t x, int16_t y) {
    if (dormantMonsters == nullptr) {
        return nullptr;
    }
    for (Creature *monst = dormantMonsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
        if (monst->loc.x == x && monst->loc.y == y) {
            return monst;
        }
    }
    return nullptr;
}

// The clone is generated without item or mutation and then overwritten with the original, so it
// takes over current health, statuses and any mutation. What follows undoes the parts that two
// creatures must not share. With placeClone false it keeps the original's location and no cell is
// marked, so the caller must place it.
Creature *cloneMonster(Creature *monst, bool announce, bool placeClone) {
    if (monst == nullptr) {
        return nullptr;
    }
    Creature *newMonst = generateMonster(monst->info.monsterID, false, false);
    // The copy would also overwrite the list link. In a list running clone, A, original, B, the
    // copied link would make the clone point at B and drop A and the original from the list.
    Creature *const chainLink = newMonst->nextCreature;
    *newMonst = *monst;
    newMonst->nextCreature = chainLink;

    // The passenger is cloned too, otherwise both carriers would point at one creature. Generating
    // it linked it into the active list, where a carried creature must not be, so it is taken out
    // again.
    if (monst->carriedMonster != nullptr) {
        Creature *carried = cloneMonster(monst->carriedMonster, false, false);
        unlinkFromChain(carried, monsters);
        unlinkFromChain(carried, dormantMonsters);
        newMonst->carriedMonster = carried;
    }
    if ((newMonst->info.flags & BEHAVIOR_MALE) && (newMonst->info.flags & BEHAVIOR_FEMALE)) {
        initializeGender(newMonst);
    }
    // These pointers still refer to the original's maps and item. Clearing them leaves each with a
    // single owner.
    newMonst->mapToMe = nullptr;
    newMonst->safetyMap = nullptr;
    newMonst->carriedItem = nullptr;
    newMonst->ticksUntilTurn = CLONE_TURN_DELAY;
    newMonst->bookkeepingFlags &= ~(BK_LEADER | BK_CAPTIVE | BK_RESURRECTABLE);
    if (newMonst->creatureState != STATE_ALLY) {
        newMonst->bookkeepingFlags &= ~BK_TELEPATHICALLY_REVEALED;
    }
    newMonst->bookkeepingFlags |= BK_FOLLOWER;
    // Clones of a follower join the same leader, so repeated cloning gives one flat group.
    // Otherwise the original becomes the leader and must be flagged as such.
    if ((monst->bookkeepingFlags & BK_FOLLOWER) && monst->leader != nullptr) {
        newMonst->leader = monst->leader;
    } else {
        newMonst->leader = monst;
        monst->bookkeepingFlags |= BK_LEADER;
    }
    // Looks at the original, because the clone's captive flag was cleared above: the copy of a
    // captive is free and becomes an ally while the original stays in bonds.
    if (monst->bookkeepingFlags & BK_CAPTIVE) {
        becomeAllyWith(newMonst);
    }

    // A copy of the player would otherwise fight with the player's own figures. It is turned into
    // a weak ally, and only the clone's own info is edited.
    if (monst == &player) {
        std::snprintf(newMonst->info.monsterName, sizeof(newMonst->info.monsterName), "clone");
        newMonst->creatureState = STATE_ALLY;
        newMonst->info.damage = RandomRange{1, 2, 1};
        newMonst->info.defense = 0;
        newMonst->info.foreColor = &spectralImageColor;
    }

    if (placeClone) {
        // Narrows the avoided terrain to solid and deadly obstacles, so gas or a similar hazard
        // does not rule out a cell next to the original.
        const uint32_t blocking = avoidedFlagsForMonster(&newMonst->info) & T_CLONE_PATH_BLOCKERS;
        int16_t x = monst->loc.x;
        int16_t y = monst->loc.y;
        getQualifyingPathLocNear(&x, &y, monst->loc.x, monst->loc.y, true, blocking, HAS_PLAYER, 0,
                                 HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, false);
        // Location and cell flag must change together, since other searches read the flag to tell
        // whether the cell is taken.
        newMonst->loc = Pos{x, y};
        pmap[x][y].flags |= HAS_MONSTER;
        refreshDungeonCell(x, y);
        if (announce && canSeeMonster(newMonst)) {
            char name[MONSTER_NAME_LENGTH];
            char text[MONSTER_NAME_LENGTH + 20];
            monsterName(name, newMonst, false);
            std::snprintf(text, sizeof(text), "another %s appears!", name);
            message(text, false);
        }
    }

    // The count comes after the clone has been linked and its state copied, so the new ally is
    // included. The list is walked only while the feat is still unearned.
    if (monst->creatureState == STATE_ALLY && (monst->info.abilityFlags & ABILITY_SPLITS)
        && !rogue.featRecord[FEAT_JELLYMANCER] && allySplitterCount() >= JELLYMANCER_ALLIES) {
        rogue.featRecord[FEAT_JELLYMANCER] = true;
    }
    return newMonst;
}

void empowerMonster(Creature *monst) {
    MonsterType &info = monst->info;
    info.defense = static_cast<int16_t>(info.defense + 5);
    info.accuracy = static_cast<int16_t>(info.accuracy + 5);
    const int16_t oldMaxHP = info.maxHP;
    info.maxHP = static_cast<int16_t>(info.maxHP + 5);
    if (oldMaxHP > 0) {
        // Raises current health in proportion to the old maximum, which is why that was saved: 20
        // of 40 becomes 22 of 45. The guard above prevents a division by zero.
        monst->currentHP = static_cast<int16_t>(monst->currentHP + monst->currentHP * 5 / oldMaxHP);
    }
    // Adds a twentieth but at least 1: bounds below 40 gain 1, and 40 gains 2. A bound of zero
    // grows too, unlike in mutateMonster.
    info.damage.lower = static_cast<int16_t>(info.damage.lower + std::max(1, info.damage.lower / 20));
    info.damage.upper = static_cast<int16_t>(info.damage.upper + std::max(1, info.damage.upper / 20));
    monst->newPowerCount++;
    monst->totalPowerCount++;
    heal(monst, 100, true);
    if (info.turnsBetweenRegen > 0) {
        // Shortens the interval to two thirds, rounded up: 20000 becomes 13334. Rounding up keeps
        // a positive interval from ever reaching zero, however often the monster is empowered.
        info.turnsBetweenRegen = (2 * info.turnsBetweenRegen + 2) / 3;
    }
    if (canSeeMonster(monst)) {
        char name[MONSTER_NAME_LENGTH];
        char text[MONSTER_NAME_LENGTH + 20];
        monsterName(name, monst, true);
        std::snprintf(text, sizeof(text), "%s looks stronger", name);
        combatMessage(text, &advancementMessageColor);
    }
}
