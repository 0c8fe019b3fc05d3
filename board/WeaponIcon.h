#pragma once
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace pelloran {

// The weapon icon of the main menu canvas; it fires the selected weapon on the board.
class WeaponIcon {
 public:
  struct Statics {
    // The board controller of the loaded game, an IGameWrapper; empty when its scene is gone.
    Ref<Component> gameWrapper;
    void Visit(FieldVisitor& v) { v.Field("gameWrapper", gameWrapper); }
  };
  static inline Statics statics;
};

}  // namespace pelloran
