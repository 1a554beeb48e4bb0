/*
 * Opens and closes the audio device with SDL's driver chosen through the environment, once with a
 * driver that does not exist and once with the dummy one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "runtime/audio/sound.h"

TEST(AudioDevice, OpenFailsWithoutADriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(audio::open());
  EXPECT_EQ(audio::audioDevice, 0u);
  audio::close();  // harmless when nothing is open
  EXPECT_EQ(audio::audioDevice, 0u);
}

TEST(AudioDevice, DummyDeviceDrainsOneShots) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!audio::open()) GTEST_SKIP() << "no dummy audio driver in this SDL build";
  EXPECT_NE(audio::audioDevice, 0u);
  auto sound = std::make_shared<audio::Sound>();
  sound->samples.assign(2205, 1000);  // 0.1 s
  audio::play(sound, 1.0f, 1.0f);
  // The device's own thread mixes; wait (generously) for it to finish the one-shot.
  bool drained = false;
  // Gives up after 500 waits of 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !drained; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The device thread removes finished voices from this list, so it is read only under the lock.
    std::lock_guard<std::mutex> lock(audio::voicesMutex);
    drained = audio::voices.empty();
  }
  EXPECT_TRUE(drained);
  audio::close();
  EXPECT_EQ(audio::audioDevice, 0u);
}
