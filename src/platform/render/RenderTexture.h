#pragma once
#include <memory>

#include "platform/data/AssetDatabase.h"
#include "platform/data/DataAsset.h"

namespace platform {

// A picture that a camera draws into instead of the screen (a turning unit in the shop), shown
// by a RawImage on the interface. Designer files: {"_width": 256, "_height": 256}. Headless it
// keeps its size and id but no pixels.
class RenderTexture : public DataAsset {
 public:
  static constexpr int MAX_SIZE = 4096;

  RenderTexture() = default;
  // Throws std::invalid_argument for a size outside 1..MAX_SIZE.
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  static void Describe(Reflect<RenderTexture>& r);
  void OnLoaded() override;

  int width() const { return _width; }
  int height() const { return _height; }
  // Its id in the texture store (what interface images draw with).
  int texture() const { return _textureId; }

 private:
  void Allocate();

  int _width = 256;
  int _height = 256;
  int _textureId = 0;
};

}  // namespace platform
