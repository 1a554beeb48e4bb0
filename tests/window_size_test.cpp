// The drawing follows the drawable the window really has. Under an X server of the test's
// own without a window manager, a fullscreen request is never carried out: the window
// stays 1024 by 768 on a 1280 by 800 screen, while SDL reports the screen's size. The
// size is asked for after opening and after each fullscreen change, and a later change of
// the real size is a size event even when SDL, having asked for that size, passes none on.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/lg/graphics.h"
#include "runtime/window/events.h"
#include "runtime/window/window.h"
#include "tests/own_x_server.h"
// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include "tests/tools/x_windows.h"

namespace {

std::pair<int, int> drawingSize() {
  lg::Dimensions size = lg::getDimensions();
  return {size.width, size.height};
}

std::pair<int, int> serversSize(Display* display, Window window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  return {attributes.width, attributes.height};
}

// The sizes of the size events within the time, stopping at the first when asked.
std::vector<std::pair<int, int>> sizeEvents(std::chrono::milliseconds within, bool firstOnly) {
  std::vector<std::pair<int, int>> sizes;
  auto giveUp = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < giveUp) {
    WindowEvent event;
    while (pollEvent(event)) {
      if (event.type == EventType::PixelSizeChanged) sizes.emplace_back(event.width, event.height);
      if (firstOnly && !sizes.empty()) return sizes;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return sizes;
}

}  // namespace

TEST(WindowSize, AFullscreenRequestNobodyCarriesOutLeavesTheDrawingAtTheRealWindow) {
  OwnXServer server(1280, 800);
  ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
  setenv("DISPLAY", server.display.c_str(), 1);
  ASSERT_TRUE(openWindow("Larkspire", 1024, 768, true, false)) << platformError();
  Display* other = XOpenDisplay(server.display.c_str());
  ASSERT_NE(other, nullptr);
  std::optional<Window> window = shownWindowNamed(other, "Larkspire");
  ASSERT_TRUE(window);

  EXPECT_EQ(serversSize(other, *window), std::pair(1024, 768));
  EXPECT_EQ(drawingSize(), std::pair(1024, 768)) << "at opening";

  // The size events of the fullscreen request, read as a running game reads them, tell
  // the size the window has.
  for (std::pair<int, int> size : sizeEvents(std::chrono::milliseconds(500), false)) {
    EXPECT_EQ(size, std::pair(1024, 768));
  }
  // A window manager carrying the request out late: the window grows to the screen, the
  // size SDL already reports.
  XResizeWindow(other, *window, 1280, 800);
  XSync(other, False);
  EXPECT_EQ(sizeEvents(std::chrono::seconds(5), true), (std::vector<std::pair<int, int>>{{1280, 800}}));

  for (bool on : {false, true, false}) {
    setFullscreen(on);
    EXPECT_EQ(drawingSize(), serversSize(other, *window)) << "after fullscreen " << on;
  }

  XCloseDisplay(other);
  closeWindow();
}
