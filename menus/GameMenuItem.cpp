/*
 * Sets a game button's lock icons once at start and decides at each tap whether to enter the scene
 * or report the lock.
 */
#include "menus/GameMenuItem.h"

#include "account/StatusGold.h"
#include "menus/GameScenes.h"
#include "menus/QuickInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace pelloran {

void GameMenuItem::VisitFields(FieldVisitor& v) {
  v.Field("SceneId", SceneId);
  v.Field("unlockLevel", unlockLevel);
  v.Field("loadingLabel", loadingLabel);
  v.Field("lockIcon", lockIcon);
  v.Field("levelUnlockedIcon", levelUnlockedIcon);
}

void GameMenuItem::Start() {
  // An always-open game leaves before the icon references are used, so its scene need not set
  // them.
  if (unlockLevel <= 0) return;
  if (StatusGold::GetPlayerLevel() >= unlockLevel) {
    lockIcon->SetActive(false);
    levelUnlockedIcon->SetActive(false);
  }
  GameObject* badgeLabel = levelUnlockedIcon->GetChild(0);
  if (auto* label = badgeLabel ? badgeLabel->GetComponent<Text>() : nullptr) label->text = std::to_string(unlockLevel);
}

void GameMenuItem::OnTap() {
  // A negative unlock level skips the level check entirely.
  if (unlockLevel >= 0 && StatusGold::GetPlayerLevel() < unlockLevel) {
    QuickInfo::ShowGameLocked(unlockLevel);
    return;
  }
  // Shown before the scene change is requested, so it is visible while the load is pending.
  loadingLabel->SetActive(true);
  GameScenes::Enter(SceneId);
}

PELLORAN_REGISTER_COMPONENT(GameMenuItem)

}  // namespace pelloran
