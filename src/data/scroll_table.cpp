// The scroll kinds. Each kind's flavour is slot kind of the game's scroll
// titles, made up anew every game. Enchanting has frequency 0: level
// population schedules it (its frequency is raised only while it runs).
//
// The design: identify is the commonest kind drawn at random (30 of 158),
// so that the unknown kinds can be told apart; the two malevolent kinds
// (aggravate and summon monsters) make up 25 of the weight.
#include "data/item_tables.h"

// Lists the scroll kinds in kind order, each with its title slot, draw weight, price and
// description; the strength and range columns stay zero because no scroll uses them. The row
// number and the title slot are equal, from enchanting at 0 to summon monsters at 13, so
// reordering rows means renumbering slots too. Both knowledge flags begin as false, so each kind
// starts out unidentified. The table can be written to during play, and the weight of enchanting
// depends on that.
std::array<ItemKind, NUMBER_SCROLL_KINDS> scrollTable = {{
    {.name = "enchanting", .flavor = itemTitles[0], .callTitle = "", .frequency = 0, .marketValue = 550,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This ancient enchanting sorcery will imbue a single item with a powerful and permanent "
                    "magical charge: a weapon or armor grows stronger and lighter to bear, a staff gains a "
                    "charge, a wand more uses, a ring or charm more power. A malevolent force in the item "
                    "is driven out."},
    {.name = "identify", .flavor = itemTitles[1], .callTitle = "", .frequency = 30, .marketValue = 300,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This scrying magic will permanently reveal all of the secrets of a single item: its kind, "
                    "its enchantment, its charges and its runes."},
    {.name = "teleportation", .flavor = itemTitles[2], .callTitle = "", .frequency = 10, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This escape spell will instantly relocate you to a random location on the current depth, "
                    "usually far from where you stand."},
    {.name = "remove curse", .flavor = itemTitles[3], .callTitle = "", .frequency = 15, .marketValue = 150,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This redemption spell will instantly strip the malevolent magic from every item in your "
                    "pack, so that cursed equipment can be taken off. Negative enchantments remain."},
    {.name = "recharging", .flavor = itemTitles[4], .callTitle = "", .frequency = 12, .marketValue = 375,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "The power bound up in this parchment will instantly restore every charge of the staffs "
                    "in your pack and make your charms ready at once. Wands are beyond its reach."},
    {.name = "protect armor", .flavor = itemTitles[5], .callTitle = "", .frequency = 10, .marketValue = 400,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This ceremonial shielding magic will permanently proof the armor you wear against acid, "
                    "and drive out any malevolent force in it."},
    {.name = "protect weapon", .flavor = itemTitles[6], .callTitle = "", .frequency = 10, .marketValue = 400,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This ceremonial shielding magic will permanently proof the weapon you wield against acid, "
                    "and drive out any malevolent force in it."},
    {.name = "sanctuary", .flavor = itemTitles[7], .callTitle = "", .frequency = 10, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "When recited, this spell will lay sacred glyphs on the ground around you. No monster but your "
                    "allies will set foot on them of its own accord."},
    {.name = "magic mapping", .flavor = itemTitles[8], .callTitle = "", .frequency = 12, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This powerful scouting magic will etch a purple-hued image of the layout of this depth "
                    "into your mind, revealing its secret doors and hidden traps as well."},
    {.name = "negation", .flavor = itemTitles[9], .callTitle = "", .frequency = 8, .marketValue = 400,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This scroll contains a powerful anti-magic. When it is read, the magic of every creature "
                    "and item in sight will be stripped away: spells are forgotten, creatures made of magic "
                    "fall apart, and enchantments, runes and curses fade from the items on the floor. Your own "
                    "pack is spared."},
    {.name = "shattering", .flavor = itemTitles[10], .callTitle = "", .frequency = 8, .marketValue = 500,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This scroll emits a wave of turquoise light that turns the stone of the nearby walls "
                    "into translucent green crystal, opening new lines of sight and, once the crystal "
                    "dissolves, new paths."},
    {.name = "discord", .flavor = itemTitles[11], .callTitle = "", .frequency = 8, .marketValue = 400,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This scroll will unleash a burst of unsettling purple light that turns every creature in "
                    "sight against its companions for a while."},
    {.name = "aggravate monsters", .flavor = itemTitles[12], .callTitle = "", .frequency = 15, .marketValue = 50,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "When read aloud, this scroll will unleash a piercing shriek that will awaken every monster "
                    "on the depth and draw them toward you."},
    {.name = "summon monsters", .flavor = itemTitles[13], .callTitle = "", .frequency = 10, .marketValue = 50,
     .strengthRequired = 0, .range = {0, 0, 0}, .identified = false, .called = false,
     .description = "This summoning incantation will call out to creatures in other planes of existence, "
                    "drawing them through the fabric of reality to confront you."},
}};
