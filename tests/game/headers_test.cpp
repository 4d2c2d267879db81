/*
 * Pulls the game's headers into one translation unit, so declarations that clash stop the build.
 * The static assertions then fix the class tree and the enumeration numbers at compile time. The
 * one run-time test ties the animator parameter ids to the names they are hashed from.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/animation/animator.hpp"
#include "framework/utilities/singleton.hpp"
#include "game/collectables/camera_facing_billboard.hpp"
#include "game/collectables/coin_purse.hpp"
#include "game/collectables/collectable.hpp"
#include "game/collectables/collectable_coin.hpp"
#include "game/collectables/collectable_powerup.hpp"
#include "game/destruction/destroy_behavior.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/destructible_entity.hpp"
#include "game/destruction/destructible_furniture.hpp"
#include "game/destruction/destructible_wall.hpp"
#include "game/destruction/enemy_part_trigger.hpp"
#include "game/destruction/explode_on_destructible_destroy.hpp"
#include "game/destruction/furniture_part_trigger.hpp"
#include "game/destruction/killable_enemy.hpp"
#include "game/enemies/boss_combat.hpp"
#include "game/enemies/bullet_controller.hpp"
#include "game/enemies/enemy_approach.hpp"
#include "game/enemies/enemy_combat.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/flow/entities.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "game/flow/level_zone_trigger.hpp"
#include "game/flow/pool_manager.hpp"
#include "game/flow/section.hpp"
#include "game/flow/section_end_level.hpp"
#include "game/level/game_sound.hpp"
#include "game/level/layers.hpp"
#include "game/level/level_port.hpp"
#include "game/level/level_stand_in.hpp"
#include "game/level/level_tuning.hpp"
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

namespace {

using Orvessa::Internal::Utilities::Singleton;

// The class tree other code relies on: look-ups by base type find the kinds.
static_assert(std::is_base_of_v<Singleton<LevelFrame>, LevelFrame>);
// The base is a template over the class itself, so this also catches a manager derived from the
// singleton of some other class. The trait needs the derived class to be complete, which is why
// the full headers are included.
static_assert(std::is_base_of_v<Singleton<PoolManager>, PoolManager>);
// An end section is a section too, so code that handles sections by their base type also covers
// it.
static_assert(std::is_base_of_v<Section, SectionEndLevel>);
static_assert(std::is_base_of_v<RayTargeting, BeamTargeting>);
static_assert(std::is_base_of_v<RayTargeting, ConeTargeting>);
static_assert(std::is_base_of_v<PlayerPowerUp, PlayerPowerUpSpeedup>);
static_assert(std::is_base_of_v<PlayerPowerUp, PlayerPowerupTornado>);
// A look-up for the general combat component has to find a boss's as well.
static_assert(std::is_base_of_v<EnemyCombat, BossCombat>);
static_assert(std::is_base_of_v<KillableEnemy, EnemyController>);
static_assert(std::is_base_of_v<LevelPort, LevelStandIn>);
static_assert(std::is_base_of_v<DestructibleEntity, DestructibleEnemy>);
static_assert(std::is_base_of_v<DestructibleEntity, DestructibleFurniture>);
static_assert(std::is_base_of_v<DestructibleEntity, DestructibleWall>);
// Polymorphic means having at least one virtual function, declared or inherited. Without one,
// calls through a base reference could not reach the derived kinds, and dynamic_cast from the base
// would not compile.
static_assert(std::is_polymorphic_v<RayTargeting> && std::is_polymorphic_v<PlayerPowerUp>);

// Content and saved values name these numbers.
static_assert(static_cast<int>(PowerUps::Tornado) == 0 && static_cast<int>(PowerUps::Speedup) == 1);
// A new kind must go after the last one: put at the front, it would turn a stored 0 into a
// different enemy without any error in the content.
static_assert(static_cast<int>(Entities::ApproachingEnemy) == 0 &&
              static_cast<int>(Entities::StandingEnemy) == 1 &&
              static_cast<int>(Entities::ShootingEnemy) == 2);
// Each value is a separate bit, so behaviours can be combined in one number: ExplodeOnHit with
// ExplodeLater is 1 | 2 = 3. A new flag needs an unused power of two.
static_assert(static_cast<int>(DestroyBehavior::ExplodeOnHit) == 1 &&
              static_cast<int>(DestroyBehavior::ExplodeLater) == 2 &&
              static_cast<int>(DestroyBehavior::ExplodeOnSecondPlayerTouch) == 4 &&
              static_cast<int>(DestroyBehavior::RemainVisible) == 8);
// Here 3 is tested for 2, which is set. Being inside a static_assert, the operator and HasFlag
// must both stay usable in constant expressions.
static_assert(HasFlag(DestroyBehavior::ExplodeOnHit | DestroyBehavior::ExplodeLater,
                      DestroyBehavior::ExplodeLater));
// The opposite case: 8 and 1 share no bit, so a HasFlag that only asked for a nonzero value would
// fail here.
static_assert(!HasFlag(DestroyBehavior::RemainVisible, DestroyBehavior::ExplodeOnHit));

// The animator parameter ids are the hashes of the names the animation assets define.
TEST(GameHeaders, ParameterIdsAreTheNamesHashes) {
  using Engine::Animator;
  // The string is what has to match the animation assets; the constant's own name is free. If the
  // two drift apart, the game sets a parameter the animator does not know.
  EXPECT_EQ(PlayerMove::Running, Animator::StringToHash("Running"));
  EXPECT_EQ(PlayerCombat::IsFighting, Animator::StringToHash("IsFighting"));
  EXPECT_EQ(PlayerCombat::Kick, Animator::StringToHash("Kick"));
  // The two foot triggers are spelled in lower case with underscores in the assets, unlike their
  // constants, so the string cannot be derived from the constant's name.
  EXPECT_EQ(PlayerCombat::RightFootTrigger, Animator::StringToHash("right_foot_trigger"));
  EXPECT_EQ(PlayerCombat::LeftFootTrigger, Animator::StringToHash("left_foot_trigger"));
  EXPECT_EQ(PlayerCombat::Fight, Animator::StringToHash("Fight"));
  EXPECT_EQ(PlayerPowerupTornado::PowerUpTornado, Animator::StringToHash("PowerUpTornado"));
  EXPECT_EQ(EnemyController::IdleVariation, Animator::StringToHash("IdleVariation"));
  EXPECT_EQ(EnemyController::ExtraIdle, Animator::StringToHash("ExtraIdle"));
  EXPECT_EQ(EnemyApproach::Moving, Animator::StringToHash("Moving"));
  EXPECT_EQ(EnemyCombat::Shoot, Animator::StringToHash("Shoot"));
  EXPECT_EQ(EnemyCombat::ShootVariation, Animator::StringToHash("ShootVariation"));
}

}  // namespace
