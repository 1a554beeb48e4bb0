/*
 * Paints the brew result, the recipe book and the clothes shop from the shared game state: the
 * last brew's values, the recipe book, the coffee bits, the worn outfit and the selected menu row.
 * Later shapes cover earlier ones, so backgrounds and panels come first, then figures and text.
 * The brew result sends its lines through one helper that lets the pause menu claim their rows.
 * The shop takes its row wording and its preview outfit from two functions that are also open to
 * other callers.
 */
#include "view/result_screens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/value/value.h"
#include "view/brew_station.h"
#include "view/fitted_text.h"
#include "view/frame_layout.h"
#include "view/gloomcap.h"
#include "view/ingredient.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "view/menu_layout.h"
#include "view/menu_screens.h"
#include "world/backpack.h"
#include "world/book.h"
#include "world/brewing.h"
#include "world/cap_colours.h"
#include "world/drinks.h"
#include "world/state.h"

using lg::FILL;

namespace {

constexpr double HALF_PI = std::numbers::pi / 2;

// A shade is base plus slope times quality / 100. Both ends of the rows below lie within 0..1, so
// a quality clamped to 0..100 gives a valid colour.
struct DrinkShade {
  std::string_view recipe;
  std::array<double, 3> base;   // at quality 0
  std::array<double, 3> slope;  // change from quality 0 to 100
};
// Coffee's row serves every other recipe name.
constexpr DrinkShade DRINK_SHADES[] = {
    {"coffee", {0.5, 0.3, 0.18}, {-0.3, -0.2, -0.14}},
    {"matcha", {0.65, 0.8, 0.3}, {-0.3, -0.2, -0.1}},
    {"tea", {0.98, 0.78, 0.6}, {0, -0.3, -0.15}},
    {"blossom", {0.8, 0.85, 0.6}, {-0.1, -0.25, 0}},
};
constexpr std::array<double, 3> BLUE_FLOWER_DRINK{0.35, 0.65, 1};
constexpr double BLUE_FLOWER_NEWS_TOP = 110;
constexpr double BLUE_FLOWER_DETAIL_TOP = 140;
// A recipe card's texts start 14 units in from its left edge and its right-aligned counts
// end 14 units in from its right; a title keeps this far from the count beside it.
constexpr double CARD_INSET = 14;
// The card is 340 wide, less the 14-unit inset on both sides.
constexpr double CARD_TEXT_WIDTH = 312;
// Leaves room for the ingredient picture, which is centred on 24 from the card's left edge.
constexpr double CARD_TITLE_X = 48;
constexpr double CARD_COUNT_CLEARANCE = 8;

// How a wardrobe row reads: the colour of its status, the status (empty: the price) and
// the hint under it.
struct WardrobeRowState {
  std::array<float, 4> colour;
  std::string_view status;
  std::string_view hint;
};
constexpr WardrobeRowState WORN_ROW{{0.5f, 1, 0.6f, 1}, "WEARING", "Enter: take off"};
constexpr WardrobeRowState OWNED_ROW{{0.8f, 0.9f, 1, 1}, "OWNED", "Enter: put on"};
constexpr WardrobeRowState AFFORDABLE_ROW{{0.95f, 0.75f, 0.45f, 1}, "", "Enter: buy"};
constexpr WardrobeRowState TOO_DEAR_ROW{{1, 0.6f, 0.55f, 1}, "", "Not enough bits"};

// The big figure turns every 2.5 s.
constexpr std::array<std::string_view, 4> PREVIEW_FACINGS{"down", "right", "up", "left"};
constexpr double PREVIEW_TURN_TIME = 2.5;

// Wardrobe rows are numbered from 1.
bool isWardrobeRow(int row) { return row >= 1 && size_t(row) <= WARDROBE.size(); }

bool isOwned(const WardrobeItem& item) { return ownedWardrobeItems.count(std::string(item.id)) > 0; }

void setColour(const std::array<float, 4>& c) { lg::setColor(c[0], c[1], c[2], c[3]); }

// A line of the brew result, centred, in the UI font of the size. Paused over the result,
// a line the pause's title, buttons or footer stand on gives way to them.
void printResultLine(std::string_view text, int fontSize, double y) {
  // Set before the early return, so the font is the same afterwards whether or not the line was
  // printed.
  useUiFont(fontSize);
  if (pauseClaimsRow(y, uiFont(fontSize)->lineHeight())) return;
  printCentred(text, y);
}

// Puts the item into its slot of the clothes.
void putOn(Outfit& clothes, const WardrobeItem& item) {
  (item.slot == "hat" ? clothes.hat : clothes.eyes) = std::string(item.id);
}

void drawMug(double q) {
  lg::setColor(0.95f, 0.95f, 0.97f, 1);
  lg::roundedRectangle(FILL, 395, 190, 90, 80, 10, 10);
  lg::setLineWidth(10);
  // The handle is a half circle centred on the mug's right edge, 395 + 90 = 485, bulging to the
  // right.
  lg::arc(lg::LINE, lg::ARC_OPEN, 485, 230, 22, -HALF_PI, HALF_PI);
  std::array<double, 3> drink = drinkColour(lastBrewName, q, lastBrewBlueFlower);
  lg::setColor(drink[0], drink[1], drink[2], 1);
  // The drink is a strip near the mug's top, 7 units in from both sides, so it must be drawn over
  // the mug.
  lg::roundedRectangle(FILL, 402, 196, 76, 14, 6, 6);
}

void drawPaperNote(double t) {
  lg::push();
  // The note is drawn around its own origin, so moving there before rotating makes it rock in
  // place, between 0.2 and 0.3 radians.
  lg::translate(454, 192);
  lg::rotate(0.25 + 0.05 * std::sin(2 * t));
  lg::setColor(0.97f, 0.94f, 0.82f, 1);
  lg::roundedRectangle(FILL, -9, -14, 18, 22, 2, 2);
  // The line width carries over from earlier drawing; the mug's handle leaves it at 10.
  lg::setLineWidth(1);
  lg::setColor(0.55f, 0.45f, 0.3f, 1);
  for (float y : {-9.0f, -4.0f, 1.0f}) lg::line(-6, y, 6, y);
  lg::pop();
  // Set after the pop so the message stays level. Its opacity pulses between 0.4 and 1.
  lg::setColor(1, 0.95f, 0.75f, 0.7 + 0.3 * std::sin(4 * t));
  printResultLine("There's a paper note in your cup!", 20, BREW_RESULT_NOTE_TOP);
}

void drawBlueFlowerNews(double t) {
  lg::setColor(0.55f, 0.8f, 1, 0.75 + 0.25 * std::sin(5 * t));
  printResultLine(lastBrewName == "blossom" ? "BLUE FLOWER LATTE! Endless energy for a whole day!"
                                            : "BLUE FLOWER TEA! Endless energy for a whole day!",
                  20, BLUE_FLOWER_NEWS_TOP);
  lg::setColor(0.8f, 0.9f, 1, 0.9f);
  printResultLine("You run faster, never get tired, and the swamp mud can't slow you down.", 14,
                  BLUE_FLOWER_DETAIL_TOP);
}

void drawBrewScore(double q) {
  std::string_view family = drinkFamilyRecord(lastBrewName).name;
  std::string score = numberToText(q);
  lg::setColor(1, 0.9f, 0.5f, 1);
  printResultLine(keptText("Your ").append(family).append(": ").append(score).append(" / 100"), 20, 365);
  if (lastBrewNewBest) {
    lg::setColor(0.5f, 1, 0.6f, 1);
    printResultLine("NEW PERSONAL BEST!", 20, 395);
  } else {
    auto entry = recipeBook.find(lastBrewName);
    // A recipe with no entry in the book reads as a best of 0.
    double best = entry == recipeBook.end() ? 0 : entry->second.best;
    lg::setColor(0.8f, 0.9f, 1, 1);
    printResultLine(keptText("Your best ").append(family).append(": ").append(numberToText(best)).append(" / 100"), 20,
                    395);
  }
  if (lastBrewNewGrade) {
    lg::setColor(1, 0.85f, 0.5f, 1);
    printResultLine("A new page was written in your recipe book! (press B)", 20, 430);
  }
  lg::setColor(0.95f, 0.75f, 0.45f, 1);
  // The score is printed again as the bits earned. A new page takes the line at 430, which pushes
  // this one down to 462.
  printResultLine(
      keptText("+").append(score).append(" coffee bits!  (you have ").append(numberToText(coffeeBits)).append(")"), 20,
      lastBrewNewGrade ? 462 : 430);
  lg::setColor(1, 1, 1, 0.8f);
  printResultLine("Press Enter to continue  |  Esc for menu", 20, 520);
}

// The book's line for a grade of a recipe, or null when there is none.
const GradeStat* gradeStat(const RecipeEntry* entry, int grade) {
  if (!entry) return nullptr;
  auto found = entry->grades.find(grade);
  // The pointer leads into the book's own map, so it holds only while that entry stays there.
  return found == entry->grades.end() ? nullptr : &found->second;
}

// Prints a count right-aligned on the line of the card at m, in the body font; gives the
// room a title starting at x has left of it.
double drawCount(std::string_view count, double m, double y, double x) {
  // Uses the colour the caller has set, and leaves the 14-unit font selected.
  useUiFont(14);
  lg::printWrapped(count, float(m + CARD_INSET), float(y), float(CARD_TEXT_WIDTH), 2);
  // With m = 55, a title at 103 and a count 60 wide, the room is 55 + 14 + 312 - 60 - 8 - 103 =
  // 210. An empty count still gives up the clearance.
  return m + CARD_INSET + CARD_TEXT_WIDTH - uiFont(14)->getWidth(count) - CARD_COUNT_CLEARANCE - x;
}

void drawRecipeCard(size_t i, std::string_view recipe) {
  // Cards fill a grid of two by two: 0 and 1 on top, 2 and 3 below. The grid has no fifth place,
  // as index 4 would land on card 2.
  double m = i % 2 == 0 ? 55 : 405;
  double n = i < 2 ? 80 : 320;
  lg::setColor(0.9f, 0.82f, 0.62f, 1);
  lg::roundedRectangle(FILL, m, n, 340, 225, 10, 10);
  auto entry = recipeBook.find(std::string(recipe));
  const RecipeEntry* known = entry == recipeBook.end() ? nullptr : &entry->second;
  // The blossom card borrows the tea picture. An undiscovered recipe gets none, so nothing hints
  // at it.
  if (known) drawIngredient(recipe == "blossom" ? "tea" : recipe, m + 24, n + 28, 90, 1.1, 0);
  // Each line's count comes first: a title too long for the room beside it is shrunk.
  lg::setColor(0.3f, 0.17f, 0.08f, 1);
  double room = drawCount(known ? std::string_view(keptText("best Q").append(numberToText(known->best))) : "", m,
                          n + 16, m + CARD_TITLE_X);
  std::string_view title =
      known ? std::string_view(capitalizeFirst(keptText(drinkFamilyRecord(recipe).name))) : "??? (undiscovered)";
  printFitted(title, 20, m + CARD_TITLE_X, n + 12, room, 0);
  useUiFont(14);
  const GradeTitles& titles = gradeTitlesFor(recipe);
  // Grades count from 1 but titles from 0, hence the k - 1 below. Lines are 30 units apart: grade
  // 3 stands at n + 112.
  for (int k = 1; k <= int(titles.size()); k++) {
    double y = n + 52 + 30 * (k - 1);
    const GradeStat* grade = gradeStat(known, k);
    // A grade not yet brewed hides its title, and the same happens to all the grades of an unknown
    // recipe.
    if (!grade) {
      lg::setColor(0.25f, 0.14f, 0.06f, 0.6f);
      lg::print("???", m + CARD_INSET, y);
      continue;
    }
    lg::setColor(0.5f, 0.3f, 0.1f, 1);
    room = drawCount(keptText(numberToText(grade->n)).append("x  Q").append(numberToText(grade->best)), m, y,
                     m + CARD_INSET);
    lg::setColor(0.25f, 0.14f, 0.06f, 1);
    printFitted(titles[size_t(k - 1)], 14, m + CARD_INSET, y, room, 0);
  }
}

void drawTryOn(int selected) {
  double t = playClock;
  Outfit preview = shopPreviewOutfit(selected);
  lg::setColor(1, 1, 1, 0.06f);
  lg::roundedRectangle(FILL, 60, 112, 240, 326, 12, 12);
  // The clock only grows, so the turn count is a whole number from 0 up; fmod keeps it
  // small before it becomes an index.
  size_t facing = size_t(std::fmod(std::floor(t / PREVIEW_TURN_TIME), double(PREVIEW_FACINGS.size())));
  // At t = 6 the count is floor(2.4) = 2, so the figure faces up.
  lg::push();
  // Moving before scaling keeps 180, 330 in design units; the other way round they would be
  // multiplied by 2.6.
  lg::translate(180, 330);
  lg::scale(2.6f, 2.6f);
  drawGloomcap(0, 0, 5 * t, false, PREVIEW_FACINGS[facing], currentCapColours(), preview.hat, preview.eyes,
               std::nullopt, false);
  lg::pop();
  // On "Back" the preview is simply what is worn, so it counts as worn. The test must come first,
  // since that row has no wardrobe item to look up.
  bool wearsIt = !isWardrobeRow(selected) || isWardrobeItemWorn(WARDROBE[size_t(selected - 1)]);
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.7f);
  lg::printWrapped(wearsIt ? "Looking good!" : "Trying it on...", 60, 408, 240, 1);
}

