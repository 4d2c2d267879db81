/*
 * Follows pick-ups from spawning to collection: a dropped reward waits until it may look for the
 * player, starts a flight when the player is near, and on arrival pays out and returns to the
 * pool. The fixture registers a coin and a power-up template whose build functions run when the
 * pool needs a new instance. Drop repeats the order spawn, ReInit, Unfold, and tests then call
 * AttractToPlayer to let the pick-up look. Because instances are reused, several tests check that
 * nothing from an earlier life remains. Results are read from the level's records, the log and the
 * objects' positions.
 */
#include <gmock/gmock.h>

#include "engine/camera/camera.hpp"
#include "engine/pool/pooled_object.hpp"
#include "game/collectables/camera_facing_billboard.hpp"
#include "game/collectables/collectable.hpp"
#include "game/collectables/collectable_coin.hpp"
#include "game/collectables/collectable_powerup.hpp"
#include "game/destruction/gameplay_fixture.hpp"

namespace GameplayTests {
namespace {

/// Pick-up templates as the level frame spawns them: "rewards/coin" and "rewards/speedup"
/// (with its effect and a turning icon that finds the main camera).
class CollectableTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // The build function captures the fixture and reads collectableJson when an instance is
    // created, not here, so a test can change the settings for later instances.
    coin = &Template("rewards/coin", [this](Engine::World& w, GameObject& root) {
      Read(root.AddComponent<Collectable>(), collectableJson);
      root.AddComponent<CollectableCoin>();
      (void)w;
    });
    speedup = &Template("rewards/speedup", [this](Engine::World& w, GameObject& root) {
      Read(root.AddComponent<Collectable>(), collectableJson);
      // Both children exist before CollectablePowerup is read, because its "Effect" reference is
      // looked up by name below the root passed along.
      GameObject& effect = w.CreateObject("Effect", &root.GetTransform());
      GameObject& icon = w.CreateObject("Icon", &root.GetTransform());
      Read(icon.AddComponent<CameraFacingBillboard>(), R"({"autoInit": true})");
      Read(root.AddComponent<CollectablePowerup>(), R"({"powerUp": 1, "collectEffect": "Effect"})",
           &root);
      (void)effect;
    });
    camera = &W().CreateObject("Camera").AddComponent<Engine::Camera>();
    // The camera is tilted and turned, so an icon that never rotated could not pass the facing
    // checks by chance.
    camera->GetTransform().SetRotation(Engine::Euler(30, 45, 0));
  }
  // Registers a function template under the path a reward would be spawned by; the assets take
  // ownership of it. The build function is captured by value because it is called on later spawns,
  // long after this parameter is gone.
  const Engine::Template& Template(const std::string& path,
                                   std::function<void(Engine::World&, GameObject&)> build) {
    return static_cast<const Engine::Template&>(
        W().Assets().Add(std::make_unique<Engine::FunctionTemplate>(
                             [build](Engine::World& w, Engine::Transform* parent) -> GameObject& {
                               GameObject& root = w.CreateObject("Pickup", parent);
                               build(w, root);
                               return root;
                             }),
                         path));
  }
  /// As the level frame drops a reward: spawn, `ReInit`, `Unfold`.
  Collectable& Drop(const Engine::Template& tmpl, Vec3 at) {
    GameObject* go = Pool().Spawn(tmpl, at, Engine::kIdentity);
    auto& c = *go->GetComponent<Collectable>();
    // ReInit comes before Unfold and also resets an instance that the pool hands out again, so the
    // state of its previous life is cleared before it is used.
    c.ReInit();
    c.Unfold();
    return c;
  }
  // Valid only for pick-ups spawned by the pool, since it dereferences their PooledObject.
  static bool InPool(Collectable& c) {
    return c.GetGameObject().GetComponent<Engine::PooledObject>()->InPool();
  }
  Vec3 At(Collectable& c) { return c.GetTransform().Position(); }

  // The settings for Collectable in both templates; "{}" keeps the defaults.
  std::string collectableJson = "{}";
  const Engine::Template* coin = nullptr;
  const Engine::Template* speedup = nullptr;
  Engine::Camera* camera = nullptr;
};

