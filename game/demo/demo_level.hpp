#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "game/demo/demo_body_mover.hpp"

class DemoTarget;

/// Demo scene only: the level of the demo. At each level start it puts the body and the
/// targets back and publishes the target count as "StepsInLevel"; once every target is done
/// it requests Win.
class DemoLevel : public Engine::Behaviour {
 public:
  /// The targets that count as the level's steps (required, at least one).
  std::vector<Engine::Ref<DemoTarget>> targets;
  /// The body put back at each start (optional).
  Engine::Ref<DemoBodyMover> body;

  /// Resets the body and the targets, then writes "StepsInLevel". Bindable (the entry of
  /// InGame, before the progress bar's level start).
  void StartLevel();
  /// Called by a target once it counted its step: requests Win when none is left.
  void OnTargetDone();
  /// Targets done in this level.
  int DoneCount() const;

  static void RegisterType();
};
