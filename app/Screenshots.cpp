#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/LevelUpWrapper.h"
#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "account/UserInfo.h"
#include "app/BoardMoments.h"
#include "app/MotionStrips.h"
#include "app/Presentation.h"
#include "board/WeaponIcon.h"
#include "boosters/PowerUpBar.h"
#include "boosters/PowerUpBar2.h"
#include "boosters/ProgressArea.h"
#include "menus/AvatarWrapper.h"
#include "menus/InfoPopup.h"
#include "menus/InviteFriends.h"
#include "menus/Popups.h"
#include "menus/QuickInfo.h"
#include "menus/StoreListing.h"
#include "menus/UserNameWrapper.h"
#include "missions/MissionItem.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/random/Random.h"
#include "platform/sdl/HeadlessCanvas.h"
#include "platform/sdl/PurchaseDialog.h"
#include "platform/sdl/SharePanel.h"
#include "platform/services/purchase/PurchaseService.h"
#include "platform/services/purchase/SandboxStore.h"
#include "platform/store/PrefsStore.h"
#include "rewards/LuckyBox.h"
#include "rewards/TrophiesWrapper.h"
#include "settings/GTC.h"
#include "settings/PopupSettings.h"
#include "shop/NoCoinsWrapper.h"
#include "shop/PurchaseScussessfulWrapper.h"
#include "shop/ShopPopupWrapper.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// Long enough for start-up work, counters and fades to settle on the virtual clock.
constexpr double kSettleSeconds = 2.0;
constexpr double kFrameSeconds = 1.0 / 60;

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Engine::Get().ContentDirectory() / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each scene is shown by itself; every popup gets a screenshot of its own.
void CloseAllPopups() { Popups::CloseAll(); }

class Shooter {
 public:
  Shooter(Driver& driver, fs::path dir, sdl::HeadlessCanvas& canvas)
      : driver_(driver), dir_(std::move(dir)), canvas_(canvas) {}

  void Settle() { driver_.Advance(kSettleSeconds); }
  // An overlay is a platform panel drawn over the world (the purchase dialog).
  void Shoot(const std::string& name, GameObject* overlay = nullptr) {
    driver_.Advance(kFrameSeconds);
    canvas_.Draw();
    if (overlay) canvas_.renderer().DrawOverlay(*overlay);
    std::string error;
    const fs::path file = dir_ / (name + ".png");
    if (canvas_.SavePng(file.string(), &error)) {
      ++written_;
    } else {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failed_;
    }
  }
  void Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    ++failed_;
  }
  int written() const { return written_; }
  int failed() const { return failed_; }

 private:
  Driver& driver_;
  fs::path dir_;
  sdl::HeadlessCanvas& canvas_;
  int written_ = 0;
  int failed_ = 0;
};

void ShootScenes(Shooter& shooter) {
  for (const std::string& scene : SceneNames()) {
    std::string error;
    if (!Engine::Get().LoadSceneNow(scene, &error)) {
      shooter.Fail("scene " + scene + ": " + error);
      continue;
    }
    shooter.Settle();
    CloseAllPopups();
    shooter.Shoot(scene);
  }
}

// Moments of play on the game boards that the content holds.
void ShootBoardMoments(Shooter& shooter, Driver& driver) {
  const std::vector<std::string> scenes = SceneNames();
  for (const BoardMoment& moment : BoardMoments()) {
    if (std::find(scenes.begin(), scenes.end(), moment.scene) == scenes.end()) continue;
    std::string error;
    if (!Engine::Get().LoadSceneNow(moment.scene, &error)) {
      shooter.Fail(std::string("scene ") + moment.scene + ": " + error);
      continue;
    }
    shooter.Settle();
    CloseAllPopups();
    moment.stage(driver);
    shooter.Shoot(moment.shot);
  }
}

// The popup convention: a popup opens when its object under "CanvasPopups" is activated.
void ShootPopups(Shooter& shooter) {
  std::string error;
  if (!Engine::Get().LoadSceneNow("MainScene", &error)) return shooter.Fail("scene MainScene: " + error);
  GameObject* popups = Engine::Get().FindByPath("CanvasPopups");
  if (!popups) return;
  // Opening a popup moves it in front of the others, so the list is taken before any opens.
  std::vector<Ref<GameObject>> list;
  for (const auto& child : popups->children()) list.emplace_back(child.get());
  for (const Ref<GameObject>& popup : list) {
    if (!popup || popup->name == QuickInfo::kPopupName) continue;
    CloseAllPopups();
    popup->SetActive(true);
    shooter.Settle();
    shooter.Shoot("Popup-" + popup->name);
    popup->SetActive(false);
  }
}

