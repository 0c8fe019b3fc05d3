/*
 * Hands each tap straight to the class-wide board controller, keeping no state.
 */
#include "board/ButtonPlay.h"

#include "board/GameWrapper.h"

namespace pelloran {

void ButtonPlay::OnTap() { GameWrapper::TriggerRandomBox(true); }

PELLORAN_REGISTER_COMPONENT(ButtonPlay)

}  // namespace pelloran
