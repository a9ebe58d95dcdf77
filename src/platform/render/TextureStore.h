#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

enum class TextureFormat {
  Rgba8,     // four bytes a pixel: sprites, pictures
  Coverage8, // one byte a pixel, read as white with that alpha: font atlases, a quarter the size
};

// CPU-side textures (font atlases, sprites) by id. A renderer uploads a texture when it first
// meets it and again whenever its revision changes.
struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows bottom to top, BytesPerPixel() each
  int revision = 0;
  bool filterLinear = true;
  // Drawn into by a camera on the GPU (a render texture): no pixels here, only the size.
  bool renderTarget = false;
  TextureFormat format = TextureFormat::Rgba8;
  // Set for pictures read from a file: reads the same pixels again. Such a texture may let go of
  // its pixels (pixels is then empty and `released` set); a renderer has them read again when it
  // needs them.
  std::function<std::vector<uint8_t>()> reread = nullptr;
  bool released = false;

  int BytesPerPixel() const { return format == TextureFormat::Coverage8 ? 1 : 4; }
  // Whether the pixels fill the size exactly; a renderer draws nothing from a texture that does not.
  bool PixelsMatchSize() const {
    return width > 0 && height > 0 &&
           pixels.size() ==
               static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(BytesPerPixel());
  }
};

class TextureStore {
 public:
  static TextureStore& Shared();
  int Create(int width, int height, std::vector<uint8_t> rgba, bool filterLinear = true);
  // White with the given coverage as its alpha, one byte a pixel.
  int CreateCoverage(int width, int height, std::vector<uint8_t> coverage);
  // A picture whose pixels `reread` can read again (from its file), so that its copy here can be
  // let go (ReleasePixels).
  int CreateRereadable(int width, int height, std::vector<uint8_t> rgba, std::function<std::vector<uint8_t>()> reread);
  // A texture that a camera draws into; the renderer keeps its pixels.
  int CreateRenderTarget(int width, int height);
  // The pixels to change in place (the same size and format), counted as a new revision; null
  // when there is no such texture. A picture that is edited keeps its pixels from then on.
  std::vector<uint8_t>* EditPixels(int id);
  // For a renderer about to upload: brings back the pixels of a released picture. False when
  // there is no such texture or its pixels cannot be read again (the texture keeps no pixels, and
  // a renderer draws it white).
  bool RestorePixels(int id);
  // A picture that can be read again lets go of its pixels here (a renderer calls this once it
  // holds them; a loader may call it at once, so pictures not on screen cost nothing). Other
  // textures keep theirs.
  void ReleasePixels(int id);
  const TextureData* Find(int id) const;
  void Remove(int id);
  const std::unordered_map<int, TextureData>& All() const { return _textures; }

 private:
  std::unordered_map<int, TextureData> _textures;
  int _nextId = 1;
};

}  // namespace platform
