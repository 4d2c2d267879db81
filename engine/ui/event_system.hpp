#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/pointer_events.hpp"

namespace Engine {

class Camera;

/// Routes pointer events (mouse and fingers) to UI handlers. The world's current event system
/// (the first enabled one) reads the frame's `Input` pointer events at the start of each
/// frame. A press goes to the topmost touchable element under the pointer (walking up to the
/// first object that handles it); drags and the release of that pointer go to the objects that
/// took the press, wherever the pointer is by then; a click needs the release over the same
/// element; enter and exit follow what the pointer is over. Drags start once the pointer has
/// moved `pixelDragThreshold` pixels from where it went down.
class EventSystem : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Pixels a pointer moves from its press before drags begin.
  int pixelDragThreshold = 10;

  /// The current event system of `world`, or null.
  static EventSystem* Current(World& world);
  /// The same for the current world.
  static EventSystem* Current();
  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }

  /// Handles one pointer event now.
  void ProcessPointerEvent(const PointerEvent& event);
  /// The pointer is over an element that takes touches (as of its last event).
  bool IsPointerOverGameObject(int pointerId) const;
  /// The pointer is down.
  bool IsPointerPressed(int pointerId) const;

 protected:
  void OnEnable() override;
  /// Releases every held pointer (the handlers get their up), so nothing stays captured.
  void OnDisable() override;

 private:
  struct PointerState {
    bool pressed = false;
    bool dragging = false;
    Vec2 position{0};
    Vec2 pressPosition{0};
    Ref<GameObject> press;
    Ref<GameObject> drag;
    Ref<Camera> pressCamera;
    Ref<GameObject> over;
    Ref<Camera> overCamera;
    /// What the pointer is over, outermost first: the hit object's ancestors and itself.
    std::vector<Ref<GameObject>> hovered;
  };
  void Down(PointerState& state, const PointerEvent& event);
  void Move(PointerState& state, const PointerEvent& event);
  void Up(PointerState& state, const PointerEvent& event, bool fromDisable = false);
  void Hover(PointerState& state, GameObject* hit, PointerEventData& data);
  void Retarget(PointerState& state, Vec2 position);
  PointerEventData Data(const PointerState& state, int pointerId, Vec2 delta) const;
  // Shared so a handler that disables this system mid-event cannot free the state in use.
  std::map<int, std::shared_ptr<PointerState>> pointers_;
};

}  // namespace Engine
