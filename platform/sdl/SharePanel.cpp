/*
 * Builds the share panel once as a small tree of overlay objects and afterwards only changes its
 * texts and its active state. Show fills and reveals it; Tap tests the point against the
 * placements of the buttons and the panel, then copies, hides or does nothing.
 */
#include "platform/sdl/SharePanel.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/sdl/OverlayParts.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace pelloran::sdl {
namespace {

const Color kCream{0.96f, 0.87f, 0.65f, 1};

}  // namespace

SharePanel::SharePanel() : root_(NewOverlayRoot("SharePanel")) {
  // Positions are offsets from the parent's centre with y downwards: the title band's middle, 59
  // of 1000 units, is 47 of 800 pixels from the top, hence -353 for the subject.
  panel_ = AddOverlayBox(*root_, "Panel", {0, 0}, {860, 800}, "Sprites/UI/panel");
  // The panel sprite's title band spans the top 4 to 114 of its 1000 units.
  // White with a dark outline, as every popup title, to read on the turquoise band.
  subject_ = AddOverlayLabel(*panel_, {0, -353}, {640, 80}, 56, {1, 1, 1, 1});
  subject_->bold = true;
  subject_->outline = true;
  body_ = AddOverlayLabel(*panel_, {0, -40}, {760, 420}, 42, kCream);
  body_->wrap = true;
  copy_ = AddOverlayBox(*panel_, "Copy", {-190, 280}, {340, 144}, "Sprites/UI/button_green");
  copyLabel_ = AddOverlayLabel(*copy_, {0, 0}, {320, 100}, 52, {1, 1, 1, 1});
  copyLabel_->bold = true;
  close_ = AddOverlayBox(*panel_, "Close", {190, 280}, {340, 144}, "Sprites/UI/button_red");
  Text* closeLabel = AddOverlayLabel(*close_, {0, 0}, {320, 100}, 52, {1, 1, 1, 1});
  closeLabel->text = "Close";
  closeLabel->bold = true;
}

void SharePanel::Show(const std::string& subject, const std::string& text) {
  subject_->text = subject;
  body_->text = text;
  // Undoes the "Copied" that an earlier showing may have left.
  copyLabel_->text = "Copy";
  text_ = text;
  root_->SetActive(true);
}

void SharePanel::Tap(Vec2 point) {
  if (!visible()) return;
  if (Contains(PlacementOf(*copy_), point)) {
    if (SDL_SetClipboardText(text_.c_str()) == 0)
      copyLabel_->text = "Copied";
    else
      Log::Warning(std::string("the text cannot be copied: ") + SDL_GetError());
    // The panel stays open after copying, so that the changed label can be seen.
    return;
  }
  // A tap on the panel outside both buttons does nothing.
  if (Contains(PlacementOf(*close_), point) || !Contains(PlacementOf(*panel_), point)) Hide();
}

}  // namespace pelloran::sdl
