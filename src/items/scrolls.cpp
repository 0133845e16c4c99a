// What reading each kind of scroll does. Enchanting and identify ask which
// pack item, record the letter chosen and cannot be put back once read; the
// others act at once.
#include <algorithm>
#include <cstdio>

#include "actions/player_moves.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/horde_catalog.h"
#include "data/item_tables.h"
#include "data/light_ids.h"
#include "data/tile_catalog.h"
#include "dungeon/features.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/items.h"
#include "items/pack.h"
#include "recordings/recording.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/inventory_window.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"

// Carries out the effect of a scroll, chosen by its kind in readScroll. Enchanting and identify
// loop on a prompt until a fitting pack item is chosen or the game ends, then record its letter
// and act on it. Most other kinds work at once on the pack, the worn gear, the level or the
// monsters, either in a helper here or by one call to shared effect code. Enchanting and
// protection share liftCurse, and both give thrown weapons a new quiver number.
static_assert(DF_SACRED_GLYPHS == 53);
static_assert(SCROLL_PROTECTION_LIGHT == 22 && SCROLL_ENCHANTMENT_LIGHT == 23);

namespace {

constexpr uint16_t ENCHANTABLE_CATEGORIES = WEAPON | ARMOR | STAFF | WAND | RING | CHARM;
// The cap holds for the whole scroll, across all passes and directions.
constexpr int MAX_SUMMONED_HORDES = 3;

// The game can end while a question waits (the window closed, the viewer left).
bool questionsMustStop() {
    return rogue.gameEnded;
}

void recordLetter(const Item *theItem) {
    recordKeystroke(static_cast<unsigned char>(theItem->inventoryLetter), false, false);
}

// Raises the item by one step in the way its category needs. Equipped gear must be equipped again
// afterwards, which readEnchanting does, so that its bonuses follow the new level.
void raiseEnchantment(Item *theItem) {
    if (theItem->category & WEAPON) {
        // Each enchantment also lowers the strength needed by one, stopping at 0.
        theItem->strengthRequired = std::max<int16_t>(0, static_cast<int16_t>(theItem->strengthRequired - 1));
        theItem->enchant1++;
        if (theItem->quiverNumber) {
            // A new batch: enchanted darts no longer stack with the rest.
            theItem->quiverNumber = static_cast<uint16_t>(rand_range(1, 60000));
        }
    } else if (theItem->category & ARMOR) {
        theItem->strengthRequired = std::max<int16_t>(0, static_cast<int16_t>(theItem->strengthRequired - 1));
        theItem->enchant1++;
    } else if (theItem->category & STAFF) {
        theItem->charges++;
        theItem->enchant1++;
        // Uses the level just raised, so the order of these lines matters: going from 2 to 3 gives
        // 500 / 3 = 166, where the old level would give 250.
        theItem->enchant2 = static_cast<int16_t>(500 / theItem->enchant1);
    } else if (theItem->category & WAND) {
        // A wand gains charges and no level. A kind whose range is 3 to 6 gains 3, the lower
        // bound, so the result does not depend on a roll.
        theItem->charges = static_cast<int16_t>(theItem->charges + wandTable[theItem->kind].range.lower);
    } else if (theItem->category & RING) {
        theItem->enchant1++;
        // The bonuses are summed again only after enchant1 has changed. Clairvoyance also alters
        // which cells are shown, so it needs the redraw as well.
        updateRingBonuses();
        if (theItem->kind == RING_CLAIRVOYANCE) {
            updateClairvoyance();
            displayLevel();
        }
    } else if (theItem->category & CHARM) {
        theItem->enchant1++;
        theItem->charges = 0; // ready at once
    }
    theItem->timesEnchanted++;
    // Wands are left out because their enchant1 is not raised here. The feat is earned at 16, not
    // at 15.
    if ((theItem->category & (WEAPON | ARMOR | STAFF | RING | CHARM)) && theItem->enchant1 > 15) {
        rogue.featRecord[FEAT_SPECIALIST] = true;
    }
}

// Does nothing for an item without a curse, so callers need not test first. They pass the name
// they have already built for their own message.
void liftCurse(Item *theItem, const char *name) {
    if (theItem->flags & ITEM_CURSED) {
        char buf[ITEM_NAME_LENGTH + 60];
        std::snprintf(buf, sizeof(buf), "a malevolent force leaves your %s.", name);
        messageWithColor(buf, &itemMessageColor, false);
        theItem->flags &= ~ITEM_CURSED;
    }
}

void readEnchanting(Item *scroll) {
    identify(scroll);
    messageWithColor("this is a scroll of enchanting.", &itemMessageColor, REQUIRE_ACKNOWLEDGMENT);
    // This check must come before the loop: with nothing to enchant, no answer could satisfy the
    // prompt and the question would repeat until the game ended.
    if (!numberOfMatchingPackItems(ENCHANTABLE_CATEGORIES, 0, 0, false)) {
        confirmMessages();
        message("you have nothing that can be enchanted.", false);
        return;
    }
    Item *theItem = nullptr;
    do {
        theItem = promptForItemOfType(ENCHANTABLE_CATEGORIES, 0, 0, "Enchant what? (a-z; shift for more info)", false);
        confirmMessages();
        // Without this test the loop would go on asking after the game has ended, since a null
        // item counts as a wrong choice. It is repeated below because the acknowledged message can
        // wait too.
        if (questionsMustStop()) {
            return;
        }
        if (theItem == nullptr || !(theItem->category & ENCHANTABLE_CATEGORIES)) {
            message("Can't enchant that.", REQUIRE_ACKNOWLEDGMENT);
            theItem = nullptr;
        }
        if (questionsMustStop()) {
            return;
        }
    } while (theItem == nullptr);
    // Only the accepted letter is recorded; refused choices leave no keystroke from here.
    recordLetter(theItem);
    confirmMessages();

    raiseEnchantment(theItem);
    if (theItem->flags & ITEM_EQUIPPED) {
        equipItem(theItem, true, nullptr); // the bonuses again, at the new level
    }
    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 60];
    // The name is built after the enchantment, so it describes the item as it now is. liftCurse
    // uses it again below.
    itemName(theItem, name, sizeof(name), false, false, nullptr);
    std::snprintf(buf, sizeof(buf), "your %s gleam%s briefly in the darkness.", name, theItem->quantity == 1 ? "s" : "");
    messageWithColor(buf, &itemMessageColor, false);
    liftCurse(theItem, name);
    createFlare(player.loc.x, player.loc.y, SCROLL_ENCHANTMENT_LIGHT);
}

