/*
 * Pins how a curve turns its keys into values, how a scene's JSON pairs become those keys and
 * back, and which lists decoding refuses.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menus/Curve.h"

namespace pelloran::testing {
namespace {

TEST(CurveTest, TheDefaultIsTheStraightLine) {
  const Curve line;
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_FLOAT_EQ(line.Evaluate(t), t);
}

TEST(CurveTest, KeysAreJoinedByStraightLinesAndHeldOutsideTheirRange) {
  Curve curve;
  curve.keys = {{0.2f, 0.1f}, {0.5f, 0.7f}, {1, 1}};
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0.1f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 0.1f);
  // 0.35 lies halfway between the keys at 0.2 and 0.5, so the value lies halfway between 0.1 and
  // 0.7.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.35f), 0.4f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.7f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.85f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);
}

TEST(CurveTest, AScenesListOfPairsReadsAndWritesBack) {
  Curve curve;
  const Json written = Json::parse("[[0, 0], [0.5, 0.75], [1, 1]]");
  Decode(written, curve, {});
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.375f);
  EXPECT_EQ(Encode(curve), written);
}

TEST(CurveTest, MalformedCurvesAreRefused) {
  // Equal or falling key times are refused too, and so are numbers that JSON's double holds but a
  // float cannot, such as 1e39.
  for (const char* bad : {"[]", "0.5", "[[0, 0], [1]]", "[[0, 0], [0, 1]]", "[[0.5, 0], [0.2, 1]]", "[[0, \"a\"]]",
                          "[[0, 0], [1, 1e39]]", "[[-1e300, 0], [1, 1]]"}) {
    SCOPED_TRACE(bad);
    Curve curve;
    EXPECT_THROW(Decode(Json::parse(bad), curve, {}), FieldError);
    EXPECT_EQ(curve, Curve{});
  }
}

}  // namespace
}  // namespace pelloran::testing
