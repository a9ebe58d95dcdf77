#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>

// OpenAL's own handle types, declared here so its headers stay inside the engine's sources.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

// The output device and its OpenAL context. When no device can be opened the game keeps
// running muted: one warning, and every caller checks IsOpen() instead of failing.
class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the named device, or the system default when the name is empty. Only one device is
  // open at a time in the process (OpenAL has one current context).
  bool Open(const std::string& deviceName = "");
  void Close();
  bool IsOpen() const { return _device != nullptr; }
  const std::string& name() const { return _name; }
  // How many mono sources the device can play at once.
  int MaxSources() const { return _maxSources; }

  // Buffers live in the device: they are released when it closes. `data` is 16-bit PCM,
  // interleaved when stereo. Returns 0 when the device is closed or refuses the data.
  uint32_t CreateBuffer(int channels, int frequency, const int16_t* data, size_t sampleCount);
  void DeleteBuffer(uint32_t buffer);

  // Changes each time a device opens, so holders of buffers can tell theirs went stale.
  uint64_t serial() const { return _serial; }
  // The open device of the process, or null.
  static AudioDevice* Current() { return _current; }

 private:
  ALCdevice_struct* _device = nullptr;
  ALCcontext_struct* _context = nullptr;
  std::string _name;
  int _maxSources = 0;
  uint64_t _serial = 0;
  std::unordered_set<uint32_t> _buffers;

  static inline AudioDevice* _current = nullptr;
  static inline uint64_t _nextSerial = 1;
};

}  // namespace platform
