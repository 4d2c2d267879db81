/*
 * Keeps the player's level number and moves the game into play. `Start` launches a routine that
 * loads the number, publishes it in the context and then enters InGame. The three level handlers
 * report to analytics, and a win also advances the number. They all reach it through `Level()`,
 * which loads it on demand, so they work even before the routine has run.
 */
#include "game/flow/game_manager.hpp"

#include <limits>
#include <stdexcept>

#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/analytics.hpp"
#include "framework/utilities/type_name.hpp"

using Orvessa::Internal::BaseTemplate::GameManagerBase;
using Orvessa::Internal::BaseTemplate::GameState;
using Orvessa::Internal::BaseTemplate::ReservedStatesIndexes;
using Orvessa::Internal::Persistence::PlayerInt;

GameManager* GameManager::MyInstance() {
  GameManagerBase* instance = Instance();
  if (!instance) return nullptr;
  // Asked several times a frame. A handle names one object for ever, in every world, so the
  // class of the one checked last needs no second cast.
  static Engine::Handle checked;
  if (instance->GetHandle() == checked) return static_cast<GameManager*>(instance);
  auto* manager = dynamic_cast<GameManager*>(instance);
  if (!manager)
    throw std::logic_error("the game manager is a " +
                           Orvessa::Internal::Utilities::QualifiedTypeName(typeid(*instance)) +
                           ", not a GameManager");
  // Remembered only after the cast succeeded, so a manager of the wrong class throws on every
  // call.
  checked = instance->GetHandle();
  return manager;
}

bool GameManager::CurrentStateEquals(int stateId) {
  GameManager* manager = MyInstance();
  if (!manager) return false;
  GameState* state = nullptr;
  manager->GetState(stateId, state);
  // Compares the state objects themselves, not their indexes.
  return manager->CurrentGameState() == state;
}

void GameManager::Start() {
  StartRoutine(StartUp());
}

Engine::Routine GameManager::StartUp() {
  // Everything below waits for the next frame; until then `CurrentLevel()` is empty unless a
  // handler has already called `Level()`.
  co_await Engine::NextFrame{};
  currentLevel.emplace(kCurrentLevelKey, 0);
  // Published before the state change so that whatever runs on entering InGame finds the number in
  // the context.
  if (Context()) Context()->SetValue(kCurrentLevelKey, currentLevel->Value());
  SetGameState(ReservedStatesIndexes::InGame);
}

PlayerInt& GameManager::Level() {
  if (!currentLevel) currentLevel.emplace(kCurrentLevelKey, 0);
  return *currentLevel;
}

void GameManager::OnLevelStart() {
  GetWorld().Get<Engine::Analytics>().TrackProgressionEvent(Engine::ProgressionStatus::Start,
                                                            Level().ToString(), 0);
}

void GameManager::OnLevelWin() {
  PlayerInt& level = Level();
  // Reported before the number moves on, so analytics gets the level just completed.
  GetWorld().Get<Engine::Analytics>().TrackProgressionEvent(Engine::ProgressionStatus::Complete,
                                                            level.ToString(), 0);
  // Testing before adding keeps the result within `kMaxLevel`: 4 becomes 5, while 999,999,999
  // stays as it is.
  int next = level.Value() >= kMaxLevel ? kMaxLevel : level.Value() + 1;
  level.Set(next);
  if (Context()) Context()->SetValue(kCurrentLevelKey, next);
}

void GameManager::OnLevelFail() {
  GetWorld().Get<Engine::Analytics>().TrackProgressionEvent(Engine::ProgressionStatus::Fail,
                                                            Level().ToString(), 0);
}

void GameManager::RegisterType() {
  Engine::Register<GameManager>::Component()
      .Base<GameManagerBase>()
      .Method("OnLevelStart", &GameManager::OnLevelStart)
      .Method("OnLevelWin", &GameManager::OnLevelWin)
      .Method("OnLevelFail", &GameManager::OnLevelFail);
}
