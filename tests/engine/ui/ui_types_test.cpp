/*
 * Checks that engine types can be found by name in the type registry and used through it. One test
 * looks up types, fields and methods by string; the other writes properties through their
 * registered accessors and reads the result on the real component. A name that isn't registered
 * comes back as null.
 */
#include <gtest/gtest.h>

#include "engine/content/registration.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_fixture.hpp"

using namespace Engine;

namespace {

class UiTypesTest : public UiTestSupport::UiTest {};

TEST_F(UiTypesTest, EveryTypeContentNamesIsRegistered) {
  for (const char* name :
       {"Canvas", "RectTransform", "CanvasGroup", "Image", "Text", "Slider", "GridLayoutGroup",
        "Button", "EventSystem", "MeshRenderer", "MeshFilter", "Material", "SkinnedMeshRenderer",
        "SkinnedMesh", "ParticleSystem", "LineRenderer", "Light"})
    EXPECT_NE(TypeRegistry::Instance().Find(name), nullptr) << name;
  const TypeInfo* mesh = TypeRegistry::Instance().Find("MeshRenderer");
  EXPECT_NE(mesh->FindField("material"), nullptr) << "inherited from Renderer";
  EXPECT_NE(mesh->FindField("primitive"), nullptr);
  EXPECT_NE(TypeRegistry::Instance().Find("Button")->FindField("onClick"), nullptr);
  EXPECT_NE(TypeRegistry::Instance().Find("Slider")->FindMethod("SetValue"), nullptr);
}

TEST_F(UiTypesTest, AnimatablePropertiesReadAndWriteThroughTheRegistry) {
  GameObject& go = Element("panel", nullptr, {0, 0}, {10, 10});
  auto& group = go.AddComponent<CanvasGroup>();
  auto& image = go.AddComponent<Image>();
  GameObject& labelObject = Element("label", nullptr, {0, 0}, {10, 10});
  auto& label = labelObject.AddComponent<Text>();

  const TypeInfo* owner = nullptr;
  // FindProperty also reports through owner which type the property belongs to. Accessors work on
  // that type, so a component pointer goes through owner->Cast before each call.
  const PropertyInfo* alpha =
      TypeRegistry::Instance().Find("CanvasGroup")->FindProperty("alpha", &owner);
  // Asserted rather than expected, because the pointer is dereferenced straight after.
  ASSERT_NE(alpha, nullptr);
  alpha->setFloat(owner->Cast(&group), 0.3f);
  EXPECT_FLOAT_EQ(group.alpha, 0.3f);
  EXPECT_FLOAT_EQ(alpha->getFloat(owner->Cast(&group)), 0.3f);

  // The first pair spells out its type so the list's element type can be deduced; both components
  // are then held as Graphic pointers.
  for (auto [typeName, graphic] :
       {std::pair<const char*, Graphic*>{"Image", &image}, {"Text", &label}}) {
    const PropertyInfo* color =
        TypeRegistry::Instance().Find(typeName)->FindProperty("color", &owner);
    ASSERT_NE(color, nullptr) << typeName;
    EXPECT_EQ(color->kind, PropertyInfo::Kind::Color);
    color->setColor(owner->Cast(graphic), Color(1, 0, 0, 0.5f));
    // Reading the colour directly from the Graphic shows that the accessor wrote to the
    // component's real field, at the right address after the cast.
    EXPECT_EQ(graphic->color, Color(1, 0, 0, 0.5f)) << typeName;
  }
}

}  // namespace
