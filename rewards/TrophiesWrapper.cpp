/*
 * Keeps the trophy collection and draws prizes from it. Cards are reached in two ways:
 * TrophyStateDictionary holds those that registered on starting and serves the redraw in ReInit,
 * while Cards walks the popup's children and serves the reset and the draw, which also have to
 * work before a card has started. Whether a trophy is won lives in the preferences under
 * StorageKey, not in either list.
 */
#include "rewards/TrophiesWrapper.h"

#include <algorithm>
#include <set>

#include "menus/Popups.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"

namespace pelloran {

void TrophiesWrapper::Statics::Visit(FieldVisitor& v) {
  v.Field("TrophyStateDictionary", TrophyStateDictionary);
  v.Field("trophiesDataStoragePrefix", trophiesDataStoragePrefix);
}

void TrophiesWrapper::OpenPopup() {
  if (Popups::Open(kPopupName)) ReInit();
}

void TrophiesWrapper::ClosePopup() { Popups::Close(kPopupName); }

void TrophiesWrapper::CloseClick() { ClosePopup(); }

void TrophiesWrapper::ReInit() {
  for (auto& [id, card] : statics.TrophyStateDictionary)
    if (card) card->InitItem();
}

void TrophiesWrapper::SetInitialState() {
  for (TrophyCardItem* card : Cards()) card->SetInitialLockedValue();
}

int TrophiesWrapper::GenerateTrophyReward() {
  std::vector<TrophyCardItem*> available;
  for (TrophyCardItem* card : Cards())
    if (card->InReach() && !card->TrophyIsUnlocked()) available.push_back(card);
  if (available.empty()) return -1;
  // The random value times the count, cut to a whole number, is the index: with 4 trophies 0.6
  // gives 2.4 and so index 2, while 1.0 gives 4 and is capped at 3.
  const int count = static_cast<int>(available.size());
  // A draw of exactly 1 would land one past the end: it takes the last trophy.
  const int position = std::min(static_cast<int>(static_cast<double>(Random::Value()) * count), count - 1);
  TrophyCardItem* won = available[static_cast<size_t>(position)];
  // Stored at once, so the next draw leaves this trophy out.
  won->UnlockTrophy();
  return won->trophyId;
}

bool TrophiesWrapper::Register(TrophyCardItem& card) {
  // A new id gets an empty slot here, which the card then takes; the same card registering again
  // also passes, and only a different card already in the slot is refused.
  Ref<TrophyCardItem>& slot = statics.TrophyStateDictionary[card.trophyId];
  if (slot && slot.get() != &card) {
    Log::Warning("trophy card " + card.gameObject().Path() + " repeats the id " + std::to_string(card.trophyId) +
                 " of " + slot->gameObject().Path() + "; it is left out of the collection");
    return false;
  }
  slot = &card;
  return true;
}

std::vector<TrophyCardItem*> TrophiesWrapper::Cards() {
  std::vector<TrophyCardItem*> cards;
  GameObject* popup = Popups::Find(kPopupName);
  GameObject* content = popup ? popup->Find(kCardsPath) : nullptr;
  if (!content) {
    if (popup) Log::Warning(std::string("no ") + kCardsPath + " in the trophy popup");
    return cards;
  }
  // Holds the ids already taken, so the first child with an id wins: for ids 1, 2, 2 the third
  // card is logged and left out.
  std::set<int> ids;
  for (const auto& child : content->children()) {
    auto* card = child->GetComponent<TrophyCardItem>();
    if (!card) {
      Log::Warning(child->Path() + " is not a trophy card; it is left out of the collection");
    } else if (!ids.insert(card->trophyId).second) {
      Log::Warning("trophy card " + child->Path() + " repeats the id " + std::to_string(card->trophyId) +
                   "; it is left out of the collection");
    } else {
      cards.push_back(card);
    }
  }
  return cards;
}

std::string TrophiesWrapper::StorageKey(int trophyId) {
  return statics.trophiesDataStoragePrefix + std::to_string(trophyId);
}

std::string TrophiesWrapper::SpritePath(int trophyId) { return kSpritePrefix + std::to_string(trophyId); }

PELLORAN_REGISTER_COMPONENT(TrophiesWrapper)
PELLORAN_CLASS_STATE(TrophiesWrapper)
PELLORAN_TAP_HANDLER(TrophiesWrapper, CloseClick)

}  // namespace pelloran
