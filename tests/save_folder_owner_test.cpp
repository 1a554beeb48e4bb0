// One running copy owns a save folder: another copy, a process of its own taking the lock
// through the game's own call, keeps the first out of nothing, and a copy that finds the
// folder taken writes nothing there nor in the per-user folder for its whole run, and its
// title says so. The lock goes with the copy that held it, however that copy ends.
#include "app/save/folder_owner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/actions.h"
#include "app/save/damaged_files.h"
#include "app/save/profile.h"
#include "app/save/save_file.h"
#include "app/save/save_folder.h"
#include "tests/read_only_folder.h"
#include "tests/save_test_folder.h"
#include "world/book.h"
#include "world/state.h"

namespace {

const std::string SAVE = R"(return {["items"]={},["ver"]=2})";
const std::string PROFILE = R"(return {["settings"]={["name"]="First"}})";

// Another copy of the game in a process of its own: it asks for the folder of the path as
// the game does at start-up, says what it was told, and runs until it is let go or killed.
// It starts from this process's memory, so it is made before this process asks for any
// folder itself.
class OtherCopy {
 public:
  explicit OtherCopy(const std::string& path) {
    int told[2];
    int letGo[2];
    if (pipe(told) != 0 || pipe(letGo) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(letGo[1]);
      char owned = ownsFolderOf(path) ? '1' : '0';
      char ignored;
      if (write(told[1], &owned, 1) == 1) (void)!read(letGo[0], &ignored, 1);
      _exit(0);
    }
    close(told[1]);
    close(letGo[0]);
    char answer = 0;
    owns = read(told[0], &answer, 1) == 1 && answer == '1';
    close(told[0]);
    hold = letGo[1];
  }
  ~OtherCopy() { end(); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  // Ends it as a crash would: the system lets its lock go all the same.
  void crash() {
    if (pid > 0) kill(pid, SIGKILL);
    end();
  }
  void end() {
    if (hold >= 0) close(hold);
    hold = -1;
    if (pid > 0) waitpid(pid, nullptr, 0);
    pid = -1;
  }

  bool owns = false;

 private:
  pid_t pid = -1;
  int hold = -1;
};

class FolderOwner : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
    ASSERT_TRUE(portableSaveFolder);
  }
  // The file steps of a start-up, in their order.
  static void startUp() {
    findPortableSaveFolder();
    keepDamagedFiles();
    claimSaveFolders();
  }
  fs::path file(const char* name) const { return dir / name; }
};

}  // namespace

TEST_F(FolderOwner, ACopyStartedBesideARunningOneWritesNothingAnywhereAndSaysSo) {
  writeText(file(SAVE_FILE_NAME), SAVE);
  writeText(file(PROFILE_FILE_NAME), PROFILE);
  OtherCopy first(file(SAVE_FILE_NAME));
  ASSERT_TRUE(first.owns);
  startUp();
  ASSERT_EQ(titleNotice, std::vector<std::string>{FOLDER_TAKEN_NOTICE});
  EXPECT_EQ(readSaveText(), SAVE) << "the other copy's files are read";

  // Every road by which a copy writes: a solo save, the fresh marker, a reset, a settings
  // change and a guest's save.
  gameStarted = true;
  player = LocalPlayer{};
  saveGame();
  EXPECT_TRUE(lastSaveFailed);
  EXPECT_TRUE(writeFreshSave());
  eraseEverything();
  settings.name = "Second";
  saveProfile();
  coopRole = "guest";
  gameStarted = true;
  saveGame();
  coopRole.clear();
  deleteSaveFile();

  EXPECT_EQ(readText(file(SAVE_FILE_NAME)), SAVE);
  EXPECT_EQ(readText(file(PROFILE_FILE_NAME)), PROFILE);
  EXPECT_FALSE(fs::exists(userDir() / SAVE_FILE_NAME)) << "a later start would read this copy first";
  EXPECT_FALSE(fs::exists(userDir() / PROFILE_FILE_NAME));

  // Once the other copy has ended, this one still keeps out: what it holds is older.
  first.end();
  settings.name = "Later";
  saveProfile();
  EXPECT_FALSE(writeSaveText("return {later=true}"));
  EXPECT_EQ(readText(file(SAVE_FILE_NAME)), SAVE);
  EXPECT_EQ(readText(file(PROFILE_FILE_NAME)), PROFILE);
}

