/*
 * Feeds finger positions to the plain and the slingshot joystick and checks what they publish and
 * where their parts end up. A press claims the joystick and sets the touch flag, drags move the
 * knob and write the axis, and a release clears both. Make builds the canvas, the joystick and its
 * two channels, and the helpers convert between screen and joystick coordinates so that the tables
 * can be written relative to the centre.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/platform/input.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/virtual_input/ui_joystick.hpp"
#include "framework/virtual_input/ui_slingshot_joystick.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::VirtualInput::Components;
using Engine::Vec2;
using Orvessa::Internal::DataBank::BasicTypes::BoolData;
using Orvessa::Internal::DataBank::BasicTypes::Vector2Data;

namespace {

/// A joystick in the middle of a 540 × 960 screen on a canvas of one unit per pixel, so a
/// finger at (270 + x, 480 + y) is at (x, y) in its rectangle.
class JoystickTest : public TestSupport::WorldTest {
 protected:
  template <class J = UIJoystick>
  J& Make(float radius, bool dynamic = false, bool floating = false) {
    // The members are pointed at newly created channels on each call, so in a loop the checks read
    // the joystick made last.
    touch = &W().Assets().CreateEnabled<BoolData>("Touch");
    axis = &W().Assets().CreateEnabled<Vector2Data>("Axis");
    // The joystick wakes when the batch ends, by which time its parts, radius and channels are
    // assigned.
    W().BeginBatch();
    Engine::GameObject& canvas = W().CreateObject("Canvas");
    auto& c = canvas.AddComponent<Engine::Canvas>();
    c.scaleWithScreenSize = false;
    Engine::GameObject& go = W().CreateObject("Joystick", &canvas.GetTransform());
    go.AddComponent<Engine::RectTransform>().sizeDelta = {540, 540};
    J& j = go.AddComponent<J>();
    j.handle = &W().CreateObject("Knob", &go.GetTransform()).GetTransform();
    j.background = &W().CreateObject("Base", &go.GetTransform()).GetTransform();
    j.radius = radius;
    j.dynamic = dynamic;
    j.floating = floating;
    j.releaseButton = touch;
    j.axis = axis;
    W().EndBatch();
    return j;
  }
  static Engine::PointerEventData At(Vec2 local, int id = 0) {
    Engine::PointerEventData e;
    e.pointerId = id;
    // Adds half of the 540 × 960 screen, so the local point (50, 0) becomes the screen point (320,
    // 480).
    e.position = local + Vec2(270, 480);
    return e;
  }
  Vec2 Knob(UIJoystick& j) const {
    Engine::Vec3 p = j.handle->LocalPosition();
    return {p.x, p.y};
  }
  Vec2 Base(UIJoystick& j) const {
    Engine::Vec3 p = j.background->LocalPosition();
    return {p.x, p.y};
  }
  static void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  }
  BoolData* touch = nullptr;
  Vector2Data* axis = nullptr;
};

TEST_F(JoystickTest, DragsGiveALinearAxisUpToTheRadius) {
  struct Case {
    const char* what;
    bool floating;
    Vec2 finger, axis, knob, centre;
  };
  // The radius is 100. A finger at 300 is held to a knob at 100 and a full axis; when floating,
  // the knob stays under the finger and the centre is dragged along to 300 - 100 = 200. The
  // diagonal (60, 80) has a length of exactly 100, so it is not shortened.
  const Case cases[] = {
      {"half way", false, {50, 0}, {0.5f, 0}, {50, 0}, {0, 0}},
      {"beyond the radius", false, {300, 0}, {1, 0}, {100, 0}, {0, 0}},
      {"diagonal", false, {60, 80}, {0.6f, 0.8f}, {60, 80}, {0, 0}},
      {"on the centre", false, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
      {"floating follows", true, {300, 0}, {1, 0}, {300, 0}, {200, 0}},
      {"floating within", true, {0, -40}, {0, -0.4f}, {0, -40}, {0, 0}},
  };
  for (const Case& c : cases) {
    UIJoystick& j = Make(100, false, c.floating);
    j.OnPointerDown(At({0, 0}));
    j.OnDrag(At(c.finger));
    ExpectNear(axis->Value(), c.axis, std::string(c.what) + ": axis");
    ExpectNear(Knob(j), c.knob, std::string(c.what) + ": knob");
    ExpectNear(j.ReferencePosition(), c.centre, std::string(c.what) + ": centre");
    ExpectNear(Base(j), c.centre, std::string(c.what) + ": base");
    // Destroying the canvas takes the joystick, knob and base with it, and the frame finishes this
    // before the next case builds its own.
    W().Destroy(j.GetGameObject().GetTransform().Parent()->GetGameObject());
    Frame();
  }
}

TEST_F(JoystickTest, APressAloneHoldsTheFlagAndLeavesTheAxisAtRest) {
  UIJoystick& j = Make(100);
  // The press is 20 units off centre, yet the axis stays at zero, because only a drag moves it.
  j.OnPointerDown(At({20, 0}, 1));
  EXPECT_TRUE(touch->Value());
  EXPECT_EQ(axis->Value(), Vec2(0));
  EXPECT_TRUE(j.Touching());
  j.OnPointerUp(At({20, 0}, 1));
  EXPECT_FALSE(touch->Value());
  EXPECT_FALSE(j.Touching());
}

TEST_F(JoystickTest, ASecondFingerChangesNothing) {
  UIJoystick& j = Make(100);
  j.OnPointerDown(At({0, 0}, 0));
  j.OnDrag(At({50, 0}, 0));
  // Had finger 1 been accepted, the axis would read -0.8 and its release would have cleared the
  // flag.
  j.OnPointerDown(At({-80, 0}, 1));
  j.OnDrag(At({-80, 0}, 1));
  j.OnPointerUp(At({-80, 0}, 1));
  EXPECT_TRUE(touch->Value());
  EXPECT_EQ(axis->Value(), Vec2(0.5f, 0));
  EXPECT_EQ(j.CurrentPointerId(), 0);
  j.OnPointerUp(At({50, 0}, 0));
  EXPECT_FALSE(touch->Value());
  EXPECT_EQ(axis->Value(), Vec2(0));
  ExpectNear(Knob(j), {0, 0}, "the knob returns to the centre");
}

TEST_F(JoystickTest, ADynamicJoystickCentresUnderThePressAndStaysThereAfterRelease) {
  UIJoystick& j = Make(100, true);
  j.OnPointerDown(At({30, 40}));
  ExpectNear(j.ReferencePosition(), {30, 40}, "centre");
  ExpectNear(Knob(j), {30, 40}, "knob");
  ExpectNear(Base(j), {30, 40}, "base");
  j.OnDrag(At({80, 40}));
  // The finger is 50 units right of the new centre at (30, 40), so 50 / 100 gives 0.5.
  ExpectNear(axis->Value(), {0.5f, 0}, "axis from the new centre");
  j.OnPointerUp(At({80, 40}));
  ExpectNear(Base(j), {30, 40}, "the base stays");
  ExpectNear(Knob(j), {30, 40}, "the knob returns to it");
  j.SetEnabled(false);
  ExpectNear(Base(j), {0, 0}, "disabling returns the base to its rest");
  EXPECT_FALSE(touch->Value());
}

TEST_F(JoystickTest, TheRadiusCanBeAFractionOfTheScreenWidth) {
  W().Get<Engine::Input>().SetScreen({1080, 1920}, 160);
  UIJoystick& j = Make(0.1f);
  j.radiusIsScreenPercent = true;
  // 0.1 of the 1080 pixel width is 108. The flag was set after the joystick had woken, so Radius
  // has to take it into account when called.
  EXPECT_FLOAT_EQ(j.Radius(), 108);
  j.DynamicSetRadiusValue(0.2f);
  EXPECT_FLOAT_EQ(j.Radius(), 216);
}

TEST_F(JoystickTest, AZeroRadiusGivesARestingAxisNotNaN) {
  UIJoystick& j = Make(100);
  j.DynamicSetRadiusValue(0);
  j.OnPointerDown(At({0, 0}));
  // The finger is 50 units from the centre, and dividing that by a radius of 0 would give no
  // finite axis.
  j.OnDrag(At({40, 30}));
  Vec2 a = axis->Value();
  EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
  EXPECT_EQ(a, Vec2(0));
  ExpectNear(Knob(j), {0, 0}, "knob");
}

TEST_F(JoystickTest, SlingshotCountsOnlyDownwardPullsAndMirrorsTheSideways) {
  struct Case {
    Vec2 finger, axis, knob;
  };
  // Pulling to (30, -40) gives (-0.3, 0.4): sideways is mirrored and downward counts as positive.
  // The upward part is dropped from both axis and knob, so (60, 80) leaves (-0.6, 0) with the knob
  // at (60, 0). A pull of 250 is held to the radius of 100.
  const Case cases[] = {
      {{30, -40}, {-0.3f, 0.4f}, {30, -40}}, {{0, 50}, {0, 0}, {0, 0}},
      {{-30, 0}, {0.3f, 0}, {-30, 0}},       {{0, -250}, {0, 1}, {0, -100}},
      {{60, 80}, {-0.6f, 0}, {60, 0}},
  };
  for (const Case& c : cases) {
    UISlingshotJoystick& j = Make<UISlingshotJoystick>(100);
    j.OnPointerDown(At({0, 0}));
    j.OnDrag(At(c.finger));
    ExpectNear(axis->Value(), c.axis, "axis");
    ExpectNear(Knob(j), c.knob, "knob");
    W().Destroy(j.GetGameObject().GetTransform().Parent()->GetGameObject());
    Frame();
  }
}

TEST_F(JoystickTest, SlingshotDrawsItsBandFromBaseToKnob) {
  UISlingshotJoystick* made = nullptr;
  // This batch encloses the one in Make, so the line and its colours are assigned before the
  // joystick wakes.
  W().BeginBatch();
  made = &Make<UISlingshotJoystick>(100);
  auto& line = made->GetGameObject().AddComponent<Engine::LineRenderer>();
  // The three points are the base, the midpoint and the knob, so the pull of 50 puts the middle
  // one at -25.
  line.SetPositionCount(3);
  made->lineRenderer = &line;
  made->lineMinColor = Engine::Color(1, 1, 1, 0);
  made->lineMaxColor = Engine::Color(1, 0, 0, 1);
  W().EndBatch();
  Frame();
  UISlingshotJoystick& j = *made;
  EXPECT_FALSE(line.Enabled()) << "hidden at rest";
  j.OnPointerDown(At({0, 0}));
  j.OnDrag(At({0, -50}));
  EXPECT_TRUE(line.Enabled());
  EXPECT_EQ(line.GetPosition(0), Engine::Vec3(0));
  EXPECT_EQ(line.GetPosition(1), Engine::Vec3(0, -25, 0));
  EXPECT_EQ(line.GetPosition(2), Engine::Vec3(0, -50, 0));
  // A pull of 50 out of 100 lies half way between the two colours: alpha rises from 0 to 0.5 while
  // green falls from 1 to 0.5.
  EXPECT_NEAR(line.startColor.a, 0.5f, 1e-4f);
  EXPECT_NEAR(line.startColor.g, 0.5f, 1e-4f);
  j.OnPointerUp(At({0, -50}));
  EXPECT_FALSE(line.Enabled());
  j.SetEnabled(false);
  EXPECT_FALSE(touch->Value());
}

}  // namespace
