/*
 * Lays out a string as lines of glyphs and draws them as textured quads. Fill picks a pixel size
 * from the canvas scale, has Layout decode and wrap the text, aligns the block in the element's
 * rectangle, and adds the quads once the glyphs are in the font's atlas. MeasurePixels shares
 * Layout but never wraps. Fonts are looked up through LoadFont on each use, so a changed path or
 * default takes effect at the next draw.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <stdexcept>

#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A byte that cannot start a sequence, or a sequence cut off by the end of the string, becomes
    // one '?' and decoding resumes at the next byte.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9 one extra byte follows, so C3 & 1F is
    // 3, and 3 << 6 joined with 29 (hex) gives E9, the letter é.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

PLATFORM_COMPONENT(Text);

void Text::Describe(Reflect<Text>& r) {
  r.Base<Graphic>();
  r.Field("_text", &Text::_text);
  r.Field("_fontSize", &Text::_fontSize);
  r.Field("_alignment", &Text::_alignment);
  r.Field("_wrap", &Text::_wrap);
  r.Field("_font", &Text::_font);
  r.Property("text", &Text::text);
}

Font& Text::LoadFont() const { return Font::Load(_font.empty() ? Font::DefaultPath() : _font); }

// Loads the font early so that a bad path fails here with the object's path in the message, not at
// the first draw.
void Text::Awake() {
  try {
    LoadFont();
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("text " + gameObject().Path() + ": " + e.what());
  }
}

void Text::SetFont(std::string path) {
  _font = std::move(path);
  // Cleared before loading so that Fill can log a failure of the new font too; the exception still
  // reaches the caller, with the new path already stored.
  _reportedFailure = false;
  LoadFont();
}

std::vector<Text::Line> Text::Layout(Font& font, int pixelSize, float maxWidth) const {
  std::vector<Line> lines(1);
  const std::u32string all = DecodeUtf8(_text);
  size_t lastSpace = std::u32string::npos;  // index in the current line
  float widthAtSpace = 0;
  for (char32_t cp : all) {
    if (cp == U'\n') {
      lines.emplace_back();
      lastSpace = std::u32string::npos;
      continue;
    }
    Line& line = lines.back();
    const float advance = font.GlyphFor(cp, pixelSize).advance;
    // A space never triggers a wrap, and a word with no space before it on its line runs past the
    // width unbroken.
    if (_wrap && maxWidth > 0 && line.width + advance > maxWidth && cp != U' ' &&
        lastSpace != std::u32string::npos) {
      // Carry the word after the last space over to a new line.
      Line next;
      next.glyphs = line.glyphs.substr(lastSpace + 1);
      // The space itself belongs to neither line. With 10 pixels per glyph and a limit of 45, "ab
      // cd" breaks at d: the old line keeps "ab" at 20, and the new one starts with "c" at 40 - 20
      // - 10 = 10.
      next.width = line.width - widthAtSpace - font.GlyphFor(U' ', pixelSize).advance;
      line.glyphs.resize(lastSpace);
      line.width = widthAtSpace;
      lines.push_back(std::move(next));
      lastSpace = std::u32string::npos;
    }
    // Fetched again because the push_back above may have moved the lines, and the glyph belongs on
    // the new last one.
    Line& current = lines.back();
    if (cp == U' ') {
      lastSpace = current.glyphs.size();
      widthAtSpace = current.width;
    }
    current.glyphs.push_back(cp);
    current.width += advance;
  }
  return lines;
}

Vector2 Text::MeasurePixels(int pixelSize) {
  Font& font = LoadFont();
  const auto lines = Layout(font, pixelSize, 0);
  float width = 0;
  for (auto& l : lines) width = std::max(width, l.width);
  return {width, font.MetricsFor(pixelSize).lineHeight * static_cast<float>(lines.size())};
}

void Text::Fill(UiDrawList& list, const UiElement& element) {
  if (_text.empty()) return;
  Font* font = nullptr;
  try {
    font = &LoadFont();
  } catch (const std::runtime_error& e) {
    // Fill may run every frame, so a failing font is logged once until SetFont clears the flag.
    if (!_reportedFailure) Log::Error("text {0}: {1}", gameObject().Path(), e.what());
    _reportedFailure = true;
    return;
  }
  const Rect& rect = element.placement.screen;
  const float pixelsPerUnit = element.placement.toScreen.scale.y;
  // Glyphs are rendered at their final pixel size, following the vertical scale only, and never
  // below 1.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * pixelsPerUnit)));
  const auto lines = Layout(*font, pixelSize, rect.width);
  const Font::Metrics metrics = font->MetricsFor(pixelSize);
  const float blockHeight = metrics.lineHeight * static_cast<float>(lines.size());

  // The alignment counts row by row: 5 gives column 2 and row 1, so right and middle.
  const int column = static_cast<int>(_alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(_alignment) / 3;     // upper, middle, lower
  float top = rect.y + rect.height;
  // Centres the block: in a rectangle 100 high at y 0, a block of 40 has its top at 70 and its
  // bottom at 30.
  if (row == 1) top = rect.y + (rect.height + blockHeight) / 2;
  if (row == 2) top = rect.y + blockHeight;

  const Color color = DrawColor(element.alpha);
  std::vector<std::pair<Vector2, const Font::Glyph*>> placed;
  // Spare line height is split evenly above and below the glyphs. With ascender 15, descender -5
  // and line height 24 the spare is 4, so the baseline lies 17 below the top.
  float baseline = top - metrics.ascender - (metrics.lineHeight - (metrics.ascender - metrics.descender)) / 2;
  for (const Line& line : lines) {
    float pen = rect.x;
    if (column == 1) pen = rect.x + (rect.width - line.width) / 2;
    if (column == 2) pen = rect.x + rect.width - line.width;
    pen = std::round(pen);
    for (char32_t cp : line.glyphs) {
      const Font::Glyph& g = font->GlyphFor(cp, pixelSize);
      // Glyphs without a bitmap, such as spaces, only move the pen. The stored pointers must stay
      // valid while later GlyphFor calls add glyphs.
      if (g.size.x > 0 && g.size.y > 0) placed.emplace_back(Vector2(pen, std::round(baseline)), &g);
      pen += g.advance;
    }
    baseline -= metrics.lineHeight;
  }
  // The atlas is uploaded after every glyph of this text is in it.
  const int texture = font->TextureFor(pixelSize);
  for (auto& [pen, g] : placed) {
    // The bearing leads to the bitmap's top-left corner, so the height is subtracted to reach the
    // quad's lower-left one.
    const Vector2 min(pen.x + g->bearing.x, pen.y + g->bearing.y - g->size.y);
    list.AddQuad(texture, min, min + g->size, color, g->uvMin, g->uvMax);
  }
}

}  // namespace platform
