/*
 * Builds the balance page as one string, with its styles and SVG charts inside it, so it refers to
 * no other file. BalanceHtml writes the head and legend, then calls Svg for the win rate and again
 * for the stars, and last adds a Table per skill. The charts place their points with X and Y, in
 * the same way as the PNG's panels, and take their colours from the shared ColourOf.
 */
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/balance_chart.hpp"

namespace App {

namespace {

constexpr int kSvgWidth = 760, kSvgHeight = 300;
// The plot area inside the SVG; the 50 units below kBottom hold the level numbers and the axis
// title.
constexpr int kLeft = 60, kRight = 740, kTop = 20, kBottom = 250;

// The text is cut at 31 characters, ample for the percentages and means written here.
std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

std::string Css(BotSkill skill) {
  SkillColour c = ColourOf(skill);
  // std::to_string turns the byte into a number; streamed directly, an unsigned char would come
  // out as a character.
  return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

double X(const BalancePlan& plan, int level) {
  // Keeps a plan with a single level from dividing by zero. Level 10 of 0 to 20 lands on 70 + 660
  // / 2 = 400.
  int span = std::max(1, plan.LevelCount() - 1);
  return kLeft + 10 + (kRight - kLeft - 20) * static_cast<double>(level - plan.firstLevel) / span;
}

double Y(double value, double maxValue) {
  // SVG's y grows downwards, so larger values are subtracted from the bottom: 1.5 of 3 gives 250 -
  // 115 = 135.
  return kBottom - (kBottom - kTop) * std::clamp(value / maxValue, 0.0, 1.0);
}

/// One chart: `value` of every level, a polyline per skill; the win rate also gets whiskers.
std::string Svg(const BalanceReport& r, const std::string& title, double maxValue, int grid,
                bool winRate) {
  std::ostringstream s;
  s << "<figure><figcaption>" << title
    << "</figcaption>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
    << "width=\"" << kSvgWidth << "\" height=\"" << kSvgHeight << "\" role=\"img\" aria-label=\""
    << title << " by level number\">\n";
  for (int g = 0; g <= grid; ++g) {
    double v = maxValue * g / grid, y = Y(v, maxValue);
    s << "<line x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << y << "\" y2=\"" << y
      << "\" stroke=\"" << (g ? "#dde1e8" : "#282c34") << "\"/><text x=\"" << kLeft - 8 << "\" y=\""
      << y + 4 << "\" text-anchor=\"end\">" << Fixed(v, maxValue > 10 ? 0 : 1) << "</text>\n";
  }
  for (int level = r.plan.firstLevel; level <= r.plan.lastLevel; ++level)
    s << "<text x=\"" << X(r.plan, level) << "\" y=\"" << kBottom + 18
      << "\" text-anchor=\"middle\">" << level << "</text>\n";
  s << "<text x=\"" << (kLeft + kRight) / 2 << "\" y=\"" << kBottom + 42
    << "\" text-anchor=\"middle\">level number</text>\n";
  // The group sets stroke and fill for everything in it; the polylines turn the fill off, or the
  // area under the curve would be painted.
  for (const SkillFigures& skill : r.skills) {
    std::string colour = Css(skill.skill);
    s << "<g stroke=\"" << colour << "\" fill=\"" << colour << "\"><title>"
      << BotSkillName(skill.skill)
      << "</title>\n<polyline fill=\"none\" stroke-width=\"2.5\" points=\"";
    // With no wins at level 5 only, one polyline ends at level 4 and another starts at level 6. A
    // gap at either end, or two in a row, leaves a polyline without points, which draws nothing.
    for (const LevelFigures& l : skill.levels) {
      // No wins, no mean stars: the line breaks there.
      if (!winRate && l.wins == 0)
        s << "\"/>\n<polyline fill=\"none\" stroke-width=\"2.5\" points=\"";
      else
        s << X(r.plan, l.level) << "," << Y(winRate ? 100 * l.winRate : l.meanStars, maxValue)
          << " ";
    }
    s << "\"/>\n";
    // A second pass, because the points attribute above must be closed before other elements can
    // follow. Drawn later, the circles lie on top of the line.
    for (const LevelFigures& l : skill.levels) {
      if (!winRate && l.wins == 0) continue;
      double x = X(r.plan, l.level);
      if (winRate)
        s << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << Y(100 * l.winRateLow, 100)
          << "\" y2=\"" << Y(100 * l.winRateHigh, 100) << "\" stroke-opacity=\"0.4\"/>";
      s << "<circle cx=\"" << x << "\" cy=\""
        << Y(winRate ? 100 * l.winRate : l.meanStars, maxValue) << "\" r=\"3.5\"/>\n";
    }
    s << "</g>\n";
  }
  s << "</svg></figure>\n";
  return s.str();
}

// Levels without wins keep their row here, with mean stars of 0.00, while the stars chart leaves
// them out.
std::string Table(const SkillFigures& skill) {
  std::ostringstream s;
  s << "<h2 style=\"color:" << Css(skill.skill) << "\">" << BotSkillName(skill.skill)
    << "</h2>\n<table>\n<tr><th>level</th><th>tries</th><th>wins</th><th>win rate</th>"
    << "<th>95 % interval</th><th>mean stars</th><th>stars 0/1/2/3</th><th>mean game s</th>"
    << "<th>lost to hits</th><th>falls</th><th>timeouts</th></tr>\n";
  // Rates are stored as 0 to 1 and become per cent only here. The four star counts add up to the
  // wins.
  for (const LevelFigures& l : skill.levels)
    s << "<tr><td>" << l.level << "</td><td>" << l.tries << "</td><td>" << l.wins << "</td><td>"
      << Fixed(100 * l.winRate, 1) << " %</td><td>" << Fixed(100 * l.winRateLow, 1) << "–"
      << Fixed(100 * l.winRateHigh, 1) << " %</td><td>" << Fixed(l.meanStars, 2) << "</td><td>"
      << l.stars[0] << "/" << l.stars[1] << "/" << l.stars[2] << "/" << l.stars[3] << "</td><td>"
      << Fixed(l.meanSeconds, 1) << "</td><td>" << l.lostToHits << "</td><td>" << l.fell
      << "</td><td>" << l.timedOut << "</td></tr>\n";
  s << "</table>\n";
  return s.str();
}

}  // namespace

std::string BalanceHtml(const BalanceReport& r) {
  std::ostringstream s;
  // The charset must be declared because the page contains dashes outside ASCII.
  s << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
    << "<title>Balance: win rate and stars by level</title>\n<style>\n"
    << "body{font-family:'DejaVu Sans',sans-serif;color:#282c34;margin:2em;max-width:60em}\n"
    << "svg text{font-size:12px;fill:#6e7480}table{border-collapse:collapse;margin-bottom:1em}\n"
    << "td,th{border:1px solid #dde1e8;padding:2px 8px;text-align:right;white-space:nowrap}\n"
    << "figcaption{font-weight:bold}.legend span{margin-right:1.5em;font-weight:bold}\n"
    << "</style></head><body>\n<h1>Balance: win rate and stars by level</h1>\n<p>" << r.plan.tries
    << " tries per level number and skill (seeds 1.." << r.plan.tries << "), each from an empty "
    << "store, scene " << r.scene << ". Whiskers: 95 % interval of the win rate (Wilson); "
    << "stars: mean of the wins.</p>\n<p class=\"legend\">";
  for (const SkillFigures& skill : r.skills)
    s << "<span style=\"color:" << Css(skill.skill) << "\">— " << BotSkillName(skill.skill)
      << "</span>";
  // The scales match the PNG: 0 to 100 in five steps, and 0 to 3 in three.
  s << "</p>\n" << Svg(r, "win rate (%)", 100, 5, true) << Svg(r, "mean stars", 3, 3, false);
  for (const SkillFigures& skill : r.skills) s << Table(skill);
  s << "</body></html>\n";
  return s.str();
}

}  // namespace App
