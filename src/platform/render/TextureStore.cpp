#include "platform/render/TextureStore.h"

namespace platform {

TextureStore& TextureStore::Shared() {
  static TextureStore store;
  return store;
}

int TextureStore::Create(int width, int height, std::vector<uint8_t> rgba, bool filterLinear) {
  int id = _nextId++;
  _textures[id] = TextureData{width, height, std::move(rgba), 1, filterLinear};
  return id;
}

int TextureStore::CreateCoverage(int width, int height, std::vector<uint8_t> coverage) {
  int id = _nextId++;
  TextureData data{width, height, std::move(coverage), 1, true};
  data.format = TextureFormat::Coverage8;
  _textures[id] = std::move(data);
  return id;
}

int TextureStore::CreateRenderTarget(int width, int height) {
  int id = _nextId++;
  TextureData data{width, height, {}, 1, true};
  data.renderTarget = true;
  _textures[id] = std::move(data);
  return id;
}

std::vector<uint8_t>* TextureStore::EditPixels(int id) {
  auto it = _textures.find(id);
  if (it == _textures.end() || it->second.renderTarget) return nullptr;
  ++it->second.revision;
  return &it->second.pixels;
}

const TextureData* TextureStore::Find(int id) const {
  auto it = _textures.find(id);
  return it == _textures.end() ? nullptr : &it->second;
}

void TextureStore::Remove(int id) { _textures.erase(id); }

}  // namespace platform
