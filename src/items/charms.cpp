// What invoking each kind of charm does, and the guardian a charm calls up.
// The strength of a charm's effect grows with its enchantment; the apply
// command starts its recharge afterwards.
#include "combat/attack.h"
#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/bolt_ids.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/items.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/messages.h"

// Invoking a charm turns its enchantment into a strength or a duration and applies it to the
// player, or hands it to a wider effect such as crystal, negation or recharging. useCharm works
// out the net enchantment and the duration once, then branches on the charm's kind. Timed effects
// write the status and its maximum together. The guardian branch passes the item on to
// summonGuardian, which works out the net enchantment again for the guardian's lifespan.
static_assert(MK_GUARDIAN_SPIRIT == 59);

namespace {

// Terrain a guardian cannot be placed across.
constexpr uint32_t LEVEL_DIVIDING_TERRAIN = T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER;

bool playerBeyondMagic() {
    return (player.info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE)) != 0;
}

// A bolt with no back colour gives no flash, so the null test is needed before the colour is used.
void flashPlayerWithBolt(BoltKind bolt) {
    if (boltCatalog[bolt].backColor != nullptr) {
        flashMonster(&player, boltCatalog[bolt].backColor, 100);
    }
}

} // namespace

// Returns false only for a kind the switch does not know. A charm whose effect the player's nature
// refuses, such as haste on an invulnerable player, still returns true.
bool useCharm(Item *theItem) {
    const FixedPoint enchant = fp_netEnchant(theItem);
    // Computed from the raw enchant1, unlike the strengths below, which use the net enchantment.
    // Kinds without a duration ignore it.
    const int16_t duration = charmEffectDuration(theItem->kind, theItem->enchant1);
    // Cleared before the switch, so invoking a charm of any kind gives up this feat.
    rogue.featRecord[FEAT_PURE_WARRIOR] = false;

    switch (theItem->kind) {
    case CHARM_HEALTH:
        // The last argument is false, so this restores health without curing any ailment.
        heal(&player, fp_charmHealing(enchant), false);
        message("You feel much healthier.", false);
        break;
    case CHARM_PROTECTION: {
        const int16_t shield = fp_charmProtection(enchant);
        // Shields do not add up; the stronger one stays. With 30 left, a new shield of 20 changes
        // nothing, and one of 45 replaces it.
        if (shield > player.status[STATUS_SHIELDED]) {
            player.status[STATUS_SHIELDED] = shield;
        }
        // The maximum follows the current value even when the old shield was kept: 30 left out of
        // 50 becomes 30 out of 30.
        player.maxStatus[STATUS_SHIELDED] = player.status[STATUS_SHIELDED];
        flashPlayerWithBolt(BOLT_SHIELDING);
        message("A shimmering shield coalesces around you.", false);
        break;
    }
    case CHARM_HASTE:
        if (!playerBeyondMagic()) {
            player.status[STATUS_HASTED] = player.maxStatus[STATUS_HASTED] = duration;
            // Haste replaces slowness instead of offsetting it. Both statuses have to be settled
            // before updateEncumbrance is called.
            player.status[STATUS_SLOWED] = player.maxStatus[STATUS_SLOWED] = 0;
            updateEncumbrance();
            message("you feel yourself speed up.", false);
        }
        break;
    case CHARM_FIRE_IMMUNITY:
        player.status[STATUS_IMMUNE_TO_FIRE] = player.maxStatus[STATUS_IMMUNE_TO_FIRE] = duration;
        // Immunity alone does not put out a fire that is already burning, so that is done
        // separately.
        if (player.status[STATUS_BURNING]) {
            extinguishFireOnCreature(&player);
        }
        message("you no longer fear fire.", false);
        break;
    case CHARM_INVISIBILITY:
        // A player who is already invisible by nature keeps that state untouched, but the message
        // appears either way.
        if (!(player.info.flags & (BEHAVIOR_INVISIBLE | BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE))) {
            player.status[STATUS_INVISIBLE] = player.maxStatus[STATUS_INVISIBLE] = duration;
            flashPlayerWithBolt(BOLT_INVISIBILITY);
        }
        message("You shiver as a chill runs up your spine.", false);
        break;
    case CHARM_TELEPATHY:
        makePlayerTelepathic(duration);
        break;
    case CHARM_LEVITATION:
        player.status[STATUS_LEVITATING] = player.maxStatus[STATUS_LEVITATING] = duration;
        player.bookkeepingFlags &= ~BK_SEIZED; // out of reach of what held the player
        message("you float into the air!", false);
        break;
    case CHARM_SHATTERING:
        messageWithColor("your charm emits a wave of turquoise light that pierces the nearby walls!",
                         &itemMessageColor, false);
        crystalize(fp_charmShattering(enchant));
        break;
    case CHARM_GUARDIAN:
        messageWithColor("your charm flashes and the form of a mythical guardian coalesces!", &itemMessageColor,
                         false);
        summonGuardian(theItem);
        break;
    case CHARM_TELEPORTATION:
        teleport(&player, -1, -1, true);
        break;
    case CHARM_RECHARGING:
        rechargeItems(STAFF);
        break;
    case CHARM_NEGATION:
        // One more than the radius, or radius 1 would reach the player alone.
        negationBlast("your charm", static_cast<int16_t>(fp_charmNegationRadius(enchant) + 1));
        break;
    default:
        return false;
    }
    return true;
}

void summonGuardian(Item *theItem) {
    Creature *monst = generateMonster(MK_GUARDIAN_SPIRIT, false, false);
    const uint32_t avoided = avoidedFlagsForMonster(&monst->info);
    int16_t x = player.loc.x;
    int16_t y = player.loc.y;
    // Only the dividing terrain that this creature itself avoids limits the search. The cell
    // chosen must also be free of everything else it avoids, of other creatures and of stairs. The
    // result comes back through x and y.
    getQualifyingPathLocNear(&x, &y, player.loc.x, player.loc.y, true, LEVEL_DIVIDING_TERRAIN & avoided, HAS_PLAYER,
                             avoided, HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, false);
    monst->loc = Pos{x, y};
    monst->bookkeepingFlags |= BK_FOLLOWER | BK_BOUND_TO_LEADER | BK_ROAMS_FREELY;
    monst->bookkeepingFlags &= ~BK_JUST_SUMMONED;
    monst->ticksUntilTurn = static_cast<int16_t>(monst->info.attackDuration + 1); // not before the player's next turn
    // The leader pointer goes with the follower flags set above; one without the other would leave
    // the bond half made.
    monst->leader = &player;
    monst->creatureState = STATE_ALLY;
    monst->status[STATUS_LIFESPAN_REMAINING] = monst->maxStatus[STATUS_LIFESPAN_REMAINING] =
        fp_charmGuardianLifespan(fp_netEnchant(theItem));
    // The map flag has to match monst->loc, and both are set before the guardian is faded in.
    pmap[x][y].flags |= HAS_MONSTER;
    fadeInMonster(monst);
}
