// The world sprites and the hero figure, checked through the vertices they leave in the
// batch: colours by area and variant, berries only when ripe, the crown's fade, the mirror
// of the side view, and the transform stack left as it was found.

#include <gtest/gtest.h>

#include <numbers>

#include "tests/gl_window.h"
#include "view/brew_station.h"
#include "view/gloomcap.h"
#include "view/ingredient.h"
#include "view/letterbox.h"
#include "view/plants.h"
#include "world/state.h"

namespace {

using Vertices = std::vector<lg::Vertex>;

// Flushing first empties the batch, so the result holds only what draw leaves pending. Vertices
// that draw itself flushes would not be seen.
template <typename Draw>
Vertices verticesOf(Draw draw) {
  lg::flush();
  draw();
  return takePending();
}

bool hasColour(const Vertices& vertices, const lg::Colour& c) {
  uint8_t want[4] = {uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), uint8_t(c.a * 255)};
  return std::any_of(vertices.begin(), vertices.end(), [&](const lg::Vertex& v) {
    return v.r == want[0] && v.g == want[1] && v.b == want[2] && v.a == want[3];
  });
}

// The remaining fields stay fixed, so any difference between two of these bushes comes from the
// area, the shape, k or the ripe flag.
Bush bushIn(int area, int shape, double k) { return Bush{1000, 800, 1, shape, k, area, 0}; }

class Sprites : public GlWindowTest {};

TEST_F(Sprites, BushOutsideTheAreasUsesTheFirstAreasLeaves) {
  for (int shape : {1, 2, 3, 4}) {
    // Area 1 is the reference. The areas 0, 7 and -1 must fall back to it, while area 2 must
    // differ, which shows that the area does change the drawing.
    Vertices first = verticesOf([&] { drawBush(bushIn(1, shape, 0.3), false); });
    for (int area : {0, 7, -1})
      EXPECT_TRUE(sameVertices(verticesOf([&] { drawBush(bushIn(area, shape, 0.3), false); }), first)) << area;
    EXPECT_FALSE(sameVertices(verticesOf([&] { drawBush(bushIn(2, shape, 0.3), false); }), first));
  }
}

TEST_F(Sprites, BerryBushShowsBerriesOnlyWhenRipe) {
  const lg::Colour purple = BERRY_COLOURS[1];  // k = 0.5 gives index floor(1.5) = 1
  Vertices bare = verticesOf([] { drawBush(bushIn(1, 4, 0.5), false); });
  Vertices ripe = verticesOf([] { drawBush(bushIn(1, 4, 0.5), true); });
  EXPECT_FALSE(hasColour(bare, purple));
  EXPECT_TRUE(hasColour(ripe, purple));
  // A bush carries berries of one colour, chosen by k, so the neighbouring colour must be missing.
  EXPECT_FALSE(hasColour(ripe, BERRY_COLOURS[0]));
  // The shadow and leaves before the berries and the highlight after them are the same.
  ASSERT_GT(ripe.size(), bare.size());
  // The berries are inserted before the highlight, so indexes shift from there on. Only the first
  // half of the bare bush's vertices is compared by position, and the highlight is compared from
  // the end.
  Vertices leaves(ripe.begin(), ripe.begin() + std::ptrdiff_t(bare.size() / 2));
  EXPECT_TRUE(sameVertices(leaves, Vertices(bare.begin(), bare.begin() + std::ptrdiff_t(bare.size() / 2))));
  EXPECT_TRUE(sameVertices({ripe.back()}, {bare.back()}));
  // Other shapes never grow berries.
  EXPECT_FALSE(hasColour(verticesOf([] { drawBush(bushIn(1, 1, 0.5), true); }), purple));
}

