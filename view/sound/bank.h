#pragma once
// The sound bank: every sound of the game, computed at start-up (some from the random
// generator, so its draws are part of every run), the started ambience loops, and a
// digest of the samples that replays compare.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/audio/sound.h"

extern std::map<std::string, std::shared_ptr<const audio::Sound>> oneShotSounds;
extern std::map<std::string, std::shared_ptr<const audio::Sound>> loopSounds;
// The mixer's loop index of each started loop.
extern std::map<std::string, int32_t> loopVoices;
// The mixer is open and the loops run.
extern bool audioReady;

// Computes every sound in bank order into oneShotSounds and loopSounds.
void buildSoundBank();
// Builds the bank, then opens the mixer and starts the loops silently; without an
// audio device the bank is still complete and the game stays silent.
void initAudio();
// One line per sound in name order: name, sample count and a 64-bit digest.
std::string describeSoundBank();
