#pragma once
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The terms popup: it opens by itself until the player has accepted the
// current version, and the settings open it at any time.
class GTC : public Component {
  PELLORAN_COMPONENT(GTC)
 public:
  static constexpr const char* kPopupName = "GTC";

  struct Statics {
    std::string LATEST_GTC_VESRION_ACCEPTED = StorageKeys::kLatestGtcVersionAccepted;
    int LATEST_GTC_VESRION = 1;
    void Visit(FieldVisitor& v);
  };
  static Statics statics;

  void VisitFields(FieldVisitor&) override {}

  // First run: no version accepted.
  static void ResetGTC();
  // Opens the terms popup when the accepted version is older than the current one.
  static void CheckGTC();
  static void OpenPopup();
  static void ClosePopup();
  void SaveClick();
  void CloseClick() { ClosePopup(); }
};

inline GTC::Statics GTC::statics{};

}  // namespace pelloran
