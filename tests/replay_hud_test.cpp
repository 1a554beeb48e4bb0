// The HUD, the brew result, the recipe book and the clothes shop through the real
// program: a first brew of coffees 85, 86 and 86 with its result, story, quest line and
// book; the HUD in a new game's first second at two window shapes; its pale lines over
// the Frosty Peaks' snow by day; the shop with a profile that owns and wears the sun hat.
// The same script gives the same pictures.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "runtime/value/table_text.h"
#include "tests/replay_fixture.h"
#include "world/record_tables.h"

namespace {

class HudReplay : public ReplayRun {
 protected:
  Picture shot(const std::string& name) { return readPpm(read(dir / "out" / (name + ".ppm"))); }
  std::string dump(const std::string& name) { return read(dir / "out" / (name + ".txt")); }
};

bool hasColourIn(const Picture& p, int x0, int y0, int x1, int y1, std::array<int, 3> colour) {
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) {
      if (pixelAt(p, x, y) == colour) return true;
    }
  }
  return false;
}

// Whether the colour is found within two pixels of (x, y).
bool colourNear(const Picture& p, int x, int y, std::array<int, 3> colour) {
  return hasColourIn(p, x - 2, y - 2, x + 3, y + 3, colour);
}

bool uniformIn(const Picture& p, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) {
      if (pixelAt(p, x, y) != pixelAt(p, x0, y0)) return false;
    }
  }
  return true;
}

// The design area fills a 1024 by 768 window at 1.28 pixels per unit.
int px(double units) { return int(units * 1.28); }

// WCAG's relative luminance of an sRGB colour.
double luminance(std::array<int, 3> colour) {
  double l = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (size_t i = 0; i < 3; i++) {
    double c = colour[i] / 255.0;
    l += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return l;
}

// The contrast between a pale text and what is right behind it in a box around the text:
// behind is the box's commonest colour, and the text the brightest colour that shows at
// least three times (the cores of its glyphs; a lone snowflake does not count).
double paleTextContrast(const Picture& p, int x0, int y0, int x1, int y1) {
  std::map<std::array<int, 3>, int> counts;
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) counts[pixelAt(p, x, y)]++;
  }
  std::array<int, 3> behind{};
  int most = 0;
  for (const auto& [colour, n] : counts) {
    if (n > most) {
      behind = colour;
      most = n;
    }
  }
  double text = luminance(behind);
  for (const auto& [colour, n] : counts) {
    if (n >= 3) text = std::max(text, luminance(colour));
  }
  return (text + 0.05) / (luminance(behind) + 0.05);
}

const std::array<int, 3> DAY_DOT{255, 216, 76};
const std::array<int, 3> SHOPKEEPER_MARK{216, 76, 71};
const std::array<int, 3> MENU_BLUE{43, 96, 219};
const std::array<int, 3> RED_CAP{219, 56, 51};
const std::array<int, 3> STRAW{237, 209, 132};

const char* BREW_SHOTS[] = {"result", "story", "quest", "book"};

}  // namespace

TEST_F(HudReplay, AFirstBrewShowsItsResultItsStoryTheNextQuestAndTheBook) {
  const std::string script =
      "size 1024 768\nseed 5\nframes 38\n"
      "2 key return\n2 key escape\n"
      "4 poke_bag coffee 85\n4 poke_bag coffee 86\n4 poke_bag coffee 86\n"
      "6 hold w\n26 release w\n27 key e\n"
      "29 shot result\n29 netdump result\n"
      "30 key return\n31 shot story\n31 netdump story\n"
      "32 key escape\n34 shot quest\n34 netdump quest\n"
      "35 key b\n36 shot book\n36 netdump book\n";
  std::map<std::string, std::string> first;
  for (int run = 0; run < 2; run++) {
    Outcome r = replay(script);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const char* name : BREW_SHOTS) {
      std::string bytes = read(dir / "out" / (std::string(name) + ".ppm"));
      if (run == 0) first[name] = bytes;
      else EXPECT_TRUE(bytes == first[name]) << name;
    }
    if (run == 0) {
      fs::remove_all(dir / "saves");
      fs::create_directories(dir / "saves");
    }
  }
  EXPECT_TRUE(hasLine(dump("result"), "state result"));
  EXPECT_TRUE(hasLine(dump("story"), "state story"));
  EXPECT_TRUE(hasLine(dump("quest"), "state play"));
  EXPECT_TRUE(hasLine(dump("book"), "state book"));

  // The mug's white body on the result; the book's page, with a coffee icon on the first
  // card and none on the undiscovered flower tea card under it (the first brew's
  // achievement card still covers the top of the page).
  EXPECT_EQ(pixelAt(shot("result"), px(420), px(250)), (std::array<int, 3>{242, 242, 247}));
  Picture book = shot("book");
  EXPECT_EQ(pixelAt(book, px(40), px(300)), (std::array<int, 3>{244, 229, 191}));
  EXPECT_FALSE(uniformIn(book, px(55 + 10), px(80 + 14), px(55 + 38), px(80 + 42)));
  EXPECT_TRUE(uniformIn(book, px(55 + 10), px(320 + 14), px(55 + 38), px(320 + 42)));

  Value save = parseSaveText(read(dir / "saves" / "gloomcap_save.dat"));
  auto recipes = bookFromValue(save.getFieldC("book"));
  ASSERT_EQ(recipes.count("coffee"), 1u);
  EXPECT_EQ(recipes["coffee"].best, 86);
}

