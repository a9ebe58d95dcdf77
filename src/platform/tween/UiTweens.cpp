/*
 * Builds tweens that read and write one property of an interface element through a getter and a
 * setter. Each function hands its element to Tweens::To as the target, which also queues the tween
 * on the runner, and then switches it to unscaled time before returning it for further setup.
 */
#include "platform/tween/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace platform {

// Every tween here moves an interface element, so it runs on the real clock: menus stay alive
// while the game is paused.
namespace {
template <class T> T OnRealClock(T tween) {
  tween->SetIgnoreTimeScale(true);
  return tween;
}
}  // namespace

FloatTween DOFade(CanvasGroup& group, float end, float duration) {
  // The lambdas hold a plain pointer. The runner checks the target before each step and kills the
  // tween once the element is gone, so the pointer is not used after that.
  CanvasGroup* g = &group;
  return OnRealClock(Tweens::To<float>(group, [g] { return g->alpha(); }, [g](const float& a) { g->SetAlpha(a); }, end,
                           duration));
}

FloatTween DOFade(Graphic& graphic, float end, float duration) {
  Graphic* g = &graphic;
  return OnRealClock(Tweens::To<float>(graphic, [g] { return g->alpha(); }, [g](const float& a) { g->SetAlpha(a); }, end,
                           duration));
}

// Interpolates all four channels, alpha included, so it competes with a DOFade running on the same
// graphic.
ColorTween DOColor(Graphic& graphic, const Color& end, float duration) {
  Graphic* g = &graphic;
  return OnRealClock(Tweens::To<Color>(graphic, [g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, end,
                           duration));
}

// An easing that overshoots passes amounts beyond `end` to SetFillAmount.
FloatTween DOFillAmount(UiImage& image, float end, float duration) {
  UiImage* i = &image;
  return OnRealClock(Tweens::To<float>(image, [i] { return i->fillAmount(); },
                           [i](const float& f) { i->SetFillAmount(f); }, end, duration));
}

// The starting position is read when the tween starts, so a move made before then is taken into
// account.
Vector2Tween DOAnchorPos(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return OnRealClock(Tweens::To<Vector2>(rect, [r] { return r->anchoredPosition(); },
                             [r](const Vector2& p) { r->SetAnchoredPosition(p); }, end, duration));
}

Vector2Tween DOSizeDelta(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return OnRealClock(Tweens::To<Vector2>(rect, [r] { return r->sizeDelta(); },
                             [r](const Vector2& s) { r->SetSizeDelta(s); }, end, duration));
}

}  // namespace platform
