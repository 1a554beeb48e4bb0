/*
 * Passes one-shots and the master volume to the mixer, scaled by the player's settings.
 */
#include "view/sound/playback.h"

#include <algorithm>

#include "runtime/audio/sound.h"
#include "view/sound/bank.h"
#include "world/state.h"

void playSound(const std::string& name, double volume, double pitch) {
  if (!audioReady) return;
  auto sound = oneShotSounds.find(name);
  if (sound == oneShotSounds.end()) return;
  // Capped only from above: 0.8 times 1.5 plays at 1.
  audio::play(sound->second, static_cast<float>(std::min(settings.sfx * volume, 1.0)), static_cast<float>(pitch));
}

void applyMasterVolume() {
  if (!audioReady) return;
  audio::setMasterVolume(static_cast<float>(settings.master));
}
