// The record tables: exact keys and kinds, and readers that fall back entry by entry.
#include "world/record_tables.h"

#include <gtest/gtest.h>

#include <climits>

#include "runtime/value/table_text.h"
#include "tests/value_builders.h"
#include "world/clock.h"
#include "world/state.h"

namespace {

// Sets the four entries that each item writes. The optional ones (hidden, sel, id, blue) keep
// their defaults, and a test turns on just those it needs.
Item itemWith(std::string kind, double x, double y, double q) {
  Item item;
  item.kind = std::move(kind);
  item.x = x;
  item.y = y;
  item.q = q;
  return item;
}

// Save texts have the form "return {...}", so the prefix lets the cases below hold the bare table.
Value fileTable(const std::string& text) { return parseSaveText("return " + text); }

}  // namespace

TEST(RecordTables, WorkedTextsComeOutExactly) {
  // The optional keys appear only when set: this item writes id and sel, while the plain coffee
  // item in the cases has neither, nor a hidden or blue key.
  Item picked = itemWith("matcha", 4410, 3650, 71);
  picked.sel = 2;
  picked.id = 17;
  picked.hasId = true;
  Item flower = itemWith("tea", 2500, 1800, 100);
  flower.blue = true;
  // The last number, 99, is ripeAt. It must not appear in the written table, and a bush that is
  // read back starts with 0 there.
  bushes = {{3000, 2500, 1.2, 4, 0.25, 2, 99}};
  trees = {{100, 200, 0.9, 2, 0.5, 1}};
  timeOfDay = {"night", 125.5, 3};
  // The recipe's own best is 71; grade 2 was made once with best 55, and grade 3 twice with best
  // 71. Grades become number keys beside the string key "best" in the same table.
  recipeBook = {{"coffee", {71, {{2, {1, 55}}, {3, {2, 71}}}}}};
  stats = ProgressStats{};
  stats.lit = true;
  stats.nights = 1;
  stats.sprint = 12.5;
  // A set is written as a table whose keys are the members, each with the value true.
  stats.seen = {"rain"};
  stats.visited = {1, 2};

  struct Case {
    Value table;
    const char* text;
  };
  // Number keys come before string keys, and each group is sorted, so the text does not depend on
  // the order of insertion. Stats write their false flags out, unlike items, which leave them
  // away.
  const Case cases[] = {
      {itemToValue(itemWith("coffee", 1200.5, 880, 62)), R"({["kind"]="coffee",["q"]=62,["x"]=1200.5,["y"]=880})"},
      {itemToValue(picked), R"({["id"]=17,["kind"]="matcha",["q"]=71,["sel"]=2,["x"]=4410,["y"]=3650})"},
      {itemToValue(flower), R"({["blue"]=true,["kind"]="tea",["q"]=100,["x"]=2500,["y"]=1800})"},
      {bushesToValue(), R"({[1]={["bi"]=2,["k"]=0.25,["s"]=1.2,["v"]=4,["x"]=3000,["y"]=2500}})"},
      {treesToValue(), R"({[1]={["bi"]=1,["c"]=0.5,["s"]=0.9,["v"]=2,["x"]=100,["y"]=200}})"},
      {timeOfDayToValue(), R"({["day"]=3,["phase"]="night",["t"]=125.5})"},
      {bookToValue(), R"({["coffee"]={[2]={["best"]=55,["n"]=1},[3]={["best"]=71,["n"]=2},["best"]=71}})"},
      {statsToValue(),
       R"({["flyfind"]=false,["hidden"]=0,["lit"]=true,["nights"]=1,["owl"]=false,["packed"]=false,)"
       R"(["seen"]={["rain"]=true},["sprint"]=12.5,["visited"]={[1]=true,[2]=true}})"},
  };
  for (const Case& c : cases) EXPECT_EQ(valueToText(c.table), c.text);
}

