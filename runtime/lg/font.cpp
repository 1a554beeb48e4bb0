/*
 * Turns code points into textured quads: FreeType renders each glyph of the built-in font at a
 * pixel size already multiplied by dpiScale, the bitmap is packed in rows onto an atlas page, and
 * the quad is cached by code point. A full page makes rasterizeGlyph call newAtlasPage, which may
 * in turn rasterize every cached glyph again on a larger page. Measurements are kept in whole
 * pixels and divided by dpiScale, then rounded, on the way out. flush() runs before a page is
 * replaced or uploaded to.
 */
#include "runtime/lg/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "assets/font.h"
#include "runtime/lg/gl.h"

namespace lg {
namespace {

constexpr uint32_t ASCII_END = 128;
// At four bytes per texel a page of the full 8192 by 4096 takes 128 MiB.
constexpr int32_t MAX_ATLAS_WIDTH = 8192;
constexpr int32_t MAX_ATLAS_HEIGHT = 4096;

[[noreturn]] void failToOpen() {
  std::fputs("couldn't open the built-in font\n", stderr);
  std::exit(1);
}

}  // namespace

// FreeType reads a memory face straight from these bytes, so they must outlive every face opened
// on them.
const unsigned char* builtinFontData() { return VERA_TTF; }

size_t builtinFontSize() { return VERA_TTF_SIZE; }

Font::Font(int size, float scale) : dpiScale(scale) {
  FT_Library library = freetype();
  if (!library) failToOpen();
  if (FT_New_Memory_Face(library, builtinFontData(), FT_Long(builtinFontSize()), 0, &face) != 0) {
    face = nullptr;
    failToOpen();
  }
  // Rounds to the nearest whole pixel: size 13 at scale 1.25 is 16.25 and becomes 16.
  float pixels = std::floor(float(size) * scale + 0.5f);
  // FreeType treats 0 as "same as the other side" and clamps to 1; a negative or absurd
  // size has no pixel count at all.
  if (!(pixels >= 0 && pixels <= 65535) || FT_Set_Pixel_Sizes(face, FT_UInt(pixels), FT_UInt(pixels)) != 0) {
    failToOpen();
  }
  // NaN marks a pair not looked up yet, since 0 is a valid kerning.
  asciiKerning.assign(ASCII_END * ASCII_END, std::numeric_limits<float>::quiet_NaN());
  // FreeType gives these metrics in 64ths of a pixel; the shift drops the fraction.
  lineHeightPx = int32_t(face->size->metrics.height >> 6);
  ascentPx = int32_t(face->size->metrics.ascender >> 6);

  // Size the first page for about 30 lines' worth of glyphs, so small fonts stay small.
  double need = 0.8 * double(lineHeightPx) * double(lineHeightPx) * 30;
  while (double(atlasWidth) * double(atlasHeight) < need) {
    auto [w, h] = growAtlasSize(atlasWidth, atlasHeight);
    if (w == atlasWidth && h == atlasHeight) break;
    atlasWidth = w;
    atlasHeight = h;
  }
  generation += 1;
  newAtlasPage();
}

Font::~Font() {
  if (face) FT_Done_Face(face);
}

// Doubles the width of a square page and otherwise the height, so 256 by 256 goes to 512 by 256,
// then 512 by 512. Getting the same size back means the limit is reached, which both callers test
// for.
std::pair<int32_t, int32_t> Font::growAtlasSize(int32_t width, int32_t height) {
  if (width * 2 <= MAX_ATLAS_WIDTH) {
    if (width == height) return {width * 2, height};
    return {width, height * 2};
  }
  if (height * 2 <= MAX_ATLAS_HEIGHT) return {width, height * 2};
  return {width, height};
}

// The first page takes the current size. Later calls replace the page with a larger one while
// growth is possible; at the limit they add another page and keep the old ones, so quads cached on
// those stay valid and generation doesn't change.
void Font::newAtlasPage() {
  flush();
  auto [w, h] = growAtlasSize(atlasWidth, atlasHeight);
  bool grows = w != atlasWidth || h != atlasHeight;
  bool replaces = !pages.empty() && grows;
  if (pages.empty()) {
    w = atlasWidth;
    h = atlasHeight;
  } else if (replaces) {
    pages.pop_back();
  }
  // Transparent white, so the linear filter blends glyph edges towards white, not black.
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
  }
  pages.push_back(std::make_shared<Image>(w, h, pixels.data()));
  atlasWidth = w;
  atlasHeight = h;
  penX = penY = 2;
  rowHeight = 2;
  if (!replaces) return;

  // Every cached quad points into the dropped page: render them all again on the new one.
  generation += 1;
  std::vector<uint32_t> cached;
  cached.reserve(glyphs.size());
  for (const auto& entry : glyphs) cached.push_back(entry.first);
  // Sorting makes the packing order depend only on which glyphs are cached.
  std::sort(cached.begin(), cached.end());
  // Ends the life of every Glyph reference handed out before, so callers must not hold one across
  // a lookup that may rasterize.
  glyphs.clear();
  for (uint32_t cp : cached) rasterizeGlyph(cp);
}

const Glyph& Font::glyph(uint32_t codePoint) {
  auto found = glyphs.find(codePoint);
  if (found != glyphs.end()) return found->second;
  return rasterizeGlyph(codePoint);
}

