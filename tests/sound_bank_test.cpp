/*
 * Checks the synthesized sound bank: its sample counts, sample values, random draws, text digest
 * and the start of its loops. Tests that depend on noise seed the generator first, since
 * buildSoundBank takes its noise from the shared rngState and the order of draws decides each
 * noisy sound. Expected samples are worked out again in the test with the same formula and the
 * same truncation to 16 bits. The device tests choose an SDL driver through the environment before
 * calling initAudio.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "view/sound/bank.h"
#include "view/sound/synth.h"
#include "world/random.h"

namespace {

// One-shots are searched before loops, and an unknown name throws from at(), which fails the test.
std::shared_ptr<const audio::Sound> soundNamed(const std::string& name) {
  auto shot = oneShotSounds.find(name);
  if (shot != oneShotSounds.end()) return shot->second;
  return loopSounds.at(name);
}

// The cast cuts toward zero and does not clip, so callers must keep v within -1 to 1: 0.5 gives
// 16383.5 and then 16383.
int16_t toSample(double v) { return static_cast<int16_t>(v * 32767.0); }

}  // namespace

TEST(SoundBank, SampleCountsOfEverySound) {
  buildSoundBank();
  const std::pair<const char*, size_t> counts[] = {
      {"step", 1984},   {"pickup", 3087},    {"drop", 3087},   {"click", 882},   {"error", 4410},
      {"ding", 19845},  {"fanfare", 20947},  {"ach", 15434},   {"sleep", 28665}, {"lantern", 4851},
      {"fire", 66150},  {"crickets", 52920}, {"birds", 88200}, {"rain", 44100},  {"wind", 88200}};
  size_t total = 0;
  for (const auto& [name, count] : counts) {
    EXPECT_EQ(soundNamed(name)->samples.size(), count) << name;
    EXPECT_EQ(soundNamed(name)->rate, SAMPLE_RATE) << name;
    total += soundNamed(name)->samples.size();
  }
  EXPECT_EQ(oneShotSounds.size(), 10u);
  EXPECT_EQ(loopSounds.size(), 5u);
  EXPECT_EQ(total, 442762u);
}

TEST(SoundBank, FirstSamples) {
  seedRandom(99);
  buildSoundBank();
  for (const char* name : {"pickup", "drop", "click", "ding", "fanfare", "ach", "sleep", "fire", "crickets", "birds",
                           "rain", "wind"}) {
    EXPECT_EQ(soundNamed(name)->samples[0], 0) << name;
  }
  EXPECT_EQ(soundNamed("error")->samples[0], -7208);

  // The step takes the first draw; the lantern's first draw comes after the step's 1984.
  seedRandom(99);
  double stepNoise = (randomUnit() * 2.0) - 1.0;
  // The loop starts at 1 because stepNoise has already used the first of the step's 1984 draws,
  // one for each sample.
  for (int i = 1; i < 1984; i++) randomUnit();
  double lanternNoise = (randomUnit() * 2.0) - 1.0;
  EXPECT_EQ(soundNamed("step")->samples[0], toSample(stepNoise * 0.22 * 1.8));
  EXPECT_EQ(soundNamed("lantern")->samples[0], toSample(lanternNoise * 0.4));
}

TEST(SoundBank, SamplingClipsSymmetrically) {
  struct Case {
    double value;
    int16_t sample;
  };
  // Both ends clip to the same size, so -1.5 gives -32767 and the value -32768 is not reached.
  // 0.99999 gives 32766.67, cut to 32766.
  const Case cases[] = {{0.0, 0},           {1.0, 32767},       {1.5, 32767},    {0.99999, 32766},
                        {-1.0, -32767},     {-1.5, -32767},     {0.5, 16383},    {-0.5, -16383}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto sound = synthesizeSound(2.0 / SAMPLE_RATE, [&c](double) { return c.value; });
    ASSERT_EQ(sound->samples.size(), 2u);
    EXPECT_EQ(sound->samples[0], c.sample);
  }
  // On paper 0.7 * 22050 is 15435, but 0.7 is stored slightly low, so the product falls just under
  // it and is cut to 15434.
  EXPECT_EQ(synthesizeSound(0.7, [](double) { return 0.0; })->samples.size(), 15434u);
}

TEST(SoundBank, SamplesAtTheirOwnTimes) {
  std::vector<double> times;
  synthesizeSound(3.0 / SAMPLE_RATE, [&times](double t) {
    times.push_back(t);
    return 0.0;
  });
  EXPECT_EQ(times, (std::vector<double>{0.0, 1.0 / 22050.0, 2.0 / 22050.0}));
}

TEST(SoundBank, BellsStrikeOneAfterAnother) {
  // Before the second note is struck only the first rings.
  auto sound = bells({440, 660}, 0.01, 4, 0.02, 0.5);
  size_t before = 100;  // t = 0.00454 s
  size_t after = 300;   // t = 0.0136 s
  double t = static_cast<double>(before) / SAMPLE_RATE;
  EXPECT_EQ(sound->samples[before], toSample(std::sin((440 * TAU) * t) * std::exp(-t * 4) * 0.5));
  t = static_cast<double>(after) / SAMPLE_RATE;
  double d = t - 0.01;
  // The second note's sine and decay both run from its own strike, d = t - 0.01, while the first
  // keeps ringing underneath.
  EXPECT_EQ(sound->samples[after],
            toSample(std::sin((440 * TAU) * t) * std::exp(-t * 4) * 0.5 + std::sin((660 * TAU) * d) * std::exp(-d * 4) * 0.5));
}

TEST(SoundBank, DrawsInTableOrderFromAKnownState) {
  seedRandom(1234);
  buildSoundBank();
  const uint64_t afterBank = rngState;

  // The same draws counted by hand: step, lantern, fire (a fourth draw for each new
  // crackle), rain, wind.
  seedRandom(1234);
  size_t draws = 0;
  auto draw = [&draws] {
    draws++;
    return randomUnit();
  };
  for (int i = 0; i < 1984 + 4851; i++) draw();
  for (int i = 0; i < 66150; i++) {
    draw();
    // The second draw of a sample decides whether a crackle begins, and a new crackle takes its
    // extra draw at once, before the sample's last one. Another order would leave a different
    // state whenever a crackle starts.
    if (draw() < 0.0009) draw();
    draw();
  }
  for (int i = 0; i < 44100 + 88200; i++) draw();

  EXPECT_EQ(rngState, afterBank);
  // Three draws for each of the 66150 fire samples make 198450, so a strictly greater count proves
  // at least one crackle. Four for each make the upper bound, 264600.
  EXPECT_GT(draws, 1984u + 4851 + 198450 + 44100 + 88200);
  EXPECT_LE(draws, 1984u + 4851 + 264600 + 44100 + 88200);
  RecordProperty("draws", static_cast<int>(draws));
}

TEST(SoundBank, DigestLines) {
  buildSoundBank();
  std::istringstream text(describeSoundBank());
  std::vector<std::string> names;
  std::string line;
  const std::regex lineForm("([a-z]+) ([0-9]+) ([0-9]+)");
  while (std::getline(text, line)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, lineForm)) << line;
    names.push_back(m[1]);
    EXPECT_EQ(std::stoul(m[2]), soundNamed(m[1])->samples.size());
  }
  // One-shots and loops come out as one list in alphabetical order, not as two groups.
  EXPECT_EQ(names, (std::vector<std::string>{"ach", "birds", "click", "crickets", "ding", "drop", "error", "fanfare",
                                             "fire", "lantern", "pickup", "rain", "sleep", "step", "wind"}));
  EXPECT_EQ(describeSoundBank().back(), '\n');
}

TEST(SoundBank, DigestReadsSamplesAsUnsigned16Bits) {
  auto sound = std::make_shared<audio::Sound>();
  sound->samples = {-1, 2};
  // The tables are filled by hand without buildSoundBank, so the exact match below needs them to
  // be empty beforehand.
  oneShotSounds["x"] = sound;
  loopSounds["x"] = std::make_shared<audio::Sound>();  // a one-shot of the same name wins
  uint64_t h = 1469598103934665603ull;
  // Each sample is mixed in by xor and then a multiplication that wraps at 64 bits. The sample -1
  // enters as 0xFFFF; sign extension to 64 bits would give another digest.
  h = (h ^ 0xFFFFull) * 1099511628211ull;
  h = (h ^ 2ull) * 1099511628211ull;
  EXPECT_EQ(describeSoundBank(), "x 2 " + std::to_string(h) + "\n");
}

TEST(SoundBank, SameSeedSameDigest) {
  // SDL cannot open a driver it does not know, so no device starts, yet initAudio still builds the
  // bank from the seed.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  seedRandom(42);
  initAudio();
  const std::string first = describeSoundBank();
  seedRandom(42);
  initAudio();
  EXPECT_EQ(describeSoundBank(), first);

  seedRandom(43);
  buildSoundBank();
  const std::string other = describeSoundBank();
  EXPECT_NE(other, first);
  // Only the sounds made of noise change with the seed.
  auto lineOf = [](const std::string& text, const std::string& name) {
    size_t at = text.find("\n" + name + " ");
    return text.substr(at, text.find('\n', at + 1) - at);
  };
  EXPECT_EQ(lineOf(other, "pickup"), lineOf(first, "pickup"));
  EXPECT_NE(lineOf(other, "wind"), lineOf(first, "wind"));
}

TEST(SoundBank, SilentWithoutAnAudioDevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  initAudio();
  EXPECT_FALSE(audioReady);
  EXPECT_TRUE(loopVoices.empty());
  EXPECT_TRUE(audio::voices.empty());
  const std::string text = describeSoundBank();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
}

TEST(SoundBank, StartsTheLoopsWhenAudioOpens) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  initAudio();
  if (!audioReady) GTEST_SKIP() << "no dummy audio driver in this SDL build";
  // Voices are numbered in the map's alphabetical order, which is why index 2 below is the fire
  // and 4 the wind.
  EXPECT_EQ(loopVoices,
            (std::map<std::string, int32_t>{{"birds", 0}, {"crickets", 1}, {"fire", 2}, {"rain", 3}, {"wind", 4}}));
  {
    // A device is open in this test, so its mixing thread may use the voices at the same time. The
    // block ends before audio::close, so the lock is not held during closing.
    std::lock_guard<std::mutex> lock(audio::voicesMutex);
    ASSERT_EQ(audio::loopList.size(), 5u);
    EXPECT_EQ(audio::loopList[2], loopSounds.at("fire"));
    EXPECT_EQ(audio::voices[4].targetVolume, 0.0f);
  }
  audio::close();
}
