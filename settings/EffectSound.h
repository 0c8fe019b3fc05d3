#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/AudioSource.h"

namespace pelloran {

// Every effect sound of the game plays through here: only while sound is on,
// at the effects volume (a stored volume outside 0..1 plays clamped).
void PlayEffect(AudioSource* source);

// The effect of that clip held by the object or its nearest ancestor holding it.
void PlayEffectClip(GameObject& object, const std::string& clip);

}  // namespace pelloran
