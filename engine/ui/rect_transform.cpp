/*
 * Lays UI elements out by turning a parent's pose into its child's. Pose finds the outermost
 * canvas above the element, starts from that canvas's root pose and applies ChildPose level by
 * level down to the element. Poses are not kept, so GetRect, GetScreenCorners and
 * SetSizeWithCurrentAnchors walk the parents again on each call.
 */
#include "engine/ui/rect_transform.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_kinds.hpp"

namespace Engine {

Vec2 RectTransform::AnchoredPosition() const {
  Vec3 p = GetTransform().LocalPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  Transform& t = GetTransform();
  t.SetLocalPosition({position.x, position.y, t.LocalPosition().z});
}

RectPose RectTransform::ChildPose(const RectPose& parent, const Transform& child) {
  return ChildPose(
      parent, child,
      static_cast<const RectTransform*>(FirstOfUiKind(child.GetGameObject(), kUiRect)));
}

RectPose RectTransform::ChildPose(const RectPose& parent, const Transform& child,
                                  const RectTransform* rt) {
  // A child without a RectTransform becomes a zero-sized rectangle anchored at the parent's
  // centre.
  Vec2 aMin = rt ? rt->anchorMin : Vec2(0.5f);
  Vec2 aMax = rt ? rt->anchorMax : Vec2(0.5f);
  Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
  Vec2 delta = rt ? rt->sizeDelta : Vec2(0);
  Vec3 local = child.LocalPosition();
  Vec2 a0 = parent.rect.PointAt(aMin);
  Vec2 a1 = parent.rect.PointAt(aMax);
  // With anchors at x -100 and 100, a sizeDelta of -20 and a pivot of 0.5, the width is 180 and
  // the pivot lands at 0, so the rectangle spans -90 to 90 about it.
  Vec2 size = (a1 - a0) + delta;
  Vec2 at = a0 + (a1 - a0) * pivot + Vec2(local.x, local.y);
  RectPose pose;
  pose.rect = Rect(-size * pivot, size * (Vec2(1) - pivot));
  // translate * rotate * scale, built directly: this runs for every element on every walk.
  glm::mat3 turn = glm::mat3_cast(child.LocalRotation());
  Vec3 scale = child.LocalScale();
  Mat4 placed(Vec4(turn[0] * scale.x, 0), Vec4(turn[1] * scale.y, 0), Vec4(turn[2] * scale.z, 0),
              Vec4(at, local.z, 1));
  pose.toScreen = parent.toScreen * placed;
  pose.onCanvas = parent.onCanvas;
  pose.canvas = parent.canvas;
  return pose;
}

RectPose RectTransform::Pose() const {
  // The outermost canvas decides the screen mapping; nested canvases lay out like elements.
  const Transform* rootCanvas = nullptr;
  const Canvas* canvas = nullptr;
  // The walk does not stop at a match, so the last canvas found going up is the outermost.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Component* c = FirstOfUiKind(t->GetGameObject(), kUiCanvas)) {
      rootCanvas = t;
      canvas = static_cast<const Canvas*>(c);
    }
  if (!rootCanvas) return ChildPose(RectPose{}, GetTransform());
  std::vector<const Transform*> chain;
  for (const Transform* t = &GetTransform(); t != rootCanvas; t = t->Parent()) chain.push_back(t);
  RectPose pose = canvas->RootPose();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) pose = ChildPose(pose, **it);
  return pose;
}

Rect RectTransform::GetRect() const {
  return Pose().rect;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  float current = GetRect().Size()[i];
  // The size is the anchor span plus sizeDelta, so adding the difference is enough: a span of 200
  // with -20 gives 180, and asking for 150 makes sizeDelta -50.
  sizeDelta[i] += size - current;
}

void RectTransform::GetScreenCorners(Vec2 (&corners)[4]) const {
  RectPose pose = Pose();
  // Starts at min and goes round by way of max y, so neighbours in the array share an edge.
  Vec2 local[4] = {pose.rect.min,
                   {pose.rect.min.x, pose.rect.max.y},
                   pose.rect.max,
                   {pose.rect.max.x, pose.rect.min.y}};
  for (int i = 0; i < 4; ++i) {
    Vec4 p = pose.toScreen * Vec4(local[i], 0, 1);
    corners[i] = {p.x, p.y};
  }
}

}  // namespace Engine
