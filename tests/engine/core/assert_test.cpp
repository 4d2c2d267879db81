/*
 * Checks that a contract macro evaluates its condition once and throws with message, condition and
 * file name, and that the type registry refuses a second name for one type.
 */
#include <gtest/gtest.h>

#include "engine/content/registration.hpp"
#include "engine/core/assert.hpp"

namespace {

struct TwiceNamed {
  int value = 0;
};

TEST(AssertTest, AFailedContractThrowsWithTheConditionAndWhere) {
  int evaluated = 0;
  // The increment exposes double evaluation: a second pass would leave 2, and the text "evaluated
  // 1 time" expected below would not match.
  TK_ASSERT(++evaluated == 1, "never built: " + std::to_string(evaluated));
  try {
    TK_ASSERT(evaluated > 1, "evaluated " + std::to_string(evaluated) + " time");
    FAIL() << "no throw";
  } catch (const Engine::AssertionError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("assert_test.cpp:"), std::string::npos) << what;
    EXPECT_NE(what.find("evaluated 1 time (evaluated > 1)"), std::string::npos) << what;
  }
}

TEST(AssertTest, RegisteringOneTypeUnderTwoNamesFailsInEveryBuild) {
  Engine::Register<TwiceNamed>::Struct("TwiceNamedFirst");
  EXPECT_THROW(Engine::Register<TwiceNamed>::Struct("TwiceNamedSecond"), Engine::AssertionError);
  EXPECT_NE(Engine::TypeRegistry::Instance().Find("TwiceNamedFirst"), nullptr);
  // The refused call must leave no entry behind.
  EXPECT_EQ(Engine::TypeRegistry::Instance().Find("TwiceNamedSecond"), nullptr);
}

}  // namespace
