/*
 * Runs the chain of levels and turns gameplay events into game states, power-up timers, rewards
 * and camera moves. A start passes through `StartLevel`, which settles camera and time, has
 * `LoadAndStartNewLevel` put the next level at the end of the one before, resets the player and
 * places it. `firstStart` ties these steps together: it decides between wiping and chaining, is
 * read while the level is built and is cleared just after; a loss sets it again. The helpers at
 * the top mostly serve the content check in `RegisterType`, which looks for sections and level
 * ranges that would leave a level number with nothing to draw.
 */
#include "game/flow/level_frame.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/camera/camera_mixer.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/content/field_ranges.hpp"
#include "engine/content/json_template.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/tweens.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/base_template/game_state.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"
#include "framework/persistence/player_int.hpp"
#include "framework/ui_manager/ui_behaviour.hpp"
#include "game/collectables/collectable.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/section.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_move.hpp"

using Orvessa::Internal::BaseTemplate::ReservedStatesIndexes;

namespace {

constexpr float kPowerUpSeconds = 5;
constexpr const char* kStepsInLevel = "StepsInLevel";
// A chained level's player glides to this far before the level's start, arriving as the level
// ends its slide into place (Level's one second): pushing ahead then meets the new floor.
constexpr float kStartBackDistance = 2;
constexpr float kGlideToStartSeconds = 1;
// Largest height difference, up or down, between the player and a section's origin that still
// counts as standing on that section.
constexpr float kOnTrackHeight = 1;

/// Asks the game manager for a state; nothing without one.
void RequestState(ReservedStatesIndexes state) {
  if (GameManager* manager = GameManager::MyInstance()) manager->SetGameState(state);
}

/// The level number the game manager keeps, read from the store if it has not yet.
int CurrentLevelNumber() {
  // The fallback reads the store under the manager's own key, so a level start does not depend on
  // the manager having loaded its value first.
  GameManager* manager = GameManager::MyInstance();
  if (manager && manager->CurrentLevel()) return manager->CurrentLevel()->Value();
  return Orvessa::Internal::Persistence::PlayerInt(GameManager::kCurrentLevelKey, 0).Value();
}

// The timers are data objects set in content and may be missing; a missing one is passed over, so
// its power-up simply has no timer to run.
void WriteTimer(Orvessa::Internal::DataBank::BasicTypes::FloatData* timer, float value) {
  if (timer) timer->SetValue(value);
}

/// One counted-down timer: positive values lose the frame's scaled time, unclamped.
void CountDown(Orvessa::Internal::DataBank::BasicTypes::FloatData* timer, float dt) {
  if (!timer) return;
  // A timer can end a little below zero: 0.01 left minus a frame of 0.016 gives -0.006, and the
  // next call leaves that alone. Readers have to test for > 0, not for exactly 0.
  float left = timer->Value();
  if (left > 0) timer->SetValue(left - dt);
}

/// Errors of one template list: entries that are empty or whose root is not the right kind
/// of section. Templates made in code are not looked into.
void CheckSectionList(const std::vector<const Engine::Template*>& list, const char* field,
                      bool endSections, const Engine::Validation& v) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Engine::Template* tmpl = list[i];
    std::string entry = "entry " + std::to_string(i);
    if (!tmpl) {
      v.Error(field, entry + " is empty");
      continue;
    }
    Section::TemplateInfo info;
    // `info` is used below only when the look into the template succeeded.
    if (!Section::InspectContentTemplate(*tmpl, info)) continue;
    // The tests go from the general to the particular and stop at the first failure, so an entry
    // gets one error at most. The last two apply to the end section list alone.
    if (!info.isSection)
      v.Error(field, entry + " (" + tmpl->Path() + ") has no Section on its root");
    else if (endSections && !info.isEndSection)
      v.Error(field, entry + " (" + tmpl->Path() + ") has no SectionEndLevel on its root");
    else if (endSections && !info.canPass)
      v.Error(field, entry + " (" + tmpl->Path() +
                         ") has no way to pass: its root has no trigger collider and no event "
                         "calls its OnEndAction or TriggerLevelPass");
  }
}

