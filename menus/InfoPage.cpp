/*
 * Fills an information page from GameWrapper's static configuration and lays out what is visible.
 * ShowBoardRules switches the sections and fills the pay sets and slots when the page's game is
 * the running one. LayOutPage must follow it, because stacking skips inactive sections. Parts
 * absent from a page are passed over, so pages may differ in content.
 */
#include "menus/InfoPage.h"

#include <array>
#include <string>
#include <utility>

#include "account/StatusGold.h"
#include "board/GameWrapper.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran {
namespace {

constexpr float kSectionGap = 24;
constexpr int kMaxSlots = 5;

// The win is a pointer to a member, so this table stays constant while the amount is read from the
// board at each call.
struct PaySet {
  const char* row;
  std::array<int, 3> symbols;  // prize levels 1 to 4, 0 for no picture
  int GameWrapper::Statics::*win;
};

// The five sets of the prize evaluation: three of the first two symbols, two of the others, or one of each.
constexpr std::array<PaySet, 5> kSets{{
    {"Set1", {1, 1, 1}, &GameWrapper::Statics::winAmount1Static},
    {"Set2", {2, 2, 2}, &GameWrapper::Statics::winAmount2Static},
    {"Set3", {3, 3, 0}, &GameWrapper::Statics::winAmount3Static},
    {"Set4", {4, 4, 0}, &GameWrapper::Statics::winAmount4Static},
    {"Set5", {3, 4, 0}, &GameWrapper::Statics::winAmount5Static},
}};

const SpriteRef& SymbolSprite(const GameWrapper::Statics& board, int level) {
  const std::array<const SpriteRef*, 4> sprites{&board.boxItem1Static, &board.boxItem2Static, &board.boxItem3Static,
                                                &board.boxItem4Static};
  // The level must be 1 to 4; the caller filters out 0, which would index outside the array.
  return *sprites[static_cast<size_t>(level - 1)];
}

void ShowSet(GameObject& row, const PaySet& set, const GameWrapper::Statics& board) {
  const char* icons[] = {"Icons/A", "Icons/B", "Icons/C"};
  for (size_t i = 0; i < set.symbols.size(); ++i) {
    GameObject* icon = row.Find(icons[i]);
    if (!icon) continue;
    // Switched both ways on every call: Set3 hides its third icon, and Set1 shows all three.
    icon->SetActive(set.symbols[i] != 0);
    if (auto* image = icon->GetComponent<Image>(); image && set.symbols[i] != 0)
      image->sprite = SymbolSprite(board, set.symbols[i]);
  }
  if (GameObject* amount = row.FindChild("Amount"))
    if (auto* label = amount->GetComponent<Text>()) label->text = FormatNumber(LevelScaled(board.*set.win));
}

void ShowSlots(GameObject& special, int count) {
  // Slots beyond the count are hidden as well as the others shown, so a count of 3 leaves Slot4
  // and Slot5 off.
  for (int i = 1; i <= kMaxSlots; ++i)
    if (GameObject* slot = special.Find("Slots/Slot" + std::to_string(i))) slot->SetActive(i <= count);
}

void ShowSection(GameObject& page, const char* name, bool shown) {
  if (GameObject* section = page.FindChild(name)) section->SetActive(shown);
}

// The page's active children one under the other, from the first one's place down.
void StackSections(GameObject& page) {
  // A value of -1 means no active child has been met yet, so the first one's own y must be 0 or
  // more.
  float y = -1;
  for (const auto& child : page.children()) {
    if (!child->activeSelf()) continue;
    if (y < 0) y = child->rect.anchoredPosition.y;
    child->rect.anchoredPosition.y = y;
    // A first section at 10 with height 100 puts the next at 134; if that is 50 high, the page
    // ends at 208, trailing gap included.
    y += child->rect.sizeDelta.y + kSectionGap;
  }
  page.rect.sizeDelta.y = y < 0 ? 0 : y;
}

}  // namespace

void ShowBoardRules(GameObject& page, int gameId) {
  const auto& board = GameWrapper::statics;
  // For any other game's page this is false, which hides all seven sections below.
  const bool running = board.GameIdStatic == gameId;
  const std::pair<const char*, bool> features[] = {
      {"Pays", running},
      {"Special", running},
      {"Bombs", running && board.EnableBombStatic},
      {"Mummy", running && board.EnableSideCharacterStatic},
      {"PowerUpBar", running && board.EnablePowerUpBarStatic},
      {"PowerUpBar2", running && board.EnablePowerUpBarStatic2},
      {"ProgressArea", running && board.EnableProgressAreaStatic},
  };
  // Each section is set on every call, so one shown for an earlier configuration does not linger.
  for (const auto& [name, shown] : features) ShowSection(page, name, shown);
  if (running) {
    if (GameObject* pays = page.FindChild("Pays")) ShowPaySets(*pays);
    if (GameObject* special = page.FindChild("Special")) ShowSlots(*special, board.specialItemCountStatic);
  }
}

void ShowPaySets(GameObject& pays) {
  for (const PaySet& set : kSets)
    if (GameObject* row = pays.FindChild(set.row)) ShowSet(*row, set, GameWrapper::statics);
}

void LayOutPage(GameObject& page) {
  StackSections(page);
  // Needs the height that StackSections has just written.
  if (GameObject* content = page.parent()) content->rect.sizeDelta.y = page.rect.sizeDelta.y;
}

}  // namespace pelloran
