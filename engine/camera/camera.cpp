/*
 * Picks the camera to draw with and derives its axes and matrices from its transform and lens.
 */
#include "engine/camera/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.hpp"

namespace Engine {

Camera* Camera::Main(World& world) {
  Camera* fallback = nullptr;
  for (Camera* c : world.FindAll<Camera>()) {
    if (c->isMain) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

Vec3 Camera::Forward() const {
  return GetTransform().Forward();
}
Vec3 Camera::Right() const {
  return GetTransform().Right();
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // The pose takes camera space to world space, so the view needs its inverse. A point 5 units
  // ahead then has z = 5, which the flip turns into GL's -5.
  Mat4 pose = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  // Our cameras look along +z (left-handed view); GL looks along -z.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // The projection divides by the aspect, so zero, negative and NaN ratios count as 1.
  return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

}  // namespace Engine
