#include "settings/EffectSound.h"

#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"

namespace pelloran {
namespace {

AudioSource* SourceOf(GameObject& object, const std::string& clip) {
  for (const auto& component : object.components())
    if (auto* source = dynamic_cast<AudioSource*>(component.get()); source && source->clip == clip) return source;
  return nullptr;
}

}  // namespace

void PlayEffect(AudioSource* source) {
  if (!source || !VolumeButton::VolumeOn()) return;
  source->SetVolume(PopupSettings::GetVolumeEffects());
  source->Play();
}

// With the sound off nothing is looked for: the counter ticks and the boxes sound at every spin.
void PlayEffectClip(GameObject& object, const std::string& clip) {
  if (!VolumeButton::VolumeOn()) return;
  for (GameObject* o = &object; o; o = o->parent())
    if (auto* source = SourceOf(*o, clip)) return PlayEffect(source);
}

}  // namespace pelloran