TEST_F(CollectableTest, ThePickUpStartsOnTheSquaredDistanceBelowTheRadius) {
  MakePlayer({0, 0, 0});
  // The pick-ups lie on both sides of the limit: 2.2 squared is 4.84 and 2.3 squared is 5.29,
  // against 5. Comparing the plain distance with 5 would let both start, and the single sound
  // shows that only one did.
  Collectable& inside = Drop(*coin, {2.2f, 0, 0});
  Collectable& outside = Drop(*coin, {0, 0, -2.3f});
  inside.AttractToPlayer();
  outside.AttractToPlayer();
  Frames(3);
  EXPECT_FALSE(inside.CanLookForPlayer()) << "4.84 < 5: the flight began";
  EXPECT_TRUE(outside.CanLookForPlayer()) << "5.29 is not below 5";
  EXPECT_EQ(level->Count("sound:CoinCollect"), 1) << "the sound plays as the flight starts";
}

TEST_F(CollectableTest, ADroppedRewardWaitsUntilSomethingLetsItLook) {
  MakePlayer({0, 0, 0});
  Collectable& c = Drop(*coin, {1, 0, 0});
  // The player is well within range for half a second's worth of frames, but without
  // AttractToPlayer no flight begins.
  Frames(30);
  EXPECT_FALSE(InPool(c));
  EXPECT_EQ(level->Count("sound:CoinCollect"), 0);
  collectableJson = R"({"startAvailable": true})";
  // The first coin is still in the scene, so the pool has to build a new instance, and that one
  // reads the changed settings.
  Collectable& placed = Drop(*coin, {1, 0, 0});
  Frames(2);
  EXPECT_FALSE(placed.CanLookForPlayer()) << "ReInit cleared the start-of-life setting";
}

TEST_F(CollectableTest, APlacedPickUpLooksFromItsFirstActivation) {
  MakePlayer({0, 0, 0});
  // The batch delays activation until the settings are read, so startAvailable is already true
  // when the pick-up wakes. It is never passed through Drop, so no ReInit clears the flag.
  W().BeginBatch();
  GameObject& go = Object("Placed", {1, 0, 0});
  auto& c = go.AddComponent<Collectable>();
  Read(c, R"({"startAvailable": true})");
  go.AddComponent<CollectableCoin>();
  W().EndBatch();
  // One second covers the 0.4 s wait and the arrival; the pick-up already lies one unit from the
  // player.
  RunFor(1);
  EXPECT_EQ(W().Log().CountContaining("Add coin here"), 1);
  EXPECT_EQ(W().Log().Entries().back().level, Engine::LogLevel::Debug) << "not for players";
  EXPECT_EQ(W().FindObject("Placed"), nullptr) << "not from the pool: it simply goes";
}

TEST_F(CollectableTest, TheFlightWaitsThenFliesAtTheSpeedFixedAtItsStartAndEndsAtOneUnit) {
  for (bool speedUp : {false, true}) {
    Rigidbody& player = MakePlayer({0, 0, 0});
    Collectable& c = Drop(*coin, {0, 0, 2});
    c.AttractToPlayer();
    // Set before the frames in which the flight starts, because the speed is chosen at that
    // moment: 25 units per second, or 50 with the speed-up.
    level->speedUp = speedUp;
    Frames(2);
    ASSERT_FALSE(c.CanLookForPlayer());
    double began = W().Time().timeAsDouble();
    // The flight began in one of the last two frames.
    while (W().Time().timeAsDouble() < began + 0.4 - 2.5 / 60) {
      Frame();
      EXPECT_EQ(At(c), Vec3(0, 0, 2)) << "it stays put for 0.4 s";
    }
    // The player runs away; the speed-up ends during the flight and changes nothing.
    player.SetPosition({0, 0, 40});
    while (At(c).z == 2) Frame();
    // Flipped once the pick-up has begun to move; the frame measured next must still show the old
    // speed.
    level->speedUp = !speedUp;
    Vec3 before = At(c);
    Frame();
    // One frame at 1/60 s moves it 25 / 60, about 0.417 units, or 50 / 60, about 0.833. The player
    // waits far off on the same axis, so the whole movement shows in z.
    float perFrame = At(c).z - before.z;
    EXPECT_NEAR(perFrame, (speedUp ? 50 : 25) / 60.0f, 1e-3f) << speedUp;
    std::vector<std::string> order;
    level->onRecord = [&](const std::string&) {};
    // The handler refers to locals of this pass, while the pick-up returns to the pool and may be
    // used again in the next one. It is therefore registered under the address of order and
    // removed by that key before order goes away.
    c.OnCollected.Add(Engine::Delegate<>::From(
        [&] {
          order.push_back(InPool(c) ? "collected after despawn" : "collected in scene");
          // The distance is kept in hundredths as text, so 100 means one unit. The later substr(9)
          // skips the nine characters of "distance ".
          order.push_back("distance " + std::to_string(static_cast<int>(
                                            glm::distance(At(c), player.Position()) * 100)));
        },
        &order));
    while (!InPool(c)) Frame();
    c.OnCollected.Remove(Engine::Delegate<>::From([] {}, &order));
    ASSERT_EQ(order.size(), 2u);
    // The instance must already be back in the pool when OnCollected fires, so listeners must not
    // expect it to be still in the scene.
    EXPECT_EQ(order[0], "collected after despawn");
    EXPECT_LE(std::stoi(order[1].substr(9)), 100) << "within 1 unit";
    // The log is not cleared between the passes, so the count is 1 after the first and 2 after the
    // second.
    EXPECT_EQ(W().Log().CountContaining("Add coin here"), speedUp ? 2 : 1);
    // Removes this pass's player, with a frame for the destruction to take effect, so the next
    // pass has just its own.
    W().Destroy(player.GetGameObject());
    Frame();
  }
}

