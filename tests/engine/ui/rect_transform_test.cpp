/*
 * Checks the geometry of UI rectangles, from anchors and canvas scale to final screen corners and
 * back to local points. Elements are built under the fixture's canvas, changed through their
 * fields or transform, and then measured with GetScreenCorners, Size or the screen-point helpers.
 * Expected numbers rest on a 1080 × 1920 screen at one pixel per unit, except in the scaling test,
 * which changes the screen for each case.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/ui_fixture.hpp"

using namespace Engine;

namespace {

class RectTransformTest : public UiTestSupport::UiTest {};

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
  Vec2 screenMin, screenMax;  // expected corners on the 1080 × 1920 screen
};

// The size is the span between the anchors plus sizeDelta, and the position offsets the pivot from
// the anchors. For "top-left corner" the anchor is (0, 1920), so the pivot lands on (20, 1890); as
// the pivot is the rectangle's own top-left, it reaches down to 1840 and right to 120.
TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
  const LayoutCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {200, 100},
       {0, 0},
       {440, 910},
       {640, 1010}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -30}, {20, 1840}, {120, 1890}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-40, -40},
       {0, 0},
       {20, 20},
       {1060, 1900}},
      {"bottom centre",
       {0.5f, 0},
       {0.5f, 0},
       {0.5f, 0},
       {600, 600},
       {0, 380},
       {240, 380},
       {840, 980}},
      {"stretched across",
       {0, 0.5f},
       {1, 0.5f},
       {0.5f, 0.5f},
       {0, 50},
       {10, 0},
       {10, 935},
       {1090, 985}},
      {"pivot right",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 0.5f},
       {100, 100},
       {0, 0},
       {440, 910},
       {540, 1010}},
  };
  for (const LayoutCase& c : cases) {
    GameObject& go = Element(c.name, nullptr, c.position, c.sizeDelta);
    RectTransform& rt = *go.GetComponent<RectTransform>();
    // Anchors and pivot change after Element has set the position. That works because the anchored
    // position is a plain offset that stays the same when the anchors move.
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    Vec2 corners[4];
    rt.GetScreenCorners(corners);
    // Corner 0 is the bottom-left and corner 2 the top-right, which together fix an unrotated
    // rectangle.
    EXPECT_NEAR(corners[0].x, c.screenMin.x, 1e-3f) << c.name;
    EXPECT_NEAR(corners[0].y, c.screenMin.y, 1e-3f) << c.name;
    EXPECT_NEAR(corners[2].x, c.screenMax.x, 1e-3f) << c.name;
    EXPECT_NEAR(corners[2].y, c.screenMax.y, 1e-3f) << c.name;
    EXPECT_NEAR(rt.Size().x, c.screenMax.x - c.screenMin.x, 1e-3f) << c.name;
  }
}

TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParentWithItsScaleAndRotation) {
  GameObject& parent = Element("parent", nullptr, {100, 0}, {200, 200});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  GameObject& child = Element("child", &parent.GetTransform(), {10, 0}, {20, 20});
  Vec2 corners[4];
  child.GetComponent<RectTransform>()->GetScreenCorners(corners);
  // The parent's pivot is at x = 540 + 100, and its scale of 2 doubles both the child's offset of
  // 10 and its half width of 10, giving 640 to 680.
  EXPECT_NEAR(corners[0].x, 540 + 100 + 2 * (10 - 10), 1e-3f);
  EXPECT_NEAR(corners[2].x, 540 + 100 + 2 * (10 + 10), 1e-3f);
  parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
  child.GetComponent<RectTransform>()->GetScreenCorners(corners);
  // Turned a quarter about the parent's pivot: the child's +x now points up the screen.
  Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  // The child's offset of 10 × 2 has moved from x to y, so the centre is straight above the
  // parent's pivot.
  EXPECT_NEAR(centre.x, 640, 1e-3f);
  EXPECT_NEAR(centre.y, 960 + 20, 1e-3f);
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAdjustsSizeDelta) {
  RectTransform& rt = *Element("bar", nullptr, {0, 0}, {0, 40}).GetComponent<RectTransform>();
  rt.anchorMin = {0, 0.5f};
  rt.anchorMax = {1, 0.5f};
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_NEAR(rt.Size().x, 500, 1e-3f);
  // The anchors already span the full 1080, so a width of 500 needs a negative delta of -580.
  EXPECT_NEAR(rt.sizeDelta.x, 500 - 1080, 1e-3f);
  EXPECT_NEAR(rt.Size().y, 40, 1e-3f) << "the other axis is kept";
  EXPECT_EQ(rt.AnchoredPosition(), Vec2(0));
}

struct ScaleCase {
  Vec2 screen;
  bool scaleWithScreen;
  float match;
  float expected;
};

// Match 0 follows the width ratio and 1 the height ratio. Values between blend them geometrically:
// at 2160 × 1920 the ratios are 2 and 1, and a match of 0.5 gives the square root of 2, not 1.5.
TEST_F(RectTransformTest, CanvasScalesToItsReferenceResolution) {
  const ScaleCase cases[] = {
      {{1080, 1920}, true, 0, 1},
      {{540, 960}, true, 0, 0.5f},
      {{540, 1920}, true, 0, 0.5f},
      {{540, 1920}, true, 1, 1},
      {{2160, 1920}, true, 0.5f, 1.41421356f},
      {{1080, 1080}, true, 1, 0.5625f},
      {{800, 600}, false, 0, 2},
  };
  // Counts only in the row where scaleWithScreen is false; the other rows show that it is ignored
  // when scaling with the screen.
  canvas->scaleFactor = 2;
  for (const ScaleCase& c : cases) {
    W().Get<Input>().SetScreen(c.screen, 160);
    canvas->scaleWithScreenSize = c.scaleWithScreen;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // The canvas size is in units, so multiplying by the scale must give back the pixels: 800 wide
    // at scale 2 is 400 units.
    EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), c.screen.x, 1e-2f);
  }
}

TEST_F(RectTransformTest, ScreenPointToLocalPointRoundTripsAndFailsWhenItCannot) {
  GameObject& stick = Element("stick", nullptr, {-200, -500}, {600, 600});
  stick.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  stick.GetTransform().SetLocalEulerAngles({0, 0, 30});
  const RectTransform& rt = *stick.GetComponent<RectTransform>();
  Vec2 local;
  // The pivot's screen point maps to the local origin, whatever the scale and rotation.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Screen({-200, -500}),
                                                                       nullptr, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // Takes a local point to the screen by the forward matrix, so the call below has to undo scale,
  // rotation and offset together. The point is well inside the 600-unit square, which the
  // containment check relies on.
  Vec4 screen = rt.Pose().toScreen * Vec4(120, -40, 0, 1);
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {screen.x, screen.y},
                                                                       nullptr, local));
  EXPECT_NEAR(local.x, 120, 1e-2f);
  EXPECT_NEAR(local.y, -40, 1e-2f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {screen.x, screen.y}));

  // A zero x scale flattens the rectangle to a line, so the mapping has no inverse and the
  // conversion must report failure.
  stick.GetTransform().SetLocalScale({0, 0.5f, 1});
  // A marker value that shows whether the failed call wrote to its output.
  local = Vec2(7);
  EXPECT_FALSE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Screen({0, 0}), nullptr, local));
  EXPECT_EQ(local, Vec2(7)) << "left untouched";

  GameObject& loose = W().CreateObject("loose");
  RectTransform& off = loose.AddComponent<RectTransform>();
  EXPECT_FALSE(off.Pose().onCanvas);
  EXPECT_FALSE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(off, {10, 10}, nullptr, local));
  EXPECT_NEAR(off.Size().x, 100, 1e-4f) << "off a canvas its size is its size delta";
}

TEST_F(RectTransformTest, AnchoredPositionIsTheTransformsLocalPosition) {
  GameObject& go = Element("knob", nullptr, {0, 0}, {50, 50});
  RectTransform& rt = *go.GetComponent<RectTransform>();
  go.GetTransform().SetLocalPosition({30, 40, 5});
  EXPECT_EQ(rt.AnchoredPosition(), Vec2(30, 40));
  rt.SetAnchoredPosition({-1, -2});
  // The z of 5 survives, since setting the anchored position replaces x and y alone.
  EXPECT_EQ(go.GetTransform().LocalPosition(), Vec3(-1, -2, 5));
}

}  // namespace
