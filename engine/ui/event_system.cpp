/*
 * Turns raw pointer events into enter, exit, down, up, click and drag calls on UI components.
 * ProcessPointerEvent finds or creates the pointer's state and hands it to Down, Move or Up; these
 * raycast for what lies under the pointer, update the hover chain and send to the objects that the
 * press chose. Down stores those objects, and Move and Up rely on them. Handlers may destroy
 * objects or disable this system in the middle of an event, so targets are held as refs and states
 * by shared pointers.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/camera/camera.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace Engine {

namespace {

/// True when `c` implements H. Asked for each component under a moving pointer every frame, so
/// the answer is kept per dynamic type: a failed cast costs more than the look-up.
template <class H>
bool Implements(const Component& c) {
  static std::unordered_map<const std::type_info*, bool> known;
  const std::type_info* type = &typeid(c);
  auto it = known.find(type);
  if (it == known.end()) it = known.emplace(type, dynamic_cast<const H*>(&c) != nullptr).first;
  return it->second;
}

/// The active, enabled components of `object` that implement H, as refs (a handler may destroy
/// the others).
template <class H>
std::vector<Ref<Component>> HandlersOn(GameObject* object) {
  std::vector<Ref<Component>> out;
  if (!object) return out;
  for (const auto& c : object->Components())
    if (c->IsActiveAndEnabled() && Implements<H>(*c)) out.emplace_back(c.get());
  return out;
}

template <class H>
bool HasHandler(GameObject* object) {
  if (!object) return false;
  for (const auto& c : object->Components())
    if (c->IsActiveAndEnabled() && Implements<H>(*c)) return true;
  return false;
}

/// `start` or the first of its ancestors with a handler of kind H.
template <class... H>
GameObject* FindHandlerObject(GameObject* start) {
  for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject* go = &t->GetGameObject();
    if ((HasHandler<H>(go) || ...)) return go;
  }
  return nullptr;
}

template <class H, class F>
void Send(GameObject* object, F&& call) {
  // The list is gathered before the first call, and each ref is checked again because an earlier
  // handler may have destroyed or disabled a later component.
  for (const Ref<Component>& r : HandlersOn<H>(object)) {
    Component* c = r.Get();
    if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
}

std::vector<Ref<GameObject>> Chain(GameObject* hit) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
    chain.emplace_back(&t->GetGameObject());
  std::reverse(chain.begin(), chain.end());
  return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

EventSystem* EventSystem::Current(World& world) {
  UiSystem* ui = world.Find<UiSystem>();
  return ui ? ui->CurrentEventSystem() : nullptr;
}

EventSystem* EventSystem::Current() {
  World* w = World::CurrentOrNull();
  return w ? Current(*w) : nullptr;
}

void EventSystem::OnEnable() {
  GetWorld().Get<UiSystem>().Add(*this);
}

void EventSystem::OnDisable() {
  // Taken out of the member first, so handlers that run during the loop cannot alter the map being
  // walked. Up runs with fromDisable set, which delivers the release but no click.
  auto pointers = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, state] : pointers)
    if (state->pressed) Up(*state, {PointerEvent::Phase::Up, id, state->position}, true);
  GetWorld().Get<UiSystem>().Remove(*this);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->over;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->pressed;
}

PointerEventData EventSystem::Data(const PointerState& state, int pointerId, Vec2 delta) const {
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = state.position;
  data.pressPosition = state.pressPosition;
  data.delta = delta;
  data.pressEventCamera = state.pressCamera.Get();
  data.enterEventCamera = state.overCamera.Get();
  data.dragging = state.dragging;
  data.pointerPress = state.press.Get();
  data.pointerEnter = state.over.Get();
  return data;
}

void EventSystem::Retarget(PointerState& state, Vec2 position) {
  UiHit hit;
  bool found = GetWorld().Get<UiSystem>().Raycast(position, hit);
  state.over = found ? hit.object : nullptr;
  state.overCamera = found ? hit.camera : nullptr;
}

void EventSystem::Hover(PointerState& state, GameObject* hit, PointerEventData& data) {
  std::vector<Ref<GameObject>> next = Chain(hit);
  std::vector<Ref<GameObject>> previous = std::move(state.hovered);
  // Stored before any handler runs; the loops below work on local copies. Moving from A to B
  // inside a shared panel P turns the chain P, A into P, B: A gets an exit, B an enter and P
  // nothing. Exits go innermost first, enters outermost first.
  state.hovered = next;
  data.pointerEnter = hit;
  for (size_t i = previous.size(); i-- > 0;)
    if (!Contains(next, previous[i]))
      Send<IPointerExitHandler>(previous[i].Get(),
                                [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (const Ref<GameObject>& go : next)
    if (!Contains(previous, go))
      Send<IPointerEnterHandler>(go.Get(),
                                 [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessPointerEvent(const PointerEvent& event) {
  std::shared_ptr<PointerState>& slot = pointers_[event.pointerId];
  if (!slot) slot = std::make_shared<PointerState>();
  // This copy keeps the state alive while handlers run; slot refers into the map, which OnDisable
  // empties.
  std::shared_ptr<PointerState> state = slot;
  switch (event.phase) {
    case PointerEvent::Phase::Down:
      Down(*state, event);
      break;
    case PointerEvent::Phase::Move:
      Move(*state, event);
      break;
    case PointerEvent::Phase::Up:
      Up(*state, event);
      break;
  }
  // A lifted finger is forgotten; the mouse keeps its hover.
  if (event.phase == PointerEvent::Phase::Up && event.pointerId >= 0) {
    // Looked up afresh, since handlers may have changed the map; the comparison spares a newer
    // state stored under the same id.
    auto it = pointers_.find(event.pointerId);
    if (it != pointers_.end() && it->second == state) pointers_.erase(it);
  }
}

void EventSystem::Down(PointerState& state, const PointerEvent& event) {
  // A second down without an up (a lost release): finish the first press before the new one.
  if (state.pressed) Up(state, {PointerEvent::Phase::Up, event.pointerId, state.position}, true);
  Vec2 delta = event.screenPosition - state.position;
  state.position = event.screenPosition;
  state.pressPosition = event.screenPosition;
  Retarget(state, event.screenPosition);
  state.pressCamera = state.overCamera;
  state.dragging = false;
  PointerEventData data = Data(state, event.pointerId, delta);
  Hover(state, state.over.Get(), data);
  // Press and drag targets are found apart and may differ: a button inside a draggable panel takes
  // the press while the panel takes the drag.
  GameObject* press =
      FindHandlerObject<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(
          state.over.Get());
  state.press = press;
  state.drag = FindHandlerObject<IDragHandler>(state.over.Get());
  // Set before the down handlers run, so that if one disables this system, OnDisable still sends
  // the release.
  state.pressed = true;
  data.pointerPress = press;
  Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& state, const PointerEvent& event) {
  Vec2 delta = event.screenPosition - state.position;
  state.position = event.screenPosition;
  if (!state.pressed && event.pointerId >= 0) return;  // a finger that is not down has no hover
  Retarget(state, event.screenPosition);
  PointerEventData data = Data(state, event.pointerId, delta);
  Hover(state, state.over.Get(), data);
  if (!state.pressed || !state.drag) return;
  if (!state.dragging) {
    Vec2 moved = state.position - state.pressPosition;
    // Lengths are compared squared, and a negative threshold counts as 0. With 10, a move of (6,
    // 7) gives 85 < 100 and waits, while (6, 8) gives 100 and starts the drag, which then lasts
    // until the release even if the pointer comes back.
    float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
    if (glm::dot(moved, moved) < threshold * threshold) return;
    state.dragging = true;
  }
  data.dragging = true;
  Send<IDragHandler>(state.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(PointerState& state, const PointerEvent& event, bool fromDisable) {
  if (!state.pressed) {
    state.position = event.screenPosition;
    return;
  }
  Vec2 delta = event.screenPosition - state.position;
  state.position = event.screenPosition;
  if (!fromDisable) Retarget(state, event.screenPosition);
  PointerEventData data = Data(state, event.pointerId, delta);
  GameObject* press = state.press.Get();
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // A click needs the nearest click handler under the release point to be the pressed object
  // itself. If a child that handles only the down sits in a clickable parent, the child took the
  // press and neither is clicked.
  if (!fromDisable && press && FindHandlerObject<IPointerClickHandler>(state.over.Get()) == press)
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  // Cleared after the calls above, so on an ordinary release IsPointerPressed still answers true
  // inside them. The event data was filled earlier and keeps the press for the exit and enter
  // calls below.
  state.pressed = false;
  state.dragging = false;
  state.press = nullptr;
  state.drag = nullptr;
  state.pressCamera = nullptr;
  if (event.pointerId >= 0) {
    Hover(state, nullptr, data);
  } else if (!fromDisable) {
    Hover(state, state.over.Get(), data);
  }
}

}  // namespace Engine
