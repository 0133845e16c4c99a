// An ally learning from a corpse: while it sits on the corpse it set out for
// its turns go to the study, and when the time is up it has learned the
// corpse's bolt, behaviour or ability. An ally pulled away too early loses
// interest. (Which ally goes for which corpse is decided when the monster
// dies, with the combat code.)
#include <cstdio>

#include "combat/attack.h"
#include "creatures/allies.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/colors.h"
#include "data/monster_catalog.h"
#include "data/monster_flag_texts.h"
#include "ui/messages.h"

namespace {

// An ally off its corpse with no more than this many turns of interest left forgets it.
constexpr int16_t INTEREST_KEPT_ABOVE = 15;
constexpr int16_t STUDY_TURN_TICKS = 100;

void forgetCorpse(Creature *monst) {
    monst->targetCorpseLoc = Pos{0, 0};
    monst->bookkeepingFlags &= ~BK_ABSORBING;
    monst->absorptionFlags = 0;
    monst->absorptionBolt = BOLT_NONE;
}

int bitIndex(uint32_t flag) {
    for (int bit = 0; bit < 32; bit++) {
        if (flag & (1u << bit)) {
            return bit;
        }
    }
    return -1;
}

// What the new power says of the ally: the bolt's ability text, or the
// learned flag's description; "" when there is none to say.
const char *lessonDescription(const Creature *monst) {
    if (monst->absorptionBolt > BOLT_NONE && monst->absorptionBolt < NUMBER_BOLT_KINDS) {
        return boltCatalog[monst->absorptionBolt].abilityDescription;
    }
    const int bit = bitIndex(monst->absorptionFlags);
    if (monst->absorbBehavior) {
        return bit >= 0 && bit < MONSTER_BEHAVIOR_FLAG_COUNT ? monsterBehaviorFlagDescriptions[bit] : "";
    }
    return bit >= 0 && bit < MONSTER_ABILITY_FLAG_COUNT ? monsterAbilityFlagDescriptions[bit] : "";
}

void learnLesson(Creature *monst) {
    if (monst->absorptionBolt != BOLT_NONE) {
        for (int i = 0; i < MONSTER_BOLT_SLOTS; i++) {
            if (monst->info.bolts[i] == BOLT_NONE) {
                monst->info.bolts[i] = monst->absorptionBolt;
                break;
            }
        }
    } else if (monst->absorbBehavior) {
        monst->info.flags |= monst->absorptionFlags;
    } else {
        monst->info.abilityFlags |= monst->absorptionFlags;
    }
    monst->newPowerCount--;
    monst->bookkeepingFlags &= ~BK_ABSORBING;

    // What it now is, it is from now on.
    giveIntrinsicStatuses(monst);
    if (monst->info.flags & BEHAVIOR_FLIES) {
        monst->info.flags &= ~(BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_SUBMERGES);
        monst->bookkeepingFlags &= ~BK_SUBMERGED;
    }
}

void announceLesson(Creature *monst) {
    if (!canSeeMonster(monst)) {
        return;
    }
    char name[MONSTER_NAME_LENGTH];
    char buf[MONSTER_NAME_LENGTH * 2 + BOLT_ABILITY_DESCRIPTION_LENGTH + 40];
    monsterName(name, monst, true);
    const int32_t kind = monst->info.monsterID;
    const char *absorbing = kind >= 0 && kind < NUMBER_MONSTER_KINDS ? monsterText[kind].absorbing : "studying";
    std::snprintf(buf, sizeof(buf), "%s finished %s the %s.", name, absorbing, monst->targetCorpseName);
    messageWithColor(buf, &goodMessageColor, false);

    const char *description = lessonDescription(monst);
    if (description[0] == '\0') {
        return;
    }
    if (monst->absorptionBolt != BOLT_NONE) {
        std::snprintf(buf, sizeof(buf), "%s %s!", name, description);
    } else {
        std::snprintf(buf, sizeof(buf), "%s now %s!", name, description);
    }
    resolvePronounEscapes(buf, monst);
    messageWithColor(buf, &advancementMessageColor, false);
}

} // namespace

bool updateMonsterCorpseAbsorption(Creature *monst) {
    const bool timeLeft = monst->corpseAbsorptionCounter >= 2;
    monst->corpseAbsorptionCounter--;
    const bool onCorpse =
        monst->loc.x == monst->targetCorpseLoc.x && monst->loc.y == monst->targetCorpseLoc.y;

    if (onCorpse && (monst->bookkeepingFlags & BK_ABSORBING)) {
        if (timeLeft) {
            monst->ticksUntilTurn = STUDY_TURN_TICKS;
            return true;
        }
        learnLesson(monst);
        announceLesson(monst);
        monst->targetCorpseLoc = Pos{0, 0};
        monst->absorptionFlags = 0;
        monst->absorptionBolt = BOLT_NONE;
        monst->ticksUntilTurn = STUDY_TURN_TICKS;
        return true;
    }
    if (onCorpse) {
        if (timeLeft) {
            return false; // it has just arrived: the ally's turn settles it down
        }
        forgetCorpse(monst);
        return false;
    }
    if (timeLeft) {
        if (monst->bookkeepingFlags & BK_ABSORBING) {
            monst->bookkeepingFlags &= ~BK_ABSORBING;
            if (monst->corpseAbsorptionCounter <= INTEREST_KEPT_ABOVE) {
                forgetCorpse(monst);
            }
        }
        return false;
    }
    forgetCorpse(monst);
    return false;
}
