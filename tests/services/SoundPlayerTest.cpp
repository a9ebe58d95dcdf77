/*
 * Runs sound players in a small loaded scene and checks what ends up on their audio sources and
 * how many voices the audio system counts as playing. SetUp writes one extra sound definition,
 * loads the project context and the scene and steps one frame; the tests then reach players and
 * sources by object name and definitions by asset name. GoogleTest builds a new fixture for each
 * test, so the voice counts are totals for that test alone. Most tests do not step the engine
 * again, so the sounds they start are still playing when they are counted.
 */
#include <gtest/gtest.h>

#include "SoundWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

using namespace fortfire;
using fortfire::testing::SoundWorld;

namespace {

// A positional cannon far from the listener, a flat radio on the music group, and the global
// player of the sound system.
class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The odd definition differs from the cannon and music sounds in volume, pitch and priority,
    // so a field that is not copied, or one that leaks into another sound, shows up in the
    // assertions.
    sound.world().WriteAsset("Sounds/odd.json", R"({ "type": "SoundSO", "_soundName": "Odd",
      "_clip": "sounds/hit", "_volume": 0.3, "_pitch": 1.5, "_priority": 200, "_loop": true })");
    // Load reads the context from the file written here, so this has to come first.
    sound.WriteDefaultContext();
    // The Radio leaves out _3d and _soundDistance, which lets the tests see the defaults beside
    // the Cannon's explicit values.
    sound.Load(R"([
      { "name": "Cannon", "position": [30, 0, 0], "components": [
        { "type": "SoundPlayer", "_3d": 1, "_soundDistance": 40, "_mixerGroup": "audio/Mixer/Effects" } ] },
      { "name": "Radio", "components": [ { "type": "SoundPlayer", "_mixerGroup": "audio/Mixer/Music" } ] } ])");
    sound.engine().StepFrames(1);
  }
  // Find throws for an unknown object, but the component is dereferenced unchecked, so the name
  // must belong to an object that holds a SoundPlayer.
  SoundPlayer& Player(const char* name) { return *sound.Find(name).GetComponent<SoundPlayer>(); }
  // Asks the player, not the object, for the source, so it needs a player that still has one.
  platform::AudioSource& Source(const char* name) { return *Player(name).Source(); }
  SoundPlayer& Global() { return *sound.system().GlobalPlayer(); }
  const SoundSO* Sound(const char* name) {
    return sound.engine().Assets().Load<SoundSO>(std::string("Sounds/") + name);
  }

  SoundWorld sound;
};

}  // namespace

TEST_F(SoundPlayerTest, CreatesASilentSourceRoutedAsSet) {
  platform::AudioSource& cannon = Source("Cannon");
  // The scene data lists no AudioSource, so finding one here shows that the player added it to its
  // own object.
  EXPECT_EQ(sound.Find("Cannon").GetComponent<platform::AudioSource>(), &cannon);
  EXPECT_FALSE(cannon.playOnAwake());
  EXPECT_FALSE(cannon.isPlaying());
  ASSERT_NE(cannon.outputAudioMixerGroup(), nullptr);
  // The scene refers to the group through the mixer asset, as audio/Mixer/Effects, while Path()
  // starts at the mixer's root group.
  EXPECT_EQ(cannon.outputAudioMixerGroup()->Path(), "Master/Effects");
  EXPECT_EQ(cannon.maxDistance(), 40.0f);
  EXPECT_EQ(cannon.spatialBlend(), 1.0f);
  EXPECT_EQ(cannon.rolloffMode(), platform::AudioRolloffMode::Linear);

  platform::AudioSource& radio = Source("Radio");
  EXPECT_EQ(radio.outputAudioMixerGroup()->Path(), "Master/Music");
  EXPECT_EQ(radio.maxDistance(), SoundPlayer::DEFAULT_SOUND_DISTANCE);
  EXPECT_EQ(radio.spatialBlend(), 0.0f);
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 0);
}

