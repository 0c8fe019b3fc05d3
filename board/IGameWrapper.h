#pragma once

namespace pelloran {

// What the weapon icon needs of the board it fires on.
class IGameWrapper {
 public:
  virtual ~IGameWrapper() = default;
  // Fires the weapon on the board; false when it found no closed box to aim at,
  // so that the charge is kept.
  virtual bool TriggerWeapon(int weaponId) = 0;
};

}  // namespace pelloran
