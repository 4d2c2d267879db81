/*
 * Assembles a level by chaining section templates end to end under one root transform, each piece
 * attached at the end pivot of the one before. LevelFrame calls BuildTutorial or Build, then
 * Activate, and afterwards reports kills through OnEnemyKilled. Building also sets the enemy count
 * and the end pivot that the next level starts from. A piece that could not be made adds no
 * enemies.
 */
#include "game/flow/level.hpp"

#include <vector>

#include "engine/content/registration.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"
#include "game/flow/level_frame.hpp"
#include "game/flow/section.hpp"
#include "game/flow/section_end_level.hpp"
#include "game/player/player_controller.hpp"

namespace {

/// A chained level is first placed this far ahead along +z and glides back into place.
constexpr float kSlideInDistance = 30;
constexpr float kSlideInSeconds = 1;

/// Where the piece after `section` attaches: its end pivot, or `fallback` for a section that
/// did not come out (a broken template) or has no pivot.
Engine::Vec3 EndOf(const Section* section, Engine::Vec3 fallback) {
  if (!section) return fallback;
  if (const Engine::Transform* pivot = section->EndPivot()) return pivot->Position();
  return section->GetTransform().Position();
}

}  // namespace

void Level::BuildTutorial(bool firstStart, int levelIndex) {
  endLevelWhenAllEnemiesKilled = true;
  Engine::Transform& root = Root();
  Engine::Vec3 home = root.Position();
  // The root moves first and the section is placed from its shifted position; as a child it then
  // rides along when the root glides back. With home at z = 50, the level starts at z = 80.
  if (!firstStart) root.SetPosition(home + Engine::Vec3(0, 0, kSlideInDistance));
  Section* section = AddTutorialSection(root.Position(), false, levelIndex);
  enemiesCount = section ? section->EnemiesCount() : 0;
  levelEndPivot = section ? section->EndPivot() : nullptr;
  if (!firstStart) SlideHome(home);
}

void Level::Build(bool firstStart) {
  endLevelWhenAllEnemiesKilled = false;
  Engine::Transform& root = Root();
  Engine::Vec3 home = root.Position();
  enemiesCount = 0;
  if (!firstStart) root.SetPosition(home + Engine::Vec3(0, 0, kSlideInDistance));
  // No index equals -1, so the first draw excludes nothing; the call then stores its choice here
  // for the second draw to avoid.
  int usedIndex = -1;
  Section* first = AddRandomSection(root.Position(), true, usedIndex);
  if (first) enemiesCount += first->EnemiesCount();
  Engine::Vec3 next = EndOf(first, root.Position());
  Section* second = AddRandomSection(next, false, usedIndex);
  if (second) enemiesCount += second->EnemiesCount();
  // The fallback is the spot where the second section was meant to go, so if it did not come out
  // the end section takes its place and no gap is left.
  next = EndOf(second, next);
  SectionEndLevel* end = AddRandomEndSection(next);
  if (end) enemiesCount += end->EnemiesCount();
  // Without an end pivot, LevelEndPosition falls back to the root's own position.
  levelEndPivot = end ? end->EndPivot() : nullptr;
  if (!firstStart) SlideHome(home);
}

void Level::Activate(bool firstStart) {
  // A chained level leaves the player where they stand, since it is built onto the end of the
  // level they just finished.
  if (!firstStart) return;
  PlayerController* player = LevelFrame::Instance().Player();
  const Engine::Transform* spawn = playerSpawnPivot.Get();
  if (!player || !spawn) return;
  player->GetTransform().SetPosition(spawn->Position());
}

void Level::OnEnemyKilled() {
  --enemiesCount;
  // Testing for exactly 0 asks for the pass once: after the last counted kill, any further one
  // takes the count to -1 and has no effect.
  if (enemiesCount == 0 && endLevelWhenAllEnemiesKilled) LevelFrame::Instance().TriggerLevelPass();
}

Engine::Vec3 Level::LevelEndPosition() const {
  if (const Engine::Transform* pivot = levelEndPivot.Get()) return pivot->Position();
  return GetTransform().Position();
}

void Level::Awake() {
  tr = &GetTransform();
}

