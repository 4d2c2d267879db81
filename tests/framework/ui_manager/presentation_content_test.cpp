/*
 * Builds screens, joysticks and a camera shake from JSON templates and checks both outcomes of
 * loading. The good template must load with an empty error report, and its references must point
 * at the right live components. The bad templates run through one table: each is written to its
 * own file, built, and must leave a report that names the file, the field and the reason. Both
 * tests rely on the two data assets that SetUp writes, because the joysticks refer to them by
 * path.
 */
#include <gmock/gmock.h>

#include "engine/content/content_loader.hpp"
#include "framework/ui_manager/modules/stars_display_transition.hpp"
#include "framework/ui_manager/ui_behaviour.hpp"
#include "framework/virtual_input/ui_joystick.hpp"
#include "support/content_folder.hpp"
#include "support/world_fixture.hpp"

namespace {

/// Screens, modules, joysticks and the camera shake as content writes them.
class PresentationContentTest : public TestSupport::ContentFolderTest {
 protected:
  // The base SetUp comes first because the writes below use the folder it provides. The templates
  // name these two files as a joystick's axis and releaseButton.
  void SetUp() override {
    ContentFolderTest::SetUp();
    folder.Write("assets/axis.json", R"({"type": "Vector2Data", "name": "Axis"})");
    folder.Write("assets/touch.json", R"({"type": "BoolData", "name": "Touch"})");
  }
};

TEST_F(PresentationContentTest, AWinScreenAndAJoystickLoadWithTheirReferences) {
  // References are paths from the template's root: the joystick sits on Stick, yet its handle is
  // written "Stick/Knob". A "." means the root object itself, which is where the Animator for anim
  // is found.
  folder.Write("templates/win.json", R"({"name": "Win", "components": [
      {"type": "StarsDisplayTransition", "stars": ["S0", "S1", "S2"], "bannerGraphic": "Banner",
       "label": "Banner", "anim": "."},
      {"type": "Animator"},
      {"type": "UIBehaviour", "showTransition": {"object": ".", "component": "StarsDisplayTransition"},
       "hideTransition": {"object": ".", "component": "StarsDisplayTransition"}}],
    "children": [{"name": "Banner", "components": [{"type": "Text"}]},
      {"name": "S0", "components": [{"type": "StarReward"}]}, {"name": "S1", "components": [{"type": "StarReward"}]},
      {"name": "S2", "components": [{"type": "StarReward"}]},
      {"name": "Stick", "components": [{"type": "RectTransform"},
        {"type": "UIJoystick", "handle": "Stick/Knob", "radius": 120, "dynamic": true,
         "axis": "assets/axis.json", "releaseButton": "assets/touch.json"}],
       "children": [{"name": "Knob", "position": [0, -50, 0]}]}]})");
  Engine::GameObject* win = Build("templates/win.json");
  ASSERT_NE(win, nullptr);
  // These two checks stop the test at once, since the lines below dereference components that
  // exist only after a complete load.
  ASSERT_TRUE(report.Ok()) << report.Text();
  auto* screen = win->GetComponent<Orvessa::Internal::UIManager::UIBehaviour>();
  auto* stars = win->GetComponent<
      Orvessa::Internal::UIManager::Modules::ScreenWinStars::StarsDisplayTransition>();
  // Both transition fields name the same object and component, so they must resolve to one shared
  // instance rather than to two.
  EXPECT_EQ(screen->showTransition.Get(), stars);
  EXPECT_EQ(screen->hideTransition.Get(), stars);
  EXPECT_EQ(stars->stars.size(), 3u);
  auto* stick = win->GetTransform()
                    .Find("Stick")
                    ->GetGameObject()
                    .GetComponent<Orvessa::Internal::VirtualInput::Components::UIJoystick>();
  EXPECT_EQ(stick->Radius(), 120);
  EXPECT_TRUE(stick->dynamic);
  // The reference position comes from the knob's authored position [0, -50, 0], with z dropped.
  EXPECT_EQ(stick->ReferencePosition(), Engine::Vec2(0, -50));
}

TEST_F(PresentationContentTest, ContentThatWouldDivideByZeroOrMissAPartIsReported) {
  struct Case {
    // The inside of the JSON "components" array, without its brackets.
    const char* components;
    // The inside of the "children" array; an empty string leaves the key out altogether.
    const char* children;
    const char* field;
    const char* reason;
  };
  // Each row breaks one rule and keeps the rest of the component valid where it can, so the
  // expected message belongs to that rule. The first row leaves radius out and still expects "must
  // be positive", so a missing radius is refused like a bad one. The star row lists one star where
  // at least three are needed.
  const Case cases[] = {
      {R"({"type": "RectTransform"}, {"type": "UIJoystick", "handle": ".", "axis": "assets/axis.json",
          "releaseButton": "assets/touch.json"})",
       "", "radius", "must be positive"},
      {R"({"type": "RectTransform"}, {"type": "UIJoystick", "handle": ".", "radius": 50})", "",
       "axis", "is required"},
      {R"({"type": "UIJoystick", "handle": ".", "radius": 5, "axis": "assets/axis.json",
          "releaseButton": "assets/touch.json"})",
       "", "rectTransform", "RectTransform"},
      {R"({"type": "StarsDisplayTransition", "stars": ["S"], "bannerGraphic": ".", "label": "S", "anim": "."},
          {"type": "Animator"})",
       R"({"name": "S", "components": [{"type": "StarReward"}, {"type": "Text"}]})", "stars",
       "at least three"},
      {R"({"type": "Animation"}, {"type": "UITransitionAnimation", "animationName": "Pop"})", "",
       "animationName", "no clip named \"Pop\""},
      {R"({"type": "Animation"}, {"type": "UITransitionAnimation"})", "", "animationName",
       "no default clip"},
      {R"({"type": "UITransitionAnimatorTrigger"})", "", "animator", "needs an Animator"},
      {R"({"type": "TutorialDisplayTransition", "delay": -1, "canvasGroup": "."}, {"type": "CanvasGroup"})",
       "", "delay", "negative"},
      {R"({"type": "SliderHandler"})", "", "slider", "is required"},
      {R"({"type": "StepsBarHandler"})", "", "stepGood", "is required"},
      {R"({"type": "SimpleCameraShake", "VirtualCameras": ["Cam"]})",
       R"({"name": "Cam", "components": [{"type": "VirtualCamera"}]})", "VirtualCameras",
       "has no CameraNoise"},
      {R"({"type": "UIInputButtonListener"})", "", "m_virtualButton", "is required"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // A separate file name per row lets the report be checked for the exact template that failed.
    std::string path = "templates/bad" + std::to_string(i++) + ".json";
    std::string children = *c.children ? std::string(R"(, "children": [)") + c.children + "]" : "";
    folder.Write(path, std::string(R"({"components": [)") + c.components + "]" + children + "}");
    // Starts each row with an empty report; otherwise a message left by an earlier row could
    // satisfy the checks below.
    report = Engine::ContentReport();
    Build(path);
    EXPECT_FALSE(report.Ok()) << c.components;
    EXPECT_TRUE(report.Mentions(path)) << report.Text();
    EXPECT_TRUE(report.Mentions(c.field)) << c.field << ": " << report.Text();
    EXPECT_TRUE(report.Mentions(c.reason)) << c.reason << ": " << report.Text();
  }
}

}  // namespace
