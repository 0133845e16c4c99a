// The screen effects on the headless console, watched frame by frame through
// the console's pause: each one draws something, leaves the substantive
// stream where it was (and the stream selection as it found it), puts the
// screen back (or, for the wipes and the fade, ends on the screen it aims
// at), ends at its last frame when input arrives, and draws nothing in a
// fast-forwarded playback.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "data/colors.h"
#include "dungeon/map.h"
#include "dungeon/vision_fixture.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"

namespace {

using Screen = std::vector<HeadlessCell>;

// Runs the screen effects on the headless console and judges them frame by frame. The fixture
// swaps the console's pause for recordFrame, so each pause copies the whole screen into frameLog
// without any real waiting, and inputAfter decides from which pause on input is reported. Tests
// take a snapshot, run the effect, often through runLeavingTheStreamAlone, which also checks the
// random stream, and then compare the frames and the final screen with that snapshot. frameLog is
// shared, so it is cleared before another effect is counted in the same test. The function below
// copies the cells column by column, the order cellOf relies on.
Screen snapshot() {
    Screen screen;
    screen.reserve(SCREEN_WIDTH * SCREEN_HEIGHT);
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            screen.push_back(headlessCell(x, y));
        }
    }
    return screen;
}

// Column x starts at x * SCREEN_HEIGHT, which matches the order in which snapshot fills the list.
// The reference points into the given screen and is good only as long as that screen lives.
const HeadlessCell &cellOf(const Screen &screen, int16_t x, int16_t y) {
    return screen[static_cast<size_t>(x) * SCREEN_HEIGHT + y];
}

// Compares both colours and the character, so a changed background under a blank counts as a
// difference too.
bool sameCell(const HeadlessCell &a, const HeadlessCell &b) {
    for (int k = 0; k < 3; k++) {
        if (a.foreColor[k] != b.foreColor[k] || a.backColor[k] != b.backColor[k]) {
            return false;
        }
    }
    return a.character == b.character;
}

// The screen cells where two screens differ.
std::vector<Pos> differences(const Screen &a, const Screen &b) {
    std::vector<Pos> cells;
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            if (!sameCell(cellOf(a, x, y), cellOf(b, x, y))) {
                cells.push_back(Pos{x, y});
            }
        }
    }
    return cells;
}

// What the console's pause saw: one screen per pause, and after how many
// pauses input is reported waiting (-1: never).
struct FrameLog {
    std::vector<Screen> frames;
    int inputAfter = -1;
};
// Kept at file scope because recordFrame is given only the milliseconds and has no other way to
// reach it.
FrameLog frameLog;

// The frame is stored before the count is compared, so inputAfter = 1 reports input at the first
// pause and that frame is still in the log. Only draws already sent to the console are seen, so an
// effect has to commit before it pauses.
bool recordFrame(int16_t) {
    frameLog.frames.push_back(snapshot());
    return frameLog.inputAfter >= 0 && static_cast<int>(frameLog.frames.size()) >= frameLog.inputAfter;
}

// The player stands at map cell (15, 4). The bursts below use that cell as their centre by number,
// so moving the @ means changing them as well.
const std::vector<std::string> hall = {
    "################################",
    "#..............................#",
    "#..............................#",
    "#..............................#",
    "#..............@...............#",
    "#..............................#",
    "#..............................#",
    "#..............................#",
    "################################",
};

