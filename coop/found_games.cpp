#include "coop/found_games.h"

#include "coop/session.h"
#include "world/table_sort.h"

std::map<std::string, FoundGame> foundGames;
std::vector<FoundGame> foundGameList;

namespace {

// Only one digit fits after "join", and the find screen has room for four servers.
constexpr size_t MAX_LISTED_GAMES = 4;

}  // namespace

std::vector<MenuEntry> coopMenuItems() { return {{"Host co-op", "host"}, {"Find co-op", "find"}, {"Back", "menu"}}; }

std::vector<MenuEntry> coopFindMenuItems() {
  if (joiningCoop) return {{"Cancel", "find"}};
  foundGameList.clear();
  for (const auto& [address, game] : foundGames) foundGameList.push_back(game);
  sortFoundGames(1, int(foundGameList.size()));
  std::vector<MenuEntry> rows;
  for (size_t i = 0; i < foundGameList.size() && i < MAX_LISTED_GAMES; i++) {
    rows.push_back({foundGameList[i].name + "'s server", "join" + std::to_string(i + 1)});
  }
  rows.push_back({"Join by address...", "typeaddr"});
  rows.push_back({"Back", "coop"});
  return rows;
}

std::optional<FoundGame> foundGameAt(int n) {
  if (n < 1 || size_t(n) > foundGameList.size()) return std::nullopt;
  return foundGameList[size_t(n - 1)];
}

// std::string compares its bytes as unsigned char, so "a prefix comes first" and the
// first differing byte decides, as in the map of found games.
void sortFoundGames(int first, int last) {
  tableSort(foundGameList, first, last, [](const FoundGame& a, const FoundGame& b) { return a.address < b.address; });
}
