// Lighting on small drawn levels: the light catalog's rows, the miner's light
// and its radius by depth, what stays dark beyond it, glowing creatures seen
// from the dark, shadows cast by creatures, darkness and the stealth range,
// the light's draws from the game stream, and flares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/fixed_point.h"
#include "core/random.h"
#include "data/colors.h"
#include "data/horde_catalog.h"
#include "data/light_catalog.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/fov.h"
#include "dungeon/lighting.h"
#include "dungeon/vision.h"
#include "time/turns.h"
#include "vision_fixture.h"

namespace {

using visiontest::PictureLevelTest;

// A long room, the player at its west end.
const std::vector<std::string> longRoom = {
    "##########################################",
    "#........................................#",
    "#.@......................................#",
    "#........................................#",
    "##########################################",
};

// Adds the three signed channels of a cell so that one number tells lit from unlit. Darkness
// lights have negative colours, so zero surely means unlit only where none of them reaches.
int32_t lightSum(int16_t x, int16_t y) {
    return tmap[x][y].light[0] + tmap[x][y].light[1] + tmap[x][y].light[2];
}

// Gives the tests a player whose light suits a chosen depth. It works on the global rogue and on
// the depth colours, which outlive a single test, so TearDown() has to put them back.
class LightingTest : public PictureLevelTest {
protected:
    // The player's miner's light as it is on the depth.
    static void carryTheLightOf(int16_t depth) {
        // The order matters: the colours follow from the depth, and updateMinersLightRadius()
        // works from the radius stored in the line before it.
        rogue.depth = depth;
        updateColors();
        rogue.minersLightRadius = minersLightRadiusForDepth(depth);
        updateMinersLightRadius();
    }

