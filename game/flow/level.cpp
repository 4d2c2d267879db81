/*
 * Assembles a level from section templates and tracks its enemies until it ends. Either build
 * method places the sections under the root, each starting where the previous one ended, adds up
 * their enemies and remembers the last end pivot. For a chained level the root is shifted ahead
 * before anything is placed and tweened back afterwards, so the sections travel with it as
 * children. `OnEnemyKilled` then counts down, and `LevelEndPosition` tells where the level ends.
 */
#include "game/flow/level.hpp"

#include <functional>
#include <vector>

#include "engine/content/registration.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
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

/// Apart from the run's seed on purpose: the sections of level N are the same for everyone.
uint64_t SectionDrawSeed(int levelNumber) {
  // The multiplier is odd, so the wrapping 64-bit product differs for every level number and no
  // two levels share a seed. Changing either constant would redraw all existing levels.
  return 0x5EC7105EEDull ^ (static_cast<uint64_t>(levelNumber) * 0x9E3779B97F4A7C15ull);
}

/// The entries of `templates` that pass `keep`; when none does, every entry, with a warning,
/// so that content the validator refuses still gives a level.
std::vector<int> Allowed(const std::vector<const Engine::Template*>& templates, int skip,
                         const std::function<bool(const Section::TemplateInfo&)>& keep,
                         Engine::World& world, const char* warning) {
  std::vector<int> allowed;
  for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
    const Engine::Template* tmpl = templates[static_cast<size_t>(i)];
    // Null entries are passed over in both passes, and `skip` still applies in the fallback; a
    // `skip` of -1 excludes nothing.
    if (i != skip && tmpl && keep(Section::InspectTemplate(*tmpl))) allowed.push_back(i);
  }
  if (!allowed.empty()) return allowed;
  world.Log().Warning(warning);
  for (int i = 0; i < static_cast<int>(templates.size()); ++i)
    if (i != skip && templates[static_cast<size_t>(i)]) allowed.push_back(i);
  return allowed;
}

}  // namespace

void Level::BuildTutorial(bool firstStart, int levelIndex) {
  endLevelWhenAllEnemiesKilled = true;
  Engine::Transform& root = Root();
  Engine::Vec3 home = root.Position();
  // Must come before the sections are placed, because they are positioned from the root. With home
  // at z = 50 the root moves to 80, the section is placed there, and the glide brings both back by
  // 30.
  if (!firstStart) root.SetPosition(home + Engine::Vec3(0, 0, kSlideInDistance));
  Section* section = AddTutorialSection(root.Position(), false, levelIndex);
  enemiesCount = section ? section->EnemiesCount() : 0;
  levelEndPivot = section ? section->EndPivot() : nullptr;
  if (!firstStart) SlideHome(home);
}

void Level::Build(bool firstStart, int levelNumber) {
  // Both build methods overwrite this field, so a value set in content does not survive a build.
  endLevelWhenAllEnemiesKilled = false;
  Engine::Transform& root = Root();
  Engine::Vec3 home = root.Position();
  enemiesCount = 0;
  if (!firstStart) root.SetPosition(home + Engine::Vec3(0, 0, kSlideInDistance));
  int usedIndex = -1;
  // One generator serves all three draws, so their order is part of the result: swapping or adding
  // a draw changes the sections of existing levels.
  Engine::Random draw(SectionDrawSeed(levelNumber));
  Section* first = AddRandomSection(root.Position(), true, usedIndex, levelNumber, draw);
  if (first) enemiesCount += first->EnemiesCount();
  Engine::Vec3 next = EndOf(first, root.Position());
  Section* second = AddRandomSection(next, false, usedIndex, levelNumber, draw);
  if (second) enemiesCount += second->EnemiesCount();
  // If the second section did not come out, `next` keeps its value and the end section takes that
  // place.
  next = EndOf(second, next);
  SectionEndLevel* end = AddRandomEndSection(next, levelNumber, draw);
  if (end) enemiesCount += end->EnemiesCount();
  // Kept as a transform, not a position, because the root may still be about to glide.
  levelEndPivot = end ? end->EndPivot() : nullptr;
  if (!firstStart) SlideHome(home);
}

void Level::Activate(bool firstStart) {
  // On later levels the player stays where the previous level left them.
  if (!firstStart) return;
  PlayerController* player = LevelFrame::Instance().Player();
  const Engine::Transform* spawn = playerSpawnPivot.Get();
  if (!player || !spawn) return;
  player->GetTransform().SetPosition(spawn->Position());
}

