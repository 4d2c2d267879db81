#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/draw_list_2d.hpp"
#include "engine/render/rect.hpp"

namespace Engine {

/// DejaVu Sans in its two weights.
enum class FontStyle { Normal = 0, Bold = 1 };

/// Glyphs rasterised with SDL2_ttf into one atlas image shared by every text label of a world,
/// per weight and pixel size. CPU only: the renderer uploads the atlas when it changes.
class FontCache {
 public:
  /// A rasterised glyph; sizes in pixels of its raster size.
  struct Glyph {
    /// Atlas area, 0..1, `min` top-left.
    Rect uv;
    /// Bitmap size; zero for a glyph without ink (a space).
    Vec2 size{0};
    /// From the pen on the baseline to the bitmap's left edge and up to its top edge.
    Vec2 bearing{0};
    /// How far the pen moves after the glyph.
    float advance = 0;
  };
  /// Vertical metrics of a font at one size, pixels.
  struct Metrics {
    float ascent = 0;
    float descent = 0;  ///< negative: below the baseline
    /// From one baseline to the next.
    float lineSkip = 0;
  };

  /// Starts SDL2_ttf; fonts open on first use.
  FontCache();
  ~FontCache();
  /// Owns fonts: not copyable.
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// The font file of a weight.
  static std::string FontPath(FontStyle style);
  /// False when the font cannot be opened; `Error()` says why.
  bool Available(FontStyle style, int pixelSize);
  /// Null for a glyph the font cannot draw (spaces have an advance and no bitmap).
  const Glyph* GetGlyph(FontStyle style, int pixelSize, char32_t codepoint);
  /// Zeros when the font is missing.
  Metrics GetMetrics(FontStyle style, int pixelSize);
  /// Extra advance between two glyphs, pixels.
  float Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right);
  const Image2D& Atlas() const { return atlas_; }
  const std::string& Error() const { return error_; }

 private:
  struct Font;
  Font* Open(FontStyle style, int pixelSize);
  bool Pack(int w, int h, int& x, int& y);
  void ResetAtlas();

  bool ttfReady_ = false;
  std::string error_;
  std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts_;
  std::map<std::tuple<int, int, char32_t>, Glyph> glyphs_;
  Image2D atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

/// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace Engine