void drawWardrobeRow(int i) {
  const WardrobeItem& item = WARDROBE[size_t(i - 1)];
  Rect r = menuButtonRect(i);
  drawRowPanel(r, i == menuIndex, {LIST_ROW.lit, LIST_ROW.plain, 10});
  // The small model starts from a default outfit, not the worn one, so the row shows its own item.
  Outfit model;
  putOn(model, item);
  lg::push();
  lg::translate(r.x + 42, r.y + 52);
  lg::scale(0.7f, 0.7f);
  drawGloomcap(0, 0, 0, false, "down", currentCapColours(), model.hat, model.eyes, std::nullopt, false);
  lg::pop();
  useUiFont(20);
  lg::setColor(1, 1, 1, 1);
  lg::print(item.name, r.x + 90, r.y + 10);
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.75f);
  lg::print(item.description, r.x + 90, r.y + 44);
  ShopRowStatus look = shopRowStatus(item);
  useUiFont(20);
  setColour(look.colour);
  // The row's width less 14 keeps the right-aligned status off the panel's edge.
  lg::printWrapped(look.status, r.x, r.y + 10, r.w - 14, 2);
  // The hint names what Enter does, so it appears on the selected row alone.
  if (i == menuIndex) {
    useUiFont(11);
    lg::setColor(1, 1, 1, 0.8f);
    lg::printWrapped(look.hint, r.x, r.y + 48, r.w - 14, 2);
  }
}

}  // namespace

