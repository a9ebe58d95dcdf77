#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::web {

// A decoded sound: 16-bit samples, channels interleaved; `error` says why a file could not be read.
struct WavSound {
  int channels = 0;
  int frequency = 0;
  std::vector<int16_t> samples;
  std::string error;
};

// Reads a RIFF WAVE file of 8- or 16-bit integer or 32-bit float PCM, or an OGG Vorbis file (the
// browser build decodes the game's sounds itself; the desktop uses libsndfile).
WavSound ReadWav(const std::string& path);

}  // namespace platform::web
