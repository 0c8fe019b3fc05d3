#pragma once
#include <map>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran {

class WeaponItem;

// The profile popup: the player's numbers, avatar and name, and the weapon
// inventory in which the player picks the weapon used on the board.
class UserInfoPopupWrapper : public Component {
  PELLORAN_COMPONENT(UserInfoPopupWrapper)
 public:
  struct Statics {
    Ref<Text> levelTextStatic;
    Ref<Text> goldTextStatic;
    Ref<Text> xpTextStatic;
    Ref<Text> userIdTextStatic;
    Ref<Text> totalSpinTextStatic;
    Ref<Text> userNameTextStatic;
    Ref<Image> avatarStatic;
    std::map<int, Ref<WeaponItem>> WaeponItemStateDictionary;
    void Visit(FieldVisitor& v);
  };
  static Statics statics;

  Ref<Text> levelText;
  Ref<Text> goldText;
  Ref<Text> xpText;
  Ref<Text> userIdText;
  Ref<Text> totalSpinText;
  Ref<Text> userNameText;
  Ref<Image> avatar;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  static void ReInit();
  static void DeselectAllWeapons();
  void OpenAvatarWindow();
  void OpenUsernameWindow();

  // The player id's printable characters up to its first hyphen (all of them when it has none),
  // in capitals, cut with an ellipsis beyond the eight hex digits that a GUID's first group holds.
  static std::string ShortPlayerId(const std::string& playerId);
  static constexpr size_t kShortIdLimit = 8;

 private:
  static void ShowLabels();
};

inline UserInfoPopupWrapper::Statics UserInfoPopupWrapper::statics{};

}  // namespace pelloran
