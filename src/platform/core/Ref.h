#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

// A weak handle to a scene object or component: reads as null once its target is destroyed.
// Every reference from one scene object to another is a Ref; raw pointers live only for a call.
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
    if (target) {
      _life = static_cast<const Object*>(target)->LifeToken();
    } else {
      _life.reset();
    }
  }

  T* Get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  const std::weak_ptr<char>& Life() const { return _life; }

 private:
  T* _ptr = nullptr;
  std::weak_ptr<char> _life;
};

}  // namespace platform
