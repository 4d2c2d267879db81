/*
 * Blends sampled clips into per-target slots and writes the result to the objects. Bind resolves a
 * clip's tracks to slot indices once and captures each target's rest value; a frame then runs
 * Begin, one Add per playing clip, and Apply. Tracks of different clips that drive the same target
 * share a slot, which is how their weighted values mix. Every kind of value travels as a Vec4, so
 * one sum and one weight serve them all, and Write turns the result back into the target's type.
 * Parameter curves skip the slots and are read through Parameter between Add and the next Begin.
 */
#include "engine/animation/animation_pose.hpp"

#include <cmath>
#include <utility>

#include "engine/content/type_registry.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

namespace {
Vec4 FromQuat(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
// Restores unit length, which a weighted sum of rotations loses. A sum too close to zero has no
// usable direction and gives the identity instead of a division by almost nothing.
Quat ToQuat(Vec4 v) {
  Quat q(v.w, v.x, v.y, v.z);
  float length = glm::length(q);
  return length > 1e-6f ? q / length : kIdentity;
}

/// The cosine and sine of `angle`; most animated axes stay at zero, whose values (sin of -0 is
/// -0) need no call.
std::pair<float, float> CosSin(float angle) {
  if (angle == 0) return {1.0f, angle};
  return {std::cos(angle), std::sin(angle)};
}

/// `Euler(degrees)` without its axis normalisations: this runs for every Euler key sample.
Quat EulerQuick(Vec3 degrees) {
  // Quaternions take half the angle: 90 degrees about y gives w and y of about 0.707. The product
  // below turns about z first, then x, then y.
  Vec3 half = glm::radians(degrees) * 0.5f;
  auto [cx, sx] = CosSin(half.x);
  auto [cy, sy] = CosSin(half.y);
  auto [cz, sz] = CosSin(half.z);
  Quat x(cx, sx, 0, 0);
  Quat y(cy, 0, sy, 0);
  Quat z(cz, 0, 0, sz);
  return y * x * z;
}
}  // namespace

// Frees the bindings too, so references returned by Bind earlier must not be used afterwards. The
// next Bind captures rest values afresh from the objects as they are then.
void AnimationPose::Reset(GameObject* root, ParameterLookup lookup) {
  root_ = root;
  lookup_ = std::move(lookup);
  slots_.clear();
  slotIndex_.clear();
  bindings_.clear();
  byClip_.clear();
  parameterSum_.clear();
  parameterWeight_.clear();
}

void AnimationPose::Warn(const AnimationClip& clip, const std::string& what) {
  if (GameObject* root = root_.Get())
    root->GetWorld().Log().Warning("AnimationClip '" + clip.Name() + "' on " +
                                   root->GetTransform().Path() + ": " + what);
}

GameObject* AnimationPose::Resolve(const AnimationClip& clip, const std::string& path) {
  GameObject* root = root_.Get();
  if (!root) return nullptr;
  Transform* t = root->GetTransform().Find(path);
  if (!t) Warn(clip, "no object at path \"" + path + "\"");
  return t ? &t->GetGameObject() : nullptr;
}

int AnimationPose::SlotFor(Kind kind, Object& target, const std::function<Slot()>& make,
                           const PropertyInfo* property) {
  // One slot per target, kind and property; the property is null for transform parts and active
  // flags. Rotation and EulerRotation tracks share a kind, so on the same transform they blend in
  // one slot.
  auto key = std::make_tuple(target.InstanceId(), static_cast<int>(kind),
                             static_cast<const void*>(property));
  auto it = slotIndex_.find(key);
  if (it != slotIndex_.end()) return it->second;
  int index = static_cast<int>(slots_.size());
  // The maker runs only for a new slot, so the rest value stays the one read at the first bind,
  // even if a later clip animates the same target. Growing the vector can move the slots, which is
  // why bindings keep indices and not pointers.
  slots_.push_back(make());
  slots_.back().kind = kind;
  slotIndex_.emplace(key, index);
  return index;
}

int AnimationPose::BindProperty(const AnimationClip& clip, const PropertyTrack& track) {
  GameObject* go = Resolve(clip, track.path);
  if (!go) return -1;
  const TypeInfo* type = TypeRegistry::Instance().Find(track.component);
  const TypeInfo* owner = nullptr;
  const PropertyInfo* property = type ? type->FindProperty(track.property, &owner) : nullptr;
  if (!property) {
    Warn(clip, "no animatable property " + track.component + "." + track.property);
    return -1;
  }
  Component* component = nullptr;
  // Takes the first component that casts to the named type; any further ones on the object are not
  // animated by this track.
  for (const auto& c : go->Components()) {
    if (type->Cast(c.get())) {
      component = c.get();
      break;
    }
  }
  if (!component) {
    Warn(clip, "object '" + go->GetTransform().Path() + "' has no " + track.component);
    return -1;
  }
  Kind kind = property->kind == PropertyInfo::Kind::Color  ? Kind::Color
              : property->kind == PropertyInfo::Kind::Bool ? Kind::Bool
                                                           : Kind::Float;
  return SlotFor(
      kind, *component,
      [&] {
        Slot s;
        s.component = component;
        s.owner = owner;
        s.property = property;
        // The property's accessors expect a pointer to the type that owns it, so the component is
        // cast before its rest value is read.
        void* self = owner->Cast(component);
        if (kind == Kind::Color)
          s.rest = property->getColor(self).ToVec4();
        else if (kind == Kind::Bool)
          s.rest.x = property->getBool(self) ? 1.0f : 0.0f;
        else
          s.rest.x = property->getFloat(self);
        return s;
      },
      property);
}

// Add walks the clip's tracks by index into these lists, so the clip must keep the same tracks in
// the same order once bound.
const ClipBinding& AnimationPose::Bind(const AnimationClip& clip) {
  if (auto it = byClip_.find(&clip); it != byClip_.end()) return *it->second;
  auto binding = std::make_unique<ClipBinding>();
  binding->clip = &clip;
  for (const TransformTrack& track : clip.transforms) {
    GameObject* go = Resolve(clip, track.path);
    int slot = -1;
    if (go) {
      Transform& t = go->GetTransform();
      Kind kind = track.property == TransformProperty::Position ? Kind::Position
                  : track.property == TransformProperty::Scale  ? Kind::Scale
                                                                : Kind::Rotation;
      slot = SlotFor(kind, t, [&] {
        Slot s;
        s.transform = &t;
        s.rest = kind == Kind::Position ? Vec4(t.LocalPosition(), 0)
                 : kind == Kind::Scale  ? Vec4(t.LocalScale(), 0)
                                        : FromQuat(t.LocalRotation());
        return s;
      });
    }
    // A missing target still gets its -1 entry, or the slots of all later tracks would shift by
    // one.
    binding->transformSlots.push_back(slot);
  }
  for (const ActiveTrack& track : clip.active) {
    GameObject* go = Resolve(clip, track.path);
    binding->activeSlots.push_back(!go ? -1 : SlotFor(Kind::Active, *go, [&] {
      Slot s;
      s.object = go;
      s.rest.x = go->ActiveSelf() ? 1.0f : 0.0f;
      return s;
    }));
  }
  for (const PropertyTrack& track : clip.properties)
    binding->propertySlots.push_back(BindProperty(clip, track));
  for (const ParameterTrack& track : clip.parameters) {
    int index = lookup_ ? lookup_(track.parameter) : -1;
    // The sums grow to the highest parameter index seen so far; new entries start at zero, so a
    // clip bound in mid-frame adds nothing stale.
    if (index >= 0 && static_cast<size_t>(index) >= parameterSum_.size()) {
      parameterSum_.resize(static_cast<size_t>(index) + 1, 0.0f);
      parameterWeight_.resize(static_cast<size_t>(index) + 1, 0.0f);
    }
    binding->parameterSlots.push_back(index);
  }
  // The binding lives on the heap behind a unique_ptr, so this reference stays valid when later
  // binds grow the list.
  ClipBinding& ref = *binding;
  byClip_[&clip] = &ref;
  bindings_.push_back(std::move(binding));
  return ref;
}

void AnimationPose::Begin() {
  for (Slot& s : slots_) {
    s.sum = Vec4(0);
    s.weight = 0;
  }
  std::fill(parameterSum_.begin(), parameterSum_.end(), 0.0f);
  std::fill(parameterWeight_.begin(), parameterWeight_.end(), 0.0f);
}

void AnimationPose::Accumulate(Slot& slot, Vec4 value, float weight) {
  // Rotations add up on one hemisphere, or two nearly equal poses could cancel out.
  if (slot.kind == Kind::Rotation && glm::dot(slot.weight > 0 ? slot.sum : slot.rest, value) < 0)
    value = -value;
  // Values are summed already weighted: 10 at 0.25 and 20 at 0.75 leave a sum of 17.5 and a weight
  // of 1.
  slot.sum += value * weight;
  slot.weight += weight;
}

void AnimationPose::Add(const ClipBinding& binding, float time, float weight) {
  if (weight <= 0) return;
  const AnimationClip& clip = *binding.clip;
  for (size_t i = 0; i < clip.transforms.size(); ++i) {
    int s = binding.transformSlots[i];
    if (s < 0) continue;
    const TransformTrack& track = clip.transforms[i];
    Vec4 value;
    if (track.property == TransformProperty::Rotation)
      value = FromQuat(EvaluateCurve(track.rotations, track.interpolation, time));
    else if (track.property == TransformProperty::EulerRotation)
      value = FromQuat(EulerQuick(EvaluateCurve(track.keys, track.interpolation, time)));
    else
      value = Vec4(EvaluateCurve(track.keys, track.interpolation, time), 0);
    Accumulate(slots_[static_cast<size_t>(s)], value, weight);
  }
  for (size_t i = 0; i < clip.active.size(); ++i) {
    int s = binding.activeSlots[i];
    // On counts as 1 and off as 0, so blended clips vote by weight: on at 0.6 against off at 0.4
    // gives 0.6, which Write takes as active because it is above 0.5.
    if (s >= 0)
      Accumulate(slots_[static_cast<size_t>(s)],
                 Vec4(EvaluateCurve(clip.active[i].keys, time) ? 1.0f : 0.0f), weight);
  }
  for (size_t i = 0; i < clip.properties.size(); ++i) {
    int s = binding.propertySlots[i];
    if (s < 0) continue;
    const PropertyTrack& track = clip.properties[i];
    Slot& slot = slots_[static_cast<size_t>(s)];
    Vec4 value = slot.kind == Kind::Color
                     ? EvaluateCurve(track.colors, track.interpolation, time).ToVec4()
                     : Vec4(EvaluateCurve(track.keys, track.interpolation, time));
    Accumulate(slot, value, weight);
  }
  for (size_t i = 0; i < clip.parameters.size(); ++i) {
    int p = binding.parameterSlots[i];
    if (p < 0) continue;
    const ParameterTrack& track = clip.parameters[i];
    parameterSum_[static_cast<size_t>(p)] +=
        EvaluateCurve(track.keys, track.interpolation, time) * weight;
    parameterWeight_[static_cast<size_t>(p)] += weight;
  }
}

float AnimationPose::Parameter(int index, float fallback) const {
  if (index < 0 || static_cast<size_t>(index) >= parameterSum_.size()) return fallback;
  float sum = parameterSum_[static_cast<size_t>(index)];
  float weight = parameterWeight_[static_cast<size_t>(index)];
  if (weight <= 0) return fallback;
  if (weight >= 1) return sum / weight;
  // The fallback fills the weight the curves lack: a curve value of 2 at weight 0.25 with fallback
  // 4 gives 0.5 + 3 = 3.5.
  return sum + fallback * (1 - weight);
}

void AnimationPose::Apply(bool fillRest) {
  // By index: an active flag switched here runs callbacks that might bind more clips.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.weight <= 0 && !fillRest) continue;
    Vec4 value;
    // Dividing by the weight gives the plain average of the clips. With a value of 10 at weight
    // 0.25 and a rest of 2, this branch writes 10 when rest filling is off; the other branch
    // writes 2.5 + 1.5 = 4 when it is on.
    if (slot.weight >= 1 || (!fillRest && slot.weight > 0)) {
      value = slot.sum / slot.weight;
    } else {
      Vec4 rest = slot.rest;
      // A quaternion and its negative are the same rotation, so the rest value is flipped to the
      // side of the sum before the two are added; otherwise they could cancel out.
      if (slot.kind == Kind::Rotation && slot.weight > 0 && glm::dot(slot.sum, rest) < 0)
        rest = -rest;
      // An untouched slot has a zero sum and weight, so this yields exactly its rest value.
      value = slot.sum + rest * (1 - slot.weight);
    }
    Write(slot, value);
  }
}

