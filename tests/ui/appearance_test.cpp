// What a map cell looks like: terrain layers by priority, memory, magic
// mapping, omniscience, legibility of distinct glyphs, the path highlight,
// hallucination, items, creatures and the stealth range.
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "ui/cell_appearance.h"
#include "ui/color.h"

namespace {

// Checks the glyph and colours worked out for single map cells, without drawing to a screen. Tests
// set up terrain, flags, items or creatures in the shared globals, call look, and compare the
// result with values computed from the colour tables. The starting map is undiscovered granite in
// full light with zero random values, so base colours come through unchanged. Looking is not free
// of side effects: a known cell out of view is stored in pmap as a memory and marked
// STABLE_MEMORY, and later looks draw that memory. Tests that change such a cell and want it
// worked out afresh must first drop the flag.
struct Appearance {
    uint16_t glyph;
    Color fore;
    Color back;
};

// Collects the three output values of getCellAppearance in one struct. The call may also write the
// cell's memory, so the order of looks within a test matters.
Appearance look(int16_t x, int16_t y) {
    Appearance a{};
    getCellAppearance(x, y, &a.glyph, &a.fore, &a.back);
    return a;
}

// The luminance-weighted distance that decides whether a glyph reads against its background.
double legibility(const Appearance &a) {
    // The differences are squared, so it does not matter which side is brighter. The weights add
    // up to 1: a gap of 30 in all three components gives 900, and one of 20 gives 400.
    double dr = a.fore.red - a.back.red;
    double dg = a.fore.green - a.back.green;
    double db = a.fore.blue - a.back.blue;
    return 0.2126 * dr * dr + 0.7152 * dg * dg + 0.0722 * db * db;
}

// Compares red, green and blue only; the other fields of Color are not checked.
void expectRGB(const Color &actual, int r, int g, int b, const std::string &what) {
    EXPECT_EQ(actual.red, r) << what;
    EXPECT_EQ(actual.green, g) << what;
    EXPECT_EQ(actual.blue, b) << what;
}

// A remembered component as drawn: memoryColor multiplies, then a quarter of
// the way toward memoryOverlay.
int tinted(int component, int multiplier, int overlay) {
    // Both divisions truncate, so the order of the steps has to stay as it is to match the drawn
    // values. For example, component 50 with multiplier 50 and overlay 10 gives (250 + 25 * 75) /
    // 100 = 21.
    return (overlay * 25 + (component * multiplier / 100) * 75) / 100;
}

class CellAppearanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        rogue = GameState{};
        rogue.depth = 1;
        // The path highlight test counts on this value: its expected colours are 20 percent yellow
        // and 80 percent floor.
        rogue.cursorPathIntensity = 20;
        updateColors();
        player = Creature{};
        player.info.displayChar = '@';
        player.info.foreColor = &white;
        player.loc = Pos{10, 10};
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                pmap[x][y] = MapCell{};
                pmap[x][y].layers[DUNGEON_LAYER] = GRANITE;
                setLight(x, y, 100);
                for (int k = 0; k < NUMBER_TERRAIN_RANDOM_VALUES; k++) {
                    terrainRandomValues[x][y][k] = 0;  // baked colours show their base values
                }
            }
        }
        seedRandomGenerator(2024);
    }

    void TearDown() override {
        rogue = GameState{};
        player = Creature{};
        // Tests hang items from their own stack here, so the pointer must not outlive them.
        floorItems = nullptr;
    }

    // Light works as a percentage of the base colour: 100 leaves it unchanged, and 15 turns a
    // component of 60 into 9.
    static void setLight(int16_t x, int16_t y, int16_t value) {
        for (int k = 0; k < 3; k++) {
            tmap[x][y].light[k] = value;
        }
    }

    // Replaces all the flags, so a stored memory is dropped along with STABLE_MEMORY. The liquid,
    // gas and surface layers and the gas volume are left as they were.
    static void floorAt(int16_t x, int16_t y, uint32_t flags) {
        pmap[x][y].layers[DUNGEON_LAYER] = FLOOR;
        pmap[x][y].flags = flags;
    }
};

