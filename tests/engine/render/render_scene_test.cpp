/*
 * Tests how renderers, lights and particle systems get from world objects into the render scene,
 * and how the queue built from it sorts and culls. The scene tests change components or activity
 * and then read the scene's counts, its sun or a newly built queue, so each check sees the state
 * of that moment. The queue and clip volume tests need no world: they make instances by hand and
 * compare the order or visibility with worked geometry.
 */
#include <gtest/gtest.h>

#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_scene.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

class RenderSceneTest : public TestSupport::WorldTest {
 protected:
  // Builds a new queue on every call, so a check made after a change never reads instances
  // gathered before it.
  RenderQueue Queue() {
    RenderQueue q;
    W().Get<RenderScene>().BuildQueue(q, nullptr);
    return q;
  }
  // Looks at the opaque lists alone, which are indexed by the enum's value; a see-through instance
  // is not counted here.
  static size_t Count(const RenderQueue& q, PrimitiveType t) {
    return q.opaque[static_cast<size_t>(t)].size();
  }
};

TEST_F(RenderSceneTest, ListsRenderersOnlyWhileActiveAndEnabled) {
  GameObject& a = W().CreateObject("a");
  MeshRenderer& ra = a.AddComponent<MeshRenderer>();
  GameObject& b = W().CreateObject("b");
  b.AddComponent<MeshRenderer>();
  RenderScene& scene = W().Get<RenderScene>();
  EXPECT_EQ(scene.RendererCount(), 2u);
  ra.SetEnabled(false);
  EXPECT_EQ(scene.RendererCount(), 1u);
  ra.SetEnabled(true);
  // The renderer itself is enabled again, so only its inactive object can keep it off the list.
  a.SetActive(false);
  EXPECT_EQ(scene.RendererCount(), 1u);
  EXPECT_EQ(Queue().MeshCount(), 1u);
  a.SetActive(true);
  W().Destroy(b);
  // Destruction takes effect at the end of a frame, so the count drops only after one has run.
  Frame();
  EXPECT_EQ(scene.RendererCount(), 1u);
  EXPECT_EQ(Queue().MeshCount(), 1u);
}

TEST_F(RenderSceneTest, MeshFilterChoosesTheShapeAndAlphaSortsIntoPasses) {
  GameObject& go = W().CreateObject("go");
  MeshRenderer& r = go.AddComponent<MeshRenderer>();
  r.primitive = PrimitiveType::Sphere;
  EXPECT_EQ(Count(Queue(), PrimitiveType::Sphere), 1u);
  // The renderer's own field still says Sphere; the filter on the same object wins over it.
  go.AddComponent<MeshFilter>().primitive = PrimitiveType::Capsule;
  EXPECT_EQ(r.Primitive(), PrimitiveType::Capsule);
  EXPECT_EQ(Count(Queue(), PrimitiveType::Capsule), 1u);

  // Alpha alone picks the pass: 0.5 moves the instance to the transparent lists, and 0 keeps it
  // out of the queue altogether.
  r.GetMaterial().color.a = 0.5f;
  RenderQueue q = Queue();
  EXPECT_EQ(q.transparent[static_cast<size_t>(PrimitiveType::Capsule)].size(), 1u);
  r.GetMaterial().color.a = 0;
  EXPECT_EQ(Queue().MeshCount(), 0u) << "fully transparent draws nothing";
}

TEST_F(RenderSceneTest, InstanceUsesTheWorldMatrix) {
  GameObject& parent = W().CreateObject("parent");
  parent.GetTransform().SetPosition({1, 2, 3});
  GameObject& child = W().CreateObject("child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 1, 0});
  child.GetTransform().SetLocalScale({2, 2, 2});
  child.AddComponent<MeshRenderer>();
  RenderQueue q = Queue();
  // The matrix is stored by columns: m[3] holds the translation, (1, 2, 3) + (0, 1, 0) = (1, 3,
  // 3), and m[0].x the x scale of 2.
  const Mat4& m = q.opaque[0].at(0).model;
  EXPECT_FLOAT_EQ(m[3].x, 1);
  EXPECT_FLOAT_EQ(m[3].y, 3);
  EXPECT_FLOAT_EQ(m[3].z, 3);
  EXPECT_FLOAT_EQ(m[0].x, 2);
}

TEST_F(RenderSceneTest, SunIsTheFirstEnabledLightStillOn) {
  RenderScene& scene = W().Get<RenderScene>();
  EXPECT_EQ(scene.Sun(), nullptr);
  Light& first = W().CreateObject("sun").AddComponent<Light>();
  Light& second = W().CreateObject("moon").AddComponent<Light>();
  EXPECT_EQ(scene.Sun(), &first);
  // Switching a light off takes it out of the line, and switching it on puts it at the back. The
  // first light therefore becomes the sun again only when the second goes off.
  first.GetGameObject().SetActive(false);
  EXPECT_EQ(scene.Sun(), &second);
  first.GetGameObject().SetActive(true);
  EXPECT_EQ(scene.Sun(), &second) << "re-enabled lights queue behind";
  second.SetEnabled(false);
  EXPECT_EQ(scene.Sun(), &first);
}

// A world system that enables a renderer from its frame-start hook: the scene service is made
// while the world walks its systems.
class SpawnsRendererAtFrameBegin final : public WorldSystem {
 public:
  explicit SpawnsRendererAtFrameBegin(World& w) : world(w) {}
  void FrameBegin() override {
    // The hook runs each frame, but the objects must be made once or the counts below would grow.
    if (spawned) return;
    spawned = true;
    world.CreateObject("spawned").AddComponent<MeshRenderer>();
    world.CreateObject("effect").AddComponent<ParticleSystem>();
  }
  World& world;
  bool spawned = false;
};

TEST_F(RenderSceneTest, ServiceMadeInsideASystemHookJoinsSafely) {
  W().Get<SpawnsRendererAtFrameBegin>();
  // Find only looks, while Get would create the service here and the test would no longer cover
  // its creation inside the hook.
  ASSERT_EQ(W().Find<RenderScene>(), nullptr);
  Frame();
  Frame();
  ASSERT_NE(W().Find<RenderScene>(), nullptr);
  EXPECT_EQ(W().Find<RenderScene>()->RendererCount(), 1u);
  EXPECT_EQ(W().Find<RenderScene>()->ParticleSystemCount(), 1u);
}

}  // namespace

