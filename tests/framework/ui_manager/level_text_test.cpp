/*
 * Checks the module that writes a level number into a label. The fixture tests put a zero-based
 * CurrentLevel into the started scene's context, call On_LevelStart and read the Text on the same
 * object. The formatter test needs no scene and runs the static Format over a table of patterns.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/base_template/state_scene.hpp"
#include "framework/ui_manager/modules/level_text.hpp"

using Orvessa::Internal::UIManager::Modules::LevelText;

namespace {

class LevelTextTest : public TestSupport::StartedStateSceneTest {};

TEST_F(LevelTextTest, NamesTheLevelStartedEvenAfterAWinMovedTheCountOn) {
  Engine::GameObject& title = W().CreateObject("Title");
  auto& text = title.AddComponent<Engine::Text>();
  auto& level = title.AddComponent<LevelText>();
  level.format = "LEVEL {0} COMPLETE";
  manager->Context()->SetValue("CurrentLevel", 2);
  level.On_LevelStart();
  EXPECT_EQ(text.text, "LEVEL 3 COMPLETE");
  // On_LevelStart does not run again after this write, so the label and Level() must both keep the
  // number taken at the start, 2 + 1 = 3.
  manager->Context()->SetValue("CurrentLevel", 3);  // the win saved the next level
  EXPECT_EQ(text.text, "LEVEL 3 COMPLETE");
  EXPECT_EQ(level.Level(), 3);
}

TEST_F(LevelTextTest, WritesALabelOnAPanelThatIsStillSwitchedOff) {
  Engine::GameObject& panel = W().CreateObject("Panel");
  panel.SetActive(false);
  // The title is active itself but has an inactive parent. No format is set, so the bare number is
  // expected: 0 + 1 gives "1".
  Engine::GameObject& title = W().CreateObject("Title", &panel.GetTransform());
  auto& text = title.AddComponent<Engine::Text>();
  auto& level = title.AddComponent<LevelText>();
  manager->Context()->SetValue("CurrentLevel", 0);
  level.On_LevelStart();
  EXPECT_EQ(text.text, "1");
}

TEST(LevelTextFormat, EveryPlaceholderTakesTheNumber) {
  struct Case {
    const char* format;
    int number;
    const char* out;
  };
  // The last row's "{1} {0" has no complete {0}, so it must come back unchanged.
  const Case cases[] = {{"{0}", 7, "7"},         {"Level {0}", 12, "Level 12"},
                        {"{0}/{0}", 2, "2/2"},   {"no number", 3, "no number"},
                        {"{1} {0", 4, "{1} {0"}, {"", 1, ""}};
  for (const Case& c : cases) EXPECT_EQ(LevelText::Format(c.format, c.number), c.out) << c.format;
}

}  // namespace
