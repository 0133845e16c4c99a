// Stand-ins for what awareness needs from parts not built yet; each is weak,
// so the real definition replaces it at link time.
#include "creatures/awareness.h"
#include "creatures/creature.h"
#include "data/bolt_ids.h"

// TODO(bolts): read each bolt's path feature in the bolt catalog and ask
// whether the tile it spawns entangles; of the catalog's rows only the
// spiderweb's path does, so until the catalog exists this asks for it by name.
[[gnu::weak]] bool monsterCanShootWebs(const Creature *monst) {
    for (int32_t bolt : monst->info.bolts) {
        if (bolt == BOLT_NONE) {
            return false;
        }
        if (bolt == BOLT_SPIDERWEB) {
            return true;
        }
    }
    return false;
}
