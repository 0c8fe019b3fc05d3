#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/sdl/Fonts.h"
#include "render/RenderFixture.h"
#include "support/MemoryContent.h"

namespace pelloran::testing {
namespace {

// The drawn frame's pixels, row by row.
std::vector<unsigned char> Pixels(const SDL_Surface& surface) {
  std::vector<unsigned char> pixels;
  const auto* bytes = static_cast<const unsigned char*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y)
    pixels.insert(pixels.end(), bytes + y * surface.pitch, bytes + y * surface.pitch + surface.w * 4);
  return pixels;
}

// The package's font files, held beside the rest of the content in memory.
void PutFonts(ContentInMemory& content) {
  for (const char* font : {sdl::Fonts::kRegularFile, sdl::Fonts::kBoldFile}) {
    const std::string name = std::filesystem::path(font).filename().string();
    const auto bytes = ContentFiles().Read("/usr/share/fonts/truetype/dejavu/" + name, nullptr);
    ASSERT_TRUE(bytes) << name;
    content.Put(kMemoryRoot + "/" + font, *bytes);
  }
}

class ContentInMemoryRender : public RenderFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    Content::Use(nullptr);
    RenderFixture::TearDown();
  }
};

// Sprites, fonts, scenes and prefabs that come only from memory draw the very same pixels.
TEST_P(ContentInMemoryRender, DrawsWhatTheFilesDraw) {
  DrawScene(GetParam());
  const auto fromFiles = Pixels(canvas_->surface());
  ContentInMemory content = MirrorInMemory(PELLORAN_TEST_DATA_DIR);
  PutFonts(content);
  Content::Use(&content);
  Engine::Get().SetContentDirectory(kMemoryRoot);
  DrawScene(GetParam());
  EXPECT_TRUE(Pixels(canvas_->surface()) == fromFiles);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ContentInMemoryRender, ::testing::Values("RenderImages", "RenderText"));

}  // namespace
}  // namespace pelloran::testing