// The forest the player agreed to erase stays in the other copy's folder: the new one
// starts with none of its progress all the same.
TEST_F(FolderOwner, StartingOverBesideARunningCopyStartsWithNoProgress) {
  writeText(file(SAVE_FILE_NAME), R"(return {["book"]={["tea"]={["best"]=40}},["brews"]=5,["items"]={},["ver"]=2})");
  OtherCopy first(file(SAVE_FILE_NAME));
  ASSERT_TRUE(first.owns);
  startUp();
  hasSave = readSaveTable().kind == VALUE_TABLE;
  ASSERT_TRUE(hasSave);
  gameState = "menu";
  activateMenuAction("new");
  activateMenuAction("new");
  ASSERT_EQ(gameState, "story");
  EXPECT_EQ(brewCount, 0);
  EXPECT_TRUE(recipeBook.empty());
}

TEST_F(FolderOwner, ADamagedFileInAnotherCopysFolderIsLeftAsItWas) {
  writeText(file(SAVE_FILE_NAME), "return {junk");
  OtherCopy first(file(SAVE_FILE_NAME));
  ASSERT_TRUE(first.owns);
  startUp();
  EXPECT_EQ(titleNotice, (std::vector<std::string>{"Your saved game could not be read. The file is left as it was.",
                                                    FOLDER_TAKEN_NOTICE}));
  EXPECT_EQ(readText(file(SAVE_FILE_NAME)), "return {junk");
  EXPECT_FALSE(fs::exists(dir / "gloomcap_save.dat.damaged"));
}

TEST_F(FolderOwner, TheFirstCopyKeepsTheFolderWhileItRunsAndItsLockGoesHoweverItEnds) {
  OtherCopy first(file(SAVE_FILE_NAME));
  ASSERT_TRUE(first.owns);
  {
    OtherCopy second(file(SAVE_FILE_NAME));
    EXPECT_FALSE(second.owns);
  }
  OtherCopy third(file(SAVE_FILE_NAME));
  EXPECT_FALSE(third.owns) << "the second copy's end let nothing go";
  third.end();
  // The lock belongs to the process: one that crashes leaves none behind.
  first.crash();
  startUp();
  EXPECT_TRUE(titleNotice.empty());
  ASSERT_TRUE(writeSaveText(SAVE));
  EXPECT_EQ(readText(file(SAVE_FILE_NAME)), SAVE);
}

// With the program's folder read-only, both copies write to the per-user folder, so that
// is the folder the first one holds.
TEST_F(FolderOwner, WithAReadOnlyProgramFolderThePerUserFolderIsTheOneHeld) {
  fs::path program = programFolderHolding(SAVE_FILE_NAME, SAVE);
  ReadOnlyFolder readOnly(program);
  if (!readOnly.refusesFiles()) GTEST_SKIP() << "this test's thread cannot give up root's pass over permissions";
  findPortableSaveFolder();
  ASSERT_FALSE(portableSaveFolder);
  fs::create_directories(userDir());
  OtherCopy first(userDir() / SAVE_FILE_NAME);
  ASSERT_TRUE(first.owns);
  startUp();
  EXPECT_EQ(titleNotice, std::vector<std::string>{FOLDER_TAKEN_NOTICE});
  EXPECT_EQ(readSaveText(), SAVE);
  EXPECT_FALSE(writeSaveText("return {second=true}"));
  EXPECT_FALSE(fs::exists(userDir() / SAVE_FILE_NAME));
  EXPECT_FALSE(fs::exists(program / LOCK_FILE_NAME)) << "no lock where nothing is written";
}
