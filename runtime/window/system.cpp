#include "runtime/window/system.h"

#include <SDL.h>

uint64_t performanceCounter() { return SDL_GetPerformanceCounter(); }

uint64_t performanceFrequency() { return SDL_GetPerformanceFrequency(); }

uint64_t ticksNS() {
  uint64_t counter = SDL_GetPerformanceCounter();
  uint64_t frequency = SDL_GetPerformanceFrequency();
  return uint64_t((unsigned __int128)counter * 1000000000u / frequency);
}

void delayMs(uint32_t ms) { SDL_Delay(ms); }

// This platform version names the application through one hint (used by the sound server
// and the screen saver); it has no place for the version or the identifier.
void setAppMetadata(const std::string& name, const std::string&, const std::string&) {
  SDL_SetHint(SDL_HINT_APP_NAME, name.c_str());
}

void quitPlatform() { SDL_Quit(); }
