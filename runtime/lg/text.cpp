/*
 * Text becomes quads in stages: a string is decoded to code points, layout places them from the
 * origin as corners (four per glyph) and runs (stretches of corners on one atlas page), and
 * drawGlyphs adds the position, applies the current transform and fills the batch. Wrapped text
 * first goes through wrap, whose line ends and widths let layoutAligned shift each line. Fetching
 * a glyph can rebuild the atlas, so both layouts watch generation and start again when it moves.
 * The working lists are shared by all fonts, so each holds one call's data at a time.
 */
#include "runtime/lg/text.h"

#include <algorithm>
#include <cmath>

#include "runtime/lg/transform.h"
#include "runtime/lg/utf8.h"

namespace lg {
namespace {

constexpr uint32_t LINE_FEED = 10;
constexpr uint32_t CARRIAGE_RETURN = 13;
constexpr uint32_t SPACE = 32;

std::shared_ptr<Font> currentFont;

// Per-call working lists, reused so that printing allocates nothing once they are warm.
std::vector<uint32_t> codePointScratch;
std::vector<GlyphCorner> cornerScratch;
std::vector<GlyphRun> runScratch;
std::vector<GlyphRun> lineRunScratch;
WrappedLines lineScratch;
std::vector<int32_t> widthScratch;

}  // namespace

std::span<const uint32_t> WrappedLines::line(size_t k) const {
  size_t start = k == 0 ? 0 : ends[k - 1];
  return {codePoints.data() + start, ends[k] - start};
}

void WrappedLines::clear() {
  codePoints.clear();
  ends.clear();
}

// Sums advances and kerning per line, each cut to an integer before it is added. The first line
// sets the result outright, even when its sum is negative; later lines can only raise it.
int32_t Font::getWidth(std::string_view text) {
  if (text.empty()) return 0;
  utf8Decode(text, codePointScratch);
  int32_t widest = 0;
  bool firstLine = true;
  int32_t sum = 0;
  uint32_t previous = 0;
  auto endLine = [&] {
    widest = firstLine ? sum : std::max(widest, sum);
    firstLine = false;
    sum = 0;
    previous = 0;
  };
  for (uint32_t cp : codePointScratch) {
    if (cp == LINE_FEED) {
      endLine();
    } else if (cp != CARRIAGE_RETURN) {
      sum += int32_t(glyph(cp).advance) + int32_t(kerning(previous, cp));
      previous = cp;
    }
  }
  // A final line feed ends the last line rather than starting an empty one.
  if (text.back() != '\n') endLine();
  return widest;
}

// Appends to corners but replaces runs. A run's first counts from the start of the whole corner
// list, so several lines can be laid out into one list and drawn together.
void Font::layout(std::span<const uint32_t> codePoints, float x, float y, std::vector<GlyphCorner>& corners,
                  std::vector<GlyphRun>& runs) {
  runs.clear();
  if (codePoints.empty()) return;
  float b = baseline();
  size_t start = corners.size();
  float cursorX = x;
  float lineY = y;
  uint32_t previous = 0;
  size_t i = 0;
  while (i < codePoints.size()) {
    uint32_t cp = codePoints[i];
    if (cp == LINE_FEED) {
      lineY += std::floor(lineHeight() + 0.5f);
      cursorX = x;
      previous = 0;
    } else if (cp != CARRIAGE_RETURN) {
      int32_t before = generation;
      const Glyph& g = glyph(cp);
      if (generation != before) {
        // The atlas was rebuilt: every quad placed so far points at the old page.
        runs.clear();
        corners.resize(start);
        cursorX = x;
        lineY = y;
        previous = 0;
        i = 0;
        continue;
      }
      cursorX += kerning(previous, cp);
      // A glyph without a page places no quad but still moves the cursor.
      if (g.texture != 0) {
        int32_t first = int32_t(corners.size());
        for (const GlyphCorner& c : g.corners) corners.push_back({c.x + cursorX, c.y + lineY + b, c.u, c.v});
        // A change of page opens a new run: glyphs on pages 5, 5, 7 give {5, 0, 8} and {7, 8, 4}
        // in an empty list.
        if (runs.empty() || runs.back().texture != g.texture) runs.push_back({g.texture, first, 0});
        runs.back().count += 4;
      }
      cursorX += g.advance;
      previous = cp;
    }
    i++;
  }
  // Runs of one page drawn together switch the batch texture once per page.
  std::sort(runs.begin(), runs.end(), [](const GlyphRun& p, const GlyphRun& q) {
    return p.texture != q.texture ? p.texture < q.texture : p.first < q.first;
  });
}

// Fills each line greedily; the space it breaks at stays in the line's text but not in its width.
// With glyphs 10 wide, no kerning and limit 50, "aaa bbb" reaches 60 at the second b, so the first
// b is taken back, "aaa " ends with width 30 and reading resumes at that b.
void Font::wrap(std::span<const uint32_t> codePoints, float limit, WrappedLines& lines,
                std::vector<int32_t>* widths) {
  lines.clear();
  if (widths) widths->clear();
  if (codePoints.empty()) {
    lines.ends.push_back(0);
    if (widths) widths->push_back(0);
    return;
  }
  std::vector<uint32_t>& out = lines.codePoints;
  size_t lineStart = 0;
  float width = 0;
  float widthBeforeLastSpace = 0;
  float widthOfTrailingSpaces = 0;
  uint32_t previous = 0;
  ptrdiff_t lastSpaceIndex = -1;
  auto endLine = [&](float lineWidth) {
    lines.ends.push_back(out.size());
    if (widths) widths->push_back(int32_t(lineWidth));
    lineStart = out.size();
    width = widthBeforeLastSpace = widthOfTrailingSpaces = 0;
    previous = 0;
    lastSpaceIndex = -1;
  };

  size_t i = 0;
  while (i < codePoints.size()) {
    uint32_t cp = codePoints[i];
    if (cp == LINE_FEED) {
      endLine(width - widthOfTrailingSpaces);
      i++;
      continue;
    }
    if (cp == CARRIAGE_RETURN) {
      i++;
      continue;
    }
    float charWidth = glyph(cp).advance + kerning(previous, cp);
    float newWidth = width + charWidth;
    // A space never forces a break, so spaces may hang past the limit.
    if (cp != SPACE && newWidth > limit) {
      if (out.size() == lineStart) {
        // Too wide even alone: dropped, leaving an empty line.
        i++;
      } else if (lastSpaceIndex >= 0) {
        // Break after the last space; the word after it moves down whole.
        while (out.back() != SPACE) out.pop_back();
        width = widthBeforeLastSpace;
        // The index counts in the input rather than in out, which lacks the carriage returns and
        // dropped code points.
        i = size_t(lastSpaceIndex + 1);
      }
      // Otherwise one long word: it is broken here and this code point starts the next line.
      endLine(width);
      continue;
    }
    // Only the first of several spaces in a row sets this, so a break leaves the whole row out of
    // the width.
    if (cp == SPACE && previous != SPACE) widthBeforeLastSpace = width;
    width = newWidth;
    previous = cp;
    out.push_back(cp);
    if (cp == SPACE) {
      lastSpaceIndex = ptrdiff_t(i);
      widthOfTrailingSpaces += charWidth;
    } else {
      widthOfTrailingSpaces = 0;
    }
    i++;
  }
  // Whatever remains is the last line, so text ending in a line feed gains an empty line here,
  // unlike in getWidth.
  endLine(width - widthOfTrailingSpaces);
}

void Font::layoutAligned(std::span<const uint32_t> codePoints, float limit, int align,
                         std::vector<GlyphCorner>& corners, std::vector<GlyphRun>& runs) {
  size_t start = corners.size();
  // Wrapping and laying out may both grow the atlas; start again until one pass is clean.
  for (;;) {
    // Read before wrap, since measuring fetches glyphs too.
    int32_t before = generation;
    float boxWidth = limit < 0 ? 0 : limit;
    wrap(codePoints, boxWidth, lineScratch, &widthScratch);
    runs.clear();
    float lineY = 0;
    for (size_t k = 0; k < lineScratch.size(); k++) {
      // The room left over: limit 100 and width 37 leave 63, so the line starts at 63 when
      // right-aligned and at 31 when centred.
      float offset = boxWidth - float(widthScratch[k]);
      if (align == 2) {
        offset = std::floor(offset);
      } else if (align == 1) {
        offset = std::floor(offset * 0.5f);
      } else {
        offset = 0;
      }
      layout(lineScratch.line(k), offset, lineY, corners, lineRunScratch);
      auto next = lineRunScratch.begin();
      // Joins runs across the line break when page and corners both continue: {5, 0, 8} then {5,
      // 8, 12} become {5, 0, 20}.
      if (next != lineRunScratch.end() && !runs.empty() && runs.back().texture == next->texture &&
          runs.back().first + runs.back().count == next->first) {
        runs.back().count += next->count;
        ++next;
      }
      runs.insert(runs.end(), next, lineRunScratch.end());
      lineY = std::floor(lineY + lineHeight());
    }
    // The restart inside layout takes back only the line it was placing; earlier lines would keep
    // corners for the old page, so all of them are redone.
    if (generation == before) return;
    corners.resize(start);
  }
}

void Font::drawGlyphs(float x, float y, std::span<const GlyphRun> runs, std::span<const GlyphCorner> corners) {
  uint8_t colour[4];
  colourBytes(colour);
  const Transform& t = currentTransform();
  for (const GlyphRun& run : runs) {
    useTexture(run.texture);
    for (int32_t q = 0; q + 4 <= run.count; q += 4) {
      float atX[4], atY[4];
      for (int32_t k = 0; k < 4; k++) {
        const GlyphCorner& c = corners[size_t(run.first + q + k)];
        applyTransform(t, c.x + x, c.y + y, atX[k], atY[k]);
      }
      Vertex* quad = appendVertices(6);
      // Two triangles, 0 1 2 and 2 1 3, share the edge between corners 1 and 2, so four
      // transformed corners serve six vertices.
      for (int k : {0, 1, 2, 2, 1, 3}) {
        const GlyphCorner& c = corners[size_t(run.first + q + k)];
        writeVertex(*quad++, atX[k], atY[k], float(c.u) / 65535.0f, float(c.v) / 65535.0f, colour);
      }
    }
  }
}

void Font::print(std::string_view text, float x, float y) {
  utf8Decode(text, codePointScratch);
  cornerScratch.clear();
  layout(codePointScratch, 0, 0, cornerScratch, runScratch);
  drawGlyphs(x, y, runScratch, cornerScratch);
}

void Font::printWrapped(std::string_view text, float x, float y, float limit, int align) {
  utf8Decode(text, codePointScratch);
  cornerScratch.clear();
  layoutAligned(codePointScratch, limit, align, cornerScratch, runScratch);
  drawGlyphs(x, y, runScratch, cornerScratch);
}

// Needs no check of generation, as only advances and kerning are used, no atlas positions.
std::vector<std::string> Font::getWrap(std::string_view text, float limit) {
  utf8Decode(text, codePointScratch);
  wrap(codePointScratch, limit, lineScratch, nullptr);
  std::vector<std::string> result(lineScratch.size());
  for (size_t k = 0; k < lineScratch.size(); k++) {
    for (uint32_t cp : lineScratch.line(k)) utf8Append(result[k], cp);
  }
  return result;
}

void setFont(std::shared_ptr<Font> font) { currentFont = std::move(font); }

void print(std::string_view text, float x, float y) {
  if (currentFont) currentFont->print(text, x, y);
}

void printWrapped(std::string_view text, float x, float y, float limit, int align) {
  if (currentFont) currentFont->printWrapped(text, x, y, limit, align);
}

}  // namespace lg
