#include "coop/chat.h"

std::vector<ChatLine> chatLog;
bool chatTyping = false;
std::string playerName;

// Until names can be cleaned, every copy goes by the default name rather than an
// unchecked setting or login name.
std::string localPlayerName() { return "Gloomcap"; }
