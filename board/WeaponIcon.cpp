/*
 * Keeps one weapon charge in the class statics and in the store, and shows it on the icon.
 * ActivateWeapon writes both, lights the background and starts a pulse that FixedUpdate advances.
 * A tap leads through Fire to the board, and DectivateWeapon clears the charge once the board
 * reports a shot. Charging also works while no icon is showing, as drawing is skipped for empty
 * images.
 */
#include "board/WeaponIcon.h"

#include <string>

#include "account/StatusGold.h"
#include "board/IGameWrapper.h"
#include "menus/QuickInfo.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Sprites.h"

namespace pelloran {

namespace {
constexpr float kPulseGrowth = 0.12f;
constexpr float kPulseShrink = 0.035f;
constexpr float kPulsePeak = 1.65f;
// A tap this soon after a shot is the rest of a double tap: no notice follows it.
constexpr double kQuietAfterShotSeconds = 1.0;

void SetWeaponScale(float scale) {
  if (auto& picture = WeaponIcon::statics.weaponImage) picture->gameObject().rect.localScale = {scale, scale, scale};
}
}  // namespace

void WeaponIcon::Statics::Visit(FieldVisitor& v) {
  v.Field("backgroundImage", backgroundImage);
  v.Field("weaponImage", weaponImage);
  v.Field("isActive", isActive);
  v.Field("gameWrapper", gameWrapper);
  v.Field("animationReadyWeaponStart", animationReadyWeaponStart);
  v.Field("animateReadyWeaponScale", animateReadyWeaponScale);
  v.Field("animationReadyweaponStartPhase2", animationReadyweaponStartPhase2);
  v.Field("lastActivationDate", lastActivationDate);
  // This is the key in the store, not the charge, which is isActive and the number stored under
  // the key.
  v.Field("WEAPON_CHARGED", WEAPON_CHARGED);
}

void WeaponIcon::VisitFields(FieldVisitor& v) {
  v.Observe("isActive", statics.isActive);
  v.Observe("animationReadyWeaponStart", statics.animationReadyWeaponStart);
  v.Observe("animateReadyWeaponScale", statics.animateReadyWeaponScale);
}

// The icon comes anew with every return home and at every launch; a charge kept from
// before, in this run or a stored one, shows at once.
void WeaponIcon::Start() {
  statics.isActive = statics.isActive || Prefs::GetInt(statics.WEAPON_CHARGED) != 0;
  statics.backgroundImage = gameObject().GetComponent<Image>();
  GameObject* picture = gameObject().GetChild(0);
  statics.weaponImage = picture ? picture->GetComponent<Image>() : nullptr;
  InitWeapon();
  ShowBackground();
}

void WeaponIcon::InitWeapon() {
  if (!statics.weaponImage) return;
  statics.weaponImage->sprite = {
      Sprites::Load(kWeaponSpritePrefix + std::to_string(StatusGold::GetWeaponSelectedId()))};
}

void WeaponIcon::ShowBackground() {
  if (statics.backgroundImage)
    statics.backgroundImage->sprite = {Sprites::Load(statics.isActive ? kActiveSprite : kInactiveSprite)};
}

void WeaponIcon::ActivateWeapon() {
  statics.isActive = true;
  Prefs::SetInt(statics.WEAPON_CHARGED, 1);
  ShowBackground();
  statics.animationReadyWeaponStart = true;
}

// Leaves the pulse flags alone, so a pulse still running finishes after the shot.
void WeaponIcon::DectivateWeapon() {
  statics.isActive = false;
  Prefs::SetInt(statics.WEAPON_CHARGED, 0);
  ShowBackground();
}

// From 1 the scale grows to 1.72 on the sixth step; the seventh switches to phase two and already
// shrinks it to 1.685. On step 27 it falls to about 0.985, which ends the pulse with the picture
// drawn at 1. Growth comes before the end test, so a start at or just under 1 does not end at
// once.
void WeaponIcon::Pulse() {
  auto& s = statics;
  if (!s.animationReadyWeaponStart) return;
  if (!s.animationReadyweaponStartPhase2 && s.animateReadyWeaponScale < kPulsePeak)
    s.animateReadyWeaponScale += kPulseGrowth;
  else
    s.animationReadyweaponStartPhase2 = true;
  if (s.animationReadyweaponStartPhase2) s.animateReadyWeaponScale -= kPulseShrink;
  if (s.animateReadyWeaponScale <= 1) {
    s.animationReadyWeaponStart = false;
    s.animationReadyweaponStartPhase2 = false;
    SetWeaponScale(1);
  } else {
    SetWeaponScale(s.animateReadyWeaponScale);
  }
}

void WeaponIcon::Tap() {
  if (statics.isActive && StatusGold::statics.appScreen == StatusGold::AppScreen::Game) {
    if (Fire()) return;
  }
  // After a shot at 10.0 s, a tap at 10.5 stays quiet, as 10.0 is not before 9.5; a tap at 11.2
  // brings the notice.
  const DateTime now = Time::Now();
  if (!statics.lastActivationDate || *statics.lastActivationDate < now.AddSeconds(-kQuietAfterShotSeconds))
    QuickInfo::ShowWeaponUnFired();
}

// A board that is gone, or one that has no closed box for the weapon, keeps the charge.
bool WeaponIcon::Fire() {
  auto* board = dynamic_cast<IGameWrapper*>(statics.gameWrapper.get());
  if (!board) return false;
  if (board->TriggerWeapon(StatusGold::GetWeaponSelectedId())) DectivateWeapon();
  // Set even when the board found no box, so that the notice stays away after such a tap too.
  statics.lastActivationDate = Time::Now();
  return true;
}

PELLORAN_REGISTER_COMPONENT(WeaponIcon)
PELLORAN_CLASS_STATE(WeaponIcon)

}  // namespace pelloran
