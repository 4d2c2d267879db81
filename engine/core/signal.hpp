#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"

namespace Engine {

/// A callable with an identity, the unit of `Signal` add/remove. A delegate bound to a member
/// function is identified by (object, method); bound to an `Object`, it is silently skipped once
/// the object is gone, so no callback runs on a destroyed object.
template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  /// Member function of `object`; equal to any other delegate of the same object and method.
  template <class T, class Method>
  static Delegate Bind(T* object, Method method) {
    Delegate d;
    static_assert(sizeof(Method) <= sizeof(d.methodKey_), "member pointer too large");
    std::memcpy(d.methodKey_.data(), &method, sizeof(Method));
    d.objectKey_ = object;
    if constexpr (std::is_base_of_v<Object, T>) {
      d.target_ = static_cast<const Object*>(object)->GetHandle();
      d.fn_ = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
    } else {
      d.fn_ = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
    }
    return d;
  }

  /// Any callable. Its identity is `key` when given (two delegates with the same key are
  /// equal), else this delegate and its copies only. An optional `owner` gates the call.
  template <class F>
  static Delegate From(F&& fn, const void* key = nullptr, const Object* owner = nullptr) {
    Delegate d;
    d.fn_ = std::forward<F>(fn);
    d.objectKey_ = key ? key : reinterpret_cast<const void*>(NextAnonymousKey());
    if (owner) d.target_ = owner->GetHandle();
    return d;
  }

  /// Calls the function unless its bound object is gone.
  template <class... A>
  void operator()(A&&... args) const {
    if (IsAlive() && fn_) fn_(std::forward<A>(args)...);
  }
  bool IsAlive() const { return target_.index == 0 || HandleTable::Resolve(target_) != nullptr; }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool operator==(const Delegate& other) const {
    return objectKey_ == other.objectKey_ && methodKey_ == other.methodKey_;
  }

 private:
  static uintptr_t NextAnonymousKey() {
    // Odd values never collide with real object addresses.
    static uintptr_t next = 1;
    next += 2;
    return next;
  }
  std::function<void(Args...)> fn_;
  Handle target_;
  const void* objectKey_ = nullptr;
  std::array<unsigned char, 16> methodKey_{};
};

/// A disconnectable link returned by `Signal::Connect`.
class Connection {
 public:
  Connection() = default;
  Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  void Disconnect() {
    if (disconnect_) std::exchange(disconnect_, nullptr)();
  }

 private:
  std::function<void()> disconnect_;
};

/// A `Connection` that disconnects itself when it goes out of scope.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : connection_(std::move(c)) {}
  ScopedConnection(ScopedConnection&&) = default;
  ScopedConnection& operator=(ScopedConnection&& other) {
    connection_.Disconnect();
    connection_ = std::move(other.connection_);
    other.connection_ = {};
    return *this;
  }
  ~ScopedConnection() { connection_.Disconnect(); }

 private:
  Connection connection_;
};

/// A multicast notification: the framework's delegates and `On...` events. Listeners are called in
/// the order they were added, over a copy taken when the raise begins, so listeners may add or
/// remove listeners (themselves included) during a raise; the change shows from the next raise.
template <class... Args>
class Signal {
 public:
  using Listener = Delegate<Args...>;

  /// Appends a listener; adding the same one twice makes it run twice.
  void Add(Listener listener) { State().listeners.push_back(std::move(listener)); }
  /// Removes the last listener equal to `listener`; false if there is none.
  bool Remove(const Listener& listener) {
    if (!state_) return false;
    auto& list = state_->listeners;
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i] == listener) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  template <class T, class Method>
  void Add(T* object, Method method) {
    Add(Listener::Bind(object, method));
  }
  template <class T, class Method>
  bool Remove(T* object, Method method) {
    return Remove(Listener::Bind(object, method));
  }
  /// Adds a callable and returns the link that removes it.
  template <class F>
  [[nodiscard]] Connection Connect(F&& fn) {
    Listener listener = Listener::From(std::forward<F>(fn));
    Add(listener);
    std::weak_ptr<SignalState> weak = state_;
    return Connection([weak, listener] {
      if (auto state = weak.lock()) {
        auto& list = state->listeners;
        for (size_t i = list.size(); i-- > 0;) {
          if (list[i] == listener) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
          }
        }
      }
    });
  }

  template <class... A>
  void Raise(A&&... args) const {
    if (!state_ || state_->listeners.empty()) return;
    std::vector<Listener> copy = state_->listeners;
    for (const Listener& listener : copy) listener(args...);
  }
  bool HasListeners() const { return state_ && !state_->listeners.empty(); }
  size_t Count() const { return state_ ? state_->listeners.size() : 0; }
  void Clear() {
    if (state_) state_->listeners.clear();
  }

 private:
  struct SignalState {
    std::vector<Listener> listeners;
  };
  SignalState& State() {
    if (!state_) state_ = std::make_shared<SignalState>();
    return *state_;
  }
  std::shared_ptr<SignalState> state_;
};

}  // namespace Engine
