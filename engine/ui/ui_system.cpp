/*
 * Walks the object trees under the root canvases to lay out grids, list what is drawn and find
 * what a pointer hits. Each walk starts from the sorted roots and passes pose and group state down
 * from parent to child. Drawing lists items back to front and the hit test goes the opposite way,
 * so a touch lands on what was drawn last. Pointer events go to the current event system at frame
 * start, and the overlay hook calls back into this system to fill the draw list.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font_cache.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/ui_kinds.hpp"

namespace Engine {

namespace {
// Refs that have become null are swept out first. Adding an item twice keeps its first place, and
// that order decides the current event system and ties between canvases.
template <class T>
void AddRef(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  if (std::find(list.begin(), list.end(), Ref<T>(&item)) == list.end()) list.emplace_back(&item);
}
// Removing an item that is not listed does no harm; null refs go in the same pass.
template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}

/// What an object's components say to the walk.
struct UiObjectScan {
  // Stays null without a RectTransform; `ChildPose` then treats the object as a point.
  const RectTransform* rect = nullptr;
  GridLayoutGroup* grid = nullptr;
  // Set by disabled components too, so `Visit` checks each one again before listing it.
  bool drawable = false;
  // Lines do not count here: they are drawn but take no touches.
  bool hittable = false;
};

/// The object's first rect, its active grid, what it draws, with its enabled groups folded
/// into `groups`.
UiObjectScan ScanUiObject(const GameObject& object, CanvasGroupState& groups) {
  UiObjectScan scan;
  for (const auto& owned : object.Components()) {
    Component* c = owned.get();
    uint8_t kinds = UiKindsOf(*c);
    if ((kinds & kUiRect) && !scan.rect) scan.rect = static_cast<const RectTransform*>(c);
    // Changes the caller's state. Both walks hold `groups` by value, so a fold reaches the object
    // and its descendants but not its siblings.
    if (kinds & kUiGroup) groups.Fold(*static_cast<const CanvasGroup*>(c));
    if ((kinds & kUiGrid) && !scan.grid && c->IsActiveAndEnabled())
      scan.grid = static_cast<GridLayoutGroup*>(c);
    scan.drawable = scan.drawable || (kinds & (kUiGraphic | kUiLine));
    scan.hittable = scan.hittable || (kinds & kUiGraphic);
  }
  return scan;
}

/// The topmost of the object's own graphics that takes touches, or null.
const Graphic* TouchableGraphic(const GameObject& object) {
  // Goes backwards because `Visit` lists components in order, which puts the last graphic on top.
  const auto& components = object.Components();
  for (size_t i = components.size(); i-- > 0;) {
    const Component* c = components[i].get();
    if (!(UiKindsOf(*c) & kUiGraphic) || !c->IsActiveAndEnabled()) continue;
    const auto* graphic = static_cast<const Graphic*>(c);
    if (graphic->raycastTarget) return graphic;
  }
  return nullptr;
}

/// Every graphic of an object fills the object's rectangle.
bool PoseContains(const RectPose& pose, Vec2 point) {
  Vec2 local;
  // An element squashed flat has no inverse mapping, so it contains no point.
  return RectTransformUtility::InverseMap(pose.toScreen, point, local) && pose.rect.Contains(local);
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  // Made inside this constructor, the hook is older than this system, so it outlives it.
  hook_ = &world.Get<OverlayHook>();
  hook_->Set([this](DrawList2D& list) { BuildOverlay(list); });
}

UiSystem::~UiSystem() {
  // The hook's callback holds `this` and the hook outlives the system, so it must be cleared here.
  hook_->Reset();
}

void UiSystem::Add(Canvas& canvas) {
  AddRef(canvases_, canvas);
}
void UiSystem::Remove(Canvas& canvas) {
  RemoveRef(canvases_, canvas);
}
void UiSystem::Add(EventSystem& eventSystem) {
  AddRef(eventSystems_, eventSystem);
}
void UiSystem::Remove(EventSystem& eventSystem) {
  RemoveRef(eventSystems_, eventSystem);
}

EventSystem* UiSystem::CurrentEventSystem() const {
  for (const Ref<EventSystem>& e : eventSystems_)
    if (EventSystem* system = e.Get(); system && system->IsActiveAndEnabled()) return system;
  return nullptr;
}

void UiSystem::FrameBegin() {
  EventSystem* events = CurrentEventSystem();
  if (!events) return;
  // Copied: a handler may push more input, which waits for the next frame.
  std::vector<PointerEvent> pointerEvents = world_.Get<Input>().PointerEvents();
  // A handler may destroy or disable the event system in the middle of the loop. The ref notices
  // either, and the rest of this frame's events are then dropped.
  Ref<EventSystem> alive(events);
  for (const PointerEvent& e : pointerEvents) {
    if (!alive || !alive->IsActiveAndEnabled()) break;
    alive->ProcessPointerEvent(e);
  }
}

void UiSystem::PostLateUpdate() {
  UpdateLayout();
}

std::vector<const Canvas*> UiSystem::RootCanvases() const {
  std::vector<const Canvas*> roots;
  for (const Ref<Canvas>& r : canvases_) {
    const Canvas* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    const Transform* parent = c->GetTransform().Parent();
    // The outer canvas's walk passes through its children, so listing a nested canvas as well
    // would collect its items twice.
    if (parent && parent->GetGameObject().GetComponentInParent<Canvas>(true)) continue;  // nested
    roots.push_back(c);
  }
  // Stable, so equal orders keep the order of registration: canvases A, B, C with orders 0, 5, 0
  // come out as A, C, B.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

// With null `items` the walk just lays out grids. An object is listed before its children, which
// puts them on top of it.
void UiSystem::Visit(GameObject& object, const RectPose& parentPose, bool isRoot,
                     CanvasGroupState groups, std::vector<UiItem>* items) {
  UiObjectScan scan = ScanUiObject(object, groups);
  RectPose pose =
      isRoot ? parentPose : RectTransform::ChildPose(parentPose, object.GetTransform(), scan.rect);
  if (items && scan.drawable) {
    // After the object's own groups, whatever their place among its components.
    for (const auto& owned : object.Components()) {
      const Component* c = owned.get();
      uint8_t kinds = UiKindsOf(*c);
      if (!(kinds & (kUiGraphic | kUiLine)) || !c->IsActiveAndEnabled()) continue;
      if (kinds & kUiGraphic) {
        // Items hold raw pointers, so the list must be used before any of these components is
        // destroyed.
        items->push_back({static_cast<const Graphic*>(c), nullptr, &object, pose, groups});
      } else if (const auto* line = static_cast<const LineRenderer*>(c);
                 line->space == LineSpace::Ui) {
        items->push_back({nullptr, line, &object, pose, groups});
      }
    }
  }
  // The grid moves its children before they are placed.
  if (scan.grid) scan.grid->SetLayout();
  for (Transform* child : object.GetTransform().Children()) {
    GameObject& go = child->GetGameObject();
    // An inactive child cuts off its whole subtree.
    if (go.ActiveInHierarchy()) Visit(go, pose, false, groups, items);
  }
}

// Depth first from the front; `graphic` and `canvas` are written just on a hit.
GameObject* UiSystem::HitInSubtree(GameObject& object, const RectPose& parentPose, bool isRoot,
                                   CanvasGroupState groups, Vec2 point, const Graphic*& graphic,
                                   const Canvas*& canvas) {
  UiObjectScan scan = ScanUiObject(object, groups);
  // Below a group that lets touches through, only a group starting afresh takes them again.
  if (!groups.blocksRaycasts && !groupsStartAfresh_) return nullptr;
  const Graphic* touchable =
      scan.hittable && groups.blocksRaycasts ? TouchableGraphic(object) : nullptr;
  const auto& children = object.GetTransform().Children();
  // Leaves that cannot be hit return before the cost of working out a pose.
  if (!touchable && children.empty()) return nullptr;
  RectPose pose =
      isRoot ? parentPose : RectTransform::ChildPose(parentPose, object.GetTransform(), scan.rect);
  // Drawn after their parent and later siblings after earlier ones, children are on top.
  for (size_t i = children.size(); i-- > 0;) {
    GameObject& go = children[i]->GetGameObject();
    if (!go.ActiveInHierarchy()) continue;
    if (GameObject* hit = HitInSubtree(go, pose, false, groups, point, graphic, canvas)) return hit;
  }
  // The object's own rectangle is tested after its children and does not limit them, so a child
  // sticking out of its parent can still be hit.
  if (!touchable || !PoseContains(pose, point)) return nullptr;
  graphic = touchable;
  canvas = pose.canvas;
  return &object;
}

void UiSystem::UpdateLayout() {
  // The walk only lays out grids; without one on an active object it would change nothing.
  if (!world_.FindFirstActive<GridLayoutGroup>()) return;
  for (const Canvas* c : RootCanvases())
    Visit(c->GetGameObject(), c->RootPose(), true, CanvasGroupState{}, nullptr);
}

void UiSystem::CollectItems(std::vector<UiItem>& items) {
  // Clearing keeps the vector's capacity, so `scratch_` need not grow afresh each frame.
  items.clear();
  for (const Canvas* c : RootCanvases())
    Visit(c->GetGameObject(), c->RootPose(), true, CanvasGroupState{}, &items);
}

bool UiSystem::Raycast(Vec2 screenPoint, UiHit& hit) {
  // Grids first, as a walk collecting every item would lay them out; then front to back, so
  // the walk ends at the first hit.
  std::vector<const Canvas*> roots = RootCanvases();
  UpdateLayout();
  // Must be settled before the walk, since `HitInSubtree` uses it to decide whether a subtree that
  // lets touches through can be skipped whole.
  groupsStartAfresh_ = false;
  for (const CanvasGroup* group : world_.FindAll<CanvasGroup>())
    groupsStartAfresh_ = groupsStartAfresh_ || (group->ignoreParentGroups && group->Enabled());
  // The last root is drawn on top, so it is tried first; `hit` stays untouched when no root is
  // hit.
  for (size_t i = roots.size(); i-- > 0;) {
    const Canvas* root = roots[i];
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    GameObject* object = HitInSubtree(root->GetGameObject(), root->RootPose(), true,
                                      CanvasGroupState{}, screenPoint, graphic, canvas);
    if (!object) continue;
    hit.object = object;
    hit.graphic = graphic;
    hit.canvas = canvas;
    hit.camera = canvas ? canvas->EventCamera() : nullptr;
    return true;
  }
  return false;
}

FontCache& UiSystem::Fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontCache>();
  return *fonts_;
}

void UiSystem::BuildOverlay(DrawList2D& list) {
  CollectItems(scratch_);
  // With nothing to draw, the list is left as it is and no font cache is made.
  if (scratch_.empty()) return;
  list.SetCanvasSize(Screen::Size(world_));
  FontCache& fonts = Fonts();
  for (const UiItem& item : scratch_) {
    if (item.groups.alpha <= 0) continue;
    if (item.graphic) {
      UiDrawContext context{list, fonts, item.pose.canvas ? item.pose.canvas->ScaleFactor() : 1.0f};
      item.graphic->Draw(context, item.pose, item.groups.alpha);
    } else if (item.line && item.line->PositionCount() >= 2) {
      // A line needs two points to have a segment; z is dropped because the pose maps x and y.
      std::vector<Vec2> points;
      for (Vec3 p : item.line->Positions()) points.emplace_back(p.x, p.y);
      // Group and material alpha multiply: 0.5 and 0.5 give a tint of 0.25, which takes a start
      // alpha of 0.8 to 0.2. The material's other channels are not used, and the colours are
      // copies, so the component keeps its own.
      float tint = item.groups.alpha;
      if (const Material* m = item.line->SharedMaterial()) tint *= m->color.a;
      Color a = item.line->startColor, b = item.line->endColor;
      a.a *= tint;
      b.a *= tint;
      list.AddPolyline(item.pose.toScreen, points, item.line->startWidth, item.line->endWidth, a,
                       b);
    }
  }
  // The flag keeps a lasting font error from being logged again on each frame.
  if (!fonts.Error().empty() && !fontErrorLogged_) {
    fontErrorLogged_ = true;
    world_.Log().Error("UI text: " + fonts.Error());
  }
}

}  // namespace Engine
