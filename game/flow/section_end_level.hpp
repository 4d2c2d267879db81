#pragma once
#include <vector>

#include "game/flow/section.hpp"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

/// The last piece of an ordinary level: any collider entering its trigger passes the level.
class SectionEndLevel : public Section {
 public:
  /// `TriggerLevelPass` of the level frame (a request for Win).
  void TriggerLevelPass();
  /// `TriggerLevelPass`, then deactivates every blocker in list order. Bindable.
  void OnEndAction();

  static void RegisterType();

 protected:
  /// Every trigger contact that begins passes the level; no layer or object test.
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  /// Objects that block the way at the end, switched off by `OnEndAction`.
  std::vector<Engine::Ref<Engine::GameObject>> levelPassBlockers;
};