// The row of the i-th active mission, if the content has it.
MissionItem* ActiveMission(size_t i) {
  const auto& ids = MissionPopupWrapper::GetActiveMissionIds();
  const auto& rows = MissionPopupWrapper::GetMissionItems();
  if (i >= ids.size() || ids[i] < 0 || static_cast<size_t>(ids[i]) >= rows.size()) return nullptr;
  return rows[ids[i]].get();
}

// Moves each active mission by this share of its target, then collects the rows it names.
void AdvanceMissions(const std::vector<double>& shares, const std::vector<bool>& collect) {
  for (size_t i = 0; i < shares.size(); ++i) {
    MissionItem* row = ActiveMission(i);
    if (!row) continue;
    row->ProcessCounter(static_cast<int>(Prefs::GetInt(row->GetTargetKey()) * shares[i]), row->missionType);
    if (collect[i]) row->CollectRewardClick();
  }
}

// The mission popup with a fresh set, a set under way and a finished set.
void ShootMissions(Shooter& shooter) {
  std::string error;
  if (!Engine::Get().LoadSceneNow("MainScene", &error)) return shooter.Fail("scene MainScene: " + error);
  GameObject* popup = Engine::Get().FindByPath("CanvasPopups/Mission");
  if (!popup) return;
  shooter.Settle();
  const auto shoot = [&](const std::string& name) {
    CloseAllPopups();
    MissionPopupWrapper::OpenPopup();
    shooter.Settle();
    shooter.Shoot(name);
    MissionPopupWrapper::ClosePopup();
  };
  shoot("Missions-Fresh");
  AdvanceMissions({0.35, 1.0, 1.0}, {false, true, false});
  shoot("Missions-HalfDone");
  AdvanceMissions({1.0, 1.0, 1.0}, {true, true, true});
  MissionPopupWrapper::OpenPopup();
  if (auto* wrapper = popup->GetComponent<MissionPopupWrapper>()) wrapper->CollectMainRewardClick();
  shoot("Missions-Completed");
}

// A returning player of this level on the main menu: the panel draws from the stored record.
struct PanelShot {
  const char* name;
  int level, xp, spins, avatarId;
  const char* userName;
};

// Content without the player panel (the engine's test scenes) gets none of these.
// A notice is only ever seen filled in, so each kind is shown as a tap brings it up.
void ShootNotices(Shooter& shooter) {
  if (!Engine::Get().FindByPath(std::string("CanvasPopups/") + QuickInfo::kPopupName)) return;
  const std::pair<const char*, void (*)()> notices[] = {
      {"Popup-QuickInfo", [] { QuickInfo::ShowGameLocked(3); }},
      {"Popup-QuickInfo-Trophies", [] { QuickInfo::ShowTrophiesUnlocked(10); }},
      {"Popup-QuickInfo-Weapon", [] { QuickInfo::ShowWeaponUnFired(); }},
  };
  for (const auto& [name, show] : notices) {
    CloseAllPopups();
    show();
    shooter.Settle();
    shooter.Shoot(name);
  }
  CloseAllPopups();
}

void ShootPlayerPanel(Shooter& shooter) {
  if (!Engine::Get().FindObjectOfType<UserInfo>()) return;
  const PanelShot shots[] = {{"Panel-Level1", 1, 0, 0, 1, "Player 12345"},
                             {"Panel-Level7", 7, 60000, 137, 3, "Sandy Explorer"},
                             {"Panel-Level24", 24, 460000, 1299, 8, "Queen of the Dunes"}};
  for (const PanelShot& shot : shots) {
    Prefs::SetInt(StorageKeys::kFirstLoad, 1);
    Prefs::SetInt(StorageKeys::kPlayerLevel, shot.level);
    Prefs::SetInt(StorageKeys::kPlayerXpCount, shot.xp);
    Prefs::SetInt(StorageKeys::kPlayerSpinCount, shot.spins);
    Prefs::SetInt(StorageKeys::kAvatarId, shot.avatarId);
    Prefs::SetString(StorageKeys::kUserName, shot.userName);
    std::string error;
    if (!Engine::Get().LoadSceneNow("MainScene", &error)) return shooter.Fail("scene MainScene: " + error);
    shooter.Settle();
    CloseAllPopups();
    shooter.Shoot(shot.name);
  }
}

