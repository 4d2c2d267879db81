#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/content/content_report.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "game/destruction/destructible_entity.hpp"
#include "game/level/level_stand_in.hpp"
#include "game/player/beam_targeting.hpp"
#include "game/player/cone_targeting.hpp"
#include "game/player/foot_hit_handler.hpp"
#include "game/player/player_combat.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_move.hpp"
#include "game/player/player_power_up_speedup.hpp"
#include "game/player/player_powerup_tornado.hpp"
#include "support/content_support.hpp"
#include "support/world_fixture.hpp"

namespace PlayerTests {

using namespace Engine;

/// A stand-in for something the player can break: counts the initial hits it takes.
class TargetStandIn : public DestructibleEntity {
 public:
  // hits[i] and hitTimes[i] belong to the same hit, so both must grow together.
  std::vector<Vec3> hits;
  std::vector<double> hitTimes;
  void ExecuteInitialHit(Vec3 point) override {
    hits.push_back(point);
    hitTimes.push_back(GetWorld().Time().timeAsDouble());
  }
};

/// One finder report as the combat receives it.
struct Report {
  // Build fills this by position as {found, target, point, inCrowd}, so the fields must keep that
  // order.
  bool found = false;
  Transform* target = nullptr;
  Vec3 point{0};
  bool inCrowd = false;
};

/// Tuning of the player a test builds; JSON patches over the defaults of each component.
struct PlayerSetup {
  // The exact name BeamTargeting selects the beam's base fields; any other name is loaded with the
  // cone's.
  std::string finder = "BeamTargeting";
  std::string finderJson;
  std::string moveJson;
  std::string combatJson;
  // Held through the whole idle clip. A foot collider goes on strictly above 0.5, so the default
  // of 0 keeps both off.
  float rightFootCurve = 0;
  float leftFootCurve = 0;
  // Off by default because Build makes no floor for the player to stand on.
  bool gravity = false;
};

// Keys in `extra` replace those in `base`, the rest stay: {"length": 4} over length 10 and width 2
// gives length 4 and width 2. Arrays are replaced whole, and a null removes its key. An empty
// `extra` is skipped because parsing an empty string throws, as malformed JSON does.
inline std::string Patch(const std::string& base, const std::string& extra) {
  nlohmann::json j = nlohmann::json::parse(base);
  if (!extra.empty()) j.merge_patch(nlohmann::json::parse(extra));
  return j.dump();
}

/// The player as the game scene lays it out, with the level frame's reads answered by a
/// `LevelStandIn` (level active, the default tuning, a play camera).
class PlayerFixture : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    level = &LevelStandIn::InstallIn(W());
    GameObject& cameraObject = W().CreateObject("PlayCamera");
    camera = &cameraObject.AddComponent<VirtualCamera>();
    camera->SetLookAtOffset(Vec3(0, 1, 3));
    level->inGameCamera = camera;
  }

  AnimatorController& MakeController(const PlayerSetup& s) {
    AnimatorController& c = W().Assets().Create<AnimatorController>("player_controller");
    auto param = [&](const char* name, AnimatorParameterType type) {
      AnimatorParameter p;
      p.name = name;
      p.type = type;
      c.parameters.push_back(p);
    };
    param("Running", AnimatorParameterType::Float);
    param("Kick", AnimatorParameterType::Float);
    param("right_foot_trigger", AnimatorParameterType::Float);
    param("left_foot_trigger", AnimatorParameterType::Float);
    param("IsFighting", AnimatorParameterType::Bool);
    param("PowerUpTornado", AnimatorParameterType::Bool);
    param("Fight", AnimatorParameterType::Trigger);
    param("Reset", AnimatorParameterType::Trigger);
    param("Die", AnimatorParameterType::Trigger);
    AnimationClip& clip = W().Assets().Create<AnimationClip>("player_idle");
    clip.length = 1;
    clip.loop = true;
    // Equal keys at both ends of the 1 s clip make a flat curve: 0.51 reads 0.51 at any time, so
    // tests need not catch a moment of the animation.
    auto curve = [&](const char* name, float value) {
      ParameterTrack track;
      track.parameter = name;
      track.keys = {{0, value}, {1, value}};
      clip.parameters.push_back(track);
    };
    curve("right_foot_trigger", s.rightFootCurve);
    curve("left_foot_trigger", s.leftFootCurve);
    // The only state, with no transitions added, so the idle clip and its foot curves keep playing
    // whatever parameters the combat sets.
    AnimatorState idle;
    idle.name = "Idle";
    idle.clip = &clip;
    c.states.push_back(idle);
    return c;
  }

  // May run again in one test once the old player is destroyed. The level and camera from SetUp
  // are kept, along with any changes made to them.
  void Build(PlayerSetup s = {}) {
    AnimatorController& controllerAsset = MakeController(s);
    Material& material = W().Assets().Create<Material>("player_material");
    material.SetFloat("Hit", 0);

    // Everything is made in one batch that ends before the first frame. The children come first,
    // since the component JSON refers to them by name.
    W().BeginBatch();
    player = &W().CreateObject("Player");
    // Layer 10, like layer 9 of the feet and the tornado volume, is outside the finder's mask of 8
    // and 14, so the scan can't pick the player itself.
    player->SetLayer(10);
    auto child = [&](const char* name) -> GameObject& {
      return W().CreateObject(name, &player->GetTransform());
    };
    pivot = &child("Pivot").GetTransform();
    movingPivot = &child("MovingPivot").GetTransform();
    scanPivot = &child("ScanPivot").GetTransform();
    hitFx = &child("HitFx");
    GameObject& speedLines = child("SpeedLines");
    speedParticles = &speedLines.AddComponent<ParticleSystem>();
    tornadoFx = &child("TornadoFx");
    GameObject& tornadoVolume = child("TornadoVolume");
    tornadoVolume.SetLayer(9);
    tornadoTrigger = &tornadoVolume.AddComponent<SphereCollider>();
    tornadoTrigger->SetIsTrigger(true);
    for (const char* name : {"RightFoot", "LeftFoot"}) {
      GameObject& foot = child(name);
      foot.SetLayer(9);
      auto& box = foot.AddComponent<BoxCollider>();
      box.SetIsTrigger(true);
      box.SetSize(Vec3(0.2f));
      foot.AddComponent<ParticleSystem>();
    }
    GameObject& meshObject = child("Mesh");
    mesh = &meshObject.AddComponent<SkinnedMeshRenderer>();
    mesh->material = &material;

    player->AddComponent<CapsuleCollider>();
    body = &player->AddComponent<Rigidbody>();
    body->SetUseGravity(s.gravity);
    animator = &player->AddComponent<Animator>();
    animator->SetController(&controllerAsset);

    // Load problems gather in `report` and are checked once, after the batch.
    TestSupport::FakeLoadContext ctx(W(), report, "player.json", player);
    using TestSupport::LoadComponent;
    controller = static_cast<PlayerController*>(LoadComponent(
        *player, "PlayerController",
        R"({"hitParticlesHolder": "HitFx", "speedyParticlesHolder": "SpeedLines"})", ctx));
    move = static_cast<PlayerMove*>(
        LoadComponent(*player, "PlayerMove",
                      Patch(R"({"rotationPivot": "Pivot", "movingRotationPivot": "MovingPivot",
                  "normalSpeedTarget": 7, "sprintSpeedTarget": 14})",
                            s.moveJson),
                      ctx));
    rightFoot = static_cast<FootHitHandler*>(LoadComponent(
        *W().FindObject("Player/RightFoot"), "FootHitHandler", R"({"col": "RightFoot"})", ctx));
    leftFoot = static_cast<FootHitHandler*>(LoadComponent(
        *W().FindObject("Player/LeftFoot"), "FootHitHandler", R"({"col": "LeftFoot"})", ctx));
    std::string finderBase =
        s.finder == "BeamTargeting"
            ? R"({"pivot": "ScanPivot", "targetMask": [8, 14], "length": 10, "width": 2,
                 "distanceBetweenChecks": 0.5})"
            : R"({"pivot": "ScanPivot", "targetMask": [8, 14], "radius": 10,
                 "spreadAngle": 60, "angleBetweenChecks": 10})";
    finder = static_cast<RayTargeting*>(
        LoadComponent(*player, s.finder, Patch(finderBase, s.finderJson), ctx));
    // The targeting path "." is the player object itself, so the finder has to be on it already.
    combat = static_cast<PlayerCombat*>(
        LoadComponent(*player, "PlayerCombat",
                      Patch(R"({"targeting": ".", "rightFootTrigger": "RightFoot",
                  "leftFootTrigger": "LeftFoot"})",
                            s.combatJson),
                      ctx));
    health = &player->AddComponent<PlayerHealth>();
    speedup = &player->AddComponent<PlayerPowerUpSpeedup>();
    tornado = static_cast<PlayerPowerupTornado*>(LoadComponent(
        *player, "PlayerPowerupTornado",
        R"({"visualsHolder": "TornadoFx", "triggerColliderHolder": "TornadoVolume"})", ctx));
    W().EndBatch();
    // A failure leaves Build but not the test that called it.
    ASSERT_TRUE(report.Ok()) << report.Text();

    finder->OnTargetFound.Add(Delegate<bool, Transform*, Vec3, bool>::From(
        [this](bool found, Transform* target, Vec3 point, bool inCrowd) {
          reports.push_back({found, target, point, inCrowd});
        }));
    Frame();
    // Past the attack lock that the first 0.3 s of a run hold (no attack yet at time 0).
    RunFor(0.5);
    // Drops the reports of the start-up run, so a test that takes five steps can expect exactly
    // five.
    reports.clear();
  }

  /// One frame of exactly one physics step.
  void Step(int n = 1) {
    // Passing the fixed step as the frame time keeps frames and physics steps one to one: Step(20)
    // is 20 of each, 0.4 s.
    for (int i = 0; i < n; ++i) Frame(W().Time().fixedDeltaTime());
  }
  float Now() const { return world_->Time().fixedTime(); }

  /// A static box on `layer` at `position`, with a target stand-in when `breakable`.
  GameObject& Box(const std::string& name, Vec3 position, int layer, Vec3 size = Vec3(1),
                  bool breakable = true) {
    GameObject& go = W().CreateObject(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetSize(size);
    // Without it the box keeps its layer and collider but has no entity to attack.
    if (breakable) go.AddComponent<TargetStandIn>();
    return go;
  }

  /// Holds the stick at `axis` for `steps` physics steps, as the input reader does each frame.
  void Hold(Vec2 axis, int steps) {
    // The axis is sent before each step, so each one has a new sample. No release follows: a test
    // that wants one calls StopMoving.
    for (int i = 0; i < steps; ++i) {
      move->OnAxisMove(axis);
      Step();
    }
  }

  LevelStandIn* level = nullptr;
  VirtualCamera* camera = nullptr;
  ContentReport report;
  // Build sets this and the pointers below. Once the player is destroyed, they must not be used
  // until the next Build.
  GameObject* player = nullptr;
  Transform* pivot = nullptr;
  Transform* movingPivot = nullptr;
  Transform* scanPivot = nullptr;
  GameObject* hitFx = nullptr;
  GameObject* tornadoFx = nullptr;
  ParticleSystem* speedParticles = nullptr;
  SphereCollider* tornadoTrigger = nullptr;
  SkinnedMeshRenderer* mesh = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  PlayerController* controller = nullptr;
  PlayerMove* move = nullptr;
  PlayerCombat* combat = nullptr;
  RayTargeting* finder = nullptr;
  FootHitHandler* rightFoot = nullptr;
  FootHitHandler* leftFoot = nullptr;
  PlayerHealth* health = nullptr;
  PlayerPowerUpSpeedup* speedup = nullptr;
  PlayerPowerupTornado* tornado = nullptr;
  std::vector<Report> reports;
};

}  // namespace PlayerTests