std::array<double, 3> drinkColour(std::string_view recipe, double quality, bool blueFlower) {
  // The blue flower overrides both recipe and quality.
  if (blueFlower) return BLUE_FLOWER_DRINK;
  // Only a damaged save's ingredients could make a quality outside 0..100.
  double q01 = (std::isfinite(quality) ? std::clamp(quality, 0.0, 100.0) : 0) / 100;
  // Starting at the first row makes coffee the answer when no name matches.
  const DrinkShade* shade = &DRINK_SHADES[0];
  for (const DrinkShade& row : DRINK_SHADES) {
    if (row.recipe == recipe) shade = &row;
  }
  std::array<double, 3> colour;
  // Coffee at quality 50 gives 0.5 - 0.15 = 0.35 red, 0.3 - 0.1 = 0.2 green and 0.18 - 0.07 = 0.11
  // blue.
  for (size_t c = 0; c < colour.size(); c++) colour[c] = shade->base[c] + shade->slope[c] * q01;
  return colour;
}

double blueFlowerNewsBottom() { return lastBrewBlueFlower ? BLUE_FLOWER_DETAIL_TOP + uiFont(14)->lineHeight() : 0; }

ShopRowStatus shopRowStatus(const WardrobeItem& item) {
  // Ownership is tested first, so price matters only for items not yet owned. Having exactly the
  // price is enough to buy.
  const WardrobeRowState& look = !isOwned(item)               ? (item.price <= coffeeBits ? AFFORDABLE_ROW : TOO_DEAR_ROW)
                        : isWardrobeItemWorn(item) ? WORN_ROW
                                                     : OWNED_ROW;
  // The two rows for unowned items have an empty status, which is where the price goes in.
  std::string status = look.status.empty() ? numberToText(item.price) + " bits" : std::string(look.status);
  return {status, look.hint, look.colour};
}