// The level-up popup with each kind of unlocked item, and a level that unlocks nothing.
void ShootLevelUps(Shooter& shooter) {
  if (!Engine::Get().FindByPath(std::string("CanvasPopups/") + LevelUpWrapper::kPopupName)) return;
  using Item = LevelUpWrapper::LevelItem;
  using Type = LevelUpWrapper::ItemType;
  struct Shot {
    const char* name;
    int level;
    std::optional<Item> item;
  };
  const Shot shots[] = {{"LevelUp-Game", 10, Item{7, Type::Game}},
                        {"LevelUp-Weapon", 5, Item{1, Type::Weapon}},
                        {"LevelUp-Avatar", 2, Item{2, Type::Avatar}},
                        {"LevelUp-Trophy", 3, Item{2, Type::Collectable}},
                        {"LevelUp-NoUnlock", 23, std::nullopt}};
  for (const Shot& shot : shots) {
    CloseAllPopups();
    StatusGold::statics.playerLevel = shot.level;
    LevelUpWrapper::ShowPopup();
    LevelUpWrapper::UpdateUserLevel(LevelScaled(3000.0));
    if (shot.item) LevelUpWrapper::ShowItem(*shot.item);
    shooter.Settle();
    shooter.Shoot(shot.name);
  }
  CloseAllPopups();
}

// The shop's popups as their own operations open them, filled in, and the sandbox store's
// purchase dialog over the shop as a purchase of pack 2 shows it.
void ShootShop(Shooter& shooter) {
  if (!Engine::Get().FindByPath("CanvasPopups/Shop")) return;
  CloseAllPopups();
  shooter.Settle();
  CloseAllPopups();
  NoCoinsWrapper::ShowPopup();
  shooter.Settle();
  shooter.Shoot("Popup-NoCoins");
  CloseAllPopups();
  PurchaseScussessfulWrapper::OpenPopup(StatusGold::GetCoinpackValue2());
  shooter.Settle();
  shooter.Shoot("Popup-PurchaseSuccessful");
  CloseAllPopups();
  ShopPopupWrapper::ShowPopup();
  shooter.Settle();
  shooter.Shoot("Popup-Shop");
  const Product* product =
      PurchaseService::Sandbox() ? PurchaseService::Sandbox()->products().WithID("coin_pack_2") : nullptr;
  if (!product) return shooter.Fail("the purchase dialog needs the sandbox store's coin_pack_2");
  sdl::PurchaseDialog dialog;
  dialog.Show(*product, [](SandboxChoice) {});
  shooter.Shoot("PurchaseDialog", &dialog.root());
  CloseAllPopups();
}

// The window's share panel, as the invite button brings it up over the main menu.
void ShootSharePanel(Shooter& shooter) {
  if (!Engine::Get().FindByPath("MainMenuScreen/Invite")) return;
  CloseAllPopups();
  sdl::SharePanel panel;
  panel.Show(InviteFriends::kSubject, InviteFriends::kText + StoreListing::Link());
  shooter.Shoot("SharePanel", &panel.root());
}

// The collection of a player part-way through it, and a lucky box that holds the nugget.
void ShootRewards(Shooter& shooter) {
  Engine& engine = Engine::Get();
  if (!engine.FindByPath("CanvasPopups/Trophies") || !engine.FindByPath("CanvasPopups/LuckyBox")) return;
  CloseAllPopups();
  StatusGold::SetPlayerLevel(14);
  for (TrophyCardItem* card : TrophiesWrapper::Cards())
    if (card->trophyId % 2 == 1 && card->InReach()) card->UnlockTrophy();
  TrophiesWrapper::OpenPopup();
  shooter.Settle();
  TrophiesWrapper::OpenPopup();
  shooter.Shoot("Rewards-TrophiesCollection");
  CloseAllPopups();
  for (TrophyCardItem* card : TrophiesWrapper::Cards()) card->UnlockTrophy();
  LuckyBox::ShowPopup();
  shooter.Settle();
  if (GameObject* open = engine.FindByPath("CanvasPopups/LuckyBox/Panel/Open")) engine.Tap(*open);
  shooter.Settle();
  shooter.Shoot("Rewards-LuckyBoxNugget");
  CloseAllPopups();
}

// The boosters part-way filled, and the weapon charged and just fired, on boards under the main menu canvas.
// Content without the game's boards (the engine's test scenes) gets none of these.
void ShootBoostersAndWeapon(Shooter& shooter) {
  const std::vector<std::string> scenes = SceneNames();
  if (std::find(scenes.begin(), scenes.end(), "Game1Scene") == scenes.end()) return;
  std::string error;
  if (!Engine::Get().LoadSceneNow("MainScene", &error)) return shooter.Fail("scene MainScene: " + error);
  if (!Engine::Get().FindByPath("CanvasMainMenu/WeaponIcon")) return;
  shooter.Settle();
  CloseAllPopups();
  const auto enter = [&](const char* scene) {
    if (!Engine::Get().LoadSceneNow(scene, &error)) {
      shooter.Fail(std::string("scene ") + scene + ": " + error);
      return false;
    }
    StatusGold::statics.appScreen = StatusGold::AppScreen::Game;
    shooter.Settle();
    return true;
  };
  if (enter("Game5Scene")) {
    for (int i = 0; i < 62; ++i) PowerUpBar::IncreaseProgressBarCount();
    shooter.Shoot("Booster-PowerUpBar");
  }
  if (enter("Game4Scene")) {
    for (int i = 0; i < 13; ++i) PowerUpBar2::IncreaseCounter();
    shooter.Shoot("Booster-PowerUpBar2");
  }
  if (enter("Game6Scene")) {
    Prefs::SetInt(StorageKeys::kProgressAreaCounter, 164);
    ProgressArea::DisplayProgress();
    shooter.Shoot("Booster-ProgressArea");
  }
  if (enter("Game1Scene")) {
    WeaponIcon::ActivateWeapon();
    shooter.Settle();
    shooter.Shoot("Weapon-Charged");
    StatusGold::SetWeaponSelectedId(4);
    WeaponIcon::InitWeapon();
    Random::Queue({0.5});
    WeaponIcon::Tap();
    shooter.Shoot("Weapon-Fired");
    StatusGold::SetWeaponSelectedId(0);
  }
  StatusGold::statics.appScreen = StatusGold::AppScreen::Home;
}