void readIdentify(Item *scroll) {
    identify(scroll);
    // Runs after the scroll's own kind is identified, so that the flags tested below take that
    // into account. Otherwise further copies of this scroll could still be offered as unknown.
    updateIdentifiableItems();
    messageWithColor("this is a scroll of identify.", &itemMessageColor, REQUIRE_ACKNOWLEDGMENT);
    if (numberOfMatchingPackItems(ALL_ITEMS, ITEM_CAN_BE_IDENTIFIED, 0, false) == 0) {
        message("everything in your pack is already identified.", false);
        return;
    }
    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 60];
    Item *theItem = nullptr;
    do {
        theItem = promptForItemOfType(ALL_ITEMS, ITEM_CAN_BE_IDENTIFIED, 0, "Identify what? (a-z; shift for more info)",
                                      false);
        if (questionsMustStop()) {
            return;
        }
        // A known item is refused with an explanation, while a cancelled prompt is null and simply
        // brings the question back. Either way the scroll must be spent on something unknown.
        if (theItem != nullptr && !(theItem->flags & ITEM_CAN_BE_IDENTIFIED)) {
            confirmMessages();
            itemName(theItem, name, sizeof(name), true, true, nullptr);
            std::snprintf(buf, sizeof(buf), "you already know %s %s.", theItem->quantity > 1 ? "they're" : "it's", name);
            messageWithColor(buf, &itemMessageColor, false);
            theItem = nullptr;
        }
    } while (theItem == nullptr);
    recordLetter(theItem);
    confirmMessages();
    identify(theItem);
    // Named again after identify, so that the message shows what has just been learned.
    itemName(theItem, name, sizeof(name), true, true, nullptr);
    std::snprintf(buf, sizeof(buf), "%s %s.", theItem->quantity == 1 ? "this is" : "these are", name);
    messageWithColor(buf, &itemMessageColor, false);
}

