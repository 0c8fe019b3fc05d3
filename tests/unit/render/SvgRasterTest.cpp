/*
 * Checks the path from SVG text to pixels: RasterizeSvg must fill the asked size with
 * straight-alpha colour, Unpremultiply must undo the alpha multiplication, and OpaqueCore must
 * find a rectangle holding nothing but opaque pixels. The sprites come from the test data through
 * TestSprite, and PixelOf reads single pixels back as alpha, red, green and blue from the top byte
 * down. Surfaces belong to the test that made them and are freed at its end.
 */
#include <gtest/gtest.h>

#include "platform/core/Content.h"
#include "platform/sdl/SvgRaster.h"

namespace pelloran::sdl {
namespace {

// EXPECT rather than ASSERT, as a function that returns a value cannot use ASSERT; a missing
// sprite is recorded as a failure and the test runs on.
std::string TestSprite(const std::string& name) {
  const auto svg = Content::Read(std::string(PELLORAN_TEST_DATA_DIR) + "/Sprites/Test/" + name + ".svg", nullptr);
  EXPECT_TRUE(svg) << name;
  return svg.value_or("");
}

// The pitch counts bytes and may include padding, so the row is found through a byte pointer
// before the cast to 32-bit pixels. Nothing checks x and y against the surface.
uint32_t PixelOf(const SDL_Surface& s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s.pixels) + y * s.pitch)[x];
}

struct PremultipliedCase {
  uint32_t premultiplied;
  uint32_t straight;
};
// GoogleTest finds this by the argument's type and prints the case with it; std::dec puts the
// stream back for whatever is printed next.
void PrintTo(const PremultipliedCase& c, std::ostream* out) { *out << std::hex << "0x" << c.premultiplied << std::dec; }

class UnpremultiplyCase : public ::testing::TestWithParam<PremultipliedCase> {};

TEST_P(UnpremultiplyCase, GivesStraightColour) {
  uint32_t pixel = GetParam().premultiplied;
  Unpremultiply(&pixel, 1);
  EXPECT_EQ(pixel, GetParam().straight) << std::hex << pixel;
}

// Each colour byte becomes c * 255 / alpha, rounded: in 0x40102030 the alpha is 64, so 16 gives
// 63.75 and thus 0x40, 32 gives 127.5 and thus 0x80, and 48 gives 191.25 and thus 0xbf.
INSTANTIATE_TEST_SUITE_P(Pixels, UnpremultiplyCase,
                         ::testing::Values(PremultipliedCase{0x80800000u, 0x80ff0000u},  // half red
                                           PremultipliedCase{0x40102030u, 0x404080bfu},
                                           PremultipliedCase{0xff123456u, 0xff123456u},  // opaque stays
                                           PremultipliedCase{0x00000000u, 0x00000000u},  // clear stays
                                           PremultipliedCase{0x01010101u, 0x01ffffffu}));

TEST(SvgRaster, FillsExactlyTheAskedSizeWithStraightAlpha) {
  std::string error;
  SDL_Surface* surface = RasterizeSvg(TestSprite("half_red"), 80, 20, &error);
  ASSERT_TRUE(surface) << error;
  EXPECT_EQ(surface->w, 80);
  EXPECT_EQ(surface->h, 20);
  const uint32_t centre = PixelOf(*surface, 40, 10);
  // Half of 255 falls between two bytes, so either neighbour is accepted.
  EXPECT_NEAR(static_cast<int>(centre >> 24), 128, 1);
  EXPECT_EQ((centre >> 16) & 0xff, 0xffu) << "red came out darkened by its own alpha";
  EXPECT_EQ(centre & 0xffff, 0u);
  // Opposite corners with the same alpha show that the picture is stretched over the whole 80 x 20
  // rather than fitted inside it.
  EXPECT_EQ(PixelOf(*surface, 79, 19) >> 24, PixelOf(*surface, 0, 0) >> 24) << "the picture does not fill the size";
  SDL_FreeSurface(surface);
}

