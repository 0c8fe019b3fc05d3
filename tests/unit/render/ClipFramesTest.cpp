#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

class ClipFramesTest : public RenderFixture {};

// The window rasterises every frame of a scene's animators with the scene: a cheer
// that starts later, on an object shown or not, rasterises nothing while it plays.
TEST_F(ClipFramesTest, AnAnimatorsFramesAreRasterisedBeforeTheyShow) {
  UseTestContent();
  LoadScene("RenderClipFrames");
  std::string error;
  canvas_ = sdl::HeadlessCanvas::Create(360, 640, &error, true);
  ASSERT_TRUE(canvas_) << error;
  canvas_->DrawIfChanged();
  const size_t rasters = canvas_->renderer().spriteRasterCount();

  GameObject& later = *Engine::Get().FindByPath("Stage/Later");
  later.SetActive(true);
  for (const char* path : {"Stage/Hero", "Stage/Later"})
    Engine::Get().FindByPath(path)->GetComponent<Animator>()->SetTrigger("goCheer");
  std::set<std::string> shown;
  for (int frame = 0; frame < 40; ++frame) {
    Advance(1.0 / 60);
    canvas_->DrawIfChanged();
    shown.insert(Engine::Get().FindByPath("Stage/Hero")->GetComponent<SpriteRenderer>()->sprite.path);
    shown.insert(later.GetComponent<Image>()->sprite.path);
  }
  EXPECT_EQ(shown.size(), 4u) << "every frame of the cheer showed, and the idle one after it";
  EXPECT_EQ(canvas_->renderer().spriteRasterCount(), rasters);
}

}  // namespace
}  // namespace pelloran::testing
