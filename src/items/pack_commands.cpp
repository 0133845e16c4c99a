// The player's pack commands: equip, unequip (remove), drop, relabel and
// call. Each asks for its item when given none, refuses with a message and
// records nothing when it cannot go ahead, and otherwise records its keys
// before it changes the game.
#include <cstdio>
#include <cstring>

#include "data/colors.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_kinds.h"
#include "items/item_naming.h"
#include "items/items.h"
#include "items/pack.h"
#include "platform/console.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "time/turns.h"
#include "ui/dialogs.h"
#include "ui/input_loop.h"
#include "ui/inventory_window.h"
#include "ui/messages.h"
#include "ui/text_entry.h"

namespace {

// The 120 bytes beyond the longest name hold the sentence put around it.
constexpr size_t NAME_MESSAGE_LENGTH = ITEM_NAME_LENGTH + 120;

// The keys go in the order a player would press them, so that a replay answers the same prompts in
// turn. They therefore have to match the questions the command asks, including those skipped
// because the item was passed in.
void recordKeys(std::initializer_list<int32_t> keys) {
    for (int32_t key : keys) {
        recordKeystroke(key, false, false);
    }
}

// The typed text and the carriage return that closed it.
void recordTypedText(const char *text) {
    recordKeystrokeSequence(text);
    recordKeystroke(KEY_RETURN, false, false);
}

// The name buffer must hold ITEM_NAME_LENGTH bytes, since that size is passed on unchecked. The
// missing base colour keeps colour escapes out of the name.
void nameOf(const Item *theItem, char *name, bool details, bool article) {
    itemName(theItem, name, ITEM_NAME_LENGTH, details, article, nullptr);
}

// The text is a format with a single %s, filled with the item's name without an article because
// "your" stands before it.
const char *cursedGripText(const Item *theItem) {
    if (theItem->category & ARMOR) {
        return "your %s constricts around you painfully.";
    }
    if (theItem->category & RING) {
        return "your %s tightens around your finger painfully.";
    }
    if (theItem->category & WEAPON) {
        return "you wince as your grip involuntarily tightens around your %s.";
    }
    return "your %s seizes you with a malevolent force.";
}

// With two rings worn, one comes off first; false when none did.
bool removeARingFirst(char *removedLetter) {
    // Nothing is recorded here. The letter of the removed ring goes back to equip, which records
    // it after its own keys, in the order a replay is asked for them.
    confirmMessages();
    Item *worn = promptForItemOfType(RING, ITEM_EQUIPPED, 0, "You are already wearing two rings; remove which first?",
                                     true);
    if (worn == nullptr) {
        return false;
    }
    // The prompt's answer is tested again for being a worn ring before anything is taken off.
    if (!(worn->category & RING) || !(worn->flags & ITEM_EQUIPPED)) {
        confirmMessages();
        message("Invalid entry.", false);
        return false;
    }
    // Without force a cursed ring would not come off, so it is refused here with a message and
    // equip gives up too.
    if (worn->flags & ITEM_CURSED) {
        char name[ITEM_NAME_LENGTH];
        char buf[NAME_MESSAGE_LENGTH];
        nameOf(worn, name, false, false);
        std::snprintf(buf, sizeof(buf), "You can't remove your %s: it appears to be cursed.", name);
        confirmMessages();
        messageWithColor(buf, &itemMessageColor, false);
        return false;
    }
    unequipItem(worn, false);
    *removedLetter = worn->inventoryLetter;
    return true;
}

} // namespace