class ScreenEffectsTest : public visiontest::PictureLevelTest {
protected:
    // The level is loaded and lit first, then the watching console is put in place, and the redraw
    // comes last, so that a test's first snapshot already shows the finished level.
    void SetUp() override {
        PictureLevelTest::SetUp();
        loadPicture(hall);
        updateColors();
        player.info.displayChar = '@';
        // A plain colour makes the player's cell come out the same each time it is drawn, which
        // the comparisons of whole screens need.
        player.info.foreColor = &white;
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                // Every map cell is made visible and evenly lit, so the results do not depend on
                // what the player could see from where he stands.
                pmap[x][y].flags |= VISIBLE | DISCOVERED | IN_FIELD_OF_VIEW;
                for (int k = 0; k < 3; k++) {
                    tmap[x][y].light[k] = 100;
                }
            }
        }
        // A copy is changed rather than headlessConsole itself, which TearDown can then put back
        // as it was.
        watchingConsole = headlessConsole;
        watchingConsole.pauseForMilliseconds = recordFrame;
        currentConsole = watchingConsole;
        frameLog = FrameLog{};
        redrawEverything();
    }

    void TearDown() override {
        currentConsole = headlessConsole;
        frameLog = FrameLog{};
        PictureLevelTest::TearDown();
    }

public:
    // Public like the helpers below, because the lambdas in the table of effects are not members
    // of the fixture. Committing is part of it, since snapshot reads the console and not the
    // pending draws.
    static void redrawEverything() {
        displayLevel();
        commitDraws();
    }

    // A creature in a plain colour, so that drawing it twice gives the same cell.
    Creature *plainMonster(int16_t x, int16_t y) {
        Creature *monst = addMonster(x, y, 100);
        monst->info.displayChar = 'g';
        monst->info.foreColor = &white;
        monst->creatureState = STATE_HUNTING;
        return monst;
    }

    // Runs the effect from the screen as it is and checks the stream: three
    // substantive draws afterwards are those that would have come without it.
    static void runLeavingTheStreamAlone(const std::function<void()> &effect) {
        seedRandomGenerator(4242);
        const std::array<int32_t, 3> expected = {rand_range(0, 99999), rand_range(0, 99999), rand_range(0, 99999)};
        // Seeding again returns the stream to the point from which the expected values were drawn.
        seedRandomGenerator(4242);
        // The effect starts with the substantive stream selected, so it has to change to another
        // one for its own rolls and change back before it returns.
        rogue.currentRNG = RNG_SUBSTANTIVE;
        effect();
        EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE) << "the stream selection is put back";
        for (int32_t value : expected) {
            EXPECT_EQ(rand_range(0, 99999), value) << "a substantive draw was made";
        }
        // Sends what the effect drew after its last pause, such as the restored screen, so that
        // the caller's snapshot includes it.
        commitDraws();
    }

    ConsoleOperations watchingConsole{};
};

// An effect is set up and run in two steps, so that a test can take its snapshot in between, with
// the creatures already on the screen. The set-up is a function because the table is built before
// there is a level.
struct EffectCase {
    const char *name;
    // Sets the effect up on the fixture and returns the effect to run.
    std::function<std::function<void()>(ScreenEffectsTest *)> arrange;
};

// GoogleTest finds this by its name and uses it to print the parameter. Without it the case would
// be shown as raw bytes.
void PrintTo(const EffectCase &row, std::ostream *os) {
    *os << row.name;
}

class EffectTableTest : public ScreenEffectsTest, public ::testing::WithParamInterface<EffectCase> {};

