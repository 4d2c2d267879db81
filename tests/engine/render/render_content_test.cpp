/*
 * Writes JSON assets and templates into a content folder, builds game objects from them and checks
 * that the values arrive in the components. Problems collect in the fixture's `report`: the good
 * templates must leave it without errors, and the bad ones must make it name the file and the
 * offending part. The good templates are also exercised a little after loading, by activating an
 * object and clicking a button, to show that references and calls written in JSON were wired up.
 */
#include <gtest/gtest.h>

#include "engine/content/content_loader.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "support/content_folder.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

// Drawing and UI types as content writes them, through the real loader.
class RenderContentTest : public TestSupport::ContentFolderTest {};

// The assets are written before the template that refers to them by path, and everything is on
// disk before `Build` runs. The Hit child starts inactive, so its particles can be checked at the
// moment the test switches it on.
TEST_F(RenderContentTest, EnemyWithSkinnedMeshMaterialParticlesAndLines) {
  folder.Write("assets/enemy.json",
               R"({"type": "Material", "color": "#FF4040", "floats": {"Hit": 0.25}})");
  folder.Write("assets/body.json", R"({"type": "SkinnedMesh", "parts": [
      {"bone": "Hips", "shape": "Box", "size": [0.4, 0.3, 0.2]},
      {"bone": "Head", "shape": "Sphere", "size": [0.3, 0.3, 0.3], "offset": [0, 0.2, 0], "color": "#FFD0A0"}]})");
  folder.Write("templates/enemy.json", R"({
    "name": "Enemy",
    "components": [{"type": "SkinnedMeshRenderer", "sharedMesh": "assets/body.json", "material": "assets/enemy.json"}],
    "children": [
      {"name": "Hips", "position": [0, 1, 0], "children": [{"name": "Head", "position": [0, 0.5, 0]}]},
      {"name": "Hit", "active": false, "components": [{"type": "ParticleSystem", "looping": false,
        "startSpeed": [1, 2], "startLifetime": 0.6, "shape": "Sphere", "gravityModifier": 0.5,
        "emission": {"enabled": true, "rateOverTime": 0, "bursts": [{"time": 0, "count": 7}]}}]},
      {"name": "Hat", "components": [{"type": "MeshRenderer", "primitive": "Cylinder", "castShadows": false}]},
      {"name": "Band", "components": [{"type": "LineRenderer", "space": "Ui", "positions": [[0, 0, 0], [10, 20, 0]],
        "startWidth": 4, "endColor": [1, 1, 1, 0.5]}]}
    ]})");
  GameObject* enemy = Build("templates/enemy.json");
  // These two checks stop the test, because the code below dereferences the object and its
  // components without further checks. The report text is printed on failure to show what the
  // loader refused.
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(report.Ok()) << report.Text();

  auto& smr = *enemy->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(smr.SharedMesh(), nullptr);
  EXPECT_EQ(smr.SharedMesh()->parts[1].shape, PrimitiveType::Sphere);
  ASSERT_EQ(smr.Bones().size(), 2u) << "bound by name at activation";
  // The second mesh part names the bone Head, so the second entry must be the Head object. It is a
  // grandchild of the enemy, under Hips, so the binding has to look deeper than direct children.
  EXPECT_EQ(smr.Bones()[1]->GetGameObject().Name(), "Head");
  ASSERT_NE(smr.SharedMaterial(), nullptr);
  EXPECT_FLOAT_EQ(smr.SharedMaterial()->GetFloat(Material::kHit), 0.25f);
  // The hex digits 40 are 64, so green and blue are 64 / 255, and a colour written without alpha
  // digits gets alpha 1.
  EXPECT_EQ(smr.SharedMaterial()->color, Color(1, 64 / 255.0f, 64 / 255.0f, 1));

  GameObject& hit = enemy->GetTransform().Find("Hit")->GetGameObject();
  auto& ps = *hit.GetComponent<ParticleSystem>();
  // A two-number array gives the range from 1 to 2, while `startLifetime` in the same template is
  // written as a single number.
  EXPECT_EQ(ps.startSpeed.max, 2);
  EXPECT_EQ(ps.Emission().bursts.size(), 1u);
  hit.SetActive(true);
  // The rate over time is 0 and the only burst is 7 particles at time 0, so the count is exactly 7
  // as soon as the object becomes active, without running a frame.
  EXPECT_EQ(ps.ParticleCount(), 7);

  auto& hat = *enemy->GetTransform().Find("Hat")->GetGameObject().GetComponent<MeshRenderer>();
  EXPECT_EQ(hat.Primitive(), PrimitiveType::Cylinder);
  EXPECT_FALSE(hat.castShadows);
  auto& band = *enemy->GetTransform().Find("Band")->GetGameObject().GetComponent<LineRenderer>();
  EXPECT_EQ(band.space, LineSpace::Ui);
  EXPECT_EQ(band.GetPosition(1), Vec3(10, 20, 0));
  EXPECT_FLOAT_EQ(band.startWidth, 4);
}

