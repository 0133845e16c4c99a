// What a step does to the world besides moving: searching for and revealing
// secrets, keys opening what they belong to, captives freed into allies,
// vomiting, and entranced monsters mirroring the player's steps.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "actions/player_moves.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

// Scans a square around the player and rolls for each secret in view. The chance starts at
// searchStrength and drops by 10 per unit of distance, so the radius of a tenth of the strength
// ends where the chance reaches zero. Strength 80 gives radius 8 and 50 percent at distance 3.
bool search(int16_t searchStrength) {
    const int16_t radius = searchStrength / 10;
    bool foundSomething = false;
    for (int16_t i = player.loc.x - radius; i <= player.loc.x + radius; i++) {
        for (int16_t j = player.loc.y - radius; j <= player.loc.y + radius; j++) {
            if (!isInMap(i, j) || !(pmap[i][j].flags & VISIBLE)) {
                continue;
            }
            int16_t percent = searchStrength - distanceBetween(player.loc.x, player.loc.y, i, j) * 10;
            if (cellHasTerrainFlag(i, j, T_BLOCKS_MOVEMENT)) {
                // Secrets in blocking cells are harder to find: 50 percent becomes 33.
                percent = static_cast<int16_t>(percent * 2 / 3);
            }
            // Tested before the chance is capped. With strength 120, an open cell at distance 2
            // still has 100 and is marked, while a blocking one has 80 and is not.
            if (percent >= 100) {
                pmap[i][j].flags |= KNOWN_TRAP_FREE;
            }
            // The roll comes second, so a random number is drawn just for cells that hold a
            // secret.
            if (cellHasTMFlag(i, j, TM_SECRET) && rand_percent(std::min<int16_t>(percent, 100))) {
                discover(i, j);
                foundSomething = true;
            }
        }
    }
    return foundSomething;
}

void discover(int16_t x, int16_t y) {
    if (!cellHasTMFlag(x, y, TM_SECRET)) {
        return;
    }
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        TileTypeIndex &tile = pmap[x][y].layers[layer];
        if (tileCatalog[tile].mechFlags & TM_SECRET) {
            // tile is a reference into the map, so the feature must be read before the next line
            // overwrites the secret tile it belongs to.
            const DungeonFeatureIndex revealed = tileCatalog[tile].discoverType;
            // The dungeon layer gets a floor because it needs a tile of its own, while other
            // layers are emptied. The revealed feature is then spawned on top.
            tile = layer == DUNGEON_LAYER ? FLOOR : NOTHING;
            if (revealed != DF_NONE) {
                spawnDungeonFeature(x, y, revealed, true, false);
            }
        }
    }
    refreshDungeonCell(x, y);
    if (pmap[x][y].flags & ANY_KIND_OF_VISIBLE) {
        rogue.disturbed = true;
    }
}

void vomit(Creature *monst) {
    static_assert(DF_VOMIT == 33);
    spawnDungeonFeature(monst->loc.x, monst->loc.y, DF_VOMIT, true, false);
    // The feature is spawned either way; the message is left out during automation or when the
    // creature is not directly seen.
    if (canDirectlySeeMonster(monst) && !rogue.automationActive) {
        char name[MONSTER_NAME_LENGTH];
        char text[MONSTER_NAME_LENGTH + 40];
        monsterName(name, monst, true);
        std::snprintf(text, sizeof(text), "%s vomit%s profusely", name, monst == &player ? "" : "s");
        combatMessage(text, nullptr);
    }
}

void moveEntrancedMonsters(int16_t direction) {
    const Direction mirrored = oppositeDirection(static_cast<Direction>(direction));
    if (mirrored == NO_DIRECTION || monsters == nullptr) {
        return;
    }
    Creature *next = nullptr;
    // Starts at the node after monsters, which serves as the list's head and is not itself moved.
    for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = next) {
        next = monst->nextCreature; // the step may kill the mover
        if (monst->status[STATUS_ENTRANCED] && !monst->status[STATUS_STUCK] && !monst->status[STATUS_PARALYZED]
            && !(monst->bookkeepingFlags & BK_CAPTIVE)) {
            moveMonster(monst, nbDirs[mirrored][0], nbDirs[mirrored][1]);
        }
    }
}

