/*
 * Pins down the text format for numbers and booleans by running tables of input through the
 * parsers and comparing the optional results. Text that doesn't match the whole format yields
 * nullopt instead of a partial value. Formatting is tested against fixed strings and by reading
 * the text back, and one test swaps the process-wide locale to show that neither direction depends
 * on it.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <locale>

#include "framework/utilities/number_text.hpp"

using namespace Orvessa::Internal::Utilities;

namespace {

TEST(NumberTextTest, IntAllowsSpaceAndSignAndDigitsOnly) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // The rows around 2147483647 and -2147483648 mark both ends of a 32-bit int, and one step above
  // the top gives nullopt. The minimum is written as -2147483647 - 1 because 2147483648 by itself
  // doesn't fit in an int.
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
  // 1e39 is well formed but larger than the biggest float, about 3.4e38, so it is refused rather
  // than turned into infinity. The "-0" row can't tell the sign of the result, since -0.0f equals
  // 0.0f.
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
  // The character with value 3, not the digit '3', asks for groups of three digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTextTest, ProcessLocaleDoesNotChangeReadingOrWriting) {
  // The new locale takes ownership of the facet, so nothing here deletes it. The previous global
  // locale is kept and put back at the end, because the setting would otherwise leak into tests
  // that run later in this process.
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
  // Exact equality is intended: the shortest text must still lead back to the very same float.
  EXPECT_EQ(ParseFloat(FormatFloat(1.0f / 3)), 1.0f / 3);
  EXPECT_EQ(FormatFloat(std::nanf("")), FormatFloat(std::nanf("")));
  EXPECT_EQ(FormatBool(true), "True");
}

}  // namespace
