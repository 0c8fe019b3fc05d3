#include "board/GameWrapper.h"

#include "board/GameBoxBase.h"
#include "board/WeaponIcon.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"

namespace pelloran {

void GameWrapper::Statics::Visit(FieldVisitor& v) {
  v.Field("GameIdStatic", GameIdStatic);
  v.Field("winLabelStatic", winLabelStatic);
  v.Field("niceLabelStatic", niceLabelStatic);
  v.Field("greatLabelStatic", greatLabelStatic);
  v.Field("specialItem1Static", specialItem1Static);
  v.Field("specialItem2Static", specialItem2Static);
  v.Field("specialItem3Static", specialItem3Static);
  v.Field("specialItem4Static", specialItem4Static);
  v.Field("specialItem5Static", specialItem5Static);
  v.Field("specialItemCountStatic", specialItemCountStatic);
  v.Field("boxClosedStatic", boxClosedStatic);
  v.Field("boxItem1Static", boxItem1Static);
  v.Field("boxItem2Static", boxItem2Static);
  v.Field("boxItem3Static", boxItem3Static);
  v.Field("boxItem4Static", boxItem4Static);
  v.Field("boxItemSpecialStatic", boxItemSpecialStatic);
  v.Field("boxItemBombStatic", boxItemBombStatic);
  v.Field("spcecialItemClosedStatic", spcecialItemClosedStatic);
  v.Field("item1ProbabilityStatic", item1ProbabilityStatic);
  v.Field("item2ProbabilityStatic", item2ProbabilityStatic);
  v.Field("item3ProbabilityStatic", item3ProbabilityStatic);
  v.Field("item4ProbabilityStatic", item4ProbabilityStatic);
  v.Field("itemSpecialProbabilityStatic", itemSpecialProbabilityStatic);
  v.Field("itemBombProbabilityStatic", itemBombProbabilityStatic);
  v.Field("winAmount1Static", winAmount1Static);
  v.Field("winAmount2Static", winAmount2Static);
  v.Field("winAmount3Static", winAmount3Static);
  v.Field("winAmount4Static", winAmount4Static);
  v.Field("winAmount5Static", winAmount5Static);
  v.Field("EnableCharacterStatic", EnableCharacterStatic);
  v.Field("EnableSideCharacterStatic", EnableSideCharacterStatic);
  v.Field("mummyProgressSliderStatic", mummyProgressSliderStatic);
  v.Field("EnableProgressAreaStatic", EnableProgressAreaStatic);
  v.Field("EnableBombStatic", EnableBombStatic);
  v.Field("EnablePowerUpBarStatic", EnablePowerUpBarStatic);
  v.Field("EnablePowerUpBarStatic2", EnablePowerUpBarStatic2);
  v.Field("boxStateDictionary", boxStateDictionary);
  v.Field("mummyProgressCount", mummyProgressCount);
  v.Field("mummyDateTime", mummyDateTime);
  v.Field("mummyState", mummyState);
  v.Field("fadeOutWinLabel", fadeOutWinLabel);
  v.Field("delay", delay);
  v.Field("delayForAnimation", delayForAnimation);
  v.Field("labelIndex", labelIndex);
  v.Field("resetSpecialItem", resetSpecialItem);
  v.Field("delaySpecial", delaySpecial);
}

void GameWrapper::VisitFields(FieldVisitor& v) {
  v.Field("GameId", GameId);
  v.Field("winLabel", winLabel);
  v.Field("niceLabel", niceLabel);
  v.Field("greatLabel", greatLabel);
  v.Field("specialItem1", specialItem1);
  v.Field("specialItem2", specialItem2);
  v.Field("specialItem3", specialItem3);
  v.Field("specialItem4", specialItem4);
  v.Field("specialItem5", specialItem5);
  v.Field("specialItemCount", specialItemCount);
  v.Field("boxClosed", boxClosed);
  v.Field("boxItem1", boxItem1);
  v.Field("boxItem2", boxItem2);
  v.Field("boxItem3", boxItem3);
  v.Field("boxItem4", boxItem4);
  v.Field("boxItemSpecial", boxItemSpecial);
  v.Field("boxItemBomb", boxItemBomb);
  v.Field("spcecialItemClosed", spcecialItemClosed);
  v.Field("item1Probability", item1Probability);
  v.Field("item2Probability", item2Probability);
  v.Field("item3Probability", item3Probability);
  v.Field("item4Probability", item4Probability);
  v.Field("itemSpecialProbability", itemSpecialProbability);
  v.Field("itemBombProbability", itemBombProbability);
  v.Field("winAmount1", winAmount1);
  v.Field("winAmount2", winAmount2);
  v.Field("winAmount3", winAmount3);
  v.Field("winAmount4", winAmount4);
  v.Field("winAmount5", winAmount5);
  v.Field("EnableCharacter", EnableCharacter);
  v.Field("EnableSideCharacter", EnableSideCharacter);
  v.Field("mummyProgressSlider", mummyProgressSlider);
  v.Field("EnableProgressArea", EnableProgressArea);
  v.Field("EnableBomb", EnableBomb);
  v.Field("EnablePowerUpBar", EnablePowerUpBar);
  v.Field("EnablePowerUpBar2", EnablePowerUpBar2);
}

void GameWrapper::Awake() {
  CopyCreationFields();
  statics.mummyProgressCount = 0;
}

void GameWrapper::CopyCreationFields() const {
  statics.GameIdStatic = GameId;
  statics.boxClosedStatic = boxClosed;
  statics.boxItem1Static = boxItem1;
  statics.boxItem2Static = boxItem2;
  statics.boxItem3Static = boxItem3;
  statics.boxItem4Static = boxItem4;
  statics.boxItemSpecialStatic = boxItemSpecial;
  statics.boxItemBombStatic = boxItemBomb;
  statics.spcecialItemClosedStatic = spcecialItemClosed;
  statics.item1ProbabilityStatic = item1Probability;
  statics.item2ProbabilityStatic = item2Probability;
  statics.item3ProbabilityStatic = item3Probability;
  statics.item4ProbabilityStatic = item4Probability;
  statics.itemSpecialProbabilityStatic = itemSpecialProbability;
  statics.itemBombProbabilityStatic = itemBombProbability;
  statics.winAmount1Static = winAmount1;
  statics.winAmount2Static = winAmount2;
  statics.winAmount3Static = winAmount3;
  statics.winAmount4Static = winAmount4;
  statics.winAmount5Static = winAmount5;
  statics.EnableCharacterStatic = EnableCharacter;
  statics.EnableSideCharacterStatic = EnableSideCharacter;
  statics.mummyProgressSliderStatic = mummyProgressSlider;
  statics.EnableProgressAreaStatic = EnableProgressArea;
  statics.EnableBombStatic = EnableBomb;
  statics.EnablePowerUpBarStatic = EnablePowerUpBar;
  statics.EnablePowerUpBarStatic2 = EnablePowerUpBar2;
}

void GameWrapper::CopyStartFields() const {
  statics.winLabelStatic = winLabel;
  statics.niceLabelStatic = niceLabel;
  statics.greatLabelStatic = greatLabel;
  statics.specialItem1Static = specialItem1;
  statics.specialItem2Static = specialItem2;
  statics.specialItem3Static = specialItem3;
  statics.specialItem4Static = specialItem4;
  statics.specialItem5Static = specialItem5;
  statics.specialItemCountStatic = specialItemCount;
}

void GameWrapper::Start() {
  statics.boxStateDictionary.emplace();
  WeaponIcon::statics.gameWrapper = this;
  CopyStartFields();
  for (const Ref<GameObject>& label : {winLabel, niceLabel, greatLabel}) label->SetActive(false);
  InitializeSpecialItems();
  if (statics.EnableSideCharacterStatic) ShowMummyProgress();
}

GameBoxBase* GameWrapper::Box(int boxId) {
  if (!statics.boxStateDictionary) return nullptr;
  const auto found = statics.boxStateDictionary->find(boxId);
  return found == statics.boxStateDictionary->end() ? nullptr : found->second.get();
}

int GameWrapper::RegisteredBoxCount() {
  return statics.boxStateDictionary ? static_cast<int>(statics.boxStateDictionary->size()) : 0;
}

bool GameWrapper::RegisterBox(GameBoxBase& box) {
  if (!statics.boxStateDictionary) return false;
  return statics.boxStateDictionary->emplace(box.boxId, &box).second;
}

PELLORAN_REGISTER_COMPONENT(GameWrapper)
PELLORAN_CLASS_STATE(GameWrapper)

}  // namespace pelloran
