#pragma once
#include <exception>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world_system.hpp"

namespace Engine {

/// A running game: scene, clock, random generator, log, routines, assets and services.
/// Exactly one world is current (the newest alive); tests make a fresh world per test.
///
/// Frame order, each frame:
///  1. systems' FrameBegin (platform input, pointer events to the UI);
///  2. while the accumulator holds a step (at most 8): pending Starts; physics-step time
///     advances by the step length; FixedUpdate of all; routines waiting for the fixed step;
///     systems' PrePhysicsStep (transforms pushed to physics) and PhysicsStep (the step, then
///     contact callbacks from a snapshot taken after it);
///  3. pending Starts; Update of all; routines and scheduled calls that are due; PostUpdate
///     (the tween runner);
///  4. Animate (animators, clip players);
///  5. LateUpdate of all; PostLateUpdate (cameras);
///  6. EndOfFrame (pool returns), then deferred destruction.
/// Drawing is not a step: whoever runs the frames renders the world after `Frame` returns.
/// Behaviours run in the order they were added to the world.
///
/// An error thrown by a callback (component messages, routines, scheduled calls, tweens,
/// animation events, contacts) is logged with the object's path and the world runs on, except
/// an `AssertionError` while `AssertionsStopTheRun()` (debug builds, tests): that one leaves
/// `Frame` (after the destruction it interrupted, if any) and fails the run.
class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current world; asserts that there is one.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  Engine::Time& Time() { return time_; }
  const Engine::Time& Time() const { return time_; }
  Engine::Random& Random() { return random_; }
  LogSink& Log() { return log_; }
  RoutineScheduler& Routines() { return routines_; }
  AssetStore& Assets() { return assets_; }

  /// A new active object, as a root or under `parent`. Outside a creation batch it wakes now.
  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  /// Destroys at the end of the frame (after `delay` seconds of game time when positive).
  /// Until then the target still reads as present. A second call does nothing.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component, float delay = 0);
  /// A transform cannot go without its object: this destroys the object.
  void Destroy(Transform& transform, float delay = 0) { Destroy(transform.GetGameObject(), delay); }

  /// Runs one frame of `realSeconds` of real time (clamped to 0.1 s, then scaled).
  void Frame(double realSeconds = 1.0 / 60.0);
  void Frames(int count, double realSeconds = 1.0 / 60.0);
  int64_t FixedStepCount() const { return fixedStepCount_; }

  /// Objects created inside a batch wake together, in hierarchy order, when the outermost
  /// batch ends (template instantiation and scene loading use this).
  void BeginBatch();
  void EndBatch();
  bool InBatch() const { return batchDepth_ > 0; }

  const std::vector<GameObject*>& Roots() const { return roots_; }
  /// Root object by name, then a path below it ("Player/Pivot"); nullptr if absent.
  GameObject* FindObject(std::string_view path) const;
  /// First T on an active object, in hierarchy order of the roots.
  template <class T>
  T* FindFirstActive() const {
    const LiveSet& set = Live(typeid(T), &CastTo<T>);
    return set.typed.empty() ? nullptr : static_cast<T*>(set.typed.front());
  }
  /// Every T on an active object (or on any object), in hierarchy order of the roots. The
  /// active ones come from a per-type set the world keeps, not from a walk of the tree.
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    if (includeInactive) {
      for (GameObject* root : roots_)
        for (T* t : root->GetComponentsInChildren<T>(true)) out.push_back(t);
      return out;
    }
    const LiveSet& set = Live(typeid(T), &CastTo<T>);
    out.reserve(set.typed.size());
    for (void* t : set.typed) out.push_back(static_cast<T*>(t));
    return out;
  }
  size_t ObjectCount() const { return objects_.size(); }
  /// Grows whenever a component is added to or removed from any object: a list read from an
  /// object stays valid while it has not grown.
  uint64_t ComponentListsVersion() const { return componentListsVersion_; }
  /// Grows whenever an object gets a new parent or sibling place, or a new root is made.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  /// The service of type S, made with `S(World&)` on first use and kept for the world's life.
  template <class S>
  S& Get() {
    auto it = services_.find(typeid(S));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    AddService(typeid(S), std::move(owned), AsSystem(&ref));
    return ref;
  }
  template <class S>
  S* Find() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  template <class S>
  static WorldSystem* AsSystem(S* s) {
    if constexpr (std::is_base_of_v<WorldSystem, S>) return s;
    return nullptr;
  }
  void AddService(std::type_index type, std::unique_ptr<WorldService> service, WorldSystem* system);

  void Register(Component& component);
  void Unregister(Component& component);

  /// The components of one queried type (subclasses included) on active objects: made on the
  /// first query from one walk, then kept up to date as objects activate, deactivate and go.
  struct LiveSet {
    void* (*cast)(Component*) = nullptr;
    std::vector<Component*> members;
    std::vector<void*> typed;  ///< `members` cast to the queried type
    uint64_t sortedAt = ~uint64_t{0};
  };
  template <class T>
  static void* CastTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  const LiveSet& Live(std::type_index type, void* (*cast)(Component*)) const;
  void SortLive(LiveSet& set) const;
  const std::vector<LiveSet*>& SetsOf(Component& component) const;
  void AddLive(Component& component);
  void RemoveLive(Component& component);
  /// Brings the object's components in or out of the sets after its active flag changed.
  void SyncLive(GameObject& object);
  /// Order among objects changed (reparenting, sibling moves): sets sort again when read.
  void HierarchyChanged() { ++hierarchyVersion_; }
  void AddRoot(GameObject& object);
  void RemoveRoot(GameObject& object);
  /// Brings callbacks of `object`'s subtree in line with its active flags.
  void Reconcile(GameObject& object);
  void ReconcileComponent(Component& component);
  void QueueStart(Component& component);
  void RunPendingStarts();
  void FixedStep(int stepIndex, int stepCount);
  void FlushDestruction();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  /// Ends one destruction; the last to end lets an assertion of its callbacks escape.
  void FinishDestruction();
  void CompactBehaviours();
  template <class F>
  void ForEachBehaviour(F&& f);
  template <class F>
  void ForEachSystem(F&& f);
  template <class F>
  void Guarded(Component& c, const char* what, F&& f);

  Engine::Time time_;
  Engine::Random random_;
  LogSink log_;
  AssetStore assets_;
  RoutineScheduler routines_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;
  bool behavioursHaveHoles_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct Delayed {
    Ref<Object> target;
    double due;
  };
  std::vector<Delayed> delayedDestroys_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchCreated_;
  int64_t fixedStepCount_ = 0;
  bool tearingDown_ = false;
  // Destructions under way; an assertion in their callbacks escapes once the last one is done.
  int destructionsRunning_ = 0;
  std::exception_ptr deferredAssertion_;

  mutable std::unordered_map<std::type_index, std::unique_ptr<LiveSet>> liveSets_;
  mutable std::unordered_map<const std::type_info*, std::vector<LiveSet*>> setsOfType_;
  uint64_t hierarchyVersion_ = 0;
  uint64_t componentListsVersion_ = 0;

  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<std::type_index> serviceOrder_;
  std::vector<WorldSystem*> systems_;
  World* previous_ = nullptr;
};

/// Destroys through the object's own world.
void Destroy(GameObject& object, float delay = 0);
void Destroy(Component& component, float delay = 0);
/// Destroys the transform's object.
void Destroy(Transform& transform, float delay = 0);

}  // namespace Engine