namespace {

// Scales first and moves second, so the size does not stretch the position. The tag goes into the
// red channel, where it can be read back after sorting.
MeshInstance Placed(Vec3 at, Vec3 size, float tag) {
  MeshInstance m;
  m.model = glm::scale(glm::translate(Mat4(1), at), size);
  m.color = Color(tag, 0, 0, 1);
  return m;
}

TEST(RenderQueueTest, OpaqueInstancesGoNearestFirstByTheirBoxesNotTheirCentres) {
  RenderQueue q;
  q.viewPoint = Vec3(0, 2, 0);
  // A long floor whose centre is 40 m ahead still lies right under the viewer.
  q.AddMesh(PrimitiveType::Box, Placed({0, 0, 20}, {1, 1, 1}, 0.3f));
  q.AddMesh(PrimitiveType::Box, Placed({0, -0.5f, 40}, {10, 1, 100}, 0.1f));
  q.AddMesh(PrimitiveType::Box, Placed({0, 2, 5}, {1, 1, 1}, 0.2f));
  q.AddMesh(PrimitiveType::Sphere, Placed({0, 2, 9}, {1, 1, 1}, 0.5f));
  q.AddMesh(PrimitiveType::Sphere, Placed({0, 2, 3}, {1, 1, 1}, 0.4f));
  q.AddMesh(PrimitiveType::Box, Placed({0, 2, 3}, {1, 1, 1}, 0.25f));
  q.SortOpaqueNearFirst();
  auto tags = [&](PrimitiveType t) {
    std::vector<float> out;
    for (const MeshInstance& m : q.opaque[static_cast<size_t>(t)]) out.push_back(m.color.r);
    return out;
  };
  // Distance runs from the viewer at (0, 2, 0) to the nearest point of each box. The floor spans z
  // -10 to 90 with its top at y 0, so it is 2 away; the boxes at z 3 and 5 are 2.5 and 4.5 away,
  // and the one at z 20 about 19.6. By centres the floor would come last.
  EXPECT_EQ(tags(PrimitiveType::Box), (std::vector<float>{0.1f, 0.25f, 0.2f, 0.3f}));
  EXPECT_EQ(tags(PrimitiveType::Sphere), (std::vector<float>{0.4f, 0.5f}));
}

}  // namespace

namespace {

TEST(RenderQueueTest, TheClipVolumeKeepsWhatMayShowAndDropsWhatCannot) {
  // Looking down +z from the origin (the view mirrors z, as the cameras' do).
  Mat4 viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) *
                  glm::scale(Mat4(1), Vec3(1, 1, -1));
  ClipVolume volume(viewProj);
  // At depth 10 the view reaches 10 * tan(30°) = 5.77 to each side. The sphere at 6.2 with radius
  // 0.5 starts at 5.7, just inside. The plane covers x 7 to 17 and z 5 to 15, and at depth 15 the
  // view is 8.66 wide to each side, so it reaches in; the box at the same place starts at 11.5 and
  // stays out.
  struct Case {
    PrimitiveType type;
    Vec3 at, size;
    bool mayShow;
    const char* what;
  } cases[] = {
      {PrimitiveType::Box, {0, 0, 10}, {1, 1, 1}, true, "ahead"},
      {PrimitiveType::Box, {0, 0, -5}, {1, 1, 1}, false, "behind"},
      {PrimitiveType::Box, {0, 0, 150}, {1, 1, 1}, false, "past the far plane"},
      {PrimitiveType::Box, {30, 0, 10}, {1, 1, 1}, false, "far to the side"},
      {PrimitiveType::Box, {0, -0.5f, 0}, {8, 1, 200}, true, "a long floor from behind to ahead"},
      {PrimitiveType::Sphere, {6.2f, 0, 10}, {1, 1, 1}, true, "just over the edge of the view"},
      // A plane is 10 across at scale 1: its own bounds reach into the view.
      {PrimitiveType::Plane, {12, 0, 10}, {1, 1, 1}, true, "a plane centred outside"},
      {PrimitiveType::Box, {12, 0, 10}, {1, 1, 1}, false, "a box there"},
  };
  for (const Case& c : cases) {
    Mat4 model = glm::scale(glm::translate(Mat4(1), c.at), c.size);
    EXPECT_EQ(volume.MayContain(InstanceBounds::Of(c.type, model)), c.mayShow) << c.what;
  }
}

}  // namespace
