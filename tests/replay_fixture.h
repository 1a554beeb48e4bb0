#pragma once
// Runs the real program on replay scripts in a temporary folder and reads what it writes.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether one whole line of a dump is exactly the given text.
inline bool hasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// The lines of a dump that begin with the given text, in order.
inline std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(start, 0) == 0) lines.push_back(line);
  }
  return lines;
}

struct Picture {
  int width = 0, height = 0;
  std::string rgb;  // three bytes per pixel, top row first
};

// Reads a binary PPM as the replay writes it: "P6\n<w> <h>\n255\n" and the pixels.
inline Picture readPpm(const std::string& bytes) {
  Picture p;
  std::istringstream in(bytes);
  std::string magic;
  int maxValue = 0;
  in >> magic >> p.width >> p.height >> maxValue;
  in.get();
  if (magic != "P6" || maxValue != 255) return {};
  p.rgb = bytes.substr(size_t(in.tellg()));
  if (p.rgb.size() != size_t(p.width) * size_t(p.height) * 3) return {};
  return p;
}

// The red, green and blue of the pixel at column x, row y; black outside the picture.
inline std::array<int, 3> pixelAt(const Picture& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return {0, 0, 0};
  size_t i = (size_t(y) * size_t(p.width) + size_t(x)) * 3;
  return {static_cast<unsigned char>(p.rgb[i]), static_cast<unsigned char>(p.rgb[i + 1]),
          static_cast<unsigned char>(p.rgb[i + 2])};
}

// The pixel under a point of the design area in a 4:3 picture, which shows the 800 by 600
// design area across its whole width.
inline std::array<int, 3> designPixel(const Picture& p, double x, double y) {
  double scale = p.width / 800.0;
  return pixelAt(p, int(x * scale), int(y * scale));
}

struct Outcome {
  int exitCode;
  std::string errors;
};

class ReplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("larkspire-run-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "saves");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Saves go to a folder of this test (the save folder is next to APPIMAGE), outputs to `out`.
  // `then` runs in the shell after the program was started in the background.
  // In a sanitizer build the whole program runs under the address and undefined-behaviour
  // checks, but not the leak check: once frames are presented the window system and the GL
  // driver keep a few bytes whose allocation stacks the leak checker cannot walk. The game's
  // own code is leak-checked by the tests that run in-process.
  Outcome run(const std::string& arguments, const std::string& environment = "", const std::string& then = "") {
    std::string start = "APPIMAGE='" + (dir / "saves" / "game").string() + "' REPLAY_OUT='" + (dir / "out").string() +
                        "' ASAN_OPTIONS=detect_leaks=0 " + environment + " '" + LARKSPIRE_BINARY + "' " + arguments + " 2>'" +
                        (dir / "stderr.txt").string() + "'";
    std::string command = "cd '" + dir.string() + "' && " + (then.empty() ? start : start + " & pid=$!; " + then);
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir / "stderr.txt")};
  }
  Outcome replay(const std::string& script, const std::string& environment = "") {
    std::ofstream(dir / "script.txt") << script;
    return run("--replay script.txt", environment);
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
};

}  // namespace