TEST_F(Sprites, TreeAlphaFadesOnlyTheCrown) {
  const lg::Colour trunk{0.4f, 0.26f, 0.14f, 1};
  for (int variant : {1, 2, 3}) {
    Vertices faded = verticesOf([&] { drawTree(Tree{500, 500, 1, variant, 0.5, 5}, 0, 0.12); });
    Vertices full = verticesOf([&] { drawTree(Tree{500, 500, 1, variant, 0.5, 5}, 1, 0.12); });
    ASSERT_EQ(faded.size(), full.size()) << variant;
    EXPECT_TRUE(hasColour(faded, trunk)) << variant;
    // The crown is drawn last, so the last vertex belongs to it and must be fully transparent at
    // crown alpha 0.
    EXPECT_EQ(faded.back().a, 0) << variant;
    size_t changed = 0;
    // Equal counts let the two trees be compared vertex by vertex. Those with the same alpha are
    // the parts that do not fade; each one that changes must drop all the way to 0, and at least
    // one has to change.
    for (size_t i = 0; i < faded.size(); i++) {
      if (faded[i].a == full[i].a) continue;
      changed++;
      EXPECT_EQ(faded[i].a, 0) << variant << " vertex " << i;
    }
    EXPECT_GT(changed, 0u) << variant;
  }
  // Area 4 is expected to bring a darker brown than the one above.
  EXPECT_TRUE(hasColour(verticesOf([] { drawTree(Tree{500, 500, 1, 1, 0, 4}, 1, 0.12); }), {0.26f, 0.2f, 0.14f, 1}));
}

TEST_F(Sprites, TreeSwaysWithTheWind) {
  // The clock is held at one moment for both drawings, so only the wind argument can move the
  // crown.
  playClock = 0.4;
  Vertices calm = verticesOf([] { drawTree(Tree{500, 500, 1, 1, 0.5, 1}, 1, 0.12); });
  Vertices windy = verticesOf([] { drawTree(Tree{500, 500, 1, 1, 0.5, 1}, 1, 1); });
  ASSERT_EQ(calm.size(), windy.size());
  // Shadow and trunk stay; the crown, last, moves.
  EXPECT_EQ(calm.front().x, windy.front().x);
  EXPECT_NE(calm.back().x, windy.back().x);
}

TEST_F(Sprites, UnknownFlowerVariantsArePink) {
  for (const char* kind : {"tea", "blossom"}) {
    // Variant 2 is the pink reference. 0 and 9 lie outside the known variants and must match it,
    // while variant 1 must not, so the comparison can tell colours apart.
    Vertices pink = verticesOf([&] { drawIngredient(kind, 100, 100, 60, 1, 2); });
    EXPECT_TRUE(sameVertices(verticesOf([&] { drawIngredient(kind, 100, 100, 60, 1, 0); }), pink)) << kind;
    EXPECT_TRUE(sameVertices(verticesOf([&] { drawIngredient(kind, 100, 100, 60, 1, 9); }), pink)) << kind;
    EXPECT_FALSE(sameVertices(verticesOf([&] { drawIngredient(kind, 100, 100, 60, 1, 1); }), pink)) << kind;
  }
  // The variant means nothing to the other kinds.
  EXPECT_TRUE(sameVertices(verticesOf([] { drawIngredient("coffee", 100, 100, 60, 1, 4); }),
                           verticesOf([] { drawIngredient("coffee", 100, 100, 60, 1, 0); })));
}

TEST_F(Sprites, QualityShadesTheBean) {
  EXPECT_TRUE(hasColour(verticesOf([] { drawIngredient("coffee", 50, 50, 0, 1, 0); }), {0.72f, 0.62f, 0.36f, 1}));
  // Full quality takes the whole shift off each channel: red goes from 0.72 to 0.72 - 0.47 = 0.25,
  // which is byte 63.
  EXPECT_TRUE(hasColour(verticesOf([] { drawIngredient("coffee", 50, 50, 100, 1, 0); }),
                        {float(0.72 - 0.47), float(0.62 - 0.5), float(0.36 - 0.31), 1}));
}

// These functions only build strings, so a plain TEST without the window fixture is enough.
TEST(BrewStation, ScreenAndPromptTexts) {
  EXPECT_EQ(brewStationScreenText({}), "0/3");
  const double two[] = {40, 50};
  EXPECT_EQ(brewStationScreenText(two), "2/3");
  const double three[] = {40, 50, 61};
  // With three qualities the text changes from a count to the mean without its fraction: 151 / 3 =
  // 50.33 shows as 50.
  EXPECT_EQ(brewStationScreenText(three), "avg 50");
  EXPECT_EQ(brewStationPrompt(1, nullptr), "Need 3 ingredients");
  // A known family makes no difference until three ingredients are in.
  EXPECT_EQ(brewStationPrompt(2, &COFFEE_FAMILY), "Need 3 ingredients");
  EXPECT_EQ(brewStationPrompt(3, &TEA_FAMILY), "[E] Brew flower tea!");
  EXPECT_EQ(brewStationPrompt(3, &BLOSSOM_FAMILY), "[E] Brew ???" "!");
  // Without a family the name is empty, but the space before the exclamation mark stays.
  EXPECT_EQ(brewStationPrompt(3, nullptr), "[E] Brew !");
}

