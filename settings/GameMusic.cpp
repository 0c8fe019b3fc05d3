#include "settings/GameMusic.h"

#include "menus/KeepFirstCopy.h"
#include "platform/core/ClassState.h"
#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"

namespace pelloran {

// The first player lives on; the copy that each return to the main scene brings removes itself.
void GameMusic::Awake() { KeepFirstCopy(gameObject(), kTag); }

void GameMusic::Start() {
  audioSource = gameObject().GetComponent<AudioSource>();
  statics.audioSourceStatic = audioSource;
  ToogleMusicOnOff();
  SetMusicVolume();
}

void GameMusic::ToogleMusicOnOff() {
  auto& music = statics.audioSourceStatic;
  if (!music) return;
  if (!VolumeButton::VolumeOn()) {
    music->Stop();
    return;
  }
  // The music starts at its volume rather than at full volume for the first moment.
  music->SetVolume(PopupSettings::GetVolumeMusic());
  music->Play();
}

void GameMusic::SetMusicVolume() {
  if (statics.audioSourceStatic) statics.audioSourceStatic->SetVolume(PopupSettings::GetVolumeMusic());
}

PELLORAN_REGISTER_COMPONENT(GameMusic)
PELLORAN_CLASS_STATE(GameMusic)

}  // namespace pelloran
