// The random streams: known answers after seeding, the exact number of draws
// each function consumes, and the independence of the cosmetic stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/fixed_point.h"
#include "core/random.h"
#include "shell/game_state.h"

namespace {

// The next raw output of a stream: range(0) takes a span of all 2^32 values,
// so it is exactly one `ranval` of that stream with nothing rejected.
uint32_t nextRawOutput(int16_t stream) {
    // Naming the stream here bypasses rogue.currentRNG, so a check on one stream reads that stream
    // whatever is selected.
    return range(0, stream);
}

// Whether `stream` has consumed exactly `draws` outputs since it was seeded
// with `seed`: its next outputs must be those of a fresh context advanced by
// that many. Consumes a few outputs of the stream.
::testing::AssertionResult streamAdvancedBy(uint32_t seed, int16_t stream, int draws) {
    // The reference is a private context, so working out the expected outputs leaves the game's
    // own streams alone. With draws at 0 the loop below does nothing and the stream must still
    // stand at its first output.
    RandomContext reference;
    raninit(&reference, seed);
    for (int i = 0; i < draws; i++) {
        ranval(&reference);
    }
    // One equal output could be chance; four equal 32-bit outputs in a row practically rule out a
    // stream that is off by a draw. On success the stream has moved four outputs on, so a test has
    // to reseed before it draws known values again.
    for (int i = 0; i < 4; i++) {
        const uint32_t expected = ranval(&reference);
        const uint32_t actual = nextRawOutput(stream);
        if (expected != actual) {
            return ::testing::AssertionFailure()
                   << "stream " << stream << " has not consumed exactly " << draws << " outputs";
        }
    }
    return ::testing::AssertionSuccess();
}

// The first raw outputs of a context seeded with 1, and the first values of
// randClumpedRange(2, 10, 3) after seedRandomGenerator(1).
constexpr std::array<uint32_t, 4> OUTPUTS_AFTER_SEEDING_WITH_ONE = {0xA25132F4, 0x1EFA0761, 0x332B56B3, 0xD1AEDB87};
// Two tests share this list, which holds randClumpedRange and randClump to one and the same
// sequence.
constexpr std::array<int16_t, 8> CLUMPED_2_TO_10_BY_3_AFTER_SEEDING_WITH_ONE = {4, 8, 8, 6, 6, 4, 4, 7};

// The selected stream is a field of the global rogue, so it outlives a test. Resetting it on both
// sides means a test that ends on the cosmetic stream, or stops early at a failed ASSERT, cannot
// redirect the draws of the next one.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { rogue.currentRNG = RNG_SUBSTANTIVE; }
    void TearDown() override { rogue.currentRNG = RNG_SUBSTANTIVE; }
};

// A local context is enough here: no game stream and no range reduction is involved, so a failure
// points at the generator itself.
TEST_F(RandomTest, RanvalKnownAnswersAfterRaninitWithOne) {
    RandomContext context;
    raninit(&context, 1);
    for (uint32_t value : OUTPUTS_AFTER_SEEDING_WITH_ONE) {
        EXPECT_EQ(ranval(&context), value);
    }
}

TEST_F(RandomTest, BothStreamsGiveTheKnownOutputsAfterSeedingWithOne) {
    for (int16_t stream : {RNG_SUBSTANTIVE, RNG_COSMETIC}) {
        // Seeding fills both streams from the one seed, so the cosmetic stream must give the same
        // four outputs as the substantive one.
        seedRandomGenerator(1);
        for (uint32_t value : OUTPUTS_AFTER_SEEDING_WITH_ONE) {
            EXPECT_EQ(nextRawOutput(stream), value) << "stream " << stream;
        }
    }
}

