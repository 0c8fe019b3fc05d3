/*
 * Checks the shape of a hundred generated GUIDs and that a thousand more are all different.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/text/Guid.h"

namespace pelloran {
namespace {

TEST(GuidText, IsAVersionFourGuidInLowerCaseGroupsOfEightFourFourFourTwelve) {
  // The fixed 4 is the version digit and [89ab] holds the variant bits; 32 hex digits and 4
  // hyphens give the 36 characters.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (int i = 0; i < 100; ++i) {
    const std::string guid = NewGuid();
    ASSERT_EQ(guid.size(), 36u);
    EXPECT_TRUE(std::regex_match(guid, form)) << guid;
  }
}

TEST(GuidText, EveryCallGivesANewOne) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(NewGuid());
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace pelloran
