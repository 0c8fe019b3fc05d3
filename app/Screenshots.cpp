#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "account/LevelUpWrapper.h"
#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "account/UserInfo.h"
#include "app/Presentation.h"
#include "menus/AvatarWrapper.h"
#include "menus/InfoPopup.h"
#include "menus/UserNameWrapper.h"
#include "missions/MissionItem.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/sdl/HeadlessCanvas.h"
#include "platform/store/PrefsStore.h"
#include "settings/GTC.h"
#include "settings/PopupSettings.h"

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
void CloseAllPopups() {
  if (GameObject* popups = Engine::Get().FindByPath("CanvasPopups"))
    for (const auto& popup : popups->children()) popup->SetActive(false);
}

class Shooter {
 public:
  Shooter(Driver& driver, fs::path dir, sdl::HeadlessCanvas& canvas)
      : driver_(driver), dir_(std::move(dir)), canvas_(canvas) {}

  void Settle() { driver_.Advance(kSettleSeconds); }
  void Shoot(const std::string& name) {
    driver_.Advance(kFrameSeconds);
    canvas_.Draw();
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

// The popup convention: a popup opens when its object under "CanvasPopups" is activated.
void ShootPopups(Shooter& shooter) {
  std::string error;
  if (!Engine::Get().LoadSceneNow("MainScene", &error)) return shooter.Fail("scene MainScene: " + error);
  GameObject* popups = Engine::Get().FindByPath("CanvasPopups");
  if (!popups) return;
  for (size_t i = 0; i < popups->childCount(); ++i) {
    CloseAllPopups();
    GameObject* popup = popups->GetChild(i);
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

// The profile of a player at level 12 with the chooser and the name editor over it,
// the settings and the terms, and the information page of every scene.
void ShootProfileSettingsAndInfo(Shooter& shooter) {
  if (!Engine::Get().FindObjectOfType<UserInfo>()) return;
  Prefs::SetInt(StorageKeys::kPlayerLevel, 12);
  Prefs::SetInt(StorageKeys::kPlayerXpCount, 250);
  Prefs::SetInt(StorageKeys::kPlayerSpinCount, 1234);
  Prefs::SetInt(StorageKeys::kPlayerWeaponSelectedId, 1);
  Prefs::SetInt(StorageKeys::kAvatarId, 4);
  std::string error;
  if (!Engine::Get().LoadSceneNow("MainScene", &error)) return shooter.Fail("scene MainScene: " + error);
  shooter.Settle();
  const std::pair<const char*, void (*)()> shots[] = {
      {"Profile", UserInfo::ShowPopup},        {"Profile-Avatars", AvatarWrapper::OpenPopup},
      {"Profile-Name", UserNameWrapper::OpenPopup}, {"Settings", PopupSettings::OpenPopup},
      {"Terms", GTC::OpenPopup},              {"Info-MainScene", InfoPopup::OpenPopup}};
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
  ShootMissions(shooter);
  ShootPopups(shooter);
  ShootPlayerPanel(shooter);
  ShootLevelUps(shooter);
  ShootProfileSettingsAndInfo(shooter);
  std::printf("wrote %d screenshots to %s\n", shooter.written(), dir.c_str());
  return shooter.failed() == 0 ? 0 : 1;
}

}  // namespace pelloran
