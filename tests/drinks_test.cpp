#include "world/drinks.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DrinkFamilies, LookedUpByKindWithCoffeeForAnyOtherText) {
  struct Case {
    const char* kind;
    bool isFamily;
    const DrinkFamily* family;
    const GradeTitles* titles;
  };
  const Case cases[] = {
      {"coffee", true, &COFFEE_FAMILY, &COFFEE_GRADE_TITLES},
      {"matcha", true, &MATCHA_FAMILY, &MATCHA_GRADE_TITLES},
      {"tea", true, &TEA_FAMILY, &TEA_GRADE_TITLES},
      {"blossom", true, &BLOSSOM_FAMILY, &BLOSSOM_GRADE_TITLES},
      {"berry", false, &COFFEE_FAMILY, &COFFEE_GRADE_TITLES},
      {"", false, &COFFEE_FAMILY, &COFFEE_GRADE_TITLES},
      {"Coffee", false, &COFFEE_FAMILY, &COFFEE_GRADE_TITLES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(isDrinkFamilyKind(c.kind), c.isFamily);
    EXPECT_EQ(drinkFamilyRecord(c.kind).name, c.family->name);
    EXPECT_EQ(gradeTitlesFor(c.kind), *c.titles);
  }
  EXPECT_EQ(drinkFamilyRecord("tea").name, "flower tea");
  EXPECT_TRUE(drinkFamilyRecord("blossom").secret);
  EXPECT_EQ(gradeTitlesFor("blossom")[0], "SECRET: CELESTIAL BLOSSOM LATTE!");
  EXPECT_EQ(gradeTitlesFor("matcha")[4], "Pond water");
}

TEST(DrinkFamilies, RecipeNamesInBookOrder) {
  const std::array<std::string_view, 4> expected{"coffee", "matcha", "tea", "blossom"};
  EXPECT_EQ(RECIPE_NAMES, expected);
}

TEST(DrinkFamilies, FlowerVariantFromKindBlueAndQuality) {
  struct Case {
    const char* kind;
    double q;
    bool blue;
    int variant;
  };
  const Case cases[] = {
      {"tea", 90, false, 1}, {"tea", 91, false, 2}, {"tea", 92, false, 3}, {"tea", 100, true, 4},
      {"tea", 12, true, 4},  {"tea", 2.5, false, 3}, {"coffee", 91, false, 0}, {"berry", 92, false, 0},
      {"tea", -1, false, 3}, {"tea", -0.5, false, 3},
      // Qualities only a damaged save or a test poke holds still name one of the three
      // flowers: the exact remainder of a huge one, never the blue flower for a tiny
      // negative one (whose remainder rounds up to 3), and the yellow one for no number.
      {"tea", 2.378289598325507e+235, false, 3}, {"tea", 1e300, false, 1}, {"tea", -1e-300, false, 3},
      {"tea", NAN, false, 1}, {"tea", INFINITY, false, 1}, {"tea", -INFINITY, false, 1},
  };
  for (const Case& c : cases) {
    Item item;
    item.kind = c.kind;
    item.q = c.q;
    item.blue = c.blue;
    EXPECT_EQ(flowerVariant(item), c.variant) << c.kind << " " << c.q;
  }
}
