/*
 * Feeds presses, moves, releases and typed text to the pointer code and checks what reaches the
 * controls of a test scene. Taps and drags are read from the journal that the scene's recorders
 * share, while sliders, scroll positions and text are read from the components themselves. Points
 * are in canvas units.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/sdl/PointerInput.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "support/EngineFixture.h"
#include "unit/core/TestComponents.h"

namespace pelloran::testing {
namespace {

class PointerInputTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UseTestContent();
    LoadScene("RenderInput");
    ApplyUiLayout();
    // The journal is shared by all tests and loading the scene may have written to it, so it is
    // emptied last.
    Recorder::Journal().clear();
  }
  void Tap(Vec2 at) {
    pointer_.Press(at);
    pointer_.Release(at);
  }
  // Keeps the tap and drag entries in their order and drops the rest, so other recorded events
  // cannot upset a comparison.
  static std::vector<std::string> Inputs() {
    std::vector<std::string> inputs;
    for (const auto& entry : Recorder::Journal())
      if (entry.find("OnTap") != std::string::npos || entry.find("OnDrag") != std::string::npos)
        inputs.push_back(entry);
    return inputs;
  }
  static InputField& Name() { return *Engine::Get().FindByPath("Screen/Name")->GetComponent<InputField>(); }

  sdl::PointerInput pointer_;
};

TEST_F(PointerInputTest, APressAndReleaseOnTheSameControlTapsIt) {
  Tap({200, 150});
  EXPECT_EQ(Inputs(), std::vector<std::string>{"button.OnTap"});
  pointer_.Press({200, 150});
  // A release elsewhere adds no entry, so the count stays at the one from the first tap.
  pointer_.Release({200, 900});  // slid off the button before letting go
  EXPECT_EQ(Inputs().size(), 1u);
}

TEST_F(PointerInputTest, AMovingPressDragsTheScrollViewsContentInsteadOfTapping) {
  pointer_.Press({400, 500});
  // The press has moved 10 units here and 80 after the next move, which starts the drag. The
  // release then ends the drag and taps nothing, though it began on an item.
  pointer_.Move({400, 490});  // below the drag threshold: still a tap
  EXPECT_TRUE(Inputs().empty());
  pointer_.Move({400, 420});
  pointer_.Move({400, 410});
  pointer_.Release({400, 410});
  EXPECT_EQ(Inputs(), (std::vector<std::string>{"feed.OnDragBegin", "feed.OnDragEnd"}));
  auto& feed = *Engine::Get().FindByPath("Screen/Feed")->GetComponent<ScrollRect>();
  // The content follows the finger from where it pressed: 90 of 800 scrollable units.
  EXPECT_NEAR(feed.normalizedPosition.y, 0.8875f, 1e-5);
  EXPECT_NEAR(PlacementOf(*feed.content).toCanvas.Apply({0, 0}).y, 310, 0.01);
}

TEST_F(PointerInputTest, AStillPressOnAScrolledItemTapsTheItem) {
  Tap({400, 500});
  EXPECT_EQ(Inputs(), std::vector<std::string>{"item.OnTap"});
}

TEST_F(PointerInputTest, ASliderFollowsTheFingerAlongItsFillArea) {
  // From 310 to 710 the value rises by 0.5, so the fill area is 800 units long and starts at 110.
  // The finger's height does not matter: the move also goes down by 20.
  auto& slider = *Engine::Get().FindByPath("Screen/Volume")->GetComponent<Slider>();
  pointer_.Press({310, 1040});
  EXPECT_NEAR(slider.value(), 0.25f, 1e-5);
  pointer_.Move({710, 1060});
  EXPECT_NEAR(slider.value(), 0.75f, 1e-5);
  pointer_.Release({710, 1060});
  EXPECT_NEAR(slider.value(), 0.75f, 1e-5);
  slider.interactable = false;
  // This point is the start of the fill area and would set 0 on a slider that takes input.
  pointer_.Press({110, 1040});
  EXPECT_NEAR(slider.value(), 0.75f, 1e-5);
}

TEST_F(PointerInputTest, ATapFocusesAnInputFieldThatThenTakesTypedText) {
  // No field has the focus yet, so the text goes nowhere.
  sdl::TypeText("lost");
  EXPECT_EQ(Name().text(), "");
  Tap({500, 1260});
  EXPECT_TRUE(Name().focused);
  sdl::TypeText("Zoë");
  sdl::TypeText("abcdef");
  // The limit of five counts characters, not bytes: the ë takes two bytes in UTF-8 but one place.
  // In the same way the third backspace removes it whole.
  EXPECT_EQ(Name().text(), "Zoëab");  // the field keeps its character limit
  sdl::Backspace();
  sdl::Backspace();
  sdl::Backspace();
  EXPECT_EQ(Name().text(), "Zo");
  // A tap on another control takes the focus away, and later typing no longer reaches the field.
  Tap({200, 150});
  EXPECT_FALSE(Name().focused);
  sdl::TypeText("x");
  EXPECT_EQ(Name().text(), "Zo");
}

}  // namespace
}  // namespace pelloran::testing