    void TearDown() override {
        rogue.depth = 1;
        updateColors(); // the depth colours are program-wide
        // The override replaces the base fixture's own cleanup, so that has to be called by name.
        PictureLevelTest::TearDown();
    }
};

TEST(LightCatalog, EveryRowIsALightAndEveryNameOfOneIsARow) {
    EXPECT_EQ(lightCatalog[LIGHT_NONE].lightColor, nullptr) << "row 0 is no light";
    for (int row = 1; row < NUMBER_LIGHT_KINDS; row++) {
        const LightSource &light = lightCatalog[row];
        // Stops the test at a missing colour, since a row without one is not a light at all.
        ASSERT_NE(light.lightColor, nullptr) << "row " << row;
        EXPECT_LE(light.lightRadius.lower, light.lightRadius.upper) << "row " << row;
        EXPECT_EQ(light.lightRadius.clump, 1) << "row " << row;
        EXPECT_GE(light.radialFadeToPercent, 0) << "row " << row;
        EXPECT_LE(light.radialFadeToPercent, 100) << "row " << row;
        // The miner's light is left out because its reach does not come from the catalog:
        // updateMinersLightRadius() works it out and keeps it in rogue.minersLight.
        if (row != MINERS_LIGHT) {
            EXPECT_GT(light.lightRadius.lower, 0) << "row " << row << " reaches somewhere";
        }
    }
    // The darkness lights take light away; the miner's light is the player's.
    for (LightKind dark : {DARKNESS_PATCH_LIGHT, DARKNESS_CLOUD_LIGHT}) {
        const Color &color = *lightCatalog[dark].lightColor;
        // The sum must be below zero, so that painting such a light lowers what other lights have
        // given a cell.
        EXPECT_LT(color.red + color.green + color.blue, 0) << dark;
    }
    EXPECT_EQ(lightCatalog[MINERS_LIGHT].lightColor, &minersLightColor);
    EXPECT_TRUE(lightCatalog[MINERS_LIGHT].passThroughCreatures);
    EXPECT_EQ(lightCatalog[MINERS_LIGHT].radialFadeToPercent, 35);

    for (int tile = 0; tile < NUMBER_TILETYPES; tile++) {
        // These fields are row numbers in lightCatalog, so they have to lie between 0 and
        // NUMBER_LIGHT_KINDS - 1; 0 is allowed and means no light. The same holds for the monsters
        // and mutations below.
        EXPECT_GE(tileCatalog[tile].glowLight, 0) << tileCatalog[tile].description;
        EXPECT_LT(tileCatalog[tile].glowLight, NUMBER_LIGHT_KINDS) << tileCatalog[tile].description;
    }
    for (int kind = 0; kind < NUMBER_MONSTER_KINDS; kind++) {
        EXPECT_GE(monsterCatalog[kind].intrinsicLightType, 0) << monsterCatalog[kind].monsterName;
        EXPECT_LT(monsterCatalog[kind].intrinsicLightType, NUMBER_LIGHT_KINDS) << monsterCatalog[kind].monsterName;
    }
    for (int mutation = 0; mutation < NUMBER_MUTATIONS; mutation++) {
        EXPECT_GE(mutationCatalog[mutation].lightType, 0) << mutationCatalog[mutation].title;
        EXPECT_LT(mutationCatalog[mutation].lightType, NUMBER_LIGHT_KINDS) << mutationCatalog[mutation].title;
    }
}

TEST_F(LightingTest, TheMinersLightRadiusShrinksWithDepth) {
    // With no light ring and no darkness, the radius (hundredths of a cell)
    // is the depth's radius times 100, whole, and the light fades to 5 %.
    int16_t previous = INT16_MAX;
    for (int16_t depth = 1; depth <= DEEPEST_LEVEL; depth++) {
        carryTheLightOf(depth);
        // Multiplying by 100 before the shift keeps two decimals of the fixed-point radius: 68.55
        // cells become 6854 hundredths, where shifting first would give 6800.
        const int16_t expected = static_cast<int16_t>((100 * minersLightRadiusForDepth(depth)) >> FP_BASE);
        EXPECT_EQ(rogue.minersLight.lightRadius.lower, expected) << "depth " << depth;
        EXPECT_EQ(rogue.minersLight.lightRadius.upper, expected) << "depth " << depth;
        EXPECT_EQ(rogue.minersLight.radialFadeToPercent, 5) << "depth " << depth;
        // previous starts at INT16_MAX, so the first depth passes and each later one must be
        // strictly smaller than the one before.
        EXPECT_LT(expected, previous) << "depth " << depth << " is darker than the one above";
        previous = expected;
    }
    carryTheLightOf(1);
    EXPECT_EQ(rogue.minersLight.lightRadius.upper, 6854) << "68.55 cells at the first depth";
}

TEST_F(LightingTest, LightRingsDarknessAndWaterChangeTheMinersLight) {
    carryTheLightOf(3);
    const int16_t plain = rogue.minersLight.lightRadius.upper;

    // A negative multiplier divides where a positive one multiplies: -1 gives half the radius,
    // while 3 below gives three times the radius and a fade of 3 * 5 = 15 percent.
    rogue.lightMultiplier = -1; // a cursed ring of light
    updateMinersLightRadius();
    const int16_t halved = static_cast<int16_t>(((100 * rogue.minersLightRadius) / 2) >> FP_BASE);
    EXPECT_EQ(rogue.minersLight.lightRadius.upper, halved);
    EXPECT_EQ(rogue.minersLight.radialFadeToPercent, 0) << "fades to nothing at its edge";

    rogue.lightMultiplier = 3;
    updateMinersLightRadius();
    EXPECT_EQ(rogue.minersLight.lightRadius.upper, static_cast<int16_t>((300 * rogue.minersLightRadius) >> FP_BASE));
    EXPECT_EQ(rogue.minersLight.radialFadeToPercent, 15);
    // Back to the plain light, so that the darkness below is measured on its own.
    rogue.lightMultiplier = 1;

    // Darkness just begun leaves a twentieth of the light; it grows back as it wears off.
    player.status[STATUS_DARKENED] = player.maxStatus[STATUS_DARKENED] = 100;
    updateMinersLightRadius();
    // Both factors are fixed-point, so the product carries the scale twice. The shift here removes
    // one of them, and the shift in the check below turns the rest into whole hundredths.
    const FixedPoint darkest = ((100 * rogue.minersLightRadius) * (FP_ONE / 20)) >> FP_BASE;
    EXPECT_EQ(rogue.minersLight.lightRadius.upper, static_cast<int16_t>(darkest >> FP_BASE));
    // Half the darkness has worn off, 50 of 100. The test only asks for a radius between the
    // darkest and the plain one, so the shape of the recovery is left open.
    player.status[STATUS_DARKENED] = 50;
    updateMinersLightRadius();
    const int16_t halfWay = rogue.minersLight.lightRadius.upper;
    EXPECT_GT(halfWay, static_cast<int16_t>(darkest >> FP_BASE));
    EXPECT_LT(halfWay, plain);
    // The darkness has to be gone before the water is tried, or the two reductions would be mixed
    // in one radius.
    player.status[STATUS_DARKENED] = player.maxStatus[STATUS_DARKENED] = 0;

    rogue.inWater = true;
    updateMinersLightRadius();
    EXPECT_EQ(rogue.minersLight.lightRadius.upper, halved) << "under water, half";
    rogue.inWater = false;
}

TEST_F(LightingTest, ARoomWithoutLightIsDarkBeyondTheMinersLight) {
    loadPicture(longRoom);
    carryTheLightOf(20); // some five cells of light
    updateVision(false);
    // The radius is in hundredths of a cell, so this gives the whole cells reached, rounded down.
    const int16_t reach = static_cast<int16_t>(rogue.minersLight.lightRadius.upper / 100);
    // The reach must cover the cell two steps away that is checked as lit, and it must end well
    // inside the room so that there are dark cells left to check.
    ASSERT_GE(reach, 3);
    ASSERT_LT(reach, 20);
    for (int16_t x = 3; x <= 40; x++) {
        // Each of these cells is in the line of sight, so a cell that is not visible further down
        // can only be dark, not hidden.
        ASSERT_TRUE(pmap[x][2].flags & IN_FIELD_OF_VIEW) << x << ": the whole room is in sight";
    }
    EXPECT_TRUE(pmap[player.loc.x + 2][2].flags & VISIBLE) << "near the player the light shows";
    // Starts one cell past the reach: with the player at x = 2 and a reach of 5, that is x = 8.
    for (int16_t x = static_cast<int16_t>(player.loc.x + reach + 1); x <= 40; x++) {
        EXPECT_FALSE(pmap[x][2].flags & VISIBLE) << x << ": beyond the light it is dark";
        EXPECT_EQ(lightSum(x, 2), 0) << x;
        EXPECT_FALSE(pmap[x][2].flags & DISCOVERED) << x << ": a dark cell is not discovered";
    }
}

TEST_F(LightingTest, AGlowingCreatureLightsItsSurroundingsAndIsSeenFromTheDark) {
    loadPicture(longRoom);
    carryTheLightOf(20);
    // The monster is 28 cells from the player, far outside the miner's light, so only a light of
    // its own can show it.
    Creature *wisp = addMonster(30, 2, 100);
    updateVision(false);
    EXPECT_FALSE(pmap[30][2].flags & VISIBLE);
    EXPECT_FALSE(canSeeMonster(wisp)) << "unlit, it is not seen";

    // Changing the light takes effect only at the next updateVision(), which paints the lights
    // again.
    wisp->info.intrinsicLightType = WISP_LIGHT;
    updateVision(false);
    EXPECT_TRUE(pmap[30][2].flags & VISIBLE);
    EXPECT_TRUE(canSeeMonster(wisp)) << "its own light shows it";
    for (int16_t dx = -2; dx <= 2; dx++) {
        EXPECT_TRUE(pmap[30 + dx][2].flags & VISIBLE) << dx << ": and what is around it";
    }
    EXPECT_FALSE(pmap[30][2].flags & IN_SHADOW) << "it takes the shadow away";
    EXPECT_EQ(displayDetail[30][2], DV_LIT);
    // x = 15 is 13 cells from the player and 15 from the wisp, so it gets no special mark.
    EXPECT_EQ(displayDetail[15][2], 0) << "far from any light but the player's: plain";
}

TEST_F(LightingTest, ACreatureCastsAShadowUnlessTheLightPassesThrough) {
    loadPicture(longRoom);
    carryTheLightOf(20);
    // A torch's light (stopped by creatures) from (10, 2), a monster at (12, 2).
    const LightSource &torch = lightCatalog[TORCH_LIGHT];
    ASSERT_FALSE(torch.passThroughCreatures);
    updateVision(false); // the torch's light keeps to walls the player can see the face of
    // Clears what the vision pass painted, so that the sums below hold the torch's light and
    // nothing else.
    std::memset(tmap, 0, sizeof(tmap));
    paintLight(&torch, 10, 2, false, false);
    const int32_t litBehind = lightSum(14, 2);
    // With no monster in the way the cell must be lit; otherwise the zero found later would not
    // prove a shadow.
    ASSERT_GT(litBehind, 0);

    addMonster(12, 2, 100);
    std::memset(tmap, 0, sizeof(tmap));
    paintLight(&torch, 10, 2, false, false);
    EXPECT_GT(lightSum(12, 2), 0) << "the monster itself is lit";
    EXPECT_EQ(lightSum(14, 2), 0) << "the cell behind it is in its shadow";

    // A copy is changed, since torch refers to the shared catalog row. The monster is still at
    // (12, 2), so the flag is the only difference from the shadowed case.
    LightSource passing = torch;
    passing.passThroughCreatures = true;
    std::memset(tmap, 0, sizeof(tmap));
    paintLight(&passing, 10, 2, false, false);
    EXPECT_GT(lightSum(14, 2), 0) << "a light that passes through creatures casts no shadow";
}

TEST_F(LightingTest, ALightOfTenAndAHalfCellsReachesTenColumns) {
    loadPicture(longRoom);
    const Color flat = {100, 100, 100, 0, 0, 0, 0, false};
    // The radius of 1050 means 10.5 cells. Columns 10 and 30 are ten cells away and still get
    // light, about 100 - 95 = 5 percent; columns 9 and 31 are eleven away and get none.
    const LightSource lamp = {.lightColor = &flat, .lightRadius = {1050, 1050, 1},
                              .radialFadeToPercent = 0, .passThroughCreatures = true};
    std::memset(tmap, 0, sizeof(tmap));
    paintLight(&lamp, 20, 2, false, false);
    EXPECT_GT(lightSum(10, 2), 0);
    EXPECT_GT(lightSum(30, 2), 0);
    EXPECT_EQ(lightSum(9, 2), 0);
    EXPECT_EQ(lightSum(31, 2), 0);
    EXPECT_EQ(tmap[20][2].light[0], 100) << "full strength at its own cell";
    // Five cells away the strength is 100 - 47 = 53, two cells away 100 - 19 = 81.
    EXPECT_LT(tmap[25][2].light[0], tmap[22][2].light[0]) << "weaker with distance";
}

TEST_F(LightingTest, EveryLitCellHasTheStrengthOfItsDistanceExactly) {
    // strength = 100 - (100 - fade) * distance / radius, truncated, and each
    // component that share of the light's: worked out here the long way, for
    // narrow lights (whose square holds more cells than distances), lights
    // wider than the map, odd radii and every kind of fade.
    loadPicture(longRoom);
    // The negative component checks the rounding too: integer division goes towards zero, so -37
    // at 65 percent is -24.05 and becomes -24.
    const Color mixed = {100, -37, 61, 0, 0, 0, 0, false};
    struct Case {
        int16_t radius; // hundredths of a cell
        int16_t fadeTo;
    };
    // The last radius is 300 cells, far beyond the map, and the fade of 100 keeps the full
    // strength at any distance.
    const Case cases[] = {{150, 0}, {217, 35}, {300, 50}, {999, 0}, {1050, 25}, {3333, 65}, {7900, 100}, {30000, 35}};
    for (const Case &c : cases) {
        const LightSource lamp = {.lightColor = &mixed, .lightRadius = {c.radius, c.radius, 1},
                                  .radialFadeToPercent = c.fadeTo, .passThroughCreatures = true};
        std::memset(tmap, 0, sizeof(tmap));
        const int16_t x0 = 20;
        const int16_t y0 = 2;
        paintLight(&lamp, x0, y0, false, false);
        // Multiplying before dividing keeps the fraction: 217 becomes 2.17 cells in fixed-point,
        // not 2.
        const FixedPoint radius = FixedPoint{c.radius} * FP_ONE / 100;
        int8_t seen[MAP_WIDTH][MAP_HEIGHT] = {};
        // The expected cells come from the same field of view that a light has. Creatures do not
        // block it, in keeping with passThroughCreatures on the lamp.
        getFOVMask(seen, x0, y0, radius, T_BLOCKS_VISION, 0, true);
        // The light's own cell is marked by hand, since it has to count as lit at full strength.
        seen[x0][y0] = 1;
        int litCells = 0;
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                const int32_t squared = (x - x0) * (x - x0) + (y - y0) * (y - y0);
                const FixedPoint distance = fp_sqrt(static_cast<uint32_t>(squared * FP_ONE));
                // Distance and radius have the same scale, so it cancels and the quotient is a
                // plain number. For radius 1050, fade 25 and distance 5 it is 75 * 5 / 10.5 =
                // 35.7, cut to 35; the strength is 65 and the components are 65, -24 and 39. The
                // light's own cell is set to 100 directly.
                const int32_t strength =
                    squared == 0 ? 100 : static_cast<int32_t>(100 - (100 - c.fadeTo) * distance / radius);
                const int32_t components[3] = {100, -37, 61};
                for (int k = 0; k < 3; k++) {
                    // Cells out of the light's sight are compared too and must be exactly 0, so
                    // light that leaks through a wall is caught.
                    EXPECT_EQ(tmap[x][y].light[k], seen[x][y] ? components[k] * strength / 100 : 0)
                        << "radius " << c.radius << " fade " << c.fadeTo << " at " << x << "," << y << " component " << k;
                }
                litCells += seen[x][y];
            }
        }
        EXPECT_GT(litCells, 0) << "radius " << c.radius;
    }
}

