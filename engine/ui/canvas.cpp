/*
 * Relates screen pixels to canvas units and keeps the canvas registered with its world's UiSystem
 * while enabled. ScaleFactor gives pixels per unit, and both Size and RootPose divide the screen
 * by it. Each call works from the current screen size, so nothing needs refreshing after a resize.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/ui_system.hpp"

namespace Engine {

float Canvas::ScaleFactor() const {
  if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  Vec2 screen = Screen::Size(GetWorld());
  Vec2 reference = glm::max(referenceResolution, Vec2(1));
  // Logs make the blend one of ratios: a 2160x1920 screen against 1080x1920 gives 1 and 0, so a
  // match of 0.5 yields 2^0.5, about 1.41. Expand would give 1 and Shrink 2.
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::exp2(std::min(logWidth, logHeight));
    case ScreenMatchMode::Shrink:
      return std::exp2(std::max(logWidth, logHeight));
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vec2 Canvas::Size() const {
  return Screen::Size(GetWorld()) / ScaleFactor();
}

RectPose Canvas::RootPose() const {
  Vec2 screen = Screen::Size(GetWorld());
  float scale = ScaleFactor();
  Vec2 size = screen / scale;
  RectPose pose;
  pose.rect = Rect(-size * 0.5f, size * 0.5f);
  if (fitSafeArea) {
    Rect safe = Screen::SafeArea(GetWorld());
    // Pixels are made relative to the screen centre before dividing, because toScreen scales first
    // and then adds the centre back.
    pose.rect = Rect((safe.min - screen * 0.5f) / scale, (safe.max - screen * 0.5f) / scale);
  }
  pose.toScreen =
      glm::translate(Mat4(1), Vec3(screen * 0.5f, 0)) * glm::scale(Mat4(1), Vec3(scale, scale, 1));
  pose.onCanvas = true;
  pose.canvas = this;
  return pose;
}

Camera* Canvas::EventCamera() const {
  return renderMode == CanvasRenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
}

void Canvas::OnEnable() {
  GetWorld().Get<UiSystem>().Add(*this);
}
void Canvas::OnDisable() {
  GetWorld().Get<UiSystem>().Remove(*this);
}

}  // namespace Engine
