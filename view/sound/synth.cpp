/*
 * Turns a function of time into 16-bit samples, and builds struck-note melodies on top of that.
 */
#include "view/sound/synth.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<const audio::Sound> synthesizeSound(double duration, const std::function<double(double)>& wave) {
  auto sound = std::make_shared<audio::Sound>();
  sound->rate = SAMPLE_RATE;
  // A partial last sample is dropped: 0.09 s is 1984.5 samples, so 1984 are made.
  auto count = static_cast<size_t>(std::floor(duration * SAMPLE_RATE));
  sound->samples.resize(count);
  for (size_t i = 0; i < count; i++) {
    double v = wave(static_cast<double>(i) / static_cast<double>(SAMPLE_RATE));
    // Symmetric clipping: -1 maps to -32767, never -32768.
    sound->samples[i] = v > 1.0 ? int16_t{32767} : static_cast<int16_t>(std::max(v, -1.0) * 32767.0);
  }
  return sound;
}

std::shared_ptr<const audio::Sound> bells(const std::vector<double>& notes, double step, double decay,
                                          double duration, double gain) {
  // Holding notes by reference works because the sampling finishes before bells returns.
  return synthesizeSound(duration, [&notes, step, decay, gain](double t) {
    double value = 0.0;
    for (size_t i = 0; i < notes.size(); i++) {
      // Time since note i was struck; it stays silent until this is positive.
      double d = t - static_cast<double>(i) * step;
      if (d > 0.0) value += std::sin((notes[i] * TAU) * d) * std::exp(-d * decay) * gain;
    }
    return value;
  });
}