// A glow's field of view is kept from pass to pass while nothing it reads
// changes; a door opening in its reach must let the light through at once,
// exactly as on a level where the door was always open.
TEST_F(LightingTest, ADoorOpenedBesideAGlowLetsItsLightThroughAtTheNextPass) {
    const std::vector<std::string> lavaBehindADoor = {
        "###########",
        "#@...#....#",
        "#....+....#",
        "#...##....#",
        "###########",
    };
    // Without a glow from the lava, both passes would be dark and the comparison would hold for no
    // reason.
    ASSERT_GT(tileCatalog[LAVA].glowLight, 0);
    carryTheLightOf(20);
    // The light of both passes: the door open from the start, or opened
    // between them.
    auto lightAfterSecondPass = [&](bool openedBetween) {
        loadPicture(lavaBehindADoor);
        pmap[4][2].layers[LIQUID_LAYER] = LAVA;
        pmap[5][2].layers[DUNGEON_LAYER] = openedBetween ? DOOR : OPEN_DOOR;
        // Lights draw their flicker from the game stream, so both runs enter each pass with the
        // same seed. The second seeding is needed because the first pass may use a different
        // number of draws with the door shut than with it open.
        seedRandomGenerator(11);
        updateVision(false);
        if (openedBetween) {
            EXPECT_EQ(lightSum(6, 2), 0) << "the shut door keeps the light in";
        }
        // For the run with the open door this writes the tile that is already there, so both runs
        // go through the same steps.
        pmap[5][2].layers[DUNGEON_LAYER] = OPEN_DOOR;
        seedRandomGenerator(12);
        updateVision(false);
        std::vector<int32_t> light;
        for (int16_t x = 0; x < 11; x++) {
            for (int16_t y = 0; y < 5; y++) {
                light.push_back(lightSum(x, y));
            }
        }
        return light;
    };
    const std::vector<int32_t> alwaysOpen = lightAfterSecondPass(false);
    // This run has to come last: the final check reads the light that is still in tmap, which must
    // be that of the door opened between the passes.
    const std::vector<int32_t> openedNow = lightAfterSecondPass(true);
    EXPECT_EQ(openedNow, alwaysOpen);
    EXPECT_GT(lightSum(6, 2), 0) << "the lava lights the far side of the door";
}

