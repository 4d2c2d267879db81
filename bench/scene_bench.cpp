#include <benchmark/benchmark.h>

#include "engine/camera/camera.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace Engine;

/// A level-like scene: `objects` plain objects in groups of ten (a root and nine children),
/// three cameras (one main), a virtual camera driving the main one, and a small canvas.
/// The objects have no callbacks, so a frame should cost the same whatever their number.
void BuildScene(World& world, int objects) {
  world.Get<Input>().SetScreen({1080, 1920}, 160);
  for (int made = 0; made < objects;) {
    GameObject& group = world.CreateObject("group");
    ++made;
    for (int i = 0; i < 9 && made < objects; ++i, ++made)
      world.CreateObject("prop", &group.GetTransform());
  }
  GameObject& rig = world.CreateObject("Cameras");
  for (int i = 0; i < 3; ++i) {
    Camera& camera = world.CreateObject("Camera", &rig.GetTransform()).AddComponent<Camera>();
    camera.isMain = i == 1;
  }
  world.CreateObject("Follow", &rig.GetTransform()).AddComponent<VirtualCamera>();
  world.CreateObject("EventSystem").AddComponent<EventSystem>();
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 4; ++i) {
    GameObject& element = world.CreateObject("element", &canvas.GetTransform());
    element.AddComponent<RectTransform>().sizeDelta = {200, 80};
    if (i % 2 == 0)
      element.AddComponent<Image>();
    else
      element.AddComponent<Text>().text = "42";
  }
}

void Scene_FindAllCameras(benchmark::State& state) {
  World world;
  BuildScene(world, static_cast<int>(state.range(0)));
  world.Frame();
  for (auto _ : state) {
    std::vector<Camera*> cameras = world.FindAll<Camera>();
    benchmark::DoNotOptimize(cameras.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Scene_FindAllCameras)->Name("Scene/FindAllCameras")->Arg(10)->Arg(1000);

// One idle frame (one physics step) of the scene; compare the 1,000-object figure with the
// 10-object one.
void IdleFrames(benchmark::State& state, int objects) {
  World world;
  BuildScene(world, objects);
  world.Frame(0.02);
  for (auto _ : state) world.Frame(0.02);
  state.SetItemsProcessed(state.iterations());
}
void Frame_IdleScene10(benchmark::State& state) {
  IdleFrames(state, 10);
}
void Frame_IdleScene1000(benchmark::State& state) {
  IdleFrames(state, 1000);
}
BENCHMARK(Frame_IdleScene10)->Name("Frame/IdleScene/10objects")->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame_IdleScene1000)->Name("Frame/IdleScene/1000objects")->Unit(benchmark::kMicrosecond);

}  // namespace
