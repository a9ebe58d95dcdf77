#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataAsset.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Reflect.h"

namespace platform {

class AudioMixer;

// One bus of a mixer. Its loudness is its own volume times that of every group above it.
class AudioMixerGroup {
 public:
  const std::string& name() const { return _name; }
  AudioMixerGroup* parent() const { return _parent; }
  AudioMixer& audioMixer() const { return *_mixer; }
  // The exposed parameter that sets this group's volume ("" when none).
  const std::string& exposedParameter() const { return _exposedParameter; }
  // The group's own volume in decibels.
  float volume() const { return _volume; }
  // Linear gain of everything routed here: the product of the chain's gains.
  float Gain() const;
  // "Master/Effects".
  std::string Path() const;

 private:
  friend class AudioMixer;
  std::string _name;
  AudioMixerGroup* _parent = nullptr;
  AudioMixer* _mixer = nullptr;
  std::string _exposedParameter;
  float _volume = 0.0f;
  float _assetVolume = 0.0f;  // as the designer set it
};

// The groups of a mixer as designer data lists them, parents first. Reading checks names,
// parents and volumes, so the mixer can build its tree without further checks.
struct AudioMixerGroupSettings {
  std::string name;
  std::string parent;
  std::string exposed;
  float volume = 0.0f;
};
struct AudioMixerGroupList {
  std::vector<AudioMixerGroupSettings> entries;
};

// A mixer asset (assets/audio/Mixer.json): a tree of groups with volumes in decibels, some
// exposed by name so settings can switch them. -80 dB or below is silence.
//
//   { "type": "AudioMixer",
//     "_groups": [ { "name": "Master", "volume": 0, "exposed": "MasterVolume" },
//                  { "name": "Effects", "parent": "Master", "exposed": "EffectsVolume" } ] }
class AudioMixer : public DataAsset {
 public:
  static constexpr float SILENCE_DB = -80.0f;
  static constexpr float MAX_DB = 20.0f;
  // 10^(dB/20), and exactly 0 at SILENCE_DB or below.
  static float DecibelsToGain(float decibels);

  ~AudioMixer() override;
  static void Describe(Reflect<AudioMixer>& r);
  void OnLoaded() override;

  const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return _groups; }
  // By name ("Effects") or path ("Master/Effects"); null when there is none.
  AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;

  // Sets an exposed parameter in decibels, clamped to SILENCE_DB..MAX_DB. False when no
  // parameter has that name.
  bool SetFloat(std::string_view name, float decibels);
  std::optional<float> GetFloat(std::string_view name) const;
  // Returns a parameter to the value in the asset.
  bool ClearFloat(std::string_view name);

 private:
  AudioMixerGroup* FindExposed(std::string_view name) const;

  AudioMixerGroupList _settings;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
};

template <>
struct FieldCodec<AudioMixerGroupList> {
  static void Read(const nlohmann::json& j, AudioMixerGroupList& out, LoadContext& ctx);
  static nlohmann::json Write(const AudioMixerGroupList& list);
};

// A mixer group field names the mixer asset then the group: "audio/Mixer/Effects".
template <>
struct FieldCodec<AudioMixerGroup*> {
  static void Read(const nlohmann::json& j, AudioMixerGroup*& out, LoadContext& ctx);
  static nlohmann::json Write(const AudioMixerGroup* group);
};

}  // namespace platform
