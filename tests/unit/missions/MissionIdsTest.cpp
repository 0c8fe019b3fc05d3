/*
 * Checks the text form in which a set of mission ids is stored. Parsing accepts exactly the
 * requested number of different ids within the row range and refuses everything else as a whole,
 * and joining writes text that parses back to the same order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "missions/MissionIds.h"

namespace pelloran {
namespace {

struct IdsCase {
  const char* name;
  std::string text;
  // Holds no value when the text must be refused; a partly read list is never expected.
  std::optional<std::vector<int>> ids;
};
// Names the cases in the test output, so each name must be unique and limited to letters, digits
// and underscores.
std::string CaseName(const ::testing::TestParamInfo<IdsCase>& param) { return param.param.name; }
void PrintTo(const IdsCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << "\""; }

class ParseMissionIdsTest : public ::testing::TestWithParam<IdsCase> {};

TEST_P(ParseMissionIdsTest, AcceptsOnlyThreeDifferentIdsOfTheRows) {
  // Three ids are wanted out of six rows, so valid ids run from 0 to 5 and "1,2,6" is just
  // outside.
  EXPECT_EQ(ParseMissionIds(GetParam().text, 3, 6), GetParam().ids);
}

// The huge number does not fit even in 64 bits, so it must be refused and not wrap round to an id
// that looks valid.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, ParseMissionIdsTest,
    ::testing::Values(IdsCase{"DrawOrderKept", "3,0,5", std::vector<int>{3, 0, 5}},
                      IdsCase{"HighestRows", "5,4,3", std::vector<int>{5, 4, 3}}, IdsCase{"Empty", "", std::nullopt},
                      IdsCase{"TooFew", "1,2", std::nullopt}, IdsCase{"TooMany", "1,2,3,4", std::nullopt},
                      IdsCase{"Repeated", "1,1,2", std::nullopt}, IdsCase{"OutOfRange", "1,2,6", std::nullopt},
                      IdsCase{"Negative", "-1,2,3", std::nullopt}, IdsCase{"Letters", "a,b,c", std::nullopt},
                      IdsCase{"Spaces", "1, 2,3", std::nullopt}, IdsCase{"TrailingComma", "1,2,3,", std::nullopt},
                      IdsCase{"EmptyPiece", "1,,3", std::nullopt},
                      IdsCase{"HugeNumber", "99999999999999999999,1,2", std::nullopt}),
    CaseName);

TEST(JoinMissionIds, WritesDrawOrderWithoutSpaces) {
  EXPECT_EQ(JoinMissionIds({3, 0, 5}), "3,0,5");
  // The unsorted ids show that the round trip keeps the draw order.
  EXPECT_EQ(ParseMissionIds(JoinMissionIds({4, 1, 2}), 3, 6), (std::vector<int>{4, 1, 2}));
}

}  // namespace
}  // namespace pelloran
