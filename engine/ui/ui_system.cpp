#include "engine/ui/ui_system.hpp"

#include <algorithm>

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

namespace Engine {

namespace {
template <class T>
void AddRef(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  if (std::find(list.begin(), list.end(), Ref<T>(&item)) == list.end()) list.emplace_back(&item);
}
template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  // Made inside this constructor, the hook is older than this system, so it outlives it.
  hook_ = &world.Get<OverlayHook>();
  hook_->Set([this](DrawList2D& list) { BuildOverlay(list); });
}

UiSystem::~UiSystem() { hook_->Reset(); }

void UiSystem::Add(Canvas& canvas) { AddRef(canvases_, canvas); }
void UiSystem::Remove(Canvas& canvas) { RemoveRef(canvases_, canvas); }
void UiSystem::Add(EventSystem& eventSystem) { AddRef(eventSystems_, eventSystem); }
void UiSystem::Remove(EventSystem& eventSystem) { RemoveRef(eventSystems_, eventSystem); }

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
  Ref<EventSystem> alive(events);
  for (const PointerEvent& e : pointerEvents) {
    if (!alive || !alive->IsActiveAndEnabled()) break;
    alive->ProcessPointerEvent(e);
  }
}

void UiSystem::PostLateUpdate() { UpdateLayout(); }

std::vector<const Canvas*> UiSystem::RootCanvases() const {
  std::vector<const Canvas*> roots;
  for (const Ref<Canvas>& r : canvases_) {
    const Canvas* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    const Transform* parent = c->GetTransform().Parent();
    if (parent && parent->GetGameObject().GetComponentInParent<Canvas>(true)) continue;  // nested
    roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UiSystem::Visit(GameObject& object, const RectPose& pose, CanvasGroupState groups, std::vector<UiItem>* items) {
  groups.Apply(object);
  if (items) {
    for (const auto& c : object.Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (const auto* g = dynamic_cast<const Graphic*>(c.get())) items->push_back({g, nullptr, &object, pose, groups});
      else if (const auto* l = dynamic_cast<const LineRenderer*>(c.get()); l && l->space == LineSpace::Ui)
        items->push_back({nullptr, l, &object, pose, groups});
    }
  }
  // The grid moves its children before they are placed.
  if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid && grid->IsActiveAndEnabled()) grid->SetLayout();
  for (Transform* child : object.GetTransform().Children()) {
    GameObject& go = child->GetGameObject();
    if (!go.ActiveInHierarchy()) continue;
    Visit(go, RectTransform::ChildPose(pose, *child), groups, items);
  }
}

void UiSystem::UpdateLayout() {
  for (const Canvas* c : RootCanvases()) Visit(c->GetGameObject(), c->RootPose(), CanvasGroupState{}, nullptr);
}

void UiSystem::CollectItems(std::vector<UiItem>& items) {
  items.clear();
  for (const Canvas* c : RootCanvases()) Visit(c->GetGameObject(), c->RootPose(), CanvasGroupState{}, &items);
}

bool UiSystem::Raycast(Vec2 screenPoint, UiHit& hit) {
  CollectItems(scratch_);
  for (size_t i = scratch_.size(); i-- > 0;) {
    const UiItem& item = scratch_[i];
    if (!item.graphic || !item.graphic->raycastTarget || !item.groups.blocksRaycasts) continue;
    Vec2 local;
    if (!RectTransformUtility::InverseMap(item.pose.toScreen, screenPoint, local)) continue;
    if (!item.pose.rect.Contains(local)) continue;
    hit.object = item.object;
    hit.graphic = item.graphic;
    hit.canvas = item.pose.canvas;
    hit.camera = item.pose.canvas ? item.pose.canvas->EventCamera() : nullptr;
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
  if (scratch_.empty()) return;
  list.SetCanvasSize(Screen::Size(world_));
  FontCache& fonts = Fonts();
  for (const UiItem& item : scratch_) {
    if (item.groups.alpha <= 0) continue;
    if (item.graphic) {
      UiDrawContext context{list, fonts, item.pose.canvas ? item.pose.canvas->ScaleFactor() : 1.0f};
      item.graphic->Draw(context, item.pose, item.groups.alpha);
    } else if (item.line && item.line->PositionCount() >= 2) {
      std::vector<Vec2> points;
      for (Vec3 p : item.line->Positions()) points.emplace_back(p.x, p.y);
      float tint = item.groups.alpha;
      if (const Material* m = item.line->SharedMaterial()) tint *= m->color.a;
      Color a = item.line->startColor, b = item.line->endColor;
      a.a *= tint;
      b.a *= tint;
      list.AddPolyline(item.pose.toScreen, points, item.line->startWidth, item.line->endWidth, a, b);
    }
  }
  if (!fonts.Error().empty() && !fontErrorLogged_) {
    fontErrorLogged_ = true;
    world_.Log().Error("UI text: " + fonts.Error());
  }
}

}  // namespace Engine
