/*
 * Takes a fresh snapshot on each call from three sources: the kernel's status file, the C
 * library's heap counters and a walk over the texture, sound and model stores. A source that gives
 * nothing leaves its fields at zero.
 */
#include "platform/memory/MemoryUse.h"

#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/audio/AudioClipCache.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/TextureStore.h"

namespace platform {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
void ReadStatus(MemoryUse& use) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    uint64_t kb = 0;
    if (key == "VmRSS:" && status >> kb) use.resident = kb * 1024;
    else if (key == "VmHWM:" && status >> kb) use.peakResident = kb * 1024;
    // Drops the rest of the line, including the unit after a number, so the next word read is a
    // field name again.
    status.ignore(4096, '\n');
  }
}

}  // namespace

MemoryUse MemoryUse::Now() {
  MemoryUse use;
  ReadStatus(use);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  // mallinfo2 came with glibc 2.33.
  const struct mallinfo2 heap = mallinfo2();
  // Blocks mapped one by one are counted apart from the arenas, so they are added here and to the
  // total.
  use.heapInUse = heap.uordblks + heap.hblkhd;
  use.heapFree = heap.fordblks;
  use.heapTotal = heap.arena + heap.hblkhd;
#endif
  for (const auto& [id, texture] : TextureStore::Shared().All()) {
    // Tested first, so a render target is counted in pixels whatever its format.
    if (texture.renderTarget) {
      ++use.renderTargets;
      use.renderTargetPixels += static_cast<uint64_t>(texture.width) * static_cast<uint64_t>(texture.height);
    } else if (texture.format == TextureFormat::Coverage8) {
      ++use.fontAtlases;
      use.fontAtlasBytes += texture.pixels.size();
    } else {
      ++use.textures;
      use.textureBytes += texture.pixels.size();
    }
  }
  use.soundClips = static_cast<int>(AudioClipCache::Shared().size());
  use.soundBytes = AudioClipCache::Shared().SampleBytes();
  for (const auto& model : ModelLibrary::Loaded()) {
    ++use.models;
    for (const auto& mesh : model->meshes()) use.modelMeshBytes += mesh->Bytes();
  }
  return use;
}

}  // namespace platform
