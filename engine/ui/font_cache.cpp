/*
 * Rasterises glyphs with SDL_ttf on demand and packs them into one RGBA atlas, remembering fonts
 * by style and size and glyphs by style, size and codepoint. GetGlyph drives the work: it opens
 * the font, renders, crops to the ink, finds room with Pack and copies the pixels in. When no room
 * is left the whole atlas is emptied, so glyph pointers and texture coordinates hold only until
 * then. atlas_.version rises whenever the pixels change. DecodeUtf8 turns text into the codepoints
 * the cache takes.
 */
#include "engine/ui/font_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace Engine {

namespace {
constexpr int kAtlasSize = 1024;
// Empty pixels kept right of and below each glyph, so that filtered sampling does not pick up a
// neighbour.
constexpr int kPadding = 1;
}  // namespace

// Owns one opened font. A null `font` records a failed open.
struct FontCache::Font {
  TTF_Font* font = nullptr;
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

FontCache::FontCache() {
  // A failed init is not fatal: the reason goes to error_, and Open then returns null for every
  // request.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) error_ = std::string("SDL_ttf: ") + TTF_GetError();
  atlas_.width = kAtlasSize;
  atlas_.height = kAtlasSize;
  atlas_.rgba.assign(static_cast<size_t>(kAtlasSize * kAtlasSize * 4), 0);
}

FontCache::~FontCache() {
  // Fonts must be closed while SDL_ttf is still running, so they go before TTF_Quit.
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

std::string FontCache::FontPath(FontStyle style) {
  return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Returns the font for a style and size, opening it on first use, or null. Failures are stored
// too, so a missing file is not tried again on every call.
FontCache::Font* FontCache::Open(FontStyle style, int pixelSize) {
  if (!ttfReady_) return nullptr;
  auto key = std::make_pair(static_cast<int>(style), pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second->font ? it->second.get() : nullptr;
  auto font = std::make_unique<Font>();
  font->font = TTF_OpenFont(FontPath(style).c_str(), pixelSize);
  if (!font->font)
    error_ = "cannot open " + FontPath(style) + ": " + TTF_GetError();
  else
    TTF_SetFontHinting(font->font, TTF_HINTING_LIGHT);
  Font* raw = font->font ? font.get() : nullptr;
  fonts_[key] = std::move(font);
  return raw;
}

bool FontCache::Available(FontStyle style, int pixelSize) {
  return Open(style, pixelSize) != nullptr;
}

FontCache::Metrics FontCache::GetMetrics(FontStyle style, int pixelSize) {
  Metrics m;
  if (Font* f = Open(style, pixelSize)) {
    m.ascent = static_cast<float>(TTF_FontAscent(f->font));
    m.descent = static_cast<float>(TTF_FontDescent(f->font));
    m.lineSkip = static_cast<float>(TTF_FontLineSkip(f->font));
  }
  return m;
}

float FontCache::Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) {
  Font* f = Open(style, pixelSize);
  if (!f) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f->font, left, right));
}

// Forgets every glyph and clears the pixels, but keeps the open fonts. Pointers from earlier
// GetGlyph calls are invalid afterwards, and the new version tells users of the atlas that their
// coordinates are stale.
void FontCache::ResetAtlas() {
  std::fill(atlas_.rgba.begin(), atlas_.rgba.end(), 0);
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++atlas_.version;
}

// Places a w by h box on the current shelf, a row as tall as its tallest glyph, or starts a new
// shelf below. With shelfX_ at 1000, a width of 30 needs 1031 pixels, more than 1024, so it wraps.
// On false, x and y are left alone.
bool FontCache::Pack(int w, int h, int& x, int& y) {
  if (w + kPadding > kAtlasSize || h + kPadding > kAtlasSize) return false;
  if (shelfX_ + w + kPadding > kAtlasSize) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// Returns the cached glyph or makes it. Null means the font did not open, lacks the codepoint or
// gave no metrics.
const FontCache::Glyph* FontCache::GetGlyph(FontStyle style, int pixelSize, char32_t codepoint) {
  auto key = std::make_tuple(static_cast<int>(style), pixelSize, codepoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  Font* f = Open(style, pixelSize);
  if (!f || codepoint > 0x10FFFF || !TTF_GlyphIsProvided32(f->font, codepoint)) return nullptr;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(f->font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
    return nullptr;
  Glyph glyph;
  glyph.advance = static_cast<float>(advance);
  SDL_Surface* surface =
      TTF_RenderGlyph32_Blended(f->font, codepoint, SDL_Color{255, 255, 255, 255});
  SDL_Surface* argb =
      surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  if (argb) {
    // Crop to the ink; the surface's top is the ascent line, its left the pen (or minX when
    // the glyph reaches left of the pen).
    int left = argb->w, right = -1, top = argb->h, bottom = -1;
    auto alphaAt = [&](int px, int py) {
      // Pitch is the row length in bytes and may exceed the width times 4. ARGB8888 keeps alpha in
      // the top 8 bits of each 32-bit value.
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(argb->pixels) + py * argb->pitch);
      return static_cast<uint8_t>(row[px] >> 24);
    };
    for (int py = 0; py < argb->h; ++py)
      for (int px = 0; px < argb->w; ++px)
        if (alphaAt(px, py)) {
          left = std::min(left, px);
          right = std::max(right, px);
          top = std::min(top, py);
          bottom = std::max(bottom, py);
        }
    // With no ink, as for a space, `right` is still -1; the glyph then takes no atlas room but is
    // cached with its advance.
    if (right >= left) {
      int w = right - left + 1, h = bottom - top + 1;
      int ax = 0, ay = 0;
      if (!Pack(w, h, ax, ay)) {
        // Earlier glyphs are dropped here and rendered again when next asked for.
        ResetAtlas();
        Pack(w, h, ax, ay);
      }
      for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
          size_t at =
              (static_cast<size_t>(ay + py) * kAtlasSize + static_cast<size_t>(ax + px)) * 4;
          // White with the coverage in alpha, so multiplying by a text colour gives exactly that
          // colour.
          atlas_.rgba[at] = atlas_.rgba[at + 1] = atlas_.rgba[at + 2] = 255;
          atlas_.rgba[at + 3] = alphaAt(left + px, top + py);
        }
      ++atlas_.version;
      float inv = 1.0f / kAtlasSize;
      glyph.uv = Rect(Vec2(static_cast<float>(ax), static_cast<float>(ay)) * inv,
                      Vec2(static_cast<float>(ax + w), static_cast<float>(ay + h)) * inv);
      glyph.size = Vec2(static_cast<float>(w), static_cast<float>(h));
      // Offset from the pen on the baseline to the ink's top left. With minX -2 and left 0, x is
      // -2; with ascent 20 and top 5, the ink starts 15 above the baseline.
      glyph.bearing = Vec2(static_cast<float>(left + std::min(0, minX)),
                           static_cast<float>(TTF_FontAscent(f->font) - top));
    }
    SDL_FreeSurface(argb);
  }
  // Stored only now, since a reset during packing would have wiped an earlier entry.
  return &glyphs_.emplace(key, glyph).first->second;
}

// Decodes UTF-8, putting U+FFFD in place of bytes that do not form a sequence. C3 A9 gives 3 << 6
// | 0x29, which is 0xE9.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    size_t extra = 0;
    char32_t cp = c;
    if (c < 0x80) {
      out.push_back(cp);
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0)
      extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
      extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
      extra = 3, cp = c & 0x07;
    // The last continuation byte must lie inside the text, so a sequence cut off at the end fails
    // here before it is read.
    bool ok = extra > 0 && i + extra < n;
    for (size_t k = 1; ok && k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok || cp > 0x10FFFF) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is skipped, so decoding picks up again at the next one: E2 82 41 gives
      // two U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace Engine
