// The pack beyond picking up: dropping, equipping and removing weapons,
// armour and rings, what equipment and strength make of the player's numbers,
// the ring bonuses, enchantment that falls and takes runics and curses with
// it, and the altars that swap enchantments. The commands (equip, unequip,
// drop, call, relabel) and the rest of the pack's interface are declared in
// items.h and pickup.h.
#pragma once

#include <cstdint>

struct Item;

// The dropped item (now on the floor under the player), or nullptr when the
// cell takes no items. One object of a stack splits off, but weapons and
// lumenstones go whole.
Item *dropItem(Item *theItem);
// The player's cell holds items.
bool canDrop();
// The merge of stackItems without the quantity and without freeing.
void conflateItemCharacteristics(Item *into, Item *from);

// Only an equipped item that is not cursed (or with force) comes off.
void unequipItem(Item *theItem, bool force);
// False when it would replace a cursed weapon or armour, or is a ring while
// both hands wear one.
bool canEquip(const Item *theItem);

// What a ring counts for now: an unidentified positive ring works at its
// enchantments by the player plus one.
int16_t effectiveRingEnchant(const Item *theItem);
// The sum of the worn rings of an identified kind; 0 for an unknown kind.
int16_t apparentRingBonus(int16_t ringKind);

// Level is the wand's charges or the item's enchant1; known says whether the
// new level is known to the player. A staff, charm or wand pushed too low
// shatters and is taken off the floor.
void swapItemToEnchantLevel(Item *theItem, int16_t newLevel, bool enchantmentKnown);

// ITEM_CAN_BE_IDENTIFIED set right on every pack and floor item (the rule
// belongs to identification; the call command needs it).
void updateIdentifiableItems();
