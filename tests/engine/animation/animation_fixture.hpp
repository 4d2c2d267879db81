/*
 * Gives the animation tests a small scene and short builders for clips, states, transitions and
 * controllers. A clip writes the local x of the bone, so a test can tell from BoneX which clip
 * posed it or how far a blend has gone. A test usually builds clips, puts them in states of a
 * controller, adds the animator last and then steps frames. ReadThroughRegistry stands apart and
 * fills an object from JSON through the type registry.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/animation/animation.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/core/world.hpp"
#include "support/fake_load_context.hpp"
#include "support/world_fixture.hpp"

namespace AnimationTest {

using namespace Engine;

/// A character root with one child "bone" whose local x shows which clip posed it.
class AnimationFixture : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    root = &W().CreateObject("character");
    bone = &W().CreateObject("bone", &root->GetTransform()).GetTransform();
  }

  /// A clip of `length` seconds holding the bone at x = `x`.
  AnimationClip& HoldClip(const std::string& name, float x, float length = 1, bool loop = false) {
    AnimationClip& clip = W().Assets().Create<AnimationClip>(name);
    clip.length = length;
    clip.loop = loop;
    TransformTrack track;
    track.path = "bone";
    // Equal keys at both ends keep x constant; RampClip relies on the second one being there to
    // change.
    track.keys = {{0, Vec3(x, 0, 0)}, {length, Vec3(x, 0, 0)}};
    clip.transforms.push_back(track);
    return clip;
  }

  /// A clip moving the bone's x from `from` to `to` over `length` seconds.
  AnimationClip& RampClip(const std::string& name, float from, float to, float length = 1,
                          bool loop = false) {
    AnimationClip& clip = HoldClip(name, from, length, loop);
    clip.transforms[0].keys.back().value.x = to;
    return clip;
  }

  AnimatorController& Controller() { return W().Assets().Create<AnimatorController>("controller"); }

  static AnimatorState State(std::string name, AnimationClip& clip,
                             std::vector<AnimatorTransition> transitions = {}) {
    AnimatorState s;
    s.name = std::move(name);
    // Only the address is kept, so the clip must outlive the state; HoldClip and RampClip return
    // clips created in the world's assets.
    s.clip = &clip;
    s.transitions = std::move(transitions);
    return s;
  }

  // With the default duration of 0 the change is a cut: the destination pose shows in the frame
  // that takes the transition.
  static AnimatorTransition To(std::string destination, std::vector<AnimatorCondition> conditions,
                               float duration = 0) {
    AnimatorTransition t;
    t.destination = std::move(destination);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
  }

  static AnimatorParameter Param(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
  }

  Animator& AddAnimator(AnimatorController& controller) {
    Animator& animator = root->AddComponent<Animator>();
    animator.SetController(&controller);
    return animator;
  }

  float BoneX() const { return bone->LocalPosition().x; }
  // Adds the layer name because fullPathHash covers the whole path, not the bare state name.
  int Hash(const char* state) { return Animator::StringToHash(std::string("Base Layer.") + state); }

  // These two are what AddAnimator and BoneX act on, so a test that builds several characters must
  // point both at the new one first.
  GameObject* root = nullptr;
  Transform* bone = nullptr;
};

/// Reads `json` into `object` through the fields registered for `typeName`, as loading does,
/// then runs the type's validators.
inline bool ReadThroughRegistry(const char* typeName, void* object, const char* json,
                                LoadContext& ctx) {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) return false;
  // Comparing counts makes the result depend only on errors added by this call, even if the
  // context already held some.
  size_t before = ctx.Report().Errors().size();
  detail::ReadStructFields(*type, object, Json::parse(json), ctx);
  Validation validation(ctx.Report(), ctx.File(), "");
  for (const auto& check : type->validators) check(object, validation);
  return ctx.Report().Errors().size() == before;
}

}  // namespace AnimationTest
