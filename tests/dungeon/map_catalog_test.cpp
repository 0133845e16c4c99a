// Checks on the tile catalog: every row is where its name says with the name
// and description the game uses, the rows other code relies on hold exactly
// their values, hidden and dormant tiles cannot be told from what they hide
// among, and every promotion or burn can actually replace the tile.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"

namespace {

// One expected catalog row. The name is the enumerator's spelling; tests put it in failure
// messages and also pick out groups of tiles by its ending.
struct NamedRow {
    TileTypeIndex tile;
    const char *name;
    const char *description;
};

// Takes the name from the enumerator itself, so the two cannot drift apart: TILE_ROW(DOOR, "a
// wooden door") becomes {DOOR, "DOOR", "a wooden door"}. It serves this table only and is
// undefined right after it.
#define TILE_ROW(tile, description) {tile, #tile, description}

// Every row in order, with the description shown in messages.
const NamedRow namedRows[] = {
    TILE_ROW(NOTHING, "a chilly void"),
    TILE_ROW(GRANITE, "a rough granite wall"),
    TILE_ROW(FLOOR, "the ground"),
    TILE_ROW(FLOOR_ALT, "the ground"),
    TILE_ROW(CARPET, "the carpet"),
    TILE_ROW(MARBLE_FLOOR, "the marble ground"),
    TILE_ROW(WALL, "a stone wall"),
    TILE_ROW(DOOR, "a wooden door"),
    TILE_ROW(OPEN_DOOR, "an open door"),
    TILE_ROW(SECRET_DOOR, "a stone wall"),
    TILE_ROW(LOCKED_DOOR, "a locked iron door"),
    TILE_ROW(OPEN_IRON_DOOR, "an open iron door"),
    TILE_ROW(DOWN_STAIRS, "a downward staircase"),
    TILE_ROW(UP_STAIRS, "an upward staircase"),
    TILE_ROW(DUNGEON_EXIT, "the dungeon exit"),
    TILE_ROW(DUNGEON_PORTAL, "a crystal portal"),
    TILE_ROW(WALL_TORCH, "a wall-mounted torch"),
    TILE_ROW(CRYSTAL_WALL, "a crystal formation"),
    TILE_ROW(PORTCULLIS, "a heavy portcullis"),
    TILE_ROW(PORTCULLIS_SITE, "the ground"),
    TILE_ROW(WOODEN_BARRICADE, "a dry wooden barricade"),
    TILE_ROW(FALLING_TORCH_DORMANT, "a wall-mounted torch"),
    TILE_ROW(FALLEN_TORCH, "a fallen torch"),
    TILE_ROW(HAUNTED_TORCH_DORMANT, "a wall-mounted torch"),
    TILE_ROW(HAUNTED_TORCH_KINDLING, "a wall-mounted torch"),
    TILE_ROW(HAUNTED_TORCH, "a sputtering torch"),
    TILE_ROW(HIDDEN_LEVER_WALL, "a stone wall"),
    TILE_ROW(LEVER, "a lever"),
    TILE_ROW(LEVER_PULLED, "an inactive lever"),
    TILE_ROW(HIDDEN_LEVER_WALL_DORMANT, "a stone wall"),
    TILE_ROW(STATUE, "a marble statue"),
    TILE_ROW(STATUE_DORMANT, "a marble statue"),
    TILE_ROW(STATUE_CRACKING, "a cracking statue"),
    TILE_ROW(STATUE_SHATTER_DORMANT, "a marble statue"),
    TILE_ROW(STONE_ARCHWAY, "a stone archway"),
    TILE_ROW(TURRET_WALL_DORMANT, "a stone wall"),
    TILE_ROW(MONSTER_WALL_DORMANT, "a stone wall"),
    TILE_ROW(DARKENING_FLOOR_DORMANT, "the ground"),
    TILE_ROW(DARKENING_FLOOR, "the ground"),
    TILE_ROW(DARK_FLOOR, "the ground"),
    TILE_ROW(TRIGGER_FLOOR, "the ground"),
    TILE_ROW(ALTAR, "a candle-lit altar"),
    TILE_ROW(ALTAR_KEYHOLE, "a candle-lit altar"),
    TILE_ROW(ALTAR_CAGE_OPEN, "a candle-lit altar"),
    TILE_ROW(ALTAR_CAGE_CLOSED, "an iron cage"),
    TILE_ROW(ALTAR_SWITCH, "a candle-lit altar"),
    TILE_ROW(ALTAR_SWITCH_RETRACTING, "a candle-lit altar"),
    TILE_ROW(ALTAR_CAGE_RETRACTABLE, "an iron cage"),
    TILE_ROW(PEDESTAL, "a stone pedestal"),
    TILE_ROW(MONSTER_CAGE_OPEN, "an open cage"),
    TILE_ROW(MONSTER_CAGE_LOCKED, "a locked iron cage"),
    TILE_ROW(COFFIN_CLOSED, "a sealed coffin"),
    TILE_ROW(COFFIN_OPEN, "an empty coffin"),
    TILE_ROW(CAUSTIC_TRAP_HIDDEN, "the ground"),
    TILE_ROW(CAUSTIC_TRAP, "a caustic gas trap"),
    TILE_ROW(TRAPDOOR_HIDDEN, "the ground"),
    TILE_ROW(TRAPDOOR, "a hole"),
    TILE_ROW(PARALYSIS_TRAP_HIDDEN, "the ground"),
    TILE_ROW(PARALYSIS_TRAP, "a paralysis trigger"),
    TILE_ROW(PARALYSIS_VENT_HIDDEN, "the ground"),
    TILE_ROW(PARALYSIS_VENT, "an inactive gas vent"),
    TILE_ROW(CONFUSION_TRAP_HIDDEN, "the ground"),
    TILE_ROW(CONFUSION_TRAP, "a confusion trap"),
    TILE_ROW(FIRE_TRAP_HIDDEN, "the ground"),
    TILE_ROW(FIRE_TRAP, "a fire trap"),
    TILE_ROW(FLOOD_TRAP_HIDDEN, "the ground"),
    TILE_ROW(FLOOD_TRAP, "a flood trap"),
    TILE_ROW(NET_TRAP_HIDDEN, "the ground"),
    TILE_ROW(NET_TRAP, "a net trap"),
    TILE_ROW(ALARM_TRAP_HIDDEN, "the ground"),
    TILE_ROW(ALARM_TRAP, "an alarm trap"),
    TILE_ROW(CAUSTIC_VENT_HIDDEN, "the ground"),
    TILE_ROW(CAUSTIC_VENT_DORMANT, "an inactive gas vent"),
    TILE_ROW(CAUSTIC_VENT, "a gas vent"),
    TILE_ROW(METHANE_VENT_HIDDEN, "the ground"),
    TILE_ROW(METHANE_VENT_DORMANT, "an inactive gas vent"),
    TILE_ROW(METHANE_VENT, "a gas vent"),
    TILE_ROW(STEAM_VENT, "a steam vent"),
    TILE_ROW(PRESSURE_PLATE, "a pressure plate"),
    TILE_ROW(PRESSURE_PLATE_DEPRESSED_TILE, "an inactive pressure plate"),
    TILE_ROW(MAGIC_GLYPH, "a magical glyph"),
    TILE_ROW(MAGIC_GLYPH_GLOWING, "a glowing glyph"),
    TILE_ROW(CAUSTIC_DEWAR, "a glass dewar of caustic gas"),
    TILE_ROW(CONFUSION_DEWAR, "a glass dewar of confusion gas"),
    TILE_ROW(PARALYSIS_DEWAR, "a glass dewar of paralytic gas"),
    TILE_ROW(METHANE_DEWAR, "a glass dewar of methane gas"),
    TILE_ROW(DEEP_WATER, "the murky waters"),
    TILE_ROW(SHALLOW_WATER, "shallow water"),
    TILE_ROW(BOG, "a bog"),
    TILE_ROW(CHASM, "a chasm"),
    TILE_ROW(CHASM_EDGE, "the brink of a chasm"),
    TILE_ROW(CRUMBLING_GROUND_DORMANT, "the ground"),
    TILE_ROW(CRUMBLING_GROUND, "the crumbling ground"),
    TILE_ROW(LAVA, "lava"),
    TILE_ROW(LAVA_RETRACTABLE, "lava"),
    TILE_ROW(COOLING_LAVA, "cooling lava"),
    TILE_ROW(SUNLIGHT_PATCH, "a patch of sunlight"),
    TILE_ROW(SHADOW_PATCH, "a patch of shadows"),
    TILE_ROW(BRIMSTONE_ACTIVE, "hissing brimstone"),
    TILE_ROW(BRIMSTONE_INERT, "hissing brimstone"),
    TILE_ROW(OBSIDIAN, "the obsidian ground"),
    TILE_ROW(ROPE_BRIDGE, "a rickety rope bridge"),
    TILE_ROW(ROPE_BRIDGE_FALLING, "a plummeting bridge"),
    TILE_ROW(ROPE_BRIDGE_EDGE, "a rickety rope bridge"),
    TILE_ROW(STONE_BRIDGE, "a stone bridge"),
    TILE_ROW(FLOOD_WATER_DORMANT, "shallow water"),
    TILE_ROW(FLOOD_WATER_SPREADING, "shallow water"),
    TILE_ROW(BOG_DORMANT, "a bog"),
    TILE_ROW(DEEP_ICE, "ice"),
    TILE_ROW(DEEP_ICE_MELTING, "melting ice"),
    TILE_ROW(SHALLOW_ICE, "ice"),
    TILE_ROW(SHALLOW_ICE_MELTING, "melting ice"),
    TILE_ROW(HOLE, "a hole"),
    TILE_ROW(HOLE_GLOWING, "a hole"),
    TILE_ROW(HOLE_EDGE, "translucent ground"),
    TILE_ROW(SLOSHING_WATER, "sloshing water"),
    TILE_ROW(DRAINING_WATER, "shallow water"),
    TILE_ROW(GRASS, "grass-like fungus"),
    TILE_ROW(DEAD_GRASS, "withered fungus"),
    TILE_ROW(PALE_FUNGUS, "withered fungus"),
    TILE_ROW(LUMINESCENT_FUNGUS, "luminescent fungus"),
    TILE_ROW(LICHEN, "deadly lichen"),
    TILE_ROW(HAY, "filthy hay"),
    TILE_ROW(RED_BLOOD, "a pool of blood"),
    TILE_ROW(GREEN_BLOOD, "a pool of green blood"),
    TILE_ROW(PURPLE_BLOOD, "a pool of purple blood"),
    TILE_ROW(ACID_PUDDLE, "a puddle of acid"),
    TILE_ROW(VOMIT, "a puddle of vomit"),
    TILE_ROW(URINE, "a puddle of urine"),
    TILE_ROW(UNICORN_POOP, "unicorn poop"),
    TILE_ROW(WORM_ENTRAILS, "a pool of worm entrails"),
    TILE_ROW(ASHES, "a pile of ashes"),
    TILE_ROW(BURNED_CARPET, "burned carpet"),
    TILE_ROW(WATER_PUDDLE, "a puddle of water"),
    TILE_ROW(BONES, "a pile of bones"),
    TILE_ROW(RUBBLE, "a pile of rubble"),
    TILE_ROW(FILTHY_EFFECTS, "a pile of filthy effects"),
    TILE_ROW(SHATTERED_GLASS, "shattered glass"),
    TILE_ROW(ECTOPLASM, "ectoplasmic residue"),
    TILE_ROW(EMBERS, "sputtering embers"),
    TILE_ROW(SPIDERWEB, "a spiderweb"),
    TILE_ROW(NETTING, "a net"),
    TILE_ROW(FOLIAGE, "dense foliage"),
    TILE_ROW(DEAD_FOLIAGE, "dead foliage"),
    TILE_ROW(TRAMPLED_FOLIAGE, "trampled foliage"),
    TILE_ROW(FUNGUS_FOREST, "a luminescent fungal forest"),
    TILE_ROW(TRAMPLED_FUNGUS_FOREST, "trampled fungal foliage"),
    TILE_ROW(GREEN_CRYSTAL, "a green crystal"),
    TILE_ROW(GREEN_CRYSTAL_DISSOLVING, "a dissolving crystal"),
    TILE_ROW(SACRED_GLYPH, "a sacred glyph"),
    TILE_ROW(MANACLE_UP_LEFT, "an iron manacle"),
    TILE_ROW(MANACLE_DOWN_RIGHT, "an iron manacle"),
    TILE_ROW(MANACLE_UP_RIGHT, "an iron manacle"),
    TILE_ROW(MANACLE_DOWN_LEFT, "an iron manacle"),
    TILE_ROW(MANACLE_UP, "an iron manacle"),
    TILE_ROW(MANACLE_DOWN, "an iron manacle"),
    TILE_ROW(MANACLE_LEFT, "an iron manacle"),
    TILE_ROW(MANACLE_RIGHT, "an iron manacle"),
    TILE_ROW(BLINDING_LIGHT, "blinding light"),
    TILE_ROW(RED_GLOW, "a red glow"),
    TILE_ROW(BILLOWING_FLAMES, "billowing flames"),
    TILE_ROW(SULFUROUS_FLAMES, "sulfurous flames"),
    TILE_ROW(INFERNAL_FLAMES, "clouds of infernal flame"),
    TILE_ROW(BURNING_GAS, "a cloud of burning gas"),
    TILE_ROW(EXPLOSION, "a violent explosion"),
    TILE_ROW(INCENDIARY_FLASH, "a flash of fire"),
    TILE_ROW(ITEM_FLAMES, "crackling flames"),
    TILE_ROW(CORPSE_FLAMES, "greasy flames"),
    TILE_ROW(CAUSTIC_GAS, "a cloud of caustic gas"),
    TILE_ROW(CONFUSION_GAS, "a cloud of confusion gas"),
    TILE_ROW(PUTRESCENCE_GAS, "a cloud of putrescence"),
    TILE_ROW(PUTRID_SMOKE, "a cloud of putrid smoke"),
    TILE_ROW(PARALYTIC_GAS, "a cloud of paralytic gas"),
    TILE_ROW(METHANE_GAS, "a cloud of explosive gas"),
    TILE_ROW(STEAM, "a cloud of scalding steam"),
    TILE_ROW(DARKNESS_CLOUD, "a cloud of supernatural darkness"),
    TILE_ROW(HEALING_SPORES, "a cloud of healing spores"),
    TILE_ROW(BLOODWORT_STALK, "a bloodwort stalk"),
    TILE_ROW(BLOODWORT_POD, "a bloodwort pod"),
    TILE_ROW(BEDROLL, "an abandoned bedroll"),
    TILE_ROW(ALGAE_WELL, "the ground"),
    TILE_ROW(ALGAE_WATER_BLOOMING, "luminescent waters"),
    TILE_ROW(ALGAE_WATER_FADING, "luminescent waters"),
    TILE_ROW(THORNED_VINES, "thorned vines"),
    TILE_ROW(GRASS_TUFT, "a tuft of grass"),
    TILE_ROW(ITEM_LIFT_TRIGGER_FLOOR, "the ground"),
    TILE_ROW(COMMUTATION_ALTAR, "a commutation altar"),
    TILE_ROW(COMMUTATION_ALTAR_SCORCHED, "a scorched altar"),
    TILE_ROW(GLOWING_PIPES, "glowing glass pipes"),
    TILE_ROW(CHARRED_PIPES, "charred glass pipes"),
    TILE_ROW(RESURRECTION_ALTAR, "a resurrection altar"),
    TILE_ROW(RESURRECTION_ALTAR_SCORCHED, "a scorched altar"),
    TILE_ROW(TRIGGER_FLOOR_REPEATING, "the ground"),
    TILE_ROW(SACRIFICE_ALTAR_DORMANT, "a sacrifice altar"),
    TILE_ROW(SACRIFICE_ALTAR, "a sacrifice altar"),
    TILE_ROW(SACRIFICIAL_PIT, "sacrificial pit"),
    TILE_ROW(SACRIFICE_CAGE_DORMANT, "an iron cage"),
    TILE_ROW(DEMONIC_STATUE, "a demonic statue"),
    TILE_ROW(STATUE_CONNECTING, "a marble statue"),
    TILE_ROW(STATUE_CONNECTING_DORMANT, "a marble statue"),
    TILE_ROW(MACHINE_CHASM, "a chasm"),
    TILE_ROW(EXTENDING_BRIDGE, "a stone bridge"),
    TILE_ROW(MACHINE_CHASM_EDGE, "the brink of a chasm"),
    TILE_ROW(CRACKING_WALL_DORMANT, "a stone wall"),
    TILE_ROW(CRACKING_WALL, "a cracking wall"),
    TILE_ROW(CRYSTAL_GLOBE_DARK, "a darkened crystal globe"),
    TILE_ROW(CRYSTAL_GLOBE_LIT, "a shining crystal globe"),
    TILE_ROW(TURRET_LEVER, "a lever"),
    TILE_ROW(TUNNEL_MARKER_DORMANT, ""),
    TILE_ROW(GRANITE_DISSOLVING_DORMANT, "a rough granite wall"),
    TILE_ROW(MONSTER_WALL_CONNECTING_DORMANT, "a stone wall"),
    TILE_ROW(BRAZIER, "a ceremonial brazier"),
    TILE_ROW(MUD_FLOOR, "the mud floor"),
    TILE_ROW(MUD_WALL, "a mud-covered wall"),
    TILE_ROW(ANIMAL_SKIN_DOORWAY, "hanging animal skins"),
};

#undef TILE_ROW

// Plain lookup by enumerator with no range check of its own; callers pass enumerators of real
// rows.
const TileType &tile(TileTypeIndex index) { return tileCatalog[index]; }

// The length test must come first. For "DOOR" and "_HIDDEN" the subtraction would be 4 - 7, which
// wraps round as an unsigned number and makes substr throw. Texts of equal length are compared
// whole.
bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Walks the table and the catalog side by side, so a row inserted, dropped or swapped in just one
// of them shows up as a mismatch from that place on.
TEST(MapTileCatalog, EveryRowIsInItsPlaceWithItsDescription) {
    // Fatal on purpose: the loop uses one index for both tables, and with unequal sizes it could
    // read past the end of the catalog.
    ASSERT_EQ(std::size(namedRows), tileCatalog.size());
    // Pins the number of tiles. Adding one means changing the enumeration, the catalog, namedRows
    // and this number together.
    ASSERT_EQ(tileCatalog.size(), 215u);
    for (size_t i = 0; i < std::size(namedRows); i++) {
        // Adds the tile's name to the message of each failure in this turn of the loop; without it
        // a failing row would be known only by its values.
        SCOPED_TRACE(namedRows[i].name);
        // Enumerator and position must agree. Other tests rely on it when they look up a name with
        // namedRows[tile].
        EXPECT_EQ(static_cast<size_t>(namedRows[i].tile), i);
        EXPECT_STREQ(tileCatalog[i].description, namedRows[i].description);
    }
}

TEST(MapTileCatalog, TextsAreTerminatedWithinTheirFields) {
    for (const NamedRow &row : namedRows) {
        SCOPED_TRACE(row.name);
        const TileType &t = tile(row.tile);
        // strnlen returns the full field size when it meets no terminator within the field, so a
        // result below that size proves one is there. This works because both texts are arrays
        // inside the row and sizeof gives their capacity.
        EXPECT_LT(strnlen(t.description, sizeof t.description), sizeof t.description);
        EXPECT_LT(strnlen(t.flavorText, sizeof t.flavorText), sizeof t.flavorText);
        // Only the invisible tunnel marker goes without a name.
        if (row.tile != TUNNEL_MARKER_DORMANT) {
            EXPECT_GT(std::strlen(t.description), 0u);
        }
    }
}

// The rows other parts of the game rely on, field by field.
struct TellingRow {
    TileTypeIndex tile;
    // A character code, or a larger code point for special glyphs: 43 is '+', while the chasm's
    // 8759 is 0x2237.
    uint16_t glyph;
    // Null when the row has no foreground colour of its own, as with CAUSTIC_GAS, which gives only
    // a background.
    const Color *fore;
    // Null when the row has no background colour of its own, as with GRASS, SPIDERWEB and
    // BILLOWING_FLAMES.
    const Color *back;
    // A smaller number ranks higher: flames at 10 are drawn over grass at 60, and grass over the
    // floor at 95.
    int16_t priority;
    // Chance of catching fire, from 0 for bare floor to 100 for a spiderweb.
    int8_t ignite;
    // Index of the dungeon feature made when the tile burns. For trap tiles the same field holds
    // what the trap releases.
    int32_t fire;
    // Index of the feature that reveals the tile, 0 for none. In these rows just the two TM_SECRET
    // tiles have one: 13 for SECRET_DOOR and 17 for TRAPDOOR_HIDDEN.
    int32_t discover;
    // Index of the feature made on promotion, 0 for none; the door's 81 and the lever's 96 are
    // such indices.
    int32_t promote;
    // Zero means the tile does not promote by chance but waits for a trigger in mechFlags, as the
    // door does. The value may be negative, as in DEEP_ICE with -100, so tests compare it with
    // zero and not for being positive.
    int16_t promoteChance;
    // Row of the light catalog, 0 for tiles that do not glow; lava uses 34 and billowing flames
    // 44.
    int16_t light;
    // The T_ bits: what the tile blocks and what it does to those in it. They are a separate set
    // from the TM_ bits in mechFlags, and the two must not be mixed.
    uint32_t flags;
    uint32_t mechFlags;
    const char *description;
    const char *flavor;
};

// Holds a sample of rows to their full contents, so a deliberate change to one of them in the
// catalog has to be repeated here.
TEST(MapTileCatalog, TellingRowsHoldTheirExactValues) {
    const TellingRow rows[] = {
        {GRANITE, 35, &wallBackColor, &graniteBackColor, 0, 0, 100, 0, 0, 0, 0, T_BLOCKS_ALL, TM_STAND_IN,
         "a rough granite wall", "The granite is split open with splinters of rock jutting out at odd angles."},
        {FLOOR, 183, &floorForeColor, &floorBackColor, 95, 0, 100, 0, 0, 0, 0, 0, 0, "the ground", ""},
        {DOOR, 43, &doorForeColor, &doorBackColor, 25, 50, 107, 0, 81, 0, 0,
         T_BLOCKS_VISION | T_BLOCKS_GAS | T_FLAMMABLE,
         TM_PROMOTES_ON_STEP | TM_VANISHES_ON_PROMOTION | TM_STAND_IN | TM_VISUALLY_DISTINCT,
         "a wooden door", "you pass through the doorway."},
        {SECRET_DOOR, 35, &wallForeColor, &wallBackColor, 0, 50, 107, 13, 0, 0, 0, T_BLOCKS_ALL | T_FLAMMABLE,
         TM_SECRET | TM_VANISHES_ON_PROMOTION | TM_STAND_IN, "a stone wall",
         "The rough stone wall is firm and unyielding."},
        {LOCKED_DOOR, 43, &ironDoorForeColor, &ironDoorBackColor, 15, 50, 107, 0, 83, 0, 0, T_BLOCKS_ALL,
         TM_PROMOTES_WITH_KEY | TM_VANISHES_ON_PROMOTION | TM_STAND_IN | TM_LIST_IN_SIDEBAR
             | TM_VISUALLY_DISTINCT | TM_BRIGHT_MEMORY | TM_INTERRUPTS_EXPLORATION | TM_INVERT_WHEN_HIGHLIGHTED,
         "a locked iron door", "you search your pack but do not have a matching key."},
        {DOWN_STAIRS, 62, &itemColor, &stairsBackColor, 30, 0, 100, 0, 40, 0, 0, T_BLOCKS_ITEMS | T_BLOCKS_SURFACE,
         TM_PROMOTES_ON_STEP | TM_STAND_IN | TM_LIST_IN_SIDEBAR | TM_VISUALLY_DISTINCT | TM_BRIGHT_MEMORY
             | TM_INTERRUPTS_EXPLORATION | TM_INVERT_WHEN_HIGHLIGHTED,
         "a downward staircase", "stairs spiral downward into the depths."},
        {LEVER, 47, &wallForeColor, &wallBackColor, 0, 0, 100, 0, 96, 0, 0, T_BLOCKS_ALL,
         TM_PROMOTES_ON_PLAYER_ENTRY | TM_WIRED | TM_VANISHES_ON_PROMOTION | TM_STAND_IN | TM_LIST_IN_SIDEBAR
             | TM_VISUALLY_DISTINCT | TM_INVERT_WHEN_HIGHLIGHTED,
         "a lever", "The lever moves."},
        {TRAPDOOR_HIDDEN, 183, &floorForeColor, &floorBackColor, 95, 0, 125, 17, 0, 0, 0, T_DROPS_TO_NEXT_DEPTH,
         TM_SECRET, "the ground", "you plunge through a hidden trap door!"},
        {DEEP_WATER, 126, &deepWaterForeColor, &deepWaterBackColor, 40, 100, 43, 0, 0, 0, 0,
         T_FLAMMABLE | T_DEEP_WATER, TM_ALLOWS_SUBMERGING | TM_EXTINGUISHES_FIRE | TM_STAND_IN,
         "the murky waters", "the current tugs you in all directions."},
        {CHASM, 8759, &chasmForeColor, &black, 40, 0, 100, 0, 0, 0, 0, T_DROPS_TO_NEXT_DEPTH, TM_STAND_IN,
         "a chasm", "you plunge downward into the chasm!"},
        {LAVA, 126, &fireForeColor, &lavaBackColor, 40, 0, 109, 0, 0, 0, 34, T_LAVA_KILLS,
         TM_ALLOWS_SUBMERGING | TM_STAND_IN, "lava", "searing heat rises from the lava."},
        {DEEP_ICE, 44, &white, &lightBlue, 35, 100, 121, 0, 120, -100, 0, T_FLAMMABLE, TM_VANISHES_ON_PROMOTION,
         "ice", "a sheet of ice extends into the water, ripples frozen into its glossy surface."},
        {GRASS, 34, &grassColor, nullptr, 60, 15, 100, 0, 0, 0, 0, T_FLAMMABLE,
         TM_VANISHES_ON_PROMOTION | TM_STAND_IN, "grass-like fungus", "grass-like fungus crunches underfoot."},
        {SPIDERWEB, 58, &white, nullptr, 19, 100, 100, 0, 0, 0, 0, T_FLAMMABLE | T_ENTANGLES,
         TM_VANISHES_ON_PROMOTION | TM_STAND_IN | TM_VISUALLY_DISTINCT, "a spiderweb",
         "thick, sticky spiderwebs fill the area."},
        {BILLOWING_FLAMES, 8911, &fireForeColor, nullptr, 10, 0, 0, 0, 107, 500, 44, T_FIRE,
         TM_VANISHES_ON_PROMOTION | TM_STAND_IN | TM_VISUALLY_DISTINCT, "billowing flames", "flames billow upward."},
        {CAUSTIC_GAS, 32, nullptr, &poisonGasColor, 35, 100, 101, 0, 0, 0, 0, T_FLAMMABLE | T_DAMAGES,
         TM_GAS_DISSIPATES | TM_STAND_IN, "a cloud of caustic gas",
         "you can feel the purple gas eating at your flesh."},
    };
    // Checks do not stop at the first difference, so a single run reports every field of a row
    // that has changed.
    for (const TellingRow &row : rows) {
        const TileType &t = tile(row.tile);
        SCOPED_TRACE(row.description);
        EXPECT_EQ(t.displayChar, row.glyph);
        // Colours are compared by address: the row must point at the named colour itself, and a
        // second colour with the same values would fail. The texts further down are compared by
        // content.
        EXPECT_EQ(t.foreColor, row.fore);
        EXPECT_EQ(t.backColor, row.back);
        EXPECT_EQ(t.drawPriority, row.priority);
        EXPECT_EQ(t.chanceToIgnite, row.ignite);
        EXPECT_EQ(t.fireType, row.fire);
        EXPECT_EQ(t.discoverType, row.discover);
        EXPECT_EQ(t.promoteType, row.promote);
        EXPECT_EQ(t.promoteChance, row.promoteChance);
        EXPECT_EQ(t.glowLight, row.light);
        // The whole set of bits must match, so an extra flag fails just as a dropped one does.
        EXPECT_EQ(t.flags, row.flags);
        EXPECT_EQ(t.mechFlags, row.mechFlags);
        EXPECT_STREQ(t.description, row.description);
        EXPECT_STREQ(t.flavorText, row.flavor);
    }
}

// A tile that stands in for another must look exactly like it.
void expectLooksAlike(TileTypeIndex disguised, TileTypeIndex plain) {
    const TileType &a = tile(disguised);
    const TileType &b = tile(plain);
    // Compares what a player can see or be told at a glance. Flags, features and flavour text may
    // differ, and for traps they have to: TRAPDOOR_HIDDEN looks like FLOOR but carries
    // T_DROPS_TO_NEXT_DEPTH.
    EXPECT_EQ(a.displayChar, b.displayChar);
    EXPECT_EQ(a.foreColor, b.foreColor);
    EXPECT_EQ(a.backColor, b.backColor);
    // Rank is part of the look, because it settles which layer of a cell shows. A hidden trap
    // ranked above the floor's 95 could show where grass or blood would cover a plain floor.
    EXPECT_EQ(a.drawPriority, b.drawPriority);
    EXPECT_STREQ(a.description, b.description);
}

// A pair of tiles to compare. In most tables plain is the tile being imitated; in the trap and
// vent tables it is the revealed form of the same tile.
struct Twin {
    TileTypeIndex disguised;
    TileTypeIndex plain;
};

// Three things make a tile properly hidden: it looks like its twin, it is marked TM_SECRET, and it
// names a feature that discovery can put in its place.
TEST(MapTileCatalog, HiddenTilesLookLikeTheirPlainTwinsAndCanBeDiscovered) {
    const Twin twins[] = {
        {SECRET_DOOR, WALL}, {HIDDEN_LEVER_WALL, WALL}, {CAUSTIC_TRAP_HIDDEN, FLOOR},
        {TRAPDOOR_HIDDEN, FLOOR}, {PARALYSIS_TRAP_HIDDEN, FLOOR}, {PARALYSIS_VENT_HIDDEN, FLOOR},
        {CONFUSION_TRAP_HIDDEN, FLOOR}, {FIRE_TRAP_HIDDEN, FLOOR}, {FLOOD_TRAP_HIDDEN, FLOOR},
        {NET_TRAP_HIDDEN, FLOOR}, {ALARM_TRAP_HIDDEN, FLOOR}, {CAUSTIC_VENT_HIDDEN, FLOOR},
        {METHANE_VENT_HIDDEN, FLOOR},
    };
    for (const Twin &twin : twins) {
        SCOPED_TRACE(namedRows[twin.disguised].name);
        expectLooksAlike(twin.disguised, twin.plain);
        EXPECT_TRUE(tile(twin.disguised).mechFlags & TM_SECRET);
        // Without a discovery feature, searching would have nothing to turn the tile into.
        EXPECT_NE(tile(twin.disguised).discoverType, DF_NONE);
        // Same blocking as the twin where it matters for sight: a secret door
        // hides sight like the wall it pretends to be.
        EXPECT_EQ(tile(twin.disguised).flags & T_BLOCKS_VISION, tile(twin.plain).flags & T_BLOCKS_VISION);
    }
}

// Covers the whole catalog, where the test before it covers a list of pairs, so a new hidden tile
// is checked here even when nobody gives it a twin.
TEST(MapTileCatalog, EveryHiddenNamedTileIsSecretAndOnlySecretTilesAreDiscovered) {
    for (const NamedRow &row : namedRows) {
        SCOPED_TRACE(row.name);
        const TileType &t = tile(row.tile);
        // The ending implies the flag but not the other way round: SECRET_DOOR and
        // HIDDEN_LEVER_WALL are secret without it.
        if (endsWith(row.name, "_HIDDEN")) {
            EXPECT_TRUE(t.mechFlags & TM_SECRET);
        }
        // Holds in both directions: a secret tile needs a discovery feature, and a tile that is
        // not secret must have none. SECRET_DOOR has the flag and 13; FLOOR has neither.
        EXPECT_EQ((t.mechFlags & TM_SECRET) != 0, t.discoverType != DF_NONE);
    }
}

// A revealed trap must do what it did while hidden.
TEST(MapTileCatalog, RevealedTrapsAndVentsKeepTheirEffect) {
    // Here plain is the revealed trap, not the floor it hides in. The trapdoor is not in the table
    // because it works through T_DROPS_TO_NEXT_DEPTH and not through T_TRAP_TRIGGER and a released
    // feature.
    const Twin traps[] = {
        {CAUSTIC_TRAP_HIDDEN, CAUSTIC_TRAP}, {PARALYSIS_TRAP_HIDDEN, PARALYSIS_TRAP},
        {CONFUSION_TRAP_HIDDEN, CONFUSION_TRAP}, {FIRE_TRAP_HIDDEN, FIRE_TRAP},
        {FLOOD_TRAP_HIDDEN, FLOOD_TRAP}, {NET_TRAP_HIDDEN, NET_TRAP}, {ALARM_TRAP_HIDDEN, ALARM_TRAP},
    };
    for (const Twin &trap : traps) {
        SCOPED_TRACE(namedRows[trap.disguised].name);
        EXPECT_TRUE(tile(trap.disguised).flags & T_TRAP_TRIGGER);
        EXPECT_TRUE(tile(trap.plain).flags & T_TRAP_TRIGGER);
        // For a trap, fireType is what stepping on it sets off. If the two differed, finding the
        // trap would change what it does.
        EXPECT_EQ(tile(trap.disguised).fireType, tile(trap.plain).fireType);
        // Either both forms power a machine or neither does. The mask leaves the other bits free,
        // as TM_SECRET has to differ between them.
        EXPECT_EQ(tile(trap.disguised).mechFlags & TM_WIRED, tile(trap.plain).mechFlags & TM_WIRED);
    }
    // Caustic and methane vents are revealed as their dormant form, not as the working vent. The
    // working one comes only by promotion.
    const Twin vents[] = {
        {PARALYSIS_VENT_HIDDEN, PARALYSIS_VENT}, {CAUSTIC_VENT_HIDDEN, CAUSTIC_VENT_DORMANT},
        {METHANE_VENT_HIDDEN, METHANE_VENT_DORMANT},
    };
    for (const Twin &vent : vents) {
        SCOPED_TRACE(namedRows[vent.disguised].name);
        EXPECT_TRUE(tile(vent.disguised).mechFlags & TM_WIRED);
        EXPECT_TRUE(tile(vent.plain).mechFlags & TM_WIRED);
        // With the same promotion feature, a vent does the same when its machine fires, whether or
        // not the player has found it.
        EXPECT_EQ(tile(vent.disguised).promoteType, tile(vent.plain).promoteType);
    }
}

// Guards the surprise of machine rooms: a tile waiting to act must not stand out by glyph, colour,
// rank or description from the ordinary tile it replaces.
TEST(MapTileCatalog, DormantAndMachineTilesLookLikeWhatTheyHideAmong) {
    // The pairs are listed by hand, so a new tile meant to go unnoticed has to be added. The
    // dormant caustic and methane vents are left out because they show openly as inactive vents,
    // and the tunnel marker because it has no description to match.
    const Twin twins[] = {
        {FALLING_TORCH_DORMANT, WALL_TORCH}, {HAUNTED_TORCH_DORMANT, WALL_TORCH},
        {HAUNTED_TORCH_KINDLING, WALL_TORCH}, {HIDDEN_LEVER_WALL_DORMANT, WALL}, {TURRET_WALL_DORMANT, WALL},
        {MONSTER_WALL_DORMANT, WALL}, {CRACKING_WALL_DORMANT, WALL}, {MONSTER_WALL_CONNECTING_DORMANT, WALL},
        {STATUE_DORMANT, STATUE}, {STATUE_SHATTER_DORMANT, STATUE}, {STATUE_CONNECTING, STATUE},
        {STATUE_CONNECTING_DORMANT, STATUE}, {FLOOR_ALT, FLOOR}, {DARKENING_FLOOR_DORMANT, FLOOR},
        {DARKENING_FLOOR, FLOOR}, {DARK_FLOOR, FLOOR}, {TRIGGER_FLOOR, FLOOR}, {PORTCULLIS_SITE, FLOOR},
        {CRUMBLING_GROUND_DORMANT, FLOOR}, {ALGAE_WELL, FLOOR}, {ITEM_LIFT_TRIGGER_FLOOR, FLOOR},
        {TRIGGER_FLOOR_REPEATING, FLOOR}, {LAVA_RETRACTABLE, LAVA}, {FLOOD_WATER_DORMANT, SHALLOW_WATER},
        {FLOOD_WATER_SPREADING, SHALLOW_WATER}, {DRAINING_WATER, SHALLOW_WATER}, {BOG_DORMANT, BOG},
        {SACRIFICE_ALTAR_DORMANT, SACRIFICE_ALTAR}, {SACRIFICE_CAGE_DORMANT, ALTAR_CAGE_RETRACTABLE},
        {ALTAR_CAGE_CLOSED, ALTAR_CAGE_RETRACTABLE}, {ALTAR_KEYHOLE, ALTAR}, {ALTAR_CAGE_OPEN, ALTAR},
        {ALTAR_SWITCH, ALTAR}, {ALTAR_SWITCH_RETRACTING, ALTAR}, {GRANITE_DISSOLVING_DORMANT, GRANITE},
        {MACHINE_CHASM, CHASM}, {MACHINE_CHASM_EDGE, CHASM_EDGE}, {EXTENDING_BRIDGE, STONE_BRIDGE},
        {TURRET_LEVER, LEVER},
    };
    for (const Twin &twin : twins) {
        SCOPED_TRACE(namedRows[twin.disguised].name);
        expectLooksAlike(twin.disguised, twin.plain);
    }
}

// A dormant tile is woken by its machine. TM_WIRED lets that signal reach it, and the promotion
// feature is what it then becomes; with either one lacking it would sleep for good.
TEST(MapTileCatalog, DormantTilesAreWiredAndPromoteIntoSomething) {
    int dormantCount = 0;
    for (const NamedRow &row : namedRows) {
        // Selection is by the ending of the name, so a tile such as DARKENING_FLOOR, already
        // awake, is skipped.
        if (!endsWith(row.name, "_DORMANT")) {
            continue;
        }
        SCOPED_TRACE(row.name);
        dormantCount++;
        EXPECT_TRUE(tile(row.tile).mechFlags & TM_WIRED);
        EXPECT_NE(tile(row.tile).promoteType, DF_NONE);
    }
    // Catches a selection that shrinks unnoticed, for example when a tile is renamed and no longer
    // ends in _DORMANT. Of the twenty, seventeen also have a twin in the test above; the two vents
    // and the tunnel marker do not.
    EXPECT_EQ(dormantCount, 20);
}

// The catalog refers to features and lights by bare number, so a number out of range would index
// past the end of another table. This keeps each one within bounds.
TEST(MapTileCatalog, FeatureIndicesNameFeatureRows) {
    for (const NamedRow &row : namedRows) {
        SCOPED_TRACE(row.name);
        const TileType &t = tile(row.tile);
        // The casts give the three values one type, which a braced list in a range-based for
        // needs.
        for (int32_t feature : {static_cast<int32_t>(t.fireType), static_cast<int32_t>(t.discoverType),
                                static_cast<int32_t>(t.promoteType)}) {
            // Zero is allowed and stands for no feature, the same value as DF_NONE.
            EXPECT_GE(feature, 0);
            EXPECT_LT(feature, NUMBER_DUNGEON_FEATURES);
        }
        EXPECT_GE(t.glowLight, 0);
        EXPECT_LT(t.glowLight, 60); // the light catalog's 60 rows
    }
}

TEST(MapTileCatalog, TilesOfTheDungeonLayerDrawAGlyph) {
    // The dungeon layer is the bottom of every cell; a tile there without a
    // glyph of its own would leave the cell's picture to chance.
    const TileTypeIndex dungeonLayerTiles[] = {
        GRANITE, FLOOR, FLOOR_ALT, CARPET, MARBLE_FLOOR, WALL, DOOR, OPEN_DOOR, SECRET_DOOR, LOCKED_DOOR,
        OPEN_IRON_DOOR, DOWN_STAIRS, UP_STAIRS, DUNGEON_EXIT, DUNGEON_PORTAL, WALL_TORCH, CRYSTAL_WALL,
        PORTCULLIS, PORTCULLIS_SITE, WOODEN_BARRICADE, FALLING_TORCH_DORMANT, FALLEN_TORCH,
        HAUNTED_TORCH_DORMANT, HAUNTED_TORCH_KINDLING, HAUNTED_TORCH, HIDDEN_LEVER_WALL, LEVER, LEVER_PULLED,
        HIDDEN_LEVER_WALL_DORMANT, STATUE, STATUE_DORMANT, STATUE_CRACKING, STATUE_SHATTER_DORMANT,
        STONE_ARCHWAY, TURRET_WALL_DORMANT, MONSTER_WALL_DORMANT, DARKENING_FLOOR_DORMANT, DARKENING_FLOOR,
        DARK_FLOOR, TRIGGER_FLOOR, ALTAR, ALTAR_KEYHOLE, ALTAR_CAGE_OPEN, ALTAR_CAGE_CLOSED, ALTAR_SWITCH,
        ALTAR_SWITCH_RETRACTING, ALTAR_CAGE_RETRACTABLE, PEDESTAL, MONSTER_CAGE_OPEN, MONSTER_CAGE_LOCKED,
        COFFIN_CLOSED, COFFIN_OPEN, CAUSTIC_TRAP_HIDDEN, CAUSTIC_TRAP, TRAPDOOR_HIDDEN, PARALYSIS_TRAP_HIDDEN,
        PARALYSIS_TRAP, PARALYSIS_VENT_HIDDEN, PARALYSIS_VENT, CONFUSION_TRAP_HIDDEN, CONFUSION_TRAP,
        FIRE_TRAP_HIDDEN, FIRE_TRAP, FLOOD_TRAP_HIDDEN, FLOOD_TRAP, NET_TRAP_HIDDEN, NET_TRAP,
        ALARM_TRAP_HIDDEN, ALARM_TRAP, CAUSTIC_VENT_HIDDEN, CAUSTIC_VENT_DORMANT, CAUSTIC_VENT,
        METHANE_VENT_HIDDEN, METHANE_VENT_DORMANT, METHANE_VENT, STEAM_VENT, PRESSURE_PLATE,
        PRESSURE_PLATE_DEPRESSED_TILE, MAGIC_GLYPH, MAGIC_GLYPH_GLOWING, CAUSTIC_DEWAR, CONFUSION_DEWAR,
        PARALYSIS_DEWAR, METHANE_DEWAR, ALGAE_WELL, ITEM_LIFT_TRIGGER_FLOOR, COMMUTATION_ALTAR,
        COMMUTATION_ALTAR_SCORCHED, RESURRECTION_ALTAR, RESURRECTION_ALTAR_SCORCHED, SACRIFICE_ALTAR_DORMANT,
        SACRIFICE_ALTAR, SACRIFICIAL_PIT, SACRIFICE_CAGE_DORMANT, DEMONIC_STATUE, STATUE_CONNECTING,
        STATUE_CONNECTING_DORMANT, CRACKING_WALL_DORMANT, CRACKING_WALL, CRYSTAL_GLOBE_DARK,
        CRYSTAL_GLOBE_LIT, TURRET_LEVER, MONSTER_WALL_CONNECTING_DORMANT, BRAZIER, MUD_FLOOR, MUD_WALL,
        ANIMAL_SKIN_DOORWAY, GREEN_CRYSTAL,
    };
    // The list is written out because a tile row does not say which layer it belongs to. Tiles of
    // the liquid, gas and surface layers are not held to this, and a new dungeon tile has to be
    // added by hand.
    for (TileTypeIndex t : dungeonLayerTiles) {
        SCOPED_TRACE(namedRows[t].name);
        EXPECT_NE(tile(t).displayChar, 0);
        // A glyph needs a colour to be drawn in, so the foreground must be set. The background is
        // not asked for here.
        EXPECT_NE(tile(t).foreColor, nullptr);
    }
}

TEST(MapTileCatalog, GlyphsAreCodesTheConsoleCanDraw) {
    // Codes 0-255 are font slots; larger code points must be among those the
    // console maps to glyphs.
    const uint16_t mapped[] = {0x2237, 0x25C7, 0x22CF, 0x2648, 0x2640, 0x266A, 0x2191, 0x25CF, 0x26B2,
                               0x26AA, 0x29F2, 0x29F3, 0x2193, 0x2190, 0x2192, 0x2206, 0x2207, 0x03A9,
                               0x03B8, 0x03BB, 0x03DF, 0x29EB, 0x2A2F};
    // Two of the larger codes can be followed from the rows above: the chasm's 8759 is 0x2237 and
    // the billowing flames' 8911 is 0x22CF, both in the list. A tile with a new code point needs
    // an entry in the list and in the console's mapping.
    for (const NamedRow &row : namedRows) {
        const uint16_t glyph = tile(row.tile).displayChar;
        if (glyph <= 255) {
            continue;
        }
        SCOPED_TRACE(row.name);
        // find returns the end of the list when the glyph is not in it, so anything but the end
        // means the console knows the code.
        EXPECT_NE(std::find(std::begin(mapped), std::end(mapped), glyph), std::end(mapped));
    }
}

// Checks that the fields of a row agree with each other: a flag that announces behaviour must come
// with the values that carry it out, and the values must come with something that sets them off.
TEST(MapTileCatalog, WhatBurnsCanCatchFireAndWhatPromotesChangesSomething) {
    for (const NamedRow &row : namedRows) {
        SCOPED_TRACE(row.name);
        const TileType &t = tile(row.tile);
        // A flammable tile needs both a chance above zero and something to burn into: DOOR has 50
        // and 107. The reverse is not asked, and LOCKED_DOOR holds the same two numbers without
        // T_FLAMMABLE.
        if (t.flags & T_FLAMMABLE) {
            EXPECT_GT(t.chanceToIgnite, 0);
            EXPECT_NE(t.fireType, DF_NONE);
        }
        if (t.flags & T_TRAP_TRIGGER) {
            // A plate that neither spawns anything nor powers a machine would do nothing.
            EXPECT_TRUE(t.fireType != DF_NONE || (t.mechFlags & TM_WIRED));
        }
        // The flags that can start a promotion without any chance roll. TM_WIRED is among them
        // because a wired tile is promoted when its machine fires. A new trigger flag has to be
        // added here, or the last check below would fail for tiles that rely on it.
        const uint32_t promotionTriggers = TM_PROMOTES_WITH_KEY | TM_PROMOTES_WITHOUT_KEY | TM_PROMOTES_ON_STEP
            | TM_PROMOTES_ON_ITEM_LIFT | TM_PROMOTES_ON_PLAYER_ENTRY | TM_PROMOTES_ON_SACRIFICE_ENTRY
            | TM_PROMOTES_ON_ELECTRICITY | TM_WIRED;
        // From cause to effect: a tile that can promote must make a feature, vanish, or be wired
        // to a machine. GRASS has no chance and no trigger, so this check passes over it.
        if (t.promoteChance != 0 || (t.mechFlags & promotionTriggers)) {
            EXPECT_TRUE(t.promoteType != DF_NONE || (t.mechFlags & (TM_VANISHES_ON_PROMOTION | TM_WIRED)));
        }
        // From effect to cause, the other way round. TM_EXPLOSIVE_PROMOTE is exempt because such a
        // gas uses its promotion feature when a dense cloud burns, so it needs neither a chance
        // nor a trigger.
        if (t.promoteType != DF_NONE && !(t.mechFlags & TM_EXPLOSIVE_PROMOTE)) {
            // Something must make it promote.
            EXPECT_TRUE(t.promoteChance != 0 || (t.mechFlags & promotionTriggers));
        }
    }
}

// Gas is seen only as a tint: a blank glyph, no foreground and a background colour that must be
// present, since nothing else would show it.
TEST(MapTileCatalog, GasesAreCloudsThatCreaturesStandIn) {
    for (TileTypeIndex gasTile : {CAUSTIC_GAS, CONFUSION_GAS, PUTRESCENCE_GAS, PUTRID_SMOKE, PARALYTIC_GAS,
                                  METHANE_GAS, STEAM, DARKNESS_CLOUD, HEALING_SPORES}) {
        SCOPED_TRACE(namedRows[gasTile].name);
        const TileType &t = tile(gasTile);
        // The blank is code 32, not 0; a space is still a glyph.
        EXPECT_EQ(t.displayChar, ' ');
        EXPECT_EQ(t.foreColor, nullptr);
        EXPECT_NE(t.backColor, nullptr);
        EXPECT_TRUE(t.mechFlags & TM_STAND_IN);
        // A creature has to be able to enter the cloud for the gas to act on it.
        EXPECT_FALSE(t.flags & T_BLOCKS_MOVEMENT);
    }
    // Explosive gas keeps its fire feature for a lone wisp and its promotion
    // for a dense cloud.
    EXPECT_TRUE(tile(METHANE_GAS).mechFlags & TM_EXPLOSIVE_PROMOTE);
    EXPECT_NE(tile(METHANE_GAS).fireType, DF_NONE);
    // Methane needs both features because they serve different densities; with either at DF_NONE,
    // one of the two cases would burn into nothing.
    EXPECT_NE(tile(METHANE_GAS).promoteType, DF_NONE);
}

// When a tile promotes or burns into another tile of the same layer, the
// feature only lands if the old tile vanishes first or the new one does not
// rank below it (a larger drawPriority number).
struct Succession {
    // The tile present before the change. Its rank and its TM_VANISHES_ON_PROMOTION bit decide
    // whether the change can happen.
    TileTypeIndex from;
    // The tile the feature tries to put there. Only its rank matters to the check.
    TileTypeIndex to;
};

TEST(MapTileCatalog, PromotionsCanReplaceTheTileTheyComeFrom) {
    // The pairs are written by hand, not read from the feature catalog, so a new promotion or burn
    // within one layer needs its own entry. Some tiles appear more than once because they can turn
    // into different things: DEEP_WATER may freeze into DEEP_ICE or bloom with algae.
    const Succession chains[] = {
        {DOOR, OPEN_DOOR}, {OPEN_DOOR, DOOR}, {LOCKED_DOOR, OPEN_IRON_DOOR}, {PORTCULLIS, PORTCULLIS_SITE},
        {PORTCULLIS_SITE, PORTCULLIS}, {FALLING_TORCH_DORMANT, FALLEN_TORCH},
        {HAUNTED_TORCH_DORMANT, HAUNTED_TORCH_KINDLING}, {HAUNTED_TORCH_KINDLING, HAUNTED_TORCH},
        {LEVER, LEVER_PULLED}, {HIDDEN_LEVER_WALL_DORMANT, HIDDEN_LEVER_WALL}, {STATUE_DORMANT, STATUE_CRACKING},
        {TURRET_WALL_DORMANT, WALL}, {DARKENING_FLOOR_DORMANT, DARKENING_FLOOR}, {DARKENING_FLOOR, DARK_FLOOR},
        {ALTAR_KEYHOLE, ALTAR}, {ALTAR_CAGE_OPEN, ALTAR_CAGE_CLOSED}, {ALTAR_CAGE_CLOSED, ALTAR_CAGE_OPEN},
        {ALTAR_SWITCH, ALTAR}, {ALTAR_SWITCH_RETRACTING, FLOOR_ALT}, {ALTAR_CAGE_RETRACTABLE, ALTAR},
        {MONSTER_CAGE_LOCKED, MONSTER_CAGE_OPEN}, {COFFIN_CLOSED, COFFIN_OPEN},
        {PARALYSIS_VENT_HIDDEN, PARALYSIS_VENT}, {CAUSTIC_VENT_HIDDEN, CAUSTIC_VENT},
        {CAUSTIC_VENT_DORMANT, CAUSTIC_VENT}, {METHANE_VENT_HIDDEN, METHANE_VENT},
        {METHANE_VENT_DORMANT, METHANE_VENT}, {PRESSURE_PLATE, PRESSURE_PLATE_DEPRESSED_TILE},
        {MAGIC_GLYPH, MAGIC_GLYPH_GLOWING}, {MAGIC_GLYPH_GLOWING, MAGIC_GLYPH},
        {CRUMBLING_GROUND_DORMANT, CRUMBLING_GROUND}, {CRUMBLING_GROUND, CHASM}, {LAVA, LAVA_RETRACTABLE},
        {LAVA_RETRACTABLE, COOLING_LAVA}, {BRIMSTONE_ACTIVE, BRIMSTONE_INERT}, {BRIMSTONE_INERT, BRIMSTONE_ACTIVE},
        {ROPE_BRIDGE, CHASM}, {ROPE_BRIDGE, ROPE_BRIDGE_FALLING}, {ROPE_BRIDGE_FALLING, CHASM},
        {FLOOD_WATER_DORMANT, FLOOD_WATER_SPREADING}, {FLOOD_WATER_SPREADING, SHALLOW_WATER},
        {BOG_DORMANT, BOG}, {BOG, SHALLOW_WATER}, {DEEP_WATER, DEEP_ICE}, {DEEP_WATER, ALGAE_WATER_BLOOMING},
        {DEEP_ICE, DEEP_ICE_MELTING}, {DEEP_ICE, DEEP_WATER}, {DEEP_ICE_MELTING, DEEP_WATER},
        {SHALLOW_WATER, SHALLOW_ICE}, {SHALLOW_ICE, SHALLOW_ICE_MELTING}, {SHALLOW_ICE_MELTING, SHALLOW_WATER},
        {ALGAE_WATER_BLOOMING, ALGAE_WATER_FADING}, {HOLE, HOLE_EDGE}, {HOLE_EDGE, HOLE},
        {HOLE_GLOWING, HOLE_EDGE}, {SLOSHING_WATER, DRAINING_WATER}, {DRAINING_WATER, SLOSHING_WATER},
        {EMBERS, ASHES}, {BILLOWING_FLAMES, EMBERS}, {GRASS, BILLOWING_FLAMES}, {RED_BLOOD, BILLOWING_FLAMES},
        {SPIDERWEB, BILLOWING_FLAMES}, {FOLIAGE, TRAMPLED_FOLIAGE}, {TRAMPLED_FOLIAGE, FOLIAGE},
        {DEAD_FOLIAGE, DEAD_GRASS}, {FUNGUS_FOREST, TRAMPLED_FUNGUS_FOREST},
        {TRAMPLED_FUNGUS_FOREST, FUNGUS_FOREST}, {GREEN_CRYSTAL, GREEN_CRYSTAL_DISSOLVING},
        {COMMUTATION_ALTAR, COMMUTATION_ALTAR_SCORCHED}, {GLOWING_PIPES, CHARRED_PIPES},
        {RESURRECTION_ALTAR, RESURRECTION_ALTAR_SCORCHED}, {SACRIFICE_ALTAR_DORMANT, SACRIFICE_ALTAR},
        {SACRIFICE_ALTAR, SACRIFICIAL_PIT}, {SACRIFICE_CAGE_DORMANT, ALTAR_CAGE_RETRACTABLE},
        {MACHINE_CHASM, EXTENDING_BRIDGE}, {MACHINE_CHASM, STONE_BRIDGE}, {EXTENDING_BRIDGE, STONE_BRIDGE},
        {CRACKING_WALL_DORMANT, CRACKING_WALL}, {CRYSTAL_GLOBE_DARK, CRYSTAL_GLOBE_LIT}, {TURRET_LEVER, WALL},
        {TUNNEL_MARKER_DORMANT, GRANITE_DISSOLVING_DORMANT}, {CHASM_EDGE, STONE_BRIDGE}, {FLOOR, TRIGGER_FLOOR},
    };
    for (const Succession &step : chains) {
        // The first name is wrapped in std::string because two plain C strings cannot be joined
        // with +.
        SCOPED_TRACE(std::string(namedRows[step.from].name) + " -> " + namedRows[step.to].name);
        const TileType &from = tile(step.from);
        // Either half is enough. DEEP_WATER at 40 gives way to DEEP_ICE at 35 by rank alone. The
        // way back, 35 to 40, fails on rank and works only because the ice vanishes first. Equal
        // ranks pass, as with FLOOR and TRIGGER_FLOOR, both 95.
        EXPECT_TRUE((from.mechFlags & TM_VANISHES_ON_PROMOTION) || from.drawPriority >= tile(step.to).drawPriority);
    }
}

// Rank cannot help these tiles, because it is only weighed between tiles of the same layer. What
// they spawn lands elsewhere in the cell, so the flag is the one thing that removes the old tile.
TEST(MapTileCatalog, TilesThatTurnIntoAnotherLayerVanishFirst) {
    // Their promotion or burning spawns into another layer (rubble, flames,
    // gas, a floor under a liquid tile); without vanishing they would stay.
    for (TileTypeIndex t : {STATUE_CRACKING, STATUE_SHATTER_DORMANT, STATUE_CONNECTING_DORMANT,
                            MONSTER_WALL_DORMANT, MONSTER_WALL_CONNECTING_DORMANT, CRACKING_WALL, COOLING_LAVA,
                            GRANITE_DISSOLVING_DORMANT, GREEN_CRYSTAL, WOODEN_BARRICADE, COFFIN_CLOSED, CARPET,
                            DOOR, SECRET_DOOR, CAUSTIC_DEWAR, CONFUSION_DEWAR, PARALYSIS_DEWAR, METHANE_DEWAR,
                            SACRIFICE_ALTAR, ALTAR_SWITCH_RETRACTING, HOLE, HOLE_EDGE, BLINDING_LIGHT, RED_GLOW}) {
        SCOPED_TRACE(namedRows[t].name);
        // For DOOR this means the burnt door goes when the flames appear in the surface layer;
        // without the flag, the flames would burn out and leave a whole door behind.
        EXPECT_TRUE(tile(t).mechFlags & TM_VANISHES_ON_PROMOTION);
    }
}

TEST(MapTileCatalog, TheOrderOfPrioritiesBehindTheSpreadingRules) {
    // Grass overgrows blood, fire consumes both, and every floor ranks below
    // whatever is drawn over it.
    EXPECT_LT(tile(GRASS).drawPriority, tile(RED_BLOOD).drawPriority);
    // Together with the check above it this orders all three: flames at 10 rank over grass at 60,
    // and grass over blood, so fire ranks over blood too.
    EXPECT_LT(tile(BILLOWING_FLAMES).drawPriority, tile(GRASS).drawPriority);
    // An empty layer sits at the bottom of the scale. As the loop below allows no number above
    // 100, no tile can rank beneath emptiness and fail to show in a layer that holds nothing.
    EXPECT_EQ(tile(NOTHING).drawPriority, 100);
    for (const NamedRow &row : namedRows) {
        EXPECT_GE(tile(row.tile).drawPriority, 0) << row.name;
        EXPECT_LE(tile(row.tile).drawPriority, 100) << row.name;
    }
}

} // namespace
