#include "board/WeaponIcon.h"

#include "platform/core/ClassState.h"

namespace pelloran {

PELLORAN_CLASS_STATE(WeaponIcon)

}  // namespace pelloran
