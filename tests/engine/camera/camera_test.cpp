/*
 * Checks how virtual cameras, mixers and noise decide the pose and field of view of the one main
 * camera. The fixture makes that camera and a target called "player"; a test adds rigs, runs
 * frames and reads the main camera's transform. Settings take effect only once a frame has run, so
 * each change is followed by Frame() before the next check. Rigs stay in the world until the test
 * ends, so a later rig in the same test must win on priority or on being enabled last.
 */
#include <gmock/gmock.h>

#include "engine/camera/camera.hpp"
#include "engine/camera/camera_mixer.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/camera/camera_system.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/content/field_codec.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

// Compares by distance, so the tolerance covers all three axes together, and prints both points on
// failure.
void ExpectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what = {}) {
  EXPECT_NEAR(glm::distance(a, b), 0, tolerance)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
      << ", " << b.z << ")";
}

// The base set-up runs first because the objects here are created in its world. The name "player"
// matters: the content test finds the target by it.
class CameraTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    main = &W().CreateObject("Main Camera").AddComponent<Camera>();
    target = &W().CreateObject("player").GetTransform();
  }
  // Leaves every camera field at its default, and without a parent makes a top-level object. Names
  // may repeat, as each call creates a new object.
  VirtualCamera& Rig(const std::string& name, Transform* parent = nullptr) {
    return W().CreateObject(name, parent).AddComponent<VirtualCamera>();
  }
  /// A virtual camera standing still at `position`, turned by `yaw`.
  VirtualCamera& Fixed(const std::string& name, Transform* parent, Vec3 position, float yaw) {
    VirtualCamera& c = Rig(name, parent);
    c.GetTransform().SetPositionAndRotation(position, AngleAxis(yaw, kUp));
    return c;
  }
  Transform& MainPose() { return main->GetTransform(); }

  Camera* main = nullptr;
  Transform* target = nullptr;
};

// Weights go by child index. "play" keeps the default field of view, which the first case expects
// to be 60. At 0.5 the blend is halfway: x (0 + 10) / 2 = 5, y (2 + 4) / 2 = 3, yaw 45 and field
// of view (60 + 40) / 2 = 50.
TEST_F(CameraTest, MixerBlendsItsChildrenByWeight) {
  CameraMixer& mixer = W().CreateObject("mixer").AddComponent<CameraMixer>();
  Fixed("play", &mixer.GetTransform(), {0, 2, 0}, 0);
  VirtualCamera& boss = Fixed("boss", &mixer.GetTransform(), {10, 4, 0}, 90);
  boss.fieldOfView = 40;
  EXPECT_EQ(mixer.ChildCameras().size(), 2u);
  struct Case {
    float w;
    Vec3 position;
    float yaw;
    float fov;
  };
  for (Case c :
       {Case{0, {0, 2, 0}, 0, 60}, Case{0.5f, {5, 3, 0}, 45, 50}, Case{1, {10, 4, 0}, 90, 40}}) {
    mixer.SetWeight(0, 1 - c.w);
    mixer.SetWeight(1, c.w);
    Frame();
    ExpectNear(MainPose().Position(), c.position, 1e-4f, "weight " + std::to_string(c.w));
    EXPECT_NEAR(Yaw(MainPose().Rotation()), c.yaw, 1e-2f) << c.w;
    EXPECT_NEAR(main->fieldOfView, c.fov, 1e-3f) << c.w;
  }
  EXPECT_EQ(mixer.GetWeight(1), 1);
  // Index 7 is past the two children and reads as 0 instead of failing.
  EXPECT_EQ(mixer.GetWeight(7), 0);
}

