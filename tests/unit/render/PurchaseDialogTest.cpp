/*
 * Drives the sandbox purchase dialog by taps at canvas points and by its cancel call, and collects
 * the choices it reports. The setup opens the dialog for one sample product, so each test starts
 * with it visible. A choice hides it, after which further input must report nothing until it is
 * shown again.
 */
#include <gtest/gtest.h>

#include "platform/sdl/PurchaseDialog.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

class PurchaseDialogTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    UseGameContent();
    product_.definition = {"coin_pack_2", "pelloran.coins.stack", ProductType::Consumable};
    // The digits 499 with two decimal places make 4.99, which the label test expects together with
    // the currency.
    product_.metadata = {Decimal::FromParts(499, 0, false, 2), "USD"};
    // The callback only appends, so a choice reported twice shows up as a second entry.
    dialog_.Show(product_, [this](SandboxChoice choice) { chosen_.push_back(choice); });
  }
  // The path starts at the dialog's root and must exist, as the result is used unchecked. Half the
  // size is the centre in the object's own units, which the placement then maps to the canvas.
  Vec2 CentreOf(const std::string& path) {
    const Placement p = PlacementOf(*dialog_.root().Find(path));
    return p.toCanvas.Apply({p.size.x / 2, p.size.y / 2});
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> texts;
    // A std::function is used because the lambda calls itself, which it can do only through a
    // named variable it captures. Parents come before their children.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      if (auto* text = o.GetComponent<Text>()) texts.push_back(text->text);
      for (const auto& child : o.children()) walk(*child);
    };
    walk(dialog_.root());
    return texts;
  }
  Product product_;
  sdl::PurchaseDialog dialog_;
  std::vector<SandboxChoice> chosen_;
};

TEST_F(PurchaseDialogTest, ShowsTheProductItsPriceAndTheSandboxMark) {
  const auto labels = Labels();
  for (const char* shown :
       {"coin_pack_2", "store id pelloran.coins.stack", "4.99 USD", "SANDBOX - no money is charged"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), shown), labels.end()) << shown;
}

TEST_F(PurchaseDialogTest, EachButtonEndsThePurchaseItsWayAndHidesTheDialog) {
  // The slow choice also carries its delay of 5 seconds, and the comparison below covers it.
  const std::pair<const char*, SandboxChoice> buttons[] = {
      {"Panel/Approve", {SandboxOutcome::Approve}},       {"Panel/Decline", {SandboxOutcome::Decline}},
      {"Panel/Slow (5 s)", {SandboxOutcome::Slow, 5}},    {"Panel/Ask to buy", {SandboxOutcome::Deferred}},
      {"Panel/Interrupt", {SandboxOutcome::Interrupted}}, {"Panel/Cancel", {SandboxOutcome::Cancel}}};
  for (const auto& [path, choice] : buttons) {
    SCOPED_TRACE(path);
    chosen_.clear();
    // Shown again on each pass because the choice before has hidden it. On the first pass it is
    // still open from the setup, and the single entry expected means the earlier callback is not
    // called as well.
    dialog_.Show(product_, [this](SandboxChoice c) { chosen_.push_back(c); });
    // The panel's centre has to lie between the buttons for this check to hold, so moving them may
    // call for another point.
    dialog_.Tap(CentreOf("Panel"));
    EXPECT_TRUE(chosen_.empty()) << "a tap beside the buttons does nothing";
    dialog_.Tap(CentreOf(path));
    EXPECT_EQ(chosen_, std::vector<SandboxChoice>{choice});
    EXPECT_FALSE(dialog_.visible());
    // The same point worked a moment ago, so only the hidden state can be what stops this tap.
    dialog_.Tap(CentreOf(path));
    EXPECT_EQ(chosen_.size(), 1u) << "a hidden dialog takes no taps";
  }
}

TEST_F(PurchaseDialogTest, TheBackKeyCancels) {
  dialog_.Cancel();
  EXPECT_EQ(chosen_, std::vector<SandboxChoice>{{SandboxOutcome::Cancel}});
  // The dialog is already closed, so a second cancel reports nothing.
  dialog_.Cancel();
  EXPECT_EQ(chosen_.size(), 1u);
}

}  // namespace
}  // namespace pelloran::testing
