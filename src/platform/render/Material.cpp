/*
 * Turns material fields in designer data into Material pointers and back. Reading takes one of
 * three paths: null, a string looked up as an asset path, or an inline colour, which goes through
 * Shared so that equal values end at one object. Clone makes the separate copy that a MeshRenderer
 * recolours in place of a shared material.
 */
#include "platform/render/Material.h"

#include <map>
#include <tuple>

namespace platform {

PLATFORM_ASSET(Material);

std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>(_color, _unlit);
  copy->_topColor = _topColor;
  copy->_bottomColor = _bottomColor;
  // An unnamed source gives an unnamed copy, not one called just " (Instance)".
  copy->SetIdentity(name().empty() ? std::string() : name() + " (Instance)", "");
  return copy;
}

Material* Material::Shared(const Color& color, bool unlit) {
  using Key = std::tuple<float, float, float, float, bool>;
  // Entries are never erased, so the returned pointers stay good for the whole run. The key is the
  // colour asked for, not the material's present one: after SetColor on a shared material, later
  // callers asking for the old colour would get the changed object.
  static std::map<Key, std::unique_ptr<Material>> shared;
  auto& slot = shared[Key{color.r, color.g, color.b, color.a, unlit}];
  if (!slot) slot = std::make_unique<Material>(color, unlit);
  return slot.get();
}

void FieldCodec<Material*>::Read(const nlohmann::json& j, Material*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  // "#4a9a3c" falls through to the colour code below; a string without the leading # is taken as a
  // path.
  if (j.is_string() && !j.get<std::string>().starts_with("#")) {
    DataAsset* a = LoadAssetForField(std::type_index(typeid(Material)), j.get<std::string>(), ctx);
    out = dynamic_cast<Material*>(a);
    if (!out) ctx.Fail("\"" + j.get<std::string>() + "\" is not a Material");
    return;
  }
  Color color;
  bool unlit = false;
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      LoadContext::Scope s(ctx, key);
      if (key == "color") {
        FieldCodec<Color>::Read(value, color, ctx);
      } else if (key == "unlit") {
        FieldCodec<bool>::Read(value, unlit, ctx);
      } else {
        ctx.Fail("unknown material key \"" + key + "\" (expected color, unlit)");
      }
    }
  } else if (j.is_string() || j.is_array()) {
    FieldCodec<Color>::Read(j, color, ctx);
  } else {
    ctx.Fail("expected a material path, a colour or {\"color\": ..., \"unlit\": ...}, found " +
             DescribeJsonType(j));
  }
  out = Material::Shared(color, unlit);
}

nlohmann::json FieldCodec<Material*>::Write(const Material* m) {
  if (!m) return nullptr;
  // The path wins over the values, so a colour changed at run time on a loaded asset is not
  // written here.
  if (!m->assetPath().empty()) return m->assetPath();
  nlohmann::json j = {{"color", FieldCodec<Color>::Write(m->color())}};
  if (m->unlit()) j["unlit"] = true;
  return j;
}

}  // namespace platform
