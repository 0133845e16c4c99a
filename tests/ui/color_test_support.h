// For the colour and display tests: every field of a colour compared, and a
// reference copy of the random stream that replays what the game's streams
// should have drawn, so a test can tell exactly how many cosmetic draws were
// made, and in which order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/random.h"
#include "ui/color.h"

// Every field, each reported on its own when it differs.
inline void expectColor(const Color &actual, const Color &expected, const std::string &label = "") {
    SCOPED_TRACE(label);
    EXPECT_EQ(actual.red, expected.red);
    EXPECT_EQ(actual.green, expected.green);
    EXPECT_EQ(actual.blue, expected.blue);
    EXPECT_EQ(actual.redRandom, expected.redRandom);
    EXPECT_EQ(actual.greenRandom, expected.greenRandom);
    EXPECT_EQ(actual.blueRandom, expected.blueRandom);
    EXPECT_EQ(actual.sharedRandom, expected.sharedRandom);
    EXPECT_EQ(actual.dances, expected.dances);
}

struct ReferenceStream {
    RandomContext context;

    explicit ReferenceStream(uint32_t seed) { raninit(&context, seed); }

    // Mirrors rand_range: no draw for an empty range, rejection of the top slice.
    int32_t draw(int32_t lower, int32_t upper) {
        if (upper <= lower) {
            return lower;
        }
        const uint32_t n = static_cast<uint32_t>(upper - lower + 1);
        const uint32_t divisor = 0xFFFFFFFFu / n;
        uint32_t r;
        do {
            r = ranval(&context) / divisor;
        } while (r >= n);
        return lower + static_cast<int32_t>(r);
    }
};
