#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/data/AssetDatabase.h"
#include "support/World.h"

using namespace platform;

namespace {

const std::string kRecordingAssets = std::string(FORTFIRE_SOURCE_DIR) + "/assets";
constexpr const char* kFolderVariable = "FORTFIRE_AUDIO_RECORDING_DIR";

// Exit codes of the recording process.
constexpr int RECORDED = 0;
constexpr int NO_WAVE_BACKEND = 3;
constexpr int DID_NOT_PLAY = 4;

// Points OpenAL Soft's wave writer at a file in a temporary folder. OpenAL picks its backend and
// reads its configuration once per process, so every recording runs in a fresh copy of the test
// program (a "threadsafe" death test re-runs the test alone in a child). The child re-runs this
// constructor too and finds the folder its parent made in the environment.
class WaveRecording {
 public:
  explicit WaveRecording(const std::string& name) {
    if (const char* inherited = std::getenv(kFolderVariable)) {
      _folder = inherited;
    } else {
      std::string pattern = (std::filesystem::temp_directory_path() / "fortfire-audio-XXXXXX").string();
      if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
      _folder = pattern;
      _owner = true;
      Save("ALSOFT_DRIVERS");
      Save("ALSOFT_CONF");
      setenv(kFolderVariable, _folder.c_str(), 1);
    }
    _wav = (_folder / (name + ".wav")).string();
    const std::string conf = (_folder / (name + ".conf")).string();
    std::ofstream(conf) << "[wave]\nfile = " << _wav << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
  }
  ~WaveRecording() {
    if (!_owner) return;
    for (auto& [variable, value] : _saved)
      value ? setenv(variable.c_str(), value->c_str(), 1) : unsetenv(variable.c_str());
    unsetenv(kFolderVariable);
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
  const std::string& wav() const { return _wav; }

 private:
  void Save(const char* variable) {
    const char* v = std::getenv(variable);
    _saved.emplace_back(variable, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::filesystem::path _folder;
  std::string _wav;
  bool _owner = false;
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

void PlayAndWait(AudioMixer& mixer, Vector3 position, float spatialBlend, GameObject& object) {
  AudioClip* clip = AudioClipCache::Shared().Load(kRecordingAssets, "sounds/hit");
  object.transform().SetPosition(position);
  auto& source = object.AddComponent<AudioSource>();
  source.SetOutputAudioMixerGroup(mixer.FindGroup("Effects"));
  source.SetSpatialBlend(spatialBlend);
  source.SetMaxDistance(50.0f);
  source.SetRolloffMode(AudioRolloffMode::Linear);
  source.SetClip(clip);
  source.Play();
  if (!source.isPlaying()) _exit(DID_NOT_PLAY);
  std::this_thread::sleep_for(std::chrono::duration<float>(clip->length() + 0.3f));
}

// In the child: plays the hit sound on an effects source and waits while the wave writer
// records it (it writes in real time). Leaves with _exit once the recording is closed.
[[noreturn]] void RecordHit(float effectsDb, Vector3 position, float spatialBlend) {
  AudioSystem audio;
  if (!audio.Init(false)) _exit(NO_WAVE_BACKEND);
  AssetDatabase assets(kRecordingAssets);
  AudioMixer& mixer = *assets.Load<AudioMixer>("audio/Mixer");
  mixer.SetFloat("EffectsVolume", effectsDb);
  GameObject object("Hit");
  PlayAndWait(mixer, position, spatialBlend, object);
  audio.Shutdown();
  _exit(RECORDED);
}

// The same inside a headless engine, whose own audio system is asked to open the device, heard
// by a listener on a camera that looks down -z.
[[noreturn]] void RecordHitHeardByTurnedListener(Vector3 position) {
  {
    fortfire::testing::World world;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !audio->Init(false)) _exit(NO_WAVE_BACKEND);
    GameObject& camera = world.engine().CreateObject("Camera");
    camera.transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    camera.transform().SetRotation(EulerToQuaternion(Vector3(0.0f, 180.0f, 0.0f)));
    camera.AddComponent<AudioListener>();
    PlayAndWait(*world.engine().Assets().Load<AudioMixer>("audio/Mixer"), position, 1.0f,
                world.engine().CreateObject("Hit"));
  }
  _exit(RECORDED);
}

// A positional hit played as a sound of its own by a source that is destroyed at once.
[[noreturn]] void RecordDetachedHit(Vector3 position) {
  AudioSystem audio;
  if (!audio.Init(false)) _exit(NO_WAVE_BACKEND);
  AudioClip* clip = AudioClipCache::Shared().Load(kRecordingAssets, "sounds/hit");
  {
    GameObject object("Shell");
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<AudioSource>();
    source.SetSpatialBlend(1.0f);
    source.SetMaxDistance(50.0f);
    source.SetRolloffMode(AudioRolloffMode::Linear);
    source.PlayOneShotDetached(clip);
  }
  if (audio.PointOneShotCount() != 1) _exit(DID_NOT_PLAY);
  std::this_thread::sleep_for(std::chrono::duration<float>(clip->length() + 0.3f));
  audio.Shutdown();
  _exit(RECORDED);
}

struct ChannelLevels {
  double left = 0, right = 0;  // RMS, 16-bit units
  int peak = 0;
};

ChannelLevels Levels(const AudioClip& recording) {
  ChannelLevels l;
  const auto& d = recording.data();
  const int channels = recording.channels();
  double sums[2] = {0, 0};
  for (size_t i = 0; i < d.size(); ++i) {
    const double s = d[i];
    sums[channels == 2 ? i % 2 : 0] += s * s;
    l.peak = std::max(l.peak, std::abs(static_cast<int>(d[i])));
  }
  const double frames = std::max<double>(1.0, static_cast<double>(recording.samples()));
  l.left = std::sqrt(sums[0] / frames);
  l.right = channels == 2 ? std::sqrt(sums[1] / frames) : l.left;
  return l;
}

// Records in a child process; nullopt (after marking the test skipped) without a wave backend.
#define RECORD_OR_SKIP(recording, statement)                                                        \
  int exitCode = -1;                                                                              \
  EXPECT_EXIT(statement, [&exitCode](int status) {                                                \
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;                                      \
    return true;                                                                                  \
  }, "");                                                                                         \
  if (exitCode == NO_WAVE_BACKEND)                                                                \
    GTEST_SKIP() << "OpenAL Soft's wave backend could not be opened (ALSOFT_DRIVERS=wave), so "   \
                    "nothing can be recorded here";                                               \
  ASSERT_EQ(exitCode, RECORDED) << "the recording process failed";                                \
  ASSERT_TRUE(std::filesystem::exists((recording).wav())) << "no recording was written";

}  // namespace

TEST(AudioRecording, PlayedClipIsHeard) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WaveRecording recording("heard");
  RECORD_OR_SKIP(recording, RecordHit(0.0f, Vector3(0.0f), 0.0f));
  const ChannelLevels l = Levels(*AudioClip::Load(recording.wav()));
  EXPECT_GT(l.peak, 3000);
  EXPECT_GT(l.left, 300);
  EXPECT_NEAR(l.left, l.right, 0.05 * l.left) << "a flat sound is centred";
}

TEST(AudioRecording, EffectsGroupAtSilenceRecordsNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WaveRecording recording("silenced");
  RECORD_OR_SKIP(recording, RecordHit(AudioMixer::SILENCE_DB, Vector3(0.0f), 0.0f));
  const auto clip = AudioClip::Load(recording.wav());
  EXPECT_GT(clip->samples(), 0);
  EXPECT_EQ(Levels(*clip).peak, 0);
}

// With no listener the origin hears, facing +z: a positional sound at +x comes from the right.
TEST(AudioRecording, PositionalSoundToTheRightIsLouderOnTheRight) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WaveRecording recording("right");
  RECORD_OR_SKIP(recording, RecordHit(0.0f, Vector3(10.0f, 0.0f, 0.0f), 1.0f));
  const ChannelLevels l = Levels(*AudioClip::Load(recording.wav()));
  EXPECT_GT(l.right, 300);
  EXPECT_GT(l.right, 2.0 * l.left);
}

// A listener turned around hears the same +x sound on its left.
TEST(AudioRecording, ListenerOnTheCameraHearsFromItsOwnPose) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WaveRecording recording("listener");
  RECORD_OR_SKIP(recording, RecordHitHeardByTurnedListener(Vector3(10.0f, 0.0f, 5.0f)));
  const ChannelLevels l = Levels(*AudioClip::Load(recording.wav()));
  EXPECT_GT(l.left, 300);
  EXPECT_GT(l.left, 2.0 * l.right);
}

TEST(AudioRecording, DetachedHitIsHeardAfterItsSourceIsGone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WaveRecording recording("detached");
  RECORD_OR_SKIP(recording, RecordDetachedHit(Vector3(10.0f, 0.0f, 0.0f)));
  const ChannelLevels l = Levels(*AudioClip::Load(recording.wav()));
  EXPECT_GT(l.right, 300);
  EXPECT_GT(l.right, 2.0 * l.left) << "it sounds where the source was";
}
