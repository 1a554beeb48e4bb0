#pragma once
// The gloomcap, the game's one character figure: two feet, a round body, a big spotted
// cap and a face, with its backpack, its clothes and the shopkeeper's grumpy look.
// Callers place and scale it through the transform stack.

#include <array>
#include <optional>
#include <string_view>

#include "world/cap_colours.h"
#include "world/menu_entry.h"

// Body r, g, b, then feet r, g, b.
using BodyColours = std::array<double, 6>;

struct ShopkeeperColours {
  BodyColours body;
  CapColours cap;
};
// The shopkeeper: a cream body and a plain brown cap whose spots do not show.
inline constexpr ShopkeeperColours SHOPKEEPER_COLOURS{{0.95, 0.91, 0.84, 0.86, 0.8, 0.7},
                                                      {0.55, 0.36, 0.2, 0.55, 0.36, 0.2}};

// The cap with the widest and the tallest hat on it, a hop included, around the figure's
// centre: the world's labels keep off it.
inline constexpr Rect GLOOMCAP_HEAD{-44, -72, 88, 50};

// (x, y) is the figure's centre, its feet rest at y + 22. animPhase is the walk phase in
// radians. facing is "down", "up", "left" or "right"; empty means "down". capColours
// default to CAP_COLOURS row 0 and bodyColours to the hero's pale blue. hat and eyes are
// the worn clothes' ids ("cap", "sunhat"; "glasses", "glasses3d"); any other id, empty
// included, draws nothing for that slot.
void drawGloomcap(double x, double y, double animPhase, bool moving, std::string_view facing,
                  std::optional<CapColours> capColours, std::string_view hat, std::string_view eyes,
                  std::optional<BodyColours> bodyColours, bool shopkeeperLook);
