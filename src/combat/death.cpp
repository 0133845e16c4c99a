// Death: what a creature leaves behind (its item, its death feature, a
// creature it carried), where its record goes until the turn ends (the
// graveyard, or purgatory for an ally that may come back), and the group it
// led or followed.
#include <cstdio>

#include "combat/attack.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/monster_catalog.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

constexpr int TEXT_LENGTH = MONSTER_NAME_LENGTH + 200; // a name and a death message

// Takes the creature out of the chain that starts at the head record; false when it was not there.
bool unlinkCreature(Creature *head, Creature *monst) {
    // The head is a placeholder that is never removed itself; the search starts with the record
    // after it. A missing chain counts as "not there".
    if (head == nullptr) {
        return false;
    }
    for (Creature *previous = head; previous->nextCreature != nullptr; previous = previous->nextCreature) {
        if (previous->nextCreature == monst) {
            previous->nextCreature = monst->nextCreature;
            // Clearing the link detaches the record fully, so it can join another chain without
            // dragging the old one along.
            monst->nextCreature = nullptr;
            return true;
        }
    }
    return false;
}

// The creature must already be out of its former chain, because its link is overwritten here and
// the rest of that chain would be lost. The head must not be null.
void prependCreature(Creature *head, Creature *monst) {
    monst->nextCreature = head->nextCreature;
    head->nextCreature = monst;
}

void spawnDeathFeature(Creature *decedent) {
    // The feature appears whether or not anyone sees it; only the message depends on sight.
    spawnDungeonFeature(decedent->loc.x, decedent->loc.y, static_cast<DungeonFeatureIndex>(decedent->info.DFType),
                        true, false);
    // The range tests come first so that the text table is never indexed with an invalid kind.
    const int32_t kind = decedent->info.monsterID;
    if (kind < 0 || kind >= NUMBER_MONSTER_KINDS || monsterText[kind].DFMessage[0] == '\0'
        || !canSeeMonster(decedent)) {
        return;
    }
    char name[MONSTER_NAME_LENGTH];
    char buf[TEXT_LENGTH];
    monsterName(name, decedent, true);
    std::snprintf(buf, sizeof(buf), "%s %s", name, monsterText[kind].DFMessage);
    // Pronouns are filled in after the name and text are joined, since the escapes stand inside
    // the catalog's message.
    resolvePronounEscapes(buf, decedent);
    message(buf, false);
}

// A creature it carried (a lich's phylactery, a caged captive) is set free where it died.
void releaseCarriedMonster(Creature *decedent, Pos loc) {
    Creature *carried = decedent->carriedMonster;
    // The dead creature's record lives on in another chain, so it must not keep pointing at a
    // creature that is now on the map in its own right.
    decedent->carriedMonster = nullptr;
    prependCreature(monsters, carried);
    carried->loc = loc;
    carried->ticksUntilTurn = 200;
    // The caller has already cleared this flag for the dead creature in the same cell; setting it
    // any earlier would let that step erase it.
    pmap[loc.x][loc.y].flags |= HAS_MONSTER;
    fadeInMonster(carried);
    if (canSeeMonster(carried)) {
        char name[MONSTER_NAME_LENGTH];
        char buf[TEXT_LENGTH];
        monsterName(name, carried, true);
        std::snprintf(buf, sizeof(buf), "%s appears", name);
        combatMessage(buf, nullptr);
    }
    // Last, because the tile may harm the newcomer, which by now is listed, placed and announced.
    applyInstantTileEffectsToCreature(carried);
}

} // namespace

// An administrative death removes the creature quietly: its item is deleted rather than dropped,
// and there is no death feature, sense of loss, resurrection or release of a carried creature.
void killCreature(Creature *decedent, bool administrativeDeath) {
    // 1.
    if (decedent->bookkeepingFlags & BK_IS_DYING) {
        // Something set off by the death, such as its own feature, may try to kill the creature
        // again; the mark makes that second call do nothing. The player is never marked.
        return;
    }
    if (decedent != &player) {
        decedent->bookkeepingFlags |= BK_IS_DYING;
    }
    // The game state must not go on referring to a creature that has left play.
    if (rogue.lastTarget == decedent) {
        rogue.lastTarget = nullptr;
    }
    if (rogue.yendorWarden == decedent) {
        rogue.yendorWarden = nullptr;
    }

    // 2.
    if (decedent->carriedItem) {
        if (administrativeDeath) {
            deleteItem(decedent->carriedItem);
            decedent->carriedItem = nullptr;
        } else {
            makeMonsterDropItem(decedent);
        }
    }

    // 3.
    if (!administrativeDeath && (decedent->info.abilityFlags & ABILITY_FEATURE_ON_DEATH)) {
        // Done while the creature is still listed and on the map, so its visibility can be judged
        // for the message.
        spawnDeathFeature(decedent);
    }

    // 4.
    if (decedent != &player) {
        // Told only for an ally that died out of sight, as a death in view needs no such hint.
        // Bound, inanimate and carrying allies are left out.
        if (!administrativeDeath && decedent->creatureState == STATE_ALLY && !canSeeMonster(decedent)
            && !(decedent->info.flags & BEHAVIOR_INANIMATE) && !(decedent->bookkeepingFlags & BK_BOUND_TO_LEADER)
            && decedent->carriedMonster == nullptr) {
            messageWithColor("you feel a sense of loss.", &badMessageColor, false);
        }
        const Pos loc = decedent->loc;
        const bool dormant = decedent->bookkeepingFlags & BK_IS_DORMANT;
        // Dormant creatures have a map flag of their own, so clearing the wrong one could hide
        // another creature in the cell.
        pmap[loc.x][loc.y].flags &= dormant ? ~HAS_DORMANT_MONSTER : ~HAS_MONSTER;
        // Both chains are tried; the one that does not hold the creature is left unchanged.
        unlinkCreature(dormantMonsters, decedent);
        unlinkCreature(monsters, decedent);

        // Only a resurrectable follower of the player waits in purgatory. The leader is read here,
        // before the group is reordered at the end.
        if (decedent->leader == &player && !(decedent->info.flags & BEHAVIOR_INANIMATE)
            && (decedent->bookkeepingFlags & BK_RESURRECTABLE) && !administrativeDeath && purgatory != nullptr) {
            prependCreature(purgatory, decedent);
        } else if (graveyard != nullptr) {
            prependCreature(graveyard, decedent);
        }

        if (!administrativeDeath && !dormant) {
            if (decedent->carriedMonster && monsters != nullptr) {
                releaseCarriedMonster(decedent, loc);
            }
            refreshDungeonCell(loc.x, loc.y);
        }
    }

    // 5.
    decedent->currentHP = 0;
    // By now the dead creature is off the monster list, so a search of it for the group's members
    // no longer meets the creature. The second call lets its own leader's standing be checked
    // again after the loss of a follower.
    demoteMonsterFromLeadership(decedent);
    if (decedent->leader) {
        checkForContinuedLeadership(decedent->leader);
    }
}
