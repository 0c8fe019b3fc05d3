#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdl/BackKey.h"
#include "platform/sdl/HeadlessCanvas.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// How two frames differ: the pixels compared, those that differ at all, and the largest difference of a channel.
struct Difference {
  int compared = 0;
  int pixels = 0;
  int worst = 0;
};

// Compares the pixels outside `skipped`.
Difference Compare(const SDL_Surface& a, const SDL_Surface& b, const std::vector<SDL_Rect>& skipped) {
  Difference d;
  for (int y = 0; y < a.h; ++y) {
    const auto* rowA = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(a.pixels) + y * a.pitch);
    const auto* rowB = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x) {
      const SDL_Point p{x, y};
      if (std::any_of(skipped.begin(), skipped.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); }))
        continue;
      ++d.compared;
      if (((rowA[x] ^ rowB[x]) & 0xFFFFFF) == 0) continue;
      ++d.pixels;
      for (int shift : {0, 8, 16})
        d.worst = std::max(d.worst, std::abs(static_cast<int>((rowA[x] >> shift) & 0xFF) -
                                             static_cast<int>((rowB[x] >> shift) & 0xFF)));
    }
  }
  return d;
}

// How the window's frames may differ from frames drawn whole. Drawn as the window
// draws them (sprites and labels change size as in the window, faded pictures go
// through a copy), what is stretched from another size or faded may differ; every
// other pixel is equal.
struct WindowDrawing {
  const char* name;
  bool settleSizes;
};
void PrintTo(const WindowDrawing& drawing, std::ostream* out) { *out << drawing.name; }

// The game played as the window draws it, only what changed drawn again over the
// last frame, against the same frames drawn whole on a canvas of their own.
class DamageDraw : public EngineFixture, public ::testing::WithParamInterface<WindowDrawing> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    window_ = sdl::HeadlessCanvas::Create(360, 640, &error, GetParam().settleSizes);
    ASSERT_TRUE(window_) << error;
    whole_ = sdl::HeadlessCanvas::Create(360, 640, &error);
    ASSERT_TRUE(whole_) << error;
  }
  void TearDown() override {
    window_.reset();
    whole_.reset();
    EngineFixture::TearDown();
  }
  // Runs frames, each drawn both ways, and expects them alike.
  void Frames(int count, const std::string& what) {
    for (int i = 0; i < count; ++i) {
      Advance(kFrame);
      if (window_->DrawIfChanged()) partly_ += !window_->renderer().lastDamage().empty();
      layered_ += window_->renderer().layeredItems() > 0;
      whole_->Draw();
      const std::vector<SDL_Rect>& inexact = window_->renderer().inexactParts();
      inexact_ += !inexact.empty();
      const Difference d = Compare(window_->surface(), whole_->surface(), inexact);
      compared_ += d.compared;
      ASSERT_EQ(d.pixels, 0) << what << ", frame " << i << ": channels differ by up to " << d.worst;
    }
  }
  void Tap(const std::string& path) { ASSERT_EQ(Request({{"cmd", "tap"}, {"path", path}})["ok"], true) << path; }

  std::unique_ptr<sdl::HeadlessCanvas> window_, whole_;
  int partly_ = 0, layered_ = 0, inexact_ = 0;
  double compared_ = 0;
};

TEST_P(DamageDraw, PlayedFramesLookAsIfDrawnWhole) {
  LoadScene("MainScene");
  Frames(20, "the menu");
  Tap("MainMenuScreen/Games/Game1");
  Frames(60, "the change to the first game and its information popup");
  ASSERT_TRUE(sdl::PressBackKey());
  Frames(20, "the popup closing over the board");
  Request({{"cmd", "call"}, {"name", "StatusGold.SetCoinCount"}, {"args", {100000}}});
  for (int box = 0; box < 15; ++box) {
    Tap("Game/Board/Box" + std::to_string(box));
    Frames(8, "the board played, box " + std::to_string(box));
  }
  Frames(60, "wins paid and the board reset");
  if (GetParam().settleSizes) {
    EXPECT_GT(inexact_, 0) << "nothing was drawn stretched or faded";
  }
  EXPECT_GT(compared_, 360.0 * 640 * 100) << "too few pixels were compared";
  EXPECT_GT(partly_, 0) << "no frame was drawn only in part";
  EXPECT_GT(layered_, 0) << "no frame was drawn from the layer of still items";
}

INSTANTIATE_TEST_SUITE_P(Drawings, DamageDraw,
                         ::testing::Values(WindowDrawing{"Exact", false}, WindowDrawing{"AsTheWindow", true}),
                         [](const auto& drawing) { return std::string(drawing.param.name); });

}  // namespace
}  // namespace pelloran::testing
