// The game's random numbers: one small deterministic generator run as two
// independent streams. Game logic draws only from RNG_SUBSTANTIVE; anything
// drawn for display alone runs inside a CosmeticRNG scope.
#pragma once

#include <cstdint>

constexpr int16_t RNG_SUBSTANTIVE = 0;
constexpr int16_t RNG_COSMETIC = 1;
constexpr int16_t NUMBER_OF_RNGS = 2;

struct RandomContext {
    uint32_t w1, w2, w3, w4;
};

// A clumped random range, as stored in the catalogs.
struct RandomRange {
    int16_t lower;
    int16_t upper;
    int16_t clump;
};

uint32_t ranval(RandomContext *context);
void raninit(RandomContext *context, uint32_t seed);
uint32_t seedRandomGenerator(uint32_t seed); // 0 asks for a time-based seed; returns the seed used
int32_t rand_range(int32_t lowerBound, int32_t upperBound);
bool rand_percent(int16_t percent);
int16_t randClumpedRange(int16_t lowerBound, int16_t upperBound, int16_t clumpFactor);
int16_t randClump(RandomRange theRange);
void shuffleList(int16_t *list, int16_t listLength);
void fillSequentialList(int16_t *list, int16_t listLength);
