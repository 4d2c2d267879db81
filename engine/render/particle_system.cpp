/*
 * Simulates particles on the CPU and hands them to the render queue as instances. Enabling joins
 * the world's RenderScene; Step then moves and expires particles before emitting new ones, and
 * Collect reads the result. Births from rate, bursts and direct calls pass through EmitOne, which
 * enforces the pool limit. Positions are stored in the simulation space, so world particles are
 * converted at birth and local ones in Collect.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/render/render_scene.hpp"

namespace Engine {

namespace {
constexpr float kGravity = 9.81f;
}  // namespace

bool ParticleEmission::Enabled() const {
  ParticleSystem* s = system_.Get();
  return s && s->Emission().enabled;
}

void ParticleEmission::SetEnabled(bool enabled) {
  if (ParticleSystem* s = system_.Get()) s->Emission().enabled = enabled;
}

void ParticleSystem::OnEnable() {
  GetWorld().Get<RenderScene>().Add(*this);
  if (playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
  GetWorld().Get<RenderScene>().Remove(*this);
  Stop(true);
}

// Returning early while playing keeps a second call from firing the time 0 bursts again.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  // Bursts at time 0 fire at once, so a re-activated hit effect shows in its first frame.
  EmitBursts(-1, 0);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

// Stopping comes first because Play does nothing while playing, and seeding precedes Play because
// its bursts already draw random numbers.
void ParticleSystem::Restart() {
  Stop(true);
  random_.Seed(randomSeed);
  Play();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && EmitOne(); ++i) {
  }
}

// Each call advances the generator, so reordering the draws in EmitOne changes how a given seed
// looks.
float ParticleSystem::RandomIn(MinMax range) {
  float t = useWorldRandom ? GetWorld().Random().Value() : random_.Value();
  return range.min + (range.max - range.min) * t;
}

bool ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return false;
  Particle p;
  Vec3 dir = kForward;
  Vec3 start{0};
  switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      // A uniform z with a uniform angle spreads directions evenly over the sphere.
      float z = RandomIn({-1, 1});
      float a = RandomIn({0, 2 * kPi});
      float r = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {r * std::cos(a), r * std::sin(a), z};
      if (shape == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
      // The cube root fills the ball evenly by volume: a draw of 0.125 starts at half the radius.
      start = dir * shapeRadius * std::cbrt(RandomIn({0, 1}));
      break;
    }
    case ParticleShape::Cone: {
      float a = RandomIn({0, 2 * kPi});
      // The square root fills the disc evenly. A draw of 0.25 gives 0.5: halfway out, and tilted
      // 12.5 degrees for a 25 degree cone.
      float spread = std::sqrt(RandomIn({0, 1}));
      float tilt = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)) * spread;
      dir = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt)};
      start = Vec3(std::cos(a), std::sin(a), 0) * shapeRadius * spread;
      break;
    }
    case ParticleShape::Point:
      break;
  }
  p.velocity = dir * RandomIn(startSpeed);
  p.position = start;
  // The floor keeps Collect's age / lifetime from dividing by zero.
  p.lifetime = std::max(1e-3f, RandomIn(startLifetime));
  p.size = std::max(0.0f, RandomIn(startSize));
  if (simulationSpace == ParticleSpace::World) {
    const Transform& t = GetTransform();
    p.position = t.TransformPoint(p.position);
    p.velocity = t.TransformDirection(p.velocity);
  }
  particles_.push_back(p);
  return true;
}

// The range excludes `from` and includes `to`, so a burst on the boundary between two steps fires
// once; passing -1 lets time 0 in.
void ParticleSystem::EmitBursts(float from, float to) {
  if (!emission_.enabled) return;
  for (const ParticleBurst& b : emission_.bursts)
    if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Step(float dt) {
  // Written as a negation so that NaN is turned away too.
  if (!(dt > 0)) return;
  Vec3 gravity = -kUp * (kGravity * gravityModifier);
  if (simulationSpace == ParticleSpace::Local)
    gravity = GetTransform().InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, freeing their room in the pool for this step's births.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  float cycle = std::max(1e-3f, duration);
  float from = cycleTime_;
  float to = cycleTime_ + dt;
  if (emission_.enabled) {
    // The fraction carries over: at 10 per second and 0.05 s steps, one particle is born every
    // second step.
    rateCarry_ += std::max(0.0f, emission_.rateOverTime) * dt;
    // A huge rate must not overflow the count: no frame needs more than a full burst.
    if (!(rateCarry_ < kMaxBurstCount)) rateCarry_ = kMaxBurstCount;
    int born = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(born);
    Emit(born);
  }
  // A long frame may cross the end of a cycle: fire what is left, then wrap.
  while (to >= cycle) {
    // With a cycle of 1, time 0.9 and a step of 0.3, this fires bursts up to 1, then those at 0,
    // and the last call covers up to 0.2.
    EmitBursts(from, cycle);
    if (!looping) {
      playing_ = false;
      cycleTime_ = cycle;
      return;
    }
    to -= cycle;
    from = -1;
    EmitBursts(from, 0);
    from = 0;
  }
  EmitBursts(from, to);
  cycleTime_ = to;
}

void ParticleSystem::Collect(RenderQueue& queue) const {
  if (particles_.empty()) return;
  const Transform& t = GetTransform();
  bool local = simulationSpace == ParticleSpace::Local;
  // A disc has a single size, so the largest axis of the object's scale is used.
  float scale = local ? std::max({t.LossyScale().x, t.LossyScale().y, t.LossyScale().z}) : 1.0f;
  auto& out = additive ? queue.additiveParticles : queue.particles;
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    ParticleInstance instance;
    instance.position = local ? t.TransformPoint(p.position) : p.position;
    instance.size = p.size * scale * Lerp(1.0f, sizeOverLifetimeEnd, life);
    Color over = Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life);
    instance.color = Color(startColor.r * over.r, startColor.g * over.g, startColor.b * over.b,
                           startColor.a * over.a);
    out.push_back(instance);
  }
}

}  // namespace Engine
