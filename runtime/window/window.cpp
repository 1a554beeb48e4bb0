#include "runtime/window/window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "runtime/lg/graphics.h"

namespace {

SDL_Window* window = nullptr;
SDL_GLContext glContext = nullptr;
bool textInputOn = false;

// The platform applies window changes asynchronously; wait until the drawable size has
// settled so that a fullscreen change asked for has taken effect.
bool syncWindow() {
  if (!window) return false;
  PixelSize last{-1, -1};
  for (int i = 0; i < 50; i++) {
    SDL_PumpEvents();
    PixelSize size = windowPixelSize();
    if (size.width == last.width && size.height == last.height) return true;
    last = size;
    SDL_Delay(10);
  }
  return true;
}

// The drawing follows the drawable the window really has.
void resizeToWindow() {
  PixelSize size = windowPixelSize();
  lg::resize(size.width, size.height);
}

}  // namespace

PixelSize windowPixelSize() {
  PixelSize size;
  if (!window) return size;
  SDL_GL_GetDrawableSize(window, &size.width, &size.height);
#if defined(SDL_VIDEO_DRIVER_X11)
  // SDL reports the size it asked for. An X server without a window manager never carries
  // out a fullscreen request, and SDL still gives the screen's size, so on X the server is
  // asked for the window's own.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes attributes;
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
    size = {attributes.width, attributes.height};
  }
#endif
  return size;
}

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

  // The platform's own size events, so that a size SDL does not pass on still arrives.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  syncWindow();
  resizeToWindow();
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
  bool synced = syncWindow();
  // Whether or not the platform carried the change out.
  resizeToWindow();
  return synced;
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
