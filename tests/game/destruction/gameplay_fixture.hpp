#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/content_report.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/destructible_furniture.hpp"
#include "game/destruction/destructible_wall.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_stand_in.hpp"
#include "game/player/player_health.hpp"
#include "support/content_support.hpp"
#include "support/fake_load_context.hpp"
#include "support/world_fixture.hpp"

namespace GameplayTests {

using Engine::GameObject;
using Engine::LayerMask;
using Engine::Rigidbody;
using Engine::Vec3;

/// An enemy as the section templates hold it: the root (layer 8) with its controller and
/// body, a model with the animator and skinned mesh, and box bones with kinematic bodies.
struct TestEnemy {
  GameObject* root = nullptr;
  EnemyController* controller = nullptr;
  DestructibleEnemy* body = nullptr;
  Engine::Animator* animator = nullptr;
  Engine::SkinnedMeshRenderer* mesh = nullptr;
  std::vector<Rigidbody*> parts;
};

// The result of MakeFurniture. The pointers own nothing, and parts keeps the order of the
// positions passed in.
struct TestFurniture {
  GameObject* root = nullptr;
  DestructibleFurniture* furniture = nullptr;
  std::vector<Rigidbody*> parts;
};

/// A fresh world with the stand-in level (the level frame's default tuning, the scene's masks),
/// the game's layer matrix and builders for the scene objects the gameplay code works on.
class GameplayTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    level = &LevelStandIn::InstallIn(W());
    ctx = std::make_unique<TestSupport::FakeLoadContext>(W(), report, "scenes/game.json");
    ApplyLayerMatrix();
  }

  void ApplyLayerMatrix() {
    Engine::PhysicsWorld& physics = Physics();
    // Switches off the pairs of `layer` that are not listed and switches none on. With layer 15
    // and the list {13}, for example, 31 pairs go off, including 15 against itself. A pair between
    // two restricted layers therefore has to appear in both lists, as 13 and 15 do.
    auto only = [&](int layer, std::initializer_list<int> with) {
      for (int other = 0; other < 32; ++other) {
        bool keep = false;
        for (int w : with) keep = keep || w == other;
        if (!keep) physics.SetLayerCollision(layer, other, false);
      }
    };
    only(9, {8, 11, 12, 14});
    // Layers 11 and 12 together form destroyedLayers. Layer 12 also ignores enemies on 8. The
    // player's body on 10 ignores both, but its trigger on 13 keeps them in its list, so the
    // trigger is what can notice debris.
    physics.SetLayerCollision(12, 8, false);
    physics.SetLayerCollision(10, 11, false);
    physics.SetLayerCollision(10, 12, false);
    only(13, {11, 12, 15, 16});
    only(15, {13});
    only(16, {13});
  }

  Engine::PhysicsWorld& Physics() { return W().Get<Engine::PhysicsWorld>(); }
  Engine::Haptics& Haptics() { return W().Get<Engine::Haptics>(); }
  Engine::ObjectPool& Pool() { return W().Get<Engine::ObjectPool>(); }

  /// Reads `json` into a registered component, as content does; fails the test on errors.
  void Read(Engine::Object& component, const std::string& json, GameObject* root = nullptr) {
    // Each read gets its own context so that it can carry its own root, while errors collect in
    // the shared report that is printed on failure. The check is non-fatal, so the builder still
    // finishes and closes its batch.
    TestSupport::FakeLoadContext local(W(), report, "templates/test.json", root);
    EXPECT_TRUE(TestSupport::ReadFields(component, json, local)) << report.Text();
  }

  // The position is in world space even when there is a parent, so callers pass parent position
  // plus offset. Place the parent first, because moving it later carries the child along.
  GameObject& Object(const std::string& name, Vec3 position, GameObject* parent = nullptr,
                     int layer = 0) {
    GameObject& go = W().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    go.GetTransform().SetPosition(position);
    go.SetLayer(layer);
    return go;
  }

  // Adds a body and a box collider of full size `size`. It leaves the kinematic flag alone; a
  // caller that needs the object to hold still sets it on the returned body.
  Rigidbody& Body(GameObject& go, Vec3 size, float mass = 1) {
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    go.AddComponent<Engine::BoxCollider>().SetSize(size);
    return rb;
  }

  /// The player: body on layer 10 (kinematic, so it stays where a test puts it) with its
  /// trigger volume on layer 13 and its health.
  Rigidbody& MakePlayer(Vec3 position) {
    W().BeginBatch();
    GameObject& root = Object("Player", position, nullptr, 10);
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    auto& box = root.AddComponent<Engine::BoxCollider>();
    // Two units high and centred at 1, the box stands on `position` and covers heights 0 to 2. The
    // trigger sphere, radius 0.6 at height 1, reaches 0.1 beyond the box's half width of 0.5.
    box.SetSize({1, 2, 1});
    box.SetCenter({0, 1, 0});
    root.AddComponent<PlayerHealth>();
    GameObject& trigger = Object("Trigger", position + Vec3(0, 1, 0), &root, 13);
    auto& sphere = trigger.AddComponent<Engine::SphereCollider>();
    sphere.SetRadius(0.6f);
    sphere.SetIsTrigger(true);
    W().EndBatch();
    // The level reports the player built last, so a second call replaces the first one here.
    level->playerRb = &rb;
    return rb;
  }

  // Created on first use and then shared by the enemies of one test. The cached pointer starts
  // null for each test because GoogleTest constructs a new fixture object every time.
  Engine::AnimatorController& EnemyAnimations() {
    if (enemyAnimations) return *enemyAnimations;
    using P = Engine::AnimatorParameterType;
    auto& clip = W().Assets().Create<Engine::AnimationClip>("idle");
    clip.length = 1;
    clip.loop = true;
    auto& c = W().Assets().Create<Engine::AnimatorController>("enemy");
    auto param = [](const char* name, P type) {
      Engine::AnimatorParameter p;
      p.name = name;
      p.type = type;
      return p;
    };
    // The parameters are declared so that they can be set and read back by name. The single Idle
    // state is given no transitions here.
    c.parameters = {param("IdleVariation", P::Int), param("ExtraIdle", P::Trigger),
                    param("Moving", P::Bool), param("Shoot", P::Trigger),
                    param("ShootVariation", P::Int)};
    Engine::AnimatorState idle;
    idle.name = "Idle";
    idle.clip = &clip;
    c.states = {idle};
    enemyAnimations = &c;
    return c;
  }

  /// An enemy whose bones are boxes of 0.3 at heights 1 and 1.6 above `position`. Extra
  /// components (approach, combat) go on the root through `extra`, inside the same batch.
  TestEnemy MakeEnemy(const std::string& name, Vec3 position,
                      const std::string& controllerJson = "{}", const std::string& bodyJson = "{}",
                      const std::function<void(GameObject&)>& extra = {}) {
    W().BeginBatch();
    TestEnemy e;
    e.root = &Object(name, position, nullptr, 8);
    e.controller = &e.root->AddComponent<EnemyController>();
    Read(*e.controller, controllerJson);
    e.body = &e.root->AddComponent<DestructibleEnemy>();
    Read(*e.body, bodyJson);
    GameObject& model = Object("Model", position, e.root, 8);
    e.animator = &model.AddComponent<Engine::Animator>();
    e.animator->SetController(&EnemyAnimations());
    e.mesh = &model.AddComponent<Engine::SkinnedMeshRenderer>();
    // With boxes of 0.3, the hips cover heights 0.85 to 1.15 and the head 1.45 to 1.75, so a gap
    // of 0.3 keeps them from touching. The head hangs under the hips and follows them.
    GameObject& hips = Object("Hips", position + Vec3(0, 1, 0), e.root, 8);
    e.parts.push_back(&Body(hips, Vec3(0.3f)));
    GameObject& head = Object("Head", position + Vec3(0, 1.6f, 0), &hips, 8);
    e.parts.push_back(&Body(head, Vec3(0.3f)));
    // Runs once the model and bones exist but before the batch closes, so added components join a
    // complete enemy.
    if (extra) extra(*e.root);
    W().EndBatch();
    return e;
  }

  /// Furniture whose parts are unit boxes at `parts` (world positions) under a root at
  /// `position`, on the environment layer 14.
  TestFurniture MakeFurniture(const std::string& name, Vec3 position, std::vector<Vec3> parts,
                              const std::string& json = "{}",
                              const std::function<void(GameObject&)>& extra = {}) {
    W().BeginBatch();
    TestFurniture f;
    f.root = &Object(name, position, nullptr, 14);
    f.furniture = &f.root->AddComponent<DestructibleFurniture>();
    Read(*f.furniture, json);
    for (size_t i = 0; i < parts.size(); ++i) {
      GameObject& part = Object(name + "Part" + std::to_string(i), parts[i], f.root, 14);
      // Each part is a box of 0.5 with mass 1, so centres less than 0.5 apart on all axes overlap
      // from the start.
      f.parts.push_back(&Body(part, Vec3(0.5f)));
    }
    if (extra) extra(*f.root);
    W().EndBatch();
    return f;
  }

  /// A template whose instances are an empty object named `name`.
  const Engine::Template& EmptyTemplate(const std::string& name) {
    // The lambda captures the name by value because the template outlives this call. The name is
    // set before the move, which leaves `owned` empty.
    auto owned = std::make_unique<Engine::FunctionTemplate>(
        [name](Engine::World& world, Engine::Transform* parent) -> GameObject& {
          return world.CreateObject(name, parent);
        });
    owned->SetName(name);
    return static_cast<const Engine::Template&>(W().Assets().Add(std::move(owned)));
  }

  /// Every object named `name` that is active in the scene.
  int ActiveNamed(const std::string& name) {
    // Looks at root objects alone, so a match placed under a parent is not counted. An object
    // marked for destruction drops out at once, even if it is still listed.
    int n = 0;
    for (GameObject* root : W().Roots())
      if (root->Name() == name && root->ActiveInHierarchy() && !root->IsMarkedForDestroy()) ++n;
    return n;
  }

  LevelStandIn* level = nullptr;
  Engine::ContentReport report;
  std::unique_ptr<TestSupport::FakeLoadContext> ctx;
  Engine::AnimatorController* enemyAnimations = nullptr;
};

}  // namespace GameplayTests
