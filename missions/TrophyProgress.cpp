/*
 * Walks the children of the trophy panel, skipping those without a card component, and gives up at
 * the first card whose stored flag is not 1.
 */
#include "missions/TrophyProgress.h"

#include "account/StorageKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "rewards/TrophyCardItem.h"

namespace pelloran {

bool AllTrophiesWon() {
  const GameObject* cards = Engine::Get().FindByPath("CanvasPopups/Trophies/ScrollPanel/ContentTrophies");
  if (!cards) return false;
  int cardCount = 0;
  for (const auto& child : cards->children()) {
    const auto* card = child->GetComponent<TrophyCardItem>();
    if (!card) continue;
    ++cardCount;
    if (Prefs::GetInt(StorageKeys::TrophyUnlocked(card->trophyId)) != 1) return false;
  }
  // Without the count, a panel holding no cards would pass the loop as a full collection.
  return cardCount > 0;
}

}  // namespace pelloran
