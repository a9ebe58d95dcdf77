#pragma once
#include "platform/tween/UiTweens.h"

namespace platform {

class MeshRenderer;

// Tweens of a mesh renderer's colours, each bound to the renderer's life. They change the
// renderer's own copy of the slot's material (MeshRenderer::MaterialInstance), never the shared
// one, so other units keep their colours. A slot the renderer does not have is left alone.

// The whole colour, alpha included.
ColorTween DOColor(MeshRenderer& renderer, const Color& end, float duration, int slot = 0);
// Only the alpha (fading a unit or a wreck out); below 1 the slot draws see-through.
FloatTween DOFade(MeshRenderer& renderer, float end, float duration, int slot = 0);

}  // namespace platform
