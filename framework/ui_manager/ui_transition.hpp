#pragma once
#include <functional>

#include "engine/core/component.hpp"

namespace Orvessa::Internal::UIManager {

/// Called when a transition has finished; may be empty.
using TransitionCallback = std::function<void()>;

/// How a screen shows or hides: told to start, it calls back once it has finished. The base
/// finishes at once; screens take subclasses from their object's components.
class UITransition : public Engine::Behaviour {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Starts hiding; `callback` (if set) runs when done. The base calls it at once.
  virtual void StartTransitionHide(TransitionCallback callback);
  /// Starts showing; `callback` (if set) runs when done. The base calls it at once.
  virtual void StartTransitionShow(TransitionCallback callback);
};

/// Switches its object on to show and off to hide, calling back at once.
class UITransitionBasic : public UITransition {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  void StartTransitionHide(TransitionCallback callback) override;
  void StartTransitionShow(TransitionCallback callback) override;
};

}  // namespace Orvessa::Internal::UIManager
