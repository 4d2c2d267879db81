/*
 * Drives the player's health and height frame by frame, then reads back heart colours, the flash's
 * alpha and the number of playing voices. SetUp joins player, HUD and sound manager in one
 * creation batch, then resets health to three and runs a frame, so a test starts from a settled
 * display. Each clip lasts a second, so within a test's few frames the voice counts add up instead
 * of showing just the latest sound.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_service.hpp"
#include "game/level/level_stand_in.hpp"
#include "game/presentation/health_display.hpp"
#include "game/sound/sound_manager.hpp"
#include "support/world_fixture.hpp"

namespace {

/// The hearts, the edge flash and the sounds of a hit or a fall, with a stand-in level.
class HealthDisplayTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    LevelStandIn::InstallIn(W());
    // Objects made inside the batch wake at EndBatch, so the display wakes with its health, flash
    // and hearts already set.
    W().BeginBatch();
    Engine::GameObject& sound = W().CreateObject("Sound");
    SoundManager& manager = sound.AddComponent<SoundManager>();
    manager.hitSound = {Clip("hit"), 1};
    manager.fallSound = {Clip("fall"), 1};
    player = &W().CreateObject("Player");
    health = &player->AddComponent<PlayerHealth>();
    Engine::GameObject& hud = W().CreateObject("Hud");
    flash = &hud.AddComponent<Engine::CanvasGroup>();
    flash->alpha = 0;
    display = &hud.AddComponent<HealthDisplay>();
    display->health = health;
    display->edgeFlash = flash;
    for (int i = 0; i < 3; ++i)
      display->hearts.push_back(
          &W().CreateObject("Heart", &hud.GetTransform()).AddComponent<Engine::Text>());
    W().EndBatch();
    health->ReInit(3);
    Frame();
  }
  Engine::AudioClip* Clip(const std::string& name) {
    Engine::PcmData pcm;
    pcm.frequency = 8000;
    pcm.samples.assign(8000, 1000);  // a second: still playing when counted
    auto owned = Engine::AudioClip::FromPcm(std::move(pcm));
    owned->SetName(name);
    return static_cast<Engine::AudioClip*>(&W().Assets().Add(std::move(owned)));
  }
  int Playing() { return W().Get<Engine::AudioService>().PlayingCount(); }
  int FullHearts() {
    int full = 0;
    // The comparison adds 0 or 1, so a heart in any colour other than exactly fullColor counts as
    // empty.
    for (const auto& heart : display->hearts) full += heart->color == display->fullColor;
    return full;
  }
  Engine::GameObject* player = nullptr;
  PlayerHealth* health = nullptr;
  Engine::CanvasGroup* flash = nullptr;
  HealthDisplay* display = nullptr;
};

TEST_F(HealthDisplayTest, EveryHitEmptiesAHeartFlashesTheEdgesAndIsHeard) {
  EXPECT_EQ(FullHearts(), 3);
  EXPECT_EQ(Playing(), 0) << "a level start is no hit";
  for (int hit = 1; hit <= 3; ++hit) {
    health->OnHit();
    Frame();
    EXPECT_EQ(display->Shown(), 3 - hit);
    EXPECT_EQ(FullHearts(), 3 - hit);
    EXPECT_GT(flash->alpha, 0.9f) << "hit " << hit;
    EXPECT_EQ(Playing(), hit) << "the first hit is heard too";
  }
  RunFor(0.5);
  EXPECT_EQ(flash->alpha, 0);
  health->ReInit(3);
  Frame();
  EXPECT_EQ(FullHearts(), 3) << "a new level fills the hearts";
}

TEST_F(HealthDisplayTest, FallingOffIsHeardOncePerFall) {
  // The expected counts are cumulative: -1 is still silent, -3 starts the first fall, -10 and -20
  // belong to that same fall, 0.1 ends it, and -5 is a second one.
  const float heights[] = {0, -1, -3, -10, -20, 0.1f, -5};
  const int heard[] = {0, 0, 1, 1, 1, 1, 2};
  for (size_t i = 0; i < std::size(heights); ++i) {
    player->GetTransform().SetPosition({0, heights[i], 0});
    Frame();
    EXPECT_EQ(Playing(), heard[i]) << "at height " << heights[i];
  }
}

}  // namespace