/// The level template's root must hold the `Level` every start builds into.
void CheckLevelTemplate(const Engine::Template* tmpl, const Engine::Validation& v) {
  // A null template gives a null root and passes here, since the caller reports it as unset
  // itself. A template without a root plan passes too.
  const Engine::ObjectPlan* root = tmpl ? Engine::ContentRootPlan(*tmpl) : nullptr;
  const Engine::TypeInfo* level = Engine::TypeRegistry::Instance().Find<Level>();
  if (root && level && !Engine::FindComponentPlan(*root, *level))
    v.Error("levelTemplate", tmpl->Path() + " has no Level on its root: no level could be built");
}

/// The enemies' approach compares the mask with the player's layer exactly.
void CheckSingleLayer(Engine::LayerMask mask, const char* field, const Engine::Validation& v) {
  // Counts the set bits: 0b0100 passes with 1, 0b0110 fails with 2, and an empty mask fails with
  // 0.
  if (std::popcount(mask.value) == 1) return;
  v.Error(field, "must hold exactly one layer, the player's (got " +
                     std::to_string(std::popcount(mask.value)) + " layers)");
}

/// Two or more ordinary sections need one that may open a level.
void CheckOpeningSection(const std::vector<const Engine::Template*>& list,
                         const Engine::Validation& v) {
  // A single section is repeated by the draw and so needs no opener; an empty list gets its own
  // error from the caller.
  if (list.size() < 2) return;
  for (const Engine::Template* tmpl : list) {
    Section::TemplateInfo info;
    // Unknown (code-made or empty) entries get the benefit of the doubt.
    if (!tmpl || !Section::InspectContentTemplate(*tmpl, info) || info.canBeFirst) return;
  }
  v.Error("sectionsTemplates",
          "none of its " + std::to_string(list.size()) +
              " sections has canBeFirst set: one must be able to open a level");
}

/// What the draw knows of each entry; entries it cannot look into (code-made, empty) count as
/// openers for every level, as the draw would give them the benefit of the doubt.
std::vector<Section::TemplateInfo> RangeInfos(const std::vector<const Engine::Template*>& list) {
  // Holds one info per list entry in the same order, so its size can stand for the list's size in
  // the checks below.
  std::vector<Section::TemplateInfo> infos;
  for (const Engine::Template* tmpl : list) {
    Section::TemplateInfo info;
    // Replaces the whole struct, so nothing half filled is kept from a look that failed. Members
    // not listed take their defaults.
    if (!tmpl || !Section::InspectContentTemplate(*tmpl, info)) info = {true, false, true};
    infos.push_back(info);
  }
  return infos;
}

// A minLevel of 0 with a negative maxLevel means no limit. A maxLevel of 0 does count as a range,
// one that ends with level 0.
bool HasRange(const std::vector<Section::TemplateInfo>& infos) {
  return std::any_of(infos.begin(), infos.end(), [](const Section::TemplateInfo& i) {
    return i.minLevel > 0 || i.maxLevel >= 0;
  });
}

/// Level numbers from `from` up grouped where no entry's range starts or ends: every number
/// of a group draws from the same entries. Each group is [first, last], last -1 for no end.
std::vector<std::pair<int, int>> RangeGroups(
    int from, const std::vector<std::vector<Section::TemplateInfo>*>& lists) {
  // The set sorts the cuts and drops duplicates, so the groups come out ascending and without
  // gaps. From 3 with ranges 0 to 5 and 4 to no end, the starts are 3, 4 and 6, giving [3, 3], [4,
  // 5] and [6, -1].
  std::set<int> starts = {from};
  for (const auto* list : lists)
    for (const Section::TemplateInfo& i : *list) {
      // Starts at or below `from` cut nothing, as the first group begins there anyway.
      if (i.minLevel > from) starts.insert(i.minLevel);
      // The cut lies one past maxLevel, on the first number that lacks the entry. An entry that
      // ended before `from` or has no end adds none.
      if (i.maxLevel >= from) starts.insert(i.maxLevel + 1);
    }
  std::vector<std::pair<int, int>> groups;
  for (auto it = starts.begin(); it != starts.end(); ++it) {
    auto next = std::next(it);
    groups.push_back({*it, next == starts.end() ? -1 : *next - 1});
  }
  return groups;
}

