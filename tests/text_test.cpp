/*
 * Checks font measuring, wrapping, layout and drawing against the font's own glyph metrics, so the
 * expected numbers follow the font rather than being fixed pixels. Text goes from UTF-8 to code
 * points, then to lines, then to glyph corners grouped in runs, and at last to pending vertices.
 * The tests enter that path at different stages and compare what comes out. Drawing tests read the
 * pending vertices, which are shared state outside the font.
 */
#include "runtime/lg/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/lg/utf8.h"
#include "tests/gl_window.h"

namespace {

using Lines = std::vector<std::string>;

class Text : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    font = std::make_shared<lg::Font>(14, 1);
  }

  // wrap, layout and layoutAligned take code points, while getWidth, getWrap and the print calls
  // take UTF-8 bytes.
  std::vector<uint32_t> decode(std::string_view text) {
    std::vector<uint32_t> codePoints;
    lg::utf8Decode(text, codePoints);
    return codePoints;
  }

  std::shared_ptr<lg::Font> font;
};

TEST_F(Text, WidthIsTheWidestLineWithKerning) {
  lg::Font& f = *font;
  float kernTo = f.kerning('T', 'o');
  // Without a non-zero kerning pair the next check would pass even if getWidth ignored kerning.
  ASSERT_NE(kernTo, 0);
  // The sum is cut to a whole number once, after adding; cutting each advance first could give a
  // smaller width.
  EXPECT_EQ(f.getWidth("To"), int32_t(f.glyph('T').advance + f.glyph('o').advance + kernTo));
  EXPECT_EQ(f.getWidth(""), 0);
  EXPECT_EQ(f.getWidth("ab\ncde"), std::max(f.getWidth("ab"), f.getWidth("cde")));
  EXPECT_EQ(f.getWidth("cde\nab"), f.getWidth("cde"));
  EXPECT_EQ(f.getWidth("T\ro"), f.getWidth("To"));  // a carriage return keeps the kerning pair
  EXPECT_EQ(f.getWidth("ab\n"), f.getWidth("ab"));
  EXPECT_EQ(f.getWidth("\n"), 0);
  EXPECT_EQ(f.getWidth("\x80\xFF"), 0);
}

TEST_F(Text, WrapCases) {
  lg::Font& f = *font;
  float aaa = float(f.getWidth("aaa"));
  float abc = float(f.getWidth("abc"));
  struct Case {
    const char* name;
    std::string text;
    float limit;
    Lines lines;
    std::vector<int32_t> widths;
  };
  // The first limit has room for "aaa " but is one short of the b, so the whole second word moves
  // down. The space stays in the first line's text yet is left out of its width, which is why the
  // widths are those of "aaa" and "bbb".
  const Case cases[] = {
      {"the word after the space moves down", "aaa bbb", float(f.getWidth("aaa b")) - 1, {"aaa ", "bbb"},
       {f.getWidth("aaa"), f.getWidth("bbb")}},
      {"everything fits", "aaa bbb", 1000, {"aaa bbb"}, {f.getWidth("aaa bbb")}},
      {"trailing spaces stick out and do not count", "aaa   ", aaa + 1, {"aaa   "}, {f.getWidth("aaa")}},
      {"a long word breaks where it stops fitting", "abcabcab", abc + 1, {"abc", "abc", "ab"},
       {f.getWidth("abc"), f.getWidth("abc"), f.getWidth("ab")}},
      {"a character wider than the limit is dropped", "W", 5, {"", ""}, {0, 0}},
      {"limit 0 drops letters, spaces keep lines", "a b", 0, {"", " ", "", ""}, {0, 0, 0, 0}},
      {"line feeds end lines", "ab\n\ncd", 1000, {"ab", "", "cd"},
       {f.getWidth("ab"), 0, f.getWidth("cd")}},
      {"carriage returns vanish", "a\rb", 1000, {"ab"}, {f.getWidth("ab")}},
      {"empty text is one empty line", "", 100, {""}, {0}},
      {"invalid bytes are dropped", "a\x80" "b", 1000, {"ab"}, {f.getWidth("ab")}},
  };
  for (const Case& c : cases) {
    // Each case runs through both entry points: getWrap supplies the line text and wrap supplies
    // the widths.
    EXPECT_EQ(f.getWrap(c.text, c.limit), c.lines) << c.name;
    lg::WrappedLines lines;
    std::vector<int32_t> widths;
    f.wrap(decode(c.text), c.limit, lines, &widths);
    EXPECT_EQ(widths, c.widths) << c.name;
  }
}

