// Runs the real program on replay scripts and checks what it writes.
#include "tests/replay_fixture.h"

TEST_F(ReplayRun, MissingScriptFailsBeforeAnyWindow) {
  Outcome r = run("--replay no-such-file");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.errors, "couldn't read the replay no-such-file\n");
}

TEST_F(ReplayRun, NoDisplayFailsWithTheWindowError) {
  Outcome r = replay("frames 1\n", "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.errors.rfind("couldn't open the game window: ", 0), 0u) << r.errors;
}

TEST_F(ReplayRun, PlayModeOpensTheWindowAndClosesWithExitCodeZero) {
  // The platform turns SIGTERM into a window-close request once it has started, which it
  // has when the game holds its connection to the X server. That may take a while on a
  // busy machine, so the test waits for it (up to a minute) rather than for a fixed time.
  Outcome r = run("", "",
                  "for i in $(seq 600); do ls -l /proc/$pid/fd 2>/dev/null | grep -q socket: && break; sleep 0.1; done; "
                  "sleep 1; kill -TERM $pid; wait $pid");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
}

TEST_F(ReplayRun, ZeroFramesStillWritesTheSoundDigest) {
  Outcome r = replay("frames 0\n");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(fs::exists(dir / "out" / "audio.txt"));
}

TEST_F(ReplayRun, ScreenshotIsABinaryPpmOfTheWindow) {
  Outcome r = replay("size 1024 768\nframes 2\n2 shot frame\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string ppm = read(dir / "out" / "frame.ppm");
  ASSERT_EQ(ppm.size(), 16u + 2359296u);
  EXPECT_EQ(ppm.substr(0, 16), "P6\n1024 768\n255\n");
  // The screen is cleared to the dark green (0.1, 0.22, 0.14).
  EXPECT_NEAR(uint8_t(ppm[16]), 26, 1);
  EXPECT_NEAR(uint8_t(ppm[17]), 56, 1);
  EXPECT_NEAR(uint8_t(ppm[18]), 36, 1);
}

TEST_F(ReplayRun, TwoRunsOfOneScriptAreIdentical) {
  const std::string script = "size 800 600\nseed 99\nframes 30\n3 dump early\n20 netdump net\n30 shot last\n30 dump late\n";
  ASSERT_EQ(replay(script).exitCode, 0);
  std::map<std::string, std::string> first;
  for (const auto& entry : fs::directory_iterator(dir / "out")) first[entry.path().filename()] = read(entry.path());
  fs::remove_all(dir / "out");
  fs::create_directories(dir / "out");
  ASSERT_EQ(replay(script).exitCode, 0);
  std::map<std::string, std::string> second;
  for (const auto& entry : fs::directory_iterator(dir / "out")) second[entry.path().filename()] = read(entry.path());
  EXPECT_EQ(first.size(), 5u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first["early.txt"].find("items 0 bushes 0 trees 0\n"), std::string::npos);
  EXPECT_NE(first["net.txt"].find("state menu\n"), std::string::npos);
}

TEST_F(ReplayRun, BinaryJunkScriptRunsAndExits) {
  std::string junk = "frames 3\n";
  for (int i = 0; i < 4096; i++) junk += char((i * 7919 + 13) % 256);
  junk += "\n2 poke_item 5\n2 poke_bag\n3 sdlkey\n1 shot\n";
  Outcome r = replay(junk);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
}
