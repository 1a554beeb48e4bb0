#include "view/messages.h"

#include "view/sound/playback.h"
#include "world/state.h"

std::optional<Banner> banner;
std::optional<AreaBanner> areaBanner;

namespace {

constexpr double MESSAGE_TIME = 2.5;
constexpr double BANNER_TIME = 5.0;

}  // namespace

// There is no queue: the newest notice is the one worth reading.
void showMessage(const std::string& text) {
  message = text;
  messageTimer = MESSAGE_TIME;
}

void showBanner(const std::string& title, const std::string& text) { banner = Banner{title, text, BANNER_TIME}; }

void showError(const std::string& text) {
  showMessage(text);
  playSound("error", 0.7, 1);
}
