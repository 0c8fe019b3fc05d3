// What each level unlocks, read afresh at every level-up from the lists of the
// profile, the avatar chooser and the trophy collection.
#include "account/LevelUpWrapper.h"
#include "menus/AvatarItem.h"
#include "menus/Popups.h"
#include "menus/WeaponItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "rewards/TrophyCardItem.h"

namespace pelloran {
namespace {

using ItemType = LevelUpWrapper::ItemType;
using LevelItem = LevelUpWrapper::LevelItem;

// The games the levels 10, 20 and 30 always announce, whatever the lists say.
constexpr std::pair<int, LevelItem> kFixedGames[] = {
    {10, {7, ItemType::Game}}, {20, {4, ItemType::Game}}, {30, {6, ItemType::Game}}};

// A list under the popup canvas; a popup or list that is not there adds nothing.
GameObject* ListAt(const char* path) {
  GameObject* canvas = Engine::Get().Find(Popups::kCanvasName);
  return canvas ? canvas->Find(path) : nullptr;
}

template <class Item, class ToEntry>
void AddList(LevelUpWrapper::UnlockTable& table, const char* path, ToEntry toEntry) {
  GameObject* list = ListAt(path);
  if (!list) return;
  for (const auto& child : list->children())
    if (const Item* item = child->GetComponent<Item>()) table.insert(toEntry(*item));
}

}  // namespace

LevelUpWrapper::UnlockTable LevelUpWrapper::BuildUnlockTable() {
  UnlockTable table(std::begin(kFixedGames), std::end(kFixedGames));
  AddList<WeaponItem>(table, "UserInfoPopup/ScrollPanel/Contents", [](const WeaponItem& item) {
    return std::pair{item.levelRequired, LevelItem{item.weaponId, ItemType::Weapon}};
  });
  AddList<AvatarItem>(table, "Avatars/ScrollPanel/Content", [](const AvatarItem& item) {
    return std::pair{item.unlockLevel, LevelItem{item.Id, ItemType::Avatar}};
  });
  AddList<TrophyCardItem>(table, "Trophies/ScrollPanel/ContentTrophies", [](const TrophyCardItem& item) {
    return std::pair{item.unlockLevel, LevelItem{item.trophyId, ItemType::Collectable}};
  });
  return table;
}

}  // namespace pelloran
