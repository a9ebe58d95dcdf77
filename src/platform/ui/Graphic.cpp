/*
 * Registers a graphic's colour and raycast flag as data fields, and multiplies colour, tint and
 * group alpha into the drawn colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/data/Reflect.h"

namespace platform {

void Graphic::Describe(Reflect<Graphic>& r) {
  r.Field("_color", &Graphic::_color);
  r.Field("_raycastTarget", &Graphic::_raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * groupAlpha};
}

}  // namespace platform
