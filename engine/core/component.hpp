#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

/// Base of everything that hangs on a game object. The engine calls, in this order over a
/// component's life: `Awake` (at the object's first activation), `OnEnable` (each time it
/// becomes active and enabled), `Start` (once, before its first update), `OnDisable`,
/// `OnDestroy` (at the end of the frame in which it was destroyed, if it ever woke).
class Component : public Object {
 public:
  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  /// True between `OnEnable` and `OnDisable`: enabled, and its object active in hierarchy.
  bool IsActiveAndEnabled() const { return enabledState_; }
  bool HasStarted() const { return started_; }
  bool IsAwake() const { return awoken_; }
  bool IsMarkedForDestroy() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  /// Starts a routine owned by this component; it runs up to its first wait before returning.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Calls `fn` after `delay` seconds of game time (or real time); `key` names it for cancel.
  void Invoke(std::string key, std::function<void()> fn, float delay);
  /// Calls `fn` after `first` seconds and then every `rate` seconds of game time.
  void InvokeRepeating(std::string key, std::function<void()> fn, float first, float rate);
  void CancelInvoke(std::string_view key);
  void CancelInvoke();
  bool IsInvoking(std::string_view key) const;

 protected:
  Component() = default;
  /// Only engine types that can be switched (colliders, animators) use this directly.
  void SetEnabledInternal(bool enabled);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Called at once when `Destroy` targets this component or its object, before the frame's
  /// end; a collider leaves the simulation here.
  virtual void OnDestroyRequested() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool enabledState_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
  bool live_ = false;  // in the world's per-type sets: on an active object, not destroyed
  int routineCount_ = 0;
  friend class RoutineScheduler;
};

/// A component with a public enabled switch and the per-frame, per-step and contact callbacks.
/// Game scripts derive from it.
class Behaviour : public Component {
 public:
  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }

  /// Called once per frame, after the frame's physics steps.
  virtual void Update() {}
  /// Called once per physics step, before the step; `deltaTime` reads the step length.
  virtual void FixedUpdate() {}
  /// Called once per frame, after animation.
  virtual void LateUpdate() {}
  /// Contacts of a collider on this object or on a body it carries, after the physics step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  /// During an animator's inverse-kinematics pass on this object.
  virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }

 private:
  friend class World;
  int64_t listIndex_ = -1;
};

}  // namespace Engine