TEST_F(CellAppearanceTest, UndiscoveredCellsAreBlankAndBlack) {
    // Different tiles are tried to show that the terrain beneath has no effect until the cell is
    // known.
    for (TileTypeIndex tile : {GRANITE, FLOOR, DOOR}) {
        pmap[5][5].layers[DUNGEON_LAYER] = tile;
        Appearance a = look(5, 5);
        EXPECT_EQ(a.glyph, ' ') << tile;
        expectRGB(a.fore, 0, 0, 0, "fore");
        expectRGB(a.back, 0, 0, 0, "back");
    }
}

TEST_F(CellAppearanceTest, OmniscienceShowsEverythingButUndiscoveredGranite) {
    rogue.playbackOmniscient = true;
    floorAt(5, 5, 0);
    EXPECT_EQ(look(5, 5).glyph, 183);
    Appearance granite = look(6, 6);
    EXPECT_EQ(granite.glyph, ' ');
    expectRGB(granite.back, 0, 0, 0, "undiscovered granite stays black");
    // The same granite gets its glyph once it is discovered, so it was the missing flag and not
    // the tile that kept it black.
    pmap[6][6].flags = DISCOVERED;
    EXPECT_EQ(look(6, 6).glyph, '#');
}

TEST_F(CellAppearanceTest, TopLayerGivesTheGlyphAndLayersBeneathFillTheColoursItLeavesUnset) {
    floorAt(5, 5, DISCOVERED | VISIBLE);
    pmap[5][5].layers[SURFACE_LAYER] = GRASS;  // a glyph and a fore colour, no back colour
    // The case needs a tile without a back colour; if grass had one, the floor's would have no gap
    // to fill.
    ASSERT_EQ(tileCatalog[GRASS].backColor, nullptr);
    Appearance a = look(5, 5);
    EXPECT_EQ(a.glyph, tileCatalog[GRASS].displayChar);
    expectRGB(a.fore, grassColor.red, grassColor.green, grassColor.blue, "fore from the grass");
    expectRGB(a.back, floorBackColor.red, floorBackColor.green, floorBackColor.blue, "back from the floor");
}

TEST_F(CellAppearanceTest, EqualPrioritiesLeaveTheGlyphToTheEarlierLayer) {
    // The tie is what is being tested, so it is checked first. The tiles then change places, and
    // the glyph changes with them, which shows that the layer order decides and not the tile.
    ASSERT_EQ(tileCatalog[DEEP_WATER].drawPriority, tileCatalog[CHASM].drawPriority);
    pmap[5][5].flags = DISCOVERED | VISIBLE;
    pmap[5][5].layers[DUNGEON_LAYER] = DEEP_WATER;
    pmap[5][5].layers[LIQUID_LAYER] = CHASM;
    EXPECT_EQ(look(5, 5).glyph, tileCatalog[DEEP_WATER].displayChar);
    pmap[5][5].layers[DUNGEON_LAYER] = CHASM;
    pmap[5][5].layers[LIQUID_LAYER] = DEEP_WATER;
    EXPECT_EQ(look(5, 5).glyph, tileCatalog[CHASM].displayChar);
}

TEST_F(CellAppearanceTest, GasNeverGivesTheGlyph) {
    floorAt(5, 5, DISCOVERED | VISIBLE);
    pmap[5][5].layers[GAS_LAYER] = CAUSTIC_GAS;
    pmap[5][5].volume = 20;
    EXPECT_EQ(look(5, 5).glyph, 183);
}

TEST_F(CellAppearanceTest, RememberedCellOutOfViewIsDrawnFromMemoryInMemoryColours) {
    floorAt(5, 5, DISCOVERED);
    Appearance first = look(5, 5);
    // The first look out of view stored the memory. It holds the plain colours, and the memory
    // tint is put on each time the cell is drawn; if the tinted result were stored instead, the
    // second look below would come out darker than the first.
    ASSERT_TRUE(pmap[5][5].flags & STABLE_MEMORY);
    const DisplayCell &memory = pmap[5][5].rememberedAppearance;
    EXPECT_EQ(memory.character, 183);
    EXPECT_EQ(first.glyph, 183);
    expectRGB(first.fore, tinted(memory.foreColorComponents[0], memoryColor.red, memoryOverlay.red),
              tinted(memory.foreColorComponents[1], memoryColor.green, memoryOverlay.green),
              tinted(memory.foreColorComponents[2], memoryColor.blue, memoryOverlay.blue), "fore");
    expectRGB(first.back, tinted(memory.backColorComponents[0], memoryColor.red, memoryOverlay.red),
              tinted(memory.backColorComponents[1], memoryColor.green, memoryOverlay.green),
              tinted(memory.backColorComponents[2], memoryColor.blue, memoryOverlay.blue), "back");

    // What changed out of sight is not seen: the memory is drawn.
    pmap[5][5].layers[SURFACE_LAYER] = GRASS;
    Appearance later = look(5, 5);
    EXPECT_EQ(later.glyph, 183);
    expectRGB(later.fore, first.fore.red, first.fore.green, first.fore.blue, "same fore");
    expectRGB(later.back, first.back.red, first.back.green, first.back.blue, "same back");
}

