// The game's random numbers: one small deterministic generator run as two
// independent streams. Game logic draws only from RNG_SUBSTANTIVE; anything
// drawn for display alone runs inside a CosmeticRNG scope. Every draw uses the
// stream named by `rogue.currentRNG`; the draw counts of each function are part
// of a recorded game's determinism and must not change.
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
// Uniform in [0, n - 1] from the given stream (n = 0 stands for 2^32); rejects
// the top slice, so it normally consumes one output and rarely more.
uint32_t range(uint32_t n, int16_t stream);
int32_t rand_range(int32_t lowerBound, int32_t upperBound); // no draw when upper <= lower
bool rand_percent(int16_t percent);                         // always exactly one draw
int16_t randClumpedRange(int16_t lowerBound, int16_t upperBound, int16_t clumpFactor);
int16_t randClump(RandomRange theRange);
void shuffleList(int16_t *list, int16_t listLength);
void fillSequentialList(int16_t *list, int16_t listLength);

// Selects the cosmetic stream for the rest of the enclosing scope and restores
// whichever stream was selected before, so such scopes nest:
//     CosmeticRNG cosmetic;
struct CosmeticRNG {
    [[nodiscard]] CosmeticRNG();
    ~CosmeticRNG();
    CosmeticRNG(const CosmeticRNG &) = delete;
    CosmeticRNG &operator=(const CosmeticRNG &) = delete;

    int16_t previousRNG;
};
