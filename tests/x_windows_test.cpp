// Other programs' windows come and go while a tool looks for the game's: a window listed a
// moment ago may be gone when it is asked for its title. Windows made and dropped at random
// rarely meet that gap; here decoys of the game's title, stacked below its window, vanish
// one by one, each just after the finder's latest request to the server, so each decoy the
// finder asks is already gone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "tests/own_x_server.h"
// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include "tests/tools/x_windows.h"

namespace {

constexpr int DECOYS = 4;

// The other program, which owns the windows, and its decoys still standing, lowest first.
Display* owner = nullptr;
std::deque<Window> decoys;

// Xlib calls this after each request the finder's connection makes.
int destroyLowestDecoy(Display*) {
  if (decoys.empty()) return 0;
  XDestroyWindow(owner, decoys.front());
  XSync(owner, False);
  decoys.pop_front();
  return 0;
}

// A new window stacks above the ones made before it.
Window shownWindow(const char* title) {
  Window window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 64, 64, 0, 0, 0);
  XStoreName(owner, window, title);
  XMapWindow(owner, window);
  return window;
}

// Exits 0 when the finder, with every decoy vanishing under it, finds the game's window.
// Xlib's own handler exits 1 on the first decoy it can't ask.
void findAmongVanishingDecoys(const std::string& display) {
  // Bounds the child, whose server could hang.
  alarm(60);
  owner = XOpenDisplay(display.c_str());
  Display* finder = XOpenDisplay(display.c_str());
  if (!owner || !finder) std::exit(3);
  for (int i = 0; i < DECOYS; i++) decoys.push_back(shownWindow("Larkspire"));
  Window game = shownWindow("Larkspire");
  XSync(owner, False);
  XSetAfterFunction(finder, destroyLowestDecoy);
  std::optional<Window> found = shownWindowNamed(finder, "Larkspire");
  // No decoy left: each vanished while the finder looked, before it was asked.
  std::exit(found == game && decoys.empty() ? 0 : 2);
}

}  // namespace

// The finder runs in a process of its own, so a vanished window that ends it fails the test
// instead of ending the test program.
TEST(XWindows, TheFinderPassesOverWindowsGoneBetweenTheListingAndTheQuestion) {
  OwnXServer server(640, 480);
  ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
  EXPECT_EXIT(findAmongVanishingDecoys(server.display), ::testing::ExitedWithCode(0), "");
}
