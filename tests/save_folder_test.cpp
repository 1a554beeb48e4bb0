// Choosing the save folder, the atomic write, whole-file reads and the save text's
// fall-back from the portable folder to the per-user folder.
#include "app/save/save_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include "app/save/atomic_file.h"
#include "app/save/profile.h"
#include "tests/read_only_folder.h"
#include "tests/save_test_folder.h"
#include "world/state.h"

TEST(SaveFolderCandidate, ProgramFolderAppImageAndBundle) {
  struct Case {
    const char* programFolder;
    const char* appImage;
    const char* candidate;
  };
  const Case cases[] = {
      {"C:\\Games\\Vozozu\\", nullptr, "C:\\Games\\Vozozu"},
      {"/opt/larkspire/", nullptr, "/opt/larkspire"},
      {"/opt/larkspire//", nullptr, "/opt/larkspire/"},
      {"/opt/larkspire/", "/home/user/apps/Vozozu.AppImage", "/home/user/apps"},
      {"", "C:\\apps\\Vozozu.AppImage", "C:\\apps"},
      {"/opt/larkspire/", "Vozozu.AppImage", "Vozozu.AppImage"},
      {"/opt/larkspire/", "", ""},
      {"/Applications/Vozozu.app/Contents/MacOS/", nullptr, "/Applications"},
      {"/Applications/Vozozu.app", nullptr, "/Applications"},
      {"/Users/me/Vozozu.apps/bin/", nullptr, "/Users/me/Vozozu.apps/bin"},
      {"", nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(portableFolderCandidate(c.programFolder, c.appImage), c.candidate)
        << c.programFolder << " " << (c.appImage ? c.appImage : "(no APPIMAGE)");
  }
}

TEST(SaveFolderPaths, ParentFolderAndJoining) {
  EXPECT_EQ(parentFolder("/a/b/c.dat"), "/a/b");
  EXPECT_EQ(parentFolder("C:\\Games\\Vozozu/gloomcap_save.dat"), "C:\\Games\\Vozozu");
  EXPECT_EQ(parentFolder("C:\\Games\\x.dat"), "C:\\Games");
  EXPECT_EQ(parentFolder("plain"), "plain");

  portableSaveFolder = "C:\\Games\\Vozozu/gloomcap_save.dat";
  EXPECT_EQ(savePath(SAVE_FILE_NAME), "C:\\Games\\Vozozu/gloomcap_save.dat");
  EXPECT_EQ(savePath(PROFILE_FILE_NAME), "C:\\Games\\Vozozu/gloomcap_profile.dat");
}

TEST_F(SaveFolderTest, AppImageFolderBecomesPortableAndTheTestLeavesNoFile) {
  findPortableSaveFolder();
  ASSERT_TRUE(portableSaveFolder);
  EXPECT_EQ(*portableSaveFolder, (dir / "gloomcap_save.dat").string());
  EXPECT_TRUE(fs::is_empty(dir)) << "the probe is made and renamed there, then removed";
  EXPECT_EQ(savePath(PROFILE_FILE_NAME), (dir / "gloomcap_profile.dat").string());
}

// Copies started together each probe the folder under a name of their own: none finds
// its probe taken by another and takes a writable folder for a read-only one. Each copy is
// a process of its own, held at the start until all are made, then let go at once.
TEST_F(SaveFolderTest, ManyCopiesProbingOneFolderAtOnceAllFindItWritable) {
  constexpr int COPIES = 24;
  constexpr int ROUNDS = 10;
  int foundReadOnly = 0;
  for (int round = 0; round < ROUNDS; round++) {
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> copies;
    for (int i = 0; i < COPIES; i++) {
      pid_t copy = fork();
      ASSERT_GE(copy, 0);
      if (copy == 0) {
        close(start[1]);
        char ignored;
        (void)!read(start[0], &ignored, 1);
        findPortableSaveFolder();
        _exit(portableSaveFolder ? 0 : 1);
      }
      copies.push_back(copy);
    }
    close(start[0]);
    close(start[1]);
    for (pid_t copy : copies) {
      int status = 0;
      ASSERT_EQ(waitpid(copy, &status, 0), copy);
      ASSERT_TRUE(WIFEXITED(status));
      if (WEXITSTATUS(status) != 0) foundReadOnly++;
    }
  }
  EXPECT_EQ(foundReadOnly, 0) << "of " << COPIES * ROUNDS << " probes";
  EXPECT_TRUE(fs::is_empty(dir)) << "every probe is removed";
}

// The program's folder of a player who made it read-only after playing: its save can
// still be appended to, but no file can be made there, so no save could be written.
class ReadOnlyProgramFolder : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    fs::create_directories(program);
    setenv("APPIMAGE", (program / "Larkspire.AppImage").c_str(), 1);
  }
  // One start of the game, as far as the files go.
  static void start() {
    findPortableSaveFolder();
    settings = Settings{};
    loadProfile();
  }
  fs::path program = dir / "program";
};

