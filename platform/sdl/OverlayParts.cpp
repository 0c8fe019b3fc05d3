/*
 * Builds small object trees for panels: a box is an object centred on its parent, a label is a box
 * with text in place of a sprite, and a root covers its whole parent area.
 */
#include "platform/sdl/OverlayParts.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran::sdl {

GameObject* AddOverlayBox(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                          const std::string& sprite) {
  auto object = std::make_unique<GameObject>(name);
  // Both anchors at the middle make the position an offset from the parent's centre and sizeDelta
  // the full size.
  object->rect.anchorMin = object->rect.anchorMax = {0.5f, 0.5f};
  object->rect.anchoredPosition = position;
  object->rect.sizeDelta = size;
  if (!sprite.empty()) object->AddComponent<Image>()->sprite = SpriteRef{sprite};
  // The parent takes ownership; the returned pointer is valid only while the child exists.
  return parent.AddChild(std::move(object));
}

Text* AddOverlayLabel(GameObject& parent, Vec2 position, Vec2 size, float fontSize, Color color) {
  GameObject* object = AddOverlayBox(parent, "Label", position, size, "");
  auto* text = object->AddComponent<Text>();
  text->fontSize = fontSize;
  text->minFontSize = 28;
  text->color = color;
  return text;
}

std::unique_ptr<GameObject> NewOverlayRoot(const std::string& name) {
  auto root = std::make_unique<GameObject>(name);
  root->rect.anchorMin = {0, 0};
  root->rect.anchorMax = {1, 1};
  root->rect.sizeDelta = {0, 0};
  root->AddComponent<Image>()->sprite = SpriteRef{"Sprites/UI/backdrop"};
  root->SetActive(false);
  return root;
}

}  // namespace pelloran::sdl