Outfit shopPreviewOutfit(int selected) {
  // Works on a copy, so browsing doesn't change what is worn. Trying a hat keeps the worn eye
  // item, and the reverse.
  Outfit preview = outfit;
  if (isWardrobeRow(selected)) putOn(preview, WARDROBE[size_t(selected - 1)]);
  return preview;
}

void drawBrewResult() {
  double t = playClock;
  double q = lastBrewQuality;
  drawVeil(0.78);
  drawMug(q);
  // The wisps rise from the middle of the mug, 395 + 45 = 440, at the height of the drink's
  // surface.
  drawAromaWisps(440, 196, aromaWispCount(q), drinkFamilyRecord(lastBrewName).aromaColour);
  if (noteFound) drawPaperNote(t);
  drawGloomcap(290, 240, 6 * t, true, "down", currentCapColours(), outfit.hat, outfit.eyes, std::nullopt, false);
  if (lastBrewBlueFlower) drawBlueFlowerNews(t);
  if (lastBrewName == "blossom") {
    lg::setColor(1, 0.85f, 0.3f, 0.7 + 0.3 * std::sin(6 * t));
    printResultLine("*** SECRET COMBO DISCOVERED! ***", 20, BREW_RESULT_NOTE_TOP);
  }
  lg::setColor(1, 1, 1, 1);
  // Grades start at 1 and titles at 0.
  printResultLine(gradeTitlesFor(lastBrewName)[size_t(qualityGrade(q) - 1)], 38, 310);
  drawBrewScore(q);
}