const EffectCase effectCases[] = {
    {"CreatureFlashes",
     [](ScreenEffectsTest *t) -> std::function<void()> {
         // The creature is added and drawn during the set-up. Otherwise it would first appear
         // during the effect and the final screen could not match the snapshot.
         Creature *monst = t->plainMonster(8, 3);
         ScreenEffectsTest::redrawEverything();
         // Only records the request on the creature; the returned function is what shows it.
         flashMonster(monst, &red, 100);
         return [] { displayMonsterFlashes(true); };
     }},
    {"ForegroundFlash",
     [](ScreenEffectsTest *) -> std::function<void()> {
         return [] {
             // The arrays live inside the returned function because it runs after the set-up has
             // ended, when references to the set-up's locals would no longer be valid.
             const int16_t xs[] = {3, 4};
             const int16_t ys[] = {2, 2};
             const Color colors[] = {red, blue};
             const int16_t strengths[] = {100, 60};
             flashForeground(xs, ys, colors, strengths, 2, 10);
         };
     }},
    {"CellFlash", [](ScreenEffectsTest *) -> std::function<void()> { return [] { flashCell(&yellow, 8, 6, 6); }; }},
    {"ColourBurst",
     [](ScreenEffectsTest *) -> std::function<void()> { return [] { colorFlash(&pink, 0, 0, 10, 4, 15, 4); }; }},
    {"DissolvingMessage",
     [](ScreenEffectsTest *) -> std::function<void()> {
         return [] { flashMessage("Hello there", 30, 10, 200, &white, &darkRed); };
     }},
    {"TemporaryAlert",
     [](ScreenEffectsTest *) -> std::function<void()> {
         return [] { flashTemporaryAlert(" Saved game loaded ", 300); };
     }},
    {"CreatureAlert",
     [](ScreenEffectsTest *) -> std::function<void()> {
         return [] { flashCreatureAlert(&player, " <25% health ", &badMessageColor, &darkRed); };
     }},
};

TEST_P(EffectTableTest, ShowsSomethingThenPutsTheScreenBackWithoutASubstantiveDraw) {
    const std::function<void()> effect = GetParam().arrange(this);
    // Taken after the set-up and before the effect, so a later difference comes from the effect
    // itself.
    const Screen before = snapshot();
    runLeavingTheStreamAlone(effect);
    ASSERT_FALSE(frameLog.frames.empty()) << "the effect took its time";
    bool shown = false;
    for (const Screen &frame : frameLog.frames) {
        // One differing frame is enough, since an effect may have faded out completely by its last
        // pause.
        shown = shown || !differences(frame, before).empty();
    }
    EXPECT_TRUE(shown) << "some frame showed the effect";
    EXPECT_TRUE(differences(snapshot(), before).empty()) << "the screen is as it was";
}

TEST_P(EffectTableTest, InputEndsItAtItsLastFrameWithTheSameResult) {
    const std::function<void()> effect = GetParam().arrange(this);
    const Screen before = snapshot();
    // Input is reported at the very first pause. The effect must skip its remaining waits but
    // still do the work of its last frame, which puts the screen back.
    frameLog.inputAfter = 1;
    runLeavingTheStreamAlone(effect);
    EXPECT_EQ(frameLog.frames.size(), 1u) << "no pause after the input";
    EXPECT_TRUE(differences(snapshot(), before).empty());
}

TEST_P(EffectTableTest, TheStreamSelectedBeforeIsTheOneSelectedAfter) {
    const std::function<void()> effect = GetParam().arrange(this);
    // The helper above starts from the substantive stream, so an effect that simply selected that
    // one at its end would pass there. Starting from the cosmetic stream catches it.
    rogue.currentRNG = RNG_COSMETIC;
    effect();
    EXPECT_EQ(rogue.currentRNG, RNG_COSMETIC);
}

