#pragma once
#include <optional>
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The sound switch. Its own image shows whether sound is on; every effect
// sound and the music ask VolumeOn before they play.
class VolumeButton : public Component {
  PELLORAN_COMPONENT(VolumeButton)
 public:
  static constexpr const char* kOnSprite = "Sprites/MainMenu/Volume/r_btnIconVolume";
  static constexpr const char* kMuteSprite = "Sprites/MainMenu/Volume/r_btnIconVolumeMute";

  struct Statics {
    std::string VOLUME_ON_OFF = StorageKeys::kVolumeOnOff;
    std::optional<bool> musicIsOn;
    void Visit(FieldVisitor& v);
  };
  static Statics statics;

  void VisitFields(FieldVisitor&) override {}
  void Start() override { DisplayIcon(); }

  void ToggleVolume();
  void DisplayIcon();
  // Sound is on unless the switch stored another value than 1.
  static bool VolumeOn();

 private:
  static bool StoredOn();
};

inline VolumeButton::Statics VolumeButton::statics{};

}  // namespace pelloran