TEST(SvgRaster, KnowsTheNaturalSizeAndReportsDocumentsItCannotParse) {
  const auto natural = SvgNaturalSize(TestSprite("wide"));
  ASSERT_TRUE(natural);
  EXPECT_EQ(*natural, (Vec2{200, 100}));
  for (const std::string svg : {"", "<svg", "not a picture"}) {
    // Declared anew for each text, so a message left by one cannot satisfy the check for the next.
    std::string error;
    EXPECT_EQ(RasterizeSvg(svg, 10, 10, &error), nullptr) << svg;
    EXPECT_FALSE(error.empty()) << svg;
    EXPECT_FALSE(SvgNaturalSize(svg)) << svg;
  }
}

// Only pixels that cover fully may be copied instead of blended.
enum class Core { Whole, Inner, None };
struct OpacityCase {
  const char* sprite;
  int width, height;
  Core core;
};
void PrintTo(const OpacityCase& c, std::ostream* out) { *out << c.sprite << " " << c.width << "x" << c.height; }

// True for an empty rectangle, so a caller that expects opaque pixels must check the area as well.
bool AllOpaque(const SDL_Surface& s, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (PixelOf(s, x, y) >> 24 != 0xFF) return false;
  return true;
}

class OpaqueCoreOfRaster : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(OpaqueCoreOfRaster, HoldsOnlyOpaquePixels) {
  const OpacityCase& c = GetParam();
  std::string error;
  SDL_Surface* surface = RasterizeSvg(TestSprite(c.sprite), c.width, c.height, &error);
  ASSERT_TRUE(surface) << error;
  const SDL_Rect core = OpaqueCore(*surface);
  EXPECT_TRUE(AllOpaque(*surface, core));
  // Compared in both directions below: a core that covers everything fails a case that expects
  // Inner or None, too.
  const bool whole = core.x == 0 && core.y == 0 && core.w == c.width && core.h == c.height;
  EXPECT_EQ(whole, c.core == Core::Whole);
  EXPECT_EQ(core.w * core.h == 0, c.core == Core::None);
  // The largest rectangle inside a disc is its inscribed square: half the disc's own square.
  if (c.core == Core::Inner) {
    // The bound of two fifths leaves room for the blended edge: at 120 x 120 the ideal is 7200
    // pixels and more than 5760 are asked for. Stretching the disc to 240 x 90 keeps the ratio.
    EXPECT_GT(core.w * core.h, c.width * c.height * 2 / 5);
  }
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Sprites, OpaqueCoreOfRaster,
                         ::testing::Values(OpacityCase{"quadrants", 100, 100, Core::Whole},
                                           OpacityCase{"quadrants", 40, 60, Core::Whole},  // stretched
                                           // the quadrants' seams fall inside pixels and let a little through
                                           OpacityCase{"quadrants", 37, 91, Core::None},
                                           OpacityCase{"disc", 120, 120, Core::Inner},  // transparent corners
                                           OpacityCase{"disc", 240, 90, Core::Inner},
                                           OpacityCase{"half_red", 80, 20, Core::None}));  // translucent all over

TEST(SvgRaster, OneTranslucentPixelIsLeftOutOfTheOpaqueCore) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, 0xFF102030u);
  const SDL_Rect whole = OpaqueCore(*surface);
  EXPECT_EQ(whole.w * whole.h, 15);
  // Column 4 of row 2 is the bottom right corner, and alpha 0xFE is the smallest possible step
  // below opaque.
  reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + 2 * surface->pitch)[4] = 0xFE102030u;
  const SDL_Rect core = OpaqueCore(*surface);
  EXPECT_TRUE(AllOpaque(*surface, core)) << "the last pixel of the last row was not looked at";
  // Four columns of three rows make 12, which beats the 10 pixels of the two full rows above the
  // corner.
  EXPECT_EQ(core.w * core.h, 12);  // the top two rows, or the first four columns
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace pelloran::sdl
