// A new game from its seed, the opening messages, and the release of every
// per-game allocation at the end. Creatures and chain heads are allocated
// with new and freed by freeCreature; items go through deleteItem.
#include "shell/game_lifecycle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/light_catalog.h"
#include "data/feat_table.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "dungeon/features.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "time/status_effects.h"
#include "ui/color.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

// Builds the memory one game lives in and tears it down again. initializeRogue clears the state,
// gets the random stream seeded, then draws level seeds, stairs and items from it in a fixed
// order, so adding or moving a draw changes what a given seed produces. The live creature and item
// chains begin with a head record, while those stored in levels do not; the chain helpers serve
// both, as they free from whatever pointer they get. freeEverything has to run before the next
// initializeRogue, which overwrites the old pointers without freeing them.
LevelRecord *levels = nullptr;

Creature player;
Creature *monsters = nullptr;
Creature *dormantMonsters = nullptr;
Creature *graveyard = nullptr;
Creature *purgatory = nullptr;

Item *floorItems = nullptr;
Item *packItems = nullptr;
Item *monsterItemsHopper = nullptr;

namespace {

// Hands back the result of addItemToPack rather than theItem, so callers equip or alter the item
// as the pack holds it. The enchantment and flags are reset before identify, which thus sees the
// final item.
Item *starterItem(uint16_t category, int16_t kind) {
    Item *theItem = generateItem(category, kind);
    theItem->enchant1 = 0;
    theItem->flags &= ~(ITEM_CURSED | ITEM_RUNIC); // no bad magic in the starting kit
    identify(theItem);
    return addItemToPack(theItem);
}

// Frees first as well as its followers, so a caller that wants to keep a head record passes
// head->nextCreature, as emptyGraveyard does. Null is an empty chain.
void freeCreatureChain(Creature *first) {
    while (first) {
        // The link is read before the creature is freed, because it lies inside the memory being
        // released.
        Creature *next = first->nextCreature;
        freeCreature(first);
        first = next;
    }
}

void freeItemChain(Item *first) {
    while (first) {
        Item *next = first->next;
        deleteItem(first);
        first = next;
    }
}

// Takes the address of the grid variable so that the caller's own pointer becomes null. A grid
// that was never allocated, or was already freed here, is skipped.
void freeGridAndForget(Grid *grid) {
    if (*grid) {
        freeGrid(*grid);
        *grid = nullptr;
    }
}

} // namespace

int16_t unflag(uint32_t flag) {
    for (int16_t i = 0; i < 32; i++) {
        // The shifted value equals 1 only when i is the highest set bit: 8 gives 3, and 6 (binary
        // 110) gives 2. Zero never matches and falls through to -1.
        if ((flag >> i) == 1) {
            return i;
        }
    }
    return -1;
}