TEST_F(ReadOnlyProgramFolder, ItsSavesAreReadThereOnceAndWrittenToTheUserFolder) {
  writeText(program / "gloomcap_save.dat", "return {first=true}");
  ReadOnlyFolder readOnly(program);
  if (!readOnly.refusesFiles()) GTEST_SKIP() << "this test's thread cannot give up root's pass over permissions";
  findPortableSaveFolder();
  EXPECT_FALSE(portableSaveFolder) << "a save that takes appending is no folder that takes files";
  EXPECT_EQ(savePath(SAVE_FILE_NAME), (userDir() / "gloomcap_save.dat").string());
  EXPECT_EQ(readSaveText(), "return {first=true}");
  ASSERT_TRUE(writeSaveText("return {second=true}"));
  EXPECT_EQ(readText(program / "gloomcap_save.dat"), "return {first=true}");
  EXPECT_EQ(readText(userDir() / "gloomcap_save.dat"), "return {second=true}");
  EXPECT_EQ(readSaveText(), "return {second=true}");
}

TEST_F(ReadOnlyProgramFolder, EachStartFindsWhatTheStartBeforeItWrote) {
  start();
  ASSERT_TRUE(portableSaveFolder);
  ASSERT_TRUE(writeSaveText("return {start=0}"));
  settings.name = "zero";
  saveProfile();
  {
    ReadOnlyFolder readOnly(program);
    if (!readOnly.refusesFiles()) GTEST_SKIP() << "this test's thread cannot give up root's pass over permissions";
    // Only the save changes: the profile is still the program folder's own.
    start();
    EXPECT_FALSE(portableSaveFolder);
    EXPECT_EQ(readSaveText(), "return {start=0}");
    EXPECT_EQ(settings.name, "zero");
    ASSERT_TRUE(writeSaveText("return {start=1}"));

    start();
    EXPECT_EQ(readSaveText(), "return {start=1}");
    EXPECT_EQ(settings.name, "zero");
    settings.name = "two";
    saveProfile();
    ASSERT_TRUE(writeSaveText("return {start=2}"));

    start();
    EXPECT_EQ(readSaveText(), "return {start=2}");
    EXPECT_EQ(settings.name, "two");
  }
  // The folder takes files again, but its copies are the older ones: the per-user copies
  // stay the ones read and written.
  start();
  EXPECT_TRUE(portableSaveFolder);
  EXPECT_EQ(readSaveText(), "return {start=2}");
  EXPECT_EQ(settings.name, "two");
  ASSERT_TRUE(writeSaveText("return {start=3}"));
  EXPECT_EQ(readText(userDir() / "gloomcap_save.dat"), "return {start=3}");
  EXPECT_EQ(readText(program / "gloomcap_save.dat"), "return {start=0}");
  EXPECT_NE(readText(program / "gloomcap_profile.dat").find(R"(["name"]="zero")"), std::string::npos);
}

TEST_F(SaveFolderTest, AnExistingSaveIsLeftExactlyAsItWas) {
  writeText(dir / "gloomcap_save.dat", "return {items={}}");
  findPortableSaveFolder();
  ASSERT_TRUE(portableSaveFolder);
  EXPECT_EQ(readText(dir / "gloomcap_save.dat"), "return {items={}}");
}

TEST_F(SaveFolderTest, UnwritableFolderFallsBackToTheUserFolder) {
  // Root ignores permission bits, so the folder is made unusable another way: the
  // AppImage's "folder" is a plain file, and nothing can be created inside it.
  writeText(dir / "blocked", "");
  setenv("APPIMAGE", (dir / "blocked" / "Larkspire.AppImage").c_str(), 1);
  findPortableSaveFolder();
  EXPECT_FALSE(portableSaveFolder);
  EXPECT_EQ(userSaveFolder(), userDir().string() + "/");
  EXPECT_EQ(savePath(SAVE_FILE_NAME), (userDir() / "gloomcap_save.dat").string());
  ASSERT_TRUE(writeSaveText("return {items={}}"));
  EXPECT_EQ(readText(userDir() / "gloomcap_save.dat"), "return {items={}}");
  EXPECT_EQ(readSaveText(), "return {items={}}");
}

// Set but empty is unset: the per-user folder lies under HOME, never at the root of the
// file system, also when the program's own folder takes no files.
TEST_F(SaveFolderTest, AnEmptyDataHomeMeansTheOneUnderHome) {
  writeText(dir / "blocked", "");
  setenv("APPIMAGE", (dir / "blocked" / "Larkspire.AppImage").c_str(), 1);
  setenv("XDG_DATA_HOME", "", 1);
  findPortableSaveFolder();
  EXPECT_FALSE(portableSaveFolder);
  fs::path underHome = dir / "home" / ".local" / "share" / "mossgate" / "larkspire";
  EXPECT_EQ(userSaveFolder(), underHome.string() + "/");
  ASSERT_TRUE(writeSaveText("return {}"));
  EXPECT_EQ(readText(underHome / "gloomcap_save.dat"), "return {}");
  // Left as it was: the audio and driver threads may read the environment meanwhile.
  ASSERT_NE(getenv("XDG_DATA_HOME"), nullptr);
  EXPECT_STREQ(getenv("XDG_DATA_HOME"), "");
}

