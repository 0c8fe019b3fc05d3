#pragma once
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The invite button: hands the platform's share sheet a fixed sentence and the
// link to the game's store page.
class InviteFriends : public Component, public Tappable {
  PELLORAN_COMPONENT(InviteFriends)
 public:
  static constexpr const char* kSubject = "Pelloran";
  static constexpr const char* kText = "Try out this new cool app ";

  void Awake() override;
  void OnTap() override;

 private:
  // Read when the menu is built, so a tap never waits on the file.
  std::string storeListingLink_;
};

}  // namespace pelloran
