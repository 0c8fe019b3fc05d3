#pragma once
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The jingle of a win, chosen by its size in spins: a win worth fewer than
// `mediumFromSpins` spins plays "win_small", fewer than `bigFromSpins` "win_medium",
// any bigger one "win_big". Its object holds the three AudioSources.
class WinJingle : public Component {
  PELLORAN_COMPONENT(WinJingle)
 public:
  float mediumFromSpins = 5;
  float bigFromSpins = 12;

  // The clip for a win of `win` coins when a spin costs `spinCost` coins (either sign).
  std::string ClipFor(int win, int spinCost) const;
  // Plays the jingle of that win on the board's jingle, if the board has one.
  static void Play(int win, int spinCost);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  std::string CheckLoaded(const std::vector<std::string>& named) const override;
};

}  // namespace pelloran
