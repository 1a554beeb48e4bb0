// The texts a player must read stand out from what lies behind them: by day, by night and
// over the Frosty Peaks' sunlit snow, on the HUD's bars, the settings' switches, the shop's
// selected row, the menus' lit buttons, the backpack's slots, the achievements list, the
// recipe book and the stall's sign. Each case draws a whole frame in a real window and
// reads the picture back. Around every glyph of a text (tests/drawn_texts.h says where each
// one is inked), the commonest colour of the pixels just outside its ink is what the glyph
// is read against, so whatever shows through a box counts, a flower under a panel as much
// as the snow under the top bar. The glyph's core is the text's colour laid over that
// colour with its alpha, as the blending does where a glyph is fully inked; at the small
// sizes and odd scales of some windows no pixel is fully inked, and reading the core from
// the pixels would measure the font's smoothing rather than the colours. The text's
// contrast is its weakest glyph's, by the WCAG 2 ratio. Texts a player must read reach
// 4.5:1; texts dim on purpose (a locked achievement, the book's unwritten grades) reach
// 3:1 and stay dimmer than their bright counterparts. Words painted on a board in the
// world, the stall's sign, reach 3:1 on it by day; by night the darkness lies over the
// board and its words alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/application.h"
#include "benchmarks/clean_game.h"
#include "coop/found_games.h"
#include "tests/drawn_texts.h"
#include "tests/gl_window.h"
#include "tests/ui_window.h"
#include "view/decorations.h"
#include "view/letterbox.h"
#include "world/achievements.h"
#include "world/areas.h"
#include "world/book.h"
#include "world/clock.h"
#include "world/clothes.h"
#include "world/drinks.h"
#include "world/places.h"
#include "world/shopkeeper.h"
#include "world/state.h"

