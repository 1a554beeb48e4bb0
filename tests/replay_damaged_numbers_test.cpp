// Numbers and values no real game makes, through the real program under the replay
// harness: a flower of a huge quality, a hero at nan from the save or a test poke, a frame
// count beyond the int32 range, coffees of an endless quality, profile settings beyond
// their sliders, and picks and a day the rules could not have made. Each run must exit 0
// (the sanitizer build stops at any memory fault or undefined conversion), and the files
// it leaves must hold finite numbers only, each in its range.
#include <map>

#include "runtime/value/table_text.h"
#include "tests/finite_numbers.h"
#include "tests/replay_fixture.h"

namespace {

// The worked example of a small save, entry by entry: the hero at its start, no items.
const std::map<std::string, std::string> SMALL_SAVE = {
    {"bag", "{}"},
    {"book", "{}"},
    {"brews", "0"},
    {"bushes", R"({[1]={["bi"]=2,["k"]=0.25,["s"]=1.2,["v"]=4,["x"]=3000,["y"]=2500}})"},
    {"flags", "{}"},
    {"items", "{}"},
    {"lantern", "false"},
    {"px", "4500"},
    {"py", "3640"},
    {"stats", "{}"},
    {"tod", R"({["day"]=1,["phase"]="day",["t"]=0})"},
    {"trees", R"({[1]={["bi"]=1,["c"]=0.5,["s"]=0.9,["v"]=2,["x"]=100,["y"]=200}})"},
    {"ver", "2"},
};

// The small save with the given entries in place of its own.
std::string smallSave(const std::map<std::string, std::string>& changed) {
  std::map<std::string, std::string> entries = changed;
  entries.insert(SMALL_SAVE.begin(), SMALL_SAVE.end());
  std::string text;
  for (const auto& [key, entry] : entries) text += (text.empty() ? "" : ",") + ("[\"" + key + "\"]=") + entry;
  return "return {" + text + "}";
}

class DamagedNumbers : public ReplayRun {
 protected:
  fs::path saveFile() const { return dir / "saves" / "gloomcap_save.dat"; }
  fs::path profileFile() const { return dir / "saves" / "gloomcap_profile.dat"; }
  void placeSave(const std::string& text) { std::ofstream(saveFile(), std::ios::binary) << text; }
  void placeProfile(const std::string& text) { std::ofstream(profileFile(), std::ios::binary) << text; }
  Value savedTable() const { return parseSaveText(read(saveFile())); }
  Value savedProfile() const { return parseSaveText(read(profileFile())); }
  std::string out(const std::string& name) const { return read(dir / "out" / (name + ".txt")); }
};

}  // namespace

