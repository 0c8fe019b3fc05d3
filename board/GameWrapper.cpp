/*
 * Keeps the board's class-wide state: copies of the scene's configuration and a registry of boxes
 * by id. One table pairs each field with its copy and drives both copying and visiting. Awake
 * makes the Creation copies; Start then empties the registry and makes the Start copies. This
 * state belongs to the class rather than to a component, so each new board has to overwrite what
 * the last one left.
 */
#include "board/GameWrapper.h"

#include "board/GameBoxBase.h"
#include "board/SkipMissing.h"
#include "board/WeaponIcon.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/GameObject.h"

namespace pelloran {

namespace {

// The configuration that the scene gives, in the order of declaration, with its
// class-wide copy and the moment of the copy.
#define COPIED(field, copy, when) PELLORAN_COPIED_FIELD(GameWrapper, field, copy, when)
// A new setting needs an entry here, or it is neither visited nor copied. Order does not affect
// the draw: GameBoxBase::BuildProbabilities names the shares itself and puts the bomb before the
// special item, unlike this table.
constexpr CopiedFieldTable kConfiguration(
    COPIED(GameId, GameIdStatic, Creation), COPIED(winLabel, winLabelStatic, Start),
    COPIED(niceLabel, niceLabelStatic, Start), COPIED(greatLabel, greatLabelStatic, Start),
    COPIED(specialItem1, specialItem1Static, Start), COPIED(specialItem2, specialItem2Static, Start),
    COPIED(specialItem3, specialItem3Static, Start), COPIED(specialItem4, specialItem4Static, Start),
    COPIED(specialItem5, specialItem5Static, Start), COPIED(specialItemCount, specialItemCountStatic, Start),
    COPIED(boxClosed, boxClosedStatic, Creation), COPIED(boxItem1, boxItem1Static, Creation),
    COPIED(boxItem2, boxItem2Static, Creation), COPIED(boxItem3, boxItem3Static, Creation),
    COPIED(boxItem4, boxItem4Static, Creation), COPIED(boxItemSpecial, boxItemSpecialStatic, Creation),
    COPIED(boxItemBomb, boxItemBombStatic, Creation), COPIED(spcecialItemClosed, spcecialItemClosedStatic, Creation),
    COPIED(item1Probability, item1ProbabilityStatic, Creation),
    COPIED(item2Probability, item2ProbabilityStatic, Creation),
    COPIED(item3Probability, item3ProbabilityStatic, Creation),
    COPIED(item4Probability, item4ProbabilityStatic, Creation),
    COPIED(itemSpecialProbability, itemSpecialProbabilityStatic, Creation),
    COPIED(itemBombProbability, itemBombProbabilityStatic, Creation), COPIED(winAmount1, winAmount1Static, Creation),
    COPIED(winAmount2, winAmount2Static, Creation), COPIED(winAmount3, winAmount3Static, Creation),
    COPIED(winAmount4, winAmount4Static, Creation), COPIED(winAmount5, winAmount5Static, Creation),
    COPIED(EnableCharacter, EnableCharacterStatic, Creation),
    COPIED(EnableSideCharacter, EnableSideCharacterStatic, Creation),
    COPIED(mummyProgressSlider, mummyProgressSliderStatic, Creation),
    COPIED(EnableProgressArea, EnableProgressAreaStatic, Creation), COPIED(EnableBomb, EnableBombStatic, Creation),
    COPIED(EnablePowerUpBar, EnablePowerUpBarStatic, Creation),
    COPIED(EnablePowerUpBar2, EnablePowerUpBarStatic2, Creation));
#undef COPIED

}  // namespace

void GameWrapper::Statics::Visit(FieldVisitor& v) {
  // Covers the copies only; runtime state is outside the table and needs its own line below.
  kConfiguration.VisitCopies(v, *this);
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

void GameWrapper::VisitFields(FieldVisitor& v) { kConfiguration.VisitFields(v, *this); }

void GameWrapper::Awake() {
  kConfiguration.Copy(*this, statics, CopyWhen::Creation);
  // The count is class-wide, so a new board would otherwise carry on from the previous one's
  // progress.
  statics.mummyProgressCount = 0;
}

void GameWrapper::Start() {
  // Drops the entries of an earlier board. Left in place, they would keep their ids taken and the
  // new boxes could not leave Init.
  statics.boxStateDictionary.emplace();
  WeaponIcon::statics.gameWrapper = this;
  kConfiguration.Copy(*this, statics, CopyWhen::Start);
  for (const Ref<GameObject>& label : {winLabel, niceLabel, greatLabel})
    SkipMissing("a win label", [&] { label->SetActive(false); });
  // Comes after the Start copy, which is what fills the special item images and their count in
  // statics.
  InitializeSpecialItems();
  if (statics.EnableSideCharacterStatic) ShowMummyProgress();
}

// Gives null both before the registry exists and for an id that no box holds. It uses find because
// indexing would insert an entry for an unknown id and so raise RegisteredBoxCount.
GameBoxBase* GameWrapper::Box(int boxId) {
  if (!statics.boxStateDictionary) return nullptr;
  const auto found = statics.boxStateDictionary->find(boxId);
  return found == statics.boxStateDictionary->end() ? nullptr : found->second.get();
}

// ForEachBox uses this count as its upper bound for ids, so ids should run from 0 without gaps:
// with 0, 1 and 3 registered the count is 3 and box 3 is not visited.
int GameWrapper::RegisteredBoxCount() {
  return statics.boxStateDictionary ? static_cast<int>(statics.boxStateDictionary->size()) : 0;
}

bool GameWrapper::RegisterBox(GameBoxBase& box) {
  if (!statics.boxStateDictionary) return false;
  // An existing entry is left untouched, so the first box to claim an id keeps it and a later one
  // gets false.
  return statics.boxStateDictionary->emplace(box.boxId, &box).second;
}

PELLORAN_REGISTER_COMPONENT(GameWrapper)
PELLORAN_CLASS_STATE(GameWrapper)

}  // namespace pelloran
