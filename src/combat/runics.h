// Weapon and armour runics and the monsters' special hits: what a blow does
// besides damage. The melee attack calls them at fixed points of its course.
#pragma once

#include <cstdint>

struct Creature;
struct Item;

// After a hit by a monster with any of the hit abilities.
void specialHit(Creature *attacker, Creature *defender, int16_t damage);
// After the player's hit with a runic weapon; backstabbed: a sneak,
// sleeping or paralysed attack.
void magicWeaponHit(Creature *defender, Item *theItem, bool backstabbed);
// The weapon of force throws the defender away from the player; true when
// the player saw enough of it to learn the runic.
bool forceWeaponHit(Creature *defender, Item *theItem);
// The bytes applyArmorRunicEffect may write, terminator included.
constexpr int ARMOR_RUNIC_MESSAGE_LENGTH = 100;
// The worn runic armour answers a blow: it may change the damage and leaves a
// message in returnString (ARMOR_RUNIC_MESSAGE_LENGTH bytes or more; empty when
// there is nothing to say).
void applyArmorRunicEffect(char *returnString, Creature *attacker, int16_t *damage, bool melee);
