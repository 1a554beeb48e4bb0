/*
 * Checks in-process how replay text becomes settings and commands grouped by frame, how such
 * commands run, and how the command line yields the script's path. Text goes straight to
 * parseReplayScript, and through a real file only where readReplayScript and the REPLAY_OUT
 * variable matter. The junk test hands the parsed commands to runReplayCommand itself, with no
 * frame loop between them. REPLAY_OUT belongs to the whole process, so the test that sets it also
 * unsets it.
 */
#include "app/replay/script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/application.h"
#include "app/replay/replay.h"

TEST(ReplayScript, DefaultsWhenEmpty) {
  ReplayScript s;
  parseReplayScript(s, "");
  EXPECT_EQ(s.width, 1024);
  EXPECT_EQ(s.height, 768);
  EXPECT_EQ(s.frames, 0);
  EXPECT_FALSE(s.realtime);
  EXPECT_EQ(s.seed, 1234u);
  EXPECT_EQ(s.outDir, ".");
  EXPECT_TRUE(s.commands.empty());
}

TEST(ReplayScript, SettingsCommentsAndRepeats) {
  ReplayScript s;
  parseReplayScript(s,
                    "# a comment\n"
                    "  #also a comment key e\n"
                    "size 800 600\r\n"
                    "seed 18446744073709551615\n"
                    "frames 10\n"
                    "\t\n"
                    "frames 20\n"
                    "size 640x 480\n"
                    "realtime\n");
  EXPECT_EQ(s.width, 640);  // read the way atoi reads
  EXPECT_EQ(s.height, 480);
  // This is 2^64 - 1, so the seed keeps its full unsigned range and does not stop at the int32
  // ends as the other numbers do.
  EXPECT_EQ(s.seed, 18446744073709551615ull);
  EXPECT_EQ(s.frames, 20);
  EXPECT_TRUE(s.realtime);
  // A first word that is no number reads as frame 0, so a comment or blank line taken for a
  // command would show up here.
  EXPECT_TRUE(s.commands.empty());
}

TEST(ReplayScript, FrameLinesAppendInFileOrder) {
  ReplayScript s;
  parseReplayScript(s,
                    "5 key e\n"
                    "2\thold   w\n"
                    "5 dump after\r\n"
                    "-3 key x\n"
                    "0 key y\n"
                    "junk key z\n");
  ASSERT_EQ(s.commands.at(5).size(), 2u);
  EXPECT_EQ(s.commands.at(5)[0], (std::vector<std::string>{"key", "e"}));
  EXPECT_EQ(s.commands.at(5)[1], (std::vector<std::string>{"dump", "after"}));
  EXPECT_EQ(s.commands.at(2)[0], (std::vector<std::string>{"hold", "w"}));
  // Frame 0, negative frames and non-numbers are kept but never reached by the frame loop.
  EXPECT_EQ(s.commands.count(-3), 1u);
  // "0 key y" and "junk key z" share this frame, because "junk" reads as 0.
  EXPECT_EQ(s.commands.at(0).size(), 2u);
}

TEST(ReplayScript, NumbersBeyondTheInt32RangeStopAtItsEnds) {
  struct Case {
    const char* word;
    int32_t value;
  };
  const Case cases[] = {{"-2147483649", INT32_MIN},      {"2147483648", INT32_MAX},
                        {"-99999999999999999999999", INT32_MIN}, {"99999999999999999999999", INT32_MAX},
                        {"-2147483648", INT32_MIN},      {"2147483647", INT32_MAX},
                        {"12abc", 12},                   {"abc", 0}};
  // One word serves as frame count, width, height and frame number, so all four must agree with
  // scriptInteger: "12abc" gives 12 frames, a 12 by 12 size and a command at frame 12. Zero and
  // negative sizes are kept as read.
  for (const Case& c : cases) {
    EXPECT_EQ(scriptInteger(c.word), c.value) << c.word;
    ReplayScript s;
    std::string word = c.word;
    parseReplayScript(s, "frames " + word + "\nsize " + word + " " + word + "\n" + word + " key e\n");
    EXPECT_EQ(s.frames, c.value) << c.word;
    EXPECT_EQ(s.width, c.value) << c.word;
    EXPECT_EQ(s.height, c.value) << c.word;
    EXPECT_EQ(s.commands.count(c.value), 1u) << c.word;
  }
}

TEST(ReplayScript, ReplayOutReplacesTheFolderEvenWhenEmpty) {
  auto path = std::filesystem::temp_directory_path() / ("larkspire-script-" + std::to_string(getpid()));
  std::ofstream(path) << "frames 3\n";
  // Set but empty still counts as set: the folder becomes "" and not the default ".".
  setenv("REPLAY_OUT", "", 1);
  ReplayScript s;
  ASSERT_TRUE(readReplayScript(s, path.string()));
  EXPECT_EQ(s.outDir, "");
  setenv("REPLAY_OUT", "/tmp/out", 1);
  ASSERT_TRUE(readReplayScript(s, path.string()));
  EXPECT_EQ(s.outDir, "/tmp/out");
  unsetenv("REPLAY_OUT");
  std::filesystem::remove(path);
  EXPECT_FALSE(readReplayScript(s, path.string()));
}

TEST(ReplayScript, JunkAndMissingArgumentsNeverCrash) {
  auto dir = std::filesystem::temp_directory_path() / ("larkspire-junk-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The fixed seed makes the junk the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(42);
  std::string junk;
  for (int i = 0; i < 20000; i++) junk += char(rng() % 256);
  // The leading newline ends the last random line, so "1 key" starts a line of its own.
  junk +=
      "\n1 key\n1 hold\n1 move 3\n1 press 1 2\n1 poke_bag coffee\n1 poke_item\n1 poke_item 99999\n1 poke_item -1\n"
      "1 poke_tod\n1 poke_weather rain\n1 sdlkey\n1 sdlkey NoSuchKey\n1 dump\n1 shot\n1 poke_player 1\n1 frobnicate\n";
  ReplayScript s;
  parseReplayScript(s, junk);
  // Set after parsing, so that what the commands write under outDir goes into the folder removed
  // at the end.
  s.outDir = dir.string();
  std::vector<std::string> shots;
  for (const auto& [frame, commands] : s.commands) {
    for (const auto& words : commands) runReplayCommand(s, words, shots);
  }
  // The script's "1 shot" has no name and must not queue a picture.
  EXPECT_TRUE(shots.empty());
  std::filesystem::remove_all(dir);
}

// The last complete pair wins. A trailing "--replay" has no value and leaves "a.txt" standing,
// while the word after "--replay" is taken as the path even if it is "--replay" again.
TEST(CommandLine, ReplayPairs) {
  struct Case {
    std::vector<const char*> args;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {{"larkspire"}, std::nullopt},
      {{"larkspire", "--replay"}, std::nullopt},
      {{"larkspire", "--replay", "a.txt"}, "a.txt"},
      {{"larkspire", "--replay", "a.txt", "--replay", "b.txt"}, "b.txt"},
      {{"larkspire", "--replay", "a.txt", "--replay"}, "a.txt"},
      {{"larkspire", "x", "--replay", "--replay"}, "--replay"},
      {{"larkspire", "--other", "a.txt"}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Unlike main's argv, this one has no null pointer at its end, so the function must stop by
    // the count.
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(replayPathFromArguments(int(argv.size()), argv.data()), c.path);
  }
}