// One template holds a whole screen. The slider's `fillRect` and the button's `target` are written
// as paths from the template's root, such as Bar/Fill and Popup, so they can be resolved only when
// the objects they name exist.
TEST_F(RenderContentTest, HudWithEveryUiType) {
  folder.Write("templates/hud.json", R"({
    "name": "Hud",
    "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                   {"type": "EventSystem", "pixelDragThreshold": 16}],
    "children": [
      {"name": "Bar", "components": [
         {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [-100, 40],
          "anchoredPosition": [0, -120]},
         {"type": "Image", "shape": "RoundedRect", "cornerRadius": 20, "color": "#00000060"},
         {"type": "Slider", "fillRect": "Bar/Fill", "maxValue": 10, "value": 4}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0.5}]}]},
      {"name": "Steps", "components": [{"type": "RectTransform"},
         {"type": "GridLayoutGroup", "cellSize": [40, 40], "spacing": [8, 0], "padding": {"left": 6, "top": 4}}]},
      {"name": "Popup", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
       "children": [
         {"name": "Label", "components": [{"type": "RectTransform"},
            {"type": "Text", "text": "Perfect!", "fontStyle": "Bold", "fontSize": 60, "alignment": "MiddleCenter"}]},
         {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image", "shape": "Ring", "ringThickness": 6},
            {"type": "Button", "onClick": [{"target": "Popup", "type": "GameObject", "method": "SetActive", "arg": false}]}]}
       ]}
    ]})");
  GameObject* hud = Build("templates/hud.json");
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(report.Ok()) << report.Text();
  Transform& t = hud->GetTransform();
  EXPECT_FLOAT_EQ(hud->GetComponent<Canvas>()->matchWidthOrHeight, 0.5f);
  EXPECT_EQ(hud->GetComponent<EventSystem>()->pixelDragThreshold, 16);
  // Loading the component is enough to make it the world's current event system.
  EXPECT_EQ(EventSystem::Current(W()), hud->GetComponent<EventSystem>());
  auto& bar = *t.Find("Bar")->GetGameObject().GetComponent<RectTransform>();
  EXPECT_EQ(bar.AnchoredPosition(), Vec2(0, -120));
  auto& slider = *t.Find("Bar")->GetGameObject().GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider.Value(), 4);
  // The value 4 out of a maximum of 10 puts the fill's right anchor at 0.4. This shows that the
  // slider moves its fill rectangle during loading, without a later call to set the value.
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.4f) << "the fill follows the loaded value";
  EXPECT_EQ(t.Find("Steps")->GetGameObject().GetComponent<GridLayoutGroup>()->padding.left, 6);
  EXPECT_FALSE(t.Find("Popup")->GetGameObject().GetComponent<CanvasGroup>()->blocksRaycasts);
  auto& label = *t.Find("Popup/Label")->GetGameObject().GetComponent<Text>();
  EXPECT_EQ(label.fontStyle, FontStyle::Bold);
  EXPECT_EQ(label.alignment, TextAnchor::MiddleCenter);
  auto& close = *t.Find("Popup/Close")->GetGameObject().GetComponent<Button>();
  // The click runs the `onClick` entry from the template, which calls `SetActive` with false on
  // Popup, the button's own parent. `ActiveSelf` is then read from Popup itself.
  close.Click();
  EXPECT_FALSE(t.Find("Popup")->GetGameObject().ActiveSelf()) << "the wired call ran";
}

// One broken component and a text that the report must contain. `component` is the JSON of a
// single component, and `pointerPart` is either part of the field's name or path or a piece of the
// message.
struct BadValue {
  const char* component;
  const char* pointerPart;
};

TEST_F(RenderContentTest, BadValuesNameTheFileAndField) {
  // The values sit outside what a field accepts: a range whose end lies below its start, a zero
  // duration or font size, an unknown primitive name, a fraction above 1 or a negative width. The
  // text looked for need not be the field that was changed: the zero `cellSize` case expects
  // "spacing".
  const BadValue cases[] = {
      {R"({"type": "ParticleSystem", "startLifetime": [2, 1]})", "startLifetime"},
      {R"({"type": "ParticleSystem", "duration": 0})", "duration"},
      {R"({"type": "ParticleSystem", "emission": {"bursts": [{"count": 2147483647}]}})",
       "a burst count must be 0 to 100000"},
      {R"({"type": "MeshRenderer", "primitive": "Teapot"})", "primitive"},
      {R"({"type": "Text", "fontSize": 0})", "fontSize"},
      {R"({"type": "Image", "fillAmount": 1.5})", "fillAmount"},
      {R"({"type": "Canvas", "matchWidthOrHeight": 2})", "matchWidthOrHeight"},
      {R"({"type": "GridLayoutGroup", "cellSize": [0, 10]})", "spacing"},
      {R"({"type": "LineRenderer", "startWidth": -1})", "startWidth"},
  };
  int i = 0;
  for (const BadValue& c : cases) {
    // The counter gives each case its own file, so finding the path in the report proves that the
    // message is about this case.
    std::string path = "templates/bad" + std::to_string(i++) + ".json";
    folder.Write(path, std::string(R"({"components": [)") + c.component + "]}");
    // The report starts empty for each case. Otherwise errors from an earlier one would satisfy
    // the checks below even if this component loaded without complaint.
    report = ContentReport();
    Build(path.c_str());
    EXPECT_FALSE(report.Ok()) << c.component;
    EXPECT_TRUE(report.Mentions(path)) << report.Text();
    EXPECT_TRUE(report.Mentions(c.pointerPart)) << report.Text();
  }
  // A material is an asset, not a component, so it goes through `LoadAsset` directly. The expected
  // text is the full path of the value inside the JSON, down to the key within `floats`.
  folder.Write("assets/m.json", R"({"type": "Material", "floats": {"Hit": "bright"}})");
  report = ContentReport();
  W().Get<ContentLoader>().LoadAsset("assets/m.json", report);
  EXPECT_TRUE(report.Mentions("/floats/Hit")) << report.Text();
}

}  // namespace
