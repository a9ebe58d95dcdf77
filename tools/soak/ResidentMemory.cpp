/*
 * Measures this process's memory through the kernel and the linked allocator, with weak sanitizer
 * symbols, null when absent, choosing the source at run time.
 */
#include "ResidentMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

// Present only when the program is linked with a sanitizer runtime.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
extern "C" void __sanitizer_print_memory_profile(std::size_t top_percent, std::size_t max_contexts)
    __attribute__((weak));

namespace soak {

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  // statm counts pages: 2560 resident pages of 4096 bytes give 2560 * 4 = 10240; a failed read
  // leaves 0.
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long LiveHeapKilobytes() {
  if (__sanitizer_get_current_allocated_bytes)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
  return static_cast<long>(::mallinfo2().uordblks / 1024);
}

bool PrintLiveHeapBySite(std::size_t sites) {
  if (!__sanitizer_print_memory_profile) return false;
  // 100 percent sets no cut-off by share, so only sites limits the stacks printed.
  __sanitizer_print_memory_profile(100, sites);
  return true;
}

}  // namespace soak
