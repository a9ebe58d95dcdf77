#pragma once
#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

// A weak handle to a scene object or component: reads as null once its target is destroyed.
// Every reference from one scene object to another is a Ref; raw pointers live only for a call.
// T may also be an interface (IDamagable, ITarget, ...) implemented by a component: the handle
// then follows the life of the component that implements it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _ptr(other.Get()), _life(other.Life()) {
    if (!_ptr) _life.reset();
  }

  void Reset(T* target = nullptr) {
    _ptr = target;
    _life.reset();
    if (!target) return;
    const Object* owner = OwnerOf(target);
    assert(owner && "Ref to an interface that no scene object implements");
    if (owner) {
      _life = owner->LifeToken();
    } else {
      _ptr = nullptr;
    }
  }

  T* Get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
  // Code that dereferences a Ref expects its target alive; a debug build says so when it is not.
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref used after its target was destroyed (or never set)");
    return p;
  }
  T& operator*() const {
    T* p = Get();
    assert(p && "Ref used after its target was destroyed (or never set)");
    return *p;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  const std::weak_ptr<char>& Life() const { return _life; }

 private:
  static const Object* OwnerOf(T* target) {
    static_assert(std::is_base_of_v<Object, T> || std::is_polymorphic_v<T>,
                  "Ref holds objects, components or interfaces that components implement");
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(target);
    } else {
      return dynamic_cast<const Object*>(target);
    }
  }

  T* _ptr = nullptr;
  std::weak_ptr<char> _life;
};

}  // namespace platform
