#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"

namespace Engine {
class Collider;
}

/// One foot's switch: its hit collider and its trail particles.
class FootHitHandler : public Engine::Behaviour {
 public:
  /// Enables `col` exactly when `showCollider`; switches every trail emission to `showTrail`
  /// only when it differs from `particlesEmitting`. Called by `PlayerCombat` each step.
  void SetActive(bool showCollider, bool showTrail);
  /// Whether the trail particles are taken to be on.
  bool ParticlesEmitting() const { return particlesEmitting; }

  static void RegisterType();

 protected:
  /// Collects the emissions of the active particle systems on the object and below.
  void Awake() override;

 private:
  /// The foot's hit collider (editor).
  Engine::Ref<Engine::Collider> col;
  std::vector<Engine::ParticleEmission> emmisions;
  bool particlesEmitting = true;
};
