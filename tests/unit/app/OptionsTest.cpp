#include <gtest/gtest.h>

#include "app/Options.h"

namespace pelloran {
namespace {

TEST(Options, ParsesEveryOption) {
  std::string error;
  auto options = ParseOptions({"--headless", "--drive", "--data-dir", "/tmp/d", "--seed", "42", "--clock",
                               "2026-12-23T10:00:00", "--scene", "Game3Scene"},
                              error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_TRUE(options->drive);
  EXPECT_EQ(options->dataDir, "/tmp/d");
  EXPECT_EQ(options->seed, 42u);
  EXPECT_EQ(options->clock, "2026-12-23T10:00:00");
  EXPECT_EQ(options->scene, "Game3Scene");
}

TEST(Options, RejectsBadCommandLines) {
  const std::vector<std::vector<std::string>> bad = {
      {"--seed"}, {"--seed", "-3"}, {"--seed", "12abc"}, {"--frobnicate"}, {"--drive", "--script", "f"}, {"--data-dir"}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(ParseOptions(args, error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace pelloran
