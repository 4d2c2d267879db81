/*
 * Tests the player's health and the two timed power-ups. Hits lower the health and drive a pulse
 * on the material's "Hit" value; the last one sets off the death animation and reports the loss to
 * the level. The power-ups are driven through float channels holding the time left, and each
 * change of a channel is passed to its power-up by a callback. Tests therefore set a channel or
 * count it down and look at what the power-up, the animator, the effects and the scan do.
 */
#include <gtest/gtest.h>

#include "framework/data_bank/basic_types/data_types.hpp"
#include "player_fixture.hpp"

namespace PlayerTests {
namespace {

using Orvessa::Internal::DataBank::BasicTypes::FloatData;

class HealthTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Build();
    // Sets the health to a known 3, so the tests do not depend on the value the setup brings.
    health->ReInit(3);
  }
  float Hit() { return mesh->GetMaterial().GetFloat("Hit"); }
};

TEST_F(HealthTest, ThreeHitsDieOnceAndEndTheLevel) {
  health->OnHit();
  health->OnHit();
  EXPECT_EQ(health->Health(), 1);
  EXPECT_FALSE(animator->GetBool("Die"));
  EXPECT_EQ(level->playerDied, 0);
  health->OnHit();
  EXPECT_EQ(health->Health(), 0);
  EXPECT_TRUE(animator->GetBool("Die"));
  EXPECT_EQ(level->playerDied, 1);
  // Clearing the trigger by hand makes a second death visible: if the next hit set it again, the
  // check below would find it.
  animator->ResetTrigger("Die");
  health->OnHit();  // the loss is under way
  EXPECT_FALSE(animator->GetBool("Die"));
  EXPECT_EQ(level->playerDied, 1);
}

TEST_F(HealthTest, HitsOutsideThePlayedLevelAreIgnored) {
  level->active = false;
  // Five hits are more than the three the player has, so a single check covers both lost health
  // and a death.
  for (int i = 0; i < 5; ++i) health->OnHit();
  EXPECT_EQ(health->Health(), 3);
  EXPECT_FALSE(health->MaterialSeq().IsActive());
  EXPECT_EQ(level->playerDied, 0);
  RunFor(0.3);
  EXPECT_EQ(Hit(), 0);
}

TEST_F(HealthTest, AHitPulsesTwiceInFourTenthsOfASecondEach) {
  health->OnHit();
  struct Sample {
    double at;
    float hit;
  };
  double start = W().Time().timeAsDouble();
  for (const Sample& s :
       {Sample{0.2, 1}, Sample{0.4, 0}, Sample{0.6, 1}, Sample{0.8, 0}, Sample{1.2, 0}}) {
    // Runs only the time still missing, counted from the first hit, so frame rounding does not add
    // up over the samples. One pulse rises for 0.2 s and falls for 0.2 s, which puts the peaks at
    // 0.2 and 0.6 and the lows at 0.4 and 0.8.
    RunFor(start + s.at - W().Time().timeAsDouble());
    EXPECT_NEAR(Hit(), s.hit, 0.15f) << "at " << s.at;
  }
  EXPECT_FALSE(health->MaterialSeq().IsActive());
}

TEST_F(HealthTest, ASecondHitRestartsThePulseFromTheValueReached) {
  health->OnHit();
  RunFor(0.1);
  float reached = Hit();
  EXPECT_GT(reached, 0.2f);
  health->OnHit();
  Frame();
  // A restart from zero would drop below the value reached and show as a jump in the flash.
  EXPECT_GE(Hit(), reached - 0.05f);
  EXPECT_TRUE(health->MaterialSeq().IsActive());
}

TEST_F(HealthTest, TheDeathPulseLoopsUntilTheNextLevel) {
  health->ReInit(1);
  health->OnHit();
  // The extremes start at the opposite ends, so they must come from values seen while the pulse
  // runs. The death pulse peaks at 0.7, below the 1 of an ordinary hit.
  float low = 1, high = 0;
  for (int i = 0; i < 300; ++i) {
    Frame();
    low = std::min(low, Hit());
    high = std::max(high, Hit());
  }
  EXPECT_TRUE(health->MaterialSeq().IsActive());
  EXPECT_NEAR(high, 0.7f, 0.05f);
  EXPECT_NEAR(low, 0, 0.05f);
  // Resetting the controller must reach the health too: it stops the endless pulse, clears the
  // material and restores the 3 hits.
  controller->ReInit();
  EXPECT_FALSE(health->MaterialSeq().IsActive());
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(health->Health(), 3);
}

class PowerUpTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Build();
    speedTime = &W().Assets().CreateEnabled<FloatData>("powerups/speed");
    tornadoTime = &W().Assets().CreateEnabled<FloatData>("powerups/tornado");
    // As the scene binds them.
    speedTime->AddOnValueChange(FloatData::Callback::Bind(static_cast<PlayerPowerUp*>(speedup),
                                                          &PlayerPowerUp::OnTimeLeftChanged));
    tornadoTime->AddOnValueChange(FloatData::Callback::Bind(static_cast<PlayerPowerUp*>(tornado),
                                                            &PlayerPowerUp::OnTimeLeftChanged));
  }
  // Counts starts from the log, because IsActive is true both after a refill and after a second
  // start.
  int Starts() { return W().Log().Count("activate ass"); }
  // The level frame's countdown: the frame time off each frame while positive.
  void CountDown(FloatData& channel, double seconds) {
    double end = W().Time().timeAsDouble() + seconds;
    while (W().Time().timeAsDouble() < end - 1e-9) {
      Frame();
      // The last subtraction may go past zero, for example from 0.01 to -0.01 with a frame of 0.02
      // s. The value then stays there, so a power-up must treat anything from zero down as the
      // end.
      if (channel.Value() > 0) channel.SetValue(channel.Value() - W().Time().deltaTime());
    }
  }
  FloatData* speedTime = nullptr;
  FloatData* tornadoTime = nullptr;
};

TEST_F(PowerUpTest, TheSpeedUpFollowsItsChannel) {
  EXPECT_FALSE(speedup->IsActive());
  speedTime->SetValue(5);
  EXPECT_TRUE(speedup->IsActive());
  EXPECT_EQ(Starts(), 1);
  CountDown(*speedTime, 2);
  speedTime->SetValue(5);  // a refill while active only lengthens it
  EXPECT_EQ(Starts(), 1);
  // The refill sets the time to 5 rather than adding to what was left, so about 0.1 s remains
  // after 4.9 s and the power-up is still active.
  CountDown(*speedTime, 4.9);
  EXPECT_TRUE(speedup->IsActive());
  CountDown(*speedTime, 0.5);  // through 0 to a little below
  EXPECT_LE(speedTime->Value(), 0);
  EXPECT_FALSE(speedup->IsActive());
  speedTime->SetValue(-0.5f);
  EXPECT_FALSE(speedup->IsActive());
  speedTime->SetValue(5);
  EXPECT_EQ(Starts(), 2);
  speedTime->SetValue(0);  // the end of the level empties it
  EXPECT_FALSE(speedup->IsActive());
  EXPECT_FALSE(move->IsSpeedPowerUpActive());
}

TEST_F(PowerUpTest, TheTornadoClearsTheTargetSpinsUpItsVisualsAndItsVolume) {
  EXPECT_FALSE(tornadoFx->ActiveSelf());
  EXPECT_EQ(tornadoFx->GetTransform().LocalScale(), Vec3(0));
  EXPECT_FALSE(tornadoTrigger->Enabled());
  controller->HasTarget = true;
  tornadoTime->SetValue(5);
  EXPECT_TRUE(tornado->IsActive());
  EXPECT_FALSE(controller->HasTarget);
  EXPECT_TRUE(animator->GetBool(PlayerPowerupTornado::PowerUpTornado));
  EXPECT_TRUE(tornadoFx->ActiveSelf());
  EXPECT_TRUE(tornadoTrigger->Enabled());
  RunFor(0.25);
  // Halfway through the growth the scale lies between its ends, which shows that it is animated
  // and not set at once.
  float half = tornadoFx->GetTransform().LocalScale().x;
  EXPECT_GT(half, 0.1f);
  EXPECT_LT(half, 1);
  RunFor(0.3);
  EXPECT_EQ(tornadoFx->GetTransform().LocalScale(), Vec3(1));
  // While it runs, the scan is not run and the target stays cleared.
  reports.clear();
  Step(5);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(controller->HasTarget);

  tornadoTime->SetValue(0);
  EXPECT_FALSE(tornado->IsActive());
  EXPECT_FALSE(tornadoTrigger->Enabled());
  EXPECT_FALSE(animator->GetBool(PlayerPowerupTornado::PowerUpTornado));
  // The volume and the animator flag go off at once, but the effect stays shown until it has
  // shrunk to zero.
  EXPECT_TRUE(tornadoFx->ActiveSelf());  // shrinking
  RunFor(0.55);
  EXPECT_EQ(tornadoFx->GetTransform().LocalScale(), Vec3(0));
  EXPECT_FALSE(tornadoFx->ActiveSelf());

  // Ready to grow again; a new start during a shrink is not hidden by it.
  tornadoTime->SetValue(5);
  // The start, the end after 0.2 s and the new start 0.1 s later overlap. If the interrupted
  // shrink still hid the object when its time came, the effect would be off at the last check.
  RunFor(0.2);
  tornadoTime->SetValue(0);
  RunFor(0.1);
  tornadoTime->SetValue(5);
  RunFor(0.6);
  EXPECT_TRUE(tornadoFx->ActiveSelf());
  EXPECT_EQ(tornadoFx->GetTransform().LocalScale(), Vec3(1));
}

}  // namespace
}  // namespace PlayerTests
