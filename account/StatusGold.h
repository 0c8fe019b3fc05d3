#pragma once
#include <optional>
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTime.h"
#include "platform/time/DateTimeFields.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran {

// The player's account: the stored record, the coin balance with its animated
// counter and the gold-added popup, experience and levels. Everything is
// class-wide; the one component lives on the persistent main menu canvas and
// drives the counter.
class StatusGold : public Component, public Tappable {
  PELLORAN_COMPONENT(StatusGold)
 public:
  enum class AppScreen { Home, Game };
  enum class SceneLoaded { MainScene, Game1, Game2, Game3, Game4, Game5, Game6, Game7 };

  struct DataStorageKeys {
    static constexpr const char* playerId = StorageKeys::kPlayerId;
    static constexpr const char* playerCoinCount = StorageKeys::kPlayerCoinCount;
    static constexpr const char* playerSpinCount = StorageKeys::kPlayerSpinCount;
    static constexpr const char* playerLevel = StorageKeys::kPlayerLevel;
    static constexpr const char* playerXpCount = StorageKeys::kPlayerXpCount;
    static constexpr const char* playerWeaponSelectedId = StorageKeys::kPlayerWeaponSelectedId;
    static constexpr const char* firstLoad = StorageKeys::kFirstLoad;
  };

  struct Statics {
    // Player record.
    int coinCount = 0;
    int coinTargetCount = 0;
    int spinCount = 0;
    int firstLoad = 0;
    int playerLevel = 0;
    int playerXpCount = 0;
    int playerXpCountTrashold = 100000;
    // Counter and gold-added popup.
    Ref<Text> textBox;
    Ref<GameObject> popupGoldAddedStatic;
    Ref<Image> imageGoldAddedStatic;
    Ref<Text> textGoldAddedStatic;
    Ref<Image> imageGoldPlusStatic;
    bool setCoinCountInstant = false;
    DateTime delay = DateTime::MinValue();
    bool goldAddedRunning = false;
    DateTime goldAddedDelay = Time::Now();
    int goldAddedSum = 0;
    bool goldAddedReset = false;
    AppScreen appScreen = AppScreen::Home;
    SceneLoaded sceneLoaded = SceneLoaded::MainScene;
    // Levels.
    bool showLevelUp = false;
    int levelUpBonusAmonut = 0;
    // The count that the counter's text is still to show, in a run without drawing. Not a field
    // of the game: the driver never sees it, since such a run has no driver.
    std::optional<int> coinTextDue;

    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  // The highest level the threshold table holds: one level more would need more experience than an
  // int can count. No play reaches a level outside 1 to this one; a record holding one is damaged.
  static constexpr int kTopLevel = 195205;

  // The gold-added popup: an image, child 0 the amount label, child 1 the plus image.
  Ref<GameObject> popupGoldAdded;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate(float stepSeconds) override;
  void Update(float frameSeconds) override;
  void OnTap() override;

  // Player record.
  static void LoadUserData();
  static void ResetUserData();
  static std::string GetPlayerId();
  static int GetWeaponSelectedId();
  static void SetWeaponSelectedId(int id);
  static int GetSpinCount();
  static void IncreaseSpinCount();
  static int GetPlayerLevel();
  static void SetPlayerLevel(int level);
  static int GetPlayerXpCount();
  static int GetPlayerXpCountTreshold();

  // Balance and counter.
  static void SetCointVaueRelative(int value, DateTime delay, bool instant, bool addXp);
  static void SetCointVaueRelative(int value, DateTime delay);
  static void SetCointValue(int value, DateTime delay);
  static void SetCoinCount(int count);
  static int GetCoinTargetCount();
  static void SetCoinText(int value);
  // The counter's text at a fixed step: drawn, at once (its pulse watches the text); in a run
  // without drawing, once a frame, in Update, since nothing reads it between the frames' ends.
  static void ShowCountingStep(int value);
  static void SetGoldAddedRun(int value);
  static int GetSpinCost();
  static int GetCoinpackValue1();
  static int GetCoinpackValue2();
  static int GetCoinpackValue3();
  static int GetCoinpackValue4();
  static void ShowNoCoinDialog();
  static void OpenShop();
  static void CloseShop();
  // One fixed step of the counter, the delayed level-up popup and the popup fade.
  static void ProcessCounter();

  // Experience and levels.
  static double GetLevelMultiplikator();
  static void CalculateXpTreshold();
  static void IncreasePlayerXpCount(int xp);

 private:
  static void WriteFirstRunRecord();
  static void ReadRecord();
  static void FadeGoldAdded();
  static void SetGoldAddedAlpha(float alpha);
  static void LevelUp();

  int sceneLoadedSubscription_ = 0;
};

// A level-scaled amount: the multiplier times the constant in double, truncated toward zero,
// held within the int range at high levels. It has the constant's sign at every level.
int LevelScaled(double constant);
// Coins and experience stop at the ends of the int range instead of wrapping round.
int SaturatingAdd(int total, int value);

inline StatusGold::Statics StatusGold::statics{};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::StatusGold::AppScreen, "Home", "Game");
PELLORAN_ENUM_NAMES(pelloran::StatusGold::SceneLoaded, "MainScene", "Game1", "Game2", "Game3", "Game4", "Game5",
                    "Game6", "Game7");
