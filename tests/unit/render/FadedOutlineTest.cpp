#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

class FadedOutlineTest : public RenderFixture {};

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16})
    most = std::max(most, std::abs(static_cast<int>((a >> shift & 0xFF) - (b >> shift & 0xFF))));
  return most;
}

// In the window a faded outlined line is laid over its outline once and faded as one
// picture. Where the outline shows alone it looks as drawn in two passes; inside the
// line, the outline no longer shows through the faded fill: half faded, that is at most
// a quarter (0.5 x 0.45) of the difference between the background and the dark outline.
// A line laid beside its outline would differ by half of its own colour.
TEST_F(FadedOutlineTest, AFadedOutlinedLineLooksLikeItsTwoPicturesFadedButForTheOutlineUnderTheFill) {
  UseTestContent();
  LoadScene("RenderText");
  Engine::Get().FindByPath("Stage/Outlined")->GetComponent<Text>()->color.a = 0.5f;
  std::string error;
  auto window = sdl::HeadlessCanvas::Create(540, 960, &error, true);
  auto exact = sdl::HeadlessCanvas::Create(540, 960, &error);
  ASSERT_TRUE(window && exact) << error;
  window->DrawIfChanged();
  exact->Draw();
  constexpr uint32_t kBackground = 0xe3b877;
  int most = 0, inked = 0, offBeside = 0;
  for (int y = 600; y < 680; ++y)  // the label: canvas (90, 1200) to (990, 1360), at half size
    for (int x = 45; x < 495; ++x) {
      const int difference = ChannelDifference(window->PixelAt(x, y), exact->PixelAt(x, y));
      const bool ink = ChannelDifference(exact->PixelAt(x, y), kBackground) > 2;
      most = std::max(most, difference);
      inked += ink;
      offBeside += !ink && difference > 2;
    }
  EXPECT_GT(inked, 2000) << "the faded label shows";
  EXPECT_EQ(offBeside, 0);
  EXPECT_LE(most, 48);  // 0.225 x (0xe3 - 0x14) in red
}

}  // namespace
}  // namespace pelloran::testing
