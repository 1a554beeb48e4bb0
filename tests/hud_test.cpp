// The HUD: its texts and layout, and what it draws under a real 1600 by 600 window (one
// virtual unit per pixel, wide enough for the whole hint line), the world left out so
// that only the HUD shows.

#include "view/hud.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <numbers>
#include <string>

#include "coop/chat.h"
#include "coop/session.h"
#include "tests/ui_window.h"
#include "view/frame_layout.h"
#include "view/letterbox.h"
#include "view/messages.h"
#include "world/areas.h"
#include "world/places.h"
#include "world/state.h"

namespace {

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

class HudDrawing : public UiWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openUiWindow(1600, 600));
    mid = int(virtualWidth / 2);
    player = LocalPlayer{};
    timeOfDay = TimeOfDay{};
    settings = Settings{};
    coopRole.clear();
  }
  int mid = 0;  // the virtual screen's middle

  static lg::Screenshot hud() {
    lg::resetTransform();
    lg::clear(0.1f, 0.22f, 0.14f, 1);
    layOutFrame(0);
    drawHud();
    lg::endFrame();
    return lg::captureScreen();
  }
};

// Where the phase dot of the clock box sits.
std::array<int, 3> phaseDot(const lg::Screenshot& shot, const HudLayout& at) {
  return pixelAt(shot, int(at.right + 10), int(at.clockTop + 16));
}
const std::array<int, 3> DAY_DOT{255, 216, 76};  // (1, 0.85, 0.3), colour bytes truncate

// The brightest red in a box, to tell how opaque a text was drawn.
int reddest(const lg::Screenshot& shot, int x0, int y0, int x1, int y1) {
  int red = 0;
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) red = std::max(red, pixelAt(shot, x, y)[0]);
  }
  return red;
}

}  // namespace

