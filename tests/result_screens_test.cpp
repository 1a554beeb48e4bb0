// The brew result, the recipe book and the clothes shop: the choices they draw from, and
// what they draw under a real 800 by 600 window, where the design area is the window.

#include "view/result_screens.h"

#include <gtest/gtest.h>

#include <limits>
#include <span>

#include "tests/ui_window.h"
#include "view/brew_station.h"
#include "view/letterbox.h"
#include "world/book.h"
#include "world/state.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

class ResultScreens : public UiWindowTest {
 protected:
  void SetUp() override {
    // A fatal failure inside openUiWindow returns only from that function. The macro makes SetUp
    // stop as well, before anything is drawn without a window.
    ASSERT_NO_FATAL_FAILURE(openUiWindow(800, 600));
    // The book is a global that brewed and the tests add to, so it is emptied for each test of
    // this fixture.
    recipeBook.clear();
  }

  template <class Draw>
  static lg::Screenshot shot(Draw draw) {
    // Each shot starts from the same transform and one flat colour. A region where nothing is
    // drawn is therefore uniform, and equal between two shots, which uniformIn and differsIn rely
    // on.
    lg::resetTransform();
    lg::clear(0.1f, 0.22f, 0.14f, 1);
    draw();
    lg::endFrame();
    return lg::captureScreen();
  }
};

// A pixel of the pink flower: strong red, far less green.
bool pinkIn(const lg::Screenshot& shot, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) {
      std::array<int, 3> p = pixelAt(shot, x, y);
      // The lower bound on blue keeps out plain red and orange. A single matching pixel is enough,
      // and x1 and y1 lie outside the searched area.
      if (p[0] > 200 && p[1] < 140 && p[2] > 100) return true;
    }
  }
  return false;
}

// drawBrewResult takes no arguments and reads these globals, so they must be set before the shot.
// The blue flower flag is not among them; a test sets it separately.
void brewed(const std::string& recipe, double quality, bool newGrade, bool newBest) {
  lastBrewName = recipe;
  lastBrewQuality = quality;
  lastBrewNewGrade = newGrade;
  lastBrewNewBest = newBest;
  // The entry is created if it is missing, and grades already recorded in it are kept.
  recipeBook[recipe].best = quality;
}

}  // namespace

TEST(BrewResult, TheDrinkDarkensWithQualityAndTheBlueFlowerTurnsItBlue) {
  struct Case {
    const char* recipe;
    double quality;
    bool blue;
    std::array<double, 3> colour;
  };
  // The darkening grows in proportion to quality: matcha at 50 loses half of its 0.3 red, from
  // 0.65 to 0.5. Quality above 100 counts as 100 and NaN as 0, while the blue flower overrides
  // both recipe and quality.
  const Case cases[] = {
      {"coffee", 0, false, {0.5, 0.3, 0.18}},
      {"coffee", 100, false, {0.5 - 0.3, 0.3 - 0.2, 0.18 - 0.14}},
      {"matcha", 50, false, {0.65 - 0.3 * 0.5, 0.8 - 0.2 * 0.5, 0.3 - 0.1 * 0.5}},
      {"tea", 100, false, {0.98, 0.78 - 0.3, 0.6 - 0.15}},
      {"blossom", 100, false, {0.8 - 0.1, 0.85 - 0.25, 0.6}},
      {"blossom", 100, true, {0.35, 0.65, 1}},
      {"tea", 10, true, {0.35, 0.65, 1}},
      {"", 0, false, {0.5, 0.3, 0.18}},
      // Only a damaged save's ingredients could make these.
      {"coffee", NaN, false, {0.5, 0.3, 0.18}},
      {"coffee", 1e300, false, {0.5 - 0.3, 0.3 - 0.2, 0.18 - 0.14}},
  };
  for (const Case& c : cases) {
    std::array<double, 3> colour = drinkColour(c.recipe, c.quality, c.blue);
    for (size_t i = 0; i < 3; i++) EXPECT_DOUBLE_EQ(colour[i], c.colour[i]) << c.recipe << " " << c.quality;
  }
}

