#pragma once
// Finding a program's window on an X display by its title.

#include <X11/Xlib.h>

#include <optional>
#include <string>

// The first shown top-level window of the title, if any.
inline std::optional<Window> shownWindowNamed(Display* display, const std::string& name) {
  Window root = DefaultRootWindow(display), parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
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
  return found;
}
