/*
 * Turns each bush or tree record into a fixed sequence of shapes, sized by the plant's scale and
 * tinted by its area and its own shade. The same walk serves two passes: one gathers bounds into a
 * shared list, which is then weighed backwards against lg's cover record into a bit mask, and the
 * other paints by that mask. The bits are shape positions, so both passes need the same record,
 * ripeness, alpha and wind, and the same play clock, since a tree's sway reads it.
 */
#include "view/plants.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/lg/cover.h"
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

// A plant is walked shape by shape, in drawing order, through a sink: the painter draws the
// shapes it lets through, the gatherer keeps each one's bounds for the cover pass. So the
// shapes a plant is drawn with and those the cover pass weighs are the same by
// construction.

// Draws the shapes whose bit is set in showing; shapes past the mask's width always show.
struct Painter {
  uint32_t showing = ALL_SHAPES;
  // Position of the next shape. A painter serves one walk, because this count has to start at 0
  // for the bits to line up.
  int next = 0;

  bool shows() {
    // The count moves on for hidden shapes too, otherwise the bits after a hidden one would apply
    // to the wrong shapes.
    int i = next++;
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    return i >= 32 || ((showing >> i) & 1) != 0;
  }
  void colour(float r, float g, float b, float a) { lg::setColor(r, g, b, a); }
  void circle(float x, float y, float r) {
    if (shows()) lg::circle(FILL, x, y, r);
  }
  void ellipse(float x, float y, float rx, float ry) {
    if (shows()) lg::ellipse(FILL, x, y, rx, ry);
  }
  void triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    if (shows()) lg::triangle(FILL, x1, y1, x2, y2, x3, y3);
  }
  void roundedRectangle(float x, float y, float w, float h, float r) {
    if (shows()) lg::roundedRectangle(FILL, x, y, w, h, r, r);
  }
  // Pushes a transform that upright pops, so a walk must call the two in pairs or the shift leaks
  // into whatever is drawn next.
  void lean(double dx) {
    lg::push();
    lg::translate(float(dx), 0);
  }
  void upright() { lg::pop(); }
};

// One shape's bounds, and whether it paints its whole area opaque (and how, to record it).
struct GatheredShape {
  float x0, y0, x1, y1;
  bool covers;
  bool isTriangle;
  // An ellipse keeps its centre and radii in the first four values, a triangle its three corners;
  // a trunk leaves them zero, as it never covers.
  float p[6];
};

// Keeps the shapes of one plant, reused from plant to plant.
std::vector<GatheredShape> gathered;

struct Gatherer {
  bool opaque = false;
  // The lean is added to the coordinates here, because the bounds are kept without going through
  // lg's transform.
  float dx = 0;

  // A colour applies to the shapes after it, as in the painter. A crown faded below alpha 1 is
  // still weighed but covers nothing, so what stands behind it stays visible through it.
  void colour(float, float, float, float a) { opaque = a >= 1; }
  void circle(float x, float y, float r) { ellipse(x, y, r, r); }
  void ellipse(float x, float y, float rx, float ry) {
    // Absolute radii keep the left and top bounds below the right and bottom ones even if a radius
    // is negative.
    float ax = std::fabs(rx);
    float ay = std::fabs(ry);
    gathered.push_back({x + dx - ax, y - ay, x + dx + ax, y + ay, opaque, false, {x + dx, y, rx, ry, 0, 0}});
  }
  void triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    gathered.push_back({std::min({x1, x2, x3}) + dx, std::min({y1, y2, y3}), std::max({x1, x2, x3}) + dx,
                        std::max({y1, y2, y3}), opaque, true, {x1 + dx, y1, x2 + dx, y2, x3 + dx, y3}});
  }
  // A trunk is too narrow to cover whole cells: it is only weighed.
  void roundedRectangle(float x, float y, float w, float h, float) {
    gathered.push_back({std::min(x, x + w) + dx, std::min(y, y + h), std::max(x, x + w) + dx, std::max(y, y + h), false,
                        false, {}});
  }
  void lean(double by) { dx = float(by); }
  void upright() { dx = 0; }
};

