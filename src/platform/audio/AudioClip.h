#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class AudioDevice;

// A clip file that is missing, is not a sound, or has a layout the game cannot play.
class AudioClipError : public std::runtime_error {
 public:
  AudioClipError(const std::string& file, const std::string& message)
      : std::runtime_error("Audio clip \"" + file + "\": " + message), _file(file) {}
  const std::string& file() const { return _file; }

 private:
  std::string _file;
};

// Decoded sound data: 16-bit PCM, mono or stereo. A clip read from a file is decoded once when
// loaded (so a broken file is an error then) and again whenever its samples are needed: handing
// it to an audio device, which keeps its own copy, or reading data(). Between those it holds only
// its layout, so sounds that a screen never plays cost no memory. A clip made in code keeps its
// samples.
class AudioClip {
 public:
  // Reads a WAV or OGG file. Throws AudioClipError naming the file.
  [[nodiscard]] static std::unique_ptr<AudioClip> Load(const std::string& file, std::string name = "");
  // A clip made in code; `samples` are interleaved when stereo.
  [[nodiscard]] static std::unique_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                                         std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The name data refers to it by ("sounds/cannon_shot"), and the file it came from.
  const std::string& name() const { return _name; }
  const std::string& file() const { return _file; }
  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  // Sample frames (one sample per channel each).
  int64_t samples() const { return _frames; }
  float length() const { return _frequency > 0 ? static_cast<float>(samples()) / _frequency : 0.0f; }
  // The samples, interleaved when stereo; decoded from the file again when they were let go.
  // Throws AudioClipError when the file no longer decodes.
  const std::vector<int16_t>& data() const;
  // Whether the decoded samples are in memory now.
  bool HoldsSamples() const { return !_data.empty() || _frames == 0; }
  // The bytes of decoded samples held now.
  size_t HeldBytes() const { return _data.size() * sizeof(int16_t); }
  // Lets go of the decoded samples of a clip read from a file (a clip made in code keeps them).
  void ReleaseSamples();

  // The clip's buffer in the open device, uploaded on first use; 0 without a device, or when the
  // file can no longer be decoded (warned about, the clip plays silent).
  uint32_t BufferIn(AudioDevice& device);

 private:
  AudioClip() = default;
  // Decodes `file`, checking that it is a clip the game can play. Throws AudioClipError.
  static std::vector<int16_t> Decode(const std::string& file, int& channels, int& frequency);

  std::string _name;
  std::string _file;
  int _channels = 1;
  int _frequency = 0;
  int64_t _frames = 0;
  mutable std::vector<int16_t> _data;  // empty while released
  uint32_t _buffer = 0;
  uint64_t _bufferSerial = 0;  // the device opening the buffer belongs to
};

}  // namespace platform
