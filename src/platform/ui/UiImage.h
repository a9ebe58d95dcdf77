#pragma once
#include "platform/data/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace platform {

class Sprite;

enum class ImageType { Simple, Filled };
PLATFORM_ENUM_NAMES(ImageType, "Simple", "Filled")
enum class FillMethod { Horizontal, Vertical, Radial360 };
PLATFORM_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial360")

// An interface image (named apart from the renderer's pixel Image): a coloured rectangle,
// optionally showing a sprite; a filled image shows only part of itself (health bars, timers).
// Fill origins: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.
class UiImage : public Graphic {
 public:
  static void Describe(Reflect<UiImage>& r);

  Sprite* sprite() const { return _sprite; }
  void SetSprite(Sprite* sprite) { _sprite = sprite; }
  ImageType type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m) { _fillMethod = m; }
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool v) { _fillClockwise = v; }

  void Fill(UiDrawList& list, const UiElement& element) override;

 private:
  void FillRadial(UiDrawList& list, const Rect& rect, const Color& color, int texture, Vector2 uvMin,
                  Vector2 uvMax) const;

  Sprite* _sprite = nullptr;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
};

}  // namespace platform
