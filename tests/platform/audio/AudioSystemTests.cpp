/*
 * Checks which sounds hold a voice and for how long, counted in simulated frame time so that no
 * sound hardware is needed. The first group drives its own audio system by hand: sources start
 * clips, time moves forward frame by frame, and then voice counts and playing flags are read. A
 * second group runs a whole headless engine, where sources follow the enabling, disabling and
 * destruction of their objects. Two plain tests cover the distance fading formula and the reading
 * of a source's fields from JSON. Clock, system, clips and objects share state, so the order in
 * which they are made and freed matters throughout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/routine/TimeTestAccess.h"
#include "support/World.h"

using namespace platform;

namespace {

// A system without a device: voices keep frame time exactly as they do with one, so what plays
// and what is dropped can be checked anywhere.
class MutedAudio : public ::testing::Test {
 protected:
  // The clock is static and outlives a test, so it is reset on both sides of each one. Init
  // returns false because the named device cannot be opened, and the tests then rely on the system
  // working all the same.
  void SetUp() override {
    TimeTestAccess::Reset();
    ASSERT_FALSE(audio.Init(false, "fortfire-no-such-device"));
  }
  void TearDown() override { TimeTestAccess::Reset(); }

  // Frames of 1/60 s of unscaled time.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands a hair under an
    // integer does not lose one. 0.45 s gives 27 frames and 0.1 s gives 6.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      // The clock moves first, then the system updates, so each update sees the time of its own
      // frame. The delta is given as well as the absolute time.
      TimeTestAccess::BeginFrame(Time::timeAsDouble() + 1.0 / 60.0, 1.0f / 60.0f);
      audio.Update();
    }
  }
  // Returns a reference into an object the fixture owns. The objects sit behind unique_ptr, so
  // growing the vector moves the pointers and leaves earlier references valid. Resetting an entry
  // ends the source's life while the other entries keep their index.
  AudioSource& NewSource(AudioClip* clip, int priority = AudioSource::DEFAULT_PRIORITY) {
    objects.push_back(std::make_unique<GameObject>("Source" + std::to_string(objects.size())));
    auto& s = objects.back()->AddComponent<AudioSource>();
    s.SetClip(clip);
    s.SetPriority(priority);
    return s;
  }

  // Members are destroyed in reverse order: the objects with their sources first, then the clip,
  // then the system. A test that ends with sounds still playing therefore takes its sources away
  // while the clip and the system still exist.
  LogCapture log;  // before the system, so its warning is caught
  AudioSystem audio;
  // 500 mono samples at 1000 per second last 0.5 s, the length that the timings in these tests are
  // built around.
  std::unique_ptr<AudioClip> halfSecond =
      AudioClip::Create("half", 1, 1000, std::vector<int16_t>(500, 1000));
  std::vector<std::unique_ptr<GameObject>> objects;
};

}  // namespace

TEST_F(MutedAudio, NoDeviceWarnsOnceAndSoundsStillRunTheirLength) {
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_EQ(AudioSystem::Current(), &audio);
  EXPECT_EQ(audio.VoiceCount(), AudioSystem::MAX_VOICES);
  AudioSource& a = NewSource(halfSecond.get());
  // Five rounds of both kinds of start give the system ten chances to repeat its warning; the
  // count at the end must still be one.
  for (int i = 0; i < 5; ++i) {
    a.Play();
    a.PlayOneShot(halfSecond.get());
  }
  EXPECT_TRUE(a.isPlaying());
  // 27 frames make 0.45 s, just short of the clip's end. The 6 frames after that bring it to 0.55
  // s, just past it.
  Run(0.45);
  EXPECT_TRUE(a.isPlaying());
  Run(0.1);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(audio.PlayingVoiceCount(), 0);
  ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("No audio device \"fortfire-no-such-device\""), std::string::npos);
}

TEST_F(MutedAudio, PitchAndLoopDecideHowLongASoundLasts) {
  struct Case {
    float pitch;
    bool loop;
    double seconds;
    bool playing;
  } cases[] = {
      {1.0f, false, 0.4, true}, {1.0f, false, 0.6, false}, {2.0f, false, 0.2, true},
      {2.0f, false, 0.3, false}, {0.5f, false, 0.9, true}, {1.0f, true, 3.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop << " after " << c.seconds);
    AudioSource& s = NewSource(halfSecond.get());
    s.SetPitch(c.pitch);
    s.SetLoop(c.loop);
    s.Play();
    Run(c.seconds);
    EXPECT_EQ(s.isPlaying(), c.playing);
    // The next case makes a new source, so this stop is there to give the voice back, above all
    // for sounds that have not ended by themselves.
    s.Stop();
  }
}

// One source can hold several voices: one for its main clip and one for each running one-shot.
// isPlaying covers both kinds, as the priority test shows with a source that plays just a
// one-shot.
TEST_F(MutedAudio, OneShotsOverlapPlayReplacesOnlyTheMainClipStopEndsEverything) {
  AudioSource& s = NewSource(halfSecond.get());
  s.Play();
  s.PlayOneShot(halfSecond.get(), 0.5f);
  s.PlayOneShot(halfSecond.get());
  EXPECT_EQ(audio.PlayingVoiceCount(), 3);
  Run(0.25);
  s.Play();  // restarts the main clip; the one-shots go on
  EXPECT_EQ(audio.PlayingVoiceCount(), 3);
  // By now the one-shots have run 0.25 + 0.35 = 0.6 s and are over, while the restarted main clip
  // is only 0.35 s in. Had Play not restarted it, it would have ended too and the count would be
  // 0.
  Run(0.35);
  EXPECT_EQ(audio.PlayingVoiceCount(), 1);
  EXPECT_TRUE(s.isPlaying());
  s.PlayOneShot(halfSecond.get());
  s.Stop();
  EXPECT_EQ(audio.PlayingVoiceCount(), 0);
  EXPECT_FALSE(s.isPlaying());
  // A null clip is accepted and starts nothing, so callers need not check for one first.
  s.PlayOneShot(nullptr);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(MutedAudio, PausedSoundsHoldTheirPlaceUntilUnpaused) {
  AudioSource& s = NewSource(halfSecond.get());
  s.Play();
  Run(0.3);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  Run(2.0);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  Run(0.15);
  EXPECT_TRUE(s.isPlaying());
  Run(0.1);
  EXPECT_FALSE(s.isPlaying());
}

// When every voice is busy the least important sound gives way (ties: the oldest), and a sound
// less important than everything playing is dropped.
TEST_F(MutedAudio, FullVoicesDropByPriority) {
  std::vector<AudioSource*> crowd;
  for (int i = 0; i < AudioSystem::MAX_VOICES; ++i) {
    // A lower number is more important. Index 5 gets 200 in a crowd of 128, which makes it the
    // single least important sound although it is not the oldest.
    crowd.push_back(&NewSource(halfSecond.get(), i == 5 ? 200 : 128));
    // Looping keeps the early sounds alive while the later ones start, so the voices are really
    // full at the end of the loop.
    crowd.back()->SetLoop(true);
    crowd.back()->Play();
    Run(1.0 / 60.0);  // distinct start order
  }
  EXPECT_EQ(audio.PlayingVoiceCount(), AudioSystem::MAX_VOICES);

  // 250 ranks below even the 200 in the crowd, so the newcomer itself is dropped and no playing
  // sound is disturbed.
  AudioSource& unimportant = NewSource(halfSecond.get(), 250);
  unimportant.Play();
  EXPECT_FALSE(unimportant.isPlaying());

  AudioSource& important = NewSource(halfSecond.get(), 0);
  important.Play();
  EXPECT_TRUE(important.isPlaying());
  EXPECT_FALSE(crowd[5]->isPlaying()) << "the priority 200 sound gives way first";

  // With the 200 gone, the crowd left is all 128, equal to this newcomer, so age decides and index
  // 0 goes. It starts as a one-shot, which shows that one-shots compete for voices by the same
  // rule as main clips.
  AudioSource& peer = NewSource(halfSecond.get(), 128);
  peer.PlayOneShot(halfSecond.get());
  EXPECT_TRUE(peer.isPlaying());
  EXPECT_FALSE(crowd[0]->isPlaying()) << "among equals the oldest gives way";
  EXPECT_TRUE(crowd[1]->isPlaying());
  // Each accepted newcomer took exactly one voice over, so the total stays at the limit.
  EXPECT_EQ(audio.PlayingVoiceCount(), AudioSystem::MAX_VOICES);
}

// Two separate switches are tested: the component's own enabled flag and the active flag of its
// object. Either one is enough to make a start do nothing, and the final count shows that no
// silent voice was taken.
TEST_F(MutedAudio, DisabledOrInactiveSourcesDoNotPlay) {
  AudioSource& disabled = NewSource(halfSecond.get());
  disabled.SetEnabled(false);
  disabled.Play();
  disabled.PlayOneShot(halfSecond.get());
  EXPECT_FALSE(disabled.isPlaying());

  AudioSource& inactive = NewSource(halfSecond.get());
  inactive.gameObject().SetActive(false);
  inactive.Play();
  EXPECT_FALSE(inactive.isPlaying());
  EXPECT_EQ(audio.PlayingVoiceCount(), 0);
}

TEST_F(MutedAudio, SourcesAndClipsThatGoAwayFreeTheirVoices) {
  AudioSource& s = NewSource(halfSecond.get());
  s.SetLoop(true);
  s.Play();
  auto other = AudioClip::Create("other", 1, 1000, std::vector<int16_t>(500, 1000));
  // This second source stays alive to the end of the test, so when its clip is freed below, the
  // clip alone is the reason its voice ends.
  NewSource(other.get()).Play();
  EXPECT_EQ(audio.PlayingVoiceCount(), 2);
  // The first entry owns the looping source. Its voice would not end by running out, and no update
  // runs before the count, so the drop to 1 comes from the destruction itself.
  objects.front().reset();
  EXPECT_EQ(audio.PlayingVoiceCount(), 1);
  other.reset();
  EXPECT_EQ(audio.PlayingVoiceCount(), 0);
  Run(0.1);  // nothing left that points at freed memory
}

// A detached one-shot is counted among the point one-shots and not tied to its source, so it plays
// on when the source is destroyed. An ordinary one-shot started beside it ends with the source.
TEST_F(MutedAudio, DetachedOneShotsPlayToTheirEndAfterTheirSourceIsGone) {
  AudioSource& s = NewSource(halfSecond.get());
  s.PlayOneShotDetached(halfSecond.get());
  s.PlayOneShot(halfSecond.get());
  EXPECT_EQ(audio.PlayingVoiceCount(), 2);
  objects.front().reset();
  EXPECT_EQ(audio.PlayingVoiceCount(), 1) << "the source's own one-shot goes with it";
  EXPECT_EQ(audio.PointOneShotCount(), 1);
  Run(0.45);
  EXPECT_EQ(audio.PointOneShotCount(), 1);
  Run(0.1);
  EXPECT_EQ(audio.PointOneShotCount(), 0);

  AudioSource& muted = NewSource(halfSecond.get());
  // The mute is checked when the detached sound starts. Once it runs there may be no source left
  // to follow, so a muted source must not start one at all.
  muted.SetMute(true);
  muted.PlayOneShotDetached(halfSecond.get());
  EXPECT_EQ(audio.PlayingVoiceCount(), 0) << "a muted source starts nothing that would outlive it";
}

TEST_F(MutedAudio, OneShotsAtAPointStopWhenTheirMixerOrClipGoesAway) {
  // Held by pointer so the test can destroy the database, and with it the mixer group, while a
  // sound is still routed through that group.
  auto assets = std::make_unique<AssetDatabase>(std::string(FORTFIRE_SOURCE_DIR) + "/assets");
  AudioMixerGroup* effects = assets->Load<AudioMixer>("audio/Mixer")->FindGroup("Effects");
  ASSERT_NE(effects, nullptr);
  EXPECT_TRUE(audio.PlayOneShotAt(*halfSecond, Vector3(3, 0, 0), 1.0f, effects));
  auto other = AudioClip::Create("other", 1, 1000, std::vector<int16_t>(500, 1000));
  EXPECT_TRUE(audio.PlayOneShotAt(*other, Vector3(0, 0, 0)));
  EXPECT_EQ(audio.PointOneShotCount(), 2);
  // The clip of the first sound lives on in the fixture, so it ends because of its mixer group.
  // The second sound was started without a group and survives until its own clip is freed two
  // lines on.
  assets.reset();
  EXPECT_EQ(audio.PointOneShotCount(), 1);
  other.reset();
  EXPECT_EQ(audio.PointOneShotCount(), 0);
  Run(0.1);  // nothing left that points at freed memory
}

// Linear fading is 1 - (distance - min) / (max - min), held between 0 and 1: at 33 with limits 1
// and 65 that is 1 - 32/64 = 0.5. Logarithmic fading is min / distance, so 1/4 at 4, and it stops
// falling at the maximum: at 650 it is still 1/65 and not zero. Closer than the minimum both give
// 1.
TEST(AudioSource, DistanceFading) {
  GameObject object("Source");
  auto& s = object.AddComponent<AudioSource>();
  s.SetMinDistance(1.0f);
  s.SetMaxDistance(65.0f);
  struct Case {
    AudioRolloffMode mode;
    float distance, gain;
  } cases[] = {
      {AudioRolloffMode::Linear, 0.0f, 1.0f},         {AudioRolloffMode::Linear, 1.0f, 1.0f},
      {AudioRolloffMode::Linear, 33.0f, 0.5f},        {AudioRolloffMode::Linear, 65.0f, 0.0f},
      {AudioRolloffMode::Linear, 500.0f, 0.0f},       {AudioRolloffMode::Logarithmic, 0.5f, 1.0f},
      {AudioRolloffMode::Logarithmic, 4.0f, 0.25f},   {AudioRolloffMode::Logarithmic, 650.0f, 1.0f / 65.0f},
  };
  for (const auto& c : cases) {
    s.SetRolloffMode(c.mode);
    EXPECT_NEAR(s.DistanceGain(c.distance), c.gain, 1e-5f) << EnumName(c.mode) << " at " << c.distance;
  }
}

// In a running (headless) engine: the engine's own audio system runs without a device unless
// asked for one, and sources follow their objects' life.
TEST(AudioSourceInEngine, HeadlessEnginesOpenADeviceOnlyWhenAsked) {
  // Made before the world, so that a warning logged while the engine starts would be caught too.
  LogCapture log;
  fortfire::testing::World world;
  AudioSystem* audio = world.engine().GetModule<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(AudioSystem::Current(), audio);
  EXPECT_FALSE(audio->HasDevice());
  EXPECT_EQ(audio->VoiceCount(), AudioSystem::MAX_VOICES);
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty()) << "running muted by default is not a fault";
  // Init is called a second time on the running system, this time asking for a device, and must
  // switch it from muted to having one.
  EXPECT_TRUE(audio->Init(true)) << "OpenAL Soft's null backend opens anywhere";
  EXPECT_TRUE(audio->HasDevice());
}

TEST(AudioSourceInEngine, AHitSoundOutlivesAnObjectPutAwayInTheSameFrame) {
  fortfire::testing::World world;
  AudioSystem* audio = AudioSystem::Current();
  ASSERT_NE(audio, nullptr);
  auto clip = AudioClip::Create("hit", 1, 1000, std::vector<int16_t>(500, 3000));
  GameObject& shell = world.engine().CreateObject("Shell");
  auto& source = shell.AddComponent<AudioSource>();
  source.SetSpatialBlend(1.0f);
  // The detached sound starts and its object is switched off before any frame runs. It has to
  // survive that, then the destruction of the object at 0.4 s, and end at 0.5 s with its clip; the
  // last check comes at 0.6 s.
  source.PlayOneShotDetached(clip.get());
  shell.SetActive(false);  // back to its pool
  world.Step(0.4);
  EXPECT_EQ(audio->PointOneShotCount(), 1);
  world.engine().Destroy(shell);
  world.Step(0.2);
  EXPECT_EQ(audio->PointOneShotCount(), 0) << "and it ends with its clip";
}

TEST(AudioSourceInEngine, PlaysOnEnableAndStopsWhenDisabledOrDestroyed) {
  fortfire::testing::World world;
  AudioSystem* audio = AudioSystem::Current();
  ASSERT_NE(audio, nullptr) << "the engine made no audio system";
  // 22050 samples at 22050 per second make one second of sound.
  auto clip = AudioClip::Create("tone", 1, 22050, std::vector<int16_t>(22050, 3000));

  GameObject& camera = world.engine().CreateObject("Camera");
  camera.AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::Active(), camera.GetComponent<AudioListener>());

  GameObject& speaker = world.engine().CreateObject("Speaker");
  auto& source = speaker.AddComponent<AudioSource>();
  source.SetClip(clip.get());
  source.SetLoop(true);
  EXPECT_FALSE(source.isPlaying()) << "nothing to play when it was enabled";
  // The source was enabled the moment it was added, before it had a clip. Switching it off and on
  // gives it a second enabling, now with something to play.
  source.SetEnabled(false);
  source.SetEnabled(true);
  EXPECT_TRUE(source.isPlaying()) << "plays on enable";
  world.Step(0.5);
  EXPECT_TRUE(source.isPlaying());
  speaker.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  speaker.SetActive(true);
  // Play on awake is turned off so that the explicit Play is what has the sound running when the
  // object is destroyed.
  source.SetPlayOnAwake(false);
  source.Play();
  world.engine().Destroy(speaker);
  // The count is read after a step, so the test leaves open whether the voice ends at the Destroy
  // call or in the frames that follow.
  world.Step(0.1);
  EXPECT_EQ(audio->PlayingVoiceCount(), 0);

  camera.SetActive(false);
  EXPECT_EQ(AudioListener::Active(), nullptr);
}

TEST(AudioSource, ReadsItsFieldsFromDesignerData) {
  const TypeInfo* info = ComponentRegistry::Find("AudioSource");
  ASSERT_NE(info, nullptr);
  // Reads the project's real assets, so the music clip and the mixer with its Music group have to
  // exist there under these names.
  AssetDatabase assets(std::string(FORTFIRE_SOURCE_DIR) + "/assets");
  LoadContext ctx;
  ctx.file = "objects/Radio.json";
  ctx.assets = &assets;
  GameObject object("Radio");
  auto& source = object.AddComponent<AudioSource>();
  info->ReadFields(&source, Json::parse(R"({
      "_clip": "sounds/music_loop", "_outputAudioMixerGroup": "audio/Mixer/Music", "_volume": 0.4,
      "_loop": true, "_playOnAwake": false, "_priority": 10, "_spatialBlend": 1,
      "_maxDistance": 65, "_rolloffMode": "Linear" })"), ctx);
  ASSERT_NE(source.clip(), nullptr);
  EXPECT_EQ(source.clip()->name(), "sounds/music_loop");
  // The text "audio/Mixer/Music" is split into the asset path and the group name. Comparing
  // pointers also requires that loading the mixer again gives the same object.
  EXPECT_EQ(source.outputAudioMixerGroup(), assets.Load<AudioMixer>("audio/Mixer")->FindGroup("Music"));
  EXPECT_FLOAT_EQ(source.volume(), 0.4f);
  EXPECT_TRUE(source.loop());
  EXPECT_FALSE(source.playOnAwake());
  EXPECT_EQ(source.priority(), 10);
  EXPECT_EQ(source.rolloffMode(), AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(source.maxDistance(), 65.0f);

  try {
    // An enum name that is not known must throw, and the error carries the JSON pointer of the
    // offending field so a designer can find it. ADD_FAILURE is reached only when nothing was
    // thrown.
    info->ReadFields(&source, Json::parse(R"({"_rolloffMode": "Cubic"})"), ctx);
    ADD_FAILURE() << "an unknown roll-off was accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.jsonPath(), "/_rolloffMode");
  }
}