TEST_F(Sprites, WispsDefaultToCoffeesAroma) {
  const auto& aroma = COFFEE_FAMILY.aromaColour;
  Vertices wisps = verticesOf([] { drawAromaWisps(100, 100, 3, std::nullopt); });
  EXPECT_TRUE(sameVertices(wisps, verticesOf([&] { drawAromaWisps(100, 100, 3, aroma); })));
  EXPECT_TRUE(hasColour(wisps, {float(aroma[0]), float(aroma[1]), float(aroma[2]), 0.7f}));
  // A third argument of 0 must add no vertices at all, not merely transparent ones.
  EXPECT_TRUE(verticesOf([] { drawAromaWisps(100, 100, 0, std::nullopt); }).empty());
}

TEST_F(Sprites, EveryRoutineLeavesTheTransformAsItFoundIt) {
  makeUiFonts(1);
  player = LocalPlayer{};
  lg::push();
  // Starting from a shifted and scaled transform catches a routine that resets to the identity
  // instead of restoring what it was given.
  lg::translate(13, -7);
  lg::scale(1.5f, 1.5f);
  // This has to be a copy. A reference to the current transform would follow later changes, and
  // the comparison would then always pass.
  const lg::Transform before = lg::currentTransform();
  auto same = [&](const char* what) {
    const lg::Transform& now = lg::currentTransform();
    // Exact equality is intended: popping a saved transform gives back the same numbers, while
    // undoing a scale or shift by arithmetic could leave a rounding error.
    EXPECT_TRUE(now.a == before.a && now.b == before.b && now.c == before.c && now.d == before.d &&
                now.tx == before.tx && now.ty == before.ty)
        << what;
  };
  for (const char* kind : {"coffee", "matcha", "berry", "tea"}) drawIngredient(kind, 10, 10, 50, 2, 4);
  same("ingredient");
  for (int shape : {1, 2, 3, 4}) drawBush(bushIn(3, shape, 0.9), true);
  same("bush");
  for (int variant : {1, 2, 3}) drawTree(Tree{500, 500, 1.2, variant, 0.5, 5}, 0.5, 0.6);
  same("tree");
  drawAromaWisps(100, 100, 2, std::nullopt);
  drawBrewStation(&MATCHA_FAMILY);
  same("brew station");
  for (const char* facing : {"", "down", "up", "left", "right"}) {
    drawGloomcap(100, 100, 1, true, facing, std::nullopt, "sunhat", "glasses3d", std::nullopt, false);
    drawGloomcap(100, 100, 1, false, facing, SHOPKEEPER_COLOURS.cap, "cap", "glasses", SHOPKEEPER_COLOURS.body, true);
  }
  same("gloomcap");
  lg::pop();
  // The batch is flushed before the fonts are released, so nothing still queued can outlast the
  // fonts it was drawn with.
  lg::flush();
  releaseUiFonts();
}

// The vertices of a figure at x = 0, each reflected in x = 0.
Vertices mirrored(Vertices vertices) {
  for (lg::Vertex& v : vertices) v.x = -v.x;
  return vertices;
}

TEST_F(Sprites, GloomcapEmptyFacingIsTheFrontView) {
  Vertices down = verticesOf([] { drawGloomcap(200, 200, 0, false, "down", std::nullopt, "cap", "glasses", std::nullopt, false); });
  EXPECT_TRUE(sameVertices(verticesOf([] { drawGloomcap(200, 200, 0, false, "", std::nullopt, "cap", "glasses", std::nullopt, false); }), down));
}

