// Falling through the floor: monsters over a drop plunge to the depth below
// (hurt, and in transit until the player arrives there); the player falls to
// the next depth in the same turn and lands hurt, or, from the deepest
// depth, is set down somewhere else on it.
#include <cstdio>

#include "actions/player_moves.h"
#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/light_ids.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "items/items.h"
#include "shell/game_end.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "time/turns.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

// The head of the chain is only a starting node and is never compared, so the first monster
// unlinks like the rest. The link is cleared so that the caller can put the monster in another
// chain; false means it was not found, and nothing changed.
bool unlinkFromMonsterChain(Creature *monst) {
    for (Creature *previous = monsters; previous != nullptr && previous->nextCreature != nullptr;
         previous = previous->nextCreature) {
        if (previous->nextCreature == monst) {
            previous->nextCreature = monst->nextCreature;
            monst->nextCreature = nullptr;
            return true;
        }
    }
    return false;
}

void monsterFalls(Creature *monst) {
    // Kept from the start, because the cell is cleaned up at the end, when the monster may be dead
    // or in another chain.
    const Pos from = monst->loc;
    if (canSeeMonster(monst)) {
        char name[MONSTER_NAME_LENGTH];
        char buf[MONSTER_NAME_LENGTH + 30];
        monsterName(name, monst, true);
        std::snprintf(buf, sizeof(buf), "%s plunges out of sight!", name);
        messageWithColor(buf, messageColorFromVictim(monst), false);
    }
    monst->targetCorpseLoc = Pos{0, 0};
    monst->status[STATUS_ENTRANCED] = 0;
    monst->bookkeepingFlags &= ~(BK_IS_FALLING | BK_SEIZED | BK_SEIZING);
    monst->bookkeepingFlags |= BK_IS_IN_TRANSIT;

    if (monst->info.flags & BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED) {
        // It is killed outright, with no damage roll.
        killCreature(monst, false); // a fixture of its level does not survive leaving it
    } else if (!inflictDamage(nullptr, monst, randClumpedRange(6, 12, 2), &red, false)) {
        // inflictDamage returns true for a kill, so only survivors get here. Leadership is given
        // up while the monster is still in this level's chain.
        demoteMonsterFromLeadership(monst);
        if (levels != nullptr && unlinkFromMonsterChain(monst)) {
            // The array counts from 0: falling from depth 3 uses levels[3], which belongs to depth
            // 4.
            LevelRecord &below = levels[rogue.depth]; // the record of depth + 1
            monst->nextCreature = below.monsters;
            below.monsters = monst;
            monst->depth = static_cast<int16_t>(rogue.depth + 1);
            if (monst == rogue.yendorWarden) {
                updateYendorWardenTracking();
            }
        }
    }
    // Done for the dead and the survivors alike, since neither stands here any longer.
    pmap[from.x][from.y].flags &= ~HAS_MONSTER;
    refreshDungeonCell(from.x, from.y);
}

} // namespace

void monstersFall() {
    Creature *next = nullptr;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = next) {
        // Read before the fall: a survivor is relinked into the chain of the depth below, and
        // following its new link would walk that level's monsters instead.
        next = monst->nextCreature;
        if ((monst->bookkeepingFlags & BK_IS_FALLING) || monsterShouldFall(monst)) {
            monsterFalls(monst);
        }
    }
}

void playerFalls() {
    const int16_t x = player.loc.x;
    const int16_t y = player.loc.y;
    // Comes before the search for the dropping layer, which then reads the tiles as the discovery
    // left them.
    if (cellHasTMFlag(x, y, TM_SECRET) && (pmap[x][y].flags & ANY_KIND_OF_VISIBLE)) {
        discover(x, y);
    }
    // Must come before rogue.depth changes, because monsterFalls picks the receiving level by it.
    monstersFall();
    updateFloorItems();

    const TerrainLayer layer = layerWithFlag(x, y, T_DROPS_TO_NEXT_DEPTH);
    // With no dropping layer, or one without flavor text, the string is empty and the stock
    // message is shown.
    const char *plunge = layer != NO_LAYER ? tileCatalog[pmap[x][y].layers[layer]].flavorText : "";
    message(plunge[0] ? plunge : "You plunge downward!", REQUIRE_ACKNOWLEDGMENT);

    rogue.disturbed = true;
    player.bookkeepingFlags &= ~(BK_IS_FALLING | BK_SEIZED | BK_SEIZING);
    if (rogue.depth < DEEPEST_LEVEL) {
        rogue.depth++;
        // The depth is already raised, so this passes the one being left: from depth 3,
        // rogue.depth is 4 and the argument is 3.
        startLevel(static_cast<int16_t>(rogue.depth - 1), 0);
        messageWithColor("You are damaged by the fall.", &badMessageColor, false);
        // The damage comes after the arrival, so a deadly fall ends the game on the new depth. The
        // deepest depth is raised here only for a player who survives.
        if (inflictDamage(nullptr, &player, randClumpedRange(8, 10, 2), &red, false)) {
            gameOver("Killed by a fall", true);
        } else if (rogue.depth > rogue.deepestDepth) {
            rogue.deepestDepth = rogue.depth;
        }
    } else {
        message("A strange force seizes you as you fall.", false);
        // The deepest level has nothing below it, so depth stays as it is and no fall damage is
        // dealt.
        teleport(&player, -1, -1, true);
    }
    // The location is read afresh, since x and y still hold the place the player fell from.
    createFlare(player.loc.x, player.loc.y, GENERIC_FLASH_LIGHT);
    animateFlares(rogue.flares, rogue.flareCount);
    rogue.flareCount = 0;
}
