#include "view/screens.h"

#include <array>

#include "view/backpack_screen.h"
#include "view/coop_screens.h"
#include "view/frame_layout.h"
#include "view/hud.h"
#include "view/letterbox.h"
#include "view/menu_screens.h"
#include "view/result_screens.h"
#include "view/settings_screen.h"
#include "view/shopkeeper_screen.h"
#include "view/toasts.h"
#include "view/world_labels.h"
#include "view/world_view.h"
#include "world/state.h"

namespace {

struct FullScreen {
  std::string_view state;
  ScreenDraw draw;
};

// These states cover the window: no world, no HUD and no toasts under or over them.
constexpr std::array<FullScreen, 8> FULL_SCREENS{{
    {"ach", [](MenuRows) { drawAchievementsScreen(); }},
    {"menu", drawMainMenu},
    {"coop", drawCoopScreen},
    {"shop", drawClothesShop},
    {"howto", drawHowToScreen},
    {"story", [](MenuRows) { drawStoryScreen(); }},
    {"settings", [](MenuRows) { drawSettingsScreen(); }},
    {"coopfind", drawFindCoopScreen},
}};

// Pausing over a brew result keeps the result under the pause veil; pausing over any
// other screen shows only the world and the HUD under it.
void drawOverlays(MenuRows menu) {
  if (brewResultShown()) drawCentered(drawBrewResult);
  if (gameState == "book") drawCentered(drawRecipeBook);
  if (gameState == "pack") drawCentered(drawBackpackScreen);
  if (gameState == "vezuv") drawCentered([menu] { drawShopkeeperScreen(menu); });
  if (gameState == "paused") drawCentered([menu] { drawPauseScreen(menu); });
  if (gameState == "sleep") drawCentered(drawSleepScreen);
}

}  // namespace

ScreenDraw fullScreenFor(std::string_view state) {
  for (const FullScreen& screen : FULL_SCREENS) {
    if (screen.state == state) return screen.draw;
  }
  return nullptr;
}

void drawCurrentScreen(MenuRows menu) {
  if (ScreenDraw screen = fullScreenFor(gameState)) {
    drawCentered([screen, menu] { screen(menu); });
    return;
  }
  // Laid out once, before any of it is drawn: every pass reads where things stand.
  layOutFrame(menu.size());
  layOutWorldLabels();
  // The layers, bottom to top. The world ends with its night, so the labels after it read
  // the same by night as by day; they stand over every figure and tree and under the HUD,
  // whose bars and boxes they keep clear of. The overlay screens cover all of that, and the
  // achievement cards come last.
  drawWorld();
  drawWorldLabels();
  drawHud();
  drawOverlays(menu);
  drawAchievementToasts();
}
