// The food kinds (the strength column is the nutrition a meal gives, in
// turns), the key kinds, and the texts of the kinds without a table: gold,
// the amulet and the lumenstone.
//
// The design: a ration keeps the player fed for most of its 2150-turn
// stomach; a mango for a little less. Keys are made by machines only.
#include "data/item_tables.h"

std::array<ItemKind, NUMBER_FOOD_KINDS> foodTable = {{
    {.name = "ration of food", .flavor = "", .callTitle = "", .frequency = 3, .marketValue = 25,
     .strengthRequired = 1800, .range = {0, 0, 0}, .identified = true, .called = false,
     .description = "A ration of food. Was it left by former adventurers? Is it a curious byproduct of the "
                    "subterranean ecosystem? Either way, it will stave off hunger for a long while."},
    {.name = "mango", .flavor = "", .callTitle = "", .frequency = 1, .marketValue = 15,
     .strengthRequired = 1550, .range = {0, 0, 0}, .identified = true, .called = false,
     .description = "An odd fruit to be found so deep beneath the surface of the earth, but only slightly less "
                    "filling than a ration of food."},
}};

std::array<ItemKind, NUMBER_KEY_KINDS> keyTable = {{
    {.name = "door key", .flavor = "", .callTitle = "", .frequency = 1, .marketValue = 0,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = true, .called = false,
     .description = "The notches on this ancient iron key are well worn; its leather lanyard is battered by "
                    "age. What door might it open? It works only on the depth where it was found."},
    {.name = "cage key", .flavor = "", .callTitle = "", .frequency = 1, .marketValue = 0,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = true, .called = false,
     .description = "The rust accreted on this iron key has been stained with flecks of blood; it must have "
                    "been used recently. What cage might it open? It works only on the depth where it was "
                    "found."},
    {.name = "crystal orb", .flavor = "", .callTitle = "", .frequency = 1, .marketValue = 0,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = true, .called = false,
     .description = "A faceted orb, seemingly cut from a single crystal, sparkling and perpetually warm to the "
                    "touch. What manner of device might such an object activate? It works only on the depth "
                    "where it was found."},
}};

const char goldDescription[] = "A pile of glittering gold coins. Gold adds to your score but buys nothing in "
                               "the depths.";

const char amuletDescription[] = "Legends are told about this mysterious golden amulet, and hundreds of "
                                 "adventurers have perished in its pursuit. Unfathomable riches await anyone "
                                 "with the skill and ambition to carry it into the light of day.";

const char lumenstoneDescription[] = "Scintillating light seems to dance from within this glowing stone. It "
                                     "is found only in the depths below the amulet, and it is worth a fortune "
                                     "to whoever carries it out of the dungeon.";