// Writes groups as text for an error: [3, 3], [4, 5] and [8, -1] become "3-5, 8 and above".
std::string DescribeGroups(const std::vector<std::pair<int, int>>& groups) {
  std::string text;
  for (size_t g = 0; g < groups.size(); ++g) {
    // These are copies, so widening `last` leaves the group list as it was. The merge loop stops
    // at an open end, because -1 + 1 would otherwise match a group starting at 0.
    auto [first, last] = groups[g];
    // Neighbouring groups read as one span.
    while (g + 1 < groups.size() && last >= 0 && groups[g + 1].first == last + 1)
      last = groups[++g].second;
    if (!text.empty()) text += ", ";
    text += std::to_string(first);
    if (last < 0)
      text += " and above";
    else if (last > first)
      text += "-" + std::to_string(last);
  }
  return text;
}

// Borrows both lists by pointer, so they must outlive the check that reads them.
struct RangeLists {
  int firstOrdinary;  ///< the first level number past the tutorials
  const std::vector<const Engine::Template*>* sections;
  const std::vector<const Engine::Template*>* ends;
};

/// With level ranges set, every ordinary level number (from the first after the tutorials)
/// needs a section that may open it, a second section and an end section.
void CheckLevelRanges(const RangeLists& lists, const Engine::Validation& v) {
  std::vector<Section::TemplateInfo> sections = RangeInfos(*lists.sections);
  std::vector<Section::TemplateInfo> ends = RangeInfos(*lists.ends);
  // Empty lists are reported by the caller. With no range in either list each level number draws
  // from the same entries, and `CheckOpeningSection` covers that case.
  if (sections.empty() || ends.empty() || (!HasRange(sections) && !HasRange(ends))) return;
  std::vector<std::pair<int, int>> noOpener, noSecond, noEnd;
  for (auto group : RangeGroups(lists.firstOrdinary, {&sections, &ends})) {
    // Testing the first number is enough, since the same entries are allowed throughout a group.
    int level = group.first, drawable = 0, openers = 0, endsDrawable = 0;
    for (const Section::TemplateInfo& i : sections)
      if (i.AllowsLevel(level)) ++drawable, openers += i.canBeFirst;
    for (const Section::TemplateInfo& i : ends) endsDrawable += i.AllowsLevel(level);
    // A one-entry list repeats its section, as the draw does.
    if (sections.size() > 1 && openers == 0) noOpener.push_back(group);
    // Asks for an opener first, so a level number without one is reported once and not under both
    // errors. With an unlimited opener and one other section ending at level 9, the numbers from
    // 10 up land here.
    if (sections.size() > 1 && openers > 0 && drawable < 2) noSecond.push_back(group);
    // A lone section does not need canBeFirst, but its range still has to cover the level.
    if (sections.size() == 1 && drawable == 0) noOpener.push_back(group);
    if (endsDrawable == 0) noEnd.push_back(group);
  }
  if (!noOpener.empty())
    v.Error("sectionsTemplates", "no section with canBeFirst may open level numbers " +
                                     DescribeGroups(noOpener) + " (see their minLevel, maxLevel)");
  if (!noSecond.empty())
    v.Error("sectionsTemplates", "level numbers " + DescribeGroups(noSecond) +
                                     " have no second section to draw (see minLevel, maxLevel)");
  if (!noEnd.empty())
    v.Error("endSectionsTemplates", "no end section may close level numbers " +
                                        DescribeGroups(noEnd) + " (see their minLevel, maxLevel)");
}

}  // namespace

Engine::VirtualCamera* LevelFrame::InGameCamera() const {
  return inGameCamera.Get();
}

PlayerController* LevelFrame::Player() const {
  return playerController.Get();
}

bool LevelFrame::LevelActive() const {
  return GameManager::CurrentStateEquals(static_cast<int>(ReservedStatesIndexes::InGame));
}

