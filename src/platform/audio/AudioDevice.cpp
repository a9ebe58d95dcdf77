/*
 * Owns the OpenAL device, its context and the buffers created in it. Open publishes the device as
 * the current one under a new serial, which clips compare to see whether their buffer ids still
 * apply. Close deletes the remaining buffers and resets that state, and buffer calls on a closed
 * device do nothing.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/log/Log.h"

namespace platform {

bool AudioDevice::Open(const std::string& deviceName) {
  Close();
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    Log::Warning("[Audio] No audio device{0}: the game runs muted.",
                 deviceName.empty() ? std::string() : " \"" + deviceName + "\"");
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The context may exist and still fail to become current, so it is destroyed before its device
    // is closed.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::Warning("[Audio] The audio device refused a context: the game runs muted.");
    return false;
  }
  _device = device;
  _context = context;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  _name = name ? name : "";
  ALCint mono = 0;
  alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono);
  _maxSources = mono > 0 ? mono : 0;
  // Distance fading is worked out by the audio system (it blends 2D and 3D); OpenAL only pans.
  alDistanceModel(AL_NONE);
  _serial = _nextSerial++;
  _current = this;
  return true;
}

void AudioDevice::Close() {
  if (!_device) return;
  // Buffers go first, while the context is still current, because OpenAL calls need one.
  for (ALuint b : _buffers) alDeleteBuffers(1, &b);
  _buffers.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_context);
  alcCloseDevice(_device);
  _device = nullptr;
  _context = nullptr;
  _maxSources = 0;
  _serial = 0;
  if (_current == this) _current = nullptr;
}

uint32_t AudioDevice::CreateBuffer(int channels, int frequency, const int16_t* data,
                                   size_t sampleCount) {
  if (!_device || (channels != 1 && channels != 2)) return 0;
  // OpenAL holds an error until it is read, so an old one is cleared here to keep it from being
  // blamed on this upload.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  // The size is in bytes: 1000 samples are 2000 bytes, whatever the channel count.
  alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data,
               static_cast<ALsizei>(sampleCount * sizeof(int16_t)), frequency);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  _buffers.insert(buffer);
  return buffer;
}

void AudioDevice::DeleteBuffer(uint32_t buffer) {
  // Erasing from the set doubles as the ownership check, so an unknown or already deleted id is
  // ignored.
  if (!_device || !_buffers.erase(buffer)) return;
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}

}  // namespace platform