TEST_F(CellAppearanceTest, BrightMemoryKeepsTheGlyphUndimmed) {
    floorAt(5, 5, DISCOVERED);
    pmap[5][5].layers[DUNGEON_LAYER] = DOWN_STAIRS;
    // This flag exempts the glyph's colour from the memory tint, but not the background, so the
    // two are checked against different formulas.
    ASSERT_TRUE(tileCatalog[DOWN_STAIRS].mechFlags & TM_BRIGHT_MEMORY);
    Appearance a = look(5, 5);
    const DisplayCell &memory = pmap[5][5].rememberedAppearance;
    EXPECT_EQ(a.glyph, '>');
    expectRGB(a.fore, memory.foreColorComponents[0], memory.foreColorComponents[1],
              memory.foreColorComponents[2], "the glyph keeps its remembered colour");
    expectRGB(a.back, tinted(memory.backColorComponents[0], memoryColor.red, memoryOverlay.red),
              tinted(memory.backColorComponents[1], memoryColor.green, memoryOverlay.green),
              tinted(memory.backColorComponents[2], memoryColor.blue, memoryOverlay.blue), "the back is dimmed");
}

TEST_F(CellAppearanceTest, VisibleCellsAreNotTakenIntoMemory) {
    floorAt(5, 5, DISCOVERED | VISIBLE);
    look(5, 5);
    // Were the flag set here, the cell would be drawn from this early picture after leaving view,
    // even if it had changed in the meantime.
    EXPECT_FALSE(pmap[5][5].flags & STABLE_MEMORY);
}

TEST_F(CellAppearanceTest, MagicMappedCellShowsOnlyDungeonAndLiquidLayersInMagicMapColour) {
    floorAt(5, 5, MAGIC_MAPPED);
    pmap[5][5].layers[SURFACE_LAYER] = GRASS;
    Appearance a = look(5, 5);
    EXPECT_EQ(a.glyph, 183) << "the grass on the surface is not shown";
    const DisplayCell &memory = pmap[5][5].rememberedAppearance;
    // Magic mapping multiplies the stored colour and mixes in no overlay, unlike the ordinary
    // memory tint in tinted.
    expectRGB(a.fore, memory.foreColorComponents[0] * magicMapColor.red / 100,
              memory.foreColorComponents[1] * magicMapColor.green / 100,
              memory.foreColorComponents[2] * magicMapColor.blue / 100, "fore tinted by magicMapColor");
}

TEST_F(CellAppearanceTest, VisuallyDistinctGlyphsAreSeparatedFromTheirBackground) {
    ASSERT_TRUE(tileCatalog[DOOR].mechFlags & TM_VISUALLY_DISTINCT);
    ASSERT_FALSE(tileCatalog[FLOOR].mechFlags & TM_VISUALLY_DISTINCT);
    pmap[5][5].layers[DUNGEON_LAYER] = DOOR;
    pmap[5][5].flags = DISCOVERED | VISIBLE;
    floorAt(6, 5, DISCOVERED | VISIBLE);
    // At light 15 even a gap of 100 in all three components shrinks to 15, a legibility of 225. A
    // door that reaches 600 must therefore have had its glyph moved away from the background.
    setLight(5, 5, 15);
    setLight(6, 5, 15);
    Appearance door = look(5, 5);
    Appearance floor = look(6, 5);
    EXPECT_GE(legibility(door), 600.0) << "the dim door is made legible";
    EXPECT_LT(legibility(floor), 600.0) << "plain floor is left dim";
    expectRGB(door.back, doorBackColor.red * 15 / 100, doorBackColor.green * 15 / 100,
              doorBackColor.blue * 15 / 100, "only the glyph moves");
}

