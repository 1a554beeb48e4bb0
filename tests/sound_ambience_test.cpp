/*
 * Checks the volumes that updateAmbientSounds gives the looping background sounds. A test starts
 * the loops, places the player and sets the phase, weather and area in global state, then runs an
 * update and reads loopVolumes, or the target volume of the matching mixer voice. startLoops has
 * to come before the update, because without audioReady the update leaves loopVolumes empty. The
 * last test counts on beginning with no voices and audio closed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/audio/sound.h"
#include "view/sound/ambience.h"
#include "view/sound/bank.h"
#include "world/state.h"

namespace {

// The loops started as initAudio starts them, without a device mixing behind the test.
void startLoops() {
  buildSoundBank();
  // startLoop returns the voice's index in audio::voices, and mixerTarget looks the voice up again
  // by that index.
  for (const auto& [name, sound] : loopSounds) loopVoices[name] = audio::startLoop(sound);
  audioReady = true;
}

void standAt(double x, double y) {
  player = LocalPlayer{};
  player->x = x;
  player->y = y;
}

void setScene(const std::string& phase, const std::string& weather, double amount, int area) {
  gameState = "play";
  timeOfDay.phase = phase;
  timeOfDay.t = 100;  // well inside the phase: full day or full night
  currentWeather.kind = weather;
  currentWeather.amount = amount;
  currentArea = area;
}

// A long frame sets every loop straight to its target.
std::map<std::string, double> targetsNow() {
  // An update covers 0.3 of the gap in 0.1 s, so 0.5 s would cover 1.5 gaps and has to stop at the
  // whole gap.
  updateAmbientSounds(0.5);
  return loopVolumes;
}

float mixerTarget(const std::string& name) { return audio::voices[static_cast<size_t>(loopVoices.at(name))].targetVolume; }

}  // namespace

TEST(SoundAmbience, FireFollowsTheDistanceToTheCampfire) {
  startLoops();
  setScene("day", "clear", 0, 1);
  // The values fit 0.9 * (1 - distance / 450)^1.5: 225 units leave half the reach, about 0.318,
  // and from 450 on the fire is silent.
  const std::pair<double, double> cases[] = {
      {0, 0.9}, {225, 0.9 * std::pow(0.5, 1.5)}, {450, 0}, {900, 0}};
  for (const auto& [distance, fire] : cases) {
    SCOPED_TRACE(distance);
    // The offsets 0.6 and 0.8 form a unit vector, so the straight distance is exactly the case's:
    // 225 becomes 135 across and 180 up.
    standAt(4415 + distance * 0.6, 3660 - distance * 0.8);
    EXPECT_NEAR(targetsNow().at("fire"), fire, 1e-12);
  }
}

TEST(SoundAmbience, TargetsFromNightWeatherAndArea) {
  startLoops();
  standAt(4415, 3660 + 1000);  // out of the fire's reach
  struct Case {
    const char* phase;
    const char* weather;
    double amount;
    int area;
    double crickets, birds, rain, wind;
  };
  // Birds lose 0.6 of their volume at full wind and 0.3 at half wind, and area 5 leaves 0.3 of the
  // rest: 0.35 * 0.4 * 0.3 = 0.042.
  const Case cases[] = {
      {"day", "clear", 0, 1, 0, 0.35, 0, 0.5 * 0.05},
      {"night", "clear", 0, 1, 0.5, 0, 0, 0.5 * 0.05},
      {"night", "rain", 1, 1, 0, 0, 0.7, 0.5 * 0.05},
      {"day", "rain", 0.5, 2, 0, 0.5 * 0.35, 0.35, 0.5 * 0.05},
      {"day", "wind", 1, 5, 0, 0.4 * 0.35 * 0.3, 0, 0.5},
      {"day", "wind", 0.5, 3, 0, 0.7 * 0.35, 0, 0.5 * 0.45},
      {"night", "fog", 1, 5, 0.5 * 0.2, 0, 0, 0.5 * 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + " " + c.weather + " area " + std::to_string(c.area));
    setScene(c.phase, c.weather, c.amount, c.area);
    std::map<std::string, double> v = targetsNow();
    EXPECT_NEAR(v.at("crickets"), c.crickets, 1e-12);
    EXPECT_NEAR(v.at("birds"), c.birds, 1e-12);
    EXPECT_NEAR(v.at("rain"), c.rain, 1e-12);
    EXPECT_NEAR(v.at("wind"), c.wind, 1e-12);
    EXPECT_EQ(v.at("fire"), 0);
  }
}

TEST(SoundAmbience, LoopsEaseAndFadeOutWhenPaused) {
  startLoops();
  standAt(4415, 3660);
  setScene("day", "clear", 0, 1);
  updateAmbientSounds(0.1);  // 0.3 of the way from silence
  EXPECT_NEAR(loopVolumes.at("fire"), 0.9 * 0.3, 1e-12);
  EXPECT_NEAR(loopVolumes.at("birds"), 0.35 * 0.3, 1e-12);

  const double birds = targetsNow().at("birds");
  gameState = "paused";
  updateAmbientSounds(0.1);
  EXPECT_NEAR(loopVolumes.at("birds"), birds * 0.7, 1e-12);
  EXPECT_NEAR(loopVolumes.at("fire"), 0.9 * 0.7, 1e-12);
  // Comparing whole maps also proves that there are exactly these five loops and no others.
  EXPECT_EQ(targetsNow(), (std::map<std::string, double>{
                              {"birds", 0}, {"crickets", 0}, {"fire", 0}, {"rain", 0}, {"wind", 0}}));

  // The result screen keeps the ambience going, but without a player even that state is silent.
  gameState = "result";
  EXPECT_NEAR(targetsNow().at("birds"), 0.35, 1e-12);
  player.reset();
  EXPECT_EQ(targetsNow().at("birds"), 0);
}

TEST(SoundAmbience, MixerHearsTheAmbienceSetting) {
  startLoops();
  standAt(4415, 3660);
  setScene("day", "clear", 0, 1);
  settings.amb = 0.5;
  updateAmbientSounds(0.5);
  EXPECT_FLOAT_EQ(mixerTarget("fire"), 0.45f);
  EXPECT_FLOAT_EQ(mixerTarget("birds"), 0.175f);
  EXPECT_FLOAT_EQ(mixerTarget("rain"), 0.0f);

  // Fire would reach 0.9 * 2 = 1.8 here, so the cap is what gives 1.
  settings.amb = 2;  // never above full volume
  updateAmbientSounds(0.5);
  EXPECT_FLOAT_EQ(mixerTarget("fire"), 1.0f);
}

TEST(SoundAmbience, NothingBeforeAudioOpens) {
  buildSoundBank();
  standAt(4415, 3660);
  setScene("day", "clear", 0, 1);
  updateAmbientSounds(0.5);
  EXPECT_TRUE(loopVolumes.empty());
  EXPECT_TRUE(audio::voices.empty());
}