TEST_F(Sprites, GloomcapLeftMirrorsRight) {
  const lg::Colour red{0.95f, 0.15f, 0.2f, 0.85f};
  const lg::Colour cyan{0.15f, 0.8f, 0.95f, 0.85f};
  // Both figures stand at x = 0, so turning one into the other is only a change of sign in x.
  Vertices right = verticesOf([] { drawGloomcap(0, 0, 0, false, "right", std::nullopt, "sunhat", "glasses", std::nullopt, false); });
  Vertices left = verticesOf([] { drawGloomcap(0, 0, 0, false, "left", std::nullopt, "sunhat", "glasses", std::nullopt, false); });
  ASSERT_EQ(left.size(), right.size());
  // The shadow lies under the figure and is not mirrored; everything after it is.
  size_t shadow = size_t(std::find_if(right.begin(), right.end(), [](const lg::Vertex& v) { return v.a != 63; }) - right.begin());
  // The search takes the leading run of alpha 63 as the shadow. This guards against an empty run,
  // after which the loop would compare the shadow as well.
  ASSERT_GT(shadow, 0u);
  Vertices reflected = mirrored(right);
  for (size_t i = shadow; i < left.size(); i++) {
    // The two views go through different transforms, so their positions may differ by a rounding
    // error.
    ASSERT_NEAR(left[i].x, reflected[i].x, 1e-3) << i;
    ASSERT_NEAR(left[i].y, reflected[i].y, 1e-3) << i;
  }
  // The 3D glasses are the exception to the mirror: the side view shows the red lens facing left
  // and the cyan one facing right. That is why the vertex comparison above uses the plain glasses.
  Vertices left3d = verticesOf([] { drawGloomcap(0, 0, 0, false, "left", std::nullopt, "", "glasses3d", std::nullopt, false); });
  Vertices right3d = verticesOf([] { drawGloomcap(0, 0, 0, false, "right", std::nullopt, "", "glasses3d", std::nullopt, false); });
  EXPECT_TRUE(hasColour(left3d, red));
  EXPECT_FALSE(hasColour(left3d, cyan));
  EXPECT_TRUE(hasColour(right3d, cyan));
  EXPECT_FALSE(hasColour(right3d, red));
}

TEST_F(Sprites, GloomcapFromBehindShowsPackAndHatOnly) {
  const lg::Colour ink{0.1f, 0.1f, 0.2f, 1};
  const lg::Colour flap{0.8f, 0.45f, 0.17f, 1};
  const lg::Colour flower{1, 0.95f, 0.6f, 1};
  const lg::Colour band{0.9f, 0.35f, 0.45f, 1};
  // This tint also has alpha byte 63, the same as the shadow, so alpha marks the shadow only in
  // the first run of vertices and not later in the batch.
  const lg::Colour lensTint{0.75f, 0.9f, 1, 0.25f};
  Vertices back = verticesOf([] { drawGloomcap(200, 200, 0, false, "up", std::nullopt, "sunhat", "glasses", std::nullopt, false); });
  EXPECT_TRUE(hasColour(back, flap));
  EXPECT_TRUE(hasColour(back, band));
  EXPECT_FALSE(hasColour(back, ink));
  EXPECT_FALSE(hasColour(back, lensTint));
  EXPECT_FALSE(hasColour(back, flower));
  // The front view wears the same hat and glasses, so the flower and lens tint missing from behind
  // are missing because of the facing, not the outfit.
  Vertices front = verticesOf([] { drawGloomcap(200, 200, 0, false, "down", std::nullopt, "sunhat", "glasses", std::nullopt, false); });
  EXPECT_TRUE(hasColour(front, flower));
  EXPECT_TRUE(hasColour(front, lensTint));
  EXPECT_FALSE(hasColour(front, flap));
}

TEST_F(Sprites, ShopkeeperLookHasMoustacheAndNoPack) {
  const lg::Colour moustache{0.62f, 0.62f, 0.64f, 1};
  const lg::Colour blushColour{1, 0.55f, 0.65f, 0.65f};
  const lg::Colour strap{0.7f, 0.38f, 0.14f, 1};
  const lg::Colour pack{0.93f, 0.58f, 0.25f, 1};
  Vertices elder = verticesOf([] {
    drawGloomcap(200, 200, 0, false, "down", SHOPKEEPER_COLOURS.cap, "", "", SHOPKEEPER_COLOURS.body, true);
  });
  EXPECT_TRUE(hasColour(elder, moustache));
  EXPECT_FALSE(hasColour(elder, blushColour));
  EXPECT_FALSE(hasColour(elder, strap));
  EXPECT_FALSE(hasColour(elder, pack));
  // The hero is the counterpart: the same call with default colours and the last flag off must
  // show the blush and strap and lose the moustache.
  Vertices hero = verticesOf([] { drawGloomcap(200, 200, 0, false, "down", std::nullopt, "", "", std::nullopt, false); });
  EXPECT_TRUE(hasColour(hero, blushColour));
  EXPECT_TRUE(hasColour(hero, strap));
  EXPECT_FALSE(hasColour(hero, moustache));
}

