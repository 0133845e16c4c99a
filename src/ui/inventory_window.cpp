// The inventory window: the pack as a column of buttons at the right edge of
// the map (equipped items first), choosing an item for a command by letter
// or click, browsing with the detail panel and its action buttons, and the
// item prompt every command asks through. The window draws on the cosmetic
// stream; the stream is restored before any action changes the game.
#include "ui/inventory_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/random.h"
#include "data/colors.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_kinds.h"
#include "items/item_naming.h"
#include "items/items.h"
#include "items/pickup.h"
#include "platform/console.h"
#include "shell/game_state.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/input_loop.h"
#include "ui/map_drawing.h"
#include "ui/messages.h"

namespace {

constexpr int16_t WINDOW_TOP = MAP_TOP;
// One char more than the escape itself, for the terminating zero: the escapes are used as C
// strings, passed to snprintf through %s.
constexpr int ESCAPE_TEXT = COLOR_ESCAPE_LENGTH + 1;

// The colour changes used inside labels, encoded once per window or panel and then inserted as
// text. A label takes its colours from where these stand in it, so the order of the snprintf
// arguments decides what each one tints.
struct WindowEscapes {
    char white[ESCAPE_TEXT];
    char gray[ESCAPE_TEXT];
    char item[ESCAPE_TEXT];
    char darkItem[ESCAPE_TEXT];
    char good[ESCAPE_TEXT];
    char bad[ESCAPE_TEXT];
    char yellow[ESCAPE_TEXT];
};

void escapeFor(char *text, const Color *color) {
    // Clearing first leaves a zero behind the escape, which every %s that prints it depends on.
    std::memset(text, 0, ESCAPE_TEXT);
    encodeMessageColor(text, 0, color);
}

WindowEscapes prepareEscapes() {
    WindowEscapes e;
    escapeFor(e.white, &white);
    escapeFor(e.gray, &gray);
    escapeFor(e.item, &itemColor);
    // A copy, because applyColorAverage changes the colour it is given and itemColor is shared.
    // Mixing halfway to black gives the glyph colour of rows that cannot be chosen.
    Color dark = itemColor;
    applyColorAverage(&dark, &black, 50);
    escapeFor(e.darkItem, &dark);
    escapeFor(e.good, &goodMessageColor);
    escapeFor(e.bad, &badMessageColor);
    escapeFor(e.yellow, &yellow);
    return e;
}

// One category bit in common is enough, but all required flags must be set and all forbidden ones
// clear. With required 01 and forbidden 10 the xor gives the mask 11: flags 01 pass, while 00 and
// 11 fail. The two sets must not overlap: a shared bit drops out of the mask but stays in the
// value compared with, so nothing would match.
bool selectable(const Item *theItem, uint16_t categoryMask, uint32_t requiredFlags, uint32_t forbiddenFlags) {
    return (theItem->category & categoryMask)
        && (theItem->flags & (requiredFlags ^ forbiddenFlags)) == requiredFlags;
}

// Potions get the polarity mark whether or not they have been detected; other items need
// ITEM_MAGIC_DETECTED, and the amulet goes without one even then.
bool showsPolarity(const Item *theItem) {
    return (theItem->category & POTION) || ((theItem->flags & ITEM_MAGIC_DETECTED) && !(theItem->category & AMULET));
}

// Pads the label with blanks to the printed width, as far as the label holds.
void padButton(Button *button, int16_t width) {
    size_t length = std::strlen(button->text);
    // Counts printed columns, not bytes, since colour escapes take up bytes without showing. The
    // second condition keeps one byte free for the terminator, so a label full of escapes may end
    // up narrower than asked.
    for (int16_t printed = buttonPrintedLength(button); printed < width && length + 1 < sizeof(button->text);
         printed++) {
        button->text[length++] = ' ';
        button->text[length] = '\0';
    }
}

// The window's rows: item buttons first (equipped, then the rest), then the
// helper rows, then the two invisible browsing buttons.
struct InventoryRows {
    // Indexed alike with items: the same number finds a row's button and its item. itemRowIndex
    // skips the separator and helper rows. With two equipped and three other items, the separator
    // is button 2 and itemRowIndex holds 0, 1, 3, 4, 5.
    Button buttons[MAX_BUTTON_COUNT];
    Item *items[MAX_BUTTON_COUNT];  // per button; nullptr for helper rows
    int16_t itemRowIndex[MAX_BUTTON_COUNT]; // the buttons of item rows, in window order
    int16_t itemCount = 0;
    int16_t buttonCount = 0;
    int16_t upButton = -1;
    int16_t downButton = -1;
    int16_t left = 0;
    int16_t width = 0;
    int16_t height = 0;
};

// The label into the button, cut to what the button holds (a colour escape
// cut short reads as the label's end).
void setLabel(Button *button, const char *label) {
    const size_t length = std::min(std::strlen(label), sizeof(button->text) - 1);
    std::memcpy(button->text, label, length);
    button->text[length] = '\0';
}

// Each asterisk in the label stands for a glyph from button->symbol, in order: with a polarity
// mark symbol[0] is the mark and symbol[1] the item, without one symbol[0] is the item. Changing
// the number of asterisks means changing the symbols set below them. The text is put together in a
// roomier buffer and then cut to the button by setLabel.
void itemRowText(Button *button, Item *theItem, bool canChoose, bool polarityColumn, const WindowEscapes &e) {
    char label[ITEM_NAME_LENGTH + 64];
    char name[ITEM_NAME_LENGTH];
    itemName(theItem, name, sizeof(name), true, true, canChoose ? &white : &gray);
    capitalizeFirstVisible(name);
    const char *nameEscape = canChoose ? e.white : e.gray;
    const char *glyphEscape = canChoose ? e.item : e.darkItem;
    // A closing brace instead of a parenthesis marks a protected item.
    const char bracket = (theItem->flags & ITEM_PROTECTED) ? '}' : ')';
    const char *suffix = "";
    if (theItem->flags & ITEM_EQUIPPED) {
        suffix = (theItem->category & WEAPON) ? " (in hand) " : " (worn) ";
    }
    if (showsPolarity(theItem)) {
        uint16_t polarity = itemMagicChar(theItem);
        const char *polarityEscape = e.item;
        if (polarity == GOOD_MAGIC_GLYPH) {
            polarityEscape = e.good;
        } else if (polarity == BAD_MAGIC_GLYPH) {
            polarityEscape = e.bad;
        } else {
            // Neither good nor bad: a plain dash keeps the column filled.
            polarity = '-';
        }
        std::snprintf(label, sizeof(label), " %c%c %s* %s* %s%s%s%s", theItem->inventoryLetter, bracket,
                      polarityEscape, glyphEscape, nameEscape, name, e.gray, suffix);
        button->symbol[0] = polarity;
        button->symbol[1] = theItem->displayChar;
    } else {
        // The two blanks take the place of the polarity glyph and the blank after it, so item
        // glyphs line up in a window where other rows carry a mark.
        std::snprintf(label, sizeof(label), " %c%c %s%s* %s%s%s%s", theItem->inventoryLetter, bracket,
                      polarityColumn ? "  " : "", glyphEscape, nameEscape, name, e.gray, suffix);
        button->symbol[0] = theItem->displayChar;
    }
    setLabel(button, label);
}

void buildRows(InventoryRows *rows, uint16_t categoryMask, uint32_t requiredFlags, uint32_t forbiddenFlags,
               bool waitForAcknowledge) {
    const WindowEscapes e = prepareEscapes();
    // Decided for the whole pack before any row is built, because a single marked item makes every
    // other row indent. The walk starts at packItems->next, as the list's head is not an item.
    bool polarityColumn = false;
    for (const Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if ((theItem->category & POTION) || displayMagicCharForItem(theItem)) {
            polarityColumn = true;
        }
    }

    Item *ordered[MAX_BUTTON_COUNT];
    int16_t count = 0;
    int16_t equippedCount = 0;
    // Worn items come from the equipment slots, in this order, and the loop below skips items by
    // ITEM_EQUIPPED. Slots and flag must agree, or an item would appear twice or not at all.
    for (Item *worn : {rogue.weapon, rogue.armor, rogue.ringLeft, rogue.ringRight}) {
        if (worn != nullptr && itemIsCarried(worn) && count < MAX_PACK_ITEMS) {
            ordered[count++] = worn;
            equippedCount++;
        }
    }
    for (Item *theItem = packItems->next; theItem != nullptr && count < MAX_PACK_ITEMS; theItem = theItem->next) {
        if (!(theItem->flags & ITEM_EQUIPPED)) {
            ordered[count++] = theItem;
        }
    }

    int16_t n = 0;
    int16_t row = WINDOW_TOP;
    // Takes the next button and the next screen row together, so row - WINDOW_TOP is later the
    // window's height. It also moves n on: code that needs the new button's index must read n
    // before the call.
    auto addRow = [&](Item *theItem) -> Button * {
        Button *button = &rows->buttons[n];
        initializeButton(button);
        button->flags = BUTTON_DRAWN | BUTTON_ENABLED | BUTTON_GRADIENT;
        button->opacity = 95;
        button->y = row++;
        rows->items[n] = theItem;
        n++;
        return button;
    };
    for (int16_t i = 0; i < count; i++) {
        // Reached only if an unequipped item follows the equipped ones; a pack with everything
        // worn, or nothing worn, gets no separator.
        if (i == equippedCount && equippedCount > 0) {
            Button *separator = addRow(nullptr);
            separator->flags &= ~BUTTON_ENABLED;
            std::snprintf(separator->text, sizeof(separator->text), "      %s%s---", polarityColumn ? "  " : "",
                          e.gray);
        }
        Item *theItem = ordered[i];
        // Affects just the looks: a row that cannot be chosen is gray and has no hover, yet keeps
        // its letter and stays enabled, so its details can still be opened.
        const bool canChoose = selectable(theItem, categoryMask, requiredFlags, forbiddenFlags);
        rows->itemRowIndex[rows->itemCount++] = n;
        Button *button = addRow(theItem);
        if (!waitForAcknowledge) {
            button->flags |= BUTTON_KEY_FLASH;
        }
        if (canChoose) {
            button->flags |= BUTTON_HOVER;
        }
        button->hotkey[0] = theItem->inventoryLetter;
        // The capital of the same letter, 'c' giving 'C'. It picks the same row, but
        // chosenWithModifier then turns the choice into browsing.
        button->hotkey[1] = theItem->inventoryLetter - 'a' + 'A';
        itemRowText(button, theItem, canChoose, polarityColumn, e);
    }
    // These helper rows are enabled but have no item; displayInventory recognises them by the
    // missing position and carries on.
    if (waitForAcknowledge) {
        const int16_t packCount = numberOfItemsInPack();
        Button *room = addRow(nullptr);
        if (packCount >= MAX_PACK_ITEMS) {
            std::snprintf(room->text, sizeof(room->text), "%s%s    Your pack is full.", e.gray,
                          polarityColumn ? "  " : "");
        } else {
            const int16_t left = static_cast<int16_t>(MAX_PACK_ITEMS - packCount);
            std::snprintf(room->text, sizeof(room->text), "%s%s    You have room for %i more item%s.", e.gray,
                          polarityColumn ? "  " : "", left, left == 1 ? "" : "s");
        }
        Button *hint = addRow(nullptr);
        std::snprintf(hint->text, sizeof(hint->text), "%s%s -- press (a-z) for more info -- ", e.gray,
                      polarityColumn ? "  " : "");
    }

    // Two passes, since the widest row must be known before any can be padded. With rows of 30 and
    // 42 columns both become 42 wide and start at SCREEN_WIDTH - 42, giving a solid block against
    // the right edge.
    int16_t width = 0;
    for (int16_t i = 0; i < n; i++) {
        width = std::max(width, buttonPrintedLength(&rows->buttons[i]));
    }
    width = std::min<int16_t>(width, SCREEN_WIDTH);
    const int16_t left = static_cast<int16_t>(SCREEN_WIDTH - width);
    for (int16_t i = 0; i < n; i++) {
        padButton(&rows->buttons[i], width);
        rows->buttons[i].x = left;
    }
    rows->left = left;
    rows->width = width;
    rows->height = static_cast<int16_t>(row - WINDOW_TOP);

    // Added after the layout, so they count in buttonCount but not in the window's width or
    // height. Without BUTTON_DRAWN they serve purely as hotkeys: the first for up, the second for
    // down.
    for (int16_t i = 0; i < 2; i++) {
        Button *browse = &rows->buttons[n];
        initializeButton(browse);
        browse->flags = BUTTON_ENABLED;
        browse->hotkey[0] = i == 0 ? '8' : '2';
        browse->hotkey[1] = i == 0 ? KEY_UP : KEY_DOWN;
        rows->items[n] = nullptr;
        (i == 0 ? rows->upButton : rows->downButton) = n;
        n++;
    }
    rows->buttonCount = n;
}

// The window over the screen, with one row shown pressed (or none: -1).
void drawWindow(const InventoryRows &rows, int16_t pressed, cellDisplayBuffer scratch) {
    // The scratch buffer is reused between calls, so rows from the last drawing must go first. The
    // screen below is not saved here; displayInventory holds that copy.
    clearDisplayBuffer(scratch);
    for (int16_t i = 0; i < rows.buttonCount; i++) {
        drawButton(&rows.buttons[i], i == pressed ? BUTTON_PRESSED : BUTTON_NORMAL, scratch);
    }
    overlayDisplayBuffer(scratch, nullptr);
}

// The reverse of itemRowIndex: where that holds 0, 1, 3, button 3 gives 2, and button 2, the
// separator, gives -1.
int16_t positionOfButton(const InventoryRows &rows, int16_t buttonIndex) {
    for (int16_t i = 0; i < rows.itemCount; i++) {
        if (rows.itemRowIndex[i] == buttonIndex) {
            return i;
        }
    }
    return -1;
}

bool chosenWithModifier(const InputEvent &theEvent) {
    if (theEvent.controlKey || theEvent.shiftKey) {
        return true;
    }
    // A capital letter counts by itself, even if the event does not report the shift key.
    return theEvent.eventType == EVENT_KEY && theEvent.param1 >= 'A' && theEvent.param1 <= 'Z';
}

// Carries out the detail panel's action on the item; false for a key that is none.
bool carryOutAction(int32_t action, Item *theItem) {
    // The keys are the hotkeys printCarriedItemDetails puts on its buttons, so a new button there
    // needs a case here. Case matters: 'r' takes the item off, 'R' relabels it.
    switch (action) {
        case 'a': apply(theItem, true); return true;
        case 'e': equip(theItem); return true;
        case 'r': unequip(theItem); return true;
        case 'd': drop(theItem); return true;
        case 't': throwCommand(theItem); return true;
        case 'c': call(theItem); return true;
        case 'R': relabel(theItem); return true;
        default: return false;
    }
}

} // namespace

