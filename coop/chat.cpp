#include "coop/chat.h"

#include "runtime/window/keys.h"

std::vector<ChatLine> chatLog;
bool chatTyping = false;
std::string chatInput;
std::string playerName;

double chatOpenedAt = 0;

void endChatTyping() {
  chatTyping = false;
  chatInput.clear();
  setKeyRepeat(false);
}

// The chat line and the address field take no keys until co-op chat exists.
void beginChatTyping() {}
void appendChatInput(const std::string&) {}
void handleChatKey(const std::string&) {}
void handleAddressKey(const std::string&) {}
