#include "coop/chat.h"

#include "coop/protocol.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "world/state.h"

std::vector<ChatLine> chatLog;
bool chatTyping = false;
std::string chatInput;
std::string playerName;

double chatOpenedAt = -1;

namespace {

constexpr size_t CHAT_LOG_LIMIT = 50;

bool isPasteKey(const std::string& name) { return name == "v" && isKeyDown({"lctrl", "rctrl", "lgui", "rgui"}); }

// The host shows its own line at once and hands it to every guest under its name; a guest
// sees its words only when the host relays them back.
void sendChatLine(const std::string& text) {
  Value message = newCoopMessage("chat");
  message.set("s", textValue(text));
  if (serverHost) {
    addChatLine(textValue(playerName), 0, text);
    message.set("n", textValue(playerName));
    message.set("c", numberValue(0));
    broadcastToGuests(message, false);
  } else {
    sendToHost(message, false);
  }
}

}  // namespace

void addChatLine(const Value& name, double colour, const std::string& text) {
  chatLog.push_back({playerNameFrom(name), colour, text, playClock});
  if (chatLog.size() > CHAT_LOG_LIMIT) chatLog.erase(chatLog.begin());
}

void beginChatTyping() {
  chatTyping = true;
  chatInput.clear();
  chatOpenedAt = playClock;
  setKeyRepeat(true);
}

void endChatTyping() {
  chatTyping = false;
  chatInput.clear();
  setKeyRepeat(false);
}

void appendChatInput(const std::string& text) {
  std::string combined = chatInput + blankControlChars(text);
  // Invalid UTF-8 is refused whole rather than cut into something else.
  if (utf8Length(combined) == -1) return;
  chatInput = utf8Prefix(combined, CHAT_TEXT_LIMIT);
}

void handleChatKey(const std::string& name) {
  if (name == "escape") {
    endChatTyping();
  } else if (name == "backspace") {
    if (!chatInput.empty()) chatInput.erase(size_t(utf8ByteOffset(chatInput, -1) - 1));
  } else if (name == "return" || name == "kpenter") {
    std::string text = chatTextFrom(textValue(chatInput));
    endChatTyping();
    if (!text.empty()) sendChatLine(text);
  } else if (isPasteKey(name)) {
    appendChatInput(clipboardText());
  }
}

void appendAddressInput(const std::string& text) {
  addressInput = (addressInput + filterTypedText(text, ADDRESS_EXTRAS)).substr(0, ADDRESS_LIMIT);
}

void handleAddressKey(const std::string& name) {
  if (name == "escape") {
    typingAddress = false;
  } else if (name == "return" || name == "kpenter") {
    typingAddress = false;
    if (!addressInput.empty()) joinByAddress(addressInput);
  } else if (name == "backspace") {
    // The field keeps ASCII only, so one byte is one character.
    if (!addressInput.empty()) addressInput.pop_back();
  } else if (isPasteKey(name)) {
    appendAddressInput(clipboardText());
  }
}
