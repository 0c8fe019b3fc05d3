#pragma once
#include <vector>

#include "app/Driver.h"

namespace pelloran {

// Moments of play on the boards for the screenshot set: a game scene, the name
// of its picture and how the moment is brought about, through taps and queued
// draws as a player's spins would bring it.
struct BoardMoment {
  const char* scene;
  const char* shot;
  void (*stage)(Driver& driver);
};

const std::vector<BoardMoment>& BoardMoments();

}  // namespace pelloran
