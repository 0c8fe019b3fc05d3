#pragma once
#include <map>

#include "platform/core/ComponentRegistry.h"

namespace pelloran {

class AvatarItem;

// The avatar chooser that the profile opens.
class AvatarWrapper : public Component {
  PELLORAN_COMPONENT(AvatarWrapper)
 public:
  static constexpr const char* kPopupName = "Avatars";

  struct Statics {
    std::map<int, Ref<AvatarItem>> AvatarStateDictionary;
    void Visit(FieldVisitor& v);
  };
  static inline Statics statics;

  void VisitFields(FieldVisitor&) override {}

  // Opens the chooser and refreshes every avatar, so one unlocked meanwhile shows as available.
  static void OpenPopup();
  static void ClosePopup();
  static void ReInit();
  void CloseClick() { ClosePopup(); }
};

}  // namespace pelloran
