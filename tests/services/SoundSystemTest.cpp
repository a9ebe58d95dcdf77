/*
 * Checks how the sound system turns three stored integer flags into mixer volumes, how a switch
 * changes both the setting and the mixer, and what still works when mixer data is incomplete. A
 * test makes a SoundWorld, writes the context and any settings, then loads and steps one frame
 * before it looks at the volumes. The order matters, because flags stored before loading are what
 * the first frame must already reflect. Volumes are decibels: 0 for a group that is on and -80 for
 * one that is off.
 */
#include <gtest/gtest.h>

#include <optional>

#include "SoundWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/services/PlatformServices.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

using namespace fortfire;
using fortfire::testing::SoundWorld;

namespace {

// An empty optional stands for a key that was never written. The expected decibels also give the
// expected Active() result, with 0 meaning on.
struct StoredFlags {
  std::optional<int> master, effects, music;
  float masterDb, effectsDb, musicDb;
};

// Writes nothing for an empty value, which keeps a missing key distinct from a stored 0.
void Store(const char* key, std::optional<int> value) {
  if (value) platform::Settings().SetInt(key, *value);
}

}  // namespace

// Only a stored 1 counts as on; a key never written counts as on.
TEST(SoundSystemTest, GroupVolumesFollowTheStoredFlagsFromTheFirstFrame) {
  // The row 2, -1, 7 shows that a flag must equal 1 and not merely be nonzero. The row with master
  // 0 shows that the other two parameters keep their own 0 dB when the master is off.
  const StoredFlags cases[] = {
      {{}, {}, {}, 0, 0, 0},
      {1, 1, 1, 0, 0, 0},
      {1, 0, 1, 0, -80, 0},
      {0, 1, 1, -80, 0, 0},
      {1, 1, 0, 0, 0, -80},
      {2, -1, 7, -80, -80, -80},
  };
  for (const auto& c : cases) {
    // In the trace, 99 marks a key that was not stored.
    SCOPED_TRACE(::testing::Message() << "master " << c.master.value_or(99) << " effects "
                                      << c.effects.value_or(99) << " music " << c.music.value_or(99));
    SoundWorld fresh;
    Store(SoundSystem::MASTER_ACTIVE_KEY, c.master);
    Store(SoundSystem::EFFECTS_ACTIVE_KEY, c.effects);
    Store(SoundSystem::MUSIC_ACTIVE_KEY, c.music);
    fresh.WriteDefaultContext();
    fresh.Load();
    fresh.engine().StepFrames(1);
    EXPECT_EQ(fresh.Volume("MasterVolume"), c.masterDb);
    EXPECT_EQ(fresh.Volume("EffectsVolume"), c.effectsDb);
    EXPECT_EQ(fresh.Volume("MusicVolume"), c.musicDb);
    EXPECT_EQ(fresh.system().MasterActive(), c.masterDb == 0);
    EXPECT_EQ(fresh.system().EffectsActive(), c.effectsDb == 0);
    EXPECT_EQ(fresh.system().MusicActive(), c.musicDb == 0);
  }
}

