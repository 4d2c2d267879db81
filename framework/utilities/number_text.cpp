/*
 * Reads and writes numbers with from_chars and to_chars, which ignore the locale. The parsers trim
 * white space first; the two numeric ones then take off the sign and check the remaining
 * characters themselves, because from_chars stops quietly at the first character it cannot use.
 * Each parser returns an empty optional for text it does not accept in full.
 */
#include "framework/utilities/number_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Orvessa::Internal::Utilities {

namespace {

bool IsNumberSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

/// Splits off one leading sign; true when it was a minus.
bool TakeSign(std::string_view& text) {
  // A plus is removed as well, but only a minus is reported. Just one sign goes, so "--5" later
  // fails the digit checks.
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
  bool negative = text[0] == '-';
  text.remove_prefix(1);
  return negative;
}

/// Digits, an optional point with digits (at least one digit overall), an optional exponent.
bool IsPlainDecimal(std::string_view s) {
  size_t i = 0, digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // Rejects texts such as "." and "e5", while "2." and ".5" pass with one digit each.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
    if (exponentDigits == 0) return false;
  }
  // Leftover characters, as in "1.5f", make the text invalid.
  return i == s.size();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Folds ASCII letters only, independent of the locale.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string_view TrimNumberSpace(std::string_view text) {
  while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> ParseInt(std::string_view text) {
  text = TrimNumberSpace(text);
  bool negative = TakeSign(text);
  // Catches empty or blank text and a lone sign.
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (!IsDigit(c)) return std::nullopt;
  // Parsed as a magnitude so that "-2147483648" fits.
  unsigned long long magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr unsigned long long kMaxPositive = std::numeric_limits<int>::max();
  // The negative range reaches one further: 2147483648 passes with a minus and is refused without
  // one.
  if (magnitude > kMaxPositive + (negative ? 1u : 0u)) return std::nullopt;
  // Negated in 64 bits, since the magnitude 2147483648 does not fit an int.
  long long value =
      negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return static_cast<int>(value);
}

std::optional<float> ParseFloat(std::string_view text) {
  text = TrimNumberSpace(text);
  bool negative = TakeSign(text);
  // Must come before from_chars, which would itself accept "inf" and "nan".
  if (!IsPlainDecimal(text)) return std::nullopt;
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out of range (too large, or too small to be told from zero) counts as unreadable.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  // The sign is put back last, so "-0" gives negative zero.
  return negative ? -value : value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = TrimNumberSpace(text);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::string FormatFloat(float value) {
  // The shortest form of a float has at most 9 significant digits, so sign, point and exponent fit
  // easily.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  // to_chars writes no terminating zero, so the length has to come from its end pointer.
  return std::string(buffer, end);
}

std::string FormatBool(bool value) {
  return value ? "True" : "False";
}

}  // namespace Orvessa::Internal::Utilities
