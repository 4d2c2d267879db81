/*
 * Reads animation clips and controllers from JSON through the type registry and checks the
 * resulting fields, their playback on an animator and the errors given for bad content. An asset
 * is stored in the world under its path before its JSON is read, so content read later can refer
 * to it by that path. Clips therefore have to be loaded before the controllers that name them.
 * Errors gather in a report handed to the load context; the good cases expect it to be empty, and
 * the bad ones look for a given field and reason in it.
 */
#include <gmock/gmock.h>

#include "engine/animation/animation_fixture.hpp"

using namespace Engine;
using AnimationTest::AnimationFixture;
using FakeContext = TestSupport::FakeLoadContext;
using AnimationTest::ReadThroughRegistry;
using testing::HasSubstr;

namespace {

class AnimationContentTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    // The base set-up comes first, because the context is built from the fixture's world and root
    // object.
    ctx = std::make_unique<FakeContext>(W(), report, "test.json", root);
  }
  template <class T>
  T& Load(const char* type, const char* path, const char* json) {
    // Ownership moves to the world's assets while the object stays where it is, so the reference
    // taken before the move remains valid. The result of the read is not returned; tests look at
    // the report instead.
    auto owned = std::make_unique<T>();
    T& asset = *owned;
    W().Assets().Add(std::move(owned), path);
    ReadThroughRegistry(type, &asset, json, *ctx);
    return asset;
  }
  // Declared before the context that writes into it, so it is destroyed after it.
  ContentReport report;
  std::unique_ptr<FakeContext> ctx;
};

// Keys come in two forms, mixed in the first track: an array of time and values, or an object with
// named fields. Rotation keys are given as angles in degrees. The EulerRotation track runs from 0
// to 360, a full turn when taken as numbers, though both ends are the same orientation.
constexpr const char* kKickClip = R"({
  "length": 1, "loop": false,
  "transforms": [
    {"path": "bone", "property": "Position", "interpolation": "Smooth", "keys": [[0, 0, 0, 0], {"time": 1, "value": [4, 0, 0]}]},
    {"path": "", "property": "Rotation", "rotations": [[0, 0, 0, 0], [1, 0, 90, 0]]},
    {"path": "bone", "property": "EulerRotation", "keys": [[0, 0, 0, 0], [1, 0, 360, 0]]}
  ],
  "active": [{"path": "bone", "keys": [[0, true], [0.9, false]]}],
  "parameters": [{"parameter": "right_foot_trigger", "keys": [[0, 0], [0.4, 1], [0.6, 0]]}],
  "events": [{"time": 0.5, "functionName": "OnKick", "intParameter": 2, "stringParameter": "left"}]
})";

TEST_F(AnimationContentTest, ClipsReadEveryTrackKindThroughTheRegistry) {
  auto& clip = Load<AnimationClip>("AnimationClip", "clips/kick.json", kKickClip);
  ASSERT_TRUE(report.Ok()) << report.Text();
  ASSERT_EQ(clip.transforms.size(), 3u);
  EXPECT_EQ(clip.transforms[0].interpolation, CurveInterpolation::Smooth);
  // This key was written in the object form; its value must arrive just as from the array form.
  EXPECT_EQ(clip.transforms[0].keys[1].value, Vec3(4, 0, 0));
  // Compared with a tolerance, since the yaw is worked out from the stored rotation.
  EXPECT_NEAR(Yaw(clip.transforms[1].rotations[1].value), 90, 1e-3f);
  EXPECT_EQ(clip.transforms[2].property, TransformProperty::EulerRotation);
  EXPECT_FALSE(clip.active[0].keys[1].value);
  EXPECT_EQ(clip.parameters[0].keys[1].time, 0.4f);
  EXPECT_EQ(clip.events[0].functionName, "OnKick");
  EXPECT_EQ(clip.events[0].intParameter, 2);
  EXPECT_EQ(clip.events[0].stringParameter, "left");
  EXPECT_EQ(clip.Length(), 1);
}

TEST_F(AnimationContentTest, ControllersReadFromContentPlayOnAnAnimator) {
  Load<AnimationClip>("AnimationClip", "clips/kick.json", kKickClip);
  Load<AnimationClip>("AnimationClip", "clips/run.json", R"({"loop": true, "transforms": [
      {"path": "bone", "keys": [[0, 9, 0, 0], [1, 9, 0, 0]]}]})");
  // Kick's transition names Run, which stands later in the list, so states may refer ahead. Run is
  // also the entry state without being the first one, which shows that the entry is taken from its
  // name.
  auto& controller = Load<AnimatorController>("AnimatorController", "anim/player.json", R"({
    "parameters": [{"name": "Running", "kind": "Float"}, {"name": "Fight", "kind": "Trigger"},
                   {"name": "right_foot_trigger", "kind": "Float"}, {"name": "IsFighting", "kind": "Bool", "defaultBool": true}],
    "entryState": "Run",
    "states": [
      {"name": "Kick", "clip": "clips/kick.json",
       "transitions": [{"destination": "Run", "hasExitTime": true, "exitTime": 0.9, "duration": 0.1}]},
      {"name": "Run", "blendTree": {"parameter": "Running", "children": [{"clip": "clips/run.json", "threshold": 0}]}}
    ],
    "anyStateTransitions": [{"destination": "Kick", "conditions": [{"parameter": "Fight", "mode": "If"}], "duration": 0}]
  })");
  ASSERT_TRUE(report.Ok()) << report.Text();
  // Has to exist before the animator is read, because "arm" is looked up by name during that read.
  GameObject& arm = W().CreateObject("arm", &root->GetTransform());
  auto animator = std::make_unique<Animator>();
  Animator& a = *animator;
  // The component is filled while it is still detached, and joins the root object only after its
  // references have been read.
  ASSERT_TRUE(ReadThroughRegistry(
      "Animator", &a, R"({"controller": "anim/player.json", "speed": 2, "rightHand": "arm"})",
      *ctx))
      << report.Text();
  root->AddComponentInstance(std::move(animator));
  EXPECT_EQ(a.Controller(), &controller);
  EXPECT_EQ(a.rightHand.Get(), &arm.GetTransform());
  EXPECT_EQ(a.speed, 2);
  EXPECT_TRUE(a.GetBool("IsFighting"));
  Frame();
  // The run clip holds the bone at x 9, so this value shows that the entry state's blend tree is
  // playing.
  EXPECT_EQ(BoneX(), 9);
  a.SetTrigger("Fight");
  // The any-state transition has duration 0, so Kick starts without a blend. At 0.4 s into the
  // clip its parameter curve is at the peak of 1, and the bound of 0.5 below leaves room for frame
  // steps. The exit time of 0.9 is not reached yet, so Kick is still the current state.
  RunFor(0.2);  // 0.4 s of clip at speed 2
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Kick"));
  EXPECT_GT(a.GetFloat("right_foot_trigger"), 0.5f);
}

