#include <string>
#include <utility>
#include <vector>

#include "account/LevelUpWrapper.h"
#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "account/UserInfo.h"
#include "app/Shooter.h"
#include "menus/AvatarWrapper.h"
#include "menus/InfoPopup.h"
#include "menus/UserNameWrapper.h"
#include "missions/MissionItem.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "rewards/LuckyBox.h"
#include "rewards/TrophiesWrapper.h"
#include "settings/GTC.h"
#include "settings/PopupSettings.h"

namespace pelloran {
namespace {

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

// A returning player of this level on the main menu: the panel draws from the stored record.
struct PanelShot {
  const char* name;
  int level, xp, spins, avatarId;
  const char* userName;
};

}  // namespace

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

}  // namespace pelloran