// From the plant's last shape back: a shape shows unless what is recorded as drawn after it
// paints it over, and an opaque one then covers what comes before it.
uint32_t weighGathered() {
  uint32_t showing = ALL_SHAPES;
  // Testing before decrementing lets the unsigned index reach 0 and stop, and skips an empty list.
  for (size_t i = gathered.size(); i-- > 0;) {
    const GatheredShape& g = gathered[i];
    // The test must come before this shape is recorded as cover, or an opaque shape would count as
    // hidden by itself. Shapes from the 33rd on have no bit, so they stay shown but can still
    // cover others.
    if (i < 32 && lg::isPaintedOver(g.x0, g.y0, g.x1, g.y1)) showing &= ~(uint32_t(1) << i);
    if (!g.covers) continue;
    if (g.isTriangle)
      lg::coverTriangle(g.p[0], g.p[1], g.p[2], g.p[3], g.p[4], g.p[5]);
    else
      lg::coverEllipse(g.p[0], g.p[1], g.p[2], g.p[3]);
  }
  return showing;
}

template <class Sink>
void setShaded(Sink& sink, const lg::Colour& c, double h) {
  // A k from 0 to 1 gives h from 0.85 to 1.15, so bushes of one area differ in brightness. Alpha 1
  // lets the leaves count as cover.
  sink.colour(c.r * h, c.g * h, c.b * h, 1);
}

template <class Sink>
void walkBerries(Sink& sink, const Bush& bush) {
  double s = bush.s;
  double k = bush.k;
  // fmod keeps a shade from a damaged save (huge or not finite) inside the table.
  double shade = std::fmod(std::floor(3 * k), 3.0);
  int index = std::isfinite(shade) ? int(shade) : 0;
  // fmod keeps the sign, so a negative remainder is lifted by 3. For k = 0.4 the shade is
  // floor(1.2) = 1, purple; for k = -0.5 it is -2, which also becomes 1.
  const lg::Colour& colour = BERRY_COLOURS[size_t(index < 0 ? index + 3 : index)];
  sink.colour(colour.r, colour.g, colour.b, colour.a);
  for (int i = 1; i <= BERRIES_ON_A_BUSH; i++) {
    // Angle and distance use different multiples of k, so the two are drawn from separate noise
    // inputs. Both depend on the record alone, which keeps the berries still between frames.
    double a = 6.28 * hashNoise2(31 * k, i);
    double d = 20 * hashNoise2(53 * k, i);
    // The factor 0.8 flattens the scatter into an oval, centred a little above the bush's
    // position.
    sink.circle(bush.x + d * std::cos(a) * s, bush.y - 6 * s + 0.8 * d * std::sin(a) * s, 2.2 * s);
  }
}

