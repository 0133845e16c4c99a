// The wand kinds: the strength column holds the row of the wand's bolt in
// the bolt catalog, `range` the charges a new wand holds; the flavour is slot
// kind of the game's metal list. Wands do not recharge by themselves.
//
// The design: few charges and strong effects; the two most powerful
// (domination, empowerment) are the rarest, and the wands aimed at allies
// (plenty, invisibility, empowerment) count as malevolent magic, since on an
// enemy they help it.
#include "data/bolt_ids.h"
#include "data/item_tables.h"

std::array<ItemKind, NUMBER_WAND_KINDS> wandTable = {{
    {.name = "teleportation", .flavor = itemMetals[0], .callTitle = "", .frequency = 3, .marketValue = 800,
     .strengthRequired = BOLT_TELEPORT, .range = {3, 5, 1}, .identified = false, .called = false,
     .description = "This wand will teleport a creature to a random place on the level, freeing it from any "
                    "shackles. Creatures that cannot move stay where they are."},
    {.name = "slowness", .flavor = itemMetals[1], .callTitle = "", .frequency = 3, .marketValue = 800,
     .strengthRequired = BOLT_SLOW, .range = {2, 5, 1}, .identified = false, .called = false,
     .description = "This wand will cause a creature to move at half its ordinary speed for a time."},
    {.name = "polymorphism", .flavor = itemMetals[2], .callTitle = "", .frequency = 3, .marketValue = 700,
     .strengthRequired = BOLT_POLYMORPH, .range = {3, 5, 1}, .identified = false, .called = false,
     .description = "This mischievous magic will transform a creature into another creature, chosen at random. "
                    "Beware: the monster you get might be far more dangerous than the one you started with."},
    {.name = "negation", .flavor = itemMetals[3], .callTitle = "", .frequency = 3, .marketValue = 550,
     .strengthRequired = BOLT_NEGATION, .range = {4, 6, 1}, .identified = false, .called = false,
     .description = "This powerful anti-magic will strip a creature of its magical traits: its spells, its "
                    "magical protections and its enchanted abilities. A creature animated purely by magic will "
                    "be destroyed."},
    {.name = "domination", .flavor = itemMetals[4], .callTitle = "", .frequency = 1, .marketValue = 1000,
     .strengthRequired = BOLT_DOMINATION, .range = {1, 2, 1}, .identified = false, .called = false,
     .description = "This wand can forever bind a creature to your will, making it your ally. The spell is "
                    "more likely to take hold the more wounded the creature is; a creature at full health "
                    "will rarely give in."},
    {.name = "beckoning", .flavor = itemMetals[5], .callTitle = "", .frequency = 3, .marketValue = 500,
     .strengthRequired = BOLT_BECKONING, .range = {2, 4, 1}, .identified = false, .called = false,
     .description = "The force of this wand will yank the targeted creature into direct proximity with you."},
    {.name = "plenty", .flavor = itemMetals[6], .callTitle = "", .frequency = 2, .marketValue = 700,
     .strengthRequired = BOLT_PLENTY, .range = {1, 2, 1}, .identified = false, .called = false,
     .description = "The creature at the other end of this mischievous bit of metal will be beside itself -- "
                    "literally! Cloning an ally is a fine use for it; cloning an enemy is not."},
    {.name = "invisibility", .flavor = itemMetals[7], .callTitle = "", .frequency = 3, .marketValue = 100,
     .strengthRequired = BOLT_INVISIBILITY, .range = {3, 5, 1}, .identified = false, .called = false,
     .description = "This wand will render a creature temporarily invisible to the naked eye. Only with "
                    "telepathy, or by its outline in a cloud of gas, will an observer discern it."},
    {.name = "empowerment", .flavor = itemMetals[8], .callTitle = "", .frequency = 1, .marketValue = 100,
     .strengthRequired = BOLT_EMPOWERMENT, .range = {1, 1, 1}, .identified = false, .called = false,
     .description = "This sacred magic will permanently improve the mind and body of any monster it hits. A "
                    "wise adventurer will use it on allies, making them stronger in combat and able to learn a "
                    "new talent from a fallen foe."},
}};
