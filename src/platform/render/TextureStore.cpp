/*
 * Hands out texture ids and keeps each texture's size, format, revision and pixels in one map.
 * Pictures that can be read again pass between held and released: ReleasePixels frees their bytes
 * and RestorePixels reads them back.
 */
#include "platform/render/TextureStore.h"
#include <exception>

namespace platform {

TextureStore& TextureStore::Shared() {
  static TextureStore store;
  return store;
}

int TextureStore::Create(int width, int height, std::vector<uint8_t> rgba, bool filterLinear) {
  // Ids count up from 1 and are not given out again after Remove, so 0 stays free to mean no
  // texture.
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

int TextureStore::CreateRereadable(int width, int height, std::vector<uint8_t> rgba,
                                   std::function<std::vector<uint8_t>()> reread) {
  int id = Create(width, height, std::move(rgba));
  _textures[id].reread = std::move(reread);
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
  RestorePixels(id);
  it->second.reread = nullptr;  // the edits exist only here now
  ++it->second.revision;
  return &it->second.pixels;
}

bool TextureStore::RestorePixels(int id) {
  auto it = _textures.find(id);
  if (it == _textures.end()) return false;
  TextureData& t = it->second;
  // Textures that have not let go of their pixels, render targets included, need no reading.
  if (!t.released) return true;
  std::vector<uint8_t> pixels;
  try {
    pixels = t.reread();
  } catch (const std::exception&) {
    return false;
  }
  // Four bytes a pixel: a picture of 64 by 64 must give 16384. Otherwise it stays released, and a
  // later call tries again.
  if (pixels.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4u) return false;
  t.pixels = std::move(pixels);
  t.released = false;
  return true;
}

void TextureStore::ReleasePixels(int id) {
  auto it = _textures.find(id);
  if (it == _textures.end() || !it->second.reread || it->second.released) return;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<uint8_t>().swap(it->second.pixels);
  it->second.released = true;
}

// The pointer holds until Remove, as adding other textures does not move map entries.
const TextureData* TextureStore::Find(int id) const {
  auto it = _textures.find(id);
  return it == _textures.end() ? nullptr : &it->second;
}

void TextureStore::Remove(int id) { _textures.erase(id); }

}  // namespace platform
