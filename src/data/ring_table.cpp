// The ring kinds: `range` is the enchantment of a new ring (1 to 3); the
// flavour is slot kind of the game's gem list. A worn ring's power grows and
// shrinks with its enchantment, and a negative one works against its wearer.
//
// The design: every kind equally rare (frequency 1), the category itself
// being rare among the items drawn.
#include "data/item_tables.h"

// Holds one row per ring kind, in kind order, giving the gem it appears as, its weight among
// rings, its price, the enchantment span for a new ring and the text shown to the player. With
// eight rows of weight 1, a ring drawn by weight is any given kind one time in eight, or 12.5%.
// Raising a single row to 2 makes the sum 9, so that kind would come up in about 22% of draws and
// each other kind in about 11%. Price is independent of rarity: clairvoyance costs 900 and light
// 600 at the same weight.
std::array<ItemKind, NUMBER_RING_KINDS> ringTable = {{
    {.name = "clairvoyance", .flavor = itemGems[0], .callTitle = "", .frequency = 1, .marketValue = 900,
     .strengthRequired = 0, .range = {1, 3, 1}, .identified = false, .called = false,
     .description = "This ring of eldritch scrying will permit you to see through nearby walls and doors, "
                    "within a radius determined by the power of the ring. A cursed ring of clairvoyance will "
                    "blind you to your immediate surroundings."},
    {.name = "stealth", .flavor = itemGems[1], .callTitle = "", .frequency = 1, .marketValue = 800,
     .strengthRequired = 0, .range = {1, 3, 1}, .identified = false, .called = false,
     .description = "This ring of silent passage will reduce your stealth range, making enemies less likely to "
                    "notice you and more likely to lose your trail. Staying motionless and lurking in the "
                    "shadows will make you even harder to spot. Cursed rings of stealth will make you far "
                    "easier to notice."},
    {.name = "regeneration", .flavor = itemGems[2], .callTitle = "", .frequency = 1, .marketValue = 750,
     .strengthRequired = 0, .range = {1, 3, 1}, .identified = false, .called = false,
     .description = "This ring of sacred life will allow you to recover lost health at an accelerated rate. "
                    "Cursed rings will slow your recovery instead."},
    {.name = "transference", .flavor = itemGems[3], .callTitle = "", .frequency = 1, .marketValue = 750,
     .strengthRequired = 0, .range = {1, 3, 1}, .identified = false, .called = false,
     .description = "This ring of blood magic will heal you in proportion to the damage you inflict on others. "
                    "Cursed rings will cause you to lose health when you inflict damage."},
    {.name = "light", .flavor = itemGems[4], .callTitle = "", .frequency = 1, .marketValue = 600,
     .strengthRequired = 0, .range = {1, 3, 1}, .identified = false, .called = false,
     .description = "This ring of preternatural vision will allow you to see farther in the dimming light of "
                    "the deeper depths. A cursed ring of light will dim the light you carry."},
    {.name = "awareness", .flavor = itemGems[5], .callTitle = "", .frequency = 1, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 3, 1}, .identified = false, .called = false,
     .description = "This ring of effortless vigilance will enable you to notice hidden secrets (traps, secret "
                    "doors and levers) more often and from a greater distance. Cursed rings of awareness will "
                    "dull your senses, making it harder to notice secrets."},
    {.name = "wisdom", .flavor = itemGems[6], .callTitle = "", .frequency = 1, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 3, 1}, .identified = false, .called = false,
     .description = "This ring of arcane power will cause your staffs to recharge at an accelerated rate. "
                    "Cursed rings of wisdom will cause your staffs to recharge more slowly."},
    {.name = "reaping", .flavor = itemGems[7], .callTitle = "", .frequency = 1, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 3, 1}, .identified = false, .called = false,
     .description = "This ring of blood magic will recharge your staffs and charms every time you hit a monster "
                    "with a melee attack. Cursed rings of reaping will drain your staffs and charms with every "
                    "hit."},
}};
