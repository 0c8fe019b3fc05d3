#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"

namespace pelloran {

// A node of a scene: name, tag, active flag, rectangle, components and children.
class GameObject : public Lifetime {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag;
  RectTransform rect;
  // Handler bound to a tap of this object ("GTC.SaveClick"); empty when none.
  std::string tapHandler;
  // Object whose component receives the bound handler; empty means this one or an ancestor.
  std::string tapTarget;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const;
  // Direct child by name, active or not.
  GameObject* FindChild(const std::string& childName) const;
  // Descendant by a path of child names ("ScrollPanel/Content"), active or not.
  GameObject* Find(const std::string& path) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  GameObject* AddChild(std::unique_ptr<GameObject> child);
  // Moves the object behind its siblings, so that it is drawn over them and touched first.
  void SetAsLastSibling();
  std::unique_ptr<GameObject> DetachChild(GameObject* child);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (auto* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // "CanvasPopups/Mission/ScrollPanel": names from the root down.
  std::string Path() const;
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Engine;
  bool active_ = true;
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pelloran
