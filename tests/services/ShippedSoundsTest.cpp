// The sound definitions that ship with the game load, and the generated clips they name play
// well on a phone: mono at the game's rate, audible, never clipped, one-shots short, loops
// that wrap without a click, and no clip left over that nothing plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/data/AssetDatabase.h"
#include "services/SoundSO.h"
#include "support/World.h"

using namespace fortfire;

namespace {

constexpr int kRate = 22050;
constexpr float kLongestOneShot = 3.0f;  // the nuke; everything else is well under it

int Peak(const std::vector<int16_t>& data) {
  int peak = 0;
  for (int16_t s : data) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// The biggest jump between neighbouring samples inside the clip.
int LargestStep(const std::vector<int16_t>& data) {
  int step = 0;
  for (size_t i = 1; i < data.size(); ++i) step = std::max(step, std::abs(data[i] - data[i - 1]));
  return step;
}

}  // namespace

TEST(SoundAssets, ShippedSoundsLoadAClipThatPlaysWellOnAPhone) {
  fortfire::testing::World world;
  platform::AssetDatabase& assets = world.engine().Assets();
  const std::vector<std::string> paths = assets.ListFolder("Sounds");
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const SoundSO* sound = nullptr;
    ASSERT_NO_THROW(sound = assets.Load<SoundSO>(path));
    ASSERT_NE(sound, nullptr);
    const platform::AudioClip* clip = sound->Clip();
    ASSERT_NE(clip, nullptr) << "no _clip";
    EXPECT_FALSE(sound->SoundName().empty());
    EXPECT_GT(sound->Volume(), 0.0f);
    EXPECT_LE(sound->Volume(), 1.0f);
    EXPECT_GT(sound->Pitch(), 0.0f);

    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
    ASSERT_GT(clip->samples(), 0);
    const int peak = Peak(clip->data());
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(peak, 32767 / 4) << "too quiet to be normalized";
    if (sound->Loop()) {
      const auto& data = clip->data();
      EXPECT_LE(std::abs(data.back() - data.front()), LargestStep(data)) << "the loop clicks where it wraps";
    } else {
      EXPECT_LE(clip->length(), kLongestOneShot);
    }
  }
}

TEST(SoundAssets, EveryGeneratedClipIsPlayedBySomeSound) {
  fortfire::testing::World world;
  platform::AssetDatabase& assets = world.engine().Assets();
  std::set<std::string> used;
  for (const SoundSO* sound : assets.LoadAll<SoundSO>("Sounds"))
    if (sound->Clip()) used.insert(sound->Clip()->name());
  namespace fs = std::filesystem;
  for (auto& entry : fs::directory_iterator(fortfire::testing::World::ProjectAssets() / "sounds")) {
    const std::string name = "sounds/" + entry.path().stem().string();
    EXPECT_TRUE(used.count(name)) << entry.path().filename() << " has no sound definition";
  }
}
