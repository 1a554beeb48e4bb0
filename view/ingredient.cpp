/*
 * Draws one small icon centred near (x, y), choosing the shape by kind; a kind that is not coffee,
 * matcha or berry becomes a flower. Quality is brought from 0..100 down to 0..1 and blended
 * straight into the colours without a clamp, while scale multiplies the shapes' sizes and offsets
 * but not the line widths.
 */
#include "view/ingredient.h"

#include <array>
#include <cmath>
#include <numbers>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/transform.h"
#include "world/state.h"

using lg::FILL;

namespace {

constexpr int BLUE_FLOWER = 4;

struct FlowerColours {
  lg::Colour petals;
  lg::Colour centre;
};

// The yellow and red flowers deepen with quality; every unknown variant is the pink one.
FlowerColours flowerColours(int variant, double q) {
  // At q = 0 the yellow petals are (1, 0.95, 0.55) and at q = 1 they are (1, 0.82, 0.1). The blue
  // flower ignores q.
  switch (variant) {
    case BLUE_FLOWER:
      return {{0.35f, 0.68f, 1, 1}, {0.88f, 0.96f, 1, 1}};
    case 1:
      return {{1, float(0.95 - 0.13 * q), float(0.55 - 0.45 * q), 1}, {0.8f, 0.45f, 0.12f, 1}};
    case 3:
      return {{float(0.97 - 0.12 * q), float(0.5 - 0.4 * q), float(0.5 - 0.38 * q), 1}, {1, 0.85f, 0.2f, 1}};
    default:
      return {{0.97f, float(0.82 - 0.5 * q), float(0.88 - 0.4 * q), 1}, {1, 0.85f, 0.2f, 1}};
  }
}

void setColour(const lg::Colour& c) { lg::setColor(c.r, c.g, c.b, c.a); }

void drawBean(double x, double y, double q, double s) {
  lg::push();
  lg::translate(x, y);
  // Moving first and turning second spins the bean about its own centre; the pop keeps the turn
  // away from later shapes.
  lg::rotate(0.6f);
  lg::setColor(0.72 - 0.47 * q, 0.62 - 0.5 * q, 0.36 - 0.31 * q, 1);
  lg::ellipse(FILL, 0, 0, 10 * s, 6.5 * s);
  lg::setColor(0, 0, 0, 0.45f);
  lg::setLineWidth(1.5f);
  lg::line3(-8 * s, 0, 0, 1.5 * s, 8 * s, 0);
  lg::pop();
}

void drawSprig(double x, double y, double q, double s) {
  lg::setColor(0.45f, 0.35f, 0.2f, 1);
  lg::setLineWidth(2);
  lg::line(x, y + 8 * s, x, y - 2 * s);
  lg::setColor(0.62 - 0.47 * q, 0.62 + 0.03 * q, 0.22f, 1);
  for (double angle : {-0.9, 0.0, 0.9}) {
    lg::push();
    lg::translate(x, y - 2 * s);
    lg::rotate(angle);
    // The leaf's centre is 7 above the pivot and its half-height is 8, so the leaves overlap
    // around the pivot, where the disc drawn last covers the join.
    lg::ellipse(FILL, 0, -7 * s, 4.5 * s, 8 * s);
    lg::pop();
  }
  lg::setColor(1, 0.95f, 0.7f, 1);
  lg::circle(FILL, x, y - 2 * s, 2 * s);
}

void drawBerries(double x, double y, double s) {
  lg::setColor(0.3f, 0.55f, 0.25f, 1);
  lg::ellipse(FILL, x + 3 * s, y - 7 * s, 4 * s, 2 * s);
  constexpr std::array<std::array<double, 2>, 3> OFFSETS{{{-3.5, 1}, {3.5, 1}, {0, -4}}};
  for (const auto& [ox, oy] : OFFSETS) {
    lg::setColor(0.62f, 0.12f, 0.3f, 1);
    lg::circle(FILL, x + ox * s, y + oy * s, 4 * s);
    lg::setColor(1, 1, 1, 0.45f);
    lg::circle(FILL, x + (ox - 1.3) * s, y + (oy - 1.3) * s, 1.2 * s);
  }
}

void drawFlower(double x, double y, double q, double s, int variant) {
  if (variant == BLUE_FLOWER) {
    // The blue flower's halo breathes between alpha 0.18 and 0.3, and is drawn first so that it
    // lies behind the flower.
    lg::setColor(0.35f, 0.65f, 1, 0.18 + 0.12 * (0.5 + 0.5 * std::sin(2.5 * playClock)));
    lg::circle(FILL, x, y, 13 * s);
  }
  lg::setColor(0.3f, 0.6f, 0.3f, 1);
  lg::setLineWidth(2);
  lg::line(x, y + 9 * s, x, y + s);
  FlowerColours colours = flowerColours(variant, q);
  setColour(colours.petals);
  for (int i = 0; i < 5; i++) {
    double angle = 2 * std::numbers::pi * i / 5;
    // Petal centres are about 5.9 apart (2 * 5 * sin 36°), less than two radii of 4.2, so
    // neighbours overlap into a closed ring.
    lg::circle(FILL, x + 5 * s * std::cos(angle), y + 5 * s * std::sin(angle), 4.2 * s);
  }
  setColour(colours.centre);
  lg::circle(FILL, x, y, 3 * s);
}

}  // namespace

void drawIngredient(std::string_view kind, double x, double y, double quality, double scale, int variant) {
  double q = quality / 100;
  if (kind == "coffee")
    drawBean(x, y, q, scale);
  else if (kind == "matcha")
    drawSprig(x, y, q, scale);
  else if (kind == "berry")
    drawBerries(x, y, scale);
  else
    drawFlower(x, y, q, scale, variant);
}