TEST_F(RandomTest, RandRangeKnownAnswersAfterSeedingWithOne) {
    // A seed other than 0 comes back unchanged; 0 is the special case that
    // TimeSeedIsReturnedAndReproducesItsGame covers.
    EXPECT_EQ(seedRandomGenerator(1), 1u);
    // These are the raw outputs scaled down, not their remainders: 0xA25132F4 is about 0.634 of
    // 2^32 and gives 63, while its remainder by 100 would be 52. The next, 0x1EFA0761, is about
    // 0.121 and gives 12.
    const std::array<int32_t, 8> expected = {63, 12, 19, 81, 29, 71, 60, 59};
    for (int32_t value : expected) {
        EXPECT_EQ(rand_range(0, 99), value);
    }
    // Eight values for eight outputs: one draw each, with none rejected for this seed. The
    // cosmetic stream must not have moved at all.
    EXPECT_TRUE(streamAdvancedBy(1, RNG_SUBSTANTIVE, 8));
    EXPECT_TRUE(streamAdvancedBy(1, RNG_COSMETIC, 0));
}

TEST_F(RandomTest, ShuffleKnownAnswerAfterSeedingWithOne) {
    seedRandomGenerator(1);
    std::array<int16_t, 10> list;
    fillSequentialList(list.data(), 10);
    shuffleList(list.data(), 10);
    const std::array<int16_t, 10> expected = {9, 2, 4, 8, 1, 5, 0, 7, 3, 6};
    EXPECT_EQ(list, expected);
    // Ten draws for ten elements, so the last position takes one too. A shuffle choosing from a
    // shrinking remainder would need nine and would leave a different order.
    EXPECT_TRUE(streamAdvancedBy(1, RNG_SUBSTANTIVE, 10));
}

TEST_F(RandomTest, ClumpedRangeKnownAnswersAfterSeedingWithOne) {
    // The span of 8 is split over three dice as 0..3, 0..3 and 0..2. The first three outputs,
    // about 0.634, 0.121 and 0.1999 of the full range, give 2, 0 and 0, and adding the lower bound
    // 2 makes the 4 that heads the list.
    seedRandomGenerator(1);
    for (int16_t value : CLUMPED_2_TO_10_BY_3_AFTER_SEEDING_WITH_ONE) {
        EXPECT_EQ(randClumpedRange(2, 10, 3), value);
    }
    EXPECT_TRUE(streamAdvancedBy(1, RNG_SUBSTANTIVE, 8 * 3)); // three dice each
}

TEST_F(RandomTest, RandClumpIsTheClumpedRangeOfItsTriple) {
    seedRandomGenerator(1);
    for (int16_t value : CLUMPED_2_TO_10_BY_3_AFTER_SEEDING_WITH_ONE) {
        EXPECT_EQ(randClump(RandomRange{.lower = 2, .upper = 10, .clump = 3}), value);
    }
}

// One row per call: what it returns (when that is fixed) and how many draws it
// must take from the substantive stream.
struct DrawCountCase {
    std::string name;
    // Wrapping each call as a function returning int32_t lets one table hold functions of
    // different result types, and delays the call until the row's stream has been seeded.
    std::function<int32_t()> call;
    int draws;
    bool resultFixed;
    // Read when resultFixed is true; in the other rows the 0 is filler.
    int32_t result;
};