// Clears the flag on the whole pack, equipped or not, and reports once at the end. liftCurse is
// not used, as it would print a line for each item.
void removeCurses() {
    bool hadCurse = false;
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->flags & ITEM_CURSED) {
            hadCurse = true;
            theItem->flags &= ~ITEM_CURSED;
        }
    }
    if (hadCurse) {
        message("your pack glows with a cleansing light, and a malevolent energy disperses.", false);
    } else {
        message("your pack glows with a cleansing light, but nothing happens.", false);
    }
}

// Protects the worn armour or the wielded weapon against acid.
void protect(Item *theItem, const char *nothingText) {
    // A null item means that nothing is worn or wielded: the caller's text is shown instead, and
    // the flare below still appears.
    if (theItem != nullptr) {
        char name[ITEM_NAME_LENGTH];
        char buf[ITEM_NAME_LENGTH + 60];
        theItem->flags |= ITEM_PROTECTED;
        itemName(theItem, name, sizeof(name), false, false, nullptr);
        std::snprintf(buf, sizeof(buf), "a protective golden light covers your %s.", name);
        messageWithColor(buf, &itemMessageColor, false);
        liftCurse(theItem, name);
        // Stacks of thrown weapons match by quiver number, so a new one keeps protected darts from
        // merging with unprotected ones, which would spread the protection to them.
        if ((theItem->category & WEAPON) && theItem->quiverNumber) {
            theItem->quiverNumber = static_cast<uint16_t>(rand_range(1, 60000));
        }
    } else {
        message(nothingText, false);
    }
    createFlare(player.loc.x, player.loc.y, SCROLL_PROTECTION_LIGHT);
}

// Works in two passes: the first uncovers the secrets, the second maps whatever is still
// undiscovered.
void mapTheLevel() {
    confirmMessages();
    messageWithColor("this scroll has a map on it!", &itemMessageColor, false);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (cellHasTMFlag(i, j, TM_SECRET)) {
                discover(i, j);
                pmap[i][j].flags |= MAGIC_MAPPED;
                // Having been discovered, the secret is turned back into a merely mapped cell. If
                // DISCOVERED stayed set, the second pass would skip it and the player would seem
                // to have seen it in person.
                pmap[i][j].flags &= ~(DISCOVERED | STABLE_MEMORY);
            }
        }
    }
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            // Granite is left out, so the solid rock around the level does not show up on the map.
            if (!(pmap[i][j].flags & DISCOVERED) && pmap[i][j].layers[DUNGEON_LAYER] != GRANITE) {
                magicMapCell(i, j);
            }
        }
    }
    displayLevel();
    // The flash is limited to MAGIC_MAPPED cells, so it has to follow the passes that set the
    // flag. Width plus height is a radius that reaches every cell from anywhere.
    colorFlash(&magicMapFlashColor, 0, MAGIC_MAPPED, 15, MAP_WIDTH + MAP_HEIGHT, player.loc.x, player.loc.y);
}

