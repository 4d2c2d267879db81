#include "framework/utilities/number_text.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

// libc++ has float to_chars from 14 on and float from_chars from 20 on.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define TK_FLOAT_TO_CHARS 0
#else
#define TK_FLOAT_TO_CHARS 1
#endif
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
#define TK_FLOAT_FROM_CHARS 0
#else
#define TK_FLOAT_FROM_CHARS 1
#endif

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

/// The shortest digits that read back as `value` (finite, not zero): "d.ddd" less the point as
/// an integer, and the decimal exponent of its first digit.
struct ShortestDigits {
  long long digits = 0;
  int count = 0;
  int exponent = 0;
};

bool ReadsBackAs(long long digits, int lastExponent, float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llde%d", digits, lastExponent);
  return std::strtof(text, nullptr) == value;
}

ShortestDigits FindShortestDigits(float value) {
  // Nine digits always read back.
  for (int count = 1; count < 9; ++count) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
    const char* e = text;
    while (*e != 'e') ++e;
    int exponent = std::atoi(e + 1);
    long long digits = 0;
    for (const char* c = text; c != e; ++c)
      if (IsDigit(*c)) digits = digits * 10 + (*c - '0');
    int last = exponent - count + 1;
    // The nearest digits can miss where the gap below a power of two is half the gap above;
    // a neighbour of the same length may still read back.
    for (long long candidate : {digits, digits + 1, digits - 1}) {
      if (candidate > 0 && ReadsBackAs(candidate, last, value)) {
        int n = 0;
        for (long long d = candidate; d > 0; d /= 10) ++n;
        return {candidate, n, last + n - 1};
      }
    }
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.8e", static_cast<double>(value));
  ShortestDigits nine{0, 9, std::atoi(std::strchr(text, 'e') + 1)};
  for (const char* c = text; *c != 'e'; ++c)
    if (IsDigit(*c)) nine.digits = nine.digits * 10 + (*c - '0');
  return nine;
}

std::string ScientificText(const std::string& digits, int exponent) {
  std::string out = digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + tail;
}

std::string FixedText(const std::string& digits, int exponent, float value) {
  int count = static_cast<int>(digits.size());
  if (exponent >= count - 1) {
    // Whole numbers print exactly, every digit, as the standard library does.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", std::fabs(static_cast<double>(value)));
    return text;
  }
  if (exponent >= 0) return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  return "0." + std::string(-exponent - 1, '0') + digits;
}

/// Whole numbers' fixed length before they print exactly: the digits padded with zeros.
size_t FixedLength(const ShortestDigits& s) {
  if (s.exponent >= s.count - 1) return static_cast<size_t>(s.exponent + 1);
  if (s.exponent >= 0) return static_cast<size_t>(s.count + 1);
  return static_cast<size_t>(s.count + 1 - s.exponent);
}

}  // namespace

std::string FormatFloatPortable(float value) {
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  ShortestDigits shortest = FindShortestDigits(std::fabs(value));
  std::string digits = std::to_string(shortest.digits);
  std::string scientific = ScientificText(digits, shortest.exponent);
  // Fixed wins ties, as with to_chars.
  if (FixedLength(shortest) <= scientific.size())
    return sign + FixedText(digits, shortest.exponent, value);
  return sign + scientific;
}

std::optional<float> ReadFloatPortable(std::string_view plainDecimal) {
  if (plainDecimal.empty()) return std::nullopt;
  std::string text(plainDecimal);
  char* end = nullptr;
  errno = 0;
  float value = std::strtof(text.c_str(), &end);
  if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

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
  if (!IsPlainDecimal(text)) return std::nullopt;
#if TK_FLOAT_FROM_CHARS
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out of range (too large, or too small to be told from zero) counts as unreadable.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
#else
  std::optional<float> read = ReadFloatPortable(text);
  if (!read || !std::isfinite(*read)) return std::nullopt;
  float value = *read;
#endif
  return negative ? -value : value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = TrimNumberSpace(text);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::string FormatFloat(float value) {
#if TK_FLOAT_TO_CHARS
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
#else
  return FormatFloatPortable(value);
#endif
}

std::string FormatBool(bool value) {
  return value ? "True" : "False";
}

}  // namespace Orvessa::Internal::Utilities
