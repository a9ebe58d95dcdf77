/*
 * Ties a render target in the shared TextureStore to the lifetime of an asset. The size comes
 * either from the constructor or from the reflected fields, which OnLoaded checks; both then call
 * Allocate, and the destructor gives the target back.
 */
#include "platform/render/RenderTexture.h"

#include <stdexcept>
#include <string>

#include "platform/app/Engine.h"
#include "platform/data/DataError.h"
#include "platform/render/TextureStore.h"

namespace platform {

PLATFORM_ASSET(RenderTexture);

namespace {

bool SizeFits(int v) { return v >= 1 && v <= RenderTexture::MAX_SIZE; }

}  // namespace

RenderTexture::RenderTexture(int width, int height) : _width(width), _height(height) {
  // Checked before Allocate, since a throwing constructor never reaches the destructor that would
  // free the target.
  if (!SizeFits(width) || !SizeFits(height))
    throw std::invalid_argument("a render texture is 1 to " + std::to_string(MAX_SIZE) + " pixels a side, not " +
                                std::to_string(width) + "x" + std::to_string(height));
  Allocate();
}

RenderTexture::~RenderTexture() {
  // Id 0 means no target was allocated, as after default construction.
  if (_textureId) TextureStore::Shared().Remove(_textureId);
}

void RenderTexture::Describe(Reflect<RenderTexture>& r) {
  r.Field("_width", &RenderTexture::_width);
  r.Field("_height", &RenderTexture::_height);
}

void RenderTexture::OnLoaded() {
  Engine* engine = Engine::Current();
  // Errors name the asset's file when an engine is running, otherwise its asset path.
  const std::string file = engine ? engine->Assets().FileOf(assetPath()) : assetPath();
  const std::string range = " must be 1 to " + std::to_string(MAX_SIZE) + " pixels";
  if (!SizeFits(_width)) throw DataError(file, "/_width", "the width " + std::to_string(_width) + range);
  if (!SizeFits(_height)) throw DataError(file, "/_height", "the height " + std::to_string(_height) + range);
  Allocate();
}

void RenderTexture::Allocate() {
  // Loading again replaces the target, so the old one is released first; read texture() afresh
  // afterwards.
  if (_textureId) TextureStore::Shared().Remove(_textureId);
  _textureId = TextureStore::Shared().CreateRenderTarget(_width, _height);
}

}  // namespace platform
