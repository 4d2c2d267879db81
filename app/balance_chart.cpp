/*
 * Paints the balance report into a pixel buffer in memory and encodes it as PNG, with no window.
 * BalanceChartPng sets the order: titles, the axes of both panels, the skills' lines over them,
 * then the legend. Panel turns level numbers and values into pixel positions, and shapes and text
 * alike end in Canvas::Blend. Writer opens fonts on demand and keeps the latest error message.
 * Text failures are gathered in `ok` flags and checked at the end, where one failure rejects the
 * whole chart.
 */
#include "app/balance_chart.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/render/png_writer.hpp"
#include "engine/ui/font_cache.hpp"

namespace App {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

constexpr int kWidth = 960, kHeight = 680;
constexpr Rgb kInk{40, 44, 52}, kGrid{222, 226, 232}, kMuted{110, 116, 128};

/// RGB pixels, y down from the top.
class Canvas {
 public:
  // Four bytes a pixel, all 255, make an opaque white page. Blend leaves the fourth byte alone, so
  // the image stays opaque.
  Canvas() : pixels_(static_cast<size_t>(kWidth * kHeight) * 4, 255) {}
  /// Mixes `c` into a pixel by `alpha` (0..1).
  void Blend(int x, int y, Rgb c, float alpha) {
    // Clips here, so Line and Text may pass positions outside the image. Line also relies on the
    // alpha test, as its value goes negative away from the line.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || alpha <= 0) return;
    uint8_t* p = &pixels_[static_cast<size_t>(y * kWidth + x) * 4];
    alpha = std::min(alpha, 1.0f);
    // Moves each channel part of the way to the new colour: from 255 towards 40 at alpha 0.5 gives
    // 147.5, cut to 147.
    p[0] = static_cast<uint8_t>(p[0] + (c.r - p[0]) * alpha);
    p[1] = static_cast<uint8_t>(p[1] + (c.g - p[1]) * alpha);
    p[2] = static_cast<uint8_t>(p[2] + (c.b - p[2]) * alpha);
  }
  // The right and bottom edges are exclusive: x to x + 1 is one pixel wide.
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Blend(x, y, c, 1);
  }
  /// A line `width` pixels wide with soft edges.
  void Line(float x0, float y0, float x1, float y1, float width, Rgb c) {
    // Only a box around the line is visited. Growing it by the full width leaves room for the soft
    // edge, which reaches width / 2 + 0.5, for any width from 1 up.
    int minX = static_cast<int>(std::floor(std::min(x0, x1) - width)),
        maxX = static_cast<int>(std::ceil(std::max(x0, x1) + width));
    int minY = static_cast<int>(std::floor(std::min(y0, y1) - width)),
        maxY = static_cast<int>(std::ceil(std::max(y0, y1) + width));
    // The lower bound avoids 0 / 0 when both ends are the same point, as in Dot.
    float dx = x1 - x0, dy = y1 - y0, length2 = std::max(dx * dx + dy * dy, 1e-6f);
    for (int y = minY; y <= maxY; ++y)
      for (int x = minX; x <= maxX; ++x) {
        // `t` marks the point of the segment nearest to the pixel, 0 at the start and 1 at the
        // end. The clamp gives the line round ends.
        float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f);
        float d = std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
        // A width of 2.5 is solid up to distance 0.75, half covered at 1.25 and gone at 1.75.
        Blend(x, y, c, width / 2 + 0.5f - d);
      }
  }
  // A line of no length is just its round ends, a disc: radius 3.5 becomes width 7.
  void Dot(float x, float y, float radius, Rgb c) { Line(x, y, x, y, 2 * radius, c); }
  std::vector<uint8_t>& Pixels() { return pixels_; }

 private:
  std::vector<uint8_t> pixels_;
};

enum class Anchor { Left, Centre, Right };