template <class Sink>
void walkBush(Sink& sink, const Bush& bush, bool ripe) {
  double x = bush.x;
  double y = bush.y;
  double s = bush.s;
  double h = 0.85 + 0.3 * bush.k;
  double n = 97 * bush.k;
  // An area outside 1..5 falls back to row 1, which also keeps the index inside the table.
  const LeafColours& leaves = BUSH_LEAF_COLOURS[bush.bi >= 1 && bush.bi <= 5 ? size_t(bush.bi) : 1];
  // Varies a lobe's radius by its number. The noise input comes from k, so the outline doesn't
  // flicker.
  auto lobe = [n](int i) { return 0.88 + 0.28 * hashNoise2(n, i); };

  sink.colour(0, 0, 0, 0.2f);
  sink.ellipse(x, y + 14 * s, (bush.v == WIDE_BUSH ? 44 : 30) * s, 7 * s);
  double highlight = 12;
  if (bush.v == 1) {
    setShaded(sink, leaves.dark, h);
    sink.circle(x - 14 * s, y + 2 * s, 16 * s * lobe(1));
    sink.circle(x + 14 * s, y + 2 * s, 16 * s * lobe(2));
    setShaded(sink, leaves.mid, h);
    sink.circle(x, y - 6 * s, 20 * s * lobe(3));
  } else if (bush.v == WIDE_BUSH) {
    setShaded(sink, leaves.dark, h);
    // Five lobes in a row, the odd ones 3 units higher. Their numbers i + 4 run from 2 to 6,
    // leaving 7 and 8 for the lighter lobes, so no two share a noise input.
    for (int i = -2; i <= 2; i++) sink.circle(x + 16 * i * s, y + (i % 2 == 0 ? 4 : 1) * s, 15 * s * lobe(i + 4));
    setShaded(sink, leaves.mid, h);
    sink.circle(x - 8 * s, y - 8 * s, 14 * s * lobe(7));
    sink.circle(x + 10 * s, y - 9 * s, 13 * s * lobe(8));
  } else if (bush.v == TALL_BUSH) {
    setShaded(sink, leaves.dark, h);
    sink.circle(x, y + 4 * s, 20 * s * lobe(1));
    setShaded(sink, leaves.mid, h);
    sink.circle(x - 6 * s, y - 14 * s, 16 * s * lobe(2));
    setShaded(sink, leaves.light, h);
    sink.circle(x + 6 * s, y - 28 * s, 13 * s * lobe(3));
    // The tall bush's top lobe is centred 28 units up, so the highlight moves up with it.
    highlight = 30;
  } else {
    setShaded(sink, leaves.dark, h);
    sink.circle(x - 16 * s, y, 17 * s * lobe(1));
    sink.circle(x + 16 * s, y, 17 * s * lobe(2));
    setShaded(sink, leaves.mid, h);
    sink.circle(x, y - 8 * s, 22 * s * lobe(3));
    // Ripeness changes the shape count: without berries the highlight is shape 4, with ten of them
    // it is shape 14. A mask made for one state therefore doesn't fit the other.
    if (ripe) walkBerries(sink, bush);
  }
  // Half transparent, so the highlight is weighed but never hides the leaves under it.
  sink.colour(leaves.light.r, leaves.light.g, leaves.light.b, 0.5f);
  sink.circle(x - 6 * s, y - highlight * s, 5 * s);
}

template <class Sink>
void setCrown(Sink& sink, const CrownColour& colour, double c, double alpha) {
  sink.colour(colour.base[0] + colour.slope[0] * c, colour.base[1] + colour.slope[1] * c,
              colour.base[2] + colour.slope[2] * c, alpha);
}

template <class Sink>
void walkFirCrown(Sink& sink, const Tree& tree, const CrownColour& dark, double alpha) {
  double x = tree.x;
  double s = tree.s;
  double c = tree.c;
  for (int k = 0; k <= 3; k++) {
    // Each tier is 44 units high but starts 22 above the one below, so it overlaps that tier's
    // upper half. Half-widths shrink 36, 29, 22, 15.
    double w = 36 - 7 * k;
    double j = tree.y - (26 + 22 * k) * s;
    // The fir wears a deeper, bluer shade of the dark crown colour.
    sink.colour(0.65 * (dark.base[0] + dark.slope[0] * c), 0.8 * (dark.base[1] + dark.slope[1] * c),
                0.9 * (dark.base[2] + dark.slope[2] * c), alpha);
    sink.triangle(x, j - 44 * s, x - w * s, j, x + w * s, j);
    if (tree.bi == FROSTY_PEAKS) {
      sink.colour(0.95f, 0.97f, 1, alpha);
      // The snow reaches 24 units down from the tip, where the tier's half-width is 24/44 = 0.545
      // of w; 0.55 just covers the green edges. The next tier sets its own colour again, so it
      // doesn't turn white.
      sink.triangle(x, j - 44 * s, x - 0.55 * w * s, j - 20 * s, x + 0.55 * w * s, j - 20 * s);
    }
  }
}

