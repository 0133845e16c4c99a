// Item generation: categories and kinds drawn by weight, and each category's
// rolls of enchantment, curse, runic and charges.
#include "items/item_generation.h"

#include <array>

#include "core/random.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "items/item_chains.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/messages.h"

// Makes random items from weighted tables. generateItem takes a record with default values and
// passes it to makeItemInto, which draws a category, then a kind within it, and then lets that
// category's own maker roll enchantment, curse, runic and charges. Each weighted draw rolls a
// number within the sum of the weights and subtracts row after row until the number falls inside
// one. The makers add to the fields and flags they find, so they count on a fresh record.
uint16_t pickItemCategory(uint16_t categoryMask) {
    if (categoryMask == 0) {
        categoryMask = ALL_ITEMS;
    }
    int32_t sum = 0;
    for (const ItemCategoryWeight &row : itemCategoryWeights) {
        if (categoryMask & row.category) {
            sum += row.weight;
        }
    }
    // With no weight under the mask there is nothing to draw, and the mask comes back unchanged. A
    // mask of one weightless category therefore still yields that category.
    if (sum == 0) {
        return categoryMask;
    }
    // With weights 50, 30 and 20 and a roll of 60, the first row is too small and leaves 10, which
    // falls within the second.
    int32_t r = rand_range(1, sum);
    for (const ItemCategoryWeight &row : itemCategoryWeights) {
        if (!(categoryMask & row.category)) {
            continue;
        }
        if (row.weight >= r) {
            return row.category;
        }
        r -= row.weight;
    }
    return categoryMask; // not reached: r never exceeds the sum
}

int16_t chooseKind(std::span<const ItemKind> table) {
    int32_t sum = 0;
    for (const ItemKind &kind : table) {
        // A negative frequency counts as 0, here and in the subtraction below, so it cannot shrink
        // the sum.
        sum += std::max<int16_t>(kind.frequency, 0);
    }
    int32_t r = rand_range(1, sum);
    size_t i = 0;
    // A table whose weights are all 0 ends on its last row rather than past it.
    while (i + 1 < table.size() && table[i].frequency < r) {
        // For frequencies 0, 3 and 5 and a roll of 4, the first row takes nothing, the second
        // leaves 1, and index 2 is chosen.
        r -= std::max<int16_t>(table[i].frequency, 0);
        i++;
    }
    return static_cast<int16_t>(i);
}

// Rolls from 0, hence the strict comparison, which keeps a weight of 0 from being drawn. With
// weights 2, 0, 3 and a roll of 2, the first leaves 0, the second is passed over and index 2 wins.
// Weights must not be negative, as they are not clamped here.
int16_t lotteryDraw(std::span<const int16_t> weights) {
    if (weights.empty()) {
        return 0;
    }
    int32_t sum = 0;
    for (int16_t weight : weights) {
        sum += weight;
    }
    int32_t r = rand_range(0, sum - 1);
    for (size_t i = 0; i < weights.size(); i++) {
        if (weights[i] > r) {
            return static_cast<int16_t>(i);
        }
        r -= weights[i];
    }
    return 0; // no weight at all
}

int16_t chooseVorpalEnemy() {
    std::array<int16_t, MONSTER_CLASS_COUNT> weights;
    for (int i = 0; i < MONSTER_CLASS_COUNT; i++) {
        const MonsterClass &monsterClass = monsterClassCatalog[i];
        // A maxDepth of 0 or less sets no limit; a class with maxDepth 5 drops out from depth 6.
        // It gets weight 0 instead of being skipped, so the index drawn is still its place in the
        // catalogue.
        const bool tooShallow = monsterClass.maxDepth > 0 && monsterClass.maxDepth < rogue.depth;
        weights[i] = tooShallow ? 0 : monsterClass.frequency;
    }
    return lotteryDraw(weights);
}

