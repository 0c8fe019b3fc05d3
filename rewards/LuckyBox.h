#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace pelloran {

// The prize for a full set of special items: a closed box on a turning light,
// with its sound, until the player opens it (LuckyBoxOpened) or closes it and
// forfeits the set. Each showing holds exactly one reward.
class LuckyBox : public Component {
  PELLORAN_COMPONENT(LuckyBox)
 public:
  static constexpr const char* kPopupName = "LuckyBox";
  // Degrees per second; negative turns the light anticlockwise on screen.
  static constexpr float kTurnSpeed = -10.0f;

  struct Statics {
    bool rotateFlag = false;
    bool playSound = false;
    // The showing's reward has not been taken yet.
    bool rewardDue = false;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  Ref<Image> luckyBoxSilver;
  Ref<Image> luckyBoxGold;
  Ref<Image> luckyBoxPlatinum;
  Ref<Image> luckyBoxDiamond;
  Ref<Image> effect;
  // Kept across showings, so the light goes on from where it stopped.
  Vec3 rotationEuler;

  void VisitFields(FieldVisitor& v) override;
  void FixedUpdate(float stepSeconds) override;

  static void ShowPopup();
  static void ClosePopup();
  void OpenButtonClick();
  void CloseClick();
  // True once per showing: the caller pays the reward.
  static bool TakeReward();
  // A player who opens the box as soon as it shows, takes what it holds and closes it; false when
  // no box with a reward is showing.
  static bool CollectWhenReady();

 private:
  void PlayOpeningSound();
};

inline LuckyBox::Statics LuckyBox::statics{};

}  // namespace pelloran
