/*
 * Blends child cameras into one pose in a single pass. Each child with a usable weight is
 * evaluated and folded into a running average, so the weights need not add up to 1.
 */
#include "engine/camera/camera_mixer.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"

namespace Engine {

namespace {
constexpr int kMaxChildren = 64;
}

void CameraMixer::SetWeight(int index, float weight) {
  TK_ASSERT(index >= 0 && index < kMaxChildren, "CameraMixer::SetWeight: child index out of range");
  if (index < 0 || index >= kMaxChildren) return;
  // Grows only as far as needed: setting index 3 to 1 on an empty list gives 0, 0, 0, 1.
  if (static_cast<size_t>(index) >= weights.size())
    weights.resize(static_cast<size_t>(index) + 1, 0.0f);
  weights[static_cast<size_t>(index)] = weight;
}

float CameraMixer::GetWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weights.size()) return 0;
  return weights[static_cast<size_t>(index)];
}

// Child objects without a camera take no index, while disabled cameras keep theirs, so switching
// one off does not shift the weights of the others.
std::vector<VirtualCameraBase*> CameraMixer::ChildCameras() const {
  std::vector<VirtualCameraBase*> out;
  for (Transform* child : GetTransform().Children())
    if (auto* camera = child->GetGameObject().GetComponent<VirtualCameraBase>())
      out.push_back(camera);
  return out;
}

bool CameraMixer::ComputeState(float, CameraState& state) {
  std::vector<VirtualCameraBase*> children = ChildCameras();
  float total = 0;
  CameraState blended;
  for (size_t i = 0; i < children.size(); ++i) {
    float w = GetWeight(static_cast<int>(i));
    // The negated comparison also rejects NaN.
    if (!(w > 0) || !IsFinite(w) || !children[i]->IsActiveAndEnabled()) continue;
    const CameraState* s = children[i]->Evaluate();
    if (!s) continue;
    total += w;
    // Holds for the first child that counts: its pose is taken whole, as there is nothing to
    // average with yet.
    if (total == w) {
      blended = *s;
      continue;
    }
    // Running weighted averages: with the weights normalised at the end of the loop.
    float t = w / total;
    // Weights 1, 1 and 2 give t = 1/2 for the second child and 2/4 for the third, leaving position
    // shares of 1/4, 1/4 and 1/2.
    blended.position = glm::mix(blended.position, s->position, t);
    blended.rotation = Slerp(blended.rotation, s->rotation, t);
    blended.fieldOfView += (s->fieldOfView - blended.fieldOfView) * t;
  }
  // Returning false makes Evaluate keep the previous pose.
  if (total <= 0) return false;
  state = blended;
  return true;
}

}  // namespace Engine
