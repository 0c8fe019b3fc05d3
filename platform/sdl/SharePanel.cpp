#include "platform/sdl/SharePanel.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace pelloran::sdl {
namespace {

const Color kCream{0.96f, 0.87f, 0.65f, 1};

GameObject* AddBox(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& sprite) {
  auto object = std::make_unique<GameObject>(name);
  object->rect.anchorMin = object->rect.anchorMax = {0.5f, 0.5f};
  object->rect.anchoredPosition = position;
  object->rect.sizeDelta = size;
  if (!sprite.empty()) object->AddComponent<Image>()->sprite = SpriteRef{sprite};
  return parent.AddChild(std::move(object));
}

Text* AddLabel(GameObject& parent, Vec2 position, Vec2 size, float fontSize, Color color) {
  GameObject* object = AddBox(parent, "Label", position, size, "");
  auto* text = object->AddComponent<Text>();
  text->fontSize = fontSize;
  text->minFontSize = 28;
  text->color = color;
  return text;
}

}  // namespace

SharePanel::SharePanel() : root_(std::make_unique<GameObject>("SharePanel")) {
  root_->rect.anchorMin = {0, 0};
  root_->rect.anchorMax = {1, 1};
  root_->rect.sizeDelta = {0, 0};
  root_->AddComponent<Image>()->sprite = SpriteRef{"Sprites/UI/backdrop"};
  panel_ = AddBox(*root_, "Panel", {0, 0}, {860, 800}, "Sprites/UI/panel");
  // The panel sprite's title band spans the top 4 to 114 of its 1000 units.
  subject_ = AddLabel(*panel_, {0, -353}, {640, 80}, 56, kCream);
  subject_->bold = true;
  body_ = AddLabel(*panel_, {0, -40}, {760, 420}, 42, kCream);
  body_->wrap = true;
  copy_ = AddBox(*panel_, "Copy", {-190, 280}, {340, 120}, "Sprites/UI/button_green");
  copyLabel_ = AddLabel(*copy_, {0, 0}, {320, 100}, 52, {1, 1, 1, 1});
  copyLabel_->bold = true;
  close_ = AddBox(*panel_, "Close", {190, 280}, {340, 120}, "Sprites/UI/button_red");
  Text* closeLabel = AddLabel(*close_, {0, 0}, {320, 100}, 52, {1, 1, 1, 1});
  closeLabel->text = "Close";
  closeLabel->bold = true;
  root_->SetActive(false);
}

void SharePanel::Show(const std::string& subject, const std::string& text) {
  subject_->text = subject;
  body_->text = text;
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
    return;
  }
  if (Contains(PlacementOf(*close_), point) || !Contains(PlacementOf(*panel_), point)) Hide();
}

}  // namespace pelloran::sdl
