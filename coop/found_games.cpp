#include "coop/found_games.h"

#include "coop/session.h"
#include "world/table_sort.h"

std::map<std::string, FoundGame> foundGames;
std::vector<FoundGame> foundGameList;

namespace {

// Only one digit fits after "join", and the find screen has room for four servers.
constexpr size_t MAX_LISTED_GAMES = 4;

}  // namespace

void coopMenuItems(std::vector<MenuEntry>& rows) {
  putMenuRow(rows, 0, "Host co-op", "host");
  putMenuRow(rows, 1, "Find co-op", "find");
  putMenuRow(rows, 2, "Back", "menu");
  rows.resize(3);
}

void coopFindMenuItems(std::vector<MenuEntry>& rows) {
  if (joiningCoop) {
    putMenuRow(rows, 0, "Cancel", "find");
    rows.resize(1);
    return;
  }
  // Assigned over the kept entries, so their texts keep their room from frame to frame.
  foundGameList.resize(foundGames.size());
  size_t at = 0;
  for (const auto& [address, game] : foundGames) foundGameList[at++] = game;
  sortFoundGames(1, int(foundGameList.size()));
  size_t n = 0;
  for (; n < foundGameList.size() && n < MAX_LISTED_GAMES; n++) {
    putMenuRow(rows, n, foundGameList[n].name, "join");
    rows[n].label.append("'s server");
    rows[n].action.push_back(char('1' + n));
  }
  putMenuRow(rows, n++, "Join by address...", "typeaddr");
  putMenuRow(rows, n++, "Back", "coop");
  rows.resize(n);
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
