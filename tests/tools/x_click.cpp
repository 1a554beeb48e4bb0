// Clicks into a window of the X display as a player would. It waits until the top-level
// window of the given name shows a drawn frame at the point, moves the real pointer onto
// the point, lets the program see the pointer there for a second, and presses and releases
// the left button. The XTest library is not always installed, so the two button events are
// sent to the window directly; the pointer's move is the server's own.
//   x_click NAME X Y [SCREEN.ppm]
// X and Y are in the window's own pixels. It prints "window WxH+X+Y", the window's real
// size and place on the screen, and, given a file, writes the whole screen there as a
// binary PPM just before the press. Exits 0 once the click is sent, 1 when no such window
// showed a frame within 30 seconds or the window went away before the click.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "tests/tools/x_windows.h"

namespace {

constexpr auto GIVE_UP_AFTER = std::chrono::seconds(30);
constexpr auto POLL = std::chrono::milliseconds(50);
constexpr auto HOVER = std::chrono::seconds(1);

// The window's size and place once anything but black shows at the point: the program has
// drawn a frame.
std::optional<XWindowAttributes> drawnAt(Display* display, Window window, int x, int y) {
  std::optional<XWindowAttributes> drawn;
  askWindowsThatMayVanish(display, [&] {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return;
    XWindowAttributes attributes;
    if ((XGetPixel(image, 0, 0) & 0xffffff) != 0 && XGetWindowAttributes(display, window, &attributes)) {
      drawn = attributes;
    }
    XDestroyImage(image);
  });
  return drawn;
}

bool writeScreen(Display* display, const char* path) {
  Window root = DefaultRootWindow(display);
  XWindowAttributes screen;
  XGetWindowAttributes(display, root, &screen);
  XImage* image = XGetImage(display, root, 0, 0, unsigned(screen.width), unsigned(screen.height), AllPlanes, ZPixmap);
  if (!image) return false;
  FILE* out = std::fopen(path, "wb");
  if (out) {
    std::fprintf(out, "P6\n%d %d\n255\n", screen.width, screen.height);
    for (int y = 0; y < screen.height; y++) {
      for (int x = 0; x < screen.width; x++) {
        unsigned long pixel = XGetPixel(image, x, y);
        unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, out);
      }
    }
    std::fclose(out);
  }
  XDestroyImage(image);
  return out != nullptr;
}

void sendButton(Display* display, Window window, int type, int x, int y, int rootX, int rootY) {
  XEvent event{};
  event.xbutton.type = type;
  event.xbutton.display = display;
  event.xbutton.window = window;
  event.xbutton.root = DefaultRootWindow(display);
  event.xbutton.time = CurrentTime;
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.x_root = rootX;
  event.xbutton.y_root = rootY;
  event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
  event.xbutton.button = Button1;
  event.xbutton.same_screen = True;
  XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: x_click NAME X Y [SCREEN.ppm]\n");
    return 2;
  }
  std::string name = argv[1];
  int x = std::atoi(argv[2]);
  int y = std::atoi(argv[3]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_click: no X display\n");
    return 1;
  }
  auto giveUp = std::chrono::steady_clock::now() + GIVE_UP_AFTER;
  std::optional<Window> window;
  std::optional<XWindowAttributes> attributes;
  while (!(window = shownWindowNamed(display, name)) || !(attributes = drawnAt(display, *window, x, y))) {
    if (std::chrono::steady_clock::now() > giveUp) {
      std::fprintf(stderr, "x_click: no drawn window named %s\n", name.c_str());
      XCloseDisplay(display);
      return 1;
    }
    std::this_thread::sleep_for(POLL);
  }
  std::printf("window %dx%d+%d+%d\n", attributes->width, attributes->height, attributes->x, attributes->y);
  std::fflush(stdout);

  bool clicked = askWindowsThatMayVanish(display, [&] {
    XWarpPointer(display, None, *window, 0, 0, 0, 0, x, y);
    XSync(display, False);
    std::this_thread::sleep_for(HOVER);
    if (argc == 5 && !writeScreen(display, argv[4])) std::fprintf(stderr, "x_click: couldn't write %s\n", argv[4]);
    int rootX = attributes->x + x;
    int rootY = attributes->y + y;
    sendButton(display, *window, ButtonPress, x, y, rootX, rootY);
    sendButton(display, *window, ButtonRelease, x, y, rootX, rootY);
  });
  if (!clicked) std::fprintf(stderr, "x_click: the window went away before the click\n");
  XCloseDisplay(display);
  return clicked ? 0 : 1;
}