TEST_F(Text, WrapKeepsNonAsciiText) {
  EXPECT_EQ(font->getWrap("caf\xC3\xA9 \xE2\x82\xAC", 1000), Lines{"caf\xC3\xA9 \xE2\x82\xAC"});
}

TEST_F(Text, AlignedLinesStartAtTheirOffset) {
  lg::Font& f = *font;
  const float hiWidth = float(f.getWidth("Hi"));
  // With an even width the centred offset would be whole and the rounding would go untested. A
  // width of 15, for example, leaves 185, half of which is 92.5, and the line starts at 92.
  ASSERT_EQ(int(hiWidth) % 2, 1) << "the centring case needs an odd width";
  // Where the first glyph's top-left corner lands for a line starting at offset 0.
  const float glyphLeft = f.glyph('H').corners[0].x + f.kerning(0, 'H');
  struct Case {
    float limit;
    int align;
    float offset;
  };
  const Case cases[] = {
      {200, 0, 0},
      {200, 1, std::floor((200 - hiWidth) * 0.5f)},  // an odd remainder rounds down
      {200, 2, 200 - hiWidth},
      {200, 7, 0},                                   // unknown alignments are left
  };
  for (const Case& c : cases) {
    std::vector<lg::GlyphCorner> corners;
    std::vector<lg::GlyphRun> runs;
    f.layoutAligned(decode("Hi"), c.limit, c.align, corners, runs);
    ASSERT_FALSE(corners.empty());
    EXPECT_EQ(corners[0].x, c.offset + glyphLeft) << "align " << c.align << " limit " << c.limit;
  }
  // A negative limit counts as 0, which leaves no room for any letter.
  std::vector<lg::GlyphCorner> corners;
  std::vector<lg::GlyphRun> runs;
  f.layoutAligned(decode("Hi"), -10, 1, corners, runs);
  EXPECT_TRUE(corners.empty());
  EXPECT_TRUE(runs.empty());
}

TEST_F(Text, WrappedLinesStackAndShareOneRun) {
  lg::Font& f = *font;
  std::vector<lg::GlyphCorner> corners;
  std::vector<lg::GlyphRun> runs;
  f.layoutAligned(decode("aaa bbb"), float(f.getWidth("aaa b")) - 1, 0, corners, runs);
  // Six visible letters give four corners each, 24 in all; the space adds none. Both lines share a
  // single run, whose count is in corners.
  ASSERT_EQ(corners.size(), 4u * 6);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first, 0);
  EXPECT_EQ(runs[0].count, 24);
  // The first b sits one line height below the first a.
  float aTop = corners[0].y - f.glyph('a').corners[0].y;
  float bTop = corners[12].y - f.glyph('b').corners[0].y;
  EXPECT_EQ(bTop - aTop, f.lineHeight());
}

TEST_F(Text, LineFeedsMoveDownWholeLineHeights) {
  lg::Font& f = *font;
  std::vector<lg::GlyphCorner> twoDown, alone;
  std::vector<lg::GlyphRun> runs;
  f.layout(decode("a\n\nb"), 3, 4, twoDown, runs);
  f.layout(decode("b"), 3, 4, alone, runs);
  ASSERT_EQ(twoDown.size(), 8u);
  ASSERT_EQ(alone.size(), 4u);
  for (size_t k = 0; k < 4; k++) {
    EXPECT_EQ(twoDown[4 + k].x, alone[k].x);
    // The line height is rounded before it is doubled. At 16.4 two line feeds move down 32, where
    // rounding the total would give 33. The equal x shows that a line feed also returns to the
    // starting x of 3.
    EXPECT_EQ(twoDown[4 + k].y, alone[k].y + 2 * std::floor(f.lineHeight() + 0.5f));
  }
}

