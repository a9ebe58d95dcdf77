#pragma once
#include <memory>
#include <string>

#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldCodec.h"
#include "platform/math/Math.h"

namespace platform {

// The look of one mesh slot: a flat colour, lit by the scene's light unless unlit. As the
// sky, the colour is the horizon and `_topColor`/`_bottomColor` the ends of the gradient.
// Materials are shared: renderers point at them, and a renderer that changes a colour at run
// time gets its own copy first (MeshRenderer::MaterialInstance).
class Material : public DataAsset {
 public:
  Material() = default;
  explicit Material(Color color, bool unlit = false) : _color(color), _unlit(unlit) {}

  const Color& color() const { return _color; }
  void SetColor(const Color& c) { _color = c; }
  bool unlit() const { return _unlit; }
  void SetUnlit(bool v) { _unlit = v; }
  const Color& topColor() const { return _topColor; }
  const Color& bottomColor() const { return _bottomColor; }
  void SetSkyColors(const Color& top, const Color& horizon, const Color& bottom) {
    _topColor = top;
    _color = horizon;
    _bottomColor = bottom;
  }

  // A new material with the same values, owned by the caller.
  std::unique_ptr<Material> Clone() const;

  // A shared material for an inline colour in designer data; equal values give the same one.
  static Material* Shared(const Color& color, bool unlit);

  static void Describe(Reflect<Material>& r) {
    r.Field("_color", &Material::_color);
    r.Field("_unlit", &Material::_unlit);
    r.Field("_topColor", &Material::_topColor);
    r.Field("_bottomColor", &Material::_bottomColor);
  }

 private:
  Color _color{1, 1, 1, 1};
  bool _unlit = false;
  Color _topColor{0.25f, 0.5f, 0.95f, 1};
  Color _bottomColor{0.55f, 0.6f, 0.65f, 1};
};

// A material field holds a data asset path ("Materials/Grass"), an inline colour ("#4a9a3c" or
// [r, g, b]), or an inline record {"color": ..., "unlit": true}.
template <>
struct FieldCodec<Material*> {
  static void Read(const nlohmann::json& j, Material*& out, LoadContext& ctx);
  static nlohmann::json Write(const Material* m);
};

}  // namespace platform