// The profile of a player at level 12 with the chooser and the name editor over it,
// the settings and the terms, and the information page of every scene.
void ShootProfileSettingsAndInfo(Shooter& shooter) {
  if (!Engine::Get().FindObjectOfType<UserInfo>()) return;
  Prefs::SetInt(StorageKeys::kPlayerLevel, 12);
  Prefs::SetInt(StorageKeys::kPlayerXpCount, 250);
  Prefs::SetInt(StorageKeys::kPlayerSpinCount, 1234);
  Prefs::SetInt(StorageKeys::kPlayerWeaponSelectedId, 1);
  Prefs::SetInt(StorageKeys::kAvatarId, 4);
  // A fixed id, so that the profile looks the same in every run of the screenshots.
  Prefs::SetString(StorageKeys::kPlayerId, "5f0c2a9e-7d41-4b8e-9a63-2c1e8f4d7b05");
  std::string error;
  if (!Engine::Get().LoadSceneNow("MainScene", &error)) return shooter.Fail("scene MainScene: " + error);
  shooter.Settle();
  const std::pair<const char*, void (*)()> shots[] = {{"Profile", UserInfo::ShowPopup},
                                                      {"Profile-Avatars", AvatarWrapper::OpenPopup},
                                                      {"Profile-Name", UserNameWrapper::OpenPopup},
                                                      {"Settings", PopupSettings::OpenPopup},
                                                      {"Terms", GTC::OpenPopup},
                                                      {"Info-MainScene", InfoPopup::OpenPopup}};
  for (const auto& [name, open] : shots) {
    // The chooser and the name editor open over the profile.
    const std::string shot = name;
    if (shot == "Profile-Name") AvatarWrapper::ClosePopup();
    if (shot != "Profile-Avatars" && shot != "Profile-Name") CloseAllPopups();
    open();
    shooter.Settle();
    shooter.Shoot(name);
  }
  for (int game = 1; game <= 7; ++game) {
    const std::string scene = "Game" + std::to_string(game) + "Scene";
    StatusGold::statics.sceneLoaded = static_cast<StatusGold::SceneLoaded>(game);
    if (!Engine::Get().LoadSceneNow(scene, &error)) return shooter.Fail("scene " + scene + ": " + error);
    shooter.Settle();
    CloseAllPopups();
    InfoPopup::OpenPopup();
    shooter.Settle();
    shooter.Shoot("Info-Game" + std::to_string(game));
  }
  StatusGold::statics.sceneLoaded = StatusGold::SceneLoaded::MainScene;
  CloseAllPopups();
}

}  // namespace

int WriteAllScreenshots(Session&, Driver& driver, const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string error;
  auto canvas = sdl::HeadlessCanvas::Create(static_cast<int>(kCanvasSize.x), static_cast<int>(kCanvasSize.y), &error);
  if (!canvas) {
    std::fprintf(stderr, "pelloran: cannot draw: %s\n", error.c_str());
    return 1;
  }
  Shooter shooter(driver, dir, *canvas);
  ShootScenes(shooter);
  ShootBoardMoments(shooter, driver);
  ShootMissions(shooter);
  ShootPopups(shooter);
  ShootNotices(shooter);
  ShootPlayerPanel(shooter);
  ShootLevelUps(shooter);
  ShootShop(shooter);
  ShootSharePanel(shooter);
  ShootRewards(shooter);
  ShootBoostersAndWeapon(shooter);
  ShootProfileSettingsAndInfo(shooter);
  if (!WriteMotionStrips(driver, *canvas, dir)) shooter.Fail("the motion strips were not all written");
  std::printf("wrote %d screenshots to %s\n", shooter.written(), dir.c_str());
  return shooter.failed() == 0 ? 0 : 1;
}

}  // namespace pelloran
