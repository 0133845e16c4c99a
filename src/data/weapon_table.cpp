// The weapon kinds (damage in `range`, strength in `strengthRequired`) and
// the names of the weapon runics.
//
// The design: the hand weapons come in three families of two steps each
// (sword and broadsword, mace and war hammer, spear and war pike, axe and war
// axe), the heavier step dealing about twice the damage for five more points
// of strength; the dagger, whip, rapier and flail trade damage for a special
// attack. Darts, incendiary darts and javelins are thrown in stacks.
// Frequencies are equal, but for darts (0: only asked for by kind).
#include "data/item_tables.h"

// Holds the starting data for the weapon kinds, one row per kind. No row names its kind, so
// position alone tells them apart: a row inserted or moved shifts the index of those after it. A
// surplus row fails to compile, but a missing one leaves a value-initialized entry at the end
// without an error. Designated initializers must keep the member order of ItemKind. The special
// attacks appear here only as description text, so changing a number there, such as the whip's
// five spaces, alters no other field. The array is not const, so entries can change during play.
std::array<ItemKind, NUMBER_WEAPON_KINDS> weaponTable = {{
    {.name = "dagger", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 190, .strengthRequired = 12,
     .range = {3, 4, 1}, .identified = true, .called = false,
     .description = "A simple iron dagger with a well-worn wooden handle. Daggers will deal quintuple damage upon a "
                    "successful sneak attack instead of triple damage."},
    {.name = "sword", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 440, .strengthRequired = 14,
     .range = {7, 9, 1}, .identified = true, .called = false,
     .description = "The razor-sharp length of steel blade shines reassuringly in your hand. It has no tricks "
                    "to it: it strikes true and hard, and it asks for no more strength than a seasoned traveller "
                    "has."},
    {.name = "broadsword", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 990,
     .strengthRequired = 19, .range = {14, 22, 1}, .identified = true, .called = false,
     .description = "This towering blade inflicts heavy damage by investing its heft into every cut. Its sheer "
                    "weight makes it hard to swing for anyone without the strength it asks for, and it leaves "
                    "little room in the steel for runes of power."},
    {.name = "whip", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 440, .strengthRequired = 14,
     .range = {3, 5, 1}, .identified = true, .called = false,
     .description = "The lash from this coil of braided leather can tear bark from trees, and it will reach "
                    "opponents up to five spaces away: attack a distant enemy by moving toward it in a straight "
                    "line while it stands within reach and nothing lies between you."},
    {.name = "rapier", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 440, .strengthRequired = 15,
     .range = {3, 5, 1}, .identified = true, .called = false,
     .description = "This blade is thin and flexible, designed for deft and rapid maneuvers. It inflicts less "
                    "damage than comparable weapons, but permits you to attack twice as quickly. If there is one "
                    "space between you and an enemy and you step directly toward it, you will perform a "
                    "devastating lunge attack, which deals treble damage and never misses."},
    {.name = "flail", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 440, .strengthRequired = 17,
     .range = {10, 13, 1}, .identified = true, .called = false,
     .description = "This spiked iron ball swings from a short chain on a wooden haft. Whenever you step from "
                    "one space beside an enemy to another space beside it, the ball swings around and strikes it "
                    "without slowing your step."},
    {.name = "mace", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 660, .strengthRequired = 16,
     .range = {16, 20, 1}, .identified = true, .called = false,
     .description = "The iron flanges at the head of this weapon inflict substantial damage with every weighty "
                    "blow. Each hit knocks the enemy back a pace, but every blow costs you an extra turn."},
    {.name = "war hammer", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 1100,
     .strengthRequired = 20, .range = {25, 35, 1}, .identified = true, .called = false,
     .description = "Few creatures can withstand the crushing blow of this towering mass of lead and steel, but "
                    "only the strongest of adventurers can effectively wield it. Each hit knocks the enemy back a "
                    "pace, and every blow costs you an extra turn."},
    {.name = "spear", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 330, .strengthRequired = 13,
     .range = {4, 5, 1}, .identified = true, .called = false,
     .description = "A slender wooden rod tipped with sharpened iron. The point drives through the enemy you "
                    "strike and into whatever stands directly behind it, hitting both with a single thrust."},
    {.name = "war pike", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 880,
     .strengthRequired = 18, .range = {11, 15, 1}, .identified = true, .called = false,
     .description = "A long steel pole ending in a razor-sharp point. Like a spear, each thrust hits the enemy "
                    "before you and the one directly behind it; its weight asks for a strong pair of arms."},
    {.name = "axe", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 550, .strengthRequired = 15,
     .range = {7, 9, 1}, .identified = true, .called = false,
     .description = "The blunt iron edge on this axe glints in the darkness. Its wide swing hits every enemy "
                    "standing beside you at once."},
    {.name = "war axe", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 990, .strengthRequired = 19,
     .range = {12, 17, 1}, .identified = true, .called = false,
     .description = "The enormous steel head of this war axe puts considerable heft behind each stroke, and like "
                    "any axe its swing hits every enemy standing beside you at once."},
    {.name = "dart", .flavor = "", .callTitle = "", .frequency = 0, .marketValue = 15, .strengthRequired = 10,
     .range = {2, 4, 1}, .identified = true, .called = false,
     .description = "A simple iron dart with feathered flights, made to be thrown. A dart that hits is spent; "
                    "one that misses lands near its target and can be picked up again."},
    {.name = "incendiary dart", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 25,
     .strengthRequired = 12, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "The barbed spike on each of these darts is designed to stick to its target while the "
                    "compounds strapped to its length explode into flame. Whatever it strikes, creature or "
                    "ground, bursts into fire."},
    {.name = "javelin", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 40, .strengthRequired = 15,
     .range = {3, 11, 3}, .identified = true, .called = false,
     .description = "This length of metal is weighted to keep the spike at its tip foremost as it sails through "
                    "the air. Thrown, it strikes far harder than a dart."},
}};

// Names are found by position, so their order has to follow the numbering of the runic kinds;
// swapping two strings swaps the names of two runics. Each row is a fixed buffer of
// ITEM_FLAVOR_LENGTH chars that must also hold the terminating zero: the longest name,
// "multiplicity", has 12 letters and needs 13. A longer string than fits, or more strings than
// NUMBER_WEAPON_RUNIC_KINDS, is a compile error. Too few strings still compile, and the remaining
// rows become empty names, so raising the count calls for a new string here.
const char weaponRunicNames[NUMBER_WEAPON_RUNIC_KINDS][ITEM_FLAVOR_LENGTH] = {
    "speed", "quietus", "paralysis", "multiplicity", "slowing",
    "confusion", "force", "slaying", "mercy", "plenty",
};
