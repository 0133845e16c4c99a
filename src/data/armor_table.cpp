// The armour kinds (armour value in tenths in `range`, strength in
// `strengthRequired`) and the names of the armour runics.
//
// The design: each step up the list adds one to three whole points of armour
// for one to two more points of strength, from leather (3 for 10) to plate
// (11 for 19); all six are equally common.
#include "data/item_tables.h"

std::array<ItemKind, NUMBER_ARMOR_KINDS> armorTable = {{
    {.name = "leather armor", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 250,
     .strengthRequired = 10, .range = {30, 30, 0}, .identified = true, .called = false,
     .description = "This lightweight armor offers basic protection. It is light enough for anyone to wear "
                    "and barely slows the one who does."},
    {.name = "scale mail", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 350,
     .strengthRequired = 12, .range = {40, 40, 0}, .identified = true, .called = false,
     .description = "Bronze scales cover the surface of treated leather, offering greater protection than "
                    "plain leather with minimal additional weight."},
    {.name = "chain mail", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 500,
     .strengthRequired = 13, .range = {50, 50, 0}, .identified = true, .called = false,
     .description = "Interlocking metal links make for a tough but flexible suit of armor that turns aside "
                    "most cuts."},
    {.name = "banded mail", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 800,
     .strengthRequired = 15, .range = {70, 70, 0}, .identified = true, .called = false,
     .description = "Overlapping strips of metal horizontally encircle a chain mail base, offering an "
                    "additional layer of protection at the cost of greater weight."},
    {.name = "splint mail", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 1000,
     .strengthRequired = 17, .range = {90, 90, 0}, .identified = true, .called = false,
     .description = "Thick plates of metal are embedded into a chain mail base, providing the wearer with "
                    "substantial protection. Only the strong can bear it without staggering."},
    {.name = "plate armor", .flavor = "", .callTitle = "", .frequency = 10, .marketValue = 1300,
     .strengthRequired = 19, .range = {110, 110, 0}, .identified = true, .called = false,
     .description = "Enormous plates of metal are joined together into a suit that provides unmatched "
                    "protection to any adventurer strong enough to bear its staggering weight."},
}};

const char armorRunicNames[NUMBER_ARMOR_RUNIC_KINDS][ITEM_FLAVOR_LENGTH] = {
    "multiplicity", "mutuality", "absorption", "reprisal", "immunity", "reflection",
    "respiration", "dampening", "burden", "vulnerability", "immolation",
};
