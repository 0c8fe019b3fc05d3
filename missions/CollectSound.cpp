/*
 * Plays the AudioSource of a collect face; a null face, a missing source or volume off means
 * silence.
 */
#include "missions/CollectSound.h"

#include "platform/ui/AudioSource.h"
#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"

namespace pelloran {

void PlayCollectSound(GameObject* face) {
  auto* sound = face ? face->GetComponent<AudioSource>() : nullptr;
  if (!sound || !VolumeButton::VolumeOn()) return;
  sound->SetVolume(PopupSettings::GetVolumeEffects());
  sound->Play();
}

}  // namespace pelloran
