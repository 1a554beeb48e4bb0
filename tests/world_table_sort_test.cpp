/*
 * Checks an in-place sort over a range of positions, counted from 1 with both ends included.
 * Besides sorted output, the tests pin where equal elements end up, because the sort is not stable
 * and its exact order is part of what callers get. Replacing it with a library sort would fail
 * here.
 */
#include "world/table_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "world/random.h"

namespace {

struct Keyed {
  int key;
  char tag;
};

// Compares the key alone, so the tags show how ties were ordered.
bool byKey(const Keyed& a, const Keyed& b) { return a.key < b.key; }

std::string tags(const std::vector<Keyed>& list) {
  std::string out;
  for (const Keyed& k : list) out += std::to_string(k.key) + k.tag;
  return out;
}

}  // namespace

TEST(TableSort, FewerThanTwoPositionsChangeNothing) {
  std::vector<Keyed> empty;
  tableSort(empty, 1, 0, byKey);
  EXPECT_TRUE(empty.empty());
  std::vector<Keyed> list{{3, 'a'}, {1, 'b'}, {2, 'c'}};
  tableSort(list, 2, 2, byKey);
  // The end lies before the start, which counts as an empty range and not as an error.
  tableSort(list, 3, 1, byKey);
  EXPECT_EQ(tags(list), "3a1b2c");
}

TEST(TableSort, TwoPositionsSwapOnlyWhenTheLaterIsLess) {
  struct Case {
    std::vector<Keyed> in;
    std::string out;
  };
  const Case cases[] = {
      {{{2, 'a'}, {1, 'b'}}, "1b2a"},
      {{{1, 'a'}, {2, 'b'}}, "1a2b"},
      {{{1, 'a'}, {1, 'b'}}, "1a1b"},
  };
  // Copies the case, since the table is const and the sort works in place.
  for (Case c : cases) {
    tableSort(c.in, 1, 2, byKey);
    EXPECT_EQ(tags(c.in), c.out);
  }
}

TEST(TableSort, EqualKeysEndInTheOrderTheStepsLeave) {
  // Traced by hand through the pivot, partition and recursion steps; a stable sort
  // would give "1b1d2a2c" and "1b1e2d2g3a3c3f".
  struct Case {
    std::vector<Keyed> in;
    std::string out;
  };
  const Case cases[] = {
      {{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}}, "1d1b2c2a"},
      {{{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {3, 'f'}, {2, 'g'}},
       "1e1b2g2d3c3f3a"},
  };
  for (Case c : cases) {
    tableSort(c.in, 1, static_cast<int>(c.in.size()), byKey);
    EXPECT_EQ(tags(c.in), c.out);
  }
}

TEST(TableSort, SortsOnlyTheGivenPositions) {
  std::vector<Keyed> list{{9, 'a'}, {5, 'b'}, {4, 'c'}, {3, 'd'}, {0, 'e'}};
  // Only 5b, 4c and 3d are sorted; 9a and 0e stay put, although both are out of order.
  tableSort(list, 2, 4, byKey);
  EXPECT_EQ(tags(list), "9a3d4c5b0e");
}

TEST(TableSort, SortsListsOfEverySizeWithManyTies) {
  seedRandom(5);
  for (int n = 0; n < 200; n++) {
    std::vector<Keyed> list;
    // Few distinct keys force ties: with n = 9 the keys run from 0 to 3, so nine elements share
    // four values.
    for (int i = 0; i < n; i++) list.push_back({static_cast<int>(randomInt(0, n / 3)), 'x'});
    std::vector<int> expected;
    for (const Keyed& k : list) expected.push_back(k.key);
    std::sort(expected.begin(), expected.end());
    tableSort(list, 1, n, byKey);
    std::vector<int> got;
    for (const Keyed& k : list) got.push_back(k.key);
    EXPECT_EQ(got, expected) << "n = " << n;
  }
}

TEST(TableSort, SortsTextKeys) {
  std::vector<std::string> list{"192.168.0.9", "10.0.0.2", "192.168.0.10", "10.0.0.1"};
  tableSort(list, 1, 4, [](const std::string& a, const std::string& b) { return a < b; });
  EXPECT_EQ(list, (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "192.168.0.10",
                                            "192.168.0.9"}));
}
