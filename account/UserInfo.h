#pragma once

namespace pelloran {

// The player panel on the main menu: avatar, name and gauges.
class UserInfo {
 public:
  static void UpdateUserInfoSpinCount(int spinCount);
  static void UpdateUserXpCount(int xp, int level);
  // First run: avatar 1.
  static void ResetAvatarId();
  // First run: "Player " and a number from 10001 to 19998.
  static void GenerateName();
};

}  // namespace pelloran