TEST_F(CameraTest, MixerWeightsAreNormalisedAndAllZeroKeepsTheLastPose) {
  CameraMixer& mixer = W().CreateObject("mixer").AddComponent<CameraMixer>();
  Fixed("a", &mixer.GetTransform(), {0, 0, 0}, 0);
  Fixed("b", &mixer.GetTransform(), {4, 0, 0}, 0);
  // The weights sum to 6, so each child counts for half and x is 0 * 0.5 + 4 * 0.5 = 2.
  mixer.SetWeight(0, 3);
  mixer.SetWeight(1, 3);
  Frame();
  ExpectNear(MainPose().Position(), {2, 0, 0}, 1e-5f, "equal weights");
  // With -5 taken as 0, "b" holds the whole weight and x is 4. Left in the sum, it would give 4 *
  // 2 / -3, far outside the two children.
  mixer.SetWeight(0, -5);
  mixer.SetWeight(1, 2);
  Frame();
  ExpectNear(MainPose().Position(), {4, 0, 0}, 1e-5f, "a negative weight counts as 0");
  // A zero total cannot be divided by, so the pose from the frame before has to stay, with a
  // finite rotation.
  mixer.SetWeight(0, 0);
  mixer.SetWeight(1, 0);
  Frame();
  ExpectNear(MainPose().Position(), {4, 0, 0}, 1e-5f, "all zero");
  EXPECT_TRUE(IsFinite(MainPose().Rotation()));
}

TEST_F(CameraTest, VirtualCameraFollowsWithAnOffsetAndAimsAtTheTargetPlusTheLookAtOffset) {
  target->SetPosition({0, 0, 10});
  VirtualCamera& cam = Rig("inGame");
  cam.follow = target;
  cam.followOffset = {0, 3, -6};
  cam.SetLookAtOffset({2, 0, 0});
  Frame();
  ExpectNear(MainPose().Position(), {0, 3, 4}, 1e-5f, "follow");
  // The aim point is (0, 0, 10) + (2, 0, 0). Seen from the camera at (0, 3, 4) that is (2, -3, 6),
  // so the look-at offset moves the aim but not the camera.
  Vec3 forward = Normalize(Vec3(2, -3, 6));
  ExpectNear(main->Forward(), forward, 1e-5f, "aim");
  // The order of the cross product fixes the handedness: up × forward is (6, 0, -2), whose x is
  // about 0.95 once normalised. Swapping the operands would point right towards -x.
  ExpectNear(main->Right(), Normalize(glm::cross(kUp, forward)), 1e-5f, "right");
  EXPECT_GT(main->Right().x, 0.9f) << "right is +x seen from behind the player";

  Vec3 offset = cam.LookAtOffset();
  // One step of 0.07 from 2 towards -2 gives 1.93. The camera moves along with the target, so only
  // this x changes in the aim direction.
  offset.x = MoveTowards(offset.x, -2, 0.07f);
  cam.SetLookAtOffset(offset);
  target->SetPosition({1, 0, 20});
  Frame();
  ExpectNear(MainPose().Position(), {1, 3, 14}, 1e-5f, "follows the move");
  ExpectNear(main->Forward(), Normalize(Vec3(1.93f, -3, 6)), 1e-5f, "drifted aim");
}

TEST_F(CameraTest, TheMainCameraIsPlacedAfterLateUpdate) {
  struct Mover : Behaviour {
    void LateUpdate() override { GetTransform().Translate({0, 0, 1}); }
  };
  target->GetGameObject().AddComponent<Mover>();
  VirtualCamera& cam = Rig("cam");
  cam.follow = target;
  cam.followOffset = {0, 0, -2};
  Frames(3);
  // Three late moves put the target at z = 3, and the offset of -2 gives 1. A camera placed before
  // LateUpdate would lag one move behind, at 0.
  ExpectNear(MainPose().Position(), {0, 0, 1}, 1e-5f, "sees this frame's late move");
}

