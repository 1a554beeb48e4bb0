#pragma once
// The hero's cap colours: per row the cap (r, g, b) and then its spots (r, g, b). Row 0
// repeats row 1, the default blue, and serves any index that is not a whole number 0..5.

#include <array>

using CapColours = std::array<double, 6>;

inline constexpr std::array<CapColours, 6> CAP_COLOURS{{
    {0.2, 0.45, 0.98, 0.75, 0.88, 1.0},
    {0.2, 0.45, 0.98, 0.75, 0.88, 1.0},
    {0.95, 0.42, 0.68, 1.0, 0.82, 0.9},
    {0.62, 0.38, 0.92, 0.88, 0.8, 1.0},
    {0.25, 0.72, 0.35, 0.8, 1.0, 0.8},
    {0.55, 0.36, 0.22, 0.9, 0.78, 0.65},
}};