TEST_F(CellAppearanceTest, PathHighlightTintsYellowButSwapsOverADoor) {
    // The swap depends on this flag; the floor below lacks such treatment and gets the yellow
    // tint.
    ASSERT_TRUE(tileCatalog[LOCKED_DOOR].mechFlags & TM_INVERT_WHEN_HIGHLIGHTED);
    pmap[5][5].layers[DUNGEON_LAYER] = LOCKED_DOOR;
    pmap[5][5].flags = DISCOVERED | VISIBLE;
    Appearance plain = look(5, 5);
    expectRGB(plain.back, ironDoorBackColor.red, ironDoorBackColor.green, ironDoorBackColor.blue, "plain");
    pmap[5][5].flags |= IN_PATH;
    Appearance swapped = look(5, 5);
    expectRGB(swapped.back, ironDoorForeColor.red, ironDoorForeColor.green, ironDoorForeColor.blue,
              "the door's fore colour becomes its background");

    floorAt(6, 5, DISCOVERED | VISIBLE | IN_PATH);
    Appearance path = look(6, 5);
    auto towardYellow = [](int component, int yellowComponent) {
        // A component of 50 moves to (100 * 20 + 50 * 80) / 100 = 60 where yellow has 100, and
        // drops to 40 where it has 0.
        return (yellowComponent * 20 + component * 80) / 100;
    };
    expectRGB(path.back, towardYellow(floorBackColor.red, 100), towardYellow(floorBackColor.green, 100),
              towardYellow(floorBackColor.blue, 0), "floor back averaged 20 % toward yellow");
}

TEST_F(CellAppearanceTest, HallucinationVariesVisibleCellsButNotRememberedOnes) {
    player.status[STATUS_HALLUCINATING] = 300;
    floorAt(5, 5, DISCOVERED | VISIBLE);
    floorAt(6, 5, DISCOVERED);
    Appearance firstVisible = look(5, 5);
    Appearance firstRemembered = look(6, 5);
    // One random draw may happen to equal the first, so a single difference in 20 looks is enough
    // for the visible cell. The remembered one has to match in every look, since it is drawn from
    // the memory taken by the first.
    bool visibleVaried = false;
    for (int i = 0; i < 20; i++) {
        Appearance v = look(5, 5);
        Appearance r = look(6, 5);
        visibleVaried |= v.back.red != firstVisible.back.red || v.back.blue != firstVisible.back.blue
            || v.fore.red != firstVisible.fore.red || v.fore.green != firstVisible.fore.green;
        EXPECT_EQ(r.back.red, firstRemembered.back.red);
        EXPECT_EQ(r.fore.green, firstRemembered.fore.green);
    }
    EXPECT_TRUE(visibleVaried);
}

TEST_F(CellAppearanceTest, ThePlayerIsDrawnOnTheirCell) {
    floorAt(10, 10, DISCOVERED | VISIBLE | HAS_PLAYER);
    Appearance a = look(10, 10);
    EXPECT_EQ(a.glyph, '@');
    EXPECT_FALSE(pmap[10][10].flags & STABLE_MEMORY);
}

