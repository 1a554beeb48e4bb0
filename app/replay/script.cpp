#include "app/replay/script.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

}  // namespace

void parseReplayScript(ReplayScript& script, const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& first = words[0];
    if (first == "size") {
      if (words.size() >= 3) {
        script.width = std::atoi(words[1].c_str());
        script.height = std::atoi(words[2].c_str());
      }
    } else if (first == "seed") {
      if (words.size() >= 2) script.seed = std::strtoull(words[1].c_str(), nullptr, 10);
    } else if (first == "frames") {
      if (words.size() >= 2) script.frames = std::atoi(words[1].c_str());
    } else if (first == "realtime") {
      script.realtime = true;
    } else if (words.size() >= 2) {
      script.commands[std::atoi(first.c_str())].emplace_back(words.begin() + 1, words.end());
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
