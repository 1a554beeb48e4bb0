// Crash safety of the save file: a process that saves without pause is killed outright
// at random moments, and after every kill the file must hold one whole save text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>

#include "app/save/save_file.h"
#include "app/save/save_folder.h"
#include "runtime/value/table_text.h"
#include "tests/save_test_folder.h"
#include "world/generation.h"
#include "world/random.h"
#include "world/state.h"

TEST_F(SaveFolderTest, KillingASaveAtAnyMomentLeavesTheOldOrTheNewText) {
  findPortableSaveFolder();
  fs::path save = dir / "gloomcap_save.dat";
  fs::path temporary = dir / "gloomcap_save.dat.tmp";
  gameStarted = true;
  seedRandom(1);
  generateWorld();
  saveGame();
  const std::string first = readText(save);
  seedRandom(2);
  generateWorld();
  saveGame();
  const std::string second = readText(save);
  ASSERT_NE(first, second);
  ASSERT_GT(first.size(), 50000u) << "whole worlds, so that a write takes a while";

  // The kills fall anywhere within about two saves after the saver has started, however
  // fast this machine writes.
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(writeSaveText(first));
  auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 moments(20240611);
  std::uniform_int_distribution<long> delayMicroseconds(0, 2 * oneSave.count() + 200);
#ifdef __SANITIZE_ADDRESS__
  // Forking a sanitized process costs tens of milliseconds; that pass looks for memory
  // faults, the plain build does the counting.
  const int wantedMidWrite = 30;
#else
  const int wantedMidWrite = 100;
#endif
  // On a loaded machine the saver may not run at all before a kill, so the rounds go on
  // until enough kills have landed inside a write, within a generous bound.
  const int maxRounds = 40 * wantedMidWrite;
  int survived = 0;
  int killedMidWrite = 0;
  int rounds = 0;
  for (; rounds < maxRounds && killedMidWrite < wantedMidWrite; rounds++) {
    const int round = rounds;
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      ssize_t told = write(started[1], "s", 1);
      for (unsigned i = 0; told == 1; i++) writeSaveText(i % 2 == 0 ? first : second);
      _exit(1);
    }
    char signal = 0;
    ASSERT_EQ(read(started[0], &signal, 1), 1);
    close(started[0]);
    close(started[1]);
    usleep(static_cast<useconds_t>(delayMicroseconds(moments)));
    ASSERT_EQ(kill(saver, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // A temporary file still there means the kill came between its creation and the rename.
    if (fs::exists(temporary)) {
      killedMidWrite++;
      fs::remove(temporary);
    }
    std::string text = readText(save);
    ASSERT_TRUE(text == first || text == second) << "round " << round << ": " << text.size() << " bytes";
    ASSERT_EQ(parseSaveText(text).getFieldC("items").kind, VALUE_TABLE) << "round " << round;
    survived++;
  }
  std::cout << "survived " << survived << " kills, " << killedMidWrite << " of them during a write\n";
  RecordProperty("kills_survived", survived);
  RecordProperty("kills_during_a_write", killedMidWrite);
  EXPECT_EQ(survived, rounds);
  EXPECT_GE(killedMidWrite, wantedMidWrite) << "the kills must really land inside saves";
}
