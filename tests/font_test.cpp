/*
 * Holds the font to its bookkeeping by reading its fields directly: the pixel and page sizes it
 * starts with, the quads and advances it caches, the move to a larger page and the kerning tables.
 * Tests that build a working font run in a GL window, since glyph pages are textures. The growth
 * rule is plain arithmetic and needs none. The start failures end the program, so they run as
 * death tests in a child process.
 */
#include "runtime/lg/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "tests/gl_window.h"

namespace {

class Fonts : public GlWindowTest {};

TEST_F(Fonts, PixelSizeAndFirstPageFollowSizeAndScale) {
  struct Case {
    int size;
    float scale;
    unsigned pixels;
    int pageWidth, pageHeight;
  };
  const Case cases[] = {
      {14, 1.28f, 18, 128, 128},  // floor(17.92 + 0.5)
      {14, 1, 14, 128, 128},
      {20, 1, 20, 128, 128},      // up to 26 pixels of line height fits the smallest page
      {38, 1, 38, 256, 256},
      {60, 1, 60, 512, 256},
  };
  for (const Case& c : cases) {
    lg::Font font(c.size, c.scale);
    EXPECT_EQ(font.face->size->metrics.y_ppem, c.pixels) << c.size << " at " << c.scale;
    EXPECT_EQ(font.atlasWidth, c.pageWidth) << c.size;
    EXPECT_EQ(font.atlasHeight, c.pageHeight) << c.size;
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages[0]->width, c.pageWidth);
    EXPECT_EQ(font.generation, 1);
    // Heights are measured in pixels but given in points, rounded to the nearest whole one: 23
    // pixels at a scale of 1.28 are 17.97, so 18.
    EXPECT_EQ(font.lineHeight(), std::floor(float(font.lineHeightPx) / c.scale + 0.5f));
    EXPECT_EQ(font.baseline(), std::floor(float(font.ascentPx) / c.scale + 0.5f));
  }
}

TEST(FontAtlas, GrowthRule) {
  // Each size must lead to the next: a square page doubles its width, a wide one its height. The
  // last size is repeated because 8192 by 4096 is the limit and stays as it is.
  const int sequence[][2] = {{128, 128}, {256, 128}, {256, 256}, {512, 256}, {512, 512}, {1024, 512},
                             {1024, 1024}, {2048, 1024}, {2048, 2048}, {4096, 2048}, {4096, 4096},
                             {8192, 4096}, {8192, 4096}};
  for (size_t i = 0; i + 1 < std::size(sequence); i++) {
    auto [w, h] = lg::Font::growAtlasSize(sequence[i][0], sequence[i][1]);
    EXPECT_EQ(w, sequence[i + 1][0]) << "from " << sequence[i][0] << "x" << sequence[i][1];
    EXPECT_EQ(h, sequence[i + 1][1]) << "from " << sequence[i][0] << "x" << sequence[i][1];
  }
}

TEST_F(Fonts, SpaceIsBlankButAdvancesAndIsCached) {
  lg::Font font(14, 1);
  const lg::Glyph& space = font.glyph(' ');
  // Texture 0 marks a glyph with nothing to draw.
  EXPECT_EQ(space.texture, 0u);
  EXPECT_GT(space.advance, 0);
  EXPECT_EQ(font.glyphs.count(' '), 1u);
  EXPECT_EQ(font.penX, 2);  // nothing was packed
}

TEST_F(Fonts, GlyphQuadMapsTexelsToPixels) {
  const float scales[] = {1, 2};
  for (float s : scales) {
    lg::Font font(14, s);
    const lg::Glyph& g = font.glyph('W');
    ASSERT_EQ(g.texture, font.pages.back()->texture);
    const lg::GlyphCorner& topLeft = g.corners[0];
    const lg::GlyphCorner& bottomRight = g.corners[3];
    // Corners run top left, bottom left, top right, bottom right.
    EXPECT_EQ(g.corners[1].x, topLeft.x);
    EXPECT_EQ(g.corners[2].y, topLeft.y);
    // Texture coordinates are 16-bit fractions of the page, 65535 being its full width: a span of
    // 5120 on a 128-texel page is 10 texels. At scale 2 that quad is 5 points wide, hence the
    // factor s below.
    float texelsWide = float(bottomRight.u - topLeft.u) / 65535.0f * float(font.atlasWidth);
    float texelsHigh = float(bottomRight.v - topLeft.v) / 65535.0f * float(font.atlasHeight);
    EXPECT_NEAR((bottomRight.x - topLeft.x) * s, texelsWide, 0.01f);
    EXPECT_NEAR((bottomRight.y - topLeft.y) * s, texelsHigh, 0.01f);
    // The glyph stands on the baseline: its top is above the pen, its bottom near it.
    EXPECT_LT(topLeft.y, 0);
    EXPECT_GT(bottomRight.y, 0);
    // Packed from the page's corner, with a two-texel gap after it.
    EXPECT_EQ(font.penX, int(texelsWide + 0.5f) + 2);
  }
}

