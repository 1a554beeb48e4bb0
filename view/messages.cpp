#include "view/messages.h"

std::optional<Banner> banner;

// Nothing is shown until the message line and banners are drawn.
void showMessage(const std::string&) {}
void showBanner(const std::string&, const std::string&) {}
void showError(const std::string&) {}
