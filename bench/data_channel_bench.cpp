/*
 * Times reads and unchanged writes of a data channel against a string look-up in a map with as
 * many names, and separately a context write that notifies two listeners. LoadedChannel fills a
 * world with the channel and its neighbours. Setup stands before each timed loop, which leaves the
 * measured operation and its compiler barriers inside. The channel is created through the world's
 * assets, so a benchmark keeps that world alive while it holds the reference.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "engine/core/world.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"

namespace {

using Orvessa::Internal::DataBank::BasicTypes::FloatData;

// The joystick's axis channel is read and written every frame; these three run side by side so
// their ratio compares a channel with the plain map look-up it replaces.
constexpr const char* kChannelName = "JoystickHorizontal";

// The names a level's data bank holds: its channels and their change events (24), so the
// baseline map hashes and probes as the real registry would.
constexpr const char* kNeighbours[] = {"JoystickVertical",
                                       "JoystickPressed",
                                       "SpeedUpTimeLeft",
                                       "TornadoTimeLeft",
                                       "PlayerHealth",
                                       "PlayerCharging",
                                       "CoinsCollected",
                                       "EnemiesKilled",
                                       "LevelProgress",
                                       "BossHealth",
                                       "SectionIndex",
                                       "JoystickHorizontalChanged",
                                       "JoystickVerticalChanged",
                                       "JoystickPressedChanged",
                                       "SpeedUpTimeLeftChanged",
                                       "TornadoTimeLeftChanged",
                                       "PlayerHealthChanged",
                                       "PlayerChargingChanged",
                                       "CoinsCollectedChanged",
                                       "EnemiesKilledChanged",
                                       "LevelProgressChanged",
                                       "BossHealthChanged",
                                       "SectionIndexChanged"};

FloatData& LoadedChannel(Engine::World& world) {
  FloatData& channel = world.Assets().Create<FloatData>(kChannelName);
  // DataChannel_WriteUnchanged writes this same 0.5, so the two values must be changed together.
  channel.m_editorValue = 0.5f;
  channel.OnEnable();
  for (const char* other : kNeighbours) {
    FloatData& c = world.Assets().Create<FloatData>(other);
    c.OnEnable();
  }
  channel.AddOnValueChange(
      Engine::Delegate<float>::From([](float v) { benchmark::DoNotOptimize(v); }));
  return channel;
}

void DataChannel_BaselineMapFind(benchmark::State& state) {
  std::unordered_map<std::string, float> values{{kChannelName, 0.5f}};
  for (const char* other : kNeighbours) values.emplace(other, 0.0f);
  // Built once, so that the loop pays for the look-up but not for constructing the string.
  const std::string key = kChannelName;
  for (auto _ : state) {
    benchmark::DoNotOptimize(key);
    auto it = values.find(key);
    // No check for end is needed, because the map was created with this key in it.
    benchmark::DoNotOptimize(it->second);
  }
  // Shows 24, the channel and its 23 neighbours; emplace ignores a repeated name, so a duplicate
  // would give a smaller number.
  state.counters["keys"] = static_cast<double>(values.size());
}
BENCHMARK(DataChannel_BaselineMapFind)->Name("DataChannel/BaselineMapFind");

void DataChannel_Read(benchmark::State& state) {
  Engine::World world;
  FloatData& channel = LoadedChannel(world);
  for (auto _ : state) {
    // Exposing the address makes the compiler assume the channel may have changed, so it can't
    // load the value once before the loop.
    benchmark::DoNotOptimize(&channel);
    benchmark::DoNotOptimize(channel.Value());
  }
}
BENCHMARK(DataChannel_Read)->Name("DataChannel/Read");

void DataChannel_WriteUnchanged(benchmark::State& state) {
  Engine::World world;
  FloatData& channel = LoadedChannel(world);
  float value = 0.5f;
  for (auto _ : state) {
    // Hides from the compiler that value is still 0.5, so the call can't be simplified for a known
    // argument.
    benchmark::DoNotOptimize(value);
    channel.SetValue(value);
  }
}
BENCHMARK(DataChannel_WriteUnchanged)->Name("DataChannel/WriteUnchanged");

void Context_SetValueNotify(benchmark::State& state) {
  using namespace Orvessa::Internal::BaseTemplate;
  Engine::World world;
  auto& ids = world.Assets().Create<GameContextPropertiesCollection>("ids");
  for (const char* id : {"CurrentLevel", "StepsInLevel", "StepIndex", "Completion", "Stars"}) {
    auto p = std::make_unique<GameContextPropertyBase>();
    p->m_id = id;
    p->m_parsedValue = "0";
    ids.m_Properties.push_back(std::move(p));
  }
  GameContextBase context;
  // The result of GetProperty is used unchecked below, so the context must first be given the
  // collection that holds StepIndex.
  context.Initialize({&ids});
  int propertyCalls = 0, contextCalls = 0;
  // Both connections are declared after the context and the counters they capture by reference, so
  // they are destroyed before them.
  Engine::ScopedConnection onProperty =
      context.GetProperty("StepIndex")->OnPropertyChanged.Connect([&](GameContextProperty&) {
        ++propertyCalls;
      });
  Engine::ScopedConnection onContext =
      context.OnContextChanged.Connect([&](GameContextBase&) { ++contextCalls; });
  const std::string id = "StepIndex";
  int step = 0;
  // The values run from 1 to 7, then 0 and 1 again, so each write differs from the one before it,
  // and the first differs from the initial 0.
  for (auto _ : state) context.SetValue(id, ++step & 7);
  benchmark::DoNotOptimize(propertyCalls + contextCalls);
  if (propertyCalls != contextCalls) state.SkipWithError("a notification was lost");
}
BENCHMARK(Context_SetValueNotify)->Name("Context/SetValueNotify");

}  // namespace
