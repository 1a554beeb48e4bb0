// The living forest through the real program: the secret blue flower coming and going
// with the night, rain slowing the hero, the weather seen and drawn, and berries picked
// from a bush and eaten from the backpack.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/value/table_text.h"
#include "runtime/value/value.h"
#include "tests/replay_fixture.h"
#include "world/record_tables.h"

namespace {

class LivingForest : public ReplayRun {
 protected:
  // A second run starts from the title without a save, as the first did.
  Outcome replayAfresh(const std::string& script) {
    // Only the saves folder is cleared, not the out folder. A caller that compares two runs of one
    // script must read the first run's files before calling this, because the second run writes
    // the same names.
    fs::remove_all(dir / "saves");
    fs::create_directories(dir / "saves");
    return replay(script);
  }
};

// New game from the title at frame 2, skipping the intro story; play runs from frame 3.
const char* NEW_GAME = "size 320 240\nseed 11\n2 key return\n2 key escape\n";

// The fields stand in the order of an item line, so the extraction in itemsOf must change together
// with them.
struct DumpItem {
  std::string kind;
  double x = 0, y = 0, q = 0;
  int hidden = 0;
};

struct DumpBush {
  double x = 0, y = 0, s = 0;
  int v = 0;
};

// The item lines of a world dump: every line after the header up to the first bush.
std::vector<DumpItem> itemsOf(const std::string& dump) {
  std::vector<DumpItem> items;
  std::istringstream in(dump);
  std::string line;
  // The header has to be dropped here, or it would be read as the first item and every count would
  // be one too high.
  std::getline(in, line);
  // The tree and hero prefixes end the loop as well, so a dump without bushes does not turn later
  // lines into items.
  while (std::getline(in, line) && line.rfind("b ", 0) != 0 && line.rfind("t ", 0) != 0 && line.rfind("p ", 0) != 0) {
    std::istringstream fields(line);
    DumpItem item;
    fields >> item.kind >> item.x >> item.y >> item.q >> item.hidden;
    items.push_back(item);
  }
  return items;
}

std::vector<DumpBush> bushesOf(const std::string& dump) {
  std::vector<DumpBush> bushes;
  for (const std::string& line : linesStartingWith(dump, "b ")) {
    // The two characters of the "b " prefix are skipped, which leaves only the numbers for the
    // stream.
    std::istringstream fields(line.substr(2));
    DumpBush b;
    fields >> b.x >> b.y >> b.s >> b.v;
    bushes.push_back(b);
  }
  return bushes;
}

// The hero line's numbers: x, y, stamina, time of day, clock.
std::vector<std::string> heroFields(const std::string& dump) {
  auto lines = linesStartingWith(dump, "p ");
  std::vector<std::string> fields;
  // Without a hero line the result is empty, so callers assert a size of 5 before they index. The
  // fields stay text, which lets a position be compared exactly as the dump wrote it.
  if (lines.empty()) return fields;
  std::istringstream in(lines[0].substr(2));
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); }

}  // namespace

