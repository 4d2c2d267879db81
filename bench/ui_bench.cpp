#include <benchmark/benchmark.h>

#include "engine/platform/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace Engine;

/// Takes presses, like a joystick or a button would.
class PressTarget : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { ++downs; }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
  int downs = 0, ups = 0;
};

RectTransform& Add(World& w, Transform& parent, Vec2 at, Vec2 size) {
  GameObject& go = w.CreateObject("element", &parent);
  RectTransform& rt = go.AddComponent<RectTransform>();
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(at);
  go.AddComponent<Image>();
  return rt;
}

/// A canvas of `count` touchable elements: panels of ten cells each, the press target among
/// the first panel's cells, everything drawn after it lying elsewhere on screen.
void UI_PointerRouting(benchmark::State& state) {
  World world;
  world.Get<Input>().SetScreen({1080, 1920}, 160);
  world.CreateObject("EventSystem").AddComponent<EventSystem>();
  GameObject& root = world.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  int count = static_cast<int>(state.range(0));
  PressTarget* target = nullptr;
  for (int made = 0, panel = 0; made < count; ++panel) {
    RectTransform& p = Add(world, root.GetTransform(), {0, 800.0f - 90.0f * panel}, {1000, 80});
    ++made;
    for (int cell = 0; cell < 9 && made < count; ++cell, ++made) {
      RectTransform& c = Add(world, p.GetTransform(), {-450.0f + 100.0f * cell, 0}, {90, 70});
      if (!target) target = &c.GetGameObject().AddComponent<PressTarget>();
    }
  }
  world.Frame();
  EventSystem& events = *EventSystem::Current(world);
  Vec2 at(540 - 450, 960 + 800);
  bool down = true;
  for (auto _ : state) {
    events.ProcessPointerEvent({down ? PointerEvent::Phase::Down : PointerEvent::Phase::Up, 0, at});
    down = !down;
  }
  benchmark::DoNotOptimize(target->downs);
  state.SetItemsProcessed(state.iterations());
}

// Baseline: the same event through a canvas of one element.
BENCHMARK(UI_PointerRouting)
    ->Name("UI/PointerRouting")
    ->Arg(1)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
