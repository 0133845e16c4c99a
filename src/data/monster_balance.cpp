// The balance curve of the monster catalog and each kind's place on it.
//
// The typical player of depth d (1-40) wears armour 30 + 2(d - 1) tenths
// (leather at depth 1, about banded mail by depth 26), has accuracy
// 100 + 1.5(d - 1), and deals 3.5 + 0.75(d - 1) damage a blow on average (the
// starting dagger at depth 1, a good sword or mace by the middle depths).
//
// A kind native to depth d is measured against that player:
// - damage per 100 ticks = mean damage x its chance to hit the player's armour
//   x 100 / attack duration; the curve is 1.1^(d - 1): 1 at depth 1, about 6
//   at depth 20, 13 at depth 28;
// - hits to kill = hit points / (the player's mean damage x the player's
//   chance to hit its defence); the curve is 1.5 + 0.35(d - 1): under two
//   blows at depth 1, about eight at depth 20.
// Each row below states the kind's native depth and where it sits against the
// curve in percent: 100 is an ordinary fighter, a brute is above on both, a
// caster, thief or summoner is below on damage because its danger lies
// elsewhere. 0 means the measure does not apply (no melee damage, or no blow
// can kill it: invulnerable, immune to weapons, conjured for a few turns).
// The native depths follow the order in which the hordes bring the kinds in;
// a kind found only in vaults or as an ally takes the depth it is meant for.
// The catalog's hit points and damage were solved from these rows, and the
// catalog test holds every row to them within MONSTER_DESIGN_TOLERANCE.
#include "data/monster_balance.h"

#include <cmath>

#include "core/fixed_point.h"
#include "data/horde_catalog.h"

const MonsterDesign monsterDesign[NUMBER_MONSTER_KINDS] = {
    // {native depth, damage %, hits %}
    {1, 0, 0},      // you: the player: not a monster
    {1, 110, 115},  // rat: the first foe; the curve's starting point
    {1, 95, 135},   // kobold: as plain as a rat, a little tougher
    {2, 105, 105},  // jackal: fast, comes in packs
    {6, 185, 100},  // eel: hits hard from the water, then hides; stay on land
    {2, 120, 125},  // monkey: a thief more than a fighter
    {2, 0, 50},     // bloat: harmless itself; its gas is the danger
    {4, 0, 25},     // pit bloat: pops at a touch and opens the floor
    {3, 130, 150},  // goblin: the first real fight, tougher than the curve
    {3, 110, 100},  // goblin conjurer: frail; its blades are the threat
    {3, 110, 100},  // goblin mystic: frail; shields its band
    {5, 0, 160},    // goblin totem: does not fight; hastes and sparks from its camp
    {5, 70, 265},   // pink jelly: weak blows, but every cut makes another
    {4, 85, 150},   // toad: a soft target
    {6, 90, 100},   // vampire bat: erratic and quick
    {5, 100, 160},  // arrow turret: shoots from its wall
    {5, 55, 100},   // acid mound: weak blows; ruins armour and weapons
    {7, 85, 100},   // centipede: slow, saps strength
    {7, 200, 200},  // ogre: a brute: slow blows that hurt
    {8, 155, 150},  // bog monster: holds its prey under the mud
    {10, 0, 145},   // ogre totem: does not fight; hastes and shields ogres
    {8, 100, 100},  // spider: webs, then poison
    {11, 0, 120},   // spark turret: its sparks are its damage
    {9, 105, 50},   // wisp: fragile, but sets its prey alight
    {10, 95, 100},  // wraith: quick and plain
    {11, 100, 200}, // zombie: slow, very tough, and its stench
    {13, 150, 150}, // troll: a brute that heals fast
    {11, 50, 80},   // ogre shaman: casts from behind its ogres
    {13, 120, 130}, // naga: strikes all around from the water
    {13, 120, 120}, // salamander: burns what it strikes
    {10, 0, 20},    // explosive bloat: a bomb that drifts
    {10, 110, 100}, // dar blademaster: blinks in close
    {14, 50, 60},   // dar priestess: heals and negates; weak in melee
    {14, 30, 60},   // dar battlemage: fire and discord; weak in melee
    {14, 65, 150},  // acidic jelly: splits and corrodes
    {15, 95, 80},   // centaur: shoots from a distance, keeps away
    {12, 195, 200}, // underworm: slow, deadly up close
    {15, 0, 0},     // sentinel: invulnerable; aids the others
    {15, 60, 80},   // dart turret: strength-sapping darts from its wall
    {15, 145, 150}, // kraken: seizes swimmers
    {18, 60, 80},   // lich: a caster; its phylactery brings it back
    {18, 0, 25},    // phylactery: the lich returns while it stands
    {14, 30, 40},   // pixie: a caster that flits
    {16, 105, 100}, // phantom: invisible
    {16, 0, 100},   // flame turret: its flames are its damage
    {17, 75, 100},  // imp: a thief that blinks and reflects
    {18, 80, 60},   // fury: comes in flocks
    {19, 155, 0},   // revenant: no weapon harms it
    {22, 180, 200}, // tentacle horror: the deep's great brute
    {21, 80, 405},  // golem: a wall of hit points
    {28, 120, 135}, // dragon: the deepest ordinary fight
    {6, 145, 200},  // goblin warlord: a vault boss with a war band
    {12, 60, 200},  // black jelly: a vault boss that splits
    {20, 75, 90},   // vampire: drains, blinks and brings bats
    {18, 60, 150},  // flamedancer: a vault boss wreathed in fire
    {3, 0, 0},      // spectral blade: conjured for a few turns
    {10, 0, 0},     // spectral sword: a weapon's image, for a few turns
    {5, 0, 0},      // stone guardian: invulnerable; moves when the player does
    {12, 0, 0},     // winged guardian: invulnerable; blinks when the player moves
    {10, 0, 0},     // guardian spirit: the charm's ally, invulnerable
    {26, 0, 0},     // Warden of Yendor: invulnerable; follows the amulet
    {20, 0, 0},     // eldritch totem: invulnerable; calls blades and furies
    {12, 0, 0},     // mirrored totem: invulnerable; part of the glyph puzzle
    {15, 65, 100},  // unicorn: an ally that heals
    {18, 100, 100}, // ifrit: an ally that fights
    {17, 75, 80},   // phoenix: an ally that burns
    {17, 0, 135},   // phoenix egg: hatches a phoenix
    {16, 55, 150},  // mangrove dryad: an ally that roots enemies in vines
};

