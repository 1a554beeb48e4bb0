#pragma once
// A fresh folder for the files of one test. APPIMAGE points at a file inside it, so it is
// the portable save folder; the per-user folder (XDG_DATA_HOME, HOME) and the working
// folder lie inside it too, so no test writes into the build tree or a home folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/larkspire-save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    setenv("APPIMAGE", (dir / "Larkspire.AppImage").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "user").c_str(), 1);
    setenv("HOME", (dir / "home").c_str(), 1);
    previousFolder = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(previousFolder);
    fs::remove_all(dir);
  }

  // Where the platform puts the per-user folder for this game.
  fs::path userDir() const { return dir / "user" / "mossgate" / "larkspire"; }

  // A program's folder of its own inside the test's folder, the portable folder to try,
  // holding one of the game's files.
  fs::path programFolderHolding(const char* name, const std::string& text) const {
    fs::path program = dir / "program";
    fs::create_directories(program);
    setenv("APPIMAGE", (program / "Larkspire.AppImage").c_str(), 1);
    writeText(program / name, text);
    return program;
  }

  static std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  fs::path dir;
  fs::path previousFolder;
};