TEST_P(EffectTableTest, AFastForwardedPlaybackDrawsNothingAndNeverWaits) {
    const std::function<void()> effect = GetParam().arrange(this);
    const Screen before = snapshot();
    // The playback flags are set only after the set-up and the snapshot, so those are still drawn
    // as in normal play.
    rogue.isPlayback = true;
    rogue.playbackFastForward = true;
    runLeavingTheStreamAlone(effect);
    EXPECT_TRUE(frameLog.frames.empty());
    EXPECT_TRUE(differences(snapshot(), before).empty());
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(ScreenEffects, EffectTableTest, ::testing::ValuesIn(effectCases),
                         [](const ::testing::TestParamInfo<EffectCase> &info) { return std::string(info.param.name); });

TEST_F(ScreenEffectsTest, ABurstOfRadiusZeroTouchesOnlyItsCentre) {
    const Screen before = snapshot();
    colorFlash(&pink, 0, 0, 6, 0, 15, 4);
    ASSERT_FALSE(frameLog.frames.empty());
    for (const Screen &frame : frameLog.frames) {
        // Differences are in screen cells, so the map position has to be converted before
        // comparing.
        for (const Pos &cell : differences(frame, before)) {
            EXPECT_EQ(cell.x, mapToWindowX(15));
            EXPECT_EQ(cell.y, mapToWindowY(4));
        }
    }
    // A frame without differences passes the loop above unnoticed, so this makes sure that the
    // centre did change.
    EXPECT_FALSE(differences(frameLog.frames.front(), before).empty());
}

TEST_F(ScreenEffectsTest, ABurstGrowsFromItsCentreAndKeepsToItsFlags) {
    const Screen before = snapshot();
    colorFlash(&pink, 0, 0, 8, 6, 15, 4);
    ASSERT_EQ(frameLog.frames.size(), 8u);
    // Tells whether the cell dx columns to the right of the centre, in the same row, differs from
    // the screen before the burst.
    const auto reached = [&](const Screen &frame, int16_t dx) {
        return !sameCell(cellOf(frame, mapToWindowX(15 + dx), mapToWindowY(4)),
                         cellOf(before, mapToWindowX(15 + dx), mapToWindowY(4)));
    };
    // The burst has 8 frames and a radius of 6. The first frame must show the centre but not the
    // edge, the sixth must have reached column 5, and column 8 lies outside throughout.
    EXPECT_TRUE(reached(frameLog.frames[0], 0));
    EXPECT_FALSE(reached(frameLog.frames[0], 6)) << "the ring starts small";
    EXPECT_TRUE(reached(frameLog.frames[5], 5)) << "and grows";
    for (const Screen &frame : frameLog.frames) {
        EXPECT_FALSE(reached(frame, 8)) << "nothing beyond the radius";
    }

    // Only cells with the required flags take part; with none of them there is nothing to draw or wait for.
    frameLog = FrameLog{};
    // The hall has no deep water, so no cell qualifies and the effect returns without a single
    // pause.
    colorFlash(&pink, T_DEEP_WATER, 0, 8, 6, 15, 4);
    EXPECT_TRUE(frameLog.frames.empty());
    // The flag goes to the cell beside the centre and not to the centre itself, so even the centre
    // must now stay unchanged.
    pmap[16][4].flags |= ITEM_DETECTED;
    colorFlash(&pink, 0, ITEM_DETECTED, 8, 6, 15, 4);
    ASSERT_FALSE(frameLog.frames.empty());
    for (const Screen &frame : frameLog.frames) {
        for (const Pos &cell : differences(frame, before)) {
            EXPECT_EQ(cell.x, mapToWindowX(16));
            EXPECT_EQ(cell.y, mapToWindowY(4));
        }
    }
}

TEST_F(ScreenEffectsTest, AMessageStartsOnItsBackgroundAndSinksAway) {
    flashMessage("Hello", 30, 10, 160, &white, &darkRed);
    ASSERT_EQ(frameLog.frames.size(), 10u) << "one frame each 16 ms";
    const Screen &first = frameLog.frames.front();
    const std::string hello = "Hello";
    // In the first frame the text is at full strength, so its colours can be compared with the
    // given ones directly.
    for (int16_t i = 0; i < 5; i++) {
        const HeadlessCell &cell = cellOf(first, static_cast<int16_t>(30 + i), 10);
        EXPECT_EQ(cell.character, static_cast<uint16_t>(hello[i]));
        EXPECT_EQ(cell.backColor[0], darkRed.red);
        EXPECT_EQ(cell.foreColor[1], white.green);
    }
    EXPECT_NE(cellOf(frameLog.frames.back(), 30, 10).character, static_cast<uint16_t>('H'))
        << "the screen's own characters come back before the end";
}

TEST_F(ScreenEffectsTest, TheTemporaryAlertIsCentredOnRowSeventeen) {
    const std::string text = " Saved game loaded ";
    flashTemporaryAlert(text.c_str(), 100);
    ASSERT_FALSE(frameLog.frames.empty());
    // The text has 19 characters, blanks at both ends included, so it starts at column (100 - 19)
    // / 2 = 40.
    const int16_t x = static_cast<int16_t>((SCREEN_WIDTH - text.size()) / 2);
    std::string shown;
    for (size_t i = 0; i < text.size(); i++) {
        shown += static_cast<char>(cellOf(frameLog.frames.front(), static_cast<int16_t>(x + i), 17).character);
    }
    EXPECT_EQ(shown, text);
    // Column x holds the leading blank, so this reads the background that belongs to the alert and
    // not the map under it.
    EXPECT_EQ(cellOf(frameLog.frames.front(), x, 17).backColor[2], 0) << "on black";
}

TEST_F(ScreenEffectsTest, ACreatureAlertStandsAboveTheCreature) {
    const std::string text = " <25% health ";
    flashCreatureAlert(&player, text.c_str(), &badMessageColor, &darkRed);
    ASSERT_FALSE(frameLog.frames.empty());
    // One row above the creature. The 13 characters start 13 / 2 = 6 columns to its left, which
    // puts the middle one right over it.
    const int16_t row = static_cast<int16_t>(mapToWindowY(player.loc.y) - 1);
    const int16_t x = static_cast<int16_t>(mapToWindowX(player.loc.x) - text.size() / 2);
    std::string shown;
    for (size_t i = 0; i < text.size(); i++) {
        shown += static_cast<char>(cellOf(frameLog.frames.front(), static_cast<int16_t>(x + i), row).character);
    }
    EXPECT_EQ(shown, text);
}

TEST_F(ScreenEffectsTest, AtMostAHundredCreaturesFlashAndEveryOneLosesItsRequest) {
    std::vector<Creature *> flashing;
    // Rows of 30 cells, less the player's own, give 119 creatures after four rows, so the 120th is
    // the first of the fifth row. That is 20 more than can flash.
    for (int16_t y = 1; y <= 7 && flashing.size() < 120; y++) {
        for (int16_t x = 1; x <= 30 && flashing.size() < 120; x++) {
            if (x != player.loc.x || y != player.loc.y) {
                flashing.push_back(plainMonster(x, y));
            }
        }
    }
    redrawEverything();
    const Screen before = snapshot();
    for (Creature *monst : flashing) {
        flashMonster(monst, &red, 100);
    }
    EXPECT_TRUE(rogue.creaturesWillFlashThisTurn);
    displayMonsterFlashes(true);
    EXPECT_FALSE(rogue.creaturesWillFlashThisTurn);
    ASSERT_FALSE(frameLog.frames.empty());
    // Each flash changes just the creature's own cell, so the number of changed cells is the
    // number of creatures that flashed.
    const std::vector<Pos> changed = differences(frameLog.frames.front(), before);
    EXPECT_EQ(changed.size(), 100u);
    for (size_t i = 0; i < flashing.size(); i++) {
        // The twenty beyond the limit lose their request as well, so they do not flash late on
        // another turn.
        EXPECT_FALSE(flashing[i]->bookkeepingFlags & BK_WILL_FLASH);
        const Pos cell = {mapToWindowX(flashing[i]->loc.x), mapToWindowY(flashing[i]->loc.y)};
        const bool flashed = !sameCell(cellOf(frameLog.frames.front(), cell.x, cell.y), cellOf(before, cell.x, cell.y));
        EXPECT_EQ(flashed, i < 100) << "the first hundred in walking order, creature " << i;
    }
}

TEST_F(ScreenEffectsTest, FlashesWaitWhileTheGamePlaysItselfAndOnlyClearWhenDisabled) {
    Creature *monst = plainMonster(8, 3);
    redrawEverything();
    flashMonster(monst, &red, 100);
    // During automatic play the call neither shows nor clears anything. Only the later call with
    // false removes the request.
    rogue.autoPlayingLevel = true;
    displayMonsterFlashes(true);
    EXPECT_TRUE(monst->bookkeepingFlags & BK_WILL_FLASH) << "the request stays";
    EXPECT_TRUE(frameLog.frames.empty());
    rogue.autoPlayingLevel = false;
    displayMonsterFlashes(false);
    EXPECT_FALSE(monst->bookkeepingFlags & BK_WILL_FLASH);
    EXPECT_TRUE(frameLog.frames.empty()) << "disabled: cleared, not shown";
    clearMonsterFlashes();

    // C++ has no empty arrays, so these hold one unused element and the count of 0 says that
    // nothing is listed.
    const int16_t none[] = {0};
    const Color colors[] = {red};
    flashForeground(none, none, colors, none, 0, 20);
    EXPECT_TRUE(frameLog.frames.empty()) << "nothing listed, nothing to wait for";
}

TEST_F(ScreenEffectsTest, TheIrisWipeEndsOnTheScreenItAimsAt) {
    auto from = std::make_unique<ScreenCopy>();
    auto to = std::make_unique<ScreenCopy>();
    copyDisplayBuffer(from->cells, displayBuffer);
    clearDisplayBuffer(to->cells);
    // A screen full of Z lets the character alone tell whether a cell already belongs to the new
    // screen.
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            plotCharToBuffer('Z', x, y, &white, &blue, to->cells);
        }
    }
    makeOpaque(from->cells);
    makeOpaque(to->cells);

    for (bool outsideIn : {false, true}) {
        SCOPED_TRACE(outsideIn ? "outside in" : "inside out");
        // The pass before ended on the new screen, so each direction has to start from the old one
        // again.
        overlayDisplayBuffer(from->cells, nullptr);
        commitDraws();
        // Cleared after the commit, so the twenty frames counted are those of the wipe alone.
        frameLog = FrameLog{};
        runLeavingTheStreamAlone([&] { irisFadeBetweenBuffers(from->cells, to->cells, 50, 17, 20, outsideIn); });
        ASSERT_EQ(frameLog.frames.size(), 20u);
        // The seventh of twenty frames is early enough that the wipe has reached only one of the
        // two places compared, the centre or the corner.
        const Screen &early = frameLog.frames[6];
        // Each condition wants one place changed and the other not, so a wipe that swapped the
        // whole screen at once would fail in both directions.
        const bool centreFirst = cellOf(early, 50, 17).character == 'Z' && cellOf(early, 0, 0).character != 'Z';
        const bool edgeFirst = cellOf(early, 0, 0).character == 'Z' && cellOf(early, 50, 17).character != 'Z';
        EXPECT_TRUE(outsideIn ? edgeFirst : centreFirst);
        for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
            for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
                ASSERT_EQ(headlessCell(x, y).character, 'Z') << x << ", " << y;
            }
        }
    }

    // Cut short, it still ends on the screen aimed at.
    overlayDisplayBuffer(from->cells, nullptr);
    commitDraws();
    frameLog = FrameLog{};
    // Set after the log is cleared, because clearing puts it back to -1, which means no input.
    frameLog.inputAfter = 2;
    irisFadeBetweenBuffers(from->cells, to->cells, 50, 17, 20, false);
    // This call does not go through the helper, so the last draws have to be sent here before
    // cells are read.
    commitDraws();
    EXPECT_EQ(frameLog.frames.size(), 2u);
    // Opposite corners are the last places a wipe from the centre reaches, so they show whether
    // the cut-off wipe was completed.
    EXPECT_EQ(headlessCell(0, 0).character, 'Z');
    EXPECT_EQ(headlessCell(99, 33).character, 'Z');
}

