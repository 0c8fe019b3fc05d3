#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// Throws on a missing path, so a case that no longer fits its scene fails with that path in the
// message instead of dereferencing null.
GameObject& At(const std::string& path) {
  GameObject* object = Engine::Get().FindByPath(path);
  if (!object) throw std::runtime_error("no object " + path);
  return *object;
}
template <class T>
T& Of(const std::string& path) {
  T* component = At(path).GetComponent<T>();
  if (!component) throw std::runtime_error("no such component on " + path);
  return *component;
}

// One change of the world and whether the window must draw again after it.
struct ChangeCase {
  // Doubles as the test's name once other characters than letters and digits are replaced, so it
  // must stay unique after that.
  const char* name;
  const char* scene;
  // Runs after the scene has loaded. The cases are registered before any scene exists, so the
  // functions look objects up by path and capture no pointers.
  std::function<void()> change;
  // False for changes that leave the picture as it was, which must not cost a draw.
  bool visible = true;
};
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// The window's frames: an idle frame is not drawn, a frame after a change is,
// and the one after that is idle again.
class WindowFrames : public RenderFixture {
 protected:
  // Loads the scene and lets it stand long enough for what stands still to go into
  // the window's layer.
  void Load(const std::string& scene, int width = 360, int height = 640) {
    DrawScene(scene, width, height);
    if (GameObject* pulse = Engine::Get().FindByPath("Stage/Pulse")) pulse->SetActive(false);  // moves every frame
    Advance(kFrame);
    ASSERT_TRUE(canvas_->DrawIfChanged()) << "the first frame is always drawn";
    for (int frame = 0; frame < 40; ++frame) {
      Advance(kFrame);
      ASSERT_FALSE(canvas_->DrawIfChanged()) << "an idle frame was drawn";
    }
  }
  // The frame on the window's canvas against the same frame drawn whole.
  ::testing::AssertionResult LooksDrawnWhole() {
    std::string error;
    auto whole = sdl::HeadlessCanvas::Create(canvas_->surface().w, canvas_->surface().h, &error);
    if (!whole) return ::testing::AssertionFailure() << error;
    whole->Draw();
    for (int y = 0; y < whole->surface().h; ++y)
      for (int x = 0; x < whole->surface().w; ++x)
        if (canvas_->PixelAt(x, y) != whole->PixelAt(x, y))
          return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << Hex(canvas_->PixelAt(x, y))
                                               << ", drawn whole " << Hex(whole->PixelAt(x, y));
    return ::testing::AssertionSuccess();
  }
};

class FrameChanges : public WindowFrames, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameChanges, DrawOnlyWhatChangedTheFrame) {
  Load(GetParam().scene);
  GetParam().change();
  Advance(kFrame);
  // Drawing must happen for a visible change and must not for the others.
  EXPECT_EQ(canvas_->DrawIfChanged(), GetParam().visible);
  // Compared in both kinds of case: where no draw was expected, equality proves that skipping it
  // lost nothing.
  EXPECT_TRUE(LooksDrawnWhole());
  Advance(kFrame);
  EXPECT_FALSE(canvas_->DrawIfChanged()) << "the frame after the change was drawn again";
}