void equip(Item *theItem) {
    if (theItem == nullptr) {
        theItem = promptForItemOfType(WEAPON | ARMOR | RING, 0, ITEM_EQUIPPED,
                                      "Equip what? (a-z, shift for more info; or <esc> to cancel)", true);
    }
    if (theItem == nullptr) {
        return;
    }
    char name[ITEM_NAME_LENGTH];
    char buf[NAME_MESSAGE_LENGTH];
    // An item passed in by the caller has not been through the prompt's category filter, so the
    // category is tested here for both ways in.
    if (!(theItem->category & (WEAPON | ARMOR | RING))) {
        confirmMessages();
        message("You can't equip that.", false);
        return;
    }
    char removedRing = 0;
    if (theItem->category & RING) {
        if (theItem->flags & ITEM_EQUIPPED) {
            confirmMessages();
            message("you are already wearing that ring.", false);
            return;
        }
        // The question is asked when both ring slots are taken; with one free, the second test is
        // never reached and removedRing stays 0. A ring has to come off before canEquip below,
        // which refuses a ring while both hands wear one.
        if (rogue.ringLeft && rogue.ringRight && !removeARingFirst(&removedRing)) {
            return;
        }
    } else if (theItem->flags & ITEM_EQUIPPED) {
        confirmMessages();
        message("already equipped.", false);
        return;
    }

    if (!canEquip(theItem)) {
        const Item *stuck = (theItem->category & WEAPON) ? rogue.weapon : rogue.armor;
        if (stuck != nullptr) {
            nameOf(stuck, name, false, false);
        } else {
            std::snprintf(name, sizeof(name), "one");
        }
        std::snprintf(buf, sizeof(buf), "You can't; the %s you are using appears to be cursed.", name);
        confirmMessages();
        message(buf, false);
        return;
    }

    // No refusal follows this point. Putting on ring d in place of ring b is recorded as e, d, b;
    // with a free hand it is e, d.
    recordKeys({'e', theItem->inventoryLetter});
    if (removedRing) {
        recordKeys({removedRing});
    }
    equipItem(theItem, false, nullptr);
    // The name is taken after equipItem, so it describes the item as it is once worn.
    nameOf(theItem, name, true, true);
    std::snprintf(buf, sizeof(buf), "Now %s %s.", (theItem->category & WEAPON) ? "wielding" : "wearing", name);
    confirmMessages();
    messageWithColor(buf, &itemMessageColor, false);
    strengthCheck(theItem);
    // The grip message comes after the equipping has succeeded: a curse on the new item does not
    // prevent wearing it, but it will stop unequip and drop later.
    if (theItem->flags & ITEM_CURSED) {
        nameOf(theItem, name, false, false);
        std::snprintf(buf, sizeof(buf), cursedGripText(theItem), name);
        messageWithColor(buf, &itemMessageColor, false);
    }
    // The turn ends once the messages are out. Every refusal above returns earlier and so costs no
    // turn.
    playerTurnEnded();
}

void unequip(Item *theItem) {
    if (theItem == nullptr) {
        theItem = promptForItemOfType(ALL_ITEMS, ITEM_EQUIPPED, 0, "Remove (unequip) what? (a-z or <esc> to cancel)",
                                      true);
    }
    if (theItem == nullptr) {
        return;
    }
    char name[ITEM_NAME_LENGTH];
    char buf[NAME_MESSAGE_LENGTH];
    confirmMessages();
    // An item passed in may be lying unused in the pack, which the prompt's filter would have
    // ruled out.
    if (!(theItem->flags & ITEM_EQUIPPED)) {
        nameOf(theItem, name, false, false);
        std::snprintf(buf, sizeof(buf), "your %s %s not equipped.", name, theItem->quantity == 1 ? "was" : "were");
        message(buf, false);
        return;
    }
    // Tested before recording, because unequipItem without force leaves a cursed item on and the
    // command would otherwise claim success.
    if (theItem->flags & ITEM_CURSED) {
        nameOf(theItem, name, false, false);
        std::snprintf(buf, sizeof(buf), "you can't; your %s appear%s to be cursed.", name,
                      theItem->quantity == 1 ? "s" : "");
        messageWithColor(buf, &itemMessageColor, false);
        return;
    }

    recordKeys({'r', theItem->inventoryLetter});
    unequipItem(theItem, false);
    if (theItem->category & RING) {
        updateRingBonuses();
    }
    nameOf(theItem, name, true, true);
    // The length is counted as displayed, without escapes. A name of 52 characters keeps its
    // details; one of 53 is built again without them to keep the message short.
    if (strLenWithoutEscapes(name) > 52) {
        nameOf(theItem, name, false, true);
    }
    updateEncumbrance();
    std::snprintf(buf, sizeof(buf), "you are no longer %s %s.", (theItem->category & WEAPON) ? "wielding" : "wearing",
                  name);
    messageWithColor(buf, &itemMessageColor, false);
    playerTurnEnded();
}

