// Every test process gets its own empty folders for saves and for the per-user folder, so
// no test reads or writes the build tree or a home folder, and parallel tests never meet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class IsolatedFiles : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "larkspire-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    setenv("APPIMAGE", (root / "Larkspire.AppImage").c_str(), 1);
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

 private:
  std::filesystem::path root;
};

const auto* const ISOLATED_FILES = ::testing::AddGlobalTestEnvironment(new IsolatedFiles);

}  // namespace
