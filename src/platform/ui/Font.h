#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/math/Math.h"

namespace platform {

// A FreeType font face with one glyph atlas per pixel size, uploaded into the texture store.
// Fonts are loaded once per path and kept for the run.
class Font {
 public:
  static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  struct Glyph {
    Vector2 size{0};      // bitmap size in pixels
    Vector2 bearing{0};   // from the pen position to the bitmap's top-left corner (y up)
    float advance = 0;    // pen advance in pixels
    Vector2 uvMin{0}, uvMax{0};
  };
  struct Metrics {
    float ascender = 0;   // above the baseline, pixels
    float descender = 0;  // below the baseline, pixels (negative)
    float lineHeight = 0;
  };

  // Throws std::runtime_error naming the file when it cannot be opened as a font.
  static Font& Load(const std::string& path);
  // The font used when a text names none (a setting; DejaVu Sans unless changed).
  static const std::string& DefaultPath();
  static void SetDefaultPath(std::string path);

  ~Font();
  const std::string& path() const { return _path; }
  // The glyph of a code point at a pixel size (rendered into the atlas on first use).
  const Glyph& GlyphFor(char32_t codePoint, int pixelSize);
  Metrics MetricsFor(int pixelSize);
  // The atlas texture of a pixel size.
  int TextureFor(int pixelSize);

 private:
  struct Atlas;
  explicit Font(std::string path);
  Atlas& AtlasFor(int pixelSize);

  std::string _path;
  struct Face;
  std::unique_ptr<Face> _face;
  std::unordered_map<int, std::unique_ptr<Atlas>> _atlases;
};

}  // namespace platform