// Returns the chosen item's letter, KEY_ESCAPE when cancelled, or 0 when the pack is empty or an
// action from the detail panel has been carried out. The letter may belong to an item outside the
// masks, which only affect how rows look.
char displayInventory(uint16_t categoryMask, uint32_t requiredFlags, uint32_t forbiddenFlags, bool waitForAcknowledge,
                      bool includeButtons) {
    clearCursorPath();
    if (packItems == nullptr || packItems->next == nullptr) {
        confirmMessages();
        message("Your pack is empty!", false);
        return 0;
    }
    // From here to the restore below, leave by way of the loop: a return in between would keep the
    // game on the cosmetic stream.
    const int16_t oldRNG = rogue.currentRNG;
    rogue.currentRNG = RNG_COSMETIC;

    auto rows = std::make_unique<InventoryRows>();
    buildRows(rows.get(), categoryMask, requiredFlags, forbiddenFlags, waitForAcknowledge);
    auto scratch = std::make_unique<ScreenCopy>();
    auto underneath = std::make_unique<ScreenCopy>();
    // Must be taken before the first drawing, as each redraw and the final cleanup start from this
    // copy.
    copyDisplayBuffer(underneath->cells, displayBuffer);

    char result = 0;
    int32_t action = -1;
    Item *actedOn = nullptr;
    for (bool done = false; !done;) {
        // Wipes the previous window and panel. The rows are slightly transparent, so drawing over
        // the old ones would let them show through.
        restoreScreen(underneath->cells);
        drawWindow(*rows, -1, scratch->cells);
        InputEvent theEvent{};
        const int16_t chosen = buttonInputLoop(rows->buttons, rows->buttonCount, rows->left, WINDOW_TOP, rows->width,
                                               rows->height, &theEvent);
        if (chosen < 0) {
            result = KEY_ESCAPE;
            break;
        }
        int16_t position;
        // When acknowledging, any item opens its details. In a prompt, a plain letter or click is
        // the answer, and a modifier asks for the details instead.
        bool browsing = waitForAcknowledge || chosenWithModifier(theEvent);
        if (chosen == rows->upButton) {
            // Up enters the list from its end and down from its start: with five items, positions
            // 4 and 0.
            position = static_cast<int16_t>(rows->itemCount - 1);
            browsing = true;
        } else if (chosen == rows->downButton) {
            position = 0;
            browsing = true;
        } else {
            position = positionOfButton(*rows, chosen);
            if (position < 0) {
                continue; // a helper row
            }
        }
        if (!browsing) {
            result = rows->items[rows->itemRowIndex[position]]->inventoryLetter;
            break;
        }

        // The detail panel, browsing onward with j and k.
        for (;;) {
            const int16_t buttonIndex = rows->itemRowIndex[position];
            Item *theItem = rows->items[buttonIndex];
            restoreScreen(underneath->cells);
            drawWindow(*rows, buttonIndex, scratch->cells);
            // The panel is 40 columns wide and ends left of the window: a window 30 wide puts it
            // at column 28. Wide windows would push it off the left side, hence the minimum of 2.
            const int32_t key = printCarriedItemDetails(theItem, std::max<int16_t>(2, 58 - rows->width), 5, 40,
                                                        includeButtons);
            if (key == 'j') {
                position = static_cast<int16_t>((position + 1) % rows->itemCount);
            } else if (key == 'k') {
                // Adding itemCount first keeps the left side from going negative, where % would
                // give -1. With five items, position 0 goes to (0 + 4) % 5 = 4.
                position = static_cast<int16_t>((position + rows->itemCount - 1) % rows->itemCount);
            } else if (key == -1) {
                break; // back to the list
            } else {
                // Just noted here. The action runs after both loops, once the screen and the
                // random stream are back, since it may change the game and draw on its own.
                action = key;
                actedOn = theItem;
                done = true;
                break;
            }
        }
    }

    restoreScreen(underneath->cells);
    rogue.currentRNG = oldRNG;
    if (actedOn != nullptr) {
        carryOutAction(action, actedOn);
        return 0;
    }
    return result;
}

