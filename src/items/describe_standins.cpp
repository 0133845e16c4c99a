// Stand-ins for the item kind questions the descriptions ask; each is weak,
// so the item module's real definition replaces it at link time.
#include "items/describe_standins.h"

#include <array>

#include "data/bolt_catalog.h"
#include "items/item.h"

namespace {

// The bolts of the staff and wand kinds, in kind order, as the kind tables give them.
constexpr std::array<int16_t, 12> staffBolts = {
    BOLT_LIGHTNING, BOLT_FIRE,        BOLT_POISON,      BOLT_TUNNELING, BOLT_BLINKING,     BOLT_ENTRANCEMENT,
    BOLT_OBSTRUCTION, BOLT_DISCORD,   BOLT_CONJURATION, BOLT_HEALING,   BOLT_HASTE_OTHER, BOLT_SHIELDING,
};
constexpr std::array<int16_t, 9> wandBolts = {
    BOLT_TELEPORT, BOLT_SLOW, BOLT_POLYMORPH, BOLT_NEGATION, BOLT_DOMINATION,
    BOLT_BECKONING, BOLT_PLENTY, BOLT_INVISIBILITY, BOLT_EMPOWERMENT,
};

} // namespace

// TODO(items): the kind table's `identified`; until then only a fully
// identified item counts as known.
[[gnu::weak]] bool itemKindIdentified(const Item *theItem) {
    return (theItem->flags & ITEM_IDENTIFIED) != 0;
}

// TODO(items): the kind table's bolt column; until then the same values kept here.
[[gnu::weak]] int16_t boltForItem(const Item *theItem) {
    const int16_t kind = theItem->kind;
    if (theItem->category == STAFF && kind >= 0 && kind < static_cast<int16_t>(staffBolts.size())) {
        return staffBolts[kind];
    }
    if (theItem->category == WAND && kind >= 0 && kind < static_cast<int16_t>(wandBolts.size())) {
        return wandBolts[kind];
    }
    return BOLT_NONE;
}

[[gnu::weak]] BoltEffect boltEffectForItem(const Item *theItem) {
    return boltCatalog[boltForItem(theItem)].boltEffect;
}

// TODO(items): the length of tableForItemCategory's table; until then the same counts.
[[gnu::weak]] int16_t itemKindCount(uint16_t category) {
    switch (category) {
    case FOOD: return 2;
    case WEAPON: return 15;
    case ARMOR: return 6;
    case POTION: return 16;
    case SCROLL: return 14;
    case STAFF: return 12;
    case WAND: return 9;
    case RING: return 8;
    case CHARM: return 12;
    case KEY: return 3;
    default: return 0;
    }
}
