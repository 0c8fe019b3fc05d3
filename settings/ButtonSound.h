#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/AudioSource.h"

namespace pelloran {

// The tick of every button: a tap that something reacts to and that started no sound of
// its own (a box opening, a shop clink, a lock) plays this object's sound, at the effects
// volume while sound is on. It lives on the persistent music object, so every scene and
// popup has it without each button carrying a sound.
class ButtonSound : public Component {
  PELLORAN_COMPONENT(ButtonSound)
 public:
  Ref<AudioSource> sound;  // the AudioSource on this object when the scene names none

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void After(bool handled);
  int watch_ = 0;
  int playsBefore_ = 0;
};

}  // namespace pelloran
