#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/cone_twist_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/destruction/debris_rest.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/destructible_furniture.hpp"
#include "game/destruction/explode_on_destructible_destroy.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_stand_in.hpp"
#include "ragdoll_bones.hpp"

// The destruction rules at the scale of a level: a kick into a crowd, a chain of blasts, and
// the physics step once the debris of a level has come down.
namespace {

using Engine::Vec3;

constexpr float kStep = 0.02f;
constexpr float kBodyDensity = 1000;  // kg/m³: a ragdoll of about 70 kg
constexpr float kPartMass = 60;       // kg, a 0.4 m piece of heavy furniture

using BenchRagdoll::Bone;
const auto& kRagdoll = BenchRagdoll::kBones;

class Scene {
 public:
  Scene() {
    world.Time().SetFixedDeltaTime(kStep);
    // The level in play with the default tuning, the player behind the scene facing +x.
    level = &LevelStandIn::InstallIn(world);
    level->playerPosition = {0, 0, -30};
    level->facing = {1, 0, 0};
    level->keepJournal = false;
    Engine::GameObject& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -5, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({2000, 10, 2000});
  }

  /// An enemy facing +z at `origin`: a ragdoll of 11 jointed bones, kinematic until killed.
  DestructibleEnemy& Enemy(Vec3 origin, Engine::Quat facing = Engine::kIdentity) {
    world.BeginBatch();
    Engine::GameObject& root = world.CreateObject("Enemy");
    root.SetLayer(8);
    root.GetTransform().SetPosition(origin);
    root.GetTransform().SetRotation(facing);
    root.AddComponent<EnemyController>();
    auto& body = root.AddComponent<DestructibleEnemy>();
    std::vector<Engine::Rigidbody*> bones;
    for (const Bone& bone : kRagdoll) {
      Engine::Transform& parent = bone.parent < 0
                                      ? root.GetTransform()
                                      : bones[static_cast<size_t>(bone.parent)]->GetTransform();
      Engine::GameObject& go = world.CreateObject("Bone", &parent);
      go.SetLayer(8);
      go.GetTransform().SetPosition(origin + facing * bone.offset);
      go.GetTransform().SetRotation(facing);
      auto& rb = go.AddComponent<Engine::Rigidbody>();
      rb.SetMass(bone.size.x * bone.size.y * bone.size.z * kBodyDensity);
      go.AddComponent<Engine::BoxCollider>().SetSize(bone.size);
      if (bone.parent >= 0) {
        const Bone& p = kRagdoll[bone.parent];
        auto& joint = go.AddComponent<Engine::ConeTwistJoint>();
        joint.anchor = (bone.offset + p.offset) * 0.5f - bone.offset;
        joint.SetConnectedBody(bones[static_cast<size_t>(bone.parent)]);
      }
      bones.push_back(&rb);
    }
    world.EndBatch();
    return body;
  }

  /// Furniture of six 0.4 boxes of 60 kg stacked two by three at `origin`.
  DestructibleFurniture& Furniture(Vec3 origin, bool blast = false) {
    world.BeginBatch();
    Engine::GameObject& root = world.CreateObject("Furniture");
    root.SetLayer(14);
    root.GetTransform().SetPosition(origin);
    auto& furniture = root.AddComponent<DestructibleFurniture>();
    for (int i = 0; i < 6; ++i) {
      Engine::GameObject& go = world.CreateObject("Part", &root.GetTransform());
      go.SetLayer(14);
      go.GetTransform().SetPosition(origin + Vec3((i % 2) * 0.41f, 0.2f + (i / 2) * 0.41f, 0));
      go.AddComponent<Engine::Rigidbody>().SetMass(kPartMass);
      go.AddComponent<Engine::BoxCollider>().SetSize(Vec3(0.4f));
    }
    if (blast) root.AddComponent<ExplodeOnDestructibleDestroy>();
    world.EndBatch();
    return furniture;
  }

  void PhysicsStep() {
    Engine::PhysicsWorld& physics = world.Get<Engine::PhysicsWorld>();
    physics.PrePhysicsStep(0, 1);
    physics.PhysicsStep(kStep);
  }

  /// Bodies not asleep (kinematic ones count as awake).
  int Awake() {
    int n = 0;
    for (Engine::Rigidbody* rb : world.FindAll<Engine::Rigidbody>()) n += !rb->IsSleeping();
    return n;
  }

