/*
 * Runs an animation controller as a state machine and writes the current frame's sprite into the
 * object's renderer or image. Awake loads the controller and enters its default state; after that
 * SetTrigger and SetBool look for a transition, and Update advances the time and follows "next".
 * Both ways lead through Enter, which restarts the time and wakes the component, because Update
 * puts it to sleep once nothing more can change by itself. Without a loaded controller no state is
 * entered and the pose stays neutral.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace pelloran {

void Animator::VisitFields(FieldVisitor& v) {
  v.Field("controller", controller);
  if (v.Reading() && !controller.empty()) {
    std::string error;
    // Loading while the fields are read makes a bad controller fail there as a field error; Awake
    // then gets the cached one.
    if (!AnimationController::Load(controller, &error)) throw FieldError("field \"controller\": " + error);
  }
  v.Observe("state", state_);
  v.Observe("triggersFired", fired_);
  v.Observe("parameters", bools_);
  v.Observe("enabled", enabled());
}

void Animator::Awake() {
  if (controller.empty()) return;
  std::string error;
  controller_ = AnimationController::Load(controller, &error);
  if (!controller_) {
    Log::Error(error);
    return;
  }
  // emplace keeps a value that SetBool stored before this ran, and copes with a name listed twice.
  for (const auto& name : controller_->bools) bools_.emplace(name, false);
  renderer_ = gameObject().GetComponent<SpriteRenderer>();
  if (!renderer_) image_ = gameObject().GetComponent<Image>();
  Enter(controller_->defaultState);
}

bool Animator::Knows(const std::vector<std::string>& names, std::string_view name) const {
  return !controller_ || std::find(names.begin(), names.end(), name) != names.end();
}

void Animator::SetTrigger(std::string_view name) {
  // An unknown name only earns a warning; the call still goes on below.
  if (!controller_ || !Knows(controller_->triggers, name))
    Log::Warning("animator on " + gameObject().Path() + " has no trigger \"" + std::string(name) + "\"");
  // Unseen, its states would only choose pictures that nobody draws.
  if (unseen()) return;
  fired_.emplace_back(name);
  // A trigger waits at most once, however often it is fired, while fired_ records each firing. If
  // no transition takes it now, it is tried again at the next SetTrigger or SetBool.
  if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) == pendingTriggers_.end())
    pendingTriggers_.emplace_back(name);
  TakeTransition();
}

void Animator::ResetTrigger(std::string_view name) { TakePending(name); }

bool Animator::TakePending(std::string_view trigger) {
  const auto it = std::find(pendingTriggers_.begin(), pendingTriggers_.end(), trigger);
  if (it == pendingTriggers_.end()) return false;
  pendingTriggers_.erase(it);
  return true;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (unseen()) return;
  bools_[name] = value;
  TakeTransition();
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Enter(const std::string& state) {
  state_ = state;
  // The pointer stays good because controller_ holds the const controller whose map owns the
  // state.
  current_ = &controller_->states.at(state_);
  stateTime_ = 0;
  Wake();
  ShowFrame();
}

// The first transition whose condition holds, from the current state or from any.
void Animator::TakeTransition() {
  // At most one transition is taken per call, and the controller's order decides between several
  // that hold. The "from" test comes first, so a transition of another state cannot use up a
  // pending trigger.
  if (!controller_) return;
  for (const auto& t : controller_->transitions) {
    if (t.from != "Any" && t.from != state_) continue;
    if (!t.trigger.empty() && TakePending(t.trigger)) {
      Enter(t.to);
      return;
    }
    // A bool keeps its value after the transition, so without the last test a transition from
    // "Any" would restart its state at every SetBool. A trigger is used up and may therefore
    // re-enter the current state.
    if (!t.boolName.empty() && GetBool(t.boolName) == t.boolValue && t.to != state_) {
      Enter(t.to);
      return;
    }
  }
}

void Animator::Update(float frameSeconds) {
  if (!controller_) return;
  stateTime_ += frameSeconds;
  const AnimationState& state = *current_;
  // The time past the end is dropped: a state of 0.5 s left at 0.52 starts the next one at 0.
  // ShowFrame and Settled then read the new state through current_.
  if (!state.loop && !state.next.empty() && stateTime_ >= state.Length()) Enter(state.next);
  ShowFrame();
  if (Settled()) Sleep();
}

// The state shows its picture and pose for good: only a trigger or a bool can change them now.
bool Animator::Settled() const {
  const AnimationState& state = *current_;
  if (!state.next.empty()) return false;
  // A loop with at most one frame and no tweens looks the same at any time, so it can rest at
  // once.
  if (state.loop) return state.frames.size() <= 1 && state.tweens.empty();
  return stateTime_ >= state.Length();
}

TweenPose Animator::pose() const {
  if (!controller_ || !enabled()) return {};
  return controller_->states.at(state_).PoseAt(stateTime_);
}

void Animator::ShowFrame() {
  if (!controller_) return;
  const AnimationState& state = *current_;
  // Keeps the sprite as it is, and protects the modulo and the size() - 1 below from an empty
  // list.
  if (state.frames.empty()) return;
  auto index = static_cast<size_t>(stateTime_ * state.fps);
  // With 4 frames at 10 fps, 1.3 s gives index 13: a loop shows frame 1, a single play stays on
  // frame 3. Frames repeat by their own count, even when longer tweens make the pose repeat more
  // slowly.
  index = state.loop ? index % state.frames.size() : std::min(index, state.frames.size() - 1);
  // Most frames show the sprite already shown: no copy of its name then.
  const std::string& frame = state.frames[index];
  auto show = [&frame](SpriteRef& sprite) {
    if (sprite.path != frame) sprite.path = frame;
  };
  if (renderer_)
    show(renderer_->sprite);
  else if (image_)
    show(image_->sprite);
}

PELLORAN_REGISTER_COMPONENT(Animator)

}  // namespace pelloran
