/*
 * Resolves sound names to files and keeps one clip for each resolved path, which the field codec
 * uses to turn names in JSON into clip pointers and back. The cache owns the clips; fields hold
 * plain pointers that last until Clear.
 */
#include "platform/audio/AudioClipCache.h"

#include <filesystem>

#include "platform/data/AssetDatabase.h"

namespace platform {

AudioClipCache& AudioClipCache::Shared() {
  static AudioClipCache cache;
  return cache;
}

AudioClip* AudioClipCache::Load(const std::string& root, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path base = root.empty() ? fs::path(name) : fs::path(root) / name;
  fs::path file = base;
  if (!base.has_extension()) {
    std::error_code ec;
    file = base;
    file += ".wav";
    if (!fs::is_regular_file(file, ec)) {
      fs::path ogg = base;
      ogg += ".ogg";
      if (!fs::is_regular_file(ogg, ec)) throw AudioClipError(base.string(), "no .wav or .ogg file");
      file = ogg;
    }
  }
  // Normalising makes different spellings share a clip: "assets/./sounds/a.wav" and
  // "assets/sounds/a.wav" give the same key.
  const std::string key = file.lexically_normal().string();
  if (auto it = _clips.find(key); it != _clips.end()) return it->second.get();
  auto clip = AudioClip::Load(key, name);
  AudioClip* raw = clip.get();
  // Moving the owner into the map does not move the clip, so the raw pointer stays valid. A load
  // that throws never gets here and leaves no entry.
  _clips.emplace(key, std::move(clip));
  return raw;
}

size_t AudioClipCache::SampleBytes() const {
  size_t bytes = 0;
  for (auto& [file, clip] : _clips) bytes += clip->HeldBytes();
  return bytes;
}

void FieldCodec<AudioClip*>::Read(const nlohmann::json& j, AudioClip*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a sound path \"sounds/cannon_shot\", found " + DescribeJsonType(j));
  try {
    out = AudioClipCache::Shared().Load(ctx.assets ? ctx.assets->root() : std::string(), j.get<std::string>());
  } catch (const AudioClipError& e) {
    ctx.Fail(e.what());
  }
}

nlohmann::json FieldCodec<AudioClip*>::Write(const AudioClip* clip) {
  if (!clip) return nullptr;
  // This is the name given at the file's first load, since later loads return that same clip.
  return clip->name();
}

}  // namespace platform
