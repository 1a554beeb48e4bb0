#pragma once
// Lets a test hear which named one-shots the game played: the bank is built and marked
// open, and no device mixes behind the test's back, so every play stays in the voice list.

#include <string>
#include <vector>

#include "runtime/audio/sound.h"
#include "view/sound/bank.h"

struct PlayedSound {
  std::string name;
  float volume;
  float pitch;
};

// Draws from the generator: call it before seeding the state a test depends on.
inline void listenForSounds() {
  buildSoundBank();
  audioReady = true;
}

inline std::vector<PlayedSound> playedSounds() {
  std::vector<PlayedSound> played;
  for (const audio::Voice& voice : audio::voices) {
    if (voice.loop) continue;
    for (const auto& [name, sound] : oneShotSounds) {
      if (sound == voice.sound) played.push_back({name, voice.volume, voice.pitch});
    }
  }
  return played;
}

inline std::vector<std::string> playedSoundNames() {
  std::vector<std::string> names;
  for (const PlayedSound& s : playedSounds()) names.push_back(s.name);
  return names;
}
