#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/ui_fixture.hpp"

using namespace Engine;

namespace {

/// The raycast against the rule it must keep: of everything the UI draws, the last drawn
/// (topmost) graphic that takes touches and contains the point.
class UiRaycastTest : public UiTestSupport::UiTest {
 protected:
  GameObject* TopmostByDrawOrder(Vec2 point) {
    std::vector<UiItem> items;
    W().Get<UiSystem>().CollectItems(items);
    for (size_t i = items.size(); i-- > 0;) {
      const UiItem& item = items[i];
      if (!item.graphic || !item.graphic->raycastTarget || !item.groups.blocksRaycasts) continue;
      Vec2 local;
      if (RectTransformUtility::InverseMap(item.pose.toScreen, point, local) &&
          item.pose.rect.Contains(local))
        return item.object;
    }
    return nullptr;
  }
  GameObject* Raycast(Vec2 point) {
    UiHit hit;
    return W().Get<UiSystem>().Raycast(point, hit) ? hit.object : nullptr;
  }
};

TEST_F(UiRaycastTest, HitsWhatIsDrawnOnTopEverywhere) {
  // Overlapping siblings and nested children, a second canvas on top, and elements that let
  // touches through in each way, some with touchable children.
  GameObject& panel = Touchable("panel", nullptr, {0, 0}, {800, 800});
  GameObject& icon = Touchable("icon", &panel.GetTransform(), {-200, 0}, {300, 300});
  Touchable("badge", &icon.GetTransform(), {100, 100}, {200, 200});
  GameObject& ghost = Touchable("ghost", &panel.GetTransform(), {150, 0}, {400, 400});
  ghost.AddComponent<CanvasGroup>().blocksRaycasts = false;
  GameObject& solid = Touchable("solid", &ghost.GetTransform(), {100, 100}, {150, 150});
  solid.AddComponent<CanvasGroup>().ignoreParentGroups = true;
  Touchable("inGhost", &ghost.GetTransform(), {-100, -100}, {150, 150});
  Touchable("untargeted", nullptr, {0, -300}, {500, 200}).GetComponent<Image>()->raycastTarget =
      false;
  Touchable("hidden", nullptr, {0, 300}, {500, 200}).SetActive(false);
  GameObject& twoImages = Element("twoImages", nullptr, {300, -300}, {200, 200});
  twoImages.AddComponent<Image>();
  twoImages.AddComponent<Image>().raycastTarget = false;
  GameObject& over = W().CreateObject("Over");
  over.AddComponent<Canvas>().sortingOrder = 3;
  Touchable("overlay", &over.GetTransform(), {-300, 300}, {200, 200});
  Frame();

  // With no group starting afresh, a subtree that lets touches through is not walked.
  for (bool afresh : {true, false}) {
    solid.GetComponent<CanvasGroup>()->ignoreParentGroups = afresh;
    int hits = 0;
    for (float x = -500; x <= 500; x += 25)
      for (float y = -500; y <= 500; y += 25) {
        Vec2 point = Screen({x, y});
        GameObject* expected = TopmostByDrawOrder(point);
        ASSERT_EQ(Raycast(point), expected) << "at " << x << ", " << y << (afresh ? " afresh" : "");
        hits += expected != nullptr;
      }
    EXPECT_GT(hits, 100);
  }
}

TEST_F(UiRaycastTest, NothingUnderThePointerIsNoHit) {
  Touchable("a", nullptr, {0, 0}, {100, 100});
  Frame();
  UiHit hit;
  EXPECT_FALSE(W().Get<UiSystem>().Raycast(Screen({300, 300}), hit));
  EXPECT_EQ(hit.object, nullptr);
  ASSERT_TRUE(W().Get<UiSystem>().Raycast(Screen({0, 0}), hit));
  EXPECT_EQ(hit.canvas, canvas);
}

}  // namespace
