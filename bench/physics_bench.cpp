/*
 * Builds one scene from a list of body plans in two ways, with bare Bullet objects and with engine
 * components, and times the physics step of each. The plan makers fix positions, sizes, masses,
 * parents and kicks, so a given seed or pile size gives both scene classes the same input. Both
 * classes offer the same `Step` and `Dynamics`, which lets the templated drivers rebuild, step and
 * sample either one. Rebuilding and settling stay outside the timing, and contact and awake counts
 * are reported next to it to show whether the runs are comparable. Ray, overlap and walker
 * benchmarks use the engine side alone.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/cone_twist_joint.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "ragdoll_bones.hpp"
#include "thread_clock.hpp"

// The same scene stepped through our components and through bare Bullet: a static ground, 40
// ragdolls of 11 boxes joined by 10 cone-twist joints, and 300 loose boxes, all just kicked.
namespace {

using Engine::Vec3;

constexpr float kStep = 0.02f;
constexpr int kStepsPerScene = 25;     // rebuilt this often, so both measure the flying regime
constexpr float kAngularDrag = 0.05f;  // the Rigidbody default
constexpr float kLowTwist = -20, kHighTwist = 70, kSwing = 40;  // the ConeTwistJoint defaults
constexpr float kRadians = 3.14159265358979f / 180;

// Positions are in world space, not relative to the parent. A parent must come before its children
// in the list, because `FrameworkScene` looks up the parent's body while it walks the plans.
struct BodyPlan {
  Vec3 position;
  Vec3 size;
  float mass;
  int parent;  // index of the bone it is joined to and hangs under, or -1
  Vec3 kick;   // velocity change given once the scene is built
};

using BenchRagdoll::Bone;
const auto& kRagdoll = BenchRagdoll::kBones;

// Places 40 ragdolls on an 8 by 5 grid, adds 300 loose boxes in three layers and then draws one
// kick per body. The same seed gives both variants the same plan, since both call this one
// function.
std::vector<BodyPlan> MakeScene(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> side(-4, 4), up(2, 6);
  std::vector<BodyPlan> bodies;
  for (int r = 0; r < 40; ++r) {
    Vec3 origin(static_cast<float>(r % 8) * 2.5f - 9, 0.05f, static_cast<float>(r / 8) * 2.5f - 5);
    // Bone parents are indices within one ragdoll; adding the ragdoll's first body makes them
    // indices into the whole list. In the third ragdoll `first` is 22, so a bone parent of 3 would
    // become 25.
    int first = static_cast<int>(bodies.size());
    for (int b = 0; b < 11; ++b) {
      const Bone& bone = kRagdoll[b];
      float mass = bone.size.x * bone.size.y * bone.size.z * 1000 * 0.3f;
      bodies.push_back(
          {origin + bone.offset, bone.size, mass, bone.parent < 0 ? -1 : first + bone.parent, {}});
    }
  }
  for (int i = 0; i < 300; ++i) {
    // Integer division splits the index: box 107 gets column 2, layer 1 and row 7 % 7 = 0, so it
    // sits at (-6.9, 0.85, -5.2).
    Vec3 p(static_cast<float>(i % 15) * 1.3f - 9.5f, 0.25f + static_cast<float>(i / 100) * 0.6f,
           static_cast<float>((i / 15) % 7) * 1.6f - 5.2f);
    bodies.push_back({p, Vec3(0.4f), 2, -1, {}});
  }
  for (BodyPlan& b : bodies) b.kick = Vec3(side(random), up(random), side(random));
  return bodies;
}

// `count` ragdolls dropped in layers of 40 onto one spot, lying across each other: the pile a
// crowd of kicked enemies makes, every body awake and touching others.
std::vector<BodyPlan> MakePile(int count) {
  std::vector<BodyPlan> bodies;
  for (int r = 0; r < count; ++r) {
    int layer = r / 40, at = r % 40;
    // Odd layers shift by half a spacing, so their ragdolls lie over the gaps below: ragdoll 47 is
    // layer 1, place 7, at (3.55, 0.5, -1.8).
    Vec3 origin(static_cast<float>(at % 8) * 0.9f - 3.2f + (layer % 2) * 0.45f,
                0.05f + static_cast<float>(layer) * 0.45f,
                static_cast<float>(at / 8) * 0.9f - 1.8f);
    int first = static_cast<int>(bodies.size());
    for (int b = 0; b < 11; ++b) {
      const Bone& bone = kRagdoll[b];
      float mass = bone.size.x * bone.size.y * bone.size.z * 1000 * 0.3f;
      // Lying down: the bone's height becomes depth.
      Vec3 offset(bone.offset.x, bone.offset.z + 0.15f, bone.offset.y - 1);
      // Swapping y and z stands in for a rotation, so the bodies start unrotated, as the joint
      // set-up in both scenes relies on.
      Vec3 size(bone.size.x, bone.size.z, bone.size.y);
      bodies.push_back(
          {origin + offset, size, mass, bone.parent < 0 ? -1 : first + bone.parent, {}});
    }
  }
  return bodies;
}

// The joint frame both variants use: x the twist axis (world x), z the swing axis (world y).
btTransform JointWorldFrame(const BodyPlan& child, const BodyPlan& parent) {
  // The anchor is halfway between the two centres. The matrix is given by rows, so its columns are
  // the axes: the first is world x and the third (0, 1, 0).
  Vec3 anchor = (child.position + parent.position) * 0.5f;
  btMatrix3x3 basis(1, 0, 0, 0, 0, 1, 0, -1, 0);
  return btTransform(basis, btVector3(anchor.x, anchor.y, anchor.z));
}

// Bullet scales angular velocity by (1 - damping) ^ dt in a step, while the drag here takes off
// kAngularDrag * kStep per step. Each step must keep 1 - 0.05 * 0.02 = 0.999, so the damping is 1
// - 0.999 ^ 50, about 0.049.
float AngularDamping() {
  return 1 - std::pow(1 - kAngularDrag * kStep, 1 / kStep);
}

// ---- bare Bullet ----------------------------------------------------------------------------

class RawScene {
 public:
  explicit RawScene(const std::vector<BodyPlan>& plans)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Bounding boxes are then refreshed for active objects only. The ground sleeps, so its
    // transform has to be set before it is added, which is when its box is computed.
    world_.setForceUpdateAllAabbs(false);
    groundShape_ = std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100));
    ground_.setCollisionShape(groundShape_.get());
    ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(&ground_, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    ground_.forceActivationState(ISLAND_SLEEPING);
    for (const BodyPlan& s : plans) {
      auto shape = std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
      float smallest = std::min({s.size.x, s.size.y, s.size.z}) * 0.5f;
      // Thin bones get a smaller collision margin: a half thickness of 0.05 gives 0.025, while a
      // loose box with 0.2 is capped at 0.04.
      shape->setMargin(std::min(0.04f, smallest * 0.5f));
      btVector3 inertia;
      shape->calculateLocalInertia(s.mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, shape.get(), inertia);
      info.m_startWorldTransform.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
      auto body = std::make_unique<btRigidBody>(info);
      body->setDamping(0, AngularDamping());
      world_.addRigidBody(body.get());
      shapes_.push_back(std::move(shape));
      bodies_.push_back(std::move(body));
    }
    // Bullet's twist limit is symmetric, but the wanted range is -20 to 70 degrees. The child's
    // frame is turned back by the middle, 25, and the limit is set to half the width, 45, on
    // either side.
    float middle = (kLowTwist + kHighTwist) * 0.5f * kRadians;
    float span = (kHighTwist - kLowTwist) * 0.5f * kRadians;
    for (size_t i = 0; i < plans.size(); ++i) {
      if (plans[i].parent < 0) continue;
      btRigidBody& child = *bodies_[i];
      btRigidBody& parent = *bodies_[static_cast<size_t>(plans[i].parent)];
      btTransform world = JointWorldFrame(plans[i], plans[static_cast<size_t>(plans[i].parent)]);
      btTransform turned = world * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));
      // World frames are turned into each body's local frame; this holds only while the bodies
      // still stand at their planned positions, so joints are made before the first step.
      auto joint = std::make_unique<btConeTwistConstraint>(
          child, parent, child.getWorldTransform().inverse() * turned,
          parent.getWorldTransform().inverse() * world);
      joint->setLimit(kSwing * kRadians, kSwing * kRadians, span);
      // `true` turns off collisions between the two joined bodies, whose boxes may overlap at the
      // joint.
      world_.addConstraint(joint.get(), true);
      joints_.push_back(std::move(joint));
    }
    for (size_t i = 0; i < plans.size(); ++i) {
      const Vec3& k = plans[i].kick;
      bodies_[i]->applyCentralImpulse(btVector3(k.x, k.y, k.z) * plans[i].mass);
    }
  }
  // The world keeps raw pointers, and the bodies and joints are declared after it, so they are
  // freed first. They have to leave the world here, joints before the bodies they link.
  ~RawScene() {
    for (auto& j : joints_) world_.removeConstraint(j.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    world_.removeCollisionObject(&ground_);
  }
  // With zero substeps Bullet takes the given time as one step, without splitting or interpolating
  // it.
  void Step() { world_.stepSimulation(kStep, 0, kStep); }
  btDiscreteDynamicsWorld& Dynamics() { return world_; }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::unique_ptr<btBoxShape> groundShape_;
  btCollisionObject ground_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btConeTwistConstraint>> joints_;
};

// ---- our components -------------------------------------------------------------------------

/// Listens to every contact of its body, as the game's part triggers do.
class ContactCounter : public Engine::Behaviour {
 public:
  void OnCollisionEnter(const Engine::Collision& c) override { count += c.ContactCount(); }
  void OnCollisionStay(const Engine::Collision& c) override { count += c.ContactCount(); }
  int64_t count = 0;
};

// The same plan as components: joined bones become children of their parent's transform, and
// limits and angular drag stay at the component defaults, which the constants above copy for
// `RawScene`.
class FrameworkScene {
 public:
  FrameworkScene(const std::vector<BodyPlan>& plans, bool listeners) {
    world_.Time().SetFixedDeltaTime(kStep);
    Engine::GameObject& ground = world_.CreateObject("ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({200, 1, 200});
    std::vector<Engine::Rigidbody*> bodies;
    for (const BodyPlan& s : plans) {
      Engine::Transform* parent =
          s.parent < 0 ? nullptr : &bodies[static_cast<size_t>(s.parent)]->GetTransform();
      Engine::GameObject& go = world_.CreateObject("body", parent);
      go.GetTransform().SetPosition(s.position);
      auto& rb = go.AddComponent<Engine::Rigidbody>();
      rb.SetMass(s.mass);
      go.AddComponent<Engine::BoxCollider>().SetSize(s.size);
      if (listeners) go.AddComponent<ContactCounter>();
      if (s.parent >= 0) {
        const BodyPlan& p = plans[static_cast<size_t>(s.parent)];
        auto& joint = go.AddComponent<Engine::ConeTwistJoint>();
        // The midpoint again, now relative to the body: with the child at y = 1.0 and the parent
        // at 1.4 the anchor is 0.2 up. A plain subtraction is enough because the body is
        // unrotated.
        joint.anchor = (s.position + p.position) * 0.5f - s.position;
        joint.axis = {1, 0, 0};
        joint.swingAxis = {0, 1, 0};
        joint.SetConnectedBody(bodies[static_cast<size_t>(s.parent)]);
      }
      bodies.push_back(&rb);
    }
    Physics().SyncTransforms();
    for (size_t i = 0; i < plans.size(); ++i)
      bodies[i]->AddForce(plans[i].kick * plans[i].mass, Engine::ForceMode::Impulse);
  }
  // Calls the physics service directly and not `World::Frame`, so other systems of the world stay
  // out of the measured time.
  void Step() {
    Engine::PhysicsWorld& physics = Physics();
    physics.PrePhysicsStep(0, 1);
    physics.PhysicsStep(kStep);
  }
  Engine::PhysicsWorld& Physics() { return world_.Get<Engine::PhysicsWorld>(); }
  btDiscreteDynamicsWorld& Dynamics() { return Physics().Impl().Dynamics(); }

 private:
  Engine::World world_;
};

/// Touching pairs and awake bodies at the end of a scene's run: both variants must show the
/// same regime for the ratio to mean anything.
struct Regime {
  double touching = 0, awake = 0, samples = 0;
  // A manifold can exist for a pair whose bounding boxes merely overlap, so a pair counts as
  // touching only with at least one contact point.
  void Sample(btDiscreteDynamicsWorld& world) {
    btDispatcher* d = world.getDispatcher();
    for (int i = 0; i < d->getNumManifolds(); ++i)
      touching += d->getManifoldByIndexInternal(i)->getNumContacts() > 0;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i)
      awake += world.getCollisionObjectArray()[i]->isActive();
    ++samples;
  }
  void Report(benchmark::State& state) const {
    if (samples == 0) return;
    state.counters["touching"] = touching / samples;
    state.counters["awake"] = awake / samples;
  }
};

// `steps` starts at the limit so that the first iteration builds a scene. Afterwards each scene is
// sampled after 25 steps and replaced by one from the next seed; the scene still in use when the
// loop ends is left out, as it may have stopped at an earlier stage of the flight.
template <class Scene, class... Args>
void StepScenes(benchmark::State& state, Args... args) {
  std::unique_ptr<Scene> scene;
  uint32_t seed = 1;
  int steps = kStepsPerScene;
  Regime regime;
  for (auto _ : state) {
    if (steps == kStepsPerScene) {
      state.PauseTiming();
      if (scene) regime.Sample(scene->Dynamics());
      scene.reset();
      scene = std::make_unique<Scene>(MakeScene(seed++), args...);
      steps = 0;
      state.ResumeTiming();
    }
    scene->Step();
    ++steps;
  }
  regime.Report(state);
}

void PhysicsStress_RawBullet(benchmark::State& state) {
  StepScenes<RawScene>(state);
}
void PhysicsStress_Framework(benchmark::State& state) {
  StepScenes<FrameworkScene>(state, true);
}
void PhysicsStress_FrameworkNoListeners(benchmark::State& state) {
  StepScenes<FrameworkScene>(state, false);
}

BENCHMARK(PhysicsStress_RawBullet)->Name("PhysicsStress/RawBullet")->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStress_Framework)->Name("PhysicsStress/Framework")->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStress_FrameworkNoListeners)
    ->Name("PhysicsStress/FrameworkNoListeners")
    ->Unit(benchmark::kMicrosecond);

// ---- a pile of ragdolls, both ways ---------------------------------------------------------

constexpr int kPileSettleSteps = 40;  // untimed: the layers fall onto each other
constexpr int kPileTimedSteps = 60;

// Works like `StepScenes`, but the plan has no seed, so each rebuild makes the same pile, and the
// settling steps run while the timer is paused. Extra arguments go on to the scene's constructor.
template <class Scene, class... Args>
void StepPile(benchmark::State& state, Args... args) {
  int count = static_cast<int>(state.range(0));
  std::unique_ptr<Scene> scene;
  int steps = kPileTimedSteps;
  Regime regime;
  for (auto _ : state) {
    if (steps == kPileTimedSteps) {
      state.PauseTiming();
      if (scene) regime.Sample(scene->Dynamics());
      scene.reset();
      scene = std::make_unique<Scene>(MakePile(count), args...);
      for (int i = 0; i < kPileSettleSteps; ++i) scene->Step();
      steps = 0;
      state.ResumeTiming();
    }
    scene->Step();
    ++steps;
  }
  // A run of at most 60 iterations builds one pile and never gets to the sample above, so without
  // this one it would report no regime.
  if (scene) regime.Sample(scene->Dynamics());
  regime.Report(state);
  state.counters["ragdolls"] = count;
}

void RagdollPile_RawBullet(benchmark::State& state) {
  StepPile<RawScene>(state);
}
void RagdollPile_Framework(benchmark::State& state) {
  StepPile<FrameworkScene>(state, true);
}
void RagdollPile_FrameworkNoListeners(benchmark::State& state) {
  StepPile<FrameworkScene>(state, false);
}

BENCHMARK(RagdollPile_RawBullet)
    ->Name("RagdollPile/RawBullet")
    ->Arg(10)
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RagdollPile_Framework)
    ->Name("RagdollPile/Framework")
    ->Arg(10)
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RagdollPile_FrameworkNoListeners)
    ->Name("RagdollPile/FrameworkNoListeners")
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond);

/// Thread CPU time of each timed step of one pile, built and settled as `StepPile` does.
template <class Scene, class... Args>
std::vector<double> TimePileSteps(int count, Args... args) {
  auto scene = std::make_unique<Scene>(MakePile(count), args...);
  for (int i = 0; i < kPileSettleSteps; ++i) scene->Step();
  std::vector<double> seconds;
  for (int i = 0; i < kPileTimedSteps; ++i) {
    double start = Bench::ThreadSeconds();
    scene->Step();
    seconds.push_back(Bench::ThreadSeconds() - start);
  }
  return seconds;
}

// Takes a copy because `nth_element` reorders it. With an even count the upper of the two middle
// values is returned: {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The three piles one after the other in each round, each step against the same step of the
// bare-Bullet pile (same plan, same regime): a machine shared with other work slows the
// variants alike within a round, so the median of those ratios holds still where the
// separate runs above drift by 20 %. The iteration time is the three piles' steps together.
void RagdollPile_Paired(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  std::vector<double> withListeners, withoutListeners;
  for (auto _ : state) {
    std::vector<double> raw = TimePileSteps<RawScene>(count);
    std::vector<double> framework = TimePileSteps<FrameworkScene>(count, true);
    std::vector<double> quiet = TimePileSteps<FrameworkScene>(count, false);
    for (size_t i = 0; i < raw.size(); ++i) {
      // A clock too coarse for a step can read zero; that step gives no ratio but still counts in
      // the total.
      if (!(raw[i] > 0)) continue;
      withListeners.push_back(framework[i] / raw[i]);
      withoutListeners.push_back(quiet[i] / raw[i]);
    }
    double total = 0;
    for (size_t i = 0; i < raw.size(); ++i) total += raw[i] + framework[i] + quiet[i];
    state.SetIterationTime(total);
  }
  state.counters["framework_per_bullet"] = Median(withListeners);
  state.counters["no_listeners_per_bullet"] = Median(withoutListeners);
  state.counters["ragdolls"] = count;
}

BENCHMARK(RagdollPile_Paired)
    ->Name("RagdollPile/Paired")
    ->Arg(160)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- queries in the same scene, a few steps after the kick ---------------------------------

std::vector<Vec3> QueryPoints() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-10, 10), y(0.2f, 2), z(-6, 6);
  std::vector<Vec3> points(64);
  for (Vec3& p : points) p = Vec3(x(random), y(random), z(random));
  return points;
}

void Physics_RaycastAll(benchmark::State& state) {
  FrameworkScene scene(MakeScene(1), true);
  for (int i = 0; i < 5; ++i) scene.Step();
  std::vector<Vec3> points = QueryPoints();
  std::vector<Engine::RaycastHit> hits;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    const Vec3& p = points[i++ % points.size()];
    // Aims at the middle of the scene and slightly up; the 0.1 also keeps the vector from being
    // zero for a point right above the origin.
    Vec3 direction = Engine::Normalize(Vec3(-p.x, 0.1f, -p.z));
    scene.Physics().RaycastAll(p, direction, 10, Engine::LayerMask::All(), hits);
    total += hits.size();
  }
  state.counters["hits"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

void Physics_OverlapSphere(benchmark::State& state) {
  FrameworkScene scene(MakeScene(1), true);
  for (int i = 0; i < 5; ++i) scene.Step();
  std::vector<Vec3> points = QueryPoints();
  std::vector<Engine::Ref<Engine::Collider>> found;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    scene.Physics().OverlapSphere(points[i++ % points.size()], 5, Engine::LayerMask::All(), found);
    total += found.size();
  }
  state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

// A frame of N walkers in one section: each moves by its transform, then looks ahead with a
// ray, as enemies do. Each query syncs only what moved since the one before, so the frame
// grows linearly with N.
void Physics_WalkersFrame(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Engine::World world;
  world.Time().SetFixedDeltaTime(kStep);
  Engine::GameObject& ground = world.CreateObject("ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<Engine::BoxCollider>().SetSize({400, 1, 400});
  std::vector<Engine::Transform*> walkers;
  // Side of the smallest square grid that holds them: 500 walkers give 23 and 5000 give 71.
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& go = world.CreateObject("walker");
    go.SetLayer(8);
    go.GetTransform().SetPosition(
        {static_cast<float>(i % side) * 1.5f, 0.9f, static_cast<float>(i / side) * 1.5f});
    go.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    go.AddComponent<Engine::BoxCollider>().SetSize({0.5f, 1.8f, 0.5f});
    walkers.push_back(&go.GetTransform());
  }
  Engine::PhysicsWorld& physics = world.Get<Engine::PhysicsWorld>();
  physics.SyncTransforms();
  Engine::RaycastHit hit;
  int hits = 0;
  float sway = 0.01f;
  for (auto _ : state) {
    for (Engine::Transform* w : walkers) {
      w->Translate({0, 0, sway});
      // Starts 0.3 ahead, just past the walker's own front at 0.25, and reaches 1.3. The next
      // row's near face is about 1.25 away, so a walker with one ahead of it hits: 477 of 500. The
      // layer mask leaves out the ground.
      hits += physics.Raycast(w->Position() + Vec3(0, 0, 0.3f), {0, 0, 1}, hit, 1.0f,
                              Engine::LayerMask::Of(8));
    }
    // Flips direction each frame, so walkers swing by 0.01 and the spacing holds however long the
    // run is.
    sway = -sway;
    physics.PrePhysicsStep(0, 1);
    physics.PhysicsStep(kStep);
  }
  state.counters["hits_per_frame"] =
      static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

BENCHMARK(Physics_RaycastAll)->Name("Physics/RaycastAll")->Unit(benchmark::kMicrosecond);
BENCHMARK(Physics_WalkersFrame)
    ->Name("Physics/WalkersFrame")
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Physics_OverlapSphere)->Name("Physics/OverlapSphere")->Unit(benchmark::kMicrosecond);

}  // namespace
