#include "coop/chat.h"

#include "coop/text_rules.h"
#include "runtime/window/keys.h"
#include "world/state.h"

std::vector<ChatLine> chatLog;
bool chatTyping = false;
std::string chatInput;
std::string playerName;

double chatOpenedAt = 0;

namespace {

constexpr size_t CHAT_LOG_LIMIT = 50;

}  // namespace

void addChatLine(const Value& name, double colour, const std::string& text) {
  chatLog.push_back({playerNameFrom(name), colour, text, playClock});
  if (chatLog.size() > CHAT_LOG_LIMIT) chatLog.erase(chatLog.begin());
}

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
