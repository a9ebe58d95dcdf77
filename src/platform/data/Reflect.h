#pragma once
// Component registry and typed field reflection.
//
//   class Fortress : public platform::Behaviour {
//    public:
//     static void Describe(platform::Reflect<Fortress>& r) {
//       r.Field("_fraction", &Fortress::_fraction);
//       r.Inject(&Fortress::_objectPooler);
//       r.Handler("OnShot", &Fortress::OnShot);
//       r.Property("IsDefeat", &Fortress::IsDefeat);
//       r.Check([](const Fortress& f, platform::Checker& c) {   // run on every load
//         if (f._health <= 0) c.Fail("_health", "must be above 0");
//       });
//     }
//   };
//   PLATFORM_COMPONENT(Fortress);   // in Fortress.cpp
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/TypeName.h"
#include "platform/data/Checker.h"
#include "platform/data/FieldCodec.h"
#include "platform/di/Container.h"

namespace platform {

using Json = nlohmann::json;

struct FieldInfo {
  std::string name;
  std::function<void(void* object, const Json& value, LoadContext& ctx)> read;
  std::function<Json(const void* object)> write;
};

struct InjectInfo {
  std::string member;
  std::function<void(void* object, Container& container, const std::string& receiver)> inject;
};

// An installer's field whose scene object is bound when the installer installs.
struct BoundFieldInfo {
  std::string name;
  std::function<void(void* object, Container& container)> bind;
};

struct HandlerInfo {
  std::string name;
  std::function<void(void* object)> call;
};

struct PropertyInfo {
  std::string name;
  std::function<Json(const void* object)> get;
};

// What the engine knows of one reflected type: how to make it and its members.
class TypeInfo {
 public:
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;  // components only
  std::function<void*(Component*)> fromComponent;      // components only
  std::vector<FieldInfo> fields;
  std::vector<InjectInfo> injects;
  std::vector<BoundFieldInfo> boundFields;  // installers only
  std::vector<HandlerInfo> handlers;
  std::vector<PropertyInfo> properties;
  std::vector<std::function<void(const void* object, Checker& checker)>> checks;

  const FieldInfo* FindField(const std::string& n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const HandlerInfo* FindHandler(const std::string& n) const {
    for (auto& h : handlers)
      if (h.name == n) return &h;
    return nullptr;
  }
  // Reads every key of a JSON object into the fields; an unknown key is a data error.
  void ReadFields(void* object, const Json& values, LoadContext& ctx,
                  const std::vector<std::string>& ignoredKeys = {}) const;
  Json WriteFields(const void* object) const;
  // Runs every check the type declared (its bases' included) on a loaded object.
  void RunChecks(const void* object, Checker& checker) const {
    for (auto& check : checks) check(object, checker);
  }
  Json ReadProperties(const void* object) const;
};

template <class T>
class Reflect {
 public:
  // `cast` turns the registered object's pointer into a T* (identity unless T is a base).
  Reflect(TypeInfo& info, std::function<T*(void*)> cast)
      : _info(info), _cast(std::move(cast)) {}

  template <class M>
  Reflect& Field(const char* name, M T::*member) {
    auto cast = _cast;
    _info.fields.push_back(FieldInfo{
        name,
        [cast, member](void* o, const Json& v, LoadContext& ctx) {
          FieldCodec<M>::Read(v, cast(o)->*member, ctx);
        },
        [cast, member](const void* o) {
          return FieldCodec<M>::Write(cast(const_cast<void*>(o))->*member);
        }});
    return *this;
  }

  // An injected member: Ref<S> for a bound scene instance, S* for a plain bound object.
  template <class M>
  Reflect& Inject(M T::*member, const char* name = "") {
    auto cast = _cast;
    _info.injects.push_back(InjectInfo{
        name, [cast, member](void* o, Container& c, const std::string& receiver) {
          using Target = typename InjectTarget<M>::type;
          cast(o)->*member = M(c.Resolve<Target>(receiver));
        }});
    return *this;
  }

