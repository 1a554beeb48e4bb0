// A new player's first game is a friend's forest: a copy of the game with only the fresh
// marker in its save folder (coop_player) joins a scripted host (coop_peer), looks round
// the camp, gets three coffees handed over, brews them at the station and leaves. What it
// played for is in its save, and the real program started alone on that folder afterwards
// makes a forest of its own that goes on from it. Before, the guest's file stayed the
// fresh marker and all of it was gone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "runtime/value/table_text.h"
#include "runtime/value/value.h"
#include "tests/network/peer_process.h"
#include "tests/save_test_folder.h"

namespace {

const std::string WELCOME =
    R"({["host"]="Hazel",["items"]={},["t"]="welcome",["tod"]={["day"]=1,["phase"]="day",["t"]=10},["you"]=1})";
const std::string GOT_COFFEE = R"({["it"]={["kind"]="coffee",["q"]=80,["x"]=4500,["y"]=3600},["t"]="got"})";

class GuestProgress : public SaveFolderTest {
 protected:
  fs::path guestFolder() const { return dir / "guest"; }
  Value guestSave() const { return parseSaveText(readText(guestFolder() / "gloomcap_save.dat")); }

  // The whole game, alone, on the guest's folder: Play from the title, past the intro.
  int playAloneAfterwards() {
    fs::create_directories(dir / "out");
    std::ofstream(dir / "alone.txt") << "size 800 600\nframes 10\n2 key return\n3 key escape\n";
    PeerProcess game({"env", "APPIMAGE=" + (guestFolder() / "Larkspire.AppImage").string(),
                      "REPLAY_OUT=" + (dir / "out").string(), "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy",
                      "ASAN_OPTIONS=detect_leaks=0", LARKSPIRE_BINARY, "--replay", (dir / "alone.txt").string()});
    return game.finish();
  }
};

// The progress of the first brew of coffee 80 and the camp's area, whatever else it holds.
void expectFirstBrewAndCamp(const Value& save, const std::string& when) {
  EXPECT_EQ(save.getFieldC("brews").number, 1) << when;
  EXPECT_EQ(save.getFieldC("book").getFieldC("coffee").getFieldC("best").number, 80) << when;
  EXPECT_TRUE(save.getFieldC("stats").getFieldC("visited").getIndex(1).boolean) << when;
}

}  // namespace

TEST_F(GuestProgress, AFirstGameAsAGuestIsKeptAndASoloStartGoesOnFromIt) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "the solo start needs an X display (run under xvfb-run)";
  fs::create_directories(guestFolder());
  writeText(guestFolder() / "gloomcap_save.dat", "return {fresh=true}");
  fs::create_directories(dir / "host");
  PeerProcess host({COOP_PEER_BINARY, (dir / "host" / "Larkspire.AppImage").string()});
  {
    PeerProcess guest({COOP_PLAYER_BINARY, guestFolder().string(), "Fern"});
    ASSERT_EQ(host.ask("listen"), "listening");
    ASSERT_EQ(guest.ask("join 127.0.0.1"), "ok");
    ASSERT_EQ(host.ask("welcome " + WELCOME), "sent");
    ASSERT_EQ(guest.ask("until 10 role guest"), "ok");
    // The area check, twice a second, counts the camp's area as visited.
    ASSERT_EQ(guest.ask("wait 1"), "ok");
    for (int i = 0; i < 3; i++) ASSERT_EQ(host.ask("send 0 " + GOT_COFFEE), "sent");
    ASSERT_EQ(guest.ask("until 10 bag 3"), "ok");
    // Up at the brew station, in front of the camp.
    ASSERT_EQ(guest.ask("poke_player 4500 3560"), "ok");
    ASSERT_EQ(guest.ask("key e"), "ok");
    ASSERT_EQ(guest.ask("until 5 state result"), "ok");
    ASSERT_EQ(guest.ask("leave"), "ok");
    EXPECT_EQ(guest.finish(), 0);
  }
  Value kept = guestSave();
  ASSERT_EQ(kept.kind, VALUE_TABLE) << readText(guestFolder() / "gloomcap_save.dat");
  expectFirstBrewAndCamp(kept, "after leaving");
  EXPECT_EQ(kept.getFieldC("items").kind, VALUE_NIL) << "the host's forest is not the guest's";

  ASSERT_EQ(playAloneAfterwards(), 0);
  Value own = guestSave();
  ASSERT_EQ(own.getFieldC("items").kind, VALUE_TABLE) << "a forest of its own";
  EXPECT_GT(own.getFieldC("items").len(), 0);
  expectFirstBrewAndCamp(own, "in the forest of its own");
}
