#pragma once
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween_handle.hpp"
#include "framework/utilities/singleton.hpp"
#include "game/flow/level_frame_port.hpp"
#include "game/level/level_tuning.hpp"
#include "game/level/power_ups.hpp"

namespace Engine {
class CameraMixer;
class Template;
class Transform;
class VirtualCamera;
}  // namespace Engine
namespace Orvessa::Internal::DataBank::BasicTypes {
class FloatData;
}
namespace Orvessa::Internal::UIManager {
class UIBehaviour;
}
class Level;
class PlayerController;

/// Owns the running level: builds each level from the level template at the end of the one
/// before (at most two alive), publishes its enemy count as "StepsInLevel", turns gameplay
/// events into state requests and power-up timers, blends the two gameplay cameras with an
/// optional slow motion, and holds the physics tuning values and layer masks the player,
/// enemies and destructibles read. Reached through `Instance()`.
class LevelFrame : public Orvessa::Internal::Utilities::Singleton<LevelFrame> {
 public:
  /// The physics tuning values and layer masks.
  const LevelTuning& Tuning() const { return tuning; }
  /// The play camera whose look-at offset the movement drifts; nullptr when unset.
  Engine::VirtualCamera* InGameCamera() const;
  /// What the gameplay code reads of this frame; registered for its world at `Awake`.
  LevelPort& Port() { return port; }
  /// One `Section` template per tutorial level.
  static const std::vector<const Engine::Template*>& TutorialSectionsTemplates() {
    return Instance().tutorialSectionsTemplates;
  }
  /// `Section` templates drawn for ordinary levels.
  static const std::vector<const Engine::Template*>& SectionsTemplates() {
    return Instance().sectionsTemplates;
  }
  /// `SectionEndLevel` templates drawn for ordinary levels.
  static const std::vector<const Engine::Template*>& EndSectionsTemplates() {
    return Instance().endSectionsTemplates;
  }

  /// The player (`playerController`); nullptr when unset.
  PlayerController* Player() const;
  /// True exactly while the game manager's current state is InGame (id 1). Every per-frame
  /// and per-contact rule of the player, enemies and destructibles checks it.
  bool LevelActive() const;

  /// Blends back to camera 0, time scale 1 and the step length from before a slow motion,
  /// builds the next level (wiping all levels and placing the player at the spawn pivot on a
  /// first start), then `ReInit` of the player, facing along the level's first section.
  /// Bindable (every entry into InGame).
  void StartLevel();
  /// The next start wipes all levels and builds at the origin. Bindable (after a loss).
  void OnLevelLost();
  /// Both power-up timers to 0. Bindable (end of a level).
  void OnLevelEnded();
  /// Requests Win (id 2). Called by `Level` and `SectionEndLevel`.
  void TriggerLevelPass();
  /// Requests Lose (id 3) unless the state already is Lose. Called by `PlayerHealth` and
  /// `PlayerMove` (fall).
  void OnPlayerDie();
  /// Spawns `rewardCollectable` (may be null) through the pool at `atPosition` under the
  /// current level, `ReInit` + `Unfold` of its `Collectable`, then counts the kill in the
  /// level. Called by `EnemyController` on each kill.
  void OnEnemyDie(Engine::Vec3 atPosition, const Engine::Template* rewardCollectable);
  /// Switches to the boss camera with a slow motion: `GoToCamera(1, 1.5, 2)`. Called by
  /// `PlayerController` for every accepted target belonging to a boss.
  void OnBossStartHit();
  /// Hides the tutorial hint panel. Called by `PlayerMove` when the player starts moving.
  void HideTutorial();
  /// Sets the power-up's timer to 5 s (a refill restarts it at 5); other values do nothing.
  /// Called by `CollectablePowerup`.
  void ActivatePowerUp(PowerUps powerUp);

  /// The level being played; nullptr before the first start.
  Level* CurrentLevel() const;
  /// The level played before it, still in the scene; nullptr when none.
  Level* PreviousLevel() const;
  /// True at creation and after `OnLevelLost`, false after any `StartLevel`.
  bool FirstStart() const { return firstStart; }
  /// The running camera and slow-motion sequence.
  const Engine::SequenceHandle& CamerasSeq() const { return camerasSeq; }

  static void RegisterType();

 protected:
  /// Both power-up timers to 0; registers the port.
  void Awake() override;
  /// `PowerUpsUpdate`.
  void Update() override;

 private:
  /// Kills a running camera sequence where it stands and starts a new one: weights of
  /// cameras 0 and 1 to 1 − index and index over `duration`, and with `slowMoDuration` > 0
  /// the time scale and step length down (0.3, 0.006 s) and back (1, 0.02 s) inside it.
  void GoToCamera(int index, float duration, float slowMoDuration);
  /// Removes the previous level, instantiates and builds the next one, publishes its count.
  void LoadAndStartNewLevel();
  /// Turns the player along the current level's first section; on a chained start also
  /// glides it onto that section's line, just before its start, wherever the last level left
  /// it (an arena's far side, a bend).
  void StandPlayerAtStart(bool chained);
  /// Whether `at` lies within the last section of `level` (the level was run to its end),
  /// on its floor, not caught below it after a fall.
  static bool StandsInLastSection(const Level& level, Engine::Vec3 at);
  /// Destroys `previousLevel`'s object and clears the field.
  void RemovePreviousLevel();
  /// Writes 0 into both power-up timers.
  void ResetPowerUps();
  /// Counts each positive timer down by the frame time (tornado first, then speed-up).
  void PowerUpsUpdate();

  LevelTuning tuning;
  LevelFramePort port{*this};
  Engine::Ref<PlayerController> playerController;
  Engine::Ref<Engine::CameraMixer> mixingCamera;
  Engine::Ref<Engine::VirtualCamera> inGameCamera;
  Engine::Ref<Orvessa::Internal::UIManager::UIBehaviour> tutorialBehaviour;
  Engine::Ref<Engine::Transform> levelsHolder;
  const Engine::Template* levelTemplate = nullptr;
  std::vector<const Engine::Template*> tutorialSectionsTemplates;
  std::vector<const Engine::Template*> sectionsTemplates;
  std::vector<const Engine::Template*> endSectionsTemplates;
  Orvessa::Internal::DataBank::BasicTypes::FloatData* powerupTornadoTimeLeft = nullptr;
  Orvessa::Internal::DataBank::BasicTypes::FloatData* powerupSpeedUpTimeLeft = nullptr;
  Engine::SequenceHandle camerasSeq;
  Engine::Ref<Level> currentLevel;
  Engine::Ref<Level> previousLevel;
  bool firstStart = true;
  /// The step length a slow motion found, given back at the next level start; 0 when none.
  float stepLengthBeforeSlowMotion = 0;
  bool reportedNoLevelTemplate = false;
};
