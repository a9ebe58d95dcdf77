#pragma once
#include <cstddef>

namespace soak {

// Resident memory of this process, from /proc/self/statm.
long ResidentKilobytes();

// The bytes the allocator holds for live allocations: AddressSanitizer's own count when it is
// linked in (resident memory also holds its quarantine and shadow), else glibc's. Growth here
// over levels already seen is memory the game keeps, not pages the allocator has not returned.
long LiveHeapKilobytes();

// Under AddressSanitizer: the live allocations grouped by the stack that made them, largest
// first, on standard error. Two profiles of one run, far apart, show what keeps growing.
// Returns false when the allocator cannot tell.
bool PrintLiveHeapBySite(std::size_t sites);

}  // namespace soak
