/*
 * Turns sound files or raw samples into clips and manages when their decoded samples are in
 * memory. Load decodes a file once to check it and learn its layout, then drops the samples;
 * data() decodes again when they are wanted. BufferIn uploads them to an audio device and drops
 * them once more. The clip remembers the device serial along with the buffer id, so an id from an
 * earlier opening is not used in a later one.
 */
#include "platform/audio/AudioClip.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WavFile.h"
#else
#include <sndfile.h>
#endif

#include <filesystem>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

namespace platform {

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& file, std::string name) {
  int channels = 0, frequency = 0;
  std::vector<int16_t> samples = Decode(file, channels, frequency);
  if (name.empty()) name = std::filesystem::path(file).stem().string();
  auto clip = Create(std::move(name), channels, frequency, std::move(samples));
  // The file must be set before the release, because ReleaseSamples does nothing for a clip
  // without one.
  clip->_file = file;
  clip->ReleaseSamples();
  return clip;
}

std::vector<int16_t> AudioClip::Decode(const std::string& file, int& channels, int& frequency) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw AudioClipError(file, "file not found");
#ifdef __EMSCRIPTEN__
  web::WavSound wav = web::ReadWav(file);  // WAV or OGG, decoded without libsndfile
  if (!wav.error.empty()) throw AudioClipError(file, wav.error);
  channels = wav.channels;
  frequency = wav.frequency;
  return std::move(wav.samples);
#else
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  // There is no handle after a failed open, so the null argument asks the library for its last
  // open error.
  if (!sf) throw AudioClipError(file, std::string("not a WAV or OGG sound (") + sf_strerror(nullptr) + ")");
  // Closes the handle on each way out, including the throws below.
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
    // A read counts frames, not samples: 4096 stereo frames fill 8192 values. The last block is
    // usually shorter, so only the part just read is copied.
    samples.insert(samples.end(), block.begin(), block.begin() + got * info.channels);
  }
  // The loop ends the same way at the end of the file and on a decoding error; this check tells
  // them apart.
  if (sf_error(sf) != SF_ERR_NO_ERROR)
    throw AudioClipError(file, std::string("could not be decoded (") + sf_strerror(sf) + ")");
  channels = info.channels;
  frequency = info.samplerate;
  return samples;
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
  // Drops a trailing incomplete frame, so that the frame count is exact: 7 stereo samples become
  // 6, which is 3 frames.
  clip->_data.resize(clip->_data.size() - clip->_data.size() % static_cast<size_t>(channels));
  clip->_frames = static_cast<int64_t>(clip->_data.size()) / channels;
  return clip;
}

const std::vector<int16_t>& AudioClip::data() const {
  // Empty samples with a non-zero frame count mean they were released. A clip that really has no
  // frames never goes back to its file.
  if (_data.empty() && _frames > 0) {
    int channels = 0, frequency = 0;
    std::vector<int16_t> samples = Decode(_file, channels, frequency);
    // The layout was fixed at load, and callers may already rely on its length and channels, so a
    // file replaced by one of a different shape is refused.
    if (channels != _channels || frequency != _frequency ||
        static_cast<int64_t>(samples.size()) / channels != _frames)
      throw AudioClipError(_file, "changed since it was loaded");
    _data = std::move(samples);
  }
  return _data;
}

void AudioClip::ReleaseSamples() {
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  if (!_file.empty()) std::vector<int16_t>().swap(_data);
}

AudioClip::~AudioClip() {
  // Nothing may keep playing data that is gone.
  if (auto* system = AudioSystem::Current()) system->ForgetClip(*this);
  // Ids are only meaningful within the opening that made them. With a different serial, the same
  // number could be another clip's buffer, so it is left alone.
  if (auto* device = AudioDevice::Current(); device && _buffer && device->serial() == _bufferSerial)
    device->DeleteBuffer(_buffer);
}

uint32_t AudioClip::BufferIn(AudioDevice& device) {
  if (!device.IsOpen() || _frames == 0) return 0;
  if (_buffer && _bufferSerial == device.serial()) return _buffer;
  try {
    const std::vector<int16_t>& samples = data();
    _buffer = device.CreateBuffer(_channels, _frequency, samples.data(), samples.size());
  } catch (const AudioClipError& e) {
    Log::Warning("[Audio] {0}; it plays silent", e.what());
    _buffer = 0;
  }
  // A failed upload leaves both the id and the serial at zero, so the next call tries again.
  _bufferSerial = _buffer ? device.serial() : 0;
  ReleaseSamples();  // the device keeps its own copy
  return _buffer;
}

}  // namespace platform
