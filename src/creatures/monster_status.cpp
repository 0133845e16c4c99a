// What 100 ticks do to a monster (regeneration, every status counting down,
// burning and poison, submerging) and putting monsters to sleep in the
// walls and waking them (dormancy).
#include <cstdio>

#include "combat/attack.h"
#include "core/random.h"
#include "creatures/allies.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

constexpr int16_t DORMANT_WAKING_DELAY = 200; // ticks before a woken monster acts
// monster_placement.cpp has its own private constant with the same bits; a change to one leaves
// the other as it was.
constexpr uint32_t LEVEL_DIVIDING_TERRAIN = T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS
    | T_DEEP_WATER | T_TRAP_TRIGGER;

// Posts "<Name> <what>." in the victim's colour, the name taken before the
// death so that a creature seen dying is named as it was seen.
struct DeathNotice {
    bool seen;
    char name[MONSTER_NAME_LENGTH];

    explicit DeathNotice(Creature *monst) : seen(canSeeMonster(monst)) {
        if (seen) {
            monsterName(name, monst, true);
        }
    }

    // The creature is read again here for the message colour, so its record must still exist after
    // the death. A format with a single %s is fine, as printf ignores the surplus argument.
    void post(Creature *monst, const char *format, const char *extra = "") {
        if (!seen) {
            return;
        }
        char text[MONSTER_NAME_LENGTH + 80];
        std::snprintf(text, sizeof(text), format, name, extra);
        upperCase(text);
        combatMessage(text, messageColorFromVictim(monst));
    }
};

// Back to the kind's own pace when haste or slowness wears off.
void restoreSpeed(Creature *monst) {
    monst->movementDuration = monst->info.movementDuration;
    monst->attackDuration = monst->info.attackDuration;
}

// The statuses by index; false when the monster died of one.
bool countDownStatuses(Creature *monst) {
    int16_t *status = monst->status;
    for (int i = 0; i < NUMBER_OF_STATUS_EFFECTS; i++) {
        switch (i) {
        case STATUS_WEAKENED:
            // The decrement reaches 0 once, on the step from 1; a status already at 0 is stopped
            // by the first test, so it neither goes negative nor ends twice.
            if (status[i] > 0 && --status[i] == 0) {
                monst->weaknessAmount = 0;
            }
            break;
        case STATUS_LEVITATING:
            if (status[i] > 0 && !(monst->info.flags & BEHAVIOR_FLIES)) {
                status[i]--;
            }
            break;
        case STATUS_SLOWED:
        case STATUS_HASTED:
            if (status[i] > 0 && --status[i] == 0) {
                restoreSpeed(monst);
            }
            break;
        case STATUS_BURNING:
            if (status[i] > 0) {
                if (!(monst->info.flags & BEHAVIOR_BURNS_UNCEASINGLY)) {
                    status[i]--;
                }
                // Damage is rolled before the immunity test, so a burning monster uses up a roll
                // whether or not the fire can hurt it. Moving the roll inside would shift the
                // random numbers that follow.
                const int16_t damage = static_cast<int16_t>(rand_range(1, 3));
                if (!status[STATUS_IMMUNE_TO_FIRE] && !(monst->info.flags & BEHAVIOR_INVULNERABLE)) {
                    DeathNotice notice(monst);
                    if (inflictDamage(nullptr, monst, damage, &orange, true)) {
                        notice.post(monst, "%s burns %s.",
                                    (monst->info.flags & BEHAVIOR_INANIMATE) ? "up" : "to death");
                        return false;
                    }
                }
                if (status[i] <= 0) {
                    extinguishFireOnCreature(monst);
                }
            }
            break;
        case STATUS_POISONED:
            if (status[i] > 0) {
                status[i]--;
                DeathNotice notice(monst);
                // The amount is cleared only after the damage, so the last step hurts too: status
                // 3 with poisonAmount 2 asks for 2 damage on three calls, 6 in all.
                if (inflictDamage(nullptr, monst, monst->poisonAmount, &green, true)) {
                    notice.post(monst, "%s dies of poison.");
                    return false;
                }
                if (status[i] == 0) {
                    monst->poisonAmount = 0;
                }
            }
            break;
        case STATUS_STUCK:
            // Being stuck has no timer here: it ends once the cell no longer entangles.
            if (status[i] > 0 && !cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_ENTANGLES)) {
                status[i] = 0;
            }
            break;
        case STATUS_DISCORDANT:
            // A follower of the player that is fleeing as discord ends becomes an ally again,
            // unless fear still holds it; the fright case does the same when that runs out.
            if (status[i] > 0 && --status[i] == 0 && monst->creatureState == STATE_FLEEING
                && !status[STATUS_FRIGHTENED] && monst->leader == &player) {
                monst->creatureState = STATE_ALLY;
                makeMonsterDropItem(monst);
            }
            break;
        case STATUS_IMMUNE_TO_FIRE:
            if (status[i] > 0 && !(monst->info.flags & BEHAVIOR_IMMUNE_TO_FIRE)) {
                status[i]--;
            }
            break;
        case STATUS_FRIGHTENED:
            if (status[i] > 0 && --status[i] == 0) {
                monst->creatureState = monst->leader == &player ? STATE_ALLY : STATE_HUNTING;
            }
            break;
        case STATUS_LIFESPAN_REMAINING:
            // A value of 0 means no limit rather than expired, since only a positive count is
            // lowered.
            if (status[i] > 0 && --status[i] == 0) {
                DeathNotice notice(monst);
                killCreature(monst, false);
                notice.post(monst, "%s dissipates into thin air.");
                return false;
            }
            break;
        case STATUS_SHIELDED:
            // The shield decays by a twentieth of its maximum: one set at 200 loses 10 a call and
            // is gone after 20 calls.
            status[i] = static_cast<int16_t>(status[i] - monst->maxStatus[i] / 20);
            if (status[i] <= 0) {
                status[i] = 0;
                monst->maxStatus[i] = 0;
            }
            break;
        case STATUS_INVISIBLE:
            // The decrement stands last in the condition, so a creature invisible by nature never
            // reaches it and its count stays.
            if (status[i] > 0 && !(monst->info.flags & BEHAVIOR_INVISIBLE) && --status[i] == 0) {
                refreshDungeonCell(monst->loc.x, monst->loc.y);
            }
            break;
        default:
            if (status[i] > 0) {
                status[i]--;
            }
            break;
        }
    }
    return true;
}

