#pragma once
#include "engine/camera/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Engine {

/// How a scaling canvas turns the reference resolution into the screen: blend the width and
/// height matches (`matchWidthOrHeight`), or take the smaller scale so the whole reference
/// rectangle is always on screen whatever the aspect ratio (Expand), or the larger so it
/// always fills the screen (Shrink).
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

/// How a canvas meets the screen. Both fill the screen and are drawn over the 3D view; a
/// camera canvas hands its camera to pointer events (the press camera).
enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

/// The root of a UI tree: it fills the screen and scales its units so that the screen reads
/// as `referenceResolution` (matching the width, the height, or a blend of the two in log
/// space). Canvases draw in `sortingOrder` (higher on top), then in the order they were
/// enabled; inside a canvas, children draw after (over) their parents, in sibling order.
class Canvas : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Overlay, or tied to `worldCamera` for pointer events.
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  /// The camera of a camera canvas; null behaves as an overlay.
  Ref<Camera> worldCamera;
  /// Higher canvases draw over lower ones and take touches first.
  int sortingOrder = 0;
  /// Scale units with the screen towards `referenceResolution`; off, one unit is
  /// `scaleFactor` pixels.
  bool scaleWithScreenSize = true;
  /// The screen size the layout was made for, pixels.
  Vec2 referenceResolution{1080, 1920};
  /// How the reference meets screens of another aspect ratio.
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 matches the width, 1 the height (with MatchWidthOrHeight).
  float matchWidthOrHeight = 0;
  /// Children lay out inside the screen's safe area (`Screen::SafeArea`: away from notches
  /// and rounded corners), not the whole screen.
  bool fitSafeArea = false;
  /// Pixels per unit when not scaling with the screen.
  float scaleFactor = 1;

  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
  /// Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  /// The screen in canvas units.
  Vec2 Size() const;
  /// The canvas's own pose: the whole screen (or its safe area with `fitSafeArea`), pivot at
  /// the screen's centre.
  RectPose RootPose() const;
  /// The camera pointer events over this canvas carry; null for an overlay.
  Camera* EventCamera() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