TEST_F(LightingTest, ALightDrawsItsFlickerFromTheGameStreamSharedPartFirst) {
    loadPicture(longRoom);
    const Color flicker = {50, 40, 30, 20, 15, 10, 25, false};
    const LightSource lamp = {.lightColor = &flicker, .lightRadius = {300, 500, 1},
                              .radialFadeToPercent = 0, .passThroughCreatures = true};
    for (uint32_t seed : {3u, 4u, 5u}) {
        seedRandomGenerator(seed);
        // Repeats by hand the draws that paintLight() makes, in its order: the radius, the part
        // shared by the three channels, then red, green and blue. The radius is thrown away but
        // must be drawn, or the later values would shift by one.
        randClump(lamp.lightRadius);
        const int32_t shared = rand_range(0, 25);
        // Base, shared part and own part add up, so red lies between 50 and 95.
        const int32_t red = 50 + shared + rand_range(0, 20);
        const int32_t green = 40 + shared + rand_range(0, 15);
        const int32_t blue = 30 + shared + rand_range(0, 10);
        // One more draw serves as a marker for the place in the stream. The light has used exactly
        // as many draws as expected if the next number after it is the same.
        const uint32_t next = static_cast<uint32_t>(rand_range(0, 1000000));

        std::memset(tmap, 0, sizeof(tmap));
        seedRandomGenerator(seed);
        paintLight(&lamp, 20, 2, false, false);
        // The values are read at the light's own cell, where the strength is 100 percent and no
        // fading changes them.
        EXPECT_EQ(tmap[20][2].light[0], red) << "seed " << seed;
        EXPECT_EQ(tmap[20][2].light[1], green) << "seed " << seed;
        EXPECT_EQ(tmap[20][2].light[2], blue) << "seed " << seed;
        EXPECT_EQ(static_cast<uint32_t>(rand_range(0, 1000000)), next) << "seed " << seed << ": five draws in all";
    }
}

