/*
 * Checks a burst of one flash ball and four shards that hangs under a moving runner. Kick places
 * the holder and switches it on, and the tests then step time and compare size, alpha, distance
 * and visibility. Distances are measured from the member `hit`, so it must hold the kicked
 * position before Spread or a position check is used.
 */
#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "game/presentation/impact_burst.hpp"
#include "support/world_fixture.hpp"

namespace {

class ImpactBurstTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    W().BeginBatch();
    runner = &W().CreateObject("Runner");
    Engine::GameObject& holder = W().CreateObject("HitFx", &runner->GetTransform());
    // The holder starts switched off, so Kick decides when the first burst begins.
    holder.SetActive(false);
    burst = &holder.AddComponent<ImpactBurst>();
    burst->flash =
        &W().CreateObject("Flash", &holder.GetTransform()).AddComponent<Engine::MeshRenderer>();
    for (int i = 0; i < 4; ++i)
      burst->shards.push_back(
          &W().CreateObject("Shard", &holder.GetTransform()).AddComponent<Engine::MeshRenderer>());
    W().EndBatch();
  }
  /// As the runner does at each kick: moved to the hit, then switched on again.
  void Kick(Engine::Vec3 at) {
    Engine::GameObject& holder = burst->GetGameObject();
    // Switching off first makes the later SetActive(true) a real change even if the last burst
    // left the holder on. The move comes in between, so the burst is enabled at its final place.
    holder.SetActive(false);
    holder.GetTransform().SetPosition(at);
    holder.SetActive(true);
  }
  float Spread() {
    // Takes the farthest shard, so the upper bound on the result holds for each of them.
    float far = 0;
    for (const auto& shard : burst->shards)
      far = std::max(far, glm::length(shard->GetTransform().Position() - hit));
    return far;
  }
  Engine::GameObject* runner = nullptr;
  ImpactBurst* burst = nullptr;
  Engine::Vec3 hit{2, 1, 5};
};

TEST_F(ImpactBurstTest, ABallSwellsAndFadesWhileShardsFlyOutThenAllIsGone) {
  Kick(hit);
  Frame();
  Engine::MeshRenderer& ball = *burst->flash;
  EXPECT_TRUE(ball.Enabled());
  float firstSize = ball.GetTransform().LocalScale().x;
  float firstAlpha = ball.GetMaterial().GetColor().a;
  float firstSpread = Spread();
  RunFor(0.1);
  EXPECT_GT(ball.GetTransform().LocalScale().x, firstSize) << "it swells";
  EXPECT_LT(ball.GetMaterial().GetColor().a, firstAlpha) << "and fades";
  EXPECT_GT(Spread(), firstSpread) << "the shards fly out";
  EXPECT_LE(Spread(), burst->shardReach + 0.01f);
  RunFor(0.3);
  EXPECT_FALSE(ball.Enabled()) << "short: gone within a third of a second";
  for (const auto& shard : burst->shards) EXPECT_FALSE(shard->Enabled());
}

TEST_F(ImpactBurstTest, TheBurstStaysWhereTheKickLandedAndReplaysOnTheNextKick) {
  Kick(hit);
  RunFor(0.05);
  // The holder is the runner's child, so this move would drag the flash along unless the burst
  // held its world position.
  runner->GetTransform().SetPosition({0, 0, 3});  // the runner runs on
  RunFor(0.05);
  EXPECT_LT(glm::length(burst->flash->GetTransform().Position() - hit), 1e-4f);
  RunFor(0.5);
  // Changed before Kick because the distance check below measures from it.
  hit = {-1, 1, 9};
  Kick(hit);
  Frame();
  EXPECT_TRUE(burst->flash->Enabled()) << "each kick plays it again";
  // Some 0.6 s have passed since the first kick, so an age this small shows that the clock
  // restarted.
  EXPECT_LT(burst->Age(), 0.05f);
  EXPECT_LT(glm::length(burst->flash->GetTransform().Position() - hit), 1e-4f);
}

}  // namespace