void drop(Item *theItem) {
    if (theItem == nullptr) {
        theItem = promptForItemOfType(ALL_ITEMS, 0, 0, "Drop what? (a-z, shift for more info; or <esc> to cancel)",
                                      true);
    }
    if (theItem == nullptr) {
        return;
    }
    char name[ITEM_NAME_LENGTH];
    char buf[NAME_MESSAGE_LENGTH];
    confirmMessages();
    // A curse holds an item only while it is equipped: a cursed ring merely carried in the pack
    // can be dropped.
    if ((theItem->flags & ITEM_EQUIPPED) && (theItem->flags & ITEM_CURSED)) {
        nameOf(theItem, name, false, false);
        std::snprintf(buf, sizeof(buf), "you can't; your %s appears to be cursed.", name);
        messageWithColor(buf, &itemMessageColor, false);
        return;
    }
    // This is the same terrain test dropItem makes, so the call below cannot return nullptr and
    // its result is used unchecked.
    if (!canDrop()) {
        message("There is already something there.", false);
        return;
    }

    recordKeys({'d', theItem->inventoryLetter});
    // The item comes off while it is still in the pack. The curse was ruled out above, so no force
    // is needed.
    if (theItem->flags & ITEM_EQUIPPED) {
        unequipItem(theItem, false);
    }
    // The dropped item may be a different object from theItem: dropping from a stack of 3 potions
    // leaves theItem in the pack with 2 and returns a new item of quantity 1. The flag and the
    // message therefore use dropped.
    Item *dropped = dropItem(theItem);
    dropped->flags |= ITEM_PLAYER_AVOIDS;
    nameOf(dropped, name, true, true);
    std::snprintf(buf, sizeof(buf), "You dropped %s.", name);
    messageWithColor(buf, &itemMessageColor, false);
    playerTurnEnded();
}

void relabel(Item *theItem) {
    if (theItem == nullptr) {
        theItem = promptForItemOfType(ALL_ITEMS, 0, 0, "Relabel what? (a-z, shift for more info; or <esc> to cancel)",
                                      true);
    }
    if (theItem == nullptr) {
        return;
    }
    temporaryMessage("New letter? (a-z)", false);
    int32_t newLetter = 0;
    // A result of 0 is no key, so the wait goes on until a real one arrives.
    while (newLetter == 0) {
        newLetter = nextKeyPress(true);
    }
    // Capitals count as their small letters: 'Q' (81) plus 32 gives 'q' (113). The folded letter
    // is the one recorded.
    if (newLetter >= 'A' && newLetter <= 'Z') {
        newLetter += 'a' - 'A';
    }
    confirmMessages();
    if (newLetter < 'a' || newLetter > 'z') {
        updateMessageDisplay(); // cancelled: the question goes
        return;
    }
    char name[ITEM_NAME_LENGTH];
    // Twice the usual size, since a swap names two items in one message.
    char buf[2 * NAME_MESSAGE_LENGTH];
    if (newLetter == theItem->inventoryLetter) {
        nameOf(theItem, name, true, true);
        std::snprintf(buf, sizeof(buf), "%s %s already labeled (%c).", name, theItem->quantity == 1 ? "is" : "are",
                      theItem->inventoryLetter);
        messageWithColor(buf, &itemMessageColor, false);
        return;
    }

    const char oldLetter = theItem->inventoryLetter;
    recordKeys({'R', oldLetter, newLetter});
    buf[0] = '\0';
    const char *capital = "R";
    // The holder is looked up before theItem takes the letter, or two items would carry it at
    // once. The two swap letters, which keeps them unique: relabelling c as f gives the former f
    // the letter c.
    if (Item *holder = itemOfPackLetter(static_cast<char>(newLetter))) {
        holder->inventoryLetter = oldLetter;
        nameOf(holder, name, true, true);
        std::snprintf(buf, sizeof(buf), "Relabeled %s as (%c);", name, oldLetter);
        capital = " r";
    }
    theItem->inventoryLetter = static_cast<char>(newLetter);
    nameOf(theItem, name, true, true);
    // With no swap, buf is empty and the sentence starts at 0 with a capital. After a swap it is
    // appended, as in "Relabeled X as (c); relabeled Y as (f)."
    const size_t used = std::strlen(buf);
    std::snprintf(buf + used, sizeof(buf) - used, "%selabeled %s as (%c).", capital, name, theItem->inventoryLetter);
    messageWithColor(buf, &itemMessageColor, false);
}

