#include "platform/ui/AnimationClip.h"

#include "platform/core/Log.h"

namespace pelloran {

// Finds a controller by name, then one state in it. The clip holds the shared pointer because
// `state` points into that controller's map and would dangle if the controller were freed.
AnimationClip AnimationClip::Load(const std::string& controllerName, const std::string& stateName) {
  AnimationClip clip;
  std::string error;
  clip.controller = AnimationController::Load(controllerName, &error);
  if (!clip.controller) {
    Log::Error(error);
    return clip;
  }
  const auto it = clip.controller->states.find(stateName);
  if (it == clip.controller->states.end()) {
    Log::Error("no state \"" + stateName + "\" in the animation controller " + controllerName);
    return clip;
  }
  clip.state = &it->second;
  return clip;
}

}  // namespace pelloran
