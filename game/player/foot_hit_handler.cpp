/*
 * Switches a foot's collider and trails separately. `Awake` gathers the emission switches that
 * `SetActive` later flips, so trails respond only after it has run.
 */
#include "game/player/foot_hit_handler.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

void FootHitHandler::SetActive(bool showCollider, bool showTrail) {
  if (Engine::Collider* collider = col.Get()) collider->SetEnabled(showCollider);
  // The collider is set on every call, but the trails only on a change, which spares the loop at
  // each physics step.
  if (showTrail == particlesEmitting) return;
  for (Engine::ParticleEmission& emission : emmisions)
    if (emission.IsValid()) emission.SetEnabled(showTrail);
  particlesEmitting = showTrail;
}

void FootHitHandler::Awake() {
  emmisions.clear();
  for (Engine::ParticleSystem* particles :
       GetGameObject().GetComponentsInChildren<Engine::ParticleSystem>())
    emmisions.push_back(particles->EmissionSwitch());
}

void FootHitHandler::RegisterType() {
  Engine::Register<FootHitHandler>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&FootHitHandler::col)
      .TK_FIELD(&FootHitHandler::particlesEmitting);
}
