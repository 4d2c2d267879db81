#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"

namespace Engine {

/// An editor-bound event: calls wired by content to a method of a target (an object's component
/// or a data asset), each with a constant argument or the event's own argument passed through,
/// followed by listeners added from code. "Fire it if present" means "if `HasCalls()`".
template <class... Args>
class BoundEvent {
 public:
  /// One call wired by content. The function checks its own target before calling.
  struct PersistentCall {
    std::function<void(Args...)> invoke;
    std::string description;  ///< "target/Type.Method", for error messages and tools.
  };

  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
  void ClearPersistentCalls() { persistent_.clear(); }
  const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }

  void AddListener(Delegate<Args...> listener) { listeners_.Add(std::move(listener)); }
  template <class T, class Method>
  void AddListener(T* object, Method method) {
    listeners_.Add(object, method);
  }
  void RemoveListener(const Delegate<Args...>& listener) { listeners_.Remove(listener); }
  template <class T, class Method>
  void RemoveListener(T* object, Method method) {
    listeners_.Remove(object, method);
  }
  void RemoveAllListeners() { listeners_.Clear(); }

  bool HasCalls() const { return !persistent_.empty() || listeners_.HasListeners(); }

  /// Runs the wired calls in order, then the listeners; each sees the same arguments.
  template <class... A>
  void Invoke(A&&... args) const {
    if (!persistent_.empty()) {
      std::vector<PersistentCall> copy = persistent_;
      for (const PersistentCall& call : copy) call.invoke(args...);
    }
    listeners_.Raise(args...);
  }

 private:
  std::vector<PersistentCall> persistent_;
  Signal<Args...> listeners_;
};

}  // namespace Engine
