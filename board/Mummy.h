#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The mummy of the boards with the mummy track. The scenes carry it already;
// its animations arrive with the mummy track.
class Mummy : public Component {
  PELLORAN_COMPONENT(Mummy)
};

}  // namespace pelloran
