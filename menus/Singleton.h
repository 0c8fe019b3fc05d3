#pragma once
#include <string>

#include "platform/core/ClassState.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pelloran {

// A component type with one live instance, found or created on first use.
// T derives from Singleton<T> and names itself with PELLORAN_COMPONENT; its
// instance reads in the driver as "Singleton<T>.m_instance".
template <class T>
class Singleton : public Component {
 public:
  struct Statics {
    Ref<T> m_instance;
    void Visit(FieldVisitor& v) { v.Field("m_instance", m_instance); }
  };
  static inline Statics statics;

  // Set in the scene: the first instance leaves its parent and survives scene loads.
  bool dontDestroy = false;

  static T* Instance() {
    if (!statics.m_instance) statics.m_instance = Engine::Get().FindObjectOfType<T>();
    if (!statics.m_instance) statics.m_instance = Engine::Get().CreateObject(T::kTypeName)->template AddComponent<T>();
    return statics.m_instance.get();
  }

  void VisitFields(FieldVisitor& v) override { v.Field("dontDestroy", dontDestroy); }
  void Awake() override { CreateSingleton(); }

 protected:
  Singleton() { static_cast<void>(registered_); }

  // The creation step; false when an instance already lives and this copy goes.
  // A subclass that extends Awake calls it first and stops on false.
  bool CreateSingleton() {
    if (statics.m_instance && statics.m_instance.get() != this) {
      Engine::Get().Destroy(&gameObject());
      return false;
    }
    statics.m_instance = static_cast<T*>(this);
    if (dontDestroy) {
      Engine::Get().SetParent(&gameObject(), nullptr);
      Engine::Get().DontDestroyOnLoad(&gameObject());
    }
    return true;
  }

 private:
  static inline const bool registered_ = ClassState::Register(
      std::string("Singleton<") + T::kTypeName + ">", [](FieldVisitor& v) { statics.Visit(v); },
      [] { statics = Statics{}; });
};

}  // namespace pelloran