/// SDL2_ttf text onto the canvas; the font stays open for the chart's life.
class Writer {
 public:
  // SDL2_ttf counts its users: this pair leaves the game's own fonts alone.
  Writer() : ready_(TTF_Init() == 0) {}
  // Fonts must be closed before TTF_Quit, which is called only when this object's own TTF_Init
  // succeeded, to keep the count even.
  ~Writer() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
  }
  // A copy would close the same fonts a second time.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  const std::string& Error() const { return error_; }

  /// `y` is the top of the text.
  bool Text(Canvas& canvas, const std::string& text, int x, int y, int size, Rgb c,
            Anchor anchor = Anchor::Left, bool bold = false) {
    TTF_Font* font = Font(size, bold);
    if (!font) return false;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!raw) return error_ = std::string("SDL_ttf: ") + TTF_GetError(), false;
    // The blended text carries the glyph shape in its alpha. In ABGR8888 the bytes lie as R, G, B,
    // A on a little-endian machine, so byte 3 of each pixel is that alpha. `raw` is freed next,
    // whether or not the conversion worked.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
    if (!surface) return error_ = std::string("SDL: ") + SDL_GetError(), false;
    // Text 41 pixels wide centred on 480 starts at 480 - 20 = 460.
    int left = anchor == Anchor::Left     ? x
               : anchor == Anchor::Centre ? x - surface->w / 2
                                          : x - surface->w;
    SDL_LockSurface(surface.get());
    for (int row = 0; row < surface->h; ++row) {
      // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
      const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch;
      for (int col = 0; col < surface->w; ++col)
        canvas.Blend(left + col, y + row, c, p[col * 4 + 3] / 255.0f);
    }
    SDL_UnlockSurface(surface.get());
    return true;
  }

 private:
  // Opens each size and weight once; the Writer owns the font, so callers must not close it. A
  // failed opening is not stored, and the next call tries again.
  TTF_Font* Font(int size, bool bold) {
    if (!ready_) return error_ = std::string("SDL_ttf: ") + TTF_GetError(), nullptr;
    auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path =
        Engine::FontCache::FontPath(bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal);
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) return error_ = "cannot open " + path + ": " + TTF_GetError(), nullptr;
    fonts_[key] = font;
    return font;
  }

  bool ready_ = false;
  std::string error_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

/// One panel: a value by level number, a line per skill.
struct Panel {
  int left, top, right, bottom;
  // Must be above 0, as must gridLines: Y and DrawAxes divide by them.
  double maxValue;
  int gridLines;
  std::string title;
  std::string Label(double v) const;

  float X(const BalancePlan& plan, int level) const {
    // At least 1, so a plan with a single level does not divide by zero. Ten pixels stay free at
    // each side: between 90 and 930, level 10 of 0 to 20 lands on 100 + 820 / 2 = 510.
    int span = std::max(1, plan.LevelCount() - 1);
    return left + 10 + (right - left - 20) * static_cast<float>(level - plan.firstLevel) / span;
  }
  float Y(double value) const {
    // Pixel rows grow downwards, hence the subtraction: 50 of 100 between 160 and 390 gives 390 -
    // 115 = 275. Values off the scale stick to the panel's edge.
    return static_cast<float>(bottom - (bottom - top) * std::clamp(value / maxValue, 0.0, 1.0));
  }
};

// A scale up to 100 gets whole numbers such as "80", one up to 3 gets "2.0".
std::string Panel::Label(double v) const {
  char text[16];
  if (maxValue > 10)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(v)));
  else
    std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// `ok` stands after each later call, so a failed text does not stop the ones after it from being
// drawn.
bool DrawAxes(Canvas& canvas, Writer& writer, const Panel& panel, const BalancePlan& plan) {
  bool ok = writer.Text(canvas, panel.title, panel.left - 60, panel.top - 44, 18, kInk);
  for (int g = 0; g <= panel.gridLines; ++g) {
    // Draws gridLines + 1 lines, both ends included: 5 steps up to 100 give 0, 20, 40, 60, 80 and
    // 100.
    double v = panel.maxValue * g / panel.gridLines;
    int y = static_cast<int>(std::lround(panel.Y(v)));
    canvas.Fill(panel.left, y, panel.right, y + 1, g == 0 ? kInk : kGrid);
    ok =
        writer.Text(canvas, panel.Label(v), panel.left - 8, y - 8, 13, kMuted, Anchor::Right) && ok;
  }
  canvas.Fill(panel.left, panel.top, panel.left + 1, panel.bottom + 1, kInk);
  for (int level = plan.firstLevel; level <= plan.lastLevel; ++level) {
    int x = static_cast<int>(std::lround(panel.X(plan, level)));
    canvas.Fill(x, panel.bottom, x + 1, panel.bottom + 5, kInk);
    ok = writer.Text(canvas, std::to_string(level), x, panel.bottom + 7, 13, kMuted,
                     Anchor::Centre) &&
         ok;
  }
  ok = writer.Text(canvas, "level number", (panel.left + panel.right) / 2, panel.bottom + 26, 16,
                   kInk, Anchor::Centre) &&
       ok;
  return ok;
}

Rgb RgbOf(BotSkill skill) {
  SkillColour c = ColourOf(skill);
  return {c.r, c.g, c.b};
}

