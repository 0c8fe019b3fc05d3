// The mummy track of the boards that enable it.
#include "board/GameWrapper.h"

namespace pelloran {

// A step of the mummy towards its attack arrives with the mummy track.
void GameWrapper::IncreaseMummyProgress() {}

void GameWrapper::ShowMummyProgress() {
  if (statics.mummyProgressSliderStatic)
    statics.mummyProgressSliderStatic->SetValue(static_cast<float>(statics.mummyProgressCount));
}

// Resolving the mummy's walk, attack and reset arrives with the mummy track.
void GameWrapper::MummyStep() {}

}  // namespace pelloran
