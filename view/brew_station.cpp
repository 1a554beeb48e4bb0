/*
 * Draws the brew station at its fixed place in the world and words its screen and prompt from the
 * current picks. The texts are returned as strings and not drawn here. The wisps are a separate
 * routine that takes its own position, count and colour, and they sway with the play clock, so
 * they keep no state between frames.
 */
#include "view/brew_station.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/value/value.h"
#include "world/backpack.h"
#include "world/places.h"
#include "world/state.h"

using lg::FILL;

namespace {

constexpr int WISP_POINTS = 5;
constexpr size_t PICKS_FOR_A_BREW = 3;

}  // namespace

std::string brewStationScreenText(std::span<const double> pickQualities) {
  if (pickQualities.size() != PICKS_FOR_A_BREW)
    return numberToText(double(pickQualities.size())) + "/" + numberToText(double(PICKS_FOR_A_BREW));
  // Exactly three qualities get this far, which is why dividing by 3 is right. Adding 0.5 before
  // the floor rounds to nearest: 70, 80 and 83 average 77.67 and show as 78.
  double sum = 0;
  for (double q : pickQualities) sum += q;
  return "avg " + numberToText(std::floor(0.5 + sum / 3));
}

std::string brewStationPrompt(size_t pickCount, const DrinkFamily* recipeFamily) {
  if (pickCount != PICKS_FOR_A_BREW) return "Need " + numberToText(double(PICKS_FOR_A_BREW)) + " ingredients";
  std::string name;
  if (recipeFamily) name = recipeFamily->secret ? "???" : std::string(recipeFamily->name);
  return "[E] Brew " + name + "!";
}

int aromaWispCount(double quality) {
  // The finite test comes first because clamp would let a nan through, and converting that to int
  // is undefined. Quality 25 gives 1 wisp, 26 gives 2 and 100 gives 4.
  double q = std::isfinite(quality) ? std::clamp(quality, 0.0, 100.0) : 0;
  return int(std::floor(q / 26)) + 1;
}

void drawAromaWisps(double x, double y, int count, std::optional<std::array<double, 3>> colour) {
  std::array<double, 3> rgb = colour.value_or(COFFEE_FAMILY.aromaColour);
  lg::setColor(rgb[0], rgb[1], rgb[2], 0.7f);
  lg::setLineWidth(2);
  std::array<float, WISP_POINTS * 2> points;
  for (int i = 1; i <= count; i++) {
    for (int j = 0; j < WISP_POINTS; j++) {
      // The wisps stand 7 apart, centred on x: two sit at -3.5 and +3.5, three at -7, 0 and 7. The
      // j term bends each one along its height, and the i term keeps neighbours out of step.
      points[size_t(2 * j)] = x + (i - (count + 1) / 2.0) * 7 + 2.5 * std::sin(3 * playClock + 0.9 * j + 2 * i);
      points[size_t(2 * j + 1)] = y - 10 - 4 * j;
    }
    lg::linePoints(points);
  }
}

void drawBrewStation(const DrinkFamily* recipeFamily) {
  const double x = HOME.x;
  const double y = HOME.y;
  lg::setColor(0, 0, 0, 0.25f);
  lg::ellipse(FILL, x, y + 42, 50, 8);
  lg::setColor(0.42f, 0.26f, 0.16f, 1);
  lg::roundedRectangle(FILL, x - 42, y - 38, 84, 78, 8, 8);
  lg::setColor(0.3f, 0.18f, 0.1f, 1);
  lg::roundedRectangle(FILL, x - 42, y - 38, 84, 16, 8, 8);
  lg::setColor(0.08f, 0.1f, 0.08f, 1);
  lg::roundedRectangle(FILL, x - 30, y - 16, 60, 24, 4, 4);

  lg::setColor(0.9f, 0.9f, 0.95f, 1);
  lg::roundedRectangle(FILL, x - 12, y + 14, 24, 22, 3, 3);
  // Left empty without a recipe, so the wisps fall back to coffee's colour.
  std::optional<std::array<double, 3>> aroma;
  if (recipeFamily) aroma = recipeFamily->aromaColour;
  drawAromaWisps(x, y - 38, 2, aroma);
}
