#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/flow/level_frame.hpp"
#include "game/level/level_stand_in.hpp"
#include "game/player/player_health.hpp"
#include "game/sound/sound_manager.hpp"
#include "support/world_fixture.hpp"

namespace {

class LevelPortTest : public TestSupport::WorldTest {
 protected:
  // The object's name matters: a later test uses it to tell this frame from one made by the
  // look-up.
  LevelFrame& AddFrame() { return W().CreateObject("Frame").AddComponent<LevelFrame>(); }
};

TEST_F(LevelPortTest, TheLevelFrameAnswersForItsWorldAndAStandInOverIt) {
  LevelFrame& frame = AddFrame();
  EXPECT_EQ(&LevelPort::Of(W()), &frame.Port());
  EXPECT_EQ(&LevelPort::Of(W()).Tuning(), &frame.Tuning());
  LevelStandIn& standIn = LevelStandIn::InstallIn(W());
  EXPECT_EQ(&LevelPort::Of(W()), &standIn) << "a stand-in wins over the registered frame";
  AddFrame();
  EXPECT_EQ(&LevelPort::Of(W()), &standIn) << "and over a frame that wakes after it";
}

TEST_F(LevelPortTest, AWorldWithoutAFrameGetsTheSceneOneOrAMadeOne) {
  // The look-up has to come before the search, because it is what brings the frame into being in
  // an empty world.
  LevelPort& port = LevelPort::Of(W());
  LevelFrame* made = W().FindFirstActive<LevelFrame>();
  ASSERT_NE(made, nullptr) << "the level frame's shared instance, as before";
  EXPECT_EQ(&port, &made->Port());
  EXPECT_FALSE(port.LevelActive()) << "no game manager, so not in play";
  EXPECT_EQ(port.Player(), nullptr);
  EXPECT_EQ(port.PlayerRb(), nullptr);
  EXPECT_EQ(port.PlayerFacing(), Engine::Vec3(0));
}

TEST_F(LevelPortTest, ADestroyedFrameNoLongerAnswers) {
  W().Destroy(AddFrame().GetGameObject());
  Frame();
  LevelPort& port = LevelPort::Of(W());
  LevelFrame* made = W().FindFirstActive<LevelFrame>();
  ASSERT_NE(made, nullptr);
  // A different name shows that the port belongs to a newly made frame and not to the destroyed
  // one.
  EXPECT_NE(made->GetGameObject().Name(), "Frame");
  EXPECT_EQ(&port, &made->Port());
}

TEST_F(LevelPortTest, TheFramesHitReachesThePlayersHealthAboveTheStruckVolume) {
  LevelFrame& frame = AddFrame();
  LevelStandIn::InstallIn(W());  // the level in play, for the health's own check
  Engine::GameObject& player = W().CreateObject("Player");
  PlayerHealth& health = player.AddComponent<PlayerHealth>();
  health.ReInit(3);
  Engine::GameObject& volume = W().CreateObject("Trigger", &player.GetTransform());
  Engine::GameObject& stranger = W().CreateObject("Stranger");
  frame.Port().HitPlayer(stranger);
  EXPECT_EQ(health.Health(), 3) << "no health above it: nothing";
  frame.Port().HitPlayer(volume);
  EXPECT_EQ(health.Health(), 2);
}

TEST_F(LevelPortTest, EachSoundOfTheFramePlaysItsOwnListOfTheSoundManager) {
  LevelFrame& frame = AddFrame();
  SoundManager& manager = W().CreateObject("Sound").AddComponent<SoundManager>();
  Engine::PcmData pcm;
  pcm.frequency = 8000;
  pcm.samples.assign(8000, 1000);  // a second: still playing when counted
  auto owned = Engine::AudioClip::FromPcm(std::move(pcm));
  // The world's assets own the clip and this struct only points to it, so it can be copied into
  // one list after another.
  SoundClip clip{static_cast<Engine::AudioClip*>(&W().Assets().Add(std::move(owned))), 1};
  struct Case {
    GameSound sound;
    // Each case sets either the list or the single clip and leaves the other null, which the
    // checks below rely on.
    std::vector<SoundClip>* list;
    SoundClip* single;
  };
  for (Case c : {Case{GameSound::Kick, &manager.kickSounds, nullptr},
                 Case{GameSound::FarKick, &manager.farKickSounds, nullptr},
                 Case{GameSound::Impact, &manager.impactSounds, nullptr},
                 Case{GameSound::Explosion, &manager.explosionSounds, nullptr},
                 Case{GameSound::Crumble, &manager.crumbleSounds, nullptr},
                 Case{GameSound::Tornado, nullptr, &manager.tornadoSound},
                 Case{GameSound::CoinCollect, nullptr, &manager.coinSound}}) {
    SCOPED_TRACE(static_cast<int>(c.sound));
    // Taken anew for each case, because the sounds started by earlier cases are still playing.
    int before = W().Get<Engine::AudioService>().PlayingCount();
    frame.Port().PlaySound(c.sound);
    EXPECT_EQ(W().Get<Engine::AudioService>().PlayingCount(), before) << "its own list is empty";
    // Only this sound's own list is filled while the others stay empty, so a sound wired to the
    // wrong list would not raise the count.
    if (c.list) c.list->push_back(clip);
    if (c.single) *c.single = clip;
    frame.Port().PlaySound(c.sound);
    EXPECT_EQ(W().Get<Engine::AudioService>().PlayingCount(), before + 1);
    // Emptied again so that the next case starts with no clips anywhere.
    if (c.list) c.list->clear();
    if (c.single) *c.single = {};
  }
}

TEST_F(LevelPortTest, TheStandInCountsWhatItIsTold) {
  LevelStandIn& level = LevelStandIn::InstallIn(W());
  Engine::GameObject& struck = W().CreateObject("Struck");
  LevelPort& port = LevelPort::Of(W());
  port.HitPlayer(struck);
  port.PlayerDied();
  port.BossStartHit();
  port.PlaySound(GameSound::Tornado);
  EXPECT_EQ(level.playerHits, 1);
  EXPECT_EQ(level.playerDied, 1);
  EXPECT_EQ(level.bossStartHit, 1);
  EXPECT_EQ(level.journal,
            (std::vector<std::string>{"playerHit", "playerDied", "bossStartHit", "sound:Tornado"}));
  EXPECT_EQ(port.Tuning().EnemiesLayer, Engine::LayerMask::Of(Game::Layers::kEnemy));
}

}  // namespace
