#pragma once
#include <string>
#include <vector>

#include "engine/platform/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "support/world_fixture.hpp"

namespace UiTestSupport {

using namespace Engine;

/// A world with a 1080 × 1920 screen and a canvas of the same reference size (one unit is
/// one pixel, its centre at (540, 960)).
class UiTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    W().Get<Input>().SetScreen({1080, 1920}, 160);
    canvasObject = &W().CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }
  GameObject& Element(const std::string& name, Transform* parent, Vec2 position, Vec2 size,
                      Vec2 anchor = Vec2(0.5f)) {
    GameObject& go = W().CreateObject(name, parent ? parent : &canvasObject->GetTransform());
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return go;
  }
  /// An element with a plain image, so it takes touches.
  GameObject& Touchable(const std::string& name, Transform* parent, Vec2 position, Vec2 size) {
    GameObject& go = Element(name, parent, position, size);
    go.AddComponent<Image>();
    return go;
  }
  EventSystem& Events() {
    if (!events) events = &W().CreateObject("EventSystem").AddComponent<EventSystem>();
    return *events;
  }
  /// Pushes pointer events and runs a frame (the UI routes them at its start).
  void Pointer(PointerEvent::Phase phase, Vec2 at, int id = 0) {
    W().Get<Input>().PushPointer({phase, id, at});
    Frame();
  }
  void Down(Vec2 at, int id = 0) { Pointer(PointerEvent::Phase::Down, at, id); }
  void Move(Vec2 at, int id = 0) { Pointer(PointerEvent::Phase::Move, at, id); }
  void Up(Vec2 at, int id = 0) { Pointer(PointerEvent::Phase::Up, at, id); }

  /// Screen point of a canvas-centred position.
  static Vec2 Screen(Vec2 canvasPosition) { return canvasPosition + Vec2(540, 960); }

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

/// Writes every pointer event it gets as "name.Event".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void OnPointerDown(const PointerEventData& e) override { Log("Down", e); }
  void OnPointerUp(const PointerEventData& e) override { Log("Up", e); }
  void OnPointerClick(const PointerEventData& e) override { Log("Click", e); }
  void OnDrag(const PointerEventData& e) override { Log("Drag", e); }
  void OnPointerEnter(const PointerEventData& e) override { Log("Enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Log("Exit", e); }
  PointerEventData last;

 private:
  void Log(const char* what, const PointerEventData& e) {
    last = e;
    journal_.push_back(label_ + "." + what);
  }
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace UiTestSupport
