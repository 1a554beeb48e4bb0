#include "runtime/window/window.h"

#include <SDL.h>

#include "runtime/lg/graphics.h"

namespace {

SDL_Window* window = nullptr;
SDL_GLContext glContext = nullptr;
bool textInputOn = false;

// The platform applies window changes asynchronously; wait until the drawable size has
// settled so that a fullscreen change asked for has taken effect.
bool syncWindow() {
  if (!window) return false;
  int lastW = -1, lastH = -1;
  for (int i = 0; i < 50; i++) {
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w == lastW && h == lastH) return true;
    lastW = w;
    lastH = h;
    SDL_Delay(10);
  }
  return true;
}

}  // namespace

bool openWindow(const std::string& title, unsigned width, unsigned height, bool fullscreen, bool headless) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Text input stays off until the game asks for it.
  SDL_StopTextInput();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (headless) flags |= SDL_WINDOW_HIDDEN;
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(width), int(height), flags);
  if (!window) return false;
  SDL_SetWindowMinimumSize(window, 640, 480);

  glContext = SDL_GL_CreateContext(window);
  if (!glContext) return false;
  SDL_GL_MakeCurrent(window, glContext);
  SDL_GL_SetSwapInterval(headless ? 0 : 1);

  lg::init(&glProcAddress);

  syncWindow();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  lg::resize(w, h);
  return true;
}

void closeWindow() {
  if (glContext) SDL_GL_DeleteContext(glContext);
  if (window) SDL_DestroyWindow(window);
  glContext = nullptr;
  window = nullptr;
}

void swapWindow() { SDL_GL_SwapWindow(window); }

bool isFullscreen() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool setFullscreen(bool on) {
  if (!window) return false;
  SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  return syncWindow();
}

void setTextInput(bool on) {
  if (on == textInputOn) return;
  textInputOn = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

std::string clipboardText() {
  char* text = SDL_GetClipboardText();
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

void* glProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

std::string platformError() { return SDL_GetError(); }
