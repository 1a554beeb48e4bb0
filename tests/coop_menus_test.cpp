/*
 * Checks the rows of the co-op screens and the list of found games behind them. Answers from hosts
 * collect in foundGames, keyed by address. coopFindMenuItems copies them into foundGameList in
 * address order and builds the menu rows from it. foundGameAt and the join actions then use
 * positions in that list, counted from 1, so the rows must be built before a position means
 * anything.
 */
#include "coop/found_games.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/actions.h"
#include "app/menus.h"
#include "coop/session.h"
#include "world/state.h"

namespace {

std::vector<std::string> labelsOf(const std::vector<MenuEntry>& rows) {
  std::vector<std::string> labels;
  for (const MenuEntry& row : rows) labels.push_back(row.label);
  return labels;
}

std::vector<std::string> actionsOf(const std::vector<MenuEntry>& rows) {
  std::vector<std::string> actions;
  for (const MenuEntry& row : rows) actions.push_back(row.action);
  return actions;
}

// The address is the key, so a second answer from one address replaces the first, while two hosts
// of the same name stay apart.
void answered(const std::string& address, const std::string& name) { foundGames[address] = {address, name, 0}; }

}  // namespace

TEST(CoopMenus, TheCoopScreenHostsFindsOrGoesBack) {
  gameState = "coop";
  // value() throws if the state has no menu, which fails the test at once.
  std::vector<MenuEntry> rows = menuEntriesForState().value();
  EXPECT_EQ(labelsOf(rows), (std::vector<std::string>{"Host co-op", "Find co-op", "Back"}));
  EXPECT_EQ(actionsOf(rows), (std::vector<std::string>{"host", "find", "menu"}));
}

TEST(CoopMenus, FindScreenRowsByWhatWasFound) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> games;  // address, name
    std::vector<std::string> labels;
    std::vector<std::string> actions;
  };
  const Case cases[] = {
      {{}, {"Join by address...", "Back"}, {"typeaddr", "coop"}},
      // Addresses compare as text: "1" < "2" at the eleventh byte.
      {{{"192.168.1.20:22122", "Ann"}, {"192.168.1.100:22122", "Bo"}, {"10.0.0.5:22122", "Cy"}},
       {"Cy's server", "Bo's server", "Ann's server", "Join by address...", "Back"},
       {"join1", "join2", "join3", "typeaddr", "coop"}},
      // Two hosts of one name are two rows of one label.
      {{{"10.0.0.2:22122", "Mum"}, {"10.0.0.3:22122", "Mum"}},
       {"Mum's server", "Mum's server", "Join by address...", "Back"},
       {"join1", "join2", "typeaddr", "coop"}},
      // A prefix comes first; the fifth game in address order is not offered.
      {{{"10.0.0.1:2212", "E"}, {"10.0.0.1:22122", "D"}, {"10.0.0.1:221", "C"}, {"10.0.0.1:2", "B"},
        {"10.0.0.1:22", "A"}},
       {"B's server", "A's server", "C's server", "E's server", "Join by address...", "Back"},
       {"join1", "join2", "join3", "join4", "typeaddr", "coop"}},
  };
  for (const Case& c : cases) {
    // Games left from the row before would otherwise show up among this one's.
    foundGames.clear();
    for (const auto& [address, name] : c.games) answered(address, name);
    std::vector<MenuEntry> rows;
    coopFindMenuItems(rows);
    EXPECT_EQ(labelsOf(rows), c.labels);
    EXPECT_EQ(actionsOf(rows), c.actions);
    // The list keeps every game found, even those past the four that get a join row.
    EXPECT_EQ(foundGameList.size(), c.games.size());
  }
  // Still the list of the last case: ":2", ":22", ":221" and ":2212" sort ahead of ":22122", which
  // is fifth.
  EXPECT_EQ(foundGameAt(5)->address, "10.0.0.1:22122");
}