TEST_F(CellAppearanceTest, ItemsShowWhereTheyLieUnlessTheTerrainHidesThem) {
    Item head{};
    Item potion{};
    potion.displayChar = '!';
    potion.foreColor = &pink;
    potion.category = POTION;
    potion.kind = 3;
    potion.quantity = 1;
    potion.loc = Pos{5, 5};
    // The list begins with a head node that is not an item. The cell also needs HAS_ITEM, and the
    // item's loc must match it.
    head.next = &potion;
    floorItems = &head;

    floorAt(5, 5, DISCOVERED | VISIBLE | HAS_ITEM);
    EXPECT_EQ(look(5, 5).glyph, '!');

    pmap[5][5].flags = DISCOVERED | HAS_ITEM;  // out of view: remembered with the item
    EXPECT_EQ(look(5, 5).glyph, '!');
    // The category and kind are stored beside the picture, so the memory records what the item was
    // and not just its glyph.
    EXPECT_EQ(pmap[5][5].rememberedItemCategory, POTION);
    EXPECT_EQ(pmap[5][5].rememberedItemKind, 3);

    // Setting the flags anew also drops STABLE_MEMORY. Otherwise the look would return the
    // remembered potion and the water would not show.
    pmap[5][5].flags = DISCOVERED | HAS_ITEM;
    pmap[5][5].layers[LIQUID_LAYER] = DEEP_WATER;  // swept under: not seen out of view
    EXPECT_EQ(look(5, 5).glyph, tileCatalog[DEEP_WATER].displayChar);

    // The potion moves to the stairs, and its old cell is cleared so that nothing of the earlier
    // cases remains. Here the item stays hidden although the cell is in view.
    potion.loc = Pos{7, 5};
    pmap[5][5] = MapCell{};
    pmap[7][5].layers[DUNGEON_LAYER] = DOWN_STAIRS;  // T_BLOCKS_ITEMS
    pmap[7][5].flags = DISCOVERED | VISIBLE | HAS_ITEM;
    EXPECT_EQ(look(7, 5).glyph, '>');
}

// Out of sight a detected item shows its magic's polarity in its full
// colour, even where the cell was never seen; in sight, the item itself.
TEST_F(CellAppearanceTest, DetectedItemsShowTheirPolarityOutOfSight) {
    struct Case {
        uint16_t category;
        int16_t enchant;
        uint32_t flags;
        uint16_t glyph;
        int16_t red, green, blue;
    };
    // The cases cover a harmful item, a helpful one and the amulet, each with its own glyph and
    // colour. All share the display character '*', so the glyph found must come from the polarity.
    for (const Case &c : {Case{WEAPON, -2, ITEM_CURSED, 0x29F2, 100, 50, 60},
                          Case{CHARM, 1, ITEM_IDENTIFIED, 0x29F3, 60, 50, 100},
                          Case{AMULET, 0, ITEM_IDENTIFIED, 0x2640, 100, 100, 100}}) {
        Item head{};
        Item theItem{};
        theItem.category = c.category;
        theItem.enchant1 = c.enchant;
        theItem.flags = c.flags | ITEM_MAGIC_DETECTED;
        theItem.displayChar = '*';
        theItem.foreColor = &pink;
        theItem.quantity = 1;
        theItem.loc = Pos{5, 5};
        head.next = &theItem;
        floorItems = &head;
        // Clears the memory and flags left by the case before.
        pmap[5][5] = MapCell{};
        pmap[5][5].layers = {FLOOR, NOTHING, NOTHING, NOTHING};
        // The two flags sit in different places: ITEM_DETECTED on the cell and ITEM_MAGIC_DETECTED
        // on the item. DISCOVERED is left out to make this a cell never seen.
        pmap[5][5].flags = HAS_ITEM | ITEM_DETECTED;
        const Appearance out = look(5, 5);
        EXPECT_EQ(out.glyph, c.glyph) << itemCategoryName(c.category);
        expectRGB(out.fore, c.red, c.green, c.blue, itemCategoryName(c.category));
        floorAt(5, 5, DISCOVERED | VISIBLE | HAS_ITEM | ITEM_DETECTED);
        EXPECT_EQ(look(5, 5).glyph, '*') << "in sight, the item itself";
        // The items are local to the loop body, so the pointer is cleared before they go out of
        // scope.
        floorItems = nullptr;
    }
}

TEST_F(CellAppearanceTest, HallucinatedItemsTakeARandomGlyphInItemColour) {
    Item head{};
    Item potion{};
    potion.displayChar = '!';
    potion.foreColor = &pink;
    potion.loc = Pos{5, 5};
    head.next = &potion;
    floorItems = &head;
    player.status[STATUS_HALLUCINATING] = 10;
    rogue.colorEffectsDisabled = true;  // keeps the visible cell's colours steady
    floorAt(5, 5, DISCOVERED | VISIBLE | HAS_ITEM);
    // The glyphs allowed for a hallucinated item. The potion's own '!' is among them, so a look
    // that shows it is no failure; it is the colour that must differ from the potion's.
    const std::u16string glyphs = u"!\u266A;~\\*[\u2191\u26AA\u03DF";
    for (int i = 0; i < 30; i++) {
        Appearance a = look(5, 5);
        EXPECT_NE(glyphs.find(static_cast<char16_t>(a.glyph)), std::u16string::npos) << a.glyph;
        expectRGB(a.fore, itemColor.red, itemColor.green, itemColor.blue, "the item colour, not the potion's own");
    }
}

