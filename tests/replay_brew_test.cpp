// The core loop through the real program: picking an item up with the action key, three
// ingredients brewed at the station, and a full backpack refusing.
#include <sstream>
#include <vector>

#include "runtime/value/table_text.h"
#include "tests/replay_fixture.h"
#include "world/record_tables.h"

namespace {

class CoreLoop : public ReplayRun {};

// The kind and quality text of the first item line of a world dump.
std::pair<std::string, std::string> firstItem(const std::string& dump) {
  std::istringstream in(dump.substr(dump.find('\n') + 1));
  std::string kind, x, y, q;
  in >> kind >> x >> y >> q;
  return {kind, q};
}

// New game from the title at frame 2, skipping the intro story; the hero stands at home
// from frame 3.
const char* NEW_GAME = "size 320 240\nseed 5\n2 key return\n2 key escape\n";

}  // namespace

TEST_F(CoreLoop, TheActionKeyPicksUpTheItemInReach) {
  Outcome r = replay(std::string(NEW_GAME) +
                     "frames 8\n"
                     "4 dump before\n4 poke_item 1\n"
                     "5 key e\n"
                     "6 netdump after\n6 dump world\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string before = read(dir / "out" / "before.txt");
  auto [kind, q] = firstItem(before);
  ASSERT_FALSE(kind.empty());
  std::string after = read(dir / "out" / "after.txt");
  EXPECT_TRUE(hasLine(after, "bag 1"));
  EXPECT_TRUE(hasLine(after, "bag " + kind + " " + q));
  // The first ingredient becomes a brew pick, so nothing about the backpack is added.
  auto msg = linesStartingWith(after, "msg ");
  ASSERT_EQ(msg.size(), 1u);
  EXPECT_EQ(msg[0].rfind("msg Picked up: ", 0), 0u) << msg[0];
  std::string ending = " (quality " + q + ")";
  ASSERT_GT(msg[0].size(), ending.size());
  EXPECT_EQ(msg[0].substr(msg[0].size() - ending.size()), ending) << msg[0];
  // The item left the world.
  std::string world = read(dir / "out" / "world.txt");
  EXPECT_LT(linesStartingWith(world, kind + " ").size(), linesStartingWith(before, kind + " ").size());
}

TEST_F(CoreLoop, ThreeIngredientsBrewAtTheStation) {
  Outcome r = replay(std::string(NEW_GAME) +
                     "frames 40\n"
                     "4 poke_bag coffee 85\n4 poke_bag coffee 86\n4 poke_bag coffee 86\n"
                     "5 netdump packed\n5 dump start\n"
                     "6 hold w\n26 release w\n"
                     "27 key e\n"
                     "28 netdump brewed\n28 dump end\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string packed = read(dir / "out" / "packed.txt");
  EXPECT_TRUE(hasLine(packed, "bag 3"));
  EXPECT_TRUE(hasLine(packed, "msg Picked up: Coffee bean (quality 86)"));

  std::string brewed = read(dir / "out" / "brewed.txt");
  EXPECT_TRUE(hasLine(brewed, "state result"));
  EXPECT_TRUE(hasLine(brewed, "bag 0"));
  // The three ingredients grew back in the world.
  auto itemsBefore = linesStartingWith(packed, "items ");
  auto itemsAfter = linesStartingWith(brewed, "items ");
  ASSERT_EQ(itemsBefore.size(), 1u);
  ASSERT_EQ(itemsAfter.size(), 1u);
  EXPECT_EQ(std::stoi(itemsAfter[0].substr(6)), std::stoi(itemsBefore[0].substr(6)) + 3);

  // (85 + 86 + 86) / 3 = 85.67 rounds to 86: grade 2, 86 coffee bits.
  Value save = parseSaveText(read(dir / "saves" / "gloomcap_save.dat"));
  auto book = bookFromValue(save.getFieldC("book"));
  ASSERT_EQ(book.size(), 1u);
  const RecipeEntry& coffee = book["coffee"];
  EXPECT_EQ(coffee.best, 86);
  ASSERT_EQ(coffee.grades.size(), 1u);
  EXPECT_EQ(coffee.grades.begin()->first, 2);
  EXPECT_EQ(coffee.grades.begin()->second.n, 1);
  EXPECT_EQ(coffee.grades.begin()->second.best, 86);
  Value profile = parseSaveText(read(dir / "saves" / "gloomcap_profile.dat"));
  EXPECT_EQ(profile.getFieldC("shop").getFieldC("bits").number, 86);
}

TEST_F(CoreLoop, AFullBackpackRefusesAndLosesNothing) {
  std::string script = std::string(NEW_GAME) + "frames 8\n";
  for (int i = 1; i <= 9; i++) script += "4 poke_bag matcha " + std::to_string(10 * i) + "\n";
  script += "4 dump before\n4 poke_item 1\n5 key e\n6 netdump after\n6 dump world\n";
  Outcome r = replay(script);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string after = read(dir / "out" / "after.txt");
  EXPECT_TRUE(hasLine(after, "msg Your backpack is full (9/9)! Press I to drop something."));
  EXPECT_TRUE(hasLine(after, "bag 9"));
  for (int i = 1; i <= 9; i++) EXPECT_TRUE(hasLine(after, "bag matcha " + std::to_string(10 * i)));
  std::string before = read(dir / "out" / "before.txt");
  std::string world = read(dir / "out" / "world.txt");
  EXPECT_EQ(before.substr(0, before.find("\np ")), world.substr(0, world.find("\np ")));
}
