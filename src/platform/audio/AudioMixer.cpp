/*
 * Builds a tree of volume groups from a checked list of settings, and converts both that list and
 * references to single groups to and from JSON. Reading fills the settings and enforces their
 * rules; OnLoaded then turns them into linked groups, and sounds ask a group for its gain. Exposed
 * parameters change a group's live volume only, so the settings, and what is written back from
 * them, keep the asset's values.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/data/AssetDatabase.h"

namespace platform {

PLATFORM_ASSET(AudioMixer);

// Every 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1 and 20 gives 10, which is also the
// ceiling for larger values.
float AudioMixer::DecibelsToGain(float decibels) {
  if (decibels <= SILENCE_DB) return 0.0f;
  return std::pow(10.0f, std::min(decibels, MAX_DB) / 20.0f);
}

// Walks from this group up to the root, so a group at -20 dB under a master at -20 dB gives 0.1 *
// 0.1 = 0.01. One silent group in the chain makes the result 0.
float AudioMixerGroup::Gain() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* g = this; g; g = g->_parent) gain *= AudioMixer::DecibelsToGain(g->_volume);
  return gain;
}

std::string AudioMixerGroup::Path() const {
  return _parent ? _parent->Path() + "/" + _name : _name;
}

// The "_groups" key fills the plain settings list, not the member of that name, which OnLoaded
// builds.
void AudioMixer::Describe(Reflect<AudioMixer>& r) { r.Field("_groups", &AudioMixer::_settings); }

AudioMixer::~AudioMixer() {
  // One-shots at points hold raw pointers to groups, so they are released here while the groups
  // still exist.
  if (auto* system = AudioSystem::Current()) system->ForgetMixer(*this);
}

void AudioMixer::OnLoaded() {
  // Sounds routed to the old groups cannot keep them.
  if (auto* system = AudioSystem::Current()) system->ForgetMixer(*this);
  // Must follow ForgetMixer, which reads each sound's group to find its mixer.
  _groups.clear();
  for (const auto& s : _settings.entries) {
    auto group = std::make_unique<AudioMixerGroup>();
    group->_name = s.name;
    // FindGroup sees only the groups added so far, which is why parents must be listed first. The
    // pointer stays valid as the vector grows, because each group has its own allocation.
    group->_parent = s.parent.empty() ? nullptr : FindGroup(s.parent);
    group->_mixer = this;
    group->_exposedParameter = s.exposed;
    // The second copy is what ClearFloat goes back to after SetFloat has changed the first.
    group->_volume = group->_assetVolume = s.volume;
    _groups.push_back(std::move(group));
  }
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
  // Names cannot contain '/', so a slash marks a path. It must be the full path from the root:
  // "Master/Effects" matches, a partial path does not.
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (auto& g : _groups)
    if (isPath ? g->Path() == nameOrPath : g->name() == nameOrPath) return g.get();
  return nullptr;
}

AudioMixerGroup* AudioMixer::FindExposed(std::string_view name) const {
  // Groups that expose nothing store an empty name, and an empty search would match the first of
  // them.
  if (name.empty()) return nullptr;
  for (auto& g : _groups)
    if (g->_exposedParameter == name) return g.get();
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  AudioMixerGroup* g = FindExposed(name);
  // NaN is refused because clamp would let it through, and it would then spread to the gain of
  // every group below.
  if (!g || std::isnan(decibels)) return false;
  g->_volume = std::clamp(decibels, SILENCE_DB, MAX_DB);
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
  const AudioMixerGroup* g = FindExposed(name);
  if (!g) return std::nullopt;
  return g->_volume;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  AudioMixerGroup* g = FindExposed(name);
  if (!g) return false;
  g->_volume = g->_assetVolume;
  return true;
}

void FieldCodec<AudioMixerGroupList>::Read(const nlohmann::json& j, AudioMixerGroupList& out,
                                           LoadContext& ctx) {
  // The checks here count on Fail not returning: the lines after each one use the value as if it
  // had passed.
  if (!j.is_array() || j.empty()) ctx.Fail("expected a list of mixer groups, the master first");
  out.entries.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope index(ctx, i);
    const auto& e = j[i];
    if (!e.is_object()) ctx.Fail("expected a group {\"name\": ..., \"parent\": ...}");
    AudioMixerGroupSettings s;
    auto text = [&](const char* key, std::string& value) {
      // A missing key leaves the default in place, and the checks further down decide whether that
      // is allowed.
      if (!e.contains(key)) return;
      LoadContext::Scope k(ctx, key);
      FieldCodec<std::string>::Read(e[key], value, ctx);
    };
    // A misspelt key would otherwise be skipped in silence and leave its setting at the default,
    // such as 0 dB for the volume.
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "name" && it.key() != "parent" && it.key() != "volume" && it.key() != "exposed") {
        LoadContext::Scope k(ctx, it.key());
        ctx.Fail("unknown key; a group has name, parent, volume and exposed");
      }
    text("name", s.name);
    text("parent", s.parent);
    text("exposed", s.exposed);
    if (e.contains("volume")) {
      LoadContext::Scope k(ctx, "volume");
      FieldCodec<float>::Read(e["volume"], s.volume, ctx);
      if (s.volume < AudioMixer::SILENCE_DB || s.volume > AudioMixer::MAX_DB)
        ctx.Fail("a volume is between -80 and 20 dB, found " + e["volume"].dump());
    }
    {
      LoadContext::Scope k(ctx, "name");
      if (s.name.empty() || s.name.find('/') != std::string::npos)
        ctx.Fail("every group needs a name without '/'");
    }
    // Comparing with earlier entries is enough to catch each duplicate, since every entry takes
    // its turn. An empty exposed name may repeat.
    for (const auto& earlier : out.entries) {
      if (earlier.name == s.name) {
        LoadContext::Scope k(ctx, "name");
        ctx.Fail("a second group named \"" + s.name + "\"");
      }
      if (!s.exposed.empty() && earlier.exposed == s.exposed) {
        LoadContext::Scope k(ctx, "exposed");
        ctx.Fail("\"" + s.exposed + "\" is already exposed by group \"" + earlier.name + "\"");
      }
    }
    LoadContext::Scope k(ctx, "parent");
    if (i == 0 && !s.parent.empty()) ctx.Fail("the first group is the master and has no parent");
    if (i > 0) {
      if (s.parent.empty()) ctx.Fail("only the first group (the master) may have no parent");
      // Requiring the parent to come earlier also rules out cycles and a group that is its own
      // parent.
      const bool known = std::any_of(out.entries.begin(), out.entries.end(),
                                     [&](const auto& g) { return g.name == s.parent; });
      if (!known) ctx.Fail("no group \"" + s.parent + "\" is listed before this one");
    }
    out.entries.push_back(std::move(s));
  }
}

nlohmann::json FieldCodec<AudioMixerGroupList>::Write(const AudioMixerGroupList& list) {
  auto a = nlohmann::json::array();
  for (const auto& s : list.entries) {
    nlohmann::json g = {{"name", s.name}, {"volume", s.volume}};
    // Empty optional names are left out, and reading gives a missing key the same empty value.
    if (!s.parent.empty()) g["parent"] = s.parent;
    if (!s.exposed.empty()) g["exposed"] = s.exposed;
    a.push_back(std::move(g));
  }
  return a;
}

void FieldCodec<AudioMixerGroup*>::Read(const nlohmann::json& j, AudioMixerGroup*& out,
                                        LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a mixer group \"audio/Mixer/Effects\", found " + DescribeJsonType(j));
  const std::string text = j.get<std::string>();
  // Splits at the last slash, as the mixer's own path may contain some: "audio/Mixer/Effects"
  // gives "audio/Mixer" and "Effects". Both halves must be non-empty.
  const size_t slash = text.rfind('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == text.size())
    ctx.Fail("expected a mixer path then a group name, \"audio/Mixer/Effects\", found \"" + text + "\"");
  auto* mixer = dynamic_cast<AudioMixer*>(
      LoadAssetForField(std::type_index(typeid(AudioMixer)), text.substr(0, slash), ctx));
  if (!mixer) ctx.Fail("\"" + text.substr(0, slash) + "\" is not an audio mixer");
  out = mixer->FindGroup(text.substr(slash + 1));
  if (!out) ctx.Fail("mixer \"" + text.substr(0, slash) + "\" has no group \"" + text.substr(slash + 1) + "\"");
}

nlohmann::json FieldCodec<AudioMixerGroup*>::Write(const AudioMixerGroup* group) {
  if (!group) return nullptr;
  // Uses the bare name, not Path(): reading splits at the last slash, so "Master/Effects" would
  // make "Master" part of the mixer's path. Names are unique within a mixer, so the name is
  // enough.
  return group->audioMixer().assetPath() + "/" + group->name();
}

}  // namespace platform