/// `shift` moves a skill's points sideways a little, so equal figures do not hide each other.
void DrawSeries(Canvas& canvas, const Panel& panel, const BalancePlan& plan,
                const SkillFigures& skill, float shift, bool winRate) {
  Rgb c = RgbOf(skill.skill);
  float lastX = 0, lastY = 0;
  bool first = true;
  for (const LevelFigures& l : skill.levels) {
    float x = panel.X(plan, l.level) + shift;
    // The whisker's colour is one part skill colour and two parts white: a red of 214 becomes (214
    // + 510) / 3 = 241.
    if (winRate) {
      // The 95 % interval as a whisker behind the line.
      canvas.Line(x, panel.Y(100 * l.winRateLow), x, panel.Y(100 * l.winRateHigh), 1.5f,
                  {static_cast<uint8_t>((c.r + 510) / 3), static_cast<uint8_t>((c.g + 510) / 3),
                   static_cast<uint8_t>((c.b + 510) / 3)});
    }
    if (!winRate && l.wins == 0) {
      first = true;  // no wins, no mean: a gap, not a fall to 0
      continue;
    }
    float y = panel.Y(winRate ? 100 * l.winRate : l.meanStars);
    // After a gap `first` is set again, so the next point starts a new line and is not joined
    // across the missing levels.
    if (!first) canvas.Line(lastX, lastY, x, y, 2.5f, c);
    canvas.Dot(x, y, 3.5f, c);
    lastX = x, lastY = y, first = false;
  }
}

/// One row under the title: the skills' line styles, then what the whiskers mean.
bool DrawLegend(Canvas& canvas, Writer& writer, const BalanceReport& report, int x, int y) {
  bool ok = writer.Text(canvas, "bot skill:", x, y, 16, kInk, Anchor::Left, true);
  int at = x + 95;
  for (const SkillFigures& skill : report.skills) {
    Rgb c = RgbOf(skill.skill);
    canvas.Line(static_cast<float>(at), y + 10.0f, at + 28.0f, y + 10.0f, 2.5f, c);
    canvas.Dot(at + 14.0f, y + 10.0f, 3.5f, c);
    ok = writer.Text(canvas, BotSkillName(skill.skill), at + 36, y, 16, kInk) && ok;
    // A fixed step per skill: three of them end at 125 + 390 = 515, well left of the right-aligned
    // note.
    at += 130;
  }
  ok = writer.Text(canvas, "whiskers: 95 % interval", kWidth - 30, y + 2, 14, kMuted,
                   Anchor::Right) &&
       ok;
  return ok;
}

}  // namespace

// Expert leaves the switch for the final return, which also covers any value outside the
// enumerators.
SkillColour ColourOf(BotSkill skill) {
  switch (skill) {
    case BotSkill::Novice:
      return {214, 96, 37};
    case BotSkill::Casual:
      return {46, 134, 222};
    case BotSkill::Expert:
      break;
  }
  return {40, 160, 90};
}

bool BalanceChartPng(const BalanceReport& report, std::vector<uint8_t>& png, std::string& error) {
  Canvas canvas;
  Writer writer;
  const BalancePlan& plan = report.plan;
  bool ok = writer.Text(canvas, "Balance: win rate and stars by level", kWidth / 2, 14, 26, kInk,
                        Anchor::Centre, true);
  ok = writer.Text(canvas,
                   std::to_string(plan.tries) + " tries per level number and skill, seeds 1.." +
                       std::to_string(plan.tries),
                   kWidth / 2, 50, 14, kMuted, Anchor::Centre) &&
       ok;
  // The space between the panels holds the first one's level numbers and axis title, then the
  // second one's title, 44 pixels above its top.
  Panel rate{90, 160, 930, 390, 100, 5, "win rate (%) of the tries"};
  Panel stars{90, 510, 930, 620, 3, 3, "mean stars of the wins"};
  ok = DrawAxes(canvas, writer, rate, plan) && DrawAxes(canvas, writer, stars, plan) && ok;
  for (size_t i = 0; i < report.skills.size(); ++i) {
    // Spreads the skills evenly around the true position: -4, 0 and 4 pixels for three, -2 and 2
    // for two, 0 for one.
    float shift = 4.0f * (static_cast<float>(i) - (report.skills.size() - 1) / 2.0f);
    DrawSeries(canvas, rate, plan, report.skills[i], shift, true);
    DrawSeries(canvas, stars, plan, report.skills[i], shift, false);
  }
  ok = DrawLegend(canvas, writer, report, 30, 84) && ok;
  if (!ok) return error = "balance.png: cannot draw the chart's text: " + writer.Error(), false;
  png = Engine::EncodePng(kWidth, kHeight, canvas.Pixels());
  return !png.empty();
}

}  // namespace App
