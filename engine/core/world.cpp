/*
 * Drives a tree of game objects from creation through activation and frames to destruction. Frame
 * advances the clock, runs the fixed steps that are due, then updates behaviours, routines and
 * systems, and last carries out queued destruction. Changes of activity go through Reconcile,
 * which sets flags for a whole subtree before it calls Awake and OnEnable and queues Start.
 * Destroy only queues a request, so objects stay whole until FlushDestruction. Behaviours sit in a
 * flat list whose gaps are closed at the end of the frame, so loops over it keep valid indices.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/assert.hpp"

namespace Engine {

namespace {
World* current = nullptr;
constexpr double kStepEpsilon = 1e-6;  // float step lengths against double clocks
}  // namespace

World::World(uint64_t seed) : random_(seed), routines_(*this) {
  // Remembered so that the destructor can hand the role of current world back to the one before.
  previous_ = current;
  current = this;
}

World::~World() {
  // Set before any callback runs, so Guarded logs failures instead of throwing out of the
  // destructor.
  tearingDown_ = true;
  World* saved = current;
  current = this;
  // Objects go first, with their callbacks, while services and assets still exist.
  while (!roots_.empty()) DestroyNow(*roots_.back());
  FlushDestruction();
  routines_.Clear();
  // Reverse order of adding, so a service can still reach those added before it while it is torn
  // down.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  systems_.clear();
  // If this world was current when destruction began, the one before it takes over; otherwise the
  // current world stays as it was.
  current = saved == this ? previous_ : saved;
}

World& World::Current() {
  TK_ASSERT(current, "no world exists");
  return *current;
}

World* World::CurrentOrNull() {
  return current;
}
void World::MakeCurrent() {
  current = this;
}

void World::AddService(std::type_index type, std::unique_ptr<WorldService> service,
                       WorldSystem* system) {
  services_.emplace(type, std::move(service));
  serviceOrder_.push_back(type);
  if (system) {
    // upper_bound places a newcomer after systems of equal priority, so ties run in the order of
    // adding: into 10, 20 a second 10 goes in the middle.
    auto at = std::upper_bound(
        systems_.begin(), systems_.end(), system,
        [](WorldSystem* a, WorldSystem* b) { return a->Priority() < b->Priority(); });
    systems_.insert(at, system);
  }
}

// ---- objects ----------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& go = *owned;
  // Must equal the object's slot in objects_, since DestroyNow finds the owner through it.
  go.worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    // Linked by hand because there is no old parent to leave. The new object takes over the
    // parent's activity, so one made under an inactive parent starts inactive.
    go.transform_->parent_ = parent;
    parent->children_.push_back(go.transform_);
    go.activeInHierarchy_ = parent->GetGameObject().activeInHierarchy_;
  } else {
    roots_.push_back(&go);
    go.activeInHierarchy_ = true;
  }
  if (go.activeInHierarchy_) AddLive(*go.transform_);
  go.transform_->Invalidate();
  if (batchDepth_ > 0) {
    go.pendingBatch_ = true;
    batchCreated_.push_back(go);
  }
  return go;
}

// Several roots may share a name, so a root without the rest of the path does not end the search.
// For "Car/Wheel", each root named Car is asked for Wheel until one has it.
GameObject* World::FindObject(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->GetTransform().Find(path.substr(slash + 1)))
      return &t->GetGameObject();
  }
  return nullptr;
}

void World::AddRoot(GameObject& object) {
  roots_.push_back(&object);
  HierarchyChanged();
}

void World::RemoveRoot(GameObject& object) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it != roots_.end()) roots_.erase(it);
}

void World::Register(Component& component) {
  ++componentListsVersion_;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    b->listIndex_ = static_cast<int64_t>(behaviours_.size());
    behaviours_.push_back(b);
  }
}

void World::Unregister(Component& component) {
  ++componentListsVersion_;
  if (auto* b = dynamic_cast<Behaviour*>(&component); b && b->listIndex_ >= 0) {
    // Leaves a hole instead of erasing, because ForEachBehaviour may be walking the list by index
    // right now. CompactBehaviours closes it later.
    behaviours_[static_cast<size_t>(b->listIndex_)] = nullptr;
    b->listIndex_ = -1;
    behavioursHaveHoles_ = true;
  }
}

// ---- per-type sets of live components ------------------------------------------------------

const World::LiveSet& World::Live(std::type_index type, void* (*cast)(Component*)) const {
  // The first request for a type scans all objects; from then on AddLive and RemoveLive keep the
  // set up to date, and sorting waits until somebody reads it.
  auto it = liveSets_.find(type);
  if (it == liveSets_.end()) {
    // Held by pointer so that its address stays fixed while the map grows; setsOfType_ stores that
    // address.
    auto set = std::make_unique<LiveSet>();
    set->cast = cast;
    for (const auto& go : objects_)
      for (const auto& c : go->components_)
        if (c->live_)
          if (void* typed = cast(c.get())) {
            set->members.push_back(c.get());
            // The cast may shift the address, so the typed pointer is kept beside the component
            // pointer. Both arrays must keep the same order and length.
            set->typed.push_back(typed);
          }
    it = liveSets_.emplace(type, std::move(set)).first;
    setsOfType_.clear();  // each type's list of sets is worked out again with the new one
  }
  LiveSet& set = *it->second;
  if (set.sortedAt != hierarchyVersion_) SortLive(set);
  return set;
}

void World::SortLive(LiveSet& set) const {
  // Hierarchy order as a key: the root's index, then each child index plus one, then 0 and the
  // component's index, so an object's own components come before its children's.
  std::vector<std::pair<std::vector<uint32_t>, size_t>> keys;
  keys.reserve(set.members.size());
  for (size_t i = 0; i < set.members.size(); ++i) {
    const Component& c = *set.members[i];
    const GameObject& go = *c.gameObject_;
    std::vector<uint32_t> key;
    auto at = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    // The key is built from the component upwards and reversed at the end. Component 1 of the
    // first child of root 2 gives 1, 0, 1, 2, reversed to 2, 1, 0, 1. Component 1 of the root
    // itself gives 2, 0, 1 and sorts before it.
    key.push_back(static_cast<uint32_t>(at - go.components_.begin()));
    key.push_back(0);
    const Transform* t = go.transform_;
    for (; t->parent_; t = t->parent_) {
      const auto& siblings = t->parent_->children_;
      key.push_back(
          static_cast<uint32_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()) +
          1);
    }
    key.push_back(static_cast<uint32_t>(
        std::find(roots_.begin(), roots_.end(), &t->GetGameObject()) - roots_.begin()));
    std::reverse(key.begin(), key.end());
    keys.emplace_back(std::move(key), i);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<Component*> members;
  std::vector<void*> typed;
  members.reserve(keys.size());
  typed.reserve(keys.size());
  for (const auto& [key, i] : keys) {
    members.push_back(set.members[i]);
    typed.push_back(set.typed[i]);
  }
  set.members = std::move(members);
  set.typed = std::move(typed);
  set.sortedAt = hierarchyVersion_;
}

// Keyed by the component's concrete type, so the casts run once per type and not for each
// component. Live empties this cache when it adds a set.
const std::vector<World::LiveSet*>& World::SetsOf(Component& component) const {
  auto [it, fresh] = setsOfType_.try_emplace(&typeid(component));
  if (fresh)
    for (const auto& [type, set] : liveSets_)
      if (set->cast(&component)) it->second.push_back(set.get());
  return it->second;
}

void World::AddLive(Component& component) {
  if (component.live_) return;
  component.live_ = true;
  for (LiveSet* set : SetsOf(component)) {
    set->members.push_back(&component);
    set->typed.push_back(set->cast(&component));
    // A version that hierarchyVersion_ does not hold, so the next Live call sorts the set again.
    set->sortedAt = ~uint64_t{0};
  }
}

void World::RemoveLive(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  for (LiveSet* set : SetsOf(component)) {
    auto at = std::find(set->members.begin(), set->members.end(), &component);
    if (at == set->members.end()) continue;
    // Done before the erase below, which would make the iterator used for the offset invalid.
    // Erasing keeps the others in order, so no new sort is needed.
    set->typed.erase(set->typed.begin() + (at - set->members.begin()));
    set->members.erase(at);
  }
}

// Being live follows the object's activity alone: a disabled component on an active object stays
// in its sets.
void World::SyncLive(GameObject& object) {
  for (const auto& c : object.components_) {
    if (object.activeInHierarchy_)
      AddLive(*c);
    else
      RemoveLive(*c);
  }
}

// Writes in place, as out never passes the read position: A, hole, B becomes A, B, and B's index
// drops from 2 to 1. Must not run inside a loop over behaviours, whose indices it changes.
void World::CompactBehaviours() {
  if (!behavioursHaveHoles_) return;
  size_t out = 0;
  for (Behaviour* b : behaviours_) {
    if (!b) continue;
    b->listIndex_ = static_cast<int64_t>(out);
    behaviours_[out++] = b;
  }
  behaviours_.resize(out);
  behavioursHaveHoles_ = false;
}

// ---- activation ---------------------------------------------------------------------------

template <class F>
void World::Guarded(Component& c, const char* what, F&& f) {
  // An ordinary exception is logged with the object's path and the caller carries on. One that
  // StopsTheRun picks is thrown on at once, or, while a destruction is running, kept for
  // FinishDestruction; only the first is kept.
  try {
    f();
  } catch (const std::exception& e) {
    // Out of the world's destructor a throw would end the process instead of failing the run;
    // out of a half-done destruction it would leave objects marked as going but still there.
    if (!tearingDown_ && StopsTheRun(e)) {
      if (destructionsRunning_ == 0) throw;
      if (!deferredAssertion_) deferredAssertion_ = std::current_exception();
    }
    log_.Error(std::string(what) + " of " + c.GetTransform().Path() + ": " + e.what());
  }
}

void World::Reconcile(GameObject& object) {
  Transform* parent = object.transform_->parent_;
  bool parentActive = parent ? parent->GetGameObject().activeInHierarchy_ : true;
  // Flags first, for the whole subtree, so callbacks read a consistent hierarchy.
  struct Walker {
    static void Flags(World& world, GameObject& go, bool parentActive) {
      bool was = go.activeInHierarchy_;
      go.activeInHierarchy_ = go.activeSelf_ && parentActive;
      if (go.activeInHierarchy_ != was) world.SyncLive(go);
      for (Transform* child : go.transform_->children_)
        Flags(world, child->GetGameObject(), go.activeInHierarchy_);
    }
  };
  Walker::Flags(*this, object, parentActive);
  // The flags above are set even so. Callbacks for a batched object wait for EndBatch, and an
  // object being destroyed gets its last ones from DestroyNow.
  if (object.pendingBatch_ || object.destroying_) return;
  Ref<GameObject> alive(object);
  // Goes by index and reads the size again each turn, because a callback may add components and
  // move the vector's storage.
  for (size_t i = 0; i < object.components_.size() && alive; ++i)
    ReconcileComponent(*object.components_[i]);
  if (!alive) return;
  // A copy of handles, since callbacks may destroy, move or reorder children. A child that has
  // left this parent meanwhile is skipped below, because SetParent has reconciled it already.
  std::vector<Ref<GameObject>> children;
  children.reserve(object.transform_->children_.size());
  for (Transform* child : object.transform_->children_)
    children.emplace_back(child->GetGameObject());
  for (auto& child : children) {
    GameObject* c = child.Get();
    if (c && c->transform_->parent_ == object.transform_) Reconcile(*c);
  }
}

void World::ReconcileComponent(Component& c) {
  GameObject& go = *c.gameObject_;
  // The object's transform is its only one (content refuses a second): a pointer compare, not
  // a cast, since this runs for every component each time an object is (re)activated.
  if (go.pendingBatch_ || go.destroying_ || &c == go.transform_) return;
  if (go.activeInHierarchy_ && !c.awoken_) {
    // Set before the call, so a nested Reconcile out of Awake does not call it again, and an Awake
    // that throws is not repeated.
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  // Worked out after Awake, which may itself have disabled the component, deactivated the object
  // or asked for destruction.
  bool want = go.activeInHierarchy_ && c.enabled_ && c.awoken_ && !c.destroyRequested_;
  if (want && !c.enabledState_) {
    c.enabledState_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have switched the component off again; then no Start is queued.
    if (c.enabledState_) QueueStart(c);
  } else if (!want && c.enabledState_) {
    c.enabledState_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // Disabling a component leaves its routines running; only an inactive object stops them.
  if (!go.activeInHierarchy_ && c.routineCount_ > 0) routines_.StopAll(c);
}

void World::QueueStart(Component& component) {
  if (!component.started_) pendingStarts_.emplace_back(component);
}

void World::RunPendingStarts() {
  // Starts may spawn objects whose Starts join the queue: those run in this pass too.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    // A component may be queued twice by being disabled and enabled before its Start; started_
    // lets only one through. One that is disabled now is dropped and queued again when it is next
    // enabled.
    if (!c || c->started_ || !c->enabledState_) continue;
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
  pendingStarts_.clear();
}

void World::BeginBatch() {
  ++batchDepth_;
}

void World::EndBatch() {
  TK_ASSERT(batchDepth_ > 0, "EndBatch without BeginBatch");
  if (--batchDepth_ > 0) return;
  // Moved out first, because an Awake below may open a batch of its own and fill batchCreated_
  // again. All the pending flags are cleared before the first Reconcile, which would otherwise
  // pass over children still marked as pending.
  std::vector<Ref<GameObject>> created = std::move(batchCreated_);
  batchCreated_.clear();
  for (auto& r : created)
    if (GameObject* go = r.Get()) go->pendingBatch_ = false;
  // Built parent first, so this wakes each tree in hierarchy order; later entries are no-ops.
  for (auto& r : created)
    if (GameObject* go = r.Get()) Reconcile(*go);
}

// ---- destruction --------------------------------------------------------------------------

namespace {
// Children come before their parent: A with children B and D, and C under B, gives C, B, D, A.
void CollectPostOrder(GameObject& go, std::vector<GameObject*>& out) {
  for (Transform* child : go.GetTransform().Children())
    CollectPostOrder(child->GetGameObject(), out);
  out.push_back(&go);
}
}  // namespace

void World::Destroy(GameObject& object, float delay) {
  if (object.destroyRequested_) return;
  if (delay > 0) {
    // A delayed request does not set destroyRequested_, so an immediate Destroy can still come
    // first. The due time is in game time and so follows the time scale.
    delayedDestroys_.push_back({Ref<Object>(object), time_.timeAsDouble() + delay});
    return;
  }
  // Set before the notices go out, so a component that answers by destroying the same object again
  // changes nothing.
  object.destroyRequested_ = true;
  std::vector<GameObject*> subtree;
  CollectPostOrder(object, subtree);
  for (GameObject* go : subtree)
    for (auto& c : go->components_) c->OnDestroyRequested();
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component& component, float delay) {
  if (dynamic_cast<Transform*>(&component)) {
    log_.Error("Destroy: a transform cannot be destroyed on its own (" +
               component.GetTransform().Path() + ")");
    return;
  }
  if (component.destroyRequested_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<Object>(component), time_.timeAsDouble() + delay});
    return;
  }
  component.destroyRequested_ = true;
  component.OnDestroyRequested();
  componentDestroyQueue_.emplace_back(component);
}

void World::FlushDestruction() {
  if (!delayedDestroys_.empty()) {
    double now = time_.timeAsDouble();
    std::vector<Delayed> due;
    // Requests still waiting move to the front and due ones to the back, each group in its old
    // order. At time 5, dues of 4, 7 and 5 become 7, then 4 and 5, and the last two join the
    // queues drained below.
    auto split =
        std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [now](const Delayed& d) { return d.due > now + kStepEpsilon; });
    due.assign(split, delayedDestroys_.end());
    delayedDestroys_.erase(split, delayedDestroys_.end());
    for (Delayed& d : due) {
      Object* target = d.target.Get();
      if (auto* go = dynamic_cast<GameObject*>(target))
        Destroy(*go);
      else if (auto* c = dynamic_cast<Component*>(target))
        Destroy(*c);
    }
  }
  // OnDestroy may destroy more; bounded so a loop of destroy requests cannot hang a frame.
  for (int pass = 0; pass < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
       ++pass) {
    // Taken out of the member, so requests made by OnDestroy land in an empty queue for the next
    // pass. What is left after the last pass waits for the next flush.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : components)
      if (Component* c = r.Get()) DestroyComponentNow(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objects)
      if (GameObject* go = r.Get()) DestroyNow(*go);
  }
}

void World::DestroyNow(GameObject& object) {
  if (object.destroying_) return;
  ++destructionsRunning_;
  std::vector<GameObject*> subtree;
  CollectPostOrder(object, subtree);
  // Marked as a whole before any callback, so a nested DestroyNow, DestroyComponentNow or
  // Reconcile leaves these objects alone.
  for (GameObject* go : subtree) go->destroying_ = true;
  for (GameObject* go : subtree) {
    // Within one object all OnDisable calls come before the first OnDestroy, so components can
    // still use each other while switching off.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.enabledState_) {
        c.enabledState_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
      }
    }
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      // OnDestroy pairs with Awake: a component on an object that was never active gets neither.
      if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
      if (c.routineCount_ > 0) routines_.StopAll(c);
    }
  }
  // Whatever the callbacks moved in or out, what hangs under the object now goes with it.
  std::vector<GameObject*> final;
  CollectPostOrder(object, final);
  // An object that a callback moved out of the subtree lives on, so its mark is taken back.
  for (GameObject* go : subtree)
    if (std::find(final.begin(), final.end(), go) == final.end()) go->destroying_ = false;
  if (Transform* parent = object.transform_->parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), object.transform_));
  } else {
    RemoveRoot(object);
  }
  for (GameObject* go : final) {
    for (auto& c : go->components_) {
      // Needs the component whole, since SetsOf looks at its concrete type; hence before the
      // object is freed.
      RemoveLive(*c);
      Unregister(*c);
      if (c->routineCount_ > 0) routines_.StopAll(*c);
    }
    size_t index = go->worldIndex_;
    // The last object fills the gap: of five, removing index 1 moves index 4 there and updates its
    // worldIndex_. The object is freed only after the list is consistent again.
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    owned.reset();
  }
  FinishDestruction();
}

// Nested destructions only lower the count. The outermost one throws the kept exception, once its
// objects are unlinked and freed.
void World::FinishDestruction() {
  if (--destructionsRunning_ == 0 && deferredAssertion_)
    std::rethrow_exception(std::exchange(deferredAssertion_, nullptr));
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = *c.gameObject_;
  if (go.destroying_) return;
  ++destructionsRunning_;
  if (c.enabledState_) {
    c.enabledState_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  if (c.routineCount_ > 0) routines_.StopAll(c);
  RemoveLive(c);
  Unregister(c);
  // Looked up only now, because the callbacks above may have changed the list. The erase frees the
  // component, so c must not be used after it.
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != go.components_.end()) {
    go.components_.erase(it);
    ++go.componentsStamp_;
  }
  FinishDestruction();
}

// ---- the frame ----------------------------------------------------------------------------

template <class F>
void World::ForEachSystem(F&& f) {
  // A hook may make a new service (physics on its first collider), which inserts into the
  // list: iterate over a copy; the newcomer joins from the next hook on.
  std::vector<WorldSystem*> systems = systems_;
  for (WorldSystem* s : systems) f(*s);
}

template <class F>
void World::ForEachBehaviour(F&& f) {
  // New behaviours join at the end and are not started yet; holes are skipped.
  size_t count = behaviours_.size();
  // By index, since a callback may add behaviours and move the storage; the count taken beforehand
  // leaves those out.
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->enabledState_) f(*b);
  }
}

void World::FixedStep(int stepIndex, int stepCount) {
  // Comes before the clock moves, so an object spawned in the previous step has its Start before
  // its first FixedUpdate.
  RunPendingStarts();
  // Read once, so a FixedUpdate that changes the step length affects the next step and not this
  // one.
  double dt = time_.fixedDeltaTime_;
  time_.fixedTime_ += dt;
  time_.accumulator_ -= dt;
  time_.stepLength_ = static_cast<float>(dt);
  ++fixedStepCount_;
  time_.inFixedStep_ = true;
  ForEachBehaviour([this](Behaviour& b) { Guarded(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
  routines_.RunFixedPhase(fixedStepCount_);
  // All systems finish preparing before any of them steps, hence two separate loops.
  ForEachSystem([&](WorldSystem& s) { s.PrePhysicsStep(stepIndex, stepCount); });
  ForEachSystem([&](WorldSystem& s) { s.PhysicsStep(static_cast<float>(dt)); });
  time_.inFixedStep_ = false;
}

void World::Frame(double realSeconds) {
  current = this;
  ++time_.frameCount_;
  // With the default maximum of 0.1, a stall of 3 seconds counts as 0.1, and a negative value
  // counts as 0.
  double real = std::clamp(realSeconds, 0.0, static_cast<double>(time_.maximumDeltaTime_));
  time_.unscaledDeltaTime_ = static_cast<float>(real);
  time_.unscaledTime_ += real;

  ForEachSystem([&](WorldSystem& s) { s.FrameBegin(); });

  time_.accumulator_ += real * time_.timeScale_;
  // An estimate for the systems: 0.05 gathered at a step of 0.02 gives 2. A step may change the
  // step length, so the count passed on is raised to cover the step being run.
  int expected = static_cast<int>(
      std::min<double>(Time::kMaxStepsPerFrame,
                       std::floor((time_.accumulator_ + kStepEpsilon) / time_.fixedDeltaTime_)));
  int steps = 0;
  while (steps < Time::kMaxStepsPerFrame &&
         time_.accumulator_ + kStepEpsilon >= time_.fixedDeltaTime_) {
    FixedStep(steps, std::max(expected, steps + 1));
    ++steps;
  }
  // At the cap, game time advances only by what the steps covered.
  if (time_.accumulator_ + kStepEpsilon >= time_.fixedDeltaTime_) time_.accumulator_ = 0;
  // Game time is the last step's time plus the remainder; the epsilon can leave that just below
  // zero, hence the max. With a step of 0.01 and 0.1 gathered, 8 steps run, the remaining 0.02 is
  // dropped and time ends 0.08 past the old step time.
  double newTime = time_.fixedTime_ + std::max(0.0, time_.accumulator_);
  time_.deltaTime_ = static_cast<float>(newTime - time_.time_);
  time_.time_ = newTime;

  // Again before Update, for objects that the fixed steps spawned.
  RunPendingStarts();
  ForEachBehaviour([this](Behaviour& b) { Guarded(b, "Update", [&] { b.Update(); }); });
  routines_.RunFramePhase();
  ForEachSystem([&](WorldSystem& s) { s.PostUpdate(); });
  // Animation runs before LateUpdate, so behaviours can read or adjust the animated pose there.
  ForEachSystem([&](WorldSystem& s) { s.Animate(); });
  ForEachBehaviour([this](Behaviour& b) { Guarded(b, "LateUpdate", [&] { b.LateUpdate(); }); });
  ForEachSystem([&](WorldSystem& s) { s.PostLateUpdate(); });
  ForEachSystem([&](WorldSystem& s) { s.EndOfFrame(); });
  // After the last hook, so an object destroyed during the frame stays usable up to here.
  // Compacting follows, as destruction leaves holes and no loop over behaviours is running any
  // more.
  FlushDestruction();
  CompactBehaviours();
}

void World::Frames(int count, double realSeconds) {
  for (int i = 0; i < count; ++i) Frame(realSeconds);
}

void Destroy(GameObject& object, float delay) {
  object.GetWorld().Destroy(object, delay);
}
void Destroy(Component& component, float delay) {
  component.GetWorld().Destroy(component, delay);
}
// Ends in the refusal for transforms: an error is logged and the object stays.
void Destroy(Transform& transform, float delay) {
  transform.GetWorld().Destroy(transform, delay);
}

}  // namespace Engine
