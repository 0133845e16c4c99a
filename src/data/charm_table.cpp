// The charm kinds: `range` is the enchantment of a new charm (1 or 2).
// Charms are always known; a used charm recharges over a number of turns
// that shrinks as its enchantment grows (the charm rows of the power tables,
// in the order of CharmKind).
//
// The design: the charms that mirror a potion or scroll are as common as the
// others but for the ones whose single use changes a fight the most
// (levitation, shattering), which are the rarest.
#include "data/item_tables.h"

// Fills the writable table of charm kinds, where a row's position alone ties it to its kind:
// swapping two rows gives each kind the other's entry. The rows share the same strength, range and
// identified state, and differ only in name, frequency, marketValue and description. The
// frequencies add up to 47, so a draw in proportion to them gives health 5 times in 47 and
// levitation once; changing one weight shifts the odds of the whole table. The doubled braces are
// needed because std::array wraps a plain array, and the inner pair cannot be left out when the
// rows have braces of their own.
std::array<ItemKind, NUMBER_CHARM_KINDS> charmTable = {{
    {.name = "health", .flavor = "", .callTitle = "", .frequency = 5, .marketValue = 900,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "A handful of dried bloodwort and mandrake root has been bound together with leather "
                    "cord and imbued with a healing spell. Its magic will heal you of a share of your wounds, "
                    "larger as the charm grows stronger."},
    {.name = "protection", .flavor = "", .callTitle = "", .frequency = 5, .marketValue = 800,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "Four copper rings have been joined into a tetrahedron. This talisman can summon a "
                    "shimmering shield around you that absorbs damage until it is spent or fades."},
    {.name = "haste", .flavor = "", .callTitle = "", .frequency = 5, .marketValue = 750,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "Various animals have been etched into the surface of this brass bangle. It will let you "
                    "move and act at twice your usual speed for a few turns."},
    {.name = "fire immunity", .flavor = "", .callTitle = "", .frequency = 3, .marketValue = 750,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "Eldritch flames flicker within this polished crystal bauble. It will shield you from fire "
                    "for a time, and put out any flames on you."},
    {.name = "invisibility", .flavor = "", .callTitle = "", .frequency = 5, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "A jagged chip of shadow has been set in this onyx brooch. It will turn you invisible for "
                    "a few turns, so that enemies more than two spaces away lose track of you."},
    {.name = "telepathy", .flavor = "", .callTitle = "", .frequency = 3, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "Seven thin silver wires have been woven into a circle. It will let your mind sense the "
                    "creatures of this depth for a while."},
    {.name = "levitation", .flavor = "", .callTitle = "", .frequency = 1, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "A pair of delicate feathers has been bound with a golden thread. It will lift you into "
                    "the air for a few turns, over chasms, water and flames."},
    {.name = "shattering", .flavor = "", .callTitle = "", .frequency = 1, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "This turquoise crystal, fixed to a leather lanyard, hums with an arcane energy that turns "
                    "the nearby walls into green crystal, farther as the charm grows stronger."},
    {.name = "guardian", .flavor = "", .callTitle = "", .frequency = 5, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "A spectral figure is carved into this small stone. It will call up a mythical guardian "
                    "that fights at your side for a few turns, longer as the charm grows stronger."},
    {.name = "teleportation", .flavor = "", .callTitle = "", .frequency = 4, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "The surface of this nickel sphere has been etched with a perfect grid pattern. It will "
                    "teleport you to a random place on this depth."},
    {.name = "recharging", .flavor = "", .callTitle = "", .frequency = 5, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "A strip of silk has been intricately embroidered with arcane symbols. It will restore "
                    "every charge of the staffs in your pack."},
    {.name = "negation", .flavor = "", .callTitle = "", .frequency = 5, .marketValue = 700,
     .strengthRequired = 0, .range = {1, 2, 1}, .identified = true, .called = false,
     .description = "A featureless gray disc hangs from a lead chain. It will release a blast of anti-magic "
                    "that strips the magic from the creatures and items around you, farther as the charm "
                    "grows stronger."},
}};
