// The design the monster catalog is balanced against: a typical player of
// each depth, the damage and toughness curve a kind of that depth should
// meet, and each kind's native depth with its stated share of that curve.
// Used by the catalog test and by `quelmo-batch monsters`; the game itself
// reads only the catalog.
#pragma once

#include <cstdint>

#include "creatures/creature.h"

struct HordeType;

struct MonsterDesign {
    int16_t nativeDepth;    // the depth the kind is balanced for
    int16_t damagePercent;  // its damage per 100 ticks, in percent of the curve; 0 = not held to it
    int16_t hitsPercent;    // the blows it takes, in percent of the curve; 0 = not held to it
};

extern const MonsterDesign monsterDesign[NUMBER_MONSTER_KINDS];

// How far a kind may stray from its stated percentage (a fraction of it):
// hit points and damage are whole numbers, so small kinds land coarsely.
constexpr double MONSTER_DESIGN_TOLERANCE = 0.3;

// The typical player of a depth.
int16_t typicalPlayerArmor(int16_t depth);     // tenths of an armour point
int16_t typicalPlayerAccuracy(int16_t depth);
double typicalPlayerDamage(int16_t depth);     // mean damage of one blow

// The curve: what an ordinary kind native to a depth deals and takes.
double curveDamagePer100Ticks(int16_t depth);
double curveHitsToKill(int16_t depth);

// Percent chance that an attacker of this accuracy hits a defender of this
// defence, as combat reckons it.
int16_t designHitPercent(int16_t accuracy, int16_t defense);
// The mean melee damage the kind deals per 100 ticks to the typical player of the depth.
double monsterDamagePer100Ticks(const MonsterType &kind, int16_t depth);
// The blows the typical player of the depth needs, on average, to kill the
// kind; 0 when the player cannot hit it at all.
double playerHitsToKill(const MonsterType &kind, int16_t depth);

// The depths at which hordes bring a kind, as leader or member: the lowest
// minimum and the highest maximum over the rows that name it. Rows never
// chosen (frequency 0) do not count, nor summoned ones, whose depths are a
// placeholder (they appear wherever their summoner is). lowest = 0 when no
// row brings the kind.
struct HordeDepthRange {
    int16_t lowest;
    int16_t highest;
};
HordeDepthRange hordeDepthRange(int32_t kind, const HordeType *hordes, int hordeCount);
