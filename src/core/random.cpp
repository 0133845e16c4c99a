// The two random streams and every draw the game makes from them.
#include "core/random.h"

#include <ctime>

#include "shell/game_state.h"

// One context per stream, indexed by RNG_SUBSTANTIVE and RNG_COSMETIC.
static RandomContext RNGState[NUMBER_OF_RNGS];

static inline uint32_t rot(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t ranval(RandomContext *context) {
    const uint32_t e = context->w1 - rot(context->w2, 27);
    context->w1 = context->w2 ^ rot(context->w3, 17);
    context->w2 = context->w3 + context->w4;
    context->w3 = context->w4 + e;
    context->w4 = e + context->w1;
    return context->w4;
}

void raninit(RandomContext *context, uint32_t seed) {
    context->w1 = 0xF1EA5EED;
    context->w2 = context->w3 = context->w4 = seed;
    for (int i = 0; i < 20; i++) {
        (void) ranval(context);
    }
}

uint32_t seedRandomGenerator(uint32_t seed) {
    if (seed == 0) {
        seed = static_cast<uint32_t>(std::time(nullptr)) - 1352700000u;
    }
    raninit(&RNGState[RNG_SUBSTANTIVE], seed);
    raninit(&RNGState[RNG_COSMETIC], seed);
    return seed;
}

uint32_t range(uint32_t n, int16_t stream) {
    if (n == 0) {
        // A span of all 2^32 values (it wrapped to 0): every output is a fair
        // draw, and dividing by the span would fault.
        return ranval(&RNGState[stream]);
    }
    const uint32_t divisor = 0xFFFFFFFFu / n;
    uint32_t r;
    do {
        r = ranval(&RNGState[stream]) / divisor;
    } while (r >= n);
    return r;
}

int32_t rand_range(int32_t lowerBound, int32_t upperBound) {
    if (upperBound <= lowerBound) {
        return lowerBound;
    }
    // The span is computed in 32 unsigned bits so that even the widest range
    // cannot overflow; it fits because upper > lower.
    const uint32_t span = static_cast<uint32_t>(upperBound) - static_cast<uint32_t>(lowerBound) + 1u;
    return static_cast<int32_t>(static_cast<uint32_t>(lowerBound) + range(span, rogue.currentRNG));
}

bool rand_percent(int16_t percent) {
    const int32_t r = rand_range(0, 99);
    if (percent > 100) {
        percent = 100;
    } else if (percent < 0) {
        percent = 0;
    }
    return r < percent;
}

int16_t randClumpedRange(int16_t lowerBound, int16_t upperBound, int16_t clumpFactor) {
    if (upperBound <= lowerBound) {
        return lowerBound;
    }
    if (clumpFactor <= 1) {
        return static_cast<int16_t>(rand_range(lowerBound, upperBound));
    }
    const int32_t span = upperBound - lowerBound;
    const int32_t dieSize = span / clumpFactor;
    const int32_t largerDice = span % clumpFactor;
    int32_t total = 0;
    for (int32_t i = 0; i < largerDice; i++) {
        total += rand_range(0, dieSize + 1);
    }
    for (int32_t i = largerDice; i < clumpFactor; i++) {
        total += rand_range(0, dieSize); // draws nothing when dieSize is 0
    }
    return static_cast<int16_t>(lowerBound + total);
}

int16_t randClump(RandomRange theRange) {
    return randClumpedRange(theRange.lower, theRange.upper, theRange.clump);
}

void shuffleList(int16_t *list, int16_t listLength) {
    // Each position swaps with a partner drawn from the whole list (not the
    // unshuffled rest): this order of draws and swaps is part of every game.
    for (int16_t i = 0; i < listLength; i++) {
        const int16_t j = static_cast<int16_t>(rand_range(0, listLength - 1));
        if (j != i) {
            const int16_t swapped = list[i];
            list[i] = list[j];
            list[j] = swapped;
        }
    }
}

void fillSequentialList(int16_t *list, int16_t listLength) {
    for (int16_t i = 0; i < listLength; i++) {
        list[i] = i;
    }
}

CosmeticRNG::CosmeticRNG() : previousRNG(rogue.currentRNG) {
    rogue.currentRNG = RNG_COSMETIC;
}

CosmeticRNG::~CosmeticRNG() {
    rogue.currentRNG = previousRNG;
}
