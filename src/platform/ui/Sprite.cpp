/*
 * Binds a sprite to its picture and works out the texture coordinates of the part it shows.
 * Sprites from data arrive through OnLoaded, which resolves the path against the asset root, and
 * sprites made in code through FromFile; both end in Bind, which needs _texture and _rect settled
 * first.
 */
#include "platform/ui/Sprite.h"

#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/data/DataError.h"
#include "platform/ui/PictureFile.h"

namespace platform {

PLATFORM_ASSET(Sprite);

void Sprite::Describe(Reflect<Sprite>& r) {
  r.Field("_texture", &Sprite::_texture);
  r.Field("_rect", &Sprite::_rect);
}

void Sprite::OnLoaded() {
  Engine* engine = Engine::Current();
  const std::string root = engine ? engine->Assets().root() : std::string(".");
  const std::string file = engine ? engine->Assets().FileOf(assetPath()) : assetPath();
  if (_texture.empty()) throw DataError(file, "/_texture", "a sprite needs a picture file");
  try {
    Bind(root + "/" + _texture);
  } catch (const std::runtime_error& e) {
    // Rethrown as a data error so that the message points at the designer file and field, not just
    // the picture.
    throw DataError(file, "/_texture", e.what());
  }
}

// The path is used as given, without the asset root, and the rect stays zero, so the whole picture
// shows.
std::unique_ptr<Sprite> Sprite::FromFile(const std::string& pngPath) {
  auto s = std::make_unique<Sprite>();
  s->_texture = pngPath;
  s->Bind(pngPath);
  return s;
}

void Sprite::Bind(const std::string& file) {
  const PictureFile::Loaded picture = PictureFile::Load(file);
  _textureId = picture.texture;
  const Vector2 size(static_cast<float>(picture.width), static_cast<float>(picture.height));
  Vector4 rect = _rect;
  // A zero or negative width or height selects the whole picture, whatever the corner says.
  if (rect.z <= 0 || rect.w <= 0) rect = Vector4(0, 0, size.x, size.y);
  if (rect.x < 0 || rect.y < 0 || rect.x + rect.z > size.x || rect.y + rect.w > size.y)
    throw std::runtime_error("the sprite rect lies outside the " + std::to_string(picture.width) + "x" +
                             std::to_string(picture.height) + " picture \"" + file + "\"");
  // Pixels become fractions of the picture: a 64x64 rect at the origin of a 128x256 picture ends
  // at (0.5, 0.25).
  _uvMin = Vector2(rect.x, rect.y) / size;
  _uvMax = Vector2(rect.x + rect.z, rect.y + rect.w) / size;
  _pixelSize = Vector2(rect.z, rect.w);
}

}  // namespace platform