TEST_F(DamagedNumbers, AFlowerOfHugeQualityGoesIntoTheBackpackWithItsName) {
  Outcome r = replay(
      "size 800 600\nframes 8\n2 key return\n3 key escape\n"
      "5 poke_bag tea 2.378289598325507e+235\n7 netdump after\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string after = out("after");
  EXPECT_TRUE(hasLine(after, "bag tea 2.3782895983255e+235")) << after;
  // The quality leaves 2 when divided by 3: the red flower.
  EXPECT_TRUE(hasLine(after, "msg Picked up: Red flower (quality 2.3782895983255e+235)")) << after;
  Value saved = savedTable();
  ASSERT_EQ(saved.getFieldC("bag").len(), 1);
  EXPECT_EQ(numberToText(saved.getFieldC("bag").getIndex(1).getFieldC("q").number), "2.3782895983255e+235");
  EXPECT_TRUE(allNumbersFinite(saved));
}

TEST_F(DamagedNumbers, AFlowerOfHugeQualityBesideTheHeroIsLabelledOnContinue) {
  placeSave(smallSave({{"items", R"({[1]={["kind"]="tea",["q"]=2.378289598325507e+235,["x"]=4500,["y"]=3660}})"}}));
  Outcome r = replay("size 800 600\nframes 4\n1 key return\n3 netdump after\n4 shot beside\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(out("after"), "state play"));
  EXPECT_TRUE(allNumbersFinite(savedTable()));
}

TEST_F(DamagedNumbers, AHeroPositionThatIsNoNumberStartsAtHome) {
  placeSave(smallSave({{"px", "nan"}, {"py", "inf"}}));
  Outcome r = replay("size 800 600\nframes 4\n1 key return\n3 dump after\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(linesStartingWith(out("after"), "p ").at(0).rfind("p 4500 3640 ", 0), 0u) << out("after");
  Value saved = savedTable();
  EXPECT_EQ(saved.getFieldC("px").number, 4500);
  EXPECT_EQ(saved.getFieldC("py").number, 3640);
  EXPECT_TRUE(allNumbersFinite(saved));
}

TEST_F(DamagedNumbers, AHeroPokedToNanIsDrawnAndHomeAgainAtTheNextStart) {
  // The poke writes the hero's place as it is told; the drawing must cope, and the nan
  // the shutdown saves must not come back.
  Outcome poked = replay("size 800 600\nframes 8\n2 key return\n3 key escape\n5 poke_player 0 nan\n7 shot poked\n");
  ASSERT_EQ(poked.exitCode, 0) << poked.errors;
  EXPECT_TRUE(std::isnan(savedTable().getFieldC("py").number));
  Outcome next = replay("size 800 600\nframes 4\n1 key return\n3 dump after\n");
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(linesStartingWith(out("after"), "p ").at(0).rfind("p 0 3640 ", 0), 0u) << out("after");
  EXPECT_TRUE(allNumbersFinite(savedTable()));
}

TEST_F(DamagedNumbers, AFrameCountBelowTheInt32RangeRunsNothing) {
  // Read the way atoi reads, this count once wrapped round to a replay that never ended.
  Outcome r = replay("frames -2147483649\n1 key return\n1 dump first\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(fs::exists(dir / "out" / "audio.txt"));
  EXPECT_FALSE(fs::exists(dir / "out" / "first.txt"));
  EXPECT_EQ(read(saveFile()), "return {fresh=true}");
}

TEST_F(DamagedNumbers, CoffeesOfEndlessQualityBrewAHundredAndTheBitsSurviveTheNextStart) {
  // Three of 1e308 once brewed an endless quality: the profile was written with endless
  // bits, and the next start dropped them, and the 500 the player had with them.
  placeSave(smallSave({{"bag", R"({{["kind"]="coffee",["q"]=1e308},{["kind"]="coffee",["q"]=1e308},)"
                                R"({["kind"]="coffee",["q"]=1e308}})"},
                       {"py", "3560"}}));
  placeProfile("return {shop={bits=500}}");
  // "Continue", then the action key at the brew station.
  Outcome brewed = replay("size 800 600\nframes 30\n1 key return\n3 key e\n4 netdump brewed\n30 dump end\n");
  ASSERT_EQ(brewed.exitCode, 0) << brewed.errors;
  std::string after = out("brewed");
  EXPECT_TRUE(hasLine(after, "state result")) << after;
  EXPECT_TRUE(hasLine(after, "bag 0")) << after;
  Value save = savedTable();
  EXPECT_TRUE(allNumbersFinite(save));
  EXPECT_EQ(save.getFieldC("book").getFieldC("coffee").getFieldC("best").number, 100);
  EXPECT_EQ(save.getFieldC("brews").number, 1);
  Value profile = savedProfile();
  EXPECT_TRUE(allNumbersFinite(profile));
  EXPECT_EQ(profile.getFieldC("shop").getFieldC("bits").number, 600);

  // The next start buys the cap, 100 bits, in the clothes shop: row 4 of the title with a
  // save, the cap its first row.
  Outcome next = replay("size 800 600\nframes 30\n1 key down\n1 key down\n1 key down\n1 key return\n2 key return\n");
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  Value shop = savedProfile().getFieldC("shop");
  EXPECT_EQ(shop.getFieldC("bits").number, 500);
  EXPECT_EQ(shop.getFieldC("own").getFieldC("cap").kind, VALUE_BOOLEAN);
}

TEST_F(DamagedNumbers, VolumesAndDarknessBeyondTheirSlidersAreReadAtTheirEnds) {
  // Master 5 drew its fill off the panel, effects -1 played every sound inverted, and a
  // darkness of 1e308 read "inf%". The settings are row 6 of a title without a save; the
  // weather switch, their row 5, makes the profile one to write back.
  placeProfile("return {settings={master=5,sfx=-1,amb=0.7,dark=1e308}}");
  std::string script = "size 800 600\nframes 30\n";
  for (int i = 0; i < 5; i++) script += "1 key down\n";
  script += "1 key return\n";
  for (int i = 0; i < 4; i++) script += "2 key down\n";
  script += "2 key return\n3 netdump settings\n30 shot settings\n";
  Outcome r = replay(script);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(out("settings"), "state settings"));
  Value settings = savedProfile().getFieldC("settings");
  EXPECT_TRUE(allNumbersFinite(settings));
  EXPECT_EQ(settings.getFieldC("weather").boolean, false) << "the switch was flipped";
  EXPECT_EQ(settings.getFieldC("master").number, 1);
  EXPECT_EQ(settings.getFieldC("sfx").number, 0);
  EXPECT_EQ(settings.getFieldC("amb").number, 0.7);
  EXPECT_EQ(settings.getFieldC("dark").number, 1);
  // Each fill ends on its track, which ends at x 670: beyond it lies the dark panel.
  Picture shot = readPpm(read(dir / "out" / "settings.ppm"));
  ASSERT_GT(shot.width, 0);
  for (int row = 1; row <= 4; row++) {
    std::array<int, 3> beyond = designPixel(shot, 676, 112 + 36 * (row - 1) + 16);
    EXPECT_FALSE(beyond[0] > 200 && beyond[1] > 170 && beyond[2] < 120) << "row " << row;
  }
}

TEST_F(DamagedNumbers, PicksAndADayTheRulesCouldNotHaveMadeAreSettledOnLoad) {
  // A berry among the picks, a seventh pick, two second picks, and the night of day -1;
  // the hero sleeps in the tent and wakes on the day after the first.
  placeSave(smallSave(
      {{"bag", R"({{["kind"]="berry",["q"]=50,["sel"]=1},{["kind"]="coffee",["q"]=40,["sel"]=1},)"
               R"({["kind"]="coffee",["q"]=41,["sel"]=7},{["kind"]="coffee",["q"]=42,["sel"]=2},)"
               R"({["kind"]="coffee",["q"]=43,["sel"]=2}})"},
       {"tod", R"({["day"]=-1,["phase"]="night",["t"]=10})"},
       {"px", "4600"},
       {"py", "3660"}}));
  Outcome r = replay("size 800 600\nframes 200\n1 key return\n2 dump loaded\n3 key e\n200 netdump end\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(out("end"), "state play"));
  Value save = savedTable();
  EXPECT_TRUE(allNumbersFinite(save));
  std::vector<double> picks;
  const Value& bag = save.getFieldC("bag");
  for (int i = 1; i <= bag.len(); i++) picks.push_back(bag.getIndex(i).getFieldC("sel").number);
  EXPECT_EQ(picks, (std::vector<double>{0, 1, 0, 2, 0}));
  EXPECT_EQ(save.getFieldC("tod").getFieldC("day").number, 2);
  EXPECT_EQ(save.getFieldC("tod").getFieldC("phase").string, "day");
}

TEST_F(DamagedNumbers, AClockBeforeItsDayNightsBelowZeroAndAFarItemComeBackInRangeAndMoving) {
  // Seconds of -1e308 never moved the clock again, -1e308 nights kept the five-night sleep
  // out of reach, an item at 1e30 was written back off the map, and a recipe no brew makes
  // came back with every save.
  placeSave(smallSave({{"tod", R"({["day"]=3,["phase"]="day",["t"]=-1e308})"},
                       {"stats", R"({["nights"]=-1e308,["hidden"]=-1e308})"},
                       {"items", R"({{["kind"]="coffee",["q"]=50,["x"]=1e30,["y"]=3000}})"},
                       {"book", R"({["lava"]={["best"]=100},["tea"]={["best"]=40}})"}}));
  Outcome r = replay("size 800 600\nframes 120\n1 key return\n120 netdump end\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(out("end"), "state play")) << out("end");
  Value save = savedTable();
  EXPECT_TRUE(allNumbersFinite(save));
  const Value& tod = save.getFieldC("tod");
  EXPECT_EQ(tod.getFieldC("phase").string, "day");
  EXPECT_GT(tod.getFieldC("t").number, 1) << "two seconds of frames went by";
  EXPECT_LT(tod.getFieldC("t").number, 3);
  EXPECT_EQ(tod.getFieldC("day").number, 3);
  EXPECT_EQ(save.getFieldC("stats").getFieldC("nights").number, 0);
  EXPECT_EQ(save.getFieldC("stats").getFieldC("hidden").number, 0);
  ASSERT_EQ(save.getFieldC("items").len(), 1);
  EXPECT_EQ(save.getFieldC("items").getIndex(1).getFieldC("x").number, 9000);
  EXPECT_EQ(valueToText(save.getFieldC("book")), R"({["tea"]={["best"]=40}})");
}