// The draw count is part of a function's contract: one draw more or less shifts whatever is drawn
// later from the same seed, even if the function's own result looks right.
TEST_F(RandomTest, EachCallTakesExactlyItsDraws) {
    // An empty or reversed range returns its lower bound without drawing, while a percent draws
    // even when its outcome is certain. Clumping takes a draw per die that can vary: 1..3 in five
    // dice has a span of 2, so two dice run 0..1, the other three are fixed at 0, and the count is
    // 2. A clump of 1 or less is a single plain draw.
    const std::vector<DrawCountCase> cases = {
        {"rand_range(5, 5)", [] { return rand_range(5, 5); }, 0, true, 5},
        {"rand_range(7, 3)", [] { return rand_range(7, 3); }, 0, true, 7},
        {"rand_range(0, 1)", [] { return rand_range(0, 1); }, 1, false, 0},
        {"rand_range(-40, 40)", [] { return rand_range(-40, 40); }, 1, false, 0},
        {"rand_percent(0)", [] { return int32_t{rand_percent(0)}; }, 1, true, 0},
        {"rand_percent(100)", [] { return int32_t{rand_percent(100)}; }, 1, true, 1},
        {"rand_percent(150)", [] { return int32_t{rand_percent(150)}; }, 1, true, 1},
        {"rand_percent(-5)", [] { return int32_t{rand_percent(-5)}; }, 1, true, 0},
        {"randClumpedRange(3, 3, 4)", [] { return int32_t{randClumpedRange(3, 3, 4)}; }, 0, true, 3},
        {"randClumpedRange(9, 2, 3)", [] { return int32_t{randClumpedRange(9, 2, 3)}; }, 0, true, 9},
        {"randClumpedRange(1, 6, 0)", [] { return int32_t{randClumpedRange(1, 6, 0)}; }, 1, false, 0},
        {"randClumpedRange(1, 6, 1)", [] { return int32_t{randClumpedRange(1, 6, 1)}; }, 1, false, 0},
        {"randClumpedRange(1, 6, -2)", [] { return int32_t{randClumpedRange(1, 6, -2)}; }, 1, false, 0},
        {"randClumpedRange(1, 3, 5)", [] { return int32_t{randClumpedRange(1, 3, 5)}; }, 2, false, 0},
        {"randClumpedRange(0, 3, 4)", [] { return int32_t{randClumpedRange(0, 3, 4)}; }, 3, false, 0},
        {"randClumpedRange(0, 4, 4)", [] { return int32_t{randClumpedRange(0, 4, 4)}; }, 4, false, 0},
        {"randClumpedRange(2, 10, 3)", [] { return int32_t{randClumpedRange(2, 10, 3)}; }, 3, false, 0},
        {"randClump(4, 4, 2)", [] { return int32_t{randClump({.lower = 4, .upper = 4, .clump = 2})}; }, 0, true, 4},
        {"shuffleList of one",
         [] {
             // The 42 is a marker: a list of one has nothing to swap, so it must survive and no
             // draw be spent.
             int16_t list[1] = {42};
             shuffleList(list, 1);
             return int32_t{list[0]};
         },
         0, true, 42},
        {"shuffleList of none",
         [] {
             int16_t list[1] = {42};
             shuffleList(list, 0);
             return int32_t{list[0]};
         },
         0, true, 42},
        {"shuffleList of negative length",
         [] {
             // A negative length counts as an empty list, so the element must stay untouched as it
             // does for length 0.
             int16_t list[1] = {42};
             shuffleList(list, -3);
             return int32_t{list[0]};
         },
         0, true, 42},
        {"shuffleList of two",
         [] {
             // Either order may come out, so the sum is checked instead: 0 + 1 is 1 both ways,
             // while a value copied over the other would give 0 or 2.
             int16_t list[2] = {0, 1};
             shuffleList(list, 2);
             return int32_t{list[0] + list[1]};
         },
         2, true, 1},
        {"fillSequentialList",
         [] {
             // The list counts from 0, so the last of five elements holds 4.
             int16_t list[5] = {};
             fillSequentialList(list, 5);
             return int32_t{list[4]};
         },
         0, true, 4},
        {"fp_staffDamage at 2 (one die)", [] { return int32_t{fp_staffDamage(2 * FP_ONE)}; }, 1, false, 0},
        {"fp_staffDamage at 3 (two dice)", [] { return int32_t{fp_staffDamage(3 * FP_ONE)}; }, 2, false, 0},
    };
    for (const DrawCountCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Reseeding for each row puts the count back to zero; otherwise the draws of earlier rows,
        // and the four that streamAdvancedBy takes, would be counted too.
        seedRandomGenerator(12345);
        const int32_t result = row.call();
        if (row.resultFixed) {
            EXPECT_EQ(result, row.result);
        }
        EXPECT_TRUE(streamAdvancedBy(12345, RNG_SUBSTANTIVE, row.draws));
    }
}

TEST_F(RandomTest, PercentTestsClampButAlwaysDraw) {
    seedRandomGenerator(777);
    std::vector<int32_t> rolls;
    for (int i = 0; i < 200; i++) {
        // Recording the plain rolls first gives the percent tests below something to be compared
        // with, roll by roll.
        rolls.push_back(rand_range(0, 99));
    }
    // Every percent consumes the same roll, so each sees the same sequence.
    for (int16_t percent : {-5, 0, 1, 37, 99, 100, 150}) {
        SCOPED_TRACE(percent);
        seedRandomGenerator(777);
        // -5 acts as 0, which no roll is below, and 150 acts as 100, which all rolls of 0 to 99
        // are below.
        const int16_t effective = std::clamp<int16_t>(percent, 0, 100);
        for (int32_t roll : rolls) {
            // The comparison is strict: 37 succeeds on the rolls 0 to 36, which is 37 of the 100.
            // A percent that skipped its draw would fall out of step with the recorded rolls.
            ASSERT_EQ(rand_percent(percent), roll < effective);
        }
    }
}

