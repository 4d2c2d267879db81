#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/core/object.hpp"

namespace Engine {

class Component;
class GameObject;
class LogSink;
class Transform;
struct PropertyInfo;
class TypeInfo;

/// Where the tracks of one clip write, resolved once against one animated object. An entry of
/// -1 is a track whose target is missing (reported once when bound).
struct ClipBinding {
  const AnimationClip* clip = nullptr;
  std::vector<int> transformSlots;  ///< Per track of the clip, in order; likewise below.
  std::vector<int> activeSlots;
  std::vector<int> propertySlots;
  /// Index of the owner's parameter for each parameter track, or -1.
  std::vector<int> parameterSlots;
};

/// The values a frame of animation writes: clips are sampled into weighted slots (one per
/// animated transform part, active flag or component property), then written at once. Each
/// slot remembers the value its target had when first bound (the rest pose), which fills the
/// weight that no clip gave it when the owner asks for that (the animator does; a state that
/// does not animate a bone brings it back to rest).
class AnimationPose {
 public:
  /// Maps a parameter track's name to the owner's parameter index (or -1).
  using ParameterLookup = std::function<int(const std::string&)>;

  /// Forgets every binding and slot; `root` is the object whose descendants clips animate.
  void Reset(GameObject* root, ParameterLookup lookup = nullptr);
  /// The binding of `clip`, made on first use; missing targets are logged once.
  const ClipBinding& Bind(const AnimationClip& clip);
  /// Starts a frame: no slot carries weight.
  void Begin();
  /// Samples `binding`'s clip at `clipTime` seconds with `weight`.
  void Add(const ClipBinding& binding, float clipTime, float weight);
  /// Writes every slot that carries weight; with `fillRest`, missing weight (and slots no clip
  /// touched) takes the rest value. Targets destroyed meanwhile are skipped.
  void Apply(bool fillRest);
  /// This frame's value of parameter `index` from the curves, blended with `fallback` for the
  /// weight they do not carry; `fallback` when no curve drives it.
  float Parameter(int index, float fallback) const;
  /// Number of targets bound so far.
  size_t SlotCount() const { return slots_.size(); }

 private:
  enum class Kind : uint8_t { Position, Rotation, Scale, Active, Float, Bool, Color };
  struct Slot {
    Kind kind = Kind::Position;
    Ref<Transform> transform;
    Ref<GameObject> object;
    Ref<Component> component;
    const TypeInfo* owner = nullptr;
    const PropertyInfo* property = nullptr;
    Vec4 rest{0};
    Vec4 sum{0};
    float weight = 0;
  };

  int SlotFor(Kind kind, Object& target, const std::function<Slot()>& make,
              const PropertyInfo* property = nullptr);
  GameObject* Resolve(const AnimationClip& clip, const std::string& path);
  int BindProperty(const AnimationClip& clip, const PropertyTrack& track);
  static void Accumulate(Slot& slot, Vec4 value, float weight);
  void Write(Slot& slot, Vec4 value);
  void Warn(const AnimationClip& clip, const std::string& what);

  Ref<GameObject> root_;
  ParameterLookup lookup_;
  std::vector<Slot> slots_;
  std::map<std::tuple<uint64_t, int, const void*>, int> slotIndex_;
  std::vector<std::unique_ptr<ClipBinding>> bindings_;
  std::map<const AnimationClip*, ClipBinding*> byClip_;
  std::vector<float> parameterSum_;
  std::vector<float> parameterWeight_;
};

}  // namespace Engine
