#pragma once
#include <string>
#include <vector>

#include "platform/data/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Font;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
PLATFORM_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                    "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

// A label drawn with a FreeType font in its rectangle. Font size is in canvas units; glyphs are
// rendered at the size they appear on screen. Lines break at "\n" and, with wrapping, between
// words that would leave the rectangle.
class Text : public Graphic {
 public:
  static void Describe(Reflect<Text>& r);
  // Loads the font: a missing font fails here, naming the text and the font file.
  void Awake() override;

  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a) { _alignment = a; }
  bool wrap() const { return _wrap; }
  void SetWrap(bool wrap) { _wrap = wrap; }
  // The font file; empty means the default font. Throws std::runtime_error naming the file.
  const std::string& fontPath() const { return _font; }
  void SetFont(std::string path);

  // The width and height the text needs at `pixelSize`, in pixels (no wrapping).
  Vector2 MeasurePixels(int pixelSize);

  void Fill(UiDrawList& list, const UiElement& element) override;

 private:
  struct Line {
    std::u32string glyphs;
    float width = 0;
  };
  Font& LoadFont() const;
  std::vector<Line> Layout(Font& font, int pixelSize, float maxWidth) const;

  std::string _text;
  float _fontSize = 32;
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  bool _wrap = true;
  std::string _font;
  bool _reportedFailure = false;
};

}  // namespace platform
