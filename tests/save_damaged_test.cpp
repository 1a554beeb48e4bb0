// A save or profile that is there but cannot be read is moved aside whole as ".damaged",
// with a number after it beside copies kept before, before anything can write over it,
// and the title gets one line for it; when no stand-in can take its place, it stays where
// it was. A file the game reads, an empty one and the fresh marker stay where they are,
// unmentioned.
#include "app/save/damaged_files.h"

#include <sys/stat.h>

#include <string>

#include "app/save/atomic_file.h"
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

// The copy the player was told of stays as it was; each later one gets a number of its own.
TEST_F(DamagedFileKept, ALaterDamagedFileIsKeptBesideTheEarlierOnes) {
  const std::string texts[] = {"first junk", "later junk", "last junk"};
  const char* keptNames[] = {"gloomcap_profile.dat.damaged", "gloomcap_profile.dat.damaged2",
                             "gloomcap_profile.dat.damaged3"};
  for (int i = 0; i < 3; i++) {
    writeText(file(PROFILE_FILE_NAME), texts[i]);
    keepDamagedFiles();
    ASSERT_EQ(titleNotice.size(), 1u);
    EXPECT_EQ(titleNotice[0],
              std::string("Your settings and achievements could not be read. The file is kept as ") + keptNames[i]);
  }
  for (int i = 0; i < 3; i++) EXPECT_EQ(readText(dir / keptNames[i]), texts[i]) << keptNames[i];
  EXPECT_EQ(readText(file(PROFILE_FILE_NAME)), "");
}

// A full disk still renames, but takes no new file: the damaged newer copy goes back, so
// the older copy in the program's folder is not read in its place, and the title says the
// file was left as it was. The stand-in's temporary name is taken by a folder, which no
// file can be written over.
TEST_F(DamagedFileKept, WithoutItsStandInTheDamagedFileStaysWhereItWas) {
  struct Case {
    const char* name;
    std::string older;
    std::string damaged;
    const char* what;
  };
  const Case cases[] = {
      {SAVE_FILE_NAME, SAVE, HALF_SAVE, "Your saved game"},
      {PROFILE_FILE_NAME, PROFILE, "junk", "Your settings and achievements"},
  };
  fs::create_directories(userDir());
  for (const Case& c : cases) {
    writeText(file(c.name), c.older);
    writeText(userDir() / c.name, c.damaged);
    fs::create_directories(userDir() / (std::string(c.name) + ".tmp"));
  }
  keepDamagedFiles();
  ASSERT_EQ(titleNotice.size(), 2u);
  for (size_t i = 0; i < 2; i++) {
    const Case& c = cases[i];
    EXPECT_EQ(titleNotice[i], std::string(c.what) + " could not be read. The file is left as it was.");
    EXPECT_EQ(readText(userDir() / c.name), c.damaged);
    EXPECT_FALSE(fs::exists(userDir() / (std::string(c.name) + ".damaged"))) << c.name;
    EXPECT_EQ(readWholeFile(readPath(c.name)), c.damaged) << "the older copy is read in its place";
  }
  EXPECT_EQ(readSaveTable().kind, VALUE_NIL);
}

TEST_F(DamagedFileKept, InAFolderThatTakesNoFilesTheFileIsLeftAsItWas) {
  fs::path program = programFolderHolding(SAVE_FILE_NAME, HALF_SAVE);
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
  fs::path program = programFolderHolding(SAVE_FILE_NAME, SAVE);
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
