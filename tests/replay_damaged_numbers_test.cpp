// Numbers no real game makes, through the real program under the replay harness: a
// flower of a huge quality, a hero at nan from the save or a test poke, and a frame count
// beyond the int32 range. Each run must exit 0 (the sanitizer build stops at any memory
// fault or undefined conversion), and the save it leaves must hold finite numbers only.
#include "runtime/value/table_text.h"
#include "tests/finite_numbers.h"
#include "tests/replay_fixture.h"

namespace {

// The worked example of a small save, with entries replaced or added in front; a later
// key of the same name would be a second entry, so replaced keys are cut out first.
const std::string SMALL_SAVE_ENTRIES =
    R"(["bag"]={},["book"]={},["brews"]=0,["bushes"]={[1]={["bi"]=2,["k"]=0.25,["s"]=1.2,["v"]=4,["x"]=3000,)"
    R"(["y"]=2500}},["flags"]={},["lantern"]=false,["stats"]={},["tod"]={["day"]=1,["phase"]="day",["t"]=0},)"
    R"(["trees"]={[1]={["bi"]=1,["c"]=0.5,["s"]=0.9,["v"]=2,["x"]=100,["y"]=200}},["ver"]=2)";

std::string smallSave(const std::string& items, const std::string& hero) {
  return "return {" + SMALL_SAVE_ENTRIES + ",[\"items\"]=" + items + "," + hero + "}";
}

class DamagedNumbers : public ReplayRun {
 protected:
  fs::path saveFile() const { return dir / "saves" / "gloomcap_save.dat"; }
  void placeSave(const std::string& text) { std::ofstream(saveFile(), std::ios::binary) << text; }
  Value savedTable() const { return parseSaveText(read(saveFile())); }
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
  placeSave(smallSave(R"({[1]={["kind"]="tea",["q"]=2.378289598325507e+235,["x"]=4500,["y"]=3660}})",
                      R"(["px"]=4500,["py"]=3640)"));
  Outcome r = replay("size 800 600\nframes 4\n1 key return\n3 netdump after\n4 shot beside\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(out("after"), "state play"));
  EXPECT_TRUE(allNumbersFinite(savedTable()));
}

TEST_F(DamagedNumbers, AHeroPositionThatIsNoNumberStartsAtHome) {
  placeSave(smallSave("{}", R"(["px"]=nan,["py"]=inf)"));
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
