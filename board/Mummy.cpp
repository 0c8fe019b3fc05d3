#include "board/Mummy.h"

namespace pelloran {

PELLORAN_REGISTER_COMPONENT(Mummy)

}  // namespace pelloran
