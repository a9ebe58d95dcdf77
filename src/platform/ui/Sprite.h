#pragma once
#include <memory>
#include <string>

#include "platform/data/AssetDatabase.h"
#include "platform/data/DataAsset.h"
#include "platform/math/Math.h"

namespace platform {

// A picture for interface images: a PNG under assets/ (or a part of it), uploaded once into
// the texture store. Designer files: {"_texture": "ui/round_button.png", "_rect": [0, 0, 64, 64]}
// (rect in pixels from the bottom left; the whole picture when left out).
class Sprite : public DataAsset {
 public:
  static void Describe(Reflect<Sprite>& r);
  void OnLoaded() override;

  // A sprite made in code from a picture file; throws std::runtime_error naming the file.
  [[nodiscard]] static std::unique_ptr<Sprite> FromFile(const std::string& pngPath);

  int texture() const { return _textureId; }
  Vector2 uvMin() const { return _uvMin; }
  Vector2 uvMax() const { return _uvMax; }
  Vector2 pixelSize() const { return _pixelSize; }

 private:
  void Bind(const std::string& file);

  std::string _texture;
  Vector4 _rect{0, 0, 0, 0};
  int _textureId = 0;
  Vector2 _uvMin{0, 0};
  Vector2 _uvMax{1, 1};
  Vector2 _pixelSize{0, 0};
};

}  // namespace platform
