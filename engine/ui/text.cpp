/*
 * Turns a UTF-8 string into textured glyph quads inside a rectangle and adds them to the draw
 * list, with an optional shadow underneath. Draw asks Layout for the quads; Layout decodes the
 * text, splits it into lines, wraps them if asked and places the glyphs. Measuring and wrapping
 * work in raster pixels at the size RasterSize picks, and the results are scaled back to the
 * rectangle's local units.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list_2d.hpp"

namespace Engine {

namespace {

struct Line {
  std::u32string glyphs;
  float width = 0;  // pixels
};

// Centred and right-aligned lines are placed from this width, so a change to how Layout moves its
// pen belongs here too.
float Measure(FontCache& fonts, FontStyle style, int size, const std::u32string& s) {
  float w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (const FontCache::Glyph* g = fonts.GetGlyph(style, size, s[i])) w += g->advance;
    if (i + 1 < s.size()) w += fonts.Kerning(style, size, s[i], s[i + 1]);
  }
  return w;
}

/// Breaks a paragraph between words so no line passes `maxWidth` pixels (a longer word
/// keeps its own line).
void Wrap(FontCache& fonts, FontStyle style, int size, const std::u32string& paragraph,
          float maxWidth, std::vector<Line>& out) {
  Line line;
  size_t i = 0;
  while (i <= paragraph.size()) {
    size_t end = paragraph.find(U' ', i);
    if (end == std::u32string::npos) end = paragraph.size();
    std::u32string word = paragraph.substr(i, end - i);
    // An empty line takes the word without a space, so leading spaces of a wrapped paragraph
    // vanish. Inside a line, a run of spaces survives as empty words.
    std::u32string candidate = line.glyphs.empty() ? word : line.glyphs + U" " + word;
    // Measures the whole candidate, so kerning around the joining space counts. With 100 pixels of
    // room, "aa bb" at 90 stays together; if adding "cc" makes 130, "aa bb" is pushed and "cc"
    // starts the next line.
    float width = Measure(fonts, style, size, candidate);
    if (!line.glyphs.empty() && width > maxWidth) {
      out.push_back(line);
      line.glyphs = word;
      line.width = Measure(fonts, style, size, word);
    } else {
      line.glyphs = candidate;
      line.width = width;
    }
    i = end + 1;
  }
  out.push_back(line);
}

}  // namespace

// Size 32 at scale 1.5 gives 48 pixels. A scale of zero or less counts as 1, as it does in Layout.
int Text::RasterSize(float canvasScale) const {
  float px = static_cast<float>(fontSize) * (canvasScale > 0 ? canvasScale : 1.0f);
  return std::clamp(static_cast<int>(std::lround(px)), 1, 400);
}

std::vector<Text::PlacedGlyph> Text::Layout(FontCache& fonts, float canvasScale,
                                            const Rect& rect) const {
  std::vector<PlacedGlyph> placed;
  int size = RasterSize(canvasScale);
  if (text.empty() || !fonts.Available(fontStyle, size)) return placed;
  float toLocal = 1.0f / (canvasScale > 0 ? canvasScale : 1.0f);
  FontCache::Metrics m = fonts.GetMetrics(fontStyle, size);

  std::vector<Line> lines;
  std::u32string all = DecodeUtf8(text);
  size_t start = 0;
  // With `<=`, text ending in a line break gets its empty last line: "a\n" has size 2, and the
  // pass at start 2 adds it.
  while (start <= all.size()) {
    size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    std::u32string paragraph = all.substr(start, end - start);
    if (wrap)
      Wrap(fonts, fontStyle, size, paragraph, rect.Width() / toLocal, lines);
    else
      lines.push_back({paragraph, Measure(fonts, fontStyle, size, paragraph)});
    start = end + 1;
  }

  // Relies on TextAnchor's order, three columns to a row: LowerCenter is 7, so column 1 and row 2.
  int column = static_cast<int>(alignment) % 3;
  int row = static_cast<int>(alignment) / 3;
  float lineHeight = m.lineSkip * lineSpacing * toLocal;
  float ascent = m.ascent * toLocal, descent = m.descent * toLocal;
  float block = lineHeight * static_cast<float>(lines.size() - 1) + (ascent - descent);
  float top = row == 0   ? rect.max.y
              : row == 1 ? rect.Center().y + block * 0.5f
                         : rect.min.y + block;
  float baseline = top - ascent;
  for (const Line& line : lines) {
    float width = line.width * toLocal;
    float pen = column == 0   ? rect.min.x
                : column == 1 ? rect.Center().x - width * 0.5f
                              : rect.max.x - width;
    for (size_t i = 0; i < line.glyphs.size(); ++i) {
      char32_t c = line.glyphs[i];
      const FontCache::Glyph* g = fonts.GetGlyph(fontStyle, size, c);
      if (!g) continue;
      if (g->size.x > 0) {
        // Snap the pen to whole pixels so glyphs stay crisp.
        float x = std::round((pen + g->bearing.x * toLocal) / toLocal) * toLocal;
        // At scale 2, a height of 10.3 is 20.6 pixels, rounds to 21 and becomes 10.5 local. This
        // is the quad's top edge; the glyph hangs down from it.
        float y = std::round((baseline + g->bearing.y * toLocal) / toLocal) * toLocal;
        placed.push_back({Rect({x, y - g->size.y * toLocal}, {x + g->size.x * toLocal, y}), g->uv});
      }
      // The pen itself stays unrounded, so snapping errors do not add up along the line.
      pen += g->advance * toLocal;
      if (i + 1 < line.glyphs.size())
        pen += fonts.Kerning(fontStyle, size, c, line.glyphs[i + 1]) * toLocal;
    }
    baseline -= lineHeight;
  }
  return placed;
}

void Text::Draw(UiDrawContext& context, const RectPose& pose, float alpha) const {
  Color c = FinalColor(alpha);
  if (c.a <= 0 || text.empty()) return;
  std::vector<PlacedGlyph> glyphs = Layout(context.fonts, context.canvasScale, pose.rect);
  const Image2D& atlas = context.fonts.Atlas();
  if (shadowColor.a > 0) {
    Color s = shadowColor;
    // Scaled by the text's own alpha so both fade together: 0.8 under text at 0.5 draws at 0.4.
    s.a *= c.a;
    // All shadows go in before any glyph, or one letter's shadow would cover its neighbour.
    for (const PlacedGlyph& g : glyphs) {
      Rect q(g.quad.min + shadowOffset, g.quad.max + shadowOffset);
      context.list.AddImage(pose.toScreen, q, g.uv, atlas, s);
    }
  }
  for (const PlacedGlyph& g : glyphs) context.list.AddImage(pose.toScreen, g.quad, g.uv, atlas, c);
}

}  // namespace Engine
