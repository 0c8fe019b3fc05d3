// The weapons that the weapon icon fires on the board: each opens some boxes for
// free, partly at random, and the hero strikes.
#include <cmath>
#include <optional>
#include <vector>

#include "board/BlastArea.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "board/Pirate.h"
#include "board/WeaponIcon.h"
#include "platform/core/Calls.h"
#include "platform/random/Random.h"
#include "platform/random/RoundHalfEven.h"

namespace pelloran {

namespace {
constexpr int kRows = GameWrapper::kBoxCount / GameWrapper::kColumns;
constexpr int kBottomRowStart = (kRows - 1) * GameWrapper::kColumns;

int Rounded(double x) { return static_cast<int>(RoundHalfEven(x)); }

// The found box and the boxes of its column towards row 0, as far as `reach` rows.
std::vector<int> ColumnUpwards(int key, int reach) {
  std::vector<int> ids{key};
  for (int step = 1; step <= reach && key - step * GameWrapper::kColumns >= 0; ++step)
    ids.push_back(key - step * GameWrapper::kColumns);
  return ids;
}

// The boxes a weapon opens, in order; none when a weapon that aims finds no closed box. A weapon
// the board does not know opens nothing.
std::optional<std::vector<int>> Targets(int weaponId, double v) {
  const auto aimed = [](int key, auto pattern) -> std::optional<std::vector<int>> {
    if (key < 0) return std::nullopt;
    return pattern(key);
  };
  switch (weaponId) {
    case 0:
      return aimed(GameWrapper::FindRandBoxBox(static_cast<int>(std::floor(v * GameWrapper::kBoxCount))),
                   [](int key) { return std::vector<int>{key}; });
    case 1:
      return aimed(GameWrapper::FindRandBoxBox(Rounded(v * GameWrapper::kColumns) + kBottomRowStart), [](int key) {
        const int partner = key > GameWrapper::kColumns ? key - GameWrapper::kColumns : key + GameWrapper::kColumns;
        return std::vector<int>{key, partner};
      });
    case 2:
      return aimed(GameWrapper::FindRandBoxBox(Rounded(v * GameWrapper::kColumns) + kBottomRowStart),
                   [](int key) { return ColumnUpwards(key, kRows - 1); });
    case 3: {
      const int first = Rounded(v * (kRows - 1)) * GameWrapper::kColumns;
      std::vector<int> row;
      for (int id = first; id < first + GameWrapper::kColumns; ++id) row.push_back(id);
      return row;
    }
    case 4:
      return aimed(GameWrapper::FindRandBoxBox(Rounded(v * (GameWrapper::kBoxCount - 1))), BlastArea);
    default:
      return std::vector<int>{};
  }
}
}  // namespace

bool GameWrapper::TriggerWeapon(int weaponId) { return FireWeapon(weaponId); }

bool GameWrapper::FireWeapon(int weaponId) {
  const std::optional<std::vector<int>> targets = Targets(weaponId, static_cast<double>(Random::Value()));
  for (int id : targets.value_or(std::vector<int>{}))
    if (GameBoxBase* box = Box(id)) box->ProcessBoxClick(false);
  Pirate::AnimateWeapon();
  return targets.has_value();
}

bool GameWrapper::UseChargedWeapon() {
  if (!WeaponIcon::statics.isActive) return false;
  WeaponIcon::Tap();
  return !WeaponIcon::statics.isActive;
}

PELLORAN_CALLABLE(GameWrapper, FireWeapon)
PELLORAN_CALLABLE(GameWrapper, UseChargedWeapon)

}  // namespace pelloran
