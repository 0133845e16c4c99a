// The title screen's flame field: the title picture, the shading of its
// edges, one frame of heat (cooling, spreading, rising, the sources and
// their jitter), the drawing, the start, and the random stream it draws on.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/random.h"
#include "data/colors.h"
#include "shell/game_state.h"
#include "shell/title_flames.h"
#include "ui/display_buffer.h"

namespace {

// Checks the flame simulation step by step on a MenuFlames that starts all zero, so the heat,
// jitter and sources are what a test put there. A test sets some of them, calls update for one
// frame and reads cells back through heat, which points at a cell's three colour channels. Later
// tests draw the field into the shared displayBuffer or start it with initializeMenuFlames.
// Seeding the generator before each FlameFixture test makes the jitter repeat from run to run. The
// picture and edge-shading tests need no such field.
struct FlameFixture : ::testing::Test {
    std::unique_ptr<MenuFlames> flames = std::make_unique<MenuFlames>();
    void SetUp() override {
        std::memset(static_cast<void *>(flames.get()), 0, sizeof(MenuFlames));
        rogue.gameEnded = false;
        rogue.playbackFastForward = false;
        rogue.currentRNG = RNG_SUBSTANTIVE;
        seedRandomGenerator(99);
    }
    void update() { updateMenuFlames(flames->heatSources, flames->sourceJitter, flames->flameHeat); }
    int16_t *heat(int c, int r) { return flames->flameHeat[c][r]; }
};

TEST(TitlePicture, SpellsSixBlockLettersInsideItsFrame) {
    int ink = 0;
    for (const auto &row : titlePicture) {
        ASSERT_EQ(std::strlen(row), static_cast<size_t>(TITLE_PICTURE_COLUMNS));
        for (int j = 0; j < TITLE_PICTURE_COLUMNS; j++) {
            ASSERT_TRUE(row[j] == '#' || row[j] == ' ') << row;
            ink += row[j] == '#';
        }
    }
    // An inked cell is one heat source and the bottom row adds one per column, hence the sum.
    EXPECT_LE(ink + FLAME_COLUMNS, FLAME_SOURCE_COUNT); // every source has its own jitter
    // Columns without ink separate the letters: Q, U, E, L, M, O.
    int letters = 0;
    bool inLetter = false;
    for (int j = 0; j < TITLE_PICTURE_COLUMNS; j++) {
        bool columnInked = false;
        for (const auto &row : titlePicture) {
            columnInked = columnInked || row[j] == '#';
        }
        // Counts at the step from a blank column to an inked one, so a letter several columns wide
        // counts once.
        letters += columnInked && !inLetter;
        inLetter = columnInked;
    }
    EXPECT_EQ(letters, 6);
}

struct AntiAliasCase {
    const char *name;
    std::vector<Pos> inked;
    Pos cell;
    uint8_t expected;
};

void PrintTo(const AntiAliasCase &c, std::ostream *os) { *os << c.name; }

class TitleEdges : public ::testing::TestWithParam<AntiAliasCase> {};

TEST_P(TitleEdges, ShadeByTheInkedNeighbours) {
    TitleMask mask = {};
    for (Pos p : GetParam().inked) {
        mask[p.x][p.y] = 100;
    }
    mask[GetParam().cell.x][GetParam().cell.y] = 35; // a leftover shade is worked out afresh
    antiAlias(mask);
    EXPECT_EQ(mask[GetParam().cell.x][GetParam().cell.y], GetParam().expected);
    for (Pos p : GetParam().inked) {
        EXPECT_EQ(mask[p.x][p.y], 100);
    }
}

// The shade follows the number of inked cells directly beside, above and below: 0 or 1 gives 0, 2
// gives 35, 3 gives 50 and 4 gives 60. In the two corner cases, the neighbours that would lie
// outside the grid add nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleEdges,
    ::testing::Values(
        AntiAliasCase{"none", {}, {50, 17}, 0},
        AntiAliasCase{"one stays unshaded", {{51, 17}}, {50, 17}, 0},
        AntiAliasCase{"two", {{51, 17}, {50, 16}}, {50, 17}, 35},
        AntiAliasCase{"three", {{51, 17}, {50, 16}, {49, 17}}, {50, 17}, 50},
        AntiAliasCase{"a hole inside a letter", {{51, 17}, {50, 16}, {49, 17}, {50, 18}}, {50, 17}, 60},
        AntiAliasCase{"diagonals do not count", {{51, 18}, {49, 16}, {49, 18}, {51, 16}}, {50, 17}, 0},
        AntiAliasCase{"the corner of the screen", {{1, 0}, {0, 1}}, {0, 0}, 35},
        AntiAliasCase{"the bottom right corner", {{98, 33}, {99, 32}}, {99, 33}, 35}),
    [](const auto &info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so "a hole
        // inside a letter" becomes a_hole_inside_a_letter. The unsigned char cast keeps isalnum
        // defined where char is signed and negative.
        std::string name = info.param.name;
        for (char &c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(FlameFixture, HeatCoolsSpreadsSidewaysAndRisesOneRow) {
    int16_t *hot = heat(50, 10);
    hot[0] = 1700;
    hot[1] = 850;
    hot[2] = 170;
    // In the first channel 1700 splits into 1000 that stays, 100 for each side and 500 that rises.
    // These shares add up to the whole 1700, so the loss comes from the factor 980 / 1000, which
    // leaves 980, 98 and 490.
    update();
    // Its own: x 100 / 170, then x 980 / 1000.
    EXPECT_EQ(heat(50, 10)[0], 980);
    EXPECT_EQ(heat(50, 10)[1], 490);
    EXPECT_EQ(heat(50, 10)[2], 98);
    // Each side takes a seventeenth.
    EXPECT_EQ(heat(49, 10)[0], 98);
    EXPECT_EQ(heat(51, 10)[0], 98);
    EXPECT_EQ(heat(51, 10)[2], 9); // 170 / 17 = 10, then 9.8 truncated
    // The row above takes 50 / 170 of the cell below, before the cell changed.
    EXPECT_EQ(heat(50, 9)[0], 490);
    EXPECT_EQ(heat(49, 9)[0], 0);
    // Nothing sinks.
    EXPECT_EQ(heat(50, 11)[0], 0);
    EXPECT_EQ(heat(50, 8)[0], 0); // one row per frame
    update();
    // In whole numbers 490 * 50 / 170 is 144, and 144 * 980 / 1000 is 141. Both divisions
    // truncate, so their order belongs to the expected result.
    EXPECT_EQ(heat(50, 8)[0], 490 * 50 / 170 * 980 / 1000); // the share of the 490 below it
}

TEST_F(FlameFixture, ColumnsWrapAroundTheScreen) {
    heat(0, 20)[1] = 1700;
    heat(99, 5)[2] = 1700;
    update();
    EXPECT_EQ(heat(99, 20)[1], 98);
    EXPECT_EQ(heat(1, 20)[1], 98);
    EXPECT_EQ(heat(0, 5)[2], 98);
    EXPECT_EQ(heat(98, 5)[2], 98);
}

TEST_F(FlameFixture, TheLowestRowHasNothingBelowIt) {
    heat(30, FLAME_ROWS - 1)[0] = 1700;
    update();
    EXPECT_EQ(heat(30, FLAME_ROWS - 1)[0], 980);
    EXPECT_EQ(heat(30, FLAME_ROWS - 2)[0], 490);
}

TEST_F(FlameFixture, SourcesFeedTheirColourWeightedByTheirOwnJitterInScanOrder) {
    // The first three numbers are the base colour, the next three a random spread per channel, and
    // the seventh a random spread shared by all three channels.
    const Color steady = {30, 20, 10, 0, 0, 0, 0, false};
    const Color spread = {0, 0, 0, 1000, 500, 250, 100, false};
    // Columns 5 and 2 tell the scan orders apart: going row by row meets (5, 3) first and gives it
    // jitter set 0, while going column by column would meet (2, 4) first.
    flames->heatSources[5][3] = &spread;  // met first: row 3 comes before row 4
    flames->heatSources[2][4] = &spread;
    flames->heatSources[7][35] = &steady;
    for (int k = 0; k < FLAME_JITTER_COUNT; k++) {
        flames->sourceJitter[0][k] = 1000;
        flames->sourceJitter[1][k] = 0;
        flames->sourceJitter[2][k] = 500;
        flames->sourceJitter[3][k] = 777; // no fourth source: left alone
    }
    update();
    // A source sets its cell after the cooling, at ten units of heat per unit of colour: 30 gives
    // 300, not the 294 that a further 980 / 1000 would leave.
    EXPECT_EQ(heat(7, 35)[0], 300);
    EXPECT_EQ(heat(7, 35)[1], 200);
    EXPECT_EQ(heat(7, 35)[2], 100);
    for (int n = 0; n < 2; n++) {
        const int16_t *jitter = flames->sourceJitter[n];
        const int16_t *fed = n == 0 ? heat(5, 3) : heat(2, 4);
        // The weights are read after update, so these values hold if the drift comes before the
        // feeding. With jitter[0] at 800 the shared part is 80, and jitter[1] at 600 then gives
        // the first channel 10 * (600 + 80) = 6800.
        const int shared = 100 * jitter[0] / 1000;
        EXPECT_EQ(fed[0], 10 * (1000 * jitter[1] / 1000 + shared)) << n;
        EXPECT_EQ(fed[1], 10 * (500 * jitter[2] / 1000 + shared)) << n;
        EXPECT_EQ(fed[2], 10 * (250 * jitter[3] / 1000 + shared)) << n;
    }
    // Each weight drifts by at most 500 and stays within 0-1000.
    for (int k = 0; k < FLAME_JITTER_COUNT; k++) {
        EXPECT_GE(flames->sourceJitter[0][k], 500);
        EXPECT_LE(flames->sourceJitter[0][k], 1000);
        EXPECT_GE(flames->sourceJitter[1][k], 0);
        EXPECT_LE(flames->sourceJitter[1][k], 500);
        EXPECT_EQ(flames->sourceJitter[3][k], 777);
    }
}

TEST_F(FlameFixture, DrawsBlanksOnTheHeatBlackUnderTheInkAndTheVersionAtTheBottomRight) {
    for (int c = 0; c < FLAME_COLUMNS; c++) {
        for (int r = 0; r < FLAME_ROWS; r++) {
            heat(c, r)[0] = 800;
            heat(c, r)[1] = 400;
            heat(c, r)[2] = 3000; // beyond full: shown full
        }
    }
    flames->titleMask[10][10] = 100;
    flames->titleMask[11][10] = 50;
    flames->titleMask[12][10] = 35;
    drawMenuFlames(flames->flameHeat, flames->titleMask);
    auto back = [](int c, int r) {
        const int8_t *b = displayBuffer[c][r].backColorComponents;
        return std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + std::to_string(b[2]);
    };
    // Ten units of heat show as one unit of colour, so 800 and 400 become 80 and 40, while 3000
    // would be 300 and is held at 100.
    EXPECT_EQ(back(40, 20), "80,40,100");
    EXPECT_EQ(back(10, 10), "0,0,0");
    EXPECT_EQ(back(11, 10), "40,20,100"); // half way to black (40, 20, 150), then shown at most 100
    // A mask of 35 takes away 35 % of (80, 40, 300), leaving (52, 26, 195). The limit of 100 comes
    // after the mixing; the other way round, the last channel would be 65.
    EXPECT_EQ(back(12, 10), "52,26,100");
    EXPECT_EQ(displayBuffer[40][20].character, ' ');
    EXPECT_EQ(displayBuffer[40][20].foreColorComponents[0], darkGray.red);
    std::string bottomRight;
    for (int c = 95; c < 100; c++) {
        bottomRight.push_back(static_cast<char>(displayBuffer[c][SCREEN_HEIGHT - 1].character));
    }
    EXPECT_EQ(bottomRight, "1.7.5");
    EXPECT_EQ(displayBuffer[94][SCREEN_HEIGHT - 1].character, ' ');
}

TEST_F(FlameFixture, StartsFedAlongTheBottomAndByTheInkAndAlreadyBurning) {
    initializeMenuFlames(true, flames.get());
    for (int j = 0; j < FLAME_COLUMNS; j++) {
        EXPECT_EQ(flames->heatSources[j][FLAME_ROWS - 1], &flames->bottomSourceColors[j]);
    }
    // The edges lean 75 % toward the secondary colour; the middle 25 % away from it.
    Color edge = flameSourceColor;
    applyColorAverage(&edge, &flameSourceColorSecondary, 75);
    Color middle = flameSourceColor;
    applyColorAverage(&middle, &flameSourceColorSecondary, -25);
    EXPECT_EQ(flames->bottomSourceColors[0].red, edge.red);
    EXPECT_EQ(flames->bottomSourceColors[0].greenRandom, edge.greenRandom);
    EXPECT_EQ(flames->bottomSourceColors[99].red, edge.red);
    EXPECT_EQ(flames->bottomSourceColors[50].red, middle.red);
    EXPECT_EQ(flames->bottomSourceColors[50].redRandom, middle.redRandom);

    int titleSources = 0;
    for (int k = 0; k < TITLE_PICTURE_ROWS; k++) {
        for (int j = 0; j < TITLE_PICTURE_COLUMNS; j++) {
            const int c = j + TITLE_PICTURE_LEFT;
            const int r = k + TITLE_PICTURE_TOP;
            if (titlePicture[k][j] == '#') {
                ASSERT_EQ(flames->heatSources[c][r], &flameTitleColor) << c << "," << r;
                ASSERT_EQ(flames->titleMask[c][r], 100);
                titleSources++;
            } else {
                ASSERT_EQ(flames->heatSources[c][r], nullptr);
                ASSERT_LT(flames->titleMask[c][r], 100);
            }
        }
    }
    EXPECT_GT(titleSources, 0);
    // The edges are shaded: the picture's cells beside ink are not all bare.
    int shaded = 0;
    for (int c = 0; c < SCREEN_WIDTH; c++) {
        for (int r = 0; r < SCREEN_HEIGHT; r++) {
            shaded += flames->titleMask[c][r] > 0 && flames->titleMask[c][r] < 100;
        }
    }
    EXPECT_GT(shaded, 0);
    // A hundred frames have burnt: the bottom of the screen glows.
    EXPECT_GT(heat(50, SCREEN_HEIGHT - 1)[0], 0);
    EXPECT_GT(heat(50, SCREEN_HEIGHT - 1)[1], 0);
}

TEST_F(FlameFixture, WithoutTheTitleOnlyTheBottomBurns) {
    // The bottom row of sources lies below the rows checked here, so without the title no visible
    // cell has a source.
    initializeMenuFlames(false, flames.get());
    for (int c = 0; c < SCREEN_WIDTH; c++) {
        for (int r = 0; r < SCREEN_HEIGHT; r++) {
            ASSERT_EQ(flames->titleMask[c][r], 0);
            ASSERT_EQ(flames->heatSources[c][r], nullptr);
        }
    }
}

// The flames draw on the cosmetic stream alone: a game's draws come out the
// same whether the title burnt meanwhile or not.
TEST_F(FlameFixture, NeverDrawFromTheGameStream) {
    // Notes the first draw that follows seed 4242, then seeds again. If the flames took even one
    // number from the game's stream, the draw at the end would come from later in the sequence and
    // differ from this one.
    seedRandomGenerator(4242);
    const int32_t untouched = rand_range(0, 1000000);
    seedRandomGenerator(4242);
    initializeMenuFlames(true, flames.get());
    for (int i = 0; i < 10; i++) {
        update();
        drawMenuFlames(flames->flameHeat, flames->titleMask);
    }
    // The game's stream must be selected again after the flames, or the draw on the next line
    // would come from another stream.
    EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE);
    EXPECT_EQ(rand_range(0, 1000000), untouched);
}

} // namespace
