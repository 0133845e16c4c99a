// Which kind table a category uses, the flavour shuffle of a new game, and
// the small questions asked of an item's category and kind.
#include "items/item_kinds.h"

#include <cstring>

#include "core/random.h"
#include "data/item_tables.h"
#include "items/items.h"

// The switch compares the whole value, so 0 or a mask of several bits gets the empty span as well.
// The span views the table itself, so a write through it changes the kind for the whole game.
std::span<ItemKind> tableForItemCategory(uint16_t category) {
    switch (category) {
    case FOOD: return foodTable;
    case WEAPON: return weaponTable;
    case ARMOR: return armorTable;
    case POTION: return potionTable;
    case SCROLL: return scrollTable;
    case STAFF: return staffTable;
    case WAND: return wandTable;
    case RING: return ringTable;
    case CHARM: return charmTable;
    default: return {};
    }
}

ItemKind *itemKindOf(const Item *theItem) {
    const std::span<ItemKind> table = theItem->category == KEY ? std::span<ItemKind>(keyTable)
                                                               : tableForItemCategory(theItem->category);
    // A category without a table arrives here with size 0, so this one test turns away both its
    // kinds and the out-of-range ones before the row is indexed.
    if (theItem->kind < 0 || static_cast<size_t>(theItem->kind) >= table.size()) {
        return nullptr;
    }
    // This is the live row, shared by the items of that kind: marking it identified or called
    // through the pointer renames them together.
    return &table[theItem->kind];
}

void resetItemTableEntry(ItemKind *kind) {
    kind->identified = false;
    kind->called = false;
    // Ending the string at its first byte is enough to empty it; the frequency, name and flavour
    // of the row stay as they are.
    kind->callTitle[0] = '\0';
}

const char *itemKindDescription(uint16_t category, int16_t kind) {
    switch (category) {
    case GOLD: return goldDescription;
    case AMULET: return amuletDescription;
    case GEM: return lumenstoneDescription;
    default: break;
    }
    // The probe carries category and kind into itemKindOf, which reads no other field, so the
    // choice of table and the range check stay in one place.
    Item probe{};
    probe.category = category;
    probe.kind = kind;
    const ItemKind *row = itemKindOf(&probe);
    return row != nullptr ? row->description : "";
}

const char *itemCategoryName(uint16_t category) {
    switch (category) {
    case FOOD: return "food";
    case WEAPON: return "weapon";
    case ARMOR: return "armor";
    case POTION: return "potion";
    case SCROLL: return "scroll";
    case STAFF: return "staff";
    case WAND: return "wand";
    case RING: return "ring";
    case CHARM: return "charm";
    case GOLD: return "gold";
    case AMULET: return "amulet";
    case GEM: return "gem";
    case KEY: return "key";
    default: return "unknown";
    }
}

const char *itemKindName(uint16_t category, int16_t kind) {
    switch (category) {
    case GOLD: return "gold";
    case AMULET: return "amulet";
    case GEM: return "lumenstone";
    default: break;
    }
    Item probe{};
    probe.category = category;
    probe.kind = kind;
    const ItemKind *row = itemKindOf(&probe);
    return row != nullptr ? row->name : "unknown";
}

namespace {

// Copies the reference list and swaps each entry with a drawn one.
void shuffleFlavorList(char list[][ITEM_FLAVOR_LENGTH], const char reference[][ITEM_FLAVOR_LENGTH], int32_t count) {
    // Starting from the reference list makes the result depend on the draws alone, not on the
    // order the last game left behind. The list parameter is a pointer to rows, so sizeof(list[0])
    // is one whole row.
    std::memcpy(list, reference, sizeof(list[0]) * count);
    for (int32_t i = 0; i < count; i++) {
        // The partner comes from the whole list, not from the entries still ahead. With A B C and
        // draws 2, 2, 0 the list goes C B A, then C A B, then B A C. Another range would give
        // every seed other flavours.
        const int32_t j = rand_range(0, count - 1);
        // The draw is already spent when an entry meets itself. Skipping the swap also keeps
        // memcpy from getting the same row as source and target, which it does not allow.
        if (j != i) {
            char swapped[ITEM_FLAVOR_LENGTH];
            std::memcpy(swapped, list[i], ITEM_FLAVOR_LENGTH);
            std::memcpy(list[i], list[j], ITEM_FLAVOR_LENGTH);
            std::memcpy(list[j], swapped, ITEM_FLAVOR_LENGTH);
        }
    }
}

// Three or four syllables, a space before a syllable only where the coin came up.
void makeScrollTitle(char title[ITEM_FLAVOR_LENGTH]) {
    // strcat appends to what is there, so the title has to be empty first. Four of the longest
    // phonemes, three spaces and the terminator must fit in ITEM_FLAVOR_LENGTH, which matters when
    // titlePhonemes changes.
    title[0] = '\0';
    const int32_t syllables = rand_range(3, 4);
    for (int32_t i = 0; i < syllables; i++) {
        // Phoneme first, then the coin: the coin is tossed for the first syllable too, where its
        // result is dropped, so the sequence of draws depends on the syllable count alone.
        const int32_t phoneme = rand_range(0, NUMBER_TITLE_PHONEMES - 1);
        const bool space = rand_percent(50); // always drawn
        if (space && i > 0) {
            std::strcat(title, " ");
        }
        std::strcat(title, titlePhonemes[phoneme]);
    }
}

} // namespace

void shuffleFlavors() {
    // Copying a span copies the view, not the rows, so the reset reaches the real tables. It draws
    // nothing; the shuffles and titles after it do, and their order decides which flavours a seed
    // gives.
    for (std::span<ItemKind> table : {std::span<ItemKind>(potionTable), std::span<ItemKind>(staffTable),
                                      std::span<ItemKind>(wandTable), std::span<ItemKind>(scrollTable),
                                      std::span<ItemKind>(ringTable)}) {
        for (ItemKind &kind : table) {
            resetItemTableEntry(&kind);
        }
    }
    shuffleFlavorList(itemColors, itemColorsRef, NUMBER_ITEM_COLORS);
    shuffleFlavorList(itemWoods, itemWoodsRef, NUMBER_ITEM_WOODS);
    shuffleFlavorList(itemGems, itemGemsRef, NUMBER_ITEM_GEMS);
    shuffleFlavorList(itemMetals, itemMetalsRef, NUMBER_ITEM_METALS);
    for (char(&title)[ITEM_FLAVOR_LENGTH] : itemTitles) {
        makeScrollTitle(title);
    }
}

bool itemCanBeCalled(const Item *theItem) {
    return (theItem->category & (WEAPON | ARMOR | POTION | SCROLL | STAFF | WAND | RING | CHARM)) != 0;
}

bool itemIsSwappable(const Item *theItem) {
    return (theItem->category & (WEAPON | ARMOR | STAFF | RING | CHARM)) && theItem->quiverNumber == 0;
}

bool enchantLevelKnown(const Item *theItem) {
    // A staff's enchant1 is its maximum charges, the number staffDetails prints after the slash,
    // so for a staff ITEM_IDENTIFIED is not consulted here.
    if (theItem->category & STAFF) {
        return (theItem->flags & ITEM_MAX_CHARGES_KNOWN) != 0;
    }
    return (theItem->flags & ITEM_IDENTIFIED) != 0;
}

int16_t effectiveEnchantLevel(const Item *theItem) {
    return (theItem->category & WAND) ? theItem->charges : theItem->enchant1;
}
