// The board's fixed step (win labels, special-item slots, mummy) and the random spin.
#include "board/BoardConstants.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "board/SkipMissing.h"
#include "platform/core/Calls.h"
#include "platform/core/GameObject.h"
#include "platform/random/Random.h"

namespace pelloran {

namespace {
constexpr float kBigWinStartScale = 0.01370325f;
constexpr float kBigWinFullScale = 0.026f;
constexpr float kBigWinGrowth = 1.03f;
constexpr double kBigWinHoldSeconds = 1.5;
constexpr float kLabelFadeStep = 0.015f;

GameObject& LabelOf(int index) {
  auto& s = GameWrapper::statics;
  if (index == kNiceLabel) return *s.niceLabelStatic;
  if (index == kGreatLabel) return *s.greatLabelStatic;
  return *s.winLabelStatic;
}

}  // namespace

// A step that meets a missing label or slot leaves the other steps running; a
// label that is gone is given up rather than tried again at every step.
void GameWrapper::FixedUpdate(float) {
  if (!SkipMissing("the win label step", WinLabelStep)) statics.fadeOutWinLabel = false;
  SkipMissing("the special-item step", SpecialItemStep);
  SkipMissing("the mummy step", MummyStep);
}

void GameWrapper::WinLabelStep() {
  const DateTime now = Time::Now();
  if (!statics.fadeOutWinLabel || !(statics.delay < now)) return;
  const int index = statics.labelIndex;
  GameObject& label = LabelOf(index);
  Image& image = *label.GetComponent<Image>();
  Color color = image.color;
  if (!label.activeSelf()) {
    label.SetActive(true);
    color.a = 1;
    image.color = color;
    if (index == kBigWinLabel) label.rect.localScale = {kBigWinStartScale, kBigWinStartScale, 0};
  }
  const Vec3 scale = label.rect.localScale;
  if (index == kBigWinLabel && scale.x < kBigWinFullScale) {
    label.rect.localScale = Vec3{scale.x, scale.y, 0} * kBigWinGrowth;
    if (label.rect.localScale.x >= kBigWinFullScale) statics.delayForAnimation = now.AddSeconds(kBigWinHoldSeconds);
  } else if (index != kBigWinLabel || statics.delayForAnimation < now) {
    image.color = {color.r, color.g, color.b, color.a - kLabelFadeStep};
  }
  if (image.color.a <= 0) {
    for (const Ref<GameObject>& each : {statics.niceLabelStatic, statics.greatLabelStatic, statics.winLabelStatic})
      each->SetActive(false);
    statics.fadeOutWinLabel = false;
  }
}

void GameWrapper::TriggerRandomBox(bool spinCostCoin) {
  const int count = RegisteredBoxCount();
  const int start = static_cast<int>(RoundHalfEven(static_cast<double>(Random::Value()) * count));
  const int found = FindRandBoxBox(start);
  if (found >= 0) Box(found)->ProcessBoxClick(spinCostCoin);
}

// The first closed box from the index on, then from id 0; -1 when every box is open.
int GameWrapper::FindRandBoxBox(int index) {
  const int count = RegisteredBoxCount();
  auto closed = [](int id) {
    GameBoxBase* box = Box(id);
    return box && box->state == GameBoxBase::State::Unopened;
  };
  for (int id = index; id < count; ++id)
    if (closed(id)) return id;
  for (int id = 0; id < index && id < count; ++id)
    if (closed(id)) return id;
  return -1;
}

PELLORAN_CALLABLE(GameWrapper, TriggerRandomBox)
PELLORAN_CALLABLE(GameWrapper, FindRandBoxBox)

}  // namespace pelloran
