#pragma once
// A font is the built-in face at one pixel size: glyphs are rasterised on first use into
// shelf-packed atlas pages and cached with their quads, kerning pairs are cached too, and
// metrics are reported in points (a font made with scale s renders s pixels per point).
// Layout, wrapping and printing with a font live in text.cpp.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/lg/graphics.h"

struct FT_FaceRec_;

namespace lg {

// One corner of a glyph quad: position in points, texture coordinates in 1/65535 of the page.
struct GlyphCorner {
  float x, y;
  uint16_t u, v;
};

struct Glyph {
  uint32_t texture;  // 0 for glyphs with nothing to draw, such as the space
  float advance;     // points
  // Top-left, bottom-left, top-right, bottom-right, relative to the pen on the baseline.
  std::array<GlyphCorner, 4> corners;
};

inline constexpr Glyph EMPTY_GLYPH{};

// A stretch of consecutive glyph quads on one atlas page.
struct GlyphRun {
  uint32_t texture;
  int32_t first;  // index of the run's first corner in the corner list
  int32_t count;  // corners, 4 per glyph
};

// Wrapped lines kept end to end, so a reused set allocates nothing once it is big enough.
struct WrappedLines {
  std::vector<uint32_t> codePoints;
  std::vector<size_t> ends;  // where each line stops in codePoints

  size_t size() const { return ends.size(); }
  std::span<const uint32_t> line(size_t k) const;
  void clear();
};

const unsigned char* builtinFontData();
size_t builtinFontSize();

class Font {
 public:
  // Size in points, dpiScale in pixels per point. Exits the program when the built-in
  // font cannot be opened at that size.
  Font(int size, float dpiScale);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The cached glyph, rasterised on first use; valid until the cache changes.
  const Glyph& glyph(uint32_t codePoint);
  // In whole points.
  float kerning(uint32_t left, uint32_t right);
  float lineHeight() const;
  // From a line's top to its baseline.
  float baseline() const;

  // Text, all in points with y down; a position is the top-left of the first line.
  void print(std::string_view text, float x, float y);
  // align: 0 left, 1 centre, 2 right, within the box from x to x + limit.
  void printWrapped(std::string_view text, float x, float y, float limit, int align);
  int32_t getWidth(std::string_view text);
  std::vector<std::string> getWrap(std::string_view text, float limit);
  // Lays out code points from (x, y), appending corners; the runs are replaced.
  void layout(std::span<const uint32_t> codePoints, float x, float y, std::vector<GlyphCorner>& corners,
              std::vector<GlyphRun>& runs);
  // Fills lines (and widths, when given) with the text broken at the limit.
  void wrap(std::span<const uint32_t> codePoints, float limit, WrappedLines& lines, std::vector<int32_t>* widths);
  void layoutAligned(std::span<const uint32_t> codePoints, float limit, int align, std::vector<GlyphCorner>& corners,
                     std::vector<GlyphRun>& runs);
  void drawGlyphs(float x, float y, std::span<const GlyphRun> runs, std::span<const GlyphCorner> corners);

  // The next page size after (width, height); the same size when it can grow no more.
  static std::pair<int32_t, int32_t> growAtlasSize(int32_t width, int32_t height);

  FT_FaceRec_* face = nullptr;
  float dpiScale = 1;
  int32_t lineHeightPx = 0;
  int32_t ascentPx = 0;
  int32_t atlasWidth = 128;
  int32_t atlasHeight = 128;
  int32_t penX = 0;
  int32_t penY = 0;
  int32_t rowHeight = 0;
  // Changes exactly when cached glyph corners go stale (a page was replaced).
  int32_t generation = 0;
  std::vector<std::shared_ptr<Image>> pages;
  std::unordered_map<uint32_t, Glyph> glyphs;
  // Pairs of two ASCII code points at left * 128 + right, NaN until first asked: a text
  // that meets a new pair of them later in the game finds its room already there.
  std::vector<float> asciiKerning;
  // Every other pair, by (left << 32) | right.
  std::unordered_map<uint64_t, float> kerningCache;

 private:
  const Glyph& rasterizeGlyph(uint32_t codePoint);
  void newAtlasPage();
};

}  // namespace lg