TEST(RecordTables, ItemReadsBackWhatWasWritten) {
  Item item = itemWith("tea", 12.25, -3, 97);
  item.hidden = true;
  item.sel = 3;
  item.id = 42;
  item.hasId = true;
  item.blue = true;
  // Goes through the text and not just the Value, so writer, parser and reader are checked
  // together.
  std::shared_ptr<Item> back = itemFromValue(parseSaveText("return " + valueToText(itemToValue(item))));
  EXPECT_EQ(back->kind, "tea");
  EXPECT_EQ(back->x, 12.25);
  EXPECT_EQ(back->y, -3);
  EXPECT_EQ(back->q, 97);
  EXPECT_TRUE(back->hidden);
  EXPECT_EQ(back->sel, 3);
  EXPECT_EQ(back->id, 42);
  EXPECT_TRUE(back->hasId);
  EXPECT_TRUE(back->blue);
  // The first item is still held by back, so its address cannot have been reused; equal addresses
  // would mean a shared object.
  EXPECT_NE(back.get(), itemFromValue(itemToValue(item)).get()) << "every read makes a new item";
}

TEST(RecordTables, ItemEntriesFallBackOneByOne) {
  struct Case {
    const char* text;
    std::string kind;
    double x, q;
    bool hidden;
    int sel;
    bool hasId;
    bool blue;
  };
  // A bad entry costs only itself. Blue needs exactly true and the kind "tea", whereas hidden=1
  // already counts as hidden. Sel is cut towards zero (2.9 gives 2, -0.5 gives 0), and 1e300 stops
  // at INT_MAX, because converting a double beyond the range of int is undefined. An id of 0 is a
  // real id, which is why hasId is separate. The value 7 is no table and still yields an item with
  // all defaults.
  const Case cases[] = {
      {R"({["blue"]=true,["kind"]="tea"})", "tea", 0, 0, false, 0, false, true},
      {R"({["blue"]=true,["kind"]="coffee"})", "coffee", 0, 0, false, 0, false, false},
      {R"({["blue"]=1,["kind"]="tea"})", "tea", 0, 0, false, 0, false, false},
      {R"({["hidden"]=1})", "", 0, 0, true, 0, false, false},
      {R"({["hidden"]=false,["kind"]=5,["x"]="7",["q"]={}})", "", 0, 0, false, 0, false, false},
      {R"({["sel"]=2.9,["x"]=4})", "", 4, 0, false, 2, false, false},
      {R"({["sel"]=-0.5})", "", 0, 0, false, 0, false, false},
      {R"({["sel"]=1e300,["id"]="17"})", "", 0, 0, false, INT_MAX, false, false},
      {R"({["id"]=0,["q"]=55})", "", 0, 55, false, 0, true, false},
      {"7", "", 0, 0, false, 0, false, false},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Item> item = itemFromValue(fileTable(c.text));
    EXPECT_EQ(item->kind, c.kind) << c.text;
    EXPECT_EQ(item->x, c.x) << c.text;
    EXPECT_EQ(item->y, 0) << c.text;
    EXPECT_EQ(item->q, c.q) << c.text;
    EXPECT_EQ(item->hidden, c.hidden) << c.text;
    EXPECT_EQ(item->sel, c.sel) << c.text;
    EXPECT_EQ(item->hasId, c.hasId) << c.text;
    // Holds in each row: the string "17" is not converted, and the one id that is taken is 0
    // itself.
    EXPECT_EQ(item->id, 0) << c.text;
    EXPECT_EQ(item->blue, c.blue) << c.text;
  }
}

