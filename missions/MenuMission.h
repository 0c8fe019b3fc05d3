#pragma once
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The mission button of the main menu: it opens the mission popup and carries the
// badge that tells the player new or finished missions wait. The badge state is
// stored, so it survives restarts.
class MenuMission : public Component {
  PELLORAN_COMPONENT(MenuMission)
 public:
  struct Statics {
    Ref<GameObject> notificationIconStatic;
    std::string SET_NOTIFICATION_ICON = StorageKeys::kSetNotificationIcon;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  Ref<GameObject> notificationIcon;  // inactive in the scene

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OpenMissionPopup();

  static void SetNotificatinIcon();
  static void DisplayNotificationIcon();
  static void HideNotificationIcon();
};

inline MenuMission::Statics MenuMission::statics{};

}  // namespace pelloran
