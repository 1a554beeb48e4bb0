// A save or profile that is there but cannot be read is moved aside whole as ".damaged"
// before anything can write over it, and the title gets one line for it; a file the game
// reads, an empty one and the fresh marker stay where they are, unmentioned.
#include "app/save/damaged_files.h"

#include <sys/stat.h>

#include <string>

#include "app/save/save_file.h"
#include "app/save/save_folder.h"
#include "tests/read_only_folder.h"
#include "tests/save_test_folder.h"
#include "world/state.h"

namespace {

const std::string SAVE = R"(return {["items"]={},["ver"]=2})";
const std::string HALF_SAVE = R"(return {["book"]={["coffee"]={["best"]=71}},["items"]={)";
const std::string PROFILE = R"(return {["settings"]={["name"]="Gloomcap"}})";

class DamagedFileKept : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
  }
  fs::path file(const char* name) const { return dir / name; }
  fs::path kept(const char* name) const { return dir / (std::string(name) + ".damaged"); }
};

}  // namespace

TEST_F(DamagedFileKept, OnlyFilesThatHoldNothingReadableAreMovedAside) {
  struct Case {
    const char* name;
    std::string text;
    bool damaged;
  };
  const Case cases[] = {
      {SAVE_FILE_NAME, HALF_SAVE, true},
      {SAVE_FILE_NAME, std::string("\0\xff junk", 7), true},
      {SAVE_FILE_NAME, R"(return {book={coffee={best=71}}})", true},
      {SAVE_FILE_NAME, SAVE, false},
      // A guest's progress with no forest of its own.
      {SAVE_FILE_NAME, R"(return {["brews"]=1,["ver"]=2})", false},
      {SAVE_FILE_NAME, FRESH_SAVE_TEXT, false},
      {SAVE_FILE_NAME, "", false},
      {PROFILE_FILE_NAME, PROFILE.substr(0, PROFILE.size() / 2), true},
      {PROFILE_FILE_NAME, "return 5", true},
      {PROFILE_FILE_NAME, PROFILE, false},
      {PROFILE_FILE_NAME, "return {}", false},
      {PROFILE_FILE_NAME, "", false},
  };
  for (const Case& c : cases) {
    fs::remove(kept(c.name));
    writeText(file(c.name), c.text);
    keepDamagedFiles();
    if (c.damaged) {
      EXPECT_EQ(readText(file(c.name)), std::string(c.name) == SAVE_FILE_NAME ? FRESH_SAVE_TEXT : "") << c.text;
      EXPECT_EQ(readText(kept(c.name)), c.text);
      ASSERT_EQ(titleNotice.size(), 1u) << c.text;
      EXPECT_NE(titleNotice[0].find(std::string("kept as ") + c.name + ".damaged"), std::string::npos);
    } else {
      EXPECT_EQ(readText(file(c.name)), c.text);
      EXPECT_FALSE(fs::exists(kept(c.name))) << c.text;
      EXPECT_TRUE(titleNotice.empty()) << c.text;
    }
    fs::remove(file(c.name));
  }
}

TEST_F(DamagedFileKept, BothFilesGetALineAndTheGameGoesOnAsWithNone) {
  writeText(file(SAVE_FILE_NAME), HALF_SAVE);
  writeText(file(PROFILE_FILE_NAME), "junk");
  keepDamagedFiles();
  ASSERT_EQ(titleNotice.size(), 2u);
  EXPECT_EQ(titleNotice[0], "Your saved game could not be read. The file is kept as gloomcap_save.dat.damaged");
  EXPECT_EQ(titleNotice[1],
            "Your settings and achievements could not be read. The file is kept as gloomcap_profile.dat.damaged");
  EXPECT_EQ(readSaveTable().kind, VALUE_NIL) << "a damaged save is no save";
  ensureSaveFile();
  EXPECT_EQ(readText(file(SAVE_FILE_NAME)), FRESH_SAVE_TEXT);
  EXPECT_EQ(readText(kept(SAVE_FILE_NAME)), HALF_SAVE);
  // The next start finds nothing damaged and says nothing.
  keepDamagedFiles();
  EXPECT_TRUE(titleNotice.empty());
}

