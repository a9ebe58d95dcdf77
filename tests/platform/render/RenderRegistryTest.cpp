#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RenderRegistry.h"

namespace {

struct Drawable {
  int id = 0;
};
using Registry = platform::RenderRegistry<Drawable>;

// A headless game adds and removes renderers level after level and never asks for the list:
// its slots must not pile up, and what is live keeps its creation order.
TEST(RenderRegistry, ChurnWithoutDrawingKeepsTheListSmallAndInOrder) {
  std::vector<Drawable> kept(3);
  for (int i = 0; i < 3; ++i) {
    kept[i].id = i;
    Registry::Add(&kept[i]);
  }
  std::vector<Drawable> passing(100);
  for (int level = 0; level < 200; ++level) {
    for (Drawable& d : passing) Registry::Add(&d);
    for (Drawable& d : passing) Registry::Remove(&d);
  }
  EXPECT_LE(Registry::Capacity(), 3u + 100u + 64u + 100u);

  const std::vector<Drawable*>& all = Registry::All();
  ASSERT_EQ(all.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(all[i], &kept[i]);
  for (Drawable& d : kept) Registry::Remove(&d);
  EXPECT_TRUE(Registry::All().empty());
}

}  // namespace