TEST_F(LightingTest, ThePlayerInDarknessHasTheShortestStealthRange) {
    loadPicture(longRoom);
    carryTheLightOf(5);
    updateVision(false);
    EXPECT_FALSE(playerInDarkness());
    EXPECT_TRUE(pmap[player.loc.x][player.loc.y].flags & IN_SHADOW) << "lit by nothing but the miner's light";
    EXPECT_EQ(currentAggroValue(), 7) << "in shadow: half of 14";
    EXPECT_EQ(player.info.foreColor, &playerInShadowColor);

    // A torch by the player takes the shadow away.
    pmap[2][0].layers[DUNGEON_LAYER] = WALL_TORCH;
    updateVision(false);
    EXPECT_FALSE(pmap[player.loc.x][player.loc.y].flags & IN_SHADOW);
    EXPECT_EQ(currentAggroValue(), 14);
    EXPECT_EQ(player.info.foreColor, &playerInLightColor);
    // The torch is taken out again so that its light cannot work against the dark floor tried
    // next.
    pmap[2][0].layers[DUNGEON_LAYER] = WALL;

    // A patch of darkening floor all round swallows even the miner's light.
    for (int16_t x = 1; x <= 5; x++) {
        for (int16_t y = 1; y <= 3; y++) {
            pmap[x][y].layers[DUNGEON_LAYER] = DARK_FLOOR;
        }
    }
    updateVision(false);
    EXPECT_TRUE(playerInDarkness());
    EXPECT_EQ(displayDetail[player.loc.x][player.loc.y], DV_DARK);
    // Both halvings are integer divisions: 14 / 2 = 7, then 7 / 2 = 3.
    EXPECT_EQ(currentAggroValue(), 3) << "in darkness 7, and in shadow half of that";
    EXPECT_EQ(player.info.foreColor, &playerInDarknessColor);
}

