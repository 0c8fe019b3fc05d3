#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/HeadlessCanvas.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {

// A test scene of tests/data drawn headless by the software renderer at a fixed size.
class RenderFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads tests/data/scenes/<scene>.json and draws it into width x height pixels.
  void DrawScene(const std::string& scene, int width = 360, int height = 640);
  void MakeCanvas(int width = 360, int height = 640);
  void Redraw();
  // The drawn colour at a canvas point, as 0xRRGGBB.
  uint32_t ColourAt(float canvasX, float canvasY) const;

  std::unique_ptr<sdl::HeadlessCanvas> canvas_;
};

// Whether two 0xRRGGBB colours differ by at most `tolerance` in every channel.
bool Near(uint32_t actual, uint32_t expected, int tolerance = 6);
std::string Hex(uint32_t colour);

// The drawn frame against tests/data/golden/<name>.png: pixels match when no
// channel differs by more than 16; a few mismatching pixels (0.05 %) are allowed.
// With PELLORAN_UPDATE_GOLDEN=1 the frame is written as the new golden image.
::testing::AssertionResult MatchesGolden(const sdl::HeadlessCanvas& canvas, const std::string& name);

#define EXPECT_COLOUR(actual, expected) \
  EXPECT_PRED2([](uint32_t a, uint32_t e) { return Near(a, e); }, actual, expected) << Hex(actual)

}  // namespace pelloran::testing
