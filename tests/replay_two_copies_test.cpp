// Two copies of the real game started from one folder, as a player trying co-op on one
// computer starts them: the first plays, changes a setting and pauses (which saves), then
// stays paused; the second, started while the first runs, continues the first one's world,
// walks, pauses, changes a setting and quits. The files hold the first copy's progress
// throughout, the per-user folder gets nothing, and the second copy's title says that
// nothing it does is saved.
#include <cstdlib>

#include "app/save/folder_owner.h"
#include "runtime/value/table_text.h"
#include "tests/replay_fixture.h"

namespace {

// Into Settings from a title without a save, master volume down a step, back, Play, past
// the story, a walk to the right and a pause; then paused until the end. The test stops it
// there while the second copy runs whole, so it holds its files however slow that one is.
const std::string FIRST =
    "size 640 480\nseed 5\nrealtime\nframes 300\n1 netdump first_title\n"
    "2 key up\n2 key up\n2 key return\n3 key left\n4 key escape\n"
    "5 key return\n6 key escape\n7 hold d\n60 release d\n61 key escape\n62 dump first_paused\n";

// Continue the saved world, a walk to the left, a pause, master volume up a step in the
// pause's Settings, back, and quit when the frames are done.
const std::string SECOND =
    "size 640 480\nseed 6\nframes 60\n1 netdump second_title\n"
    "2 key return\n3 hold a\n40 release a\n41 dump second_walked\n42 key escape\n"
    "43 key down\n43 key down\n43 key down\n44 key return\n45 key right\n46 key escape\n";

class TwoCopies : public ReplayRun {
 protected:
  fs::path saves() const { return dir / "saves"; }

  // The hero's x in a world dump's "p" line.
  double heroX(const std::string& dump) {
    std::vector<std::string> lines = linesStartingWith(dump, "p ");
    if (lines.empty()) return -1;
    return std::atof(lines[0].substr(2).c_str());
  }
  double savedNumber(const std::string& key) { return parseSaveText(read(saves() / "gloomcap_save.dat")).getField(key).number; }
  double masterVolume() {
    return parseSaveText(read(saves() / "gloomcap_profile.dat")).getFieldC("settings").getFieldC("master").number;
  }
};

}  // namespace

TEST_F(TwoCopies, TheSecondCopyOnOneFolderOverwritesNothingAndItsTitleSaysSo) {
  std::ofstream(dir / "first.txt") << FIRST;
  std::ofstream(dir / "second.txt") << SECOND;
  // The shell that starts the second copy is not in the test's folder: every path is whole.
  auto in = [this](const std::string& name) { return "'" + (dir / name).string() + "'"; };
  const std::string second = "APPIMAGE='" + (saves() / "game").string() + "' REPLAY_OUT=" + in("out") +
                             " ASAN_OPTIONS=detect_leaks=0 '" + LARKSPIRE_BINARY + "' --replay " + in("second.txt") +
                             " 2>" + in("second-errors.txt") + "; echo $? >" + in("second-exit.txt");
  auto copyFiles = [&](const std::string& when) {
    return "cp " + in("saves/gloomcap_save.dat") + " " + in("save-" + when) + "; cp " +
           in("saves/gloomcap_profile.dat") + " " + in("profile-" + when) + "; ";
  };
  // Once the first copy has paused, it is stopped, the files are copied as they stand,
  // the second copy runs, the files are copied again, and the first goes on to its end.
  // Waiting is bounded: a minute for the pause.
  Outcome first = run("--replay first.txt", "",
                      "for i in $(seq 6000); do [ -f " + in("out/first_paused.txt") +
                          " ] && break; sleep 0.01; done; kill -STOP $pid; " + copyFiles("before") + second + "; " +
                          copyFiles("after") + "kill -0 $pid 2>/dev/null && touch " + in("first-ran-throughout") +
                          "; kill -CONT $pid; wait $pid");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(read(dir / "second-exit.txt"), "0\n") << read(dir / "second-errors.txt");
  ASSERT_TRUE(fs::exists(dir / "first-ran-throughout")) << "the first copy ended before the second started";

  EXPECT_TRUE(linesStartingWith(read(dir / "out" / "first_title.txt"), "title ").empty());
  EXPECT_TRUE(hasLine(read(dir / "out" / "second_title.txt"), std::string("title ") + FOLDER_TAKEN_NOTICE));

  // The second copy did play: it loaded the first one's world and walked left in it.
  double firstX = heroX(read(dir / "out" / "first_paused.txt"));
  double secondX = heroX(read(dir / "out" / "second_walked.txt"));
  ASSERT_GT(firstX, 0);
  EXPECT_LT(secondX, firstX - 100);

  ASSERT_NE(read(dir / "save-before").find(R"(["items"]=)"), std::string::npos);
  // Compared whole but reported short: a save is some hundred kilobytes of table text.
  EXPECT_TRUE(read(dir / "save-after") == read(dir / "save-before")) << "the second copy wrote the save";
  EXPECT_TRUE(read(dir / "profile-after") == read(dir / "profile-before")) << "the second copy wrote the profile";
  EXPECT_EQ(savedNumber("px"), firstX);
  EXPECT_EQ(masterVolume(), 0.7);
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(dataHome, nullptr);
  EXPECT_FALSE(fs::exists(fs::path(dataHome) / "mossgate" / "larkspire" / "gloomcap_save.dat"));
  EXPECT_FALSE(fs::exists(fs::path(dataHome) / "mossgate" / "larkspire" / "gloomcap_profile.dat"));
}