TEST_F(HudReplay, TheHudOfANewGameFollowsTheWindowsRightEdge) {
  struct Window {
    int width, height;
    double scale, virtualWidth;
  };
  for (Window w : {Window{1024, 768, 1.28, 800}, Window{1600, 600, 1, 1600}}) {
    Outcome r = replay("size " + std::to_string(w.width) + " " + std::to_string(w.height) +
                       "\nseed 5\nframes 12\n2 key return\n2 key escape\n10 shot hud\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    Picture hud = shot("hud");
    ASSERT_EQ(hud.width, w.width);
    double right = w.virtualWidth - 170;
    // By day the clock's dot is yellow, under the minimap with the shopkeeper's mark.
    EXPECT_TRUE(colourNear(hud, int((right + 10) * w.scale), int(202 * w.scale), DAY_DOT)) << w.width;
    EXPECT_TRUE(colourNear(hud, int((right + 25.78) * w.scale), int(118 * w.scale), SHOPKEEPER_MARK)) << w.width;
    fs::remove_all(dir / "saves");
    fs::create_directories(dir / "saves");
  }
}

// The palest ground is the Frosty Peaks' snow by day. Entering them raises the area
// caption and the big banner; a press of E on bare snow raises the message line.
TEST_F(HudReplay, TheHintAndMessageLinesReadOverSunlitSnow) {
  Outcome r = replay(
      "size 1024 768\nseed 5\nframes 50\n2 key return\n2 key escape\n"
      "4 poke_player 4500 900\n4 poke_tod day 0\n44 key e\n48 shot snow\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  Picture snow = shot("snow");
  ASSERT_EQ(snow.width, 1024);
  // The message line "Nothing here. Sniff around for aroma!" from (20, 540) in the
  // virtual screen, its words right of the snowy tree in front, and the hint line from
  // (12, 582).
  EXPECT_GE(paleTextContrast(snow, px(340), px(541), px(560), px(563)), 4.5) << "message line";
  EXPECT_GE(paleTextContrast(snow, px(12), px(583), px(780), px(594)), 4.5) << "hint line";
  // The banner's line "Brrr! You recover stamina slower in the cold." from (.., 158).
  EXPECT_GE(paleTextContrast(snow, px(190), px(159), px(610), px(180)), 4.5) << "banner line";
}

TEST_F(HudReplay, TheShopPreviewsTheSelectedItemOverTheWornSunHat) {
  const std::string profile =
      "return {[\"ach\"]={[\"first\"]=true},[\"settings\"]={[\"amb\"]=0.7,[\"color\"]=1,[\"dark\"]=1,"
      "[\"fireflies\"]=true,[\"hints\"]=true,[\"master\"]=0.8,[\"minimap\"]=true,[\"name\"]=\"Gloomcap\","
      "[\"sfx\"]=0.8,[\"weather\"]=true},[\"shop\"]={[\"bits\"]=3,[\"hat\"]=\"sunhat\",[\"own\"]={[\"sunhat\"]=true}}}";
  std::ofstream(dir / "saves" / "gloomcap_profile.dat") << profile;
  // "Shop" is the third row of the title without a save; up from the first row is "Back".
  Outcome r = replay(
      "size 1024 768\nseed 5\nframes 10\n"
      "2 key s\n2 key s\n3 key return\n5 shot shop\n5 netdump shop\n"
      "6 key w\n7 shot back\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(dump("shop"), "state shop"));
  Picture cap = shot("shop");
  Picture back = shot("back");
  // The Basic cap's row is lit first, then the Back button.
  std::array<int, 3> capRow = pixelAt(cap, px(330), px(120));
  EXPECT_GT(capRow[2], 140);
  EXPECT_LT(capRow[0], 100);
  EXPECT_NE(pixelAt(cap, px(300), px(500)), MENU_BLUE);
  EXPECT_EQ(pixelAt(back, px(300), px(500)), MENU_BLUE);
  EXPECT_NE(pixelAt(back, px(330), px(120)), capRow);
  // The big figure tries the red cap on, then wears the straw sun hat again.
  auto inPreview = [](const Picture& p, std::array<int, 3> colour) {
    return hasColourIn(p, px(62), px(114), px(298), px(400), colour);
  };
  EXPECT_TRUE(inPreview(cap, RED_CAP));
  EXPECT_FALSE(inPreview(cap, STRAW));
  EXPECT_TRUE(inPreview(back, STRAW));
  EXPECT_FALSE(inPreview(back, RED_CAP));
  // Looking is free.
  Value saved = parseSaveText(read(dir / "saves" / "gloomcap_profile.dat"));
  EXPECT_EQ(saved.getFieldC("shop").getFieldC("bits").number, 3);
  EXPECT_EQ(saved.getFieldC("shop").getFieldC("hat").string, "sunhat");
}