void LevelFrame::StartLevel() {
  // Taken now because `firstStart` is cleared below, while the placing at the end needs the value
  // this start began with.
  bool chained = !firstStart;
  // Has to come before the time settings: it kills the running sequence, whose slow-motion tweens
  // would otherwise go on writing over the values restored next.
  GoToCamera(0, 1.5f, 0);
  GetWorld().Time().SetTimeScale(1);
  // A boss win lands inside the slow motion: a short step left behind would run every
  // per-step constant of the next levels faster in real time.
  if (stepLengthBeforeSlowMotion > 0) {
    GetWorld().Time().SetFixedDeltaTime(stepLengthBeforeSlowMotion);
    stepLengthBeforeSlowMotion = 0;
  }
  if (firstStart) {
    // The wipe must precede the loading, as the new level is made under the same holder and would
    // be destroyed with the rest.
    if (Engine::Transform* holder = levelsHolder.Get()) {
      // Walks a local list, so whatever `Destroy` does to the holder's own children cannot disturb
      // the loop.
      std::vector<Engine::Transform*> children = holder->Children();
      for (Engine::Transform* child : children) GetWorld().Destroy(child->GetGameObject());
    }
    LoadAndStartNewLevel();
    if (Level* level = currentLevel.Get()) level->Activate(true);
    // Cleared only after the loading, which reads it for the position, the build and the
    // activation.
    firstStart = false;
  } else {
    LoadAndStartNewLevel();
  }
  if (PlayerController* player = playerController.Get()) player->ReInit();
  // Comes after `ReInit` because it starts from the player's position and must see the one the
  // reset leaves.
  StandPlayerAtStart(chained);
}

// Only marks the loss. The levels stay in the scene until the next `StartLevel` wipes them.
void LevelFrame::OnLevelLost() {
  firstStart = true;
}

void LevelFrame::OnLevelEnded() {
  ResetPowerUps();
}

void LevelFrame::TriggerLevelPass() {
  RequestState(ReservedStatesIndexes::Win);
}

void LevelFrame::OnPlayerDie() {
  // Health and a fall can both report the same death; once the state is Lose, a later report does
  // nothing.
  if (GameManager::CurrentStateEquals(static_cast<int>(ReservedStatesIndexes::Lose))) return;
  RequestState(ReservedStatesIndexes::Lose);
}

void LevelFrame::OnEnemyDie(Engine::Vec3 atPosition, const Engine::Template* rewardCollectable) {
  if (rewardCollectable) {
    // The level becomes the reward's parent; with no level the reward is spawned without one.
    Level* level = currentLevel.Get();
    Engine::GameObject* reward = GetWorld().Get<Engine::ObjectPool>().Spawn(
        *rewardCollectable, atPosition, Engine::kIdentity, level ? &level->GetTransform() : nullptr,
        true);
    if (Collectable* collectable = reward ? reward->GetComponent<Collectable>() : nullptr) {
      // A pooled object may have been used before, so it is reset before it unfolds.
      collectable->ReInit();
      collectable->Unfold();
    }
  }
  // Outside the reward branch, so an enemy that drops nothing still counts as a kill.
  if (Level* level = currentLevel.Get()) level->OnEnemyKilled();
}

void LevelFrame::OnBossStartHit() {
  GoToCamera(1, 1.5f, 2);
}

void LevelFrame::HideTutorial() {
  if (auto* tutorial = tutorialBehaviour.Get()) tutorial->Hide();
}

void LevelFrame::ActivatePowerUp(PowerUps powerUp) {
  switch (powerUp) {
    case PowerUps::Speedup:
      WriteTimer(powerupSpeedUpTimeLeft, kPowerUpSeconds);
      break;
    case PowerUps::Tornado:
      WriteTimer(powerupTornadoTimeLeft, kPowerUpSeconds);
      break;
    default:
      break;
  }
}

Level* LevelFrame::CurrentLevel() const {
  return currentLevel.Get();
}

Level* LevelFrame::PreviousLevel() const {
  return previousLevel.Get();
}

void LevelFrame::Awake() {
  // The timers live outside this object and may hold time from earlier, so they are cleared before
  // the first countdown.
  ResetPowerUps();
  LevelPort::Register(GetWorld(), port, *this);
}

void LevelFrame::Update() {
  PowerUpsUpdate();
}

