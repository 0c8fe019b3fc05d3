#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

constexpr uint32_t kStageDark = 0x141c3a;

struct Span {
  float first = 0, last = 0;
};

// Where, along x, a canvas band holds pixels of this colour (text, a fill).
class GoldenScene : public RenderFixture {
 protected:
  std::optional<Span> SpanOf(uint32_t colour, float x0, float y0, float x1, float y1, int tolerance = 40) const {
    std::optional<Span> span;
    for (float y = y0; y < y1; y += 3)
      for (float x = x0; x < x1; x += 3)
        if (Near(ColourAt(x, y), colour, tolerance)) {
          if (!span) span = Span{x, x};
          span->first = std::min(span->first, x);
          span->last = std::max(span->last, x);
        }
    return span;
  }
  // Horizontal bands of rows that hold the colour: one per line of text.
  int BandsOf(uint32_t colour, float x0, float y0, float x1, float y1) const {
    int bands = 0;
    bool inBand = false;
    for (float y = y0; y < y1; y += 3) {
      const bool hit = SpanOf(colour, x0, y, x1, y + 3).has_value();
      if (hit && !inBand) ++bands;
      inBand = hit;
    }
    return bands;
  }
};

TEST_F(GoldenScene, ImagesShowSpritesColoursFillsAndTransforms) {
  DrawScene("RenderImages");
  EXPECT_COLOUR(ColourAt(135, 135), 0xe0483au);  // the sprite's own quadrants, upright
  EXPECT_COLOUR(ColourAt(285, 135), 0x4cbf4au);
  EXPECT_COLOUR(ColourAt(135, 285), 0x3e8fe0u);
  EXPECT_COLOUR(ColourAt(285, 285), 0xf5c542u);
  EXPECT_COLOUR(ColourAt(465, 135), 0x7a323au);  // half alpha over the stage, colour not darkened twice
  EXPECT_COLOUR(ColourAt(285, 465), 0xe0483au);  // mirrored: the red quadrant is on the right
  EXPECT_COLOUR(ColourAt(135, 465), 0x4cbf4au);
  EXPECT_COLOUR(ColourAt(540, 500), 0x237077u);  // a translucent plain rectangle
  EXPECT_COLOUR(ColourAt(950, 430), 0x3e5a9eu);  // preserveAspect leaves the box above the sprite
  EXPECT_COLOUR(ColourAt(950, 550), 0x2ec4b6u);
  EXPECT_COLOUR(ColourAt(95, 800), 0xe0483au);  // horizontal fill: the left quarter only
  EXPECT_COLOUR(ColourAt(200, 800), kStageDark);
  EXPECT_COLOUR(ColourAt(470, 790), kStageDark);  // vertical fill: from the bottom up
  EXPECT_COLOUR(ColourAt(470, 860), 0xe0483au);
  EXPECT_COLOUR(ColourAt(950, 830), 0x4cbf4au);  // radial fill: from the top, clockwise, 135 degrees
  EXPECT_COLOUR(ColourAt(980, 940), 0xf5c542u);
  EXPECT_COLOUR(ColourAt(920, 1000), kStageDark);
  EXPECT_COLOUR(ColourAt(800, 830), kStageDark);
  EXPECT_COLOUR(ColourAt(600, 1130), 0xf39a2bu);  // a plain gauge filled to 60 %
  EXPECT_COLOUR(ColourAt(700, 1130), kStageDark);
  EXPECT_COLOUR(ColourAt(360, 1340), 0x2b1a2fu);  // the sprite renderer's flipX
  EXPECT_COLOUR(ColourAt(160, 1340), 0x2ec4b6u);
  EXPECT_COLOUR(ColourAt(620, 1340), kStageDark);  // a missing sprite leaves its image empty
  EXPECT_TRUE(MatchesGolden(*canvas_, "RenderImages"));
}

TEST_F(GoldenScene, AMissingSpriteIsLoggedOnceHoweverOftenItIsDrawn) {
  DrawScene("RenderImages");
  Engine::Get().FindByPath("Stage/Missing")->GetComponent<Image>()->sprite = SpriteRef{"Sprites/Test/gone_missing"};
  Log::TakeLines();
  Redraw();
  Redraw();
  MakeCanvas();
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"Sprites/Test/gone_missing\""), std::string::npos) << lines[0];
}

TEST_F(GoldenScene, TextIsAlignedShrunkWrappedAndNeverDrawnOverItsNeighbours) {
  DrawScene("RenderText");
  const uint32_t white = 0xffffff;
  const auto left = SpanOf(white, 90, 60, 990, 160), right = SpanOf(white, 90, 320, 990, 420);
  const auto centre = SpanOf(0xf5c542, 90, 190, 990, 290);
  ASSERT_TRUE(left && right && centre);
  EXPECT_LT(left->first, 90 + 30);
  EXPECT_GT(right->last, 990 - 30);
  EXPECT_NEAR((centre->first + centre->last) / 2, 540, 20);
  const auto shrunk = SpanOf(white, 60, 470, 1080, 570);
  ASSERT_TRUE(shrunk);
  EXPECT_GE(shrunk->first, 90);  // fits its 500-unit label once shrunk
  EXPECT_LE(shrunk->last, 590);
  EXPECT_GT(shrunk->last - shrunk->first, 400);
  EXPECT_TRUE(SpanOf(white, 90, 620, 590, 720));  // the clipped text shows its start
  EXPECT_FALSE(SpanOf(white, 600, 620, 990, 720, 120)) << "clipped text ran into its neighbour";
  EXPECT_GE(BandsOf(white, 90, 780, 690, 1140), 3);  // wrapped onto several lines
  EXPECT_FALSE(SpanOf(white, 700, 780, 1080, 1140));
  EXPECT_TRUE(SpanOf(0x140c1f, 90, 1200, 990, 1360, 30));  // the outline is dark
  EXPECT_TRUE(MatchesGolden(*canvas_, "RenderText"));
}