TEST(RecordTables, BushAndTreeDefaults) {
  struct BushCase {
    const char* text;
    Bush expected;
  };
  // Without usable entries a bush gets s=1, v=1, k=0.5 and bi=1. v=true and k="0.2" are not
  // numbers and fall back, bi=2.9 is cut to 2, and huge values stop at the ends of int.
  const BushCase bushCases[] = {
      {R"({["x"]=5,["y"]=6,["s"]=0.7,["v"]=3,["bi"]=4})", {5, 6, 0.7, 3, 0.5, 4, 0}},
      {R"({["x"]=5,["k"]=0.1})", {5, 0, 1, 1, 0.1, 1, 0}},
      {R"({["v"]=true,["k"]="0.2",["bi"]=2.9,["s"]={}})", {0, 0, 1, 1, 0.5, 2, 0}},
      {R"({["v"]=1e300,["bi"]=-1e300})", {0, 0, 1, INT_MAX, 0.5, INT_MIN, 0}},
      {"false", {0, 0, 1, 1, 0.5, 1, 0}},
  };
  for (const BushCase& c : bushCases) {
    Bush b = bushFromValue(fileTable(c.text));
    EXPECT_EQ(b.x, c.expected.x) << c.text;
    EXPECT_EQ(b.y, c.expected.y) << c.text;
    EXPECT_EQ(b.s, c.expected.s) << c.text;
    EXPECT_EQ(b.v, c.expected.v) << c.text;
    EXPECT_EQ(b.k, c.expected.k) << c.text;
    EXPECT_EQ(b.bi, c.expected.bi) << c.text;
    EXPECT_EQ(b.ripeAt, 0) << c.text;
  }

  // -2.7 becomes -2, not -3: the cut goes towards zero, and a negative v is kept. The string for c
  // gives its default 0.
  Tree t = treeFromValue(fileTable(R"({["x"]=9,["v"]=-2.7,["c"]="x"})"));
  EXPECT_EQ(t.x, 9);
  EXPECT_EQ(t.y, 0);
  EXPECT_EQ(t.s, 1);
  EXPECT_EQ(t.v, -2);
  EXPECT_EQ(t.c, 0);
  EXPECT_EQ(t.bi, 1);
  // An empty Value stands for a missing table and gives a tree with all defaults.
  Tree none = treeFromValue(Value());
  EXPECT_EQ(none.s, 1);
  EXPECT_EQ(none.v, 1);
  EXPECT_EQ(none.bi, 1);
}

TEST(RecordTables, TimeOfDayReadingRule) {
  struct Case {
    const char* text;
    const char* phase;
    double t, day;
  };
  // A wrong kind gives the defaults: phase "day", t 0, day 1. Phase names must match exactly, so
  // "Night" is read as "day". A day below 1 is raised to 1, while 1.5 keeps its fraction.
  const Case cases[] = {
      {R"({["phase"]="night",["t"]=500,["day"]=2})", "night", 500, 2},
      // Seconds past the phase's end are its end: the phase turns at the next frame.
      {R"({["phase"]="night",["t"]=700,["day"]=2})", "night", 600, 2},
      {R"({["phase"]="night",["t"]=-0.5,["day"]=2})", "night", 0, 2},
      {R"({["phase"]=1,["t"]="5"})", "day", 0, 1},
      {R"({["day"]=4})", "day", 0, 4},
      {R"("night")", "day", 0, 1},
      // Only the two phases turn into each other, and the days count from 1.
      {R"({["phase"]="dusk",["day"]=-2})", "day", 0, 1},
      {R"({["phase"]="Night",["day"]=0.5})", "day", 0, 1},
      {R"({["phase"]="night",["day"]=1.5})", "night", 0, 1.5},
  };
  for (const Case& c : cases) {
    // No row expects 55 or 9, so a reader that fell back to the current game variable and not to
    // the fixed defaults would be caught.
    timeOfDay = {"night", 55, 9};
    TimeOfDay tod = timeOfDayFromValue(fileTable(c.text));
    EXPECT_EQ(tod.phase, c.phase) << c.text;
    EXPECT_EQ(tod.t, c.t) << c.text;
    EXPECT_EQ(tod.day, c.day) << c.text;
    EXPECT_EQ(timeOfDay.day, 9) << "readers change no game variable";
  }
}

