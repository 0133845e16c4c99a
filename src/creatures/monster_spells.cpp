// Monster spellcasting: which creature a caster aims at, which of its bolts
// suits that target (allies get the buffs, enemies the harm, and nothing is
// wasted on a target it cannot change), the announcement and the firing.
#include <cstdio>

#include "combat/attack.h"
#include "core/random.h"
#include "creatures/awareness.h"
#include "creatures/creature.h"
#include "creatures/monster_magic.h"
#include "creatures/monster_movement.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "items/bolts.h"
#include "items/item.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "ui/messages.h"

namespace {

bool isAllied(const Creature *monst) {
    return monst == &player || monst->creatureState == STATE_ALLY;
}

// Seen by the player in plain sight: the condition for announcing what it does.
bool plainlySeen(Creature *monst) {
    return monst == &player
        || ((pmap[monst->loc.x][monst->loc.y].flags & VISIBLE) && canDirectlySeeMonster(monst));
}

// The player's reflecting armour, known for what it is and still enchanted,
// would turn negation back on its caster.
bool playerWearsKnownReflection(const Creature *target) {
    const Item *armor = rogue.armor;
    return target == &player && armor != nullptr && (armor->flags & ITEM_RUNIC)
        && (armor->flags & ITEM_RUNIC_IDENTIFIED) && armor->enchant2 == A_REFLECTION && fp_netEnchant(armor) > 0;
}

// Negation on a creature that is not the caster's enemy frees a teammate
// from a spell that turned it: entrancement (cast by the other side) or fear.
bool negationHelpsFriend(const Creature *caster, const Creature *target) {
    if (!monstersAreTeammates(caster, target) || (target->info.flags & BEHAVIOR_ANIMATED_BY_MAGIC)) {
        return false;
    }
    if (target->status[STATUS_ENTRANCED] && caster->creatureState != STATE_ALLY) {
        return true;
    }
    return target->status[STATUS_FRIGHTENED] > 0;
}

// Negation on an enemy is worth it when the enemy has magic to lose; one
// with nothing to lose is still worth it when it is a teammate turned by discord.
bool negationHurtsEnemy(const Creature *caster, const Creature *target) {
    const bool reliesOnMagicOverHazard = (target->status[STATUS_IMMUNE_TO_FIRE] || target->status[STATUS_LEVITATING])
        && cellHasTerrainFlag(target->loc.x, target->loc.y, T_LIQUID_HAZARDS);
    const bool nothingToLose = !target->status[STATUS_HASTED] && !target->status[STATUS_TELEPATHIC]
        && !target->status[STATUS_SHIELDED]
        && !(target->info.flags & (BEHAVIOR_ANIMATED_BY_MAGIC | BEHAVIOR_IMMUNE_TO_WEAPONS))
        && !reliesOnMagicOverHazard;
    if (nothingToLose) {
        return monstersAreTeammates(caster, target) && target->status[STATUS_DISCORDANT]
            && !(target->info.flags & BEHAVIOR_ANIMATED_BY_MAGIC);
    }
    return true;
}

// A bolt that leaves terrain where it stops (webs, vines) is aimed at a
// target still free and hampered by it.
bool terrainBoltWorthwhile(const BoltType &bolt, Creature *target) {
    const uint32_t terrain = tileCatalog[dungeonFeatureCatalog[bolt.targetDF].tile].flags;
    if ((terrain & T_ENTANGLES) && target->status[STATUS_STUCK]) {
        return false;
    }
    if ((bolt.flags & BF_TARGET_ENEMIES) && !(terrain & avoidedFlagsForMonster(&target->info))
        && !((terrain & T_ENTANGLES) && !(target->info.flags & BEHAVIOR_CANNOT_BE_ENTANGLED))) {
        return false;
    }
    return true;
}

} // namespace

int32_t monsterHasBoltEffect(const Creature *monst, BoltEffect theBoltEffect) {
    for (int i = 0; i < MONSTER_BOLT_SLOTS && monst->info.bolts[i] != BOLT_NONE; i++) {
        if (boltCatalog[monst->info.bolts[i]].boltEffect == theBoltEffect) {
            return monst->info.bolts[i];
        }
    }
    return BOLT_NONE;
}

bool generallyValidBoltTarget(Creature *caster, Creature *target) {
    return caster != target && !monsterIsHidden(target, caster) && !(target->bookkeepingFlags & BK_SUBMERGED)
        && openPathBetween(caster->loc.x, caster->loc.y, target->loc.x, target->loc.y);
}

bool targetEligibleForCombatBuff(Creature *caster, Creature *target) {
    if (!isAllied(caster)) {
        return target->creatureState == STATE_HUNTING;
    }
    if (!plainlySeen(caster)) {
        return false;
    }
    // An ally buffs only while the player has an enemy in sight.
    for (Creature *enemy = &player; enemy != nullptr; enemy = nextCreatureOfLevel(enemy)) {
        if (monstersAreEnemies(&player, enemy) && canSeeMonster(enemy)
            && (pmap[enemy->loc.x][enemy->loc.y].flags & IN_FIELD_OF_VIEW)) {
            return true;
        }
    }
    return false;
}