TEST_F(Fonts, FullPageIsReplacedByALargerOneAndGlyphsAreRedrawn) {
  lg::Font font(14, 1);
  ASSERT_EQ(font.atlasWidth, 128);
  // A weak pointer does not keep the page alive, so its expiry later proves that the font let go
  // of it.
  std::weak_ptr<lg::Image> firstPage = font.pages[0];
  std::map<uint32_t, lg::Glyph> before;
  uint32_t cp = 33;
  // Adds one glyph at a time until the page grows; the upper bound ends the loop if that never
  // happens. The copy is renewed before each glyph, so it ends up holding the cache as it was just
  // before the glyph that did not fit.
  for (; font.atlasWidth == 128 && cp < 0x250; cp++) {
    before.clear();
    for (const auto& [code, glyph] : font.glyphs) before[code] = glyph;
    font.glyph(cp);
  }
  ASSERT_EQ(font.atlasWidth, 256) << "the page never filled";
  EXPECT_EQ(font.atlasHeight, 128);
  EXPECT_EQ(font.generation, 2);
  ASSERT_EQ(font.pages.size(), 1u);
  EXPECT_TRUE(firstPage.expired());

  uint32_t newPage = font.pages[0]->texture;
  // The extra one is the glyph that caused the growth.
  EXPECT_EQ(font.glyphs.size(), before.size() + 1);
  for (const auto& [code, old] : before) {
    ASSERT_EQ(font.glyphs.count(code), 1u) << code;
    const lg::Glyph& now = font.glyphs.at(code);
    EXPECT_EQ(now.advance, old.advance) << code;
    if (old.texture == 0) {
      EXPECT_EQ(now.texture, 0u) << code;
      continue;
    }
    EXPECT_EQ(now.texture, newPage) << code;
    // Positions are in points and do not depend on the page; only the texture coordinates may
    // change.
    for (size_t k = 0; k < 4; k++) {
      EXPECT_EQ(now.corners[k].x, old.corners[k].x) << code;
      EXPECT_EQ(now.corners[k].y, old.corners[k].y) << code;
    }
    // The same number of texels on a page twice as wide.
    float oldTexels = float(old.corners[2].u - old.corners[0].u) / 65535.0f * 128;
    // Ten texels span about 5120 on the old page and 2560 on the new one; the tolerance absorbs
    // the rounding to 16 bits.
    float newTexels = float(now.corners[2].u - now.corners[0].u) / 65535.0f * 256;
    EXPECT_NEAR(newTexels, oldTexels, 0.02f) << code;
  }
}

TEST_F(Fonts, KerningIsCachedInWholePoints) {
  lg::Font font(14, 1);
  EXPECT_EQ(font.kerning('T', 'o'), -1);
  EXPECT_EQ(font.kerning('x', 'x'), 0);
  EXPECT_EQ(font.kerning(0, 'x'), 0);
  // Pairs of ASCII code points sit in the font's own table, the rest in the map.
  EXPECT_EQ(font.asciiKerning['T' * 128 + 'o'], -1);
  EXPECT_EQ(font.asciiKerning['x' * 128 + 'x'], 0);
  // NaN means the pair was never asked for, which keeps it apart from a cached kerning of 0. Order
  // matters: asking for T then o fills nothing for o then T.
  EXPECT_TRUE(std::isnan(font.asciiKerning['o' * 128 + 'T']));
  EXPECT_EQ(font.kerningCache.size(), 0u);
  // One code point outside ASCII is enough to send the pair to the map, and a result of 0 is
  // stored there too.
  EXPECT_EQ(font.kerning(0xe9, 'x'), 0);
  EXPECT_EQ(font.kerning('T', 0xf6), -1);
  // The first code point fills the upper 32 bits of the key, so it is widened before the shift.
  EXPECT_EQ(font.kerningCache.count((uint64_t('T') << 32) | 0xf6), 1u);
  EXPECT_EQ(font.kerningCache.size(), 2u);
  font.kerning('T', 0xf6);
  EXPECT_EQ(font.kerningCache.size(), 2u);
}

TEST(FontStart, FailsWithoutFreeType) {
  // No window, so FreeType was never started.
  EXPECT_EXIT({ lg::Font font(14, 1); }, ::testing::ExitedWithCode(1), "^couldn't open the built-in font\n$");
}

TEST(FontStart, FailsOnASizeWithNoPixels) {
  // The window is opened inside the child process, so FreeType is running there and the size alone
  // makes the font fail: -14 at scale 1 rounds to -14 pixels.
  EXPECT_EXIT(
      {
        openWindow("test", 640, 480, false, true);
        lg::Font font(-14, 1);
      },
      ::testing::ExitedWithCode(1), "^couldn't open the built-in font\n$");
}

}  // namespace
