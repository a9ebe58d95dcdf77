#pragma once
#include "platform/ui/Graphic.h"

namespace platform {

class RenderTexture;

// An interface image showing what a camera draws into a render texture (the shop's turning
// preview unit), tinted by its colour. Without a texture it is a plain coloured rectangle.
// Designer data: {"type": "RawImage", "_texture": "renderTextures/ShopPreview"}.
class RawImage : public Graphic {
 public:
  static void Describe(Reflect<RawImage>& r);

  RenderTexture* texture() const { return _texture; }
  void SetTexture(RenderTexture* texture) { _texture = texture; }

  void Fill(UiDrawList& list, const UiElement& element) override;

 private:
  RenderTexture* _texture = nullptr;
};

}  // namespace platform
