/*
 * Taps the share panel at points taken from its own layout and checks the clipboard, its
 * visibility and its drawing over a frame. SetUp makes the canvas before it shows the panel, and
 * each test starts with the panel open.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SharePanel.h"
#include "platform/ui/Layout.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

class SharePanelTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    UseGameContent();
    MakeCanvas();  // the clipboard lives with SDL's video
    panel_.Show("Pelloran", "Come and play Pelloran with me!");
  }
  // Half the size is the middle in the object's own units; toCanvas turns it into the point Tap
  // expects.
  Vec2 CentreOf(const std::string& path) {
    const Placement p = PlacementOf(*panel_.root().Find(path));
    return p.toCanvas.Apply({p.size.x / 2, p.size.y / 2});
  }
  sdl::SharePanel panel_;
};

TEST_F(SharePanelTest, CopyPutsTheTextOnTheClipboardAndKeepsThePanelOpen) {
  // Emptied first, so text from an earlier copy cannot pass the test.
  SDL_SetClipboardText("");
  panel_.Tap(CentreOf("Panel/Copy"));
  char* copied = SDL_GetClipboardText();
  EXPECT_STREQ(copied, "Come and play Pelloran with me!");
  // SDL hands out a copy that the caller must free.
  SDL_free(copied);
  EXPECT_TRUE(panel_.visible());
}

TEST_F(SharePanelTest, CloseOrATapBesideThePanelHidesIt) {
  panel_.Tap(CentreOf("Panel"));  // on the text: nothing happens
  EXPECT_TRUE(panel_.visible());
  panel_.Tap(CentreOf("Panel/Close"));
  EXPECT_FALSE(panel_.visible());
  // The panel is opened again so that the next tap has something to hide.
  panel_.Show("Pelloran", "again");
  panel_.Tap({20, 20});
  EXPECT_FALSE(panel_.visible());
}

TEST_F(SharePanelTest, IsDrawnOverTheFrame) {
  canvas_->Draw();
  const uint32_t before = ColourAt(540, 1000);
  canvas_->renderer().DrawOverlay(panel_.root());
  // SDL queues draw commands; without the flush the pixel read below could still show the old
  // frame.
  SDL_RenderFlush(canvas_->renderer().sdl());
  EXPECT_NE(ColourAt(540, 1000), before);
}

}  // namespace
}  // namespace pelloran::testing
