/*
 * Checks when a TextureStore may drop a texture's pixels and how it gets them back. A texture made
 * with a reader function can be released and later restored by calling that reader, while one
 * without a reader, or one that was edited, keeps its pixels because they exist nowhere else.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/TextureStore.h"

namespace platform::testing {
namespace {

// Two pixels, so that a wrong re-read size shows.
const std::vector<uint8_t> PAIR = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(TextureStoreTest, AnUploadedPictureComesBackFromItsFileAndAnEditedOneKeepsItsPixels) {
  TextureStore store;
  int reads = 0;
  // The reader counts its calls; the single read expected below shows that neither creating nor
  // releasing the texture runs it.
  const int picture = store.CreateRereadable(2, 1, PAIR, [&reads] {
    ++reads;
    return PAIR;
  });
  const int plain = store.Create(2, 1, PAIR);
  store.ReleasePixels(plain);
  EXPECT_EQ(store.Find(plain)->pixels, PAIR) << "a texture that cannot be read again keeps its pixels";

  store.ReleasePixels(picture);
  EXPECT_TRUE(store.Find(picture)->released);
  EXPECT_TRUE(store.Find(picture)->pixels.empty());
  ASSERT_TRUE(store.RestorePixels(picture));
  EXPECT_EQ(store.Find(picture)->pixels, PAIR);
  EXPECT_EQ(reads, 1);

  store.ReleasePixels(picture);
  // The texture is released at this point, so EditPixels has to restore it before handing out the
  // pixels.
  std::vector<uint8_t>* pixels = store.EditPixels(picture);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(*pixels, PAIR) << "an edit starts from the picture, not from nothing";
  (*pixels)[0] = 99;
  store.ReleasePixels(picture);
  EXPECT_FALSE(store.Find(picture)->released) << "the edits exist nowhere else";
  EXPECT_EQ(store.Find(picture)->pixels[0], 99);
}

// A reader that throws makes RestorePixels return false instead of passing the exception on. So
// does one with the wrong size: 2 x 1 pixels need 8 bytes and `shrunk` gets 4.
TEST(TextureStoreTest, APictureThatCannotBeReadAgainStaysEmpty) {
  TextureStore store;
  const int gone = store.CreateRereadable(2, 1, PAIR, []() -> std::vector<uint8_t> {
    throw std::runtime_error("cannot load picture \"ui/gone.png\"");
  });
  const int shrunk = store.CreateRereadable(2, 1, PAIR, [] { return std::vector<uint8_t>{1, 2, 3, 4}; });
  for (int id : {gone, shrunk}) {
    store.ReleasePixels(id);
    EXPECT_FALSE(store.RestorePixels(id));
    EXPECT_TRUE(store.Find(id)->released);
    EXPECT_FALSE(store.Find(id)->PixelsMatchSize());
  }
  EXPECT_FALSE(store.RestorePixels(12345));
}

}  // namespace
}  // namespace platform::testing
