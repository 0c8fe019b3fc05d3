/*
 * Checks line breaking and the search for a font size with made-up text measures instead of a real
 * font. Width and Skip are passed in as the measuring functions, so every expected size can be
 * worked out by hand and no font file is needed.
 */
#include <gtest/gtest.h>

#include "platform/sdl/TextFit.h"

namespace pelloran::sdl {
namespace {

// Every character is half the size wide; lines are 1.25 sizes apart.
int Width(const std::string& line, int size) { return static_cast<int>(line.size()) * size / 2; }
int Skip(int size) { return size * 5 / 4; }

struct BreakCase {
  const char* text;
  bool wrap;
  int maxWidth;
  std::vector<std::string> lines;
};
void PrintTo(const BreakCase& c, std::ostream* out) {
  *out << '"' << c.text << "\" within " << c.maxWidth << (c.wrap ? ", wrapped" : "");
}

class BreakLinesCase : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLinesCase, SplitsAtNewlinesAndWrapsBetweenWords) {
  const BreakCase& c = GetParam();
  // At size 10 a character is 5 pixels wide, so maxWidth / 5 characters fit on a line.
  EXPECT_EQ(BreakLines(c.text, c.wrap, c.maxWidth, [](const std::string& l) { return Width(l, 10); }), c.lines);
}

// Within 45 pixels "open a box" would need 50, so the break comes before "box". A single word that
// is too wide stays whole, and an empty text still gives one empty line.
INSTANTIATE_TEST_SUITE_P(Texts, BreakLinesCase,
                         ::testing::Values(BreakCase{"", false, 100, {""}},
                                           BreakCase{"one line", false, 10, {"one line"}},
                                           BreakCase{"two\nlines", false, 100, {"two", "lines"}},
                                           BreakCase{"open a box now", true, 45, {"open a", "box now"}},
                                           BreakCase{"unbreakable", true, 20, {"unbreakable"}},
                                           BreakCase{"a b\nc", true, 100, {"a b", "c"}}));

TEST(FitText, KeepsTheFontSizeWhenTheTextFits) {
  // Four characters at size 48 are 96 pixels wide, well inside 200, so the size is not reduced.
  const TextBlock block = FitText("Spin", false, 200, 60, 48, 20, Width, Skip);
  EXPECT_EQ(block.pixelSize, 48);
  EXPECT_TRUE(block.fits);
}

TEST(FitText, ShrinksToTheLargestSizeThatFits) {
  // 20 characters: width 10 * size, so 300 pixels hold size 30 at most.
  const TextBlock block = FitText("twenty characters ok", false, 300, 100, 64, 12, Width, Skip);
  // Size 31 would already need 310 pixels.
  EXPECT_EQ(block.pixelSize, 30);
  EXPECT_TRUE(block.fits);
}

TEST(FitText, StopsAtTheMinimumAndReportsTheOverflow) {
  // 27 characters at the minimum of 24 need 324 pixels, so the block keeps that size and reports
  // that it does not fit.
  const TextBlock block = FitText("far too long for this label", false, 100, 100, 64, 24, Width, Skip);
  EXPECT_EQ(block.pixelSize, 24);
  EXPECT_FALSE(block.fits);
}

TEST(FitText, WrappedTextShrinksUntilItsLinesFitTheHeight) {
  // At size 40 a line holds 10 characters, which makes at least three lines and a height of 40 + 2
  // * 50 = 140. At 30 two lines of 13 characters are 195 wide and 30 + 37 = 67 high.
  const TextBlock block = FitText("one two three four five six", true, 200, 90, 40, 10, Width, Skip);
  ASSERT_TRUE(block.fits);
  // The first line counts with its font size, each further one with the line distance.
  const int height = block.pixelSize + static_cast<int>(block.lines.size() - 1) * Skip(block.pixelSize);
  EXPECT_LE(height, 90);
  EXPECT_GT(block.lines.size(), 1u);
  EXPECT_LT(block.pixelSize, 40);
  // Starting one size higher must lead back to the same size, which shows that the first search
  // did not stop too low.
  const TextBlock bigger = FitText("one two three four five six", true, 200, 90, block.pixelSize + 1, 1, Width, Skip);
  EXPECT_EQ(bigger.pixelSize, block.pixelSize) << "a larger size also fits";
}

}  // namespace
}  // namespace pelloran::sdl
