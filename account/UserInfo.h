#pragma once
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran {

// The player panel on the main menu: avatar, name, level, the orange gauge of
// paid spins towards the next weapon charge and the green gauge of experience
// within the level. It also keeps the avatar id and the player's name.
class UserInfo : public Component, public Tappable {
  PELLORAN_COMPONENT(UserInfo)
 public:
  static constexpr const char* kProfilePopupName = "UserInfoPopup";
  // The narrowest a gauge gets, so an empty gauge still shows its cap.
  static constexpr int kMinGaugeWidth = 2;

  struct Statics {
    int powerUpTreshold = 100;
    int gougeOrangeDefaultPositionX = 109;
    int gougeOrangeMaxWidth = 204;
    int gougeGreenDefaultPositionX = -58;
    int gougeGreenMaxWidth = 137;
    int counterPowerUp = 0;
    bool modifiedPowerUpCounter = false;
    int counterXp = 0;
    int playerLevel = 0;
    bool modifiedXpCounter = false;
    Ref<Image> avatarStatic;
    std::string AVATAR_ID = StorageKeys::kAvatarId;
    Ref<Text> userNameStatic;
    std::string USER_NAME = StorageKeys::kUserName;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  Ref<Image> avatar;
  Ref<Text> userName;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate(float) override { ProcessInfo(); }
  void OnTap() override { ShowPopup(); }
  // Redraws what changed since the last step: two flag tests when nothing did.
  void ProcessInfo();

  static void ShowPopup();
  static void UpdateUserInfoSpinCount(int spinCount);
  static void UpdateUserXpCount(int xp, int level);
  // First run: avatar 1.
  static void ResetAvatarId();
  static void SetAvatarId(int id);
  static int GetAvatarId();
  static void SetAvatarPhoto();
  // First run: "Player " and a number from 10001 to 19998.
  static void GenerateName();
  static void SaveName(const std::string& name);
  static std::string GetName();
  static void DisplayName();

  // Width of a gauge filled by value within each threshold: the part of the
  // current round, at least the minimum; a threshold of 0 or below (a stored
  // level far out of range) leaves the gauge at its minimum.
  static int GaugeWidth(int value, int threshold, int maxWidth);

 private:
  void BindChildren();
  void DrawSpinGauge();
  void DrawXpGauge();

  Ref<Text> spinCounter;
  Ref<GameObject> gougeOrange;
  Ref<GameObject> gougeGreen;
  Ref<Text> playerLevelTextObject;
};

inline UserInfo::Statics UserInfo::statics{};

}  // namespace pelloran
