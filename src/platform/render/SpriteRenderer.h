#pragma once
#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace platform {

// A round dot facing the camera at the object's position (trajectory dots, markers). Its size
// is in world units, or in screen pixels with `_sizeInPixels`. Dots draw after the scene's
// meshes and particles, lower `_sortingOrder` first.
class SpriteRenderer : public Behaviour {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  const Color& color() const { return _color; }
  void SetColor(const Color& c) { _color = c; }
  float size() const { return _size; }
  void SetSize(float v) { _size = v; }
  bool sizeInPixels() const { return _sizeInPixels; }
  void SetSizeInPixels(bool v) { _sizeInPixels = v; }
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int v) { _sortingOrder = v; }

  static void Describe(Reflect<SpriteRenderer>& r) {
    r.Field("_color", &SpriteRenderer::_color);
    r.Field("_size", &SpriteRenderer::_size);
    r.Field("_sizeInPixels", &SpriteRenderer::_sizeInPixels);
    r.Field("_sortingOrder", &SpriteRenderer::_sortingOrder);
  }

 private:
  Color _color{1, 1, 1, 1};
  float _size = 0.2f;
  bool _sizeInPixels = false;
  int _sortingOrder = 0;
};

}  // namespace platform
