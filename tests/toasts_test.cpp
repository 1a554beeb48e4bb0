// The achievement toasts, the sleep fade and the achievements screen: the numbers that
// place and fade them, and what they draw in a window wider than the design area.
#include "view/toasts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/save/save_folder.h"
#include "tests/drawn_texts.h"
#include "tests/ui_window.h"
#include "view/decorations.h"
#include "view/frame_layout.h"
#include "view/messages.h"
#include "world/achievements.h"
#include "world/random.h"
#include "world/sleep.h"
#include "world/state.h"

namespace {

using Rgb = std::array<int, 3>;

// The toasts' gold and the lit row's gold, as colour bytes truncate them.
constexpr Rgb TOAST_GOLD{255, 216, 76};
constexpr Rgb ROW_GOLD{255, 216, 63};

// 1000 by 600 pixels: the virtual screen is 1000 wide and the design area starts at x 100.
class Toasts : public UiWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openUiWindow(1000, 600));
    seedRandom(5);
    makeMenuDecorations();
  }

  // draw() on a white window, at one window pixel per virtual unit.
  static lg::Screenshot drawnOnWhite(void (*draw)()) {
    lg::resetTransform();
    computeLetterbox();
    lg::clear(1, 1, 1, 1);
    draw();
    lg::endFrame();
    return lg::captureScreen();
  }
};

// The cards over the world, where the frame's layout puts them.
void drawToastsInPlay() {
  gameState = "play";
  layOutFrame(0);
  drawAchievementToasts();
}

bool sameBox(const lg::Screenshot& a, const lg::Screenshot& b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) {
      if (pixelAt(a, x, y) != pixelAt(b, x, y)) return false;
    }
  }
  return true;
}

}  // namespace

TEST(ToastNumbers, ACardFadesInOverAThirdOfASecondAndOutOverTheLast) {
  virtualWidth = 1000;
  struct Case {
    double timeLeft, k, y;
  };
  for (Case c : {Case{5, 0, 74}, Case{4.6, 1, 90}, Case{4.9, 0.3, 78.8}, Case{2, 1, 90}, Case{0.5, 0.5, 82}}) {
    achievementToasts = {{"First Sip", "Brew your first drink.", c.timeLeft}};
    EXPECT_NEAR(toastFade(c.timeLeft), c.k, 1e-12) << c.timeLeft;
    std::vector<ToastCard> cards;
    placeToastCards(0, std::nullopt, cards);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].x, 330) << c.timeLeft;
    EXPECT_NEAR(cards[0].y, c.y, 1e-12) << c.timeLeft;
    EXPECT_NEAR(cards[0].k, c.k, 1e-12) << c.timeLeft;
  }
}

// A card that would reach the chat's box waits, as a fourth one does; beside a chat left of
// it, all three show.
TEST(ToastNumbers, ACardThatWouldMeetTheChatWaits) {
  achievementToasts = {{"a", "", 3}, {"b", "", 3.5}, {"c", "", 4}};
  struct Case {
    double width;
    Rect chat;
    size_t cards;
  };
  for (Case c : {Case{800, {0, 200, 350, 400}, 2}, Case{800, {0, 120, 350, 480}, 0}, Case{1066, {0, 120, 350, 480}, 3},
                 Case{800, {0, 400, 350, 200}, 3}}) {
    virtualWidth = c.width;
    std::vector<ToastCard> cards;
    placeToastCards(0, c.chat, cards);
    EXPECT_EQ(cards.size(), c.cards) << c.width << " " << c.chat.y;
  }
}

TEST(ToastNumbers, OnlyTheFirstThreeOfFourToastsGetCards) {
  virtualWidth = 800;
  achievementToasts = {{"a", "", 3}, {"b", "", 3.5}, {"c", "", 4}, {"d", "", 4.5}};
  std::vector<ToastCard> cards;
  placeToastCards(0, std::nullopt, cards);
  ASSERT_EQ(cards.size(), 3u);
  const double ys[] = {90, 144, 198};
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(cards[i].x, 230);
    EXPECT_EQ(cards[i].y, ys[i]);
    EXPECT_EQ(cards[i].k, 1);
  }
}

