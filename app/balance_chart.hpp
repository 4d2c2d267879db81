#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/balance.hpp"

namespace App {

/// balance.png: the win rate by level number, one line per skill with its 95 % interval, and
/// the mean stars of the wins below it; title, axes with numbers, legend. Text is drawn with
/// SDL2_ttf in DejaVu Sans, the game's own font. False with `error` when the text cannot be
/// drawn.
bool BalanceChartPng(const BalanceReport& report, std::vector<uint8_t>& png, std::string& error);

/// balance.html: the same figures as tables and inline SVG charts, readable offline.
std::string BalanceHtml(const BalanceReport& report);

/// Colours of the skills' lines, shared by the PNG and the HTML.
struct SkillColour {
  unsigned char r, g, b;
};
SkillColour ColourOf(BotSkill skill);

}  // namespace App
