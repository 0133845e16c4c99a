// A new game, the change of depth, and the release of everything at the end.
#include "shell/game_lifecycle.h"

#include "creatures/creature.h"
#include "items/item.h"
#include "shell/game_state.h"

LevelRecord *levels = nullptr;

Creature player;
Creature *monsters = nullptr;
Creature *dormantMonsters = nullptr;
Creature *graveyard = nullptr;
Creature *purgatory = nullptr;

Item *floorItems = nullptr;
Item *packItems = nullptr;
Item *monsterItemsHopper = nullptr;

int16_t unflag(uint32_t flag) {
    for (int16_t i = 0; i < 32; i++) {
        if ((flag >> i) == 1) {
            return i;
        }
    }
    return -1;
}

// TODO(levels): the full game set-up and level transitions land next.
void initializeRogue(uint32_t) {}
void startLevel(int16_t, int16_t) {}
void welcome() {}
void freeEverything() {}
void freeCreature(Creature *) {}
void emptyGraveyard() {}
