/*
 * Checks where scroll views and sliders put their parts, and how drags and points are turned back
 * into scroll positions and values. The tests change a component of the loaded scene, call
 * ApplyUiLayout and then read the placement in canvas coordinates. The conversions the other way
 * are tested on the same objects.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

class UiLayoutTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UseTestContent();
    LoadScene("RenderInput");
  }
  // The result is dereferenced unchecked, so the path must exist in the scene.
  static GameObject& At(const std::string& path) { return *Engine::Get().FindByPath(path); }
  static Vec2 CanvasTopLeft(const std::string& path) { return PlacementOf(At(path)).toCanvas.Apply({0, 0}); }
  static ScrollRect& Feed() { return *At("Screen/Feed").GetComponent<ScrollRect>(); }
};

struct ScrollCase {
  float normalized;
  float contentTop;  // canvas y of the content's top edge; the viewport starts at 400
};
void PrintTo(const ScrollCase& c, std::ostream* out) { *out << "normalised " << c.normalized; }

// UiLayoutTest is already a gtest fixture, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ScrollContentCase : public UiLayoutTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollContentCase, StandsWhereTheNormalisedPositionSays) {
  // 1 shows the top of the content and 0 its end. At 0.25 the content has moved up by 0.75 * 800 =
  // 600, from 400 to -200. Values beyond 0 and 1 give the same place as the nearest end.
  Feed().normalizedPosition = {0, GetParam().normalized};
  ApplyUiLayout();
  EXPECT_NEAR(CanvasTopLeft("Screen/Feed/Viewport/Content").y, GetParam().contentTop, 0.01);
}

// 1200 units of content in a 400-unit view: 800 to scroll.
INSTANTIATE_TEST_SUITE_P(Vertical, ScrollContentCase,
                         ::testing::Values(ScrollCase{1, 400}, ScrollCase{0, -400}, ScrollCase{0.25f, -200},
                                           ScrollCase{1.5f, 400}, ScrollCase{-1, -400}));

TEST_F(UiLayoutTest, AHorizontalViewScrollsTheScaledWidthOnly) {
  auto& strip = *At("Screen/Strip").GetComponent<ScrollRect>();
  // The 0.3 for y must have no effect, as the strip scrolls sideways only.
  strip.normalizedPosition = {1, 0.3f};
  ApplyUiLayout();
  // 1000 units at half scale in a 400-unit view: 100 to scroll; y stays as laid out.
  EXPECT_NEAR(CanvasTopLeft("Screen/Strip/Row").x, 0, 0.01);
  EXPECT_NEAR(CanvasTopLeft("Screen/Strip/Row").y, 850, 0.01);
  // Moving the content left by 25 of the 100 units raises the position by 0.25. The 40 units
  // downwards are ignored.
  EXPECT_NEAR(ScrollDeltaToNormalized(strip, {-25, 40}).x, 0.25f, 1e-6);
  EXPECT_EQ(ScrollDeltaToNormalized(strip, {-25, 40}).y, 0.0f);
}

TEST_F(UiLayoutTest, MovingTheContentDownShowsMoreOfItsTop) {
  // 80 of the 800 scrollable units are 0.1. The result is a change and not a position, so it may
  // be negative, as on the next line.
  EXPECT_NEAR(ScrollDeltaToNormalized(Feed(), {0, 80}).y, 0.1f, 1e-6);
  EXPECT_NEAR(ScrollDeltaToNormalized(Feed(), {0, -400}).y, -0.5f, 1e-6);
  EXPECT_EQ(ScrollDeltaToNormalized(Feed(), {50, 0}).x, 0.0f) << "the feed does not scroll sideways";
}

TEST_F(UiLayoutTest, ASlidersFillReachesItsValueAndAPointAlongItGivesTheValue) {
  auto& slider = *At("Screen/Volume").GetComponent<Slider>();
  slider.SetValueWithoutNotify(0.3f);
  ApplyUiLayout();
  EXPECT_NEAR(PlacementOf(At("Screen/Volume/Area/Fill")).size.x, 240, 0.01);  // 30 % of the 800-unit area
  // A quarter of the 800-unit area is 200, so the area begins at x = 110. The points at 2000 and 0
  // lie beyond its ends and give exactly the limits.
  EXPECT_NEAR(SliderValueAt(slider, {310, 1040}), 0.25f, 1e-5);
  EXPECT_EQ(SliderValueAt(slider, {2000, 1040}), 1.0f);
  EXPECT_EQ(SliderValueAt(slider, {0, 1040}), 0.0f);
}

}  // namespace
}  // namespace pelloran::testing