TEST_F(CollectableTest, APowerUpStartsItsTimerOnArrivalAndEveryTime) {
  MakePlayer({0, 0, 0});
  // The second pass drops a power-up after the first has gone back to the pool, so two entries
  // show that a reused instance starts the timer again.
  for (int i = 0; i < 2; ++i) {
    Collectable& c = Drop(*speedup, {1, 0, 0});
    c.AttractToPlayer();
    RunFor(1);
    EXPECT_TRUE(InPool(c));
  }
  EXPECT_THAT(level->powerUps, testing::ElementsAre(PowerUps::Speedup, PowerUps::Speedup));
  EXPECT_EQ(W().Log().CountContaining("Add coin here"), 0);
}

TEST_F(CollectableTest, TheIconFacesTheCameraUntilTheFlightThenKeepsItsLastOrientation) {
  MakePlayer({0, 0, 0});
  Collectable& c = Drop(*speedup, {0, 0, 2});
  Engine::Transform& icon = *c.GetTransform().Find("Icon");
  GameObject& effect = c.GetTransform().Find("Effect")->GetGameObject();
  EXPECT_FALSE(effect.ActiveSelf()) << "hidden on creation";
  Frame();
  Engine::Quat view = camera->GetTransform().Rotation();
  // The icon looks against the camera's direction, so the two forward vectors add up to zero,
  // while the up vectors agree and their difference is zero.
  EXPECT_NEAR(glm::length(icon.Forward() + view * Engine::kForward), 0, 1e-4f);
  EXPECT_NEAR(glm::length(icon.Up() - view * Engine::kUp), 0, 1e-4f);
  c.AttractToPlayer();
  // Two frames are enough for the flight to start, which shows the effect and stops the icon from
  // turning. The camera is then turned right round, and the rotation must stay exactly the same.
  Frames(2);
  EXPECT_TRUE(effect.ActiveSelf());
  Engine::Quat kept = icon.Rotation();
  camera->GetTransform().SetRotation(Engine::Euler(0, 180, 0));
  Frames(3);
  EXPECT_EQ(icon.Rotation(), kept);
}

TEST_F(CollectableTest, APowerUpTakenFromThePoolAgainStartsCleanAndTurning) {
  MakePlayer({0, 0, 0});
  Collectable& c = Drop(*speedup, {1, 0, 0});
  c.AttractToPlayer();
  RunFor(1);
  ASSERT_TRUE(InPool(c));
  // Dropped 8 units away, out of reach, so no new flight can hide leftovers from the first one.
  Collectable& again = Drop(*speedup, {0, 0, 8});
  // Makes sure the pool really returned the same instance; with a new one the checks below would
  // prove nothing about reuse.
  ASSERT_EQ(&again, &c);
  GameObject& effect = again.GetTransform().Find("Effect")->GetGameObject();
  auto* billboard = again.GetGameObject().GetComponentInChildren<CameraFacingBillboard>();
  EXPECT_FALSE(effect.ActiveSelf());
  EXPECT_TRUE(billboard->amActive);
  EXPECT_FALSE(again.CanLookForPlayer());
  // The billboard needs a frame to turn towards the camera again after the reset.
  Frame();
  Engine::Quat view = camera->GetTransform().Rotation();
  EXPECT_NEAR(glm::length(billboard->GetTransform().Forward() + view * Engine::kForward), 0, 1e-4f);
}

}  // namespace
}  // namespace GameplayTests
