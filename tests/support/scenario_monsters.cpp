// Monsters and blows for scenarios.
#include "support/scenario_monsters.h"

#include "combat/attack.h"
#include "dungeon/map.h"
#include "platform/console.h"
#include "ui/cell_appearance.h"

namespace {

Creature *pendingAttacker = nullptr;
void (*readEvent)(InputEvent *, bool, bool) = nullptr;

void strikeThenRead(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    if (pendingAttacker != nullptr) {
        Creature *attacker = pendingAttacker;
        pendingAttacker = nullptr;
        const int16_t stream = rogue.currentRNG; // a wait runs on the cosmetic stream; a blow is game
        rogue.currentRNG = RNG_SUBSTANTIVE;
        attack(attacker, &player, false);
        rogue.currentRNG = stream;
    }
    readEvent(returnEvent, textInput, colorsDance);
}

} // namespace

Creature *placeMonster(MonsterKind kind, Pos at, CreatureState state) {
    Creature *monst = new Creature{};
    monst->info = monsterCatalog[kind];
    monst->info.monsterID = kind;
    monst->currentHP = monst->previousHealthPoints = monst->info.maxHP;
    monst->movementDuration = monst->info.movementDuration;
    monst->attackDuration = monst->info.attackDuration;
    // Regeneration is counted in thousandths of a turn once a monster is made,
    // as for a generated one; left in whole turns, a wound would close within
    // a turn or two.
    monst->info.turnsBetweenRegen *= 1000;
    monst->turnsUntilRegen = monst->info.turnsBetweenRegen;
    monst->ticksUntilTurn = 100;
    monst->creatureState = state;
    monst->mutationIndex = -1;
    monst->targetWaypointIndex = -1;
    monst->lastSeenPlayerAt = Pos{-1, -1};
    monst->spawnDepth = rogue.depth;
    monst->depth = rogue.depth;
    monst->loc = at;
    monst->nextCreature = monsters->nextCreature;
    monsters->nextCreature = monst;
    pmap[at.x][at.y].flags |= HAS_MONSTER;
    refreshDungeonCell(at.x, at.y);
    return monst;
}

void strikeAtNextWait(Creature *attacker, int16_t damage) {
    attacker->info.accuracy = 10000; // no defence turns this blow aside
    attacker->info.damage = RandomRange{damage, damage, 1};
    pendingAttacker = attacker;
    if (currentConsole.nextKeyOrMouseEvent != strikeThenRead) {
        readEvent = currentConsole.nextKeyOrMouseEvent;
        currentConsole.nextKeyOrMouseEvent = strikeThenRead;
    }
}

void stopStriking() {
    pendingAttacker = nullptr;
    if (currentConsole.nextKeyOrMouseEvent == strikeThenRead) {
        currentConsole.nextKeyOrMouseEvent = readEvent;
    }
}
