/*
 * Makes the player's components and the PowerUps enum known to the engine in one call, so that
 * content can name them. The function only gathers the calls: each class describes its own base,
 * fields and methods in its RegisterType. A new player component needs its line here too.
 */
#include "game/player/player_types.hpp"

#include "engine/content/registration.hpp"
#include "game/level/power_ups.hpp"
#include "game/player/beam_targeting.hpp"
#include "game/player/cone_targeting.hpp"
#include "game/player/foot_hit_handler.hpp"
#include "game/player/ik_controller.hpp"
#include "game/player/player_combat.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_move.hpp"
#include "game/player/player_power_up.hpp"
#include "game/player/player_power_up_speedup.hpp"
#include "game/player/player_powerup_tornado.hpp"
#include "game/player/ray_targeting.hpp"
#include "game/player/ray_targeting_adapter.hpp"

void RegisterPlayerTypes() {
  // The strings are the names registered for the values, separate from the C++ enumerators.
  Engine::RegisterEnum<PowerUps>("PowerUps",
                                 {{"Tornado", PowerUps::Tornado}, {"Speedup", PowerUps::Speedup}});
  PlayerController::RegisterType();
  PlayerInteraction::RegisterType();
  PlayerMove::RegisterType();
  PlayerCombat::RegisterType();
  FootHitHandler::RegisterType();
  IKController::RegisterType();
  RayTargeting::RegisterType();
  BeamTargeting::RegisterType();
  ConeTargeting::RegisterType();
  RayTargetingAdapter::RegisterType();
  PlayerHealth::RegisterType();
  // Registered ahead of PlayerPowerUpSpeedup, which names it as its base.
  PlayerPowerUp::RegisterType();
  PlayerPowerUpSpeedup::RegisterType();
  PlayerPowerupTornado::RegisterType();
}