TEST(RecordTables, StatsReadTheTruthAndSkipStrangeSetMembers) {
  // Flags go by truth, where only false and a missing entry are false: "yes" and 0 both set
  // theirs. Counters need real numbers, so hidden="3" gives 0. A set takes a member if its key has
  // the right kind and its value is true in that sense: visited keeps 3 but not 4 or "x", and seen
  // keeps "fog" but not 2 or "rain".
  ProgressStats s = statsFromValue(fileTable(
      R"({["owl"]="yes",["lit"]=0,["packed"]=false,["visited"]={[3]=true,[4]=false,["x"]=true},)"
      R"(["seen"]={["fog"]=1,[2]=true,["rain"]=false},["hidden"]="3",["nights"]=2})"));
  EXPECT_TRUE(s.owl);
  EXPECT_TRUE(s.lit);
  EXPECT_FALSE(s.packed);
  EXPECT_FALSE(s.flyfind);
  EXPECT_EQ(s.visited, (std::set<double>{3}));
  EXPECT_EQ(s.seen, (std::set<std::string>{"fog"}));
  EXPECT_EQ(s.hidden, 0);
  EXPECT_EQ(s.nights, 2);
  EXPECT_EQ(s.sprint, 0);

  // A value that is no table gives fresh stats, and a set entry that is no table gives an empty
  // set.
  ProgressStats fresh = statsFromValue(fileTable(R"("stats")"));
  EXPECT_TRUE(fresh.visited.empty());
  EXPECT_FALSE(fresh.owl);
  EXPECT_TRUE(statsFromValue(fileTable(R"({["visited"]=5})")).visited.empty());
}

TEST(RecordTables, NumbersThatAreNanOrInfCountAsAbsent) {
  // Taken as they are, they would stick (nan + 1 is nan) and be saved back; a finite
  // number, however large, is still read as it stands.
  for (const char* bad : {"nan", "inf", "-inf"}) {
    // The bare word goes into the text without quotes, so it is parsed as a number and not as a
    // string.
    std::string b = bad;
    auto item =
        itemFromValue(fileTable("{kind=\"tea\",x=" + b + ",y=" + b + ",q=" + b + ",sel=" + b + ",id=" + b + "}"));
    EXPECT_EQ(item->x, 0) << bad;
    EXPECT_EQ(item->y, 0) << bad;
    EXPECT_EQ(item->q, 0) << bad;
    EXPECT_EQ(item->sel, 0) << bad;
    // An id that is not finite means no id at all, not the id 0.
    EXPECT_FALSE(item->hasId) << bad;

    // Absent means the entry's own default, which is not 0 everywhere: s, v and bi go to 1 and k
    // to 0.5.
    Bush bush = bushFromValue(fileTable("{x=" + b + ",y=" + b + ",s=" + b + ",v=" + b + ",k=" + b + ",bi=" + b + "}"));
    EXPECT_EQ(bush.x, 0) << bad;
    EXPECT_EQ(bush.y, 0) << bad;
    EXPECT_EQ(bush.s, 1) << bad;
    EXPECT_EQ(bush.v, 1) << bad;
    EXPECT_EQ(bush.k, 0.5) << bad;
    EXPECT_EQ(bush.bi, 1) << bad;

    Tree tree = treeFromValue(fileTable("{x=" + b + ",y=" + b + ",s=" + b + ",v=" + b + ",c=" + b + ",bi=" + b + "}"));
    EXPECT_EQ(tree.x, 0) << bad;
    EXPECT_EQ(tree.s, 1) << bad;
    EXPECT_EQ(tree.v, 1) << bad;
    EXPECT_EQ(tree.c, 0) << bad;
    EXPECT_EQ(tree.bi, 1) << bad;

    TimeOfDay tod = timeOfDayFromValue(fileTable("{phase=\"night\",t=" + b + ",day=" + b + "}"));
    // The valid phase survives beside two unusable numbers.
    EXPECT_EQ(tod.phase, "night") << bad;
    EXPECT_EQ(tod.t, 0) << bad;
    EXPECT_EQ(tod.day, 1) << bad;

    ProgressStats stats = statsFromValue(fileTable("{hidden=" + b + ",nights=" + b + ",sprint=" + b + "}"));
    EXPECT_EQ(stats.hidden, 0) << bad;
    EXPECT_EQ(stats.nights, 0) << bad;
    EXPECT_EQ(stats.sprint, 0) << bad;

    // The key 2 is finite, so grade 2 still exists, with both of its numbers at 0.
    RecipeEntry tea = bookFromValue(fileTable("{tea={best=" + b + ",[2]={n=" + b + ",best=" + b + "}}}")).at("tea");
    EXPECT_EQ(tea.best, 0) << bad;
    EXPECT_EQ(tea.grades.at(2).n, 0) << bad;
    EXPECT_EQ(tea.grades.at(2).best, 0) << bad;
  }
  // A nan key cannot be written; inf keys skip the grade and the visited area.
  EXPECT_TRUE(bookFromValue(fileTable("{tea={[inf]={n=1},[-inf]={n=2}}}")).at("tea").grades.empty());
  // Only the area with a finite key remains, although all three values are true.
  EXPECT_EQ(statsFromValue(fileTable("{visited={[inf]=true,[-inf]=true,[2]=true}}")).visited, (std::set<double>{2}));

  // Seconds outside the phase would never reach its end, and past the last day the clock
  // would stand still.
  TimeOfDay far = timeOfDayFromValue(fileTable("{t=-1e300,day=1e300}"));
  // These numbers are finite, so they move to the nearest end of their range: t to 0 and day to
  // LAST_DAY.
  EXPECT_EQ(far.t, 0);
  EXPECT_EQ(far.day, LAST_DAY);
  // A day within the range is read unchanged, even a very late one.
  EXPECT_EQ(timeOfDayFromValue(fileTable("{day=123456}")).day, 123456);
  EXPECT_EQ(timeOfDayFromValue(fileTable("{t=1e300,day=-1e300}")).t, PHASE_LENGTH);
  EXPECT_EQ(timeOfDayFromValue(fileTable("{t=1e300,day=-1e300}")).day, 1);
}

