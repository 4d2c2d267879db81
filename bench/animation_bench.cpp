/*
 * Times the animation step for a crowd of characters against the bare cost of writing their bones.
 * Both benchmarks build the same skeletons with `Character` and take the number of characters from
 * `Arg`, so their times can be compared directly. `Clip` names its bone paths by the same rule
 * that `Character` uses to parent the bones, so the two must change together.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/world.hpp"

namespace {

using namespace Engine;

constexpr int kBones = 20;

/// A character: a root and `kBones` bones in chains of four.
std::vector<Transform*> Character(World& world, int index) {
  GameObject& root = world.CreateObject("character" + std::to_string(index));
  std::vector<Transform*> bones;
  for (int b = 0; b < kBones; ++b) {
    // Bones 0, 4, 8, 12 and 16 hang from the root and each other bone from the one before it,
    // which makes five chains.
    Transform* parent = b % 4 == 0 ? &root.GetTransform() : bones.back();
    bones.push_back(&world.CreateObject("bone" + std::to_string(b), parent).GetTransform());
  }
  return bones;
}

/// A looping clip turning every bone with smooth Euler keys.
AnimationClip& Clip(World& world, const std::string& name, float amplitude) {
  AnimationClip& clip = world.Assets().Create<AnimationClip>(name);
  clip.loop = true;
  clip.length = 1;
  for (int b = 0; b < kBones; ++b) {
    std::string path;
    // Walks from the head of the chain down to bone b: for b = 6, k runs from 4 to 6 and the path
    // is "bone4/bone5/bone6".
    for (int k = b - b % 4; k <= b; ++k)
      path += (path.empty() ? "" : "/") + ("bone" + std::to_string(k));
    TransformTrack t;
    t.path = path;
    t.property = TransformProperty::EulerRotation;
    t.interpolation = CurveInterpolation::Smooth;
    // Five keys at 0, 0.25, 0.5, 0.75 and 1 swing X between 0 and `amplitude`. The first and last
    // are equal, so the loop closes without a jump.
    for (int k = 0; k <= 4; ++k) t.keys.push_back({k * 0.25f, Vec3(amplitude * (k % 2), b, 0)});
    clip.transforms.push_back(t);
  }
  // This curve carries the name of a controller parameter, which the animator benchmark reads back
  // after each step.
  clip.parameters.push_back(
      {"right_foot_trigger", CurveInterpolation::Linear, {{0, 0}, {0.5f, 1}, {1, 0}}});
  return clip;
}

// Baseline: writing every bone's local rotation once, what any pose must cost at least.
void Animation_BaselineBoneWrites(benchmark::State& state) {
  World world;
  std::vector<Transform*> bones;
  for (int i = 0; i < state.range(0); ++i)
    for (Transform* b : Character(world, i)) bones.push_back(b);
  float angle = 0;
  for (auto _ : state) {
    // A new angle on each pass keeps the writes from repeating the same rotation.
    angle += 1;
    Quat q = Euler(angle, 0, 0);
    for (Transform* b : bones) b->SetLocalRotation(q);
    benchmark::DoNotOptimize(bones.back()->Position());
  }
  // Items are characters, not bones, in both benchmarks.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Animation_BaselineBoneWrites)
    ->Name("Animation/BaselineBoneWrites")
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond);

// The animation step of N characters, each blending two run clips in a blend tree.
void Animation_AnimatorBlendTree(benchmark::State& state) {
  World world;
  AnimatorController& controller = world.Assets().Create<AnimatorController>("player");
  controller.parameters = {{"Running", AnimatorParameterType::Float, 0, 0, false},
                           {"right_foot_trigger", AnimatorParameterType::Float, 0, 0, false}};
  AnimatorState run;
  run.name = "Run";
  run.blendTree.parameter = "Running";
  // "Running" is set to 1 below, between the 0 and 2 given here, so that both clips take part in
  // the blend.
  run.blendTree.children = {{&Clip(world, "walk", 20), 0, 1}, {&Clip(world, "sprint", 40), 2, 1}};
  controller.states = {run};
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    Character(world, i);
    // The animator sits on the root, found by the name `Character` gave it, because the clip paths
    // start at the root's children.
    Animator& a = world.FindObject("character" + std::to_string(i))->AddComponent<Animator>();
    a.SetController(&controller);
    a.SetFloat("Running", 1);
    animators.push_back(&a);
  }
  // One whole frame runs before the timing starts, which keeps first-frame work out of the
  // measured loop.
  world.Frame();
  AnimationSystem& system = world.Get<AnimationSystem>();
  for (auto _ : state) {
    // Calls the animation system alone, so the rest of a world frame is not timed.
    system.Animate();
    benchmark::DoNotOptimize(animators.back()->GetFloat("right_foot_trigger"));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Animation_AnimatorBlendTree)
    ->Name("Animation/AnimatorBlendTree")
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