TEST_F(CameraTest, OffsetsCanTurnWithTheTarget) {
  // The target has both pitch and yaw so that the three bindings give different places. World
  // ignores the turn, TargetYaw swings the offset from -z to -x and stays level, and TargetLocal
  // applies the pitch as well.
  target->SetPositionAndRotation({0, 0, 0}, Euler(20, 90, 0));
  struct Case {
    CameraBinding binding;
    Vec3 position;
  };
  int priority = 100;
  for (Case c : {Case{CameraBinding::World, {0, 0, -6}}, Case{CameraBinding::TargetYaw, {-6, 0, 0}},
                 Case{CameraBinding::TargetLocal, Euler(20, 90, 0) * Vec3(0, 0, -6)}}) {
    VirtualCamera& cam = Rig("cam");
    cam.follow = target;
    cam.followOffset = {0, 0, -6};
    cam.binding = c.binding;
    cam.priority = ++priority;  // each new rig takes over
    Frame();
    ExpectNear(MainPose().Position(), c.position, 1e-4f,
               "binding " + std::to_string(static_cast<int>(c.binding)));
    // The target stands at the origin, so the direction to it is the negated camera position.
    ExpectNear(main->Forward(), Normalize(-c.position), 1e-4f, "aims at the target");
  }
}

TEST_F(CameraTest, PositionDampingLagsThenSettles) {
  VirtualCamera& cam = Rig("cam");
  cam.follow = target;
  cam.followOffset = {0, 0, -5};
  cam.positionDamping = 0.2f;
  Frame();
  ExpectNear(MainPose().Position(), {0, 0, -5}, 1e-5f, "the first frame snaps");
  // The undamped place is now z = 5. One frame later the camera must have left -5 but covered less
  // than half of the way.
  target->SetPosition({0, 0, 10});
  Frame();
  float z = MainPose().Position().z;
  EXPECT_GT(z, -5);
  EXPECT_LT(z, 0);
  RunFor(3);
  ExpectNear(MainPose().Position(), {0, 0, 5}, 1e-3f, "settled");
}

TEST_F(CameraTest, NoiseGainsZeroGiveNoMotionAndTheShakeIsDeterministic) {
  // Adds a new rig with noise and records its pose over 40 frames. The root count grows with each
  // rig, so the priority is higher than that of the rigs from earlier runs, which are still in the
  // world.
  auto run = [&](float amplitudeGain, float frequencyGain) {
    VirtualCamera& cam = Rig("cam");
    cam.follow = target;
    cam.priority = 1000 + static_cast<int>(W().Roots().size());
    CameraNoise& noise = cam.GetGameObject().AddComponent<CameraNoise>();
    noise.positionAmplitude = {0.5f, 0.5f, 0.5f};
    noise.rotationAmplitude = {2, 2, 2};
    noise.amplitudeGain = amplitudeGain;
    noise.frequencyGain = frequencyGain;
    std::vector<std::pair<Vec3, Quat>> poses;
    for (int i = 0; i < 40; ++i) {
      Frame();
      poses.emplace_back(MainPose().Position(), MainPose().Rotation());
    }
    return poses;
  };
  auto still = run(0, 2);
  for (const auto& [p, q] : still) {
    // Compared exactly: a zero amplitude must add nothing at all, not just very little. The
    // position is the default follow offset from a target at the origin.
    EXPECT_EQ(p, Vec3(0, 3, -6));
    EXPECT_EQ(q, still.front().second);
  }
  // A zero frequency may leave a constant offset, so the poses are compared with the first one and
  // not with the rest position.
  auto frozen = run(1.2f, 0);
  for (const auto& [p, q] : frozen) EXPECT_EQ(p, frozen.front().first);
  auto shaking = run(1.2f, 2);
  float moved = 0;
  for (const auto& [p, q] : shaking) moved = std::max(moved, glm::distance(p, Vec3(0, 3, -6)));
  EXPECT_GT(moved, 0.05f);
  // If each axis stays within 1.2 * 0.5 = 0.6, the distance is at most 0.6 * √3, about 1.04, which
  // is below this limit of 1.2.
  EXPECT_LT(moved, 1.2f * 0.5f * 2);
  // This run starts later in the same world than the one it must equal, so the shake has to depend
  // on the rig's own time and not on the world's.
  auto again = run(1.2f, 2);
  EXPECT_EQ(again, shaking) << "the same seed and times give the same shake";
}