namespace {

// Each hand weapon's way of fighting.
uint32_t weaponBehaviorFlags(int16_t kind) {
    switch (kind) {
    case DAGGER: return ITEM_SNEAK_ATTACK_BONUS;
    case WHIP: return ITEM_ATTACKS_EXTEND;
    case RAPIER: return ITEM_ATTACKS_QUICKLY | ITEM_LUNGE_ATTACKS;
    case FLAIL: return ITEM_PASS_ATTACKS;
    case MACE:
    case WAR_HAMMER: return ITEM_ATTACKS_STAGGER;
    case SPEAR:
    case WAR_PIKE: return ITEM_ATTACKS_PENETRATE;
    case AXE:
    case WAR_AXE: return ITEM_ATTACKS_ALL_ADJACENT;
    default: return 0;
    }
}

void makeWeapon(Item *theItem) {
    const ItemKind &kind = weaponTable[theItem->kind];
    theItem->damage = kind.range;
    theItem->strengthRequired = kind.strengthRequired;
    theItem->displayChar = WEAPON_GLYPH;
    // Set before the rolls, because the runic threshold below depends on these flags.
    theItem->flags |= weaponBehaviorFlags(theItem->kind);
    // Of all weapons, 60% stay plain, 20% turn out cursed and 20% good. A third of the cursed ones
    // also carry a bad runic.
    if (rand_percent(40)) {
        theItem->enchant1 += rand_range(1, 3);
        if (rand_percent(50)) {
            theItem->enchant1 = -theItem->enchant1;
            theItem->flags |= ITEM_CURSED;
            if (rand_percent(33)) {
                theItem->enchant2 = rand_range(W_MERCY, W_PLENTY);
                theItem->flags |= ITEM_RUNIC;
            }
        } else {
            // The weaker the weapon's least damage, the likelier a good runic. A lower damage of 3
            // passes on a roll of 4 to 10; if the weapon attacks quickly the roll is halved, and
            // only 8, 9 and 10 pass.
            int32_t threshold = rand_range(3, 10);
            if (theItem->flags & ITEM_ATTACKS_STAGGER) {
                threshold *= 2;
            }
            if (theItem->flags & ITEM_ATTACKS_QUICKLY) {
                threshold /= 2;
            }
            if (theItem->flags & ITEM_ATTACKS_EXTEND) {
                threshold /= 2;
            }
            if (theItem->damage.lower < threshold) {
                theItem->enchant2 = rand_range(W_SPEED, W_SLAYING);
                theItem->flags |= ITEM_RUNIC;
                if (theItem->enchant2 == W_SLAYING) {
                    theItem->vorpalEnemy = chooseVorpalEnemy();
                }
            } else {
                // Only a good weapon that missed its runic gets here; each further point has a 10%
                // chance.
                while (rand_percent(10)) {
                    theItem->enchant1++;
                }
            }
        }
    }
    if (theItem->kind == DART || theItem->kind == INCENDIARY_DART || theItem->kind == JAVELIN) {
        // Thrown weapons come plain, though their magic was rolled like any other's.
        theItem->quantity = theItem->kind == INCENDIARY_DART ? rand_range(3, 6) : rand_range(5, 18);
        theItem->quiverNumber = rand_range(1, 60000);
        theItem->enchant1 = 0;
        // enchant2 keeps any runic number rolled above, so it means something only while
        // ITEM_RUNIC is set.
        theItem->flags &= ~(ITEM_CURSED | ITEM_RUNIC);
    }
    theItem->charges = 20; // kills before it makes itself known
}

void makeArmor(Item *theItem) {
    const ItemKind &kind = armorTable[theItem->kind];
    theItem->armor = randClump(kind.range);
    theItem->strengthRequired = kind.strengthRequired;
    theItem->displayChar = ARMOR_GLYPH;
    theItem->charges = 1000; // turns worn before it makes itself known
    if (rand_percent(40)) {
        theItem->enchant1 += rand_range(1, 3);
        if (rand_percent(50)) {
            theItem->enchant1 = -theItem->enchant1;
            theItem->flags |= ITEM_CURSED;
            if (rand_percent(33)) {
                theItem->enchant2 = rand_range(A_BURDEN, A_IMMOLATION);
                theItem->flags |= ITEM_RUNIC;
            }
        } else if (theItem->armor < rand_range(0, 95)) {
            // Weaker armour gets here more often: an armour value of 30 is beaten by 65 of the 96
            // possible rolls.
            theItem->enchant2 = rand_range(A_MULTIPLICITY, A_DAMPENING);
            theItem->flags |= ITEM_RUNIC;
            if (theItem->enchant2 == A_IMMUNITY) {
                theItem->vorpalEnemy = chooseVorpalEnemy();
            }
        } else {
            while (rand_percent(10)) {
                theItem->enchant1++;
            }
        }
    }
}

void makeStaff(Item *theItem) {
    theItem->displayChar = STAFF_GLYPH;
    theItem->charges = 2;
    if (rand_percent(50)) {
        theItem->charges++;
        if (rand_percent(15)) {
            // Half the staffs have 2 charges and most others 3. The loop body runs at least once,
            // so this branch gives 4 or more.
            do {
                theItem->charges++;
            } while (rand_percent(10));
        }
    }
    // The starting charges become the staff's maximum, which rechargeItems later restores.
    theItem->enchant1 = theItem->charges;
    theItem->enchant2 = (theItem->kind == STAFF_BLINKING || theItem->kind == STAFF_OBSTRUCTION) ? 1000 : 500;
}

void makeRing(Item *theItem) {
    theItem->displayChar = RING_GLYPH;
    theItem->enchant1 = randClump(ringTable[theItem->kind].range);
    theItem->charges = 1500; // turns worn before it makes itself known
    // The curse flips the rolled value, so a 2 becomes -2; only uncursed rings can climb further.
    if (rand_percent(16)) {
        theItem->enchant1 = -theItem->enchant1;
        theItem->flags |= ITEM_CURSED;
    } else {
        while (rand_percent(10)) {
            theItem->enchant1++;
        }
    }
}

void makeCharm(Item *theItem) {
    theItem->displayChar = CHARM_GLYPH;
    theItem->charges = 0; // ready
    theItem->enchant1 = randClump(charmTable[theItem->kind].range);
    while (rand_percent(7)) {
        theItem->enchant1++;
    }
    theItem->flags |= ITEM_IDENTIFIED;
}

} // namespace

