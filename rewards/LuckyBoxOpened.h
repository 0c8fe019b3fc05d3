#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace pelloran {

// What the lucky box held, shown over the box: a trophy in reach and not yet
// won, else a gold nugget worth a level-scaled amount of coins. The reward is
// paid the moment the popup opens, once per showing of the box.
class LuckyBoxOpened : public Component {
  PELLORAN_COMPONENT(LuckyBoxOpened)
 public:
  static constexpr const char* kPopupName = "LuckyBoxOpened";
  static constexpr double kNuggetCoins = 10000.0;
  static constexpr const char* kTrophyHeadline = "YOU COLLECTED A TROPHY!";
  static constexpr const char* kNuggetHeadline = "YOU FOUND A LARGE GOLD NUGGET!";

  struct Statics {
    Ref<GameObject> trophyImageStatic;
    Ref<Text> mainLabelStatic;
    Ref<GameObject> goldWonStatic;
    Ref<Text> goldAmountWonStatic;
    bool openTrophiesWindow = true;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  Ref<GameObject> trophyImage;
  Ref<Text> mainLabel;
  Ref<GameObject> goldWon;
  Ref<Text> goldAmountWon;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  static void ShowPopup();
  static void ClosePopup();
  void OpenTrophiesClick();
  void CloseClick();

 private:
  static void GenerateReward();
  static void ShowTrophy(int trophyId);
  static void ShowNugget(int coins);
};

inline LuckyBoxOpened::Statics LuckyBoxOpened::statics{};

}  // namespace pelloran
