#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/mesh_renderer.hpp"

/// A kick's impact, played each time its object is activated: a lit ball that swells and
/// fades in a blink, and shaded shards thrown out from it, spinning and shrinking. Meshes,
/// not particles, so it is shaded like the world and costs nothing of the particle budget.
class ImpactBurst : public Engine::Behaviour {
 public:
  static void RegisterType();

  /// The swelling ball (editor, optional).
  Engine::Ref<Engine::MeshRenderer> flash;
  /// The shards, thrown in evenly spread directions (editor).
  std::vector<Engine::Ref<Engine::MeshRenderer>> shards;
  /// Seconds of the ball and of the shards' flight.
  float flashSeconds = 0.16f;
  float shardSeconds = 0.32f;
  /// The ball's diameter at the start and at the end, metres.
  float flashFrom = 0.25f;
  float flashTo = 1.1f;
  /// How far the shards fly, metres, and their size at the start.
  float shardReach = 1.5f;
  float shardSize = 0.28f;

  /// Seconds since the burst started.
  float Age() const { return age; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Pose(float t);
  void PoseFlash(float t);
  void PoseShard(size_t index, float t);

  float age = 0;
  /// Where the kick landed: the burst stays there while the runner, its parent, runs on.
  Engine::Vec3 anchor{0};
};
