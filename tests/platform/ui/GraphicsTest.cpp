/*
 * Builds small canvases, rebuilds them and inspects the resulting draw list: how much area is
 * covered, which alpha reaches the vertices and how many vertices there are. Other tests go
 * through the font atlas, a dropdown worked by taps, and sprites loaded from asset files. Elements
 * are placed in canvas units while draw lists and taps use pixels, two to a unit in this fixture,
 * so expected numbers are often double the layout's. The draw list changes with Rebuild, so tests
 * call it after setting up and before reading.
 */
#include "UiFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimatorController.h"
#include "platform/data/DataError.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform::testing {
namespace {

// Adds up the area of all triangles in square pixels, each as half the cross product of two edges.
// The absolute value makes the winding irrelevant, but overlapping triangles count twice, so a
// test must leave only the shape it measures visible.
float Area(const UiDrawList& list) {
  float area = 0;
  for (auto& batch : list.Batches())
    for (size_t i = 0; i + 2 < batch.triangles.size(); i += 3) {
      const Vector2 a = batch.triangles[i].position, b = batch.triangles[i + 1].position,
                    c = batch.triangles[i + 2].position;
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  return area;
}

using GraphicsTest = UiFixture;

TEST_F(GraphicsTest, FilledImagesCoverTheirFillOfTheRectangle) {
  auto& image = ImageOn(Element("Fill", {0, 0}, {100, 50}));  // 200 x 100 pixels
  image.SetType(ImageType::Filled);
  struct Case { FillMethod method; int origin; float amount; };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f}, {FillMethod::Horizontal, 1, 0.7f}, {FillMethod::Vertical, 0, 0.5f},
      {FillMethod::Radial360, 3, 1.0f},   {FillMethod::Radial360, 1, 0.0f},
  };
  for (auto& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    ui().Rebuild();
    // The whole rectangle is 200 x 100 = 20000 square pixels, so an amount of 0.25 must cover
    // 5000, whichever side it starts from.
    EXPECT_NEAR(Area(ui().DrawList()), 20000 * c.amount, 1.0f)
        << EnumName(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
  // Radial fills sweep by angle: on a square, every eighth of a turn covers an eighth of it.
  auto& square = ImageOn(Element("Dial", {200, 0}, {300, 100}));
  // Hidden while the dial is measured, since Area adds up everything in the list.
  image.SetEnabled(false);
  square.SetType(ImageType::Filled);
  square.SetFillMethod(FillMethod::Radial360);
  for (int origin = 0; origin < 4; ++origin) {
    for (float amount : {0.125f, 0.375f, 0.5f, 0.875f}) {
      square.SetFillOrigin(origin);
      // Alternates the direction with the origin, so both directions are covered without doubling
      // the loops.
      square.SetFillClockwise(origin % 2 == 0);
      square.SetFillAmount(amount);
      ui().Rebuild();
      // The dial is 200 x 200 pixels. An eighth of a turn from a side's middle to a corner is a
      // triangle of 100 x 100 / 2 = 5000, an eighth of 40000.
      EXPECT_NEAR(Area(ui().DrawList()), 40000 * amount, 1.0f) << "origin " << origin << " amount " << amount;
    }
  }
  // Swaps the two back, so that the first batch read below belongs to the image.
  square.SetEnabled(false);
  image.SetEnabled(true);

  // A horizontal fill from the right keeps the right part, also of the sprite's UVs.
  image.SetFillMethod(FillMethod::Horizontal);
  image.SetFillOrigin(1);
  image.SetFillAmount(0.25f);
  ui().Rebuild();
  const auto& v = ui().DrawList().Batches()[0].triangles;
  // A quarter of 200 pixels kept at the right begins at 150, three quarters of the way across both
  // the rectangle and the texture. This relies on the first vertex lying on the left edge of the
  // filled part.
  EXPECT_FLOAT_EQ(v[0].position.x, 150);
  EXPECT_FLOAT_EQ(v[0].uv.x, 0.75f);
}

TEST_F(GraphicsTest, CanvasGroupAlphaMultipliesDownTheBranch) {
  GameObject& panel = Element("Panel", {0, 0}, {100, 100});
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  GameObject& inner = Element("Inner", {0, 0}, {50, 50}, &panel);
  inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  ImageOn(inner).SetColor({1, 1, 1, 0.8f});
  ui().Rebuild();
  // Both groups and the image's own colour multiply: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(ui().DrawList().Batches()[0].triangles[0].color.a, 0.2f);
}

// A clear touch catcher or a panel faded to nothing changes no pixel, so it costs no drawing.
TEST_F(GraphicsTest, FullySeeThroughImagesAreLeftOutOfTheDrawList) {
  GameObject& catcher = Element("Catcher", {0, 0}, {540, 960});
  ImageOn(catcher).SetColor({1, 1, 1, 0});
  GameObject& faded = Element("Faded", {0, 0}, {100, 100});
  faded.AddComponent<CanvasGroup>().SetAlpha(0);
  ImageOn(faded).SetColor({1, 1, 1, 1});
  GameObject& shown = Element("Shown", {0, 0}, {50, 50});
  ImageOn(shown).SetColor({1, 0, 0, 0.01f});
  ui().Rebuild();
  // One plain image is two triangles, so 6 vertices. Alpha 0.01 still counts as visible; only zero
  // is left out.
  EXPECT_EQ(ui().DrawList().VertexCount(), 6u) << "only the faint but visible image is drawn";
}

TEST_F(GraphicsTest, TextDrawsGlyphsFromAFontAtlasInItsRectangle) {
  GameObject& o = Element("Label", {0, 0}, {270, 100});
  auto& text = o.AddComponent<Text>();
  text.SetText("Level 12");
  text.SetFontSize(40);
  text.SetAlignment(TextAnchor::MiddleCenter);
  ui().Rebuild();
  const auto& batches = ui().DrawList().Batches();
  // All glyphs of one size share an atlas texture, so the label needs a single batch.
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].triangles.size(), 7u * 6u);  // seven glyphs with ink; the space has none
  ASSERT_NE(TextureStore::Shared().Find(batches[0].texture), nullptr);
  // Centred: the ink stays inside the 540 x 200 pixel rectangle, around its middle.
  float minX = 1e9, maxX = -1e9;
  for (auto& v : batches[0].triangles) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    EXPECT_GT(v.position.y, 0);
    EXPECT_LT(v.position.y, 200);
  }
  // The tolerance is needed because centring works on the line's width, while these are the bounds
  // of the ink, which rarely fills that width evenly.
  EXPECT_NEAR((minX + maxX) / 2, 270, 8);
  EXPECT_GT(text.MeasurePixels(80).x, 150);
}

