#include "platform/audio/AudioClip.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WavFile.h"
#else
#include <sndfile.h>
#endif

#include <filesystem>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"

namespace platform {

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& file, std::string name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw AudioClipError(file, "file not found");
#ifdef __EMSCRIPTEN__
  web::WavSound wav = web::ReadWav(file);  // WAV or OGG, decoded without libsndfile
  if (!wav.error.empty()) throw AudioClipError(file, wav.error);
  if (name.empty()) name = std::filesystem::path(file).stem().string();
  auto decoded = Create(std::move(name), wav.channels, wav.frequency, std::move(wav.samples));
  decoded->_file = file;
  return decoded;
#else
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) throw AudioClipError(file, std::string("not a WAV or OGG sound (") + sf_strerror(nullptr) + ")");
  struct Closer {
    SNDFILE* f;
    ~Closer() { sf_close(f); }
  } closer{sf};
  if (info.channels != 1 && info.channels != 2)
    throw AudioClipError(file, "has " + std::to_string(info.channels) +
                                   " channels; clips must be mono or stereo");
  if (info.samplerate <= 0) throw AudioClipError(file, "has no sample rate");

  // Float files (recordings, some editors' exports) are scaled to the 16-bit range, not truncated.
  sf_command(sf, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  std::vector<int16_t> samples;
  if (info.frames > 0) samples.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  // Read in blocks: some formats (OGG) report an estimated frame count.
  std::vector<int16_t> block(4096 * static_cast<size_t>(info.channels));
  for (;;) {
    sf_count_t got = sf_readf_short(sf, block.data(), 4096);
    if (got <= 0) break;
    samples.insert(samples.end(), block.begin(), block.begin() + got * info.channels);
  }
  if (sf_error(sf) != SF_ERR_NO_ERROR)
    throw AudioClipError(file, std::string("could not be decoded (") + sf_strerror(sf) + ")");

  if (name.empty()) name = std::filesystem::path(file).stem().string();
  auto clip = Create(std::move(name), info.channels, info.samplerate, std::move(samples));
  clip->_file = file;
  return clip;
#endif
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> samples) {
  if (channels != 1 && channels != 2)
    throw AudioClipError(name, "clips must be mono or stereo, not " + std::to_string(channels) + " channels");
  if (frequency <= 0) throw AudioClipError(name, "needs a positive sample rate");
  std::unique_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_channels = channels;
  clip->_frequency = frequency;
  clip->_data = std::move(samples);
  clip->_data.resize(clip->_data.size() - clip->_data.size() % static_cast<size_t>(channels));
  return clip;
}

AudioClip::~AudioClip() {
  // Nothing may keep playing data that is gone.
  if (auto* system = AudioSystem::Current()) system->ForgetClip(*this);
  if (auto* device = AudioDevice::Current(); device && _buffer && device->serial() == _bufferSerial)
    device->DeleteBuffer(_buffer);
}

uint32_t AudioClip::BufferIn(AudioDevice& device) {
  if (!device.IsOpen() || _data.empty()) return 0;
  if (_buffer && _bufferSerial == device.serial()) return _buffer;
  _buffer = device.CreateBuffer(_channels, _frequency, _data.data(), _data.size());
  _bufferSerial = _buffer ? device.serial() : 0;
  return _buffer;
}

}  // namespace platform
