// Placeholder bodies so the game links; the flow owner replaces them with the behaviour.
#include "game/flow/level.hpp"

#include "engine/core/transform.hpp"
#include "game/flow/section.hpp"
#include "game/flow/section_end_level.hpp"

void Level::BuildTutorial(bool /*firstStart*/, int /*levelIndex*/) {}
void Level::Build(bool /*firstStart*/) {}
void Level::Activate(bool /*firstStart*/) {}
void Level::OnEnemyKilled() {}
Engine::Vec3 Level::LevelEndPosition() const {
  return Engine::Vec3(0);
}

void Level::Awake() {}

Section* Level::AddTutorialSection(Engine::Vec3 /*atPosition*/, bool /*firstSection*/,
                                   int /*sectionIndex*/) {
  return nullptr;
}
Section* Level::AddRandomSection(Engine::Vec3 /*atPosition*/, bool /*firstSection*/,
                                 int& /*usedIndex*/) {
  return nullptr;
}
SectionEndLevel* Level::AddRandomEndSection(Engine::Vec3 /*atPosition*/) {
  return nullptr;
}

void Level::RegisterType() {}
