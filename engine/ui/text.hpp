#pragma once
#include <string>
#include <vector>

#include "engine/ui/font_cache.hpp"
#include "engine/ui/graphic.hpp"

namespace Engine {

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// A text label in DejaVu Sans, laid out in its rectangle: lines break at '\n' and, with
/// `wrap`, between words that would overflow the width. Glyphs are rasterised at the canvas's
/// pixel size, so text stays sharp at any screen size.
class Text : public Graphic {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// UTF-8.
  std::string text;
  /// Regular or bold DejaVu Sans.
  FontStyle fontStyle = FontStyle::Normal;
  /// The font's size in canvas units (DejaVu's lines are 1.17 of it apart).
  int fontSize = 32;
  /// Placement in the rectangle, line spacing factor, word wrap.
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;
  /// A drop shadow under the glyphs; alpha 0 draws none.
  Color shadowColor{0, 0, 0, 0};
  /// Local units.
  Vec2 shadowOffset{2, -2};

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  /// One glyph placed in the rectangle's local units.
  struct PlacedGlyph {
    /// Local units; atlas area.
    Rect quad;
    Rect uv;
  };
  /// Lays the text out in `rect` for a canvas of `canvasScale` pixels per unit. Empty when
  /// the font is missing.
  std::vector<PlacedGlyph> Layout(FontCache& fonts, float canvasScale, const Rect& rect) const;
  /// The pixel size glyphs are rasterised at on such a canvas.
  int RasterSize(float canvasScale) const;

  /// The shadow, then the glyphs.
  void Draw(UiDrawContext& context, const RectPose& pose, float alpha) const override;
};

}  // namespace Engine
