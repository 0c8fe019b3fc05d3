#pragma once
#include "platform/core/GameObject.h"

namespace pelloran {

// A collect face answers its tap with its own sound, at the effects volume, when sound is on.
void PlayCollectSound(GameObject* face);

}  // namespace pelloran
