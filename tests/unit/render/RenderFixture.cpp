/*
 * Draws test scenes without a window and compares what was drawn with expected colours or stored
 * pictures. SetUp switches to the test content, MakeCanvas creates the canvas and draws the first
 * frame, and the later checks read pixels from that canvas. Redraw and ColourAt use canvas_
 * directly, so a test must have made a canvas before it calls them.
 */
#include "render/RenderFixture.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace pelloran::testing {
namespace {

constexpr int kChannelTolerance = 16;
// For a 360 x 640 frame this is 230400 * 0.0005 = 115.2, so 115 mismatching pixels pass and 116
// fail.
constexpr double kMismatchShare = 0.0005;

std::string GoldenFile(const std::string& name) {
  return std::string(PELLORAN_TEST_DATA_DIR) + "/golden/" + name + ".png";
}

bool Updating() {
  const char* update = std::getenv("PELLORAN_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

// The pitch counts bytes, so the row is found before the cast to 32-bit pixels. The mask drops the
// top byte, which may hold alpha or nothing.
uint32_t At(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const unsigned char*>(s.pixels) + y * s.pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// The worst channel decides: 0x102030 against 0x122a30 differs by 2, 10 and 0, which gives 10. The
// casts to int come before the subtraction because an unsigned difference would wrap below zero.
int ChannelDistance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

}  // namespace

void RenderFixture::SetUp() {
  EngineFixture::SetUp();
  UseTestContent();
}

void RenderFixture::TearDown() {
  // The canvas is released first, while what the base fixture set up still exists.
  canvas_.reset();
  EngineFixture::TearDown();
}

void RenderFixture::DrawScene(const std::string& scene, int width, int height) {
  LoadScene(scene);
  MakeCanvas(width, height);
}

void RenderFixture::MakeCanvas(int width, int height) {
  std::string error;
  canvas_ = sdl::HeadlessCanvas::Create(width, height, &error);
  // A failed assertion returns from here, so Redraw never runs on a null canvas.
  ASSERT_TRUE(canvas_) << error;
  Redraw();
}

void RenderFixture::Redraw() { canvas_->Draw(); }

uint32_t RenderFixture::ColourAt(float canvasX, float canvasY) const {
  // The view turns canvas units into drawn pixels; the fractions are then cut off.
  const Vec2 p = canvas_->renderer().view().Apply({canvasX, canvasY});
  return canvas_->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFFFFF;
}

bool Near(uint32_t actual, uint32_t expected, int tolerance) { return ChannelDistance(actual, expected) <= tolerance; }

std::string Hex(uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06x", colour & 0xFFFFFF);
  return text;
}

::testing::AssertionResult MatchesGolden(const sdl::HeadlessCanvas& canvas, const std::string& name) {
  const SDL_Surface& actual = canvas.surface();
  // An update returns before any comparison, so in this mode a wrong frame passes and becomes the
  // golden image.
  if (Updating()) {
    std::string error;
    if (!canvas.SavePng(GoldenFile(name), &error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "updated " << GoldenFile(name);
  }
  SDL_Surface* loaded = IMG_Load(GoldenFile(name).c_str());
  if (!loaded) return ::testing::AssertionFailure() << "no golden image " << GoldenFile(name) << ": " << IMG_GetError();
  // A PNG may load in another pixel layout, while At needs 32-bit pixels with the colour in the
  // low 24 bits.
  SDL_Surface* golden = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  // The loop below indexes both surfaces with the frame's size, so the sizes must agree first.
  if (golden->w != actual.w || golden->h != actual.h) {
    SDL_FreeSurface(golden);
    return ::testing::AssertionFailure() << "golden " << name << " has another size";
  }
  int mismatches = 0;
  for (int y = 0; y < actual.h; ++y)
    for (int x = 0; x < actual.w; ++x)
      if (ChannelDistance(At(actual, x, y), At(*golden, x, y)) > kChannelTolerance) ++mismatches;
  SDL_FreeSurface(golden);
  if (mismatches <= kMismatchShare * actual.w * actual.h) return ::testing::AssertionSuccess();
  // The failing frame is kept outside the golden folder, to be looked at beside the expected one.
  const std::string kept = ::testing::TempDir() + name + ".actual.png";
  canvas.SavePng(kept, nullptr);
  return ::testing::AssertionFailure() << mismatches << " pixels differ from golden " << name << "; this frame is "
                                       << kept;
}

}  // namespace pelloran::testing