TEST(CoopMenus, WhileJoiningTheOnlyRowIsCancelAndTheListStays) {
  answered("10.0.0.9:22122", "Ann");
  std::vector<MenuEntry> rows;
  coopFindMenuItems(rows);
  // Bo's address sorts before Ann's, so a rebuilt list would put Bo first. While joining, the list
  // must stay as it was, with Ann alone.
  answered("10.0.0.1:22122", "Bo");
  joiningCoop = true;
  // The vector still holds the rows of the first call. Only "Cancel" comes back, so the function
  // replaces what it is given instead of adding to it.
  coopFindMenuItems(rows);
  EXPECT_EQ(labelsOf(rows), std::vector<std::string>{"Cancel"});
  EXPECT_EQ(actionsOf(rows), std::vector<std::string>{"find"});
  ASSERT_EQ(foundGameList.size(), 1u);
  EXPECT_EQ(foundGameList[0].name, "Ann");
}

TEST(CoopMenus, FoundGameAtTakesOnlyPositionsOfTheList) {
  // Bo answers first but has the higher address, so position 1 is Ann: order goes by address, not
  // by arrival.
  answered("10.0.0.2:22122", "Bo");
  answered("10.0.0.1:22122", "Ann");
  std::vector<MenuEntry> rows;
  coopFindMenuItems(rows);
  struct Case {
    int n;
    const char* name;  // nullptr: none
  };
  // The last case is the smallest int, written as a subtraction because 2147483648 does not fit in
  // an int. Taking 1 from it to get an index would overflow, so the range has to be checked first.
  const Case cases[] = {{0, nullptr}, {-1, nullptr}, {3, nullptr}, {1, "Ann"}, {2, "Bo"}, {-2147483647 - 1, nullptr}};
  for (const Case& c : cases) {
    std::optional<FoundGame> game = foundGameAt(c.n);
    if (c.name) {
      // Stops the test here if there is no game, as the next line reads through the optional.
      ASSERT_TRUE(game) << c.n;
      EXPECT_EQ(game->name, c.name);
    } else {
      EXPECT_FALSE(game) << c.n;
    }
  }
}

TEST(CoopMenus, AJoinRowPastTheListDoesNothing) {
  gameState = "coopfind";
  answered("10.0.0.1:22122", "Ann");
  std::vector<MenuEntry> rows;
  coopFindMenuItems(rows);
  // With one game listed only "join1" names a row. These fall just below it, just past it and far
  // past it, and none may start a connection.
  for (const char* action : {"join0", "join2", "join9"}) activateMenuAction(action);
  EXPECT_FALSE(joiningCoop);
  EXPECT_EQ(clientHost, nullptr);
  EXPECT_EQ(coopStatus, "");
  EXPECT_EQ(gameState, "coopfind");
}

TEST(CoopMenus, SortingTouchesOnlyTheGivenPositions) {
  for (const char* address : {"d", "c", "b", "a", "e"}) foundGameList.push_back({address, "", 0});
  // Both ends are included and count from 1: "c", "b", "a" at positions 2 to 4 become "a", "b",
  // "c", while "d" and "e" stay where they are.
  sortFoundGames(2, 4);
  std::vector<std::string> order;
  for (const FoundGame& game : foundGameList) order.push_back(game.address);
  EXPECT_EQ(order, (std::vector<std::string>{"d", "a", "b", "c", "e"}));
  // Bytes of 0x80 and more come after ASCII.
  foundGameList = {{"\xC3\xA9", "", 0}, {"z", "", 0}, {"", "", 0}};
  // Bytes compare as unsigned: 0xC3 is 195, above "z" at 122. As a signed char it would be
  // negative and sort before "z". The empty address comes first.
  sortFoundGames(1, 3);
  EXPECT_EQ(foundGameList[0].address, "");
  EXPECT_EQ(foundGameList[1].address, "z");
  EXPECT_EQ(foundGameList[2].address, "\xC3\xA9");
}
