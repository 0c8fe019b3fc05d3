/*
 * Exposes childrenOnly as a field and the pose's x scale and alpha as observations.
 */
#include "platform/ui/MotionPose.h"

namespace pelloran {

void MotionPose::VisitFields(FieldVisitor& v) {
  v.Field("childrenOnly", childrenOnly);
  v.Observe("scale", pose.scale.x);
  v.Observe("alpha", pose.alpha);
}

PELLORAN_REGISTER_COMPONENT(MotionPose)

}  // namespace pelloran
