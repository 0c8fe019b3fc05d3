#pragma once
#include <map>
#include <optional>
#include <string>

#include "board/IGameWrapper.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTimeFields.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace pelloran {

class GameBoxBase;

// The board controller of a game scene. The scene's configuration is copied
// into class-wide copies (suffix Static) that all board code reads; the board's
// operations are class-wide so that boxes, characters and boosters reach them
// without a reference.
class GameWrapper : public Component, public IGameWrapper {
  PELLORAN_COMPONENT(GameWrapper)
 public:
  enum class MummyState { Idle, Walking, Attack, Reset };

  static constexpr int kBoxCount = 15;
  static constexpr int kColumns = 5;

  // Configuration that the scene supplies, in the order of declaration.
  int GameId = 0;
  Ref<GameObject> winLabel;
  Ref<GameObject> niceLabel;
  Ref<GameObject> greatLabel;
  Ref<Image> specialItem1;
  Ref<Image> specialItem2;
  Ref<Image> specialItem3;
  Ref<Image> specialItem4;
  Ref<Image> specialItem5;
  int specialItemCount = 3;
  SpriteRef boxClosed;
  SpriteRef boxItem1;
  SpriteRef boxItem2;
  SpriteRef boxItem3;
  SpriteRef boxItem4;
  SpriteRef boxItemSpecial;
  SpriteRef boxItemBomb;
  SpriteRef spcecialItemClosed;
  float item1Probability = 0;
  float item2Probability = 0;
  float item3Probability = 0;
  float item4Probability = 0;
  float itemSpecialProbability = 0;
  float itemBombProbability = 0;
  int winAmount1 = 1000;
  int winAmount2 = 2000;
  int winAmount3 = 10000;
  int winAmount4 = 10000;
  int winAmount5 = 10000;
  bool EnableCharacter = true;
  bool EnableSideCharacter = false;
  Ref<Slider> mummyProgressSlider;
  bool EnableProgressArea = false;
  bool EnableBomb = false;
  bool EnablePowerUpBar = false;
  bool EnablePowerUpBar2 = false;

  struct Statics {
    // Copies of the configuration.
    int GameIdStatic = 0;
    Ref<GameObject> winLabelStatic;
    Ref<GameObject> niceLabelStatic;
    Ref<GameObject> greatLabelStatic;
    Ref<Image> specialItem1Static;
    Ref<Image> specialItem2Static;
    Ref<Image> specialItem3Static;
    Ref<Image> specialItem4Static;
    Ref<Image> specialItem5Static;
    int specialItemCountStatic = 0;
    SpriteRef boxClosedStatic;
    SpriteRef boxItem1Static;
    SpriteRef boxItem2Static;
    SpriteRef boxItem3Static;
    SpriteRef boxItem4Static;
    SpriteRef boxItemSpecialStatic;
    SpriteRef boxItemBombStatic;
    SpriteRef spcecialItemClosedStatic;
    float item1ProbabilityStatic = 0;
    float item2ProbabilityStatic = 0;
    float item3ProbabilityStatic = 0;
    float item4ProbabilityStatic = 0;
    float itemSpecialProbabilityStatic = 0;
    float itemBombProbabilityStatic = 0;
    int winAmount1Static = 0;
    int winAmount2Static = 0;
    int winAmount3Static = 0;
    int winAmount4Static = 0;
    int winAmount5Static = 0;
    bool EnableCharacterStatic = true;
    bool EnableSideCharacterStatic = false;
    Ref<Slider> mummyProgressSliderStatic;
    bool EnableProgressAreaStatic = false;
    bool EnableBombStatic = false;
    bool EnablePowerUpBarStatic = false;
    bool EnablePowerUpBarStatic2 = false;
    // Runtime state.
    std::optional<std::map<int, Ref<GameBoxBase>>> boxStateDictionary;
    int mummyProgressCount = 0;
    DateTime mummyDateTime = DateTime::MinValue();
    MummyState mummyState = MummyState::Idle;
    bool fadeOutWinLabel = false;
    DateTime delay = Time::Now();
    DateTime delayForAnimation = Time::Now();
    int labelIndex = 0;
    bool resetSpecialItem = false;
    DateTime delaySpecial = Time::Now();

    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  void VisitFields(FieldVisitor& v) override;
  std::string CheckLoaded(const std::vector<std::string>& named) const override;
  void Awake() override;
  void Start() override;
  void FixedUpdate(float stepSeconds) override;
  bool TriggerWeapon(int weaponId) override;

  // Registry of the current board's boxes.
  static GameBoxBase* Box(int boxId);
  static int RegisteredBoxCount();
  // The boxes of ids 0 up to the count of registered ones, in id order.
  template <class Visit>
  static void ForEachBox(Visit&& visit);
  // False when the registry is missing or the id is taken.
  static bool RegisterBox(GameBoxBase& box);

  // Prize evaluation.
  static void CheckForPrizes();
  static void ResetStateForLevel(int level);
  static void ActivateWinLabel(int index);
  static void ActivateRow(int index);

  // Board loop and spin.
  static void TriggerRandomBox(bool spinCostCoin);
  static int FindRandBoxBox(int index);

  // Bombs and special items.
  static void ActivateBomb(int index);
  static void InitializeSpecialItems();
  static void ActivateSpecialItemWin();
  static void ResetSpecialItems();
  static std::string GetSpecialItemPrefsKey();

  // Weapons: the selected weapon's openings; false when the board has no closed box
  // for it, which keeps the charge.
  static bool FireWeapon(int weaponId);
  // A player's tap on the charged weapon icon during the game; false when there was no charge to
  // use or the board kept it (no closed box to aim at).
  static bool UseChargedWeapon();

  // Mummy track.
  static void IncreaseMummyProgress();
  static void ResetMummyProgress();
  static void ShowMummyProgress();

 private:
  static void WinLabelStep();
  static void SpecialItemStep();
  static void ShowSpecialItems(int filled);
  static void MummyStep();
};

inline GameWrapper::Statics GameWrapper::statics{};

template <class Visit>
void GameWrapper::ForEachBox(Visit&& visit) {
  if (!statics.boxStateDictionary) return;
  const int count = RegisteredBoxCount();
  for (const auto& [id, box] : *statics.boxStateDictionary) {
    if (id >= count) break;
    if (id >= 0 && box) visit(*box);
  }
}

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::GameWrapper::MummyState, "Idle", "Walking", "Attack", "Reset");
