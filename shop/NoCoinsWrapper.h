#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace pelloran {

// The popup "NoCoins" that a refused spin opens: the balance, the experience and the way to the shop.
class NoCoinsWrapper : public Component {
  PELLORAN_COMPONENT(NoCoinsWrapper)
 public:
  static constexpr const char* kPopupName = "NoCoins";

  struct Statics {
    Ref<Text> labelCoinsStatic;
    Ref<Text> labelXpStatic;
    // The frame whose opening played the notice sound: a blast refused in one frame by many boxes
    // sounds it once.
    std::optional<int64_t> noticeFrame;
    void Visit(FieldVisitor& v);
  };
  static inline Statics statics;

  Ref<Text> labelCoins;
  Ref<Text> labelXp;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  static void ShowPopup();
  static void ClosePopup();
  static void OpenShopPopup();
};

}  // namespace pelloran