void drawRecipeBook() {
  drawVeil(0.75);
  lg::setColor(0.96f, 0.9f, 0.75f, 1);
  lg::roundedRectangle(FILL, RECIPE_BOOK_PANEL.x, RECIPE_BOOK_PANEL.y, RECIPE_BOOK_PANEL.w, RECIPE_BOOK_PANEL.h, 16, 16);
  useUiFont(38);
  lg::setColor(0.35f, 0.2f, 0.1f, 1);
  printCentred("RECIPE BOOK", 26);
  // A recipe's place in the name list decides which card position it takes.
  for (size_t i = 0; i < RECIPE_NAMES.size(); i++) drawRecipeCard(i, RECIPE_NAMES[i]);
  useUiFont(14);
  lg::setColor(0.35f, 0.2f, 0.1f, 1);
  printCentred(keptText("New brews are written down automatically  |  Drinks brewed: ")
                   .append(numberToText(brewCount))
                   .append("  |  B or Esc to close"),
               556);
}

void drawClothesShop(MenuRows menu) {
  drawMenuBackground();
  lg::setColor(0, 0, 0, 0.72f);
  lg::roundedRectangle(FILL, 40, 20, 720, 560, 16, 16);
  useUiFont(38);
  lg::setColor(1, 0.93f, 0.7f, 1);
  printCentred("SHOP", 26);

  useUiFont(20);
  const std::string& purse = keptText(numberToText(coffeeBits)).append(" coffee bits");
  // The text is centred on 404 to balance the bean picture at its left: a purse 100 wide starts at
  // 354, with the picture at 334.
  double w = uiFont(20)->getWidth(purse);
  drawIngredient("coffee", 400 - w / 2 - 16, 85, 70, 1.3, 0);
  lg::setColor(0.95f, 0.75f, 0.45f, 1);
  lg::print(purse, 400 - w / 2 + 4, 72);

  drawTryOn(menuIndex);
  // The smaller count keeps both the wardrobe index and the subspan below in range if the menu has
  // fewer rows than the wardrobe.
  size_t rows = std::min(menu.size(), WARDROBE.size());
  // Row numbers start at 1 to match menuIndex.
  for (size_t k = 0; k < rows; k++) drawWardrobeRow(int(k) + 1);
  if (!shopMessage.empty()) {
    useUiFont(14);
    lg::setColor(1, 0.95f, 0.6f, 1);
    printCentred(shopMessage, 454);
  }
  // "Back" is an ordinary menu button under the wardrobe's rows.
  drawMenuButtons(menu.subspan(rows), int(rows) + 1);
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.6f);
  printCentred("Brew drinks to earn coffee bits: a drink's quality is how many you get  |  Esc to go back", 552);
}
