#include "coop/session.h"

std::string coopRole;
std::string coopStatus;
bool typingAddress = false;
std::map<double, RemotePlayer> remotePlayers;

void leaveCoop() {}