void LevelFrame::GoToCamera(int index, float duration, float slowMoDuration) {
  camerasSeq.Kill();
  camerasSeq = Engine::MakeSequence(*this);
  if (Engine::CameraMixer* mixer = mixingCamera.Get()) {
    // The mixer is the tweens' target: they die with it, so the raw pointer never dangles.
    for (int camera = 0; camera < 2; ++camera) {
      // The two targets add up to 1: index 1 sends camera 0 to 0 and camera 1 to 1, index 0 the
      // reverse. Other values make no blend, as 2 would give -1 and 2.
      float to = camera == 0 ? 1.0f - static_cast<float>(index) : static_cast<float>(index);
      camerasSeq.Insert(
          0, Engine::TweenFloat(
                 *this, [mixer, camera] { return mixer->GetWeight(camera); },
                 [mixer, camera](float w) { mixer->SetWeight(camera, w); }, to, duration, mixer));
    }
  }
  // Without a slow motion the time values stay where the killed sequence left them; a caller that
  // needs normal time sets it itself, as `StartLevel` does.
  if (slowMoDuration <= 0) return;
  // A quarter goes to slowing down, half to holding and a quarter to speeding up. For 2 s that is
  // down over 0 to 0.5, slow until 1.5 and back to normal at 2.
  float q = slowMoDuration * 0.25f;
  Engine::Time* time = &GetWorld().Time();
  // Saved only if nothing is saved yet. A second boss hit inside a slow motion would otherwise
  // take the shortened step, such as 0.006, for the normal one.
  if (stepLengthBeforeSlowMotion <= 0) stepLengthBeforeSlowMotion = time->fixedDeltaTime();
  // The getter and setter run after this method has returned, so they hold the time pointer by
  // value and refer to no local.
  auto timeScale = [this, time](float to, float over) {
    return Engine::TweenFloat(
        *this, [time] { return time->timeScale(); }, [time](float s) { time->SetTimeScale(s); }, to,
        over);
  };
  auto stepLength = [this, time](float to, float over) {
    return Engine::TweenFloat(
        *this, [time] { return time->fixedDeltaTime(); },
        [time](float s) { time->SetFixedDeltaTime(s); }, to, over);
  };
  // Scale and step shrink together: 0.3 / 0.006 and 1 / 0.02 both give 50 physics steps per real
  // second, so slow motion keeps the physics rate. Changing one of these numbers means changing
  // its partner.
  camerasSeq.Insert(0, timeScale(0.3f, q));
  camerasSeq.Insert(0, stepLength(0.006f, q));
  camerasSeq.Insert(0.75f * slowMoDuration, timeScale(1, q));
  // Ends at 0.02 whatever the step was before; the saved length is put back by `StartLevel`.
  camerasSeq.Insert(0.75f * slowMoDuration, stepLength(0.02f, q));
}

void LevelFrame::LoadAndStartNewLevel() {
  // Must run before the next line, which overwrites the reference: the older level would otherwise
  // stay in the scene with nothing here pointing to it.
  RemovePreviousLevel();
  previousLevel = currentLevel;
  // Emptied so that an early return below does not leave one level in both fields.
  // `StandPlayerAtStart` then finds no level and leaves the player alone.
  currentLevel = nullptr;
  Level* before = previousLevel.Get();
  // After a loss the level before has just been wiped, so `firstStart` is asked first and its end
  // is not used.
  Engine::Vec3 position = firstStart || !before ? Engine::Vec3(0) : before->LevelEndPosition();
  if (!levelTemplate) {
    // The flag keeps the log to one error, however many starts follow.
    if (!reportedNoLevelTemplate)
      GetWorld().Log().Error("LevelFrame: levelTemplate is not set: no level can be built");
    reportedNoLevelTemplate = true;
    return;
  }
  Engine::GameObject& made =
      Engine::Instantiate(*levelTemplate, position, Engine::kIdentity, levelsHolder.Get());
  Level* level = made.GetComponent<Level>();
  // Set before the build, so `CurrentLevel()` already gives the new level while its sections are
  // being made.
  currentLevel = level;
  if (!level) {
    GetWorld().Log().Error("LevelFrame: levelTemplate has no Level on its root");
    return;
  }
  int n = CurrentLevelNumber();
  // Level numbers count from 0: with three tutorial templates, 0 to 2 are tutorials and 3 is the
  // first ordinary level. The content check uses the same border.
  if (n < static_cast<int>(tutorialSectionsTemplates.size()))
    level->BuildTutorial(firstStart, n);
  else
    level->Build(firstStart, n);
  level->Activate(firstStart);
  // Published after the build, when the level has its enemies to count.
  if (GameManager* manager = GameManager::MyInstance())
    if (auto* context = manager->Context()) context->SetValue(kStepsInLevel, level->EnemiesCount());
}