int16_t typicalPlayerArmor(int16_t depth) {
    return static_cast<int16_t>(30 + 2 * (depth - 1));
}

int16_t typicalPlayerAccuracy(int16_t depth) {
    return static_cast<int16_t>(100 + 3 * (depth - 1) / 2);
}

double typicalPlayerDamage(int16_t depth) {
    return 3.5 + 0.75 * (depth - 1);
}

double curveDamagePer100Ticks(int16_t depth) {
    return std::pow(1.1, depth - 1);
}

double curveHitsToKill(int16_t depth) {
    return 1.5 + 0.35 * (depth - 1);
}

int16_t designHitPercent(int16_t accuracy, int16_t defense) {
    const int64_t hit = static_cast<int64_t>(accuracy) * fp_defenseFraction(defense > 0 ? defense : 0) / FP_ONE;
    return static_cast<int16_t>(hit < 0 ? 0 : hit > 100 ? 100 : hit);
}

double monsterDamagePer100Ticks(const MonsterType &kind, int16_t depth) {
    if (kind.attackDuration <= 0) {
        return 0;
    }
    const double meanDamage = (kind.damage.lower + kind.damage.upper) / 2.0;
    const double hitChance = designHitPercent(kind.accuracy, typicalPlayerArmor(depth)) / 100.0;
    return meanDamage * hitChance * 100.0 / kind.attackDuration;
}

double playerHitsToKill(const MonsterType &kind, int16_t depth) {
    const double damagePerSwing =
        typicalPlayerDamage(depth) * designHitPercent(typicalPlayerAccuracy(depth), kind.defense) / 100.0;
    return damagePerSwing > 0 ? kind.maxHP / damagePerSwing : 0;
}

HordeDepthRange hordeDepthRange(int32_t kind, const HordeType *hordes, int hordeCount) {
    HordeDepthRange range = {0, 0};
    bool found = false;
    for (int h = 0; h < hordeCount; h++) {
        const HordeType &horde = hordes[h];
        if (horde.frequency <= 0 || (horde.flags & HORDE_SUMMONED_ONLY)) {
            continue;
        }
        bool present = horde.leaderType == kind;
        for (int i = 0; i < horde.numberOfMemberTypes && i < HORDE_MEMBER_KINDS; i++) {
            present = present || horde.memberType[i] == kind;
        }
        if (!present) {
            continue;
        }
        if (!found || horde.minLevel < range.lowest) {
            range.lowest = horde.minLevel;
        }
        if (!found || horde.maxLevel > range.highest) {
            range.highest = horde.maxLevel;
        }
        found = true;
    }
    return range;
}