TEST_F(AnimationContentTest, BadContentIsReportedWithFieldAndReason) {
  struct Case {
    const char* type;
    const char* json;
    // Path to the faulty field within the JSON, with list entries counted from 0:
    // "/parameters/1/name" is the name of the second parameter.
    const char* pointer;
    const char* reason;
  };
  // A valid clip for the controller cases to name, so that a missing clip does not add errors of
  // its own.
  Load<AnimationClip>("AnimationClip", "clips/run.json", R"({"length": 1})");
  for (
      Case c : {
          Case{"AnimatorController", R"({"states": [{"name": "A", "clip": "clips/run.json",
                 "transitions": [{"destination": "B", "hasExitTime": true}]}]})",
               "/states/0/transitions/0/destination", "no state named \"B\""},
          Case{"AnimatorController",
               R"({"parameters": [{"name": "f", "kind": "Float"}], "states": [{"name": "A",
                 "clip": "clips/run.json", "transitions": [{"destination": "A", "conditions": [{"parameter": "f", "mode": "Equals"}]}]}]})",
               "/states/0/transitions/0/conditions/0/mode", "does not suit"},
          Case{"AnimatorController", R"({"states": [{"name": "A", "clip": "clips/run.json",
                 "transitions": [{"destination": "A"}]}]})",
               "/states/0/transitions/0/conditions", "needs a condition or an exit time"},
          Case{"AnimatorController", R"({"states": [{"name": "A"}]})", "/states/0", "exactly one"},
          Case{"AnimatorController",
               R"({"states": [{"name": "A", "clip": "clips/run.json"}], "entryState": "Z"})",
               "/entryState", "no state named"},
          Case{
              "AnimatorController",
              R"({"parameters": [{"name": "p"}, {"name": "p"}], "states": [{"name": "A", "clip": "clips/run.json"}]})",
              "/parameters/1/name", "a second parameter"},
          Case{
              "AnimatorController",
              R"({"states": [{"name": "A", "blendTree": {"parameter": "x", "children": [{"clip": "clips/run.json"}]}}]})",
              "/states/0/blendTree/parameter", "no float parameter"},
          Case{"AnimationClip",
               R"({"transforms": [{"path": "bone", "keys": [[1, 0, 0, 0], [0.5, 1, 0, 0]]}]})",
               "/transforms/0/keys", "increasing order"},
          Case{
              "AnimationClip",
              R"({"properties": [{"path": "", "component": "NoSuchType", "property": "alpha", "keys": [[0, 1]]}]})",
              "/properties/0/component", "unknown type \"NoSuchType\""},
          Case{"AnimationClip", R"({"length": 1, "events": [{"time": 2, "functionName": "Late"}]})",
               "/events/0/time", "within the clip"},
          Case{"AnimationClip", R"({"transforms": [{"path": "bone", "keys": [[0, 1, 2]]}]})",
               "/transforms/0/keys/0", "3 numbers"},
          Case{"AnimationClip", R"({"transforms": [{"path": "bone", "property": "Sideways"}]})",
               "/transforms/0/property", "unknown TransformProperty"},
      }) {
    // A fresh report and context for each case keep one case's errors from satisfying the next.
    // The world is shared, so the clip loaded above can still be found.
    ContentReport local;
    FakeContext here(W(), local, "test.json", root);
    std::unique_ptr<Asset> asset;
    if (std::string(c.type) == "AnimationClip")
      asset = std::make_unique<AnimationClip>();
    else
      asset = std::make_unique<AnimatorController>();
    // The registry receives an untyped pointer, so it has to be the address of the concrete type.
    // Casting down from Asset first matters because a base part need not start at the same address
    // as the whole object.
    void* object = std::string(c.type) == "AnimationClip"
                       ? static_cast<void*>(static_cast<AnimationClip*>(asset.get()))
                       : static_cast<void*>(static_cast<AnimatorController*>(asset.get()));
    EXPECT_FALSE(ReadThroughRegistry(c.type, object, c.json, here)) << c.json;
    // Stops the test on an empty list, which the call to front below could not handle.
    ASSERT_FALSE(local.Errors().empty()) << c.json;
    bool found = false;
    // The pointer must match exactly and the reason only in part, both within the same error.
    // Further errors beside it are allowed.
    for (const ContentError& e : local.Errors())
      found = found || (e.pointer == c.pointer && e.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << c.pointer << " / " << c.reason << " not in:\n" << local.Text();
    EXPECT_EQ(local.Errors().front().file, "test.json");
  }
}

}  // namespace
