/*
 * Fills the profile popup's labels from the account classes and sends its taps on to the avatar
 * and name editors. Awake copies the label references set on the component into the shared
 * statics, and ReInit works from those alone, so other classes can refresh the popup without
 * holding an instance. Until that copy has run the references are empty and the label writes are
 * skipped.
 */
#include "menus/UserInfoPopupWrapper.h"

#include "account/StatusGold.h"
#include "account/UserInfo.h"
#include "menus/AvatarItem.h"
#include "menus/AvatarWrapper.h"
#include "menus/ProfileItems.h"
#include "menus/UserNameWrapper.h"
#include "menus/WeaponItem.h"
#include "platform/core/Calls.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/Handlers.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/PrintableText.h"
#include "platform/ui/Sprites.h"

namespace pelloran {
namespace {

// Ties each field to the static of the same name with "Static" added. Visiting and copying both
// run from this table, so a new label needs an entry here as well as its two declarations.
#define COPIED(field) PELLORAN_COPIED_FIELD(UserInfoPopupWrapper, field, field##Static, Creation)
constexpr CopiedFieldTable kLabels(COPIED(levelText), COPIED(goldText), COPIED(xpText), COPIED(userIdText),
                                   COPIED(totalSpinText), COPIED(userNameText), COPIED(avatar));
#undef COPIED

void Show(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void UserInfoPopupWrapper::Statics::Visit(FieldVisitor& v) {
  kLabels.VisitCopies(v, *this);
  v.Field("WaeponItemStateDictionary", WaeponItemStateDictionary);
}

void UserInfoPopupWrapper::VisitFields(FieldVisitor& v) { kLabels.VisitFields(v, *this); }

void UserInfoPopupWrapper::Awake() { kLabels.Copy(*this, statics, CopyWhen::Creation); }

// Slots that have not started yet are skipped: each refreshes itself when it starts.
void UserInfoPopupWrapper::ReInit() {
  for (auto& [id, slot] : statics.WaeponItemStateDictionary)
    if (slot) slot->InitWeapon();
  ShowLabels();
}

void UserInfoPopupWrapper::ShowLabels() {
  Show(statics.levelTextStatic, "Lv." + std::to_string(StatusGold::GetPlayerLevel()));
  Show(statics.xpTextStatic,
       std::to_string(StatusGold::GetPlayerXpCount()) + " / " + std::to_string(StatusGold::GetPlayerXpCountTreshold()));
  Show(statics.goldTextStatic, FormatNumber(StatusGold::GetCoinTargetCount()));
  Show(statics.userIdTextStatic, ShortPlayerId(StatusGold::GetPlayerId()));
  Show(statics.totalSpinTextStatic, FormatNumber(StatusGold::GetSpinCount()));
  if (statics.avatarStatic)
    statics.avatarStatic->sprite = {
        Sprites::Load(AvatarItem::kAvatarSpritePrefix + std::to_string(UserInfo::GetAvatarId()))};
  Show(statics.userNameTextStatic, UserNameWrapper::ShownName(UserInfo::GetName()));
}

void UserInfoPopupWrapper::DeselectAllWeapons() {
  for (auto& [id, slot] : statics.WaeponItemStateDictionary)
    if (slot) slot->DeselectWeapon();
}

void UserInfoPopupWrapper::OpenAvatarWindow() {
  PlayTapSound(gameObject());
  AvatarWrapper::OpenPopup();
}

void UserInfoPopupWrapper::OpenUsernameWindow() {
  PlayTapSound(gameObject());
  UserNameWrapper::OpenPopup();
}

std::string UserInfoPopupWrapper::ShortPlayerId(const std::string& playerId) {
  const std::string printable = PrintableText(playerId, std::string::npos);
  // Without a hyphen, find gives npos and substr keeps the whole text. For example,
  // "3f2a9c1e-77b0" is cut to "3f2a9c1e", which just fits the limit of 8, and is shown as
  // "3F2A9C1E".
  std::string shown = ShortenedText(printable.substr(0, printable.find('-')), kShortIdLimit);
  // Only ASCII a to z is raised, so the result does not depend on the locale and other bytes stay
  // as they are.
  for (char& c : shown)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return shown;
}

PELLORAN_REGISTER_COMPONENT(UserInfoPopupWrapper)
PELLORAN_CLASS_STATE(UserInfoPopupWrapper)
PELLORAN_TAP_HANDLER(UserInfoPopupWrapper, OpenAvatarWindow)
PELLORAN_TAP_HANDLER(UserInfoPopupWrapper, OpenUsernameWindow)
PELLORAN_CALLABLE(UserInfoPopupWrapper, ReInit)

}  // namespace pelloran