void regenerate(Creature *monst) {
    if (monst->currentHP >= monst->info.maxHP || monst->info.turnsBetweenRegen <= 0
        || monst->status[STATUS_POISONED] > 0) {
        return;
    }
    // The counter runs in thousandths of a call. With turnsBetweenRegen at 2500 it goes 2500,
    // 1500, 500, -500: one point is healed and the added 2500 leaves 2000, so the next point takes
    // two calls. Carrying the remainder keeps the average at two and a half.
    monst->turnsUntilRegen -= 1000;
    if (monst->turnsUntilRegen <= 0) {
        monst->currentHP++;
        monst->previousHealthPoints++;
        monst->turnsUntilRegen += monst->info.turnsBetweenRegen;
    }
}

} // namespace

void decrementMonsterStatus(Creature *monst) {
    monst->bookkeepingFlags &= ~BK_JUST_SUMMONED;
    // Regeneration comes before the countdown, so the call that ends a poisoning still heals
    // nothing.
    regenerate(monst);
    // A monster dead of fire, poison or an ended lifespan must not go on to submerge or change
    // state.
    if (!countDownStatuses(monst)) {
        return;
    }

    if (monsterCanSubmergeNow(monst) && !(monst->bookkeepingFlags & BK_SUBMERGED)) {
        if (rand_percent(20)) {
            monst->bookkeepingFlags |= BK_SUBMERGED;
            refreshDungeonCell(monst->loc.x, monst->loc.y);
            // Safe below the surface, a fugitive that is well enough turns back.
            const bool healthy = !(monst->info.flags & BEHAVIOR_FLEES_AT_LOW_HEALTH)
                || monst->currentHP >= monst->info.maxHP * 3 / 4;
            // The health mark multiplies before dividing: a maxHP of 18 gives 54 / 4 = 13, so 13
            // points are enough to turn back.
            if (monst->creatureState == STATE_FLEEING && !monst->status[STATUS_FRIGHTENED] && healthy) {
                monst->creatureState = STATE_HUNTING;
            }
        }
    } else if ((monst->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) && monst->creatureState != STATE_ALLY) {
        // Reached when it cannot submerge here and also while it is already under; a failed roll
        // above does not lead here.
        monst->creatureState = STATE_FLEEING;
    }
}

void toggleMonsterDormancy(Creature *monst) {
    // The result tells which chain held the creature, so the same call wakes it or puts it to
    // sleep; one found in neither is left untouched. It is linked in right behind the other
    // chain's head record.
    if (removeMonsterFromChain(monst, dormantMonsters)) {
        monst->nextCreature = monsters->nextCreature;
        monsters->nextCreature = monst;
        // Cleared before the position may change below, or the flag would stay behind on the old
        // cell.
        pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_DORMANT_MONSTER;
        if (pmap[monst->loc.x][monst->loc.y].flags & (HAS_PLAYER | HAS_MONSTER)) {
            // Someone stands where it slept: it wakes beside them.
            const uint32_t avoided = avoidedFlagsForMonster(&monst->info);
            int16_t x = monst->loc.x;
            int16_t y = monst->loc.y;
            getQualifyingPathLocNear(&x, &y, monst->loc.x, monst->loc.y, true, avoided & LEVEL_DIVIDING_TERRAIN,
                                     HAS_PLAYER, avoided, HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, false);
            monst->loc = Pos{x, y};
        }
        if (monst->bookkeepingFlags & BK_MARKED_FOR_SACRIFICE) {
            monst->bookkeepingFlags |= BK_TELEPATHICALLY_REVEALED;
        }
        // Comes after any relocation, so the item falls near the cell where the monster wakes.
        makeMonsterDropItem(monst);
        monst->ticksUntilTurn = DORMANT_WAKING_DELAY;
        pmap[monst->loc.x][monst->loc.y].flags |= HAS_MONSTER;
        monst->bookkeepingFlags &= ~BK_IS_DORMANT;
        fadeInMonster(monst);
        return;
    }
    if (removeMonsterFromChain(monst, monsters)) {
        monst->nextCreature = dormantMonsters->nextCreature;
        dormantMonsters->nextCreature = monst;
        // Without HAS_MONSTER the sleeper's cell counts as free to others, which is why waking has
        // to look for an occupant first.
        pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_MONSTER;
        pmap[monst->loc.x][monst->loc.y].flags |= HAS_DORMANT_MONSTER;
        monst->bookkeepingFlags |= BK_IS_DORMANT;
    }
}
