#pragma once
// Bushes and trees, drawn from shapes at their world positions. Their look comes from
// their own record fields through hashNoise2, so a plant looks the same in every frame
// and on every peer.

#include <array>
#include <cstdint>

#include "runtime/lg/graphics.h"
#include "world/records.h"

// Dark, mid and light leaves by area 0..5; row 0 serves no area.
struct LeafColours {
  lg::Colour dark, mid, light;
};
extern const std::array<LeafColours, 6> BUSH_LEAF_COLOURS;
// Red, purple and gold.
extern const std::array<lg::Colour, 3> BERRY_COLOURS;

// A crown colour as base + tint c times slope, so each tree varies a little.
struct CrownColour {
  std::array<double, 3> base, slope;
};
struct CrownColours {
  CrownColour dark, light;
};
// By area 0..5; rows 0 and 1 serve every area outside 2..5.
extern const std::array<CrownColours, 6> TREE_CROWN_COLOURS;

// Every shape of a plant drawn.
inline constexpr uint32_t ALL_SHAPES = ~uint32_t(0);

// ripe shows the berries of a berry bush (isBushRipe). Bit i of showing lets the plant's
// i-th shape (in drawing order) be drawn.
void drawBush(const Bush& bush, bool ripe, uint32_t showing = ALL_SHAPES);
// alpha (0..1) fades the crown, not the trunk and shadow; wind is windStrength(), which
// sets how far the crown sways.
void drawTree(const Tree& tree, double alpha, double wind, uint32_t showing = ALL_SHAPES);

// A crowd of plants mostly hides itself: the crowns and leaves drawn last paint over the
// plants behind. Called for each plant from the last drawn back to the first, with lg's
// cover record cleared before the first call, these give the plant's shapes that will
// show (as drawBush's and drawTree's showing) and record its opaque shapes as covering
// what is drawn before it.
uint32_t bushShapesShowing(const Bush& bush, bool ripe);
uint32_t treeShapesShowing(const Tree& tree, double alpha, double wind);
