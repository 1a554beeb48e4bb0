#pragma once
// The co-op menus and the games found on the local network.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "world/menu_entry.h"

// A game that answered a probe.
struct FoundGame {
  std::string address;  // the answer's IPv4 address, ":" and its port digits as received
  std::string name;     // the host's name, cleaned
  double lastSeen = 0;  // playClock at its last answer
};

// The games that answered on the local network, by address, and the sorted copy the find
// screen's rows point into.
extern std::map<std::string, FoundGame> foundGames;
extern std::vector<FoundGame> foundGameList;

// The menus are written into a list the caller keeps (see putMenuRow), as every frame
// builds them again.
// The rows of the co-op screen: host, find, back.
void coopMenuItems(std::vector<MenuEntry>& rows);
// The rows of the find screen: "Cancel" alone while joining; else up to four found games
// in address order ("join1".."join4"), "Join by address..." and "Back". Rebuilds
// foundGameList, except while joining.
void coopFindMenuItems(std::vector<MenuEntry>& rows);
// The found game behind the action "join" + n, 1-based; none outside the list.
std::optional<FoundGame> foundGameAt(int n);
// Sorts foundGameList between two 1-based positions by address, byte by byte.
void sortFoundGames(int first, int last);
