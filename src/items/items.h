// Functions on items: finding them, naming them, their magic polarity.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/display_buffer.h"

struct Item;

// The floor item lying on the cell, or nullptr.
Item *itemAtLoc(int16_t x, int16_t y);
// The polarity glyph of an item whose magic is known (10739 good, 10738 bad,
// 9792 the amulet), else 0.
uint16_t itemMagicChar(const Item *theItem);

// The items of a new level, kept out of sight of (x, y) where possible.
void populateItems(int16_t upstairsX, int16_t upstairsY);
// 1 good, -1 bad, 0 none.
int16_t itemMagicPolarity(const Item *theItem);

// A new item of the category (or any of a mask) and kind (-1 random); the caller owns it.
Item *generateItem(uint16_t theCategory, int16_t theKind);
// Onto the floor at (x, y); x or y below 1 means a random location.
Item *placeItem(Item *theItem, int16_t x, int16_t y);
Item *addItemToPack(Item *theItem);
bool equipItem(Item *theItem, bool force, Item *unequipHint);
void identify(Item *theItem);
void deleteItem(Item *theItem);
void shuffleFlavors();
void updateRingBonuses();
void recalculateEquipmentBonuses();

struct Color;
// The pack stacks of the categories with every required and no forbidden flag.
int16_t numberOfMatchingPackItems(uint16_t categoryMask, uint32_t requiredFlags, uint32_t forbiddenFlags,
                                  bool displayErrors);
// The bytes an item's name takes at most, colour escapes and terminator
// included: a buffer of this size always holds the whole name.
constexpr size_t ITEM_NAME_LENGTH = 400;
// The item's displayed name into root, which holds rootSize bytes: never
// more is written, and a name cut short is cut between characters, never
// inside a colour escape. Without a base colour no escapes are written.
void itemName(const Item *theItem, char *root, size_t rootSize, bool includeDetails, bool includeArticle,
              const Color *baseColor);
bool isVowelish(const char *theWord);       // "an" rather than "a" before it
void apply(Item *theItem, bool recordCommands);

// The item commands of the keys (each with an item, or nullptr to ask for one).
// displayInventory returns the chosen item's letter, 27 when cancelled, 0
// when an action was carried out from the details or the pack is empty.
char displayInventory(uint16_t categoryMask, uint32_t requiredFlags, uint32_t forbiddenFlags,
                      bool waitForAcknowledge, bool includeButtons);
void equip(Item *theItem);
void unequip(Item *theItem);
void drop(Item *theItem);
void throwCommand(Item *theItem);
void call(Item *theItem);
void relabel(Item *theItem);
void printDiscoveriesScreen();

struct ButtonState;
struct InputEvent;
struct Pos;
// The item's details in a box beside it, saving the screen under it into rbuf.
void printFloorItemDetails(Item *theItem, cellDisplayBuffer rbuf);
// Moves the cursor with the keys (keysMoveCursor) and the mouse, running the
// buttons when given; true when the event (in returnEvent, which always
// receives the last event read) is handed back to be executed, false on
// confirmation, cancellation, Tab or a cursor move.
bool moveCursor(bool *targetConfirmed, bool *canceled, bool *tabKey, Pos *targetLoc, InputEvent *returnEvent,
                ButtonState *state, bool colorsDance, bool keysMoveCursor, bool targetCanLeaveMap);
// The next target after (targetX, targetY) in the sidebar's order; false when none qualifies.
bool nextTargetAfter(int16_t *returnX, int16_t *returnY, int16_t targetX, int16_t targetY, bool targetEnemies,
                     bool targetAllies, bool targetItems, bool targetTerrain, bool requireOpenPath,
                     bool reverseDirection);

// The first key in the pack that works at (x, y), or nullptr.
Item *keyInPackFor(int16_t x, int16_t y);
void pickUpItemAt(int16_t x, int16_t y);
// Layers that promote without their key promote when no key is on the cell.
void checkForMissingKeys(int16_t x, int16_t y);
// Unlinks the item from the chain (a head record); false when it was not there.
bool removeItemFromChain(Item *theItem, Item *theChain);
void updateEncumbrance();
// Alerts every monster within distance of (x, y), flashing theColor for the player.
void aggravateMonsters(int16_t distance, int16_t x, int16_t y, const Color *flashColor);
// A weapon or armour whose enchantment fell may lose its runic and its curse.
void checkForDisenchantment(Item *theItem);
// The player's speed and bonuses after a change of strength or load, with a
// word when the weapon or armour is too heavy.
void strengthCheck(Item *theItem);

// The item's kind (and runic) become known by use.
void autoIdentify(Item *theItem);
// Takes the item's mark off the cell; layers that promote when an item is
// lifted off them promote.
void removeItemFrom(int16_t x, int16_t y);
// The altars of the machine swap the enchantments of two items lying on
// them; false when no two differ.
bool swapItemEnchants(int16_t machineNumber);
// The item's kind becomes known to the player.
void identifyItemKind(Item *theItem);
// Once per turn: floor items fall through drops, burn, drift on deep water
// and lava, press what promotes under them, and act on their machine's altars.
void updateFloorItems();
// What an item is worth at the end of a won game (gold pieces): 35000 for the
// amulet, 5000 for each lumenstone, 0 for any other kind.
int32_t itemValue(const Item *theItem);
// The armour value the sidebar shows: the true one when the worn armour is
// known (or none is worn), else what its kind and the player's strength promise.
int16_t displayedArmorValue();

struct Creature;
// Restores percent of the creature's maximum hit points; with panacea it also
// cures hallucination, confusion, nausea, slowness, weakness, poison and darkness.
void heal(Creature *monst, int16_t percent, bool panacea);
