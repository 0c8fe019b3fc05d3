/*
 * Checks which control the back key taps when popups are open. Tests activate popups under one
 * canvas, press the key and read the journal in which the scene's handlers note their calls, so
 * both the control chosen and the order of taps are seen.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/sdl/BackKey.h"
#include "render/InputTestHandlers.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

class BackKeyTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UseTestContent();
    LoadScene("RenderInput");
    // Cleared after the scene has loaded, so that only calls made by the test itself are compared.
    HandlerJournal().clear();
  }
  static void Open(const std::string& popup) { Engine::Get().FindByPath("CanvasPopups/" + popup)->SetActive(true); }
};

TEST_F(BackKeyTest, DoesNothingWhileNoPopupIsOpen) {
  EXPECT_EQ(sdl::BackKeyTarget(), nullptr);
  EXPECT_FALSE(sdl::PressBackKey());
  EXPECT_TRUE(HandlerJournal().empty());
}

TEST_F(BackKeyTest, TapsTheCloseControlOfTheTopMostOpenPopup) {
  Open("Info");
  EXPECT_TRUE(sdl::PressBackKey());
  Open("Shop");  // later under the popup canvas: above Info; its inactive close control does not count
  EXPECT_TRUE(sdl::PressBackKey());
  EXPECT_EQ(HandlerJournal(), (std::vector<std::string>{"RenderTest.CloseClick CanvasPopups/Info/Close",
                                                        "RenderTest.ClosePopup CanvasPopups/Shop/Buttons/Exit"}));
}

// Notice is opened last and lies above Info, so its X is tapped and Info gets no call.
TEST_F(BackKeyTest, ACloseButtonComponentIsACloseControlToo) {
  Open("Info");
  Open("Notice");
  EXPECT_TRUE(sdl::PressBackKey());
  EXPECT_EQ(HandlerJournal(), std::vector<std::string>{"TestCloseButton CanvasPopups/Notice/X"});
}

TEST_F(BackKeyTest, APopupWithoutACloseControlKeepsThePopupsBelowItOpen) {
  Open("Info");
  Open("Terms");  // "Accept" and "Closed" are no close controls
  // The search ends at the topmost open popup: Info below has a close control, but tapping it
  // would close a popup the player sees behind another.
  EXPECT_EQ(sdl::BackKeyTarget(), nullptr);
  EXPECT_FALSE(sdl::PressBackKey());
  EXPECT_TRUE(HandlerJournal().empty());
}

}  // namespace
}  // namespace pelloran::testing
