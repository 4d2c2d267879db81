#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/assert.hpp"

namespace Engine {

class Object;

/// A weak identity: a slot index plus the slot's generation when the handle was taken.
struct Handle {
  uint32_t index = 0;  ///< 0 is the null handle.
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

namespace detail {
struct HandleSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
}  // namespace detail

/// Process-wide slot table behind every `Ref`. A freed slot bumps its generation, so old
/// handles to it read as absent for ever, across worlds too.
class HandleTable {
 public:
  static Handle Acquire(Object* object);
  static void Release(Handle handle);
  static Object* Resolve(Handle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
    const detail::HandleSlot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }

 private:
  static inline std::vector<detail::HandleSlot> slots_ = std::vector<detail::HandleSlot>(1);
  static inline std::vector<uint32_t> free_;
};

/// Base of everything a `Ref` can point to: game objects, components and assets.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Handle GetHandle() const { return handle_; }
  /// Never reused within a process; the tie-breaker of every deterministic ordering.
  uint64_t InstanceId() const { return instanceId_; }

 protected:
  std::string name_;

 private:
  Handle handle_;
  uint64_t instanceId_;
};

/// A weak reference that reads as absent once its target is destroyed. Two absent refs are
/// equal, whatever each once pointed to.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : handle_(other.GetHandle()) {}

  /// The target, or nullptr when it is absent.
  T* Get() const { return static_cast<T*>(HandleTable::Resolve(handle_)); }
  /// The target; an absent one is a programmer error (test with `operator bool` or `Get` first).
  T* operator->() const { return &Present(); }
  T& operator*() const { return Present(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { handle_ = {}; }
  Handle GetHandle() const { return handle_; }

  /// The target as a U, or an absent ref when it is absent or not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  T& Present() const {
    T* target = Get();
    TK_ASSERT(target, "dereferencing an absent or destroyed ref");
    return *target;
  }

  Handle handle_;
};

}  // namespace Engine
