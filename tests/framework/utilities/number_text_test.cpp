/*
 * Checks the reading and writing of numbers and booleans as text. The parsers return an empty
 * optional for text they refuse, so the tables pair each input with a value or nullopt. The
 * portable float functions are compared with the standard library's std::to_chars over a large set
 * of difficult values, which demands identical text and, for positive normal values, an exact read
 * back. One test swaps the process locale for a while and must put it back.
 */
#include <gmock/gmock.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "framework/utilities/number_text.hpp"

using namespace Orvessa::Internal::Utilities;

namespace {

TEST(NumberTextTest, IntAllowsSpaceAndSignAndDigitsOnly) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // The two ends of the int range are accepted and one past the upper end is refused, not wrapped.
  // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
  // Outer whitespace is skipped, but a space between sign and digits is not.
  for (Case c :
       {Case{"42", 42}, Case{" \t-7\r\n", -7}, Case{"+3", 3}, Case{"007", 7},
        Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1},
        Case{"2147483648", std::nullopt}, Case{"abc", std::nullopt}, Case{"", std::nullopt},
        Case{"  ", std::nullopt}, Case{"1.0", std::nullopt}, Case{"1,000", std::nullopt},
        Case{"- 1", std::nullopt}, Case{"+-1", std::nullopt}, Case{"1e3", std::nullopt},
        Case{"0x10", std::nullopt}, Case{"12a", std::nullopt}}) {
    EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(NumberTextTest, FloatAllowsSignPointAndExponentInTheClassicFormat) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  // A digit is needed on at least one side of the point, so ".5" and "2." pass while "." fails.
  // "1e39" is well formed but beyond the largest float, about 3.4e38, and is refused rather than
  // read as infinity.
  for (Case c : {Case{"0.5", 0.5f},
                 Case{" -1.25 ", -1.25f},
                 Case{"+2", 2.0f},
                 Case{".5", 0.5f},
                 Case{"2.", 2.0f},
                 Case{"1e3", 1000.0f},
                 Case{"1.5E-2", 0.015f},
                 Case{"-0", -0.0f},
                 Case{"1,5", std::nullopt},
                 Case{"1,000.5", std::nullopt},
                 Case{"nan", std::nullopt},
                 Case{"inf", std::nullopt},
                 Case{"Infinity", std::nullopt},
                 Case{"1e39", std::nullopt},
                 Case{"0x1p3", std::nullopt},
                 Case{".", std::nullopt},
                 Case{"e5", std::nullopt},
                 Case{"1e", std::nullopt},
                 Case{"", std::nullopt},
                 Case{"1.5f", std::nullopt}}) {
    EXPECT_EQ(ParseFloat(c.text), c.expected) << '"' << c.text << '"';
  }
}

/// Decimal comma and dot groups, as a German device would format numbers.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The characters of this string are group sizes as numbers, not digits: "\3" asks for groups of
  // three.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTextTest, ProcessLocaleDoesNotChangeReadingOrWriting) {
  // The locale takes over the new facet and deletes it with its last user, so there is no delete
  // here. global() returns the previous locale, which is set again at the end so that later tests
  // in the process do not run with a decimal comma.
  std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  EXPECT_EQ(ParseFloat("1.5"), 1.5f);
  EXPECT_EQ(ParseFloat("1,5"), std::nullopt);
  EXPECT_EQ(FormatFloat(1.5f), "1.5");
  std::locale::global(saved);
}

TEST(NumberTextTest, BoolIsTrueOrFalseInAnyCase) {
  struct Case {
    const char* text;
    std::optional<bool> expected;
  };
  // Outer whitespace and letter case are ignored, but the whole word must match: "tru" and "true1"
  // are both refused.
  for (Case c : {Case{"True", true}, Case{" true ", true}, Case{"FALSE", false},
                 Case{"fAlSe\n", false}, Case{"1", std::nullopt}, Case{"yes", std::nullopt},
                 Case{"", std::nullopt}, Case{"tru", std::nullopt}, Case{"true1", std::nullopt}}) {
    EXPECT_EQ(ParseBool(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(NumberTextTest, FloatTextIsTheShortestThatReadsBack) {
  EXPECT_EQ(FormatFloat(3.0f), "3");
  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  EXPECT_EQ(FormatFloat(-2.5f), "-2.5");
  // One third has no exact decimal form, so this checks that the text has enough digits to return
  // the same float.
  EXPECT_EQ(ParseFloat(FormatFloat(1.0f / 3)), 1.0f / 3);
  EXPECT_EQ(FormatFloat(std::nanf("")), FormatFloat(std::nanf("")));
  EXPECT_EQ(FormatBool(true), "True");
}

/// Floats where shortest text is hard: powers of two (uneven gaps), whole numbers past 2^24,
/// the ends of the range, subnormals, and a stride through every bit pattern.
std::vector<float> HardFloats() {
  std::vector<float> values;
  // The exponents run from the smallest subnormal, 2^-149, to the largest power of two in a float,
  // 2^127. Both neighbours are added because, for normal values, the gap below a power of two is
  // half the gap above it.
  for (int e = -149; e <= 127; ++e) {
    float p = std::ldexp(1.0f, e);
    values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)});
  }
  for (float f : {16777216.0f, 123456792.0f, 1e10f, 3e7f, 1e-5f, 1e-4f, 1234567.0f, 0.1f,
                  std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                  std::numeric_limits<float>::min(), -0.0f, 0.0f, INFINITY, -INFINITY})
    values.push_back(f);
  // The counter has 64 bits because a 32-bit one could never reach 2^32 and the loop would not
  // end. The step gives about 107,000 patterns over all signs and exponents; being odd, it also
  // varies the lowest bit. Some patterns are NaN, which the test skips.
  for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 40009)
    values.push_back(std::bit_cast<float>(static_cast<uint32_t>(bits)));
  return values;
}

TEST(NumberTextTest, PortableFloatTextMatchesToChars) {
  int mismatches = 0;
  for (float f : HardFloats()) {
    if (std::isnan(f)) continue;
    char buffer[32];
    // Without a format argument to_chars writes the shortest text that reads back to the same
    // value. It adds no terminating zero, so the string is built from the returned end.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
    ASSERT_EQ(error, std::errc());
    std::string expected(buffer, end);
    std::string portable = FormatFloatPortable(f);
    // The count rises for every difference, but only the first ten are printed, so a broken
    // formatter does not flood the output.
    if (portable != expected && ++mismatches <= 10)
      ADD_FAILURE() << "bits " << std::bit_cast<uint32_t>(f) << ": " << portable << " vs "
                    << expected;
    // Reading back is limited to positive normal values; zeros, negatives, subnormals and
    // infinities are compared as text only.
    if (std::isfinite(f) && f > 0 && f >= std::numeric_limits<float>::min()) {
      EXPECT_EQ(ReadFloatPortable(expected), f) << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, PortableFloatReadingRefusesWhatFromCharsRefuses) {
  // "1e39" is too large for a float and "1e-50" lies below the smallest subnormal, about 1.4e-45;
  // the others are malformed or have trailing characters.
  for (const char* text : {"1e39", "1e-50", "1.5x", "", "1e"})
    EXPECT_EQ(ReadFloatPortable(text), std::nullopt) << '"' << text << '"';
  EXPECT_EQ(ReadFloatPortable("2.5e-3"), 2.5e-3f);
}

}  // namespace
