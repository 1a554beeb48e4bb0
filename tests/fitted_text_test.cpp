// One-line texts held to their box: a text that fits is drawn exactly where the plain
// print puts it, so nothing that fits moves; a wider one is shrunk to fill the box.

#include "view/fitted_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/ui_window.h"
#include "view/letterbox.h"

namespace {

// The window has the size of the design area and the transform is reset, so expected positions can
// be written directly in design units.
class FittedText : public UiWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openUiWindow(800, 600));
    lg::resetTransform();
  }
};

struct Extent {
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
};

// The bounds cover whole quads, transparent borders included. Without vertices they stay inside
// out, with x0 at 1e9 and x1 at -1e9.
Extent extentOf(const std::vector<lg::Vertex>& vertices) {
  Extent e;
  for (const lg::Vertex& v : vertices) {
    e.x0 = std::min(e.x0, v.x);
    e.x1 = std::max(e.x1, v.x);
    e.y0 = std::min(e.y0, v.y);
    e.y1 = std::max(e.y1, v.y);
  }
  return e;
}

const char* const HINTS = "WASD/Arrows move | Shift sprint | E pick up / brew / sleep | Q clear picks";
const char* const MESSAGE = "Picked up: Camellia sinensis (quality 100)";

}  // namespace

TEST_F(FittedText, ATextThatFitsLandsWherePrintingItPlainlyWould) {
  struct Case {
    int size;
    double x, width;
    int align;
    void (*plain)();
  };
  const Case cases[] = {
      {11, 12, 776, 0, [] { lg::print(HINTS, 12, 582); }},
      // Centred in 720 from 40 is centred in the design area's 800.
      {20, 40, 720, 1, [] { lg::printWrapped(MESSAGE, 0, 582, 800, 1); }},
      {14, 100, 600, 2, [] { lg::printWrapped(MESSAGE, 100, 582, 600, 2); }},
  };
  for (const Case& c : cases) {
    printFitted(c.size == 11 ? HINTS : MESSAGE, c.size, c.x, 582, c.width, c.align);
    // Taken before the plain print, so the two sets of vertices stay apart for the comparison.
    std::vector<lg::Vertex> fitted = takePending();
    ASSERT_FALSE(fitted.empty());
    // The plain print uses the current font, so the size of the case has to be set first.
    useUiFont(c.size);
    c.plain();
    EXPECT_TRUE(sameVertices(fitted, takePending())) << c.size << " " << c.align;
  }
}

TEST_F(FittedText, AWiderTextIsShrunkToFillItsBoxOnOneLine) {
  useUiFont(14);
  lg::print(HINTS, 0, 0);
  Extent plain = extentOf(takePending());
  double width = uiFont(14)->getWidth(HINTS);
  for (int align : {0, 1, 2}) {
    // Half the natural width calls for a scale of one half, which must halve the height as well.
    printFitted(HINTS, 14, 50, 100, width / 2, align);
    Extent fitted = extentOf(takePending());
    // The glyph quads carry a one-pixel border.
    EXPECT_GE(fitted.x0, 50 - 1) << align;
    EXPECT_LE(fitted.x1, 50 + width / 2 + 1) << align;
    // Staying inside the box is not enough: the right edge must also come within 10 units of the
    // box's end, whatever the alignment.
    EXPECT_GT(fitted.x1, 50 + width / 2 - 10) << align;
    EXPECT_NEAR(fitted.y1 - fitted.y0, (plain.y1 - plain.y0) / 2, 1) << align;
    EXPECT_GE(fitted.y0, 100) << align;
  }
}

TEST_F(FittedText, AWrappedTextIsOneLineHeightPerRow) {
  lg::Font& font = *uiFont(14);
  double line = font.lineHeight();
  double hints = font.getWidth(HINTS);
  // An empty text still takes one row, and a text exactly as wide as the limit does not wrap. A
  // newline starts a row even where the width would have sufficed.
  EXPECT_EQ(wrappedHeight(font, "", 100), line);
  EXPECT_EQ(wrappedHeight(font, HINTS, hints), line);
  EXPECT_EQ(wrappedHeight(font, "two\nrows", hints), 2 * line);
  // Two rows of half the width plus 20 hold 40 units more than the text needs, which leaves room
  // to break between words without a third row.
  EXPECT_EQ(wrappedHeight(font, HINTS, hints / 2 + 20), 2 * line);
}
