/*
 * Builds the dialog's object tree once and then shows and hides it. Show fills in the product and
 * keeps the callback; a tap on a button or a cancel leads to End, which hides the tree and hands
 * the choice to that callback. Taps and cancels while hidden are ignored, so one Show is answered
 * at most once.
 */
#include "platform/sdl/PurchaseDialog.h"

#include "platform/sdl/OverlayParts.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace pelloran::sdl {
namespace {

const Color kCream{0.96f, 0.87f, 0.65f, 1};
const Color kGold{0.96f, 0.77f, 0.26f, 1};
const Color kWhite{1, 1, 1, 1};
constexpr double kSlowSeconds = 5;

}  // namespace

PurchaseDialog::PurchaseDialog() : root_(NewOverlayRoot("PurchaseDialog")) {
  // The title's y follows from this height of 960: the middle of its band, 59 of 1000 units, lies
  // 59 * 960 / 1000 = 56.6 below the top edge, and -480 + 56.6 is about -423.
  panel_ = AddOverlayBox(*root_, "Panel", {0, 0}, {860, 960}, "Sprites/UI/panel");
  // The panel sprite's title band spans the top 4 to 114 of its 1000 units.
  Text* title = AddOverlayLabel(*panel_, {0, -423}, {560, 90}, 50, kWhite);
  title->text = "Confirm purchase";
  title->bold = true;
  title->outline = true;
  GameObject* badge = AddOverlayBox(*panel_, "SandboxMark", {0, -315}, {680, 96}, "Sprites/Shop/sandbox_mark");
  Text* mark = AddOverlayLabel(*badge, {0, 0}, {600, 80}, 40, kWhite);
  mark->text = "SANDBOX - no money is charged";
  mark->bold = true;
  mark->outline = true;
  product_ = AddOverlayLabel(*panel_, {0, -215}, {760, 70}, 50, kCream);
  product_->bold = true;
  storeId_ = AddOverlayLabel(*panel_, {0, -160}, {760, 50}, 34, kCream);
  price_ = AddOverlayLabel(*panel_, {0, -85}, {760, 100}, 84, kGold);
  price_->bold = true;
  price_->outline = true;
  // Rows 135 apart leave 15 units between buttons 120 tall; columns at -190 and 190 leave 40
  // between buttons 340 wide.
  AddButton("Approve", {-190, 40}, "Sprites/UI/button_green", {SandboxOutcome::Approve});
  AddButton("Decline", {190, 40}, "Sprites/UI/button_red", {SandboxOutcome::Decline});
  AddButton("Slow (5 s)", {-190, 175}, "Sprites/UI/button_blue", {SandboxOutcome::Slow, kSlowSeconds});
  AddButton("Ask to buy", {190, 175}, "Sprites/UI/button_blue", {SandboxOutcome::Deferred});
  AddButton("Interrupt", {-190, 310}, "Sprites/UI/button_orange", {SandboxOutcome::Interrupted});
  AddButton("Cancel", {190, 310}, "Sprites/UI/button_orange", {SandboxOutcome::Cancel});
}

void PurchaseDialog::AddButton(const std::string& label, Vec2 position, const std::string& sprite,
                               SandboxChoice choice) {
  GameObject* button = AddOverlayBox(*panel_, label, position, {340, 120}, sprite);
  Text* text = AddOverlayLabel(*button, {0, 0}, {316, 100}, 46, kWhite);
  text->text = label;
  text->bold = true;
  text->outline = true;
  // The tree owns the button objects, and these plain pointers rely on it staying in place.
  buttons_.push_back({button, choice});
}

void PurchaseDialog::Show(const Product& product, Choose choose) {
  product_->text = product.definition.id;
  storeId_->text = "store id " + product.definition.storeSpecificId;
  price_->text = product.metadata.localizedPrice.ToString() + " " + product.metadata.isoCurrencyCode;
  choose_ = std::move(choose);
  root_->SetActive(true);
}

void PurchaseDialog::Tap(Vec2 point) {
  if (!visible()) return;
  for (const Button& button : buttons_)
    if (Contains(PlacementOf(*button.object), point)) return End(button.choice);
}

void PurchaseDialog::Cancel() {
  if (visible()) End({SandboxOutcome::Cancel});
}

void PurchaseDialog::End(SandboxChoice choice) {
  root_->SetActive(false);
  // Hiding the tree and moving the callback out come before the call, so the callback may show the
  // dialog again without its new callback being lost.
  if (auto choose = std::move(choose_)) choose(choice);
}

}  // namespace pelloran::sdl
