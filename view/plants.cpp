#include "view/plants.h"

#include <cmath>

#include "runtime/lg/shapes.h"
#include "runtime/lg/transform.h"
#include "world/areas.h"
#include "world/noise.h"
#include "world/state.h"

using lg::FILL;

const std::array<LeafColours, 6> BUSH_LEAF_COLOURS{{
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0.12f, 0.42f, 0.2f, 1}, {0.16f, 0.5f, 0.24f, 1}, {0.2f, 0.56f, 0.28f, 1}},
    {{0.2f, 0.52f, 0.22f, 1}, {0.28f, 0.62f, 0.28f, 1}, {0.34f, 0.68f, 0.32f, 1}},
    {{0.55f, 0.28f, 0.08f, 1}, {0.72f, 0.38f, 0.1f, 1}, {0.82f, 0.48f, 0.14f, 1}},
    {{0.08f, 0.3f, 0.26f, 1}, {0.12f, 0.38f, 0.32f, 1}, {0.16f, 0.45f, 0.36f, 1}},
    {{0.7f, 0.8f, 0.88f, 1}, {0.8f, 0.88f, 0.95f, 1}, {0.9f, 0.95f, 1.0f, 1}},
}};

const std::array<lg::Colour, 3> BERRY_COLOURS{{
    {0.9f, 0.2f, 0.25f, 1},
    {0.55f, 0.3f, 0.9f, 1},
    {1.0f, 0.75f, 0.2f, 1},
}};

const std::array<CrownColours, 6> TREE_CROWN_COLOURS{{
    {{{0.13, 0.45, 0.2}, {0.08, 0.12, 0}}, {{0.25, 0.6, 0.3}, {0.08, 0.1, 0}}},
    {{{0.13, 0.45, 0.2}, {0.08, 0.12, 0}}, {{0.25, 0.6, 0.3}, {0.08, 0.1, 0}}},
    {{{0.24, 0.58, 0.22}, {0.1, 0.1, 0}}, {{0.38, 0.74, 0.3}, {0, 0, 0}}},
    {{{0.78, 0.34, 0.08}, {0.1, 0.2, 0}}, {{0.92, 0.58, 0.16}, {0, 0, 0}}},
    {{{0.1, 0.3, 0.26}, {0.05, 0.08, 0}}, {{0.16, 0.42, 0.34}, {0, 0, 0}}},
    {{{0.14, 0.34, 0.3}, {0, 0.08, 0}}, {{0.22, 0.46, 0.4}, {0, 0, 0}}},
}};

namespace {

constexpr int WIDE_BUSH = 2;
constexpr int TALL_BUSH = 3;
constexpr int ROUND_TREE = 1;
constexpr int FIR_TREE = 2;
constexpr int BERRIES_ON_A_BUSH = 10;

void setShaded(const lg::Colour& c, double h) { lg::setColor(c.r * h, c.g * h, c.b * h, 1); }

void drawBerriesOn(const Bush& bush) {
  double s = bush.s;
  double k = bush.k;
  // fmod keeps a shade from a damaged save (huge or not finite) inside the table.
  double shade = std::fmod(std::floor(3 * k), 3.0);
  int index = std::isfinite(shade) ? int(shade) : 0;
  const lg::Colour& colour = BERRY_COLOURS[size_t(index < 0 ? index + 3 : index)];
  lg::setColor(colour.r, colour.g, colour.b, colour.a);
  for (int i = 1; i <= BERRIES_ON_A_BUSH; i++) {
    double a = 6.28 * hashNoise2(31 * k, i);
    double d = 20 * hashNoise2(53 * k, i);
    lg::circle(FILL, bush.x + d * std::cos(a) * s, bush.y - 6 * s + 0.8 * d * std::sin(a) * s, 2.2 * s);
  }
}

void setCrown(const CrownColour& colour, double c, double alpha) {
  lg::setColor(colour.base[0] + colour.slope[0] * c, colour.base[1] + colour.slope[1] * c,
               colour.base[2] + colour.slope[2] * c, alpha);
}

void drawFirCrown(const Tree& tree, const CrownColour& dark, double alpha) {
  double x = tree.x;
  double s = tree.s;
  double c = tree.c;
  for (int k = 0; k <= 3; k++) {
    double w = 36 - 7 * k;
    double j = tree.y - (26 + 22 * k) * s;
    // The fir wears a deeper, bluer shade of the dark crown colour.
    lg::setColor(0.65 * (dark.base[0] + dark.slope[0] * c), 0.8 * (dark.base[1] + dark.slope[1] * c),
                 0.9 * (dark.base[2] + dark.slope[2] * c), alpha);
    lg::triangle(FILL, x, j - 44 * s, x - w * s, j, x + w * s, j);
    if (tree.bi == FROSTY_PEAKS) {
      lg::setColor(0.95f, 0.97f, 1, alpha);
      lg::triangle(FILL, x, j - 44 * s, x - 0.55 * w * s, j - 20 * s, x + 0.55 * w * s, j - 20 * s);
    }
  }
}

}  // namespace