  Engine::World world;
  LevelStandIn* level = nullptr;
};

// One kick into ten enemies standing shoulder to shoulder inside the gather sphere, from the
// hit to the end of the next physics step. Compare with PhysicsStress/RawBullet's step.
void Destruction_KickCrowd(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    scene->level->tuning.InitialSphereRadius = 1.6f;
    std::vector<DestructibleEnemy*> crowd;
    for (int i = 0; i < 10; ++i) {
      float a = static_cast<float>(i) * 6.2831853f / 10;
      crowd.push_back(&scene->Enemy({std::sin(a) * 1.1f, 0, std::cos(a) * 1.1f},
                                    Engine::AngleAxis(a * 57.29578f + 180, Engine::kUp)));
    }
    scene->world.Frame(kStep);  // first activation: the bodies go kinematic, triggers added
    state.ResumeTiming();
    crowd[0]->ExecuteInitialHit({0, 1, 0});
    scene->PhysicsStep();
    state.PauseTiming();
    int dead = 0;
    for (DestructibleEnemy* e : crowd) dead += e->Destroyed();
    state.counters["killed"] = dead;
    scene.reset();
    state.ResumeTiming();
  }
}

// A row of `pieces` explosive pieces 6 units apart, so that each blast (radius 10) reaches only
// the next one, with a gap after the first `length`: one kick runs a chain of `length`.
void BlastChainInRow(benchmark::State& state, int length, int pieces) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    std::vector<DestructibleFurniture*> row;
    for (int i = 0; i < pieces; ++i)
      row.push_back(&scene->Furniture({i * 6.0f + (i < length ? 0.0f : 100.0f), 0, 0}, true));
    scene->world.Frame(kStep);
    state.ResumeTiming();
    row[0]->ExecuteInitialHit({0, 0.5f, 0});
    state.PauseTiming();
    int destroyed = 0;
    for (DestructibleFurniture* f : row) destroyed += f->Destroyed();
    state.counters["destroyed"] = destroyed;
    scene.reset();
    state.ResumeTiming();
  }
}

// The chain as long as the row.
void Destruction_BlastChain(benchmark::State& state) {
  int length = static_cast<int>(state.range(0));
  BlastChainInRow(state, length, length);
}

// A chain of the first argument's length in a row of the second's: the chain's length alone
// changes, not the level's size (a level too big for the caches makes every blast dearer).
void Destruction_BlastChainInRow(benchmark::State& state) {
  BlastChainInRow(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

enum class Debris { Rule, NoRule, Asleep };

// A level's worth of destruction (40 ragdolls, 20 broken pieces of furniture), 10 s after the
// hits: the time of one frame with one physics step. `Asleep` puts every body to sleep first,
// the floor the rule is measured against; `NoRule` leaves the debris to Bullet alone.
void DebrisSettled(benchmark::State& state, Debris variant) {
  Scene scene;
  std::vector<DestructibleEnemy*> enemies;
  std::vector<DestructibleFurniture*> furniture;
  for (int i = 0; i < 40; ++i)
    enemies.push_back(&scene.Enemy({(i % 8) * 4.0f - 14, 0, (i / 8) * 4.0f - 8}));
  for (int i = 0; i < 20; ++i)
    furniture.push_back(&scene.Furniture({(i % 5) * 5.0f - 10, 0, (i / 5) * 5.0f + 14}));
  scene.world.Frame(kStep);
  for (DestructibleEnemy* e : enemies)
    e->ExecuteInitialHit(e->GetTransform().Position() + Vec3(0, 1, 0));
  for (DestructibleFurniture* f : furniture) f->ExecuteInitialHit(f->GetTransform().Position());
  if (variant == Debris::NoRule)
    for (DebrisRest* rest : scene.world.FindAll<DebrisRest>()) scene.world.Destroy(*rest);
  scene.world.Frames(500, kStep);
  if (variant == Debris::Asleep)
    for (Engine::Rigidbody* rb : scene.world.FindAll<Engine::Rigidbody>()) rb->Sleep();
  for (auto _ : state) scene.world.Frame(kStep);
  state.counters["awake"] = scene.Awake();
  state.counters["bodies"] = static_cast<double>(scene.world.FindAll<Engine::Rigidbody>().size());
}

BENCHMARK(Destruction_KickCrowd)->Name("Destruction/KickCrowd")->Unit(benchmark::kMicrosecond);
BENCHMARK(Destruction_BlastChain)
    ->Name("Destruction/BlastChain")
    ->Arg(25)
    ->Arg(50)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);
// A fixed count: each run builds a row of 400, far dearer than a short chain in it.
BENCHMARK(Destruction_BlastChainInRow)
    ->Name("Destruction/BlastChainInRow")
    ->Args({25, 400})
    ->Args({400, 400})
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DebrisSettled, Rule, Debris::Rule)
    ->Name("Destruction/DebrisSettled")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DebrisSettled, Asleep, Debris::Asleep)
    ->Name("Destruction/DebrisSettled/Asleep")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DebrisSettled, NoRule, Debris::NoRule)
    ->Name("Destruction/DebrisSettled/NoRule")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
