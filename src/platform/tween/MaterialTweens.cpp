/*
 * Builds tweens that read and write a slot's colour through lambdas holding a raw renderer
 * pointer, so each tween is bound to that renderer.
 */
#include "platform/tween/MaterialTweens.h"

#include "platform/render/MeshRenderer.h"

namespace platform {

namespace {

// The sign test precedes the cast to size_t, where -1 would become a huge index; with no material
// it reads white.
Color SlotColor(const MeshRenderer& r, int slot) {
  const Material* m = slot >= 0 ? r.SlotMaterial(static_cast<size_t>(slot)) : nullptr;
  return m ? m->color() : Color(1, 1, 1, 1);
}

}  // namespace

ColorTween DOColor(MeshRenderer& renderer, const Color& end, float duration, int slot) {
  MeshRenderer* r = &renderer;
  return Tweens::To<Color>(renderer, [r, slot] { return SlotColor(*r, slot); },
                           [r, slot](const Color& c) { r->SetColor(slot, c); }, end, duration);
}

FloatTween DOFade(MeshRenderer& renderer, float end, float duration, int slot) {
  MeshRenderer* r = &renderer;
  return Tweens::To<float>(renderer, [r, slot] { return SlotColor(*r, slot).a; },
                           [r, slot](const float& a) {
                             // The colour is read afresh each step, so red, green and blue changed
                             // by others during the fade survive.
                             if (Material* m = r->MaterialInstance(slot)) {
                               Color c = m->color();
                               c.a = a;
                               m->SetColor(c);
                             }
                           },
                           end, duration);
}

}  // namespace platform
