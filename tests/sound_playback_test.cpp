/*
 * Checks how playSound turns a name, volume and pitch into a mixer voice, and how the master
 * setting reaches the mixer. Both act only once audioReady is set, so the tests set that flag by
 * hand and read the audio globals directly.
 */
#include <gtest/gtest.h>

#include "runtime/audio/sound.h"
#include "view/sound/bank.h"
#include "view/sound/playback.h"
#include "world/state.h"

namespace {

// The bank as initAudio leaves it when audio opens, without a device mixing behind
// the test's back.
void readyBank() {
  buildSoundBank();
  audioReady = true;
}

}  // namespace

TEST(SoundPlayback, VolumeIsScaledByTheEffectsSettingAndCapped) {
  readyBank();
  struct Case {
    double sfx;
    double volume;
    double pitch;
    float played;
  };
  // The first case gives 0.8 * 0.8 = 0.64, and 1.2 is capped at 1. An effects setting of 0 still
  // starts a voice, only a silent one.
  const Case cases[] = {{0.8, 0.8, 1.0, 0.64f}, {1.0, 1.2, 1.0, 1.0f}, {0.5, 0.4, 1.3, 0.2f}, {0.0, 0.9, 0.85, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    settings.sfx = c.sfx;
    playSound("click", c.volume, c.pitch);
    ASSERT_FALSE(audio::voices.empty());
    const audio::Voice& voice = audio::voices.back();
    EXPECT_EQ(voice.sound, oneShotSounds.at("click"));
    EXPECT_FLOAT_EQ(voice.volume, c.played);
    EXPECT_FLOAT_EQ(voice.targetVolume, c.played);
    EXPECT_FLOAT_EQ(voice.pitch, static_cast<float>(c.pitch));
    EXPECT_FALSE(voice.loop);
  }
  EXPECT_EQ(audio::voices.size(), std::size(cases));
}

TEST(SoundPlayback, UnknownNameOrClosedAudioPlaysNothing) {
  readyBank();
  playSound("fire", 1.0, 1.0);  // a loop, not a one-shot
  playSound("no such sound", 1.0, 1.0);
  EXPECT_TRUE(audio::voices.empty());

  // The click is in the bank, so only the closed audio can stop it here.
  audioReady = false;
  playSound("click", 0.8, 1.0);
  EXPECT_TRUE(audio::voices.empty());
}

TEST(SoundPlayback, MasterVolumeReachesTheMixerOnlyWhenAudioIsOpen) {
  buildSoundBank();
  settings.master = 0.25;
  applyMasterVolume();
  // The setting is already 0.25, but the mixer keeps 1 until audio is open.
  EXPECT_EQ(audio::masterTargetVolume, 1.0f);

  audioReady = true;
  applyMasterVolume();
  EXPECT_EQ(audio::masterTargetVolume, 0.25f);
}