void Level::OnEnemyKilled() {
  --enemiesCount;
  // Testing for exactly 0 passes the level once: with 3 enemies the third kill triggers it, and a
  // further report only takes the count to -1.
  if (enemiesCount == 0 && endLevelWhenAllEnemiesKilled) LevelFrame::Instance().TriggerLevelPass();
}

Engine::Vec3 Level::LevelEndPosition() const {
  // Read live, so during the slide-in this gives the pivot's position at that moment; without a
  // pivot the root's position stands in.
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
  // The quintic ease-in starts slowly and ends fast: halfway through the time only 1/32 of the 30
  // units, about 0.94, is covered.
  Engine::TweenPosition(Root(), home, kSlideInSeconds).SetEase(Engine::Ease::InQuint);
}

Section* Level::Place(const Engine::Template& tmpl, Engine::Vec3 atPosition) {
  Engine::GameObject& go = Engine::Instantiate(tmpl, atPosition, Engine::kIdentity, &Root());
  Section* section = go.GetComponent<Section>();
  // An instance without a `Section` stays in the scene, but the caller gets null and so counts no
  // enemies for it.
  if (section) section->SetTemplateName(tmpl.Path());
  return section;
}

Section* Level::AddTutorialSection(Engine::Vec3 atPosition, bool /*firstSection*/,
                                   int sectionIndex) {
  const auto& templates = LevelFrame::TutorialSectionsTemplates();
  if (sectionIndex < 0 || sectionIndex >= static_cast<int>(templates.size())) return nullptr;
  const Engine::Template* tmpl = templates[static_cast<size_t>(sectionIndex)];
  return tmpl ? Place(*tmpl, atPosition) : nullptr;
}

Section* Level::AddRandomSection(Engine::Vec3 atPosition, bool firstSection, int& usedIndex,
                                 int levelNumber, Engine::Random& draw) {
  const auto& templates = LevelFrame::SectionsTemplates();
  const int n = static_cast<int>(templates.size());
  if (n == 0) return nullptr;
  // A list with a single entry skips the level and `canBeFirst` rules and takes no draw, so both
  // random sections come from that entry.
  int chosen = 0;
  if (n > 1) {
    // Drawing straight from the sections the rules allow gives each of them the same chance
    // as drawing from all and redrawing on a refusal, and always ends.
    auto opens = [levelNumber, firstSection](const Section::TemplateInfo& info) {
      return info.AllowsLevel(levelNumber) && (!firstSection || info.canBeFirst);
    };
    std::vector<int> allowed =
        Allowed(templates, usedIndex, opens, GetWorld(),
                firstSection ? "Level: no entry of sectionsTemplates with canBeFirst set may "
                               "open this level number"
                             : "Level: no second entry of sectionsTemplates may be drawn at "
                               "this level number");
    if (allowed.empty()) return nullptr;
    // `allowed` holds indexes into `templates`, so the draw picks a position and then looks up the
    // index: with {0, 2, 5}, a draw of 1 chooses template 2.
    chosen = allowed[static_cast<size_t>(draw.Range(0, static_cast<int>(allowed.size())))];
  }
  // Handed back to `Build`, which passes it to the next call as the entry to avoid.
  usedIndex = chosen;
  const Engine::Template* tmpl = templates[static_cast<size_t>(chosen)];
  return tmpl ? Place(*tmpl, atPosition) : nullptr;
}

SectionEndLevel* Level::AddRandomEndSection(Engine::Vec3 atPosition, int levelNumber,
                                            Engine::Random& draw) {
  const auto& templates = LevelFrame::EndSectionsTemplates();
  // Unlike the ordinary sections, a lone end section is still tested against the level number,
  // with the warning and fallback of `Allowed`.
  std::vector<int> allowed = Allowed(
      templates, -1,
      [levelNumber](const Section::TemplateInfo& info) { return info.AllowsLevel(levelNumber); },
      GetWorld(), "Level: no entry of endSectionsTemplates may be drawn at this level number");
  if (allowed.empty()) return nullptr;
  int i = allowed[static_cast<size_t>(draw.Range(0, static_cast<int>(allowed.size())))];
  const Engine::Template* tmpl = templates[static_cast<size_t>(i)];
  if (!tmpl) return nullptr;
  // Gives null when the placed section is of another class; `Build` then has no end pivot to keep.
  return dynamic_cast<SectionEndLevel*>(Place(*tmpl, atPosition));
}

void Level::RegisterType() {
  Engine::Register<Level>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&Level::playerSpawnPivot)
      .TK_FIELD(&Level::endLevelWhenAllEnemiesKilled)
      .Validate([](const Level& level, const Engine::Validation& v) {
        if (!level.playerSpawnPivot.Get())
          v.Error("playerSpawnPivot", "is not set: a first start has nowhere to put the player");
      });
}
