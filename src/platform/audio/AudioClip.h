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

// Decoded sound data: 16-bit PCM, mono or stereo. The samples stay in memory so the clip can be
// handed to whichever device is open, and re-uploaded when the device changes.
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
  int64_t samples() const { return static_cast<int64_t>(_data.size()) / _channels; }
  float length() const { return _frequency > 0 ? static_cast<float>(samples()) / _frequency : 0.0f; }
  const std::vector<int16_t>& data() const { return _data; }

  // The clip's buffer in the open device, uploaded on first use; 0 without a device.
  uint32_t BufferIn(AudioDevice& device);

 private:
  AudioClip() = default;

  std::string _name;
  std::string _file;
  int _channels = 1;
  int _frequency = 0;
  std::vector<int16_t> _data;
  uint32_t _buffer = 0;
  uint64_t _bufferSerial = 0;  // the device opening the buffer belongs to
};

}  // namespace platform
