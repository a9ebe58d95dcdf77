/*
 * Loads small JSON scenes into a sound world and checks when their components play, and through
 * which source. Each test writes the default context before loading and runs one frame before it
 * clicks or looks for the outcome. What happened is read from the number of playing voices, the
 * state of a player's source or the captured log.
 */
#include <gtest/gtest.h>

#include "SoundWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

using namespace fortfire;
using fortfire::testing::SoundWorld;

namespace {

// The object must carry a SoundPlayer that has a source; neither pointer is checked.
platform::AudioSource& SourceOf(platform::GameObject& object) {
  return *object.GetComponent<SoundPlayer>()->Source();
}

}  // namespace

TEST(ButtonsSoundPlayerTest, EveryButtonBelowClicksExceptTheListedOnes) {
  SoundWorld sound;
  sound.WriteDefaultContext();
  // Skip is excluded by its path, while Deep sits below an inactive parent when the scene starts.
  sound.Load(R"([ { "name": "Menu", "components": [
      { "type": "SoundPlayer" },
      { "type": "ButtonsSoundPlayer", "_sound": "Sounds/hit", "_excaptionButtons": [ { "ref": "Menu/Skip" } ] } ],
    "children": [
      { "name": "Play", "components": [ { "type": "Button" } ] },
      { "name": "Hidden", "active": false, "children": [
        { "name": "Deep", "components": [ { "type": "Button" } ] } ] },
      { "name": "Skip", "components": [ { "type": "Button" } ] } ] } ])");
  sound.engine().StepFrames(1);
  auto& audio = sound.audio();
  auto click = [&](const char* path) {
    // Without this wait the voice from Play would still be counted when Skip is expected to give
    // 0.
    sound.engine().Step(0.5);  // the previous click has ended
    sound.Find(path).GetComponent<platform::Button>()->Click();
    return audio.PlayingVoiceCount();
  };
  EXPECT_EQ(click("Menu/Play"), 1);
  // The voice belongs to the player on Menu, not to the button that was clicked.
  EXPECT_TRUE(SourceOf(sound.Find("Menu")).isPlaying());
  EXPECT_EQ(click("Menu/Skip"), 0);
  // Shown only after the first frame, yet its button must already be wired to the sound.
  sound.Find("Menu/Hidden").SetActive(true);
  EXPECT_EQ(click("Menu/Hidden/Deep"), 1);
}

TEST(ButtonsSoundPlayerTest, ClicksUseTheOwnPlayersGroup) {
  SoundWorld sound;
  sound.WriteDefaultContext();
  sound.Load(R"([ { "name": "Menu", "components": [
      { "type": "SoundPlayer", "_mixerGroup": "audio/Mixer/Effects" },
      { "type": "ButtonsSoundPlayer", "_sound": "Sounds/hit" }, { "type": "Button" } ] } ])");
  sound.engine().StepFrames(1);
  // Switching effects off takes the group's gain to 0 but does not keep the source from starting.
  sound.system().SetEffectsActive(false);
  sound.Find("Menu").GetComponent<platform::Button>()->Click();
  // Still played (and counted), only silenced by its group.
  EXPECT_TRUE(SourceOf(sound.Find("Menu")).isPlaying());
  EXPECT_EQ(SourceOf(sound.Find("Menu")).outputAudioMixerGroup()->Gain(), 0.0f);
}

TEST(AwakeSoundTest, StartsItsLoopingSoundWhenTheSceneStarts) {
  SoundWorld sound;
  sound.WriteDefaultContext();
  sound.Load(R"([ { "name": "Music", "components": [
      { "type": "SoundPlayer", "_mixerGroup": "audio/Mixer/Music" },
      { "type": "AwakeSound", "_sound": "Sounds/music" } ] } ])");
  platform::AudioSource& source = SourceOf(sound.Find("Music"));
  // Loading alone starts nothing; the sound begins with the first frame.
  EXPECT_FALSE(source.isPlaying());
  sound.engine().StepFrames(1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(source.loop());
  EXPECT_EQ(source.clip(), sound.engine().Assets().Load<SoundSO>("Sounds/music")->Clip());
  sound.engine().Step(45.0);  // longer than two rounds of the 20 s loop
  EXPECT_TRUE(source.isPlaying());
}

TEST(AwakeSoundTest, WithoutAPlayerItWarnsNamingTheObject) {
  SoundWorld sound;
  sound.WriteDefaultContext();
  // Capturing starts before the load, so the warning is caught whether it comes during loading or
  // in the first frame.
  platform::LogCapture log;
  sound.Load(
      R"([ { "name": "Ambience", "components": [ { "type": "AwakeSound", "_sound": "Sounds/helicopter" } ] } ])");
  sound.engine().StepFrames(1);
  EXPECT_TRUE(log.Contains("[Awake Sound]: Ambience has no Sound Player!"));
  EXPECT_EQ(sound.audio().PlayingVoiceCount(), 0);
}
