#include "platform/ui/PictureFile.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/render/TextureStore.h"

// Kept private to this file so that other parts of the engine can use stb_image their own way.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace platform {

namespace {

// The picture's pixels, rows bottom to top as the texture store keeps them. Throws naming the file.
std::vector<uint8_t> Decode(const std::string& path, int& width, int& height) {
  int channels = 0;
  stbi_set_flip_vertically_on_load(1);
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    throw std::runtime_error("cannot load picture \"" + path + "\": " + stbi_failure_reason());
  }
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return rgba;
}

}  // namespace

PictureFile::Loaded PictureFile::Load(const std::string& path) {
  static std::map<std::string, Loaded> loaded;
  if (auto it = loaded.find(path); it != loaded.end() && TextureStore::Shared().Find(it->second.texture))
    return it->second;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba = Decode(path, width, height);
  // Decoded once here so that a broken file is an error now; then the store keeps no copy, and a
  // renderer has the file read again when the picture first shows.
  auto reread = [path] {
    int w = 0, h = 0;
    return Decode(path, w, h);
  };
  Loaded result{TextureStore::Shared().CreateRereadable(width, height, std::move(rgba), reread), width, height};
  TextureStore::Shared().ReleasePixels(result.texture);
  loaded[path] = result;
  return result;
}

}  // namespace platform