// Cuts the creature's old ties before making the new ones: it gives up leadership and drops its
// item, and then the player becomes its leader.
void becomeAllyWith(Creature *monst) {
    demoteMonsterFromLeadership(monst);
    if (monst->carriedItem != nullptr) {
        makeMonsterDropItem(monst);
    }
    if (monst->carriedMonster != nullptr) {
        // A carried creature changes sides too, by recursion, along with anything it carries in
        // turn.
        becomeAllyWith(monst->carriedMonster);
    }
    monst->creatureState = STATE_ALLY;
    monst->leader = &player;
    monst->bookkeepingFlags |= BK_FOLLOWER;
    monst->bookkeepingFlags &= ~(BK_CAPTIVE | BK_SEIZED);
    refreshDungeonCell(monst->loc.x, monst->loc.y);
}

void freeCaptive(Creature *monst) {
    becomeAllyWith(monst);
    char name[MONSTER_NAME_LENGTH];
    char text[MONSTER_NAME_LENGTH + 60];
    // Asked for without an article, since the sentence supplies "the grateful" itself.
    monsterName(name, monst, false);
    std::snprintf(text, sizeof(text), "you free the grateful %s and gain a faithful ally.", name);
    message(text, false);
}

// Works in two stages: every layer that reacts to a key is promoted, then the key is used up if
// one of its locations says so. If several layers react, the message names the last one.
void useKeyAt(Item *theItem, int16_t x, int16_t y) {
    char terrainName[120] = "unknown terrain";
    const char *preposition = "on";
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        const TileType &tile = tileCatalog[pmap[x][y].layers[layer]];
        if (!(tile.mechFlags & TM_PROMOTES_WITH_KEY)) {
            continue;
        }
        // Turns "a door" into "the door". A description starting with "an " does not match and is
        // used unchanged.
        if (std::strncmp(tile.description, "a ", 2) == 0) {
            std::snprintf(terrainName, sizeof(terrainName), "the %s", tile.description + 2);
        } else {
            std::snprintf(terrainName, sizeof(terrainName), "%s", tile.description);
        }
        preposition = (tile.mechFlags & TM_STAND_IN) ? "in" : "on";
        promoteTile(x, y, static_cast<TerrainLayer>(layer), false);
    }

    bool disposable = false;
    // The list ends at KEY_ID_MAXIMUM or at the first slot with neither a column nor a machine
    // number.
    for (int i = 0; i < KEY_ID_MAXIMUM && (theItem->keyLoc[i].x || theItem->keyLoc[i].machine); i++) {
        const KeyLocationProfile &slot = theItem->keyLoc[i];
        if (((slot.x == x && slot.y == y) || slot.machine == pmap[x][y].machineNumber) && slot.disposableHere) {
            disposable = true;
        }
    }
    if (!disposable) {
        return;
    }
    // The key may be in the pack, on the floor or carried by a creature. Each removal doubles as
    // the test for its list, and the key is detached before deletion so that no list or creature
    // keeps a pointer to it. The message is for a key from the pack, and its name is taken while
    // the item still exists.
    if (removeItemFromChain(theItem, packItems)) {
        char keyName[ITEM_NAME_LENGTH];
        char text[700];
        itemName(theItem, keyName, sizeof(keyName), true, false, nullptr);
        std::snprintf(text, sizeof(text), "you use your %s %s %s.", keyName, preposition, terrainName);
        messageWithColor(text, &itemMessageColor, false);
        deleteItem(theItem);
    } else if (removeItemFromChain(theItem, floorItems)) {
        pmap[x][y].flags &= ~HAS_ITEM;
        deleteItem(theItem);
    } else if (pmap[x][y].flags & HAS_MONSTER) {
        Creature *monst = monsterAtLoc(x, y);
        if (monst != nullptr && monst->carriedItem == theItem) {
            monst->carriedItem = nullptr;
            deleteItem(theItem);
        }
    }
}
