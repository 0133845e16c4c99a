// A reference copy of the random stream for the colour and display tests:
// it replays what the game's streams should have drawn, so a test can tell
// exactly how many cosmetic draws were made, and in which order.
#pragma once

#include <cstdint>

#include "core/random.h"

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