TEST_F(CellAppearanceTest, StealthRangeTintsCellsBeyondTwiceTheRange) {
    scentMap = allocGrid();
    fillGrid(scentMap, 0);
    rogue.displayStealthRangeMode = true;
    // The player stands at (10, 10). Twice the range is 6, so the cell 30 columns away is tinted
    // and the one next to the player is not.
    rogue.stealthRange = 3;
    rogue.scentTurnNumber = 100;
    floorAt(40, 10, DISCOVERED | VISIBLE | IN_FIELD_OF_VIEW);
    floorAt(11, 10, DISCOVERED | VISIBLE | IN_FIELD_OF_VIEW);
    Appearance far = look(40, 10);
    Appearance near = look(11, 10);
    // Freed before the checks, but after both looks, which need the grid. The pointer is cleared
    // so that later tests do not reach freed memory.
    freeGrid(scentMap);
    scentMap = nullptr;

    expectRGB(near.back, floorBackColor.red, floorBackColor.green, floorBackColor.blue, "within range");
    auto orangeTint = [](int component, int orangeComponent) {
        // Orange is mixed in at 12 percent and then another 12 percent of it is added. A component
        // of 50 with orange at 100 gives 56 + 12 = 68; with orange at 0 it drops to 44.
        return (orangeComponent * 12 + component * 88) / 100 + orangeComponent * 12 / 100;
    };
    expectRGB(far.back, orangeTint(floorBackColor.red, 100), orangeTint(floorBackColor.green, 50),
              orangeTint(floorBackColor.blue, 0), "beyond twice the range");
}

// A hunting monster on (5, 5), where the monster lookup finds it.
class CreatureAppearanceTest : public CellAppearanceTest {
protected:
    void SetUp() override {
        // Must run first: it resets the whole map and would wipe the floor and HAS_MONSTER set
        // below.
        CellAppearanceTest::SetUp();
        monsterHead = Creature{};
        monst = Creature{};
        monst.info.displayChar = 't';
        monst.info.foreColor = &green;
        monst.loc = Pos{5, 5};
        monst.creatureState = STATE_HUNTING;
        monsterHead.nextCreature = &monst;
        monsters = &monsterHead;
        // VISIBLE is left out, so the monster starts out of view; a test that wants it seen adds
        // the flag.
        floorAt(5, 5, DISCOVERED | HAS_MONSTER);
        ASSERT_EQ(monsterAtLoc(5, 5), &monst) << "the drawing finds monsters through monsterAtLoc";
    }
    void TearDown() override {
        // The list points at members of this fixture, so it is detached before they are destroyed.
        monsters = nullptr;
        CellAppearanceTest::TearDown();
    }
    Creature monsterHead;
    Creature monst;
};

TEST_F(CreatureAppearanceTest, ImmobileMonsterStaysDrawnOutOfViewMobileOneDoesNot) {
    EXPECT_NE(look(5, 5).glyph, 't');
    // The look above stored a memory without the monster. Unless it is dropped, the next look
    // would show that memory and the immobile flag would make no difference.
    pmap[5][5].flags &= ~STABLE_MEMORY;
    monst.info.flags |= BEHAVIOR_IMMOBILE;
    EXPECT_EQ(look(5, 5).glyph, 't');
}

TEST_F(CreatureAppearanceTest, InvisibleMonsterInGasShowsAsASilhouette) {
    monst.status[STATUS_INVISIBLE] = 10;
    pmap[5][5].flags |= VISIBLE;
    pmap[5][5].layers[GAS_LAYER] = CAUSTIC_GAS;
    // The gas needs a volume as well as a layer. Gas gives no glyph of its own, so the 't' can
    // only come from the monster.
    pmap[5][5].volume = 50;
    EXPECT_EQ(look(5, 5).glyph, 't') << "its outline shows in the gas";
}

} // namespace