void LevelFrame::StandPlayerAtStart(bool chained) {
  PlayerController* player = playerController.Get();
  Level* level = currentLevel.Get();
  ::PlayerMove* move = player ? player->PlayerMove() : nullptr;
  if (!move || !level) return;
  std::vector<Section*> sections = level->GetGameObject().GetComponentsInChildren<Section>();
  // A section's track runs along its own forward axis.
  Engine::Vec3 along =
      sections.empty() ? Engine::kForward : sections.front()->GetTransform().Forward();
  Engine::Vec3 at = player->GetTransform().Position();
  Level* before = previousLevel.Get();
  // A first start, or a player not on the last section, keeps the player's own position and only
  // turns it, with a glide time of 0.
  if (!chained || !before || !StandsInLastSection(*before, at)) return move->StandAt(at, along, 0);
  // The level is still sliding in: its start is where the level before ends.
  Engine::Vec3 to = before->LevelEndPosition() - kStartBackDistance * along;
  // Keeps the player's height, so the glide is level. With the end at z = 100 and `along` (0, 0,
  // 1), the target is z = 98.
  to.y = at.y;
  move->StandAt(to, along, kGlideToStartSeconds);
}

bool LevelFrame::StandsInLastSection(const Level& level, Engine::Vec3 at) {
  std::vector<Section*> sections = level.GetGameObject().GetComponentsInChildren<Section>();
  // Without sections or an end pivot there is no track to measure, and the answer is no.
  const Engine::Transform* end = sections.empty() ? nullptr : sections.back()->EndPivot();
  if (!end) return false;
  Engine::Vec3 start = sections.back()->GetTransform().Position();
  Engine::Vec3 length = end->Position() - start;
  // Projects the player onto the line from the section's start to its end, 0 to 1 being inside. On
  // a track from z = 0 to 20, z = 15 gives 300 / 400 = 0.75 and z = 22 gives 1.1, which is
  // outside; a sideways offset changes nothing. The lower bound avoids dividing by zero when both
  // points coincide.
  float t = glm::dot(at - start, length) / std::max(glm::dot(length, length), 1e-4f);
  return t >= 0 && t <= 1 && std::abs(at.y - start.y) < kOnTrackHeight;
}

void LevelFrame::RemovePreviousLevel() {
  if (Level* level = previousLevel.Get()) GetWorld().Destroy(level->GetGameObject());
  previousLevel = nullptr;
}

void LevelFrame::ResetPowerUps() {
  WriteTimer(powerupTornadoTimeLeft, 0);
  WriteTimer(powerupSpeedUpTimeLeft, 0);
}

void LevelFrame::PowerUpsUpdate() {
  // As this time is scaled, slow motion stretches a power-up: at scale 0.3, its 5 s last about
  // 16.7 real seconds.
  float dt = GetWorld().Time().deltaTime();
  CountDown(powerupTornadoTimeLeft, dt);
  CountDown(powerupSpeedUpTimeLeft, dt);
}

