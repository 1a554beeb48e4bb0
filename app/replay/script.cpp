/*
 * Reads a script line by line: a line starting with a known setting name fills that field, and any
 * other line of two or more words is filed as a command under the frame number it starts with. A
 * repeated setting overwrites the earlier one, while commands for one frame pile up in script
 * order.
 */
#include "app/replay/script.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  // Splitting at whitespace also drops the carriage return of a CRLF line, which the binary read
  // leaves in.
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

}  // namespace

int32_t scriptInteger(const std::string& word) {
  // strtoll holds anything beyond 64 bits at its own ends, so one clamp covers every text.
  long long n = std::strtoll(word.c_str(), nullptr, 10);
  return int32_t(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

void parseReplayScript(ReplayScript& script, const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& first = words[0];
    if (first == "size") {
      if (words.size() >= 3) {
        script.width = scriptInteger(words[1]);
        script.height = scriptInteger(words[2]);
      }
    } else if (first == "seed") {
      if (words.size() >= 2) script.seed = std::strtoull(words[1].c_str(), nullptr, 10);
    } else if (first == "frames") {
      if (words.size() >= 2) script.frames = scriptInteger(words[1]);
    } else if (first == "realtime") {
      script.realtime = true;
    } else if (words.size() >= 2) {
      // "30 press 400 300 1" files press and its three numbers under frame 30; a first word that
      // is no number counts as 0.
      script.commands[scriptInteger(first)].emplace_back(words.begin() + 1, words.end());
    }
  }
}

bool readReplayScript(ReplayScript& script, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::stringstream text;
  text << file.rdbuf();
  parseReplayScript(script, text.str());
  if (const char* out = std::getenv("REPLAY_OUT")) script.outDir = out;
  return true;
}
