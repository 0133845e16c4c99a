// Fixed-point numbers (signed 64-bit, 16 fractional bits) and the formulas
// behind every enchantment-dependent number of the game.
#pragma once

#include <cstdint>

using FixedPoint = int64_t;
constexpr int FP_BASE = 16;
constexpr FixedPoint FP_ONE = FixedPoint{1} << FP_BASE;