TEST(BrewResult, EveryTwentySixPointsOfQualityAddAWisp) {
  struct Case {
    double quality;
    int wisps;
  };
  // The count is one more than the whole 26s in the quality, kept between 1 and 4: 25 gives 1, 26
  // gives 2 and 86 gives 3 + 1 = 4. NaN falls to the lower end.
  for (Case c : {Case{100, 4}, Case{86, 4}, Case{25, 1}, Case{26, 2}, Case{0, 1}, Case{-5, 1}, Case{1e300, 4},
                 Case{NaN, 1}}) {
    EXPECT_EQ(aromaWispCount(c.quality), c.wisps) << c.quality;
  }
}

TEST(ClothesShop, EachRowTellsWhetherItIsWornOwnedAffordableOrTooDear) {
  // The sun hat is both owned and worn, so its row shows that being worn is tested before being
  // owned. The glasses are owned only.
  ownedWardrobeItems = {"sunhat", "glasses"};
  outfit = {"sunhat", ""};
  coffeeBits = 100;
  struct Case {
    size_t row;
    const char* status;
    std::string_view hint;
    std::array<float, 4> colour;
  };
  const Case cases[] = {
      {0, "100 bits", "Enter: buy", {0.95f, 0.75f, 0.45f, 1}},        // exactly enough
      {1, "OWNED", "Enter: put on", {0.8f, 0.9f, 1, 1}},
      {2, "WEARING", "Enter: take off", {0.5f, 1, 0.6f, 1}},
      {3, "400 bits", "Not enough bits", {1, 0.6f, 0.55f, 1}},
  };
  for (const Case& c : cases) {
    ShopRowStatus look = shopRowStatus(WARDROBE[c.row]);
    EXPECT_EQ(look.status, c.status) << c.row;
    EXPECT_EQ(look.hint, c.hint) << c.row;
    EXPECT_EQ(look.colour, c.colour) << c.row;
  }
  coffeeBits = 0;
  EXPECT_EQ(shopRowStatus(WARDROBE[0]).hint, "Not enough bits");
}

TEST(ClothesShop, TheBigFigureTriesOnTheSelectedItemOverWhatIsWorn) {
  outfit = {"sunhat", "glasses"};
  struct Case {
    int selected;
    const char* hat;
    const char* eyes;
  };
  // Rows count from 1, so 5 is the row after the four items and 0 is none; both leave the outfit
  // as it is. Row 3 is the hat already worn, which stays on in the preview although Enter would
  // take it off.
  for (Case c : {Case{1, "cap", "glasses"}, Case{4, "sunhat", "glasses3d"}, Case{3, "sunhat", "glasses"},
                 Case{5, "sunhat", "glasses"}, Case{0, "sunhat", "glasses"}}) {
    Outfit preview = shopPreviewOutfit(c.selected);
    EXPECT_EQ(preview.hat, c.hat) << c.selected;
    EXPECT_EQ(preview.eyes, c.eyes) << c.selected;
  }
}

TEST_F(ResultScreens, ANewPageMovesTheCoffeeBitsLineDown) {
  const int pageLine = 430, bitsLine = 462;
  brewed("coffee", 86, true, true);
  lg::Screenshot newPage = shot(drawBrewResult);
  // With a new page its news takes the line at 430 and the bits move to 462. Without one the bits
  // stand at 430 and the line at 462 stays bare.
  EXPECT_FALSE(uniformIn(newPage, 100, pageLine, 700, pageLine + 22));
  EXPECT_FALSE(uniformIn(newPage, 200, bitsLine, 600, bitsLine + 22));
  brewed("coffee", 86, false, true);
  lg::Screenshot samePage = shot(drawBrewResult);
  EXPECT_FALSE(uniformIn(samePage, 200, pageLine, 600, pageLine + 22));
  EXPECT_TRUE(uniformIn(samePage, 100, bitsLine, 700, bitsLine + 22));
}

