#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/math/Math.h"

namespace platform {

class Component;
class GameObject;
class Transform;
class Prefab;

// A receiver asked for a type that no installer bound.
class CompositionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The dependency container: a project-wide one for the whole run and one per main-scene load,
// child of the project one. Installers bind; behaviours list what they need in their reflection
// and are filled before their creation hooks run.
class Container {
 public:
  explicit Container(Container* parent = nullptr) : _parent(parent) {}
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  ~Container();

  // A scene object (not owned). The binding holds its life token: resolving it after the object
  // was destroyed is a composition error, never a dangling pointer. `origin` says who bound it
  // ("EffectsInstaller (field _sun)") for that error. Binding nothing is a composition error.
  template <class T> void BindInstance(T* instance, std::string origin = "") {
    if (!instance) ThrowNothingToBind(std::type_index(typeid(T)), TypeNameOf<T>(), origin);
    Binding b;
    b.instance = instance;
    b.type = std::type_index(typeid(T));
    b.typeName = TypeNameOf<T>();
    b.origin = std::move(origin);
    if (const Object* owner = OwnerObject(instance)) {
      b.life = owner->LifeToken();
      b.hasLife = true;
    }
    _bindings[std::type_index(typeid(T))] = std::move(b);
  }
  template <class T> void BindInstance(const Ref<T>& instance, std::string origin = "") {
    BindInstance<T>(instance.Get(), std::move(origin));
  }

  // Binds, as T, the scene object that the field `fieldName` of `installer` names. A field the
  // data left empty is a composition error naming the installer, the field and T, never a
  // silent null binding.
  template <class T, class S>
  void BindInstanceField(const Component& installer, const Ref<S>& field, const char* fieldName) {
    std::string origin = FieldOrigin(installer, fieldName);
    if (!field) ThrowEmptyField(origin, DisplayName(std::type_index(typeid(T)), TypeNameOf<T>()));
    BindInstance<T>(static_cast<T*>(field.Get()), std::move(origin));
  }

  // A plain object created on its first request and owned by this container.
  template <class T> void BindSingle() {
    Binding b;
    b.typeName = TypeNameOf<T>();
    b.factory = [this]() -> std::shared_ptr<void> {
      if constexpr (std::is_constructible_v<T, Container&>) {
        return std::make_shared<T>(*this);
      } else {
        return std::make_shared<T>();
      }
    };
    _bindings[std::type_index(typeid(T))] = std::move(b);
  }

  template <class T> bool HasBinding() const {
    if (std::is_same_v<T, Container>) return true;
    for (const Container* c = this; c; c = c->_parent)
      if (c->_bindings.count(std::type_index(typeid(T)))) return true;
    return false;
  }

  template <class T> T* TryResolve() {
    if constexpr (std::is_same_v<T, Container>) {
      return this;
    } else {
      void* p = ResolveRaw(std::type_index(typeid(T)), "");
      return static_cast<T*>(p);
    }
  }

  // Throws CompositionError naming the receiver and the missing type, or the binding whose
  // object was destroyed.
  template <class T> T* Resolve(const std::string& receiver) {
    if constexpr (std::is_same_v<T, Container>) {
      return this;
    } else {
      if (!HasBinding<T>()) ThrowMissing(receiver, std::type_index(typeid(T)), TypeNameOf<T>());
      return static_cast<T*>(ResolveRaw(std::type_index(typeid(T)), receiver));
    }
  }

  // The name a type goes by in errors: its registered component name, else its C++ name.
  static std::string DisplayName(std::type_index type, const std::string& fallbackName);

  // Fills the injected members of one component, or of every component below an object.
  void InjectInto(Component& component);
  void InjectHierarchy(GameObject& root);

  // Instantiates a template through this container: injected first, then its creation hooks.
  GameObject* Instantiate(const Prefab& prefab, Transform* parent);
  GameObject* Instantiate(const Prefab& prefab, Transform* parent, const Vector3& position,
                          const Quaternion& rotation);

  Container* parent() const { return _parent; }

 private:
  struct Binding {
    void* instance = nullptr;
    std::weak_ptr<char> life;  // of a bound scene object
    bool hasLife = false;
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> owned;
    std::type_index type = std::type_index(typeid(void));
    std::string typeName;
    std::string origin;
  };
  template <class T> static const Object* OwnerObject(T* instance) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return instance;
    } else if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const Object*>(instance);
    } else {
      return nullptr;
    }
  }
  void* ResolveRaw(std::type_index type, const std::string& receiver);
  // "EffectsInstaller on \"Installers\" (field _sun)".
  static std::string FieldOrigin(const Component& installer, const char* fieldName);
  [[noreturn]] static void ThrowEmptyField(const std::string& origin, const std::string& typeName);
  [[noreturn]] static void ThrowMissing(const std::string& receiver, std::type_index type,
                                        const std::string& fallbackName);
  [[noreturn]] static void ThrowNothingToBind(std::type_index type, const std::string& fallbackName,
                                              const std::string& origin);
  [[noreturn]] static void ThrowDestroyed(const Binding& binding, const std::string& receiver);

  Container* _parent;
  std::unordered_map<std::type_index, Binding> _bindings;
};

}  // namespace platform
