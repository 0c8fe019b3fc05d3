/*
 * Draws the player panel: the avatar, the name, the spin gauge and the experience gauge with the
 * level badge. StatusGold passes new counts to static methods that store them class-wide and raise
 * a flag; ProcessInfo, on the instance, draws what is flagged and clears the flag. The avatar and
 * the name are reached through class-wide copies of their widgets, made in Start, so static
 * methods can redraw them. The avatar id and the name themselves live in the preferences store.
 */
#include "account/UserInfo.h"

#include <string>

#include "account/StatusGold.h"
#include "board/WeaponIcon.h"
#include "menus/Popups.h"
#include "menus/UserInfoPopupWrapper.h"
#include "menus/UserNameWrapper.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/PrintableText.h"
#include "platform/ui/Sprites.h"

namespace pelloran {
namespace {

constexpr float kOrangeGaugeHeight = 22;
constexpr float kOrangeGaugeY = 72;
constexpr float kGreenGaugeHeight = 14;
constexpr float kGreenGaugeY = -17.02f;
constexpr char kAvatarSpritePrefix[] = "Sprites/Avatars/avatar";

// Passes a null parent on, so lookups can be chained and one missing level leaves everything below
// it null.
GameObject* ChildAt(GameObject* parent, size_t index) { return parent ? parent->GetChild(index) : nullptr; }

template <class T>
T* ComponentOf(GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

// The gauge keeps its left end where it is: it is centred on its position.
void PlaceGauge(GameObject& gauge, int width, int baseX, float height, float y) {
  gauge.rect.sizeDelta = {static_cast<float>(width), height};
  // With base 10 and width 40 the centre lies at 30 and the left end at 10. The halving is in
  // whole numbers, so an odd width shifts the left end by half a unit.
  gauge.rect.anchoredPosition = {static_cast<float>(baseX + width / 2), y};
}

// The avatar picture and the name label, copied into class-wide copies at the start.
#define COPIED(field) PELLORAN_COPIED_FIELD(UserInfo, field, field##Static, Start)
// One list serves the copying in Start, the visit of the fields and the visit of their copies, so
// a part added here reaches all three.
constexpr CopiedFieldTable kPanelParts(COPIED(avatar), COPIED(userName));
#undef COPIED

}  // namespace

void UserInfo::Statics::Visit(FieldVisitor& v) {
  v.Field("powerUpTreshold", powerUpTreshold);
  v.Field("gougeOrangeDefaultPositionX", gougeOrangeDefaultPositionX);
  v.Field("gougeOrangeMaxWidth", gougeOrangeMaxWidth);
  v.Field("gougeGreenDefaultPositionX", gougeGreenDefaultPositionX);
  v.Field("gougeGreenMaxWidth", gougeGreenMaxWidth);
  v.Field("counterPowerUp", counterPowerUp);
  v.Field("modifiedPowerUpCounter", modifiedPowerUpCounter);
  v.Field("counterXp", counterXp);
  v.Field("playerLevel", playerLevel);
  v.Field("modifiedXpCounter", modifiedXpCounter);
  kPanelParts.VisitCopies(v, *this);
  v.Field("AVATAR_ID", AVATAR_ID);
  v.Field("USER_NAME", USER_NAME);
}

void UserInfo::VisitFields(FieldVisitor& v) {
  kPanelParts.VisitFields(v, *this);
  v.Observe("spinCounter", spinCounter);
  v.Observe("gougeOrange", gougeOrange);
  v.Observe("gougeGreen", gougeGreen);
  v.Observe("playerLevelTextObject", playerLevelTextObject);
}

// The menu canvas is built anew at every return home, so the panel draws
// itself from the class-wide counters each time it starts.
void UserInfo::Start() {
  // Has to come before SetAvatarPhoto and DisplayName, which write through the copies and not
  // through this instance's own fields.
  kPanelParts.Copy(*this, statics, CopyWhen::Start);
  BindChildren();
  // Read from StatusGold, whose record must be loaded by now: until then its counts and its level
  // are 0. Both flags are raised because a new panel needs drawing even when no count has changed.
  statics.counterPowerUp = StatusGold::GetSpinCount();
  statics.modifiedPowerUpCounter = true;
  statics.counterXp = StatusGold::GetPlayerXpCount();
  statics.playerLevel = StatusGold::GetPlayerLevel();
  statics.modifiedXpCounter = true;
  ProcessInfo();
  SetAvatarPhoto();
  DisplayName();
}

// Child 0 holds the orange gauge, the spin label and the green gauge; child 2 the level badge.
void UserInfo::BindChildren() {
  GameObject* gauges = ChildAt(&gameObject(), 0);
  gougeOrange = ChildAt(gauges, 0);
  spinCounter = ComponentOf<Text>(ChildAt(gauges, 1));
  gougeGreen = ChildAt(gauges, 2);
  playerLevelTextObject = ComponentOf<Text>(ChildAt(ChildAt(&gameObject(), 2), 0));
}

// Several updates between two calls are drawn once, with the latest values.
void UserInfo::ProcessInfo() {
  if (statics.modifiedPowerUpCounter) {
    statics.modifiedPowerUpCounter = false;
    DrawSpinGauge();
  }
  if (statics.modifiedXpCounter) {
    statics.modifiedXpCounter = false;
    DrawXpGauge();
  }
}

void UserInfo::DrawSpinGauge() {
  const int threshold = statics.powerUpTreshold;
  // Spins within the current round: with a threshold of 50, a count of 120 shows 20/50 and a count
  // of 100 shows 0/50. A threshold of 0 would otherwise divide by zero.
  const int round = threshold > 0 ? statics.counterPowerUp % threshold : 0;
  if (spinCounter) spinCounter->text = std::to_string(round) + "/" + std::to_string(threshold);
  const int width = GaugeWidth(statics.counterPowerUp, threshold, statics.gougeOrangeMaxWidth);
  if (gougeOrange)
    PlaceGauge(*gougeOrange, width, statics.gougeOrangeDefaultPositionX, kOrangeGaugeHeight, kOrangeGaugeY);
}

void UserInfo::DrawXpGauge() {
  if (playerLevelTextObject) playerLevelTextObject->text = std::to_string(statics.playerLevel);
  // The threshold is read at drawing time. A level-up recalculates it before the new count arrives
  // here, so the emptied gauge is already measured against the new level.
  const int width = GaugeWidth(statics.counterXp, StatusGold::GetPlayerXpCountTreshold(), statics.gougeGreenMaxWidth);
  if (gougeGreen) PlaceGauge(*gougeGreen, width, statics.gougeGreenDefaultPositionX, kGreenGaugeHeight, kGreenGaugeY);
}

// The remainder's share of the full width, never below the minimum: value 500 of threshold 2000
// with a maximum of 200 gives 50. The division is done in float because in whole numbers it would
// always give 0.
int UserInfo::GaugeWidth(int value, int threshold, int maxWidth) {
  if (threshold <= 0) return kMinGaugeWidth;
  const int round = value % threshold;
  const int width =
      static_cast<int>(static_cast<float>(round) / static_cast<float>(threshold) * static_cast<float>(maxWidth));
  return width < kMinGaugeWidth ? kMinGaugeWidth : width;
}

void UserInfo::ShowPopup() {
  // The profile is refreshed only when Open reports success.
  if (Popups::Open(kProfilePopupName)) UserInfoPopupWrapper::ReInit();
}

void UserInfo::UpdateUserInfoSpinCount(int spinCount) {
  statics.counterPowerUp = spinCount;
  statics.modifiedPowerUpCounter = true;
  // Each full round activates the weapon: with a threshold of 50, at spins 50, 100 and so on.
  // Start sets the counter directly instead of calling this method, so rebuilding the panel on a
  // full round does not activate it again.
  if (statics.powerUpTreshold > 0 && spinCount % statics.powerUpTreshold == 0) WeaponIcon::ActivateWeapon();
}

// Count and level arrive together, so after a level-up the badge and the gauge change in the same
// drawing.
void UserInfo::UpdateUserXpCount(int xp, int level) {
  statics.counterXp = xp;
  statics.playerLevel = level;
  statics.modifiedXpCounter = true;
}

// Changes the store alone; the picture follows at the next SetAvatarPhoto. The value matches the
// default in GetAvatarId.
void UserInfo::ResetAvatarId() { Prefs::SetInt(statics.AVATAR_ID, 1); }

void UserInfo::SetAvatarId(int id) {
  Prefs::SetInt(statics.AVATAR_ID, id);
  // Comes after the store is written, because SetAvatarPhoto reads the id back from there.
  SetAvatarPhoto();
}

int UserInfo::GetAvatarId() { return Prefs::GetInt(statics.AVATAR_ID, 1); }

void UserInfo::SetAvatarPhoto() {
  if (!statics.avatarStatic) return;
  statics.avatarStatic->sprite = {Sprites::Load(kAvatarSpritePrefix + std::to_string(GetAvatarId()))};
}

// Stores the name without touching the label, which Start fills through DisplayName.
void UserInfo::GenerateName() { SaveName("Player " + std::to_string(Random::Range(10001, 19999))); }

// A name keeps only what shows: no controls, no characters that hide or reorder the text around
// them, no broken UTF-8; a stored one written before that rule is read the same way.
void UserInfo::SaveName(const std::string& name) {
  Prefs::SetString(statics.USER_NAME, PrintableText(name, std::string::npos));
}

std::string UserInfo::GetName() { return PrintableText(Prefs::GetString(statics.USER_NAME, ""), std::string::npos); }

void UserInfo::DisplayName() {
  if (statics.userNameStatic) statics.userNameStatic->text = UserNameWrapper::ShownName(GetName());
}

PELLORAN_REGISTER_COMPONENT(UserInfo)
PELLORAN_CLASS_STATE(UserInfo)

}  // namespace pelloran
