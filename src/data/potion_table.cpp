// The potion kinds. Each kind's flavour is slot kind + 1 of the game's
// colour list. Life and strength have frequency 0: level population
// schedules them (their frequency is raised only while it runs).
//
// The design: the eight benevolent kinds come first, the eight malevolent
// ones (caustic gas onward) after; the malevolent kinds make up 94 of the
// 189 weight of the kinds drawn at random, so an unknown potion is as likely
// to hurt as to help, and is best thrown when in doubt.
#include "data/item_tables.h"

// Sets up one row per potion kind, with the row's position serving as the kind number: its
// appearance slot, its weight in a random draw, its price, its starting knowledge flags and the
// text the player reads. The array is not const, because the weights of life and strength are
// raised and put back during play and both knowledge flags start out false. No potion uses the
// strength or range columns, so they are zero throughout. The effects themselves are only
// described here, in prose, so a changed effect needs its description changed as well.
std::array<ItemKind, NUMBER_POTION_KINDS> potionTable = {{
    {.name = "life", .flavor = itemColors[1], .callTitle = "", .frequency = 0, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "A swirling elixir that will instantly heal you, cure you of ailments, and permanently "
                    "increase your maximum health."},
    {.name = "strength", .flavor = itemColors[2], .callTitle = "", .frequency = 0, .marketValue = 400,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This essence of raw power will permanently increase your strength by one, and cure any "
                    "weakness you suffer from. Heavier weapons and armor will sit better in your hands and on "
                    "your back."},
    {.name = "telepathy", .flavor = itemColors[3], .callTitle = "", .frequency = 20, .marketValue = 350,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "Drinking this potion will let your mind reach out to the minds of the creatures on this "
                    "depth for a while: you will sense where they are, even through stone."},
    {.name = "levitation", .flavor = itemColors[4], .callTitle = "", .frequency = 15, .marketValue = 250,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This curious liquid will cause you to hover in the air, able to drift effortlessly over "
                    "lava, water, chasms and traps, and out of the grasp of anything that holds you."},
    {.name = "detect magic", .flavor = itemColors[5], .callTitle = "", .frequency = 20, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This potion will reveal the aura of magic on every item on this depth and in your pack, "
                    "benevolent or malevolent, including the items that monsters carry."},
    {.name = "speed", .flavor = itemColors[6], .callTitle = "", .frequency = 10, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "Quaffing the contents of this flask will let you move and act at twice your usual speed "
                    "for a while, and will shake off any slowness that holds you."},
    {.name = "fire immunity", .flavor = itemColors[7], .callTitle = "", .frequency = 15, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This potion will render you impervious to heat for a long while, so that you can wander "
                    "through flames and even lava unharmed. Any fire on you goes out at once."},
    {.name = "invisibility", .flavor = itemColors[8], .callTitle = "", .frequency = 15, .marketValue = 400,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "Drinking this potion will render you temporarily invisible. Enemies more than two spaces "
                    "away will lose track of you."},
    {.name = "caustic gas", .flavor = itemColors[9], .callTitle = "", .frequency = 15, .marketValue = 200,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "Uncorking or shattering this pressurized glass will cause its contents to explode into a "
                    "deadly cloud of caustic purple gas that poisons whatever breathes it. You might choose to "
                    "fling this potion at distant enemies instead of uncorking it by hand."},
    {.name = "paralysis", .flavor = itemColors[10], .callTitle = "", .frequency = 10, .marketValue = 250,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "Upon exposure to open air, the liquid in this flask will vaporize into a numbing pink "
                    "haze. Anyone who inhales the cloud will be paralyzed instantly, unable to move for some "
                    "time after the cloud dissipates. This item can be thrown at distant enemies to catch them "
                    "within the effect of the gas."},
    {.name = "hallucination", .flavor = itemColors[11], .callTitle = "", .frequency = 10, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This flask contains a vicious and long-lasting hallucinogen. Under its dazzling effect, "
                    "you will wander through a rainbow wonderland, unable to tell one monster or item from "
                    "another."},
    {.name = "confusion", .flavor = itemColors[12], .callTitle = "", .frequency = 15, .marketValue = 450,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This unstable chemical will quickly vaporize when exposed to the air, causing any creature "
                    "that inhales it to lose control of the direction of its movements until the effect wears "
                    "off. Thrown into a crowd of enemies, it can turn them against their own footing."},
    {.name = "incineration", .flavor = itemColors[13], .callTitle = "", .frequency = 15, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This flask contains an unstable compound which will burst violently into flame upon "
                    "exposure to open air. You might throw it at distant enemies, or into a field of grass, "
                    "rather than uncork it in your own hands."},
    {.name = "darkness", .flavor = itemColors[14], .callTitle = "", .frequency = 7, .marketValue = 150,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "Drinking this potion will plunge you into darkness. At first the light you carry will "
                    "all but go out, and it will return only slowly as the darkness lifts."},
    {.name = "descent", .flavor = itemColors[15], .callTitle = "", .frequency = 15, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "When this flask is uncorked by someone who is not levitating, the vapor will cause the "
                    "floor beneath to vanish for a few moments, and whoever stands there will sink through it "
                    "to the depth below."},
    {.name = "creeping death", .flavor = itemColors[16], .callTitle = "", .frequency = 7, .marketValue = 450,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "When the cork is popped or the flask is shattered, tiny spores will spill out and take "
                    "root as a patch of deadly lichen, which spreads slowly and poisons whatever brushes "
                    "against it."},
}};
