// Using items: the apply command and the effects of food, potions, scrolls,
// staffs, wands and charms, the helpers several of them share, and how kinds
// become known by use.
#pragma once

#include <cstdint>

struct Creature;
struct Item;

void drinkPotion(Item *theItem);
void readScroll(Item *theItem);
// False when the staff or wand was not used (no charges, the target refused).
bool useStaffOrWand(Item *theItem, bool *commandsRecorded);
bool useCharm(Item *theItem);

void makePlayerTelepathic(int16_t duration);
void rechargeItems(uint32_t categories);
void negationBlast(const char *emitterName, int16_t distance);
// Strips the creature's magic; true when anything changed.
bool negate(Creature *monst);
void discordBlast(const char *emitterName, int16_t distance);
void crystalize(int16_t radius);
void summonGuardian(Item *theItem);

void detectMagicOnItem(Item *theItem);
void magicMapCell(int16_t x, int16_t y);