TEST_F(CameraTest, TheHighestPriorityTopLevelCameraIsLive) {
  // "low" and "tie" keep the default priority, which has to lie above the mixer's 5 and below the
  // 20 of "high" for the expected order to hold.
  VirtualCamera& low = Fixed("low", nullptr, {1, 0, 0}, 0);
  VirtualCamera& high = Fixed("high", nullptr, {2, 0, 0}, 0);
  high.priority = 20;
  CameraMixer& mixer = W().CreateObject("mixer").AddComponent<CameraMixer>();
  VirtualCamera& child = Fixed("child", &mixer.GetTransform(), {9, 0, 0}, 0);
  child.priority = 99;  // a mixer's child feeds the mixer, whatever its priority
  mixer.priority = 5;
  Frame();
  ExpectNear(MainPose().Position(), {2, 0, 0}, 1e-6f, "priority");
  high.SetEnabled(false);
  Frame();
  ExpectNear(MainPose().Position(), {1, 0, 0}, 1e-6f, "next in priority");
  VirtualCamera& tie = Fixed("tie", nullptr, {3, 0, 0}, 0);
  (void)low;
  Frame();
  ExpectNear(MainPose().Position(), {3, 0, 0}, 1e-6f, "a tie goes to the latest enabled");
  EXPECT_EQ(W().Get<CameraSystem>().Live(), &tie);
}

TEST_F(CameraTest, CamerasReadFromContentFields) {
  // Looks objects up by path in the world, and resolves no assets or templates, as the fields read
  // here refer to none.
  struct Context : LoadContext {
    Context(World& w, ContentReport& r) : LoadContext(w, r, "scene.json") {}
    GameObject* ResolveObject(std::string_view path) override {
      return GetWorld().FindObject(path);
    }
    Asset* ResolveAsset(std::string_view) override { return nullptr; }
    const Template* ResolveTemplate(std::string_view) override { return nullptr; }
  };
  ContentReport report;
  Context ctx(W(), report);
  VirtualCamera& cam = Rig("cam");
  detail::ReadStructFields(*TypeRegistry::Instance().Find("VirtualCamera"), &cam, Json::parse(R"({
      "follow": "player", "followOffset": [0, 4, -7], "lookAtOffset": [0, 1, 0], "binding": "TargetYaw",
      "priority": 3, "positionDamping": 0.5})"),
                           ctx);
  CameraNoise& noise = cam.GetGameObject().AddComponent<CameraNoise>();
  detail::ReadStructFields(*TypeRegistry::Instance().Find("CameraNoise"), &noise,
                           Json::parse(R"({"amplitudeGain": 0, "frequencyGain": 2, "seed": 4})"),
                           ctx);
  CameraMixer& mixer = W().CreateObject("mixer").AddComponent<CameraMixer>();
  detail::ReadStructFields(*TypeRegistry::Instance().Find("CameraMixer"), &mixer,
                           Json::parse(R"({"weights": [1, 0]})"), ctx);
  // Stops here on a reported error, so that the field checks below do not run on half-read
  // components.
  ASSERT_TRUE(report.Ok()) << report.Text();
  // The content names an object, while the field ends up holding that object's Transform.
  EXPECT_EQ(cam.follow.Get(), target);
  EXPECT_EQ(cam.followOffset, Vec3(0, 4, -7));
  EXPECT_EQ(cam.LookAtOffset(), Vec3(0, 1, 0));
  EXPECT_EQ(cam.binding, CameraBinding::TargetYaw);
  EXPECT_EQ(cam.priority, 3);
  EXPECT_EQ(cam.Noise(), &noise);
  EXPECT_EQ(noise.frequencyGain, 2);
  EXPECT_EQ(mixer.GetWeight(0), 1);
}

}  // namespace
