/*
 * Registers the SpriteRenderer component, whose fields are visited in its header.
 */
#include "platform/ui/SpriteRenderer.h"

namespace pelloran {

PELLORAN_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace pelloran