TEST(RecordTables, QualitiesAndPlantSizesKeepToTheirRanges) {
  // Every quality and size the game makes reads back as written; beyond their ranges, the
  // nearest end. Bushes and trees share one range of sizes.
  struct Case {
    const char* number;
    double quality, size;
  };
  // Quality runs from 0 to 100 and size from 0.5 to 2, so the same 15 stays as a quality but
  // becomes 2 as a size, and 0 stays as a quality but becomes 0.5 as a size.
  const Case cases[] = {
      {"0.7", 0.7, 0.7},   {"0.95", 0.95, 0.95}, {"1.2999", 1.2999, 1.2999}, {"1.5", 1.5, 1.5},
      {"0", 0, 0.5},       {"-3", 0, 0.5},       {"15", 15, 2},              {"100", 100, 2},
      {"1e12", 100, 2},    {"1e308", 100, 2},    {"-1e308", 0, 0.5},
  };
  for (const Case& c : cases) {
    std::string n = c.number;
    EXPECT_EQ(itemFromValue(fileTable("{kind=\"coffee\",q=" + n + "}"))->q, c.quality) << n;
    EXPECT_EQ(bushFromValue(fileTable("{s=" + n + "}")).s, c.size) << n;
    EXPECT_EQ(treeFromValue(fileTable("{s=" + n + "}")).s, c.size) << n;
  }
}

TEST(RecordTables, FlagsKeepOnlyNamesThatAreSet) {
  // The key 7 is skipped although its value is true, because flags are kept by name.
  std::map<std::string, bool> flags = flagsFromValue(fileTable(R"({["first"]=true,["trio"]=false,[7]=true})"));
  EXPECT_EQ(flags, (std::map<std::string, bool>{{"first", true}}));
  EXPECT_TRUE(flagsFromValue(numberValue(3)).empty());
}