Item *promptForItemOfType(uint16_t categoryMask, uint32_t requiredFlags, uint32_t forbiddenFlags, const char *prompt,
                          bool allowInventoryActions) {
    // Asks about the whole pack, not the wanted category, so a pack without a fitting item still
    // opens the window, with its rows in gray.
    if (numberOfMatchingPackItems(ALL_ITEMS, 0, 0, true) == 0) {
        return nullptr;
    }
    temporaryMessage(prompt, false);
    // Through unsigned char, so that the key widens to a non-negative number whether or not char
    // is signed.
    int32_t key = static_cast<unsigned char>(
        displayInventory(categoryMask, requiredFlags, forbiddenFlags, false, allowInventoryActions));
    updateMessageDisplay(); // the prompt goes
    if (key == 0) {
        return nullptr; // an action was carried out from the panel
    }
    if (key >= 'A' && key <= 'Z') {
        key += 'a' - 'A';
    }
    if (key < 'a' || key > 'z') {
        // Escape and space count as cancelling and pass without a message.
        if (key != KEY_ESCAPE && key != ' ') {
            message("Invalid entry.", false);
        }
        return nullptr;
    }
    Item *theItem = itemOfPackLetter(static_cast<char>(key));
    if (theItem == nullptr) {
        message("No such item.", false);
    }
    // May be an item that does not fit the masks, as the window returns gray rows too; the calling
    // command has to check the item itself. A null result covers cancelling, bad input and actions
    // already carried out alike, so callers should simply stop.
    return theItem;
}

