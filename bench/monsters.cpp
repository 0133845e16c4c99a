// The monsters' share of a turn: the median cost of one player rest turn
// (playerTurnEnded with every monster acting) on depth 20 of a few seeds,
// with a depth-20 level's worth of monsters in hordes (asleep, wandering,
// hunting, fleeing) plus twenty relentless hunters closing in; and on depth
// 26 with five allies beside the player and forty monsters (hordes and
// hunters) to fight. The monsters are built by hand, so the figure does not
// depend on the catalog's rows. The "casters" figures arm the same crowds
// with spells: the horde leaders and half the hunters carry bolts (slowing
// and negation, sparks, fire, haste and protection, healing, blinking and
// discord) and two of them summon blades.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "data/bolt_ids.h"
#include "data/monster_catalog.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "time/turns.h"

namespace {

constexpr int16_t BENCH_DEPTH = 20;
constexpr int HORDES = 7;           // what a level of that depth holds
constexpr int MEMBERS_PER_HORDE = 2;
constexpr int EXTRA_HUNTERS = 20;
constexpr int REST_TURNS = 300;

constexpr int16_t ALLY_BENCH_DEPTH = 26;
constexpr int ALLIES = 5;
constexpr int ALLY_BENCH_HORDES = 8;      // of three: 24 monsters
constexpr int ALLY_BENCH_HUNTERS = 16;    // 40 in all

// Flares (a trap a monster discovers, a summons) animate through the
// console's pauses: the headless console, whose pauses return at once.
bool pauseWithoutWaiting(int16_t) {
    return false;
}

// Spaces answer whatever waits for an acknowledgement (a fall, a trap, a
// machine's alarm): with no input at all, the console would read as closed
// and end the game at the first "--MORE--".
void useBenchConsole() {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    currentConsole.pauseForMilliseconds = pauseWithoutWaiting;
    std::string error;
    queueHeadlessKeys(std::string(4000, ' '), &error);
}

void descendTo(int16_t depth) {
    rogue.depth = depth;
    rogue.deepestDepth = std::max(rogue.deepestDepth, depth);
    startLevel(static_cast<int16_t>(depth - 1), 1);
}

// A free floor cell near a random point of the map.
Pos freeCell() {
    Pos loc = {-1, -1};
    const int16_t x = static_cast<int16_t>(rand_range(1, MAP_WIDTH - 2));
    const int16_t y = static_cast<int16_t>(rand_range(1, MAP_HEIGHT - 2));
    getQualifyingLocNear(&loc, x, y, true, nullptr, T_PATH_BLOCKERS, HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, true,
                         false);
    return loc;
}

Creature *addMonster(Pos at, CreatureState state, Creature *leader) {
    Creature *monst = new Creature{}; // freed by freeEverything with the chain
    std::snprintf(monst->info.monsterName, MONSTER_NAME_LENGTH, "goblin");
    monst->info.displayChar = 'g';
    monst->info.maxHP = monst->currentHP = 15;
    monst->info.accuracy = 70;
    monst->info.damage = RandomRange{2, 5, 1};
    monst->info.turnsBetweenRegen = 20000;
    monst->info.movementDuration = monst->movementDuration = 100;
    monst->info.attackDuration = monst->attackDuration = 100;
    monst->turnsUntilRegen = 20000;
    monst->status[STATUS_NUTRITION] = 1000;
    monst->mutationIndex = -1;
    monst->targetWaypointIndex = -1;
    monst->lastSeenPlayerAt = Pos{-1, -1};
    monst->creatureState = state;
    monst->depth = monst->spawnDepth = rogue.depth;
    monst->ticksUntilTurn = static_cast<int16_t>(rand_range(1, 100));
    if (leader != nullptr) {
        monst->leader = leader;
        monst->bookkeepingFlags |= BK_FOLLOWER;
        leader->bookkeepingFlags |= BK_LEADER;
    }
    monst->loc = at;
    monst->nextCreature = monsters->nextCreature;
    monsters->nextCreature = monst;
    pmap[at.x][at.y].flags |= HAS_MONSTER;
    return monst;
}

// A free floor cell near the given one.
Pos freeCellNear(Pos at) {
    Pos near = {-1, -1};
    getQualifyingLocNear(&near, at.x, at.y, true, nullptr, T_PATH_BLOCKERS, HAS_PLAYER | HAS_MONSTER | HAS_STAIRS,
                         true, false);
    return near;
}

// The spell kits handed round the casters, in turn.
constexpr int32_t CASTER_KITS[][3] = {
    {BOLT_SLOW_2, BOLT_NEGATION, BOLT_NONE}, {BOLT_SPARK, BOLT_NONE, BOLT_NONE},
    {BOLT_HASTE_OTHER, BOLT_SHIELDING, BOLT_NONE}, {BOLT_HEALING, BOLT_NONE, BOLT_NONE},
    {BOLT_BLINKING, BOLT_DISCORD, BOLT_NONE}, {BOLT_FIRE, BOLT_NONE, BOLT_NONE},
};
constexpr int SUMMONERS = 2;

void armCaster(Creature *monst, int index) {
    if (index < SUMMONERS) {
        // Calls the conjurer's blades.
        monst->info.monsterID = MK_GOBLIN_CONJURER;
        monst->info.abilityFlags |= ABILITY_SUMMONS;
        monst->info.flags |= BEHAVIOR_CASTS_SLOWLY;
        return;
    }
    const auto &kit = CASTER_KITS[index % std::size(CASTER_KITS)];
    for (int i = 0; i < 3; i++) {
        monst->info.bolts[i] = kit[i];
    }
}

// Hordes of a leader and its followers, one in each of the given states,
// then relentless hunters (so that they keep closing in whatever the trail
// says); with casters, the leaders and every other hunter carry spells.
void addHordesAndHunters(const CreatureState *hordeStates, int hordes, int hunters, bool withCasters) {
    int casters = 0;
    for (int h = 0; h < hordes; h++) {
        const CreatureState state = hordeStates[h];
        const Pos at = freeCell();
        Creature *leader = addMonster(at, state, nullptr);
        if (withCasters) {
            armCaster(leader, casters++);
        }
        for (int i = 0; i < MEMBERS_PER_HORDE; i++) {
            addMonster(freeCellNear(at), state, leader);
        }
    }
    for (int i = 0; i < hunters; i++) {
        Creature *hunter = addMonster(freeCell(), STATE_HUNTING, nullptr);
        hunter->info.flags |= BEHAVIOR_ALWAYS_HUNTING;
        if (withCasters && i % 2 == 0) {
            armCaster(hunter, casters++);
        }
    }
}

void populate(bool withCasters) {
    const CreatureState hordeStates[HORDES] = {STATE_SLEEPING, STATE_SLEEPING, STATE_SLEEPING, STATE_WANDERING,
                                               STATE_WANDERING, STATE_HUNTING, STATE_FLEEING};
    addHordesAndHunters(hordeStates, HORDES, EXTRA_HUNTERS, withCasters);
}

// A new game of the bench's seed, taken down to the given depth.
void startBenchGame(benchmark::State &state, int16_t benchDepth) {
    useBenchConsole();
    initializeRogue(static_cast<uint32_t>(state.range(0)));
    startLevel(rogue.depth, 1);
    for (int16_t depth = 2; depth <= benchDepth; depth++) {
        descendTo(depth);
    }
}

// Times each of the bench's rest turns and reports the median.
void timeRestTurns(benchmark::State &state) {
    player.info.maxHP = player.currentHP = 30000; // nothing here should end the game
    std::vector<double> microseconds;
    microseconds.reserve(REST_TURNS);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rogue.justRested = true;
        player.ticksUntilTurn = static_cast<int16_t>(player.ticksUntilTurn + player.movementDuration);
        playerTurnEnded();
        const auto end = std::chrono::steady_clock::now();
        microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds.empty() ? 0 : microseconds[microseconds.size() / 2];
}

void restTurns(benchmark::State &state, bool withCasters) {
    startBenchGame(state, BENCH_DEPTH);
    populate(withCasters);
    timeRestTurns(state);
    int count = 0;
    int besideThePlayer = 0;
    for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
        count++;
        besideThePlayer += kingMoveDistance(monst->loc, player.loc) == 1;
    }
    state.counters["monsters"] = count;
    state.counters["beside_player"] = besideThePlayer;
    state.counters["game_ended"] = rogue.gameEnded;
    freeEverything();
}
void BM_RestTurnWithMonsters(benchmark::State &state) {
    restTurns(state, false);
}
void BM_RestTurnWithCasters(benchmark::State &state) {
    restTurns(state, true);
}
BENCHMARK(BM_RestTurnWithMonsters)->Arg(1)->Arg(2)->Arg(3)->Iterations(REST_TURNS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestTurnWithCasters)->Arg(1)->Arg(2)->Arg(3)->Iterations(REST_TURNS)->Unit(benchmark::kMicrosecond);

