/*
 * Returns free heap memory through glibc; elsewhere it does nothing.
 */
#include "platform/memory/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void TrimHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace platform
