#pragma once
#include "platform/tween/Tweens.h"

namespace platform {

class CanvasGroup;
class Graphic;
class RectTransform;
class UiImage;

// Tweens of interface elements, each bound to the element's life and run on the real clock
// (they keep moving while the game is paused).
using FloatTween = std::shared_ptr<Tweener<float>>;
using Vector2Tween = std::shared_ptr<Tweener<Vector2>>;
using ColorTween = std::shared_ptr<Tweener<Color>>;

// Alpha of a canvas group or of a graphic's colour (its other channels stay).
FloatTween DOFade(CanvasGroup& group, float end, float duration);
FloatTween DOFade(Graphic& graphic, float end, float duration);
ColorTween DOColor(Graphic& graphic, const Color& end, float duration);
FloatTween DOFillAmount(UiImage& image, float end, float duration);
Vector2Tween DOAnchorPos(RectTransform& rect, Vector2 end, float duration);
Vector2Tween DOSizeDelta(RectTransform& rect, Vector2 end, float duration);

}  // namespace platform
