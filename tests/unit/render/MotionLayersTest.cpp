/*
 * Follows pictures that linger after their source is gone, by sampling canvas pixels at chosen
 * times and by asking whether a frame had to be drawn. Time moves only through Advance, and a
 * pixel is current only after a redraw, so each check follows that order. The exits and the scene
 * fade are tested once for their look and once for drawing while they run and idling afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MotionExit.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// Pictures that outlive what the game shows: a hidden object still leaving, the
// old scene fading out over the new one. Neither reaches taps or the world.
class MotionLayersTest : public RenderFixture {};

TEST_F(MotionLayersTest, AHiddenObjectIsDrawnShrinkingAndFadingUntilItsExitHasPlayed) {
  DrawScene("RenderOrder");
  GameObject* popup = Engine::Get().FindByPath("Above/Popup");
  ASSERT_NE(popup, nullptr);
  auto exit = std::make_unique<MotionExit>();
  exit->controller = "leave";
  exit->state = "Leave";
  popup->AddComponent(std::move(exit));
  // The two points tell shrinking from fading: the edge is uncovered as the popup shrinks towards
  // its pivot, while the corner stays covered and shows the blend.
  const Vec2 edge{800, 300}, corner{300, 260};  // the popup's own red, near its far edge and its pivot
  const uint32_t red = 0xe0483a, blue = 0x3e8fe0;
  EXPECT_COLOUR(ColourAt(edge.x, edge.y), red);
  ASSERT_EQ(TopMostUnder(corner), popup);

  popup->SetActive(false);
  EXPECT_NE(TopMostUnder(corner), popup) << "taps go to what is under it at once";
  // No time has passed since the popup was hidden, so the exit is still at its start and the popup
  // looks whole.
  Redraw();
  EXPECT_COLOUR(ColourAt(edge.x, edge.y), red);
  Advance(0.1);  // half-way: three quarters of its size about its top-left pivot, half faded
  Redraw();
  EXPECT_COLOUR(ColourAt(edge.x, edge.y), blue);
  const uint32_t blend = ColourAt(corner.x, corner.y);
  EXPECT_FALSE(Near(blend, red) || Near(blend, blue)) << Hex(blend);
  // Half-way was 0.1 s, so the exit lasts 0.2 s; 0.1 + 0.12 = 0.22 s is just past its end.
  Advance(0.12);
  Redraw();
  EXPECT_COLOUR(ColourAt(corner.x, corner.y), blue);
}

TEST_F(MotionLayersTest, TheWindowDrawsEveryFrameOfAnExitAndIdlesAfterIt) {
  DrawScene("RenderOrder");
  GameObject* popup = Engine::Get().FindByPath("Above/Popup");
  auto exit = std::make_unique<MotionExit>();
  exit->controller = "leave";
  exit->state = "Leave";
  popup->AddComponent(std::move(exit));
  // The first draw takes up the changes made by the setup. The second must find nothing to do,
  // otherwise the draws counted below would prove nothing about the exit.
  Advance(kFrame);
  canvas_->DrawIfChanged();
  Advance(kFrame);
  ASSERT_FALSE(canvas_->DrawIfChanged());
  popup->SetActive(false);
  // Ten frames of 1/60 s are about 0.167 s, which stays inside the exit's 0.2 s.
  for (int i = 0; i < 10; ++i) {
    Advance(kFrame);
    EXPECT_TRUE(canvas_->DrawIfChanged()) << "frame " << i;
  }
  Advance(0.2);
  // This draw may still be needed to remove the last picture of the popup, so its result is not
  // checked; the window has to be idle from the next frame on.
  canvas_->DrawIfChanged();
  Advance(kFrame);
  EXPECT_FALSE(canvas_->DrawIfChanged());
}

TEST_F(MotionLayersTest, TheOldScenesPictureFadesOutOverTheNewSceneWhichRunsAtOnce) {
  const Vec2 p{150, 150};  // in the old scene's blue square
  DrawScene("RenderImages");
  // Both scenes are sampled at the same point first, and their colours must differ clearly or the
  // fade could not be seen there.
  const uint32_t next = ColourAt(p.x, p.y);
  LoadScene("RenderOrder");
  Redraw();
  const uint32_t old = ColourAt(p.x, p.y);
  ASSERT_FALSE(Near(old, next, 40)) << Hex(old) << " " << Hex(next);

  // Asked for before the load, so that the old scene's picture is kept when the scene is replaced.
  canvas_->FadeSceneChanges();
  ASSERT_TRUE(Engine::Get().LoadSceneNow("RenderImages"));
  EXPECT_EQ(Engine::Get().FindByPath("Below"), nullptr) << "the old scene is gone from the world";
  Redraw();
  EXPECT_COLOUR(ColourAt(p.x, p.y), old);
  Advance(0.1);
  Redraw();
  const uint32_t between = ColourAt(p.x, p.y);
  // At 0.1 s the pixel must match neither scene, which rules out a hard cut at either end; by 0.25
  // s only the new one is left.
  EXPECT_FALSE(Near(between, old, 12) || Near(between, next, 12)) << Hex(between);
  Advance(0.15);
  Redraw();
  EXPECT_COLOUR(ColourAt(p.x, p.y), next);
}

TEST_F(MotionLayersTest, TheWindowDrawsEveryFrameOfACrossFadeAndIdlesAfterIt) {
  DrawScene("RenderOrder");
  canvas_->FadeSceneChanges();
  // Loading the same scene again gives like pictures, so the fade shows here in the result of
  // DrawIfChanged and not in the colours.
  ASSERT_TRUE(Engine::Get().LoadSceneNow("RenderOrder"));
  for (int i = 0; i < 10; ++i) {
    Advance(kFrame);
    EXPECT_TRUE(canvas_->DrawIfChanged()) << "frame " << i;
  }
  Advance(0.2);
  EXPECT_TRUE(canvas_->DrawIfChanged()) << "the frame after the fade, without the old picture";
  Advance(kFrame);
  EXPECT_FALSE(canvas_->DrawIfChanged());
}

}  // namespace
}  // namespace pelloran::testing