TEST_F(SoundPlayerTest, PlayTakesTheWholeDefinitionAndReplacesWhatWasPlaying) {
  const SoundSO* odd = Sound("odd");
  // All five values asserted below come from the definition, none from the Radio's own scene data.
  Player("Radio").Play(odd);
  platform::AudioSource& radio = Source("Radio");
  EXPECT_EQ(radio.clip(), odd->Clip());
  EXPECT_FLOAT_EQ(radio.volume(), 0.3f);
  EXPECT_FLOAT_EQ(radio.pitch(), 1.5f);
  EXPECT_EQ(radio.priority(), 200);
  EXPECT_TRUE(radio.loop());
  EXPECT_TRUE(radio.isPlaying());

  const SoundSO* cannonShot = Sound("cannon");
  Player("Radio").Play(cannonShot);
  EXPECT_EQ(radio.clip(), cannonShot->Clip());
  // Loop, priority and pitch have to go back from the odd sound's true, 200 and 1.5, so Play must
  // write each of them even when the new sound uses ordinary values.
  EXPECT_FALSE(radio.loop());
  EXPECT_EQ(radio.priority(), 100);
  EXPECT_FLOAT_EQ(radio.pitch(), 1.0f);
  // Two Play calls leave one voice, because the second sound takes over the source instead of
  // being added to it.
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 1);

  Player("Radio").Stop();
  EXPECT_FALSE(radio.isPlaying());
}

TEST_F(SoundPlayerTest, OneShotsOverlapAndLeaveTheClipAndLoopAlone) {
  // The music's volume 0.7, priority 128 and pitch 1.0 all differ from the odd sound's 0.3, 200
  // and 1.5, so a one-shot that wrote its settings into the source would be caught.
  const SoundSO* music = Sound("music");
  Player("Radio").Play(music);
  Player("Radio").PlayOneShot(Sound("odd"));
  Player("Radio").PlayOneShot(Sound("hit"));
  platform::AudioSource& radio = Source("Radio");
  // One looping clip and two one-shots make three voices.
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 3);
  EXPECT_EQ(radio.clip(), music->Clip());
  EXPECT_TRUE(radio.loop());
  EXPECT_FLOAT_EQ(radio.volume(), 0.7f);
  EXPECT_EQ(radio.priority(), 128);
  EXPECT_FLOAT_EQ(radio.pitch(), 1.0f);

  // The music outlives the short hits and keeps looping.
  sound.engine().Step(1.0);
  // Of the three voices the two one-shots have ended, which leaves the looping clip.
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 1);
  EXPECT_TRUE(radio.isPlaying());
}

TEST_F(SoundPlayerTest, MissingSoundOrSourceWarnsAndPlaysNothing) {
  // The player component stays on the Radio while its source goes, and the frame is stepped before
  // the cases run without that source.
  platform::Destroy(*sound.Find("Radio").GetComponent<platform::AudioSource>());
  sound.engine().StepFrames(1);
  // The warning names the player's object, not the sound. The last case lacks both the source and
  // the sound and expects the source warning, which fixes the order of the two checks.
  struct Case {
    const char* player;
    const SoundSO* sound;
    bool oneShot;
    const char* warning;
  } cases[] = {
      {"Cannon", nullptr, false, "[Sound Player]: Cannon is null!"},
      {"Cannon", nullptr, true, "[Sound Player]: Cannon is null!"},
      {"Radio", Sound("hit"), false, "[Sound Player]: Radio has no Audio Source!"},
      {"Radio", Sound("hit"), true, "[Sound Player]: Radio has no Audio Source!"},
      {"Radio", nullptr, true, "[Sound Player]: Radio has no Audio Source!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.player << (c.oneShot ? " one-shot" : " play"));
    // A new capture for each case keeps the previous case's warning out of the comparison.
    platform::LogCapture log;
    if (c.oneShot) {
      Player(c.player).PlayOneShot(c.sound);
    } else {
      Player(c.player).Play(c.sound);
    }
    // Comparing the whole list demands exactly one warning, not merely the presence of the right
    // text.
    EXPECT_EQ(log.Lines(platform::LogLevel::Warning), std::vector<std::string>{c.warning});
    EXPECT_EQ(sound.audio().PlayingVoiceCount(), 0);
  }
  Player("Radio").Stop();  // nothing to stop, and nothing breaks
}

TEST_F(SoundPlayerTest, AnInactivePlayerStaysQuietWithoutWarnings) {
  sound.Find("Cannon").SetActive(false);
  // Capturing starts after the object is switched off, so the log covers just the two play calls.
  platform::LogCapture log;
  Player("Cannon").Play(Sound("cannon"));
  Player("Cannon").PlayOneShot(Sound("hit"));
  EXPECT_TRUE(log.Lines(platform::LogLevel::Warning).empty());
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 0);
}

