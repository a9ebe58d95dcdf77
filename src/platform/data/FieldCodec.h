#pragma once
// How each field type is read from designer JSON and written back for inspection.
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/data/DataAsset.h"
#include "platform/data/EnumNames.h"
#include "platform/data/JsonText.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Prefab.h"
#include "platform/math/Math.h"

namespace platform {

template <class T, class Enable = void>
struct FieldCodec;  // no codec: this type cannot be a reflected field

// Engine entry points the codecs need (defined with the template and asset loaders).
// A path from a template's root object, or (root null) from a scene's root.
GameObject* ResolveReference(GameObject* root, Scene* scene, const std::string& path);
DataAsset* LoadAssetForField(std::type_index type, const std::string& path, LoadContext& ctx);
Prefab LoadPrefabForField(const std::string& path, LoadContext& ctx);

// Numbers for fields: a value that does not fit the field (beyond its range, not finite, not
// whole where a whole number is wanted) is a load error at ctx's path, never a wrapped value.
long long ReadWholeNumber(const nlohmann::json& j, long long min, long long max, LoadContext& ctx);
unsigned long long ReadUnsignedWholeNumber(const nlohmann::json& j, unsigned long long max, LoadContext& ctx);
// A finite number no larger than `limit` in magnitude.
double ReadFiniteNumber(const nlohmann::json& j, double limit, LoadContext& ctx);
inline float ReadFloat(const nlohmann::json& j, LoadContext& ctx) {
  return static_cast<float>(ReadFiniteNumber(j, std::numeric_limits<float>::max(), ctx));
}

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, found " + DescribeJsonType(j));
    out = j.get<bool>();
  }
  static nlohmann::json Write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if constexpr (std::is_signed_v<T>) {
      out = static_cast<T>(ReadWholeNumber(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), ctx));
    } else {
      out = static_cast<T>(ReadUnsignedWholeNumber(j, std::numeric_limits<T>::max(), ctx));
    }
  }
  static nlohmann::json Write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    out = static_cast<T>(ReadFiniteNumber(j, static_cast<double>(std::numeric_limits<T>::max()), ctx));
  }
  static nlohmann::json Write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string, found " + DescribeJsonType(j));
    out = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

// Enums are read by name. Give each enum its names next to it (see EnumNames.h):
//   PLATFORM_ENUM_NAMES(LevelType, "Default", "BossFight", "BonusBossFight")
template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> {
  static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
    auto names = EnumNames(E{});
    if (j.is_string()) {
      auto s = j.get<std::string>();
      for (size_t i = 0; i < names.size(); ++i)
        if (s == names[i]) {
          out = static_cast<E>(i);
          return;
        }
    }
    std::string list;
    for (auto* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    ctx.Fail("expected one of " + list + ", found " + DescribeJsonValue(j));
  }
  static nlohmann::json Write(E v) { return EnumName(v); }
};

template <class V, int N>
struct VectorCodec {
  static void Read(const nlohmann::json& j, V& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      LoadContext::Scope s(ctx, static_cast<size_t>(i));
      out[i] = ReadFloat(j[static_cast<size_t>(i)], ctx);
    }
  }
  static nlohmann::json Write(const V& v) {
    auto a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};
template <> struct FieldCodec<Vector2> : VectorCodec<Vector2, 2> {};
template <> struct FieldCodec<Vector3> : VectorCodec<Vector3, 3> {};
template <> struct FieldCodec<Vector4> : VectorCodec<Vector4, 4> {};

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
  static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

// Rotations are Euler degrees in data.
template <>
struct FieldCodec<Quaternion> {
  static void Read(const nlohmann::json& j, Quaternion& out, LoadContext& ctx) {
    Vector3 e{0.0f};
    FieldCodec<Vector3>::Read(j, e, ctx);
    out = EulerToQuaternion(e);
  }
  static nlohmann::json Write(const Quaternion& q) { return {q.w, q.x, q.y, q.z}; }
};

// Layer masks are lists of layer names.
template <>
struct FieldCodec<LayerMask> {
  static void Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx);
  static nlohmann::json Write(const LayerMask& m);
};

// A value a designer may leave out: null (or no field at all) means none.
template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(const nlohmann::json& j, std::optional<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    T value{};
    FieldCodec<T>::Read(j, value, ctx);
    out = std::move(value);
  }
  static nlohmann::json Write(const std::optional<T>& v) {
    return v ? FieldCodec<T>::Write(*v) : nlohmann::json(nullptr);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, found " + DescribeJsonType(j));
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope s(ctx, i);
      FieldCodec<T>::Read(j[i], out[i], ctx);
    }
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    auto a = nlohmann::json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

// References to objects, components or interfaces that components implement, inside the same
// template: {"ref": "Turret/Muzzle"}.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T> || std::is_polymorphic_v<T>>> {
  static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
      ctx.Fail("expected a reference {\"ref\": \"path\"} or null");
    if (!ctx.pendingRefs || (!ctx.refRoot && !ctx.refScene)) ctx.Fail("references are not allowed here");
    std::string target = j["ref"].get<std::string>();
    GameObject* root = ctx.refRoot;
    Scene* scene = ctx.refScene;
    std::string file = ctx.file, path = ctx.path;
    ctx.pendingRefs->push_back([&out, root, scene, target, file, path] {
      GameObject* obj = ResolveReference(root, scene, target);
      if (!obj) throw DataError(file, path, "no object at reference path \"" + target + "\"");
      if constexpr (std::is_same_v<T, GameObject>) {
        out = obj;
      } else {
        T* c = obj->GetComponent<T>();
        if (!c)
          throw DataError(file, path, "the object at \"" + target + "\" has no " + TypeNameOf<T>());
        out = c;
      }
    });
  }
  static nlohmann::json Write(const Ref<T>& r) {
    T* p = r.Get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return p->Path();
    } else if constexpr (std::is_base_of_v<Component, T>) {
      return p->gameObject().Path();
    } else {
      auto* c = dynamic_cast<const Component*>(p);
      return c ? nlohmann::json(c->gameObject().Path()) : nlohmann::json(nullptr);
    }
  }
};

// Data assets by their path under assets/ without extension: "UnitsData/Tank".
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static void Read(const nlohmann::json& j, T*& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a data asset path, found " + DescribeJsonType(j));
    DataAsset* a = LoadAssetForField(std::type_index(typeid(T)), j.get<std::string>(), ctx);
    out = dynamic_cast<T*>(a);
    if (!out) {
      // Appended piece by piece: GCC 12 sees an overflow in text put before a temporary string.
      std::string message = "\"";
      message.append(j.get_ref<const std::string&>()).append("\" is not a ").append(TypeNameOf<T>());
      ctx.Fail(message);
    }
  }
  static nlohmann::json Write(const T* v) {
    if (!v) return nullptr;
    return v->assetPath();
  }
};

// Templates by path: "levels/Level01".
template <>
struct FieldCodec<Prefab> {
  static void Read(const nlohmann::json& j, Prefab& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = Prefab();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a template path, found " + DescribeJsonType(j));
    out = LoadPrefabForField(j.get<std::string>(), ctx);
  }
  static nlohmann::json Write(const Prefab& p) { return p ? nlohmann::json(p.path()) : nlohmann::json(); }
};

}  // namespace platform
