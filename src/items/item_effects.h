// Using items: the apply command and the effects of food, potions, scrolls,
// staffs, wands and charms, the helpers several of them share, and how kinds
// become known by use. The apply command itself is declared in items.h.
#pragma once

#include <cstdint>

struct Color;
struct Creature;
struct Item;

void drinkPotion(Item *theItem);
void readScroll(Item *theItem);
// False when the staff or wand was not used (no charges known, the target
// refused, or it fizzled). Records "a", the letter and the target unless
// alreadyRecorded.
bool useStaffOrWand(Item *theItem, bool alreadyRecorded);
// False when the charm was not used.
bool useCharm(Item *theItem);

void makePlayerTelepathic(int16_t duration);
// Staffs regain every charge, wands one, charms are ready: for the pack items
// of the categories in the mask.
void rechargeItems(uint32_t categories);
void negationBlast(const char *emitterName, int16_t distance);
// Strips the creature's magic; true when anything changed.
bool negate(Creature *monst);
void discordBlast(const char *emitterName, int16_t distance);
// Alerts every monster within distance of (x, y), flashing theColor for the player.
void aggravateMonsters(int16_t distance, int16_t x, int16_t y, const Color *flashColor);
// Turns the walls within the radius of the player to crystal.
void crystalize(int16_t radius);
// The charm's guardian, beside the player and bound to it.
void summonGuardian(Item *theItem);

// ITEM_CAN_BE_IDENTIFIED cleared when nothing about the item is left to learn.
void updateIdentifiableItem(Item *theItem);
// The magic polarity becomes known; a plain weapon or armour is identified.
void detectMagicOnItem(Item *theItem);
// The cell's terrain becomes known as magic mapping shows it.
void magicMapCell(int16_t x, int16_t y);
