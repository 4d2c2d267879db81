#pragma once
#include "engine/core/math.hpp"

namespace Engine {

class Camera;
class GameObject;

/// One pointer event as UI handlers see it. Positions are screen pixels, origin bottom-left,
/// y up. Valid during the handler call only: do not keep the pointers.
struct PointerEventData {
  /// The mouse is -1; fingers count from 0.
  int pointerId = 0;
  /// Where the pointer is now.
  Vec2 position{0};
  /// Where this pointer went down.
  Vec2 pressPosition{0};
  /// Movement since the pointer's previous event.
  Vec2 delta{0};
  /// The camera of the canvas that took the press; null for overlay canvases.
  Camera* pressEventCamera = nullptr;
  /// The camera of the canvas under the pointer now; null for overlay canvases or nothing.
  Camera* enterEventCamera = nullptr;
  /// The pointer has moved past the drag threshold since it went down.
  bool dragging = false;
  /// The object that took the press, or null.
  GameObject* pointerPress = nullptr;
  /// The topmost object under the pointer that takes touches, or null.
  GameObject* pointerEnter = nullptr;
};

// Handlers: a component implements the interfaces of the events it wants. Events go to the
// active and enabled components of one object; the object is found by walking up from the
// topmost touchable element under the pointer to the first that has a handler of that kind.

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  /// A pointer went down over this element.
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// The pointer that went down on this element came up, wherever it is now.
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// The pointer went down and came up over this element.
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  /// The pointer that went down on this element moved, past the drag threshold, wherever it
  /// is now.
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  /// A pointer came over this element or one of its children.
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  /// The pointer left this element and its children (or a finger lifted).
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
