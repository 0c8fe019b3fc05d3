#pragma once
#include <initializer_list>
#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace pelloran {

// Shared steps of the profile's weapon slots and the avatar chooser's items.

// Adds the item under its id; a second item with a taken id is refused (logged) and stays unregistered.
template <class T>
bool RegisterItem(std::map<int, Ref<T>>& registry, int id, T& item, const char* kind) {
  if (registry.count(id) && registry[id]) {
    Log::Warning(std::string("a second ") + kind + " with id " + std::to_string(id) + " at " +
                 item.gameObject().Path() + " is not registered");
    return false;
  }
  registry[id] = Ref<T>(&item);
  return true;
}

// The object reached through those child indices, or null.
GameObject* ChildPath(GameObject& from, std::initializer_list<size_t> indices);
Image* ImageAt(GameObject& from, std::initializer_list<size_t> indices);
void SetLabel(GameObject& from, std::initializer_list<size_t> indices, const std::string& text);

void PlayTapSound(GameObject& control);
void PlayLockSound(GameObject& control);

}  // namespace pelloran
