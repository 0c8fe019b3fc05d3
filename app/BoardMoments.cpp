#include "app/BoardMoments.h"

#include <string>

#include "board/Pirate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/random/Random.h"

namespace pelloran {
namespace {

// Draws on the boards of Pirate Treasure (bombs) and Pharaoh Relics (mummy): a
// prize of level 1 on both, of level 3 on each, a bomb and an empty box.
constexpr double kLevel1 = 0.05, kLevel3 = 0.28, kRelicsLevel3 = 0.23, kBomb = 0.335, kNothing = 0.9;

void TapBox(int id, double draw) {
  Random::Queue({draw});
  if (GameObject* box = Engine::Get().FindByPath("Game/Board/Box" + std::to_string(id))) Engine::Get().Tap(*box);
}

// A bomb goes off among prizes, without a win; its neighbours are exploding open and the hero strikes.
void Blast(Driver& driver) {
  TapBox(2, kLevel1);
  TapBox(11, kLevel3);
  TapBox(7, kBomb);
  driver.Advance(0.8);
  Random::Queue({kNothing, kLevel1, kNothing, kNothing, kNothing, kNothing});
  if (GameObject* bomb = Engine::Get().FindByPath("Game/Board/Box7")) Engine::Get().Tap(*bomb);
  driver.Advance(0.35);  // past the neighbours' wobble and lid, into their puff
}

// The tenth opening without a win: the mummy attacks, and the prize on box 0 is about to go.
void MummyAttack(Driver& driver) {
  TapBox(0, kLevel1);
  TapBox(6, kRelicsLevel3);
  for (int id : {1, 2, 3, 4, 5, 7, 8}) TapBox(id, kNothing);
  driver.Advance(0.8);
  TapBox(11, kNothing);
  driver.Advance(0.15);
}

// The second power-up: the hero has leapt to the right of the board, mirrored.
void Leap(Driver& driver) {
  Pirate::AnimatePowerUp2();
  driver.Advance(0.5);
}

// The first power-up: the hero crouch-walks along the columns it opens.
void Walk(Driver& driver) {
  Pirate::AnimatePowerUp();
  driver.Advance(0.3);
}

}  // namespace

const std::vector<BoardMoment>& BoardMoments() {
  static const std::vector<BoardMoment> moments = {
      {"Game2Scene", "Game2Scene-Blast", Blast},
      {"Game4Scene", "Game4Scene-MummyAttack", MummyAttack},
      {"Game4Scene", "Game4Scene-Leap", Leap},
      {"Game5Scene", "Game5Scene-Walk", Walk},
  };
  return moments;
}

}  // namespace pelloran