namespace {

constexpr double LEGIBLE = 4.5;
constexpr double DIM_ON_PURPOSE = 3;
constexpr double PAINTED_IN_THE_WORLD = 3;
// Fading texts below this are not read.
constexpr float SEEN = 0.05f;
// How far around a glyph's ink, in pixels, its background is read; its ink's smoothing
// may spill one pixel further, which is left out.
constexpr int SPILL = 1;
constexpr int RING = 3;
// Colours are counted in bins this many to a channel; the commonest bin's mean is the
// background, so the faint grain of the ground does not split one colour into many.
constexpr int BINS = 16;

struct WindowShape {
  int width;
  int height;
};
// The text-fit shapes, and a wide full-HD window, where the top bar spans the most snow.
constexpr WindowShape SHAPES[] = {{640, 480}, {800, 600}, {1024, 768}, {1600, 600}, {1920, 1080}};

struct Reading {
  std::string words;  // the texts holding these words
  double least = LEGIBLE;
  // Words of a text that must read more strongly: this one is dim on purpose.
  std::string dimmerThan = "";
  bool whole = false;  // the words are the whole text
};

struct ContrastCase {
  const char* name;
  void (*enter)();
  std::vector<Reading> readings;
  // Every text stands on one panel that hides whatever lies behind it: all their glyphs
  // have one background.
  bool onePanel = false;
};

// The hero alone in the forest at a place, by day or by night.
void outdoors(Place at, int area, const char* phase) {
  gameStarted = true;
  gameState = "play";
  player = LocalPlayer{};
  player->x = at.x;
  player->y = at.y;
  currentArea = area;
  timeOfDay.phase = phase;
  timeOfDay.t = 100;
}

// An empty stretch of the Autumn Grove, and the open snow far in the north.
constexpr Place CLEARING{3000, 3000};
constexpr Place SNOWFIELD{4300, 800};

void dayInTheClearing() { outdoors(CLEARING, AUTUMN_GROVE, "day"); }
void nightInTheClearing() { outdoors(CLEARING, AUTUMN_GROVE, "night"); }
void dayOnTheSnow() { outdoors(SNOWFIELD, FROSTY_PEAKS, "day"); }

void winded(double stamina) {
  player->stamina = stamina;
  player->tired = false;
}

void staminaFullByDay() {
  dayInTheClearing();
  winded(99);
}
void staminaHalfByDay() {
  dayInTheClearing();
  winded(50);
}
void staminaLowByDay() {
  dayInTheClearing();
  winded(12);
}
void staminaFullAtNight() {
  nightInTheClearing();
  winded(99);
}
void staminaFullOnTheSnow() {
  dayOnTheSnow();
  winded(99);
}
// Out of breath at the top of the red pulse.
void outOfBreath() {
  dayInTheClearing();
  winded(60);
  player->tired = true;
  playClock = std::numbers::pi / 24;
}

// The blue tea's bar at the top of its pulse.
void blueTea() {
  blueTeaEnd = worldClock() + 600;
  playClock = std::numbers::pi / 8;
}
void blueTeaByDay() {
  dayInTheClearing();
  blueTea();
}
void blueTeaAtNight() {
  nightInTheClearing();
  blueTea();
}
void blueTeaOnTheSnow() {
  dayOnTheSnow();
  blueTea();
}

// Switches on and off, with the selected row on one of them.
void settingsSwitches(int selected) {
  settings.weather = true;
  settings.fireflies = false;
  settings.minimap = true;
  settings.hints = false;
  settingsReturnState = "menu";
  menuIndex = selected;
  gameState = "settings";
}
constexpr int WEATHER_ROW = 5;
constexpr int FIREFLIES_ROW = 6;
void settingsOnSelected() { settingsSwitches(WEATHER_ROW); }
void settingsOffSelected() { settingsSwitches(FIREFLIES_ROW); }

// The shop with the purse between the first two prices: the cap can be bought, the glasses
// cannot; the sun hat is owned and the 3D glasses worn.
void shopWith(int selected) {
  coffeeBits = 120;
  ownedWardrobeItems = {"sunhat", "glasses3d"};
  outfit = {"", "glasses3d"};
  menuIndex = selected;
  gameState = "shop";
}
void shopAffordableSelected() { shopWith(1); }
void shopTooDearSelected() { shopWith(2); }
void shopOwnedSelected() { shopWith(3); }
void shopWornSelected() { shopWith(4); }

std::shared_ptr<Item> item(const char* kind, double q, int sel) {
  return std::make_shared<Item>(Item{kind, 0, 0, q, false, sel, 0, false, false});
}

// Two picked slots, two unpicked, a berry, and four empty ones; the cursor on a picked one.
void backpackHalfFull() {
  dayInTheClearing();
  backpack = {item("tea", 80, 1), item("coffee", 64, 2), item("matcha", 71, 0), item("coffee", 9, 0),
              item("berry", 50, 0)};
  backpackCursor = 1;
  gameState = "pack";
}

// Tea flowers on the title backdrop, right under the locked rows' texts at the left
// and their progress at the right, where the list's panel stands over them.
void achievementsOverFlowers() {
  unlockedAchievements = {{"first", true}, {"trio", true}, {"lantern", true}};
  menuDecorations.clear();
  for (double x : {110.0, 170.0, 230.0, 290.0, 700.0}) {
    for (size_t n : {7u, 9u, 12u, 14u}) menuDecorations.push_back({"tea", x, 31 * double(n) + 66, 0, 90});
  }
  playClock = 0;
  achievementsReturnState = "menu";
  gameState = "ach";
}

// Coffee known up to its second grade; the other recipes undiscovered.
void bookBarelyBegun() {
  dayInTheClearing();
  RecipeEntry& coffee = recipeBook["coffee"];
  coffee.best = 88;
  coffee.grades[1] = {1, 88};
  coffee.grades[2] = {3, 80};
  brewCount = 4;
  gameState = "book";
}

// The lit row of every list drawn in the menus' blue: the title's first button, the
// pause's, a found game's and the shopkeeper's first row.
void titleWithPlayLit() {
  hasSave = false;
  menuIndex = 1;
  gameState = "menu";
}

void pauseWithResumeLit() {
  dayInTheClearing();
  pauseReturnState = "play";
  menuIndex = 1;
  gameState = "paused";
}

void foundGameLit() {
  foundGames = {{"192.168.1.20:22122", {"192.168.1.20:22122", "Hazel", 0}}};
  menuIndex = 1;
  gameState = "coopfind";
}

void talkingToVezuv() {
  outdoors(SHOPKEEPER_TALK_POINT, AUTUMN_GROVE, "day");
  openShopkeeper();
  menuIndex = 1;
}

// At his talk point by day, the stall's sign over his head. It is painted with the world,
// so by night the darkness dims its board and its words alike.
void byTheStall() { outdoors(SHOPKEEPER_TALK_POINT, AUTUMN_GROVE, "day"); }

const std::string_view COFFEE_NAME = drinkFamilyRecord("coffee").ingredientName;

const std::vector<ContrastCase>& cases() {
  static const std::vector<ContrastCase> all{
      {"StaminaFullByDay", staminaFullByDay, {{"Stamina"}}},
      {"StaminaHalfByDay", staminaHalfByDay, {{"Stamina"}}},
      {"StaminaLowByDay", staminaLowByDay, {{"Stamina"}}},
      {"StaminaFullAtNight", staminaFullAtNight, {{"Stamina"}}},
      {"StaminaFullOnTheSnow", staminaFullOnTheSnow, {{"Stamina"}}},
      {"OutOfBreath", outOfBreath, {{"Out of breath!"}}},
      {"BlueTeaByDay", blueTeaByDay, {{"Blue tea energy"}}},
      {"BlueTeaAtNight", blueTeaAtNight, {{"Blue tea energy"}}},
      {"BlueTeaOnTheSnow", blueTeaOnTheSnow, {{"Blue tea energy"}}},
      {"QuestByDay", dayInTheClearing, {{"Quest: "}}},
      {"QuestAtNight", nightInTheClearing, {{"Quest: "}}},
      {"QuestOverSunlitSnow", dayOnTheSnow, {{"Quest: "}}},
      {"SettingsOnSelected", settingsOnSelected, {{"ON", LEGIBLE, "", true}, {"OFF", LEGIBLE, "", true}}},
      {"SettingsOffSelected", settingsOffSelected, {{"ON", LEGIBLE, "", true}, {"OFF", LEGIBLE, "", true}}},
      {"ShopAffordableSelected", shopAffordableSelected,
       {{"100 bits"}, {std::string(WARDROBE[0].description)}, {"Enter: buy"}, {std::string(WARDROBE[0].name)}}},
      {"ShopTooDearSelected", shopTooDearSelected,
       {{"150 bits"}, {std::string(WARDROBE[1].description)}, {"Not enough bits"}}},
      {"ShopOwnedSelected", shopOwnedSelected, {{"OWNED"}, {"Enter: put on"}}},
      {"ShopWornSelected", shopWornSelected, {{"WEARING"}, {"Enter: take off"}}},
      {"Backpack", backpackHalfFull,
       {{"Quality "}, {std::string(COFFEE_NAME)}, {"Enter: eat"}, {"Berries"}, {"empty"}}},
      {"AchievementsOverFlowers", achievementsOverFlowers,
       {{"Find all 7 hidden", DIM_ON_PURPOSE, "Brew your first drink."},
        {"Treasure Hunter", DIM_ON_PURPOSE, "First Sip"},
        {"Sleep 5 nights", DIM_ON_PURPOSE, "Light your lantern."},
        {"0/7"},
        {"0/5"},
        {"First Sip"},
        {"Brew your first drink."}},
       true},
      {"RecipeBook", bookBarelyBegun,
       {{"???", DIM_ON_PURPOSE, "Barista-grade brew", true}, {"??? (undiscovered)"}, {"Barista-grade brew"}}},
      {"TitlePlayLit", titleWithPlayLit, {{"Play", LEGIBLE, "", true}}},
      {"PauseResumeLit", pauseWithResumeLit, {{"Resume", LEGIBLE, "", true}}},
      {"FoundGameLit", foundGameLit, {{"Hazel's server", LEGIBLE, "", true}}},
      {"ShopkeeperFirstRowLit", talkingToVezuv, {{"Buy berries"}}},
      {"StallSign", byTheStall, {{"VEZUV'S BERRIES", PAINTED_IN_THE_WORLD}}},
  };
  return all;
}

struct Srgb {
  double r = 0, g = 0, b = 0;
};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const Srgb& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrast(const Srgb& a, const Srgb& b) {
  double la = luminance(a);
  double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Srgb over(const lg::Colour& ink, const Srgb& under) {
  double a = ink.a;
  return {ink.r * a + under.r * (1 - a), ink.g * a + under.g * (1 - a), ink.b * a + under.b * (1 - a)};
}

// A glyph's box in whole pixels, grown by the margin and clipped to the picture.
struct PixelBox {
  int x0, y0, x1, y1;
};

PixelBox inPixels(const Box& box, double scale, int margin, const lg::Screenshot& shot) {
  return {std::max(int(std::floor(box.x0 * scale)) - margin, 0), std::max(int(std::floor(box.y0 * scale)) - margin, 0),
          std::min(int(std::ceil(box.x1 * scale)) + margin, shot.width),
          std::min(int(std::ceil(box.y1 * scale)) + margin, shot.height)};
}

bool inside(const PixelBox& box, int x, int y) { return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1; }

Srgb colourAt(const lg::Screenshot& shot, int x, int y) {
  std::array<int, 3> p = pixelAt(shot, x, y);
  return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

// The commonest colour in the ring around the glyph, outside the ink of the text's glyphs;
// none when the ring lies off the picture.
std::optional<Srgb> backgroundAround(const lg::Screenshot& shot, const std::vector<PixelBox>& inks, size_t glyph) {
  struct Bin {
    int count = 0;
    Srgb sum;
  };
  std::map<int, Bin> bins;
  const PixelBox& ink = inks[glyph];
  for (int y = std::max(ink.y0 - RING, 0); y < std::min(ink.y1 + RING, shot.height); y++) {
    for (int x = std::max(ink.x0 - RING, 0); x < std::min(ink.x1 + RING, shot.width); x++) {
      if (std::any_of(inks.begin(), inks.end(), [&](const PixelBox& g) { return inside(g, x, y); })) continue;
      Srgb c = colourAt(shot, x, y);
      auto bin = [](double v) { return std::min(int(v * BINS), BINS - 1); };
      Bin& b = bins[(bin(c.r) * BINS + bin(c.g)) * BINS + bin(c.b)];
      b.count++;
      b.sum = {b.sum.r + c.r, b.sum.g + c.g, b.sum.b + c.b};
    }
  }
  if (bins.empty()) return std::nullopt;
  const Bin& most = std::max_element(bins.begin(), bins.end(), [](const auto& a, const auto& b) {
                      return a.second.count < b.second.count;
                    })->second;
  return Srgb{most.sum.r / most.count, most.sum.g / most.count, most.sum.b / most.count};
}

// The background of each glyph of the text that could be read, spaces left out.
std::vector<Srgb> glyphBackgrounds(const DrawnText& text, const lg::Screenshot& shot, double scale) {
  std::vector<PixelBox> inks;
  for (const Box& g : text.glyphs) inks.push_back(inPixels(g, scale, SPILL, shot));
  std::vector<Srgb> backgrounds;
  for (size_t i = 0; i < inks.size(); i++) {
    const PixelBox& ink = inks[i];
    if (ink.x1 <= ink.x0 + 2 * SPILL || ink.y1 <= ink.y0 + 2 * SPILL) continue;
    if (std::optional<Srgb> background = backgroundAround(shot, inks, i)) backgrounds.push_back(*background);
  }
  return backgrounds;
}

// The weakest glyph's contrast; none when no glyph could be read.
std::optional<double> textContrast(const DrawnText& text, const lg::Screenshot& shot, double scale) {
  std::optional<double> weakest;
  for (const Srgb& background : glyphBackgrounds(text, shot, scale)) {
    double ratio = contrast(over(text.colour, background), background);
    weakest = std::min(weakest.value_or(ratio), ratio);
  }
  return weakest;
}

bool holdsWords(const DrawnText& text, const Reading& reading) {
  return reading.whole ? text.text == reading.words : text.text.find(reading.words) != std::string::npos;
}

class TextContrast : public UiWindowTest, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {
 protected:
  const ContrastCase& contrastCase() const { return cases()[std::get<0>(GetParam())]; }
  const WindowShape& shape() const { return SHAPES[std::get<1>(GetParam())]; }

  void SetUp() override {
    cleanGame();
    ASSERT_NO_FATAL_FAILURE(openUiWindow(unsigned(shape().width), unsigned(shape().height)));
    contrastCase().enter();
    scale = computeLetterbox();
    startRecording(scale);
    shot = frame();
    drawn = stopRecording();
  }

  // The contrast of every shown text holding the words.
  std::vector<double> contrasts(const Reading& reading) const {
    std::vector<double> found;
    for (const DrawnText& text : drawn.texts) {
      if (text.alpha < SEEN || !holdsWords(text, reading)) continue;
      if (std::optional<double> ratio = textContrast(text, shot, scale)) found.push_back(*ratio);
    }
    return found;
  }

  double scale = 1;
  lg::Screenshot shot;
  DrawnFrame drawn;
};

TEST_P(TextContrast, EveryTextReadsAgainstWhatIsBehindIt) {
  for (const Reading& reading : contrastCase().readings) {
    std::vector<double> ratios = contrasts(reading);
    ASSERT_FALSE(ratios.empty()) << "nothing shows \"" << reading.words << "\"";
    double weakest = *std::min_element(ratios.begin(), ratios.end());
    std::printf("contrast %s %dx%d \"%s\" %.2f\n", contrastCase().name, shape().width, shape().height,
                reading.words.c_str(), weakest);
    EXPECT_GE(weakest, reading.least) << "\"" << reading.words << "\" reads at " << weakest << ":1";
    if (reading.dimmerThan.empty()) continue;
    std::vector<double> brighter = contrasts({reading.dimmerThan});
    ASSERT_FALSE(brighter.empty()) << "nothing shows \"" << reading.dimmerThan << "\"";
    double brightest = *std::max_element(ratios.begin(), ratios.end());
    EXPECT_LT(brightest, *std::min_element(brighter.begin(), brighter.end()))
        << "\"" << reading.words << "\" reads as strongly as \"" << reading.dimmerThan << "\"";
  }
}

// The panel's colour, as the colour bytes round it, may differ by a step.
constexpr double ONE_COLOUR = 1.5 / 255;

using PanelBackdrop = TextContrast;

TEST_P(PanelBackdrop, HidesWhatLiesBehindItsTexts) {
  std::optional<Srgb> least, most;
  for (const DrawnText& text : drawn.texts) {
    if (text.alpha < SEEN) continue;
    for (const Srgb& c : glyphBackgrounds(text, shot, scale)) {
      least = least ? Srgb{std::min(least->r, c.r), std::min(least->g, c.g), std::min(least->b, c.b)} : c;
      most = most ? Srgb{std::max(most->r, c.r), std::max(most->g, c.g), std::max(most->b, c.b)} : c;
    }
  }
  ASSERT_TRUE(least);
  double spread = std::max({most->r - least->r, most->g - least->g, most->b - least->b});
  std::printf("backdrop %s %dx%d %.0f/255\n", contrastCase().name, shape().width, shape().height, spread * 255);
  EXPECT_LE(spread, ONE_COLOUR) << "the texts' backgrounds range over " << spread * 255 << "/255 of a channel";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
  const WindowShape& shape = SHAPES[std::get<1>(info.param)];
  return std::string(cases()[std::get<0>(info.param)].name) + "_" + std::to_string(shape.width) + "x" +
         std::to_string(shape.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextContrast,
                         ::testing::Combine(::testing::Range(size_t(0), cases().size()),
                                            ::testing::Range(size_t(0), std::size(SHAPES))),
                         caseName);

std::vector<size_t> panelCases() {
  std::vector<size_t> found;
  for (size_t i = 0; i < cases().size(); i++) {
    if (cases()[i].onePanel) found.push_back(i);
  }
  return found;
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelBackdrop,
                         ::testing::Combine(::testing::ValuesIn(panelCases()),
                                            ::testing::Range(size_t(0), std::size(SHAPES))),
                         caseName);

}  // namespace