TEST_F(Toasts, CardsStandUnderTheBannersTextAndTheBlueFlowerNews) {
  // The big banner's text starts at 158 and the brew result's blue-flower detail at 140;
  // a card keeps 8 units under either where it shows. On the brew result a card must end above the line
  // at 278, so the others wait.
  double line20 = uiFont(20)->lineHeight();
  double line14 = uiFont(14)->lineHeight();
  const std::string longText(60, 'W');
  struct Case {
    const char* state;
    const char* bannerText;  // null: no banner
    bool blueFlower;
    std::vector<double> ys;
  };
  const Case cases[] = {
      {"play", nullptr, false, {90, 144, 198}},
      {"play", "You stayed up all night. Dawn finally breaks!", false,
       {158 + line20 + 8, 158 + line20 + 62, 158 + line20 + 116}},
      {"play", longText.c_str(), false, {158 + 2 * line20 + 8, 158 + 2 * line20 + 62, 158 + 2 * line20 + 116}},
      {"result", nullptr, false, {90, 144, 198}},
      {"result", nullptr, true, {140 + line14 + 8, 140 + line14 + 62}},
      // The result's veil hides the banner: the cards keep under the news alone.
      {"result", "You stayed up all night. Dawn finally breaks!", true, {140 + line14 + 8, 140 + line14 + 62}},
      {"result", "You stayed up all night. Dawn finally breaks!", false, {90, 144, 198}},
  };
  for (const Case& c : cases) {
    gameState = c.state;
    lastBrewBlueFlower = c.blueFlower;
    banner.reset();
    if (c.bannerText) showBanner("A NEW DAY", c.bannerText);
    achievementToasts = {{"a", "", 3}, {"b", "", 3.5}, {"c", "", 4}};
    layOutFrame(0);
    const std::vector<ToastCard>& cards = frameLayout.cards;
    ASSERT_EQ(cards.size(), c.ys.size()) << c.state << " " << (c.bannerText ? c.bannerText : "");
    for (size_t i = 0; i < cards.size(); i++) EXPECT_EQ(cards[i].y, c.ys[i]) << c.state << " card " << i;
  }
}

TEST_F(Toasts, AFreshCardSlidesInFromUnderTheNoticesAboveIt) {
  // A card at its first frame stands at the top of its slide: 16 units above its place, or
  // less where a notice's plate, 2 units under its text, would be over it. Its room runs
  // from there to its place's bottom.
  double line20 = uiFont(20)->lineHeight();
  struct Case {
    const char* name;
    bool caption;
    bool banner;
    double place;  // of the first card
    double from;
  };
  const Case cases[] = {
      {"nothing above", false, false, 90, 74},
      {"the area caption", true, false, 90, 54 + line20 + 2},
      {"the big banner", false, true, 158 + line20 + 8, 158 + line20 + 2},
      {"both", true, true, 158 + line20 + 8, 158 + line20 + 2},
  };
  for (const Case& c : cases) {
    banner.reset();
    areaBanner.reset();
    if (c.caption) areaBanner = AreaBanner{"Whispering Grove", 2};
    if (c.banner) showBanner("A NEW DAY", "You stayed up all night. Dawn finally breaks!");
    achievementToasts = {{"a", "", 5}, {"b", "", 5}};
    gameState = "play";
    layOutFrame(0);
    const std::vector<ToastCard>& cards = frameLayout.cards;
    ASSERT_EQ(cards.size(), 2u) << c.name;
    EXPECT_EQ(cards[0].y, c.from) << c.name;
    EXPECT_EQ(cards[0].room.y, c.from) << c.name;
    EXPECT_EQ(cards[0].room.y + cards[0].room.h, c.place + 46) << c.name;
    // The next card has the first above it, and slides the whole way.
    EXPECT_EQ(cards[1].y, c.place + 54 - 16) << c.name;
  }
}

TEST(SleepFade, InOverOnePointTwoSecondsBlackUntilTwoAndClearAtThreePointTwo) {
  struct Case {
    double t, alpha;
  };
  for (Case c : {Case{0, 0}, Case{0.6, 0.5}, Case{1.2, 1}, Case{1.6, 1}, Case{1.99, 1}, Case{2, 1}, Case{2.6, 0.5},
                 Case{3.2, 0}, Case{4, 0}}) {
    EXPECT_NEAR(sleepFadeAlpha(c.t), c.alpha, 1e-12) << c.t;
  }
}

TEST(AchievementsLayout, TheFooterSitsBelowTheLastDescriptionInsideThePanel) {
  EXPECT_EQ(achievementRowY(1), 76);
  EXPECT_EQ(achievementRowY(16), 541);
  double footer = achievementRowY(ACH.size() + 1);
  // The description line (11 points) ends 16 + 13 below its row; the footer (14 points)
  // needs 17 and the panel's bottom edge stays below it.
  EXPECT_GE(footer, achievementRowY(ACH.size()) + 16 + 13);
  EXPECT_LE(footer + 17, ACHIEVEMENTS_PANEL_BOTTOM);
  EXPECT_LE(ACHIEVEMENTS_PANEL_BOTTOM, 600);
}

TEST_F(Toasts, FourToastsDrawThreeCardsAndTheFourthWaits) {
  achievementToasts = {{"a", "", 3}, {"b", "", 3.5}, {"c", "", 4}, {"d", "", 4.5}};
  lg::Screenshot shot = drawnOnWhite(drawToastsInPlay);
  // Each card's badge is centred 26 units in from its left edge and 23 down from its top.
  for (int y : {90, 144, 198}) EXPECT_EQ(pixelAt(shot, 356, y + 23), TOAST_GOLD) << y;
  EXPECT_EQ(pixelAt(shot, 356, 252 + 23), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixelAt(shot, 320, 113), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixelAt(shot, 680, 113), (Rgb{255, 255, 255}));
}