TEST_F(LivingForest, TheBlueFlowerHidesInAFarBushAtNightAndIsSavedThere) {
  // Steps of one frame run in the order written: the dump at frame 4 still shows the day, and the
  // poke after it brings the night. The two lists should therefore differ by the flower alone.
  Outcome r = replay(std::string(NEW_GAME) +
                     "frames 6\n"
                     "4 dump day\n4 poke_tod night 0\n"
                     "6 dump night\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  auto day = itemsOf(read(dir / "out" / "day.txt"));
  std::string nightDump = read(dir / "out" / "night.txt");
  auto night = itemsOf(nightDump);
  ASSERT_EQ(night.size(), day.size() + 1);
  // A new item is appended, so the flower is the last one. The size check above also guarantees
  // that the list is not empty.
  const DumpItem& flower = night.back();
  EXPECT_EQ(flower.kind, "tea");
  EXPECT_EQ(flower.q, 100);
  EXPECT_EQ(flower.hidden, 1);
  bool inAFarBush = false;
  for (const DumpBush& b : bushesOf(nightDump)) {
    // The flower lies 8 units below the bush's own point: a bush at (1000, 2000) would hide it at
    // (1000, 2008). The bush must also be more than 900 units from (4500, 3500).
    if (b.x == flower.x && b.y == flower.y - 8 && distance(b.x, b.y, 4500, 3500) > 900) inAFarBush = true;
  }
  EXPECT_TRUE(inAFarBush) << flower.x << " " << flower.y;

  // No step of the script asks for a save. The file is what the run itself left behind, and it
  // must already hold the flower.
  std::string saveText = read(dir / "saves" / "gloomcap_save.dat");
  EXPECT_NE(saveText.find(R"(["blue"]=true)"), std::string::npos);
  Value items = parseSaveText(saveText).getFieldC("items");
  ASSERT_EQ(items.len(), int(night.size()));
  // Table indices start at 1, so the index equal to the length is the last item, the same one as
  // night.back().
  auto saved = itemFromValue(items.getIndex(items.len()));
  EXPECT_TRUE(saved->blue && saved->hidden);
  EXPECT_EQ(saved->x, flower.x);
  EXPECT_EQ(saved->y, flower.y);
}

TEST_F(LivingForest, TheBlueFlowerFadesByDayAndOnceFoundNeverReturns) {
  // Two nights are needed. The first flower fades unfound at frame 6, the second is picked up with
  // e at frame 9, and the night poked at frame 11 must bring none.
  Outcome r = replay(std::string(NEW_GAME) +
                     "frames 14\n"
                     "4 dump day\n4 poke_tod night 0\n"
                     "6 dump night\n6 poke_tod day 0\n"
                     "7 dump dawn\n7 poke_tod night 0\n"
                     "9 poke_blue\n9 key e\n"
                     "10 netdump found\n10 dump taken\n10 poke_tod day 0\n"
                     "11 poke_tod night 0\n"
                     "13 dump nextnight\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  auto day = itemsOf(read(dir / "out" / "day.txt"));
  auto night = itemsOf(read(dir / "out" / "night.txt"));
  ASSERT_EQ(night.size(), day.size() + 1);
  auto dawn = itemsOf(read(dir / "out" / "dawn.txt"));
  ASSERT_EQ(dawn.size(), day.size());
  // Equal counts alone would also pass if the dawn had removed some other item, so the positions
  // are compared one by one.
  for (size_t i = 0; i < dawn.size(); i++) EXPECT_EQ(dawn[i].x, day[i].x) << i;

  std::string found = read(dir / "out" / "found.txt");
  EXPECT_TRUE(hasLine(found, "msg You found the SECRET BLUE FLOWER! It glows softly in your hands.  Quality 100"));
  EXPECT_TRUE(hasLine(found, "bag tea 100"));
  // The night lists have one item more than the day's, so the day's count here means that the
  // flower left the ground when it went into the bag.
  EXPECT_EQ(itemsOf(read(dir / "out" / "taken.txt")).size(), day.size());
  EXPECT_EQ(itemsOf(read(dir / "out" / "nextnight.txt")).size(), day.size());

  Value save = parseSaveText(read(dir / "saves" / "gloomcap_save.dat"));
  EXPECT_TRUE(flagsFromValue(save.getFieldC("flags"))["bluefound"]);
}

TEST_F(LivingForest, RainSlowsTheHeroAndANightInTheRainDrawsTheSameTwice) {
  // The walk lasts from frame 10 to 70, which is 60 frames or one second. Fog is poked after it,
  // so it cannot affect the distance walked.
  const std::string script = std::string(NEW_GAME) +
                             "frames 78\n"
                             "3 poke_weather rain 1\n"
                             "10 dump start\n10 hold w\n"
                             "70 release w\n70 dump walked\n"
                             "71 poke_weather fog 1\n"
                             "73 poke_weather rain 0.5\n73 poke_tod night 100\n"
                             "76 shot rainnight\n76 dump rainnight\n";
  Outcome r = replay(script);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  auto start = heroFields(read(dir / "out" / "start.txt"));
  auto walked = heroFields(read(dir / "out" / "walked.txt"));
  ASSERT_EQ(start.size(), 5u);
  ASSERT_EQ(walked.size(), 5u);
  EXPECT_EQ(start[1], "3640");
  // 230 units a second slowed by 8 % in full rain: 211.6 instead of 230.
  EXPECT_EQ(walked[0], "4500");
  // Holding w lowers y: 3640 - 211.6 = 3428.4. Without the rain it would be 3640 - 230 = 3410.
  EXPECT_EQ(walked[1], "3428.4");

  ProgressStats stats = statsFromValue(parseSaveText(read(dir / "saves" / "gloomcap_save.dat")).getFieldC("stats"));
  EXPECT_EQ(stats.seen.count("fog"), 1u);
  EXPECT_EQ(stats.seen.count("rain"), 1u);

  std::string shot = read(dir / "out" / "rainnight.ppm");
  std::string dump = read(dir / "out" / "rainnight.txt");
  // Two missing pictures would compare equal below, so the first one must prove to be a real
  // picture.
  ASSERT_EQ(shot.rfind("P6\n", 0), 0u);
  r = replayAfresh(script);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // The comparison is wrapped in EXPECT_TRUE so that a failure does not print the bytes of both
  // pictures.
  EXPECT_TRUE(read(dir / "out" / "rainnight.ppm") == shot);
  EXPECT_EQ(read(dir / "out" / "rainnight.txt"), dump);
}

TEST_F(LivingForest, BerriesArePickedRegrowAndRefillStamina) {
  // This first run only looks for a suitable bush. The second uses the same seed and opening
  // steps, so the bush stands at the same place there.
  Outcome r = replay(std::string(NEW_GAME) + "frames 4\n4 dump world\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string world = read(dir / "out" / "world.txt");
  auto items = itemsOf(world);
  // A berry bush with no item in reach of it, away from the stall.
  const DumpBush* chosen = nullptr;
  // The list needs a name of its own because chosen points into it until the script is built.
  auto bushes = bushesOf(world);
  for (const DumpBush& b : bushes) {
    // Bushes within 300 units of (1450, 3500) are passed over, so that e cannot start a trade
    // instead of picking.
    if (b.v != 4 || distance(b.x, b.y, 1450, 3500) < 300) continue;
    bool alone = true;
    // An item within 60 units could be picked up by the same key press and spoil the bag counts.
    for (const DumpItem& item : items) alone = alone && distance(b.x, b.y, item.x, item.y) > 60;
    if (alone) {
      chosen = &b;
      break;
    }
  }
  ASSERT_NE(chosen, nullptr);
  // The step carries no frame number, so the script can use it twice, at frames 3 and 68.
  std::string onBush = "poke_player " + numberToText(chosen->x) + " " + numberToText(chosen->y) + "\n";

  // The berry from frame 4 and the eight coffees make a full bag of 9, so the press at frame 7 is
  // refused. After the sprint the hero returns to the bush, and i and return eat the first entry,
  // the berry. That frees the place for the pick at frame 69.
  r = replayAfresh(std::string(NEW_GAME) +
             "frames 71\n"
             "3 " + onBush + "4 key e\n"
             "5 netdump picked\n5 key e\n"
             "6 netdump again\n6 poke_tod night 30\n"
             "6 poke_bag coffee 50\n6 poke_bag coffee 51\n6 poke_bag coffee 52\n6 poke_bag coffee 53\n"
             "6 poke_bag coffee 54\n6 poke_bag coffee 55\n6 poke_bag coffee 56\n6 poke_bag coffee 57\n"
             "7 key e\n"
             "8 netdump full\n8 hold lshift\n8 hold d\n"
             "68 release d\n68 release lshift\n68 dump sprinted\n68 " + onBush + "68 key i\n68 key return\n"
             "69 netdump eaten\n69 dump rested\n69 key escape\n69 key e\n"
             "70 netdump regrown\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;

  std::string picked = read(dir / "out" / "picked.txt");
  EXPECT_TRUE(hasLine(picked, "bag berry 50"));
  EXPECT_TRUE(hasLine(picked, "bag 1"));
  EXPECT_TRUE(hasLine(picked, "msg Picked some berries! Eat them from your backpack, or sell them to Uncle Vezuv."));
  std::string again = read(dir / "out" / "again.txt");
  EXPECT_TRUE(hasLine(again, "bag 1"));
  EXPECT_TRUE(hasLine(again, "msg Nothing here. Sniff around for aroma!"));

  std::string full = read(dir / "out" / "full.txt");
  // This message comes instead of "Nothing here", so the bush bare at frame 5 had berries again
  // after the night was poked at frame 6.
  EXPECT_TRUE(hasLine(full, "msg Your backpack is full (9/9)! Press I to drop something."));
  EXPECT_TRUE(hasLine(full, "bag 9"));

  auto sprinted = heroFields(read(dir / "out" / "sprinted.txt"));
  ASSERT_EQ(sprinted.size(), 5u);
  // The sprint from frame 8 to 68 lasts one second and leaves 75, so the meal has something to
  // refill. The number is compared with a tolerance, unlike the text of the full 100 below.
  EXPECT_NEAR(std::stod(sprinted[2]), 75, 1e-6);
  std::string eaten = read(dir / "out" / "eaten.txt");
  EXPECT_TRUE(hasLine(eaten, "msg Blue Gloomcap eats the berries. Yum! Stamina refilled."));
  EXPECT_TRUE(hasLine(eaten, "bag 8"));
  // The count of 8 could also come from a coffee being used up, so the berry itself must be gone.
  EXPECT_TRUE(linesStartingWith(eaten, "bag berry").empty());
  auto rested = heroFields(read(dir / "out" / "rested.txt"));
  ASSERT_EQ(rested.size(), 5u);
  EXPECT_EQ(rested[2], "100");

  // Refused while full, the bush kept its berries for the next press.
  std::string regrown = read(dir / "out" / "regrown.txt");
  EXPECT_TRUE(hasLine(regrown, "bag 9"));
  EXPECT_TRUE(hasLine(regrown, "bag berry 50"));
  EXPECT_TRUE(hasLine(regrown, "msg Picked some berries! Eat them from your backpack, or sell them to Uncle Vezuv."));
}
