#include "coop/session.h"

std::string coopStatus;
std::string ownAddress;
std::string coopHostName;
bool typingAddress = false;
std::map<double, RemotePlayer> remotePlayers;

void leaveCoop() {}
std::string addressInput;

// Hosting, finding and joining arrive with the network code.
void hostCoopGame() {}
void findCoopGames() {}
void joinByAddress(const std::string&) {}
