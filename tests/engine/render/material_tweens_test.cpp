/*
 * Checks tweens that move a float property of a material over game time. Aimed at a renderer, a
 * tween writes to that renderer's own copy and ends when the renderer is destroyed, even if
 * another object owns the tween. Aimed at a material directly, it ends with the object it was
 * given as owner.
 */
#include <gtest/gtest.h>

#include "engine/render/material_tweens.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/tween/tweens.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

class MaterialTweensTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    shared = &W().Assets().Create<Material>("Enemy");
    a = &W().CreateObject("a").AddComponent<MeshRenderer>();
    b = &W().CreateObject("b").AddComponent<MeshRenderer>();
    a->material = b->material = shared;
  }
  Material* shared = nullptr;
  MeshRenderer* a = nullptr;
  MeshRenderer* b = nullptr;
};

TEST_F(MaterialTweensTest, RendererTweenFlashesItsOwnCopyOnly) {
  TweenHandle flash = TweenMaterialFloat(*a, "Hit", 1, 0.2f).SetEase(Ease::Linear);
  RunFor(0.1);
  // Half of the 0.2 s with linear ease gives about 0.5; the tolerance leaves room for frame steps.
  EXPECT_NEAR(a->GetMaterial().GetFloat("Hit"), 0.5f, 0.1f);
  RunFor(0.15);
  EXPECT_FLOAT_EQ(a->GetMaterial().GetFloat("Hit"), 1);
  EXPECT_FALSE(flash.IsActive());
  EXPECT_EQ(shared->GetFloat("Hit"), 0);
  EXPECT_FALSE(b->HasMaterialInstance());
}

TEST_F(MaterialTweensTest, YoyoPulseInASequenceEndsWhereItStarted) {
  a->GetMaterial().SetFloat("Hit", 0.25f);
  SequenceHandle pulse = MakeSequence(*a);
  // Four passes of 0.2 s run 0.25, 1, 0.25, 1, 0.25 and take 0.8 s. An even count is what brings
  // the value back to its start.
  pulse.Append(TweenMaterialFloat(*a, "Hit", 1, 0.2f)).SetLoops(4, LoopType::Yoyo);
  RunFor(0.2);
  EXPECT_NEAR(a->GetMaterial().GetFloat("Hit"), 1, 0.02f);
  RunFor(0.65);
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_FLOAT_EQ(a->GetMaterial().GetFloat("Hit"), 0.25f);
}

TEST_F(MaterialTweensTest, TweenDiesWithTheRendererThatOwnsTheMaterial) {
  GameObject& holder = W().CreateObject("holder");
  // Owned by another object, writing to a's own material copy.
  TweenHandle endless =
      TweenMaterialFloat(*a, "Hit", 1, 0.2f, &holder).SetLoops(kEndlessLoops, LoopType::Yoyo);
  RunFor(0.1);
  // The holder is still alive here, so only the loss of the renderer can stop the tween.
  W().Destroy(a->GetGameObject());
  Frame();
  EXPECT_FALSE(endless.IsActive());
  RunFor(0.5);  // nothing writes to the freed copy

  TweenHandle onShared = TweenMaterialFloat(holder, *shared, "Hit", 0.7f, 0.2f);
  W().Destroy(holder);
  Frame();
  EXPECT_FALSE(onShared.IsActive());
}

}  // namespace