// The atlas is one byte a pixel; as glyphs pour in it doubles, and the glyphs drawn before keep
// their ink under their new coordinates.
TEST_F(GraphicsTest, AFontAtlasGrowsAndKeepsTheGlyphsItHeld) {
  Font& font = Font::Load(Font::DefaultPath());
  static constexpr int SIZE = 61;  // a size no other test draws at, so the atlas starts empty
  // Sums the coverage bytes inside a glyph's rectangle, as a fingerprint that should survive a
  // move to a larger atlas. The texture is looked up on each call, because its size may have
  // changed since the last one.
  auto ink = [&](const Font::Glyph& g, int size) {
    const TextureData* t = TextureStore::Shared().Find(font.TextureFor(size));
    EXPECT_NE(t, nullptr);
    // EXPECT lets the test run on, and ASSERT cannot be used in a lambda that returns a value, so
    // a missing texture has to leave here by hand.
    if (!t) return -1;
    EXPECT_EQ(t->format, TextureFormat::Coverage8);
    EXPECT_TRUE(t->PixelsMatchSize());
    int sum = 0;
    // The UVs are fractions of the atlas size; rounding after the multiplication recovers whole
    // pixel edges despite float error.
    for (int y = static_cast<int>(std::lround(g.uvMin.y * t->height)); y < std::lround(g.uvMax.y * t->height); ++y)
      for (int x = static_cast<int>(std::lround(g.uvMin.x * t->width)); x < std::lround(g.uvMax.x * t->width); ++x)
        sum += t->pixels[static_cast<size_t>(y) * t->width + x];
    return sum;
  };
  const Font::Glyph& a = font.GlyphFor(U'A', SIZE);
  const int inkBefore = ink(a, SIZE);
  EXPECT_GT(inkBefore, 0);
  const int widthBefore = TextureStore::Shared().Find(font.TextureFor(SIZE))->width;
  // Asks for the 193 code points from 33 to 225, enough new glyphs to overflow the first atlas;
  // the glyphs themselves are not needed.
  for (char32_t cp = U'!'; cp < U'~' + 100; ++cp) (void)font.GlyphFor(cp, SIZE);
  EXPECT_GT(TextureStore::Shared().Find(font.TextureFor(SIZE))->width, widthBefore) << "the atlas never grew";
  // Fetches the glyph again, as its UVs are fractions of the atlas size and change when that
  // grows.
  EXPECT_EQ(ink(font.GlyphFor(U'A', SIZE), SIZE), inkBefore);
  // The largest size: every glyph still lands inside its atlas.
  for (char32_t cp : {U'W', U'@', U'M'}) EXPECT_GT(ink(font.GlyphFor(cp, 512), 512), 0);
}

