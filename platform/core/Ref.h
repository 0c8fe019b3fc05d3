#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace pelloran {

// Objects and components carry a life token; a Ref sees through it whether its
// target still exists. Class-wide fields keep references across scene loads,
// so a reference to an object of an unloaded scene must read as empty, never dangle.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() = default;
  std::weak_ptr<const char> LifeToken() const { return token_; }

 private:
  std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

// Thrown when code reaches through a reference whose object is gone; the engine
// catches it around every callback, logs it and carries on with the next one.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT(google-explicit-constructor): empty like a null pointer
  Ref(T* target) : ptr_(target) {  // NOLINT(google-explicit-constructor): a reference from a pointer
    if (target) life_ = target->LifeToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* Checked() const {
    T* target = get();
    if (!target) throw MissingReference("a reference points to an object that does not exist");
    return target;
  }

  T* ptr_ = nullptr;
  std::weak_ptr<const char> life_;
};

}  // namespace pelloran
