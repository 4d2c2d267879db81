#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"
#include "support/content_support.hpp"

namespace FlowTest {

/// The game's four reserved states, its context properties and the states manager, as the game
/// scene's content declares them; `stepsInLevel` is where the level's step count starts.
inline void LoadGameStates(Engine::World& world, Engine::LoadContext& ctx, int stepsInLevel) {
  using TestSupport::LoadAsset;
  for (const char* name : {"Menu", "InGame", "Win", "Lose"})
    LoadAsset(world, "ReservedGameState", std::string("states/") + name, name, "{}", ctx);
  LoadAsset(world, "GameContextPropertiesCollection", "ids", "ids",
            R"({"m_Properties": [
        {"m_id": "CurrentLevel", "m_type": "Int", "m_parsedValue": "0"},
        {"m_id": "StepsInLevel", "m_type": "Int", "m_parsedValue": ")" +
                std::to_string(stepsInLevel) + R"("},
        {"m_id": "StepIndex", "m_type": "Int", "m_parsedValue": "0"},
        {"m_id": "Completion", "m_type": "Float", "m_parsedValue": "0"},
        {"m_id": "Stars", "m_type": "Int", "m_parsedValue": "0"}]})",
            ctx);
  LoadAsset(world, "GameStatesManager", "states", "states", R"({
        "ReservedStates": ["states/Menu", "states/InGame", "states/Win", "states/Lose"],
        "PropertiesCollections": ["ids"]})",
            ctx);
}

/// The progression events reported so far, as (status, progression) pairs.
inline std::vector<std::pair<Engine::ProgressionStatus, std::string>> ProgressionEvents(
    Engine::World& world) {
  std::vector<std::pair<Engine::ProgressionStatus, std::string>> out;
  for (const auto& e : world.Get<Engine::Analytics>().Events())
    out.emplace_back(e.status, e.progression);
  return out;
}

/// The level stored in the settings folder `dir`, as the next run of the game opens it; -1
/// when none is stored.
inline int StoredLevel(Engine::World& world, const std::filesystem::path& dir) {
  Engine::SettingsStore fresh(world);
  fresh.SetDirectory(dir);
  return fresh.GetInt("CurrentLevel", -1);
}

}  // namespace FlowTest
