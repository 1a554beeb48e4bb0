/*
 * Answers area questions by computing weights from a position, with no stored map. areaWeightsAt
 * makes a round centre for area 1 and four sectors around it for areas 2 to 5; areaAt picks the
 * strongest, groundColourAt mixes by all five, and randomIngredientKindAt uses the winner's odds.
 * Darkness is separate and depends only on timeOfDay.
 */
#include "world/areas.h"

#include <algorithm>
#include <cmath>

#include "world/random.h"
#include "world/state.h"

namespace {

// Clamped to 0..1 and flat at both ends, so blends start and stop without a visible edge.
double smoothstep(double u) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  return (3 - 2 * u) * (u * u);
}

}  // namespace

std::array<double, 6> areaWeightsAt(double x, double y) {
  // The sines make the borders wander instead of running straight.
  double dx = (x - 4500) + 260 * std::sin(0.0021 * y) + 90 * std::sin(0.0057 * y + 1.3);
  double dy = (y - 3500) + 260 * std::sin(0.0017 * x + 2.1) + 90 * std::sin(0.0049 * x);
  // The centre weight falls from 1 at a warped distance of 1500 to 0 at 2200; at 1850, g is 0.5
  // and so is c.
  double g = (std::sqrt(dx * dx + dy * dy) - 1500) / 700;
  double c = 1 - smoothstep(g);
  double h = 1 - c;
  // Each sector is at half strength on its diagonal, here dx = |dy|, and full 320 beyond it.
  double e = smoothstep((dx - std::fabs(dy) + 320) / 640);
  double o = smoothstep((-dx - std::fabs(dy) + 320) / 640);
  double s = smoothstep((dy - std::fabs(dx) + 320) / 640);
  double n = smoothstep((-dy - std::fabs(dx) + 320) / 640);
  // The tiny term keeps the division defined where no sector reaches.
  double a = e + o + s + n + 0.000001;
  return {0, c, (e / a) * h, (o / a) * h, (s / a) * h, (n / a) * h};
}

int areaAt(double x, double y) {
  std::array<double, 6> w = areaWeightsAt(x, y);
  int best = 1;
  double bestWeight = -1;
  for (int i = 1; i <= 5; i++) {
    if (w[i] > bestWeight) {
      best = i;
      bestWeight = w[i];
    }
  }
  return best;
}

Rgb groundColourAt(double x, double y) {
  std::array<double, 6> w = areaWeightsAt(x, y);
  Rgb colour;
  for (int i = 1; i <= 5; i++) {
    colour.r += w[i] * AREAS[i].groundColour.r;
    colour.g += w[i] * AREAS[i].groundColour.g;
    colour.b += w[i] * AREAS[i].groundColour.b;
  }
  return colour;
}

std::string randomIngredientKindAt(double x, double y) {
  const IngredientOdds& odds = AREA_INGREDIENT_ODDS[areaAt(x, y)];
  // One draw walks the cumulative odds: in area 3, 0.5 is past 0.25 but below 0.85, giving matcha.
  // Tea takes the rest.
  double r = randomUnit();
  if (r < odds.coffee) return "coffee";
  if (r < odds.coffee + odds.matcha) return "matcha";
  return "tea";
}

double nightDarkness() {
  double t = timeOfDay.t;
  // At t = 595 night gives 0.25 and the other phase 0.75.
  if (timeOfDay.phase == "night") return std::min((600 - t) / 20, 1.0);
  return std::max((t - 580) / 20, 0.0);
}
