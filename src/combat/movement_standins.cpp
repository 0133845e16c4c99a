// Stand-in for the creature flash that arrivals fade in with; weak, so the
// real definition replaces it at link time.
#include "creatures/creature.h"
#include "creatures/movement_standins.h"
#include "shell/game_state.h"

// TODO(combat): the flash request as the damage code makes it; until then
// the stronger of two requests in one turn wins.
[[gnu::weak]] void flashMonster(Creature *monst, const Color *theColor, int16_t strength) {
    if (theColor == nullptr) {
        return;
    }
    if (!(monst->bookkeepingFlags & BK_WILL_FLASH) || monst->flashStrength < strength) {
        monst->bookkeepingFlags |= BK_WILL_FLASH;
        monst->flashStrength = strength;
        monst->flashColor = *theColor;
        rogue.creaturesWillFlashThisTurn = true;
    }
}
