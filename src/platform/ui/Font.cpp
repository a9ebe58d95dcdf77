#include "platform/ui/Font.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/render/TextureStore.h"

namespace platform {
namespace {

constexpr int ATLAS_START = 128;
constexpr int ATLAS_LIMIT = 4096;
constexpr int PADDING = 1;

FT_Library Library() {
  struct Holder {
    FT_Library library = nullptr;
    Holder() {
      if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not start");
    }
    ~Holder() { FT_Done_FreeType(library); }
  };
  static Holder holder;
  return holder.library;
}

std::string& DefaultFontPath() {
  static std::string path = Font::DEFAULT_PATH;
  return path;
}

}  // namespace

struct Font::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

// Glyphs packed in rows into one coverage texture (drawn white, coverage as alpha) that grows as
// needed. The texture store holds the only copy of the pixels.
struct Font::Atlas {
  int pixelSize = 0;
  int texture = 0;
  int width = ATLAS_START, height = ATLAS_START;
  int penX = PADDING, penY = PADDING, rowHeight = 0;  // rows from the top of the bitmap
  std::unordered_map<char32_t, Glyph> glyphs;
  Metrics metrics;

  void Create() { texture = TextureStore::Shared().CreateCoverage(width, height, std::vector<uint8_t>(Area(), 0)); }
  size_t Area() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
  // The byte of pixel (x, y), y from the top; the store keeps rows bottom to top.
  static uint8_t& At(std::vector<uint8_t>& pixels, int width, int height, int x, int y) {
    return pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }

  void Grow() {
    auto& store = TextureStore::Shared();
    const TextureData* old = store.Find(texture);
    std::vector<uint8_t> bigger(Area() * 4, 0);
    // Doubling both sides: old rows keep their place from the top, UVs are recomputed.
    if (old && old->PixelsMatchSize())
      for (int y = 0; y < height; ++y)
        std::copy_n(&old->pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width)], width,
                    &At(bigger, width * 2, height * 2, 0, y));
    store.Remove(texture);
    width *= 2;
    height *= 2;
    texture = store.CreateCoverage(width, height, std::move(bigger));
    for (auto& [cp, g] : glyphs) {
      g.uvMin.x /= 2;
      g.uvMax.x /= 2;
      g.uvMin.y = 1 - (1 - g.uvMin.y) / 2;
      g.uvMax.y = 1 - (1 - g.uvMax.y) / 2;
    }
  }

  // A texture taken out of the store is made again, blank: the glyphs it held draw nothing, the
  // glyph table (which texts hold pointers into) stays as it is, and new glyphs draw as usual.
  void EnsureTexture() {
    const TextureData* data = TextureStore::Shared().Find(texture);
    if (data && data->width == width && data->height == height && data->PixelsMatchSize()) return;
    if (data) TextureStore::Shared().Remove(texture);
    Create();
  }
};

Font::Font(std::string path) : _path(std::move(path)), _face(std::make_unique<Face>()) {
  const FT_Error error = FT_New_Face(Library(), _path.c_str(), 0, &_face->face);
  if (error != 0) {
    _face->face = nullptr;
    throw std::runtime_error("cannot load font \"" + _path + "\" (FreeType error " + std::to_string(error) +
                             ")");
  }
}

Font::~Font() = default;

Font& Font::Load(const std::string& path) {
  // The library first, so that it outlives the fonts at exit.
  Library();
  static std::map<std::string, std::unique_ptr<Font>> fonts;
  auto it = fonts.find(path);
  if (it != fonts.end()) return *it->second;
  std::unique_ptr<Font> font(new Font(path));
  return *fonts.emplace(path, std::move(font)).first->second;
}

const std::string& Font::DefaultPath() { return DefaultFontPath(); }
void Font::SetDefaultPath(std::string path) { DefaultFontPath() = std::move(path); }

Font::Atlas& Font::AtlasFor(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto& slot = _atlases[pixelSize];
  if (!slot) {
    slot = std::make_unique<Atlas>();
    slot->pixelSize = pixelSize;
    // Room for the few dozen glyphs a size usually needs; it doubles when more come.
    while (slot->width < pixelSize * 5) slot->width *= 2, slot->height *= 2;
    slot->Create();
    FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(pixelSize));
    const auto& m = _face->face->size->metrics;
    slot->metrics = {m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
  }
  return *slot;
}

Font::Metrics Font::MetricsFor(int pixelSize) { return AtlasFor(pixelSize).metrics; }

const Font::Glyph& Font::GlyphFor(char32_t codePoint, int pixelSize) {
  Atlas& atlas = AtlasFor(pixelSize);
  if (auto it = atlas.glyphs.find(codePoint); it != atlas.glyphs.end()) return it->second;
  atlas.EnsureTexture();

  FT_Face face = _face->face;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(atlas.pixelSize));
  Glyph glyph;
  if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (atlas.penX + w + PADDING > atlas.width) {
      atlas.penX = PADDING;
      atlas.penY += atlas.rowHeight + PADDING;
      atlas.rowHeight = 0;
    }
    while (atlas.width < ATLAS_LIMIT &&
           (atlas.penX + w + PADDING > atlas.width || atlas.penY + h + PADDING > atlas.height))
      atlas.Grow();
    const bool fits = atlas.penX + w + PADDING <= atlas.width && atlas.penY + h + PADDING <= atlas.height;
    std::vector<uint8_t>* pixels = fits ? TextureStore::Shared().EditPixels(atlas.texture) : nullptr;
    if (pixels) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          Atlas::At(*pixels, atlas.width, atlas.height, atlas.penX + x, atlas.penY + y) =
              bitmap.buffer[y * bitmap.pitch + x];
      const float W = static_cast<float>(atlas.width), H = static_cast<float>(atlas.height);
      glyph.uvMin = {atlas.penX / W, 1 - (atlas.penY + h) / H};
      glyph.uvMax = {(atlas.penX + w) / W, 1 - atlas.penY / H};
      atlas.penX += w + PADDING;
      atlas.rowHeight = std::max(atlas.rowHeight, h);
    }
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    glyph.bearing = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)};
    glyph.advance = face->glyph->advance.x / 64.0f;
  }
  return atlas.glyphs.emplace(codePoint, glyph).first->second;
}

int Font::TextureFor(int pixelSize) {
  Atlas& atlas = AtlasFor(pixelSize);
  atlas.EnsureTexture();
  return atlas.texture;
}

}  // namespace platform