// Goes round the eight neighbouring cells up to 25 times, with a 10% chance at each open one. That
// makes at most 200 rolls, and a player who is walled in gets none and sees the last message.
void summonMonsters() {
    int hordes = 0;
    for (int pass = 0; pass < 25 && hordes < MAX_SUMMONED_HORDES; pass++) {
        for (int dir = 0; dir < 8; dir++) {
            const int16_t x = static_cast<int16_t>(player.loc.x + nbDirs[dir][0]);
            const int16_t y = static_cast<int16_t>(player.loc.y + nbDirs[dir][1]);
            if (!isInMap(x, y) || cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) || (pmap[x][y].flags & HAS_MONSTER)) {
                continue;
            }
            // The roll comes before the cap test, so the directions left in a pass still draw a
            // number after the third horde. Swapping the two would change the random sequence that
            // follows.
            if (rand_percent(10) && hordes < MAX_SUMMONED_HORDES) {
                Creature *leader = spawnHorde(0, x, y, HORDE_PERIODIC_SPAWN_EXCLUSIONS, 0);
                // A horde that could not be placed does not count towards the cap, and later rolls
                // may still bring one.
                if (leader != nullptr) {
                    wakeUp(leader); // and the rest of its horde
                    // The new followers are found by their leader pointer, so the whole horde
                    // fades in and not just its leader.
                    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
                        if (monst == leader || monst->leader == leader) {
                            fadeInMonster(monst);
                        }
                    }
                    hordes++;
                }
            }
        }
    }
    if (hordes > 1) {
        message("the fabric of space ripples, and monsters appear!", false);
    } else if (hordes == 1) {
        message("the fabric of space ripples, and a monster appears!", false);
    } else {
        message("the fabric of space boils violently around you, but nothing happens.", false);
    }
}

} // namespace

// The kind is read without checking the category, so the caller must pass a scroll. The feat is
// lost before the kind is looked at, even if the scroll turns out to do nothing.
void readScroll(Item *theItem) {
    rogue.featRecord[FEAT_ARCHIVIST] = false;

    switch (theItem->kind) {
    case SCROLL_ENCHANTING:
        readEnchanting(theItem);
        break;
    case SCROLL_IDENTIFY:
        readIdentify(theItem);
        break;
    case SCROLL_TELEPORTATION:
        // The coordinates -1, -1 name no cell on the map, so the destination is left to teleport.
        teleport(&player, -1, -1, false);
        break;
    case SCROLL_REMOVE_CURSE:
        removeCurses();
        break;
    case SCROLL_RECHARGING:
        // Wands are not in the mask, so this scroll does not refill them.
        rechargeItems(STAFF | CHARM);
        break;
    case SCROLL_PROTECT_ARMOR:
        protect(rogue.armor, "a protective golden light surrounds you, but it quickly disperses.");
        break;
    case SCROLL_PROTECT_WEAPON:
        protect(rogue.weapon, "a protective golden light covers your empty hands, but it quickly disperses.");
        break;
    case SCROLL_SANCTUARY:
        spawnDungeonFeature(player.loc.x, player.loc.y, DF_SACRED_GLYPHS, true, false);
        messageWithColor("sprays of color arc to the ground, forming glyphs where they alight.", &itemMessageColor,
                         false);
        break;
    case SCROLL_MAGIC_MAPPING:
        mapTheLevel();
        break;
    case SCROLL_NEGATION:
        negationBlast("the scroll", MAP_WIDTH);
        break;
    case SCROLL_SHATTERING:
        messageWithColor("the scroll emits a wave of turquoise light that pierces the nearby walls!",
                         &itemMessageColor, false);
        crystalize(9);
        break;
    case SCROLL_DISCORD:
        discordBlast("the scroll", MAP_WIDTH);
        break;
    case SCROLL_AGGRAVATE_MONSTERS:
        // Width plus height exceeds any distance on the map, so the whole level is in range.
        aggravateMonsters(MAP_WIDTH + MAP_HEIGHT, player.loc.x, player.loc.y, &gray);
        message("the scroll emits a piercing shriek that echoes throughout the dungeon!", false);
        break;
    case SCROLL_SUMMON_MONSTERS:
        summonMonsters();
        break;
    // An unknown kind does nothing and prints no message, unlike an unknown potion.
    default:
        break;
    }
}
