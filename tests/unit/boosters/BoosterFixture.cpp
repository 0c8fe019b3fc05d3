/*
 * Builds test boards with chosen boosters attached and plays empty openings on them, paid or free.
 */
#include "unit/boosters/BoosterFixture.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/random/Random.h"

namespace pelloran::testing {

void BoosterFixture::BuildBoardWith(int boosters, const BoardConfig& config) {
  board_ = &CreateBoard(config);
  auto* wrapper = board_->GetComponent<GameWrapper>();
  // The switches are set and the prefabs attached while the board is still inactive, so everything
  // is in place when SetActive starts it. Names are assigned because Booster looks children up by
  // them.
  wrapper->EnablePowerUpBar = (boosters & kBar1) != 0;
  wrapper->EnablePowerUpBar2 = (boosters & kBar2) != 0;
  wrapper->EnableProgressArea = (boosters & kArea) != 0;
  Engine& engine = Engine::Get();
  if (boosters & kBar1) engine.Instantiate("BoardPowerUpBar", board_)->name = "PowerUpBar";
  if (boosters & kBar2) engine.Instantiate("BoardPowerUpBar2", board_)->name = "PowerUpBar2";
  if (boosters & kArea) engine.Instantiate("BoardProgressArea", board_)->name = "ProgressArea";
  board_->SetActive(true);
  Advance(0.6);
}

GameObject& BoosterFixture::Booster(const char* name) const {
  GameObject* booster = board_->FindChild(name);
  if (!booster) throw std::runtime_error(std::string("no booster ") + name);
  return *booster;
}

void BoosterFixture::PaidEmptySpin(int id) {
  TapBox(id, DrawOf::kNothing);
  Advance(0.75);
}

void BoosterFixture::FreeEmptyOpening(int id) {
  Random::Queue({DrawOf::kNothing});
  // Passing false makes the opening free; the draw has to be queued before the click that consumes
  // it.
  Box(id).ProcessBoxClick(false);
  Advance(0.75);
}

}  // namespace pelloran::testing
