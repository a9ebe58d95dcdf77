/*
 * Draws an image as textured quads or triangles on the UI draw list. Fill deals with whole and
 * straight partial images itself and hands a radial one to FillRadial, which cuts the rectangle
 * into triangles around its centre. Both cut positions and texture coordinates by the same
 * fraction, so a partial fill crops the sprite instead of squeezing it. Nothing is cached: the
 * shape is worked out again from the fields on each call.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/UiDrawList.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSystem.h"

namespace platform {

PLATFORM_COMPONENT(UiImage);

void UiImage::Describe(Reflect<UiImage>& r) {
  r.Base<Graphic>();
  r.Field("_sprite", &UiImage::_sprite);
  r.Field("_type", &UiImage::_type);
  r.Field("_fillMethod", &UiImage::_fillMethod);
  r.Field("_fillAmount", &UiImage::_fillAmount);
  r.Field("_fillOrigin", &UiImage::_fillOrigin);
  r.Field("_fillClockwise", &UiImage::_fillClockwise);
  r.Property("fillAmount", &UiImage::fillAmount);
}

// Fill and FillRadial clamp again, because the reflected field is bound to the member and does not
// pass through here.
void UiImage::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::Fill(UiDrawList& list, const UiElement& element) {
  const Rect& rect = element.placement.screen;
  if (rect.width <= 0 || rect.height <= 0) return;
  const Color color = DrawColor(element.alpha);
  const int texture = _sprite ? _sprite->texture() : 0;
  const Vector2 uvMin = _sprite ? _sprite->uvMin() : Vector2(0, 0);
  const Vector2 uvMax = _sprite ? _sprite->uvMax() : Vector2(1, 1);
  const float amount = std::clamp(_fillAmount, 0.0f, 1.0f);
  // The type is tested before the zero amount below, so a Simple image is drawn whole whatever its
  // fill amount holds.
  if (_type == ImageType::Simple || amount >= 1) {
    list.AddQuad(texture, rect.min(), rect.max(), color, uvMin, uvMax);
    return;
  }
  if (amount <= 0) return;
  if (_fillMethod == FillMethod::Radial360) {
    FillRadial(list, rect, color, texture, uvMin, uvMax);
    return;
  }
  // A straight fill keeps the part of the rectangle (and of the sprite) next to its origin.
  const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
  Vector2 min = rect.min(), max = rect.max(), uv0 = uvMin, uv1 = uvMax;
  if (_fillOrigin == 0) {
    // With x from 100 to 300 and an amount of 0.25, the right edge moves to 150 and a 0 to 1
    // texture range ends at 0.25.
    max[axis] = min[axis] + (max[axis] - min[axis]) * amount;
    uv1[axis] = uv0[axis] + (uv1[axis] - uv0[axis]) * amount;
  } else {
    // Any origin other than 0 means the far side: the same 100 to 300 at 0.25 now starts at 250.
    min[axis] = max[axis] - (max[axis] - min[axis]) * amount;
    uv0[axis] = uv1[axis] - (uv1[axis] - uv0[axis]) * amount;
  }
  list.AddQuad(texture, min, max, color, uv0, uv1);
}

void UiImage::FillRadial(UiDrawList& list, const Rect& rect, const Color& color, int texture,
                       Vector2 uvMin, Vector2 uvMax) const {
  constexpr float PI = std::numbers::pi_v<float>;
  const Vector2 center = rect.center();
  const Vector2 half = rect.size() / 2.0f;
  const float originAngles[] = {-PI / 2, 0, PI / 2, PI};  // bottom, right, top, left
  const float start = originAngles[std::clamp(_fillOrigin, 0, 3)];
  const float direction = _fillClockwise ? -1.0f : 1.0f;
  const float sweep = std::clamp(_fillAmount, 0.0f, 1.0f) * 2 * PI;

  // Along the sweep, the edge between the centre's rays is straight except at the corners, so
  // one triangle per stretch between corners covers it exactly.
  std::vector<float> stops{0, sweep};
  for (Vector2 corner : {rect.min(), Vector2(rect.x + rect.width, rect.y), rect.max(),
                         Vector2(rect.x, rect.y + rect.height)}) {
    const Vector2 d = corner - center;
    // Turns the corner's angle into the distance travelled from the start in the fill direction.
    // On a square filled clockwise from the bottom, the lower left corner lies at -3/4 PI, which
    // gives PI/4.
    float s = direction * (std::atan2(d.y, d.x) - start);
    s = std::fmod(s, 2 * PI);
    // fmod keeps the sign, so a corner behind the start needs a full turn added to land in 0 to 2
    // PI.
    if (s < 0) s += 2 * PI;
    // A quarter fill of that square ends at PI/2 and keeps only this one corner, which makes two
    // triangles.
    if (s > 0 && s < sweep) stops.push_back(s);
  }
  std::sort(stops.begin(), stops.end());

  auto edgePoint = [&](float s) {
    const float angle = start + direction * s;
    const Vector2 d(std::cos(angle), std::sin(angle));
    // The ray leaves the rectangle at whichever side it meets first. A ray almost parallel to a
    // pair of sides gets a huge distance instead of a division by nearly zero.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return center + d * std::min(tx, ty);
  };
  auto vertex = [&](Vector2 p) {
    const Vector2 f = (p - rect.min()) / rect.size();
    return UiVertex{p, uvMin + (uvMax - uvMin) * f, color};
  };
  std::vector<UiVertex> triangles;
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    // Stops that almost coincide, such as a sweep ending right at a corner, would only add a
    // sliver with no area.
    if (stops[i + 1] - stops[i] < 1e-6f) continue;
    triangles.push_back(vertex(center));
    triangles.push_back(vertex(edgePoint(stops[i])));
    triangles.push_back(vertex(edgePoint(stops[i + 1])));
  }
  list.AddTriangles(texture, triangles.data(), triangles.size());
}

}  // namespace platform
