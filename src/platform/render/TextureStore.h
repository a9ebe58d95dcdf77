#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// CPU-side RGBA8 textures (font atlases, sprites) by id. A renderer uploads a texture when it
// first meets it and again whenever its revision changes.
struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows bottom to top
  int revision = 0;
  bool filterLinear = true;
  // Drawn into by a camera on the GPU (a render texture): no pixels here, only the size.
  bool renderTarget = false;
};

class TextureStore {
 public:
  static TextureStore& Shared();
  int Create(int width, int height, std::vector<uint8_t> rgba, bool filterLinear = true);
  // A texture that a camera draws into; the renderer keeps its pixels.
  int CreateRenderTarget(int width, int height);
  void Update(int id, std::vector<uint8_t> rgba);
  const TextureData* Find(int id) const;
  void Remove(int id);
  const std::unordered_map<int, TextureData>& All() const { return _textures; }

 private:
  std::unordered_map<int, TextureData> _textures;
  int _nextId = 1;
};

}  // namespace platform
