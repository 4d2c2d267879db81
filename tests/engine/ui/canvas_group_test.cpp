/*
 * Checks how canvas groups combine down the hierarchy, both in the alpha of what is drawn and in
 * the state computed for one object. The drawing tests build the overlay afresh for each
 * comparison, so a changed group field shows at once without a frame in between.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_list_2d.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_fixture.hpp"

using namespace Engine;

namespace {

class CanvasGroupTest : public UiTestSupport::UiTest {
 protected:
  /// The alpha each drawn shape ends up with, in drawing order.
  std::vector<float> DrawnAlphas() {
    DrawList2D list;
    W().Get<UiSystem>().BuildOverlay(list);
    std::vector<float> alphas;
    // A shape here is six vertices, two triangles, with its alpha read from the first. Shapes with
    // another vertex count would throw the stepping off.
    for (size_t i = 0; i < list.Vertices().size(); i += 6)
      alphas.push_back(list.Vertices()[i].color.a);
    return alphas;
  }
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyTheirAlpha) {
  GameObject& panel = Touchable("panel", nullptr, {0, 0}, {400, 400});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = Touchable("inner", &panel.GetTransform(), {0, 0}, {200, 200});
  inner.GetComponent<Image>()->color.a = 0.8f;
  CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  std::vector<float> alphas = DrawnAlphas();
  ASSERT_EQ(alphas.size(), 2u);
  EXPECT_FLOAT_EQ(alphas[0], 0.5f);
  // The image's own 0.8 times the two groups: 0.8 * 0.5 * 0.5.
  EXPECT_FLOAT_EQ(alphas[1], 0.2f);

  innerGroup.ignoreParentGroups = true;
  // The panel's 0.5 drops out: 0.8 * 0.5.
  EXPECT_FLOAT_EQ(DrawnAlphas()[1], 0.4f);
  // Its ignoreParentGroups stops counting as well, so the panel's 0.5 comes back while the inner
  // 0.5 goes. The result is again 0.4.
  innerGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(DrawnAlphas()[1], 0.4f) << "a disabled group adds nothing";
  panel.GetComponent<CanvasGroup>()->alpha = 0;
  EXPECT_EQ(DrawnAlphas().size(), 0u) << "a fully faded subtree draws nothing";
  panel.GetComponent<CanvasGroup>()->alpha = 1.7f;  // an overshooting tween
  // Alpha above 1 is held at 1.
  EXPECT_FLOAT_EQ(DrawnAlphas()[0], 1.0f);
}

TEST_F(CanvasGroupTest, StateAtAnObjectFoldsEveryGroupAbove) {
  GameObject& screen = Element("screen", nullptr, {0, 0}, {100, 100});
  CanvasGroup& g = screen.AddComponent<CanvasGroup>();
  g.interactable = false;
  g.alpha = 0.25f;
  GameObject& button = Element("button", &screen.GetTransform(), {0, 0}, {10, 10});
  // The button has no group of its own, so the whole state comes from the screen above it.
  CanvasGroupState s = CanvasGroupState::At(button);
  EXPECT_FALSE(s.interactable);
  EXPECT_TRUE(s.blocksRaycasts);
  EXPECT_FLOAT_EQ(s.alpha, 0.25f);
}

}  // namespace
