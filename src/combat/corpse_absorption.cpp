// When a monster dies, an ally with powers to spend may set out to absorb
// its corpse and learn one thing from it: an ability, a behaviour or a bolt.
#include <algorithm>
#include <cstring>

#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/bolt_ids.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"

namespace {

constexpr uint32_t LEARNABLE_ABILITIES = ABILITY_DRAINS_HEALTH | ABILITY_SAPS_STRENGTH;
constexpr uint32_t LEARNABLE_BEHAVIORS = BEHAVIOR_INVISIBLE | BEHAVIOR_FLIES | BEHAVIOR_IMMUNE_TO_FIRE
    | BEHAVIOR_REFLECTS_SPELLS;
constexpr int16_t CORPSE_REACH = 10;            // steps an ally will go for a corpse
constexpr int16_t CORPSE_INTEREST_TURNS = 20;   // turns to get there before losing interest

// Whether an ally may learn the bolt from a corpse: a real row without the
// catalog's not-learnable flag.
bool boltIsLearnable(int32_t bolt) {
    return bolt > BOLT_NONE && bolt < NUMBER_BOLT_KINDS && !(boltCatalog[bolt].flags & BF_NOT_LEARNABLE);
}

bool hasCorpseTarget(const Creature *monst) {
    return monst->targetCorpseLoc.x != 0 || monst->targetCorpseLoc.y != 0;
}

void markBolts(const Creature *monst, bool ourBolts[NUMBER_BOLT_KINDS]) {
    std::memset(ourBolts, 0, NUMBER_BOLT_KINDS * sizeof(bool));
    for (int i = 0; i < MONSTER_BOLT_SLOTS && monst->info.bolts[i] != BOLT_NONE; i++) {
        if (monst->info.bolts[i] > BOLT_NONE && monst->info.bolts[i] < NUMBER_BOLT_KINDS) {
            ourBolts[monst->info.bolts[i]] = true;
        }
    }
}

// The abilities, then the behaviours, the corpse offers and the ally lacks;
// nth counts from 1. Returns how many there are; with nth, sets the lesson.
int16_t flagLessons(Creature *ally, const Creature *prey, int16_t nth) {
    const uint32_t abilities = ~ally->info.abilityFlags & prey->info.abilityFlags & LEARNABLE_ABILITIES;
    const uint32_t behaviors = ~ally->info.flags & prey->info.flags & LEARNABLE_BEHAVIORS;
    int16_t count = 0;
    for (int pass = 0; pass < 2; pass++) {
        const uint32_t offered = pass == 0 ? abilities : behaviors;
        for (int bit = 0; bit < 32; bit++) {
            if (!(offered & (1u << bit))) {
                continue;
            }
            if (++count == nth) {
                ally->absorptionFlags = 1u << bit;
                ally->absorbBehavior = pass == 1;
            }
        }
    }
    return count;
}

// The same for the corpse's learnable bolts the ally lacks.
int16_t boltLessons(Creature *ally, const Creature *prey, int16_t nth) {
    bool ourBolts[NUMBER_BOLT_KINDS];
    markBolts(ally, ourBolts);
    int16_t count = 0;
    for (int i = 0; i < MONSTER_BOLT_SLOTS && prey->info.bolts[i] != BOLT_NONE; i++) {
        const int32_t bolt = prey->info.bolts[i];
        if (boltIsLearnable(bolt) && !ourBolts[bolt] && ++count == nth) {
            ally->absorptionBolt = static_cast<int16_t>(bolt);
        }
    }
    return count;
}

} // namespace

bool canAbsorb(Creature *ally, const bool ourBolts[], Creature *prey, Grid grid) {
    if (ally->creatureState != STATE_ALLY || ally->newPowerCount <= 0 || hasCorpseTarget(ally)
        || ((ally->info.flags | prey->info.flags) & (BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE))
        || monsterAvoids(ally, prey->loc.x, prey->loc.y) || grid[ally->loc.x][ally->loc.y] > CORPSE_REACH) {
        return false;
    }
    if ((~ally->info.abilityFlags & prey->info.abilityFlags & LEARNABLE_ABILITIES)
        || (~ally->info.flags & prey->info.flags & LEARNABLE_BEHAVIORS)) {
        return true;
    }
    for (int i = 0; i < MONSTER_BOLT_SLOTS && prey->info.bolts[i] != BOLT_NONE; i++) {
        if (boltIsLearnable(prey->info.bolts[i]) && !ourBolts[prey->info.bolts[i]]) {
            return true;
        }
    }
    return false;
}

bool anyoneWantABite(Creature *decedent) {
    if ((!(decedent->info.abilityFlags & LEARNABLE_ABILITIES) && !(decedent->info.flags & LEARNABLE_BEHAVIORS)
         && decedent->info.bolts[0] == BOLT_NONE)
        || cellHasTerrainFlag(decedent->loc.x, decedent->loc.y, T_PATH_BLOCKERS)
        || (decedent->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE)) || monsters == nullptr) {
        return false;
    }

    ScopedGrid grid;
    fillGrid(grid, 0);
    calculateDistances(grid, decedent->loc.x, decedent->loc.y, T_PATH_BLOCKERS, nullptr, true, true);

    bool ourBolts[NUMBER_BOLT_KINDS];
    int16_t candidates = 0;
    for (Creature *ally = firstMonster(); ally != nullptr; ally = ally->nextCreature) {
        markBolts(ally, ourBolts);
        if (canAbsorb(ally, ourBolts, decedent, grid)) {
            candidates++;
        }
    }
    if (candidates == 0) {
        return false;
    }
    int16_t randIndex = static_cast<int16_t>(rand_range(1, candidates));
    Creature *chosen = nullptr;
    for (Creature *ally = firstMonster(); ally != nullptr; ally = ally->nextCreature) {
        markBolts(ally, ourBolts);
        if (canAbsorb(ally, ourBolts, decedent, grid) && --randIndex == 0) {
            chosen = ally;
            break;
        }
    }
    chosen->targetCorpseLoc = decedent->loc;
    // The kind's name, cut to the field.
    const size_t nameLength = std::min(std::strlen(decedent->info.monsterName), size_t{CORPSE_NAME_LENGTH - 1});
    std::memcpy(chosen->targetCorpseName, decedent->info.monsterName, nameLength);
    chosen->targetCorpseName[nameLength] = '\0';
    chosen->corpseAbsorptionCounter = CORPSE_INTEREST_TURNS;

    const int16_t flagCount = flagLessons(chosen, decedent, 0);
    if (flagCount > 0) {
        flagLessons(chosen, decedent, static_cast<int16_t>(rand_range(1, flagCount)));
        return true;
    }
    const int16_t boltCount = boltLessons(chosen, decedent, 0);
    if (boltCount > 0) {
        boltLessons(chosen, decedent, static_cast<int16_t>(rand_range(1, boltCount)));
        return true;
    }
    return false;
}