void call(Item *theItem) {
    // The marks are set for the prompt and then recomputed. A call from the
    // detail panel, which asks nothing, is replayed from its keys through the
    // prompt, so it sets and recomputes them just the same.
    for (Item *carried = packItems->next; carried != nullptr; carried = carried->next) {
        const ItemKind *kind = itemKindOf(carried);
        // A potion or scroll of a known kind has nothing left to be called. Everything else is
        // marked, even food, which the prompt leaves out by its category mask.
        if ((carried->category & (POTION | SCROLL)) && kind != nullptr && kind->identified) {
            carried->flags &= ~ITEM_CAN_BE_IDENTIFIED;
        } else {
            carried->flags |= ITEM_CAN_BE_IDENTIFIED;
        }
    }
    if (theItem == nullptr) {
        theItem = promptForItemOfType(WEAPON | ARMOR | POTION | SCROLL | STAFF | WAND | RING | CHARM,
                                      ITEM_CAN_BE_IDENTIFIED, 0,
                                      "Call what? (a-z, shift for more info; or <esc> to cancel)", true);
    }
    // This has to come before the return on cancel, or the prompt's temporary marks would stay on
    // the pack.
    updateIdentifiableItems();
    if (theItem == nullptr) {
        return;
    }
    const char letter = theItem->inventoryLetter;
    ItemKind *kind = itemKindOf(theItem);
    confirmMessages();

    // Naming a whole kind is ruled out here. Equipment, staffs, wands and charms can still be
    // inscribed one by one; the rest, such as food or an identified potion, gets just the message.
    if ((theItem->flags & ITEM_IDENTIFIED) || (theItem->category & (FOOD | WEAPON | ARMOR | CHARM | GOLD | AMULET | GEM | KEY))
        || kind == nullptr) {
        if (theItem->category & (WEAPON | ARMOR | STAFF | WAND | RING | CHARM)) {
            // The text is part of what is recorded, so the keys are written after it has been
            // entered; a cancelled inscription records nothing.
            if (inscribeItem(theItem)) {
                recordKeys({'c', letter});
                recordTypedText(theItem->inscription);
            }
        } else {
            message("you already know what that is.", false);
        }
        return;
    }

    bool askedWhich = false;
    if (theItem->category & (STAFF | WAND | RING)) {
        // The kind can be known while this item is not fully identified. No question is asked
        // then, so no 'y' is recorded.
        if (kind->identified) {
            if (inscribeItem(theItem)) {
                recordKeys({'c', letter});
                recordTypedText(theItem->inscription);
            }
            return;
        }
        if (confirm("Inscribe this particular item instead of all similar items?", true)) {
            if (inscribeItem(theItem)) {
                recordKeys({'c', letter, 'y'});
                recordTypedText(theItem->inscription);
            }
            return;
        }
        // The confirmation was answered with no, and a replay will meet the same question, so an
        // 'n' must follow the letter. Potions and scrolls skip the question and record none.
        askedWhich = true;
    }

    char title[ITEM_CALL_TITLE_LENGTH] = "";
    // One character less than the buffer leaves room for the terminator.
    if (!getInputTextString(title, "call them: \"", ITEM_CALL_TITLE_LENGTH - 1, "", "\"", TEXT_INPUT_NORMAL, false)) {
        confirmMessages();
        return;
    }
    recordKeys({'c', letter});
    if (askedWhich) {
        recordKeys({'n'});
    }
    recordTypedText(title);
    // The title belongs to the kind, so it applies to all items of that kind at once. Confirming
    // an empty text removes an earlier title, whereas cancelling above leaves it as it was.
    if (title[0] != '\0') {
        std::snprintf(kind->callTitle, sizeof(kind->callTitle), "%s", title);
        kind->called = true;
    } else {
        kind->callTitle[0] = '\0';
        kind->called = false;
    }
    confirmMessages();
    char name[ITEM_NAME_LENGTH];
    nameOf(theItem, name, false, true);
    messageWithColor(name, &itemMessageColor, false);
}