TEST_F(RandomTest, RandRangeStaysInBoundsAndReachesEveryValue) {
    seedRandomGenerator(2024);
    // One counter per value, shifted by 5 so that -5..5 becomes the indexes 0..10. About 180 hits
    // are expected in each over 2000 draws, and the fixed seed makes the outcome repeatable.
    std::array<int, 11> seen = {};
    for (int i = 0; i < 2000; i++) {
        const int32_t value = rand_range(-5, 5);
        // These have to be ASSERTs: a value out of bounds must end the test before it is used as
        // an index below.
        ASSERT_GE(value, -5);
        ASSERT_LE(value, 5);
        seen[value + 5]++;
    }
    for (int count : seen) {
        EXPECT_GT(count, 0);
    }
}

TEST_F(RandomTest, WidestRangeDrawsOnceWithoutFaulting) {
    seedRandomGenerator(5);
    RandomContext reference;
    raninit(&reference, 5);
    // The span from INT32_MIN to INT32_MAX is 2^32 values, one more than 32 bits can count, so the
    // raw output is used whole.
    const uint32_t raw = ranval(&reference);
    // Adding 0x80000000 is adding INT32_MIN, done unsigned so that it wraps instead of
    // overflowing: a raw 0 gives INT32_MIN and a raw 0xFFFFFFFF gives INT32_MAX.
    EXPECT_EQ(rand_range(INT32_MIN, INT32_MAX), static_cast<int32_t>(raw + 0x80000000u));
    EXPECT_TRUE(streamAdvancedBy(5, RNG_SUBSTANTIVE, 1));
}

TEST_F(RandomTest, ClumpedRangeStaysInBoundsAndReachesBothEnds) {
    struct Case {
        int16_t lower, upper, clump;
    };
    // The ends of a clumped range are its rarest values, since all dice must agree. For -10..10 in
    // four dice of 0..5 an end comes up once in 1296, so about 15 times in the 20000 rolls below.
    const Case cases[] = {{2, 10, 3}, {1, 3, 5}, {0, 1, 2}, {-10, 10, 4}, {0, 12, 3}, {5, 6, 1}};
    seedRandomGenerator(99);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " clump " << c.clump);
        bool sawLower = false, sawUpper = false;
        for (int i = 0; i < 20000; i++) {
            const int16_t value = randClumpedRange(c.lower, c.upper, c.clump);
            ASSERT_GE(value, c.lower);
            ASSERT_LE(value, c.upper);
            sawLower |= value == c.lower;
            sawUpper |= value == c.upper;
        }
        EXPECT_TRUE(sawLower);
        EXPECT_TRUE(sawUpper);
    }
}

TEST_F(RandomTest, ClumpingConcentratesResultsNearTheMiddle) {
    seedRandomGenerator(31);
    int uniformMiddle = 0, clumpedMiddle = 0;
    for (int i = 0; i < 10000; i++) {
        // Within 5 of 15 means 10..20, 11 of the 31 values, so a uniform roll lands there about
        // 3550 times in 10000. Five dice of 0..6 do so more than 7000 times, which leaves the
        // margin of 1500 below ample room.
        uniformMiddle += std::abs(randClumpedRange(0, 30, 1) - 15) <= 5;
        clumpedMiddle += std::abs(randClumpedRange(0, 30, 5) - 15) <= 5;
    }
    EXPECT_GT(clumpedMiddle, uniformMiddle + 1500);
}

TEST_F(RandomTest, ShuffleIsAPermutationForEveryLength) {
    seedRandomGenerator(4242);
    for (int16_t length = 1; length <= 40; length++) {
        std::vector<int16_t> list(length);
        fillSequentialList(list.data(), length);
        shuffleList(list.data(), length);
        // Sorting must give back 0 to length - 1, so a value lost or doubled by the shuffle shows
        // up as a mismatch at some index.
        std::sort(list.begin(), list.end());
        for (int16_t i = 0; i < length; i++) {
            ASSERT_EQ(list[i], i) << "length " << length;
        }
    }
}

