#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Engine {

class Camera;
class Canvas;
class DrawList2D;
class EventSystem;
class FontCache;
class GameObject;
class Graphic;
class LineRenderer;
class OverlayHook;

/// Something the UI draws, with where it is and what the canvas groups above it say.
struct UiItem {
  /// A graphic or a UI line, the object it is on, its pose and groups.
  const Graphic* graphic = nullptr;
  const LineRenderer* line = nullptr;
  /// The hit element, its graphic and canvas.
  GameObject* object = nullptr;
  RectPose pose;
  CanvasGroupState groups;
};

/// What a pointer hits: the topmost touchable graphic.
struct UiHit {
  GameObject* object = nullptr;
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  /// The canvas's event camera; null for overlays.
  Camera* camera = nullptr;
};

/// The UI's part of the frame: grid layouts, pointer events through the current event system
/// (frame start), and the overlay it adds to each drawn frame. Made on first use (a canvas or
/// event system being enabled makes it); lives headless.
class UiSystem final : public WorldSystem {
 public:
  /// Hooks the overlay into drawing; the destructor unhooks it.
  explicit UiSystem(World& world);
  ~UiSystem() override;
  /// After `Input` (-100), before everything else.
  int Priority() const override { return -50; }
  /// 1. Lays out, then hands this frame's pointer events to the current event system.
  void FrameBegin() override;
  /// 5. Lays out again, so code reads laid-out rectangles after a frame.
  void PostLateUpdate() override;

  /// Called by canvases and event systems as they are enabled and disabled.
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  void Add(EventSystem& eventSystem);
  void Remove(EventSystem& eventSystem);
  /// The first enabled event system, or null.
  EventSystem* CurrentEventSystem() const;

  /// Runs every active grid layout, parents before children.
  void UpdateLayout();
  /// Lays out, then lists what the enabled root canvases draw, back to front.
  void CollectItems(std::vector<UiItem>& items);
  /// The topmost graphic at a screen point that takes touches: enabled, `raycastTarget`, not
  /// under a group that lets touches through. False when there is none.
  bool Raycast(Vec2 screenPoint, UiHit& hit);
  /// Adds every canvas to `list`, in canvas pixels of the `Input` screen size.
  void BuildOverlay(DrawList2D& list);
  /// The glyph cache, made on first use.
  FontCache& Fonts();

 private:
  std::vector<const Canvas*> RootCanvases() const;
  /// Lays out and collects `object`'s subtree; a root canvas brings its own pose.
  void Visit(GameObject& object, const RectPose& parentPose, bool isRoot, CanvasGroupState groups,
             std::vector<UiItem>* items);
  /// The topmost object of `object`'s subtree whose graphic takes a touch at `point`, with
  /// that graphic and its canvas; null when none does.
  GameObject* HitInSubtree(GameObject& object, const RectPose& parentPose, bool isRoot,
                           CanvasGroupState groups, Vec2 point, const Graphic*& graphic,
                           const Canvas*& canvas);

  World& world_;
  OverlayHook* hook_ = nullptr;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<EventSystem>> eventSystems_;
  std::unique_ptr<FontCache> fonts_;
  std::vector<UiItem> scratch_;
  bool fontErrorLogged_ = false;
  /// An enabled, active group ignores the groups above it (read at each raycast).
  bool groupsStartAfresh_ = false;
};

}  // namespace Engine
