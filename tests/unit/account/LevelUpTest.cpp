/*
 * Checks the level-up popup from the table of unlocks to the ways out of it. BuildUnlockTable
 * gathers one item per level from the fixed games and from the weapon, avatar and trophy lists;
 * UpdateUserLevel fills the popup for the current level, and a tap on the item or the seal closes
 * it and may open a follow-up popup. LevelUpWrapper and StatusGold keep state in statics, which
 * the tests set and read directly. The last test goes the whole way from a gain of coins to the
 * open popup.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "account/LevelUpWrapper.h"
#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "menus/AvatarItem.h"
#include "menus/Popups.h"
#include "menus/WeaponItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "rewards/TrophyCardItem.h"
#include "settings/VolumeButton.h"
#include "support/EngineFixture.h"

namespace pelloran {

// Lets a failed comparison print an item as its type and id. It stands in pelloran, the namespace
// around LevelUpWrapper, because gtest finds PrintTo by argument-dependent lookup.
void PrintTo(const LevelUpWrapper::LevelItem& item, std::ostream* os) {
  *os << EnumName(item.itemType) << " " << item.itemId;
}

namespace testing {
namespace {

using ItemType = LevelUpWrapper::ItemType;
using LevelItem = LevelUpWrapper::LevelItem;
using UnlockTable = LevelUpWrapper::UnlockTable;

// The containers of the three lists are spelled differently, Contents, Content and
// ContentTrophies, and a list under another name would not be read.
constexpr const char* kWeapons = "UserInfoPopup/ScrollPanel/Contents";
constexpr const char* kAvatars = "Avatars/ScrollPanel/Content";
constexpr const char* kTrophies = "Trophies/ScrollPanel/ContentTrophies";

// A popup canvas of its own: the level-up popup of the game and the three
// follow-up popups, whose lists each test fills as it needs.
class LevelUpTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StatusGold::LoadUserData();
    canvas_ = Engine::Get().CreateObject("CanvasPopups");
    Engine::Get().Instantiate("PopupLevelUp", canvas_);
    // Bare objects are enough, since the tests only fill their lists and look at whether they are
    // open. They start closed, so an open one was opened by the popup under test.
    for (const char* name : {"UserInfoPopup", "Avatars", "Trophies"})
      Engine::Get().CreateObject(name, canvas_)->SetActive(false);
    Advance(kFrame);
  }

  static constexpr double kFrame = 1.0 / 60.0;

  GameObject* ObjectAt(const std::string& path) {
    GameObject* object = canvas_->Find(path);
    if (!object) ADD_FAILURE() << "no object at " << path;
    return object;
  }
  // The list at that path, made when it is not there yet.
  GameObject* List(const std::string& path) {
    GameObject* at = canvas_;
    std::istringstream parts(path);
    // Walks the path from the canvas and makes just the missing parts, so a second item joins the
    // list the first one made.
    for (std::string name; std::getline(parts, name, '/');) {
      GameObject* next = at->FindChild(name);
      at = next ? next : Engine::Get().CreateObject(name, at);
    }
    return at;
  }
  void AddWeapon(int id, int level) {
    auto* item = Engine::Get().CreateObject("Weapon", List(kWeapons))->AddComponent<WeaponItem>();
    item->weaponId = id;
    item->levelRequired = level;
  }
  void AddAvatar(int id, int level) {
    auto* item = Engine::Get().CreateObject("Avatar", List(kAvatars))->AddComponent<AvatarItem>();
    item->Id = id;
    item->unlockLevel = level;
  }
  void AddTrophy(int id, int level) {
    auto* item = Engine::Get().CreateObject("Trophy", List(kTrophies))->AddComponent<TrophyCardItem>();
    item->trophyId = id;
    item->unlockLevel = level;
  }
  // The popup opened as the counter opens it after a level-up to this level.
  void OpenAtLevel(int level, int bonus = 3300) {
    StatusGold::statics.playerLevel = level;
    // ShowPopup has to come first: until the popup has been opened once, the static label is unset
    // and UpdateUserLevel fills nothing.
    LevelUpWrapper::ShowPopup();
    LevelUpWrapper::UpdateUserLevel(bonus);
  }

  bool Shown(const std::string& path) { return ObjectAt(path)->activeInHierarchy(); }
  std::string TextAt(const std::string& path) { return ObjectAt(path)->GetComponent<Text>()->text; }
  GameObject& Icon() { return *ObjectAt("LevelUp/Panel/Item/Caption/Frame/Icon"); }
  GameObject& Frame() { return *ObjectAt("LevelUp/Panel/Item/Caption/Frame"); }
  bool AvatarMaskOn() { return Frame().GetComponent<Image>()->enabled() && Frame().GetComponent<Mask>()->enabled(); }
  float Angle() { return ObjectAt("LevelUp/Panel/Rays")->rect.localEulerAngles.z; }
  LevelUpWrapper& Wrapper() { return *ObjectAt("LevelUp")->GetComponent<LevelUpWrapper>(); }

  GameObject* canvas_ = nullptr;
};

TEST_F(LevelUpTest, WithNoListsOnlyTheThreeGamesAreInTheTable) {
  EXPECT_EQ(LevelUpWrapper::BuildUnlockTable(),
            (UnlockTable{{10, {7, ItemType::Game}}, {20, {4, ItemType::Game}}, {30, {6, ItemType::Game}}}));
}

TEST_F(LevelUpTest, TheFirstEntryOfALevelWinsAndTheGamesComeFirst) {
  AddWeapon(2, 8);
  AddWeapon(3, 8);
  AddWeapon(4, 10);
  AddAvatar(5, 8);
  AddAvatar(6, 13);
  AddAvatar(7, 20);
  AddTrophy(9, 13);
  AddTrophy(11, 22);
  AddTrophy(12, 30);
  Engine::Get().CreateObject("Header", List(kTrophies));
  // After the games, weapons come before avatars and avatars before trophies. Level 8 goes to
  // weapon 2, ahead of weapon 3 and avatar 5, level 13 to avatar 6, ahead of trophy 9, and games
  // 7, 4 and 6 keep levels 10, 20 and 30. Header has no trophy component and is passed over.
  EXPECT_EQ(LevelUpWrapper::BuildUnlockTable(), (UnlockTable{{8, {2, ItemType::Weapon}},
                                                             {10, {7, ItemType::Game}},
                                                             {13, {6, ItemType::Avatar}},
                                                             {20, {4, ItemType::Game}},
                                                             {22, {11, ItemType::Collectable}},
                                                             {30, {6, ItemType::Game}}}));
}

TEST_F(LevelUpTest, AListWithoutItsContainerAddsNothing) {
  // Avatars now has a ScrollPanel without Content, and UserInfoPopup has nothing inside at all.
  // Both are skipped and the trophies are still read, which gives three games and one trophy.
  Engine::Get().CreateObject("ScrollPanel", ObjectAt("Avatars"));
  AddTrophy(3, 4);
  const UnlockTable table = LevelUpWrapper::BuildUnlockTable();
  EXPECT_EQ(table.size(), 4u);
  EXPECT_EQ(table.at(4), (LevelItem{3, ItemType::Collectable}));
}

struct ShownItem {
  int level;
  const char* caption;
  const char* icon;
  Vec2 iconSize;
  bool avatarMask;
  ItemType itemType;
};

void PrintTo(const ShownItem& s, std::ostream* os) { *os << "level " << s.level << " " << s.caption; }

TEST_F(LevelUpTest, TheItemOfTheLevelShowsWithItsCaptionIconAndSize) {
  AddWeapon(3, 16);
  AddAvatar(5, 13);
  AddTrophy(6, 12);
  // Loses level 10 to game 7, so the first row still expects a game.
  AddTrophy(8, 10);
  const ShownItem table[] = {
      {10, "Game", "Sprites/MainMenu/GameImages/GameIconGame7", {136, 136}, false, ItemType::Game},
      {20, "Game", "Sprites/MainMenu/GameImages/GameIconGame4", {136, 136}, false, ItemType::Game},
      {30, "Game", "Sprites/MainMenu/GameImages/GameIconGame6", {136, 136}, false, ItemType::Game},
      {16, "Weapon", "Sprites/MainMenu/UserInfo/Weapons/w3", {136, 136}, false, ItemType::Weapon},
      {13, "Avatar", "Sprites/Avatars/avatar5", {136, 136}, true, ItemType::Avatar},
      {12, "Trophy", "Sprites/Trophies/lc6", {101, 136}, false, ItemType::Collectable},
      // An avatar, then a weapon: the mask and the size are set back every time.
      {13, "Avatar", "Sprites/Avatars/avatar5", {136, 136}, true, ItemType::Avatar},
      {16, "Weapon", "Sprites/MainMenu/UserInfo/Weapons/w3", {136, 136}, false, ItemType::Weapon},
      {12, "Trophy", "Sprites/Trophies/lc6", {101, 136}, false, ItemType::Collectable},
      {20, "Game", "Sprites/MainMenu/GameImages/GameIconGame4", {136, 136}, false, ItemType::Game},
  };
  // One popup serves all rows, so what a row leaves behind, such as the trophy icon's width of
  // 101, has to be undone by the next one.
  for (const ShownItem& expected : table) {
    SCOPED_TRACE(::testing::PrintToString(expected));
    OpenAtLevel(expected.level);
    EXPECT_TRUE(Shown("LevelUp/Panel/UnlockedLabel"));
    EXPECT_TRUE(Shown("LevelUp/Panel/Item"));
    EXPECT_EQ(TextAt("LevelUp/Panel/Item/Caption"), expected.caption);
    EXPECT_EQ(Icon().GetComponent<Image>()->sprite.path, expected.icon);
    EXPECT_EQ(Icon().rect.sizeDelta, expected.iconSize);
    EXPECT_EQ(AvatarMaskOn(), expected.avatarMask);
    EXPECT_EQ(LevelUpWrapper::statics.itemType, expected.itemType);
  }
}

TEST_F(LevelUpTest, ALevelThatUnlocksNothingShowsOnlyTheLevelAndTheBonus) {
  AddAvatar(2, 2);
  // Unlocks an avatar first, so the label, the item and the mask are on and the second opening has
  // to turn them off.
  OpenAtLevel(2);
  OpenAtLevel(23, 6450);
  EXPECT_EQ(TextAt("LevelUp/Panel/Seal/Level"), "23");
  EXPECT_EQ(TextAt("LevelUp/Panel/Bonus/Amount"), "6,450");
  EXPECT_FALSE(Shown("LevelUp/Panel/UnlockedLabel"));
  EXPECT_FALSE(Shown("LevelUp/Panel/Item"));
  EXPECT_FALSE(AvatarMaskOn());
  EXPECT_EQ(LevelUpWrapper::statics.itemType, ItemType::Collectable);
}

TEST_F(LevelUpTest, OpeningPlaysTheFanfareAtTheEffectsVolumeUnlessSoundIsOff) {
  Prefs::SetFloat(StorageKeys::kSettingsVolumeEffects, 0.3f);
  const AudioSource* sound = ObjectAt("LevelUp")->GetComponent<AudioSource>();
  OpenAtLevel(2);
  EXPECT_EQ(sound->clip, "level_up");
  EXPECT_EQ(sound->playCount(), 1);
  EXPECT_FLOAT_EQ(sound->volume(), 0.3f);
  // The stored switch alone is not enough: musicIsOn holds the earlier answer until it is reset.
  Prefs::SetInt(StorageKeys::kVolumeOnOff, 0);
  VolumeButton::statics.musicIsOn.reset();  // as the sound switch refreshes it
  OpenAtLevel(3);
  EXPECT_EQ(sound->playCount(), 1);
}

TEST_F(LevelUpTest, FillingBeforeThePopupWasEverOpenedDoesNothing) {
  // Makes sure the test really starts before the first opening, when the static label is still
  // unset.
  ASSERT_FALSE(LevelUpWrapper::statics.levelTextStatic);
  EXPECT_NO_THROW(LevelUpWrapper::UpdateUserLevel(3300));
  EXPECT_FALSE(ObjectAt("LevelUp")->activeSelf());
}

TEST_F(LevelUpTest, TheRaysTurnClockwiseAtTenDegreesASecondOnlyWhileOpen) {
  OpenAtLevel(23);
  Advance(1.0);
  EXPECT_NEAR(Angle(), -10, 0.01);
  // The sign of the angle alone does not say which way the player sees the rays turn, so a point
  // on their top edge is followed to the canvas, where it must lie right of the centre.
  const Placement rays = PlacementOf(*ObjectAt("LevelUp/Panel/Rays"));
  const Vec2 top = rays.toCanvas.Apply({rays.size.x / 2, 0});
  const Vec2 middle = rays.toCanvas.Apply({rays.size.x / 2, rays.size.y / 2});
  EXPECT_GT(top.x, middle.x) << "on screen the top of the rays has moved to the right: clockwise";
  Wrapper().CloseClick();
  EXPECT_FALSE(LevelUpWrapper::statics.rotateFlag);
  // Closed for a whole second: had the rays kept turning, the angle below would be near -25.
  Advance(1.0);
  OpenAtLevel(24);
  Advance(0.5);
  EXPECT_NEAR(Angle(), -15, 0.01) << "the turn goes on from where it stopped";
}

TEST_F(LevelUpTest, TheLevelSealLeavesForTheProfileAndKeepsTheRaysTurning) {
  OpenAtLevel(23);
  Advance(0.5);
  std::string error;
  ASSERT_TRUE(Engine::Get().Tap(*ObjectAt("LevelUp/Panel/Seal"), &error)) << error;
  EXPECT_FALSE(ObjectAt("LevelUp")->activeSelf());
  EXPECT_TRUE(ObjectAt("UserInfoPopup")->activeSelf());
  EXPECT_TRUE(LevelUpWrapper::statics.rotateFlag);
  // Opened by name and not through ShowPopup, so the turning rests on the flag the seal left on:
  // -5 after the first half second, -10 after this one.
  Popups::Open(LevelUpWrapper::kPopupName);
  Advance(0.5);
  EXPECT_NEAR(Angle(), -10, 0.01);
}

TEST_F(LevelUpTest, TappingTheItemLeadsWhereItIsUsed) {
  AddWeapon(1, 5);
  AddAvatar(2, 2);
  AddTrophy(2, 3);
  struct Case {
    int level;
    const char* opened;  // comma-separated, in this order of popups
  };
  const Case table[] = {{5, "UserInfoPopup"}, {2, "UserInfoPopup,Avatars"}, {3, "Trophies"}, {10, ""}};
  for (const Case& c : table) {
    // The follow-up popups are closed before each case, as the one before may have left some open.
    // An avatar opens two, the profile and the avatar list, while a game only closes the level-up
    // popup.
    for (const char* name : {"UserInfoPopup", "Avatars", "Trophies"}) ObjectAt(name)->SetActive(false);
    OpenAtLevel(c.level);
    std::string error;
    ASSERT_TRUE(Engine::Get().Tap(*ObjectAt("LevelUp/Panel/Item"), &error)) << error;
    std::string opened;
    for (const char* name : {"UserInfoPopup", "Avatars", "Trophies"})
      if (ObjectAt(name)->activeSelf()) opened += std::string(opened.empty() ? "" : ",") + name;
    EXPECT_EQ(opened, c.opened) << "level " << c.level;
    EXPECT_FALSE(ObjectAt("LevelUp")->activeSelf()) << "level " << c.level;
    EXPECT_FALSE(LevelUpWrapper::statics.rotateFlag) << "level " << c.level;
  }
}

TEST_F(LevelUpTest, ALevelUpOpensThePopupTwoSecondsLaterWithTheLevelBonusAndGame) {
  Engine::Get().CreateObject("Account")->AddComponent<StatusGold>();  // runs the counter step
  StatusGold::SetPlayerLevel(9);
  // The threshold is worked out from the level, so this comes after SetPlayerLevel. One point
  // below it, any experience from the 500 coins is enough to reach level 10.
  StatusGold::CalculateXpTreshold();
  StatusGold::statics.playerXpCount = StatusGold::GetPlayerXpCountTreshold() - 1;
  StatusGold::SetCointVaueRelative(500, Now().AddSeconds(1.7));
  // Closed at 1.9 s and open at 2.1 s pins the two seconds, a little later than the 1.7 s after
  // which the coins start to count.
  Advance(1.9);
  EXPECT_FALSE(ObjectAt("LevelUp")->activeSelf());
  Advance(0.2);
  ASSERT_TRUE(ObjectAt("LevelUp")->activeSelf());
  EXPECT_EQ(TextAt("LevelUp/Panel/Seal/Level"), "10");
  EXPECT_EQ(TextAt("LevelUp/Panel/Bonus/Amount"), "4,500");
  EXPECT_EQ(TextAt("LevelUp/Panel/Item/Caption"), "Game");
  EXPECT_EQ(Icon().GetComponent<Image>()->sprite.path, "Sprites/MainMenu/GameImages/GameIconGame7");
}

}  // namespace
}  // namespace testing
}  // namespace pelloran
