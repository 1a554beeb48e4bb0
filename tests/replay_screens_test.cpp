// Screenshots of the real program from replay scripts: the title, the world by day and
// by night at two window shapes, the pause overlay and the how-to page. The same script
// must give the same pictures byte for byte.

#include <algorithm>
#include <map>
#include <string>

#include "tests/replay_fixture.h"

namespace {

class ReplayScreens : public ReplayRun {};

// Over the top `rows` rows, or the whole picture.
double meanBrightness(const Picture& p, int rows = -1) {
  size_t n = rows < 0 ? p.rgb.size() : std::min(p.rgb.size(), size_t(rows) * size_t(p.width) * 3);
  double sum = 0;
  for (size_t i = 0; i < n; i++) sum += static_cast<unsigned char>(p.rgb[i]);
  return n == 0 ? 0 : sum / double(n);
}

const char* const SHOTS[] = {"title", "howto", "day", "night", "pause"};

std::string script(int width, int height) {
  return "size " + std::to_string(width) + " " + std::to_string(height) +
         "\nseed 11\nframes 40\n"
         "3 shot title\n"
         // Down to "How to play" (row 5 of the 7 without a save) and in, then back out.
         "4 key s\n4 key s\n4 key s\n4 key s\n5 key return\n7 shot howto\n8 key return\n"
         "11 key return\n11 key escape\n"
         "15 shot day\n"
         "16 poke_tod night 100\n18 shot night\n"
         "20 key escape\n22 shot pause\n";
}

}  // namespace

TEST_F(ReplayScreens, ScreensAreDeterministicAndShowTheirScene) {
  for (auto [width, height] : {std::pair{1024, 768}, std::pair{1600, 600}}) {
    std::map<std::string, std::string> first;
    for (int run = 0; run < 2; run++) {
      Outcome r = replay(script(width, height));
      ASSERT_EQ(r.exitCode, 0) << r.errors;
      for (const char* name : SHOTS) {
        std::string bytes = read(dir / "out" / (std::string(name) + ".ppm"));
        if (run == 0) {
          first[name] = bytes;
        } else {
          EXPECT_TRUE(bytes == first[name]) << name << " at " << width << "x" << height;
        }
      }
      fs::remove_all(dir / "saves");
      fs::create_directories(dir / "saves");
    }
    std::map<std::string, Picture> shot;
    for (const char* name : SHOTS) {
      shot[name] = readPpm(first[name]);
      ASSERT_EQ(shot[name].width, width) << name;
      ASSERT_EQ(shot[name].height, height) << name;
    }
    // Every screen differs from the others, night is far darker than day, and the pause
    // veil darkens the night further above its title and rows.
    for (const char* a : SHOTS) {
      for (const char* b : SHOTS) {
        if (std::string(a) < b) {
          EXPECT_TRUE(shot[a].rgb != shot[b].rgb) << a << " vs " << b;
        }
      }
    }
    EXPECT_LT(meanBrightness(shot["night"]), 0.5 * meanBrightness(shot["day"]));
    int band = height / 6;
    EXPECT_LT(meanBrightness(shot["pause"], band), 0.5 * meanBrightness(shot["night"], band));
  }
}