TEST_F(GraphicsTest, AMissingFontIsAnErrorNamingIt) {
  GameObject& o = Element("Label", {0, 0}, {10, 10});
  auto& text = o.AddComponent<Text>();
  try {
    text.SetFont("/no/such/font.ttf");
    // FAIL records the failure and returns from the test without throwing, so the catch below does
    // not swallow it.
    FAIL() << "loaded a missing font";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos) << e.what();
  }
}

TEST_F(GraphicsTest, DropdownOpensAListAndPicksAnOption) {
  GameObject& o = Element("Quality", {100, 500}, {300, 560});
  ImageOn(o);
  GameObject& caption = Element("Caption", {0, 0}, {200, 60}, &o);
  auto& label = caption.AddComponent<Text>();
  // The caption covers the whole control, so it is kept out of hit testing and the tap reaches the
  // dropdown.
  label.SetRaycastTarget(false);
  auto& dropdown = o.AddComponent<Dropdown>();
  dropdown.SetCaption(&label);
  dropdown.SetOptions({"Low", "Medium", "High"});
  // Starts at -1, which is no option's index, so a callback that never ran cannot pass for a
  // choice.
  int changed = -1;
  dropdown.onValueChanged.Subscribe([&](int v) { changed = v; });
  EXPECT_EQ(label.text(), "Low");

  // The control's centre is (200, 530) in canvas units, which is (400, 1060) in pixels.
  Tap({400, 1060});
  ASSERT_TRUE(dropdown.IsExpanded());
  GameObject* high = dropdown.OptionRow(2);
  ASSERT_NE(high, nullptr);
  // Rows exist to be tapped only while the list is open, so the position is taken from the live
  // row and not worked out beforehand.
  Tap(high->GetComponent<RectTransform>()->ScreenRect().center());
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(label.text(), "High");
  EXPECT_FALSE(dropdown.IsExpanded());
}

TEST(SpriteTest, SpritesLoadPicturesAndBadOnesNameTheFile) {
  fortfire::testing::World own("temp");
  // A 2x1 PNG written by hand: red, then blue.
  const unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
      0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8,
      0xDD, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0x00, 0x04,
      0xFF, 0x01, 0x07, 0x00, 0x01, 0xFF, 0xE2, 0x23, 0x9E, 0x59, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
      0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // An ofstream does not create missing folders, so this must come before the picture is written.
  std::filesystem::create_directories(own.assetsDir() / "ui");
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before the sprite is loaded.
  std::ofstream(own.assetsDir() / "ui/pair.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png), sizeof png);
  own.WriteAsset("Sprites/Blue.json", R"({"_texture": "ui/pair.png", "_rect": [1, 0, 1, 1]})");
  own.WriteAsset("Sprites/Missing.json", R"({"_texture": "ui/none.png"})");
  Sprite* blue = own.engine().Assets().Load<Sprite>("Sprites/Blue");
  ASSERT_NE(blue, nullptr);
  // The rectangle starts at pixel 1 of 2 and is one pixel wide, so u runs from 0.5 to 1 and v over
  // the full height.
  EXPECT_EQ(blue->uvMin(), Vector2(0.5f, 0));
  EXPECT_EQ(blue->uvMax(), Vector2(1, 1));
  const TextureData* texture = TextureStore::Shared().Find(blue->texture());
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->pixels.empty()) << "a picture keeps no copy until a renderer needs it";
  ASSERT_TRUE(TextureStore::Shared().RestorePixels(blue->texture()));
  // Pixels take four bytes each, so the second begins at index 4, and blue is the third channel,
  // at offset 2.
  EXPECT_EQ(texture->pixels[4 + 2], 255);  // the second pixel is blue
  try {
    own.engine().Assets().Load<Sprite>("Sprites/Missing");
    FAIL() << "loaded a sprite without its picture";
  } catch (const DataError& e) {
    // The message must name both the sprite asset and the picture it points to, since either could
    // be the one to correct.
    EXPECT_NE(std::string(e.what()).find("Sprites/Missing"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("ui/none.png"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST(ShippedUiAssetsTest, EverySpriteAndControllerLoads) {
  fortfire::testing::World world;  // the project's own assets
  auto& assets = world.engine().Assets();
  const auto sprites = assets.ListFolder("ui");
  // Without this lower bound an empty or misplaced folder would skip the loop and pass.
  EXPECT_GE(sprites.size(), 6u);
  for (auto& path : sprites) {
    Sprite* sprite = assets.Load<Sprite>(path);
    ASSERT_NE(sprite, nullptr) << path;
    EXPECT_GT(sprite->pixelSize().x, 0) << path;
  }
  for (auto& path : assets.ListFolder("animators")) EXPECT_NE(assets.Load<AnimatorController>(path), nullptr) << path;
}

}  // namespace
}  // namespace platform::testing
