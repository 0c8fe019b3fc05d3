#pragma once
#include <string>

#include "platform/core/GameObject.h"

namespace pelloran {

// An object that every return to the main scene brings again: the first one lives on
// across scene loads, and a later copy, found by the tag they share, removes itself.
// Returns whether the object is the one that lives on.
bool KeepFirstCopy(GameObject& object, const std::string& tag);

}  // namespace pelloran