void drawBush(const Bush& bush, bool ripe) {
  double x = bush.x;
  double y = bush.y;
  double s = bush.s;
  double h = 0.85 + 0.3 * bush.k;
  double n = 97 * bush.k;
  const LeafColours& leaves = BUSH_LEAF_COLOURS[bush.bi >= 1 && bush.bi <= 5 ? size_t(bush.bi) : 1];
  auto lobe = [n](int i) { return 0.88 + 0.28 * hashNoise2(n, i); };

  lg::setColor(0, 0, 0, 0.2f);
  lg::ellipse(FILL, x, y + 14 * s, (bush.v == WIDE_BUSH ? 44 : 30) * s, 7 * s);
  double highlight = 12;
  if (bush.v == 1) {
    setShaded(leaves.dark, h);
    lg::circle(FILL, x - 14 * s, y + 2 * s, 16 * s * lobe(1));
    lg::circle(FILL, x + 14 * s, y + 2 * s, 16 * s * lobe(2));
    setShaded(leaves.mid, h);
    lg::circle(FILL, x, y - 6 * s, 20 * s * lobe(3));
  } else if (bush.v == WIDE_BUSH) {
    setShaded(leaves.dark, h);
    for (int i = -2; i <= 2; i++) lg::circle(FILL, x + 16 * i * s, y + (i % 2 == 0 ? 4 : 1) * s, 15 * s * lobe(i + 4));
    setShaded(leaves.mid, h);
    lg::circle(FILL, x - 8 * s, y - 8 * s, 14 * s * lobe(7));
    lg::circle(FILL, x + 10 * s, y - 9 * s, 13 * s * lobe(8));
  } else if (bush.v == TALL_BUSH) {
    setShaded(leaves.dark, h);
    lg::circle(FILL, x, y + 4 * s, 20 * s * lobe(1));
    setShaded(leaves.mid, h);
    lg::circle(FILL, x - 6 * s, y - 14 * s, 16 * s * lobe(2));
    setShaded(leaves.light, h);
    lg::circle(FILL, x + 6 * s, y - 28 * s, 13 * s * lobe(3));
    highlight = 30;
  } else {
    setShaded(leaves.dark, h);
    lg::circle(FILL, x - 16 * s, y, 17 * s * lobe(1));
    lg::circle(FILL, x + 16 * s, y, 17 * s * lobe(2));
    setShaded(leaves.mid, h);
    lg::circle(FILL, x, y - 8 * s, 22 * s * lobe(3));
    if (ripe) drawBerriesOn(bush);
  }
  lg::setColor(leaves.light.r, leaves.light.g, leaves.light.b, 0.5f);
  lg::circle(FILL, x - 6 * s, y - highlight * s, 5 * s);
}

void drawTree(const Tree& tree, double alpha, double wind) {
  double x = tree.x;
  double y = tree.y;
  double s = tree.s;
  double c = tree.c;
  const CrownColours& crown = TREE_CROWN_COLOURS[tree.bi >= 2 && tree.bi <= 5 ? size_t(tree.bi) : 1];
  double t = std::sin(1.7 * playClock + 0.013 * x);
  double dx = (3.5 * wind + 0.5) * t * s;
  bool snowy = tree.bi == FROSTY_PEAKS;

  lg::setColor(0, 0, 0, 0.22f);
  lg::ellipse(FILL, x, y + 4 * s, 34 * s, 9 * s);
  if (tree.bi == MISTY_SWAMP)
    lg::setColor(0.26f, 0.2f, 0.14f, 1);
  else
    lg::setColor(0.4f, 0.26f, 0.14f, 1);
  if (tree.v == FIR_TREE)
    lg::roundedRectangle(FILL, x - 7 * s, y - 34 * s, 14 * s, 38 * s, 4 * s, 4 * s);
  else
    lg::roundedRectangle(FILL, x - 7 * s, y - 54 * s, 14 * s, 58 * s, 4 * s, 4 * s);

  lg::push();
  lg::translate(dx, 0);
  if (tree.v == ROUND_TREE) {
    setCrown(crown.dark, c, alpha);
    lg::circle(FILL, x, y - 78 * s, 38 * s);
    lg::circle(FILL, x - 26 * s, y - 58 * s, 26 * s);
    lg::circle(FILL, x + 26 * s, y - 58 * s, 26 * s);
    setCrown(crown.light, c, 0.7 * alpha);
    lg::circle(FILL, x - 10 * s, y - 90 * s, 14 * s);
    if (snowy) {
      lg::setColor(0.95f, 0.97f, 1, alpha);
      lg::ellipse(FILL, x, y - 104 * s, 26 * s, 12 * s);
    }
  } else if (tree.v == FIR_TREE) {
    drawFirCrown(tree, crown.dark, alpha);
  } else {
    setCrown(crown.dark, c, alpha);
    lg::ellipse(FILL, x, y - 85 * s, 26 * s, 52 * s);
    setCrown(crown.light, c, 0.7 * alpha);
    lg::ellipse(FILL, x - 8 * s, y - 98 * s, 9 * s, 20 * s);
    if (snowy) {
      lg::setColor(0.95f, 0.97f, 1, alpha);
      lg::ellipse(FILL, x, y - 128 * s, 16 * s, 9 * s);
    }
  }
  lg::pop();
}
