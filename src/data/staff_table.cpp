// The staff kinds: the strength column holds the row of the staff's bolt in
// the bolt catalog; the flavour is slot kind of the game's wood list for the
// first two kinds and slot kind + 1 after (slot 2 is never used). A staff's
// charges come back by themselves over time.
//
// The design: the attack staffs (lightning, firebolt) are the commonest; the
// staffs aimed at allies (healing, haste, protection) are rare and count as
// malevolent magic, since on an enemy they help it.
#include "data/bolt_ids.h"
#include "data/item_tables.h"

// Defines the staff kinds in kind order and ties each one to the bolt it fires, along with its
// wood slot, draw weight, price and description. The bolt travels in strengthRequired, so code
// that reads that column as a strength must leave staffs out, or it would take a bolt number for a
// demand on the wielder. Each row has the same range, 2 to 4, so the kinds differ in bolt, weight,
// price and text but not in that span.
std::array<ItemKind, NUMBER_STAFF_KINDS> staffTable = {{
    {.name = "lightning", .flavor = itemWoods[0], .callTitle = "", .frequency = 15, .marketValue = 1300,
     .strengthRequired = BOLT_LIGHTNING, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "This staff conjures forth deadly arcs of electricity to damage any number of creatures in "
                    "a straight line. The bolt passes through whatever it hits."},
    {.name = "firebolt", .flavor = itemWoods[1], .callTitle = "", .frequency = 15, .marketValue = 1300,
     .strengthRequired = BOLT_FIRE, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "This staff unleashes bursts of magical fire. It will ignite flammable terrain and burn "
                    "any creature that it hits, and a creature that is not immune will go on burning."},
    {.name = "poison", .flavor = itemWoods[3], .callTitle = "", .frequency = 10, .marketValue = 1200,
     .strengthRequired = BOLT_POISON, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "The vile blast of this twisted bit of wood will imbue its target with a deadly venom. A "
                    "poisoned creature takes damage every turn and cannot regenerate lost health until the "
                    "poison runs its course; each bolt adds to the dose."},
    {.name = "tunneling", .flavor = itemWoods[4], .callTitle = "", .frequency = 10, .marketValue = 1000,
     .strengthRequired = BOLT_TUNNELING, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "Bursts of magic from this staff will pass harmlessly through creatures but will reduce "
                    "walls and other inanimate obstructions to rubble. The more charges it holds, the farther "
                    "it digs. The edges of the world and some enchanted walls cannot be dug."},
    {.name = "blinking", .flavor = itemWoods[5], .callTitle = "", .frequency = 11, .marketValue = 1200,
     .strengthRequired = BOLT_BLINKING, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "This staff will allow you to teleport in the chosen direction. Creatures and inanimate "
                    "obstructions will block the teleportation. Its charges return more slowly than those of "
                    "other staffs."},
    {.name = "entrancement", .flavor = itemWoods[6], .callTitle = "", .frequency = 6, .marketValue = 1000,
     .strengthRequired = BOLT_ENTRANCEMENT, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "This curious staff will send creatures into a deep but temporary trance, in which they "
                    "will follow all of your movements, mirroring each step you take."},
    {.name = "obstruction", .flavor = itemWoods[7], .callTitle = "", .frequency = 10, .marketValue = 1000,
     .strengthRequired = BOLT_OBSTRUCTION, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "This staff will conjure a mass of impenetrable green crystal, preventing anything from "
                    "moving through the affected area and temporarily entombing anything that is already there. "
                    "Its charges return more slowly than those of other staffs."},
    {.name = "discord", .flavor = itemWoods[8], .callTitle = "", .frequency = 10, .marketValue = 1000,
     .strengthRequired = BOLT_DISCORD, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "This staff will alter the perception of a creature so that it will lash out at its "
                    "comrades for a time, and they at it."},
    {.name = "conjuration", .flavor = itemWoods[9], .callTitle = "", .frequency = 8, .marketValue = 1000,
     .strengthRequired = BOLT_CONJURATION, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "A flick of this staff summons a number of phantom blades to fight for you for a short "
                    "while. The more charges it holds, the more blades appear."},
    {.name = "healing", .flavor = itemWoods[10], .callTitle = "", .frequency = 5, .marketValue = 1100,
     .strengthRequired = BOLT_HEALING, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "This staff will heal any creature, friend or foe. Unfortunately, you cannot use it on "
                    "yourself, unless some reflecting surface turns the bolt back at you."},
    {.name = "haste", .flavor = itemWoods[11], .callTitle = "", .frequency = 5, .marketValue = 900,
     .strengthRequired = BOLT_HASTE_OTHER, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "This staff will temporarily double the speed of any creature, friend or foe. You cannot "
                    "use it on yourself."},
    {.name = "protection", .flavor = itemWoods[12], .callTitle = "", .frequency = 5, .marketValue = 900,
     .strengthRequired = BOLT_SHIELDING, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "This staff will bathe a creature, friend or foe, in a protective light that will absorb "
                    "damage until it is depleted or fades. You cannot use it on yourself."},
}};
