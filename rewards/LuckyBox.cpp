/*
 * Runs the box popup on three shared flags. ShowPopup raises them, FixedUpdate turns the light
 * while rotateFlag holds and uses up playSound, and rewardDue waits until LuckyBoxOpened takes it
 * through TakeReward or ClosePopup drops it. ShowPopup is static and has no instance to play the
 * sound on, so the sound waits for the next FixedUpdate.
 */
#include "rewards/LuckyBox.h"

#include "menus/Popups.h"
#include "platform/core/Calls.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/ui/AudioSource.h"
#include "rewards/LuckyBoxOpened.h"
#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"

namespace pelloran {

void LuckyBox::Statics::Visit(FieldVisitor& v) {
  v.Field("rotateFlag", rotateFlag);
  v.Field("playSound", playSound);
  v.Field("rewardDue", rewardDue);
}

void LuckyBox::VisitFields(FieldVisitor& v) {
  v.Field("luckyBoxSilver", luckyBoxSilver);
  v.Field("luckyBoxGold", luckyBoxGold);
  v.Field("luckyBoxPlatinum", luckyBoxPlatinum);
  v.Field("luckyBoxDiamond", luckyBoxDiamond);
  v.Field("effect", effect);
  v.Observe("rotationEuler", rotationEuler);
}

void LuckyBox::ShowPopup() {
  statics.rotateFlag = true;
  statics.rewardDue = true;
  Popups::Open(kPopupName);
  statics.playSound = true;
}

void LuckyBox::ClosePopup() {
  statics.rotateFlag = false;
  statics.rewardDue = false;
  Popups::Close(kPopupName);
}

void LuckyBox::OpenButtonClick() { LuckyBoxOpened::ShowPopup(); }

void LuckyBox::CloseClick() { ClosePopup(); }

bool LuckyBox::TakeReward() {
  const bool due = statics.rewardDue;
  statics.rewardDue = false;
  return due;
}

bool LuckyBox::CollectWhenReady() {
  // Without this check the result popup would open with no reward to show.
  if (!statics.rewardDue) return false;
  LuckyBoxOpened::ShowPopup();
  LuckyBoxOpened::ClosePopup();
  return true;
}

void LuckyBox::FixedUpdate(float stepSeconds) {
  if (statics.rotateFlag) {
    // At -10 degrees per second a step of 0.02 s turns the light by -0.2 degrees, a full turn in
    // 36 s.
    rotationEuler = rotationEuler + Vec3{0, 0, kTurnSpeed * stepSeconds};
    if (effect) effect->gameObject().rect.localEulerAngles = {0, 0, rotationEuler.z};
  }
  if (statics.playSound) {
    // Cleared before the volume is checked, so with sound off the request is dropped and does not
    // play later when sound comes back on.
    statics.playSound = false;
    if (VolumeButton::VolumeOn()) PlayOpeningSound();
  }
}

void LuckyBox::PlayOpeningSound() {
  auto* sound = gameObject().GetComponent<AudioSource>();
  if (!sound) return;
  sound->SetVolume(PopupSettings::GetVolumeEffects());
  sound->Play();
}

PELLORAN_REGISTER_COMPONENT(LuckyBox)
PELLORAN_CLASS_STATE(LuckyBox)
PELLORAN_TAP_HANDLER(LuckyBox, OpenButtonClick)
PELLORAN_TAP_HANDLER(LuckyBox, CloseClick)
PELLORAN_CALLABLE(LuckyBox, ShowPopup)
PELLORAN_CALLABLE(LuckyBox, CollectWhenReady)

}  // namespace pelloran