TEST_F(SoundPlayerTest, GlobalOneShotsFromPositionalPlayersPlayOnTheGlobalPlayer) {
  // The click counts as a global sound, so the Cannon, which is positional, hands it to the global
  // player and its own source stays silent.
  Player("Cannon").PlayOneShot(Sound("click"));
  EXPECT_FALSE(Source("Cannon").isPlaying());
  EXPECT_TRUE(Global().Source()->isPlaying());
  EXPECT_EQ(Global().Source()->spatialBlend(), 0.0f);
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 1);

  // Ordinary one-shots stay where they were asked for; so does Play of a global definition.
  Player("Cannon").PlayOneShot(Sound("hit"));
  EXPECT_TRUE(Source("Cannon").isPlaying());
  Player("Radio").Play(Sound("music"));
  EXPECT_TRUE(Source("Radio").isPlaying());
  // The click on the global player, the hit on the Cannon and the music on the Radio make three;
  // no frame has passed in which one could end.
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 3);

  // The global player plays global sounds itself.
  Global().PlayOneShot(Sound("win"));
  // The win sound adds a fourth voice, so the global player neither drops a global sound nor cuts
  // off the click it is already playing.
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 4);
}

TEST_F(SoundPlayerTest, APlayerMadeOutsideTheContainerPlaysGlobalSoundsItself) {
  // This player is added directly through the engine and not loaded with the scene, so it has no
  // sound system to hand the click to and must use its own source.
  auto& loose = sound.engine().CreateObject("Loose").AddComponent<SoundPlayer>();
  loose.PlayOneShot(Sound("click"));
  EXPECT_TRUE(loose.Source()->isPlaying());
  EXPECT_FALSE(Global().Source()->isPlaying());
}

// An unfinished definition must not keep the game from starting: it warns once and is silent.
TEST_F(SoundPlayerTest, ADefinitionWithoutAClipLoadsWithAWarningAndPlaysNothing) {
  sound.world().WriteAsset("Sounds/unfinished.json", R"({ "type": "SoundSO", "_soundName": "Unfinished" })");
  // The warning is raised while the asset loads, so the capture has to exist before Sound() is
  // called.
  platform::LogCapture log;
  const SoundSO* unfinished = Sound("unfinished");
  ASSERT_NE(unfinished, nullptr);
  EXPECT_EQ(unfinished->Clip(), nullptr);
  ASSERT_EQ(log.Lines(platform::LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Lines(platform::LogLevel::Warning)[0].find("Sounds/unfinished has no _clip"), std::string::npos)
      << log.Lines(platform::LogLevel::Warning)[0];

  // Real music goes first, so that a clipless definition that stopped or replaced the current clip
  // would be noticed.
  const SoundSO* music = Sound("music");
  Player("Radio").Play(music);
  Player("Radio").Play(unfinished);
  Player("Radio").PlayOneShot(unfinished);
  Player("Cannon").PlayOneShot(unfinished);
  EXPECT_EQ(Source("Radio").clip(), music->Clip()) << "the music keeps playing";
  EXPECT_TRUE(Source("Radio").loop());
  // Three calls with the clipless definition add no voice to the music's one.
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 1);
  EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}
