/*
 * Ties the class-wide account to the engine. Awake finds the counter label and the parts of the
 * gold-added popup, keeps them in the statics and then loads the record, an order that matters
 * because loading writes the balance into the label. From then on each fixed step runs the
 * counter, and Update writes out a count that a step without drawing left due. The instance itself
 * holds little more than the popup reference and its scene subscription.
 */
#include "account/StatusGold.h"

#include "menus/InfoPopup.h"
#include "platform/core/Calls.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "shop/ShopPopupWrapper.h"

namespace pelloran {

void StatusGold::Statics::Visit(FieldVisitor& v) {
  v.Field("coinCount", coinCount);
  v.Field("coinTargetCount", coinTargetCount);
  v.Field("spinCount", spinCount);
  v.Field("firstLoad", firstLoad);
  v.Field("playerLevel", playerLevel);
  v.Field("playerXpCount", playerXpCount);
  v.Field("playerXpCountTrashold", playerXpCountTrashold);
  v.Field("textBox", textBox);
  v.Field("popupGoldAddedStatic", popupGoldAddedStatic);
  v.Field("imageGoldAddedStatic", imageGoldAddedStatic);
  v.Field("textGoldAddedStatic", textGoldAddedStatic);
  v.Field("imageGoldPlusStatic", imageGoldPlusStatic);
  v.Field("setCoinCountInstant", setCoinCountInstant);
  v.Field("delay", delay);
  v.Field("goldAddedRunning", goldAddedRunning);
  v.Field("goldAddedDelay", goldAddedDelay);
  v.Field("goldAddedSum", goldAddedSum);
  v.Field("goldAddedReset", goldAddedReset);
  v.Field("appScreen", appScreen);
  v.Field("sceneLoaded", sceneLoaded);
  v.Field("showLevelUp", showLevelUp);
  v.Field("levelUpBonusAmonut", levelUpBonusAmonut);
}

namespace {
void VisitDataStorageKeys(FieldVisitor& v) {
  using Keys = StatusGold::DataStorageKeys;
  v.Observe("playerId", std::string(Keys::playerId));
  v.Observe("playerCoinCount", std::string(Keys::playerCoinCount));
  v.Observe("playerSpinCount", std::string(Keys::playerSpinCount));
  v.Observe("playerLevel", std::string(Keys::playerLevel));
  v.Observe("playerXpCount", std::string(Keys::playerXpCount));
  v.Observe("playerWeaponSelectedId", std::string(Keys::playerWeaponSelectedId));
  v.Observe("firstLoad", std::string(Keys::firstLoad));
}
}  // namespace

void StatusGold::VisitFields(FieldVisitor& v) { v.Field("popupGoldAdded", popupGoldAdded); }

namespace {
// Null when the parent has no such child, so the matching static reference stays empty and the
// code that draws through it does nothing.
template <class T>
T* ComponentOfChild(const GameObject& parent, size_t index) {
  GameObject* child = parent.GetChild(index);
  return child ? child->GetComponent<T>() : nullptr;
}
}  // namespace

void StatusGold::Awake() {
  statics.textBox = ComponentOfChild<Text>(gameObject(), 1);
  statics.popupGoldAddedStatic = popupGoldAdded;
  GameObject* popup = popupGoldAdded.get();
  statics.imageGoldAddedStatic = popup ? popup->GetComponent<Image>() : nullptr;
  statics.textGoldAddedStatic = popup ? ComponentOfChild<Text>(*popup, 0) : nullptr;
  statics.imageGoldPlusStatic = popup ? ComponentOfChild<Image>(*popup, 1) : nullptr;
  // The popup starts invisible. FadeGoldAdded takes alpha 0 as not yet shown: its first step after
  // a gain's delay sets alpha to 1, and later steps lower it.
  SetGoldAddedAlpha(0);
  LoadUserData();
}

void StatusGold::OnEnable() {
  sceneLoadedSubscription_ = Engine::Get().SubscribeSceneLoaded([](const std::string&) { InfoPopup::InitInfo(); });
}

void StatusGold::OnDisable() {
  Engine::Get().UnsubscribeSceneLoaded(sceneLoadedSubscription_);
  // Back to the field's initial value, so an id that was already given up is not kept.
  sceneLoadedSubscription_ = 0;
}

// The step length is not needed: delays are compared with the clock, and the count moves by a
// share of the distance per step.
void StatusGold::FixedUpdate(float) { ProcessCounter(); }

void StatusGold::Update(float) {
  // SetCoinText clears the due count, so it is written once; of several steps within a frame only
  // the last count appears.
  if (statics.coinTextDue) SetCoinText(*statics.coinTextDue);
}

void StatusGold::OnTap() { ShopPopupWrapper::ShowPopup(); }

PELLORAN_REGISTER_COMPONENT(StatusGold)
PELLORAN_CLASS_STATE(StatusGold)
PELLORAN_CLASS_CONSTANTS(StatusGoldDataStorageKeys, "StatusGold.DataStorageKeys", VisitDataStorageKeys)
PELLORAN_CALLABLE(StatusGold, LoadUserData)
PELLORAN_CALLABLE(StatusGold, ResetUserData)
PELLORAN_CALLABLE(StatusGold, SetPlayerLevel)
PELLORAN_CALLABLE(StatusGold, SetCoinCount)
PELLORAN_CALLABLE(StatusGold, IncreasePlayerXpCount)
PELLORAN_CALLABLE(StatusGold, GetPlayerId)
PELLORAN_CALLABLE(StatusGold, SetWeaponSelectedId)

}  // namespace pelloran