// Five allies that heal in time, beside the player, and forty monsters:
// hordes asleep, wandering, hunting and fleeing, and relentless hunters.
void populateWithAllies(bool withCasters) {
    for (int i = 0; i < ALLIES; i++) {
        Creature *ally = addMonster(freeCellNear(player.loc), STATE_ALLY, nullptr);
        std::snprintf(ally->info.monsterName, MONSTER_NAME_LENGTH, "monkey");
        ally->info.maxHP = ally->currentHP = 150; // most of them last the whole bench
        ally->info.turnsBetweenRegen = ally->turnsUntilRegen = 3000;
        ally->leader = &player;
        ally->bookkeepingFlags |= BK_FOLLOWER;
    }
    const CreatureState hordeStates[ALLY_BENCH_HORDES] = {STATE_SLEEPING, STATE_SLEEPING, STATE_WANDERING,
                                                          STATE_WANDERING, STATE_HUNTING, STATE_HUNTING,
                                                          STATE_HUNTING, STATE_FLEEING};
    addHordesAndHunters(hordeStates, ALLY_BENCH_HORDES, ALLY_BENCH_HUNTERS, withCasters);
}

void allyRestTurns(benchmark::State &state, bool withCasters) {
    startBenchGame(state, ALLY_BENCH_DEPTH);
    // The level's own monsters make way: the bench brings its own forty.
    while (Creature *monst = monsters->nextCreature) {
        monsters->nextCreature = monst->nextCreature;
        pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_MONSTER;
        freeCreature(monst);
    }
    populateWithAllies(withCasters);
    timeRestTurns(state);
    int allies = 0;
    int enemies = 0;
    for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
        (monst->creatureState == STATE_ALLY ? allies : enemies)++;
    }
    state.counters["allies_left"] = allies;
    state.counters["monsters_left"] = enemies;
    state.counters["game_ended"] = rogue.gameEnded;
    freeEverything();
}
void BM_RestTurnWithAllies(benchmark::State &state) {
    allyRestTurns(state, false);
}
void BM_RestTurnWithAlliesAndCasters(benchmark::State &state) {
    allyRestTurns(state, true);
}
BENCHMARK(BM_RestTurnWithAllies)->Arg(1)->Arg(2)->Arg(3)->Iterations(REST_TURNS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestTurnWithAlliesAndCasters)->Arg(1)->Arg(2)->Arg(3)->Iterations(REST_TURNS)->Unit(benchmark::kMicrosecond);

} // namespace
