/*
 * Checks the audio mixer: a tree of groups loaded from JSON whose volumes, in decibels, are
 * changed through exposed parameter names. The fixture loads the project's own mixer, and its
 * tests set parameters and read the resulting gain of each group. One test covers data fields that
 * refer to a group by text. The last one writes faulty mixer files and checks that each error
 * gives the file, the JSON path and the reason.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/storage/TempFolder.h"

using namespace platform;

namespace {

const std::string kMixerAssets = std::string(FORTFIRE_SOURCE_DIR) + "/assets";

class ProjectMixer : public ::testing::Test {
 protected:
  // These members are initialised from top to bottom, each from the ones above it, so their order
  // matters. The groups are references into the loaded mixer, and each test builds its own
  // database.
  AssetDatabase assets{kMixerAssets};
  AudioMixer& mixer = *assets.Load<AudioMixer>("audio/Mixer");
  AudioMixerGroup& master = *mixer.FindGroup("Master");
  AudioMixerGroup& effects = *mixer.FindGroup("Effects");
  AudioMixerGroup& music = *mixer.FindGroup("Music");
};

}  // namespace

TEST_F(ProjectMixer, HasMasterWithEffectsAndMusicBelowIt) {
  ASSERT_EQ(mixer.groups().size(), 3u);
  EXPECT_EQ(master.parent(), nullptr);
  EXPECT_EQ(effects.parent(), &master);
  EXPECT_EQ(music.parent(), &master);
  // A group is found by its bare name or by a path, but a path must run from parent to child; the
  // reversed one finds nothing.
  EXPECT_EQ(mixer.FindGroup("Master/Effects"), &effects);
  EXPECT_EQ(mixer.FindGroup("Effects/Master"), nullptr);
  EXPECT_EQ(music.Path(), "Master/Music");
  // The parameters have names of their own, separate from the groups, and start at 0 dB, which is
  // a gain of 1.
  for (const char* name : {"MasterVolume", "EffectsVolume", "MusicVolume"}) {
    ASSERT_TRUE(mixer.GetFloat(name).has_value()) << name;
    EXPECT_EQ(*mixer.GetFloat(name), 0.0f) << name;
  }
  EXPECT_FLOAT_EQ(effects.Gain(), 1.0f);
}

// A group's gain is the product of 10^(dB/20) up to the master; -80 dB anywhere is silence.
TEST_F(ProjectMixer, GroupGainMultipliesUpTheChain) {
  // Traced for -6 and -6: 10^(-6/20) is 0.501187 for each group, and their product is 0.251189 for
  // effects, while music has only the master's 0.501187. At -79.9 dB the gain is about 0.0001, ten
  // times the tolerance used below, so this case would fail if silence set in before -80.
  struct Case {
    float masterDb, effectsDb, musicDb;
    float effectsGain, musicGain;
  } cases[] = {
      {0, 0, 0, 1.0f, 1.0f},
      {-6, 0, 0, 0.501187f, 0.501187f},
      {-6, -6, 0, 0.251189f, 0.501187f},
      {0, -20, 6, 0.1f, 1.995262f},
      {0, -80, 0, 0.0f, 1.0f},
      {-80, 0, 0, 0.0f, 0.0f},
      {-79.9f, 0, 0, std::pow(10.0f, -79.9f / 20.0f), std::pow(10.0f, -79.9f / 20.0f)},
      {-200, 0, 0, 0.0f, 0.0f},   // clamped to -80
      {0, 60, 0, 10.0f, 1.0f},    // clamped to +20
  };
  for (const auto& c : cases) {
    // Adds the three volumes to any failure message, since the loop runs the same checks for each
    // row.
    SCOPED_TRACE(testing::Message() << c.masterDb << " / " << c.effectsDb << " / " << c.musicDb);
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.masterDb));
    ASSERT_TRUE(mixer.SetFloat("EffectsVolume", c.effectsDb));
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.musicDb));
    EXPECT_NEAR(effects.Gain(), c.effectsGain, 1e-5f);
    EXPECT_NEAR(music.Gain(), c.musicGain, 1e-5f);
  }
  mixer.SetFloat("MasterVolume", -200);
  // The clamped value is what gets stored, so reading the parameter gives -80 and not the -200
  // that was asked for.
  EXPECT_EQ(*mixer.GetFloat("MasterVolume"), AudioMixer::SILENCE_DB);
  EXPECT_EQ(master.Gain(), 0.0f);
  // Clearing drops the value set in code; the master is back at 0 dB and a gain of 1.
  EXPECT_TRUE(mixer.ClearFloat("MasterVolume"));
  EXPECT_EQ(master.Gain(), 1.0f);
}

TEST_F(ProjectMixer, UnknownParametersAreRefused) {
  EXPECT_FALSE(mixer.SetFloat("VoiceVolume", -10));
  EXPECT_FALSE(mixer.SetFloat("", -10));
  // NaN is refused outright, because no clamp could turn it into a usable volume.
  EXPECT_FALSE(mixer.SetFloat("MasterVolume", NAN));
  // "Effects" is a group, not a parameter; the parameter is called "EffectsVolume".
  EXPECT_FALSE(mixer.GetFloat("Effects").has_value());
  EXPECT_FALSE(mixer.ClearFloat("VoiceVolume"));
  EXPECT_EQ(master.Gain(), 1.0f);
}

TEST_F(ProjectMixer, GroupFieldsNameTheMixerThenTheGroup) {
  LoadContext ctx;
  ctx.file = "assets/SoundPlayer.json";
  ctx.path = "/_mixerGroup";
  ctx.assets = &assets;
  AudioMixerGroup* group = nullptr;
  // The text is the mixer's asset path followed by the group: "audio/Mixer", then "Effects".
  // Writing the group must give the same text back.
  FieldCodec<AudioMixerGroup*>::Read("audio/Mixer/Effects", group, ctx);
  EXPECT_EQ(group, &effects);
  EXPECT_EQ(FieldCodec<AudioMixerGroup*>::Write(group), "audio/Mixer/Effects");

  // In turn: a group the mixer doesn't have, a group without its mixer, a mixer that doesn't
  // exist, and an empty group name.
  for (const char* bad : {"audio/Mixer/Voices", "Effects", "audio/Nothing/Effects", "audio/Mixer/"}) {
    try {
      FieldCodec<AudioMixerGroup*>::Read(bad, group, ctx);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.jsonPath(), "/_mixerGroup") << bad;
    }
  }
}

// Mistakes in a mixer file name the file and where in it the mistake is.
TEST(AudioMixer, BadMixerFilesAreDataErrorsWithTheirPath) {
  // Positions in the path count from 0. In the fourth case Music, at 1, names Effects as its
  // parent, but Effects comes after it at 2. A parent has to be listed before its children, so the
  // error points at Music's entry.
  struct Case {
    const char* groups;
    const char* jsonPath;
    const char* message;
  } cases[] = {
      {R"([])", "/_groups", "list of mixer groups"},
      {R"([{"name": "Master", "parent": "Bus"}])", "/_groups/0/parent", "master and has no parent"},
      {R"([{"name": "Master"}, {"name": "Music"}])", "/_groups/1/parent", "only the first group"},
      {R"([{"name": "Master"}, {"name": "Music", "parent": "Effects"}, {"name": "Effects", "parent": "Master"}])",
       "/_groups/1/parent", "no group \"Effects\" is listed before"},
      {R"([{"name": "Master"}, {"name": "Master", "parent": "Master"}])", "/_groups/1/name", "second group"},
      {R"([{"name": "Master", "exposed": "V"}, {"name": "Music", "parent": "Master", "exposed": "V"}])",
       "/_groups/1/exposed", "already exposed"},
      {R"([{"name": "Master", "volume": -90}])", "/_groups/0/volume", "between -80 and 20"},
      {R"([{"name": "Master", "volume": "loud"}])", "/_groups/0/volume", "expected a number"},
      {R"([{"name": "Master", "gain": 1}])", "/_groups/0/gain", "unknown key"},
      {R"([{"parent": ""}])", "/_groups/0/name", "needs a name"},
      {R"([{"name": "Mas/ter"}])", "/_groups/0/name", "without '/'"},
  };
  for (const auto& c : cases) {
    // A new folder and database for each case, so no case can be answered with the mixer of the
    // one before.
    TempFolder temp;
    std::filesystem::create_directories(temp / "audio");
    // Wraps the case's group list into a complete mixer file, so the list is the only thing that
    // differs between cases.
    temp.WriteText("audio/Mixer.json", std::string(R"({"type": "AudioMixer", "_groups": )") + c.groups + "}");
    AssetDatabase assets(temp.path().string());
    try {
      assets.Load<AudioMixer>("audio/Mixer");
      ADD_FAILURE() << c.groups << " loaded";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), (temp / "audio/Mixer.json").string());
      // The path must match exactly, while for the message a telling part is enough.
      EXPECT_EQ(e.jsonPath(), c.jsonPath) << c.groups;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