TEST_F(Text, PrintEmitsOneQuadPerVisibleGlyph) {
  lg::setFont(font);
  lg::setColor(0, 1, 0, 0.5f);
  lg::translate(100, 200);
  lg::print("a b", 10, 20);
  std::vector<lg::Vertex> v = takePending();
  ASSERT_EQ(v.size(), 12u);  // the space draws nothing
  const lg::Glyph& a = font->glyph('a');
  const float left = 100 + 10 + font->kerning(0, 'a');
  // The y given to print is the top of the line, while glyph corners are relative to the baseline,
  // so the baseline is added here.
  const float top = 200 + 20 + font->baseline();
  // Four corners become two triangles, 0 1 2 and 2 1 3, which share the edge between corners 1 and
  // 2.
  const int corner[6] = {0, 1, 2, 2, 1, 3};
  for (size_t i = 0; i < 6; i++) {
    const lg::GlyphCorner& c = a.corners[size_t(corner[i])];
    EXPECT_FLOAT_EQ(v[i].x, left + c.x);
    EXPECT_FLOAT_EQ(v[i].y, top + c.y);
    EXPECT_FLOAT_EQ(v[i].u, float(c.u) / 65535.0f);
    EXPECT_FLOAT_EQ(v[i].v, float(c.v) / 65535.0f);
    EXPECT_EQ(v[i].g, 255);
    // Half alpha is 127.5 out of 255 and is cut down to 127, not rounded up.
    EXPECT_EQ(v[i].a, 127);
  }
}

TEST_F(Text, NothingToDrawDrawsNothing) {
  struct Case {
    const char* name;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"empty print", [] { lg::print("", 0, 0); }},
      {"empty wrapped print", [] { lg::printWrapped("", 0, 0, 100, 1); }},
      {"invalid bytes only", [] { lg::print("\x80\xBF\xFE", 0, 0); }},
      {"spaces and line feeds", [] { lg::printWrapped("  \n \r\n", 0, 0, 100, 2); }},
  };
  lg::setFont(font);
  for (const Case& c : cases) {
    c.draw();
    EXPECT_TRUE(lg::pendingVertices().empty()) << c.name;
  }
  // This comes after the cases because they need a current font; otherwise they would pass without
  // testing their text.
  lg::setFont(nullptr);
  lg::print("abc", 0, 0);
  EXPECT_TRUE(lg::pendingVertices().empty()) << "no current font";
}

TEST_F(Text, TextDrawnWhileTheAtlasGrowsMatchesTheCachedDrawing) {
  // Many distinct glyphs on a fresh font: the 128 by 128 page fills during layout.
  std::string text;
  for (uint32_t cp = 0x21; cp < 0x17F; cp++) {
    lg::utf8Append(text, cp);
    // A space after every code point divisible by 16 gives the wrapped case places to break.
    if (cp % 16 == 0) text += ' ';
  }
  struct Case {
    const char* name;
    std::function<void(lg::Font&)> draw;
  };
  const Case cases[] = {
      {"unwrapped", [&](lg::Font& f) { f.print(text, 5, 5); }},
      {"wrapped", [&](lg::Font& f) { f.printWrapped(text, 5, 5, 300, 1); }},
  };
  for (const Case& c : cases) {
    // A new font per case starts with no cached glyphs, so the wrapped draw has to grow the atlas
    // too.
    lg::Font fresh(14, 1);
    c.draw(fresh);
    std::vector<lg::Vertex> whileGrowing = takePending();
    int32_t generation = fresh.generation;
    // Proves that the atlas did grow during the first draw; otherwise the comparison below would
    // show nothing.
    EXPECT_GT(generation, 1) << c.name;
    c.draw(fresh);
    // The second draw must find its glyphs cached. If the generation moved again, its vertices
    // would be no steady reference for those made during growth, such as their texture
    // coordinates.
    ASSERT_EQ(fresh.generation, generation) << c.name;
    EXPECT_TRUE(sameVertices(whileGrowing, takePending())) << c.name;
  }
}

}  // namespace