TEST_F(Sprites, GloomcapHopsAndShrinksItsShadowWhenWalking) {
  // The sine peaks at a quarter turn, so this phase catches the hop at its highest and the shadow
  // at its smallest, 26 units wide instead of 36.
  const double quarter = std::numbers::pi / 2;
  Vertices standing = verticesOf([] { drawGloomcap(0, 0, 0, false, "down", std::nullopt, "", "", std::nullopt, false); });
  Vertices walking = verticesOf([&] { drawGloomcap(0, 0, quarter, true, "down", std::nullopt, "", "", std::nullopt, false); });
  // Measures only the first count vertices, so passing the shadow's length leaves the figure out.
  // The count must be above 0, or the starting limits would come back as a huge negative size.
  auto extent = [](const Vertices& v, size_t count, bool horizontal) {
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 0; i < count; i++) {
      float p = horizontal ? v[i].x : v[i].y;
      lo = std::min(lo, p);
      hi = std::max(hi, p);
    }
    return hi - lo;
  };
  // The shadow is the first shape; its rim grows with detail but not with size, so both
  // figures give it the same vertex count only when the same size: compare extents.
  size_t shadow = std::find_if(standing.begin(), standing.end(), [](const lg::Vertex& v) { return v.a != 63; }) - standing.begin();
  size_t walkingShadow = std::find_if(walking.begin(), walking.end(), [](const lg::Vertex& v) { return v.a != 63; }) - walking.begin();
  EXPECT_NEAR(extent(standing, shadow, true), 36, 1.5);
  EXPECT_NEAR(extent(walking, walkingShadow, true), 26, 1.5);
  EXPECT_NEAR(extent(walking, walkingShadow, false), 7, 1.5);
  // The body's lowest point is the feet, 10 units off the ground at mid-stride.
  float standingFeet = -1e9f, walkingFeet = -1e9f;
  // y grows downwards, so the largest y is the lowest point. The shadow is skipped because it
  // stays on the ground while the feet rise.
  for (size_t i = shadow; i < standing.size(); i++) standingFeet = std::max(standingFeet, standing[i].y);
  for (size_t i = walkingShadow; i < walking.size(); i++) walkingFeet = std::max(walkingFeet, walking[i].y);
  // A hop makes the walking feet's y smaller, so the difference comes out positive.
  EXPECT_NEAR(standingFeet - walkingFeet, 10, 1.5);
}

TEST_F(Sprites, StandingGloomcapBreathesKeepingItsArea) {
  auto bounds = [] {
    // The figure is drawn afresh on each call, because its breathing depends on playClock at the
    // moment of drawing.
    Vertices v = verticesOf([] { drawGloomcap(0, 0, 0, false, "down", std::nullopt, "", "", std::nullopt, false); });
    // Past the shadow, which does not breathe.
    auto figure = std::find_if(v.begin(), v.end(), [](const lg::Vertex& p) { return p.a != 63; });
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (auto p = figure; p != v.end(); ++p) {
      left = std::min(left, p->x);
      right = std::max(right, p->x);
      top = std::min(top, p->y);
      bottom = std::max(bottom, p->y);
    }
    return std::array<float, 2>{right - left, bottom - top};
  };
  // At 0 the sine is 0, so this gives the figure's size at rest.
  playClock = 0;
  std::array<float, 2> rest = bounds();
  playClock = std::numbers::pi / 5;  // sin(2.5 playClock) = 1
  std::array<float, 2> breath = bounds();
  // Ratios cancel the figure's own size. The height grows by 1.03 while the width shrinks by 1 /
  // 1.03, and the product of the two is 1, so the area is kept.
  EXPECT_NEAR(breath[1] / rest[1], 1.03, 1e-3);
  EXPECT_NEAR(breath[0] / rest[0], 1 / 1.03, 1e-3);
}

}  // namespace
