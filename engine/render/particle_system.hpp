#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/random.hpp"
#include "engine/render/render_queue.hpp"

namespace Engine {

class ParticleSystem;
struct RenderTypes;

/// A value drawn uniformly between `min` and `max` for each particle; content writes a number
/// or [min, max].
struct MinMax {
  /// Bounds of the range, `min` ≤ `max`.
  float min = 0;
  float max = 0;
  /// Zero, one value, or a range.
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

/// A count of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Seconds into the cycle, and how many particles.
  float time = 0;
  int count = 10;
};

/// New particles over time and in bursts. `enabled` is the emission switch: off, no particle
/// is born, and those alive live on.
struct EmissionModule {
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The emission switch.
  bool enabled = true;
  /// Particles per second of game time.
  float rateOverTime = 10;
  /// Fired each cycle at their times.
  std::vector<ParticleBurst> bursts;
};

/// Where particles start and which way they fly.
enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2, Point = 3 };
enum class ParticleSpace { Local = 0, World = 1 };

/// A kept handle to a particle system's emission switch; reads as off, and ignores writes, once
/// the system is gone.
class ParticleEmission {
 public:
  /// No system: reads as off.
  ParticleEmission() = default;
  explicit ParticleEmission(ParticleSystem* system) : system_(system) {}
  /// The switch of the system, or false once it is gone.
  bool Enabled() const;
  /// Turns emission on or off; ignored once the system is gone.
  void SetEnabled(bool enabled);
  bool IsValid() const { return static_cast<bool>(system_); }

 private:
  Ref<ParticleSystem> system_;
};

/// A simple particle effect: particles born from rate and bursts, flying straight under
/// gravity, fading and growing over their life, drawn as soft camera-facing discs. It steps in
/// the world's `RenderScene` with game time, headless too. With `playOnAwake` it restarts each
/// time its object is activated again. Random draws come from its own generator, seeded with
/// `randomSeed` at each restart (so an effect plays the same every time and leaves the world's
/// sequence alone), or from the world's generator with `useWorldRandom`.
class ParticleSystem : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Seconds of one emission cycle.
  float duration = 1;
  /// Starts a new cycle at the end of each (else stops emitting).
  bool looping = true;
  /// Restarts each time the object (or this component) is enabled.
  bool playOnAwake = true;
  /// Seconds of life of each particle.
  MinMax startLifetime{1};
  /// Metres per second along the shape's direction.
  MinMax startSpeed{2};
  /// Diameter in metres.
  MinMax startSize{0.3f};
  /// Display sRGB with alpha.
  Color startColor{1, 1, 1, 1};
  /// Multiplies the start colour from birth (`colorOverLifetimeStart`) to death (`...End`).
  Color colorOverLifetimeStart{1, 1, 1, 1};
  Color colorOverLifetimeEnd{1, 1, 1, 0};
  /// Size multiplier reached at death (1 keeps the size).
  float sizeOverLifetimeEnd = 1;
  /// Multiplies the world's gravity (9.81 m/s² down).
  float gravityModifier = 0;
  /// Where particles start and which way they fly.
  ParticleShape shape = ParticleShape::Cone;
  /// Metres; the start volume's radius (a point for `Point`).
  float shapeRadius = 0.1f;
  /// Degrees; the cone's half angle about the object's +z.
  float shapeAngle = 25;
  /// Local particles move with the object; world ones stay where they were born.
  ParticleSpace simulationSpace = ParticleSpace::Local;
  /// No more particles live at once.
  int maxParticles = 1000;
  /// Adds light instead of covering (sparks, glows).
  bool additive = false;
  /// Seed of the own generator, set again at each restart.
  uint32_t randomSeed = 1;
  /// Draw from the world's generator instead (changes its sequence).
  bool useWorldRandom = false;

  /// The emission settings and switch (`Emission().enabled = false`).
  EmissionModule& Emission() { return emission_; }
  const EmissionModule& Emission() const { return emission_; }
  /// A handle that can be kept across frames.
  ParticleEmission EmissionSwitch() { return ParticleEmission(this); }

  /// Starts (or resumes) emitting from the start of a cycle.
  void Play();
  /// Stops emitting; with `clear` the live particles vanish too.
  void Stop(bool clear = false);
  /// Removes every live particle.
  void Clear();
  /// Clear, reseed and play from the start: what activation does with `playOnAwake`.
  void Restart();
  /// Emits `count` particles now, playing or not, as many as the pool has room for.
  void Emit(int count);
  /// The most particles one burst (or one frame of a rate) may ask for.
  static constexpr int kMaxBurstCount = 100000;
  bool IsPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float Time() const { return cycleTime_; }

  /// Advances by `dt` seconds of game time; called by the `RenderScene` each frame.
  void Step(float dt);
  /// Adds the live particles to `queue` in world space.
  void Collect(RenderQueue& queue) const;

  /// One live particle, in the simulation space.
  struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
  };
  const std::vector<Particle>& Particles() const { return particles_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  float RandomIn(MinMax range);
  /// False when the pool is full.
  bool EmitOne();
  void EmitBursts(float from, float to);

  EmissionModule emission_;
  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  int sceneIndex_ = -1;
};

}  // namespace Engine
