#pragma once
#include <optional>
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTimeFields.h"
#include "platform/ui/Slider.h"

namespace pelloran {

// The settings popup: the music and effect volume sliders, a sample of the
// effects volume once the slider rests, and the way to the terms.
class PopupSettings : public Component {
  PELLORAN_COMPONENT(PopupSettings)
 public:
  static constexpr const char* kPopupName = "PopupSettings";
  static constexpr float kDefaultVolumeMusic = 0.4f;
  static constexpr float kDefaultVolumeEffects = 0.75f;
  // The sample waits this long after the last move of the effects slider.
  static constexpr double kSampleDelaySeconds = 0.6;

  struct Statics {
    std::string SETTINGS_VOLUME_MUSIC = StorageKeys::kSettingsVolumeMusic;
    std::string SETTINGS_VOLUME_EFFECTS = StorageKeys::kSettingsVolumeEffects;
    Ref<Slider> sliderVolumeMusicStatic;
    Ref<Slider> sliderVolumeEffectsStatic;
    std::optional<float> volumeMusic;
    std::optional<float> volumeEffects;
    std::optional<DateTime> lastTimeEffectsChanged;
    bool popupJustopened = false;
    void Visit(FieldVisitor& v);
  };
  static Statics statics;

  Ref<Slider> sliderVolumeMusic;
  Ref<Slider> sliderVolumeEffects;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Update(float) override { PlaySampleWhenDue(); }

  static void OpenPopup();
  static void ClosePopup();
  void CloseClick() { ClosePopup(); }
  static void InitialiteSettings();
  static void OnVolumeMusicChanged();
  static void OnVolumeEffectsChanged();
  // The stored volumes as they are; the audio sources clamp them to 0..1 when they play.
  static float GetVolumeMusic();
  static float GetVolumeEffects();
  // First run: the default volumes.
  static void ResetSettings();
  void ShowGTC();

 private:
  void PlaySampleWhenDue();
};

inline PopupSettings::Statics PopupSettings::statics{};

}  // namespace pelloran