template <class Sink>
void walkTree(Sink& sink, const Tree& tree, double alpha, double wind) {
  double x = tree.x;
  double y = tree.y;
  double s = tree.s;
  double c = tree.c;
  const CrownColours& crown = TREE_CROWN_COLOURS[tree.bi >= 2 && tree.bi <= 5 ? size_t(tree.bi) : 1];
  // The x term shifts the phase, so trees standing apart don't sway in step.
  double t = std::sin(1.7 * playClock + 0.013 * x);
  // Still air leaves a sway of 0.5 units either way; a wind of 1 makes it 4, both times the tree's
  // scale.
  double dx = (3.5 * wind + 0.5) * t * s;
  bool snowy = tree.bi == FROSTY_PEAKS;

  sink.colour(0, 0, 0, 0.22f);
  sink.ellipse(x, y + 4 * s, 34 * s, 9 * s);
  if (tree.bi == MISTY_SWAMP)
    sink.colour(0.26f, 0.2f, 0.14f, 1);
  else
    sink.colour(0.4f, 0.26f, 0.14f, 1);
  // Both trunks end 4 units below y; the fir's is 20 units shorter because its lowest tier starts
  // at 26.
  if (tree.v == FIR_TREE)
    sink.roundedRectangle(x - 7 * s, y - 34 * s, 14 * s, 38 * s, 4 * s);
  else
    sink.roundedRectangle(x - 7 * s, y - 54 * s, 14 * s, 58 * s, 4 * s);

  // From here to upright the shapes sway. Shadow and trunk come before it so they stay planted.
  sink.lean(dx);
  if (tree.v == ROUND_TREE) {
    setCrown(sink, crown.dark, c, alpha);
    sink.circle(x, y - 78 * s, 38 * s);
    sink.circle(x - 26 * s, y - 58 * s, 26 * s);
    sink.circle(x + 26 * s, y - 58 * s, 26 * s);
    // At 0.7 of alpha the light patch is translucent even on an unfaded tree, so it never counts
    // as cover.
    setCrown(sink, crown.light, c, 0.7 * alpha);
    sink.circle(x - 10 * s, y - 90 * s, 14 * s);
    if (snowy) {
      sink.colour(0.95f, 0.97f, 1, alpha);
      sink.ellipse(x, y - 104 * s, 26 * s, 12 * s);
    }
  } else if (tree.v == FIR_TREE) {
    walkFirCrown(sink, tree, crown.dark, alpha);
  } else {
    setCrown(sink, crown.dark, c, alpha);
    sink.ellipse(x, y - 85 * s, 26 * s, 52 * s);
    setCrown(sink, crown.light, c, 0.7 * alpha);
    sink.ellipse(x - 8 * s, y - 98 * s, 9 * s, 20 * s);
    if (snowy) {
      sink.colour(0.95f, 0.97f, 1, alpha);
      sink.ellipse(x, y - 128 * s, 16 * s, 9 * s);
    }
  }
  sink.upright();
}

}  // namespace

void drawBush(const Bush& bush, bool ripe, uint32_t showing) {
  Painter painter{showing};
  walkBush(painter, bush, ripe);
}

void drawTree(const Tree& tree, double alpha, double wind, uint32_t showing) {
  Painter painter{showing};
  walkTree(painter, tree, alpha, wind);
}

uint32_t bushShapesShowing(const Bush& bush, bool ripe) {
  // The list is shared by bushes and trees, so it must be emptied before a walk; leftovers would
  // shift the bit positions. Clearing keeps the storage for the next plant.
  gathered.clear();
  Gatherer gatherer;
  walkBush(gatherer, bush, ripe);
  return weighGathered();
}

uint32_t treeShapesShowing(const Tree& tree, double alpha, double wind) {
  gathered.clear();
  Gatherer gatherer;
  walkTree(gatherer, tree, alpha, wind);
  return weighGathered();
}