TEST_F(GoldenScene, ScrollViewsClipMasksCutRoundSlidersFillAndFieldsShowTheCaret) {
  DrawScene("RenderClip");
  EXPECT_COLOUR(ColourAt(360, 160), 0xf5c542u);  // halfway down the list: rows 2 and 3
  EXPECT_COLOUR(ColourAt(360, 360), 0x4cbf4au);
  EXPECT_COLOUR(ColourAt(360, 490), kStageDark);  // row 4 is clipped below the view
  EXPECT_COLOUR(ColourAt(360, 40), kStageDark);
  EXPECT_COLOUR(ColourAt(360, 1600), 0xe0483au);  // an inset viewport: the content inside it
  for (const auto& [x, y] : {std::pair{90.f, 1600.f}, {640.f, 1600.f}, {360.f, 1465.f}, {360.f, 1735.f}})
    EXPECT_COLOUR(ColourAt(x, y), 0x3e5a9eu) << "content drawn in the inset at " << x << ", " << y;
  EXPECT_COLOUR(ColourAt(70, 1600), 0xf5c542u);    // a frame beside the content is not clipped by the inset
  EXPECT_COLOUR(ColourAt(800, 140), 0xe0483au);    // inside the round mask
  EXPECT_COLOUR(ColourAt(735, 75), 0xf6dda6u);     // the mask's corner shows its own image only
  EXPECT_COLOUR(ColourAt(1045, 210), kStageDark);  // the picture does not spill beyond the mask
  EXPECT_COLOUR(ColourAt(200, 600), 0x4cbf4au);    // the slider's fill reaches 30 %
  EXPECT_COLOUR(ColourAt(500, 600), 0x2b1a2fu);
  const auto typed = SpanOf(0x2b1a2f, 60, 720, 960, 840, 30);
  ASSERT_TRUE(typed);
  EXPECT_LT(typed->last, 300);
  EXPECT_FALSE(SpanOf(0xf3e4be, 300, 730, 950, 830, 20).has_value() &&
               SpanOf(0xa39384, 300, 730, 950, 830, 30).has_value())
      << "the placeholder shows although the field has text";
  EXPECT_TRUE(MatchesGolden(*canvas_, "RenderClip"));

  Engine::Get().FindByPath("Stage/Name")->GetComponent<InputField>()->focused = true;
  Redraw();
  const auto withCaret = SpanOf(0x2b1a2f, 60, 720, 960, 840, 30);
  ASSERT_TRUE(withCaret);
  EXPECT_GT(withCaret->last, typed->last + 2) << "no caret after the text of the focused field";
  EXPECT_LT(withCaret->last, typed->last + 40);
}

TEST_F(GoldenScene, AnAnimatorsTweensScaleFadeAndMoveTheObjectWithItsChildren) {
  LoadScene("RenderClip");
  Advance(0.5);  // the pulse at its peak: scale 1.5, alpha 0.5, 100 units up
  MakeCanvas();
  EXPECT_FALSE(Near(ColourAt(540, 910), kStageDark, 20)) << "the disc did not grow and rise";
  EXPECT_COLOUR(ColourAt(540, 1330), kStageDark);
  EXPECT_TRUE(MatchesGolden(*canvas_, "RenderClipPulse"));
}

TEST_F(GoldenScene, CanvasesSortSiblingsStackAndNothingDrawsIntoTheLetterboxBars) {
  DrawScene("RenderOrder", 400, 640);
  EXPECT_COLOUR(ColourAt(260, 260), 0xe0483au);  // the higher canvas is above, though listed first
  EXPECT_COLOUR(ColourAt(120, 120), 0x3e8fe0u);
  EXPECT_COLOUR(ColourAt(350, 350), 0xf5c542u);
  EXPECT_COLOUR(ColourAt(500, 500), 0x4cbf4au);   // the later sibling on top
  EXPECT_COLOUR(ColourAt(800, 800), 0xe0483au);   // an inactive child is not drawn
  EXPECT_COLOUR(ColourAt(600, 1290), 0xf5c542u);  // a child turns and shrinks with its parent
  EXPECT_COLOUR(ColourAt(480, 1500), 0x8a4fc0u);
  EXPECT_COLOUR(ColourAt(100, 1900), 0x4cbf4au);
  EXPECT_COLOUR(ColourAt(-30, 1900), 0x000000u);  // the bar beside the canvas stays black
  EXPECT_TRUE(MatchesGolden(*canvas_, "RenderOrder"));
}

}  // namespace
}  // namespace pelloran::testing
