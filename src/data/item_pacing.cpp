// The pacing tables of level population: how much gold and food a game
// should have placed by each depth. Written out exactly (the floors of the
// powers), so that no machine's floating point decides a level's contents;
// the item table test recomputes them.
#include "data/item_tables.h"

// floor(i^3.05) for i = 0 ... 25.
const std::array<int32_t, GOLD_PACING_TABLE_SIZE> goldPacingTable = {
    0, 1, 8, 28, 68, 135, 236, 378, 568,
    813, 1122, 1500, 1956, 2497, 3131, 3864, 4705, 5660,
    6738, 7946, 9292, 10783, 12427, 14232, 16204, 18353,
};

// floor(65536 x (i + 1)^1.35) for i = 0 ... 49.
const std::array<FixedPoint, FOOD_PACING_TABLE_SIZE> foodPacingTable = {
    65536, 167059, 288797, 425854, 575558, 736180, 906488, 1085553,
    1272645, 1467168, 1668630, 1876612, 2090756, 2310749, 2536314, 2767208,
    3003211, 3244126, 3489773, 3739989, 3994624, 4253540, 4516609, 4783712,
    5054741, 5329591, 5608167, 5890379, 6176141, 6465373, 6758000, 7053950,
    7353155, 7655551, 7961076, 8269672, 8581283, 8895856, 9213341, 9533687,
    9856849, 10182782, 10511443, 10842789, 11176783, 11513384, 11852556, 12194264,
    12538472, 12885148,
};
