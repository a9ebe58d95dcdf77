#pragma once
#include <cstdint>

namespace platform {

// What the process holds right now, in bytes: its resident pages as the kernel counts them, the
// C library's heap, and what the engine's own stores keep (textures, sounds, models). The parts
// do not add up to the resident figure: the GL driver, libraries and code are the rest.
struct MemoryUse {
  // The kernel's view (/proc/self/status); zero where it cannot be read.
  uint64_t resident = 0;
  uint64_t peakResident = 0;
  // malloc: bytes handed out, bytes free inside its arenas, and both together with its large
  // blocks (which it maps one by one).
  uint64_t heapInUse = 0;
  uint64_t heapFree = 0;
  uint64_t heapTotal = 0;
  // The texture store's pixels kept on the CPU side: pictures (four bytes a pixel), font atlases
  // (one byte a pixel), and the pixels of render targets, which live only on the GPU.
  int textures = 0;
  uint64_t textureBytes = 0;
  int fontAtlases = 0;
  uint64_t fontAtlasBytes = 0;
  int renderTargets = 0;
  uint64_t renderTargetPixels = 0;
  // Decoded sound clips held in memory.
  int soundClips = 0;
  uint64_t soundBytes = 0;
  // Loaded model files and the vertex and index data of their meshes.
  int models = 0;
  uint64_t modelMeshBytes = 0;

  static MemoryUse Now();
};

}  // namespace platform