TEST_F(RandomTest, TimeSeedIsReturnedAndReproducesItsGame) {
    // A seed of 0 takes one from the clock, less this same offset. Reading the clock on both sides
    // of the call brackets the result, so a second ticking over in between does no harm.
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr)) - 1352700000u;
    const uint32_t seed = seedRandomGenerator(0);
    const uint32_t after = static_cast<uint32_t>(std::time(nullptr)) - 1352700000u;
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
    std::vector<int32_t> first;
    for (int i = 0; i < 20; i++) {
        first.push_back(rand_range(0, 9999));
    }
    // Passing the returned seed back in must replay the game, which is why a clock seed has to be
    // reported to the caller.
    EXPECT_EQ(seedRandomGenerator(seed), seed);
    for (int32_t value : first) {
        EXPECT_EQ(rand_range(0, 9999), value);
    }
}

TEST_F(RandomTest, SeedingRestartsBothStreamsAndKeepsTheSelection) {
    seedRandomGenerator(8);
    // A draw before the second seeding moves the substantive stream, so the check below can tell a
    // restart from a stream that was never touched.
    rand_range(0, 10);
    rogue.currentRNG = RNG_COSMETIC;
    seedRandomGenerator(600);
    EXPECT_EQ(rogue.currentRNG, RNG_COSMETIC);
    EXPECT_TRUE(streamAdvancedBy(600, RNG_SUBSTANTIVE, 0));
    EXPECT_TRUE(streamAdvancedBy(600, RNG_COSMETIC, 0));
}

TEST_F(RandomTest, CosmeticDrawsLeaveTheSubstantiveSequenceUntouched) {
    seedRandomGenerator(31337);
    std::vector<int32_t> undisturbed;
    for (int i = 0; i < 10; i++) {
        undisturbed.push_back(rand_range(0, 1000));
    }

    seedRandomGenerator(31337);
    std::vector<int32_t> interleaved;
    for (int i = 0; i < 10; i++) {
        // True for i = 1, 4 and 7, so three cosmetic sections fall between the substantive draws.
        if (i % 3 == 1) {
            CosmeticRNG cosmetic;
            rand_range(0, 1000);
            rand_percent(50);
            randClumpedRange(0, 50, 4);
            {
                // Leaving this inner scope must return to the cosmetic stream that was selected
                // when it opened, not to the substantive one.
                CosmeticRNG nested;
                rand_range(0, 1000);
                EXPECT_EQ(rogue.currentRNG, RNG_COSMETIC);
            }
            EXPECT_EQ(rogue.currentRNG, RNG_COSMETIC);
            rand_range(0, 1000);
        }
        EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE);
        // Drawn after the cosmetic scope has closed, so it comes from the substantive stream and
        // must continue the undisturbed sequence.
        interleaved.push_back(rand_range(0, 1000));
    }
    EXPECT_EQ(interleaved, undisturbed);
    // Three cosmetic sections of 1 + 1 + 4 + 1 + 1 draws (0..50 in four dice of 12 or 13).
    EXPECT_TRUE(streamAdvancedBy(31337, RNG_COSMETIC, 3 * 8));
}

TEST_F(RandomTest, CosmeticScopeRestoresWhateverWasSelected) {
    // Starting on the cosmetic stream tells restoring the previous choice apart from simply
    // switching back to the substantive one, which would fail here.
    rogue.currentRNG = RNG_COSMETIC;
    {
        CosmeticRNG cosmetic;
        EXPECT_EQ(rogue.currentRNG, RNG_COSMETIC);
    }
    EXPECT_EQ(rogue.currentRNG, RNG_COSMETIC);

    rogue.currentRNG = RNG_SUBSTANTIVE;
    {
        CosmeticRNG outer;
        {
            CosmeticRNG inner;
            // Whatever is selected inside the inner scope, leaving it goes back
            // to the outer scope's choice.
            rogue.currentRNG = RNG_SUBSTANTIVE;
        }
        EXPECT_EQ(rogue.currentRNG, RNG_COSMETIC);
    }
    EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE);
}

} // namespace