void AnimationPose::Write(Slot& slot, Vec4 value) {
  switch (slot.kind) {
    case Kind::Position:
    case Kind::Scale:
    case Kind::Rotation: {
      Transform* t = slot.transform.Get();
      if (!t) return;
      if (slot.kind == Kind::Position) {
        // The setter is skipped when the transform already holds the value, as for scale and
        // rotation below.
        if (t->LocalPosition() != Vec3(value)) t->SetLocalPosition(Vec3(value));
      } else if (slot.kind == Kind::Scale) {
        if (t->LocalScale() != Vec3(value)) t->SetLocalScale(Vec3(value));
      } else {
        Quat q = ToQuat(value);
        if (t->LocalRotation() != q) t->SetLocalRotation(q);
      }
      return;
    }
    case Kind::Active: {
      Ref<GameObject> object = slot.object;  // `slot` may not outlive the callbacks
      if (object) object->SetActive(value.x > 0.5f);
      return;
    }
    case Kind::Float:
    case Kind::Bool:
    case Kind::Color: {
      Component* c = slot.component.Get();
      // Looked up again on each write, since the component may have been destroyed after it was
      // bound.
      void* self = c ? slot.owner->Cast(c) : nullptr;
      if (!self) return;
      if (slot.kind == Kind::Color)
        slot.property->setColor(self, Color::FromVec4(value));
      else if (slot.kind == Kind::Bool)
        slot.property->setBool(self, value.x > 0.5f);
      else
        slot.property->setFloat(self, value.x);
      return;
    }
  }
}

}  // namespace Engine
