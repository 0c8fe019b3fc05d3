#include <string>
#include <utility>
#include <vector>

#include "account/StatusGold.h"
#include "app/Shooter.h"
#include "menus/InviteFriends.h"
#include "menus/QuickInfo.h"
#include "menus/StoreListing.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/sdl/PurchaseDialog.h"
#include "platform/sdl/SharePanel.h"
#include "platform/services/purchase/PurchaseService.h"
#include "platform/services/purchase/SandboxStore.h"
#include "shop/NoCoinsWrapper.h"
#include "shop/PurchaseScussessfulWrapper.h"
#include "shop/ShopPopupWrapper.h"

namespace pelloran {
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

}  // namespace pelloran
