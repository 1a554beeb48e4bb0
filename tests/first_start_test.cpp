// The first start as a player makes it: the real program without a replay, asking for
// fullscreen, under an X server of its own without a window manager. Nothing carries the
// fullscreen request out there, so the window stays 1024 by 768 on a 1280 by 800 screen.
// The title must be drawn for that window, and a click on a row where the row shows must
// land on that row.

#include <string>
#include <vector>

#include "app/menus.h"
#include "tests/own_x_server.h"
#include "tests/replay_fixture.h"
#include "view/menu_layout.h"
#include "world/state.h"

namespace {

constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 800;

// The title row of an action, 1-based, on a first start (no save yet).
int firstStartRow(const std::string& action) {
  hasSave = false;
  std::vector<MenuEntry> rows;
  buildMainMenu(rows);
  for (size_t i = 0; i < rows.size(); i++) {
    if (rows[i].action == action) return int(i + 1);
  }
  return 0;
}

class FirstStart : public ReplayRun {};

}  // namespace

// The click on "Quit" ends the program by itself. Before, the game laid the title out for
// the 1280 by 800 screen: the click at Quit's place landed a row higher, on Settings.
TEST_F(FirstStart, WithoutAWindowManagerAClickLandsOnTheTitleRowItShowsOn) {
  OwnXServer server(SCREEN_WIDTH, SCREEN_HEIGHT);
  ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
  gameState = "menu";
  int quitRow = firstStartRow("quit");
  ASSERT_GT(quitRow, 0);
  Rect quit = menuButtonRect(quitRow);
  // A 1024 by 768 window shows the 800 by 600 design area whole, 1.28 pixels a unit.
  const double scale = 1024.0 / 800;
  int x = int((quit.x + quit.w / 2) * scale);
  int y = int((quit.y + quit.h / 2) * scale);

  // Everything the step runs is bounded: the click waits at most 30 s for a drawn window,
  // the program gets 5 s to end by itself, then the close request and at last SIGKILL.
  std::string click = "DISPLAY=" + server.display + " '" + std::string(X_CLICK_BINARY) + "' Larkspire " + std::to_string(x) + " " +
                      std::to_string(y) + " '" + (dir / "screen.ppm").string() + "' >'" +
                      (dir / "window.txt").string() + "'";
  std::string step = click +
                     "; ended() { for i in $(seq 50); do kill -0 $pid 2>/dev/null || return 0; sleep 0.1; done; "
                     "return 1; }; ended || { touch '" +
                     (dir / "still-running").string() + "'; kill -TERM $pid; ended || kill -KILL $pid; }; wait $pid";
  Outcome r = run("", "DISPLAY=" + server.display, step);

  EXPECT_EQ(read(dir / "window.txt"), "window 1024x768+128+16\n") << "the window as the server keeps it";
  EXPECT_FALSE(fs::exists(dir / "still-running")) << "the click at Quit's place did not quit";
  EXPECT_EQ(r.exitCode, 0) << r.errors;

  // Under the pointer, just before the press, Quit is lit and the row above it is not.
  Picture screen = readPpm(read(dir / "screen.ppm"));
  ASSERT_EQ(screen.width, SCREEN_WIDTH);
  const std::array<int, 3> LIT{43, 96, 219};
  Rect above = menuButtonRect(quitRow - 1);
  EXPECT_EQ(pixelAt(screen, 128 + int((quit.x + 10) * scale), 16 + y), LIT);
  EXPECT_NE(pixelAt(screen, 128 + int((above.x + 10) * scale), 16 + int((above.y + above.h / 2) * scale)), LIT);
}
