#pragma once
// A replay script: window size, seed, frame count and the commands to run before frames.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ReplayScript {
  int32_t width = 1024;
  int32_t height = 768;
  int32_t frames = 0;
  bool realtime = false;  // pause 16 ms after each frame
  uint64_t seed = 1234;
  std::string outDir = ".";
  // Frame number -> commands, each a list of words (name first) in script order.
  std::map<int32_t, std::vector<std::vector<std::string>>> commands;
};

// A script's whole number, read the way atoi reads it but held within the int32 range: a
// number below it gives the least int32, one above it the largest.
int32_t scriptInteger(const std::string& word);
// Fills the script from a file; false only when the file cannot be opened.
bool readReplayScript(ReplayScript& script, const std::string& path);
// The same from text already read; REPLAY_OUT is applied by readReplayScript.
void parseReplayScript(ReplayScript& script, const std::string& text);