TEST_F(ResultScreens, TheBlueFlowerAndTheSecretComboAddTheirLines) {
  brewed("coffee", 70, false, false);
  lg::Screenshot plain = shot(drawBrewResult);
  // The same areas are checked bare here and filled below, so text that is drawn for every brew
  // cannot pass as the flower's or the combo's line.
  EXPECT_TRUE(uniformIn(plain, 100, 110, 700, 160));  // no blue flower news
  EXPECT_TRUE(uniformIn(plain, 100, 278, 700, 300));  // no note and no combo
  brewed("blossom", 70, false, false);
  lastBrewBlueFlower = true;
  lg::Screenshot latte = shot(drawBrewResult);
  EXPECT_FALSE(uniformIn(latte, 100, 110, 700, 130));
  EXPECT_FALSE(uniformIn(latte, 100, 140, 700, 158));
  EXPECT_FALSE(uniformIn(latte, 100, 278, 700, 300));
  // The drink's surface is the blue flower's colour.
  EXPECT_EQ(pixelAt(latte, 440, 203), (std::array<int, 3>{89, 165, 255}));
}

TEST_F(ResultScreens, TheBookShowsIconsOnlyForKnownRecipes) {
  struct Card {
    int x, y;
  };
  // These are the icon centres of the four cards, two columns 350 apart and two rows 240 apart.
  // Coffee is the first and blossom the last.
  const Card icons[] = {{55 + 24, 80 + 28}, {405 + 24, 80 + 28}, {55 + 24, 320 + 28}, {405 + 24, 320 + 28}};
  lg::Screenshot empty = shot(drawRecipeBook);
  for (const Card& c : icons) EXPECT_TRUE(uniformIn(empty, c.x - 14, c.y - 14, c.x + 14, c.y + 14)) << c.x << " " << c.y;

  // Coffee has a record for grade 2 alone, and blossom has none at all. A recipe's icon therefore
  // depends on its entry in the book, not on its grades.
  recipeBook["coffee"] = RecipeEntry{86, {{2, GradeStat{1, 86}}}};
  recipeBook["blossom"] = RecipeEntry{60, {}};
  lg::Screenshot known = shot(drawRecipeBook);
  EXPECT_FALSE(uniformIn(known, icons[0].x - 14, icons[0].y - 14, icons[0].x + 14, icons[0].y + 14));
  EXPECT_TRUE(uniformIn(known, icons[1].x - 14, icons[1].y - 14, icons[1].x + 14, icons[1].y + 14));
  EXPECT_TRUE(pinkIn(known, icons[3].x - 14, icons[3].y - 14, icons[3].x + 14, icons[3].y + 14));
  // The coffee card's grade-2 row is written; its grade-1 row stays a faint "???".
  EXPECT_TRUE(differsIn(empty, known, 69, 80 + 82, 300, 80 + 100));
  // Grade rows are 30 units apart, starting 52 below the card's top. Only the row with a record
  // may differ from the empty book.
  EXPECT_FALSE(differsIn(empty, known, 69, 80 + 52, 300, 80 + 70));
}

TEST_F(ResultScreens, TheShopShowsItsAnswerUnderTheRowsAndLightsBack) {
  gameState = "shop";
  // Being static, the rows can be used in the lambda without a capture.
  static const MenuEntry rows[] = {{"Basic cap", "shop1"}, {"Glasses", "shop2"}, {"Sun hat", "shop3"},
                            {"3D glasses", "shop4"}, {"Back", "menu"}};
  // The selection counts from 1, so this is "Back", whose highlight the pixel check below looks
  // for.
  menuIndex = 5;
  auto drawShop = [] { drawClothesShop(std::span(rows)); };
  lg::Screenshot quiet = shot(drawShop);
  EXPECT_EQ(pixelAt(quiet, 300, 500), (std::array<int, 3>{43, 96, 219}));
  shopMessage = "You need 97 more coffee bits. Brew drinks to earn them!";
  lg::Screenshot answered = shot(drawShop);
  EXPECT_TRUE(differsIn(quiet, answered, 200, 454, 600, 472));
  // The answer must not push or repaint anything from y = 480 down, where "Back" stands.
  EXPECT_FALSE(differsIn(quiet, answered, 0, 480, 800, 600));
}
