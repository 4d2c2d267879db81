/*
 * Gives physics tests a world, short builders for common bodies and a record of contact callbacks.
 * PhysicsTest creates objects through Object, and Log attaches a ContactLog that appends a line to
 * the shared journal for each callback it gets. A test builds its scene, advances it with Step or
 * Steps, then reads the journal, the log's last values or the bodies themselves.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/cone_twist_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "support/world_fixture.hpp"

namespace PhysicsTests {

using namespace Engine;

/// Writes "<label>.<callback>:<other object>" for each contact callback it receives, and runs
/// an optional hook inside the callback.
class ContactLog : public Behaviour {
 public:
  // The journal is held by reference, so several logs interleave their lines in callback order,
  // and the list must outlive every callback that writes to it.
  ContactLog(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  std::function<void(const Collision&)> onCollision;
  std::function<void(Collider&)> onTrigger;
  // Copied out of the collision, so a test can read the points after the callback has returned.
  // Trigger callbacks leave the points, velocity and body as the last collision set them.
  std::vector<ContactPoint> lastPoints;
  Vec3 lastRelativeVelocity{0};
  Rigidbody* lastBody = nullptr;
  Collider* lastCollider = nullptr;

  void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
  void OnTriggerEnter(Collider& c) override { Note("TriggerEnter", c); }
  void OnTriggerStay(Collider& c) override { Note("TriggerStay", c); }
  void OnTriggerExit(Collider& c) override { Note("TriggerExit", c); }

  // Counts by prefix within this label: "CollisionEnter" matches any partner, and
  // "CollisionEnter:b" would also match a partner named "box". The fixture's Count compares whole
  // lines instead.
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& line : journal_)
      if (line.rfind(label_ + "." + what, 0) == 0) ++n;
    return n;
  }

 private:
  void Note(const char* what, const Collision& c) {
    journal_.push_back(label_ + "." + what + ":" + c.gameObject->Name());
    lastPoints.assign(c.contacts.begin(), c.contacts.end());
    lastRelativeVelocity = c.relativeVelocity;
    lastBody = c.rigidbody;
    lastCollider = c.collider;
    // The hook runs last, so it can already read the new journal line and the last values.
    if (onCollision) onCollision(c);
  }
  void Note(const char* what, Collider& c) {
    journal_.push_back(label_ + "." + what + ":" + c.GetGameObject().Name());
    lastCollider = &c;
    if (onTrigger) onTrigger(c);
  }
  std::vector<std::string>& journal_;
  std::string label_;
};

class PhysicsTest : public TestSupport::WorldTest {
 protected:
  PhysicsWorld& Physics() { return W().Get<PhysicsWorld>(); }

  GameObject& Object(const std::string& name, Vec3 position, int layer = 0,
                     Transform* parent = nullptr) {
    // The parent is attached before the position is set, so the position given is the world
    // position, whatever the parent's own pose is.
    GameObject& go = W().CreateObject(name, parent);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(position);
    return go;
  }
  /// A static box (no body).
  BoxCollider& StaticBox(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
    GameObject& go = Object(name, position, layer);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  // One unit thick and centred at -0.5, so the top surface lies at y = 0 and a resting unit box
  // has its centre at 0.5.
  GameObject& Ground() { return StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40}).GetGameObject(); }
  /// A unit box with a body.
  Rigidbody& BodyBox(const std::string& name, Vec3 position, int layer = 0, bool kinematic = false,
                     Vec3 size = Vec3(1)) {
    GameObject& go = Object(name, position, layer);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetIsKinematic(kinematic);
    go.AddComponent<BoxCollider>().SetSize(size);
    return rb;
  }
  ContactLog& Log(GameObject& go, const std::string& label) {
    return go.AddComponent<ContactLog>(journal, label);
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : journal)
      if (l == line) ++n;
    return n;
  }
  /// One fixed step of `dt` seconds (and the frame around it).
  void Step(float dt = 0.02f) {
    // The frame is as long as the step, which gives one step per frame at a time scale of 1. The
    // step length stays set afterwards, also for later calls to Frame or Frames.
    W().Time().SetFixedDeltaTime(dt);
    Frame(dt);
  }
  void Steps(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Step(dt);
  }

  // Shared by all logs of a test and not cleared between steps, so counts cover the whole test so
  // far.
  std::vector<std::string> journal;
};

}  // namespace PhysicsTests
