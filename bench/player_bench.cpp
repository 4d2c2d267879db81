/*
 * Times a player's target scans and its physics step inside a small generated level, with bare
 * physics queries and a player-free step as baselines. Each benchmark run builds its own scene
 * first, so world creation, component loading and a few warm-up frames stay outside the timed
 * loop. Components are made by type name and filled from JSON through the type registry, so type
 * registration has to precede the first load. The scan benchmarks trigger the targeting component
 * directly, while the step benchmarks advance the whole world by one frame per iteration.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/content_report.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/content/load_context.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/engine_types.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"
#include "framework/framework_types.hpp"
#include "game/destruction/destructible_entity.hpp"
#include "game/game_types.hpp"
#include "game/level/level_stand_in.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_move.hpp"
#include "game/player/ray_targeting.hpp"

// A track section as the game lays one out: 15 enemies of 13 bone colliders each and 10 pieces
// of furniture of 4 parts, ahead of the player, on the floor. The scans are measured against one
// bare RaycastAll of the same length and mask; the step is one physics step of the running
// player (input, movement, combat, scan) against the same frame of the section alone.
namespace {

using namespace Engine;

// Has to match the "length" given to BeamTargeting in BuildPlayer, or the bare ray and the beam no
// longer cover the same distance.
constexpr float kLength = 10;
// Layer 8 holds the enemy bones and layer 14 the furniture parts; the "targetMask" JSON in
// BuildPlayer repeats the same pair.
const LayerMask kTargetMask = LayerMask::Of(8) | LayerMask::Of(14);

// Resolves object paths below the player root; the bench loads no assets.
class BenchContext final : public LoadContext {
 public:
  BenchContext(World& world, ContentReport& report, GameObject& root)
      : LoadContext(world, report, "bench.json"), root_(root) {}
  // An empty path and "." both give the root, which is how PlayerCombat's "targeting": "." reaches
  // the player itself. Other paths are looked up from the root's transform, and a miss gives
  // nullptr.
  GameObject* ResolveObject(std::string_view path) override {
    if (path.empty() || path == ".") return &root_;
    Transform* t = root_.GetTransform().Find(path);
    return t ? &t->GetGameObject() : nullptr;
  }
  Asset* ResolveAsset(std::string_view path) override { return GetWorld().Assets().Find(path); }
  const Template* ResolveTemplate(std::string_view) override { return nullptr; }

 private:
  GameObject& root_;
};

// Attaches the component first and fills its fields afterwards, so paths in the JSON are resolved
// against objects that must already exist. `type` has to be registered, since the lookup result is
// used unconditionally.
Component& Load(GameObject& on, const std::string& type, const std::string& json,
                LoadContext& ctx) {
  const TypeInfo* info = TypeRegistry::Instance().Find(type);
  Component& c = on.AddComponentInstance(info->makeComponent());
  detail::ReadStructFields(*info, info->Cast(&c), Json::parse(json), ctx);
  return c;
}

void RegisterAll() {
  // Several sections are built in one process; the flag keeps the registrations to a single pass.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterEngineTypes();
  Orvessa::Internal::RegisterFrameworkTypes();
  RegisterGameTypes();
}

struct Section {
  explicit Section(bool withPlayer, const char* finder = "BeamTargeting") {
    RegisterAll();
    world = std::make_unique<World>(7);
    World& w = *world;
    LevelStandIn::InstallIn(w).keepJournal = false;
    GameObject& floor = w.CreateObject("Floor");
    // With the box centred on its object, half of its height of 1 lies above y -0.5, which puts
    // the floor's top at y 0.
    floor.GetTransform().SetPosition(Vec3(0, -0.5f, 20));
    floor.AddComponent<BoxCollider>().SetSize(Vec3(20, 1, 60));
    for (int e = 0; e < 15; ++e) {
      GameObject& enemy = w.CreateObject("Enemy");
      // Three rows of five: enemy 7 is column 2 of row 1, so x is 2 * 1.2 - 2.4 = 0 and z is 3 +
      // 2.5 = 5.5.
      enemy.GetTransform().SetPosition(Vec3(static_cast<float>(e % 5) * 1.2f - 2.4f, 0,
                                            3.0f + static_cast<float>(e / 5) * 2.5f));
      enemy.AddComponent<DestructibleEntity>();
      for (int b = 0; b < 13; ++b) {
        GameObject& bone = w.CreateObject("Bone", &enemy.GetTransform());
        bone.SetLayer(8);
        // Bones cycle through three columns while rising 0.12 each, from y 0.2 to 1.64. Columns
        // are 0.15 apart and boxes 0.14 wide, so neighbours don't overlap.
        bone.GetTransform().SetLocalPosition(Vec3(static_cast<float>(b % 3) * 0.15f - 0.15f,
                                                  0.2f + static_cast<float>(b) * 0.12f, 0));
        bone.AddComponent<BoxCollider>().SetSize(Vec3(0.14f, 0.12f, 0.14f));
      }
    }
    for (int f = 0; f < 10; ++f) {
      GameObject& furniture = w.CreateObject("Furniture");
      // Pieces alternate between x -2.5 and 2.5, with z running from 2 to 15.5; the last four,
      // from z 11 on, lie more than 10 units from the player's start.
      furniture.GetTransform().SetPosition(
          Vec3(static_cast<float>(f % 2) * 5 - 2.5f, 0, 2.0f + static_cast<float>(f) * 1.5f));
      furniture.AddComponent<DestructibleEntity>();
      for (int p = 0; p < 4; ++p) {
        GameObject& part = w.CreateObject("Part", &furniture.GetTransform());
        part.SetLayer(14);
        // The step of 0.3 equals the part's height, so the four boxes stack without gaps from y
        // 0.1 to 1.3.
        part.GetTransform().SetLocalPosition(Vec3(0, 0.25f + static_cast<float>(p) * 0.3f, 0));
        part.AddComponent<BoxCollider>().SetSize(Vec3(0.8f, 0.3f, 0.5f));
      }
    }
    if (withPlayer) BuildPlayer(finder);
    w.Frames(5, 0.02);
  }

  void BuildPlayer(const char* finder) {
    World& w = *world;
    ContentReport report;
    w.BeginBatch();
    player = &w.CreateObject("Player");
    // Layer 10 is outside the target mask, which keeps the player's own capsule out of its scans.
    player->SetLayer(10);
    // The three pivots must exist before the components load, because the JSON below refers to
    // them by these names.
    w.CreateObject("Pivot", &player->GetTransform());
    w.CreateObject("MovingPivot", &player->GetTransform());
    w.CreateObject("ScanPivot", &player->GetTransform())
        .GetTransform()
        .SetLocalPosition(Vec3(0, 0.8f, 0));
    player->AddComponent<CapsuleCollider>();
    body = &player->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    BenchContext ctx(w, report, *player);
    controller = static_cast<PlayerController*>(&Load(*player, "PlayerController", "{}", ctx));
    move = static_cast<PlayerMove*>(
        &Load(*player, "PlayerMove",
              R"({"rotationPivot": "Pivot", "movingRotationPivot": "MovingPivot",
                                              "normalSpeedTarget": 7, "sprintSpeedTarget": 14})",
              ctx));
    // Shared start of both finder configurations; the trailing comma lets the type's own fields
    // follow directly.
    std::string mask = R"("targetMask": [8, 14], "pivot": "ScanPivot", )";
    // The cast requires `finder` to name a type derived from RayTargeting. Any name other than
    // "BeamTargeting" receives the cone fields.
    targeting = static_cast<RayTargeting*>(
        &Load(*player, finder,
              std::string(finder) == "BeamTargeting"
                  ? "{" + mask + R"("length": 10, "width": 2, "distanceBetweenChecks": 0.5})"
                  : "{" + mask + R"("radius": 10, "spreadAngle": 60, "angleBetweenChecks": 10})",
              ctx));
    Load(*player, "PlayerCombat", R"({"targeting": "."})", ctx);
    Load(*player, "PlayerHealth", "{}", ctx);
    using Orvessa::Internal::DataBank::BasicTypes::BoolData;
    using Orvessa::Internal::DataBank::BasicTypes::Vector2Data;
    held = &w.Assets().CreateEnabled<BoolData>("held");
    axis = &w.Assets().CreateEnabled<Vector2Data>("axis");
    w.EndBatch();
    // Loading problems are only logged, so a benchmark still runs after one; check the log before
    // relying on its figures.
    if (!report.Ok()) w.Log().Error(report.Text());
  }

  std::unique_ptr<World> world;
  // These pointers stay null in a section built without a player, and they do not own what they
  // point to.
  GameObject* player = nullptr;
  Rigidbody* body = nullptr;
  PlayerController* controller = nullptr;
  PlayerMove* move = nullptr;
  RayTargeting* targeting = nullptr;
  Orvessa::Internal::DataBank::BasicTypes::BoolData* held = nullptr;
  Orvessa::Internal::DataBank::BasicTypes::Vector2Data* axis = nullptr;
};

void ScanBench(benchmark::State& state, const char* finder) {
  Section section(true, finder);
  int found = 0;
  auto counter = section.targeting->OnTargetFound.Connect(
      [&found](bool f, Transform*, Vec3, bool) { found += f; });
  for (auto _ : state) section.targeting->Trigger();
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  // The callback refers to `found`, which is destroyed before the section, so it is disconnected
  // first.
  counter.Disconnect();
}

void BM_TargetScanBeam(benchmark::State& state) {
  ScanBench(state, "BeamTargeting");
}
void BM_TargetScanCone(benchmark::State& state) {
  ScanBench(state, "ConeTargeting");
}

void BM_TargetScanBareRaycastAll(benchmark::State& state) {
  Section section(false);
  PhysicsWorld& physics = section.world->Get<PhysicsWorld>();
  std::vector<RaycastHit> hits;
  for (auto _ : state) {
    physics.RaycastAll(Vec3(0, 0.8f, -1), kForward, kLength, kTargetMask, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}

// The crowd test alone: the enemy colliders within 5 units of the scan pivot.
void BM_TargetScanBareOverlapSphere(benchmark::State& state) {
  Section section(false);
  PhysicsWorld& physics = section.world->Get<PhysicsWorld>();
  std::vector<Ref<Collider>> colliders;
  for (auto _ : state) {
    // Centred where the player's scan pivot would stand, though this section has no player.
    physics.OverlapSphere(Vec3(0, 0.8f, 0), 5, LayerMask::Of(8), colliders);
    benchmark::DoNotOptimize(colliders.data());
  }
  // Read once after the loop, so it is the vector's size following the last query, not a total
  // over iterations.
  state.counters["colliders"] = static_cast<double>(colliders.size());
}

// One frame of one physics step with the stick held forward; the player is put back at the
// start every 50 steps so that it keeps meeting the section.
void StepBench(benchmark::State& state, bool withPlayer) {
  Section section(withPlayer);
  if (withPlayer) {
    // Set once before timing; the input then stays held for the whole run.
    section.held->SetValue(true);
    section.axis->SetValue(Vec2(0, 1));
  }
  int steps = 0;
  for (auto _ : state) {
    section.world->Frame(0.02);
    // 50 steps of 0.02 are one simulated second. The timer is paused around the reset so that only
    // frames are measured.
    if (withPlayer && ++steps % 50 == 0) {
      state.PauseTiming();
      section.body->SetPosition(Vec3(0));
      section.move->ReInit();
      // Comes after ReInit so that the body ends up without gravity, as BuildPlayer left it.
      section.body->SetUseGravity(false);
      state.ResumeTiming();
    }
  }
}

void BM_Step(benchmark::State& state) {
  StepBench(state, true);
}
void BM_StepSectionOnly(benchmark::State& state) {
  StepBench(state, false);
}

// The shared name prefixes let a benchmark filter such as "Player/TargetScan" run the scans
// together with their baselines.
BENCHMARK(BM_TargetScanBeam)->Name("Player/TargetScan/Beam");
BENCHMARK(BM_TargetScanCone)->Name("Player/TargetScan/Cone");
BENCHMARK(BM_TargetScanBareRaycastAll)->Name("Player/TargetScan/BareRaycastAll");
BENCHMARK(BM_TargetScanBareOverlapSphere)->Name("Player/TargetScan/BareOverlapSphere");
BENCHMARK(BM_Step)->Name("Player/Step");
BENCHMARK(BM_StepSectionOnly)->Name("Player/Step/SectionOnly");

}  // namespace
