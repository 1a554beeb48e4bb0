#pragma once
// The message line, the big banner, the area banner and error messages. The HUD draws them.

#include <optional>
#include <string>

struct Banner {
  std::string title;
  std::string text;
  double timer = 0;  // seconds left on screen
};

// The small caption the HUD shows on entering an area; the per-frame update raises it.
struct AreaBanner {
  std::string text;
  double timer = 0;  // seconds left
};

extern std::optional<Banner> banner;
extern std::optional<AreaBanner> areaBanner;

void showMessage(const std::string& text);
void showBanner(const std::string& title, const std::string& text);
void showError(const std::string& text);