// Failures return EMPTY_GLYPH without caching it, so the next request tries again.
const Glyph& Font::rasterizeGlyph(uint32_t cp) {
  FT_Glyph ftGlyph = nullptr;
  for (;;) {
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_DEFAULT) != 0) return EMPTY_GLYPH;
    if (FT_Get_Glyph(face->glyph, &ftGlyph) != 0) return EMPTY_GLYPH;
    if (FT_Glyph_To_Bitmap(&ftGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0 ||
        ftGlyph->format != FT_GLYPH_FORMAT_BITMAP) {
      FT_Done_Glyph(ftGlyph);
      return EMPTY_GLYPH;
    }
    const FT_Bitmap& bitmap = reinterpret_cast<FT_BitmapGlyph>(ftGlyph)->bitmap;
    int32_t w = int32_t(bitmap.width);
    int32_t h = int32_t(bitmap.rows);
    // A bitmap too big for any page is never packed (see below); the rest get a shelf.
    if (w + 4 < atlasWidth && h + 4 < atlasHeight) {
      if (penX + w + 1 >= atlasWidth) {
        penY += rowHeight;
        penX = 2;
        rowHeight = 2;
      }
      if (penY + h + 1 >= atlasHeight) {
        FT_Done_Glyph(ftGlyph);
        newAtlasPage();
        // Starts over from loading, because the bitmap was freed and re-rendering cached glyphs
        // reuses the face's glyph slot. The size test above guarantees that an empty page has
        // room, so the retries end.
        continue;
      }
    }
    break;
  }

  const FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(ftGlyph);
  const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
  int32_t w = int32_t(bitmap.width);
  int32_t h = int32_t(bitmap.rows);
  int32_t left = bitmapGlyph->left;
  int32_t top = bitmapGlyph->top;
  int32_t advancePx = int32_t(ftGlyph->advance.x >> 16);
  float s = dpiScale;

  Glyph g = EMPTY_GLYPH;
  // The advance is in 16.16 fixed point; 15 pixels at scale 2 give 7.5, rounded up to 8.
  g.advance = std::floor(float(advancePx) / s + 0.5f);
  // A bitmap that doesn't fit still gets its advance cached, but no quad.
  bool fits = w + 4 < atlasWidth && h + 4 < atlasHeight;
  if (w > 0 && h > 0 && fits) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
    for (int32_t row = 0; row < h; row++) {
      // Rows are stepped by pitch, which can differ from the width.
      const uint8_t* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
      for (int32_t col = 0; col < w; col++) rgba[(size_t(row) * size_t(w) + size_t(col)) * 4 + 3] = src[col];
    }
    flush();
    const Image& page = *pages.back();
    gl::fn.glBindTexture(gl::TEXTURE_2D, page.texture);
    gl::fn.glTexSubImage2D(gl::TEXTURE_2D, 0, penX, penY, w, h, gl::RGBA, gl::UNSIGNED_BYTE, rgba.data());
    g.texture = page.texture;

    // The quad takes a one-texel transparent border on every side, mapped texel to pixel.
    double W = double(atlasWidth);
    double H = double(atlasHeight);
    // Texture coordinates span 0..65535 and are truncated: penX 2 on a page 256 wide gives 1 / 256
    // * 65535, stored as 255.
    uint16_t u0 = uint16_t(double(penX - 1) / W * 65535);
    uint16_t u1 = uint16_t(double(penX + w + 1) / W * 65535);
    uint16_t v0 = uint16_t(double(penY - 1) / H * 65535);
    uint16_t v1 = uint16_t(double(penY + h + 1) / H * 65535);
    float x0 = float(left - 1) / s;
    float x1 = float(left + w + 1) / s;
    // y grows downwards from the baseline: top 9 and height 12 at scale 1 span -10 to 4, borders
    // included.
    float y0 = float(-top - 1) / s;
    float y1 = float(-top + h + 1) / s;
    g.corners = {{{x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y0, u1, v0}, {x1, y1, u1, v1}}};

    // Two texels of spacing give neighbouring quads separate borders.
    penX += w + 2;
    rowHeight = std::max(rowHeight, h + 2);
  }
  FT_Done_Glyph(ftGlyph);
  return glyphs[cp] = g;
}

float Font::kerning(uint32_t left, uint32_t right) {
  auto lookUp = [&] {
    FT_Vector k{0, 0};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
    // Halves round up, also below zero: -3 pixels at scale 2 become -1.
    return std::floor(float(k.x >> 6) / dpiScale + 0.5f);
  };
  if (left < ASCII_END && right < ASCII_END) {
    // One row of 128 entries per left character: the pair 65, 86 is at 65 * 128 + 86 = 8406.
    float& known = asciiKerning[left * ASCII_END + right];
    if (std::isnan(known)) known = lookUp();
    return known;
  }
  uint64_t key = (uint64_t(left) << 32) | right;
  auto found = kerningCache.find(key);
  if (found != kerningCache.end()) return found->second;
  return kerningCache[key] = lookUp();
}

float Font::lineHeight() const { return std::floor(float(lineHeightPx) / dpiScale + 0.5f); }

float Font::baseline() const {
  float b = std::floor(float(ascentPx) / dpiScale + 0.5f);
  // An ascent that rounds to 0, such as 1 pixel at scale 4, is replaced by four fifths of the line
  // height.
  if (b == 0) b = std::floor(lineHeight() / 1.25f + 0.5f);
  return b;
}

}  // namespace lg
