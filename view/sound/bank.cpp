/*
 * Computes the game's sounds from formulas and random draws, files them by name as one-shots or
 * loops, and starts the loops once the mixer opens. Each maker hands a function of time to the
 * synthesizer, which calls it sample by sample, so filters can keep their state inside the lambda.
 * The makers share one random generator, so changing their order or their number of draws changes
 * the noise that follows, and with it the digests.
 */
#include "view/sound/bank.h"

#include <algorithm>
#include <cmath>

#include "view/sound/synth.h"
#include "world/random.h"

std::map<std::string, std::shared_ptr<const audio::Sound>> oneShotSounds;
std::map<std::string, std::shared_ptr<const audio::Sound>> loopSounds;
std::map<std::string, int32_t> loopVoices;
bool audioReady = false;

namespace {

using SoundPtr = std::shared_ptr<const audio::Sound>;

// Radians per second for a frequency in hertz, ready to multiply by t.
double omega(double frequency) { return TAU * frequency; }

// A draw turned into white noise in -1..1.
double noise(double r) { return (r + r) - 1.0; }

// Loops made of noise fade in and out at their ends so the seam does not click.
double edgeFade(double t, double length, double fade) { return std::min((length - t) / fade, std::min(t / fade, 1.0)); }

// Noise through a one-pole low-pass: s moves 22 % of the way to each new draw, which dulls the
// hiss. The lambda is mutable so that s lasts from one sample to the next.
SoundPtr makeStep() {
  double s = 0.0;
  return synthesizeSound(0.09, [s](double t) mutable {
    s = s + (noise(randomUnit()) - s) * 0.22;
    return std::exp(-40.0 * t) * s * 1.8;
  });
}

// The pitch is the slope of the phase, 700 + 3000t, so it rises from 700 Hz to 1120 Hz at 0.14 s.
SoundPtr makePickup() {
  return synthesizeSound(0.14, [](double t) {
    return std::exp(-14.0 * t) * std::sin((1500.0 * t * t + 700.0 * t) * TAU) * 0.5;
  });
}

// The slope here is 330 - 1400t: the pitch falls from 330 Hz to 134 Hz.
SoundPtr makeDrop() {
  return synthesizeSound(0.14, [](double t) {
    return std::exp(-16.0 * t) * std::sin((330.0 * t - 700.0 * t * t) * TAU) * 0.5;
  });
}

SoundPtr makeClick() {
  return synthesizeSound(0.04, [](double t) { return std::exp(-110.0 * t) * std::sin(omega(1800) * t) * 0.5; });
}

SoundPtr makeError() {
  return synthesizeSound(0.2, [](double t) {
    double square = std::sin(omega(140) * t) > 0.0 ? 1.0 : -1.0;
    return std::exp(-14.0 * t) * square * 0.22;
  });
}

// Three partials at 880, 1320 and 1760 Hz; the higher ones fade faster. Their strengths add up to
// 1.8, and 0.4 brings that to 0.72, below clipping.
SoundPtr makeDing() {
  return synthesizeSound(0.9, [](double t) {
    return ((std::sin(omega(1320) * t) * 0.5) * std::exp(-6.0 * t) + std::sin(omega(880) * t) * std::exp(-5.0 * t) +
            (0.3 * std::sin(omega(1760) * t)) * std::exp(-8.0 * t)) *
           0.4;
  });
}

// After the notes come step, decay, duration and gain. The fourth note starts at 0.36 s, which
// leaves it 0.59 s to ring.
SoundPtr makeFanfare() { return bells({523, 659, 784, 1047}, 0.12, 5, 0.95, 0.28); }
SoundPtr makeAch() { return bells({659, 784, 988}, 0.1, 6, 0.7, 0.3); }
SoundPtr makeSleep() { return bells({660, 523, 392}, 0.3, 3, 1.3, 0.3); }

SoundPtr makeLantern() {
  return synthesizeSound(0.22, [](double t) {
    double n = noise(randomUnit());
    return std::exp(-25.0 * t) * n * 0.4 + 0.3 * (std::sin(omega(900) * t) * std::exp(-60.0 * t));
  });
}

// Low-passed noise for the rumble plus bursts of raw noise. At 22050 samples a second, a chance of
// 0.0009 gives about 20 crackles a second, each halving in about 21 ms.
SoundPtr makeFire() {
  double rumble = 0.0;
  double crackle = 0.0;
  return synthesizeSound(3.0, [rumble, crackle](double t) mutable {
    rumble = rumble + (noise(randomUnit()) - rumble) * 0.05;
    double r = randomUnit();
    // A rare new crackle of strength 0.5..1; otherwise the last one keeps decaying.
    if (r < 0.0009) crackle = randomUnit() * 0.5 + 0.5;
    crackle = crackle * 0.9985;
    double n = noise(randomUnit());
    return (crackle * n * 0.7 + 1.3 * rumble) * edgeFade(t, 3.0, 0.02);
  });
}

// One cricket chirps in bursts: 0.25 s of a 38 Hz pulsed tone in every 0.6 s.
double cricket(double t, double offset, double frequency) {
  // The offset shifts the bursts but not the tone. A loop of 2.4 s holds exactly four 0.6 s
  // periods, so a burst cut at the end goes on at the start and no edge fade is needed.
  double u = offset + t;
  double k = std::floor(u / 0.6);
  double c = u - k * 0.6;
  if (c > 0.25) return 0.0;
  double w = std::sin(t * omega(frequency));
  double p = std::sin(c * omega(38));
  // Between pulses the tone drops to 15 % instead of silence.
  return p > 0.0 ? 0.16 * w : 0.16 * (w * 0.15);
}

SoundPtr makeCrickets() {
  return synthesizeSound(2.4, [](double t) { return cricket(t, 0.23, 4750) + cricket(t, 0.0, 4300); });
}

struct Chirp {
  double start;      // seconds into the loop
  double frequency;  // at the start; it rises 1800 Hz over the 0.1 s chirp
};

constexpr Chirp BIRD_CHIRPS[] = {{0.3, 2600},  {0.42, 3300}, {1.1, 2600}, {1.45, 3300},
                                 {2.6, 2600},  {3.3, 3300},  {3.42, 2600}};

SoundPtr makeBirds() {
  return synthesizeSound(4.0, [](double t) {
    double value = 0.0;
    for (const Chirp& chirp : BIRD_CHIRPS) {
      double d = t - chirp.start;
      if (d > 0.0 && d < 0.1) {
        // With d = 0.05 a 2600 Hz chirp has reached 3500 Hz. The half sine brings the volume to
        // zero at both ends, so a chirp does not click.
        value += std::sin((900.0 * d * d / 0.1 + chirp.frequency * d) * TAU) * std::sin(d * PI / 0.1) * 0.22;
      }
    }
    return value;
  });
}

// Subtracting 70 % of the low-passed noise leaves mostly hiss. The volume swings between 0.6 and 1
// five times a second, ten whole swings per loop.
SoundPtr makeRain() {
  double s = 0.0;
  return synthesizeSound(2.0, [s](double t) mutable {
    double n = noise(randomUnit());
    s = s + (n - s) * 0.5;
    return edgeFade(t, 2.0, 0.02) * ((n - s * 0.7) * 0.35 * (std::sin(omega(5) * t) * 0.2 + 0.8));
  });
}

// Two low-passes in a row leave a deep, weak noise, which the factor 9 lifts again. The swell
// takes 2 s, so it fits the loop twice.
SoundPtr makeWind() {
  double a = 0.0;
  double b = 0.0;
  return synthesizeSound(4.0, [a, b](double t) mutable {
    a = a + (noise(randomUnit()) - a) * 0.03;
    b = b + (a - b) * 0.1;
    return (std::sin(PI * t) * 0.45 + 0.55) * (b * 9.0) * edgeFade(t, 4.0, 0.03);
  });
}

struct BankEntry {
  const char* name;
  bool loop;
  SoundPtr (*make)();
};

// In the order the sounds are made, which is also the order of their random draws.
constexpr BankEntry SOUND_BANK[] = {
    {"step", false, makeStep},       {"pickup", false, makePickup}, {"drop", false, makeDrop},
    {"click", false, makeClick},     {"error", false, makeError},   {"ding", false, makeDing},
    {"fanfare", false, makeFanfare}, {"ach", false, makeAch},       {"sleep", false, makeSleep},
    {"lantern", false, makeLantern}, {"fire", true, makeFire},      {"crickets", true, makeCrickets},
    {"birds", true, makeBirds},      {"rain", true, makeRain},      {"wind", true, makeWind},
};

// FNV-1a over the samples' 16-bit patterns, from this game's own starting value.
uint64_t digestSamples(const std::vector<int16_t>& samples) {
  uint64_t h = 0x14650FB0739D0383ull;
  for (int16_t sample : samples) {
    // Through uint16_t, -1 enters as 65535; a direct widening would set the upper bits too.
    h ^= static_cast<uint16_t>(sample);
    h *= 0x100000001B3ull;
  }
  return h;
}

}  // namespace

void buildSoundBank() {
  for (const BankEntry& entry : SOUND_BANK) {
    (entry.loop ? loopSounds : oneShotSounds)[entry.name] = entry.make();
  }
}

void initAudio() {
  // Built before the device is tried, so the random draws are the same with or without audio.
  buildSoundBank();
  if (!audio::open()) return;
  for (const auto& [name, sound] : loopSounds) loopVoices[name] = audio::startLoop(sound);
  // Set last, because playback and ambience take it as leave to use the mixer.
  audioReady = true;
}

std::string describeSoundBank() {
  std::map<std::string, std::shared_ptr<const audio::Sound>> all = oneShotSounds;
  // Insert skips names already present; the bank's names are all different, so none is lost.
  all.insert(loopSounds.begin(), loopSounds.end());
  std::string text;
  for (const auto& [name, sound] : all) {
    text += name + " " + std::to_string(sound->samples.size()) + " " + std::to_string(digestSamples(sound->samples)) +
            "\n";
  }
  return text;
}