void initializeRogue(uint32_t seed) {
    // 1. A clean game state; only the playback switches survive.
    const bool isPlayback = rogue.isPlayback;
    const bool playbackPaused = rogue.playbackPaused;
    const bool playbackFastForward = rogue.playbackFastForward;
    // Drops every pointer in rogue without freeing it. It also leaves mapToShore null, which is
    // not allocated in this function, so freeEverything can skip it if it stays unused.
    std::memset(static_cast<void *>(&rogue), 0, sizeof(rogue));
    rogue.isPlayback = isPlayback;
    rogue.playbackPaused = playbackPaused;
    rogue.playbackFastForward = playbackFastForward;

    // 2-3. Seed the streams (in playback the recording does it).
    if (!rogue.isPlayback) {
        rogue.seed = seedRandomGenerator(seed);
        previousGameSeed = rogue.seed;
    }
    // Must come before the first rand_range below, since in playback this call is what seeds the
    // stream.
    initRecording();

    // 4. Every depth's seed and stair positions, fixed before any level exists.
    levels = new LevelRecord[LEVEL_RECORD_COUNT]{};
    levels[0].upStairsLoc = Pos{(MAP_WIDTH - 1) / 2 - 1, MAP_HEIGHT - 2};
    for (int16_t i = 0; i < LEVEL_RECORD_COUNT; i++) {
        // Two separate statements fix the order of the draws, which a single expression would
        // leave to the compiler. Low 1234 and high 56 make the seed 561234; the largest is
        // 99999999.
        const uint32_t lowDigits = rand_range(0, 9999);
        const uint32_t highDigits = rand_range(0, 9999);
        levels[i].levelSeed = lowDigits + 10000 * highDigits;
        levels[i].monsters = nullptr;
        levels[i].dormantMonsters = nullptr;
        levels[i].items = nullptr;
        levels[i].scentMap = nullptr;
        levels[i].visited = false;
        levels[i].playerExitedVia = Pos{0, 0};
        // Draws again until the stairs down lie at least a third of the map's width from the
        // stairs up, so the number of draws varies with the seed. It relies on upStairsLoc, set by
        // the previous pass or, for the first level, before the loop.
        do {
            const int16_t x = rand_range(1, MAP_WIDTH - 2);
            const int16_t y = rand_range(1, MAP_HEIGHT - 2);
            levels[i].downStairsLoc = Pos{x, y};
        } while (kingMoveDistance(levels[i].upStairsLoc, levels[i].downStairsLoc) < MAP_WIDTH / 3);
        // The last record has index DEEPEST_LEVEL, so without this test the write would land past
        // the end of the array.
        if (i < DEEPEST_LEVEL) {
            levels[i + 1].upStairsLoc = levels[i].downStairsLoc;
        }
    }

    // 5. The waypoint distance maps.
    for (Grid &grid : rogue.wpDistance) {
        grid = allocGrid();
        fillGrid(grid, 0);
    }
    rogue.wpCosts = allocGrid();
    fillGrid(rogue.wpCosts, 0);

    // 6. Each cell's fixed colour values, on the cosmetic stream.
    {
        // The enclosing braces end this object's life before the item and monster draws that
        // follow.
        CosmeticRNG cosmetic;
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                for (int16_t k = 0; k < NUMBER_TERRAIN_RANDOM_VALUES; k++) {
                    terrainRandomValues[i][j][k] = rand_range(0, 1000);
                }
            }
        }
    }

    // 7.
    std::memset(displayDetail, 0, sizeof(displayDetail));
    numberMonsterCatalog();
    shuffleFlavors();
    // featRecord is sized by NUMBER_OF_FEATS, not FEAT_COUNT. Both are 11 and have to grow
    // together, or this loop would write past the array.
    for (int16_t i = 0; i < FEAT_COUNT; i++) {
        rogue.featRecord[i] = featTable[i].initialValue;
    }
    deleteMessages();
    clearMessageArchive();
    resetDFMessageEligibility(); // a feature message shown in the last game may show again

    // 8. Chain heads, the monsters' item hopper and the movement grids.
    floorItems = new Item{};
    packItems = new Item{};
    monsterItemsHopper = new Item{};
    for (int16_t i = 0; i < 100; i++) {
        Item *theItem = generateItem(ALL_ITEMS & ~GOLD, -1);
        // Each new item goes in right behind the head record, so the last one generated comes
        // first.
        theItem->next = monsterItemsHopper->next;
        monsterItemsHopper->next = theItem;
    }
    monsters = new Creature{};
    dormantMonsters = new Creature{};
    graveyard = new Creature{};
    purgatory = new Creature{};
    // Only borrows a grid owned by a level record, so it starts empty here and is not allocated
    // with the grids below.
    scentMap = nullptr;
    for (Grid *grid : {&safetyMap, &allySafetyMap, &chokeMap, &rogue.mapToSafeTerrain}) {
        *grid = allocGrid();
        fillGrid(*grid, 0);
    }

    // 9. The player.
    player = Creature{};
    player.info = monsterCatalog[0];
    initializeGender(&player);
    player.movementDuration = player.info.movementDuration;
    player.attackDuration = player.info.attackDuration;
    player.status[STATUS_NUTRITION] = player.maxStatus[STATUS_NUTRITION] = 2150;
    player.currentHP = player.info.maxHP;
    player.ticksUntilTurn = 0;
    player.mutationIndex = -1;
    player.carriedItem = nullptr;
    player.creatureState = STATE_ALLY;
    updatePlayerRegenerationDelay(); // the catalog counts whole turns; the player's clock counts thousandths

    rogue.scentTurnNumber = 1000;
    rogue.depth = 1;
    rogue.deepestDepth = 1;
    rogue.strength = 12;
    rogue.gold = 0;
    rogue.playerTurnNumber = 0;
    rogue.absoluteTurnNumber = 0;
    rogue.monsterSpawnFuse = rand_range(125, 175);
    rogue.ticksTillUpdateEnvironment = 100;
    rogue.minersLight = lightCatalog[MINERS_LIGHT];
    rogue.cursorLoc = Pos{-1, -1};
    rogue.flares = nullptr;
    rogue.flareCount = 0;
    rogue.flareCapacity = 0;
    rogue.yendorWarden = nullptr;
    rogue.lightMultiplier = 1;

    // 10. The starting kit.
    starterItem(FOOD, RATION);
    equipItem(starterItem(WEAPON, DAGGER), false, nullptr);
    starterItem(WEAPON, DART)->quantity = 15;
    equipItem(starterItem(ARMOR, LEATHER_ARMOR), false, nullptr);
    player.status[STATUS_DONNING] = 0; // the armour counts at once
    recalculateEquipmentBonuses();

    // 11.
    blackOutScreen();
    welcome();
}

