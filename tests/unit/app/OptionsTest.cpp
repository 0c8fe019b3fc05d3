/*
 * Feeds argument lists to ParseOptions and checks the options it fills in, or the error text it
 * leaves when it returns nothing.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace pelloran {
namespace {

TEST(Options, ParsesEveryOption) {
  std::string error;
  auto options = ParseOptions({"--headless", "--drive", "--data-dir", "/tmp/d", "--seed", "42", "--clock",
                               "2026-12-23T10:00:00", "--scene", "Game3Scene"},
                              error);
  // The result is dereferenced below, so the test must stop here if parsing failed.
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_TRUE(options->drive);
  EXPECT_EQ(options->dataDir, "/tmp/d");
  EXPECT_EQ(options->seed, 42u);
  EXPECT_EQ(options->clock, "2026-12-23T10:00:00");
  EXPECT_EQ(options->scene, "Game3Scene");
}

TEST(Options, RejectsBadCommandLines) {
  // These cover a missing value, a negative seed, trailing letters after a number, an unknown
  // option, and --drive combined with --script.
  const std::vector<std::vector<std::string>> bad = {
      {"--seed"},    {"--seed", "-3"}, {"--seed", "12abc"}, {"--frobnicate"}, {"--drive", "--script", "f"},
      {"--data-dir"}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(ParseOptions(args, error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, HelpAndVersionAskForNothingElse) {
  // Member pointers let one loop check a different flag for each argument.
  const std::vector<std::pair<std::string, bool Options::*>> cases = {
      {"-h", &Options::help}, {"--help", &Options::help}, {"--version", &Options::version}};
  for (const auto& [arg, flag] : cases) {
    std::string error;
    auto options = ParseOptions({arg}, error);
    ASSERT_TRUE(options) << arg << ": " << error;
    EXPECT_TRUE((*options).*flag) << arg;
  }
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(VersionText().rfind("pelloran ", 0), 0u);
  EXPECT_EQ(VersionText().back(), '\n');
}

}  // namespace
}  // namespace pelloran