TEST_F(LightingTest, AFlareSwellsAndFadesOverAFewFramesAndLeavesTheLightAsItWas) {
    loadPicture(longRoom);
    carryTheLightOf(20);
    updateVision(false);
    LightBackup before;
    backUpLighting(before);

    // The turn is set before the flares are made, because a flare's age is measured from the turn
    // of its making.
    rogue.absoluteTurnNumber = 10;
    createFlare(20, 2, GENERIC_FLASH_LIGHT);
    createFlare(30, 2, EXPLOSION_FLARE_LIGHT);
    ASSERT_EQ(rogue.flareCount, 2);
    animateFlares(rogue.flares, rogue.flareCount);
    EXPECT_EQ(rogue.flares[0], nullptr) << "each flare is freed when spent";
    EXPECT_EQ(rogue.flares[1], nullptr);
    // Both slots are null by now, so the count is set to 0 to match.
    rogue.flareCount = 0;
    LightBackup after;
    backUpLighting(after);
    EXPECT_EQ(std::memcmp(before, after, sizeof(before)), 0) << "the turn's light is as it was";

    // A fading flare (rate -15, growing by a fifth each frame) lasts about a dozen frames.
    Flare *flare = newFlare(&lightCatalog[GENERIC_FLASH_LIGHT], 20, 2, -15, 0);
    int frames = 0;
    // updateFlare() returns false once the flare is spent, so frames counts the updates it lived
    // through.
    while (updateFlare(flare)) {
        frames++;
    }
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 16);
    // A flare made with newFlare() is not in rogue.flares, so the test has to delete it itself.
    delete flare;

    // One made two turns ago is dropped without being drawn.
    Flare *stale = newFlare(&lightCatalog[GENERIC_FLASH_LIGHT], 20, 2, -15, 0);
    // The stale flare was made in turn 10 and is now two turns old, so both calls must refuse it.
    // The recent one is made in turn 11 and is one turn old at turn 12, which puts the limit
    // between the two.
    rogue.absoluteTurnNumber = 12;
    EXPECT_FALSE(updateFlare(stale));
    EXPECT_FALSE(drawFlareFrame(stale));
    delete stale;
    rogue.absoluteTurnNumber = 11;
    Flare *recent = newFlare(&lightCatalog[GENERIC_FLASH_LIGHT], 20, 2, -15, 0);
    rogue.absoluteTurnNumber = 12;
    EXPECT_TRUE(updateFlare(recent)) << "one from the turn before is still shown";
    delete recent;
}

TEST_F(LightingTest, DeletingAllFlaresEmptiesTheList) {
    createFlare(5, 2, GENERIC_FLASH_LIGHT);
    createFlare(6, 2, GENERIC_FLASH_LIGHT);
    createFlare(7, 2, LIGHT_NONE); // no light: no flare
    // Three calls leave two entries, because LIGHT_NONE adds none.
    EXPECT_EQ(rogue.flareCount, 2);
    deleteAllFlares();
    EXPECT_EQ(rogue.flareCount, 0);
    // Emptying the list leaves its array allocated. Pointer and capacity are reset together with
    // the free, so that the next flare gets a new array instead of being written into freed
    // memory.
    std::free(rogue.flares);
    rogue.flares = nullptr;
    rogue.flareCapacity = 0;
}

} // namespace
