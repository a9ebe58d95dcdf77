#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/data/FieldCodec.h"

namespace platform {

// Clips by file, each decoded once and kept for the whole run, so plain pointers to them stay
// valid (as with data assets).
class AudioClipCache {
 public:
  // The process-wide cache that designer data loads clips into.
  static AudioClipCache& Shared();

  // `name` is a path under `root` ("sounds/cannon_shot"), with or without its extension; without
  // one, ".wav" is tried before ".ogg". Throws AudioClipError naming the file.
  AudioClip* Load(const std::string& root, const std::string& name);
  size_t size() const { return _clips.size(); }
  // The bytes of decoded samples the clips hold now (released clips hold none).
  size_t SampleBytes() const;
  // Drops every clip (tests); sources still playing them stop.
  void Clear() { _clips.clear(); }

 private:
  std::map<std::string, std::unique_ptr<AudioClip>> _clips;  // by file path
};

// A clip field names a sound under assets/ without its extension: "sounds/cannon_shot".
template <>
struct FieldCodec<AudioClip*> {
  static void Read(const nlohmann::json& j, AudioClip*& out, LoadContext& ctx);
  static nlohmann::json Write(const AudioClip* clip);
};

}  // namespace platform