Engine::Transform& Level::Root() {
  if (Engine::Transform* t = tr.Get()) return *t;
  tr = &GetTransform();
  return GetTransform();
}

void Level::SlideHome(Engine::Vec3 home) {
  Engine::TweenPosition(Root(), home, kSlideInSeconds).SetEase(Engine::Ease::InQuint);
}

Section* Level::Place(const Engine::Template& tmpl, Engine::Vec3 atPosition) {
  Engine::GameObject& go = Engine::Instantiate(tmpl, atPosition, Engine::kIdentity, &Root());
  // Null when the copy's root carries no Section, which the build methods handle like a template
  // that is missing.
  return go.GetComponent<Section>();
}

Section* Level::AddTutorialSection(Engine::Vec3 atPosition, bool /*firstSection*/,
                                   int sectionIndex) {
  const auto& templates = LevelFrame::TutorialSectionsTemplates();
  if (sectionIndex < 0 || sectionIndex >= static_cast<int>(templates.size())) return nullptr;
  const Engine::Template* tmpl = templates[static_cast<size_t>(sectionIndex)];
  return tmpl ? Place(*tmpl, atPosition) : nullptr;
}

// Collects the indexes the rules allow, then draws one of them. With four templates of which 0 and
// 2 can be first, the opening draw picks from {0, 2}; if it gives 2, the next draw picks from {0,
// 1, 3}.
Section* Level::AddRandomSection(Engine::Vec3 atPosition, bool firstSection, int& usedIndex) {
  const auto& templates = LevelFrame::SectionsTemplates();
  const int n = static_cast<int>(templates.size());
  int chosen = 0;
  // A single entry is used for both places as it is, without the repeat and canBeFirst checks,
  // because there is nothing else to choose.
  if (n > 1) {
    // Drawing straight from the sections the rules allow gives each of them the same chance
    // as drawing from all and redrawing on a refusal, and always ends.
    std::vector<int> allowed;
    for (int i = 0; i < n; ++i) {
      const Engine::Template* tmpl = templates[static_cast<size_t>(i)];
      if (i == usedIndex || !tmpl) continue;
      if (firstSection && !Section::InspectTemplate(*tmpl).canBeFirst) continue;
      allowed.push_back(i);
    }
    if (allowed.empty() && firstSection) {
      // Content the validator refuses: no section may open the level. Any one will do
      // rather than no level at all.
      GetWorld().Log().Warning("Level: no entry of sectionsTemplates has canBeFirst set");
      for (int i = 0; i < n; ++i)
        if (i != usedIndex && templates[static_cast<size_t>(i)]) allowed.push_back(i);
    }
    // Reached when the remaining entries are all empty; usedIndex keeps its old value.
    if (allowed.empty()) return nullptr;
    chosen = allowed[static_cast<size_t>(
        GetWorld().Random().Range(0, static_cast<int>(allowed.size())))];
  } else if (n == 0) {
    return nullptr;
  }
  // Stored even if the template turns out to be null, which can only happen here with a one-entry
  // list.
  usedIndex = chosen;
  const Engine::Template* tmpl = templates[static_cast<size_t>(chosen)];
  return tmpl ? Place(*tmpl, atPosition) : nullptr;
}

SectionEndLevel* Level::AddRandomEndSection(Engine::Vec3 atPosition) {
  const auto& templates = LevelFrame::EndSectionsTemplates();
  if (templates.empty()) return nullptr;
  int i = GetWorld().Random().Range(0, static_cast<int>(templates.size()));
  const Engine::Template* tmpl = templates[static_cast<size_t>(i)];
  if (!tmpl) return nullptr;
  // Place hands back a Section, so the cast yields null when the drawn section is not an end
  // section, and Build then records no end pivot.
  return dynamic_cast<SectionEndLevel*>(Place(*tmpl, atPosition));
}

void Level::RegisterType() {
  Engine::Register<Level>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&Level::playerSpawnPivot)
      .TK_FIELD(&Level::endLevelWhenAllEnemiesKilled)
      .Validate([](const Level& level, const Engine::Validation& v) {
        // Activate returns without moving the player when this pivot is missing.
        if (!level.playerSpawnPivot.Get())
          v.Error("playerSpawnPivot", "is not set: a first start has nowhere to put the player");
      });
}