TEST_F(Toasts, ANewToastIsInvisibleAndAFadingOneHalfSeen) {
  achievementToasts = {{"a", "", 5}};
  lg::Screenshot fresh = drawnOnWhite(drawToastsInPlay);
  for (int y : {74 + 23, 90 + 23}) EXPECT_EQ(pixelAt(fresh, 356, y), (Rgb{255, 255, 255})) << y;
  // At half strength the card's fill is 0.44 opaque and the badge over it 0.5.
  achievementToasts = {{"a", "", 0.5}};
  Rgb half = pixelAt(drawnOnWhite(drawToastsInPlay), 356, 82 + 23);
  const double fill[] = {0.1, 0.08, 0.02}, gold[] = {1, 0.85, 0.3};
  for (size_t i = 0; i < 3; i++) {
    double card = 0.56 + 0.44 * fill[i];
    EXPECT_NEAR(half[i], 255 * (0.5 * card + 0.5 * gold[i]), 2) << i;
  }
}

TEST_F(Toasts, TheSleepFadeCoversTheWholeWindow) {
  struct Case {
    double t;
    int shade;
  };
  for (Case c : {Case{0.6, 128}, Case{1.5, 0}, Case{2.6, 128}, Case{3.2, 255}}) {
    sleepTimer = c.t;
    lg::Screenshot shot = drawnOnWhite([] { drawCentered(drawSleepScreen); });
    for (int x : {2, 500, 997}) {
      for (int y : {2, 597}) {
        Rgb p = pixelAt(shot, x, y);
        EXPECT_NEAR(p[0], c.shade, 1) << c.t << " at " << x << "," << y;
        EXPECT_EQ(p[0], p[2]);
      }
    }
  }
}

TEST_F(Toasts, TheScreenLightsUnlockedRowsAndShowsProgressOnlyOnLockedOnes) {
  gameState = "ach";
  unlockedAchievements = {{"lantern", true}, {"first", false}, {"old", true}};
  lg::Screenshot some = frame();
  // Row n's badge is at design x 72 and y 31 n + 58; the design area starts at x 100.
  for (size_t n = 1; n <= ACH.size(); n++) {
    Rgb badge = pixelAt(some, 172, int(achievementRowY(n)) + 13);
    if (ACH[n - 1].id == "lantern")
      EXPECT_EQ(badge, ROW_GOLD);
    else
      EXPECT_NE(badge, ROW_GOLD) << n;
  }

  for (const Achievement& row : ACH) unlockedAchievements[std::string(row.id)] = true;
  lg::Screenshot all = frame();
  for (size_t n = 1; n <= ACH.size(); n++) {
    const Achievement& row = ACH[n - 1];
    int y = int(achievementRowY(n));
    // The progress text's box, right-aligned to end at design x 740.
    bool unchanged = sameBox(some, all, 600, y + 6, 840, y + 22);
    EXPECT_EQ(unchanged, row.progress == nullptr || row.id == "lantern") << row.id;
    EXPECT_EQ(pixelAt(all, 172, y + 13), ROW_GOLD) << row.id;
  }
}

// From the title no game is loaded: the screen shows what the save holds, with a forest or,
// after co-op games alone, without one. It showed the counters of no game at all, "0/5".
TEST_F(Toasts, FromTheTitleTheScreenShowsTheSavedProgress) {
  findPortableSaveFolder();
  const std::string progress = "stats={nights=2,sprint=12.5,visited={[1]=true,[2]=true,[3]=true}}";
  for (const std::string& save : {"return {ver=2,items={}," + progress + "}", "return {ver=2," + progress + "}"}) {
    ASSERT_TRUE(writeSaveText(save));
    stats = ProgressStats{};
    gameState = "menu";
    activateMenuAction("ach");
    ASSERT_EQ(gameState, "ach");
    startRecording(1);
    frame();
    std::vector<std::string> texts;
    for (const DrawnText& text : stopRecording().texts) texts.push_back(text.text);
    for (const char* shown : {"2/5", "12/60 s", "3/5"}) {
      EXPECT_TRUE(std::find(texts.begin(), texts.end(), shown) != texts.end()) << shown << " for " << save;
    }
  }
}

// Back on the title after a game this run, the progress of that game is shown and kept,
// newer than a save that may have failed since: the screen never reads the older file
// over it, which the next save would then write back.
TEST_F(Toasts, FromTheTitleAfterAGameItsProgressStandsOverTheSavedOne) {
  findPortableSaveFolder();
  ASSERT_TRUE(writeSaveText("return {ver=2,items={},brews=1,stats={visited={[1]=true}}}"));
  gameStarted = true;
  brewCount = 5;
  stats = ProgressStats{};
  stats.visited = {1, 2, 3, 4};
  gameState = "menu";
  activateMenuAction("ach");
  EXPECT_EQ(brewCount, 5);
  EXPECT_EQ(stats.visited.size(), 4u);
  gameStarted = false;
}
