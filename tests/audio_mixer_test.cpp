/*
 * Calls the mixer callback directly, without a device, and compares the floats it writes with
 * values worked out here. The smaller tests take one rule each: pitch, loop seams, volume ramps,
 * partial frames, clamping and the order of voices. The last one sends random voices through both
 * audio::mix() and a plain reference mixer, giving both the same changes and frame counts so that
 * they stay in step. The tests share the global voice list and master volume, and a volume set
 * before a callback is reached only at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "runtime/audio/sound.h"

namespace {

std::shared_ptr<const audio::Sound> makeSound(std::vector<int16_t> samples) {
  auto sound = std::make_shared<audio::Sound>();
  sound->samples = std::move(samples);
  // Half the output rate of 44100, so at pitch 1 a voice moves half a sample per frame. Such
  // positions are exact in binary, which lets the tests compare them with plain equality.
  sound->rate = 22050;
  return sound;
}

// Runs one callback of the given number of frames and returns its interleaved floats.
std::vector<float> mixFrames(size_t frames) {
  // A frame is two 32-bit floats, left and right, so 8 bytes.
  std::vector<uint8_t> bytes(frames * 8);
  audio::mix(bytes.data(), static_cast<int>(bytes.size()));
  std::vector<float> out(frames * 2);
  std::memcpy(out.data(), bytes.data(), bytes.size());
  return out;
}

// The same cubic the mixer uses, written out from its four neighbours.
float catmullRom(float a, float b, float c, float d, float f) {
  // At f = 0 this gives exactly b and at f = 1 exactly c, so the curve passes through the samples.
  // The outer neighbours a and d only shape the slope between them.
  return b + 0.5f * f * ((c - a) + f * ((2.0f * a - 5.0f * b + 4.0f * c - d) + f * (3.0f * (b - c) + d - a)));
}

float unit(int16_t sample) { return sample / 32767.0f; }

}  // namespace

TEST(AudioMixer, OneShotLengthFollowsPitch) {
  const size_t n = 1000;
  struct Case {
    float pitch;
    size_t frames;  // output frames the sound is heard for
  };
  // 1000 samples at half a sample per frame last 2000 frames. Pitch 2 doubles the step and halves
  // that to 1000, and pitch 0.5 stretches it to 4000.
  const Case cases[] = {{1.0f, 2 * n}, {2.0f, n}, {0.5f, 4 * n}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    audio::voices.clear();
    audio::play(makeSound(std::vector<int16_t>(n, 16384)), 1.0f, c.pitch);
    size_t heard = 0;
    size_t lastHeard = 0;
    size_t frame = 0;
    // At most 40 callbacks of 256 frames, 10240 in all. That is well past the longest case, and it
    // keeps a voice that never ends from hanging the test.
    for (int callback = 0; callback < 40 && !audio::voices.empty(); callback++) {
      std::vector<float> out = mixFrames(256);
      for (size_t i = 0; i < 256; i++, frame++) {
        if (out[2 * i] != 0.0f) {
          heard++;
          lastHeard = frame;
        }
      }
    }
    EXPECT_TRUE(audio::voices.empty());
    EXPECT_EQ(heard, c.frames);
    // Together with the count above, this shows the sound has no silent frame before its end.
    EXPECT_EQ(lastHeard, c.frames - 1);
  }
}

TEST(AudioMixer, LoopSeamReadsFromTheStart) {
  const std::vector<int16_t> samples = {1000, -3000, 5000, 2000, -4000};
  ASSERT_EQ(audio::startLoop(makeSound(samples)), 0);
  audio::setLoopVolume(0, 1.0f);
  // Five samples at half a sample per frame take 10 frames, exactly one round. A loop starts
  // silent, so this round also brings its volume up to 1 before anything is compared.
  mixFrames(10);  // the fade-in, which also brings the position round to 0
  ASSERT_DOUBLE_EQ(audio::voices[0].position, 0.0);

  std::vector<float> out = mixFrames(10);
  const int n = static_cast<int>(samples.size());
  // The remainder of a negative number is negative in C++, so n is added and the remainder taken
  // again. Index -1 becomes 4, the last sample.
  auto wrapped = [&](int i) { return unit(samples[static_cast<size_t>(((i % n) + n) % n)]); };
  auto zeroOutside = [&](int i) { return i < 0 || i >= n ? 0.0f : unit(samples[static_cast<size_t>(i)]); };
  bool seamMatters = false;
  for (int i = 0; i < 10; i++) {
    int k = i / 2;
    float f = (i % 2) * 0.5f;
    // Frame 9 shows the seam: it lies halfway past sample 4, so its neighbours are samples 3, 4, 0
    // and 1.
    float expected = catmullRom(wrapped(k - 1), wrapped(k), wrapped(k + 1), wrapped(k + 2), f) * audio::MIX_GAIN;
    float unwrapped =
        catmullRom(zeroOutside(k - 1), zeroOutside(k), zeroOutside(k + 1), zeroOutside(k + 2), f) * audio::MIX_GAIN;
    EXPECT_NEAR(out[2 * i], expected, 1e-6f) << "frame " << i;
    EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    if (std::abs(expected - unwrapped) > 1e-3f) seamMatters = true;
  }
  // Guards the test itself. If wrapping and silence gave nearly the same values for these samples,
  // the comparison above would prove nothing about the seam.
  EXPECT_TRUE(seamMatters);
}

TEST(AudioMixer, OneShotReadsSilenceBeforeItsStart) {
  const std::vector<int16_t> samples = {8000, 16000, 24000, 30000};
  audio::play(makeSound(samples), 1.0f, 0.5f);  // a quarter sample per frame
  std::vector<float> out = mixFrames(2);
  const float b = unit(samples[0]), c = unit(samples[1]), d = unit(samples[2]);
  EXPECT_NEAR(out[0], b * audio::MIX_GAIN, 1e-6f);
  EXPECT_NEAR(out[2], catmullRom(0.0f, b, c, d, 0.25f) * audio::MIX_GAIN, 1e-6f);
  // The frame at position 0.25 needs a neighbour before the first sample. This rules out that it
  // was taken from the end of the sound, as a loop would do.
  EXPECT_GT(std::abs(out[2] - catmullRom(unit(samples[3]), b, c, d, 0.25f) * audio::MIX_GAIN), 1e-3f);
}

TEST(AudioMixer, LoopVolumeRampsAcrossOneCallback) {
  const size_t frames = 64;
  audio::startLoop(makeSound(std::vector<int16_t>(100, 16384)));
  audio::setLoopVolume(0, 1.0f);
  const float full = unit(16384) * audio::MIX_GAIN;
  std::vector<float> ramp = mixFrames(frames);
  for (size_t i = 0; i < frames; i++) {
    // The gain of frame i is i/64, so the ramp starts at silence and its last frame is still 1/64
    // short. Full volume begins with the next callback.
    EXPECT_NEAR(ramp[2 * i], full * static_cast<float>(i) / frames, 1e-5f) << "frame " << i;
  }
  EXPECT_EQ(ramp[0], 0.0f);
  std::vector<float> after = mixFrames(frames);
  for (size_t i = 0; i < frames; i++) EXPECT_NEAR(after[2 * i], full, 1e-6f) << "frame " << i;
}

TEST(AudioMixer, MasterVolumeRampsAcrossOneCallback) {
  const size_t frames = 32;
  audio::play(makeSound(std::vector<int16_t>(1000, 16384)), 1.0f, 1.0f);
  audio::setMasterVolume(0.5f);
  const float full = unit(16384) * audio::MIX_GAIN;
  std::vector<float> ramp = mixFrames(frames);
  EXPECT_NEAR(ramp[0], full, 1e-6f);
  // Halfway through the 32 frames the master has gone half the way from 1 to 0.5, so it stands at
  // 0.75.
  EXPECT_NEAR(ramp[2 * 16], full * 0.75f, 1e-5f);
  std::vector<float> after = mixFrames(frames);
  EXPECT_NEAR(after[0], full * 0.5f, 1e-6f);
  EXPECT_NEAR(after[2 * (frames - 1)], full * 0.5f, 1e-6f);
}

TEST(AudioMixer, MixesOnlyWholeFrames) {
  audio::play(makeSound(std::vector<int16_t>(1000, 16384)), 1.0f, 1.0f);

  uint8_t seven[7];
  // Filled with a non-zero pattern, so that a byte the mixer leaves unwritten shows up in the
  // checks for zero.
  std::memset(seven, 0xAB, sizeof seven);
  audio::mix(seven, 7);
  // Seven bytes hold no whole frame, so the voice must not advance, yet the bytes are still
  // silenced. In the 12-byte call one frame is mixed and the last 4 bytes are zeroed.
  EXPECT_EQ(audio::voices[0].position, 0.0);
  for (uint8_t byte : seven) EXPECT_EQ(byte, 0);

  uint8_t twelve[12];
  std::memset(twelve, 0xAB, sizeof twelve);
  audio::mix(twelve, 12);
  EXPECT_EQ(audio::voices[0].position, 0.5);
  float frame[2];
  std::memcpy(frame, twelve, 8);
  EXPECT_NEAR(frame[0], unit(16384) * audio::MIX_GAIN, 1e-6f);
  EXPECT_EQ(frame[0], frame[1]);
  for (int i = 8; i < 12; i++) EXPECT_EQ(twelve[i], 0);
}

TEST(AudioMixer, FullScaleVoicesClamp) {
  struct Case {
    int16_t sample;
    int voices;
    float expected;
  };
  // One full-scale voice peaks at MIX_GAIN and two together are cut off at 1. These expectations
  // hold only while MIX_GAIN lies between 0.5 and 1.
  const Case cases[] = {{32767, 1, audio::MIX_GAIN}, {32767, 2, 1.0f}, {-32767, 2, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voices);
    audio::voices.clear();
    for (int v = 0; v < c.voices; v++) audio::play(makeSound(std::vector<int16_t>(100, c.sample)), 1.0f, 1.0f);
    std::vector<float> out = mixFrames(4);
    EXPECT_FLOAT_EQ(out[0], c.expected);
    EXPECT_FLOAT_EQ(out[1], c.expected);
  }
}

TEST(AudioMixer, LoopsStayAheadOfOneShots) {
  auto shot = makeSound({1, 2, 3});
  auto first = makeSound({4, 5, 6});
  auto second = makeSound({7, 8, 9});
  audio::play(shot, 0.5f, 1.0f);
  // Loops go in ahead of the one-shot although it started first. That keeps the index startLoop()
  // returns equal to the loop's place in the voice list, whatever one-shots come and go.
  EXPECT_EQ(audio::startLoop(first), 0);
  EXPECT_EQ(audio::startLoop(second), 1);
  audio::setLoopVolume(1, 0.25f);
  audio::setLoopVolume(2, 0.75f);  // the one-shot's place, not a loop
  audio::setLoopVolume(-1, 0.75f);

  ASSERT_EQ(audio::voices.size(), 3u);
  EXPECT_EQ(audio::voices[0].sound, first);
  EXPECT_EQ(audio::voices[1].sound, second);
  EXPECT_EQ(audio::voices[2].sound, shot);
  EXPECT_TRUE(audio::voices[0].loop);
  EXPECT_FALSE(audio::voices[2].loop);
  EXPECT_EQ(audio::voices[0].volume, 0.0f);
  // Only the target changes here; the current volume follows during the next callback. The calls
  // with 2 and -1 name no loop and must change nothing.
  EXPECT_EQ(audio::voices[1].targetVolume, 0.25f);
  EXPECT_EQ(audio::voices[2].volume, 0.5f);
  EXPECT_EQ(audio::voices[2].targetVolume, 0.5f);
  EXPECT_EQ(audio::loopList, (std::vector<std::shared_ptr<const audio::Sound>>{first, second}));
}

TEST(AudioMixer, EndedOneShotLeavesTheOthersPlaying) {
  auto shortSound = makeSound(std::vector<int16_t>(10, 1000));
  auto longSound = makeSound(std::vector<int16_t>(1000, 2000));
  audio::play(shortSound, 1.0f, 1.0f);
  audio::play(longSound, 1.0f, 1.0f);
  std::vector<float> out = mixFrames(64);
  ASSERT_EQ(audio::voices.size(), 1u);
  EXPECT_EQ(audio::voices[0].sound, longSound);
  // 64 frames at half a sample each. The short sound ends after 20 frames, and removing it must
  // not make the mixer skip the voice behind it, so frame 40 holds the long sound alone.
  EXPECT_EQ(audio::voices[0].position, 32.0);
  EXPECT_NEAR(out[2 * 40], unit(2000) * audio::MIX_GAIN, 1e-6f);
}

TEST(AudioMixer, ReusesItsBufferForSmallerCallbacks) {
  mixFrames(1024);
  const float* data = audio::mixBuffer.data();
  const size_t capacity = audio::mixBuffer.capacity();
  mixFrames(256);
  mixFrames(1024);
  // The largest callback has already sized the buffer, so neither the smaller one nor the repeat
  // may reallocate it.
  EXPECT_EQ(audio::mixBuffer.data(), data);
  EXPECT_EQ(audio::mixBuffer.capacity(), capacity);
}

namespace {

// A voice as the reference mixer below keeps it.
struct PlainVoice {
  std::vector<int16_t> samples;
  int32_t rate;
  double position;
  float volume, targetVolume, pitch;
  bool loop;
};

// The mixing rules written out plainly, frame by frame and voice by voice, with every
// neighbour of every frame checked against the ends: what the mixer must sound like.
std::vector<float> plainMix(std::vector<PlainVoice>& voices, float& master, float masterTarget, size_t frames) {
  std::vector<float> out(2 * frames, 0.0f);
  const float masterStep = (masterTarget - master) * (1.0f / static_cast<float>(frames));
  for (size_t v = 0; v < voices.size();) {
    PlainVoice& voice = voices[v];
    const auto n = static_cast<int64_t>(voice.samples.size());
    auto at = [&](int64_t index) {
      // Loops wrap before the range check, so they never reach the silence below. For a one-sample
      // loop every neighbour is that same sample.
      if (voice.loop) index = ((index % n) + n) % n;
      if (index < 0 || index >= n) return 0.0f;
      return unit(voice.samples[static_cast<size_t>(index)]);
    };
    const double step = static_cast<double>(voice.rate) * static_cast<double>(voice.pitch) / 44100;
    const float gainStep = (voice.targetVolume - voice.volume) * (1.0f / static_cast<float>(frames));
    float gain = voice.volume;
    float m = master;
    double t = voice.position;
    bool ended = false;
    for (size_t i = 0; i < frames && !ended; i++) {
      auto k = static_cast<int64_t>(t);
      // A voice at zero gain adds nothing, but its position still moves on below, so a muted loop
      // keeps its place in time.
      float value = gain > 0.0f ? catmullRom(at(k - 1), at(k), at(k + 1), at(k + 2), static_cast<float>(t - k)) * gain *
                                      m * audio::MIX_GAIN
                                : 0.0f;
      out[2 * i] += value;
      out[2 * i + 1] += value;
      gain += gainStep;
      m += masterStep;
      t += step;
      if (t >= static_cast<double>(n)) {
        if (voice.loop) {
          // Subtracting once is enough as long as a step is no longer than the loop. The shortest
          // loop used here has one sample and a step of 0.5.
          t -= static_cast<double>(n);
        } else {
          ended = true;
        }
      }
    }
    if (ended) {
      // The next voice moves into slot v, so v is not advanced.
      voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(v));
      continue;
    }
    voice.position = t;
    // Takes the target itself and not the summed gain, so rounding in the ramp does not carry over
    // into the next callback.
    voice.volume = voice.targetVolume;
    v++;
  }
  // Changed only after the last voice, since every voice has to ramp from the same starting master
  // volume.
  master = masterTarget;
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
  return out;
}

}  // namespace

// Loops from a few samples to a second long, one-shots of every length at pitches and
// rates that put frames anywhere between samples, volume and master ramps, callbacks of
// every size: every frame of every callback sounds as the plain mixing says.
TEST(AudioMixer, SoundsLikeThePlainMixingOverSeamsRampsPitchesAndLoops) {
  // A fixed seed makes each run draw the same sounds and changes, so a failure can be repeated.
  std::mt19937 random(108);
  auto randomSamples = [&](size_t n) {
    std::vector<int16_t> samples(n);
    // The range is -32767 to 32767. It leaves out -32768, which unit() would map slightly below
    // -1.
    for (int16_t& s : samples) s = static_cast<int16_t>(static_cast<int>(random() % 65535) - 32767);
    return samples;
  };
  std::vector<PlainVoice> plain;
  float plainMaster = 1.0f;
  float masterTarget = 1.0f;
  size_t loops = 0;
  const size_t loopLengths[] = {1, 2, 3, 5, 1000, 22050};
  for (size_t length : loopLengths) {
    std::vector<int16_t> samples = randomSamples(length);
    auto sound = makeSound(samples);
    ASSERT_EQ(audio::startLoop(sound), static_cast<int32_t>(loops));
    // Inserted after the earlier loops, so that index v means the same voice in both lists.
    plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(loops), PlainVoice{samples, 22050, 0, 0, 0, 1, true});
    loops++;
  }
  const size_t shotLengths[] = {1, 2, 4, 7, 100, 999, 5000};
  const float pitches[] = {0.5f, 1.0f, 1.1f, 2.0f, 0.7313f, 1.5f, 0.05f};
  const int32_t rates[] = {22050, 44100, 11025, 8000};
  const size_t callbackFrames[] = {1, 3, 4, 5, 64, 256, 333, 1000, 1024};
  for (int callback = 0; callback < 160; callback++) {
    SCOPED_TRACE(callback);
    if (callback % 3 == 0) {
      auto samples = randomSamples(shotLengths[random() % std::size(shotLengths)]);
      auto sound = std::make_shared<audio::Sound>();
      sound->samples = samples;
      sound->rate = rates[random() % std::size(rates)];
      float pitch = pitches[random() % std::size(pitches)];
      float volume = static_cast<float>(random() % 100) / 99.0f;
      audio::play(sound, volume, pitch);
      plain.push_back(PlainVoice{samples, sound->rate, 0, volume, volume, pitch, false});
    }
    if (callback % 4 == 1) {
      auto index = static_cast<int32_t>(random() % loops);
      float volume = static_cast<float>(random() % 100) / 99.0f;
      audio::setLoopVolume(index, volume);
      // Both mixers get only a new target here and ramp to it in the callback below.
      plain[static_cast<size_t>(index)].targetVolume = volume;
    }
    if (callback % 7 == 2) {
      masterTarget = static_cast<float>(random() % 100) / 99.0f;
      audio::setMasterVolume(masterTarget);
    }
    size_t frames = callbackFrames[random() % std::size(callbackFrames)];
    std::vector<float> out = mixFrames(frames);
    std::vector<float> expected = plainMix(plain, plainMaster, masterTarget, frames);
    // Checked before the loops, which index both lists together. It also shows that one-shots end
    // in the same callback in both mixers.
    ASSERT_EQ(audio::voices.size(), plain.size());
    for (size_t i = 0; i < out.size(); i++) ASSERT_NEAR(out[i], expected[i], 1e-6f) << "float " << i;
    // Positions are compared as well as sound, so a muted voice that drifted would still be
    // caught.
    for (size_t v = 0; v < plain.size(); v++) ASSERT_DOUBLE_EQ(audio::voices[v].position, plain[v].position) << v;
  }
}
