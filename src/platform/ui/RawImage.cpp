/*
 * Draws the render texture as one quad over the element's screen rectangle, with texture id 0 when
 * none is set; a rectangle without area adds nothing.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/RenderTexture.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace platform {

PLATFORM_COMPONENT(RawImage);

void RawImage::Describe(Reflect<RawImage>& r) {
  r.Base<Graphic>();
  r.Field("_texture", &RawImage::_texture);
}

void RawImage::Fill(UiDrawList& list, const UiElement& element) {
  const Rect& rect = element.placement.screen;
  if (rect.width <= 0 || rect.height <= 0) return;
  list.AddQuad(_texture ? _texture->texture() : 0, rect.min(), rect.max(), DrawColor(element.alpha));
}

}  // namespace platform
