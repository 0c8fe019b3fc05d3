/*
 * Keeps the sound switch in the stored preferences and mirrors it in a class-wide flag.
 * DisplayIcon reads the preference and sets both the button's sprite and the flag; VolumeOn
 * answers from the flag.
 */
#include "settings/VolumeButton.h"

#include "platform/core/Calls.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "settings/EffectSound.h"
#include "settings/GameMusic.h"

namespace pelloran {

void VolumeButton::Statics::Visit(FieldVisitor& v) {
  v.Field("VOLUME_ON_OFF", VOLUME_ON_OFF);
  v.Field("musicIsOn", musicIsOn);
}

bool VolumeButton::StoredOn() { return Prefs::GetInt(statics.VOLUME_ON_OFF, 1) == 1; }

void VolumeButton::DisplayIcon() {
  const bool on = StoredOn();
  if (auto* icon = gameObject().GetComponent<Image>()) icon->sprite = {Sprites::Load(on ? kOnSprite : kMuteSprite)};
  statics.musicIsOn = on;
}

// Any stored value but 1 counts as off, so the next toggle turns sound on.
void VolumeButton::ToggleVolume() {
  Prefs::SetInt(statics.VOLUME_ON_OFF, StoredOn() ? 0 : 1);
  // Comes before the music and the tap sound, because both ask VolumeOn and would otherwise still
  // see the old flag.
  DisplayIcon();
  GameMusic::ToogleMusicOnOff();
  PlayEffectClip(gameObject(), "tap");
}

bool VolumeButton::VolumeOn() {
  // A caller may ask before any button has started, so the empty flag is filled from the store
  // here.
  if (!statics.musicIsOn) statics.musicIsOn = StoredOn();
  return *statics.musicIsOn;
}

PELLORAN_REGISTER_COMPONENT(VolumeButton)
PELLORAN_CLASS_STATE(VolumeButton)
PELLORAN_TAP_HANDLER(VolumeButton, ToggleVolume)
PELLORAN_CALLABLE(VolumeButton, VolumeOn)

}  // namespace pelloran
