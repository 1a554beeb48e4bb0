#pragma once
// Finding a program's window on an X display by its title, and asking windows that may
// vanish meanwhile.

#include <X11/Xlib.h>

#include <optional>
#include <string>

// Other programs' windows come and go while a test looks at them: a window listed a moment
// ago may be gone, or no longer shown, when it is asked, and Xlib's own handler ends the
// whole process on the error. While `askWindowsThatMayVanish` runs, such errors on its
// connection are noted instead, and the call that met one fails as usual; any other error
// goes to the handler before. Only one runs at a time.
inline Display* askingDisplay = nullptr;
inline XErrorHandler errorsBeforeAsking = nullptr;
inline bool windowVanished = false;

inline int noteVanishedWindow(Display* display, XErrorEvent* error) {
  bool vanished = error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch;
  if (display != askingDisplay || !vanished) return errorsBeforeAsking(display, error);
  windowVanished = true;
  return 0;
}

// Runs `ask` and tells whether every window it asked was still there.
template <typename Ask>
bool askWindowsThatMayVanish(Display* display, Ask ask) {
  // Each error reaches the handler its request was made under.
  XSync(display, False);
  askingDisplay = display;
  windowVanished = false;
  errorsBeforeAsking = XSetErrorHandler(noteVanishedWindow);
  ask();
  XSync(display, False);
  XSetErrorHandler(errorsBeforeAsking);
  askingDisplay = nullptr;
  return !windowVanished;
}

// The first shown top-level window of the title, if any. A window that can't be asked is
// passed over.
inline std::optional<Window> shownWindowNamed(Display* display, const std::string& name) {
  std::optional<Window> found;
  askWindowsThatMayVanish(display, [&] {
    Window root = DefaultRootWindow(display), parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count && !found; i++) {
      char* title = nullptr;
      XWindowAttributes attributes;
      if (XFetchName(display, children[i], &title) && title && name == title &&
          XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
        found = children[i];
      }
      if (title) XFree(title);
    }
    if (children) XFree(children);
  });
  return found;
}