// Each case loads its scene anew, so changes don't add up. Flags are flipped with ^= true, which
// makes a real change whatever value the scene gives them.
INSTANTIATE_TEST_SUITE_P(
    World, FrameChanges,
    ::testing::Values(
        ChangeCase{"position", "RenderImages", [] { At("Stage/Plain").rect.anchoredPosition.x += 1; }},
        ChangeCase{"size", "RenderImages", [] { At("Stage/Plain").rect.sizeDelta.y -= 2; }},
        ChangeCase{"scale", "RenderImages", [] { At("Stage/Plain").rect.localScale.x = 1.1f; }},
        ChangeCase{"rotation", "RenderImages", [] { At("Stage/Rotated").rect.localEulerAngles.z += 5; }},
        ChangeCase{"a parent's move", "RenderImages", [] { At("Stage/Aspect").rect.anchoredPosition.y += 3; }},
        ChangeCase{"image sprite", "RenderImages",
                   [] { Of<Image>("Stage/Plain").sprite = SpriteRef{"Sprites/Test/disc"}; }},
        ChangeCase{"image colour", "RenderImages", [] { Of<Image>("Stage/Tinted").color.g = 0.2f; }},
        ChangeCase{"image alpha", "RenderImages", [] { Of<Image>("Stage/Veil").color.a = 0.25f; }},
        ChangeCase{"image disabled", "RenderImages", [] { Of<Image>("Stage/Plain").SetEnabled(false); }},
        ChangeCase{"fill amount", "RenderImages", [] { Of<Image>("Stage/FillRadial").fillAmount = 0.9f; }},
        ChangeCase{"fill method", "RenderImages",
                   [] { Of<Image>("Stage/FillHorizontal").fillMethod = Image::FillMethod::Vertical; }},
        ChangeCase{"preserve aspect", "RenderImages", [] { Of<Image>("Stage/Aspect/Wide").preserveAspect ^= true; }},
        ChangeCase{"sprite renderer flip", "RenderImages", [] { Of<SpriteRenderer>("Stage/Character").flipX ^= true; }},
        ChangeCase{"sprite renderer sprite", "RenderImages",
                   [] { Of<SpriteRenderer>("Stage/Character").sprite = SpriteRef{"Sprites/Test/quadrants"}; }},
        ChangeCase{"object hidden", "RenderImages", [] { At("Stage/Coin").SetActive(false); }},
        ChangeCase{"object created", "RenderImages",
                   [] { Engine::Get().CreateObject("New", &At("Stage"))->AddComponent<Image>(); }},
        ChangeCase{"object destroyed", "RenderImages", [] { Engine::Get().Destroy(&At("Stage/Gauge")); }},
        ChangeCase{"text", "RenderText", [] { Of<Text>("Stage/Centre").text += "!"; }},
        ChangeCase{"text colour", "RenderText", [] { Of<Text>("Stage/Left").color.r = 0.1f; }},
        ChangeCase{"font size", "RenderText", [] { Of<Text>("Stage/Right").fontSize -= 4; }},
        ChangeCase{"text outline", "RenderText", [] { Of<Text>("Stage/Outlined").outline ^= true; }},
        ChangeCase{"scroll position", "RenderClip",
                   [] { Of<ScrollRect>("Stage/List").SetVerticalNormalizedPosition(0.8f); }},
        ChangeCase{"slider value", "RenderClip", [] { Of<Slider>("Stage/Volume").SetValueWithoutNotify(0.1f); }},
        ChangeCase{"masked picture", "RenderClip", [] { Of<Image>("Stage/Avatar/Picture").color.b = 0.3f; }},
        ChangeCase{"input field focused", "RenderClip", [] { Of<InputField>("Stage/Name").focused = true; }},
        ChangeCase{"canvas order", "RenderOrder", [] { Of<Canvas>("Above").sortOrder = -10; }},
        ChangeCase{"sibling order", "RenderImages", [] { At("Stage/Plain").SetAsLastSibling(); }},
        ChangeCase{"hidden object shown", "RenderOrder", [] { At("Above/Popup/Hidden").SetActive(true); }},
        // Nothing of these shows: the frame is not drawn.
        ChangeCase{"under a hidden object", "RenderOrder", [] { Of<Image>("Above/Popup/Hidden").color.r = 0.5f; },
                   false},
        ChangeCase{"tap target only", "RenderImages", [] { Of<Image>("Stage/Plain").raycastTarget ^= true; }, false},
        ChangeCase{"empty object created", "RenderClip", [] { Engine::Get().CreateObject("Empty", &At("Stage")); },
                   false}),
    [](const auto& param) {
      // GoogleTest accepts only letters, digits and underscores here: "a parent's move" becomes
      // "a_parent_s_move".
      std::string name = param.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(WindowFrames, AnimatorPosesAndFramesRedrawEveryFrameTheyMove) {
  // Load is not used here, since it stops the pulse that this test needs running.
  DrawScene("RenderClip");
  Advance(kFrame);
  EXPECT_TRUE(canvas_->DrawIfChanged());
  for (int frame = 0; frame < 40; ++frame) {
    Advance(kFrame);
    EXPECT_TRUE(canvas_->DrawIfChanged()) << "the pulse moved in frame " << frame;
  }
  // An empty damage list stands for a frame drawn whole, so after forty moving frames the list
  // must name just some parts.
  EXPECT_FALSE(canvas_->renderer().lastDamage().empty()) << "the still parts were drawn again";
  EXPECT_GT(canvas_->renderer().layeredItems(), 0u) << "nothing went into the layer";
  EXPECT_TRUE(LooksDrawnWhole()) << "with the still parts from the layer";
}

// The banner saying progress cannot be saved comes up on a screen where nothing else moves.
TEST_F(WindowFrames, TheSaveNoticeShowsOnAnIdleScreen) {
  Load("RenderImages");
  // The fixture holds the store because Prefs is given a bare pointer, which must stay valid after
  // this line.
  store_ = std::make_unique<PrefsStore>();
  // The folder does not exist, so opening fails, and it is this failed store that brings up the
  // notice.
  ASSERT_FALSE(store_->Open(std::filesystem::path(::testing::TempDir()) / "no such folder" / "save.db"));
  Prefs::Use(store_.get());
  Advance(kFrame);
  EXPECT_TRUE(canvas_->DrawIfChanged()) << "the notice did not come up";
  EXPECT_TRUE(LooksDrawnWhole());
  Advance(kFrame);
  EXPECT_FALSE(canvas_->DrawIfChanged()) << "the notice standing still was drawn again";
}

TEST_F(WindowFrames, AnInvalidatedFrameIsDrawnThoughNothingChanged) {
  Load("RenderImages");
  // The clock stands still and the world is unchanged, so the request alone causes the draw. One
  // draw uses it up, and the next call finds nothing to do.
  canvas_->renderer().Invalidate();
  EXPECT_TRUE(canvas_->DrawIfChanged());
  EXPECT_FALSE(canvas_->DrawIfChanged());
}

// A frame drawn whole (the window uncovered, a scene cross-fading over it) copies the
// still items from the layer and draws only the rest over them; every pixel of the
// target is written again, the letterbox bars included.
class FramesDrawnWhole : public WindowFrames {
 protected:
  void SetUp() override {
    WindowFrames::SetUp();
    Load("RenderImages", 400, 640);  // bars of 20 pixels on the left and the right
  }
  // The window's pixels lost, then the next frame drawn.
  bool DrawAfterLosingThePixels() {
    SDL_Renderer* sdl = canvas_->renderer().sdl();
    SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
    SDL_RenderClear(sdl);
    canvas_->renderer().Invalidate();
    Advance(kFrame);
    return canvas_->DrawIfChanged();
  }
};

TEST_F(FramesDrawnWhole, ComeFromTheLayerOfStillItemsAndWriteEveryPixel) {
  ASSERT_TRUE(DrawAfterLosingThePixels());
  EXPECT_GT(canvas_->renderer().layeredItems(), 0u) << "items that stood still were not kept";
  EXPECT_TRUE(canvas_->renderer().lastDamage().empty()) << "a frame drawn whole reports damage";
  EXPECT_TRUE(LooksDrawnWhole());
  ASSERT_TRUE(DrawAfterLosingThePixels());
  EXPECT_TRUE(LooksDrawnWhole()) << "drawn whole again from the same layer";
  EXPECT_EQ(canvas_->PixelAt(5, 320) & 0xFFFFFF, 0u) << "left bar";
  Advance(kFrame);
  EXPECT_FALSE(canvas_->DrawIfChanged()) << "the frame after it was drawn again";
}

// Items of the layer that change in the very frame that is drawn whole are drawn as they
// are now, from the layer brought up to date or over it, never as the layer last held them.
TEST_F(FramesDrawnWhole, ShowWhatChangedUnderTheLayersItems) {
  ASSERT_TRUE(DrawAfterLosingThePixels());
  ASSERT_GT(canvas_->renderer().layeredItems(), 0u);
  Of<Image>("Stage/Tinted").color.g = 0.2f;
  At("Stage/Coin").rect.anchoredPosition.x -= 40;
  Engine::Get().Destroy(&At("Stage/Gauge"));
  ASSERT_TRUE(DrawAfterLosingThePixels());
  EXPECT_TRUE(LooksDrawnWhole());
  for (int frame = 0; frame < 40; ++frame) Advance(kFrame), canvas_->DrawIfChanged();
  ASSERT_TRUE(DrawAfterLosingThePixels());
  EXPECT_TRUE(LooksDrawnWhole()) << "once the changed items have gone into the layer";
}

TEST_F(WindowFrames, AFrameDrawnAfterAChangeLooksLikeAFullDraw) {
  Load("RenderImages");
  // Going from translucent to opaque changes how the picture is drawn, while the coin's move
  // uncovers what lay behind it; both are handled in one partial draw.
  Of<Image>("Stage/Tinted").color.a = 1;  // now copied without blending
  At("Stage/Coin").rect.anchoredPosition.x -= 40;
  ASSERT_TRUE(canvas_->DrawIfChanged());
  const SDL_Surface& surface = canvas_->surface();
  const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
  // A copy is needed because the full draw below writes into the same surface, which pixels still
  // points to. Pitch times height covers its rows with any padding.
  const std::vector<unsigned char> changed(pixels, pixels + static_cast<size_t>(surface.pitch) * surface.h);
  canvas_->Draw();
  EXPECT_TRUE(std::equal(changed.begin(), changed.end(), pixels));
}

// A full-screen opaque background is drawn without clearing the frame first; the
// letterbox bars beside it are still cleared, and anything in front still shows.
TEST_F(WindowFrames, AnOpaqueBackgroundOverTheWholeCanvasLeavesOnlyTheBarsToClear) {
  GameObject* stage = Engine::Get().CreateObject("Stage");
  stage->AddComponent<Canvas>();
  // Anchors at opposite corners and no extra size stretch the stage over the whole canvas, which
  // makes its opaque picture a full background.
  stage->rect.anchorMin = {0, 0};
  stage->rect.anchorMax = {1, 1};
  stage->rect.sizeDelta = {0, 0};
  stage->AddComponent<Image>()->sprite = SpriteRef{"Sprites/Test/quadrants"};
  GameObject* badge = Engine::Get().CreateObject("Badge", stage);
  badge->AddComponent<Image>()->sprite = SpriteRef{"Sprites/Test/disc"};
  // Measured from the centre of the 1080 x 1920 canvas: (540 - 270, 960 - 480) is (270, 480), the
  // point checked at the end.
  badge->rect.anchoredPosition = {-270, -480};  // in the middle of the red quadrant
  // A height of 640 scales the canvas by 1/3 to a width of 360, which leaves 400 - 360 = 40 pixels
  // for the two bars.
  MakeCanvas(400, 640);                         // bars of 20 pixels on the left and the right
  SDL_Renderer* sdl = canvas_->renderer().sdl();
  // White occurs in none of the expected colours, so a bar that was not cleared can't pass for
  // black.
  SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
  SDL_RenderClear(sdl);  // what a previous frame left
  Redraw();
  // PixelAt takes window pixels, where the bars lie outside the canvas, and the mask drops the
  // alpha byte. ColourAt below takes canvas units.
  EXPECT_EQ(canvas_->PixelAt(5, 320) & 0xFFFFFF, 0u) << "left bar";
  EXPECT_EQ(canvas_->PixelAt(395, 10) & 0xFFFFFF, 0u) << "right bar";
  EXPECT_COLOUR(ColourAt(100, 100), 0xe0483au);  // the background's own quadrants
  EXPECT_COLOUR(ColourAt(1000, 1850), 0xf5c542u);
  // The badge has the colour of the opposite quadrant, but the background here is red, so a
  // missing badge would show.
  EXPECT_COLOUR(ColourAt(270, 480), 0xf5c542u);  // the badge drawn over it
}

}  // namespace
}  // namespace pelloran::testing
