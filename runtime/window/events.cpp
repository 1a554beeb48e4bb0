#include "runtime/window/events.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "runtime/window/window.h"

namespace {

// SDL passes a size change of its X window on only when it differs from the size SDL
// asked for; a window manager carrying out a fullscreen request late changes the real size
// without one. The server's own notice of it is a size event too.
bool isPlatformSizeNotice(const SDL_SysWMmsg* message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  return message && message->subsystem == SDL_SYSWM_X11 && message->msg.x11.event.type == ConfigureNotify;
#else
  (void)message;
  return false;
#endif
}

}  // namespace

bool pollEvent(WindowEvent& event) {
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return false;
  event = WindowEvent{};
  switch (e.type) {
    case SDL_QUIT:
      event.type = EventType::Quit;
      break;
    case SDL_WINDOWEVENT:
    case SDL_SYSWMEVENT:
      if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ||
          (e.type == SDL_SYSWMEVENT && isPlatformSizeNotice(e.syswm.msg))) {
        event.type = EventType::PixelSizeChanged;
        // Not the size SDL believes in, nor screen points: the pixels the window has.
        PixelSize size = windowPixelSize();
        event.width = size.width;
        event.height = size.height;
      }
      break;
    case SDL_KEYDOWN:
      event.type = EventType::KeyDown;
      event.scancode = e.key.keysym.scancode;
      event.repeat = e.key.repeat != 0;
      // Taken from the event, not the keyboard's state when the event is handled: by then
      // a quick Alt+Enter has often had its Alt released.
      event.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      break;
    case SDL_TEXTINPUT:
      event.type = EventType::TextInput;
      event.text = e.text.text;
      break;
    case SDL_MOUSEMOTION:
      event.type = EventType::MouseMotion;
      event.x = e.motion.x;
      event.y = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseButtonDown : EventType::MouseButtonUp;
      event.x = e.button.x;
      event.y = e.button.y;
      event.button = e.button.button;
      break;
    default:
      break;
  }
  return true;
}

void pumpEvents() { SDL_PumpEvents(); }
