/*
 * Checks text from bytes to drawn vertices: UTF-8 decoding, alignment, wrapping, raster size and
 * the overlay's draw list. Most layout tests call Layout on a bare Text with a font cache, a
 * canvas scale and a rectangle, and judge the ink box of the returned glyphs. The last one goes
 * through a label on the canvas and the UI system. Tests on the TextTest fixture are skipped when
 * the font can't be found.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_list_2d.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_fixture.hpp"

using namespace Engine;

namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

// Each malformed byte yields its own U+FFFD and decoding resumes at the next byte. That is why the
// cut-short sequence of two bytes gives two marks, and why the z after a stray continuation
// survives.
TEST(Utf8Test, DecodesCodePointsAndReplacesMalformedBytes) {
  const Utf8Case cases[] = {
      {"ascii", "Go!", U"Go!"},
      {"two bytes", "caf\xC3\xA9", U"caf\u00E9"},
      {"three bytes", "\xE2\x98\x85", U"\u2605"},
      {"four bytes", "\xF0\x9F\x8E\xAE", U"\U0001F3AE"},
      {"stray continuation", "a\x80z", U"a\uFFFDz"},
      {"cut short", "\xE2\x98", U"\uFFFD\uFFFD"},
      {"bad lead", "\xFF", U"\uFFFD"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

class TextTest : public UiTestSupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fonts = &W().Get<UiSystem>().Fonts();
    if (!fonts->Available(FontStyle::Normal, 32))
      GTEST_SKIP() << "no DejaVu font: " << fonts->Error();
  }
  /// The ink box of a laid-out text.
  static Rect Bounds(const std::vector<Text::PlacedGlyph>& glyphs) {
    // Starts inside out so that the first glyph sets every edge. With no glyphs it stays that way,
    // which the alignment test catches by asserting min < max.
    Rect b({1e9f, 1e9f}, {-1e9f, -1e9f});
    for (const auto& g : glyphs) {
      b.min = glm::min(b.min, g.quad.min);
      b.max = glm::max(b.max, g.quad.max);
    }
    return b;
  }
  FontCache* fonts = nullptr;
};

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
  Text text;
  text.text = "Level 12";
  text.fontSize = 40;
  Rect rect({-300, -100}, {300, 100});
  // Column and row run 0 to 2 from left to right and from top to bottom, and select which edge or
  // centre of the ink box is compared.
  struct Case {
    TextAnchor anchor;
    int column, row;
  } cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1},
               {TextAnchor::LowerRight, 2, 2}, {TextAnchor::UpperRight, 2, 0},
               {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::MiddleLeft, 0, 1}};
  for (const Case& c : cases) {
    text.alignment = c.anchor;
    Rect b = Bounds(text.Layout(*fonts, 1, rect));
    ASSERT_LT(b.min.x, b.max.x);
    // Ink sits a few units inside the box: side bearings, the ascent above capitals.
    float x = c.column == 0 ? b.min.x : c.column == 1 ? b.Center().x : b.max.x;
    // The rectangle is centred on the origin, so the wanted centre is 0 on both axes.
    float wantX = c.column == 0 ? rect.min.x : c.column == 1 ? 0 : rect.max.x;
    float y = c.row == 0 ? b.max.y : c.row == 1 ? b.Center().y : b.min.y;
    float wantY = c.row == 0 ? rect.max.y : c.row == 1 ? 0 : rect.min.y;
    EXPECT_NEAR(x, wantX, 6) << static_cast<int>(c.anchor);
    EXPECT_NEAR(y, wantY, 14) << static_cast<int>(c.anchor);
    EXPECT_TRUE(b.min.x >= rect.min.x - 1 && b.max.x <= rect.max.x + 1);
  }
}

TEST_F(TextTest, WrapsBetweenWordsAndBreaksAtNewlines) {
  Text text;
  text.fontSize = 30;
  text.text = "Hold to run, swipe to steer and kick everything";
  Rect narrow({-100, -300}, {100, 300});
  // Counts lines from glyph tops: one more than 20 units from the last recorded top starts a new
  // line. The margin absorbs the differing heights of letters within a line, and glyphs must come
  // in reading order.
  auto lineCount = [](const std::vector<Text::PlacedGlyph>& glyphs) {
    std::vector<float> tops;
    for (const auto& g : glyphs)
      if (tops.empty() || std::fabs(g.quad.max.y - tops.back()) > 20) tops.push_back(g.quad.max.y);
    return tops.size();
  };
  std::vector<Text::PlacedGlyph> wrapped = text.Layout(*fonts, 1, narrow);
  EXPECT_GE(lineCount(wrapped), 3u);
  Rect b = Bounds(wrapped);
  // The rectangle is 200 wide; the extra unit allows for rounding at the glyph edges.
  EXPECT_LE(b.max.x - b.min.x, 201);
  text.wrap = false;
  // With wrapping off the text stays on one line even if it overruns the rectangle, while an
  // explicit newline, tested next, still breaks it.
  EXPECT_EQ(lineCount(text.Layout(*fonts, 1, narrow)), 1u);
  text.text = "one\ntwo";
  EXPECT_EQ(lineCount(text.Layout(*fonts, 1, narrow)), 2u);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheCanvasPixelSize) {
  Text text;
  text.text = "A";
  text.fontSize = 40;
  EXPECT_EQ(text.RasterSize(0.5f), 20);
  Rect at1 = Bounds(text.Layout(*fonts, 1, Rect({-100, -100}, {100, 100})));
  // At scale 0.5 the glyph is rasterised at 20 pixels, but its quad is still in canvas units. One
  // raster pixel is then 2 units, hence the loose tolerance.
  Rect atHalf = Bounds(text.Layout(*fonts, 0.5f, Rect({-100, -100}, {100, 100})));
  EXPECT_NEAR(atHalf.Height(), at1.Height(), 2.5f) << "the same size in canvas units";
}

TEST_F(TextTest, LabelDrawsTexturedGlyphsWithItsShadow) {
  GameObject& go = Element("label", nullptr, {0, 0}, {600, 100});
  Text& text = go.AddComponent<Text>();
  text.text = "Nice";
  DrawList2D list;
  W().Get<UiSystem>().BuildOverlay(list);
  // Four letters, each drawn as two triangles of three vertices; no shadow is drawn yet.
  EXPECT_EQ(list.Vertices().size(), 4u * 6u);
  ASSERT_FALSE(list.Commands().empty());
  EXPECT_EQ(list.Commands()[0].texture, &fonts->Atlas());
  text.shadowColor = Color(0, 0, 0, 0.5f);
  // Emptied so that the next count covers the second build alone: four shadow quads and four glyph
  // quads.
  list.Clear();
  W().Get<UiSystem>().BuildOverlay(list);
  EXPECT_EQ(list.Vertices().size(), 8u * 6u);
  EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.5f) << "the shadow first, under the glyphs";
}

}  // namespace
