// Stand-ins for damage and death, until the combat code is built; a real
// definition elsewhere replaces each at link time.
#include "combat/attack.h"
#include "creatures/creature.h"

[[gnu::weak]] bool inflictDamage(Creature *, Creature *defender, int16_t damage, const Color *, bool) {
    // TODO(combat): shields, flashes, allies' reactions; meanwhile the hit points fall
    defender->currentHP = static_cast<int16_t>(defender->currentHP - damage);
    if (defender->currentHP > 0) {
        return false;
    }
    if (defender != &player) {
        killCreature(defender, false); // the player's death is the caller's to report
    }
    return true;
}

[[gnu::weak]] void killCreature(Creature *decedent, bool) {
    decedent->bookkeepingFlags |= BK_IS_DYING; // TODO(combat): unlink, drop, corpse effects, graveyard
}