void LevelFrame::RegisterType() {
  using F = LevelFrame;
  // The tuning is one struct in C++ and flat fields in content.
  auto Tune = []<class M>(M LevelTuning::*member) {
    // Makes a content setter from a pointer to a tuning member. It captures just that pointer, so
    // it can outlive this method.
    return std::function<void(F&, M)>([member](F& f, M value) { f.tuning.*member = value; });
  };
  // Hands out the singleton frame's port and ignores the world it is asked for.
  LevelPort::SetFallback([](Engine::World&) -> LevelPort& { return Instance().Port(); });
  // The quoted names are what content refers to: renaming one still compiles but breaks the
  // content that uses it. Each `Range` belongs to the field right before it.
  Engine::Register<LevelFrame>::Component()
      .Base<Engine::Behaviour>()
      .Field<float>("initialSphereRadius", Tune(&LevelTuning::InitialSphereRadius))
      .Range(Engine::Ranges::kSize)
      .Field<float>("directionalForce", Tune(&LevelTuning::DirectionalForce))
      .Range(Engine::Ranges::kForce)
      .Field<float>("explosionForce", Tune(&LevelTuning::ExplosionForce))
      .Range(Engine::Ranges::kForce)
      .Field<float>("explosionRadius", Tune(&LevelTuning::ExplosionRadius))
      .Range(Engine::Ranges::kSize)
      .Field<float>("upwardsForce", Tune(&LevelTuning::UpwardsForce))
      .Range(Engine::Ranges::kForce)
      .Field<float>("secondaryMultiplier", Tune(&LevelTuning::SecondaryMultiplier))
      .Range(Engine::Ranges::kFactor)
      .Field<float>("furnitureForceMultiplier", Tune(&LevelTuning::FurnitureForceMultiplier))
      .Range(Engine::Ranges::kFactor)
      .TK_FIELD(&F::playerController)
      .TK_FIELD(&F::mixingCamera)
      .TK_FIELD(&F::inGameCamera)
      .TK_FIELD(&F::tutorialBehaviour)
      .TK_FIELD(&F::levelsHolder)
      .TK_FIELD(&F::levelTemplate)
      .TK_FIELD(&F::tutorialSectionsTemplates)
      .TK_FIELD(&F::sectionsTemplates)
      .TK_FIELD(&F::endSectionsTemplates)
      .Field<Engine::LayerMask>("destroyedLayers", Tune(&LevelTuning::DestroyedLayers))
      .Field<Engine::LayerMask>("playerLayer", Tune(&LevelTuning::PlayerLayer))
      .Field<Engine::LayerMask>("playerTriggerLayer", Tune(&LevelTuning::PlayerTriggerLayer))
      .Field<Engine::LayerMask>("enemiesLayer", Tune(&LevelTuning::EnemiesLayer))
      .Field<Engine::LayerMask>("environmentLayer", Tune(&LevelTuning::EnvironmentLayer))
      .TK_FIELD(&F::powerupTornadoTimeLeft)
      .TK_FIELD(&F::powerupSpeedUpTimeLeft)
      .Method("StartLevel", &F::StartLevel)
      .Method("OnLevelLost", &F::OnLevelLost)
      .Method("OnLevelEnded", &F::OnLevelEnded)
      .Method("TriggerLevelPass", &F::TriggerLevelPass)
      .Method("OnPlayerDie", &F::OnPlayerDie)
      .Method("OnBossStartHit", &F::OnBossStartHit)
      .Method("HideTutorial", &F::HideTutorial)
      .Method("ActivatePowerUp", &F::ActivatePowerUp)
      .Validate([](const LevelFrame& f, const Engine::Validation& v) {
        if (f.sectionsTemplates.empty())
          v.Error("sectionsTemplates", "is empty: an ordinary level needs a section to draw");
        if (f.endSectionsTemplates.empty())
          v.Error("endSectionsTemplates", "is empty: an ordinary level needs an end section");
        // This list may be empty, in which case level 0 is already an ordinary level.
        CheckSectionList(f.tutorialSectionsTemplates, "tutorialSectionsTemplates", false, v);
        CheckSectionList(f.sectionsTemplates, "sectionsTemplates", false, v);
        CheckSectionList(f.endSectionsTemplates, "endSectionsTemplates", true, v);
        CheckOpeningSection(f.sectionsTemplates, v);
        // The number of tutorials is also the first ordinary level number, since counting starts
        // at 0.
        CheckLevelRanges({static_cast<int>(f.tutorialSectionsTemplates.size()),
                          &f.sectionsTemplates, &f.endSectionsTemplates},
                         v);
        if (!f.levelTemplate) v.Error("levelTemplate", "is not set");
        CheckLevelTemplate(f.levelTemplate, v);
        CheckSingleLayer(f.tuning.PlayerLayer, "playerLayer", v);
        // Without a holder a first start has nothing to wipe, and levels are made without a
        // parent.
        if (!f.levelsHolder.Get()) v.Error("levelsHolder", "is not set");
        if (!f.playerController.Get()) v.Error("playerController", "is not set");
        // Reported here because the timer helpers skip a missing timer silently while the game
        // runs.
        if (!f.powerupTornadoTimeLeft) v.Error("powerupTornadoTimeLeft", "is not set");
        if (!f.powerupSpeedUpTimeLeft) v.Error("powerupSpeedUpTimeLeft", "is not set");
      });
}
