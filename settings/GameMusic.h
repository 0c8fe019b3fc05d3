#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/AudioSource.h"

namespace pelloran {

// The music player: one persistent object that plays the music loop across
// every scene while sound is on, at the music volume.
class GameMusic : public Component {
  PELLORAN_COMPONENT(GameMusic)
 public:
  static constexpr const char* kTag = "GameMusic";

  struct Statics {
    Ref<AudioSource> audioSourceStatic;
    void Visit(FieldVisitor& v) { v.Field("audioSourceStatic", audioSourceStatic); }
  };
  static inline Statics statics;

  Ref<AudioSource> audioSource;

  void VisitFields(FieldVisitor& v) override { v.Observe("audioSource", audioSource); }
  void Awake() override;
  void Start() override;

  static void ToogleMusicOnOff();
  static void SetMusicVolume();
};

}  // namespace pelloran
