#include "runtime/window/events.h"

#include <SDL.h>

bool pollEvent(WindowEvent& event) {
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return false;
  event = WindowEvent{};
  switch (e.type) {
    case SDL_QUIT:
      event.type = EventType::Quit;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        event.type = EventType::PixelSizeChanged;
        // The event carries the size in screen points; the drawing layer wants pixels.
        SDL_GL_GetDrawableSize(SDL_GetWindowFromID(e.window.windowID), &event.width, &event.height);
      }
      break;
    case SDL_KEYDOWN:
      event.type = EventType::KeyDown;
      event.scancode = e.key.keysym.scancode;
      event.repeat = e.key.repeat != 0;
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
