#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Random;
class Template;
class Transform;
}  // namespace Engine
class Section;
class SectionEndLevel;

/// The root of one level: lines up its sections as its children (one tutorial section, or two
/// random sections and a random end section), counts the level's living enemies and, in a
/// tutorial level, passes the level at the last kill. Created and driven by `LevelFrame`.
class Level : public Engine::Behaviour {
 public:
  /// Tutorial level `levelIndex` (a valid index into `TutorialSectionsTemplates`); not on a
  /// first start the root begins 30 units along +z and glides home over 1 s.
  void BuildTutorial(bool firstStart, int levelIndex);
  /// Ordinary level `levelNumber`: three sections drawn by a generator seeded by that number
  /// alone, so a retry, a later run and another player meet the same level; the same
  /// slide-in when not a first start.
  void Build(bool firstStart, int levelNumber);
  /// On a first start, puts the player's transform at `playerSpawnPivot`; else nothing.
  void Activate(bool firstStart);
  /// Counts one kill; a tutorial level passes when the count reaches exactly 0. Called by
  /// `LevelFrame` for every reported kill.
  void OnEnemyKilled();
  /// Enemies of the level still alive, as counted; may go below 0.
  int EnemiesCount() const { return enemiesCount; }
  /// World position of the last section's end pivot: where the next level starts.
  Engine::Vec3 LevelEndPosition() const;
  /// Whether the last kill passes the level (tutorial levels).
  bool EndLevelWhenAllEnemiesKilled() const { return endLevelWhenAllEnemiesKilled; }

  static void RegisterType();

 protected:
  /// Caches `tr`.
  void Awake() override;

 private:
  /// Instantiates tutorial section `sectionIndex` at `atPosition` under the root;
  /// `firstSection` is not used.
  Section* AddTutorialSection(Engine::Vec3 atPosition, bool firstSection, int sectionIndex);
  /// Draws a section that level `levelNumber` may draw, that differs from `usedIndex` (and
  /// can be first when `firstSection`), unless the list has one entry; stores the index
  /// drawn in `usedIndex`.
  Section* AddRandomSection(Engine::Vec3 atPosition, bool firstSection, int& usedIndex,
                            int levelNumber, Engine::Random& draw);
  /// Draws an end section that level `levelNumber` may draw.
  SectionEndLevel* AddRandomEndSection(Engine::Vec3 atPosition, int levelNumber,
                                       Engine::Random& draw);
  /// A copy of `tmpl` at `atPosition`, identity rotation, under the root; its `Section`.
  Section* Place(const Engine::Template& tmpl, Engine::Vec3 atPosition);
  /// The root transform (`tr`, taken now if building comes before waking).
  Engine::Transform& Root();
  /// Tweens the root to `home` over 1 s, quintic ease-in.
  void SlideHome(Engine::Vec3 home);

  Engine::Ref<Engine::Transform> playerSpawnPivot;
  int enemiesCount = 0;
  bool endLevelWhenAllEnemiesKilled = false;
  Engine::Ref<Engine::Transform> tr;
  Engine::Ref<Engine::Transform> levelEndPivot;
};
