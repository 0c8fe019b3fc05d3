/*
 * Checks how a canvas of 1080 x 1920 units is scaled and centred in outputs of various shapes, and
 * how an affine matrix is split back into turn, scale and mirroring. The first part runs once per
 * table row, the second on matrices composed in the test.
 */
#include <gtest/gtest.h>

#include "platform/sdl/Blit.h"
#include "platform/sdl/Letterbox.h"

namespace pelloran::sdl {
namespace {

struct LetterboxCase {
  int width, height;
  float scale;
  Vec2 origin;  // where the canvas's top-left corner lands
};
// GoogleTest finds this by its name and prints the output size in place of the raw bytes when a
// case fails.
void PrintTo(const LetterboxCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class LetterboxViewCase : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxViewCase, FitsTheWholeCanvasCentred) {
  const auto& c = GetParam();
  const Affine view = LetterboxView(c.width, c.height);
  EXPECT_FLOAT_EQ(view.a, c.scale);
  EXPECT_FLOAT_EQ(view.d, c.scale);
  EXPECT_FLOAT_EQ(view.e, c.origin.x);
  EXPECT_FLOAT_EQ(view.f, c.origin.y);
}

// The smaller ratio sets the scale and the spare length is halved: 1000 x 960 gives min(1000/1080,
// 960/1920) = 0.5, a canvas 540 wide and (1000 - 540) / 2 = 230 on the left.
INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxViewCase,
                         ::testing::Values(LetterboxCase{540, 960, 0.5f, {0, 0}},     // the default window
                                           LetterboxCase{1080, 1920, 1, {0, 0}},      // HiDPI pixels
                                           LetterboxCase{1000, 960, 0.5f, {230, 0}},  // bars left and right
                                           LetterboxCase{540, 1200, 0.5f, {0, 120}},  // bars above and below
                                           LetterboxCase{1920, 1080, 0.5625f, {656.25f, 0}}));

TEST(Decompose, SeparatesScaleTurnAndMirror) {
  const Decomposed turned = Decompose(Affine::RotateDegrees(30) * Affine::Scale(2, 3));
  EXPECT_NEAR(turned.degrees, 30, 1e-3);
  EXPECT_NEAR(turned.scaleX, 2, 1e-5);
  EXPECT_NEAR(turned.scaleY, 3, 1e-5);
  EXPECT_FALSE(turned.mirrored);
  EXPECT_FALSE(turned.axisAligned);
  const Decomposed mirrored = Decompose(Affine::Scale(-1, 1));
  EXPECT_TRUE(mirrored.mirrored);
  EXPECT_NEAR(mirrored.scaleY, 1, 1e-6);
  EXPECT_TRUE(Decompose(Affine::Translate(5, 7) * Affine::Scale(0.5f, 0.5f)).axisAligned);
}

}  // namespace
}  // namespace pelloran::sdl
