#pragma once
// The hero's cap colours: per row the cap (r, g, b) and then its spots (r, g, b). Row 0
// repeats row 1, the default blue, and serves any index that is not a whole number 0..5.
// The `color` setting chooses one of the named rows 1..5.

#include <array>
#include <string_view>

using CapColours = std::array<double, 6>;

inline constexpr std::array<CapColours, 6> CAP_COLOURS{{
    {0.2, 0.45, 0.98, 0.75, 0.88, 1.0},
    {0.2, 0.45, 0.98, 0.75, 0.88, 1.0},
    {0.95, 0.42, 0.68, 1.0, 0.82, 0.9},
    {0.62, 0.38, 0.92, 0.88, 0.8, 1.0},
    {0.25, 0.72, 0.35, 0.8, 1.0, 0.8},
    {0.55, 0.36, 0.22, 0.9, 0.78, 0.65},
}};

// The names of rows 1..5; their count is the number of colours a player can choose.
inline constexpr std::array<std::string_view, 5> CAP_COLOUR_NAMES{"Blue", "Pink", "Purple", "Green", "Brown"};

// The row of a colour index when it is a whole number 0..5, else row 0. Other players'
// colours come from the wire, so any number must give a row.
const CapColours& capColoursFor(double index);
// The `color` setting when it is a whole number 1..5, else 1.
int currentCapColourIndex();
// The row of currentCapColourIndex.
const CapColours& currentCapColours();
// Steps the `color` setting by +1 or -1 from currentCapColourIndex, wrapping around the
// named colours, marks the profile for saving and returns the new index.
int cycleCapColour(int step);