void welcome() {
    char buf[SCREEN_WIDTH * 2];
    message("Hello and welcome, adventurer, to the Dungeons of Doom!", false);
    std::strcpy(buf, "Retrieve the ");
    int16_t i = static_cast<int16_t>(std::strlen(buf));
    // The return value is the index just past the colour code, where the next text goes. "Retrieve
    // the " has 13 characters, so the code starts at index 13.
    i = encodeMessageColor(buf, i, &itemMessageColor);
    std::strcpy(&buf[i], "Amulet of Yendor");
    i = static_cast<int16_t>(std::strlen(buf));
    i = encodeMessageColor(buf, i, &white);
    std::snprintf(&buf[i], sizeof(buf) - i, " from the %ith floor and escape with it!", AMULET_LEVEL);
    message(buf, false);
    messageWithColor("Press <?> for help at any time.", &backgroundMessageColor, false);
    flavorMessage("The doors to the dungeon slam shut behind you.");
}

// The caller must already have unlinked the creature or saved its nextCreature, as no chain is
// repaired here. It must also come from new, because of the final delete.
void freeCreature(Creature *monst) {
    freeGridAndForget(&monst->mapToMe);
    freeGridAndForget(&monst->safetyMap);
    if (monst->carriedItem) {
        deleteItem(monst->carriedItem);
        monst->carriedItem = nullptr;
    }
    if (monst->carriedMonster) {
        // Recursion also releases the grids, item and passenger of the carried creature.
        freeCreature(monst->carriedMonster);
        monst->carriedMonster = nullptr;
    }
    delete monst;
}

void emptyGraveyard() {
    if (!graveyard) {
        return;
    }
    // Starts behind the head record, which stays allocated so that the graveyard can be used
    // again.
    freeCreatureChain(graveyard->nextCreature);
    graveyard->nextCreature = nullptr;
}

void freeEverything() {
    for (Grid *grid : {&safetyMap, &allySafetyMap, &chokeMap, &rogue.mapToShore, &rogue.mapToSafeTerrain}) {
        freeGridAndForget(grid);
    }
    if (levels) {
        // The contents of each record go first, as the array itself is deleted at the end and its
        // pointers would be lost with it.
        for (int16_t i = 0; i < LEVEL_RECORD_COUNT; i++) {
            freeCreatureChain(levels[i].monsters);
            freeCreatureChain(levels[i].dormantMonsters);
            freeItemChain(levels[i].items);
            levels[i].monsters = levels[i].dormantMonsters = nullptr;
            levels[i].items = nullptr;
            freeGridAndForget(&levels[i].scentMap);
            delete[] levels[i].mapStorage;
            levels[i].mapStorage = nullptr;
        }
    }
    scentMap = nullptr; // it belonged to the current depth's record
    for (Creature **chain : {&monsters, &dormantMonsters, &graveyard, &purgatory}) {
        freeCreatureChain(*chain); // the head record and every creature after it
        *chain = nullptr;
    }
    for (Item **chain : {&floorItems, &packItems, &monsterItemsHopper}) {
        freeItemChain(*chain);
        *chain = nullptr;
    }
    // The player is a global object, not one made with new, so its grids are released singly
    // instead of through freeCreature.
    freeGridAndForget(&player.mapToMe);
    freeGridAndForget(&player.safetyMap);
    for (Grid &grid : rogue.wpDistance) {
        freeGridAndForget(&grid);
    }
    freeGridAndForget(&rogue.wpCosts);
    // Runs while the array still exists, since the flares are reached through its pointers.
    deleteAllFlares();
    std::free(rogue.flares); // the lighting code grows the flare array with realloc
    rogue.flares = nullptr;
    rogue.flareCount = rogue.flareCapacity = 0;
    delete[] levels;
    levels = nullptr;
}
