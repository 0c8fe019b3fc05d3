#pragma once

namespace pelloran {

// The settings popup: music and effect volumes.
class PopupSettings {
 public:
  static constexpr float kDefaultVolumeMusic = 0.4f;
  static constexpr float kDefaultVolumeEffects = 0.75f;

  // First run: the default volumes.
  static void ResetSettings();
  static float GetVolumeEffects();
};

}  // namespace pelloran