// Shows the item's description with its possible actions and returns the hotkey of the button
// chosen, or -1 if none was. It changes nothing in the game; displayInventory acts on the key.
int32_t printCarriedItemDetails(Item *theItem, int16_t x, int16_t y, int16_t width, bool includeButtons) {
    auto text = std::make_unique<char[]>(ITEM_DETAILS_LENGTH);
    itemDetails(text.get(), ITEM_DETAILS_LENGTH, theItem);
    const WindowEscapes e = prepareEscapes();

    // At most eight are used: apply, equip or remove, drop, throw, call, relabel, and the two
    // browsing keys. addAction does not check the limit, so further actions must fit the array.
    Button buttons[10];
    int16_t count = 0;
    // Sets the hotkey in yellow within the word: 'a' with "pply (eat)" reads "apply (eat)". The
    // key shown and the key returned are thus the same character.
    auto addAction = [&](const char *before, char key, const char *after) {
        Button *button = &buttons[count++];
        initializeButton(button);
        button->flags |= BUTTON_WIDE_CLICK;
        std::snprintf(button->text, sizeof(button->text), "   %s%s%c%s%s   ", before, e.yellow, key, e.white, after);
        button->hotkey[0] = key;
    };
    // Without the buttons just j and k remain, so the caller can browse or go back but gets no
    // action.
    if (includeButtons) {
        if (theItem->category & FOOD) {
            addAction("", 'a', "pply (eat)");
        } else if (theItem->category & POTION) {
            addAction("", 'a', "pply (drink)");
        } else if (theItem->category & SCROLL) {
            addAction("", 'a', "pply (read)");
        } else if (theItem->category & (STAFF | WAND | CHARM)) {
            addAction("", 'a', "pply (use)");
        }
        // Separate from the chain above, because wearing an item is offered independently of
        // applying it.
        if (theItem->category & (WEAPON | ARMOR | RING)) {
            if (theItem->flags & ITEM_EQUIPPED) {
                addAction("", 'r', "emove");
            } else {
                addAction("", 'e', "quip");
            }
        }
        addAction("", 'd', "rop");
        addAction("", 't', "hrow");
        if (itemCanBeCalled(theItem)) {
            addAction("", 'c', "all");
        }
        addAction("", 'R', "elabel");
    }
    for (int32_t key : {'j', 'k'}) {
        Button *browse = &buttons[count++];
        initializeButton(browse);
        // Assigned rather than added, dropping the flags initializeButton set: these two have no
        // label and work by key.
        browse->flags = BUTTON_ENABLED;
        browse->hotkey[0] = key;
    }

    auto saved = std::make_unique<ScreenCopy>();
    const int16_t chosen = printTextBox(text.get(), x, y, width, &white, &interfaceBoxColor, saved->cells, buttons, count);
    // Takes the box away before returning, so the caller finds the screen as it was. The choice is
    // still read from buttons, which holds no screen state.
    restoreScreen(saved->cells);
    return chosen >= 0 ? buttons[chosen].hotkey[0] : -1;
}