  // An installer's field naming a scene object to bind: read from the data as Field reads it,
  // and bound when the installer installs, before its InstallBindings runs. It is bound as the
  // field's own type, or as each type of `As` (the type itself and an interface it implements,
  // say). A field the data left empty is a composition error naming the binding, the installer
  // and the field.
  //   r.BoundField("_crosshair", &BattleInstaller::_crosshair);
  //   r.BoundField<BattleCamera, IBattleCamera>("_battleCamera", &CamerasInstaller::_battleCamera);
  template <class... As, class S>
  Reflect& BoundField(const char* name, Ref<S> T::*member) {
    Field(name, member);
    auto cast = _cast;
    _info.boundFields.push_back(BoundFieldInfo{
        name, [cast, member, field = std::string(name)](void* o, Container& c) {
          const T& installer = *cast(o);
          if constexpr (sizeof...(As) == 0) {
            c.BindInstanceField<S>(installer, installer.*member, field.c_str());
          } else {
            (c.BindInstanceField<As>(installer, installer.*member, field.c_str()), ...);
          }
        }});
    return *this;
  }

  // A named message handler (animation events and the like).
  Reflect& Handler(const char* name, void (T::*method)()) {
    auto cast = _cast;
    _info.handlers.push_back(HandlerInfo{name, [cast, method](void* o) { (cast(o)->*method)(); }});
    return *this;
  }

  // A read-only property shown by inspection (automation dumps).
  template <class R>
  Reflect& Property(const char* name, R (T::*getter)() const) {
    auto cast = _cast;
    _info.properties.push_back(PropertyInfo{name, [cast, getter](const void* o) {
      return FieldCodec<std::decay_t<R>>::Write((cast(const_cast<void*>(o))->*getter)());
    }});
    return *this;
  }

  // A check of the loaded data; failures name the file and the JSON path of the field.
  template <class F>
  Reflect& Check(F check) {
    auto cast = _cast;
    _info.checks.push_back([cast, check = std::move(check)](const void* o, Checker& c) {
      check(static_cast<const T&>(*cast(const_cast<void*>(o))), c);
    });
    return *this;
  }

  // Takes over the members a base class describes.
  template <class B>
  Reflect& Base() {
    auto cast = _cast;
    Reflect<B> base(_info, [cast](void* o) -> B* { return static_cast<B*>(cast(o)); });
    B::Describe(base);
    return *this;
  }

  TypeInfo& info() { return _info; }

 private:
  template <class M> struct InjectTarget;
  template <class S> struct InjectTarget<Ref<S>> { using type = S; };
  template <class S> struct InjectTarget<S*> { using type = S; };

  TypeInfo& _info;
  std::function<T*(void*)> _cast;
};

template <class T>
concept Describable = requires(Reflect<T>& r) { T::Describe(r); };

// Every component type the data can name.
class ComponentRegistry {
 public:
  template <class T>
  static bool Register(const char* name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (Describable<T>) {
      Reflect<T> r(*info, [](void* o) { return static_cast<T*>(o); });
      T::Describe(r);
    }
    Add(std::move(info));
    return true;
  }
  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(std::type_index type);
  static const TypeInfo* Of(const Component& c) { return Find(std::type_index(typeid(c))); }
  static std::vector<std::string> Names();

 private:
  static void Add(std::unique_ptr<TypeInfo> info);
};

// Runs a record's checks where it was read; the first failure is the load error.
void CheckRecord(const TypeInfo& info, const void* record, LoadContext& ctx);

// The reflection of a plain record type (Range, AnimationProperties, ...), built once.
template <class T>
const TypeInfo& RecordInfo() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.name = TypeNameOf<T>();
    i.type = std::type_index(typeid(T));
    Reflect<T> r(i, [](void* o) { return static_cast<T*>(o); });
    T::Describe(r);
    return i;
  }();
  return info;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<Describable<T> && !std::is_base_of_v<Component, T> &&
                                      !std::is_base_of_v<Object, T>>> {
  static void Read(const Json& j, T& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object for " + RecordInfo<T>().name);
    RecordInfo<T>().ReadFields(&out, j, ctx);
    CheckRecord(RecordInfo<T>(), &out, ctx);
  }
  static Json Write(const T& v) { return RecordInfo<T>().WriteFields(&v); }
};

}  // namespace platform

#define PLATFORM_CONCAT_INNER(a, b) a##b
#define PLATFORM_CONCAT(a, b) PLATFORM_CONCAT_INNER(a, b)
// Registers a component type under its own name so templates can name it. The counter, not the
// line, names the flag, so two sources compiled as one unit never define it twice.
#define PLATFORM_COMPONENT(T)                                                     \
  static const bool PLATFORM_CONCAT(kRegistered_, __COUNTER__) [[maybe_unused]] = \
      ::platform::ComponentRegistry::Register<T>(#T)