TEST(HudText, TheClockCountsDownThePhaseAndNeverLeavesItsRange) {
  struct Case {
    double secondsLeft;
    const char* text;
  };
  const Case cases[] = {
      {600 - 0, "10:00"}, {600 - 599.5, "0:00"}, {59.5, "0:59"}, {600 - 0.13, "9:59"}, {60, "1:00"},
      // A damaged time: a negative t leaves more than a phase, a huge one none at all.
      {600 + 100, "11:40"}, {600 - 650, "0:00"}, {600 - 1e300, "0:00"}, {600 + 1e300, "99:59"},
      {INF, "0:00"}, {-INF, "0:00"}, {NaN, "0:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(clockText(c.secondsLeft), c.text) << c.secondsLeft;
}

TEST(HudText, AWeatherIsNamedOnceItIsStrongerThanAQuarter) {
  struct Case {
    const char* kind;
    double amount;
    int area;
    std::string_view word;
  };
  const Case cases[] = {
      {"rain", 0.25, HOME_AREA, "Clear"},     {"rain", 0.26, FROSTY_PEAKS, "Snow"}, {"rain", 0.26, HOME_AREA, "Rain"},
      {"wind", 0.9, FROSTY_PEAKS, "Windy"},   {"fog", 0.3, MISTY_SWAMP, "Fog"},    {"clear", 1, HOME_AREA, "Clear"},
      {"rain", NaN, HOME_AREA, "Clear"},      {"hail", 0.9, HOME_AREA, "Clear"},
  };
  for (const Case& c : cases) {
    WeatherState weather;
    weather.kind = c.kind;
    weather.amount = c.amount;
    EXPECT_EQ(weatherWord(weather, c.area), c.word) << c.kind << " " << c.amount << " in " << c.area;
  }
}

TEST(HudText, TheRightColumnFollowsTheRightEdgeAndMovesUpWithoutTheMinimap) {
  virtualWidth = 1600;
  settings.minimap = true;
  HudLayout at = hudLayout();
  EXPECT_EQ(at.right, 1430);
  EXPECT_EQ(at.clockTop, 186);
  EXPECT_EQ(at.coopTop, 246);
  settings.minimap = false;
  at = hudLayout();
  EXPECT_EQ(at.clockTop, 56);
  EXPECT_EQ(at.coopTop, 116);
}

TEST(HudText, TheCoopStatusCountsEveryKnownPlayerAndThisOne) {
  coopRole = "host";
  ownAddress = "192.168.1.20";
  remotePlayers[1] = RemotePlayer{};
  remotePlayers[2] = RemotePlayer{};
  EXPECT_EQ(coopStatusText(), "Co-op host: 3 playing\nAddress: 192.168.1.20");
  coopRole = "guest";
  coopHostName = "Mossy";
  remotePlayers.erase(2);
  EXPECT_EQ(coopStatusText(), "Co-op in Mossy's forest\n2 playing");
}

TEST_F(HudDrawing, TheStaminaBarShowsOnlyBelow99Point9) {
  lg::Screenshot full = hud();
  struct Case {
    double stamina;
    bool shown;
  };
  for (Case c : {Case{99.9, false}, Case{99.89, true}, Case{0, true}, Case{NaN, false}}) {
    player->stamina = c.stamina;
    lg::Screenshot shot = hud();
    EXPECT_EQ(differsIn(full, shot, 8, 54, 184, 76), c.shown) << c.stamina;
    EXPECT_FALSE(differsIn(full, shot, 0, 80, 1600, 600)) << c.stamina;
  }
}

// Out of breath, the red pulse at its strongest: an empty bar shows no red at all, and a
// nearly empty one no more than its own width.
TEST_F(HudDrawing, AnEmptyOrNearlyEmptyStaminaBarDrawsNoFillPastItsWidth) {
  player->tired = true;
  playClock = std::numbers::pi / 24;
  auto redColumns = [](const lg::Screenshot& shot) {
    int columns = 0;
    for (int x = 8; x < 184; x++) {
      bool red = false;
      for (int y = 54; y < 76; y++) {
        std::array<int, 3> p = pixelAt(shot, x, y);
        red = red || p[0] > p[1] + 60;
      }
      columns += red;
    }
    return columns;
  };
  struct Case {
    double stamina;
    int columns;  // at most; the fill starts at x 12 and is stamina / 100 * 168 wide
  };
  for (Case c : {Case{0, 0}, Case{0.005, 0}, Case{1, 2}, Case{10, 17}}) {
    player->stamina = c.stamina;
    int columns = redColumns(hud());
    EXPECT_LE(columns, c.columns) << c.stamina;
    if (c.columns > 0) {
      EXPECT_GT(columns, 0) << c.stamina;
    }
  }
}

TEST_F(HudDrawing, TheTentPromptShowsWithin100UnitsByDayAndByNight) {
  player->x = 1000;
  lg::Screenshot away = hud();
  const int band = int(virtualHeight - 95);
  for (const char* phase : {"day", "night"}) {
    timeOfDay.phase = phase;
    player->y = TENT.y;
    player->x = TENT.x - 100;
    EXPECT_FALSE(differsIn(away, hud(), mid - 250, band, mid + 250, band + 24)) << phase;
    player->x = TENT.x - 99.9;
    EXPECT_TRUE(differsIn(away, hud(), mid - 250, band, mid + 250, band + 24)) << phase;
  }
}

TEST_F(HudDrawing, WithoutTheMinimapTheClockAndCoopBoxesMoveUp) {
  coopRole = "guest";
  coopHostName = "Mossy";
  for (bool minimap : {true, false}) {
    settings.minimap = minimap;
    HudLayout at = hudLayout();
    lg::Screenshot shot = hud();
    EXPECT_EQ(phaseDot(shot, at), DAY_DOT) << minimap;
    // The co-op box darkens the backdrop from its top down, above its text.
    std::array<int, 3> backdrop = pixelAt(shot, int(at.right - 12), int(at.coopTop + 2));
    EXPECT_LT(pixelAt(shot, int(at.right + 20), int(at.coopTop + 2))[1], backdrop[1]) << minimap;
    EXPECT_EQ(pixelAt(shot, int(at.right + 20), int(at.coopTop - 2)), backdrop) << minimap;
  }
}

TEST_F(HudDrawing, OnlyPickedSlotsCarryAnIconAndAQuality) {
  lg::Screenshot empty = hud();
  backpack.push_back(std::make_shared<Item>(Item{"coffee", 0, 0, 85, false, 2, 0, false, false}));
  backpack.push_back(std::make_shared<Item>(Item{"matcha", 0, 0, 40, false, 0, 0, false, false}));
  backpack.push_back(std::make_shared<Item>(Item{"coffee", 0, 0, 86, false, 1, 0, false, false}));
  lg::Screenshot two = hud();
  for (int i = 0; i < 3; i++) {
    int x = mid - 90 + 64 * i;
    EXPECT_EQ(differsIn(empty, two, x, 6, x + 56, 42), i < 2) << "slot " << i + 1;
  }
}

TEST_F(HudDrawing, TheHintLineFollowsItsSettingAndNamesChatInCoop) {
  lg::Screenshot hints = hud();
  const int line = int(virtualHeight - 18);
  settings.hints = false;
  lg::Screenshot none = hud();
  EXPECT_TRUE(differsIn(hints, none, 0, line, 400, line + 14));
  settings.hints = true;
  coopRole = "host";
  lg::Screenshot coop = hud();
  // " | T chat" follows "Esc pause", which ends a little past 800 at this scale.
  EXPECT_FALSE(differsIn(hints, coop, 0, line, 800, line + 14));
  EXPECT_TRUE(differsIn(hints, coop, 820, line, 900, line + 14));
}

TEST_F(HudDrawing, NoticesFadeInTheirLastSecond) {
  lg::Screenshot quiet = hud();
  const int line = int(virtualHeight - 60);
  showMessage("Lantern lit!");
  lg::Screenshot opaque = hud();
  messageTimer = 0.5;
  lg::Screenshot fading = hud();
  EXPECT_EQ(reddest(opaque, mid - 100, line, mid + 100, line + 24), 255);
  EXPECT_LT(reddest(fading, mid - 100, line, mid + 100, line + 24), 200);
  messageTimer = -0.01;
  EXPECT_FALSE(differsIn(quiet, hud(), 0, line, 1600, line + 24));

  showBanner("NIGHT FALLS", "It's pitch dark... go to your tent and sleep! (E)");
  areaBanner = AreaBanner{"Frosty Peaks", 3.5};
  lg::Screenshot banners = hud();
  EXPECT_TRUE(differsIn(quiet, banners, mid - 200, 110, mid + 200, 150));  // the title
  EXPECT_TRUE(differsIn(quiet, banners, mid - 300, 158, mid + 300, 180));  // its text
  EXPECT_TRUE(differsIn(quiet, banners, mid - 100, 54, mid + 100, 76));    // the area's name
}

TEST_F(HudDrawing, DamagedTimesStillDrawTheClockBox) {
  // A save can carry any time of day; the sanitizer build checks that no number leaves
  // its range on its way to the clock text.
  HudLayout at = hudLayout();
  for (double t : {-1e9, 1e300, INF, -INF, NaN}) {
    timeOfDay.t = t;
    timeOfDay.day = t;
    blueTeaEnd = t;
    lg::Screenshot shot = hud();
    EXPECT_EQ(phaseDot(shot, at), DAY_DOT) << t;
    EXPECT_FALSE(uniformIn(shot, int(at.right + 22), int(at.clockTop + 4), int(at.right + 158), int(at.clockTop + 50)))
        << t;
  }
}

// In a window this wide every overlay's panel leaves the chat clear, and it stays beside
// them; where one stands over it, the text-fit scenes see it give way.
TEST_F(HudDrawing, TheChatStaysBesideAnOverlayThatLeavesItClear) {
  coopRole = "host";
  chatLog = {{"Hazel", 0, "Berries by the tent!", playClock}};
  for (const char* state : {"play", "book", "pack", "vezuv"}) {
    gameState = state;
    layOutFrame(0);
    EXPECT_TRUE(frameLayout.chatShown) << state;
  }
  chatLog.clear();
}

// Over play the pause's footer makes room for the message line under it; over a brew
// result, which covers that line, it keeps its place.
TEST_F(HudDrawing, ThePauseFooterMakesRoomOnlyForAMessageThatShows) {
  gameState = "paused";
  pauseReturnState = "result";
  layOutFrame(6);
  double quiet = frameLayout.pauseFooter.y;
  showMessage("Picked up: Coffee bean (quality 72)");
  layOutFrame(6);
  EXPECT_EQ(frameLayout.pauseFooter.y, quiet);
  pauseReturnState = "play";
  layOutFrame(6);
  EXPECT_LT(frameLayout.pauseFooter.y, quiet);
}