TEST(SoundSystemTest, SwitchingAGroupStoresItAndAppliesAtOnceAndInTheNextRun) {
  SoundWorld sound;
  sound.WriteDefaultContext();
  sound.Load();
  sound.engine().StepFrames(1);
  SoundSystem& system = sound.system();

  system.SetMusicActive(false);
  // The key is spelled out here instead of taken from the constant, so a renamed key, which would
  // lose the players' saved choices, fails the test. The fallback 99 cannot be mistaken for a
  // stored 0 or 1.
  EXPECT_EQ(platform::Settings().GetInt("IsMusicActive", 99), 0);
  // No frame is stepped after the switch, so the mixer must change within the call itself.
  EXPECT_EQ(sound.Volume("MusicVolume"), -80.0f);
  EXPECT_EQ(sound.Volume("EffectsVolume"), 0.0f);
  EXPECT_EQ(sound.Volume("MasterVolume"), 0.0f);

  // Effects start on by default, so going off and on again proves that the 1 is really written and
  // not just assumed.
  system.SetEffectsActive(false);
  system.SetEffectsActive(true);
  EXPECT_EQ(platform::Settings().GetInt("IsEffectsActive", 99), 1);
  EXPECT_EQ(sound.Volume("EffectsVolume"), 0.0f);

  system.SetMasterActive(false);
  EXPECT_EQ(platform::Settings().GetInt("IsMasterActive", 99), 0);
  EXPECT_EQ(sound.Volume("MasterVolume"), -80.0f);

  // The context file is still in the assets folder, but the loaded objects belong to the old run.
  // From here the system is fetched again through sound.system() and the earlier reference is not
  // used.
  sound.world().Restart();
  sound.Load();
  sound.engine().StepFrames(1);
  EXPECT_FALSE(sound.system().MasterActive());
  EXPECT_TRUE(sound.system().EffectsActive());
  EXPECT_FALSE(sound.system().MusicActive());
  EXPECT_EQ(sound.Volume("MasterVolume"), -80.0f);
  EXPECT_EQ(sound.Volume("EffectsVolume"), 0.0f);
  EXPECT_EQ(sound.Volume("MusicVolume"), -80.0f);
}

// Missing mixer data is a warning: the game runs, the switches still store the player's choice
// and the groups the mixer does have are still switched.
TEST(SoundSystemTest, AMissingMixerOrParameterIsAWarningAndTheRestStillWorks) {
  // A null mixerFile means that no mixer asset is written for the case.
  struct Case {
    const char* name;
    const char* components;
    const char* mixerFile;
    const char* warning;
  } cases[] = {
      {"no mixer", R"([ { "type": "SoundSystem" } ])", nullptr,
       "[Sound System]: ProjectContext/SoundSystem has no _masterMixer"},
      {"mixer without music", R"([ { "type": "SoundSystem", "_masterMixer": "audio/Small" } ])",
       R"({ "type": "AudioMixer", "_groups": [ { "name": "Master", "exposed": "MasterVolume" },
            { "name": "Effects", "parent": "Master", "exposed": "EffectsVolume" } ] })",
       "the mixer audio/Small exposes no parameter \"MusicVolume\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SoundWorld fresh;
    if (c.mixerFile) fresh.world().WriteAsset("audio/Small.json", c.mixerFile);
    // Effects are stored as off, so the -80 checked below shows that the flag is applied even
    // though the music parameter is missing.
    platform::Settings().SetInt(SoundSystem::EFFECTS_ACTIVE_KEY, 0);
    fresh.WriteContext(c.components);
    // Capturing starts before Load, because the warnings come up during loading and the first
    // frame.
    platform::LogCapture log;
    fresh.Load();
    fresh.engine().StepFrames(1);
    EXPECT_TRUE(log.Contains(c.warning));
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());

    SoundSystem& system = fresh.system();
    system.SetMusicActive(false);
    EXPECT_EQ(platform::Settings().GetInt(SoundSystem::MUSIC_ACTIVE_KEY, 99), 0);
    // The case without a mixer ends with the stored setting. GetFloat is called directly for the
    // music parameter because Volume() dereferences its result, which is empty here.
    if (system.Mixer()) {
      EXPECT_EQ(fresh.Volume("EffectsVolume"), -80.0f);
      EXPECT_EQ(fresh.Volume("MasterVolume"), 0.0f);
      EXPECT_FALSE(system.Mixer()->GetFloat("MusicVolume"));
    }
  }
}

TEST(SoundSystemTest, PlaysOneShotsOnItsOwnPlayer) {
  SoundWorld sound;
  sound.WriteDefaultContext();
  sound.Load();
  sound.engine().StepFrames(1);
  auto* win = sound.engine().Assets().Load<SoundSO>("Sounds/win");
  sound.system().PlayOneShot(win);
  // This is the SoundPlayer that the default context puts on the same object as the sound system.
  ASSERT_NE(sound.system().GlobalPlayer(), nullptr);
  EXPECT_TRUE(sound.system().GlobalPlayer()->Source()->isPlaying());
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 1);
}
