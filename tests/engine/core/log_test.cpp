/*
 * Logs a debug, an info and a warning line under two echo thresholds and compares what reaches
 * stderr with what the sink keeps.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace {

struct EchoCase {
  Engine::LogLevel echoFrom;
  const char* expected;
};

TEST(LogSinkTest, DebugLinesAreKeptButEchoedOnlyWhenAsked) {
  const EchoCase cases[] = {
      {Engine::LogLevel::Info, "info\nwarning: warn\n"},
      {Engine::LogLevel::Debug, "debug: coin\ninfo\nwarning: warn\n"},
  };
  for (const EchoCase& c : cases) {
    Engine::LogSink log;
    log.SetEcho(true, c.echoFrom);
    testing::internal::CaptureStderr();
    log.Debug("coin");
    log.Info("info");
    log.Warning("warn");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    ASSERT_EQ(log.Entries().size(), 3u) << "every line stays readable by tests";
    // The debug line is the first entry in both cases, even where the Info threshold kept it off
    // stderr.
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Debug);
    EXPECT_EQ(log.Count("coin"), 1);
  }
}

}  // namespace
