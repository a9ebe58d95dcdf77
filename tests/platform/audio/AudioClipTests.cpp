/*
 * Checks how sound files become clips: the project's own sounds, the cache that shares them, and
 * the errors for files that can't be used. The shipped sounds are loaded by name through a cache,
 * while special cases are generated by the `sox` command in a temporary folder, so that tool has
 * to be installed. A loaded clip knows its layout at once but reads its samples on the first call
 * to `data()`, and may let them go and read them again. That is why several tests depend on the
 * order of loading, releasing and changing the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/data/DataError.h"
#include "platform/storage/TempFolder.h"

using namespace platform;

namespace {

const std::string kAssets = std::string(FORTFIRE_SOURCE_DIR) + "/assets";

// The largest distance from zero over all channels, 0 for an empty clip. It reads `data()`, so
// calling it makes a file's clip decode and hold its samples.
int16_t Peak(const AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<int16_t>(peak);
}

struct SoundCase {
  const char* name;
  float minLength;
  float maxLength;
};
// GoogleTest finds this function through the type's namespace and uses it to print the parameter;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class ProjectSounds : public ::testing::TestWithParam<SoundCase> {};

}  // namespace

// Every sound the game ships decodes to audible 22050 Hz mono of a sensible length.
TEST_P(ProjectSounds, DecodeToAudibleMono) {
  const SoundCase c = GetParam();
  AudioClipCache cache;
  // The name has no extension, so the cache has to find the .wav or .ogg file itself.
  AudioClip* clip = cache.Load(kAssets, std::string("sounds/") + c.name);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), std::string("sounds/") + c.name);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_GE(clip->length(), c.minLength);
  EXPECT_LE(clip->length(), c.maxLength);
  // 8000 is about a quarter of the 16-bit full scale of 32767.
  EXPECT_GT(Peak(*clip), 8000) << "nearly silent";
}

// Each sound has its own range of lengths in seconds. The lambda turns the sound's name into the
// test's name, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AudioClip, ProjectSounds,
    ::testing::Values(SoundCase{"cannon_shot", 0.3f, 1.5f}, SoundCase{"rifle_shot", 0.1f, 1.0f},
                      SoundCase{"explosion", 0.8f, 2.5f}, SoundCase{"hit", 0.05f, 0.6f},
                      SoundCase{"unit_merge", 0.2f, 1.0f}, SoundCase{"unit_buy", 0.2f, 1.0f},
                      SoundCase{"button_click", 0.01f, 0.2f}, SoundCase{"coin", 0.2f, 1.0f},
                      SoundCase{"win_jingle", 0.8f, 3.0f}, SoundCase{"lose_jingle", 0.8f, 3.0f},
                      SoundCase{"helicopter_loop", 0.5f, 2.0f}, SoundCase{"music_loop", 19.5f, 20.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClip, CacheHandsOutOneClipPerFileWhicheverWayItIsNamed) {
  AudioClipCache cache;
  AudioClip* byName = cache.Load(kAssets, "sounds/coin");
  // The next three loads name one file in different ways: the same name, with its extension, and
  // by a detour through "..". They must return the same pointer and add no entry, so a clip is
  // identified by the file it resolves to and not by the text asked for.
  EXPECT_EQ(cache.Load(kAssets, "sounds/coin"), byName);
  EXPECT_EQ(cache.Load(kAssets, "sounds/coin.wav"), byName);
  EXPECT_EQ(cache.Load(kAssets, "sounds/../sounds/coin"), byName);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.Load(kAssets, "sounds/music_loop")->file(), kAssets + "/sounds/music_loop.ogg");
  EXPECT_EQ(cache.size(), 2u);
}

TEST(AudioClip, StereoFilesKeepBothChannels) {
  TempFolder temp;
  const std::string file = (temp / "stereo.wav").string();
  // `-n` takes no input file and `synth` makes the tone. A non-zero exit, for instance when `sox`
  // is not installed, ends the test here.
  ASSERT_EQ(std::system(("sox -n -b 16 -r 22050 -c 2 '" + file + "' synth 0.5 sine 440 2>/dev/null").c_str()), 0);
  auto clip = AudioClip::Load(file);
  EXPECT_EQ(clip->name(), "stereo");
  EXPECT_EQ(clip->channels(), 2);
  // `samples()` counts per channel: 0.5 s at 22050 Hz is 11025. `data()` holds both channels, so
  // it has twice as many values.
  EXPECT_EQ(clip->samples(), 11025);
  EXPECT_EQ(clip->data().size(), 22050u);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

// A loaded clip holds only its layout until its samples are needed, and decodes the same samples
// each time; a file that went or changed meanwhile is an error naming it.
TEST(AudioClip, SamplesAreDecodedWhenNeededAndLetGoAgain) {
  TempFolder temp;
  const std::string file = (temp / "tone.wav").string();
  ASSERT_EQ(std::system(("sox -n -b 16 -r 22050 -c 1 '" + file + "' synth 0.25 sine 440 2>/dev/null").c_str()), 0);
  auto clip = AudioClip::Load(file);
  EXPECT_FALSE(clip->HoldsSamples());
  EXPECT_EQ(clip->HeldBytes(), 0u);
  // 0.25 s at 22050 Hz is 5512.5 samples, so either rounding is accepted.
  EXPECT_NEAR(clip->samples(), 5512, 1);
  // A copy, so it outlives the release below and can be compared with the second decoding.
  const std::vector<int16_t> first = clip->data();
  EXPECT_EQ(static_cast<int64_t>(first.size()), clip->samples());
  EXPECT_GT(Peak(*clip), 8000);
  // Each sample is a 16-bit value of two bytes.
  EXPECT_EQ(clip->HeldBytes(), first.size() * 2);
  clip->ReleaseSamples();
  EXPECT_EQ(clip->data(), first);

  auto made = AudioClip::Create("made", 1, 22050, {1, 2, 3});
  // For this clip the release has to do nothing, or its samples would be lost.
  made->ReleaseSamples();
  EXPECT_TRUE(made->HoldsSamples()) << "a clip made in code has nowhere to read its samples from";

  // The samples must be let go before the file is replaced; a clip that still held them would have
  // no need to read the file. The new tone has about 2205 samples where the clip expects about
  // 5512.
  clip->ReleaseSamples();
  ASSERT_EQ(std::system(("sox -n -b 16 -r 22050 -c 1 '" + file + "' synth 0.1 sine 440 2>/dev/null").c_str()), 0);
  try {
    (void)clip->data();
    ADD_FAILURE() << "a changed file decoded";
  } catch (const AudioClipError& e) {
    EXPECT_NE(std::string(e.what()).find("changed since it was loaded"), std::string::npos) << e.what();
  }
  // The failed decoding left the clip without samples, so the next `data()` has to go to the file
  // again and finds it gone.
  std::filesystem::remove(file);
  try {
    (void)clip->data();
    ADD_FAILURE() << "a removed file decoded";
  } catch (const AudioClipError& e) {
    EXPECT_EQ(e.file(), file);
  }
}

// Bad clip files are reported with the file's name and what is wrong with it.
TEST(AudioClip, BadFilesAreErrorsNamingTheFile) {
  TempFolder temp;
  temp.WriteText("notes.wav", "this is not a sound at all, just text");
  const std::string surround = (temp / "surround.wav").string();
  ASSERT_EQ(std::system(("sox -n -b 16 -r 22050 -c 6 '" + surround + "' synth 0.1 sine 440 2>/dev/null").c_str()), 0);

  // The three ways to fail are no file at all, a file whose content doesn't match its .wav name,
  // and a real sound with more channels than a clip accepts.
  struct Case {
    std::string file;
    std::string message;
  } cases[] = {
      {(temp / "missing.wav").string(), "file not found"},
      {(temp / "notes.wav").string(), "not a WAV or OGG sound"},
      {surround, "has 6 channels"},
  };
  for (const auto& c : cases) {
    try {
      (void)AudioClip::Load(c.file);
      ADD_FAILURE() << c.file << " loaded";
    } catch (const AudioClipError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }

  AudioClipCache cache;
  try {
    // Neither extension exists, so there is no single file to blame and the error quotes the name
    // that was asked for.
    cache.Load(temp.path().string(), "sounds/nothing");
    ADD_FAILURE() << "a missing sound loaded";
  } catch (const AudioClipError& e) {
    EXPECT_NE(std::string(e.what()).find("sounds/nothing\": no .wav or .ogg file"), std::string::npos) << e.what();
  }
  // A failed load must leave no entry behind.
  EXPECT_EQ(cache.size(), 0u);
}

// A clip field in designer data fails with the data file and the JSON path of the field.
TEST(AudioClip, ClipFieldNamingAMissingSoundIsADataError) {
  LoadContext ctx;
  // The file and path that the error has to repeat, so that a designer can find the faulty field.
  ctx.file = "assets/SoundsData/Shot.json";
  ctx.path = "/_clip";
  AudioClip* clip = nullptr;
  // A JSON null is a valid value and means no clip.
  FieldCodec<AudioClip*>::Read(nullptr, clip, ctx);
  EXPECT_EQ(clip, nullptr);
  try {
    // The failure must surface as a DataError carrying the field's place, not as the
    // AudioClipError that loading the clip directly would throw.
    FieldCodec<AudioClip*>::Read("sounds/definitely_missing", clip, ctx);
    ADD_FAILURE() << "loaded";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "assets/SoundsData/Shot.json");
    EXPECT_EQ(e.jsonPath(), "/_clip");
    EXPECT_NE(std::string(e.what()).find("sounds/definitely_missing"), std::string::npos) << e.what();
  }
  // A number can't name a sound, so it is refused as well.
  EXPECT_THROW(FieldCodec<AudioClip*>::Read(12, clip, ctx), DataError);
}
