/*
 * Reads a sound file into 16-bit samples, telling OGG from WAV by its first bytes and not by its
 * name. Failures are reported in the error field, which a caller must check first, because samples
 * may already be filled in when the channel count is refused. A file that cannot be opened yields
 * no bytes and ends as "not a WAV sound".
 */
#include "platform/web/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

// stb_vorbis (from Debian's stb, like the other stb headers) decodes the OGG sounds.
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace platform::web {

namespace {

// The top byte is widened before its shift, as 0x80 or more would otherwise reach the sign bit of
// an int.
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

WavSound ReadWav(const std::string& path) {
  WavSound out;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &out.channels,
                                                &out.frequency, &decoded);
    if (frames < 0 || !decoded) {
      out.error = "not an OGG Vorbis sound that can be decoded";
      return out;
    }
    // A frame holds one sample per channel, so 100 stereo frames give 200 samples.
    out.samples.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(out.channels));
    // The decoder allocates this buffer with malloc and leaves it to the caller.
    std::free(decoded);
    if (out.channels != 1 && out.channels != 2)
      out.error = "has " + std::to_string(out.channels) + " channels; clips must be mono or stereo";
    return out;
  }
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    out.error = "not a WAV sound";
    return out;
  }
  int format = 0, bits = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    // Cut to the bytes that are left, so a truncated file or an oversized length cannot lead to
    // reads past the end.
    const size_t size = std::min<size_t>(U32(chunk + 4), bytes.size() - at - 8);
    const unsigned char* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = U16(body);
      if (format == 0xFFFE && size >= 26) format = U16(body + 24);  // the extensible header's subformat
      out.channels = U16(body + 2);
      out.frequency = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Samples cannot be read before their format is known, so this ends in the error after the
      // loop.
      if (!haveFormat) break;
      if (format == 1 && bits == 16) {
        out.samples.resize(size / 2);
        for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(U16(body + 2 * i));
      } else if (format == 1 && bits == 8) {
        out.samples.resize(size);
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < size; ++i) out.samples[i] = static_cast<int16_t>((body[i] - 128) * 256);
      } else if (format == 3 && bits == 32) {
        out.samples.resize(size / 4);
        for (size_t i = 0; i < out.samples.size(); ++i) {
          float f;
          std::memcpy(&f, body + 4 * i, 4);
          // Clamping keeps loud samples from overflowing: 1.5 gives 32767 and -1 gives -32767.
          out.samples[i] = static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        }
      } else {
        out.error = "has an unsupported sample format (" + std::to_string(format) + ", " + std::to_string(bits) +
                    " bits); sounds must be 8- or 16-bit PCM or 32-bit float";
        return out;
      }
      if (out.channels != 1 && out.channels != 2)
        out.error = "has " + std::to_string(out.channels) + " channels; clips must be mono or stereo";
      else if (out.frequency <= 0)
        out.error = "has no sample rate";
      return out;
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  out.error = "not a WAV sound (no format or sample data)";
  return out;
}

}  // namespace platform::web
