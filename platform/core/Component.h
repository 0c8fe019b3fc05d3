#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace pelloran {

class GameObject;
class Tappable;

// A behaviour attached to an object. The engine calls the lifecycle callbacks in
// the order written down in docs/engine.md.
class Component : public Lifetime {
 public:
  static constexpr unsigned kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4;
  static constexpr unsigned kIdleEverywhere = kIdleUpdate | kIdleFixedUpdate | kIdleLateUpdate;
  static constexpr unsigned kNoStart = 8;  // the class leaves Start to Component
  // The class only shows things (poses, flying coins): no rule, stored key or class-wide field
  // depends on it. A run without drawing leaves it out of every pass; it still wakes and starts.
  static constexpr unsigned kOnlyPresents = 16;
  static constexpr unsigned kUnseen = 32;  // presentation-only in a run without drawing
  ~Component() override = default;

  virtual const char* TypeName() const = 0;
  // The frame passes the class takes no part in, and whether it has a Start: PELLORAN_COMPONENT
  // writes it (see PassesSkippedBy).
  virtual unsigned PassesSkipped() const = 0;
  GameObject& gameObject() const { return *owner_; }

  // The scene-set fields (read from scene files) and observable state (shown by
  // the automation driver). Call the base when a component derives from another.
  virtual void VisitFields(FieldVisitor&) {}
  // Once the scene file that holds the component is built, every field and
  // reference set: a fault that makes it unusable, as "field \"x\": why", or
  // nothing. `named` lists the fields that the file gave it.
  virtual std::string CheckLoaded(const std::vector<std::string>& /*named*/) const { return {}; }

  // "Created": once, when the object is first active in the hierarchy.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Before the first frame in which the component is active.
  virtual void Start() {}
  // A class that does not override one of the three frame callbacks takes no part in that pass:
  // its component macro tells the engine so.
  virtual void Update(float /*frameSeconds*/) {}
  virtual void FixedUpdate(float /*stepSeconds*/) {}
  // After the frame has been drawn.
  virtual void LateUpdate(float /*frameSeconds*/) {}
  virtual void OnDestroy() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // A component waiting for something to happen leaves the frame passes (Update, FixedUpdate,
  // LateUpdate) until it is woken; every other callback still reaches it. A woken one is called
  // again from the engine's next pass on, in its place in the tree.
  void Sleep();
  void Wake();
  bool asleep() const { return asleep_; }
  // Presentation-only, made in a run without drawing: nobody sees what it would show, so it
  // need not work out its pictures at all.
  bool unseen() const { return idlePasses_ & kUnseen; }
  // The component as one that reacts to taps, or null; the type is tested once.
  Tappable* AsTappable();
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  unsigned idlePasses_ = 0;
  uint64_t activatedInPass_ = 0;  // the engine's pass during which the object last became active
  uint64_t deactivatedIn_ = 0;    // the engine's count of inactive trees when its own last went
  uint64_t listedIn_ = 0;         // the engine's build of its list of active components that holds it
  uint32_t listedAt_ = 0;         // and its place in that list
  bool asleep_ = false;
  bool tappableKnown_ = false;
  Tappable* tappable_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
};

// The frame passes whose callback the class leaves to Component: the engine never calls those;
// kNoStart when its Start is Component's too, and kOnlyPresents when the class declares
// `static constexpr bool kPresentationOnly = true`.
template <class T>
constexpr unsigned PassesSkippedBy() {
  unsigned skipped = 0;
  if constexpr (requires { T::kPresentationOnly; })
    if (T::kPresentationOnly) skipped |= Component::kOnlyPresents;
  if constexpr (std::is_same_v<decltype(&T::Start), void (Component::*)()>) skipped |= Component::kNoStart;
  if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)(float)>) skipped |= Component::kIdleUpdate;
  if constexpr (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)(float)>)
    skipped |= Component::kIdleFixedUpdate;
  if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)(float)>)
    skipped |= Component::kIdleLateUpdate;
  return skipped;
}

// Components that react to a tap of their object.
class Tappable {
 public:
  virtual ~Tappable() = default;
  virtual void OnTap() = 0;
};

// Components that react to the start and the end of a drag on their object.
class Draggable {
 public:
  virtual ~Draggable() = default;
  virtual void OnDragBegin() = 0;
  virtual void OnDragEnd() = 0;
};

}  // namespace pelloran