TEST(RecordTables, BookReadsRecipesAndGrades) {
  // Two recipes remain: the key 4 is not a name, and matcha=7 is not a table. Within tea, 2.5 and
  // 2.7 are both cut to grade 2, where the values of 2.7 stand. [1]=5 is no table and is skipped,
  // while grade 9 is kept with zeros because its best is a string. The recipe's best="90" is not
  // converted either.
  std::map<std::string, RecipeEntry> book = bookFromValue(fileTable(
      R"({["coffee"]={[2]={["best"]=55,["n"]=1},[3]={["best"]=71,["n"]=2},["best"]=71},)"
      R"(["tea"]={[2.5]={["n"]=4},[2.7]={["n"]=6,["best"]=60},[9]={["best"]="x"},[1]=5,["best"]="90"},)"
      R"([4]={["best"]=10},["matcha"]=7})"));
  // Asserted before the lookups, since at() throws on a missing key.
  ASSERT_EQ(book.size(), 2u);
  const RecipeEntry& coffee = book.at("coffee");
  EXPECT_EQ(coffee.best, 71);
  ASSERT_EQ(coffee.grades.size(), 2u);
  EXPECT_EQ(coffee.grades.at(2).n, 1);
  EXPECT_EQ(coffee.grades.at(2).best, 55);
  EXPECT_EQ(coffee.grades.at(3).n, 2);
  EXPECT_EQ(coffee.grades.at(3).best, 71);
  const RecipeEntry& tea = book.at("tea");
  EXPECT_EQ(tea.best, 0);
  ASSERT_EQ(tea.grades.size(), 2u) << "2.5 and 2.7 make one grade 2; grade 9 stays as read";
  EXPECT_EQ(tea.grades.at(2).n, 6);
  EXPECT_EQ(tea.grades.at(2).best, 60);
  EXPECT_EQ(tea.grades.at(9).n, 0);
  EXPECT_EQ(tea.grades.at(9).best, 0);
  EXPECT_TRUE(bookFromValue(Value()).empty());
}

TEST(RecordTables, BookSurvivesTheTrip) {
  // Grade numbers here start at 1 and leave gaps, so the trip also shows that grades are kept by
  // key and not by position.
  recipeBook = {{"blossom", {93, {{1, {2, 93}}}}}, {"tea", {40, {{4, {1, 40}}, {5, {3, 20}}}}}};
  std::map<std::string, RecipeEntry> back = bookFromValue(fileTable(valueToText(bookToValue())));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back.at("blossom").best, 93);
  EXPECT_EQ(back.at("blossom").grades.at(1).n, 2);
  EXPECT_EQ(back.at("tea").grades.at(5).n, 3);
  EXPECT_EQ(back.at("tea").grades.at(5).best, 20);
}

TEST(RecordTables, EmptyBookAndUnsetFlagsWriteEmptyTables) {
  recipeBook.clear();
  // Unset flags are left out altogether. Nothing is lost, because a missing name reads back as not
  // set.
  storyFlags = {{"first", false}, {"trio", false}};
  EXPECT_EQ(valueToText(bookToValue()), "{}");
  EXPECT_EQ(valueToText(flagsToValue()), "{}");
  storyFlags["legend"] = true;
  EXPECT_EQ(valueToText(flagsToValue()), R"({["legend"]=true})");
}

TEST(RecordTables, ItemListKeepsOrderAndWritersShareNothing) {
  std::vector<std::shared_ptr<Item>> items{std::make_shared<Item>(itemWith("coffee", 1, 2, 3)),
                                           std::make_shared<Item>(itemWith("berry", 4, 5, 6))};
  // Written twice from the same items, to compare two independent results. The vector's first
  // element gets the key 1, not 0.
  Value first = itemListToValue(items);
  Value second = itemListToValue(items);
  EXPECT_EQ(valueToText(first), R"({[1]={["kind"]="coffee",["q"]=3,["x"]=1,["y"]=2},)"
                                R"([2]={["kind"]="berry",["q"]=6,["x"]=4,["y"]=5}})");
  // Clears the inner table in place through its reference. If both results pointed to one table,
  // the entry in second would now be empty as well.
  first.getIndex(1).tableRef->clear();
  EXPECT_EQ(valueToText(second.getIndex(1)), R"({["kind"]="coffee",["q"]=3,["x"]=1,["y"]=2})");
}
