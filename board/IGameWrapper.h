#pragma once

namespace pelloran {

// What the weapon icon needs of the board it fires on.
class IGameWrapper {
 public:
  virtual ~IGameWrapper() = default;
  virtual void TriggerWeapon(int weaponId) = 0;
};

}  // namespace pelloran
