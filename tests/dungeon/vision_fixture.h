// A small level drawn as a picture with the player on it, for the vision and
// turn tests: a fresh game state on the headless console, empty creature and
// item chains, no level records. Legend: ' ' granite, '#' wall, '.' floor,
// '+' door, 'S' secret door, '~' deep water over floor, '@' the player on floor.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "picture_map.h"
#include "items/item.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "ui/display_buffer.h"
#include "creatures/monsters.h"
#include "ui/messages.h"


namespace visiontest {

inline Creature monsterChainHead;
inline Creature dormantChainHead;
inline Creature graveyardHead;
inline Creature purgatoryHead;
inline Item floorChainHead;
inline Item packChainHead;

constexpr int16_t PLAYER_MAX_HP = 40;
constexpr int32_t PLAYER_REGEN_THOUSANDTHS = 9000; // one hit point per nine turns

class PictureLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        rogue = GameState{};
        player = Creature{};
        seedRandomGenerator(12345);
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        clearDisplayBuffer(displayBuffer);
        clearMessageArchive();
        monsterChainHead = Creature{};
        dormantChainHead = Creature{};
        graveyardHead = Creature{};
        purgatoryHead = Creature{};
        floorChainHead = Item{};
        packChainHead = Item{};
        monsters = &monsterChainHead;
        dormantMonsters = &dormantChainHead;
        graveyard = &graveyardHead;
        purgatory = &purgatoryHead;
        floorItems = &floorChainHead;
        packItems = &packChainHead;
        levels = nullptr;
        scentMap = nullptr;
        std::memset(tmap, 0, sizeof(tmap));

        rogue.depth = 1;
        rogue.deepestDepth = 1;
        rogue.scentTurnNumber = 1000;
        rogue.ticksTillUpdateEnvironment = 100;
        rogue.monsterSpawnFuse = 150;
        rogue.lightMultiplier = 1;

        player.info.maxHP = PLAYER_MAX_HP;
        player.info.movementDuration = 100;
        player.info.attackDuration = 100;
        player.info.turnsBetweenRegen = PLAYER_REGEN_THOUSANDTHS;
        player.movementDuration = 100;
        player.attackDuration = 100;
        player.currentHP = PLAYER_MAX_HP;
        player.previousHealthPoints = PLAYER_MAX_HP;
        player.turnsUntilRegen = PLAYER_REGEN_THOUSANDTHS;
        player.status[STATUS_NUTRITION] = player.maxStatus[STATUS_NUTRITION] = 2150;
        player.creatureState = STATE_ALLY;
        player.mutationIndex = -1;
    }

    void TearDown() override {
        monstersTurnScript = nullptr;
        // Whatever is still in a chain is freed from there; the end of a turn
        // has already freed the graveyard of that turn, so its creatures are
        // not ours to free again.
        std::set<Creature *> linked;
        for (Creature *chain : {monsters, dormantMonsters, graveyard, purgatory}) {
            for (Creature *monst = chain ? chain->nextCreature : nullptr; monst != nullptr; monst = monst->nextCreature) {
                linked.insert(monst);
            }
        }
        for (Creature *monst : created) {
            linked.erase(monst);
            delete monst;
        }
        for (Creature *monst : linked) {
            delete monst;
        }
        created.clear();
        for (Item *theItem : ownedItems) {
            delete theItem;
        }
        ownedItems.clear();
        freeGrid(rogue.mapToShore);
        rogue = GameState{};
        monsters = dormantMonsters = graveyard = purgatory = nullptr;
        floorItems = packItems = nullptr;
    }

    static void layVisionTile(char symbol, int16_t x, int16_t y) {
        auto &layers = pmap[x][y].layers;
        switch (symbol) {
        case '#': layers[DUNGEON_LAYER] = WALL; break;
        case '.': layers[DUNGEON_LAYER] = FLOOR; break;
        case '+': layers[DUNGEON_LAYER] = DOOR; break;
        case 'S': layers[DUNGEON_LAYER] = SECRET_DOOR; break;
        case '~': layers[DUNGEON_LAYER] = FLOOR; layers[LIQUID_LAYER] = DEEP_WATER; break;
        case '@':
            layers[DUNGEON_LAYER] = FLOOR;
            player.loc = Pos{x, y};
            break;
        default: break;
        }
    }

    // Lays out the picture from map cell (0, 0) and puts the player on '@'.
    void loadPicture(const std::vector<std::string> &picture) {
        picturemap::loadPictureMap(picture, layVisionTile);
        pmap[player.loc.x][player.loc.y].flags |= HAS_PLAYER;
    }

    void movePlayerTo(int16_t x, int16_t y) {
        pmap[player.loc.x][player.loc.y].flags &= ~HAS_PLAYER;
        player.loc = Pos{x, y};
        pmap[x][y].flags |= HAS_PLAYER;
    }

    // A monster appended to the end of the chain, freed by the fixture (or,
    // once killed, by the end of the turn).
    Creature *addMonster(int16_t x, int16_t y, int16_t ticksUntilTurn) {
        Creature *monst = new Creature{};
        monst->info.maxHP = monst->currentHP = 10;
        monst->info.movementDuration = monst->movementDuration = 100;
        monst->info.attackDuration = monst->attackDuration = 100;
        monst->loc = Pos{x, y};
        monst->ticksUntilTurn = ticksUntilTurn;
        monst->creatureState = STATE_WANDERING;
        Creature **link = &monsterChainHead.nextCreature;
        while (*link != nullptr) {
            link = &(*link)->nextCreature;
        }
        *link = monst;
        pmap[x][y].flags |= HAS_MONSTER;
        return monst;
    }

    Item *addPackItem(uint16_t category, int16_t kind) {
        Item *theItem = new Item{};
        theItem->category = category;
        theItem->kind = kind;
        theItem->quantity = 1;
        theItem->next = packChainHead.next;
        packChainHead.next = theItem;
        ownedItems.push_back(theItem);
        return theItem;
    }

    // Whether the text was posted since the fixture started (case of the first letter ignored).
    static bool messagePosted(const char *text) {
        std::string wanted(text);
        std::string capitalised = wanted;
        if (!capitalised.empty()) {
            capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
        }
        for (const auto &entry : messageArchive) {
            std::string line(entry);
            if (line.find(wanted) != std::string::npos || line.find(capitalised) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<Creature *> created;  // made by a test outside addMonster, freed at the end
    std::vector<Item *> ownedItems;

};

} // namespace visiontest