TEST_F(DamagedFileKept, AFileThatCannotBeReadAtAllIsKeptWhole) {
  writeText(file(SAVE_FILE_NAME), SAVE);
  ASSERT_EQ(chmod(file(SAVE_FILE_NAME).c_str(), 0), 0);
  {
    PermissionsHold hold;
    if (readSaveText()) GTEST_SKIP() << "this test's thread cannot give up root's pass over permissions";
    keepDamagedFiles();
  }
  ASSERT_EQ(titleNotice.size(), 1u);
  EXPECT_EQ(readText(file(SAVE_FILE_NAME)), FRESH_SAVE_TEXT);
  ASSERT_EQ(chmod(kept(SAVE_FILE_NAME).c_str(), 0600), 0);
  EXPECT_EQ(readText(kept(SAVE_FILE_NAME)), SAVE);
}

TEST_F(DamagedFileKept, ALaterDamagedFileTakesTheKeptOnesPlace) {
  writeText(file(PROFILE_FILE_NAME), "first junk");
  keepDamagedFiles();
  writeText(file(PROFILE_FILE_NAME), "later junk");
  keepDamagedFiles();
  EXPECT_EQ(readText(kept(PROFILE_FILE_NAME)), "later junk");
  EXPECT_EQ(titleNotice.size(), 1u);
}

TEST_F(DamagedFileKept, InAFolderThatTakesNoFilesTheFileIsLeftAsItWas) {
  fs::path program = dir / "program";
  fs::create_directories(program);
  setenv("APPIMAGE", (program / "Larkspire.AppImage").c_str(), 1);
  writeText(program / SAVE_FILE_NAME, HALF_SAVE);
  ReadOnlyFolder readOnly(program);
  if (!readOnly.refusesFiles()) GTEST_SKIP() << "this test's thread cannot give up root's pass over permissions";
  findPortableSaveFolder();
  keepDamagedFiles();
  ASSERT_EQ(titleNotice.size(), 1u);
  EXPECT_EQ(titleNotice[0], "Your saved game could not be read. The file is left as it was.");
  EXPECT_EQ(readText(program / SAVE_FILE_NAME), HALF_SAVE);
  // Nothing is written there: the game's files go to the per-user folder.
  ASSERT_TRUE(writeSaveText(SAVE));
  EXPECT_EQ(readText(program / SAVE_FILE_NAME), HALF_SAVE);
  EXPECT_EQ(readSaveText(), SAVE);
}

// The per-user copy is the newer one; when it is damaged the game starts with no save, not
// with the older copy the program's folder still holds.
TEST_F(DamagedFileKept, ADamagedNewerCopyNeverBringsBackAnOlderOne) {
  fs::path program = dir / "program";
  fs::create_directories(program);
  setenv("APPIMAGE", (program / "Larkspire.AppImage").c_str(), 1);
  writeText(program / SAVE_FILE_NAME, SAVE);
  ReadOnlyFolder readOnly(program);
  if (!readOnly.refusesFiles()) GTEST_SKIP() << "this test's thread cannot give up root's pass over permissions";
  findPortableSaveFolder();
  ASSERT_TRUE(writeSaveText(HALF_SAVE));
  keepDamagedFiles();
  ASSERT_EQ(titleNotice.size(), 1u);
  EXPECT_NE(titleNotice[0].find("kept as gloomcap_save.dat.damaged"), std::string::npos);
  EXPECT_EQ(readSaveTable().kind, VALUE_NIL) << "the older copy came back";
  EXPECT_EQ(readText(program / SAVE_FILE_NAME), SAVE);
  // The next start finds nothing damaged, and still no older save.
  keepDamagedFiles();
  EXPECT_TRUE(titleNotice.empty());
  EXPECT_EQ(readSaveTable().kind, VALUE_NIL);
}
