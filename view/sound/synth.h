#pragma once
// Sampling functions of time into the game's sounds: mono 16-bit at 22050 Hz, made in
// memory because the game loads no sound files.

#include <functional>
#include <memory>
#include <vector>

#include "runtime/audio/sound.h"

constexpr int SAMPLE_RATE = 22050;
constexpr double TAU = 6.283185307179586;
constexpr double PI = 3.141592653589793;

// Samples wave(t) for t = i / 22050 over floor(duration * 22050) samples, clipped to
// -1..1. wave is called once per sample in order, so it may carry filter state.
std::shared_ptr<const audio::Sound> synthesizeSound(double duration, const std::function<double(double)>& wave);
// Notes struck one after another, step seconds apart, each ringing down on its own.
std::shared_ptr<const audio::Sound> bells(const std::vector<double>& notes, double step, double decay,
                                          double duration, double gain);