// Expects a fresh record from initializeItem. A given kind applies to whichever category is drawn,
// so it should come with a mask of a single category.
void makeItemInto(Item *theItem, uint16_t categoryMask, int16_t kind) {
    const uint16_t category = pickItemCategory(categoryMask == 0 ? uint16_t{ALL_ITEMS} : categoryMask);
    theItem->category = category;
    const std::span<ItemKind> table = category == KEY ? std::span<ItemKind>(keyTable) : tableForItemCategory(category);
    if (!table.empty()) {
        // A negative kind asks for a weighted draw; any other is used as given once it passes the
        // range check.
        if (kind < 0) {
            kind = chooseKind(table);
        }
        if (static_cast<size_t>(kind) >= table.size()) {
            message("something has gone terribly wrong!", REQUIRE_ACKNOWLEDGMENT);
            kind = 0; // a kind past its table would be read out of bounds
        }
    } else {
        kind = 0; // gold, the amulet and gems have no kinds
    }
    theItem->kind = kind;

    switch (category) {
    case FOOD:
        theItem->flags |= ITEM_IDENTIFIED;
        theItem->displayChar = FOOD_GLYPH;
        break;
    case WEAPON: makeWeapon(theItem); break;
    case ARMOR: makeArmor(theItem); break;
    case POTION: theItem->displayChar = POTION_GLYPH; break;
    case SCROLL:
        theItem->displayChar = SCROLL_GLYPH;
        theItem->flags |= ITEM_FLAMMABLE;
        break;
    case STAFF: makeStaff(theItem); break;
    case WAND:
        theItem->displayChar = WAND_GLYPH;
        theItem->charges = randClump(wandTable[kind].range);
        break;
    case RING: makeRing(theItem); break;
    case CHARM: makeCharm(theItem); break;
    case GOLD:
        theItem->displayChar = GOLD_GLYPH;
        // At depth 3 this gives 80 to 145 pieces.
        theItem->quantity = rand_range(rogue.depth * 10 + 50, rogue.depth * 15 + 100);
        break;
    case AMULET:
        theItem->flags |= ITEM_IDENTIFIED;
        theItem->displayChar = AMULET_GLYPH;
        break;
    case GEM:
        theItem->flags |= ITEM_IDENTIFIED;
        theItem->displayChar = GEM_GLYPH;
        break;
    case KEY:
        theItem->flags |= ITEM_IDENTIFIED;
        theItem->displayChar = KEY_GLYPH;
        break;
    default: message("something has gone terribly wrong!", REQUIRE_ACKNOWLEDGMENT); return;
    }

    // Potions and scrolls can be learned only while their kind is unknown. The table is indexed
    // for those two alone, so the empty table of gold is never read.
    if (!(theItem->flags & ITEM_IDENTIFIED)
        && (!(category & (POTION | SCROLL)) || !table[kind].identified)) {
        theItem->flags |= ITEM_CAN_BE_IDENTIFIED;
    }
}

// The item returned is in no chain yet; the caller owns it and must chain it or free it.
Item *generateItem(uint16_t theCategory, int16_t theKind) {
    Item *theItem = initializeItem();
    makeItemInto(theItem, theCategory, theKind);
    return theItem;
}