TEST_F(SaveFolderTest, NoUserFolderMeansBareNamesInTheWorkingFolder) {
  writeText(dir / "blocked", "");
  setenv("XDG_DATA_HOME", (dir / "blocked" / "data").c_str(), 1);
  EXPECT_EQ(userSaveFolder(), "");
  EXPECT_EQ(savePath(PROFILE_FILE_NAME), "gloomcap_profile.dat");
  ASSERT_TRUE(writeSaveText("return {}"));
  EXPECT_EQ(readText(dir / "gloomcap_save.dat"), "return {}");
}

TEST_F(SaveFolderTest, AFailedPortableSaveMovesEveryLaterFileToTheUserFolder) {
  fs::create_directories(dir / "portable");
  setenv("APPIMAGE", (dir / "portable" / "Larkspire.AppImage").c_str(), 1);
  findPortableSaveFolder();
  ASSERT_TRUE(portableSaveFolder);
  ASSERT_TRUE(writeSaveText("return {first=true}"));
  EXPECT_EQ(readText(dir / "portable" / "gloomcap_save.dat"), "return {first=true}");

  // The portable folder goes away, as a removed stick or a disk gone read-only would.
  fs::rename(dir / "portable", dir / "portable-gone");
  writeText(dir / "portable", "");
  ASSERT_TRUE(writeSaveText("return {second=true}"));
  EXPECT_FALSE(portableSaveFolder);
  EXPECT_EQ(readText(userDir() / "gloomcap_save.dat"), "return {second=true}");
  EXPECT_EQ(savePath(PROFILE_FILE_NAME), (userDir() / "gloomcap_profile.dat").string());

  // Even with the folder back, the run stays with the per-user folder.
  fs::remove(dir / "portable");
  fs::rename(dir / "portable-gone", dir / "portable");
  ASSERT_TRUE(writeSaveText("return {third=true}"));
  EXPECT_EQ(readText(dir / "portable" / "gloomcap_save.dat"), "return {first=true}");
  EXPECT_EQ(readText(userDir() / "gloomcap_save.dat"), "return {third=true}");
}

TEST_F(SaveFolderTest, SaveTextFailsWhenBothFoldersFail) {
  findPortableSaveFolder();
  fs::create_directories(dir / "gloomcap_save.dat.tmp");
  fs::create_directories(userDir() / "gloomcap_save.dat.tmp");
  EXPECT_FALSE(writeSaveText("return {}"));
  EXPECT_FALSE(portableSaveFolder);
}

TEST_F(SaveFolderTest, DeletingTheSaveFile) {
  findPortableSaveFolder();
  deleteSaveFile();  // nothing there yet: ignored
  writeText(dir / "gloomcap_save.dat", "return {}");
  deleteSaveFile();
  EXPECT_FALSE(fs::exists(dir / "gloomcap_save.dat"));
  EXPECT_FALSE(readSaveText());
}

TEST_F(SaveFolderTest, AtomicWriteReplacesTheWholeFile) {
  fs::path target = dir / "file.dat";
  ASSERT_TRUE(writeFileAtomic(target, "a long first text"));
  ASSERT_TRUE(writeFileAtomic(target, "short"));
  EXPECT_EQ(readText(target), "short");
  EXPECT_FALSE(fs::exists(dir / "file.dat.tmp"));
  std::string zeros("a\0b\0", 4);
  ASSERT_TRUE(writeFileAtomic(target, zeros));
  EXPECT_EQ(readWholeFile(target), zeros);
}

TEST_F(SaveFolderTest, AtomicWriteFailuresLeaveTheTargetAlone) {
  // The rename fails over a folder: the temporary file goes, the folder stays.
  fs::create_directories(dir / "taken.dat" / "inside");
  EXPECT_FALSE(writeFileAtomic(dir / "taken.dat", "text"));
  EXPECT_FALSE(fs::exists(dir / "taken.dat.tmp"));
  EXPECT_TRUE(fs::is_directory(dir / "taken.dat" / "inside"));

  // The temporary write fails: the old file is untouched.
  writeText(dir / "old.dat", "old");
  fs::create_directories(dir / "old.dat.tmp");
  EXPECT_FALSE(writeFileAtomic(dir / "old.dat", "new"));
  EXPECT_EQ(readText(dir / "old.dat"), "old");

  EXPECT_FALSE(writeFileAtomic(dir / "no-such-folder" / "x.dat", "text"));
}

TEST_F(SaveFolderTest, WholeFileReads) {
  EXPECT_FALSE(readWholeFile(dir / "missing.dat"));
  writeText(dir / "empty.dat", "");
  std::optional<std::string> empty = readWholeFile(dir / "empty.dat");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, "");
  EXPECT_FALSE(readWholeFile(dir)) << "a folder is not a file";
}
