/*
 * Walks child indices from a starting object to reach an image or label, and plays the two item
 * sounds.
 */
#include "menus/ProfileItems.h"

#include "platform/ui/Text.h"
#include "settings/EffectSound.h"

namespace pelloran {

// Indices {2, 0} mean the first child of the third child; an empty list gives the starting object
// itself.
GameObject* ChildPath(GameObject& from, std::initializer_list<size_t> indices) {
  GameObject* object = &from;
  for (size_t index : indices) {
    object = object->GetChild(index);
    if (!object) return nullptr;
  }
  return object;
}

Image* ImageAt(GameObject& from, std::initializer_list<size_t> indices) {
  GameObject* object = ChildPath(from, indices);
  return object ? object->GetComponent<Image>() : nullptr;
}

// A missing child or Text leaves everything unchanged.
void SetLabel(GameObject& from, std::initializer_list<size_t> indices, const std::string& text) {
  GameObject* object = ChildPath(from, indices);
  if (auto* label = object ? object->GetComponent<Text>() : nullptr) label->text = text;
}

void PlayTapSound(GameObject& control) { PlayEffectClip(control, "tap"); }

void PlayLockSound(GameObject& control) { PlayEffectClip(control, "lock"); }

}  // namespace pelloran