TEST_F(ScreenEffectsTest, TheClosingFadeDarkensAllButTheLastMessages) {
    message("the doors slam shut", false);
    redrawEverything();
    auto screen = std::make_unique<ScreenCopy>();
    // All three fades below start from this copy, so their results can be compared with each other
    // and with it.
    copyDisplayBuffer(screen->cells, displayBuffer);
    runLeavingTheStreamAlone([&] {
        funkyFade(screen->cells, &black, nullptr, 20, mapToWindowX(player.loc.x), mapToWindowY(player.loc.y), false);
    });
    ASSERT_EQ(frameLog.frames.size(), 21u) << "steps 0 to 20";
    // Near the player the fade runs ahead of the far corners.
    const Screen &early = frameLog.frames[1];
    // Adds up the three foreground and three background components of a map cell in the second
    // frame.
    const auto brightness = [&](int16_t mapX, int16_t mapY) {
        const HeadlessCell &cell = cellOf(early, mapToWindowX(mapX), mapToWindowY(mapY));
        int sum = 0;
        for (int k = 0; k < 3; k++) {
            sum += cell.foreColor[k] + cell.backColor[k];
        }
        return sum;
    };
    // Uses the cell next to the player and not his own, because his white character would be
    // brighter than the floor. Both cells compared are floor.
    EXPECT_LT(brightness(static_cast<int16_t>(player.loc.x + 1), player.loc.y), brightness(30, 7));
    // Starts below the message rows, since the fade is meant to leave the messages readable. The
    // background must be fully black even in the far corners.
    for (int16_t y = MESSAGE_LINES; y < SCREEN_HEIGHT; y++) {
        for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
            const HeadlessCell &cell = headlessCell(x, y);
            ASSERT_EQ(cell.backColor[0] + cell.backColor[1] + cell.backColor[2], 0) << x << ", " << y;
        }
    }
    const std::string text = "The doors slam shut";
    std::string shown;
    for (size_t i = 0; i < text.size(); i++) {
        const HeadlessCell &cell = headlessCell(static_cast<int16_t>(MAP_LEFT + i), MESSAGE_LINES - 1);
        shown += static_cast<char>(cell.character);
        // The colour of a blank cannot be seen, so only letters are tested. 150 is half of the 300
        // that a fully white letter adds up to.
        if (text[i] != ' ') {
            EXPECT_GT(cell.foreColor[0] + cell.foreColor[1] + cell.foreColor[2], 150) << "legible at the end";
        }
    }
    EXPECT_EQ(shown, text);

    // Interrupted, it ends on the same last step; inverted, it ends on the screen it started from.
    const Screen finished = snapshot();
    // Puts the unfaded screen back, so that the interrupted fade has to do all the darkening
    // itself and cannot profit from the one before.
    overlayDisplayBuffer(screen->cells, nullptr);
    commitDraws();
    frameLog = FrameLog{};
    frameLog.inputAfter = 3;
    funkyFade(screen->cells, &black, nullptr, 20, mapToWindowX(player.loc.x), mapToWindowY(player.loc.y), false);
    commitDraws();
    EXPECT_EQ(frameLog.frames.size(), 3u);
    EXPECT_TRUE(differences(snapshot(), finished).empty());

    frameLog = FrameLog{};
    // Run backwards the fade leaves out step 20, the fully dark one, and so has one frame fewer
    // than the 21 of the forward run.
    funkyFade(screen->cells, &black, nullptr, 20, mapToWindowX(player.loc.x), mapToWindowY(player.loc.y), true);
    commitDraws();
    EXPECT_EQ(frameLog.frames.size(), 20u) << "steps 19 down to 0";
    for (int16_t y = MESSAGE_LINES; y < SCREEN_HEIGHT; y++) {
        for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
            const DisplayCell &original = screen->cells[x][y];
            const HeadlessCell &cell = headlessCell(x, y);
            // A character of 0 in the buffer and a blank on the console both stand for an empty
            // cell, so they are made equal before comparing.
            const auto blankOr = [](uint16_t c) { return c == 0 ? uint16_t{' '} : c; };
            ASSERT_EQ(blankOr(cell.character), blankOr(original.character)) << x << ", " << y;
        }
    }
}

} // namespace