bool specificallyValidBoltTarget(Creature *caster, Creature *target, int32_t boltIndex) {
    const BoltType &bolt = boltCatalog[boltIndex];
    if (bolt.flags & BF_TARGET_ALLIES) {
        if (!monstersAreTeammates(caster, target) || monstersAreEnemies(caster, target)
            || (bolt.flags & BF_TARGET_ENEMIES)) {
            return false;
        }
    } else if (bolt.flags & BF_TARGET_ENEMIES) {
        if (!monstersAreEnemies(caster, target) || (target->info.flags & BEHAVIOR_INVULNERABLE)) {
            return false;
        }
    }
    if ((target->info.flags & BEHAVIOR_REFLECTS_SPELLS) && target->creatureState != STATE_ALLY
        && !(bolt.flags & (BF_HALTS_BEFORE_OBSTRUCTION | BF_NEVER_REFLECTS))) {
        return false;
    }
    if (target->info.flags & bolt.forbiddenMonsterFlags) {
        return false;
    }
    if ((bolt.flags & BF_FIERY)
        && (target->status[STATUS_IMMUNE_TO_FIRE]
            || (burnedTerrainFlagsAtLoc(caster->loc.x, caster->loc.y) & avoidedFlagsForMonster(&caster->info)))) {
        return false;
    }
    switch (bolt.boltEffect) {
    case BE_NONE:
        return bolt.targetDF == 0 || terrainBoltWorthwhile(bolt, target);
    case BE_ATTACK:
        if (cellHasTerrainFlag(target->loc.x, target->loc.y, T_BLOCKS_MOVEMENT)
            && !(target->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
            return false;
        }
        [[fallthrough]];
    case BE_DAMAGE:
        return !(target->status[STATUS_ENTRANCED] && monstersAreEnemies(caster, target));
    case BE_SLOW:
        return !target->status[STATUS_SLOWED];
    case BE_NEGATION:
        // Armour known to reflect would send it straight back, friend or foe.
        if (playerWearsKnownReflection(target)) {
            return false;
        }
        return monstersAreEnemies(caster, target) ? negationHurtsEnemy(caster, target)
                                                  : negationHelpsFriend(caster, target);
    case BE_BECKONING:
        return distanceBetween(caster->loc.x, caster->loc.y, target->loc.x, target->loc.y) > 1;
    case BE_TUNNELING:
    case BE_OBSTRUCTION:
        return false;
    case BE_DISCORD:
        return !target->status[STATUS_DISCORDANT] && target != &player;
    case BE_HEALING:
        return target->currentHP < target->info.maxHP;
    case BE_HASTE:
        return !target->status[STATUS_HASTED] && targetEligibleForCombatBuff(caster, target);
    case BE_SHIELDING:
        return !target->status[STATUS_SHIELDED] && targetEligibleForCombatBuff(caster, target);
    default:
        return true;
    }
}

void monsterCastSpell(Creature *caster, Creature *target, int32_t boltIndex) {
    if (plainlySeen(caster)) {
        char name[MONSTER_NAME_LENGTH];
        char text[MONSTER_NAME_LENGTH + BOLT_DESCRIPTION_LENGTH + 2];
        monsterName(name, caster, true);
        std::snprintf(text, sizeof text, "%s %s", name, boltCatalog[boltIndex].description);
        resolvePronounEscapes(text, caster);
        combatMessage(text, nullptr);
    }
    BoltType theBolt = boltCatalog[boltIndex];
    zap(caster->loc, target->loc, &theBolt, false);
    if (player.currentHP <= 0) {
        gameOver(monsterCatalog[caster->info.monsterID].monsterName, false);
    }
}

bool monstUseBolt(Creature *monst) {
    if (monst->info.bolts[0] == BOLT_NONE) {
        return false;
    }
    for (Creature *target = &player; target != nullptr; target = nextCreatureOfLevel(target)) {
        // The line between them is the costly test, and neither test draws:
        // it is asked only once some bolt suits the target.
        bool lineChecked = false;
        for (int i = 0; i < MONSTER_BOLT_SLOTS && monst->info.bolts[i] != BOLT_NONE; i++) {
            const int32_t bolt = monst->info.bolts[i];
            if (boltCatalog[bolt].boltEffect == BE_BLINKING || target == monst
                || !specificallyValidBoltTarget(monst, target, bolt)) {
                continue;
            }
            if (!lineChecked) {
                if (!generallyValidBoltTarget(monst, target)) {
                    break;
                }
                lineChecked = true;
            }
            if ((monst->info.flags & BEHAVIOR_ALWAYS_USES_ABILITY) || rand_percent(30)) {
                monsterCastSpell(monst, target, bolt);
                return true;
            }
        }
    }
    return false;
}

bool monstUseMagic(Creature *monst) {
    if (monsterSummons(monst, false)) {
        return true;
    }
    return monst->info.bolts[0] != BOLT_NONE && monstUseBolt(monst);
}
