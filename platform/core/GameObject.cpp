#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace pelloran {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
  // Children go before components so that nothing below sees a half-destroyed parent.
  children_.clear();
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

// Compares the state in the hierarchy before and after the flag changes. Under an inactive parent
// both are false, so switching a child on stores the flag but notifies nobody.
void GameObject::SetActive(bool active) {
  if (active == active_) return;
  const bool wasActive = activeInHierarchy();
  active_ = active;
  if (!Engine::Get().IsLive(*this)) return;
  const bool isActive = activeInHierarchy();
  if (!wasActive && isActive) Engine::Get().OnBecameActive(*this);
  if (wasActive && !isActive) Engine::Get().OnBecameInactive(*this);
}

GameObject* GameObject::GetChild(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(const std::string& childName) const {
  for (const auto& child : children_)
    if (child->name == childName) return child.get();
  return nullptr;
}

// Takes one name per step: "A/B" looks up "A" from 0 to the slash, then "B" from 2. A missing name
// ends the walk with null.
GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    current = current->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(current);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  GameObject* added = children_.back().get();
  if (Engine::Get().IsLive(*this) && added->activeInHierarchy()) Engine::Get().OnBecameActive(*added);
  return added;
}

// Ownership passes to the caller, so dropping the result destroys the object. The engine is not
// told here; a pointer that is no direct child gives null.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> detached = std::move(*it);
  children_.erase(it);
  detached->parent_ = nullptr;
  return detached;
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // Rotating keeps the order of the others: moving B in [A, B, C] gives [A, C, B].
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  component->owner_ = this;
  component->idlePasses_ |= component->PassesSkipped();
  if ((component->idlePasses_ & Component::kOnlyPresents) && !Engine::Get().Drawing())
    component->idlePasses_ |= Component::kIdleEverywhere | Component::kUnseen;
  components_.push_back(std::move(component));
  Component* added = components_.back().get();
  Engine::Get().OnComponentAdded(*this, *added);
  return added;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

void Component::SetEnabled(bool enabled) { Engine::Get().SetComponentEnabled(*this, enabled); }

// The cast runs once and its result is kept, null included, so tappableKnown_ tells "not a
// Tappable" from "not asked yet".
Tappable* Component::AsTappable() {
  if (!tappableKnown_) {
    tappable_ = dynamic_cast<Tappable*>(this);
    tappableKnown_ = true;
  }
  return tappable_;
}

void Component::Sleep() {
  if (asleep_) return;
  asleep_ = true;
  Engine::Get().OnSleepOrWake(*this);
}

void Component::Wake() {
  if (!asleep_) return;
  asleep_ = false;
  Engine::Get().OnSleepOrWake(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

}  // namespace pelloran
