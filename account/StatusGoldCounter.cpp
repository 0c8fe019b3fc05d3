// The coin counter's fixed step: the shown balance follows the true one, the
// delayed level-up popup opens and the gold-added popup fades.
#include "account/LevelUpWrapper.h"
#include "account/StatusGold.h"

namespace pelloran {

namespace {
// Below this distance the counter jumps to the true balance.
constexpr int kFinalJump = 200;
constexpr int kEaseDivisor = 20;
constexpr float kGoldAddedFadeStep = 0.015f;

void SetAlpha(const Ref<Image>& image, Color rgb, float alpha) {
  if (image) image->color = {rgb.r, rgb.g, rgb.b, alpha};
}
}  // namespace

void StatusGold::ProcessCounter() {
  const DateTime now = Time::Now();
  if (statics.setCoinCountInstant) {
    statics.setCoinCountInstant = false;
    ShowCountingStep(statics.coinCount);
  }
  if (statics.coinCount != statics.coinTargetCount && statics.delay < now) {
    // A decrease (negative distance) jumps at once like the last short stretch. Between the ends
    // of the int range the distance needs a wider int; a step never passes the true balance.
    const long long distance = static_cast<long long>(statics.coinTargetCount) - statics.coinCount;
    if (distance < kFinalJump)
      statics.coinCount = statics.coinTargetCount;
    else
      statics.coinCount += static_cast<int>(distance / kEaseDivisor);
    ShowCountingStep(statics.coinCount);
  }
  if (statics.showLevelUp && statics.delay < now) {
    statics.showLevelUp = false;
    LevelUpWrapper::ShowPopup();
    LevelUpWrapper::UpdateUserLevel(statics.levelUpBonusAmonut);
  }
  if (statics.goldAddedRunning && statics.goldAddedDelay < now) FadeGoldAdded();
}

void StatusGold::FadeGoldAdded() {
  if (!statics.imageGoldAddedStatic) return;
  float alpha = statics.imageGoldAddedStatic->color.a;
  if (alpha <= 0 || statics.goldAddedReset) {
    statics.goldAddedReset = false;
    alpha = 1;
  } else {
    alpha -= kGoldAddedFadeStep;
  }
  SetGoldAddedAlpha(alpha);
  if (alpha <= 0) {
    statics.goldAddedRunning = false;
    statics.goldAddedSum = 0;
  }
}

// The popup's image, amount label and plus sign share the image's colour.
void StatusGold::SetGoldAddedAlpha(float alpha) {
  if (!statics.imageGoldAddedStatic) return;
  const Color rgb = statics.imageGoldAddedStatic->color;
  SetAlpha(statics.imageGoldAddedStatic, rgb, alpha);
  SetAlpha(statics.imageGoldPlusStatic, rgb, alpha);
  if (statics.textGoldAddedStatic) statics.textGoldAddedStatic->color = {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace pelloran
