/*
 * Lets the player set the music and effects volumes and hands them to the rest of the game. A
 * slider change goes to the preferences and clears the cached value, which GetVolumeMusic or
 * GetVolumeEffects reads back on its next call. Music follows a change at once through GameMusic,
 * while an effects change is only timed, and PlaySampleWhenDue plays a sample once the slider has
 * rested.
 */
#include "settings/PopupSettings.h"

#include "menus/Popups.h"
#include "platform/core/Calls.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/AudioSource.h"
#include "settings/GTC.h"
#include "settings/GameMusic.h"

namespace pelloran {
namespace {

// The store is read only while the cache is empty; a filled cache answers until something resets
// it, as both slider handlers and InitialiteSettings do.
float CachedVolume(std::optional<float>& cache, const std::string& key, float fallback) {
  if (!cache) cache = Prefs::GetFloat(key, fallback);
  return *cache;
}

// The two volume sliders, copied into class-wide copies at creation.
#define COPIED(field) PELLORAN_COPIED_FIELD(PopupSettings, field, field##Static, Creation)
// Awake fills these copies so that the static methods, which have no instance, can reach the
// sliders.
constexpr CopiedFieldTable kSliders(COPIED(sliderVolumeMusic), COPIED(sliderVolumeEffects));
#undef COPIED

}  // namespace

void PopupSettings::Statics::Visit(FieldVisitor& v) {
  v.Field("SETTINGS_VOLUME_MUSIC", SETTINGS_VOLUME_MUSIC);
  v.Field("SETTINGS_VOLUME_EFFECTS", SETTINGS_VOLUME_EFFECTS);
  kSliders.VisitCopies(v, *this);
  v.Field("volumeMusic", volumeMusic);
  v.Field("volumeEffects", volumeEffects);
  v.Field("lastTimeEffectsChanged", lastTimeEffectsChanged);
  v.Field("popupJustopened", popupJustopened);
}

void PopupSettings::VisitFields(FieldVisitor& v) { kSliders.VisitFields(v, *this); }

void PopupSettings::Awake() { kSliders.Copy(*this, statics, CopyWhen::Creation); }

void PopupSettings::OpenPopup() {
  if (!Popups::Open(kPopupName)) return;
  statics.popupJustopened = true;
  InitialiteSettings();
}

void PopupSettings::ClosePopup() { Popups::Close(kPopupName); }

void PopupSettings::InitialiteSettings() {
  // The sliders are set from the store itself, not from the cached volumes, which are dropped at
  // the end so that the next getter reads afresh.
  if (statics.sliderVolumeMusicStatic)
    statics.sliderVolumeMusicStatic->SetValue(Prefs::GetFloat(statics.SETTINGS_VOLUME_MUSIC, kDefaultVolumeMusic));
  if (statics.sliderVolumeEffectsStatic)
    statics.sliderVolumeEffectsStatic->SetValue(
        Prefs::GetFloat(statics.SETTINGS_VOLUME_EFFECTS, kDefaultVolumeEffects));
  statics.volumeMusic.reset();
  statics.volumeEffects.reset();
}

void PopupSettings::OnVolumeMusicChanged() {
  if (!statics.sliderVolumeMusicStatic) return;
  Prefs::SetFloat(statics.SETTINGS_VOLUME_MUSIC, statics.sliderVolumeMusicStatic->value());
  // Must come between the write and the call below: SetMusicVolume asks GetVolumeMusic, which
  // would return the old volume from a full cache.
  statics.volumeMusic.reset();
  GameMusic::SetMusicVolume();
}

void PopupSettings::OnVolumeEffectsChanged() {
  if (!statics.sliderVolumeEffectsStatic) return;
  Prefs::SetFloat(statics.SETTINGS_VOLUME_EFFECTS, statics.sliderVolumeEffectsStatic->value());
  statics.volumeEffects.reset();
  // Each further change moves this time on, so dragging keeps putting the sample off.
  statics.lastTimeEffectsChanged = Time::Now();
}

float PopupSettings::GetVolumeMusic() {
  return CachedVolume(statics.volumeMusic, statics.SETTINGS_VOLUME_MUSIC, kDefaultVolumeMusic);
}

float PopupSettings::GetVolumeEffects() {
  return CachedVolume(statics.volumeEffects, statics.SETTINGS_VOLUME_EFFECTS, kDefaultVolumeEffects);
}

void PopupSettings::ResetSettings() {
  Prefs::SetFloat(statics.SETTINGS_VOLUME_MUSIC, kDefaultVolumeMusic);
  Prefs::SetFloat(statics.SETTINGS_VOLUME_EFFECTS, kDefaultVolumeEffects);
}

void PopupSettings::ShowGTC() { GTC::OpenPopup(); }

// The sample answers the slider at rest, whether sound is on or off, so the
// player hears the level being chosen; the first one after opening is the
// popup's own loading of the slider and stays silent.
void PopupSettings::PlaySampleWhenDue() {
  auto& changed = statics.lastTimeEffectsChanged;
  if (!changed || !(*changed < Time::Now().AddSeconds(-kSampleDelaySeconds))) return;
  if (statics.popupJustopened) {
    statics.popupJustopened = false;
  } else if (auto* sample = gameObject().GetComponent<AudioSource>()) {
    // Played directly, because PlayEffect stays silent with sound off.
    sample->SetVolume(GetVolumeEffects());
    sample->Play();
  }
  // Cleared on both paths, so one change gives at most one sample; left set, it would play again
  // on every later call.
  changed.reset();
}

PELLORAN_REGISTER_COMPONENT(PopupSettings)
PELLORAN_CLASS_STATE(PopupSettings)
PELLORAN_STATIC_VALUE_HANDLER(PopupSettings, OnVolumeMusicChanged)
PELLORAN_STATIC_VALUE_HANDLER(PopupSettings, OnVolumeEffectsChanged)
PELLORAN_TAP_HANDLER(PopupSettings, CloseClick)
PELLORAN_TAP_HANDLER(PopupSettings, ShowGTC)
PELLORAN_CALLABLE(PopupSettings, OpenPopup)
PELLORAN_CALLABLE(PopupSettings, GetVolumeMusic)
PELLORAN_CALLABLE(PopupSettings, GetVolumeEffects)

}  // namespace pelloran
