/*
 * Pays out an opened lucky box and shows what it held. Opening the popup asks the box whether this
 * showing's reward is still due; if so, a trophy is tried first and coins are the fallback. The
 * static functions reach the scene through class-wide copies of the component's references, filled
 * when it awakes. The kind of the last reward is remembered, and decides whether the trophies
 * button leads on to the collection.
 */
#include "rewards/LuckyBoxOpened.h"

#include "account/StatusGold.h"
#include "menus/Popups.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/time/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "rewards/LuckyBox.h"
#include "rewards/TrophiesWrapper.h"

namespace pelloran {
namespace {

// An empty reference is skipped here and in the helpers below, so a missing picture or label does
// not stop the reward from being paid.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// The prize springs out of the box.
void Reveal(const Ref<GameObject>& prize) {
  if (auto* animator = prize ? prize->GetComponent<Animator>() : nullptr) animator->SetTrigger("reveal");
}

}  // namespace

namespace {

// The result's picture and labels, copied into class-wide copies at creation.
#define COPIED(field) PELLORAN_COPIED_FIELD(LuckyBoxOpened, field, field##Static, Creation)
constexpr CopiedFieldTable kResultParts(COPIED(trophyImage), COPIED(mainLabel), COPIED(goldWon), COPIED(goldAmountWon));
#undef COPIED

}  // namespace

void LuckyBoxOpened::Statics::Visit(FieldVisitor& v) {
  kResultParts.VisitCopies(v, *this);
  v.Field("openTrophiesWindow", openTrophiesWindow);
}

void LuckyBoxOpened::VisitFields(FieldVisitor& v) { kResultParts.VisitFields(v, *this); }

void LuckyBoxOpened::Awake() { kResultParts.Copy(*this, statics, CopyWhen::Creation); }

// Opening again (a second tap, a refresh) shows the same result and pays nothing more.
void LuckyBoxOpened::ShowPopup() {
  Popups::Open(kPopupName);
  if (LuckyBox::TakeReward()) GenerateReward();
}

// One commit: the trophy with its mission count and badge, or the nugget's coins.
void LuckyBoxOpened::GenerateReward() {
  // Stays open until the function returns, so it spans both outcomes, the early return for a
  // trophy included.
  const Prefs::Transaction reward;
  const int trophyId = TrophiesWrapper::GenerateTrophyReward();
  // Id 0 would count as a trophy; -1 says none is left to win.
  if (trophyId >= 0) {
    ShowTrophy(trophyId);
    statics.openTrophiesWindow = true;
    MissionPopupWrapper::ProcessCounter(1, MissionPopupWrapper::MissionType::CollectTrophy);
    return;
  }
  // Scaled once, so the label and the credit show the same amount.
  const int coins = LevelScaled(kNuggetCoins);
  ShowNugget(coins);
  StatusGold::SetCointVaueRelative(coins, Time::Now(), false, false);
  statics.openTrophiesWindow = false;
}

void LuckyBoxOpened::ShowTrophy(int trophyId) {
  // Both prizes are switched each time, so one left from an earlier showing does not stay beside
  // the new one.
  SetActive(statics.trophyImageStatic, true);
  SetActive(statics.goldWonStatic, false);
  Reveal(statics.trophyImageStatic);
  SetLabel(statics.mainLabelStatic, kTrophyHeadline);
  auto* picture = statics.trophyImageStatic ? statics.trophyImageStatic->GetComponent<Image>() : nullptr;
  // A missing file gives an empty path, which replaces the previous trophy's picture.
  if (picture) picture->sprite.path = Sprites::Load(TrophiesWrapper::SpritePath(trophyId));
}

void LuckyBoxOpened::ShowNugget(int coins) {
  SetActive(statics.trophyImageStatic, false);
  SetActive(statics.goldWonStatic, true);
  Reveal(statics.goldWonStatic);
  SetLabel(statics.mainLabelStatic, kNuggetHeadline);
  SetLabel(statics.goldAmountWonStatic, FormatNumber(coins));
}

void LuckyBoxOpened::ClosePopup() {
  Popups::Close(kPopupName);
  LuckyBox::ClosePopup();
}

void LuckyBoxOpened::OpenTrophiesClick() {
  ClosePopup();
  // After a nugget the tap just closes both popups.
  if (statics.openTrophiesWindow) TrophiesWrapper::OpenPopup();
}

void LuckyBoxOpened::CloseClick() { ClosePopup(); }

PELLORAN_REGISTER_COMPONENT(LuckyBoxOpened)
PELLORAN_CLASS_STATE(LuckyBoxOpened)
PELLORAN_TAP_HANDLER(LuckyBoxOpened, OpenTrophiesClick)
PELLORAN_TAP_HANDLER(LuckyBoxOpened, CloseClick)

}  // namespace pelloran
