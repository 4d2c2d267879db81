#pragma once
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Engine {

class DrawList2D;
class FontCache;

/// What a graphic draws with: the frame's 2D list and the UI's fonts.
struct UiDrawContext {
  /// Where shapes and glyphs go, and the glyph cache.
  DrawList2D& list;
  FontCache& fonts;
  /// Screen pixels per canvas unit of the graphic's canvas (glyphs are rasterised to it).
  float canvasScale = 1;
};

/// Base of the visible UI elements (images, text). Only graphics take touches: the topmost
/// active, enabled graphic with `raycastTarget` under a pointer, inside groups that block
/// raycasts, is what the pointer hits.
class Graphic : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Display sRGB with alpha.
  Color color{1, 1, 1, 1};
  /// Takes touches (off, pointers pass through to what is behind).
  bool raycastTarget = true;

  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  /// A run-time multiplier on `color` that buttons use for their pressed and hover looks.
  void SetTint(Color tint) { tint_ = tint; }
  Color Tint() const { return tint_; }
  /// `color` times the tint times `alpha` (the canvas groups' opacity).
  Color FinalColor(float alpha) const;

  /// Adds the graphic to the frame at `pose` with the groups' opacity `alpha`.
  virtual void Draw(UiDrawContext& context, const RectPose& pose, float alpha) const = 0;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace Engine
