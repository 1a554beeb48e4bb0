#include <SDL.h>

#include "runtime/audio/sound.h"

namespace audio {

uint32_t audioDevice = 0;

namespace {

void SDLCALL fillDeviceBuffer(void*, Uint8* stream, int bytes) { mix(stream, bytes); }

}  // namespace

bool open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = OUTPUT_RATE;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = fillDeviceBuffer;
  // No changes allowed: SDL converts whatever the hardware wants from this format.
  audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (audioDevice == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(audioDevice, 0);
  return true;
}

void close() {
  if (audioDevice == 0) return;
  // Waits for a callback in progress, so nothing is mixed after this returns.
  SDL_CloseAudioDevice(audioDevice);
  audioDevice = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace audio
