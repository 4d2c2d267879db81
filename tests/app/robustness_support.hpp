#pragma once
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/tween_runner.hpp"
#include "game/flow/level.hpp"

namespace RobustTest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

/// What a run holds at one moment: everything that must come back to the same figures once
/// the levels that were played are gone.
struct Census {
  size_t objects = 0;
  int bodies = 0;
  int colliders = 0;
  size_t tweens = 0;
  size_t sequences = 0;
  size_t routines = 0;
  size_t scheduledCalls = 0;
  int pooled = 0;  ///< pool instances, out and waiting
  int pooledOut = 0;
  size_t pooledObjects = 0;  ///< objects in the pool instances' trees
  /// Pools holding more instances out than their capacity allows, or, without a capacity,
  /// any instance out at all (such pools' instances all come back or die with their level).
  std::string overCapacity;
  size_t levels = 0;
  std::string out;  ///< where the pooled instances out in the scene are, for messages

  static Census Take(Engine::World& world) {
    Census c;
    c.objects = world.ObjectCount();
    c.bodies = world.Get<Engine::PhysicsWorld>().BodyCount();
    c.colliders = world.Get<Engine::PhysicsWorld>().ColliderCount();
    c.tweens = world.Get<Engine::TweenRunner>().ActiveTweenCount();
    c.sequences = world.Get<Engine::TweenRunner>().ActiveSequenceCount();
    c.routines = world.Routines().RunningCount();
    c.scheduledCalls = world.Routines().ScheduledCallCount();
    c.pooled = world.Get<Engine::ObjectPool>().InstanceCount();
    c.pooledOut = world.Get<Engine::ObjectPool>().SpawnedCount();
    c.levels = world.FindAll<Level>(true).size();
    std::map<std::string, int> where;
    std::map<const Engine::Pool*, int> outOf;
    for (Engine::PooledObject* p : world.FindAll<Engine::PooledObject>(true)) {
      c.pooledObjects += p->GetGameObject().GetComponentsInChildren<Engine::Transform>(true).size();
      if (p->InPool()) continue;
      ++outOf[&p->GetPool()];
      ++where[p->GetTransform().Path() +
              (p->GetGameObject().ActiveInHierarchy() ? "" : " (inactive)")];
    }
    for (const auto& [pool, n] : outOf)
      if (pool->Capacity() <= 0 || n > pool->Capacity())
        c.overCapacity += " " + std::to_string(n) + " out of a pool of capacity " +
                          std::to_string(pool->Capacity());
    for (const auto& [path, n] : where) c.out += " " + path + " x" + std::to_string(n);
    return c;
  }
  std::string Text() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "objects %zu, bodies %d, colliders %d, tweens %zu, sequences %zu, routines %zu, "
                  "scheduled calls %zu, pooled %d (%d out), levels %zu",
                  objects, bodies, colliders, tweens, sequences, routines, scheduledCalls, pooled,
                  pooledOut, levels);
    return line + (out.empty() ? "" : ";" + out);
  }
};

/// Names of the bodies whose position, rotation or velocity is not finite.
inline std::vector<std::string> NonFiniteBodies(Engine::World& world) {
  auto finite = [](Engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  std::vector<std::string> bad;
  for (Engine::Rigidbody* body : world.FindAll<Engine::Rigidbody>(true)) {
    Engine::Quat q = body->Rotation();
    bool ok = finite(body->Position()) && finite(body->Velocity()) &&
              finite(body->AngularVelocity()) && std::isfinite(q.w) && std::isfinite(q.x) &&
              std::isfinite(q.y) && std::isfinite(q.z);
    if (!ok) bad.push_back(body->GetGameObject().Name());
  }
  return bad;
}

/// Resident memory of this process in MiB.
inline double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

/// Least-squares slope of `y` over `x`.
inline double Slope(const std::vector<double>& x, const std::vector<double>& y) {
  double n = static_cast<double>(x.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    sx += x[i], sy += y[i], sxx += x[i] * x[i], sxy += x[i] * y[i];
  }
  double d = n * sxx - sx * sx;
  return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

/// The test binary's own build folder's game executable (build/<preset>/app/tumblekick).
inline std::filesystem::path GameBinary() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "app" / "tumblekick";
}

}  // namespace RobustTest
