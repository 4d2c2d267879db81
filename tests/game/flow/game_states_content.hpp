#pragma once
#include <string>

#include "engine/core/world.hpp"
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

}  // namespace FlowTest
