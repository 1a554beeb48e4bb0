#pragma once
// The message line, the big banner and error messages.

#include <optional>
#include <string>

struct Banner {
  std::string title;
  std::string text;
  double timer = 0;  // seconds left on screen
};

extern std::optional<Banner> banner;

void showMessage(const std::string& text);
void showBanner(const std::string& title, const std::string& text);
void showError(const std::string& text);
